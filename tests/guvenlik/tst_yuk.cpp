// mivo-server under hostile load, on loopback, bounded in count and time: a thousand idle connections and
// fifty slowloris web requests do not take the method port from a normal client; one address cannot hold
// more than its share; a full server stops accepting instead of spinning; the packaged unit's file limit.
#include "bench/ortak/saldiri.h"
#include "protocol/codec.h"
#include "server/baglanti.h"
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"

#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>
#include <algorithm>

using protocol::Value;

namespace {

const mivotest::TestHesabi kMusteri{.bilgisayar = QStringLiteral("PC-YUK"), .kullanici = QStringLiteral("YUK"),
                                    .sifre = QStringLiteral("1234"), .tip = 3, .cariKod = QStringLiteral("DEMO")};

} // namespace

class TstYuk : public QObject {
    Q_OBJECT

    // A normal client's calls, each on its own connection as the client makes them: the latencies in ms,
    // and how many failed.
    static std::vector<double> cagrilar(int port, const protocol::Kimlik& k, int n, int& hata)
    {
        std::vector<double> g;
        for (int i = 0; i < n; ++i) {
            QElapsedTimer t;
            t.start();
            try {
                mivo::TSQLConnection c;
                c.HostName = QStringLiteral("127.0.0.1");
                c.Port = QString::number(port);
                c.Kimlik = k;
                c.Open();
                const auto r = c.Execute({QStringLiteral("TServerMethods1.StokAraMivo"), {Value::string(QStringLiteral("fren")), Value::null()}});
                c.Close();
                if (r.isError || r.outputs.isEmpty() || !r.outputs.last().value.rowSet()) {
                    ++hata;
                    continue;
                }
            } catch (const std::exception&) {
                ++hata;
                continue;
            }
            g.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(g.begin(), g.end());
        return g;
    }
    static double p99(const std::vector<double>& g) { return g.empty() ? 1e9 : g[size_t(0.99 * double(g.size() - 1))]; }

private slots:
    void initTestCase() { saldiri::dosyaSiniriniKaldir(); }

    void bostaVeYavasBaglantilarKullaniciyiDurdurmaz()
    {
        mivotest::TestSunucu s;
        QVERIFY(mivotest::TohumlaVeKaydet(s, 300, 5, kMusteri));
        QVERIFY(s.basla());
        mivo::TSQLConnection g;
        QVERIFY(mivotest::OturumAc(g, s, kMusteri));
        int hata = 0;
        const auto sakin = cagrilar(s.port(), g.Kimlik, 100, hata);
        QCOMPARE(hata, 0);

        // 1,000 idle connections from eight addresses, 50 web requests that never finish their head.
        saldiri::BostaBaglantilar bosta;
        QCOMPARE(bosta.ac(1000, s.port()), 1000);
        saldiri::YavasWeb yavas(50, s.webPort(), "127.0.0.10");
        QTest::qWait(1500);
        const auto saldirida = cagrilar(s.port(), g.Kimlik, 300, hata);
        qInfo("normal calls: p99 %.2f ms quiet, %.2f ms under 1,000 idle + 50 slowloris; %d web connections opened",
              p99(sakin), p99(saldirida), yavas.acilan.load());
        QCOMPARE(hata, 0);
        QVERIFY2(p99(saldirida) < 50, qPrintable(QString::number(p99(saldirida))));
        QVERIFY(yavas.acilan >= 50);
        // The idle ones were held, not refused (their time-out is 30 s).
        QCOMPARE(bosta.acik(), 1000);
        // The web side still answers.
        QTcpSocket w;
        w.connectToHost(QStringLiteral("127.0.0.1"), quint16(s.webPort()));
        QVERIFY(w.waitForConnected(2000));
        w.write("GET /ip.php HTTP/1.0\r\n\r\n");
        QByteArray cevap;
        while (w.waitForReadyRead(2000)) cevap += w.readAll();
        QVERIFY2(cevap.endsWith("127.0.0.1"), cevap.constData());
        const qint64 rss = saldiri::bellekKb(s.surec().processId());
        QVERIFY2(rss > 0 && rss < 200 * 1024, qPrintable(QString::number(rss)));
    }

    // One address holds at most its share of connections; the others, and other addresses, go on.
    void adresBasinaSinir()
    {
        mivotest::TestSunucu s({QStringLiteral("--max-connections-per-address"), QStringLiteral("20")});
        QVERIFY(s.basla());
        saldiri::BostaBaglantilar bosta;
        QCOMPARE(bosta.ac(30, s.port(), 30, 1000), 30);   // all from 127.0.0.30; the kernel completes them all
        QTRY_COMPARE_WITH_TIMEOUT(bosta.acik(), 20, 3000);
        QByteArray gunluk;
        QTRY_VERIFY_WITH_TIMEOUT((gunluk += s.surec().readAllStandardError()).contains("connections open from that address"), 5000);
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s.port());
        c.Open();
        const auto r = c.Execute({QStringLiteral("TServerMethods1.EchoString"), {Value::string(QStringLiteral("x"))}});
        QVERIFY(!r.isError);
    }

