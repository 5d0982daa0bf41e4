// mivo-server import KIND FILE: the dealer's own lists into the database, keyed by his codes.
#include "dealer/import/aktarim.h"
#include "dealer/import/tablo.h"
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

namespace dealer {

using namespace tablo;

namespace {

// The defaults a fresh database starts with give way to the dealer's own list, where no order uses them.
void varsayilanlariKaldir(Veritabani& db, const QSet<QString>& dosya, bool kargo)
{
    // For delivery kinds the file's keys are just names, so a default is kept when the file names
    // it. Otherwise it is deleted, but only while no order points at it. An order's teslim_id
    // keeps the row in place.
    if (!kargo) {
        for (const char* ad : {"Depodan Teslim", "Kargo ile Gönderim"})
            if (!dosya.contains(QString::fromUtf8(ad)))
                db.calistir(QStringLiteral("DELETE FROM teslim_cinsi WHERE adi = ? AND id NOT IN "
                                           "(SELECT teslim_id FROM siparis WHERE teslim_id IS NOT NULL)"), {QString::fromUtf8(ad)});
        // Delivery kinds end here; what follows is for carriers only.
        return;
    }
    // A carrier's key has two parts (kargocinsi, adi), which the caller joins with " / ". For
    // example, the default is named by the file only if it holds "Alıcı Ödemeli / Anlaşmalı
    // Kargo".
    for (const char* cins : {"Alıcı Ödemeli", "Gönderici Ödemeli"}) {
        const QString c = QString::fromUtf8(cins), f = QStringLiteral("Anlaşmalı Kargo");
        if (!dosya.contains(c + QStringLiteral(" / ") + f))
            db.calistir(QStringLiteral("DELETE FROM kargo_firma WHERE adi = ? AND kargo_cinsi_id IN (SELECT id FROM kargo_cinsi WHERE adi = ?) "
                                       "AND id NOT IN (SELECT kargo_firma_id FROM siparis WHERE kargo_firma_id IS NOT NULL)"), {f, c});
        // This runs after the carrier delete and for both kinds, even when the file names the
        // carrier. A kind goes only once no carrier of any name is left under it and no order uses
        // it. So a kind that now holds the file's carriers stays.
        db.calistir(QStringLiteral("DELETE FROM kargo_cinsi WHERE adi = ? AND id NOT IN (SELECT kargo_cinsi_id FROM kargo_firma) "
                                   "AND id NOT IN (SELECT kargo_cinsi_id FROM siparis WHERE kargo_cinsi_id IS NOT NULL)"), {c});
    }
}

// Entries are brace-initialised by position: ad, tablo, nesne, alanlar, aramaKodlari, aramaAdlari,
// anahtarSayisi, gerekli, sonra, sonraIslev. Fields follow the same rule: ad, tur, enAz, enCok,
// dbAdi, referans, referansKod, olustur. For example, customers' "satici" is stored in satici_id
// as the id of the satici row with that kod. Collection lines store "belgeno" in the column
// evrakno. Carriers' "kargocinsi" is looked up by adi, and a missing one is created. Movements are
// keyed by their first three fields and a new one needs tarih.
const QVector<AktarimTuru>& turler()
{
    using T = AlanTuru;
    // This is a function-local static, built once on first use; nesneAdi, aktarimTurleri and
    // dosyaAktar all read this one list.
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

// order-states: the dealer's progress on the orders (state, delivered quantities) for "Sipariş Durumları"
// and the open balances. A shipped order without lines in the file is delivered in full.
AktarimSonucu durumlariAktar(const VeritabaniAyari& vt, const QString& yol, const AktarimSecenekleri& secenek)
{
    // The whole file is read into memory here, unlike the table import. Every problem is collected
    // before anything is written, so one run reports them all.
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
    int iSip = -1, iDurum = -1, iStok = -1, iTeslim = -1;
    // Headers are compared after katla. When a header appears twice, the later column wins.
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
    if ((iStok < 0) != (iTeslim < 0)) sorun(1, iStok < 0 ? QStringLiteral("stok") : QStringLiteral("teslim"), QStringLiteral("stok ile teslim birlikte verilir"));
    if (!sorunlar.isEmpty()) return yaz();
    QHash<QString, int> durumlar;
    // A state is accepted by its folded name or its number. Only 0–5 and 9 are known, so "7" is
    // reported as not a state.
    for (int n : {0, 1, 2, 3, 4, 5, 9}) {
        durumlar.insert(katla(siparisDurumAdi(n)), n);
        durumlar.insert(QString::number(n), n);
    }
    // durum -1 means the row sets no state, and teslim -1 means it names no delivered quantity.
    struct Kayit {
        int satir;
        qint64 siparis;
        int durum = -1;
        QString stok;
        double teslim = -1;
    };
    QVector<Kayit> kayitlar;
    QHash<qint64, QPair<int, int>> siparisDurumu;   // order -> (state, line)
    QHash<QString, int> satirlar;
    // A short row or an absent column gives an empty text, so optional columns need no separate
    // check.
    auto alan = [](const DosyaSatiri& s, int i) { return i >= 0 && i < s.alanlar.size() ? s.alanlar[i].trimmed() : QString(); };
    for (const DosyaSatiri& s : d.satirlar) {
        Kayit k{s.satirNo, 0};
        bool ok = false;
        k.siparis = alan(s, iSip).toLongLong(&ok);
        // The number must parse as a positive integer. If it does not, the row is not kept at all,
        // because every later check needs the order.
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
                const auto o = siparisDurumu.constFind(k.siparis);
                if (o != siparisDurumu.constEnd() && o->first != k.durum)
                    sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("%1 numaralı siparişin %2. satırda başka bir durumu var").arg(k.siparis).arg(o->second));
                else siparisDurumu.insert(k.siparis, {k.durum, s.satirNo});
            }
        }
        k.stok = alan(s, iStok);
        const QString tm = alan(s, iTeslim);
        // A line needs both a stock and a quantity of at least 0 in any form sayiCoz reads. The
        // same (order, stock) pair twice is refused. The 0x1F separator keeps the two parts from
        // running together.
        if (!k.stok.isEmpty() || !tm.isEmpty()) {
            if (k.stok.isEmpty()) sorun(s.satirNo, QStringLiteral("stok"), QStringLiteral("teslim edilen miktar için stok gerekir"));
            else if (!sayiCoz(tm, k.teslim) || k.teslim < 0)
                sorun(s.satirNo, QStringLiteral("teslim"), QStringLiteral("\"%1\" bir miktar değil").arg(tm));
            const QString anahtar = QString::number(k.siparis) + QLatin1Char('\x1f') + k.stok;
            if (const auto it = satirlar.constFind(anahtar); it != satirlar.constEnd())
                sorun(s.satirNo, QStringLiteral("stok"), QStringLiteral("%2 numaralı siparişin \"%1\" stoku %3. satırda zaten var").arg(k.stok).arg(k.siparis).arg(*it));
            else satirlar.insert(anahtar, s.satirNo);
        } else if (dm.isEmpty()) {
            sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("satırda ne durum ne de teslim edilen miktar var"));
        }
        kayitlar << k;
    }
    qint64 degisen = 0, ayni = 0;
    Veritabani db(vt);
    // The file's problems are copied so that each run of the transaction body starts from them
    // alone. Counts are reset for the same reason.
    const auto dosyaSorunlari = sorunlar;
    try {
        db.islem([&] {
            degisen = ayni = 0;
            sorunlar = dosyaSorunlari;
            QHash<qint64, int> mevcutDurum;
            QHash<qint64, QHash<QString, SiparisHatti>> hatlar;
            QSet<qint64> istenen;
            for (const Kayit& k : kayitlar) istenen.insert(k.siparis);
            // Each distinct order is read once along with its lines. An order that does not exist
            // gets no entry and is reported below.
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
            // File and database problems together roll the transaction back. GeriAl leaves it
            // without changing anything.
            if (!sorunlar.isEmpty()) throw GeriAl{};
            // The delivered quantity of each line the file names, by order.
            QHash<qint64, QHash<qint64, double>> yeniTeslim;   // order -> line id -> delivered
            // The file's stock code is turned into the order line's id; lines the file does not
            // name keep their delivered quantity.
            for (const Kayit& k : kayitlar)
                if (!k.stok.isEmpty()) yeniTeslim[k.siparis].insert(hatlar[k.siparis][k.stok].id, k.teslim);
            for (qint64 no : istenen) {
                // When the file gives no state, the stored one is kept, so only deliveries change.
                // The order counts as changed or the same by what siparisDurumuYaz returns.
                const int yeniDurum = siparisDurumu.contains(no) ? siparisDurumu[no].first : mevcutDurum[no];
                const bool degisti = siparisDurumuYaz(db, no, mevcutDurum[no], yeniDurum, hatlar[no], yeniTeslim.value(no), !deneme);
                (degisti ? degisen : ayni) += 1;
            }
            // A dry run rolls back after counting. The counts live outside the transaction, so
            // they survive it.
            if (deneme) throw GeriAl{};
        });
    } catch (const GeriAl&) {
        // GeriAl without problems can only be the dry run, which goes on to report success with
        // its counts.
        if (!sorunlar.isEmpty()) return yaz();
    }
    if (!sorunlar.isEmpty()) return yaz();
    sonuc.basarili = true;
    sonuc.satirlar = kayitlar.size();
    sonuc.degisen = degisen;
    sonuc.ayni = ayni;
    return sonuc;
}

