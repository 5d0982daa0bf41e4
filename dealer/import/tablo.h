#pragma once
// The table import: the kinds of list, their fields, the file read column by column, and the import itself
// in its stages, each in a file of its own: read (tablo_oku.cpp), check (tablo_denetle.cpp), compare with
// the stored rows (tablo_karsilastir.cpp), write (tablo_yaz.cpp). Inside the import only.
#include "dealer/import/aktarim.h"
#include "protocol/katla.h"
#include "dealer/store/siparis_durum.h"
#include "dealer/store/sema.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>
#include <QSet>
#include <charconv>
#include <map>
#include <string>
#include <unordered_map>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <QFile>

#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

namespace dealer::tablo {

enum class AlanTuru { Metin, Sayi, Tam, Tarih };

struct Alan {
    const char* ad;
    AlanTuru tur = AlanTuru::Metin;
    int enAz = INT_MIN, enCok = INT_MAX;
    const char* dbAdi = nullptr;      // the column it is stored in, when not the same
    const char* referans = nullptr;   // a code of this table, stored as its id
    const char* referansKod = "kod";  // the referenced table's code column
    bool olustur = false;             // a code the referenced table lacks is added to it
    QString sutun() const { return QString::fromLatin1(dbAdi ? dbAdi : ad); }
};

// The longest text a field may bring: what the client's calls carry for it (a text parameter is capped at
// 1,000 characters, codes are searched and sent as short texts).
inline int enUzun(const Alan& a, bool anahtar)
{
    static const QSet<QString> kodlar = {QStringLiteral("kod"), QStringLiteral("barkod"), QStringLiteral("oem1"), QStringLiteral("oem2"),
                                         QStringLiteral("oem3"), QStringLiteral("oem4"), QStringLiteral("ureticikodu"), QStringLiteral("ozelkod"),
                                         QStringLiteral("evrakno"), QStringLiteral("belgeno"), QStringLiteral("vergino"), QStringLiteral("doviz")};
    return anahtar || a.referans || kodlar.contains(QLatin1String(a.ad)) ? kKodUzunlugu : kMetinUzunlugu;
}

// Characters of a UTF-8 text (its code points).
inline qsizetype karakterSayisi(std::string_view m)
{
    qsizetype n = 0;
    for (const char c : m) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

struct AktarimTuru {
    const char* ad;
    const char* tablo;
    const char* nesne;   // "stok", for the messages (UTF-8)
    QVector<Alan> alanlar;   // the first is the key
    // The columns the search text is made of: codes, then names; empty when the table has none.
    QStringList aramaKodlari, aramaAdlari;
    int anahtarSayisi = 1;                                  // the first columns that together are the key
    QStringList gerekli = {QStringLiteral("adi")};          // what a new row must have
    QStringList sonra;                                      // statements run after the rows are in
    // After the rows: the file's keys as written ("kind / name"), e.g. to take out defaults it does not name.
    std::function<void(Veritabani&, const QSet<QString>&)> sonraIslev = {};
};

// What a row of the table is called in a message ("stok", "cari"…).
QString nesneAdi(const char* tablo);

struct GeriAl {};   // leaves the transaction without changing anything

// A file's problems, each with its line (and column); handed back ordered by line.
struct Sorunlar {
    QVector<AktarimSorunu> liste;
    QSet<QPair<int, QString>> yerler;
    void ekle(int satir, const QString& sutun, const QString& m)
    {
        liste.push_back({satir, sutun, m});
        yerler.insert({satir, sutun});
    }
    // A cell already reported is not reported again for another reason (a bad date is not also missing).
    bool var(int satir, const QString& sutun) const { return yerler.contains({satir, sutun}); }
    bool isEmpty() const { return liste.isEmpty(); }
    QVector<AktarimSorunu> sirali() const
    {
        QVector<AktarimSorunu> r = liste;
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.satir < b.satir; });
        return r;
    }
};

