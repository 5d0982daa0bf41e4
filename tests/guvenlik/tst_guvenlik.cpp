// Hostile requests against a live server: each is refused or harmless, and nothing changes.
#include "protocol/baglantiu.h"
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "protocol/mobilstokunit.h"
#include "protocol/sifre.h"
#include "server/baglanti.h"
#include "server/servermethods.h"
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"

#include <QProcess>
#include <QTcpSocket>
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
    const bool cari = p.role == protocol::ParamRole::Customer;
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

// One raw HTTP exchange with the web port: the whole answer as the server sent it.
QByteArray http(int port, const QByteArray& istek)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s.waitForConnected(3000)) return {};
    s.write(istek);
    QByteArray cevap;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000 && s.state() == QAbstractSocket::ConnectedState)
        if (s.waitForReadyRead(200)) cevap += s.readAll();
    return cevap + s.readAll();
}

// The entries of list-outbox, each as its "field: value" lines.
QList<QMap<QString, QString>> gidenler(const QByteArray& liste)
{
    QList<QMap<QString, QString>> r;
    for (const QString& satir : QString::fromUtf8(liste).split(QLatin1Char('\n'))) {
        if (satir.startsWith(QLatin1String("--- "))) r.append(QMap<QString, QString>());
        else if (!r.isEmpty() && satir.contains(QLatin1String(": ")))
            r.last().insert(satir.section(QLatin1String(": "), 0, 0), satir.section(QLatin1String(": "), 1));
    }
    return r;
}

