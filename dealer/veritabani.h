#pragma once
// The dealer's database: SQLite (default, WAL) or PostgreSQL, one connection per thread.
#include "protocol/value.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace dealer {

class VeritabaniHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
};

// What an account stores of its password: the verifier and the hash of the credential key.
struct SifreKaydi {
    QString dogrulayici;
    QString kimlikOzeti;
};
SifreKaydi sifreKaydi(const QString& sifre);

// A bound value as stored: a null text becomes an empty one.
QVariant bosDegil(const QVariant& v);

// Building a row set with declared column types from query rows.
class TabloYapici {
public:
    TabloYapici(std::initializer_list<protocol::Column> cols);
    explicit TabloYapici(QVector<protocol::Column> cols);
    // Appends every row of q; the query's columns map to ours by position.
    void ekle(QSqlQuery& q);
    void satir(QVector<QVariant> r);
    std::shared_ptr<protocol::RowSet> tablo() { return t_; }

private:
    std::shared_ptr<protocol::RowSet> t_;
};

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
