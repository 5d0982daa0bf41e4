/*
 * Wraps one named Qt SQL connection to SQLite or PostgreSQL and gives the dealer's code its ways
 * to query, insert and run retried transactions. sorgu runs one-off statements. hazir keeps
 * prepared statements per SQL text in hazirlar_ and hands out HazirSorgu cursors; on SQLite these
 * read columns straight through the C API on the same connection. semaKur brings the schema up to
 * date and moves stored passwords into verifier form, and TabloYapici with donustur turns query
 * rows into typed RowSets.
 */
#include "dealer/store/veritabani.h"
#include "protocol/sifre.h"

#include <QSqlRecord>
#include "dealer/store/sema.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <sqlite3.h>
#include <QUrl>
#include <thread>
#include <utility>

namespace dealer {

namespace {
// Gives each connection a distinct Qt connection name, since QSqlDatabase registers connections
// globally by name.
QAtomicInt sayac;

// Treats lock, busy, deadlock and serialization failures as transient, matching on the lowercased
// driver text of either backend.
bool mesgul(const QSqlError& e)
{
    const QString t = e.text().toLower();
    return t.contains(QLatin1String("database is locked")) || t.contains(QLatin1String("busy"))
        || t.contains(QLatin1String("deadlock")) || t.contains(QLatin1String("could not serialize"));
}
} // namespace

// Turns off SQLite's memory-usage statistics. sqlite3_config takes effect only before the library
// is initialized, so this must run before any connection opens.
void sqliteHazirla() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

Veritabani::Veritabani(const VeritabaniAyari& a)
    : ad_(QStringLiteral("mivo-%1").arg(sayac.fetchAndAddRelaxed(1))), pg_(a.postgres())
{
    if (pg_) {
        const QUrl u(a.adres);
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad_);
        db_.setHostName(u.host().isEmpty() ? QStringLiteral("127.0.0.1") : u.host());
        db_.setPort(u.port(5432));
        db_.setUserName(u.userName());
        db_.setPassword(u.password());
        db_.setDatabaseName(u.path().mid(1));
    } else {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad_);
        db_.setDatabaseName(a.adres);
        // SQLite waits up to 15 seconds on a lock before reporting busy.
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    }
    // The error text is captured first, because clearing db_ loses it. db_ is also cleared before
    // removeDatabase so that the name can be unregistered.
    if (!db_.open()) {
        const std::string why = db_.lastError().text().toStdString();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(ad_);
        throw VeritabaniHatasi("database cannot be opened: " + why);
    }
    if (!pg_) {
        QSqlQuery q(db_);
        // WAL lets readers continue while another connection writes, and synchronous=NORMAL is the
        // usual pairing with it.
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
        q.exec(QStringLiteral("PRAGMA mmap_size=268435456"));
        // The same connection, for the statements kept through the C API.
        const QVariant h = db_.driver()->handle();
        // lite_ stays null when the driver handle is not a sqlite3*, and hazir then takes the
        // QSqlQuery path.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) lite_ = *static_cast<sqlite3* const*>(h.constData());
    }
}

Veritabani::~Veritabani()
{
    // Kept statements go first: a connection with live statements does not close.
    for (auto& [sql, k] : hazirlar_) {
        if (k.st) sqlite3_finalize(k.st);
        k.q.reset();
    }
    hazirlar_.clear();
    // removeDatabase wants no QSqlDatabase copy of this name left, so db_ is reset first.
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(ad_);
}

QVariant bosDegil(const QVariant& v)
{
    // A null QString binds as SQL NULL; texts are never NULL in this schema.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QVariant(QString(QLatin1String("")));
    return v;
}

// Forward-only lets the driver stream rows without caching them. Failures throw VeritabaniHatasi
// with the SQL appended, and the returned query sits before its first row.
QSqlQuery Veritabani::sorgu(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        // Statements without parameters run directly: PostgreSQL cannot PREPARE schema statements.
        if (!q.exec(sql)) throw VeritabaniHatasi((q.lastError().text() + QStringLiteral(" in ") + sql).toStdString());
        return q;
    }
    if (!q.prepare(sql)) throw VeritabaniHatasi((q.lastError().text() + QStringLiteral(" in ") + sql).toStdString());
    // Binding is positional: the i-th parameter fills the i-th placeholder.
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, bosDegil(params[i]));
    if (!q.exec()) throw VeritabaniHatasi((q.lastError().text() + QStringLiteral(" in ") + sql).toStdString());
    return q;
}

