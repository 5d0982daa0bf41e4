#pragma once
// The dealer's database: SQLite (default, WAL) or PostgreSQL, one connection per thread.
#include "protocol/value.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QHash>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dealer {

class VeritabaniHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Before any database opens: SQLite's global memory statistics (one lock every
// allocation of every thread takes) are not wanted.
void sqliteHazirla();

class Veritabani;

// A statement compiled once per connection and kept, its rows read in the database's own
// form: on SQLite through the C API (texts as UTF-8, numbers as they are stored); on
// PostgreSQL through one forward-only QSqlQuery prepared once. Valid until destroyed;
// a text view until the next next(). On PostgreSQL, as for sorgu(), no other statement may run
// on the connection while rows are still being read.
class HazirSorgu {
public:
    HazirSorgu(HazirSorgu&& o) noexcept;
    HazirSorgu(const HazirSorgu&) = delete;
    HazirSorgu& operator=(const HazirSorgu&) = delete;
    ~HazirSorgu();

    bool next();
    bool bos(int i) const;
    qint64 tam(int i) const;
    double ondalik(int i) const;
    std::string_view metin(int i);

private:
    friend class Veritabani;
    struct Pg;
    HazirSorgu() = default;
    sqlite3_stmt* st_ = nullptr;
    bool kendi_ = false;     // a statement of its own (the cached one was busy): finalized here
    bool* mesgul_ = nullptr; // the cache entry's busy flag
    Pg* pg_ = nullptr;
    std::vector<QByteArray> metinler_;
};

struct VeritabaniAyari {
    QString adres;   // a file path, or postgresql://user:pass@host:port/db
    bool postgres() const { return adres.startsWith(QLatin1String("postgresql://")) || adres.startsWith(QLatin1String("postgres://")); }
};

class Veritabani {
public:
    // Opens this thread's connection to the database.
    explicit Veritabani(const VeritabaniAyari& a);
    ~Veritabani();
    Veritabani(const Veritabani&) = delete;
    Veritabani& operator=(const Veritabani&) = delete;

    bool postgres() const { return pg_; }
    QSqlDatabase& db() { return db_; }

    // A prepared query with positional (?) parameters, executed; throws VeritabaniHatasi.
    QSqlQuery sorgu(const QString& sql, const QVariantList& params = {});
    void calistir(const QString& sql, const QVariantList& params = {}) { sorgu(sql, params); }
    QVariant tekDeger(const QString& sql, const QVariantList& params = {});
    // The same through a statement kept for this connection (see HazirSorgu).
    HazirSorgu hazir(const QString& sql, const QVariantList& params = {});
    static constexpr size_t kAzamiHazir = 64;   // statements kept per connection
    size_t hazirSayisi() const { return hazirlar_.size(); }

    // INSERT ... and the new row's id (RETURNING on PostgreSQL, last insert id on SQLite).
    qint64 ekle(const QString& sql, const QVariantList& params = {});

    // Runs f inside one write transaction; retried from the start when the
    // database is busy, rolled back on any error (which is rethrown).
    void islem(const std::function<void()>& f);

    // Creates the schema when it is missing (run once, before the workers start).
    void semaKur();
    // Replaces every password still kept in clear by its verifier and credential hash
    // (older databases, demo data), and empties passwords left in the outbox.
    void sifreleriGocEt();

private:
    QString ad_;
    QSqlDatabase db_;
    bool pg_ = false;
    sqlite3* lite_ = nullptr;
    struct Kayitli {
        sqlite3_stmt* st = nullptr;
        bool mesgul = false;
        std::unique_ptr<QSqlQuery> q;
    };
    struct Ozet {
        size_t operator()(const QString& s) const { return qHash(s); }
    };
    std::unordered_map<QString, Kayitli, Ozet> hazirlar_;
};

// What an account stores of its password: the verifier and the hash of the credential key.
struct SifreKaydi {
    QString dogrulayici;
    QString kimlikOzeti;
};
SifreKaydi sifreKaydi(const QString& sifre);
// An outbox password in the form register-account --password-hash takes: "verifier credential-hash".
bool gidenSifresiMi(const QString& s);

// A bound value as stored: a null text becomes an empty one.
QVariant bosDegil(const QVariant& v);

// Building a row set with declared column types from query rows.
class TabloYapici {
public:
    TabloYapici(std::initializer_list<protocol::Column> cols);
    explicit TabloYapici(QVector<protocol::Column> cols);
    // Appends every row of q; the query's columns map to ours by position.
    void ekle(QSqlQuery& q);
    // The same with every row (all the query's columns) first changed by duzelt.
    void ekle(QSqlQuery& q, const std::function<void(QVector<QVariant>&)>& duzelt);
    void satir(QVector<QVariant> r);
    std::shared_ptr<protocol::RowSet> tablo() { return t_; }

private:
    std::shared_ptr<protocol::RowSet> t_;
};

// The rows of one query as a row set of the given columns.
std::shared_ptr<protocol::RowSet> sorguTablosu(Veritabani& db, QVector<protocol::Column> kolonlar, const QString& sql,
                                               const QVariantList& params = {});

// Column shorthands.
protocol::Column kInt(const char* n);
protocol::Column kBig(const char* n);
protocol::Column kDbl(const char* n);
protocol::Column kStr(const char* n, int size = 100);
protocol::Column kMemo(const char* n);
protocol::Column kDate(const char* n);
protocol::Column kDateTime(const char* n);
protocol::Column kBool(const char* n);

} // namespace dealer
