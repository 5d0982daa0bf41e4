// mivo-server's methods through the wire, on a small seeded database.
#include "protocol/sifre.h"
#include "tests/support/oturum.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "protocol/yuvarla.h"
#include "server/baglanti.h"
#include "protocol/baglantiu.h"
#include "tests/support/testsunucu.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <optional>
#include <thread>
#include <unistd.h>

using protocol::Value;

namespace {

// Function-local static, so the database is created once per process, on the first call;
// initTestCase only calls it when MIVO_DEALER_VT is "pg", and skips the whole suite when the
// result is empty.
QString pgAdresi()
{
    // One fresh database for the whole run.
    static const QString a = mivotest::yeniPostgresVeritabani(QStringLiteral("mivo_t"));
    return a;
}

} // namespace

// Qt Test runs these private slots in declaration order against one server started in
// initTestCase, and later slots inherit earlier ones' effects: sepetVeSiparis saves and deletes an
// order, bakiyeRetleri registers PC-REP and deletes a partly delivered balance, and
// olduruluncaTutarli kills and restarts the server.
class TstSunucu : public QObject {
    Q_OBJECT

    std::unique_ptr<mivotest::TestSunucu> s_;

    // The computers with accounts and their passwords; a call goes with the credential of the computer
    // its session record names, else with the staff account PC-ADMIN's; sonraki_ overrides it for the next call.
    std::map<QString, QString> sifreler_{{QStringLiteral("PC-1"), QStringLiteral("1234")},
                                         {QStringLiteral("PC-ADMIN"), QStringLiteral("5678")}};
    // Credentials filled lazily by kimlik, one per computer name, and kept for the whole run.
    std::map<QString, protocol::Kimlik> kimlikler_;
    // One-shot override: cagir takes it and resets it, so only the next call uses it. A
    // default-built Kimlik stored here is sent as it is, which the "no credential" case in
    // bakiyeRetleri relies on.
    std::optional<protocol::Kimlik> sonraki_;

    // Returns the cached credential if there is one. Otherwise it points settings at the test
    // server's port on loopback and lets KimlikKur obtain one with the password from sifreler_.
    // operator[] there inserts an empty password for an unknown name, so callers pass only names
    // that already have one.
    protocol::Kimlik kimlik(const QString& pc)
    {
        auto it = kimlikler_.find(pc);
        if (it != kimlikler_.end()) return it->second;
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        mivotest::KimlikKur(c, pc, sifreler_[pc]);
        return kimlikler_[pc] = c.Kimlik;
    }

