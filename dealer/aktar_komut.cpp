// mivo-server import KIND FILE: the dealer's own lists into the database, keyed by his codes.
#include "aktarim.h"
#include "komutlar.h"
#include "ortak.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>

namespace dealer {

namespace {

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

struct AktarimTuru {
    const char* ad;
    const char* tablo;
    const char* nesne;   // "stock", for the messages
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
    if (!kargo) {
        for (const char* ad : {"Depodan Teslim", "Kargo ile Gönderim"})
            if (!dosya.contains(QString::fromUtf8(ad)))
                db.calistir(QStringLiteral("DELETE FROM teslim_cinsi WHERE adi = ? AND id NOT IN "
                                           "(SELECT teslim_id FROM siparis WHERE teslim_id IS NOT NULL)"), {QString::fromUtf8(ad)});
        return;
    }
    for (const char* cins : {"Alıcı Ödemeli", "Gönderici Ödemeli"}) {
        const QString c = QString::fromUtf8(cins), f = QStringLiteral("Anlaşmalı Kargo");
        if (!dosya.contains(c + QStringLiteral(" / ") + f))
            db.calistir(QStringLiteral("DELETE FROM kargo_firma WHERE adi = ? AND kargo_cinsi_id IN (SELECT id FROM kargo_cinsi WHERE adi = ?) "
                                       "AND id NOT IN (SELECT kargo_firma_id FROM siparis WHERE kargo_firma_id IS NOT NULL)"), {f, c});
        db.calistir(QStringLiteral("DELETE FROM kargo_cinsi WHERE adi = ? AND id NOT IN (SELECT kargo_cinsi_id FROM kargo_firma) "
                                   "AND id NOT IN (SELECT kargo_cinsi_id FROM siparis WHERE kargo_cinsi_id IS NOT NULL)"), {c});
    }
}

const QVector<AktarimTuru>& turler()
{
    using T = AlanTuru;
    static const QVector<AktarimTuru> t = {
        {"reps", "satici", "representative", {{"kod"}, {"adi"}, {"telefon"}, {"mail"}}, {}, {}},
        {"customers", "cari", "customer",
         {{"kod"}, {"adi"}, {"yetkili"}, {"adres1"}, {"adres2"}, {"ilce"}, {"il"}, {"tel1"}, {"tel2"}, {"gsm"}, {"email"},
          {"vergidairesi"}, {"vergino"}, {"indirim", T::Sayi}, {"vade", T::Tam, 0, 3650},
          {"satici", T::Metin, INT_MIN, INT_MAX, "satici_id", "satici"}},
         {QStringLiteral("kod")}, {QStringLiteral("adi"), QStringLiteral("yetkili"), QStringLiteral("il"), QStringLiteral("ilce")}},
        {"stocks", "stok", "stock",
         {{"kod"}, {"adi"}, {"barkod"}, {"digeradi"}, {"oem1"}, {"oem2"}, {"oem3"}, {"oem4"}, {"ureticikodu"}, {"ozelkod"},
          {"marka"}, {"model"}, {"anagrup"}, {"altgrup"}, {"birim"}, {"kdv", T::Sayi}, {"listefiyati", T::Sayi}, {"doviz"},
          {"maliyet", T::Sayi}, {"kalan", T::Sayi}, {"durum", T::Tam, 0, 5}, {"yeni", T::Tam, 0, 1}, {"kampanya", T::Tam, 0, 1},
          {"kampanyafiyati", T::Sayi}, {"eskifiyat", T::Sayi}},
         {QStringLiteral("kod"), QStringLiteral("barkod"), QStringLiteral("oem1"), QStringLiteral("oem2"), QStringLiteral("oem3"),
          QStringLiteral("oem4"), QStringLiteral("ureticikodu")},
         {QStringLiteral("adi"), QStringLiteral("digeradi"), QStringLiteral("marka"), QStringLiteral("ozelkod")}},
        {"movements", "cari_hareket", "statement line",
         {{"cari", T::Metin, INT_MIN, INT_MAX, "cari_id", "cari"}, {"evrakno"}, {"turadi"}, {"tarih", T::Tarih}, {"borc", T::Sayi},
          {"alacak", T::Sayi}, {"vade", T::Tam, 0, 3650}, {"aciklama"}},
         {}, {}, 3, {QStringLiteral("tarih")},
         {QStringLiteral("UPDATE cari_hareket SET satici_id = (SELECT c.satici_id FROM cari c WHERE c.id = cari_hareket.cari_id) "
                         "WHERE satici_id IS NULL")}},
        {"invoice-lines", "fatura_satir", "invoice line",
         {{"evrakno", T::Metin, INT_MIN, INT_MAX, "hareket_id", "cari_hareket", "evrakno"},
          {"stok", T::Metin, INT_MIN, INT_MAX, "stok_id", "stok"}, {"miktar", T::Sayi}, {"birimfiyat", T::Sayi},
          {"indirim1", T::Sayi}, {"indirim2", T::Sayi}, {"kdv", T::Sayi}},
         {}, {}, 2, {}, {}},
        {"collection-lines", "tahsilat_satir", "collection line",
         {{"evrakno", T::Metin, INT_MIN, INT_MAX, "hareket_id", "cari_hareket", "evrakno"}, {"belgeno", T::Metin, INT_MIN, INT_MAX, "evrakno"},
          {"tarih", T::Tarih}, {"tur"}, {"cins"}, {"vade"}, {"tutar", T::Sayi}, {"aciklama"}},
         {}, {}, 2, {QStringLiteral("tarih"), QStringLiteral("tur"), QStringLiteral("cins")}, {}},
        {"delivery-kinds", "teslim_cinsi", "delivery kind", {{"adi"}, {"sira", T::Tam, 0, 100000}}, {}, {}, 1, {}, {},
         [](Veritabani& db, const QSet<QString>& d) { varsayilanlariKaldir(db, d, false); }},
        {"carriers", "kargo_firma", "carrier",
         {{"kargocinsi", T::Metin, INT_MIN, INT_MAX, "kargo_cinsi_id", "kargo_cinsi", "adi", true}, {"adi"}, {"uyari"},
          {"sira", T::Tam, 0, 100000}},
         {}, {}, 2, {}, {}, [](Veritabani& db, const QSet<QString>& d) { varsayilanlariKaldir(db, d, true); }},
    };
    return t;
}

QString nesneAdi(const char* tablo)
{
    for (const AktarimTuru& t : turler())
        if (qstrcmp(t.tablo, tablo) == 0) return QString::fromLatin1(t.nesne);
    return QString::fromLatin1(tablo);
}

// A value as compared with the stored one: the same text for the same value on both databases.
QString kanonik(const QVariant& v, AlanTuru t)
{
    if (v.isNull()) return {};
    switch (t) {
    case AlanTuru::Sayi: return QString::number(v.toDouble(), 'g', 15);
    case AlanTuru::Tam: return QString::number(v.toLongLong());
    default: return v.toString();
    }
}

struct Mevcut {
    qint64 id;
    size_t ozet;
};

struct GeriAl {};   // leaves the transaction without changing anything

// A file's problems, each with its line (and column); handed back ordered by line.
struct Sorunlar {
    QVector<AktarimSorunu> liste;
    void ekle(int satir, const QString& sutun, const QString& m) { liste.push_back({satir, sutun, m}); }
    bool isEmpty() const { return liste.isEmpty(); }
    QVector<AktarimSorunu> sirali() const
    {
        QVector<AktarimSorunu> r = liste;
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
    int iSip = -1, iDurum = -1, iStok = -1, iTeslim = -1;
    for (int i = 0; i < d.basliklar.size(); ++i) {
        const QString b = katla(d.basliklar[i]);
        if (b == QLatin1String("SIPARIS")) iSip = i;
        else if (b == QLatin1String("DURUM")) iDurum = i;
        else if (b == QLatin1String("STOK")) iStok = i;
        else if (b == QLatin1String("TESLIM")) iTeslim = i;
    }
    if (iSip < 0) sorun(1, QStringLiteral("siparis"), QStringLiteral("the key column is missing from the header"));
    if (iDurum < 0 && (iStok < 0 || iTeslim < 0))
        sorun(1, QStringLiteral("durum"), QStringLiteral("the header names neither durum nor stok and teslim"));
    if ((iStok < 0) != (iTeslim < 0)) sorun(1, iStok < 0 ? QStringLiteral("stok") : QStringLiteral("teslim"), QStringLiteral("stok and teslim go together"));
    if (!sorunlar.isEmpty()) return yaz();
    QHash<QString, int> durumlar;
    for (int n : {0, 1, 2, 3, 4, 5, 9}) {
        durumlar.insert(katla(siparisDurumAdi(n)), n);
        durumlar.insert(QString::number(n), n);
    }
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
    auto alan = [](const DosyaSatiri& s, int i) { return i >= 0 && i < s.alanlar.size() ? s.alanlar[i].trimmed() : QString(); };
    for (const DosyaSatiri& s : d.satirlar) {
        Kayit k{s.satirNo, 0};
        bool ok = false;
        k.siparis = alan(s, iSip).toLongLong(&ok);
        if (!ok || k.siparis <= 0) {
            sorun(s.satirNo, QStringLiteral("siparis"), QStringLiteral("\"%1\" is no order number").arg(alan(s, iSip)));
            continue;
        }
        const QString dm = alan(s, iDurum);
        if (!dm.isEmpty()) {
            const auto it = durumlar.constFind(katla(dm));
            if (it == durumlar.constEnd())
                sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("\"%1\" is no order state").arg(dm));
            else {
                k.durum = *it;
                const auto o = siparisDurumu.constFind(k.siparis);
                if (o != siparisDurumu.constEnd() && o->first != k.durum)
                    sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("order %1 has another state on line %2").arg(k.siparis).arg(o->second));
                else siparisDurumu.insert(k.siparis, {k.durum, s.satirNo});
            }
        }
        k.stok = alan(s, iStok);
        const QString tm = alan(s, iTeslim);
        if (!k.stok.isEmpty() || !tm.isEmpty()) {
            if (k.stok.isEmpty()) sorun(s.satirNo, QStringLiteral("stok"), QStringLiteral("a delivered quantity needs its stock"));
            else if (!sayiCoz(tm, k.teslim) || k.teslim < 0)
                sorun(s.satirNo, QStringLiteral("teslim"), QStringLiteral("\"%1\" is not a quantity").arg(tm));
            const QString anahtar = QString::number(k.siparis) + QLatin1Char('\x1f') + k.stok;
            if (const auto it = satirlar.constFind(anahtar); it != satirlar.constEnd())
                sorun(s.satirNo, QStringLiteral("stok"), QStringLiteral("\"%1\" of order %2 is already on line %3").arg(k.stok).arg(k.siparis).arg(*it));
            else satirlar.insert(anahtar, s.satirNo);
        } else if (dm.isEmpty()) {
            sorun(s.satirNo, QStringLiteral("durum"), QStringLiteral("the row gives neither a state nor a delivered quantity"));
        }
        kayitlar << k;
    }
    qint64 degisen = 0, ayni = 0;
    Veritabani db(vt);
    const auto dosyaSorunlari = sorunlar;
    try {
        db.islem([&] {
            degisen = ayni = 0;
            sorunlar = dosyaSorunlari;
            if (db.postgres()) db.calistir(QStringLiteral("SELECT pg_advisory_xact_lock(2900290029)"));
            struct Hat { qint64 id, stok; double miktar, teslim; };
            QHash<qint64, int> mevcutDurum;
            QHash<qint64, QHash<QString, Hat>> hatlar;
            QSet<qint64> istenen;
            for (const Kayit& k : kayitlar) istenen.insert(k.siparis);
            for (qint64 no : istenen) {
                const QVariant dv = db.tekDeger(QStringLiteral("SELECT durum FROM siparis WHERE id = ?"), {no});
                if (!dv.isValid()) continue;
                mevcutDurum.insert(no, dv.toInt());
                QSqlQuery q = db.sorgu(QStringLiteral("SELECT l.id, l.stok_id, l.miktar, l.teslim_edilen, COALESCE(st.kod, '') FROM siparis_satir l "
                                                      "LEFT JOIN stok st ON st.id = l.stok_id WHERE l.siparis_id = ? AND l.iptal = 0 ORDER BY l.id"),
                                       {no});
                auto& h = hatlar[no];
                while (q.next())
                    if (!h.contains(q.value(4).toString()))
                        h.insert(q.value(4).toString(), {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toDouble()});
            }
            for (const Kayit& k : kayitlar) {
                if (!mevcutDurum.contains(k.siparis)) {
                    sorun(k.satir, QStringLiteral("siparis"), QStringLiteral("no order %1").arg(k.siparis));
                    continue;
                }
                if (!k.stok.isEmpty() && !hatlar[k.siparis].contains(k.stok))
                    sorun(k.satir, QStringLiteral("stok"), QStringLiteral("order %1 has no line of stock \"%2\"").arg(k.siparis).arg(k.stok));
            }
            if (!sorunlar.isEmpty()) throw GeriAl{};
            // The delivered quantity of each line, as the file says or (shipped, no line given) in full.
            QHash<qint64, double> yeniTeslim;   // line id -> delivered
            QSet<qint64> satirli;
            for (const Kayit& k : kayitlar)
                if (!k.stok.isEmpty()) {
                    yeniTeslim.insert(hatlar[k.siparis][k.stok].id, k.teslim);
                    satirli.insert(k.siparis);
                }
            for (qint64 no : istenen) {
                const int yeniDurum = siparisDurumu.contains(no) ? siparisDurumu[no].first : mevcutDurum[no];
                bool degisti = yeniDurum != mevcutDurum[no];
                for (const Hat& h : hatlar[no]) {
                    double t = h.teslim;
                    if (yeniTeslim.contains(h.id)) t = yeniTeslim[h.id];
                    else if (yeniDurum == 5 && !satirli.contains(no)) t = h.miktar;
                    // What is still open leaves the stock's received orders; a cancelled order leaves nothing open.
                    const double eskiAcik = mevcutDurum[no] == 9 ? 0 : qMax(0.0, h.miktar - h.teslim);
                    const double yeniAcik = yeniDurum == 9 ? 0 : qMax(0.0, h.miktar - t);
                    if (t != h.teslim) degisti = true;
                    if (deneme) continue;
                    if (t != h.teslim) db.calistir(QStringLiteral("UPDATE siparis_satir SET teslim_edilen = ? WHERE id = ?"), {t, h.id});
                    if (yeniAcik != eskiAcik) {
                        const double fark = yeniAcik - eskiAcik;
                        db.calistir(QStringLiteral("UPDATE stok SET alinansiparis = CASE WHEN alinansiparis + ? > 0 THEN alinansiparis + ? ELSE 0 END "
                                                   "WHERE id = ?"), {fark, fark, h.stok});
                    }
                }
                if (!deneme && yeniDurum != mevcutDurum[no])
                    db.calistir(QStringLiteral("UPDATE siparis SET durum = ? WHERE id = ?"), {yeniDurum, no});
                (degisti ? degisen : ayni) += 1;
            }
            if (deneme) throw GeriAl{};
        });
    } catch (const GeriAl&) {
        if (!sorunlar.isEmpty()) return yaz();
    }
    if (!sorunlar.isEmpty()) return yaz();
    sonuc.basarili = true;
    sonuc.satirlar = kayitlar.size();
    sonuc.degisen = degisen;
    sonuc.ayni = ayni;
    return sonuc;
}

AktarimSonucu tabloAktar(const VeritabaniAyari& vt, const AktarimTuru* tur, const QString& yol, const AktarimSecenekleri& secenek)
{
    const bool deneme = secenek.deneme, pasif = secenek.eksikleriPasif;
    AktarimSonucu sonuc;
    Sorunlar sorunlar;
    auto sorun = [&](int satir, const QString& sutun, const QString& m) { sorunlar.ekle(satir, sutun, m); };
    auto sorunlariYaz = [&] { sonuc.sorunlar = sorunlar.sirali(); };

    DosyaTablosu dosya;
    if (!dosyaOku(yol, dosya, sonuc.hata)) return sonuc;

    // The header: every column named once, the key among them; unknown ones are left aside.
    const int alanSayisi = int(tur->alanlar.size());
    QVector<int> dosyaSirasi(alanSayisi, -1);   // our column -> the file's
    QStringList bilinmeyen;
    for (int i = 0; i < dosya.basliklar.size(); ++i) {
        const QString b = katla(dosya.basliklar[i]);
        int bulunan = -1;
        for (int j = 0; j < alanSayisi; ++j)
            if (b == katla(QString::fromLatin1(tur->alanlar[j].ad))) bulunan = j;
        if (bulunan < 0) {
            if (!dosya.basliklar[i].isEmpty()) bilinmeyen << dosya.basliklar[i];
        } else if (dosyaSirasi[bulunan] >= 0) {
            sorun(1, dosya.basliklar[i], QStringLiteral("named twice in the header"));
        } else {
            dosyaSirasi[bulunan] = i;
        }
    }
    bool anahtarVar = true;
    for (int j = 0; j < tur->anahtarSayisi; ++j)
        if (dosyaSirasi[j] < 0) {
            anahtarVar = false;
            sorun(1, QString::fromLatin1(tur->alanlar[j].ad), QStringLiteral("the key column is missing from the header"));
        }
    sonuc.bilinmeyenKolonlar = bilinmeyen;
    QVector<int> adlanan;   // our columns the file names
    for (int j = 0; j < alanSayisi; ++j)
        if (dosyaSirasi[j] >= 0) adlanan << j;

    // Every row's values, typed; every problem of the file, not just the first.
    struct Kayit {
        int satirNo;
        QString anahtar;
        QVector<QVariant> deger;   // by adlanan
    };
    QVector<Kayit> kayitlar;
    kayitlar.reserve(dosya.satirlar.size());
    QHash<QString, int> ilkSatir;
    ilkSatir.reserve(dosya.satirlar.size());
    if (sorunlar.isEmpty()) {
        for (const DosyaSatiri& s : dosya.satirlar) {
            for (int i = int(dosya.basliklar.size()); i < s.alanlar.size(); ++i)
                if (!s.alanlar[i].trimmed().isEmpty()) {
                    sorun(s.satirNo, QString(), QStringLiteral("more fields than the header names"));
                    break;
                }
            Kayit k{s.satirNo, {}, {}};
            k.deger.reserve(adlanan.size());
            for (int j : adlanan) {
                const Alan& a = tur->alanlar[j];
                const int i = dosyaSirasi[j];
                const QString m = i < s.alanlar.size() ? s.alanlar[i] : QString();
                const QString ad = QString::fromLatin1(a.ad);
                if (a.tur == AlanTuru::Metin) {
                    k.deger << m;
                    continue;
                }
                if (a.tur == AlanTuru::Tarih) {
                    QDate t;
                    double seri = 0;   // a workbook's date: days from 1899-12-30
                    if (!m.contains(QLatin1Char('.')) && !m.contains(QLatin1Char('/')) && !m.contains(QLatin1Char('-')) && sayiCoz(m, seri)
                        && seri > 0 && seri < 2958466)
                        t = QDate(1899, 12, 30).addDays(qint64(seri));
                    for (const char* b : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy"})
                        if (!t.isValid()) t = QDate::fromString(m.trimmed().section(QLatin1Char(' '), 0, 0), QLatin1String(b));
                    if (m.trimmed().isEmpty()) k.deger << QVariant();
                    else if (!t.isValid()) {
                        sorun(s.satirNo, ad, QStringLiteral("\"%1\" is not a date (31.12.2025 or 2025-12-31)").arg(m));
                        k.deger << QVariant();
                    } else k.deger << t.toString(QStringLiteral("yyyy-MM-dd"));
                    continue;
                }
                if (m.trimmed().isEmpty()) {   // an empty number: the column's default
                    k.deger << QVariant();
                    continue;
                }
                double x = 0;
                if (!sayiCoz(m, x)) {
                    sorun(s.satirNo, ad, QStringLiteral("\"%1\" is not a number").arg(m));
                    k.deger << QVariant();
                } else if (a.tur == AlanTuru::Tam && (x != std::floor(x) || x < a.enAz || x > a.enCok)) {
                    sorun(s.satirNo, ad, QStringLiteral("\"%1\" is not a whole number from %2 to %3").arg(m).arg(a.enAz).arg(a.enCok));
                    k.deger << QVariant();
                } else {
                    k.deger << (a.tur == AlanTuru::Tam ? QVariant(qlonglong(x)) : QVariant(x));
                }
            }
            QStringList parcalar;
            bool bosAnahtar = false;
            for (int x = 0; x < tur->anahtarSayisi && x < k.deger.size(); ++x) {
                k.deger[x] = k.deger[x].toString().trimmed();
                parcalar << k.deger[x].toString();
                if (parcalar.last().isEmpty() && !bosAnahtar) {
                    bosAnahtar = true;
                    sorun(s.satirNo, QString::fromLatin1(tur->alanlar[x].ad), QStringLiteral("the key is empty"));
                }
            }
            k.anahtar = parcalar.join(QStringLiteral(" / "));
            if (bosAnahtar) {
            } else if (const auto it = ilkSatir.constFind(k.anahtar); it != ilkSatir.constEnd()) {
                sorun(s.satirNo, QString::fromLatin1(tur->alanlar[0].ad),
                      QStringLiteral("\"%1\" is already on line %2").arg(k.anahtar).arg(*it));
            } else {
                ilkSatir.insert(k.anahtar, s.satirNo);
            }
            kayitlar << std::move(k);
        }
    }
    // A header without its key stops here; the rows' problems are listed with the database's below.
    if (!anahtarVar || (kayitlar.isEmpty() && !sorunlar.isEmpty())) {
        sorunlariYaz();
        return sonuc;
    }
    const auto dosyaSorunlari = sorunlar;

    const QString tablo = QString::fromLatin1(tur->tablo);
    const bool aramali = !tur->aramaKodlari.isEmpty();
    bool aramaDegisir = false;
    for (int j : adlanan) {
        const QString ad = QString::fromLatin1(tur->alanlar[j].ad);
        if (tur->aramaKodlari.contains(ad) || tur->aramaAdlari.contains(ad)) aramaDegisir = true;
    }
    const bool stok = tablo == QLatin1String("stok");
    qint64 yeni = 0, degisen = 0, ayni = 0, pasifSayisi = 0;
    auto ilerleme = [&](qint64 i) {
        if (secenek.ilerleme && (i % 4096 == 0 || i == qint64(kayitlar.size()))) secenek.ilerleme(i, kayitlar.size());
    };
    Veritabani db(vt);
    // The key indexes and the trigram index take a page cache of their size, not the server's default.
    if (!db.postgres()) db.calistir(QStringLiteral("PRAGMA cache_size=-524288"));
    try {
        db.islem([&] {
            yeni = degisen = ayni = pasifSayisi = 0;
            sorunlar = dosyaSorunlari;
            // One import at a time: a second waits here for the first to end.
            if (db.postgres()) db.calistir(QStringLiteral("SELECT pg_advisory_xact_lock(2900290029)"));

            // Codes of the referenced tables.
            QVector<QHash<QString, qint64>> referanslar(adlanan.size());
            for (int x = 0; x < adlanan.size(); ++x) {
                const Alan& a = tur->alanlar[adlanan[x]];
                if (!a.referans) continue;
                QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, %2 FROM %1 ORDER BY id DESC").arg(QLatin1String(a.referans), QLatin1String(a.referansKod)));
                while (q.next()) referanslar[x].insert(q.value(1).toString(), q.value(0).toLongLong());
            }
            for (Kayit& k : kayitlar)
                for (int x = 0; x < adlanan.size(); ++x) {
                    if (!tur->alanlar[adlanan[x]].referans) continue;
                    const QString kod = k.deger[x].toString().trimmed();
                    if (kod.isEmpty()) { k.deger[x] = QVariant(); continue; }
                    auto it = referanslar[x].constFind(kod);
                    if (it == referanslar[x].constEnd() && tur->alanlar[adlanan[x]].olustur) {
                        const Alan& a = tur->alanlar[adlanan[x]];
                        const qint64 id = db.ekle(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(a.referans), QLatin1String(a.referansKod)), {kod});
                        it = referanslar[x].insert(kod, id);
                    }
                    if (it == referanslar[x].constEnd())
                        sorun(k.satirNo, QString::fromLatin1(tur->alanlar[adlanan[x]].ad),
                              QStringLiteral("no %1 with %3 \"%2\"").arg(nesneAdi(tur->alanlar[adlanan[x]].referans), kod,
                                                                             QLatin1String(tur->alanlar[adlanan[x]].referansKod) == QLatin1String("kod")
                                                                                 ? QStringLiteral("code") : QStringLiteral("document number")));
                    else
                        k.deger[x] = *it;
                }

            // What the table holds of the named columns, as one digest per row.
            auto ozet = [&](const QVector<QVariant>& d) {
                QString s;
                for (int x = 0; x < adlanan.size(); ++x) {
                    const Alan& a = tur->alanlar[adlanan[x]];
                    s += kanonik(d[x], a.referans ? AlanTuru::Tam : a.tur);
                    s += QChar(0x1F);
                }
                return qHash(s, 29);
            };
            QStringList secim;
            for (int j : adlanan) secim << tur->alanlar[j].sutun();
            auto dbAnahtari = [&](const QVector<QVariant>& d) {
                QString r;
                for (int x = 0; x < tur->anahtarSayisi; ++x) {
                    const Alan& a = tur->alanlar[adlanan[x]];
                    r += a.referans ? kanonik(d[x], AlanTuru::Tam) : d[x].toString().trimmed();
                    r += QChar(0x1F);
                }
                return r;
            };
            QHash<QString, Mevcut> mevcut;
            {
                QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id DESC").arg(secim.join(QStringLiteral(", ")), tablo));
                QVector<QVariant> d(adlanan.size());
                while (q.next()) {
                    for (int x = 0; x < adlanan.size(); ++x) d[x] = q.value(x + 1);
                    for (int x = 0; x < tur->anahtarSayisi; ++x) d[x] = d[x].toString().trimmed();
                    mevcut.insert(dbAnahtari(d), {q.value(0).toLongLong(), ozet(d)});
                }
            }
            // A new row must have what its table cannot default (a name, a date); the rest may be left out.
            for (const QString& g : tur->gerekli) {
                int yer = -1;
                for (int x = 0; x < adlanan.size(); ++x)
                    if (QLatin1String(tur->alanlar[adlanan[x]].ad) == g) yer = x;
                const QString ne = g == QLatin1String("adi") ? QStringLiteral("a name") : QStringLiteral("its ") + g;
                for (const Kayit& k : kayitlar)
                    if (!mevcut.contains(dbAnahtari(k.deger)) && (yer < 0 || k.deger[yer].toString().trimmed().isEmpty()))
                        sorun(k.satirNo, g, QStringLiteral("a new %1 (\"%2\") needs %3").arg(QLatin1String(tur->nesne), k.anahtar, ne));
            }
            if (!sorunlar.isEmpty()) throw GeriAl{};

            // The writes.
            QStringList esit;
            for (int x = tur->anahtarSayisi; x < adlanan.size(); ++x) esit << secim[x] + QStringLiteral(" = COALESCE(?, ") + secim[x] + QLatin1Char(')');
            std::optional<QSqlQuery> guncelle;
            if (!esit.isEmpty() && !deneme) {
                guncelle.emplace(db.db());
                guncelle->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(tablo, esit.join(QStringLiteral(", "))));
            }
            QStringList ekSutun = secim;
            if (stok) ekSutun << QStringLiteral("eklenme");
            if (aramali) ekSutun << QStringLiteral("arama");
            // Where each search column's value sits in a row of the file (-1: not named, so empty).
            QVector<int> aramaYeri;
            for (const QString& a : tur->aramaKodlari + tur->aramaAdlari) {
                int yer = -1;
                for (int x = 0; x < adlanan.size(); ++x)
                    if (QLatin1String(tur->alanlar[adlanan[x]].ad) == a) yer = x;
                aramaYeri << yer;
            }
            int oemYeri = -1;
            for (int x = 0; x < adlanan.size(); ++x)
                if (QLatin1String(tur->alanlar[adlanan[x]].ad) == QLatin1String("oem1")) oemYeri = x;
            if (stok && oemYeri >= 0) ekSutun << QStringLiteral("oemno");
            // New stocks go into the trigram index in one statement at the end: a statement per row made the
            // index flush its pending terms every row (a hundred times slower).
            const qint64 sonId = stok && !db.postgres() ? db.tekDeger(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM stok")).toLongLong() : 0;
            // Empty numbers of a new row take the schema's default: "COALESCE(?, default)".
            QStringList degerler;
            for (int x = 0; x < adlanan.size(); ++x) {
                const Alan& a = tur->alanlar[adlanan[x]];
                if (a.tur == AlanTuru::Metin || a.tur == AlanTuru::Tarih || a.referans) degerler << QStringLiteral("?");
                else degerler << QStringLiteral("COALESCE(CAST(? AS %1), %2)")
                                     .arg(a.tur == AlanTuru::Tam ? QStringLiteral("BIGINT") : QStringLiteral("DOUBLE PRECISION"),
                                          a.ad == QLatin1String("kdv") ? QStringLiteral("18")
                                          : a.ad == QLatin1String("durum") ? QStringLiteral("1") : QStringLiteral("0"));
            }
            if (stok) degerler << QStringLiteral("?");
            if (aramali) degerler << QStringLiteral("?");
            if (stok && oemYeri >= 0) degerler << QStringLiteral("?");
            // On SQLite the new rows go in through the C API: QtSql's conversions cost more than the insert.
            sqlite3_stmt* liteEkle = nullptr;
            struct Bitir {
                sqlite3_stmt*& st;
                ~Bitir() { if (st) sqlite3_finalize(st); }
            } liteBitir{liteEkle};
            std::optional<QSqlQuery> ekle;
            if (!deneme && !db.postgres()) {
                sqlite3* h = *static_cast<sqlite3* const*>(db.db().driver()->handle().data());
                const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(tablo, ekSutun.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))).toUtf8();
                if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &liteEkle, nullptr) != SQLITE_OK)
                    throw VeritabaniHatasi(sqlite3_errmsg(h));
            } else if (!deneme) {
                ekle.emplace(db.db());
                ekle->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tablo, ekSutun.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))));
            }
            auto calis = [&](QSqlQuery& q) {
                if (!q.exec()) throw VeritabaniHatasi((q.lastError().text() + QStringLiteral(" in ") + q.lastQuery()).toStdString());
            };
            QVector<qint64> aramasiDegisen;
            const QString bugunMetni = bugun();
            qint64 sayac = 0;
            for (const Kayit& k : kayitlar) {
                ilerleme(++sayac);
                const auto it = mevcut.constFind(dbAnahtari(k.deger));
                if (it == mevcut.constEnd()) {
                    ++yeni;
                    if (deneme) continue;
                    if (liteEkle) {
                        int b = 1;
                        auto metin = [&](const QString& m) {
                            const QByteArray u = m.toUtf8();
                            sqlite3_bind_text(liteEkle, b++, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                        };
                        for (const QVariant& v : k.deger) {
                            switch (v.typeId()) {
                            case QMetaType::Double: sqlite3_bind_double(liteEkle, b++, v.toDouble()); break;
                            case QMetaType::LongLong: sqlite3_bind_int64(liteEkle, b++, v.toLongLong()); break;
                            case QMetaType::QString: metin(v.toString()); break;
                            default: sqlite3_bind_null(liteEkle, b++);
                            }
                        }
                        if (stok) metin(bugunMetni);
                        if (aramali) {
                            QStringList kodlar, adlar2;
                            const int nk = int(tur->aramaKodlari.size());
                            for (int i = 0; i < aramaYeri.size(); ++i)
                                (i < nk ? kodlar : adlar2) << (aramaYeri[i] >= 0 ? k.deger[aramaYeri[i]].toString() : QString());
                            metin(aramaMetni(kodlar, adlar2));
                        }
                        if (stok && oemYeri >= 0) metin(k.deger[oemYeri].toString());
                        const int rc = sqlite3_step(liteEkle);
                        sqlite3_reset(liteEkle);
                        if (rc != SQLITE_DONE) throw VeritabaniHatasi(sqlite3_errmsg(sqlite3_db_handle(liteEkle)));
                        continue;
                    }
                    int b = 0;
                    for (const QVariant& v : k.deger) ekle->bindValue(b++, bosDegil(v));
                    if (stok) ekle->bindValue(b++, bugunMetni);
                    QString arama;
                    if (aramali) {
                        QStringList kodlar, adlar2;
                        const int nk = int(tur->aramaKodlari.size());
                        for (int i = 0; i < aramaYeri.size(); ++i)
                            (i < nk ? kodlar : adlar2) << (aramaYeri[i] >= 0 ? k.deger[aramaYeri[i]].toString() : QString());
                        arama = aramaMetni(kodlar, adlar2);
                        ekle->bindValue(b++, arama);
                    }
                    if (stok && oemYeri >= 0) ekle->bindValue(b++, bosDegil(k.deger[oemYeri]));
                    calis(*ekle);
                    continue;
                }
                // Only the values given are compared: an empty number keeps what is stored.
                QVector<QVariant> d = k.deger;
                bool bosSayi = false;
                for (const QVariant& v : d) bosSayi |= !v.isValid();
                if (!bosSayi && ozet(d) == it->ozet) {
                    ++ayni;
                    continue;
                }
                if (bosSayi) {
                    // Compare with the stored row itself.
                    QSqlQuery q = db.sorgu(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(secim.join(QStringLiteral(", ")), tablo), {it->id});
                    if (q.next()) {
                        for (int x = 0; x < d.size(); ++x)
                            if (!d[x].isValid()) d[x] = q.value(x);
                        if (ozet(d) == it->ozet) { ++ayni; continue; }
                    }
                }
                ++degisen;
                if (deneme || !guncelle) continue;
                int b = 0;
                for (int x = tur->anahtarSayisi; x < k.deger.size(); ++x) guncelle->bindValue(b++, bosDegil(k.deger[x]));
                guncelle->bindValue(b++, it->id);
                calis(*guncelle);
                if (aramali && aramaDegisir) aramasiDegisen << it->id;
            }
            if (stok && !db.postgres() && !deneme && yeni > 0)
                db.calistir(QStringLiteral("INSERT INTO stok_fts (rowid, arama) SELECT id, arama FROM stok WHERE id > ?"), {sonId});

            if (pasif) {
                // Stocks the full list no longer names: none to be had, kept for the orders that name them.
                QSet<QString> dosyada;
                for (const Kayit& k : kayitlar) dosyada.insert(dbAnahtari(k.deger));
                QVector<qint64> pasifler;
                for (auto i = mevcut.cbegin(); i != mevcut.cend(); ++i)
                    if (!dosyada.contains(i.key())) pasifler << i->id;
                pasifSayisi = pasifler.size();
                if (!deneme)
                    for (qint64 id : pasifler) db.calistir(QStringLiteral("UPDATE stok SET durum = 0, kalan = 0 WHERE id = ?"), {id});
            }

            // The search text of every new or changed row, and the full-text index with it.
            if (!deneme && !aramasiDegisen.isEmpty()) {
                const QStringList ss = tur->aramaKodlari + tur->aramaAdlari;
                QSqlQuery oku(db.db()), yaz(db.db());
                oku.prepare(QStringLiteral("SELECT %1, arama FROM %2 WHERE id = ?").arg(ss.join(QStringLiteral(", ")), tablo));
                yaz.prepare(QStringLiteral("UPDATE %1 SET arama = ? WHERE id = ?").arg(tablo));
                std::optional<QSqlQuery> ftsSil, ftsEkle;
                if (stok && !db.postgres()) {
                    ftsSil.emplace(db.db());
                    ftsSil->prepare(QStringLiteral("INSERT INTO stok_fts (stok_fts, rowid, arama) VALUES ('delete', ?, ?)"));
                    ftsEkle.emplace(db.db());
                    ftsEkle->prepare(QStringLiteral("INSERT INTO stok_fts (rowid, arama) VALUES (?, ?)"));
                }
                const int nk = int(tur->aramaKodlari.size());
                for (qint64 isaretli : aramasiDegisen) {
                    const qint64 id = qAbs(isaretli);
                    oku.bindValue(0, id);
                    calis(oku);
                    if (!oku.next()) continue;
                    QStringList kodlar, adlar2;
                    for (int i = 0; i < ss.size(); ++i) (i < nk ? kodlar : adlar2) << oku.value(i).toString();
                    const QString eski = oku.value(int(ss.size())).toString();
                    oku.finish();
                    const QString yeniArama = aramaMetni(kodlar, adlar2);
                    if (isaretli > 0 && yeniArama == eski) continue;
                    yaz.bindValue(0, yeniArama);
                    yaz.bindValue(1, id);
                    calis(yaz);
                    if (ftsEkle) {
                        if (isaretli > 0) {
                            ftsSil->bindValue(0, id);
                            ftsSil->bindValue(1, eski);
                            calis(*ftsSil);
                        }
                        ftsEkle->bindValue(0, id);
                        ftsEkle->bindValue(1, yeniArama);
                        calis(*ftsEkle);
                    }
                }
            }
            // The other name of a stock's first OEM number, as the lists show it.
            if (stok && !deneme && oemYeri >= 0 && degisen > 0)
                db.calistir(QStringLiteral("UPDATE stok SET oemno = oem1 WHERE oemno <> oem1"));
            if (!deneme)
                for (const QString& x : tur->sonra) db.calistir(x);
            if (!deneme && tur->sonraIslev) {
                QSet<QString> anahtarlar;
                for (const Kayit& k : kayitlar) anahtarlar.insert(k.anahtar);
                tur->sonraIslev(db, anahtarlar);
            }
            if (deneme) throw GeriAl{};
        });
    } catch (const GeriAl&) {
        if (!sorunlar.isEmpty()) {
            sorunlariYaz();
            return sonuc;
        }
    }
    if (!deneme && db.postgres() && yeni > 1000) db.calistir(QStringLiteral("ANALYZE ") + tablo);
    sonuc.basarili = true;
    sonuc.satirlar = kayitlar.size();
    sonuc.yeni = yeni;
    sonuc.degisen = degisen;
    sonuc.ayni = ayni;
    sonuc.pasif = pasifSayisi;
    return sonuc;
}

