// The method port over TLS: a client built with the dealer's certificate talks to the
// server, and refuses any server that cannot show that certificate for its host name.
#include "protocol/codec.h"
#include "protocol/nesnejson.h"
#include "server/baglanti.h"
#include "server/yapilandirma.h"
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using protocol::Value;

namespace {

const mivotest::TestHesabi kHesap{.bilgisayar = QStringLiteral("PC-TLS")};

} // namespace

class TstTls : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<mivotest::TestSunucu> s_;

    QString yol(const QString& ad) const { return dir_.filePath(ad); }
    // A self-signed certificate and its key, as a dealer makes one (README).
    bool sertifikaYap(const QString& ad, const QString& adlar)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"), QStringLiteral("/CN=mivo"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + adlar,
                 QStringLiteral("-keyout"), yol(ad + QStringLiteral(".key")), QStringLiteral("-out"), yol(ad + QStringLiteral(".pem"))});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QByteArray pem(const QString& ad) const
    {
        QFile f(yol(ad + QStringLiteral(".pem")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList tlsArgs(const QString& ad) const
    {
        return {QStringLiteral("--tls-cert"), yol(ad + QStringLiteral(".pem")), QStringLiteral("--tls-key"), yol(ad + QStringLiteral(".key"))};
    }
    // One logged-in call on a fresh connection; the error text when it does not get through.
    QString dene(const mivotest::TestSunucu& s, const QByteArray& guvenilen)
    {
        mivo::yapilandirma().sunucuSertifikasi = guvenilen;
        try {
            mivo::TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s.port());
            c.Open();
            const auto r = c.Execute({QStringLiteral("TServerMethods1.EchoString"), {Value::string(QStringLiteral("merhaba"))}});
            if (r.isError) return r.errorMessage;
            return r.outputs.isEmpty() || r.outputs.last().value.toString() != QLatin1String("merhaba") ? QStringLiteral("wrong echo") : QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(sertifikaYap(QStringLiteral("bayi"), QStringLiteral("DNS:localhost,IP:127.0.0.1")), "openssl req failed");
        QVERIFY(sertifikaYap(QStringLiteral("sahte"), QStringLiteral("DNS:localhost,IP:127.0.0.1")));
        QVERIFY(sertifikaYap(QStringLiteral("baskahost"), QStringLiteral("DNS:baska.example")));
        s_ = std::make_unique<mivotest::TestSunucu>(tlsArgs(QStringLiteral("bayi")));
        QVERIFY(mivotest::TohumlaVeKaydet(*s_, 300, 10, kHesap));
        QVERIFY(s_->basla());
    }
    void cleanup() { mivo::yapilandirma().sunucuSertifikasi.clear(); }

    // The login's own steps and a row set of several TLS records, as over plain TCP.
    void gidisDonus()
    {
        mivo::yapilandirma().sunucuSertifikasi = pem(QStringLiteral("bayi"));
        mivo::TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        mivo::TSonucBilgisi kayit;
        QVERIFY(mivotest::KimlikKur(c, kHesap.bilgisayar, kHesap.sifre, &kayit));
        for (int i = 0; i < 3; ++i) {   // several requests on one connection
            const auto r = c.Execute({QStringLiteral("TServerMethods1.StokAraMivo"),
                                      {Value::string(QStringLiteral("A")), Value::json(mivo::NesneJson(kayit))}});
            QVERIFY2(!r.isError, qPrintable(r.errorMessage));
            const auto t = r.outputs.last().value.rowSet();
            QVERIFY(t && t->rows.size() > 100);
            QVERIFY(c.bytesOnWire() > 64 * 1024);
        }
        QCOMPARE(dene(*s_, pem(QStringLiteral("bayi"))), QString());
    }

    // Nothing gets through without the dealer's certificate for the host, and nothing falls back to plain TCP.
    void reddedilir_data()
    {
        QTest::addColumn<QString>("sunucu");      // the server's certificate; empty: plain TCP
        QTest::addColumn<QString>("istemci");     // what the client trusts; empty: a plain build
        QTest::newRow("another certificate") << "sahte" << "bayi";
        QTest::newRow("certificate for another host") << "baskahost" << "baskahost";
        QTest::newRow("plain client, TLS server") << "bayi" << "";
        QTest::newRow("TLS client, plain server") << "" << "bayi";
    }
    void reddedilir()
    {
        QFETCH(QString, sunucu);
        QFETCH(QString, istemci);
        mivotest::TestSunucu s(sunucu.isEmpty() ? QStringList{} : tlsArgs(sunucu));
        QVERIFY(s.basla());
        const QString hata = dene(s, istemci.isEmpty() ? QByteArray() : pem(istemci));
        QVERIFY2(!hata.isEmpty(), "the call went through");
        qInfo("%s", qPrintable(hata));
        // The server goes on serving a client that has the right certificate for its name.
        if (!sunucu.isEmpty() && sunucu != QLatin1String("baskahost"))
            QCOMPARE(dene(s, pem(sunucu)), QString());
    }

    void anahtarUymazsaSunucuBaslamaz()
    {
        QProcess p;
        QStringList a = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--web-port"), QStringLiteral("-1"),
                         QStringLiteral("--database"), yol(QStringLiteral("bos.sqlite")),
                         QStringLiteral("--tls-cert"), yol(QStringLiteral("bayi.pem")),
                         QStringLiteral("--tls-key"), yol(QStringLiteral("sahte.key"))};
        p.start(mivotest::TestSunucu::sunucuYolu(), a);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(p.readAllStandardError().contains("TLS key"), "no reason given");
        a.replace(a.size() - 3, yol(QStringLiteral("yok.pem")));
        p.start(mivotest::TestSunucu::sunucuYolu(), a);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
    }
};

QTEST_MAIN(TstTls)
#include "tst_tls.moc"
