// Hostile requests against a live server: each is refused or harmless, and nothing changes.
#include "protocol/baglantiu.h"
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/sifre.h"
#include "server/baglanti.h"
#include "server/servermethods.h"
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"

#include <QProcess>
#include <atomic>
#include <thread>
#include <QUrl>
#include <QtTest>

using protocol::Value;
using mivotest::TestHesabi;

namespace {

const TestHesabi kMusteri{.bilgisayar = QStringLiteral("PC-MUSTERI"), .kullanici = QStringLiteral("DEMO"),
                          .sifre = QStringLiteral("1234"), .tip = 0, .cariKod = QStringLiteral("DEMO")};
const TestHesabi kBolge{.bilgisayar = QStringLiteral("PC-BOLGE"), .kullanici = QStringLiteral("BOLGE"),
                        .sifre = QStringLiteral("5678"), .tip = 2, .cariKod = QStringLiteral("DEMO")};

// A default value of the parameter's kind, so the request passes the catalogue's checks.
Value varsayilan(const protocol::ParamSpec& p, int carino)
{
    const QLatin1String ad(p.name);
    const bool cari = ad == QLatin1String("carino") || ad == QLatin1String("_carino") || ad == QLatin1String("cario");
    switch (p.type) {
    case protocol::ParamType::Integer: return Value::int32(cari ? carino : 1);
    case protocol::ParamType::Int64: return Value::int64(0);
    case protocol::ParamType::Double: return Value::dbl(1);
    case protocol::ParamType::String: return Value::string(cari ? QString::number(carino) : QStringLiteral("A"));
    case protocol::ParamType::Boolean: return Value::boolean(false);
    case protocol::ParamType::SonucBilgisi: {
        mivo::TSonucBilgisi b;
        b.SetCARINO(carino);
        return Value::json(mivo::NesneJson(b));
    }
    case protocol::ParamType::Object: case protocol::ParamType::Callback: return Value::null();
    }
    return Value::null();
}

} // namespace

class TstGuvenlik : public QObject {
    Q_OBJECT

    std::unique_ptr<mivotest::TestSunucu> s_;
    int digerCari_ = 0;   // a customer of another representative