// On a terminal the rows done, the share and the pace, at most five times a second.
struct Ilerleme {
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
        if (!terminal || (son.elapsed() < 200 && i < toplam)) return;
        son.restart();
        yazildi = true;
        const double s = qMax<qint64>(1, t.elapsed()) / 1000.0;
        std::printf("\r%lld / %lld rows  %3d %%  %.0f rows/s   ", i, toplam, int(toplam ? i * 100 / toplam : 100), i / s);
        std::fflush(stdout);
    }
    void bitir()
    {
        if (yazildi) std::printf("\r%60s\r", "");
    }
};

int aktar(const VeritabaniAyari& vt, const QStringList& args)
{
    QStringList konum;
    AktarimSecenekleri secenek;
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
    if (secenek.eksikleriPasif && tur != "stocks") {
        std::fprintf(stderr, "import: --passive-missing is for stocks only\n");
        return 2;
    }
    QElapsedTimer sure;
    sure.start();
    Ilerleme ilerleme;
    secenek.ilerleme = [&](qint64 i, qint64 n) { ilerleme.adim(i, n); };
    const AktarimSonucu r = dosyaAktar(vt, konum[0], konum[1], secenek);
    ilerleme.bitir();
    if (!r.bilinmeyenKolonlar.isEmpty())
        std::fprintf(stderr, "import %s: column(s) not known here, left aside: %s\n", tur.constData(),
                     r.bilinmeyenKolonlar.join(QStringLiteral(", ")).toUtf8().constData());
    if (!r.hata.isEmpty()) {
        std::fprintf(stderr, "%s\nimport %s: nothing changed\n", r.hata.toUtf8().constData(), tur.constData());
        return 1;
    }
    if (!r.basarili) {
        const QByteArray ad = QFileInfo(konum[1]).fileName().toUtf8();
        for (const AktarimSorunu& x : r.sorunlar) std::fprintf(stderr, "%s: %s\n", ad.constData(), sorunYazisi(x).toUtf8().constData());
        std::fprintf(stderr, "import %s: %lld problem(s); nothing changed\n", tur.constData(), qlonglong(r.sorunlar.size()));
        return 1;
    }
    const double sn = qMax<qint64>(1, sure.elapsed()) / 1000.0;
    if (tur == "order-states")
        std::printf("import order-states%s: %lld rows: 0 new, %lld changed, %lld unchanged orders in %s s\n",
                    secenek.deneme ? " (dry run, nothing changed)" : "", r.satirlar, r.degisen, r.ayni,
                    qPrintable(QString::number(sn, 'f', 1)));
    else
        std::printf("import %s%s: %lld rows: %lld new, %lld changed, %lld unchanged%s in %s s (%s rows/s)\n", tur.constData(),
                    secenek.deneme ? " (dry run, nothing changed)" : "", r.satirlar, r.yeni, r.degisen, r.ayni,
                    secenek.eksikleriPasif ? qPrintable(QStringLiteral(", %1 marked passive").arg(r.pasif)) : "",
                    qPrintable(QString::number(sn, 'f', 1)), qPrintable(QString::number(r.satirlar / sn, 'f', 0)));
    return 0;
}