    // Each call opens its own connection and sends "TServerMethods1." plus the name. The
    // credential comes from sonraki_ if set. BuyukGetir, the login lookup, goes without one. Any
    // other call scans its Json parameters for a session record whose BILGISAYARID has a password;
    // the last match wins, else PC-ADMIN. Example: oturum() carries PC-1 and goes with PC-1's
    // credential.
    protocol::Response cagir(const char* ad, QVector<Value> p)
    {
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        if (sonraki_) {
            c.Kimlik = *sonraki_;
            sonraki_.reset();
        } else if (qstrcmp(ad, "BuyukGetir") != 0) {
            QString pc = QStringLiteral("PC-ADMIN");
            for (const Value& v : p)
                if (v.kind() == protocol::ValueKind::Json)
                    if (auto b = mivo::NesneOku<mivo::TSonucBilgisi>(v.jsonText()); b && sifreler_.count(b->BILGISAYARID()))
                        pc = b->BILGISAYARID();
            c.Kimlik = kimlik(pc);
        }
        c.Open();
        protocol::Request r{QStringLiteral("TServerMethods1.") + QLatin1String(ad), std::move(p)};
        return c.Execute(r);
    }
    // A bare session record built on the client with only customer number, type (3 by default) and
    // sirano, never issued by a login. The tests use it where the customer number alone should
    // decide.
    static Value sb(int carino, int tip = 3, int sirano = 1)
    {
        mivo::TSonucBilgisi b;
        b.SetCARINO(carino);
        b.SetMusteriTipi(tip);
        b.SetSirano(sirano);
        return Value::json(mivo::NesneJson(b));
    }
    // The session record the login of PC-1 (customer DEMO, type 3) receives, changed as asked.
    Value oturum(const char* bilgisayar = "PC-1", std::function<void(mivo::TSonucBilgisi&)> degistir = {})
    {
        auto r = cagir("BuyukGetir", {Value::string(QString::fromLatin1(bilgisayar))});
        auto b = mivo::NesneOku<mivo::TSonucBilgisi>(r.outputs.last().value.jsonText());
        if (!b) return Value::null();
        if (degistir) degistir(*b);
        return Value::json(mivo::NesneJson(*b));
    }
    // Logs a server error but still returns the last output's row set, or null when there are no
    // outputs; callers QVERIFY the pointer before use.
    static std::shared_ptr<protocol::RowSet> tablo(const protocol::Response& r)
    {
        if (r.isError) qWarning("%s: %s", qPrintable(r.errorClass), qPrintable(r.errorMessage));
        const Value* v = r.outputs.isEmpty() ? nullptr : &r.outputs.last().value;
        return v ? v->rowSet() : nullptr;
    }
    static QVariant hucre(const protocol::RowSet& t, int satir, const char* sutun)
    {
        const int i = t.columnIndex(QString::fromLatin1(sutun));
        return i < 0 ? QVariant() : t.rows[satir][i];
    }

private slots:
    void initTestCase()
    {
        // The same suite runs on SQLite and, as a second test, on PostgreSQL.
        QString vt;
        // Without the environment variable vt stays empty; TestSunucu receives it as the database
        // address.
        if (qEnvironmentVariable("MIVO_DEALER_VT") == QLatin1String("pg")) {
            vt = pgAdresi();
            if (vt.isEmpty()) QSKIP("MIVO_TEST_PG is not set");
        }
        // The 100000-byte frame cap and the 500 ms stall limit are what bozukIstekler tests: its
        // oversized header and its half frame cut off well within 4500 ms.
        s_ = std::make_unique<mivotest::TestSunucu>(QStringList{QStringLiteral("--max-frame"), QStringLiteral("100000"),
                                                                QStringLiteral("--stall-timeout-ms"), QStringLiteral("500")},
                                                    vt);
        int rc = -1;
        // 1500 stocks and 20 customers are the ranges esZamanli relies on: stock numbers 1..1500
        // and customers 1..20. rc receives the command's exit code.
        s_->komut({QStringLiteral("seed-demo"), QStringLiteral("--stocks"), QStringLiteral("1500"), QStringLiteral("--customers"),
                   QStringLiteral("20")},
                  &rc);
        QCOMPARE(rc, 0);
        // PC-1 is a type 3 account for customer code DEMO, with password 1234, matching sifreler_.
        s_->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), QStringLiteral("PC-1"), QStringLiteral("--user"),
                   QStringLiteral("DEMO"), QStringLiteral("--password"), QStringLiteral("1234"), QStringLiteral("--type"),
                   QStringLiteral("3"), QStringLiteral("--customer-code"), QStringLiteral("DEMO")},
                  &rc);
        QCOMPARE(rc, 0);
        // The dealer's staff account the calls about every customer go with.
        s_->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), QStringLiteral("PC-ADMIN"), QStringLiteral("--user"),
                   QStringLiteral("ADMIN"), QStringLiteral("--password"), QStringLiteral("5678"), QStringLiteral("--type"),
                   QStringLiteral("2"), QStringLiteral("--customer-code"), QStringLiteral("DEMO")},
                  &rc);
        QCOMPARE(rc, 0);
        // The server must be running before kimlik can log in, so the credentials are fetched only
        // after basla.
        QVERIFY(s_->basla());
        QVERIFY(!kimlik(QStringLiteral("PC-1")).bos());
        QVERIFY(!kimlik(QStringLiteral("PC-ADMIN")).bos());
    }

    void girisKaydi()
    {
        // BuyukGetir takes the computer name and answers with the session record as JSON in its
        // last output.
        auto r = cagir("BuyukGetir", {Value::string(QStringLiteral("PC-1"))});
        QVERIFY(!r.isError);
        auto b = mivo::NesneOku<mivo::TSonucBilgisi>(r.outputs.last().value.jsonText());
        QVERIFY(b);
        QVERIFY(b->Varmi());
        QCOMPARE(b->ADI(), QStringLiteral("DEMO"));
        // Recomputing from "1234", with the record's own value as the second input, must give that
        // value back.
        QCOMPARE(protocol::DogrulayiciHesapla(QStringLiteral("1234"), b->SIFRE()), b->SIFRE());   // a verifier, not the password
        QCOMPARE(b->carikod(), QStringLiteral("DEMO"));
        QCOMPARE(b->Version(), 5);
        QCOMPARE(b->AKTIF(), 1);
        QVERIFY(b->CARINO() > 0);
        // An unknown computer: nothing but the version.
        r = cagir("BuyukGetir", {Value::string(QStringLiteral("YOK"))});
        b = mivo::NesneOku<mivo::TSonucBilgisi>(r.outputs.last().value.jsonText());
        QVERIFY(b);
        QVERIFY(!b->Varmi());
        QCOMPARE(b->Version(), 5);
        QVERIFY(b->ADI().isEmpty() && b->CARINO() == 0);
    }

    void stokArama()
    {
        // sb(1) is a record not issued by a login, so this call goes with PC-ADMIN's credential.
        auto t = tablo(cagir("StokAraMivo", {Value::string(QStringLiteral("FREN")), sb(1)}));
        QVERIFY(t);
        QVERIFY(t->rows.size() > 10);
        for (const char* c : {"STOK_STOKNO", "FIYAT", "INDIRIM", "NETFIYAT", "KDVDAHIL", "LISTEFIYATI", "MALIYET", "Y", "K", "DURUM"})
            QVERIFY2(t->columnIndex(QString::fromLatin1(c)) >= 0, c);
        // The column types matter to the client: FIYAT must come as a Double while MALIYET is
        // text.
        QCOMPARE(t->columns[t->columnIndex(u"FIYAT")].type, protocol::FieldType::Double);
        QCOMPARE(t->columns[t->columnIndex(u"MALIYET")].type, protocol::FieldType::String);
        for (int i = 0; i < t->rows.size(); ++i) {
            QVERIFY(hucre(*t, i, "ADI").toString().contains(QLatin1String("FREN")));
            const double f = hucre(*t, i, "FIYAT").toDouble(), ind = hucre(*t, i, "INDIRIM").toDouble();
            const double net = hucre(*t, i, "NETFIYAT").toDouble();
            // Net price is the list price minus the rounded percentage discount. Example: FIYAT
            // 100, INDIRIM 12.5 → round(1250)/100 = 12.5 → NETFIYAT 87.5. The 0.011 tolerance
            // allows one cent of rounding.
            QVERIFY(qAbs(net - (f - std::round(f * ind) / 100.0)) < 0.011);
            QVERIFY(hucre(*t, i, "DURUM").toInt() >= 0 && hucre(*t, i, "DURUM").toInt() <= 5);
            // An amount the server writes as text reads as the client's own amounts do: "2.147,59 TL".
            static const QRegularExpression turkce(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2} TL$"));
            const QString liste = hucre(*t, i, "LISTEFIYATI").toString();
            QVERIFY2(turkce.match(liste).hasMatch(), qPrintable(liste));
        }
        // Injection-shaped text finds only what matches it: nothing.
        for (const char* x : {"' OR 1=1 --", "\" OR \"\"=\"", "%%%", "_'; DROP TABLE stok; --"}) {
            auto y = tablo(cagir("StokAraMivo", {Value::string(QString::fromUtf8(x)), sb(1)}));
            QVERIFY(y);
            QCOMPARE(y->rows.size(), 0);
        }
        // A code typed with blanks finds the stock.
        const QString kod = hucre(*t, 0, "FINISHKOD").toString();
        auto z = tablo(cagir("StokAraMivo", {Value::string(kod), sb(1)}));
        QVERIFY(z && !z->rows.isEmpty());
        QCOMPARE(hucre(*z, 0, "FINISHKOD").toString(), kod);
        // Turkish letters fold.
        auto a = tablo(cagir("StokAraMivo", {Value::string(QStringLiteral("amortisör arka")), sb(1)}));
        QVERIFY(a && !a->rows.isEmpty());
    }

    // The card page shows the balance the client passes on in the Turkish form; other text as it came.
    void kartSayfasiTurkceTutar_data()
    {
        // bakiye is sent in the URL; gorunen is the cell text the page must contain.
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("thousands") << QStringLiteral("42705.44") << QStringLiteral("42.705,44 TL");
        QTest::newRow("millions, negative") << QStringLiteral("-1234567.50") << QStringLiteral("-1.234.567,50 TL");
        QTest::newRow("small") << QStringLiteral("0.05") << QStringLiteral("0,05 TL");
        // Three digits after the dot is not read as a decimal amount, so the text passes through
        // unchanged.
        QTest::newRow("not ours") << QStringLiteral("1.250") << QStringLiteral("1.250");
    }
    void kartSayfasiTurkceTutar()
    {
        QFETCH(QString, bakiye);
        QFETCH(QString, gorunen);
        QTcpSocket soket;
        // Raw HTTP/1.0 on the web port, so the server closes the connection after the answer and
        // the read loop ends.
        soket.connectToHost(QStringLiteral("127.0.0.1"), quint16(s_->webPort()));
        QVERIFY(soket.waitForConnected(5000));
        // Percent-encoding keeps the minus sign and dot intact in the query string.
        soket.write("GET /zenkart.html?carino=1&sube=VELMOR&firmasi=DEMO&bakiye=" + QUrl::toPercentEncoding(bakiye)
                    + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray yanit;
        while (soket.waitForReadyRead(5000)) yanit += soket.readAll();
        yanit += soket.readAll();
        // On failure the last 400 bytes of the answer are shown.
        QVERIFY2(yanit.contains("<td>" + gorunen.toUtf8() + "</td>"), yanit.right(400).constData());
    }

    void siparisListesiAyrintiyaUyar()
    {
        // Each row of the order list carries the totals the order detail computes from
        // the order's lines: running sums rounded after every addition; the VAT is the sum of the lines' own
        // VAT at each line's rate (issue 38: not 18 % of the net), rounded, and arrives rounded.
        int siparis = 0, onSekizdenFarkli = 0;
        // Walks customers 1..20 and stops starting new ones once 40 orders have been checked; at
        // most 8 orders per customer.
        for (int cari = 1; cari <= 20 && siparis < 40; ++cari) {
            auto liste = tablo(cagir("OncekiSiparisler2", {Value::int32(cari)}));
            QVERIFY(liste);
            for (int i = 0; i < liste->rows.size() && i < 8; ++i) {
                const int idno = hucre(*liste, i, "IDNO").toInt();
                auto l = tablo(cagir("SiparisAyrintisi", {Value::int32(cari), Value::int32(idno)}));
                QVERIFY(l);
                double toplam = 0, indirim = 0, vergi = 0;
                for (int j = 0; j < l->rows.size(); ++j) {
                    // The sums are rounded after each addition, in row order, as the detail does;
                    // rounding only at the end could differ by a cent.
                    toplam = mivo::Yuvarla(toplam + hucre(*l, j, "TUTAR").toDouble());
                    indirim = mivo::Yuvarla(indirim + hucre(*l, j, "INDIRIMTUTAR").toDouble());
                    vergi = mivo::Yuvarla(vergi + hucre(*l, j, "VERGITUTARI").toDouble());
                }
                const double net = mivo::Yuvarla(toplam - indirim);
                const QByteArray ne = "order " + QByteArray::number(idno);
                // qFuzzyCompare fails for zero operands, so 1 is added to both sides.
                QVERIFY2(qFuzzyCompare(1 + hucre(*liste, i, "TUTAR").toDouble(), 1 + toplam), ne);
                QVERIFY2(qFuzzyCompare(1 + hucre(*liste, i, "NETTUTAR").toDouble(), 1 + net), ne);
                const double v = hucre(*liste, i, "VERGI").toDouble();
                QVERIFY2(qFuzzyCompare(1 + v, 1 + vergi), ne + " VERGI " + QByteArray::number(v, 'g', 17) + " lines " + QByteArray::number(vergi));
                // VERGI must already be rounded when it arrives, not merely close to the line sum.
                QVERIFY2(v == mivo::Yuvarla(v), ne + " VERGI unrounded " + QByteArray::number(v, 'g', 17));
                // Counts orders whose VAT differs from a flat 18 % of net by more than half a
                // cent. Example: net 100 gives Yuvarla(118) − 100 = 18; lines at 20 % give 20 and
                // are counted.
                if (std::abs(vergi - (mivo::Yuvarla(net * 1.18) - net)) > 0.005) ++onSekizdenFarkli;
                ++siparis;
            }
        }
        QVERIFY(siparis > 10);
        // Without such an order the check above could not tell the line-based VAT from a flat 18
        // %.
        QVERIFY(onSekizdenFarkli > 0);   // the demo's lines are mostly at 20 %
    }

    void sepetVeSiparis()
    {
        const int cari = 1;
        // Empties the basket of the session's customer first, so the counts below start from zero.
        cagir("SepetHepsiniSil", {oturum()});
        // "FİLTRE" uses the dotted capital İ.
        auto t = tablo(cagir("StokAraMivo", {Value::string(QStringLiteral("FİLTRE")), oturum()}));
        QVERIFY(t && t->rows.size() >= 2);
        for (int i = 0; i < 2; ++i) {
            // Adds the first two search results with quantities 2 and 3; the last argument 0 is
            // used as the basket line number for a new line.
            auto r = cagir("SepetEkle", {oturum(), Value::int32(cari), Value::int32(hucre(*t, i, "STOK_STOKNO").toInt()),
                                         Value::string(hucre(*t, i, "BARKOD").toString()), Value::string(hucre(*t, i, "ADI").toString()),
                                         Value::dbl(2 + i), Value::dbl(18), Value::dbl(1), Value::dbl(99), Value::int32(1),
                                         Value::int32(0)});
            // The last output is 1 on success.
            QCOMPARE(r.outputs.last().value.toInt32(), 1);
        }
        auto sep = tablo(cagir("SepetVer", {Value::int32(cari)}));
        QVERIFY(sep);
        QCOMPARE(sep->rows.size(), 2);
        // SEC is the first column, and a new line starts selected.
        QCOMPARE(sep->columns[0].name, QStringLiteral("SEC"));
        QCOMPARE(hucre(*sep, 0, "SEC").toInt(), 1);
        // A customer cannot set his own price: the server's price stands.
        QCOMPARE(hucre(*sep, 0, "BIRIMFIYAT").toDouble(), hucre(*t, 0, "FIYAT").toDouble());
        QCOMPARE(hucre(*sep, 0, "STOKNO").toInt(), hucre(*t, 0, "STOK_STOKNO").toInt());
        // SIRANO identifies the basket line for SepetGuncelle and SepetSecimGuncelle.
        const int sira = hucre(*sep, 0, "SIRANO").toInt();
        // Updates line sira to quantity 7, which SepetVer reports as MIKTAR.
        auto g = cagir("SepetGuncelle", {oturum(), Value::int32(cari), Value::int32(0), Value::string(QString()), Value::string(QString()),
                                         Value::dbl(7), Value::dbl(18), Value::dbl(1), Value::dbl(0), Value::int32(1), Value::int32(sira)});
        QCOMPARE(g.outputs.last().value.toInt32(), 1);
        sep = tablo(cagir("SepetVer", {Value::int32(cari)}));
        QCOMPARE(hucre(*sep, 0, "MIKTAR").toDouble(), 7.0);
        // Nothing selected: no order.
        cagir("SepetSecimGuncelle", {Value::int32(sira), Value::int32(0)});
        cagir("SepetSecimGuncelle", {Value::int32(hucre(*sep, 1, "SIRANO").toInt()), Value::int32(0)});
        auto teslim = tablo(cagir("TeslimVer", {}));
        auto kargo = tablo(cagir("KargoVer", {}));
        QVERIFY(teslim->rows.size() >= 2 && kargo->rows.size() >= 1);
        // Takes the id of the first shipping option from its first column; each listed firm must
        // carry a warning text.
        auto firmalar = tablo(cagir("KargolarVer", {Value::int32(kargo->rows[0][0].toInt())}));
        QVERIFY(!firmalar->rows.isEmpty());
        QVERIFY(!hucre(*firmalar, 0, "UYARI").toString().isEmpty());
        // The note holds a newline and "ü", so it checks round trips in the order list and in the
        // footer details. The call returns a bool.
        auto kaydet = [&] {
            return cagir("SiparisKaydet", {oturum(), Value::int32(cari), Value::int32(teslim->rows[1][0].toInt()),
                                           Value::int32(kargo->rows[0][0].toInt()), Value::string(QStringLiteral("Acil\nlütfen")),
                                           Value::int32(1), Value::int32(hucre(*firmalar, 0, "SIRANO").toInt())})
                .outputs.last().value.toBool();
        };
        QVERIFY(!kaydet());
        // Reselects only the first line; the second stays in the basket after the order.
        cagir("SepetSecimGuncelle", {Value::int32(sira), Value::int32(1)});
        QVERIFY(kaydet());
        sep = tablo(cagir("SepetVer", {Value::int32(cari)}));
        QCOMPARE(sep->rows.size(), 1);   // the unselected line stays
        auto onceki = tablo(cagir("OncekiSiparisler2", {Value::int32(cari)}));
        QVERIFY(onceki && !onceki->rows.isEmpty());
        // Row 0 is read as the order just saved.
        QCOMPARE(hucre(*onceki, 0, "DURUM").toString(), QStringLiteral("Alındı"));
        QCOMPARE(hucre(*onceki, 0, "VERENINNOTU").toString(), QStringLiteral("Acil\nlütfen"));
        const int idno = hucre(*onceki, 0, "IDNO").toInt();
        auto ayr = tablo(cagir("SiparisAyrintisi", {Value::int32(cari), Value::int32(idno)}));
        QCOMPARE(ayr->rows.size(), 1);
        QCOMPARE(hucre(*ayr, 0, "MIKTAR").toDouble(), 7.0);
        // The footer details come back as JSON for a TSiparisDipAyrinti.
        auto dip = cagir("SiparisAytintisiDip", {Value::int32(0), Value::int32(idno)});
        auto d = mivo::NesneOku<mivo::TSiparisDipAyrinti>(dip.outputs.last().value.jsonText());
        QVERIFY(d);
        QCOMPARE(d->SizinMesaj(), QStringLiteral("Acil\nlütfen"));
        QCOMPARE(d->Durumu(), QStringLiteral("Alındı"));
        // The new order is an open balance; change and delete it.
        auto bak = tablo(cagir("BakiyelerVer", {Value::int32(cari)}));
        int satir = -1;
        for (int i = 0; i < bak->rows.size(); ++i)
            if (hucre(*bak, i, "IDNO").toInt() == idno) satir = i;
        QVERIFY(satir >= 0);
        const int stokhar = hucre(*bak, satir, "STOKHAR_NO").toInt();
        // BakiyeDegistir sets the remaining quantity to 3, checked through KALAN.
        auto deg = cagir("BakiyeDegistir", {oturum(), Value::int32(0), Value::int32(0), Value::int32(stokhar), Value::dbl(3),
                                            Value::dbl(3), Value::string(QString())});
        QCOMPARE(deg.outputs.last().value.toInt32(), 1);
        bak = tablo(cagir("BakiyelerVer", {Value::int32(cari)}));
        for (int i = 0; i < bak->rows.size(); ++i)
            if (hucre(*bak, i, "STOKHAR_NO").toInt() == stokhar) QCOMPARE(hucre(*bak, i, "KALAN").toDouble(), 3.0);
        // A bare record of another customer cannot touch it.
        auto yabanci = cagir("BakiyeDuzenle", {sb(2), Value::int32(0), Value::int32(0), Value::int32(stokhar), Value::dbl(0),
                                               Value::dbl(0), Value::string(QString())});
        QVERIFY(yabanci.isError);
        // The same call with the real PC-1 session record succeeds and returns 1.
        auto sil = cagir("BakiyeDuzenle", {oturum(), Value::int32(0), Value::int32(0), Value::int32(stokhar), Value::dbl(0),
                                           Value::dbl(0), Value::string(QString())});
        QCOMPARE(sil.outputs.last().value.toInt32(), 1);
    }

    // The three balance changes refuse, with the server's error, whatever is not an open line
    // of the session's own customer, and change nothing then.
    void bakiyeRetleri()
    {
        int rc = -1;
        // Registered while the server runs, and its password added to sifreler_ before any call,
        // so kimlik can log it in.
        s_->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), QStringLiteral("PC-REP"), QStringLiteral("--user"),
                   QStringLiteral("REP"), QStringLiteral("--password"), QStringLiteral("9"), QStringLiteral("--type"),
                   QStringLiteral("2"), QStringLiteral("--customer-code"), QStringLiteral("DEMO")},
                  &rc);
        QCOMPARE(rc, 0);
        sifreler_[QStringLiteral("PC-REP")] = QStringLiteral("9");
        auto bak = tablo(cagir("BakiyelerVer", {Value::int32(1)}));
        QVERIFY(bak && bak->rows.size() >= 2);   // the seed's open orders of DEMO
        // kismi ends at the last row with something delivered; acik at the first with nothing
        // delivered.
        int acik = -1, kismi = -1;
        for (int i = 0; i < bak->rows.size(); ++i) {
            if (hucre(*bak, i, "TESLIMEDILEN").toDouble() > 0) kismi = i;
            else if (acik < 0) acik = i;
        }
        QVERIFY(acik >= 0 && kismi >= 0);
        const int hat = hucre(*bak, acik, "STOKHAR_NO").toInt();
        const double kalan = hucre(*bak, acik, "KALAN").toDouble();
        // Returns the first order line of a customer from TumSiparislerVer, or with teslimEdilmis
        // only a fully delivered one (delivered > 0 and ≥ ordered). It returns 0 when none exists,
        // which the QVERIFY below catches.
        auto ilkSatir = [&](int cari, bool teslimEdilmis) {
            auto t = tablo(cagir("TumSiparislerVer", {Value::int32(cari), Value::int32(0)}));
            for (int i = 0; t && i < t->rows.size(); ++i) {
                const double m = hucre(*t, i, "MIKTAR").toDouble(), te = hucre(*t, i, "TESLIMEDILEN").toDouble();
                if (!teslimEdilmis || (te > 0 && te >= m)) return hucre(*t, i, "STOKHAR_NO").toInt();
            }
            return 0;
        };
        const int teslimEdilmis = ilkSatir(1, true), yabanci = ilkSatir(2, false);
        QVERIFY(teslimEdilmis > 0 && yabanci > 0);

        // The three balance calls share one argument layout. fiyat adds a new unit price and 5,
        // which later shows as INDIRIMORANI1.
        auto degistir = [&](const Value& k, int satir, double yeni) {
            return cagir("BakiyeDegistir", {k, Value::int32(0), Value::int32(0), Value::int32(satir), Value::dbl(yeni),
                                            Value::dbl(yeni), Value::string(QString())});
        };
        auto sil = [&](const Value& k, int satir) {
            return cagir("BakiyeDuzenle", {k, Value::int32(0), Value::int32(0), Value::int32(satir), Value::dbl(1),
                                           Value::dbl(1), Value::string(QString())});
        };
        auto fiyat = [&](const Value& k, int satir, double f) {
            return cagir("BakiyeFiyatDegistir", {k, Value::int32(0), Value::int32(0), Value::int32(satir), Value::dbl(1),
                                                 Value::dbl(1), Value::string(QString()), Value::dbl(f), Value::dbl(5)});
        };
        const Value kendi = oturum();
        // A genuine PC-1 login record with its customer number changed to 2, which the account
        // does not hold.
        const Value baskaCari = oturum("PC-1", [](mivo::TSonucBilgisi& b) { b.SetCARINO(2); });
        // A valid PC-1 credential whose key is replaced by 64 'a' bytes.
        protocol::Kimlik sahte = kimlik(QStringLiteral("PC-1"));
        sahte.anahtar = QByteArray(64, 'a');
        // Sets the override so that exactly the wrapped call goes with k.
        auto kimlikle = [&](const protocol::Kimlik& k, auto f) { sonraki_ = k; return f(); };
        // The calls run while the array is built, in list order and before any check, so each
        // refusal must leave the state the later entries expect; hat is targeted several times.
        const struct { const char* ad; protocol::Response r; const char* hata; } retler[] = {
            {"no credential", kimlikle({}, [&] { return degistir(kendi, hat, 2); }), "Request refused: no credential"},
            {"wrong credential", kimlikle(sahte, [&] { return degistir(kendi, hat, 2); }),
             "Request refused: wrong or stale credential"},
            {"customer switched", sil(baskaCari, hat), "Request refused: carino 2 is not a customer of this account"},
            {"another customer's line", sil(oturum(), yabanci), "Sipariş satırı bulunamadı"},
            {"delivered line, change", degistir(oturum(), teslimEdilmis, 2), "Teslim edilmiş sipariş satırı değiştirilemez"},
            {"delivered line, delete", sil(oturum(), teslimEdilmis), "Teslim edilmiş sipariş satırı değiştirilemez"},
            {"delivered line, price", fiyat(oturum("PC-REP", [](mivo::TSonucBilgisi& b) { b.SetCARINO(1); }), teslimEdilmis, 1),
             "Teslim edilmiş sipariş satırı değiştirilemez"},
            {"quantity 0", degistir(oturum(), hat, 0), "Geçersiz bakiye miktarı"},
            {"customer's price", fiyat(oturum(), hat, 1), "Fiyat değiştirme yetkiniz yok"},
        };
        // Each entry must be an error with exactly the server's message.
        for (const auto& r : retler) {
            QVERIFY2(r.r.isError, r.ad);
            QCOMPARE(r.r.errorMessage, QString::fromUtf8(r.hata));
        }
        // After all refusals hat keeps its remaining quantity and the delivered line still has
        // nothing remaining.
        bak = tablo(cagir("BakiyelerVer", {Value::int32(1)}));
        for (int i = 0; i < bak->rows.size(); ++i)
            if (hucre(*bak, i, "STOKHAR_NO").toInt() == hat) QCOMPARE(hucre(*bak, i, "KALAN").toDouble(), kalan);
        auto teslim = tablo(cagir("TumSiparislerVer", {Value::int32(1), Value::int32(0)}));
        for (int i = 0; i < teslim->rows.size(); ++i)
            if (hucre(*teslim, i, "STOKHAR_NO").toInt() == teslimEdilmis) QCOMPARE(hucre(*teslim, i, "KALAN").toDouble(), 0.0);

        // A type 2 representative changes the price of the customer he works for.
        const Value rep = oturum("PC-REP", [](mivo::TSonucBilgisi& b) { b.SetCARINO(1); });
        // 77.456 is stored rounded to two decimals: 77.46.
        QCOMPARE(fiyat(rep, hat, 77.456).outputs.last().value.toInt32(), 1);
        bak = tablo(cagir("BakiyelerVer", {Value::int32(1)}));
        for (int i = 0; i < bak->rows.size(); ++i)
            if (hucre(*bak, i, "STOKHAR_NO").toInt() == hat) {
                QCOMPARE(hucre(*bak, i, "BIRIMFIYAT").toDouble(), 77.46);
                QCOMPARE(hucre(*bak, i, "INDIRIMORANI1").toDouble(), 5.0);
            }
        // Deleting a partly delivered balance keeps the delivered part on the order.
        const int kismiHat = hucre(*bak, kismi, "STOKHAR_NO").toInt();
        const double teslimEdilen = hucre(*bak, kismi, "TESLIMEDILEN").toDouble();
        QCOMPARE(sil(oturum(), kismiHat).outputs.last().value.toInt32(), 1);
        bak = tablo(cagir("BakiyelerVer", {Value::int32(1)}));
        for (int i = 0; i < bak->rows.size(); ++i) QVERIFY(hucre(*bak, i, "STOKHAR_NO").toInt() != kismiHat);
        teslim = tablo(cagir("TumSiparislerVer", {Value::int32(1), Value::int32(0)}));
        bool bulundu = false;
        for (int i = 0; i < teslim->rows.size(); ++i)
            if (hucre(*teslim, i, "STOKHAR_NO").toInt() == kismiHat) {
                bulundu = true;
                QCOMPARE(hucre(*teslim, i, "MIKTAR").toDouble(), teslimEdilen);
            }
        QVERIFY(bulundu);
    }

    void ekstreVeBelgeler()
    {
        auto e = tablo(cagir("CariEkstreVer", {Value::int32(1)}));
        QVERIFY(e && e->rows.size() > 5);
        QVERIFY(e->columnIndex(u"BAKIYE") >= 0 && e->columnIndex(u"D") >= 0);
        // Keeps the IDNO of the first invoice-type row (TURADI containing "Fatura") and of the
        // first "Tahsilat" row.
        int fatura = -1, tahsilat = -1;
        for (int i = 0; i < e->rows.size(); ++i) {
            const QString tur = hucre(*e, i, "TURADI").toString();
            if (fatura < 0 && tur.contains(QLatin1String("Fatura"))) fatura = hucre(*e, i, "IDNO").toInt();
            if (tahsilat < 0 && tur == QLatin1String("Tahsilat")) tahsilat = hucre(*e, i, "IDNO").toInt();
        }
        QVERIFY(fatura > 0 && tahsilat > 0);
        auto f = tablo(cagir("FaturaGetir", {Value::int32(1), Value::int32(fatura)}));
        QVERIFY(f && !f->rows.isEmpty());
        auto alt = tablo(cagir("FaturaAltGetir", {Value::int32(fatura)}));
        QCOMPARE(alt->rows.size(), 1);
        double borc = 0;
        for (int i = 0; i < e->rows.size(); ++i)
            if (hucre(*e, i, "IDNO").toInt() == fatura) borc = hucre(*e, i, "BORC").toDouble();
        // The invoice footer's VAT-inclusive total must equal the debit the statement shows for
        // that invoice.
        QCOMPARE(hucre(*alt, 0, "KDVDAHIL").toDouble(), borc);
        auto th = tablo(cagir("Tahsilat", {Value::int32(tahsilat)}));
        // The column name has a space and "ö", so names must survive as typed.
        QVERIFY(th && !th->rows.isEmpty() && th->columnIndex(u"Döviz Tutar") >= 0);

        auto liste = tablo(cagir("DosyaListesi2", {}));
        QVERIFY(liste && liste->rows.size() >= 6);
        QVERIFY(liste->columnIndex(u"TUR") >= 0 && liste->columnIndex(u"ILERI") >= 0);
        // The document id is the first column of the first row; the two nulls fill the output
        // slots. Output 1 is the size, 2 the file name and 3 the stream, which must be as long as
        // output 1 says.
        auto b = cagir("BelgeIndir", {Value::int32(liste->rows[0][0].toInt()), Value::null(), Value::null()});
        QVERIFY(!b.isError);
        QCOMPARE(qint64(b.at(3)->streamBytes().size()), b.at(1)->toInt64());
        QVERIFY(b.at(2)->toString().endsWith(QLatin1String(".pdf")));
        QVERIFY(b.at(3)->streamBytes().startsWith("%PDF"));

        // The banner stream must be a GIF that QImage can decode to 405×70.
        auto banner = cagir("BannerResimVer", {Value::null()});
        const QByteArray gif = banner.at(1)->streamBytes();
        QVERIFY(gif.startsWith("GIF89a"));
        QImage im;
        QVERIFY(im.loadFromData(gif, "GIF"));
        QCOMPARE(im.size(), QSize(405, 70));

        // Two report kinds over different ranges; output 7 is the byte count of the PDF stream in
        // output 8.
        auto rapor = cagir("RaporGetir", {Value::int32(6), Value::int32(6), Value::int32(1), Value::int32(1),
                                          Value::string(QStringLiteral("x")), Value::dbl(46000), Value::dbl(46000), Value::null()});
        QVERIFY2(!rapor.isError, qPrintable(rapor.errorMessage));
        QVERIFY(rapor.at(8)->streamBytes().startsWith("%PDF"));
        QCOMPARE(rapor.at(7)->toInt64(), qint64(rapor.at(8)->streamBytes().size()));
        auto alisSatis = cagir("RaporGetir", {Value::int32(7), Value::int32(7), Value::int32(1), Value::int32(1),
                                              Value::string(QStringLiteral("x")), Value::dbl(45000), Value::dbl(47000), Value::null()});
        QVERIFY2(!alisSatis.isError, qPrintable(alisSatis.errorMessage));
        QVERIFY(alisSatis.at(8)->streamBytes().startsWith("%PDF"));

        // The answer is a serialized object: the type name plus fields.FList, with at least three
        // entries.
        auto ekr = cagir("AcilisEkranlarVer", {});
        const QJsonObject o = QJsonDocument::fromJson(ekr.outputs.last().value.jsonText()).object();
        QCOMPARE(o.value(u"type").toString(), QStringLiteral("mobilstokunit.TAcilisEkranlar"));
        QVERIFY(o.value(u"fields").toObject().value(u"FList").toArray().size() >= 3);
        // The fifth column must be typed Double.
        auto balon = tablo(cagir("BalonGetir", {sb(1)}));
        QCOMPARE(balon->rows.size(), 1);
        QCOMPARE(balon->columns[4].type, protocol::FieldType::Double);
        QVERIFY(cagir("KayanYaziGetir", {}).outputs.last().value.toString().contains(QLatin1String("<b>")));
        // Both rate outputs must be above 1.
        auto kur = cagir("KurlariAl", {Value::null(), Value::null()});
        QVERIFY(kur.at(0)->toDouble() > 1 && kur.at(1)->toDouble() > 1);
    }

    void gidenKutusu()
    {
        QVector<Value> p;
        // Sixteen fields, each with a quote and a semicolon; the listing must show the last one
        // under "kargoambar" unchanged.
        for (int i = 0; i < 16; ++i) p << Value::string(QStringLiteral("alan%1 ' ;").arg(i));
        auto r = cagir("MailGonserCari", p);
        QVERIFY(r.outputs.last().value.toInt32() > 0);
        const QByteArray liste = s_->komut({QStringLiteral("list-outbox")});
        QVERIFY(liste.contains("kargoambar: alan15 ' ;"));
        QVERIFY(liste.contains("yontem: MailGonserCari"));

        // The message form's text arrives as comma text and is kept as the lines typed; anything
        // that is not such a text is kept as it came.
        const QList<std::pair<QString, QString>> konular = {
            {QStringLiteral("\"Merhaba,\",\"5796 nolu siparişe\",ek,,\"\"\"acil\"\"\""),
             QStringLiteral("Merhaba,\n5796 nolu siparişe\nek\n\n\"acil\"")},
            {QStringLiteral("tek"), QStringLiteral("tek")},
            {QStringLiteral("\"   \",x"), QStringLiteral("   \nx")},
            {QStringLiteral("düz metin, virgüllü"), QStringLiteral("düz metin, virgüllü")},
            {QStringLiteral("\"kapanmayan"), QStringLiteral("\"kapanmayan")},
            {QStringLiteral("\"a\"b"), QStringLiteral("\"a\"b")},
        };
        for (const auto& [gelen, beklenen] : konular) {
            QVector<Value> m;
            for (int i = 0; i < 16; ++i) m << Value::string(QStringLiteral("m%1").arg(i));
            m << Value::string(gelen);
            auto y = cagir("MailGonserCariNormal", m);
            QVERIFY(y.outputs.last().value.toInt32() > 0);
            const QByteArray l = s_->komut({QStringLiteral("list-outbox")});
            // Takes the text after the last "konu: " up to "\nislendi: " in the listing: the
            // subject of the newest message.
            const QByteArray son = l.mid(l.lastIndexOf("konu: ") + 6);
            QCOMPARE(QString::fromUtf8(son.left(son.indexOf("\nislendi: "))), beklenen);
        }
    }

    void bozukIstekler()
    {
        // Opens a raw socket and writes the bytes. It polls in 200 ms waits for up to bekle ms and
        // returns the first whole frame, decoding everything received so far again each round.
        // When time runs out or the peer closes, it returns whatever arrived.
        auto ham = [&](const QByteArray& veri, int bekle = 3000) {
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), quint16(s_->port()));
            if (!s.waitForConnected(3000)) return QByteArray("connect failed");
            s.write(veri);
            s.waitForBytesWritten(1000);
            QByteArray cevap;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < bekle && s.state() == QAbstractSocket::ConnectedState) {
                if (s.waitForReadyRead(200)) cevap += s.readAll();
                protocol::FrameDecoder d;
                d.feed(cevap.constData(), cevap.size());
                if (auto x = d.next()) return *x;
            }
            cevap += s.readAll();
            return cevap;
        };
        // True only when the reply decodes as an error response; no reply or undecodable bytes
        // count as false.
        auto hataMi = [](const QByteArray& p) {
            try { return protocol::decodeResponse(p).isError; } catch (...) { return false; }
        };
        // Malformed JSON, an unknown method, missing parameters and a wrong parameter type must
        // each give an error response, not a dropped connection.
        QVERIFY(hataMi(ham(protocol::frame("{not json"))));
        QVERIFY(hataMi(ham(protocol::frame(protocol::encodeRequest({QStringLiteral("TServerMethods1.Yok"), {}})))));
        QVERIFY(hataMi(ham(protocol::frame(protocol::encodeRequest({QStringLiteral("TServerMethods1.SepetVer"), {}})))));
        QVERIFY(hataMi(ham(protocol::frame(protocol::encodeRequest({QStringLiteral("TServerMethods1.SepetVer"),
                                                                     {Value::string(QStringLiteral("x"))}})))));
        // Over the cap: an error, without the claimed size being allocated.
        QVERIFY(hataMi(ham(QByteArray("\x7f\xff\xff\xff", 4))));
        // A stalled frame is cut off.
        QByteArray yarim = protocol::frame(protocol::encodeRequest({QStringLiteral("TServerMethods1.TeslimVer"), {}})).left(10);
        QElapsedTimer t;
        t.start();
        ham(yarim, 5000);
        // The 500 ms stall limit must close the connection long before ham's 5000 ms wait ends.
        QVERIFY(t.elapsed() < 4500);
        // Still serving.
        QVERIFY(tablo(cagir("TeslimVer", {})));
    }

    void yavasOkuyanaCevapKesilmez()
    {
        // A 12 MB answer (the published setup program, 9 MiB, streamed from its file in base64) to a reader
        // that takes 32 KiB every 10 ms needs seconds, far beyond the 300 ms stall limit; it arrives whole.
        // A reader that stops is cut off.
        QTemporaryDir dosyalar;
        // 9 MiB of 'k' plus "son", so the byte-for-byte comparison also checks the end.
        const QByteArray kurulum = QByteArray(9 * 1024 * 1024, 'k') + "son";
        {
            QFile f(dosyalar.filePath(QStringLiteral("SMivoOtomotivSetup.exe")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kurulum);
        }
        // A second server with a 300 ms stall limit, serving files from the temporary folder.
        mivotest::TestSunucu sv({QStringLiteral("--stall-timeout-ms"), QStringLiteral("300"), QStringLiteral("--files"), dosyalar.path()});
        const mivotest::TestHesabi h{.bilgisayar = QStringLiteral("PC-YAVAS"), .kullanici = QStringLiteral("YAVAS"),
                                     .sifre = QStringLiteral("1"), .tip = 3, .cariKod = QStringLiteral("DEMO")};
        QVERIFY(mivotest::TohumlaVeKaydet(sv, 20, 2, h));
        QVERIFY(sv.basla());
        mivo::TSQLConnection g;
        QVERIFY(mivotest::OturumAc(g, sv, h));
        protocol::Request dosyaIndir{QStringLiteral("TServerMethods1.DosyaIndir"), {Value::null()}};
        dosyaIndir.kimlik = g.Kimlik;
        const QByteArray istek = protocol::frame(protocol::encodeRequest(dosyaIndir));
        // Base64 length of the file: (9437187 + 2) / 3 × 4 = 12582916 bytes, the least a whole
        // answer carries.
        const qsizetype cevapBoyu = (kurulum.size() + 2) / 3 * 4;
        // Plain POSIX socket with a 32 KiB receive buffer so the server's sends back up. The 10 s
        // receive timeout keeps recv from blocking forever. MSG_NOSIGNAL turns a closed peer into
        // an error instead of SIGPIPE. It returns −1 if connecting or sending fails.
        auto gonder = [&]() {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            int kucuk = 32 * 1024;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kucuk, sizeof kucuk);
            timeval tv{10, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(quint16(sv.port()));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
            for (qsizetype i = 0; i < istek.size();) {
                const ssize_t k = ::send(fd, istek.constData() + i, size_t(istek.size() - i), MSG_NOSIGNAL);
                if (k <= 0) return -1;
                i += k;
            }
            return fd;
        };
        // Reads 32 KiB at a time, sleeping araMs between reads. It stops at close, error or
        // timeout, or once the 4-byte big-endian length plus that many bytes have arrived, and
        // closes the socket.
        auto oku = [](int fd, int araMs) {
            QByteArray gelen;
            char buf[32 * 1024];
            for (;;) {
                const ssize_t k = ::recv(fd, buf, sizeof buf, 0);
                if (k <= 0) break;
                gelen.append(buf, int(k));
                if (gelen.size() >= 4) {
                    const quint32 boy = qFromBigEndian<quint32>(gelen.constData());
                    if (gelen.size() >= qsizetype(boy) + 4) break;
                }
                if (araMs) QThread::msleep(araMs);
            }
            ::close(fd);
            return gelen;
        };

        int fd = gonder();
        QVERIFY(fd >= 0);
        QElapsedTimer t;
        t.start();
        QByteArray gelen = oku(fd, 10);
        // Over a second proves the pacing kept the transfer slow well past the 300 ms limit.
        QVERIFY2(t.elapsed() > 1000, "the answer should have taken longer than the stall limit");
        protocol::FrameDecoder d;
        d.feed(gelen.constData(), gelen.size());
        const auto cevap = d.next();
        QVERIFY2(cevap, qPrintable(QStringLiteral("cut after %1 bytes").arg(gelen.size())));
        const protocol::Response r = protocol::decodeResponse(*cevap);
        QVERIFY2(!r.isError, qPrintable(r.errorMessage));
        // The first output is the file's size, the last its content.
        QCOMPARE(r.outputs.first().value.toInt64(), qint64(kurulum.size()));
        QVERIFY(r.outputs.last().value.streamBytes() == kurulum);

        // Not reading at all: after the stall limit the server gives up; what its
        // buffers held still arrives, the rest never does.
        fd = gonder();
        QVERIFY(fd >= 0);
        QThread::msleep(1500);
        gelen = oku(fd, 0);
        QVERIFY(gelen.size() < cevapBoyu);
        sv.durdur();
    }

    void esZamanli()
    {
        // 50 callers, 20 lines each, then an order each, all for their own customer.
        const int n = 20;   // customers 1..20 exist in the seed
        // Basket lines and order lines of those customers; a line's name is the stock's, whatever the client sends.
        auto satirlar = [&] {
            // Counts basket lines plus order lines over customers 1..20; moving a line from basket
            // to order leaves the sum unchanged.
            int sepette = 0, siparista = 0;
            for (int cari = 1; cari <= n; ++cari) {
                sepette += tablo(cagir("SepetVer", {Value::int32(cari)}))->rows.size();
                siparista += tablo(cagir("TumSiparislerVer", {Value::int32(cari), Value::int32(0)}))->rows.size();
            }
            return sepette + siparista;
        };
        const int once = satirlar();
        std::atomic<int> hata{0};
        std::vector<std::thread> is;
        // k % 20 gives customers 1..10 three threads each and 11..20 two. Stock numbers stay
        // within the 1500 seeded: k = 49, i = 19 gives 1 + 999 = 1000.
        for (int k = 0; k < 50; ++k) {
            is.emplace_back([&, k] {
                const int cari = 1 + k % n;
                try {
                    for (int i = 0; i < 20; ++i) {
                        // Each thread passes 1000 + k with its adds and the same value with its
                        // order.
                        auto r = cagir("SepetEkle", {sb(cari), Value::int32(cari), Value::int32(1 + (k * 20 + i) % 1500),
                                                     Value::string(QStringLiteral("B")), Value::string(QStringLiteral("A")),
                                                     Value::dbl(1), Value::dbl(18), Value::dbl(1), Value::dbl(0),
                                                     Value::int32(1000 + k), Value::int32(0)});
                        if (r.isError || r.outputs.last().value.toInt32() != 1) ++hata;
                    }
                    auto r = cagir("SiparisKaydet", {sb(cari), Value::int32(cari), Value::int32(1), Value::int32(1),
                                                     Value::string(QStringLiteral("yük %1").arg(k)), Value::int32(1000 + k),
                                                     Value::int32(1)});
                    if (r.isError) ++hata;
                } catch (...) {
                    ++hata;
                }
            });
        }
        for (auto& t : is) t.join();
        QCOMPARE(hata.load(), 0);
        // Every line is either still in a basket or in exactly one order.
        QCOMPARE(satirlar() - once, 50 * 20);
    }

    void olduruluncaTutarli()
    {
        // SIGKILL while baskets fill and orders are sent; after a restart no order is half-written.
        std::atomic<bool> dur{false};
        std::vector<std::thread> is;
        // Eight threads, one per customer 1..8, repeat five adds and an order until stopped.
        for (int k = 0; k < 8; ++k)
            is.emplace_back([&, k] {
                const int cari = 1 + k;
                while (!dur) {
                    try {
                        for (int i = 0; i < 5; ++i)
                            cagir("SepetEkle", {sb(cari), Value::int32(cari), Value::int32(1 + i), Value::string(QStringLiteral("B")),
                                                Value::string(QStringLiteral("A")), Value::dbl(1), Value::dbl(18), Value::dbl(1),
                                                Value::dbl(0), Value::int32(2000 + k), Value::int32(0)});
                        cagir("SiparisKaydet", {sb(cari), Value::int32(cari), Value::int32(1), Value::int32(1),
                                                Value::string(QStringLiteral("k")), Value::int32(2000 + k), Value::int32(1)});
                    } catch (...) {
                        // Errors before dur are swallowed and the loop retries; after the kill,
                        // dur ends the thread.
                        if (dur) return;
                    }
                }
            });
        // Lets work pile up for 700 ms before the kill. dur is set only afterwards, so calls are
        // in flight when the process dies.
        QTest::qWait(700);
        s_->oldur();
        dur = true;
        for (auto& t : is) t.join();
        QVERIFY(s_->basla());
        // An exception from cagir becomes a test failure instead of escaping the slot.
        try {
        for (int cari = 1; cari <= 8; ++cari) {
            auto o = tablo(cagir("OncekiSiparisler2", {Value::int32(cari)}));
            QVERIFY(o);
            for (int i = 0; i < o->rows.size(); ++i) {
                auto l = tablo(cagir("SiparisAyrintisi", {Value::int32(cari), Value::int32(hucre(*o, i, "IDNO").toInt())}));
                // Every order listed after the restart must have at least one line.
                QVERIFY2(l && !l->rows.isEmpty(), "an order without lines");
            }
        }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

// Runs the slots in declaration order under a QCoreApplication.
QTEST_GUILESS_MAIN(TstSunucu)
#include "tst_sunucu.moc"