QVector<Value> mesaj(const QString& idsi, const QString& baslik, const QString& firma, const QString& kullanici,
                     const QString& sifre = QString())
{
    QVector<Value> p;
    for (int i = 0; i < 16; ++i) p << Value::string(QStringLiteral("x"));
    p[0] = Value::string(idsi);
    p[1] = Value::string(baslik);
    p[2] = Value::string(firma);
    p[12] = Value::string(kullanici);
    p[13] = Value::string(sifre);
    return p;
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
        QVERIFY(mivotest::HesapKaydet(*s_, kBolge));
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
                cariVar |= ps.role == protocol::ParamRole::Customer || ps.type == protocol::ParamType::SonucBilgisi;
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

        // ... and a barcode and name of his own for the line: the basket (and so the order) gets the stock's.
        auto eklendi = cagir(musteri, QStringLiteral("SepetEkle"),
                             {sahteSb, Value::int32(1), Value::int32(stok), Value::string(QStringLiteral("SAHTE-BARKOD")),
                              Value::string(QStringLiteral("Bedava parça")), Value::dbl(2), Value::dbl(20), Value::dbl(0.01),
                              Value::dbl(99), Value::int32(77), Value::int32(0)});
        QCOMPARE(eklendi.outputs.last().value.toInt32(), 1);
        auto sepet = tablo(cagir(musteri, QStringLiteral("SepetVer"), {Value::int32(1)}));
        QVERIFY(sepet && sepet->rows.size() == 1);
        QCOMPARE(hucre(*sepet, 0, "BARKOD").toString(), hucre(*stoklar, 0, "BARKOD").toString());
        QCOMPARE(hucre(*sepet, 0, "STOKADI").toString(), hucre(*stoklar, 0, "ADI").toString());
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

    // Breach: MobilCariBilgisiGetir(0, any computer) gave anyone that computer's customer: name, tax number,
    // address, balance, user name and the password's verifier; a type 1 account other representatives' customers.
    void cariKaydiSizmaz()
    {
        auto oku = [](const protocol::Response& r) {
            if (r.isError || r.outputs.isEmpty()) return std::unique_ptr<mivo::TMobilCariBilgisi>();
            return mivo::NesneOku<mivo::TMobilCariBilgisi>(r.outputs.last().value.jsonText());
        };
        // Without a credential: an empty record, for a registered computer as for any other.
        for (const QString& pc : {kMusteri.bilgisayar, kBolge.bilgisayar, QStringLiteral("PC-HIC-YOK")}) {
            const auto r = cagir({}, QStringLiteral("MobilCariBilgisiGetir"), {Value::int32(0), Value::string(pc)});
            QVERIFY2(!r.isError, qPrintable(r.errorMessage));
            const auto m = oku(r);
            QVERIFY(m);
            QCOMPARE(m->CARINO(), 0);
            QVERIFY(m->CARIADI().isEmpty() && m->VERGINO().isEmpty() && m->ADRES1().isEmpty() && m->TEL1().isEmpty());
            QVERIFY(m->KULLANICIADI().isEmpty() && m->SIFRE().isEmpty() && m->MAIL().isEmpty());
            QCOMPARE(m->TLBAKIYE(), 0.0);
            QVERIFY(!r.outputs.last().value.jsonText().contains("pbkdf2"));
        }
        // With a credential: another computer's record is refused, to staff too, and another customer's number.
        for (const TestHesabi* h : {&kMusteri, &kBolge}) {
            const QString baska = h == &kMusteri ? kBolge.bilgisayar : kMusteri.bilgisayar;
            QCOMPARE(cagir(kimlik(*h), QStringLiteral("MobilCariBilgisiGetir"), {Value::int32(0), Value::string(baska)}).errorClass,
                     QStringLiteral("EYetkiHatasi"));
        }
        QCOMPARE(cagir(kimlik(kMusteri), QStringLiteral("MobilCariBilgisiGetir"),
                       {Value::int32(digerCari_), Value::string(kMusteri.bilgisayar)})
                     .errorClass,
                 QStringLiteral("EYetkiHatasi"));
        // Its own computer: the form's fields, never the verifier.
        const auto r = cagir(kimlik(kMusteri), QStringLiteral("MobilCariBilgisiGetir"), {Value::int32(0), Value::string(kMusteri.bilgisayar)});
        const auto m = oku(r);
        QVERIFY(m);
        QCOMPARE(m->CARINO(), 1);
        QCOMPARE(m->KULLANICIADI(), kMusteri.kullanici);
        QVERIFY(!m->CARIADI().isEmpty());
        QVERIFY(m->SIFRE().isEmpty());
        QVERIFY(!r.outputs.last().value.jsonText().contains("pbkdf2"));
    }

    // Breach: an account registered without a customer read customer 0 as "all": every customer's
    // receivables in report 6, dealer-wide sales in report 7.
    void bagsizHesapHicbirSeyGormez()
    {
        auto kaydet = [&](const QString& pc, const char* tip, const QString& cari) {
            QStringList a{QStringLiteral("register-account"), QStringLiteral("--computer"), pc, QStringLiteral("--user"),
                          QStringLiteral("BAGSIZ"), QStringLiteral("--password"), QStringLiteral("4321"), QStringLiteral("--type"),
                          QLatin1String(tip)};
            if (!cari.isEmpty()) a << QStringLiteral("--customer-code") << cari;
            int rc = -1;
            s_->komut(a, &rc);
            return rc;
        };
        QVERIFY(kaydet(QStringLiteral("PC-BAGSIZ-3"), "3", QString()) != 0);
        QVERIFY(kaydet(QStringLiteral("PC-BAGSIZ-1"), "1", QString()) != 0);
        QVERIFY(kaydet(QStringLiteral("PC-BAGSIZ-0"), "0", QString()) != 0);
        QVERIFY(s_->sorgu(QStringLiteral("SELECT id FROM hesap WHERE bilgisayarid LIKE 'PC-BAGSIZ%'")).isEmpty());

        // An untied account left by an older server (SQLite only: the test reaches into the file) gets nothing.
        if (!QFileInfo(s_->veritabani()).isFile()) return;
        const QDate bugun = QDate::currentDate();
        const double g1 = QDate(1899, 12, 30).daysTo(bugun.addYears(-2)), g2 = QDate(1899, 12, 30).daysTo(bugun);
        for (const char* tip : {"3", "1"}) {
            const QString pc = QStringLiteral("PC-ESKI-BAGSIZ-%1").arg(QLatin1String(tip));
            QCOMPARE(kaydet(pc, tip, QStringLiteral("DEMO")), 0);
            s_->sorgu(QStringLiteral("UPDATE hesap SET cari_id = NULL, satici_id = NULL WHERE bilgisayarid = '%1'").arg(pc));
            const TestHesabi h{.bilgisayar = pc, .kullanici = QStringLiteral("BAGSIZ"), .sifre = QStringLiteral("4321"),
                               .tip = QByteArray(tip).toInt(), .cariKod = QStringLiteral("DEMO")};
            const protocol::Kimlik k = kimlik(h);
            QVERIFY(!k.bos());
            for (int rapor : {6, 7}) {
                const auto r = cagir(k, QStringLiteral("RaporGetir"),
                                     {Value::int32(rapor), Value::int32(0), Value::int32(0), Value::int32(0), Value::string(QStringLiteral(".")),
                                      Value::dbl(g1), Value::dbl(g2), Value::null()});
                QCOMPARE(r.errorClass, QStringLiteral("EYetkiHatasi"));
            }
            for (const char* y : {"CariAra", "SepetSayisi"}) {
                QVector<Value> p{Value::null()};
                if (qstrcmp(y, "CariAra") == 0) p << Value::string(QString());
                QCOMPARE(cagir(k, QLatin1String(y), p).errorClass, QStringLiteral("EYetkiHatasi"));
            }
        }
    }

    // Breach: MailGonserCari* stored the computer, firm and user as sent: a customer could leave a message in
    // the dealer's outbox as another customer.
    void sahteGonderenOlmaz()
    {
        const protocol::Kimlik k = kimlik(kMusteri);
        QVERIFY(!k.bos());
        const QString baslik = QStringLiteral("Tüm siparişlerimizi iptal edin (sahte)");
        QVector<Value> p = mesaj(kBolge.bilgisayar, baslik, QStringLiteral("BAŞKA FİRMA A.Ş."), kBolge.kullanici);
        QVERIFY(!cagir(k, QStringLiteral("MailGonserCari"), p).isError);
        p << Value::string(QStringLiteral("iptal"));
        p[1] = Value::string(baslik + QStringLiteral(" 2"));
        QVERIFY(!cagir(k, QStringLiteral("MailGonserCariNormal"), p).isError);
        int bulunan = 0;
        for (const auto& g : gidenler(s_->komut({QStringLiteral("list-outbox")}))) {
            if (!g.value(QStringLiteral("baslik")).startsWith(baslik)) continue;
            ++bulunan;
            QCOMPARE(g.value(QStringLiteral("idsi")), kMusteri.bilgisayar);
            QCOMPARE(g.value(QStringLiteral("kullaniciadi")), kMusteri.kullanici);
            QVERIFY(g.value(QStringLiteral("firmaadi")) != QStringLiteral("BAŞKA FİRMA A.Ş."));
            QCOMPARE(g.value(QStringLiteral("hesap_id")), QString::number(k.hesap));
        }
        QCOMPARE(bulunan, 2);
    }

    // Leak: the seller's note (SATICINOTU, FSaticiNotu) reached customers.
    void saticiNotuMusteriyeGitmez()
    {
        auto siparisler = [&](const protocol::Kimlik& k) { return tablo(cagir(k, QStringLiteral("OncekiSiparisler2"), {Value::int32(1)})); };
        const auto personel = siparisler(kimlik(kBolge));
        QVERIFY(personel && !personel->rows.isEmpty());
        int notlu = 0;
        for (int i = 0; i < personel->rows.size(); ++i)
            if (!hucre(*personel, i, "SATICINOTU").toString().isEmpty()) notlu = hucre(*personel, i, "IDNO").toInt();
        QVERIFY2(notlu > 0, "the demo data has seller's notes");
        const auto musteri = siparisler(kimlik(kMusteri));
        QVERIFY(musteri && musteri->rows.size() == personel->rows.size());
        for (int i = 0; i < musteri->rows.size(); ++i) QVERIFY(hucre(*musteri, i, "SATICINOTU").toString().isEmpty());
        auto dip = [&](const TestHesabi& h) {
            const auto r = cagir(kimlik(h), QStringLiteral("SiparisAytintisiDip"), {Value::int32(1), Value::int32(notlu)});
            return mivo::NesneOku<mivo::TSiparisDipAyrinti>(r.outputs.last().value.jsonText());
        };
        QVERIFY(!dip(kBolge)->SaticiNotu().isEmpty());
        QVERIFY(dip(kMusteri)->SaticiNotu().isEmpty());
    }

    // Loss: the schema set-up before every start and operator command emptied the outbox's passwords, so a
    // registration request could not be approved with --password-hash.
    void kayitIsteginSifresiKalir()
    {
        const QString pc = QStringLiteral("PC-YENI-KAYIT"), sifre = QStringLiteral("Yeni.Şifre-42");
        QVERIFY(!cagir({}, QStringLiteral("MailGonserCari"),
                       mesaj(pc, QStringLiteral("B2B Yeni Kullanıcı İstek"), QStringLiteral("YENİ OTO"), QStringLiteral("YENI"), sifre))
                     .isError);
        auto istek = [&]() {
            for (const auto& g : gidenler(s_->komut({QStringLiteral("list-outbox")})))
                if (g.value(QStringLiteral("idsi")) == pc) return g;
            return QMap<QString, QString>();
        };
        s_->komut({QStringLiteral("list-outbox")});   // one more schema set-up, as before any command
        const QString ozet = istek().value(QStringLiteral("sifre"));
        QVERIFY2(ozet.startsWith(QLatin1String("pbkdf2-sha256$")) && ozet.contains(QLatin1Char(' ')), qPrintable(ozet));
        QVERIFY(!ozet.contains(sifre));
        int rc = -1;
        s_->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), pc, QStringLiteral("--user"), QStringLiteral("YENI"),
                   QStringLiteral("--password-hash"), ozet, QStringLiteral("--type"), QStringLiteral("3"),
                   QStringLiteral("--customer-code"), QStringLiteral("DEMO")},
                  &rc);
        QCOMPARE(rc, 0);
        const TestHesabi h{.bilgisayar = pc, .kullanici = QStringLiteral("YENI"), .sifre = sifre, .tip = 3, .cariKod = QStringLiteral("DEMO")};
        const protocol::Kimlik k = kimlik(h);
        QVERIFY(!k.bos());
        QVERIFY(!cagir(k, QStringLiteral("SepetVer"), {Value::int32(1)}).isError);
        // Once the account is made the outbox keeps the password no longer.
        QVERIFY(istek().value(QStringLiteral("sifre")).isEmpty());
    }

    // The smaller ones: the anonymous outbox unlimited, database errors carrying their SQL to the caller,
    // a symbolic link out of the files folder served, HEAD answering Content-Length 0.
    void kucukAciklar()
    {
        if (qEnvironmentVariable("MIVO_GUVENLIK_VT") == QLatin1String("pg")) QSKIP("the same on both databases");
        QTemporaryDir dosyalar, disari;
        QFile gizli(disari.filePath(QStringLiteral("gizli.txt")));
        QVERIFY(gizli.open(QIODevice::WriteOnly));
        gizli.write("GIZLI-ICERIK");
        gizli.close();
        QFile kurulum(dosyalar.filePath(QStringLiteral("SMivoOtomotivSetup.sh")));
        QVERIFY(kurulum.open(QIODevice::WriteOnly));
        kurulum.write(QByteArray(1000, 'k'));
        kurulum.close();
        QVERIFY(QFile::link(gizli.fileName(), dosyalar.filePath(QStringLiteral("bag"))));
        QVERIFY(QFile::link(gizli.fileName(), dosyalar.filePath(QStringLiteral("SMivoOtomotivSetup.exe"))));
        QVERIFY(QFile::link(kurulum.fileName(), dosyalar.filePath(QStringLiteral("icbag"))));
        QVERIFY(QFile::copy(kurulum.fileName(), dosyalar.filePath(QStringLiteral("a\"; x=\"y.sh"))));
        mivotest::TestSunucu s({QStringLiteral("--files"), dosyalar.path()});
        QVERIFY(mivotest::TohumlaVeKaydet(s, 50, 5, kMusteri));
        QVERIFY(s.basla());
        mivo::TSQLConnection oturum;
        QVERIFY(mivotest::OturumAc(oturum, s, kMusteri));
        auto anonim = [&](const QString& yontem, QVector<Value> p, const protocol::Kimlik& k = {}) {
            mivo::TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s.port());
            c.Kimlik = k;
            c.Open();
            return c.Execute({QStringLiteral("TServerMethods1.") + yontem, std::move(p)});
        };

        // Files: a link out of the folder is not served (web side and DosyaIndir), one inside is; HEAD tells the length.
        QVERIFY(http(s.webPort(), "GET /program/bag HTTP/1.0\r\n\r\n").startsWith("HTTP/1.0 404"));
        QVERIFY(!http(s.webPort(), "GET /program/bag HTTP/1.0\r\n\r\n").contains("GIZLI"));
        QVERIFY(http(s.webPort(), "GET /program/icbag HTTP/1.0\r\n\r\n").startsWith("HTTP/1.0 200"));
        const auto indir = anonim(QStringLiteral("DosyaIndir"), {Value::null()}, oturum.Kimlik);
        QVERIFY2(!indir.isError, qPrintable(indir.errorMessage));
        QCOMPARE(indir.outputs.first().value.toInt64(), 0);
        const QByteArray bas = http(s.webPort(), "HEAD /program/SMivoOtomotivSetup.sh HTTP/1.0\r\n\r\n");
        QVERIFY2(bas.contains("Content-Length: 1000\r\n"), bas.constData());
        QVERIFY(bas.endsWith("\r\n\r\n"));
        const QByteArray tam = http(s.webPort(), "GET /program/SMivoOtomotivSetup.sh HTTP/1.0\r\n\r\n");
        QVERIFY(tam.contains("Content-Length: 1000\r\n") && tam.endsWith("\r\n\r\n" + QByteArray(1000, 'k')));
        // A name holding a quote cannot close the header's quoted name early.
        const QByteArray tirnak = http(s.webPort(), "GET /program/a%22;%20x=%22y.sh HTTP/1.0\r\n\r\n");
        QVERIFY2(tirnak.contains("Content-Disposition: attachment; filename=\"a_; x=_y.sh\"; filename*=UTF-8''a%22%3B%20x%3D%22y.sh\r\n"),
                 tirnak.left(400).constData());

        // The outbox without a credential: at most five requests an hour from one address, none too long.
        QVector<Value> uzun = mesaj(QStringLiteral("PC-UZUN"), QStringLiteral("uzun"), QString(20000, QLatin1Char('u')), QStringLiteral("U"));
        QVERIFY(anonim(QStringLiteral("MailGonserCari"), uzun).isError);
        const int once = s.sorgu(QStringLiteral("SELECT COUNT(*) FROM giden")).value(0).value(0).toInt();
        int kabul = 0;
        protocol::Response son;
        for (int i = 0; i < 8; ++i) {
            son = anonim(QStringLiteral("MailGonserCari"), mesaj(QStringLiteral("PC-SEL-%1").arg(i), QStringLiteral("sel"), QStringLiteral("F"),
                                                                 QStringLiteral("K"), QStringLiteral("1")));
            if (!son.isError) ++kabul;
        }
        QCOMPARE(kabul, 5);
        QVERIFY2(son.errorMessage.contains(QStringLiteral("daha sonra")), qPrintable(son.errorMessage));
        QCOMPARE(s.sorgu(QStringLiteral("SELECT COUNT(*) FROM giden")).value(0).value(0).toInt(), once + 5);
        // A logged-in customer is not held to it.
        QVERIFY(!anonim(QStringLiteral("MailGonserCari"), mesaj(QString(), QStringLiteral("sifre"), QString(), QString()), oturum.Kimlik).isError);

        // A database failure: the caller gets a plain message, the statement goes to the log.
        s.sorgu(QStringLiteral("DROP TABLE kur"));
        const auto kur = anonim(QStringLiteral("KurlariAl"), {Value::null(), Value::null()});
        QCOMPARE(kur.errorClass, QStringLiteral("EDatabaseError"));
        QVERIFY2(!kur.errorMessage.contains(QLatin1String("SELECT")) && !kur.errorMessage.contains(QLatin1String("kur")),
                 qPrintable(kur.errorMessage));
        s.durdur();
        QVERIFY(s.surec().readAllStandardError().contains("SELECT usd, eur FROM kur"));
    }

    // One request could take the machine's memory: an 8 MB search word cost 1 GB, six 64 MB EchoStrings 2.2 GB.
    // Now every text has its method's cap, the frame cap fits the largest legitimate request, and files stream.
    void bellekSaldirisi()
    {
        if (qEnvironmentVariable("MIVO_GUVENLIK_VT") == QLatin1String("pg")) QSKIP("the same on both databases");
        mivotest::TestSunucu s;
        QVERIFY(mivotest::TohumlaVeKaydet(s, 200, 5, kMusteri));
        QVERIFY(s.basla());
        mivo::TSQLConnection g;
        QVERIFY(mivotest::OturumAc(g, s, kMusteri));
        auto rss = [&] {
            QFile f(QStringLiteral("/proc/%1/status").arg(s.surec().processId()));
            if (!f.open(QIODevice::ReadOnly)) return qint64(-1);
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
            return qint64(-1);
        };
        auto ara = [&](const QString& kelime) {
            mivo::TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s.port());
            c.Kimlik = g.Kimlik;
            c.Open();
            return c.Execute({QStringLiteral("TServerMethods1.StokAraMivo"), {Value::string(kelime), Value::null()}});
        };
        // Raw: the frame goes out whole even when the server stops reading.
        auto ham = [&](const QByteArray& cerceve) {
            QTcpSocket k;
            k.connectToHost(QStringLiteral("127.0.0.1"), quint16(s.port()));
            if (!k.waitForConnected(3000)) return QByteArray();
            k.write(cerceve);
            QByteArray cevap;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 10000 && k.state() == QAbstractSocket::ConnectedState) {
                k.waitForReadyRead(100);
                cevap += k.readAll();
                protocol::FrameDecoder d(1u << 30);
                d.feed(cevap.constData(), cevap.size());
                if (auto p = d.next()) return *p;
            }
            return cevap;
        };
        auto cerceve = [&](const QString& yontem, QVector<Value> p) {
            protocol::Request r{QStringLiteral("TServerMethods1.") + yontem, std::move(p)};
            r.kimlik = g.Kimlik;
            return protocol::frame(protocol::encodeRequest(r));
        };
        for (int i = 0; i < 20; ++i) QVERIFY(!ara(QStringLiteral("fren")).isError);   // warm: statements, pages, heaps
        const qint64 once = rss();
        QVERIFY(once > 0);

        // A search text of the cap passes, one character more is refused with a clear error.
        QVERIFY(!ara(QString(300, QLatin1Char('a'))).isError);
        auto r = ara(QString(301, QLatin1Char('a')));
        QCOMPARE(r.errorClass, QStringLiteral("TDBXError"));
        QCOMPARE(r.errorMessage, QStringLiteral("Parameter 0 (kod) of TServerMethods1.StokAraMivo is longer than 300 characters"));
        // Close to the frame cap (1 MiB): read, refused by the text cap.
        for (int i = 0; i < 4; ++i) {
            const auto c = protocol::decodeResponse(ham(cerceve(QStringLiteral("StokAraMivo"), {Value::string(QString(1000000, QLatin1Char('x'))), Value::null()})));
            QVERIFY2(c.isError && c.errorMessage.contains(QLatin1String("longer than 300")), qPrintable(c.errorMessage));
        }
        // An 8 MB search word and six 64 MB echoes: refused at their header, never read.
        const QByteArray sekiz = cerceve(QStringLiteral("StokAraMivo"), {Value::string(QString(8 * 1024 * 1024, QLatin1Char('x'))), Value::null()});
        auto c = protocol::decodeResponse(ham(sekiz));
        QVERIFY2(c.isError && c.errorMessage.contains(QLatin1String("exceeds the limit of 1048576 bytes")), qPrintable(c.errorMessage));
        std::vector<std::thread> is;
        std::atomic<int> reddedilen{0};
        const QByteArray eko = cerceve(QStringLiteral("EchoString"), {Value::string(QString(64 * 1024 * 1024, QLatin1Char('e')))});
        for (int i = 0; i < 6; ++i)
            is.emplace_back([&] {
                QTcpSocket k;
                k.connectToHost(QStringLiteral("127.0.0.1"), quint16(s.port()));
                if (!k.waitForConnected(3000)) return;
                k.write(eko.left(1 << 20));   // the start is enough for the header; the rest would only wait in buffers
                QByteArray cevap;
                while (k.waitForReadyRead(5000)) cevap += k.readAll();
                protocol::FrameDecoder d;
                d.feed(cevap.constData(), cevap.size());
                if (auto p = d.next())
                    if (protocol::decodeResponse(*p).errorMessage.contains(QLatin1String("exceeds the limit"))) ++reddedilen;
            });
        for (auto& t : is) t.join();
        QCOMPARE(reddedilen.load(), 6);
        QVERIFY(!ara(QStringLiteral("fren")).isError);
        const qint64 sonra = rss();
        QVERIFY2(sonra - once < 8 * 1024 * 1024,
                 qPrintable(QStringLiteral("resident memory %1 -> %2 kB").arg(once / 1024).arg(sonra / 1024)));
        s.durdur();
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

    // The rights check goes by each parameter's role in the catalogue: a parameter named as the customer or
    // the giver has always been, but with no role it would escape the check (a method added later, say).
    void rolsuzMusteriYok()
    {
        for (const auto& m : protocol::methods())
            for (const auto& ps : m.params) {
                const QLatin1String ad(ps.name);
                if (ad == QLatin1String("carino") || ad == QLatin1String("_carino") || ad == QLatin1String("cario"))
                    QVERIFY2(ps.role == protocol::ParamRole::Customer, qPrintable(QString::fromLatin1(m.name) + QLatin1Char('.') + ad));
                if (ad == QLatin1String("verenid") || ad == QLatin1String("_verenid"))
                    QVERIFY2(ps.role == protocol::ParamRole::Giver, qPrintable(QString::fromLatin1(m.name) + QLatin1Char('.') + ad));
                if (ps.role == protocol::ParamRole::OwnRow) QVERIFY(ps.rowOf != protocol::RowOf::None);
            }
    }

    // Every method body reads its inputs by the catalogue's names: one it does not have fails the call.
    // Last, as it calls every method with an account that may do everything.
    void herYontemAdlariylaOkur()
    {
        const protocol::Kimlik bolge = kimlik(kBolge);
        QVERIFY(!bolge.bos());
        for (const auto& m : protocol::methods()) {
            QVector<Value> p;
            for (const auto& ps : m.params) p << (ps.out ? Value::null() : varsayilan(ps, 1));
            const auto r = cagir(bolge, QString::fromLatin1(m.name), p);
            QVERIFY2(!(r.isError && r.errorMessage.contains(QLatin1String("has no parameter"))), qPrintable(r.errorMessage));
        }
    }
};

QTEST_MAIN(TstGuvenlik)
#include "tst_guvenlik.moc"