// The PostgreSQL side of a cursor. q points at the statement in use: either the one kept in
// hazirlar_, or kendi, which this cursor alone owns.
struct HazirSorgu::Pg {
    QSqlQuery* q = nullptr;
    std::unique_ptr<QSqlQuery> kendi;
};

// Moving takes the statement, the busy flag and the Pg part, so the moved-from cursor's destructor
// releases nothing. kendi_ is copied because it only matters alongside st_.
HazirSorgu::HazirSorgu(HazirSorgu&& o) noexcept
    : st_(std::exchange(o.st_, nullptr)), kendi_(o.kendi_), mesgul_(std::exchange(o.mesgul_, nullptr)),
      pg_(std::exchange(o.pg_, nullptr)), metinler_(std::move(o.metinler_))
{
}

// A statement this cursor owns is finalized. A kept one is only reset and unbound, so that the
// next hazir can reuse it. Clearing the busy flag last frees the kept entry for the next caller.
HazirSorgu::~HazirSorgu()
{
    if (st_) {
        if (kendi_) sqlite3_finalize(st_);
        else {
            sqlite3_reset(st_);
            sqlite3_clear_bindings(st_);
        }
    }
    if (pg_) {
        // finish drops the kept query's pending result but leaves it prepared for reuse.
        if (!pg_->kendi) pg_->q->finish();
        delete pg_;
    }
    if (mesgul_) *mesgul_ = false;
}

bool HazirSorgu::next()
{
    if (pg_) {
        // Each new row empties the buffers metin filled, so a view taken from an earlier row must
        // not be read after next.
        for (QByteArray& m : metinler_) m.clear();
        return pg_->q->next();
    }
    // A moved-from cursor has no statement and yields no rows.
    if (!st_) return false;
    const int r = sqlite3_step(st_);
    if (r == SQLITE_ROW) return true;
    if (r == SQLITE_DONE) return false;
    // Any other step result, such as a busy or constraint error, throws with the connection's
    // message and the statement's SQL.
    throw VeritabaniHatasi(std::string(sqlite3_errmsg(sqlite3_db_handle(st_))) + " in " + sqlite3_sql(st_));
}

bool HazirSorgu::bos(int i) const
{
    return pg_ ? pg_->q->isNull(i) : sqlite3_column_type(st_, i) == SQLITE_NULL;
}

qint64 HazirSorgu::tam(int i) const
{
    return pg_ ? pg_->q->value(i).toLongLong() : sqlite3_column_int64(st_, i);
}

double HazirSorgu::ondalik(int i) const
{
    return pg_ ? pg_->q->value(i).toDouble() : sqlite3_column_double(st_, i);
}

// A NULL column gives an empty view on both backends. On SQLite the view lives until the next
// step; PostgreSQL values are converted to UTF-8 and held in metinler_ per column index, so each
// view has storage until the next row.
std::string_view HazirSorgu::metin(int i)
{
    if (pg_) {
        if (size_t(i) >= metinler_.size()) metinler_.resize(size_t(i) + 1);
        metinler_[size_t(i)] = pg_->q->value(i).toString().toUtf8();
        return {metinler_[size_t(i)].constData(), size_t(metinler_[size_t(i)].size())};
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(st_, i))) : std::string_view();
}