// The stages run in order and stop at the first false. Each fills a.sonuc with its reason, so the
// write happens only when reading, checking and comparing all pass.
AktarimSonucu tabloAktar(Veritabani& db, const AktarimTuru* tur, const QString& yol, const AktarimSecenekleri& secenek)
{
    TabloAktarimi a(db, tur, yol, secenek);
    if (a.oku() && a.denetle() && a.karsilastir()) a.yaz();
    return a.sonuc;
}


// One import at a time on a database, held for the import's whole life: a second one is refused at
// once instead of waiting on the first one's write (or, on SQLite, failing with "database is locked"
// after the busy timeout). SQLite: an exclusive flock on "DATABASE.import-lock" beside the file;
// PostgreSQL: a session advisory lock, on a connection of its own so the import's transactions are free.
class AktarimKilidi {
public:
    // Closing the descriptor releases the flock. The PostgreSQL lock is a session lock, so it
    // lasts as long as pg_'s connection.
    ~AktarimKilidi()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool al(const VeritabaniAyari& vt, QString& hata)
    {
        const QString mesaj = QStringLiteral("bu veritabanında başka bir aktarım sürüyor; hiçbir şey değişmedi (o bitince yeniden çalıştırın)");
        if (vt.postgres()) {
            pg_ = std::make_unique<Veritabani>(vt);
            // pg_try_advisory_lock does not wait. It returns false at once while another session
            // holds the same fixed key.
            if (!pg_->tekDeger(QStringLiteral("SELECT pg_try_advisory_lock(2900290029)")).toBool()) {
                hata = mesaj;
                return false;
            }
            return true;
        }
        // The file is created if missing and never deleted. Only the flock on it counts, so a file
        // left behind after a crash blocks nothing.
        const QByteArray yol = QFile::encodeName(vt.adres + QStringLiteral(".import-lock"));
        fd_ = ::open(yol.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            hata = QStringLiteral("%1: cannot be opened (%2); nothing changed").arg(QFile::decodeName(yol), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // LOCK_NB makes a held lock fail at once instead of blocking. A second open of the file,
        // even in this process, conflicts.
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

// This is a linear search of the list. A table with no entry keeps its own name, e.g.
// "kargo_cinsi" gives "kargo_cinsi".
QString tablo::nesneAdi(const char* tablo)
{
    for (const AktarimTuru& t : turler())
        if (qstrcmp(t.tablo, tablo) == 0) return QString::fromUtf8(t.nesne);
    return QString::fromLatin1(tablo);
}

QStringList aktarimTurleri()
{
    QStringList r;
    for (const AktarimTuru& t : turler()) r << QString::fromLatin1(t.ad);
    // order-states has no entry in turler, so it is added by hand, last.
    r << QStringLiteral("order-states");
    return r;
}

QString sorunYazisi(const AktarimSorunu& s)
{
    // With no column the text reads "satır 12: …". The two-argument arg fills both at once, so a
    // '%' inside the column name is not substituted again.
    return s.kolon.isEmpty() ? QStringLiteral("satır %1: %2").arg(s.satir).arg(s.metin)
                             : QStringLiteral("satır %1, kolon %2: %3").arg(s.satir).arg(s.kolon, s.metin);
}

AktarimSonucu dosyaAktar(const VeritabaniAyari& vt, const QString& tur, const QString& yol, const AktarimSecenekleri& secenek)
{
    AktarimSonucu r;
    try {
        const AktarimTuru* t = nullptr;
        for (const AktarimTuru& x : turler())
            if (tur == QLatin1String(x.ad)) t = &x;
        if (!t && tur != QLatin1String("order-states")) {
            r.hata = QStringLiteral("no import of kind \"%1\"; one of %2").arg(tur, aktarimTurleri().join(QStringLiteral(", ")));
            return r;
        }
        // Passive-missing is refused for every kind but stocks, including order-states, before any
        // lock or database is touched.
        if (secenek.eksikleriPasif && (!t || qstrcmp(t->tablo, "stok") != 0)) {
            r.hata = QStringLiteral("eksikleri pasif yapmak (--passive-missing) yalnız stoklar içindir");
            return r;
        }
        AktarimKilidi kilit;
        // A dry run takes no lock because it always rolls back, so it can run beside a real
        // import. A refused lock leaves r.hata set and basarili false.
        if (!secenek.deneme && !kilit.al(vt, r.hata)) return r;
        // kilit stays in scope until the order-states import returns, so that import holds the
        // lock too.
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
        // r is cleared first so that no partial counts survive. Unwinding has already released the
        // lock by this point.
        r = {};
        r.hata = QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace dealer
