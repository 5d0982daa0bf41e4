// mivo-server import KIND FILE: the dealer's own lists into the database, keyed by his codes.
#include "aktarim.h"
#include "siparis_durum.h"
#include "sema.h"
#include "komutlar.h"
#include "ortak.h"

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

namespace dealer {

namespace {

// How a cell is read: Metin stays text, Sayi becomes a double, Tam a whole number within
// enAz..enCok, Tarih one of the accepted date forms stored as yyyy-MM-dd.
enum class AlanTuru { Metin, Sayi, Tam, Tarih };

// One importable column. With referans set, the cell is a code looked up in that table's
// referansKod column and stored as the found id in sutun(); enAz and enCok are checked only for
// Tam.
struct Alan {
    const char* ad;
    AlanTuru tur = AlanTuru::Metin;
    int enAz = INT_MIN, enCok = INT_MAX;
    const char* dbAdi = nullptr;      // the column it is stored in, when not the same
    const char* referans = nullptr;   // a code of this table, stored as its id
    const char* referansKod = "kod";  // the referenced table's code column
    bool olustur = false;             // a code the referenced table lacks is added to it
    // The table column: dbAdi when given, else the file's column name ad.
    QString sutun() const { return QString::fromLatin1(dbAdi ? dbAdi : ad); }
};

// The longest text a field may bring: what the client's calls carry for it (a text parameter is capped at
// 1,000 characters, codes are searched and sent as short texts).
int enUzun(const Alan& a, bool anahtar)
{
    // These code-like columns, every key part and every reference get kKodUzunlugu; all other text
    // gets kMetinUzunlugu.
    static const QSet<QString> kodlar = {QStringLiteral("kod"), QStringLiteral("barkod"), QStringLiteral("oem1"), QStringLiteral("oem2"),
                                         QStringLiteral("oem3"), QStringLiteral("oem4"), QStringLiteral("ureticikodu"), QStringLiteral("ozelkod"),
                                         QStringLiteral("evrakno"), QStringLiteral("belgeno"), QStringLiteral("vergino"), QStringLiteral("doviz")};
    return anahtar || a.referans || kodlar.contains(QLatin1String(a.ad)) ? kKodUzunlugu : kMetinUzunlugu;
}

// Characters of a UTF-8 text (its code points).
qsizetype karakterSayisi(std::string_view m)
{
    qsizetype n = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx): a two-byte letter
    // followed by "a" is three bytes and two characters.
    for (const char c : m) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// One import kind: its file name, table, message noun and fields (key first), the search-text
// sources, what a new row must have and what runs after the rows.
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

// The defaults a fresh database starts with give way to the dealer's own list, where no order uses them.
void varsayilanlariKaldir(Veritabani& db, const QSet<QString>& dosya, bool kargo)
{
    // Delivery kinds: each of the two default names the file leaves out is deleted unless an order
    // refers to it.
    if (!kargo) {
        for (const char* ad : {"Depodan Teslim", "Kargo ile Gönderim"})
            if (!dosya.contains(QString::fromUtf8(ad)))
                db.calistir(QStringLiteral("DELETE FROM teslim_cinsi WHERE adi = ? AND id NOT IN "
                                           "(SELECT teslim_id FROM siparis WHERE teslim_id IS NOT NULL)"), {QString::fromUtf8(ad)});
        return;
    }
    // Carriers: the default firm under each default kind goes unless the file names it as "kind /
    // firm" or an order uses it; the kind itself then goes once no firm and no order points to it.
    for (const char* cins : {"Alıcı Ödemeli", "Gönderici Ödemeli"}) {
        const QString c = QString::fromUtf8(cins), f = QStringLiteral("Anlaşmalı Kargo");
        if (!dosya.contains(c + QStringLiteral(" / ") + f))
            db.calistir(QStringLiteral("DELETE FROM kargo_firma WHERE adi = ? AND kargo_cinsi_id IN (SELECT id FROM kargo_cinsi WHERE adi = ?) "
                                       "AND id NOT IN (SELECT kargo_firma_id FROM siparis WHERE kargo_firma_id IS NOT NULL)"), {f, c});
        db.calistir(QStringLiteral("DELETE FROM kargo_cinsi WHERE adi = ? AND id NOT IN (SELECT kargo_cinsi_id FROM kargo_firma) "
                                   "AND id NOT IN (SELECT kargo_cinsi_id FROM siparis WHERE kargo_cinsi_id IS NOT NULL)"), {c});
    }
}

// The import kinds, built once; each braced entry fills AktarimTuru in member order and leaves the
// later members at their defaults.
const QVector<AktarimTuru>& turler()
{
    using T = AlanTuru;
    // Reading a field: {"vade", T::Tam, 0, 3650} is a whole number 0 to 3650; the satici field is
    // a rep code stored as that rep's id in satici_id. movements keys on cari, evrakno and turadi
    // and fills a missing satici_id from its customer afterwards; carriers key on kind and name
    // and create a kind that kargo_cinsi lacks.
    static const QVector<AktarimTuru> t = {
        {"reps", "satici", "temsilci", {{"kod"}, {"adi"}, {"telefon"}, {"mail"}}, {}, {}},
        {"customers", "cari", "cari",
         {{"kod"}, {"adi"}, {"yetkili"}, {"adres1"}, {"adres2"}, {"ilce"}, {"il"}, {"tel1"}, {"tel2"}, {"gsm"}, {"email"},
          {"vergidairesi"}, {"vergino"}, {"indirim", T::Sayi}, {"vade", T::Tam, 0, 3650},
          {"satici", T::Metin, INT_MIN, INT_MAX, "satici_id", "satici"}, {"vadelimit", T::Sayi}},
         {QStringLiteral("kod")}, {QStringLiteral("adi"), QStringLiteral("yetkili"), QStringLiteral("il"), QStringLiteral("ilce")}},
        {"stocks", "stok", "stok",
         {{"kod"}, {"adi"}, {"barkod"}, {"digeradi"}, {"oem1"}, {"oem2"}, {"oem3"}, {"oem4"}, {"ureticikodu"}, {"ozelkod"},
          {"marka"}, {"model"}, {"anagrup"}, {"altgrup"}, {"birim"}, {"kdv", T::Sayi}, {"listefiyati", T::Sayi}, {"doviz"},
          {"maliyet", T::Sayi}, {"kalan", T::Sayi}, {"durum", T::Tam, 0, 5}, {"yeni", T::Tam, 0, 1}, {"kampanya", T::Tam, 0, 1},
          {"kampanyafiyati", T::Sayi}, {"eskifiyat", T::Sayi}, {"tedarikgun", T::Tam, 0, 3650}},
         {QStringLiteral("kod"), QStringLiteral("barkod"), QStringLiteral("oem1"), QStringLiteral("oem2"), QStringLiteral("oem3"),
          QStringLiteral("oem4"), QStringLiteral("ureticikodu")},
         {QStringLiteral("adi"), QStringLiteral("digeradi"), QStringLiteral("marka"), QStringLiteral("ozelkod")}},
        {"movements", "cari_hareket", "ekstre satırı",
         {{"cari", T::Metin, INT_MIN, INT_MAX, "cari_id", "cari"}, {"evrakno"}, {"turadi"}, {"tarih", T::Tarih}, {"borc", T::Sayi},
          {"alacak", T::Sayi}, {"vade", T::Tam, 0, 3650}, {"aciklama"}},
         {}, {}, 3, {QStringLiteral("tarih")},
         {QStringLiteral("UPDATE cari_hareket SET satici_id = (SELECT c.satici_id FROM cari c WHERE c.id = cari_hareket.cari_id) "
                         "WHERE satici_id IS NULL")}},
        {"invoice-lines", "fatura_satir", "fatura satırı",
         {{"evrakno", T::Metin, INT_MIN, INT_MAX, "hareket_id", "cari_hareket", "evrakno"},
          {"stok", T::Metin, INT_MIN, INT_MAX, "stok_id", "stok"}, {"miktar", T::Sayi}, {"birimfiyat", T::Sayi},
          {"indirim1", T::Sayi}, {"indirim2", T::Sayi}, {"kdv", T::Sayi}},
         {}, {}, 2, {}, {}},
        {"collection-lines", "tahsilat_satir", "tahsilat satırı",
         {{"evrakno", T::Metin, INT_MIN, INT_MAX, "hareket_id", "cari_hareket", "evrakno"}, {"belgeno", T::Metin, INT_MIN, INT_MAX, "evrakno"},
          {"tarih", T::Tarih}, {"tur"}, {"cins"}, {"vade"}, {"tutar", T::Sayi}, {"aciklama"}},
         {}, {}, 2, {QStringLiteral("tarih"), QStringLiteral("tur"), QStringLiteral("cins")}, {}},
        {"delivery-kinds", "teslim_cinsi", "teslim şekli", {{"adi"}, {"sira", T::Tam, 0, 100000}}, {}, {}, 1, {}, {},
         [](Veritabani& db, const QSet<QString>& d) { varsayilanlariKaldir(db, d, false); }},
        {"carriers", "kargo_firma", "kargo firması",
         {{"kargocinsi", T::Metin, INT_MIN, INT_MAX, "kargo_cinsi_id", "kargo_cinsi", "adi", true}, {"adi"}, {"uyari"},
          {"sira", T::Tam, 0, 100000}},
         {}, {}, 2, {}, {}, [](Veritabani& db, const QSet<QString>& d) { varsayilanlariKaldir(db, d, true); }},
    };
    return t;
}

// The message noun of the kind whose table is tablo, or the table name itself when no kind
// matches.
QString nesneAdi(const char* tablo)
{
    for (const AktarimTuru& t : turler())
        if (qstrcmp(t.tablo, tablo) == 0) return QString::fromUtf8(t.nesne);
    return QString::fromLatin1(tablo);
}

struct GeriAl {};   // leaves the transaction without changing anything

// A file's problems, each with its line (and column); handed back ordered by line.
struct Sorunlar {
    QVector<AktarimSorunu> liste;
    // The (line, column) pairs reported so far, for var.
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
        // stable_sort keeps the problems of one line in the order they were found.
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.satir < b.satir; });
        return r;
    }
};