// Prepared statements are kept per exact SQL text, up to kAzamiHazir of them, and mesgul marks an
// entry that has a live cursor. A request for a busy entry, or one past the limit, gets a
// statement owned by the returned cursor, so nested loops over the same SQL do not reset each
// other.
HazirSorgu Veritabani::hazir(const QString& sql, const QVariantList& params)
{
    HazirSorgu h;
    // Texts built from the caller's input (a search of n words) differ without end: past the
    // limit a new text gets a statement of its own for this call, and the kept ones stay.
    Kayitli tekSefer;
    // tekSefer starts busy, so a call past the limit always prepares a statement owned by its
    // cursor and never stores one.
    tekSefer.mesgul = true;
    auto it = hazirlar_.find(sql);
    if (it == hazirlar_.end() && hazirlar_.size() < kAzamiHazir) it = hazirlar_.emplace(sql, Kayitli{}).first;
    Kayitli& k = it == hazirlar_.end() ? tekSefer : it->second;
    if (!lite_) {
        h.pg_ = new HazirSorgu::Pg;
        if (k.mesgul || !k.q) {
            auto q = std::make_unique<QSqlQuery>(db_);
            q->setForwardOnly(true);
            if (!q->prepare(sql)) throw VeritabaniHatasi((q->lastError().text() + QStringLiteral(" in ") + sql).toStdString());
            // Busy with an outer loop over the same statement: this call gets one of its own.
            if (k.mesgul) h.pg_->kendi = std::move(q);
            else k.q = std::move(q);
        }
        h.pg_->q = h.pg_->kendi ? h.pg_->kendi.get() : k.q.get();
        for (int i = 0; i < params.size(); ++i) h.pg_->q->bindValue(i, bosDegil(params[i]));
        if (!h.pg_->q->exec())
            throw VeritabaniHatasi((h.pg_->q->lastError().text() + QStringLiteral(" in ") + sql).toStdString());
    } else {
        if (k.mesgul || !k.st) {
            const QByteArray u = sql.toUtf8();
            sqlite3_stmt* st = nullptr;
            // SQLITE_PREPARE_PERSISTENT tells SQLite that a kept statement will be reused many
            // times; a statement for a single cursor is prepared without it.
            if (sqlite3_prepare_v3(lite_, u.constData(), int(u.size()), k.mesgul ? 0 : SQLITE_PREPARE_PERSISTENT, &st, nullptr)
                != SQLITE_OK)
                throw VeritabaniHatasi(std::string(sqlite3_errmsg(lite_)) + " in " + u.toStdString());
            if (k.mesgul) h.kendi_ = true;
            else k.st = st;
            h.st_ = st;
        } else {
            h.st_ = k.st;
        }
        // SQLite parameters count from 1. Int, UInt, LongLong and Bool bind as 64-bit integers,
        // and unsigned 64-bit values are cast to signed. Anything else that is not null binds as
        // its UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the buffers, which die at the end of
        // each case.
        for (int i = 0; i < params.size(); ++i) {
            const QVariant v = bosDegil(params[i]);
            int r = SQLITE_OK;
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Bool:
                r = sqlite3_bind_int64(h.st_, i + 1, v.toLongLong());
                break;
            case QMetaType::ULongLong: r = sqlite3_bind_int64(h.st_, i + 1, qint64(v.toULongLong())); break;
            case QMetaType::Double: r = sqlite3_bind_double(h.st_, i + 1, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                r = sqlite3_bind_blob64(h.st_, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                if (!v.isValid() || v.isNull()) {
                    r = sqlite3_bind_null(h.st_, i + 1);
                } else {
                    const QByteArray t = v.toString().toUtf8();
                    r = sqlite3_bind_text64(h.st_, i + 1, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
            // On a failed bind, an owned statement is finalized and a kept one unbound. st_ is
            // cleared so the cursor's destructor touches neither, and the entry's busy flag has
            // not been set yet at this point.
            if (r != SQLITE_OK) {
                if (h.kendi_) sqlite3_finalize(h.st_);
                else sqlite3_clear_bindings(h.st_);
                h.st_ = nullptr;
                throw VeritabaniHatasi(std::string(sqlite3_errmsg(lite_)) + " in " + sql.toStdString());
            }
        }
    }
    // Only a cursor that uses the kept statement marks its entry busy, and that cursor's
    // destructor clears the flag through mesgul_.
    if (!h.kendi_ && !(h.pg_ && h.pg_->kendi)) {
        k.mesgul = true;
        h.mesgul_ = &k.mesgul;
    }
    return h;
}

// An empty result gives an invalid QVariant.
QVariant Veritabani::tekDeger(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = sorgu(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Returns the new row's id. For PostgreSQL, RETURNING id is appended, so sql must be an INSERT
// into a table with an id column, and no returned row gives 0. SQLite reads the driver's last
// insert id.
qint64 Veritabani::ekle(const QString& sql, const QVariantList& params)
{
    if (pg_) {
        QSqlQuery q = sorgu(sql + QStringLiteral(" RETURNING id"), params);
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    QSqlQuery q = sorgu(sql, params);
    return q.lastInsertId().toLongLong();
}

// Runs f in one transaction and commits. When the begin, the commit or an error from f looks like
// lock contention, the whole of f is retried, up to 200 more times. f may therefore run more than
// once, and a retry repeats any effect it has outside the database.
void Veritabani::islem(const std::function<void()>& f)
{
    for (int deneme = 0;; ++deneme) {
        QSqlQuery q(db_);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so contention shows here, before f
        // has done any work, rather than at its first write.
        const bool basla = pg_ ? q.exec(QStringLiteral("BEGIN")) : q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!basla) {
            // The pause runs from 10 to 29 ms and wraps every 20 tries; for example deneme 25
            // sleeps 10 + 5 = 15 ms.
            if (mesgul(q.lastError()) && deneme < 200) { QThread::msleep(10 + deneme % 20); continue; }
            throw VeritabaniHatasi(q.lastError().text().toStdString());
        }
        try {
            f();
            QSqlQuery c(db_);
            if (!c.exec(QStringLiteral("COMMIT"))) {
                const QSqlError e = c.lastError();
                // The transaction is rolled back before any retry or throw, so the next BEGIN
                // starts on a connection with no open transaction.
                QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
                if (mesgul(e) && deneme < 200) { QThread::msleep(10); continue; }
                throw VeritabaniHatasi(e.text().toStdString());
            }
            return;
        } catch (const VeritabaniHatasi& e) {
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
            const QString t = QString::fromStdString(e.what()).toLower();
            // Errors thrown by f are retried on lock, deadlock or serialization texts; any other
            // is rethrown after the rollback.
            const bool tekrar = t.contains(QLatin1String("locked")) || t.contains(QLatin1String("deadlock"))
                || t.contains(QLatin1String("could not serialize"));
            if (tekrar && deneme < 200) { QThread::msleep(10); continue; }
            throw;
        } catch (...) {
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
}

// Compares a SHA-1 of every schema statement with the digest stored in ayar. Only when it differs,
// or a named object is missing, are the statements run, each set in its own transaction. Column
// additions and the giden_adres index are checked on every call, and the password migration runs
// last.
void Veritabani::semaKur()
{
    // A schema these very statements made already needs no write transaction: a server or a command
    // starting beside a long import does not wait for the import's write lock.
    const QString ozet = QString::fromLatin1(
        QCryptographicHash::hash((semaKomutlari(pg_) + pgTrigramKomutlari()).join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
    bool guncel = false;
    {
        QSqlQuery q(db_);
        // A missing ayar table makes the exec fail, which counts as out of date.
        guncel = q.exec(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'sema_ozet'")) && q.next() && q.value(0).toString() == ozet;
    }
    if (guncel) {
        // …and only while every table, index and trigger they name is there (a file put back from an older
        // copy, or one whose objects were dropped, is repaired as before).
        static const QRegularExpression ad(QStringLiteral("CREATE (?:VIRTUAL )?(?:TABLE|INDEX|TRIGGER) IF NOT EXISTS (\\w+)"));
        QSet<QString> gereken, olan;
        // On SQLite the trigram statements are left out of the names, though the digest still
        // covers them.
        for (const QString& s : semaKomutlari(pg_) + (pg_ ? pgTrigramKomutlari() : QStringList()))
            for (auto it = ad.globalMatch(s); it.hasNext();) gereken.insert(it.next().captured(1).toLower());
        QSqlQuery q(db_);
        const QString sql = pg_ ? QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                 "WHERE n.nspname = current_schema() UNION ALL SELECT tgname FROM pg_trigger")
                                : QStringLiteral("SELECT name FROM sqlite_master");
        if (q.exec(sql))
            while (q.next()) olan.insert(q.value(0).toString().toLower());
        // Names compare in lower case, since PostgreSQL folds unquoted names that way.
        for (const QString& g : gereken) guncel &= olan.contains(g);
    }
    bool trigram = true;
    if (!guncel) {
        islem([&] {
            for (const QString& s : semaKomutlari(pg_)) calistir(s);
        });
        if (pg_) {
            // Without pg_trgm the search still works, by scanning (and the next start tries again).
            try {
                islem([&] {
                    for (const QString& s : pgTrigramKomutlari()) calistir(s);
                });
            } catch (const VeritabaniHatasi&) {
                trigram = false;
            }
        }
        if (trigram)
            islem([&] {
                // The old digest row is deleted before the insert, so ayar holds at most one
                // sema_ozet.
                calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'sema_ozet'"));
                calistir(QStringLiteral("INSERT INTO ayar (anahtar, deger) VALUES ('sema_ozet', ?)"), {ozet});
            });
    }
    // These ALTERs run outside islem and only when the driver's record of the table lacks the
    // column, so each applies once per database.
    if (!db_.record(QStringLiteral("hesap")).contains(QStringLiteral("kimlik_ozet")))
        calistir(QStringLiteral("ALTER TABLE hesap ADD COLUMN kimlik_ozet TEXT NOT NULL DEFAULT ''"));
    // The outbox records the account that sent a message, and the address of a request without one.
    const QSqlRecord giden = db_.record(QStringLiteral("giden"));
    if (!giden.contains(QStringLiteral("hesap_id"))) calistir(QStringLiteral("ALTER TABLE giden ADD COLUMN hesap_id BIGINT"));
    if (!giden.contains(QStringLiteral("adres")))
        calistir(QStringLiteral("ALTER TABLE giden ADD COLUMN adres TEXT NOT NULL DEFAULT ''"));
    // A stock's supply time in days, and a customer's overdue limit (0: none), both set by the dealer.
    if (!db_.record(QStringLiteral("stok")).contains(QStringLiteral("tedarikgun")))
        calistir(QStringLiteral("ALTER TABLE stok ADD COLUMN tedarikgun INTEGER NOT NULL DEFAULT 0"));
    if (!db_.record(QStringLiteral("cari")).contains(QStringLiteral("vadelimit")))
        calistir(QStringLiteral("ALTER TABLE cari ADD COLUMN vadelimit DOUBLE PRECISION NOT NULL DEFAULT 0"));
    // Made only when missing: PostgreSQL answers an existing one with a NOTICE on every command.
    if (!pg_ || tekDeger(QStringLiteral("SELECT to_regclass('giden_adres') IS NULL")).toBool())
        calistir(QStringLiteral("CREATE INDEX IF NOT EXISTS giden_adres ON giden(adres, tarih)"));
    sifreleriGocEt();
}

// An outbox password counts as stored form only when it is a verifier and a 64-character hash
// separated by exactly one space. Anything else counts as clear text, including a clear password
// that contains a space.
bool gidenSifresiMi(const QString& s)
{
    const QStringList p = s.split(QLatin1Char(' '));
    return p.size() == 2 && protocol::DogrulayiciMi(p[0]) && p[1].size() == 64;
}

// The credential hash is derived from the normalized password together with its freshly made
// verifier, so the two stored values belong together.
SifreKaydi sifreKaydi(const QString& yazilan)
{
    // Stored as the login types it: its boxes turn every letter into upper case.
    const QString sifre = protocol::GirisHarfleri(yazilan);
    const QString d = protocol::DogrulayiciUret(sifre);
    return {d, QString::fromLatin1(protocol::AnahtarOzeti(protocol::KimlikAnahtari(sifre, d)))};
}

// Collects the rows first and writes afterwards, so the reading queries are done before the
// transaction begins. When nothing needs migrating, no transaction runs at all.
void Veritabani::sifreleriGocEt()
{
    QVector<QPair<qint64, QString>> acik, gidenAcik;
    {
        // Verifier rows that lack kimlik_ozet are selected too, but only values that DogrulayiciMi
        // rejects are rewritten.
        QSqlQuery q = sorgu(QStringLiteral("SELECT id, sifre FROM hesap WHERE sifre NOT LIKE 'pbkdf2-sha256$%' OR kimlik_ozet = ''"));
        while (q.next())
            if (!protocol::DogrulayiciMi(q.value(1).toString())) acik.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    }
    {
        // A request's password is kept as "verifier credential-hash" until its account is made; only a clear one
        // (from an older server) is turned into that form. Emptying them lost every request's password.
        QSqlQuery q = sorgu(QStringLiteral("SELECT id, sifre FROM giden WHERE sifre <> ''"));
        while (q.next())
            if (!gidenSifresiMi(q.value(1).toString())) gidenAcik.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    }
    if (acik.isEmpty() && gidenAcik.isEmpty()) return;
    islem([&] {
        for (const auto& [id, sifre] : acik) {
            const SifreKaydi k = sifreKaydi(sifre);
            calistir(QStringLiteral("UPDATE hesap SET sifre = ?, kimlik_ozet = ? WHERE id = ?"), {k.dogrulayici, k.kimlikOzeti, id});
        }
        for (const auto& [id, sifre] : gidenAcik) {
            // Only the first 200 characters of a clear outbox password are used.
            const SifreKaydi k = sifreKaydi(sifre.left(200));
            calistir(QStringLiteral("UPDATE giden SET sifre = ? WHERE id = ?"), {k.dogrulayici + QLatin1Char(' ') + k.kimlikOzeti, id});
        }
    });
}

// ---------- row sets ----------

TabloYapici::TabloYapici(std::initializer_list<protocol::Column> cols) : t_(std::make_shared<protocol::RowSet>())
{
    // The column list fixes each row's width and each cell's type; rows added later are converted
    // to match.
    t_->columns = QVector<protocol::Column>(cols);
}

TabloYapici::TabloYapici(QVector<protocol::Column> cols) : t_(std::make_shared<protocol::RowSet>())
{
    t_->columns = std::move(cols);
}

namespace {
// Converts a database value to the Qt type its column declares, and NULL stays an invalid
// QVariant. For DateTime, text is read to the second in yyyy-MM-ddTHH:mm:ss or yyyy-MM-dd HH:mm:ss
// form. A date-only text becomes midnight of that day, and an unparseable one gives an invalid
// date.
QVariant donustur(const QVariant& v, protocol::FieldType t)
{
    using protocol::FieldType;
    if (v.isNull() || !v.isValid()) return {};
    switch (t) {
    // Integer columns narrow the value to int through toInt.
    case FieldType::Integer: return QVariant(v.toInt());
    case FieldType::LargeInt: return QVariant(v.toLongLong());
    case FieldType::Double: case FieldType::Currency: return QVariant(v.toDouble());
    case FieldType::Boolean: return QVariant(v.toBool());
    case FieldType::Date: {
        if (v.typeId() == QMetaType::QDate) return v;
        if (v.typeId() == QMetaType::QDateTime) return QVariant(v.toDateTime().date());
        return QVariant(QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd")));
    }
    case FieldType::DateTime: {
        if (v.typeId() == QMetaType::QDateTime) return v;
        if (v.typeId() == QMetaType::QDate) return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        QString s = v.toString();
        QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        return QVariant(dt);
    }
    case FieldType::Blob: return QVariant(v.toByteArray());
    case FieldType::String: case FieldType::WideMemo: return QVariant(v.toString());
    }
    return v;
}
} // namespace

void TabloYapici::ekle(QSqlQuery& q)
{
    // Reads exactly as many values per row as there are declared columns, so the query's leading
    // columns must match them in order.
    const int n = t_->columns.size();
    while (q.next()) {
        QVector<QVariant> r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) r.push_back(donustur(q.value(i), t_->columns[i].type));
        t_->rows.push_back(std::move(r));
    }
}

void TabloYapici::ekle(QSqlQuery& q, const std::function<void(QVector<QVariant>&)>& duzelt)
{
    // Here the row is as wide as the query result. duzelt may change, add or drop values before
    // satir fits the row to the columns and converts it.
    const int n = q.record().count();
    while (q.next()) {
        QVector<QVariant> r;
        r.reserve(n + 1);
        for (int i = 0; i < n; ++i) r.push_back(q.value(i));
        duzelt(r);
        satir(std::move(r));
    }
}

std::shared_ptr<protocol::RowSet> sorguTablosu(Veritabani& db, QVector<protocol::Column> kolonlar, const QString& sql,
                                               const QVariantList& params)
{
    TabloYapici y(std::move(kolonlar));
    QSqlQuery q = db.sorgu(sql, params);
    y.ekle(q);
    return y.tablo();
}

void TabloYapici::satir(QVector<QVariant> r)
{
    const int n = t_->columns.size();
    // resize pads missing cells with invalid QVariants, which donustur keeps as NULL, and drops
    // any cells past the last column.
    r.resize(n);
    for (int i = 0; i < n; ++i) r[i] = donustur(r[i], t_->columns[i].type);
    t_->rows.push_back(std::move(r));
}

using protocol::Column;
using protocol::FieldType;
// Column helpers: a double carries 15 in its second numeric field, a string carries its given
// size, and every other field is 0.
Column kInt(const char* n) { return {QString::fromUtf8(n), FieldType::Integer, 0, 0, 0}; }
Column kBig(const char* n) { return {QString::fromUtf8(n), FieldType::LargeInt, 0, 0, 0}; }
Column kDbl(const char* n) { return {QString::fromUtf8(n), FieldType::Double, 0, 15, 0}; }
Column kStr(const char* n, int size) { return {QString::fromUtf8(n), FieldType::String, size, 0, 0}; }
Column kMemo(const char* n) { return {QString::fromUtf8(n), FieldType::WideMemo, 0, 0, 0}; }
Column kDate(const char* n) { return {QString::fromUtf8(n), FieldType::Date, 0, 0, 0}; }
Column kDateTime(const char* n) { return {QString::fromUtf8(n), FieldType::DateTime, 0, 0, 0}; }
Column kBool(const char* n) { return {QString::fromUtf8(n), FieldType::Boolean, 0, 0, 0}; }

} // namespace dealer
