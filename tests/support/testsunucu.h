#pragma once
// A real mivo-server on ephemeral ports with a fresh database, for one test.
#include <QList>
#include <QProcess>
#include <QVariant>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace mivotest {

class TestSunucu {
public:
    // ekArgs go to the server; veritabani empty = a fresh SQLite file in a temp dir.
    explicit TestSunucu(QStringList ekArgs = {}, QString veritabani = {});
    ~TestSunucu();

    bool basla(int msBekle = 20000);   // true when the ports were announced
    void durdur();                     // SIGTERM, wait
    void oldur();                      // SIGKILL
    int port() const { return port_; }
    int webPort() const { return webPort_; }
    int konsolPort() const { return konsolPort_; }   // the dealer's console, 0 when it did not start
    QString veritabani() const { return db_; }
    QString klasor() const { return dir_.path(); }
    QProcess& surec() { return *p_; }

    // Points the client's configuration value at this server.
    void istemciyiYonlendir() const;

    // Runs an operator command of mivo-server against the same database; returns stdout.
    QByteArray komut(const QStringList& args, int* cikis = nullptr) const;
    // seed-demo with this many stocks, customers and years of history; true when it succeeded.
    bool tohumla(int stoklar, int musteriler, int yillar = 0) const;
    static QString sunucuYolu();

    // Rows of one query on the server's SQLite database file (empty when it cannot be read).
    QList<QVariantList> sorgu(const QString& sql) const;

private:
    QTemporaryDir dir_;
    QString db_;
    QStringList args_;
    std::unique_ptr<QProcess> p_;
    int port_ = 0, webPort_ = 0, konsolPort_ = 0;
};

// A server on SQLite, or on a fresh PostgreSQL database when the environment variable `secim`
// says "pg" (named from pgOnEk). Null when PostgreSQL is asked for and there is none: the test skips.
std::unique_ptr<TestSunucu> secilenSunucu(const char* secim, const QString& pgOnEk);

// A local port where nothing listens.
int KapaliPort();

// PostgreSQL URL of a test server when one is available (env MIVO_TEST_PG), else empty.
QString testPostgresAdresi();
// A fresh database on that server, named from onEk, the process and the time, so runs do not
// see each other; its URL, or empty without a test server.
QString yeniPostgresVeritabani(const QString& onEk);

} // namespace mivotest