// order-states: the dealer's progress on the orders (state, delivered quantities) for "Sipariş Durumları"
// and the open balances. A shipped order without lines in the file is delivered in full.
AktarimSonucu durumlariAktar(const VeritabaniAyari& vt, const QString& yol, const AktarimSecenekleri& secenek)
{
    const bool deneme = secenek.deneme;
    AktarimSonucu sonuc;
    Sorunlar sorunlar;
    auto sorun = [&](int satir, const QString& sutun, const QString& m) { sorunlar.ekle(satir, sutun, m); };
    auto yaz = [&] {
        sonuc.sorunlar = sorunlar.sirali();
        return sonuc;
    };
    DosyaTablosu d;
    if (!dosyaOku(yol, d, sonuc.hata)) return sonuc;
    // Header positions by folded name; -1 when the file lacks that column.
    int iSip = -1, iDurum = -1, iStok = -1, iTeslim = -1;
    for (int i = 0; i < d.basliklar.size(); ++i) {
        const QString b = katla(d.basliklar[i]);
        if (b == QLatin1String("SIPARIS")) iSip = i;
        else if (b == QLatin1String("DURUM")) iDurum = i;
        else if (b == QLatin1String("STOK")) iStok = i;
        else if (b == QLatin1String("TESLIM")) iTeslim = i;
    }
    if (iSip < 0) sorun(1, QStringLiteral("siparis"), QStringLiteral("anahtar kolon başlıkta yok"));
    if (iDurum < 0 && (iStok < 0 || iTeslim < 0))
        sorun(1, QStringLiteral("durum"), QStringLiteral("başlıkta ne durum ne de stok ile teslim var"));
    // stok and teslim come as a pair; one without the other is refused.
    if ((iStok < 0) != (iTeslim < 0)) sorun(1, iStok < 0 ? QStringLiteral("stok") : QStringLiteral("teslim"), QStringLiteral("stok ile teslim birlikte verilir"));
    if (!sorunlar.isEmpty()) return yaz();
    QHash<QString, int> durumlar;
    // A state is accepted by its folded name from siparisDurumAdi or by its number, for 0 to 5 and
    // 9: "3" and the third state's name both give 3.
    for (int n : {0, 1, 2, 3, 4, 5, 9}) {
        durumlar.insert(katla(siparisDurumAdi(n)), n);
        durumlar.insert(QString::number(n), n);
    }
    // One file line: durum stays -1 when the line names no state, teslim -1 when it gives no
    // quantity.
    struct Kayit {
        int satir;
        qint64 siparis;
        int durum = -1;
        QString stok;
        double teslim = -1;
    };
    QVector<Kayit> kayitlar;
    QHash<qint64, QPair<int, int>> siparisDurumu;   // order -> (state, line)
    // Order and stock joined by 0x1F -> the line that first named that pair.
    QHash<QString, int> satirlar;
    // A missing column (index -1) or a short line reads as an empty field.
    auto alan = [](const DosyaSatiri& s, int i) { return i >= 0 && i < s.alanlar.size() ? s.alanlar[i].trimmed() : QString(); };
    for (const DosyaSatiri& s : d.satirlar) {
        Kayit k{s.satirNo, 0};
        bool ok = false;
        k.siparis = alan(s, iSip).toLongLong(&ok);
        // An unreadable or non-positive order number skips the rest of the line, and the line is
        // not kept.
        if (!ok || k.siparis <= 0) {
            sorun(s.satirNo, QStringLiteral("siparis"), QStringLiteral("\"%1\" bir sipariş numarası değil").arg(alan(s, iSip)));
            continue;
        }
        const QString dm = alan(s, iDurum);
        if (!dm.isEmpty()) {
            const auto it = durumlar.constFind(katla(dm));
            if (it == durumlar.constEnd())
                sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("\"%1\" bir sipariş durumu değil").arg(dm));
            else {
                k.durum = *it;
                // All lines of one order must agree on its state: the first line naming one sets
                // it, and a differing later line is reported with the line it conflicts with.
                const auto o = siparisDurumu.constFind(k.siparis);
                if (o != siparisDurumu.constEnd() && o->first != k.durum)
                    sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("%1 numaralı siparişin %2. satırda başka bir durumu var").arg(k.siparis).arg(o->second));
                else siparisDurumu.insert(k.siparis, {k.durum, s.satirNo});
            }
        }
        k.stok = alan(s, iStok);
        const QString tm = alan(s, iTeslim);
        // A quantity needs a stock; with a stock, the quantity must parse as a number no less than
        // zero.
        if (!k.stok.isEmpty() || !tm.isEmpty()) {
            if (k.stok.isEmpty()) sorun(s.satirNo, QStringLiteral("stok"), QStringLiteral("teslim edilen miktar için stok gerekir"));
            else if (!sayiCoz(tm, k.teslim) || k.teslim < 0)
                sorun(s.satirNo, QStringLiteral("teslim"), QStringLiteral("\"%1\" bir miktar değil").arg(tm));
            // Each order-and-stock pair may appear only once in the file.
            const QString anahtar = QString::number(k.siparis) + QLatin1Char('\x1f') + k.stok;
            if (const auto it = satirlar.constFind(anahtar); it != satirlar.constEnd())
                sorun(s.satirNo, QStringLiteral("stok"), QStringLiteral("%2 numaralı siparişin \"%1\" stoku %3. satırda zaten var").arg(k.stok).arg(k.siparis).arg(*it));
            else satirlar.insert(anahtar, s.satirNo);
        } else if (dm.isEmpty()) {
            sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("satırda ne durum ne de teslim edilen miktar var"));
        }
        // Lines with other problems are kept too, so the database checks below can report on them
        // as well.
        kayitlar << k;
    }
    qint64 degisen = 0, ayni = 0;
    Veritabani db(vt);
    // Inside the callback the counters and the problem list start again from these copies, so a
    // second run of it would not add to the first.
    const auto dosyaSorunlari = sorunlar;
    try {
        db.islem([&] {
            degisen = ayni = 0;
            sorunlar = dosyaSorunlari;
            QHash<qint64, int> mevcutDurum;
            QHash<qint64, QHash<QString, SiparisHatti>> hatlar;
            QSet<qint64> istenen;
            for (const Kayit& k : kayitlar) istenen.insert(k.siparis);
            // Orders absent from the database are left out here and reported per line below; for
            // each found one its current state and its lines, keyed by stock code, are read.
            for (qint64 no : istenen) {
                const QVariant dv = db.tekDeger(QStringLiteral("SELECT durum FROM siparis WHERE id = ?"), {no});
                if (!dv.isValid()) continue;
                mevcutDurum.insert(no, dv.toInt());
                hatlar.insert(no, siparisHatlari(db, no));
            }
            for (const Kayit& k : kayitlar) {
                if (!mevcutDurum.contains(k.siparis)) {
                    sorun(k.satir, QStringLiteral("siparis"), QStringLiteral("%1 numaralı sipariş yok").arg(k.siparis));
                    continue;
                }
                if (!k.stok.isEmpty() && !hatlar[k.siparis].contains(k.stok))
                    sorun(k.satir, QStringLiteral("stok"), QStringLiteral("%1 numaralı siparişte \"%2\" stoklu satır yok").arg(k.siparis).arg(k.stok));
            }
            // Any problem, from the file or the database, throws GeriAl before a write; the catch
            // then returns the list.
            if (!sorunlar.isEmpty()) throw GeriAl{};
            // The delivered quantity of each line the file names, by order.
            QHash<qint64, QHash<qint64, double>> yeniTeslim;   // order -> line id -> delivered
            for (const Kayit& k : kayitlar)
                if (!k.stok.isEmpty()) yeniTeslim[k.siparis].insert(hatlar[k.siparis][k.stok].id, k.teslim);
            for (qint64 no : istenen) {
                // An order none of whose lines named a state keeps its current one;
                // siparisDurumuYaz gets the old and new state, the lines, the new quantities and
                // whether to write, and tells whether anything changes.
                const int yeniDurum = siparisDurumu.contains(no) ? siparisDurumu[no].first : mevcutDurum[no];
                const bool degisti = siparisDurumuYaz(db, no, mevcutDurum[no], yeniDurum, hatlar[no], yeniTeslim.value(no), !deneme);
                (degisti ? degisen : ayni) += 1;
            }
            // A dry run has counted with writing off and still leaves through GeriAl.
            if (deneme) throw GeriAl{};
        });
    } catch (const GeriAl&) {
        if (!sorunlar.isEmpty()) return yaz();
    }
    if (!sorunlar.isEmpty()) return yaz();
    // Only a problem-free run gets here: either the write finished or a dry run left through
    // GeriAl with its counts.
    sonuc.basarili = true;
    // satirlar counts the kept file lines, degisen and ayni count orders.
    sonuc.satirlar = kayitlar.size();
    sonuc.degisen = degisen;
    sonuc.ayni = ayni;
    return sonuc;
}

