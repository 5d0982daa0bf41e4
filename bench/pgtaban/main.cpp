// PostgreSQL's floor for the search: the server's own search SQL for a text, run by pgbench with prepared
// statements (the values as bind parameters, as the server sends them), so the server's calls/s can be
// set against it.
// usage: bench_pgtaban DATABASE_URL [TEXT] [SECONDS] [CLIENTS]   (the database seeded with seed-demo)
#include "dealer/methods/stoklistesi.h"
#include "dealer/store/veritabani.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2 || !a[1].startsWith(QLatin1String("postgres"))) {
        std::fprintf(stderr, "usage: bench_pgtaban DATABASE_URL [TEXT] [SECONDS] [CLIENTS]\n");
        return 2;
    }
    const QString metin = a.size() > 2 ? a[2] : QStringLiteral("MON-415");
    const QString sure = a.size() > 3 ? a[3] : QStringLiteral("5");
    const QString istemci = a.size() > 4 ? a[4] : QStringLiteral("8");
    QString pgbench = QStringLiteral("/usr/lib/postgresql/15/bin/pgbench");
    if (!QFile::exists(pgbench)) pgbench = QStandardPaths::findExecutable(QStringLiteral("pgbench"));
    if (pgbench.isEmpty()) { std::fprintf(stderr, "pgbench is not installed\n"); return 2; }

    dealer::SorguMetni m;
    try {
        dealer::Veritabani db(dealer::VeritabaniAyari{a[1]});
        m = dealer::stokAramaSql(db, metin, 10000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_pgtaban: %s\n", e.what());
        return 1;
    }
    // The statement's "?" become pgbench's variables :p1, :p2 … (never inside a quoted literal).
    QString sql;
    bool tirnakta = false;
    int n = 0;
    for (const QChar c : m.sql) {
        if (c == QLatin1Char('\'')) tirnakta = !tirnakta;
        if (c == QLatin1Char('?') && !tirnakta) sql += QStringLiteral(":p%1").arg(++n);
        else sql += c;
    }
    if (n != m.p.size()) { std::fprintf(stderr, "the statement has %d places for %lld values\n", n, qlonglong(m.p.size())); return 1; }
    QTemporaryDir d;
    QFile betik(d.filePath(QStringLiteral("arama.sql")));
    if (!betik.open(QIODevice::WriteOnly)) return 1;
    betik.write(sql.simplified().toUtf8() + ";\n");
    betik.close();

    QStringList args{QStringLiteral("-n"), QStringLiteral("-M"), QStringLiteral("prepared"), QStringLiteral("-f"), betik.fileName(),
                     QStringLiteral("-c"), istemci, QStringLiteral("-j"), QStringLiteral("2"), QStringLiteral("-T"), sure};
    for (int i = 0; i < m.p.size(); ++i) args << QStringLiteral("-D") << QStringLiteral("p%1=%2").arg(i + 1).arg(m.p[i].toString());
    // pgbench takes a connection URI where the database name goes.
    args << a[1];
    QProcess p;
    p.start(pgbench, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "pgbench failed:\n%s%s", p.readAllStandardOutput().constData(), p.readAllStandardError().constData());
        return 1;
    }
    static const QRegularExpression tps(QStringLiteral("tps = ([0-9.]+)"));
    static const QRegularExpression gecikme(QStringLiteral("latency average = ([0-9.]+) ms"));
    const QString cikti = QString::fromLocal8Bit(p.readAllStandardOutput());
    const auto t = tps.match(cikti), g = gecikme.match(cikti);
    std::printf("  pgbench -M prepared, the same search SQL (\"%s\"), %s clients: %.0f tps, average %.2f ms\n", qPrintable(metin),
                qPrintable(istemci), t.captured(1).toDouble(), g.captured(1).toDouble());
    return t.hasMatch() ? 0 : 1;
}
