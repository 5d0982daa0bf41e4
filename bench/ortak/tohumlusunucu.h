#pragma once
// A seeded mivo-server on a free port, for the benchmarks.
#include "protocol/nesnejson.h"
#include "protocol/sifre.h"
#include "server/baglanti.h"
#include "server/servermethods.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

// The credential of the seed's type-2 account (computer DEMO-BOLGE, password 1234), as the login derives it.
inline protocol::Kimlik DemoKimligi(int port)
{
    mivo::TSQLConnection c;
    c.HostName = QStringLiteral("127.0.0.1");
    c.Port = QString::number(port);
    c.Open();
    mivo::TServerMethods1Client p(&c);
    const mivo::TSonucBilgisi* b = p.BuyukGetir(QStringLiteral("DEMO-BOLGE"));
    if (!b || !b->Varmi()) return {};
    return {b->BILGISAYARID(), b->Sirano(), protocol::KimlikAnahtari(QStringLiteral("1234"), b->SIFRE())};
}

// One call on a connection of its own, as the client makes it: open, call, close.
inline protocol::Response TekCagri(int port, const protocol::Kimlik& kimlik, const char* yontem, QVector<protocol::Value> p)
{
    mivo::TSQLConnection c;
    c.HostName = QStringLiteral("127.0.0.1");
    c.Port = QString::number(port);
    c.Kimlik = kimlik;
    c.Open();
    return c.Execute({QStringLiteral("TServerMethods1.") + QLatin1String(yontem), std::move(p)});
}

// A customer's session record as a call's object parameter.
inline protocol::Value SonucBilgisiDegeri(int carino)
{
    mivo::TSonucBilgisi b;
    b.SetCARINO(carino);
    return protocol::Value::json(mivo::NesneJson(b));
}

// The server the benchmarks run: this build's, or MIVO_SERVER (an earlier build, to compare).
inline QString SunucuProgrami() { return qEnvironmentVariable("MIVO_SERVER", QStringLiteral(MIVO_SERVER_BIN)); }

struct TohumluSunucu {
    QTemporaryDir dir;
    QProcess surec;
    int port = 0, webPort = -1;
    QString dosya;

    // Seeds a fresh database with the demo dealer, then starts the server (ek: more of its options; a
    // "--web-port" among them starts the web side too); false when it does not come up.
    bool baslat(int stoklar, const QStringList& ek = {})
    {
        const QString db = dosya = dir.filePath(QStringLiteral("bench.sqlite"));
        QElapsedTimer t;
        t.start();
        QProcess tohum;
        tohum.start(SunucuProgrami(), {QStringLiteral("seed-demo"), QStringLiteral("--stocks"), QString::number(stoklar),
                                                       QStringLiteral("--customers"), QStringLiteral("20"), QStringLiteral("--years"),
                                                       QStringLiteral("0"), QStringLiteral("--database"), db});
        tohum.waitForFinished(-1);
        std::printf("seed-demo --stocks %d: %.1f s\n", stoklar, t.elapsed() / 1000.0);
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("--database"), db};
        if (!ek.contains(QStringLiteral("--web-port"))) args << QStringLiteral("--web-port") << QStringLiteral("-1");
        surec.start(SunucuProgrami(), args + ek);
        const bool web = ek.contains(QStringLiteral("--web-port"));
        while ((port == 0 || (web && webPort < 0)) && surec.waitForReadyRead(10000))
            for (const QByteArray& l : surec.readAllStandardOutput().split('\n')) {
                if (l.startsWith("PORT ")) port = l.mid(5).trimmed().toInt();
                if (l.startsWith("WEBPORT ")) webPort = l.mid(8).trimmed().toInt();
            }
        if (!port) std::fprintf(stderr, "server did not start\n");
        return port != 0;
    }

    ~TohumluSunucu()
    {
        surec.terminate();
        surec.waitForFinished(5000);
    }
};