// A file's rows column by column: texts as UTF-8 one after another, numbers (and the ids of the codes
// of other lists) as doubles. Far smaller than a value object per field, and read without conversions.
struct Sutun {
    std::string metin;
    std::vector<size_t> son;   // row r's text ends here and starts where row r-1's ends
    // One double per row for numeric fields and references: the found id, or -1 for a code still
    // to be created.
    std::vector<double> sayi;
    std::vector<char> bos;     // an empty number, date or code: a stored row keeps its value, a new one gets the default
    std::string_view deger(size_t r) const
    {
        // Row 0 starts at byte 0: with son {3, 3, 8}, rows 0, 1 and 2 are bytes 0 to 3, an empty
        // text, and bytes 3 to 8.
        const size_t b = r ? son[r - 1] : 0;
        return {metin.data() + b, son[r] - b};
    }
    void metinEkle(std::string_view m)
    {
        metin.append(m);
        son.push_back(metin.size());
    }
};

// A view's bytes read as UTF-8 into a QString.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Only spaces and tabs are cut, from both ends, without copying the text.
std::string_view kirpilmis(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The shortest text that reads back as the same double.
void sayiYaz(std::string& h, double x)
{
    // to_chars without a format writes the shortest round-trip form (0.1 gives "0.1"), independent
    // of locale; 32 bytes hold any double.
    char t[32];
    const auto r = std::to_chars(t, t + sizeof t, x);
    h.append(t, r.ptr);
}

// A text literal that means the same whatever standard_conforming_strings is set to.
void pgMetin(std::string& h, std::string_view m)
{
    // In the E'' form a backslash escapes, so each quote and backslash is doubled: it's becomes
    // E'it''s'.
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
    // pg_ picks the path once: on SQLite the statement is prepared on the raw handle taken from
    // the QtSql driver, on PostgreSQL a forward-only QSqlQuery runs it at once.
    TabloOkuyucu(Veritabani& db, const QString& sql) : pg_(db.postgres())
    {
        if (!pg_) {
            // The QSQLITE driver's handle is a QVariant holding a sqlite3*; data() points at that
            // pointer.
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
        // Only the SQLite statement needs freeing; the optional QSqlQuery cleans up after itself.
        if (st_) sqlite3_finalize(st_);
    }
    // The next row: false at the end, a throw on any other SQLite result code.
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
    // On PostgreSQL the value becomes a std::string in onbellek_[c] and the view refers to it; on
    // SQLite the view points into the statement's buffer for column c, and a NULL gives an empty
    // view.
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
    // Prepared once on the raw SQLite handle; parameters are then bound in call order, b_ counting
    // from 1 as SQLite numbers them.
    LiteKomut(Veritabani& db, const QString& sql)
    {
        h_ = *static_cast<sqlite3* const*>(db.db().driver()->handle().data());
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(h_, u.constData(), int(u.size()), &st_, nullptr) != SQLITE_OK) throw VeritabaniHatasi(sqlite3_errmsg(h_));
    }
    ~LiteKomut() { sqlite3_finalize(st_); }
    // SQLITE_TRANSIENT makes SQLite copy the text, so m may point at a buffer that is reused for
    // the next row.
    void metin(std::string_view m) { sqlite3_bind_text(st_, b_++, m.data(), int(m.size()), SQLITE_TRANSIENT); }
    void sayi(double x) { sqlite3_bind_double(st_, b_++, x); }
    void tam(qint64 x) { sqlite3_bind_int64(st_, b_++, x); }
    void bos() { sqlite3_bind_null(st_, b_++); }
    // Runs once, then resets and restarts binding at 1 before checking the result, so the
    // statement is ready for the next row even after a throw.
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

// katla for one character, as it folds a UTF-16 unit.
char32_t katlaKarakter(char32_t c)
{
    // Each listed case pair maps to one ASCII capital, so both forms of a letter fold alike.
    switch (c) {
    case 0x011F: case 0x011E: return U'G';
    case 0x00FC: case 0x00DC: return U'U';
    case 0x015F: case 0x015E: return U'S';
    case 0x00F6: case 0x00D6: return U'O';
    case 0x00E7: case 0x00C7: return U'C';
    case 0x0130: case 0x0131: return U'I';
    case 0x00E2: case 0x00C2: return U'A';
    case 0x00EE: case 0x00CE: return U'I';
    case 0x00FB: case 0x00DB: return U'U';
    default:
        // ASCII lower-case letters lose 32 ('a' 97 becomes 'A' 65); other ASCII stays as it is.
        if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
        // Code points above 0xFFFF stay unchanged; QChar::toUpper handles the rest of the basic
        // plane.
        return c > 0xFFFF ? c : QChar::toUpper(c);
    }
}

// Plain UTF-8: one byte below 0x80, two below 0x800, three below 0x10000, else four; 0xE7 becomes
// C3 A7.
void utf8Yaz(std::string& m, char32_t c)
{
    if (c < 0x80) m += char(c);
    else if (c < 0x800) { m += char(0xC0 | (c >> 6)); m += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) { m += char(0xE0 | (c >> 12)); m += char(0x80 | ((c >> 6) & 0x3F)); m += char(0x80 | (c & 0x3F)); }
    else { m += char(0xF0 | (c >> 18)); m += char(0x80 | ((c >> 12) & 0x3F)); m += char(0x80 | ((c >> 6) & 0x3F)); m += char(0x80 | (c & 0x3F)); }
}

// aramaMetni straight from the UTF-8 columns, without a QString per value: folded, blanks run together,
// codes also without their separators. False on a byte sequence it does not know (then aramaMetni).
bool hizliAramaMetni(const std::vector<Sutun>& sutunlar, const std::vector<int>& kodYeri, const std::vector<int>& adYeri, size_t r,
                     std::string& m)
{
    m.clear();
    bool iyi = true;
    // Appends one value to m: a space first when m is not empty, characters folded, inner blank
    // runs squeezed to one space, leading and trailing blanks dropped.
    auto sade = [&](std::string_view v, bool kod) {
        const size_t bas = m.size();
        if (!m.empty()) m += ' ';
        const size_t katlanmis = m.size();
        // arada marks a blank seen after written text; the single space is written only when
        // another character follows.
        bool arada = false, yazildi = false;
        for (size_t i = 0; i < v.size();) {
            const unsigned char b = static_cast<unsigned char>(v[i]);
            char32_t c;
            int n;
            // One UTF-8 sequence decoded by its lead byte; a lead byte that fits no form, or a
            // sequence cut off at the end, sets iyi false and abandons this value, and the caller
            // then uses aramaMetni instead.
            if (b < 0x80) { c = b; n = 1; }
            else if ((b & 0xE0) == 0xC0 && i + 1 < v.size()) { c = ((b & 0x1F) << 6) | (v[i + 1] & 0x3F); n = 2; }
            else if ((b & 0xF0) == 0xE0 && i + 2 < v.size()) { c = ((b & 0x0F) << 12) | ((v[i + 1] & 0x3F) << 6) | (v[i + 2] & 0x3F); n = 3; }
            else if ((b & 0xF8) == 0xF0 && i + 3 < v.size()) {
                c = ((b & 0x07) << 18) | ((v[i + 1] & 0x3F) << 12) | ((v[i + 2] & 0x3F) << 6) | (v[i + 3] & 0x3F);
                n = 4;
            } else { iyi = false; return; }
            i += size_t(n);
            // Only basic-plane characters are tested as blanks; a blank sets arada only after
            // something was written, so leading blanks vanish.
            if (c > 0xFFFF ? false : QChar::isSpace(c)) { arada = yazildi; continue; }
            if (arada) m += ' ';
            arada = false;
            yazildi = true;
            utf8Yaz(m, katlaKarakter(c));
        }
        // A value of nothing but blanks is taken out again, the separator space with it.
        if (!yazildi) { m.resize(bas); return; }
        if (!kod) return;
        std::string s;
        // For a code, a copy without spaces, '-', '.', '/' and '_' is appended when it differs:
        // "AB-12 3" yields "AB-12 3 AB123".
        for (size_t i = katlanmis; i < m.size(); ++i) {
            const char c = m[i];
            if (c != ' ' && c != '-' && c != '.' && c != '/' && c != '_') s += c;
        }
        if (s != std::string_view(m).substr(katlanmis)) {
            m += ' ';
            m += s;
        }
    };
    // Names first, then codes, each in the order the kind lists them; an index of -1, a column the
    // file lacks, adds nothing.
    for (const int x : adYeri)
        if (x >= 0) sade(sutunlar[size_t(x)].deger(r), false);
    for (const int x : kodYeri)
        if (x >= 0) sade(sutunlar[size_t(x)].deger(r), true);
    return iyi;
}

// Whether a stored number equals the file's: exactly, else after rounding for whole-number fields,
// else as the same text at 15 significant digits, so 0.1 + 0.2 and 0.3 agree.
bool ayniSayi(double a, double b, bool tam)
{
    if (a == b) return true;
    if (tam) return std::llround(a) == std::llround(b);
    return QString::number(a, 'g', 15) == QString::number(b, 'g', 15);
}

// Two phases: reading the file, checking the rows and comparing them with the table with no write,
// then one db.islem that does every write. Problems are gathered rather than stopping the run, and
// any problem returns before the write.
AktarimSonucu tabloAktar(Veritabani& db, const AktarimTuru* tur, const QString& yol, const AktarimSecenekleri& secenek)
{
    // deneme stops after counting; pasif queues stored rows the file lacks, and dosyaAktar lets it
    // through only for stocks.
    const bool deneme = secenek.deneme, pasif = secenek.eksikleriPasif;
    AktarimSonucu sonuc;
    Sorunlar sorunlar;
    auto sorun = [&](int satir, const QString& sutun, const QString& m) { sorunlar.ekle(satir, sutun, m); };
    const int alanSayisi = int(tur->alanlar.size());

    // Everything that needs no database first, with no lock held: reading, typing and checking the rows.
    QVector<int> dosyaSirasi(alanSayisi, -1);   // our column -> the file's
    QVector<int> adlanan;                       // our columns the file names, key columns first
    QStringList basliklar;
    std::vector<Sutun> sutunlar;
    // anahtarVar turns false when a key column is missing from the header; the rows are then
    // skipped entirely.
    bool baslikHazir = false, anahtarVar = true;
    auto baslikCoz = [&] {
        baslikHazir = true;
        QStringList bilinmeyen;
        for (int i = 0; i < basliklar.size(); ++i) {
            const QString b = katla(basliklar[i]);
            int bulunan = -1;
            for (int j = 0; j < alanSayisi; ++j)
                if (b == katla(QString::fromLatin1(tur->alanlar[j].ad))) bulunan = j;
            if (bulunan < 0) {
                if (!basliklar[i].isEmpty()) bilinmeyen << basliklar[i];
            } else if (dosyaSirasi[bulunan] >= 0) {
                sorun(1, basliklar[i], QStringLiteral("başlıkta iki kez geçiyor"));
            } else {
                dosyaSirasi[bulunan] = i;
            }
        }
        // The key is the first anahtarSayisi fields; missing any of them blocks the whole import.
        for (int j = 0; j < tur->anahtarSayisi; ++j)
            if (dosyaSirasi[j] < 0) {
                anahtarVar = false;
                sorun(1, QString::fromLatin1(tur->alanlar[j].ad), QStringLiteral("anahtar kolon başlıkta yok"));
            }
        sonuc.bilinmeyenKolonlar = bilinmeyen;
        // adlanan lists the named fields in field order, so key fields come first; sutunlar gets
        // one Sutun per named field, indexed like adlanan.
        for (int j = 0; j < alanSayisi; ++j)
            if (dosyaSirasi[j] >= 0) adlanan << j;
        sutunlar.resize(size_t(adlanan.size()));
    };

    const int nk = tur->anahtarSayisi;
    std::vector<int> satirNo;
    std::string anahtarlar;               // every row's key as written, parts joined by 0x1F
    std::vector<size_t> anahtarSonu;
    std::unordered_map<std::string_view, int> ilkSatir;   // filled once the keys no longer move
    std::string anahtar;
    QString hata;
    // The callback gets a line number, the split fields and their count n, and types each named
    // cell into its Sutun.
    const bool okundu = dosyaAkisi(
        yol, basliklar,
        [&](int no, const std::vector<std::string>& alanlar, int n) {
            if (!baslikHazir) baslikCoz();
            if (!anahtarVar) return;
            // Any non-blank field past the header's count is one problem for the row, however many
            // there are.
            for (int i = int(basliklar.size()); i < n; ++i)
                if (!kirpilmis(alanlar[size_t(i)]).empty()) {
                    sorun(no, QString(), QStringLiteral("başlığın adlandırdığından fazla alan var"));
                    break;
                }
            // Every row is kept with its line number, even one with problems, so the later checks
            // can report on it too.
            satirNo.push_back(no);
            anahtar.clear();
            bool bosAnahtar = false;
            for (int x = 0; x < adlanan.size(); ++x) {
                const Alan& a = tur->alanlar[adlanan[x]];
                Sutun& s = sutunlar[size_t(x)];
                const int i = dosyaSirasi[adlanan[x]];
                std::string_view m = i < n ? std::string_view(alanlar[size_t(i)]) : std::string_view();
                // Key and reference cells are trimmed; other text is kept exactly as written.
                if (x < nk || a.referans) m = kirpilmis(m);
                if (x < nk) {
                    if (x) anahtar += '\x1f';
                    anahtar.append(m);
                    // An empty key part is reported once per row, and the row's whole key is
                    // stored empty, so it takes part in neither duplicate detection nor matching.
                    if (m.empty() && !bosAnahtar) {
                        bosAnahtar = true;
                        sorun(no, QString::fromLatin1(a.ad), QStringLiteral("anahtar boş"));
                    }
                }
                if (a.tur == AlanTuru::Metin) {
                    // The byte length is never below the character count, so characters are
                    // counted only when the bytes exceed the limit from enUzun.
                    if (const int sinir = enUzun(a, x < nk); qsizetype(m.size()) > sinir && karakterSayisi(m) > sinir)
                        sorun(no, QString::fromLatin1(a.ad),
                              QStringLiteral("%1 karakterden uzun olamaz (%2 karakter)").arg(sinir).arg(karakterSayisi(m)));
                    s.metinEkle(m);
                    // A reference gets the placeholder id 0, replaced once the referenced table is
                    // read; bos marks an empty code.
                    if (a.referans) {
                        s.sayi.push_back(0);
                        s.bos.push_back(m.empty());
                    }
                    continue;
                }
                if (a.tur == AlanTuru::Tarih) {
                    const QString mm = qs(m).trimmed();
                    QDate t;
                    double seri = 0;   // a workbook's date: days from 1899-12-30
                    // A bare number with no '.', '/' or '-', inside the accepted range, is taken
                    // as a workbook day serial and added as whole days to the base date; otherwise
                    // the first space-separated word is tried against each listed form in turn.
                    if (!mm.contains(QLatin1Char('.')) && !mm.contains(QLatin1Char('/')) && !mm.contains(QLatin1Char('-')) && sayiCoz(mm, seri)
                        && seri > 0 && seri < 2958466)
                        t = QDate(1899, 12, 30).addDays(qint64(seri));
                    for (const char* b : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy"})
                        if (!t.isValid()) t = QDate::fromString(mm.section(QLatin1Char(' '), 0, 0), QLatin1String(b));
                    // Empty text is no error: the date is stored empty with bos set, so a new row
                    // gets NULL and a stored row keeps its date.
                    if (!mm.isEmpty() && !t.isValid())
                        sorun(no, QString::fromLatin1(a.ad), QStringLiteral("\"%1\" bir tarih değil (31.12.2025 ya da 2025-12-31)").arg(qs(m)));
                    s.metinEkle(t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string());
                    s.bos.push_back(!t.isValid());
                    continue;
                }
                double x1 = 0;
                // bos set: a new row takes varsayilan (18 for kdv, 1 for durum, else 0), an update
                // keeps the stored value through COALESCE.
                if (kirpilmis(m).empty()) {   // an empty number: the column's default
                    s.sayi.push_back(0);
                    s.bos.push_back(1);
                    continue;
                }
                // An unreadable number, or a whole-number field with a fraction or outside
                // enAz..enCok, is a problem; 0 is kept as a placeholder, never written while a
                // problem stands. For durum (0 to 5), "7" and "1.5" both fail.
                if (!sayiCoz(m, x1)) {
                    sorun(no, QString::fromLatin1(a.ad), QStringLiteral("\"%1\" bir sayı değil").arg(qs(m)));
                    x1 = 0;
                } else if (a.tur == AlanTuru::Tam && (x1 != std::floor(x1) || x1 < a.enAz || x1 > a.enCok)) {
                    sorun(no, QString::fromLatin1(a.ad),
                          QStringLiteral("\"%1\" %2 ile %3 arasında bir tam sayı değil").arg(qs(m)).arg(a.enAz).arg(a.enCok));
                    x1 = 0;
                }
                s.sayi.push_back(x1);
                s.bos.push_back(0);
            }
            // The key goes in after all fields, empty for an empty key, so anahtarSonu has one
            // entry per row like satirNo.
            anahtarlar.append(bosAnahtar ? std::string_view() : std::string_view(anahtar));
            anahtarSonu.push_back(anahtarlar.size());
        },
        hata);
    // A read failure returns only its message; nothing checked so far is reported.
    if (!okundu) {
        sonuc.hata = hata;
        return sonuc;
    }
    // A file without data rows still maps its header, so a missing key column is reported.
    if (!baslikHazir) baslikCoz();
    const size_t n = satirNo.size();
    sonuc.satirlar = qint64(n);
    auto anahtarOf = [&](size_t r) {
        const size_t b = r ? anahtarSonu[r - 1] : 0;
        return std::string_view(anahtarlar.data() + b, anahtarSonu[r] - b);
    };
    auto anahtarYazisi = [&](size_t r) { return qs(anahtarOf(r)).replace(QChar(0x1F), QStringLiteral(" / ")); };
    // ilkSatir holds views into anahtarlar and is filled only now, after the string has stopped
    // growing.
    ilkSatir.reserve(n);
    for (size_t r = 0; r < n; ++r) {
        const std::string_view k = anahtarOf(r);
        if (k.empty()) continue;
        // A key seen before is reported with the line that first had it; empty keys are skipped.
        const auto [it, yeniMi] = ilkSatir.emplace(k, int(r));
        if (!yeniMi)
            sorun(satirNo[r], QString::fromLatin1(tur->alanlar[0].ad),
                  QStringLiteral("\"%1\" %2. satırda zaten var").arg(anahtarYazisi(r)).arg(satirNo[size_t(it->second)]));
    }
    // A header without its key stops here; the rows' problems are listed with the database's below.
    if (!anahtarVar || (n == 0 && !sorunlar.isEmpty())) {
        sonuc.sorunlar = sorunlar.sirali();
        return sonuc;
    }

    const QString tablo = QString::fromLatin1(tur->tablo);
    // Only kinds with search codes keep an arama column: customers and stocks.
    const bool aramali = !tur->aramaKodlari.isEmpty();
    const bool stok = tablo == QLatin1String("stok");
    auto yeri = [&](const QString& ad) {
        for (int x = 0; x < adlanan.size(); ++x)
            if (QLatin1String(tur->alanlar[adlanan[x]].ad) == ad) return x;
        return -1;
    };
    // aramaDegisir: the file names at least one search column; otherwise a stored row's arama is
    // left as it is.
    bool aramaDegisir = false;
    const QStringList aramaSutunlari = tur->aramaKodlari + tur->aramaAdlari;
    for (const QString& a : aramaSutunlari) aramaDegisir |= yeri(a) >= 0;
    QStringList secim;
    for (int j : adlanan) secim << tur->alanlar[j].sutun();
    // The search columns the file leaves out, read to make the search text of a changed row.
    QStringList eksikArama;
    // The search columns the file leaves out are read from the stored row, so a changed row's
    // search text mixes file and stored values.
    if (aramali && aramaDegisir)
        for (const QString& a : aramaSutunlari)
            if (yeri(a) < 0) eksikArama << a;

    // Codes of the referenced tables.
    std::vector<QStringList> olusacak(size_t(adlanan.size()));   // codes a list gets (carriers' kinds)
    // For each reference field the referenced table is read into a code -> id map; reading ids
    // downward lets the lowest id win where a code repeats, as each later row overwrites.
    for (int x = 0; x < adlanan.size(); ++x) {
        const Alan& a = tur->alanlar[adlanan[x]];
        if (!a.referans) continue;
        std::unordered_map<std::string, qint64> kodlar;
        {
            TabloOkuyucu o(db, QStringLiteral("SELECT id, %2 FROM %1 ORDER BY id DESC").arg(QLatin1String(a.referans), QLatin1String(a.referansKod)));
            while (o.sonraki()) kodlar[std::string(o.metin(1))] = o.tam(0);
        }
        Sutun& s = sutunlar[size_t(x)];
        for (size_t r = 0; r < n; ++r) {
            // Empty codes stay bos: NULL in a new row, the stored value kept in an update.
            if (s.bos[r]) continue;
            const std::string_view kod = s.deger(r);
            const auto it = kodlar.find(std::string(kod));
            if (it != kodlar.end()) s.sayi[r] = double(it->second);
            else if (a.olustur) {
                s.sayi[r] = -1;   // made in the write, and so new
                if (!olusacak[size_t(x)].contains(qs(kod))) olusacak[size_t(x)] << qs(kod);
            } else
                sorun(satirNo[r], QString::fromLatin1(a.ad),
                      QStringLiteral("\"%2\" %3 %1 yok").arg(nesneAdi(a.referans), qs(kod),
                                                                  QLatin1String(a.referansKod) == QLatin1String("kod") ? QStringLiteral("kodlu")
                                                                                                                       : QStringLiteral("evrak numaralı")));
        }
    }
    // The key as the table holds it: a code of another list as its id.
    std::string dbAnahtarlar;
    std::vector<size_t> dbAnahtarSonu;
    // When a key part is a reference the table holds its id, so the file's keys are rebuilt with
    // ids for matching; otherwise the trimmed texts in ilkSatir serve.
    bool kodluAnahtar = false;
    for (int x = 0; x < nk; ++x) kodluAnahtar |= tur->alanlar[adlanan[x]].referans != nullptr;
    std::unordered_map<std::string_view, int> dosyaAnahtari;
    if (kodluAnahtar) {
        dbAnahtarSonu.reserve(n);
        for (size_t r = 0; r < n; ++r) {
            for (int x = 0; x < nk; ++x) {
                const Sutun& s = sutunlar[size_t(x)];
                if (x) dbAnahtarlar += '\x1f';
                if (tur->alanlar[adlanan[x]].referans) {
                    // An empty reference adds an empty part; a code still to be created gives
                    // "-1", which matches no stored row.
                    if (!s.bos[r]) dbAnahtarlar += std::to_string(qint64(s.sayi[r]));
                } else dbAnahtarlar.append(s.deger(r));
            }
            dbAnahtarSonu.push_back(dbAnahtarlar.size());
        }
        for (size_t r = 0; r < n; ++r) {
            const size_t b = r ? dbAnahtarSonu[r - 1] : 0;
            // emplace keeps the first row of a repeated key; the duplicates were already reported
            // from ilkSatir.
            dosyaAnahtari.emplace(std::string_view(dbAnahtarlar.data() + b, dbAnahtarSonu[r] - b), int(r));
        }
    }
    const auto& anahtarHaritasi = kodluAnahtar ? dosyaAnahtari : ilkSatir;

    // The stored rows in one pass: which rows of the file are there, and which of them differ.
    std::vector<qint64> mevcutId(n, 0);
    std::vector<char> degisti(n, 0);
    struct AramaDegisimi {
        qint64 id;
        std::string eski, yeni;
    };
    std::vector<AramaDegisimi> aramaDegisen;
    std::vector<qint64> pasifler;
    qint64 saklanan = 0;   // the table's rows before the import
    const int adYeri = yeri(QStringLiteral("adi"));
    {
        // Selected in order: id, the named fields as in adlanan, the missing search columns, then
        // arama when it may change; field x is result column 1 + x.
        QStringList sec = QStringList{QStringLiteral("id")} + secim + eksikArama;
        if (aramali && aramaDegisir) sec << QStringLiteral("arama");
        TabloOkuyucu o(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(sec.join(QStringLiteral(", ")), tablo));
        std::string k;
        const int aramaYeri = int(1 + secim.size() + eksikArama.size());
        while (o.sonraki()) {
            ++saklanan;
            k.clear();
            // The stored key is built like the file's: texts trimmed, references as their id in
            // text.
            for (int x = 0; x < nk; ++x) {
                if (x) k += '\x1f';
                if (tur->alanlar[adlanan[x]].referans) {
                    if (!o.bos(1 + x)) k += std::to_string(o.tam(1 + x));
                } else k.append(kirpilmis(o.metin(1 + x)));
            }
            const auto it = anahtarHaritasi.find(k);
            if (it == anahtarHaritasi.end()) {
                // A stored row the file lacks is queued to be made passive when pasif is set, else
                // left alone.
                if (pasif) pasifler.push_back(o.tam(0));
                continue;
            }
            const size_t r = size_t(it->second);
            if (mevcutId[r]) continue;   // the same key stored twice: the first one is the row
            mevcutId[r] = o.tam(0);
            bool fark = false;
            // Stops at the first difference. Plain text compares exactly, so emptying a cell
            // counts as a change; an empty number, date or reference never does, as it keeps the
            // stored value.
            for (int x = nk; x < adlanan.size() && !fark; ++x) {
                const Alan& a = tur->alanlar[adlanan[x]];
                const Sutun& s = sutunlar[size_t(x)];
                const int c = 1 + x;
                if (a.referans) fark = !s.bos[r] && (o.bos(c) || o.tam(c) != qint64(s.sayi[r]));
                else if (a.tur == AlanTuru::Metin) fark = s.deger(r) != o.metin(c);
                else if (a.tur == AlanTuru::Tarih) fark = !s.bos[r] && s.deger(r) != o.metin(c);
                else fark = !s.bos[r] && (o.bos(c) || !ayniSayi(s.sayi[r], o.sayi(c), a.tur == AlanTuru::Tam));
            }
            degisti[r] = fark;
            // Name changes are all counted but kept in detail only for the first
            // kAdDegisimGosterim; adYeri >= nk means the file names adi and adi is not a key part.
            if (fark && adYeri >= nk) {
                const std::string_view eski = o.metin(1 + adYeri), yeniAd = sutunlar[size_t(adYeri)].deger(r);
                if (eski != yeniAd && sonuc.adDegisen++ < kAdDegisimGosterim)
                    sonuc.adDegisenler.push_back({satirNo[r], anahtarYazisi(r), qs(eski), qs(yeniAd)});
            }
            // A changed row's search text is rebuilt from the file's values and, for columns it
            // leaves out, the stored ones; only a text that differs from the stored arama is
            // queued, with the old one kept for the stok_fts delete.
            if (fark && aramali && aramaDegisir) {
                QStringList kodlar, adlar2;
                for (int i = 0; i < aramaSutunlari.size(); ++i) {
                    const int x = yeri(aramaSutunlari[i]);
                    const QString v = x >= 0 ? qs(sutunlar[size_t(x)].deger(r))
                                             : qs(o.metin(int(1 + secim.size() + eksikArama.indexOf(aramaSutunlari[i]))));
                    (i < tur->aramaKodlari.size() ? kodlar : adlar2) << v;
                }
                std::string yeniArama = aramaMetni(kodlar, adlar2).toStdString();
                const std::string_view eski = o.metin(aramaYeri);
                if (yeniArama != eski) aramaDegisen.push_back({mevcutId[r], std::string(eski), std::move(yeniArama)});
            }
        }
    }
    qint64 yeni = 0, degisen = 0, ayni = 0;
    for (size_t r = 0; r < n; ++r) {
        // Each row is new (no match), changed or the same.
        if (!mevcutId[r]) ++yeni;
        else if (degisti[r]) ++degisen;
        else ++ayni;
    }
    // A new row must have what its table cannot default (a name, a date); the rest may be left out. A file
    // leaves out the column, never the value: an empty one would blank a stored row's name.
    for (const QString& g : tur->gerekli) {
        const int x = yeri(g);
        const QString ne = g == QLatin1String("adi") ? QStringLiteral("ad") : g;
        for (size_t r = 0; r < n; ++r) {
            // A cell already reported keeps its single problem.
            if (sorunlar.var(satirNo[r], g)) continue;
            // x < 0 means the file lacks the column: a new row then needs it, a stored row keeps
            // its value.
            const bool bos = x >= 0 && kirpilmis(sutunlar[size_t(x)].deger(r)).empty();
            if (!mevcutId[r] && (x < 0 || bos))
                sorun(satirNo[r], g, QStringLiteral("yeni %1 (\"%2\") için %3 gerekir").arg(QString::fromUtf8(tur->nesne), anahtarYazisi(r), ne));
            else if (mevcutId[r] && bos)
                sorun(satirNo[r], g, QStringLiteral("%1 (\"%2\") için %3 boş olamaz").arg(QString::fromUtf8(tur->nesne), anahtarYazisi(r), ne));
        }
    }
    // Any problem from any check returns here, before a single write.
    if (!sorunlar.isEmpty()) {
        sonuc.sorunlar = sorunlar.sirali();
        return sonuc;
    }
    sonuc.yeni = yeni;
    sonuc.degisen = degisen;
    sonuc.ayni = ayni;
    sonuc.pasif = qint64(pasifler.size());
    // A dry run reports its counts with a full progress and writes nothing.
    if (deneme) {
        if (secenek.ilerleme) secenek.ilerleme(qint64(n), qint64(n));
        sonuc.basarili = true;
        return sonuc;
    }

    // The search text of each new row, still before the write.
    Sutun yeniArama;
    if (aramali) {
        std::vector<int> kodYeri, adYeri;
        for (const QString& a : tur->aramaKodlari) kodYeri.push_back(yeri(a));
        for (const QString& a : tur->aramaAdlari) adYeri.push_back(yeri(a));
        std::string m;
        for (size_t r = 0; r < n; ++r) {
            // Stored rows get an empty slot, so yeniArama stays indexed by file row.
            if (mevcutId[r]) {
                yeniArama.metinEkle({});
                continue;
            }
            // The byte-level builder first; an unknown byte sequence falls back to aramaMetni over
            // QStrings.
            if (hizliAramaMetni(sutunlar, kodYeri, adYeri, r, m)) {
                yeniArama.metinEkle(m);
                continue;
            }
            QStringList kodlar, adlar2;
            for (int i = 0; i < aramaSutunlari.size(); ++i) {
                const int x = yeri(aramaSutunlari[i]);
                (i < tur->aramaKodlari.size() ? kodlar : adlar2) << (x >= 0 ? qs(sutunlar[size_t(x)].deger(r)) : QString());
            }
            yeniArama.metinEkle(aramaMetni(kodlar, adlar2).toStdString());
        }
    }
    const int oemYeri = stok ? yeri(QStringLiteral("oem1")) : -1;
    // The same date text for every new stock's eklenme.
    const std::string bugunMetni = bugun().toStdString();
    // Changed rows in the order of their ids: the table's pages one after another.
    std::vector<std::pair<qint64, int>> guncellenecek;
    for (size_t r = 0; r < n; ++r)
        if (mevcutId[r] && degisti[r]) guncellenecek.push_back({mevcutId[r], int(r)});
    std::sort(guncellenecek.begin(), guncellenecek.end());
    std::unordered_map<qint64, const AramaDegisimi*> aramaHaritasi;
    for (const AramaDegisimi& a : aramaDegisen) aramaHaritasi.emplace(a.id, &a);

    // ekSutun: the named fields' columns, then eklenme for stocks, arama for searchable kinds, and
    // oemno when oem1 is named; each insert binds in this order.
    QStringList ekSutun = secim;
    if (stok) ekSutun << QStringLiteral("eklenme");
    if (aramali) ekSutun << QStringLiteral("arama");
    if (oemYeri >= 0) ekSutun << QStringLiteral("oemno");
    // Values for an empty number in a new row: 18 for kdv, 1 for durum, 0 for the rest.
    auto varsayilan = [](const Alan& a) {
        return QLatin1String(a.ad) == QLatin1String("kdv") ? 18.0 : QLatin1String(a.ad) == QLatin1String("durum") ? 1.0 : 0.0;
    };
    const qint64 toplam = qint64(yeni + guncellenecek.size() + pasifler.size());
    qint64 yapilan = 0;
    // Progress after every 4096 rows written; the call after the write reports the total.
    auto ilerle = [&] {
        ++yapilan;
        if (secenek.ilerleme && (yapilan % 4096 == 0)) secenek.ilerleme(yapilan, toplam);
    };
    // A kind with sonra or sonraIslev writes even when no row is new, changed or passive, so
    // delivery kinds and carriers still lose unused defaults.
    const bool yazilacak = yeni || !guncellenecek.empty() || !pasifler.empty() || !tur->sonra.isEmpty() || tur->sonraIslev;

    // The write: short, everything decided.
    if (yazilacak) db.islem([&] {
        yapilan = 0;
        std::vector<double> olusanId(size_t(adlanan.size()), 0);
        std::vector<std::unordered_map<std::string, qint64>> olusan(size_t(adlanan.size()));
        for (int x = 0; x < adlanan.size(); ++x) {
            const Alan& a = tur->alanlar[adlanan[x]];
            // The queued codes are inserted first, each into its referenced table, and their new
            // ids kept for referansId.
            for (const QString& kod : olusacak[size_t(x)])
                olusan[size_t(x)][kod.toStdString()] =
                    db.ekle(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(a.referans), QLatin1String(a.referansKod)), {kod});
        }
        // A found code's id from s.sayi, or for -1 the id just inserted for that code.
        auto referansId = [&](int x, size_t r) -> qint64 {
            const Sutun& s = sutunlar[size_t(x)];
            if (s.sayi[r] >= 0) return qint64(s.sayi[r]);
            return olusan[size_t(x)][std::string(s.deger(r))];
        };
        // Rows with an id above sonId are the ones this import inserts; the code table, stok_fts
        // and the indexes are filled from them afterwards.
        const qint64 sonId = db.tekDeger(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM %1").arg(tablo)).toLongLong();
        if (!db.postgres()) {
            // Stocks that are most of the table afterwards go in without their indexes and the code table's
            // trigger: each is built once from the finished rows, a sort instead of 500,000 scattered inserts.
            const bool cogu = stok && yeni >= 50000 && yeni >= saklanan;
            // cogu needs at least 50,000 new stocks and no fewer than the stored ones; the index
            // definitions are saved as text to rebuild them unchanged.
            QStringList dizinler;
            if (cogu) {
                // sql IS NOT NULL leaves out the indexes SQLite makes for constraints, which
                // cannot be dropped.
                QSqlQuery q = db.sorgu(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'stok' "
                                                      "AND sql IS NOT NULL"));
                QStringList adlar;
                while (q.next()) {
                    adlar << q.value(0).toString();
                    dizinler << q.value(1).toString();
                }
                for (const QString& ad : adlar) db.calistir(QStringLiteral("DROP INDEX \"%1\"").arg(ad));
                db.calistir(QStringLiteral("DROP TRIGGER IF EXISTS stok_kodsira_ekle"));
            }
            if (yeni) {
                // One placeholder per named field and one per extra column.
                QStringList degerler;
                for (int x = 0; x < adlanan.size(); ++x) degerler << QStringLiteral("?");
                for (int i = int(secim.size()); i < ekSutun.size(); ++i) degerler << QStringLiteral("?");
                LiteKomut ekle(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, ekSutun.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))));
                for (size_t r = 0; r < n; ++r) {
                    if (mevcutId[r]) continue;
                    for (int x = 0; x < adlanan.size(); ++x) {
                        const Alan& a = tur->alanlar[adlanan[x]];
                        const Sutun& s = sutunlar[size_t(x)];
                        // References bind their id or NULL, plain text as written, dates or NULL,
                        // numbers their value or varsayilan.
                        if (a.referans) s.bos[r] ? ekle.bos() : ekle.tam(referansId(x, r));
                        else if (a.tur == AlanTuru::Metin) ekle.metin(s.deger(r));
                        else if (a.tur == AlanTuru::Tarih) s.bos[r] ? ekle.bos() : ekle.metin(s.deger(r));
                        else if (a.tur == AlanTuru::Tam) ekle.tam(qint64(s.bos[r] ? varsayilan(a) : s.sayi[r]));
                        else ekle.sayi(s.bos[r] ? varsayilan(a) : s.sayi[r]);
                    }
                    if (stok) ekle.metin(bugunMetni);
                    if (aramali) ekle.metin(yeniArama.deger(r));
                    if (oemYeri >= 0) ekle.metin(sutunlar[size_t(oemYeri)].deger(r));
                    ekle.calistir();
                    ilerle();
                }
                if (cogu) {
                    // The code table gets the new stocks, then its trigger and every saved index
                    // are recreated from their text.
                    db.calistir(QStringLiteral("INSERT OR REPLACE INTO stok_kodsira (id, kod) SELECT id, kod FROM stok WHERE id > ?"), {sonId});
                    db.calistir(stokKodsiraEkleTetigi());
                    for (const QString& sql : dizinler) db.calistir(sql);
                }
                // The trigram index in one statement: a statement per row made it flush its pending terms every row.
                // When the new rows are most of the index, its segments are merged once at the end instead of
                // level by level on the way.
                if (cogu) db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('automerge', 0)"));
                if (stok) {
                    // The pending terms kept in memory up to 256 MB instead of 1 MB: far fewer segments to
                    // write and merge (the index of 200,000 stocks built in 4.5 s instead of 8 s). Back to the
                    // default afterwards, so the server's own small writes keep their small buffer.
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('hashsize', 268435456)"));
                    // The new stocks' search texts go into stok_fts by one INSERT … SELECT over
                    // the ids above sonId.
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (rowid, arama) SELECT id, arama FROM stok WHERE id > ?"), {sonId});
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('hashsize', 1048576)"));
                }
                if (cogu) {
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts) VALUES ('optimize')"));
                    db.calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts, rank) VALUES ('automerge', 4)"));
                }
            }
            // Each named non-key field is set through COALESCE(?, column), so a NULL bound keeps
            // the stored value.
            if (!guncellenecek.empty()) {
                QStringList esit;
                for (int x = nk; x < adlanan.size(); ++x) esit << secim[x] + QStringLiteral(" = COALESCE(?, ") + secim[x] + QLatin1Char(')');
                // arama is bound NULL unless its text changed, so COALESCE keeps it.
                if (aramali) esit << QStringLiteral("arama = COALESCE(?, arama)");
                LiteKomut guncelle(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(tablo, esit.join(QStringLiteral(", "))));
                std::optional<LiteKomut> ftsSil, ftsEkle;
                // Only stocks mirror arama into stok_fts, and only for rows whose search text
                // changed: the old entry is deleted by its old text and the new one inserted.
                if (stok && !aramaDegisen.empty()) {
                    ftsSil.emplace(db, QStringLiteral("INSERT INTO stok_fts (stok_fts, rowid, arama) VALUES ('delete', ?, ?)"));
                    ftsEkle.emplace(db, QStringLiteral("INSERT INTO stok_fts (rowid, arama) VALUES (?, ?)"));
                }
                for (const auto& [id, ri] : guncellenecek) {
                    const size_t r = size_t(ri);
                    for (int x = nk; x < adlanan.size(); ++x) {
                        const Alan& a = tur->alanlar[adlanan[x]];
                        const Sutun& s = sutunlar[size_t(x)];
                        // Plain text is always bound, empty text included; any other cell with bos
                        // set binds NULL and keeps the stored value.
                        if (a.tur == AlanTuru::Metin && !a.referans) guncelle.metin(s.deger(r));
                        else if (s.bos[r]) guncelle.bos();
                        else if (a.referans) guncelle.tam(referansId(x, r));
                        else if (a.tur == AlanTuru::Tarih) guncelle.metin(s.deger(r));
                        else if (a.tur == AlanTuru::Tam) guncelle.tam(qint64(s.sayi[r]));
                        else guncelle.sayi(s.sayi[r]);
                    }
                    const auto ad = aramaHaritasi.find(id);
                    if (aramali) ad == aramaHaritasi.end() ? guncelle.bos() : guncelle.metin(ad->second->yeni);
                    guncelle.tam(id);
                    guncelle.calistir();
                    if (ftsSil && ad != aramaHaritasi.end()) {
                        ftsSil->tam(id);
                        ftsSil->metin(ad->second->eski);
                        ftsSil->calistir();
                        ftsEkle->tam(id);
                        ftsEkle->metin(ad->second->yeni);
                        ftsEkle->calistir();
                    }
                    ilerle();
                }
            }
            // Stocks missing from the file get durum 0 and kalan 0.
            if (!pasifler.empty()) {
                LiteKomut p(db, QStringLiteral("UPDATE stok SET durum = 0, kalan = 0 WHERE id = ?"));
                for (qint64 id : pasifler) {
                    p.tam(id);
                    p.calistir();
                    ilerle();
                }
            }
        } else {
            // PostgreSQL: the rows in large statements, not a round trip each. The trigram index takes the
            // new rows' entries into its pending list, sorted in once at the end instead of page by page.
            db.calistir(QStringLiteral("SET LOCAL gin_pending_list_limit = '512MB'"));
            db.calistir(QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
            // At most 2000 rows per INSERT, temporary-table INSERT or passive UPDATE.
            constexpr size_t kParti = 2000;
            std::string sql;
            // Runs the built text as one statement and clears it for the next batch; an error
            // throws with the table's name.
            auto gonder = [&] {
                QSqlQuery q(db.db());
                if (!q.exec(QString::fromStdString(sql)))
                    throw VeritabaniHatasi((q.lastError().text() + QStringLiteral(" in a statement of ") + tablo).toStdString());
                sql.clear();
            };
            // One cell as SQL text: plain text quoted; NULL for an empty reference or date, and
            // for an empty number only in the temporary table; a new row's empty number takes
            // varsayilan; doubles cast to float8.
            auto deger = [&](int x, size_t r, bool yeniSatir) {
                const Alan& a = tur->alanlar[adlanan[x]];
                const Sutun& s = sutunlar[size_t(x)];
                if (a.tur == AlanTuru::Metin && !a.referans) pgMetin(sql, s.deger(r));
                else if (s.bos[r] && (!yeniSatir || a.referans || a.tur == AlanTuru::Tarih)) sql += "NULL";
                else if (a.referans) sql += std::to_string(referansId(x, r));
                else if (a.tur == AlanTuru::Tarih) pgMetin(sql, s.deger(r));
                else if (a.tur == AlanTuru::Tam) sql += std::to_string(qint64(s.bos[r] ? varsayilan(a) : s.sayi[r]));
                else {
                    sayiYaz(sql, s.bos[r] ? varsayilan(a) : s.sayi[r]);
                    sql += "::float8";
                }
            };
            if (yeni) {
                const std::string bas = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tablo, ekSutun.join(QStringLiteral(", "))).toStdString();
                size_t parti = 0;
                for (size_t r = 0; r < n; ++r) {
                    if (mevcutId[r]) continue;
                    // A batch's first row starts with the INSERT head, later rows join with "),(".
                    sql += parti ? "),(" : bas + "(";
                    for (int x = 0; x < adlanan.size(); ++x) {
                        if (x) sql += ',';
                        deger(x, r, true);
                    }
                    if (stok) { sql += ','; pgMetin(sql, bugunMetni); }
                    if (aramali) { sql += ','; pgMetin(sql, yeniArama.deger(r)); }
                    if (oemYeri >= 0) { sql += ','; pgMetin(sql, sutunlar[size_t(oemYeri)].deger(r)); }
                    ilerle();
                    if (++parti == kParti) { sql += ')'; gonder(); parti = 0; }
                }
                // The last, partial batch is closed and sent.
                if (parti) { sql += ')'; gonder(); }
            }
            if (!guncellenecek.empty()) {
                // Into a temporary table in large statements, then one UPDATE … FROM.
                QStringList tanim{QStringLiteral("id BIGINT")}, esit;
                for (int x = nk; x < adlanan.size(); ++x) {
                    const Alan& a = tur->alanlar[adlanan[x]];
                    // aktarim_degisen names its columns c plus the field index, typed to match;
                    // COALESCE(d.cX, t.column) keeps the stored value where NULL was written.
                    const QString tip = a.referans || a.tur == AlanTuru::Tam ? QStringLiteral("BIGINT")
                                        : a.tur == AlanTuru::Sayi           ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("TEXT");
                    tanim << QStringLiteral("c%1 %2").arg(x).arg(tip);
                    esit << QStringLiteral("%1 = COALESCE(d.c%2, t.%1)").arg(secim[x]).arg(x);
                }
                if (aramali) {
                    tanim << QStringLiteral("arama TEXT");
                    esit << QStringLiteral("arama = COALESCE(d.arama, t.arama)");
                }
                // ON COMMIT DROP removes the table when the transaction ends.
                db.calistir(QStringLiteral("CREATE TEMP TABLE aktarim_degisen (%1) ON COMMIT DROP").arg(tanim.join(QStringLiteral(", "))));
                size_t parti = 0;
                for (const auto& [id, ri] : guncellenecek) {
                    const size_t r = size_t(ri);
                    sql += parti ? "),(" : "INSERT INTO aktarim_degisen VALUES (";
                    sql += std::to_string(id);
                    for (int x = nk; x < adlanan.size(); ++x) {
                        sql += ',';
                        deger(x, r, false);
                    }
                    if (aramali) {
                        sql += ',';
                        const auto ad = aramaHaritasi.find(id);
                        if (ad == aramaHaritasi.end()) sql += "NULL";
                        else pgMetin(sql, ad->second->yeni);
                    }
                    ilerle();
                    if (++parti == kParti) { sql += ')'; gonder(); parti = 0; }
                }
                if (parti) { sql += ')'; gonder(); }
                db.calistir(QStringLiteral("UPDATE %1 t SET %2 FROM aktarim_degisen d WHERE t.id = d.id").arg(tablo, esit.join(QStringLiteral(", "))));
            }
            // Passive stocks in id lists of at most 2000.
            for (size_t i = 0; i < pasifler.size(); i += kParti) {
                sql = "UPDATE stok SET durum = 0, kalan = 0 WHERE id IN (";
                for (size_t j = i; j < pasifler.size() && j < i + kParti; ++j) {
                    if (j > i) sql += ',';
                    sql += std::to_string(pasifler[j]);
                    ilerle();
                }
                sql += ')';
                gonder();
            }
        }
        // On PostgreSQL, once any stock row was inserted or updated, stok_arama_trgm's pending
        // entries are merged into it inside the write.
        if (db.postgres() && stok && (yeni || !guncellenecek.empty()))
            db.calistir(QStringLiteral("SELECT gin_clean_pending_list(c.oid) FROM pg_class c WHERE c.relname = 'stok_arama_trgm'"));
        // The other name of a stock's first OEM number, as the lists show it.
        if (stok && oemYeri >= 0 && !guncellenecek.empty()) db.calistir(QStringLiteral("UPDATE stok SET oemno = oem1 WHERE oemno <> oem1"));
        // The kind's statements run last, in the same write.
        for (const QString& x : tur->sonra) db.calistir(x);
        if (tur->sonraIslev) {
            // The keys as written, parts joined by " / ", the form varsayilanlariKaldir compares
            // with; an empty key adds an empty string.
            QSet<QString> anahtarSet;
            for (size_t r = 0; r < n; ++r) anahtarSet.insert(anahtarYazisi(r));
            tur->sonraIslev(db, anahtarSet);
        }
    });
    // Progress ends at the total even when nothing had to be written.
    if (secenek.ilerleme) secenek.ilerleme(toplam, toplam);
    // On PostgreSQL, ANALYZE after more than 1000 new or changed rows, outside the write.
    if (db.postgres() && yeni + degisen > 1000) db.calistir(QStringLiteral("ANALYZE ") + tablo);
    sonuc.basarili = true;
    return sonuc;
}