// A file's rows column by column: texts as UTF-8 one after another, numbers (and the ids of the codes
// of other lists) as doubles. Far smaller than a value object per field, and read without conversions.
struct Sutun {
    std::string metin;
    std::vector<size_t> son;   // row r's text ends here and starts where row r-1's ends
    std::vector<double> sayi;
    std::vector<char> bos;     // an empty number, date or code: a stored row keeps its value, a new one gets the default
    std::string_view deger(size_t r) const
    {
        const size_t b = r ? son[r - 1] : 0;
        return {metin.data() + b, son[r] - b};
    }
    void metinEkle(std::string_view m)
    {
        metin.append(m);
        son.push_back(metin.size());
    }
};

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

inline std::string_view kirpilmis(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The shortest text that reads back as the same double.
inline void sayiYaz(std::string& h, double x)
{
    char t[32];
    const auto r = std::to_chars(t, t + sizeof t, x);
    h.append(t, r.ptr);
}

// A text literal that means the same whatever standard_conforming_strings is set to.
inline void pgMetin(std::string& h, std::string_view m)
{
    h += "E'";
    for (const char c : m) {
        if (c == '\'' || c == '\\') h += c;
        h += c;
    }
    h += '\'';
}

// The stored rows of a query, through the C API on SQLite (QtSql's values cost more than the reading).
class TabloOkuyucu {
public:
    TabloOkuyucu(Veritabani& db, const QString& sql) : pg_(db.postgres())
    {
        if (!pg_) {
            sqlite3* h = *static_cast<sqlite3* const*>(db.db().driver()->handle().data());
            const QByteArray u = sql.toUtf8();
            if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st_, nullptr) != SQLITE_OK)
                throw VeritabaniHatasi(sqlite3_errmsg(h));
        } else {
            q_.emplace(db.db());
            q_->setForwardOnly(true);
            if (!q_->exec(sql)) throw VeritabaniHatasi((q_->lastError().text() + QStringLiteral(" in ") + sql).toStdString());
        }
    }
    ~TabloOkuyucu()
    {
        if (st_) sqlite3_finalize(st_);
    }
    bool sonraki()
    {
        if (pg_) return q_->next();
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw VeritabaniHatasi(sqlite3_errmsg(sqlite3_db_handle(st_)));
        return false;
    }
    bool bos(int c) { return pg_ ? q_->isNull(c) : sqlite3_column_type(st_, c) == SQLITE_NULL; }
    qint64 tam(int c) { return pg_ ? q_->value(c).toLongLong() : sqlite3_column_int64(st_, c); }
    double sayi(int c) { return pg_ ? q_->value(c).toDouble() : sqlite3_column_double(st_, c); }
    std::string_view metin(int c)
    {
        if (pg_) {
            if (onbellek_.size() <= size_t(c)) onbellek_.resize(size_t(c) + 1);
            std::string& s = onbellek_[size_t(c)];
            s = q_->value(c).toString().toStdString();
            return s;
        }
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
        return p ? std::string_view(p, size_t(sqlite3_column_bytes(st_, c))) : std::string_view();
    }

private:
    bool pg_;
    sqlite3_stmt* st_ = nullptr;
    std::optional<QSqlQuery> q_;
    std::vector<std::string> onbellek_;
};

// A statement run many times through the C API on SQLite.
class LiteKomut {
public:
    LiteKomut(Veritabani& db, const QString& sql)
    {
        h_ = *static_cast<sqlite3* const*>(db.db().driver()->handle().data());
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(h_, u.constData(), int(u.size()), &st_, nullptr) != SQLITE_OK) throw VeritabaniHatasi(sqlite3_errmsg(h_));
    }
    ~LiteKomut() { sqlite3_finalize(st_); }
    void metin(std::string_view m) { sqlite3_bind_text(st_, b_++, m.data(), int(m.size()), SQLITE_TRANSIENT); }
    void sayi(double x) { sqlite3_bind_double(st_, b_++, x); }
    void tam(qint64 x) { sqlite3_bind_int64(st_, b_++, x); }
    void bos() { sqlite3_bind_null(st_, b_++); }
    void calistir()
    {
        const int rc = sqlite3_step(st_);
        sqlite3_reset(st_);
        b_ = 1;
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw VeritabaniHatasi(sqlite3_errmsg(h_));
    }

