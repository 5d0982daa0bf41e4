/*
 * Runs a real server process for one test and reads the ports it prints on stdout. It also runs
 * one-shot server commands against the same database, queries that database directly, and makes
 * fresh PostgreSQL databases. A TestSunucu is built first and started with basla. The port
 * accessors and istemciyiYonlendir are only meaningful after basla returns true. The destructor
 * stops the process.
 */
#include "testsunucu.h"
#include "server/yapilandirma.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QUrl>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QThread>
#include <csignal>

namespace mivotest {

// The system picks a free port for the bind to port 0, and the port is returned after close, with
// nothing listening on it.
int KapaliPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int p = s.serverPort();
    s.close();
    return p;
}

QString TestSunucu::sunucuYolu() { return QStringLiteral(MIVO_SERVER_BIN); }

TestSunucu::TestSunucu(QStringList ekArgs, QString veritabani) : args_(std::move(ekArgs))
{
    // The SQLite file lives in dir_, so it is removed together with this object's temporary
    // directory.
    db_ = veritabani.isEmpty() ? dir_.filePath(QStringLiteral("mivo.sqlite")) : veritabani;
}

TestSunucu::~TestSunucu() { durdur(); }

bool TestSunucu::basla(int msBekle)
{
    // Cleared first so that the wait loop below only accepts ports announced by this start.
    port_ = webPort_ = konsolPort_ = 0;   // a restart announces new ports
    p_ = std::make_unique<QProcess>();
    p_->setProcessChannelMode(QProcess::SeparateChannels);
    p_->setReadChannel(QProcess::StandardOutput);
    QStringList a = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--web-port"), QStringLiteral("0"),
                     QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--database"), db_};
    // The zero default is added only when the caller passed no console port, so the server never
    // receives two.
    if (!args_.contains(QStringLiteral("--console-port"))) a << QStringLiteral("--console-port") << QStringLiteral("0");
    a += args_;
    p_->start(sunucuYolu(), a);
    if (!p_->waitForStarted(5000)) return false;
    QElapsedTimer t;
    t.start();
    QByteArray cikti;
    // Reads until both PORT and WEBPORT appear, msBekle passes, or the process has stopped and
    // sent nothing for 200 ms. The whole output is split again on every pass, so a line that
    // arrived half-read is parsed once it is complete. CONSOLEPORT is not waited for and stays 0
    // if it comes late.
    while (t.elapsed() < msBekle && (port_ == 0 || webPort_ == 0)) {
        if (!p_->waitForReadyRead(200) && p_->state() != QProcess::Running) break;
        cikti += p_->readAllStandardOutput();
        for (const QByteArray& satir : cikti.split('\n')) {
            if (satir.startsWith("PORT ")) port_ = satir.mid(5).trimmed().toInt();
            if (satir.startsWith("WEBPORT ")) webPort_ = satir.mid(8).trimmed().toInt();
            if (satir.startsWith("CONSOLEPORT ")) konsolPort_ = satir.mid(12).trimmed().toInt();
        }
    }
    // On failure the server's stderr is shown on the test log.
    if (port_ == 0) qWarning("mivo-server did not start: %s", p_->readAllStandardError().constData());
    return port_ != 0;
}

void TestSunucu::durdur()
{
    if (!p_ || p_->state() == QProcess::NotRunning) return;
    p_->terminate();
    // SIGTERM gets 10 s; after that the process is killed and given another 5 s.
    if (!p_->waitForFinished(10000)) { p_->kill(); p_->waitForFinished(5000); }
}

void TestSunucu::oldur()
{
    if (!p_ || p_->state() == QProcess::NotRunning) return;
    ::kill(pid_t(p_->processId()), SIGKILL);
    p_->waitForFinished(5000);
}

void TestSunucu::istemciyiYonlendir() const
{
    auto& y = mivo::yapilandirma();
    y.sunucuHost = QStringLiteral("127.0.0.1");
    y.sunucuPort = QString::number(port_);
    y.webHost = QStringLiteral("127.0.0.1:%1").arg(webPort_);
    y.ipEchoUrl = QStringLiteral("http://127.0.0.1:%1/ip.php").arg(webPort_);
}

QList<QVariantList> TestSunucu::sorgu(const QString& sql) const
{
    QList<QVariantList> r;
    // The connection name comes from this object's address, so two servers in one test use
    // separate connections.
    const QString ad = QStringLiteral("kontrol-%1").arg(quintptr(this));
    {
        const bool pg = db_.startsWith(QLatin1String("postgres"));
        QSqlDatabase db = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), ad);
        if (pg) {
            const QUrl u(db_);
            db.setHostName(u.host());
            db.setPort(u.port(5432));
            db.setUserName(u.userName());
            db.setPassword(u.password());
            db.setDatabaseName(u.path().mid(1));
        } else {
            db.setDatabaseName(db_);
        }
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(sql);
            while (q.next()) {
                QVariantList satir;
                for (int i = 0; i < q.record().count(); ++i) satir << q.value(i);
                r << satir;
            }
        }
    }
    // Called after the block, once the QSqlDatabase and QSqlQuery copies are destroyed, so that
    // the connection can be released.
    QSqlDatabase::removeDatabase(ad);
    return r;
}

QByteArray TestSunucu::komut(const QStringList& args, int* cikis) const
{
    QProcess p;
    QStringList a = args;
    a << QStringLiteral("--database") << db_;
    p.start(sunucuYolu(), a);
    // Blocks for up to 10 minutes; a long seed-demo run fits within this.
    p.waitForFinished(600000);
    if (cikis) *cikis = p.exitCode();
    return p.readAllStandardOutput();
}

QString testPostgresAdresi() { return qEnvironmentVariable("MIVO_TEST_PG"); }

bool TestSunucu::tohumla(int stoklar, int musteriler, int yillar) const
{
    int cikis = -1;
    komut({QStringLiteral("seed-demo"), QStringLiteral("--stocks"), QString::number(stoklar), QStringLiteral("--customers"),
           QString::number(musteriler), QStringLiteral("--years"), QString::number(yillar)},
          &cikis);
    // Success means exit code 0 only.
    return cikis == 0;
}

std::unique_ptr<TestSunucu> secilenSunucu(const char* secim, const QString& pgOnEk)
{
    QString vt;
    // The PostgreSQL path is taken only when the variable equals "pg"; any other value gives
    // SQLite.
    if (qEnvironmentVariable(secim) == QLatin1String("pg")) {
        vt = yeniPostgresVeritabani(pgOnEk);
        if (vt.isEmpty()) return nullptr;
    }
    return std::make_unique<TestSunucu>(QStringList{}, vt);
}

QString yeniPostgresVeritabani(const QString& onEk)
{
    const QString u = testPostgresAdresi();
    if (u.isEmpty()) return {};
    // For example, onEk "t", pid 4321 and a time ending in 12345678 give "t4321_12345678".
    const QString ad = QStringLiteral("%1%2_%3").arg(onEk).arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    QUrl url(u);
    QProcess p;
    p.start(QStringLiteral("psql"), {QStringLiteral("-h"), url.host(), QStringLiteral("-p"), QString::number(url.port(5432)),
                                     QStringLiteral("-U"), url.userName(), QStringLiteral("-d"), url.path().mid(1),
                                     QStringLiteral("-c"), QStringLiteral("CREATE DATABASE %1").arg(ad)});
    p.waitForFinished(30000);
    // The returned URL keeps the host, user and password of the MIVO_TEST_PG server; only the path
    // names the new database.
    url.setPath(QLatin1Char('/') + ad);
    return url.toString();
}

} // namespace mivotest