// On a terminal the rows done, the share and the pace, at most five times a second.
struct Ilerleme {
    // Progress goes only to a terminal; redirected output gets no progress lines.
    bool terminal = ::isatty(STDOUT_FILENO);
    QElapsedTimer t, son;
    bool yazildi = false;
    Ilerleme()
    {
        t.start();
        son.start();
    }
    void adim(qint64 i, qint64 toplam)
    {
        // At most one line per 200 ms, except the last one, where i reaches toplam.
        if (!terminal || (son.elapsed() < 200 && i < toplam)) return;
        son.restart();
        yazildi = true;
        const double s = qMax<qint64>(1, t.elapsed()) / 1000.0;
        // '\r' rewrites the same line: 5000 of 20000 rows after 2.5 s prints 25 % and 2000 rows/s.
        std::printf("\r%lld / %lld rows  %3d %%  %.0f rows/s   ", i, toplam, int(toplam ? i * 100 / toplam : 100), i / s);
        std::fflush(stdout);
    }
    void bitir()
    {
        // Blanks the line with 60 spaces and returns the cursor, only if a line was printed.
        if (yazildi) std::printf("\r%60s\r", "");
    }
};

int aktar(const VeritabaniAyari& vt, const QStringList& args)
{
    QStringList konum;
    AktarimSecenekleri secenek;
    // Options may stand anywhere; any other "--" word exits 2, and exactly two plain words must
    // remain, KIND and FILE.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dry-run")) secenek.deneme = true;
        else if (args[i] == QLatin1String("--passive-missing")) secenek.eksikleriPasif = true;
        else if (args[i].startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "import: unknown option %s\n", qPrintable(args[i]));
            return 2;
        } else konum << args[i];
    }
    if (konum.size() != 2 || !aktarimTurleri().contains(konum[0])) {
        std::fprintf(stderr, "import: KIND FILE, KIND one of %s\n", qPrintable(aktarimTurleri().join(QStringLiteral(", "))));
        return 2;
    }
    const QByteArray tur = konum[0].toLatin1();
    // The same rule is checked again in dosyaAktar, which the console may call directly.
    if (secenek.eksikleriPasif && tur != "stocks") {
        std::fprintf(stderr, "import: --passive-missing is for stocks only\n");
        return 2;
    }
    QElapsedTimer sure;
    sure.start();
    Ilerleme ilerleme;
    // dosyaAktar reports its progress through secenek.ilerleme to the terminal line.
    secenek.ilerleme = [&](qint64 i, qint64 n) { ilerleme.adim(i, n); };
    const AktarimSonucu r = dosyaAktar(vt, konum[0], konum[1], secenek);
    ilerleme.bitir();
    // What the dealer reads is Turkish, as on the console.
    if (!r.bilinmeyenKolonlar.isEmpty())
        std::fprintf(stderr, "aktarım %s: tanınmayan kolonlar atlandı: %s\n", tur.constData(),
                     r.bilinmeyenKolonlar.join(QStringLiteral(", ")).toUtf8().constData());
    // Both a failure message and a problem list exit 1, saying nothing changed.
    if (!r.hata.isEmpty()) {
        std::fprintf(stderr, "%s\naktarım %s: hiçbir şey değişmedi\n", r.hata.toUtf8().constData(), tur.constData());
        return 1;
    }
    if (!r.basarili) {
        const QByteArray ad = QFileInfo(konum[1]).fileName().toUtf8();
        for (const AktarimSorunu& x : r.sorunlar) std::fprintf(stderr, "%s: %s\n", ad.constData(), sorunYazisi(x).toUtf8().constData());
        std::fprintf(stderr, "aktarım %s: %lld sorun; hiçbir şey değişmedi\n", tur.constData(), qlonglong(r.sorunlar.size()));
        return 1;
    }
    if (secenek.deneme) {
        // A dry run lists the name changes it would make, then how many more were only counted.
        for (const AdDegisimi& d : r.adDegisenler)
            std::printf("satır %d, %s: ad \"%s\" → \"%s\"\n", d.satir, d.anahtar.toUtf8().constData(), d.eski.toUtf8().constData(),
                        d.yeni.toUtf8().constData());
        if (r.adDegisen > r.adDegisenler.size())
            std::printf("… ve %lld ad daha değişiyor\n", qlonglong(r.adDegisen - r.adDegisenler.size()));
    }
    const double sn = qMax<qint64>(1, sure.elapsed()) / 1000.0;
    // Decimals printed with a comma: 1.5 becomes "1,5".
    auto ondalik = [](double x, int basamak) { return QString::number(x, 'f', basamak).replace(QLatin1Char('.'), QLatin1Char(',')); };
    const char* deneme = secenek.deneme ? " (deneme, hiçbir şey değişmedi)" : "";
    // order-states counts changed and unchanged orders; the other kinds count new, changed and
    // unchanged rows, plus the passive ones when asked.
    if (tur == "order-states")
        std::printf("aktarım order-states%s: %lld satır: değişen %lld, aynı %lld sipariş, %s sn\n", deneme, r.satirlar, r.degisen, r.ayni,
                    qPrintable(ondalik(sn, 1)));
    else
        std::printf("aktarım %s%s: %lld satır: yeni %lld, değişen %lld, aynı %lld%s, %s sn (saniyede %s satır)\n", tur.constData(), deneme,
                    r.satirlar, r.yeni, r.degisen, r.ayni,
                    secenek.eksikleriPasif ? qPrintable(QStringLiteral(", pasif %1").arg(r.pasif)) : "", qPrintable(ondalik(sn, 1)),
                    qPrintable(ondalik(r.satirlar / sn, 0)));
    return 0;
}