KomutKaydi aktarimKaydi("import", "KIND FILE [--dry-run] [--passive-missing]   KIND: reps, customers, stocks, movements, invoice-lines, collection-lines, order-states, delivery-kinds, carriers",
                        aktar);

} // namespace

QStringList aktarimTurleri()
{
    QStringList r;
    for (const AktarimTuru& t : turler()) r << QString::fromLatin1(t.ad);
    r << QStringLiteral("order-states");
    return r;
}

QString sorunYazisi(const AktarimSorunu& s)
{
    return s.kolon.isEmpty() ? QStringLiteral("line %1: %2").arg(s.satir).arg(s.metin)
                             : QStringLiteral("line %1, column %2: %3").arg(s.satir).arg(s.kolon, s.metin);
}

AktarimSonucu dosyaAktar(const VeritabaniAyari& vt, const QString& tur, const QString& yol, const AktarimSecenekleri& secenek)
{
    AktarimSonucu r;
    try {
        if (tur == QLatin1String("order-states")) return durumlariAktar(vt, yol, secenek);
        for (const AktarimTuru& t : turler())
            if (tur == QLatin1String(t.ad)) {
                if (secenek.eksikleriPasif && qstrcmp(t.tablo, "stok") != 0) {
                    r.hata = QStringLiteral("--passive-missing is for stocks only");
                    return r;
                }
                return tabloAktar(vt, &t, yol, secenek);
            }
        r.hata = QStringLiteral("no import of kind \"%1\"; one of %2").arg(tur, aktarimTurleri().join(QStringLiteral(", ")));
    } catch (const std::exception& e) {
        r = {};
        r.hata = QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace dealer