    // Full (here at 40 connections; in production the open-file limit): the server stops accepting until
    // one closes, and neither spins nor drops what it holds. A connection waiting in the queue is served then.
    void doluSunucuDonmez()
    {
        mivotest::TestSunucu s({QStringLiteral("--max-connections"), QStringLiteral("40"), QStringLiteral("--idle-timeout-ms"),
                                QStringLiteral("2500")});
        QVERIFY(s.basla());
        saldiri::BostaBaglantilar bosta;
        QCOMPARE(bosta.ac(60, s.port(), 40, 30), 60);
        QTest::qWait(300);
        const qint64 pid = s.surec().processId();
        const qint64 once = saldiri::islemciMs(pid);
        QTest::qWait(1000);
        const qint64 harcanan = saldiri::islemciMs(pid) - once;
        QVERIFY2(harcanan < 300, qPrintable(QStringLiteral("%1 ms of CPU in a second while full").arg(harcanan)));
        // The held ones time out (idle 2.5 s), the queued ones are taken and time out too: the server recovers.
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s.port());
        QElapsedTimer t;
        t.start();
        c.Open();
        const auto r = c.Execute({QStringLiteral("TServerMethods1.EchoString"), {Value::string(QStringLiteral("x"))}});
        QVERIFY(!r.isError);
        QVERIFY(t.elapsed() < 15000);
    }

    // Requests held in part count against one bound for all connections: 200 frames of almost 1 MiB that
    // never finish do not make the server hold 200 MB.
    void yarimIsteklerSinirli()
    {
        mivotest::TestSunucu s;
        QVERIFY(s.basla());
        QByteArray yarim(4, '\0');
        qToBigEndian(quint32(1040000), yarim.data());
        yarim += QByteArray(1000000, 'x');
        saldiri::BostaBaglantilar b;
        QCOMPARE(b.ac(200, s.port(), 50, 50), 200);
        for (int f : b.fd) {
            for (qsizetype i = 0; i < yarim.size();) {
                const ssize_t k = ::send(f, yarim.constData() + i, size_t(yarim.size() - i), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (k <= 0) break;   // the server closed it, or its buffers are full: enough
                i += k;
            }
        }
        QTest::qWait(1000);
        const qint64 rss = saldiri::bellekKb(s.surec().processId());
        QVERIFY2(rss > 0 && rss < 200 * 1024, qPrintable(QString::number(rss)));
        QVERIFY2(b.acik() < 200, "some of them closed: 128 MiB of parts in all");
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s.port());
        c.Open();
        QVERIFY(!c.Execute({QStringLiteral("TServerMethods1.EchoString"), {Value::string(QStringLiteral("x"))}}).isError);
    }

    // The packaged unit leaves room for many connections.
    void birimDosyasiSiniri()
    {
        QFile f(QStringLiteral(MIVO_SOURCE_DIR "/tools/paket/mivo-server.service"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        int sinir = 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("LimitNOFILE=")) sinir = l.mid(12).trimmed().toInt();
        QVERIFY2(sinir >= 65536, qPrintable(QString::number(sinir)));
    }
};

QTEST_GUILESS_MAIN(TstYuk)
#include "tst_yuk.moc"