// A static KomutKaydi naming the command "import", its usage line and aktar as the handler.
KomutKaydi aktarimKaydi("import", "KIND FILE [--dry-run] [--passive-missing]   KIND: reps, customers, stocks, movements, invoice-lines, collection-lines, order-states, delivery-kinds, carriers",
                        aktar);

// One import at a time on a database, held for the import's whole life: a second one is refused at
// once instead of waiting on the first one's write (or, on SQLite, failing with "database is locked"
// after the busy timeout). SQLite: an exclusive flock on "DATABASE.import-lock" beside the file;
// PostgreSQL: a session advisory lock, on a connection of its own so the import's transactions are free.
class AktarimKilidi {
public:
    // Closing the descriptor drops the flock; the PostgreSQL lock is held by pg_'s session.
    ~AktarimKilidi()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool al(const VeritabaniAyari& vt, QString& hata)
    {
        const QString mesaj = QStringLiteral("bu veritabanında başka bir aktarım sürüyor; hiçbir şey değişmedi (o bitince yeniden çalıştırın)");
        if (vt.postgres()) {
            pg_ = std::make_unique<Veritabani>(vt);
            // pg_try_advisory_lock returns false at once while another session holds the same key.
            if (!pg_->tekDeger(QStringLiteral("SELECT pg_try_advisory_lock(2900290029)")).toBool()) {
                hata = mesaj;
                return false;
            }
            return true;
        }
        const QByteArray yol = QFile::encodeName(vt.adres + QStringLiteral(".import-lock"));
        // The lock file is created when missing and left in place; O_CLOEXEC keeps it out of child
        // processes.
        fd_ = ::open(yol.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            hata = QStringLiteral("%1: cannot be opened (%2); nothing changed").arg(QFile::decodeName(yol), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // LOCK_NB makes a held lock fail at once instead of waiting.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            hata = mesaj;
            return false;
        }
        return true;
    }

private:
    int fd_ = -1;
    std::unique_ptr<Veritabani> pg_;
};

} // namespace