private:
    sqlite3* h_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    int b_ = 1;
};

inline bool ayniSayi(double a, double b, bool tam)
{
    if (a == b) return true;
    if (tam) return std::llround(a) == std::llround(b);
    return QString::number(a, 'g', 15) == QString::number(b, 'g', 15);
}

// One import of a table: what each stage hands the next. Each stage returns false when the import ends there
// (sonuc says why, or the dry run is done).
struct TabloAktarimi {
    TabloAktarimi(Veritabani& db, const AktarimTuru* tur, const QString& yol, const AktarimSecenekleri& secenek)
        : db(db), tur(tur), yol(yol), secenek(secenek), deneme(secenek.deneme), pasif(secenek.eksikleriPasif),
          alanSayisi(int(tur->alanlar.size())), nk(tur->anahtarSayisi)
    {
    }
    bool oku();           // the file: header, typed columns, keys
    bool denetle();       // codes of other lists, the key as the table holds it
    bool karsilastir();   // the stored rows: new, changed, the same; what a new row must have
    void yaz();           // the write, everything decided

    Veritabani& db;
    const AktarimTuru* tur;
    const QString yol;
    const AktarimSecenekleri& secenek;
    const bool deneme, pasif;
    const int alanSayisi, nk;
    AktarimSonucu sonuc;
    Sorunlar sorunlar;
    void sorun(int satir, const QString& sutun, const QString& m) { sorunlar.ekle(satir, sutun, m); }

    // Read.
    QVector<int> dosyaSirasi;   // our column -> the file's
    QVector<int> adlanan;       // our columns the file names, key columns first
    QStringList basliklar;
    std::vector<Sutun> sutunlar;
    bool baslikHazir = false, anahtarVar = true;
    void baslikCoz();
    std::vector<int> satirNo;
    std::string anahtarlar;               // every row's key as written, parts joined by 0x1F
    std::vector<size_t> anahtarSonu;
    std::unordered_map<std::string_view, int> ilkSatir;   // filled once the keys no longer move
    size_t n = 0;
    std::string_view anahtarOf(size_t r) const
    {
        const size_t b = r ? anahtarSonu[r - 1] : 0;
        return std::string_view(anahtarlar.data() + b, anahtarSonu[r] - b);
    }
    QString anahtarYazisi(size_t r) const { return qs(anahtarOf(r)).replace(QChar(0x1F), QStringLiteral(" / ")); }

    // Check.
    QString tablo;
    bool aramali = false, stok = false, aramaDegisir = false;
    int yeri(const QString& ad) const
    {
        for (int x = 0; x < adlanan.size(); ++x)
            if (QLatin1String(tur->alanlar[adlanan[x]].ad) == ad) return x;
        return -1;
    }
    QStringList aramaSutunlari, secim;
    QStringList eksikArama;   // the search columns the file leaves out
    std::vector<QStringList> olusacak;   // codes a list gets (carriers' kinds)
    std::string dbAnahtarlar;
    std::vector<size_t> dbAnahtarSonu;
    bool kodluAnahtar = false;
    std::unordered_map<std::string_view, int> dosyaAnahtari;
    const std::unordered_map<std::string_view, int>* anahtarHaritasi = nullptr;

    // Compare.
    std::vector<qint64> mevcutId;
    std::vector<char> degisti;
    struct AramaDegisimi {
        qint64 id;
        std::string eski, yeni;
    };
    std::vector<AramaDegisimi> aramaDegisen;
    std::vector<qint64> pasifler;
    qint64 saklanan = 0;   // the table's rows before the import
    int adYeri = -1;
    qint64 yeni = 0, degisen = 0, ayni = 0;
};

} // namespace dealer::tablo