    protocol::Response cagir(const protocol::Kimlik& k, const QString& yontem, QVector<Value> p)
    {
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        c.Kimlik = k;
        c.Open();
        return c.Execute({QStringLiteral("TServerMethods1.") + yontem, std::move(p)});
    }
    protocol::Kimlik kimlik(const TestHesabi& h)
    {
        mivo::TSQLConnection c;
        if (!mivotest::OturumAc(c, *s_, h)) return {};
        return c.Kimlik;
    }
    static std::shared_ptr<protocol::RowSet> tablo(const protocol::Response& r)
    {
        if (r.isError) qWarning("%s: %s", qPrintable(r.errorClass), qPrintable(r.errorMessage));
        return r.outputs.isEmpty() ? nullptr : r.outputs.last().value.rowSet();
    }
    static QVariant hucre(const protocol::RowSet& t, int satir, const char* sutun)
    {
        const int i = t.columnIndex(QString::fromLatin1(sutun));
        return i < 0 ? QVariant() : t.rows[satir][i];
    }
    // What a hostile request could have changed: every basket and order of both customers.
    QByteArray durum()
    {
        const protocol::Kimlik k = kimlik(kBolge);
        QByteArray d;
        for (int cari : {1, digerCari_})
            for (const char* y : {"SepetVer", "OncekiSiparisler2", "BakiyelerVer"}) {
                auto t = tablo(cagir(k, QString::fromLatin1(y), {Value::int32(cari)}));
                if (!t) return "hata";
                for (const auto& r : t->rows)
                    for (const auto& v : r) d += v.toString().toUtf8() + '|';
                d += '\n';
            }
        return d;
    }

private slots:
    void initTestCase()
    {
        s_ = mivotest::secilenSunucu("MIVO_GUVENLIK_VT", QStringLiteral("mivo_g"));
        if (!s_) QSKIP("MIVO_TEST_PG is not set");
        QVERIFY(mivotest::TohumlaVeKaydet(*s_, 300, 30, kMusteri));
        int rc = -1;
        s_->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), kBolge.bilgisayar, QStringLiteral("--user"),
                   kBolge.kullanici, QStringLiteral("--password"), kBolge.sifre, QStringLiteral("--type"), QStringLiteral("2"),
                   QStringLiteral("--customer-code"), kBolge.cariKod},
                  &rc);
        QCOMPARE(rc, 0);
        QVERIFY(s_->basla());
        // A customer that is neither DEMO nor served by DEMO's representative.
        auto t = tablo(cagir(kimlik(kBolge), QStringLiteral("CariAra"), {Value::null(), Value::string(QString())}));
        QVERIFY(t && t->rows.size() > 2);
        const QString demoSatici = hucre(*t, 0, "SATICISI").toString();
        for (int i = 0; i < t->rows.size(); ++i)
            if (hucre(*t, i, "CARINO").toInt() != 1) digerCari_ = hucre(*t, i, "CARINO").toInt();
        QVERIFY(digerCari_ > 1);
    }

    // The derivation both sides share, against the published PBKDF2-HMAC-SHA256 vectors.
    void pbkdf2()
    {
        const struct { const char* p; const char* s; int c; const char* dk; } tablo[] = {
            {"password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
            {"password", "salt", 2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
            {"password", "salt", 4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        };
        for (const auto& t : tablo)
            QCOMPARE(protocol::Pbkdf2Sha256(t.p, t.s, t.c, 32).toHex(), QByteArray(t.dk));
        // Bad verifiers give nothing to compare with, so no password fits them.
        for (const char* d : {"", "1234", "pbkdf2-sha256$10$c2FsdA==$eA==", "pbkdf2-sha256$20000$$eA==", "md5$1$a$b"})
            QVERIFY(protocol::DogrulayiciHesapla(QStringLiteral("1234"), QString::fromLatin1(d)).isEmpty());
        const QString d = protocol::DogrulayiciUret(QStringLiteral("ŞİFRE"));
        QCOMPARE(protocol::DogrulayiciHesapla(QStringLiteral("ŞİFRE"), d), d);
        QVERIFY(protocol::DogrulayiciUret(QStringLiteral("ŞİFRE")) != d);   // a new salt each time
    }

    void parolaAciktaYok()
    {
        // The record carries a verifier: the typed password goes through it, the verifier alone makes no credential.
        auto r = cagir({}, QStringLiteral("BuyukGetir"), {Value::string(kMusteri.bilgisayar)});
        auto b = mivo::NesneOku<mivo::TSonucBilgisi>(r.outputs.last().value.jsonText());
        QVERIFY(b && b->Varmi());
        QVERIFY(b->SIFRE().startsWith(QLatin1String("pbkdf2-sha256$")));
        QVERIFY(!b->SIFRE().contains(kMusteri.sifre));
        QCOMPARE(protocol::DogrulayiciHesapla(kMusteri.sifre, b->SIFRE()), b->SIFRE());
        QVERIFY(protocol::DogrulayiciHesapla(QStringLiteral("12345"), b->SIFRE()) != b->SIFRE());
        const protocol::Kimlik sahte{kMusteri.bilgisayar, b->Sirano(), b->SIFRE().toLatin1()};
        QCOMPARE(cagir(sahte, QStringLiteral("SepetVer"), {Value::int32(1)}).errorClass, QStringLiteral("EYetkiHatasi"));

        // The outbox keeps no password a customer sends.
        QVector<Value> p;
        for (int i = 0; i < 16; ++i) p << Value::string(i == 13 ? QStringLiteral("GIZLI987") : QStringLiteral("x"));
        p << Value::string(QStringLiteral("konu"));
        const auto gonder = cagir(kimlik(kMusteri), QStringLiteral("MailGonserCariNormal"), p);
        QVERIFY2(!gonder.isError, qPrintable(gonder.errorMessage));
        const QByteArray giden = s_->komut({QStringLiteral("list-outbox")});
        QVERIFY(giden.contains("MailGonserCariNormal"));
        QVERIFY(!giden.contains("GIZLI987"));
        if (s_->veritabani().endsWith(QLatin1String(".db")) || QFileInfo(s_->veritabani()).isFile()) {
            QFile f(s_->veritabani());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("GIZLI987"));
        }
    }

    void dusmancaIstekler()
    {
        const QByteArray once = durum();
        QVERIFY(once != "hata");
        const protocol::Kimlik musteri = kimlik(kMusteri);
        QVERIFY(!musteri.bos());

        // Without a credential only the methods a computer needs before its login answer.
        QStringList acik;
        for (const auto& m : protocol::methods()) {
            QVector<Value> p;
            for (const auto& ps : m.params) p << (ps.out ? Value::null() : varsayilan(ps, 1));
            const auto r = cagir({}, QString::fromLatin1(m.name), p);
            if (!(r.isError && r.errorClass == QLatin1String("EYetkiHatasi"))) acik << QString::fromLatin1(m.name);
        }
        acik.sort();
        // MobilCariBilgisiGetir answers before the login only for the computer's own account (number 0), not for 1.
        QCOMPARE(acik, (QStringList{"BuyukGetir", "DSServerModuleCreate", "EchoString", "KurlariAl", "MailGonserCari",
                                    "ReverseString", "SifremiUnuttum"}));

        // Another customer's number, on every method that takes one, is refused for a customer.
        int sayi = 0;
        for (const auto& m : protocol::methods()) {
            bool cariVar = false;
            QVector<Value> p;
            for (const auto& ps : m.params) {
                const QLatin1String ad(ps.name);
                cariVar |= ad == QLatin1String("carino") || ad == QLatin1String("_carino") || ad == QLatin1String("cario")
                    || ps.type == protocol::ParamType::SonucBilgisi;
                p << (ps.out ? Value::null() : varsayilan(ps, digerCari_));
            }
            if (!cariVar) continue;
            ++sayi;
            const auto r = cagir(musteri, QString::fromLatin1(m.name), p);
            QVERIFY2(r.isError && r.errorClass == QLatin1String("EYetkiHatasi"), m.name);
        }
        QVERIFY(sayi > 30);

        // Another customer's order, named by its number with customer number 0 ("any").
        auto siparisler = tablo(cagir(kimlik(kBolge), QStringLiteral("OncekiSiparisler2"), {Value::int32(digerCari_)}));
        QVERIFY(siparisler && !siparisler->rows.isEmpty());
        const int yabanci = hucre(*siparisler, 0, "IDNO").toInt();
        for (const char* y : {"SiparisAyrintisi", "SiparisAytintisiDip"})
            QCOMPARE(cagir(musteri, QString::fromLatin1(y), {Value::int32(0), Value::int32(yabanci)}).errorClass,
                     QStringLiteral("EYetkiHatasi"));

        // A raised user type, a price and a discount of his own: the basket gets the server's price.
        mivo::TSonucBilgisi b;
        b.SetCARINO(1);
        b.SetMusteriTipi(1);
        b.Setcarikod(QStringLiteral("BDM001"));
        const Value sahteSb = Value::json(mivo::NesneJson(b));
        auto stoklar = tablo(cagir(musteri, QStringLiteral("StokAraMivo"), {Value::string(QStringLiteral("a")), sahteSb}));
        QVERIFY(stoklar && !stoklar->rows.isEmpty());
        const int stok = hucre(*stoklar, 0, "STOK_STOKNO").toInt();
        const double fiyat = hucre(*stoklar, 0, "FIYAT").toDouble();
        // Costs and stock levels: the columns are there, empty.
        for (int i = 0; i < stoklar->rows.size(); ++i) {
            QCOMPARE(hucre(*stoklar, i, "MALIYET").toString(), QString());
            QVERIFY(hucre(*stoklar, i, "KALAN").isNull());
        }
        auto personel = tablo(cagir(kimlik(kBolge), QStringLiteral("StokAraMivo"), {Value::string(QStringLiteral("a")), sahteSb}));
        QVERIFY(personel && !hucre(*personel, 0, "MALIYET").toString().isEmpty());

        auto eklendi = cagir(musteri, QStringLiteral("SepetEkle"),
                             {sahteSb, Value::int32(1), Value::int32(stok), Value::string(QString()), Value::string(QString()),
                              Value::dbl(2), Value::dbl(20), Value::dbl(0.01), Value::dbl(99), Value::int32(77), Value::int32(0)});
        QCOMPARE(eklendi.outputs.last().value.toInt32(), 1);
        auto sepet = tablo(cagir(musteri, QStringLiteral("SepetVer"), {Value::int32(1)}));
        QVERIFY(sepet && sepet->rows.size() == 1);
        QCOMPARE(hucre(*sepet, 0, "BIRIMFIYAT").toDouble(), fiyat);
        QVERIFY(hucre(*sepet, 0, "INDIRIMORANI1").toDouble() < 99);
        QVERIFY(hucre(*sepet, 0, "ELDEKI").isNull());
        QVERIFY(!cagir(musteri, QStringLiteral("SepetHepsiniSil"), {sahteSb}).isError);

        // A null session record lists his own customer only.
        auto cariler = tablo(cagir(musteri, QStringLiteral("CariAra"), {Value::null(), Value::string(QString())}));
        QVERIFY(cariler && cariler->rows.size() == 1);
        QCOMPARE(hucre(*cariler, 0, "CARINO").toInt(), 1);

        QCOMPARE(durum(), once);
    }

    void eskiKimlik()
    {
        const TestHesabi h{.bilgisayar = QStringLiteral("PC-ESKI"), .kullanici = QStringLiteral("ESKI"),
                           .sifre = QStringLiteral("1111"), .tip = 3, .cariKod = QStringLiteral("DEMO")};
        auto kaydet = [&](const QString& sifre, const char* aktif) {
            int rc = -1;
            s_->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), h.bilgisayar, QStringLiteral("--user"),
                       h.kullanici, QStringLiteral("--password"), sifre, QStringLiteral("--type"), QStringLiteral("3"),
                       QStringLiteral("--customer-code"), h.cariKod, QStringLiteral("--active"), QLatin1String(aktif)},
                      &rc);
            return rc == 0;
        };
        auto calisir = [&](const protocol::Kimlik& k) { return !cagir(k, QStringLiteral("SepetVer"), {Value::int32(1)}).isError; };
        QVERIFY(kaydet(h.sifre, "1"));
        const protocol::Kimlik k = kimlik(h);
        QVERIFY(calisir(k));
        QVERIFY(kaydet(h.sifre, "0"));
        QVERIFY(!calisir(k));   // deactivated
        QVERIFY(kaydet(QStringLiteral("2222"), "1"));
        QVERIFY(!calisir(k));   // password changed
        TestHesabi yeni = h;
        yeni.sifre = QStringLiteral("2222");
        QVERIFY(calisir(kimlik(yeni)));
        // Bound to the computer: the same key from another computer identifier is refused.
        protocol::Kimlik baska = kimlik(yeni);
        baska.bilgisayarid = kMusteri.bilgisayar;
        QVERIFY(!calisir(baska));

        // Guessing from one address slows down: after a few failures each answer waits.
        for (int i = 0; i < 3; ++i) QVERIFY(!calisir(k));
        QElapsedTimer t;
        t.start();
        QVERIFY(!calisir(k));
        QVERIFY2(t.elapsed() >= 750, qPrintable(QString::number(t.elapsed())));
    }

    // Guesses sent in parallel from one address hold one waiting worker, not the pool: the
    // rest are dropped unanswered, and a user's call still gets a worker.
    void paralelTahminHavuzuDoldurmaz()
    {
        if (qEnvironmentVariable("MIVO_GUVENLIK_VT") == QLatin1String("pg")) QSKIP("the same on both databases");
        mivotest::TestSunucu s({QStringLiteral("--threads"), QStringLiteral("4")});
        QVERIFY(mivotest::TohumlaVeKaydet(s, 50, 5, kMusteri));
        QVERIFY(s.basla());
        auto cagri = [&](const protocol::Kimlik& k) {
            mivo::TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s.port());
            c.Kimlik = k;
            c.Open();
            return c.Execute({QStringLiteral("TServerMethods1.SepetVer"), {Value::int32(1)}});
        };
        mivo::TSQLConnection g;
        QVERIFY(mivotest::OturumAc(g, s, kMusteri));
        protocol::Kimlik yanlis = g.Kimlik;
        yanlis.anahtar = QByteArray(yanlis.anahtar.size(), 'x');
        for (int i = 0; i < 4; ++i) QVERIFY(cagri(yanlis).isError);   // each answer now waits a second or more

        std::atomic<int> cevaplanan{0}, kesilen{0};
        std::vector<std::thread> is;
        for (int i = 0; i < 8; ++i)
            is.emplace_back([&] {
                try {
                    if (cagri(yanlis).isError) ++cevaplanan;
                } catch (const mivo::EBaglantiHatasi&) {
                    ++kesilen;
                }
            });
        QThread::msleep(200);
        const auto r = cagri(g.Kimlik);
        for (auto& t : is) t.join();
        QVERIFY2(!r.isError, qPrintable(r.errorMessage));
        QCOMPARE(cevaplanan + kesilen, 8);
        QVERIFY2(kesilen >= 6, qPrintable(QStringLiteral("%1 answered, %2 dropped").arg(cevaplanan).arg(kesilen)));
        s.durdur();
        QVERIFY(s.surec().readAllStandardError().contains("dropped: guesses already waiting"));
    }
};

QTEST_MAIN(TstGuvenlik)
#include "tst_guvenlik.moc"