// The table kinds in turler's order, then order-states, which has its own importer.
QStringList aktarimTurleri()
{
    QStringList r;
    for (const AktarimTuru& t : turler()) r << QString::fromLatin1(t.ad);
    r << QStringLiteral("order-states");
    return r;
}

QString sorunYazisi(const AktarimSorunu& s)
{
    // Without a column the line is "satır 3: …"; with one, the column name follows the line
    // number.
    return s.kolon.isEmpty() ? QStringLiteral("satır %1: %2").arg(s.satir).arg(s.metin)
                             : QStringLiteral("satır %1, kolon %2: %3").arg(s.satir).arg(s.kolon, s.metin);
}

// Any std::exception from the lock, the database or the import ends as hata in an otherwise empty
// result.
AktarimSonucu dosyaAktar(const VeritabaniAyari& vt, const QString& tur, const QString& yol, const AktarimSecenekleri& secenek)
{
    AktarimSonucu r;
    try {
        const AktarimTuru* t = nullptr;
        for (const AktarimTuru& x : turler())
            if (tur == QLatin1String(x.ad)) t = &x;
        // The kind and the option are checked before any lock is taken.
        if (!t && tur != QLatin1String("order-states")) {
            r.hata = QStringLiteral("no import of kind \"%1\"; one of %2").arg(tur, aktarimTurleri().join(QStringLiteral(", ")));
            return r;
        }
        if (secenek.eksikleriPasif && (!t || qstrcmp(t->tablo, "stok") != 0)) {
            r.hata = QStringLiteral("eksikleri pasif yapmak (--passive-missing) yalnız stoklar içindir");
            return r;
        }
        AktarimKilidi kilit;
        // A dry run takes no lock, so it can run beside a real import.
        if (!secenek.deneme && !kilit.al(vt, r.hata)) return r;
        if (!t) return durumlariAktar(vt, yol, secenek);
        Veritabani db(vt);
        if (!db.postgres()) {
            // The key indexes and the trigram index take a page cache of their size, not the server's default,
            // and the sorting of a large statement stays in memory.
            db.calistir(QStringLiteral("PRAGMA cache_size=-262144"));
            db.calistir(QStringLiteral("PRAGMA temp_store=MEMORY"));
        }
        return tabloAktar(db, t, yol, secenek);
    } catch (const std::exception& e) {
        // r is cleared so no partial counts accompany the error.
        r = {};
        r.hata = QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace dealer
