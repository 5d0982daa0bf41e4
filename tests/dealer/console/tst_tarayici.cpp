// The console in a real browser: a staff member signs in, approves a request and ships an order by clicking.
#include "konsolveri.h"
#include "tarayici.h"

#include <QtTest>

using namespace mivotest;

// Drives the web console through a real browser against a running server, one sign-in-to-shipment
// path per run; each step waits for the page to reach the next address or text before it clicks
// again.
class TstTarayici : public QObject {
    Q_OBJECT

private slots:
    void girisOnayVeSevk()
    {
        const TestHesabi hesap{QStringLiteral("PC-TARAYICI-1")};
        TestSunucu s;
        // The console data is laid down before s.basla() and the requests are sent only after it,
        // so they reach a server that is already listening.
        QVERIFY(konsolVerisiHazirla(s, hesap));
        QVERIFY(s.basla());
        QVERIFY(konsolTalepleriGonder(s, hesap));
        Tarayici t;
        QString neden;
        // A machine without a usable browser skips the test with the reason baslat reported rather
        // than failing it.
        if (!t.baslat(1366, 768, neden)) QSKIP(qPrintable(neden));
        const QString taban = QStringLiteral("http://127.0.0.1:%1").arg(s.konsolPort());

        t.git(taban + QStringLiteral("/"));
        // Opening the root while not signed in must land on the sign-in page; the message shows
        // the address actually reached.
        QVERIFY2(t.adres().endsWith(QLatin1String("/giris")), qPrintable(t.adres()));
        QVERIFY(t.yaz(QStringLiteral("input[name=kullanici]"), kKonsolYonetici));
        QVERIFY(t.yaz(QStringLiteral("input[name=sifre]"), kKonsolSifre));
        QVERIFY(t.tikla(QStringLiteral("form.giris button[type=submit]")));
        // Polls up to 10000 ms for the redirect to the order list; on failure the message adds the
        // last 600 characters of the page source.
        QTRY_VERIFY2_WITH_TIMEOUT(t.adres().endsWith(QLatin1String("/siparisler")), qPrintable(t.adres() + t.kaynak().right(600)), 10000);

        // "Talepler": the customer chosen from the list, "Onayla"; the customer logs in at once.
        QVERIFY(t.tikla(QStringLiteral("header a[href='/talepler']")));
        QTRY_VERIFY_WITH_TIMEOUT(t.kaynak().contains(kTalepBilgisayari), 10000);
        QVERIFY(t.yaz(QStringLiteral("input[name=cari]"), hesap.cariKod));
        QVERIFY(t.tikla(QStringLiteral("button[name=onayla]")));
        QTRY_VERIFY_WITH_TIMEOUT(t.kaynak().contains(QStringLiteral("onaylandı")), 10000);
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s.port());
        // The approval is checked through the server's own port (s.port(), not the console port):
        // the request's computer and password must now make a working identity.
        QVERIFY(KimlikKur(c, kTalepBilgisayari, kTalepSifresi));

        // "Siparişler": the newest order opened, "Sevk Edildi" chosen, "Durumu Değiştir".
        QVERIFY(t.tikla(QStringLiteral("header a[href='/siparisler']")));
        QTRY_VERIFY_WITH_TIMEOUT(!t.bul(QStringLiteral("a[href^='/siparis?id=']")).isEmpty(), 10000);
        QVERIFY(t.tikla(QStringLiteral("a[href^='/siparis?id=']")));
        QTRY_VERIFY_WITH_TIMEOUT(t.adres().contains(QLatin1String("/siparis?id=")), 10000);
        // The order id is the text after the last '=', e.g. "/siparis?id=42" gives "42".
        const QString id = t.adres().section(QLatin1Char('='), -1);
        QVERIFY(t.tikla(QStringLiteral("select[name=durum] option[value='5']")));
        QVERIFY(t.tikla(QStringLiteral("button[name=degistir]")));
        QTRY_VERIFY_WITH_TIMEOUT(t.kaynak().contains(QStringLiteral("durumu: Sevk Edildi")), 10000);
        QCOMPARE(s.sorgu(QStringLiteral("SELECT durum FROM siparis WHERE id = %1").arg(id.toLongLong())).value(0).value(0).toInt(), 5);
    }
};

// Builds main() so that the private slots run in declaration order.
QTEST_MAIN(TstTarayici)
#include "tst_tarayici.moc"
