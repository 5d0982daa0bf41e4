// Reports made on the server as PDF files with the customer's figures.
#include "dealer/store/satirlar.h"
#include "dealer/methods/yontemler.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/methods/pdfsayfa.h"
#include "dealer/methods/vade.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <mutex>
#include <string>

using namespace dealer;
using protocol::Value;

namespace {

// A tabular PDF that reads like a report: the title block, then rows in columns; every page
// repeats the title and the column headings and carries "Sayfa n / N". Codes and amounts are never
// cut: their columns widen to the longest text, and the widest text column (a name) wraps instead.
class PdfRapor {
public:
    // hedef must outlive the report: nothing is written into it until bitir runs, whether called
    // directly or from the destructor.
    explicit PdfRapor(QByteArray& hedef) : hedef_(hedef) {}
    // Leaving scope renders the PDF; RaporGetir relies on this by closing the report's block
    // before it reads the buffer's size.
    ~PdfRapor() { bitir(); }

    // ust is repeated at the top of every page, while the lines in satirlar are drawn only on the
    // first page, one 16-unit line each.
    void baslik(const QString& ust, const QStringList& satirlar)
    {
        ust_ = ust;
        altlar_ = satirlar;
    }

    // Three parallel lists indexed by column: shares split spare width, and sag marks
    // right-aligned columns, which are never chosen as the column that wraps.
    void sutunlar(const QStringList& adlar, const QVector<int>& oranlar, const QVector<bool>& sag)
    {
        adlar_ = adlar;
        oranlar_ = oranlar;
        sag_ = sag;
    }

    // Rows are only stored here; all layout waits for bitir because every column's width depends
    // on every row's text.
    void satir(const QStringList& hucreler, bool kalin = false) { satirlar_.push_back({hucreler, kalin}); }

    void bitir()
    {
        // Rendering happens once, so an explicit bitir followed by the destructor does not draw
        // the document a second time.
        if (bitti_) return;
        bitti_ = true;
        QBuffer buf(&hedef_);
        buf.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buf);
        belgeSayfasi(pdf, ust_);
        QPainter p(&pdf);
        const int W = p.viewport().width(), H = p.viewport().height();
        const QFont baslikYazi(QStringLiteral("DejaVu Sans"), 14, QFont::Bold), altYazi(QStringLiteral("DejaVu Sans"), 9),
            kalinYazi(QStringLiteral("DejaVu Sans"), 8, QFont::Bold), duzYazi(QStringLiteral("DejaVu Sans"), 8);

        // Widths: every column its longest text; what is left over goes by the shares. When the
        // texts do not fit, the widest text column (a name) gives way and wraps.
        const int n = int(adlar_.size());
        // dogal is each column's natural width, genislik the width it is finally drawn at.
        QVector<int> genislik(n, 0), dogal(n, 0);
        int pay = 0;
        for (int o : oranlar_) pay += o;
        // The wrapping column is the left-aligned one with the largest share, the first on ties:
        // with shares {11, 30, 7, …} and only the first two left-aligned it is column 1.
        int sarilan = -1;
        for (int i = 0; i < n; ++i)
            if (!sag_.value(i) && (sarilan < 0 || oranlar_.value(i) > oranlar_.value(sarilan))) sarilan = i;
        // Every cell is measured in the bold font, so bold total rows also fit the widths chosen
        // from plain rows.
        const QFontMetrics kfm(kalinYazi, &pdf);
        int toplam = 0;
        for (int i = 0; i < n; ++i) {
            // 8 units of padding per column, of which drawing insets 2 on each side.
            dogal[i] = kfm.horizontalAdvance(adlar_[i]) + 8;
            for (const Satir& r : satirlar_) dogal[i] = qMax(dogal[i], kfm.horizontalAdvance(r.hucreler.value(i)) + 8);
            toplam += dogal[i];
        }
        // Example: W 700, natural total 500, shares summing to 100; a share of 30 gets 200 * 30 /
        // 100 = 60 extra. Integer division can leave a few units unused at the right.
        if (toplam <= W) {
            for (int i = 0; i < n; ++i) genislik[i] = dogal[i] + (W - toplam) * oranlar_.value(i, 1) / qMax(1, pay);
        } else {
            // Too wide: every other column keeps its natural width and the wrapping column takes
            // whatever remains, possibly a negative amount.
            int diger = 0;
            for (int i = 0; i < n; ++i)
                if (i != sarilan) diger += (genislik[i] = dogal[i]);
            if (sarilan >= 0) genislik[sarilan] = W - diger;
            // With W 700 the wrapping column must keep at least 87 units, or the natural widths
            // are dropped altogether.
            if (sarilan < 0 || genislik[sarilan] < W / 8)   // no room: every column keeps its share and wraps
                for (int i = 0; i < n; ++i) genislik[i] = W * oranlar_.value(i, 1) / qMax(1, pay);
        }
        QVector<int> x(n, 0);
        // Left edges accumulate: widths {80, 200, 90} give x {0, 80, 280}.
        for (int i = 1; i < n; ++i) x[i] = x[i - 1] + genislik[i - 1];

        // A cell wraps at words, or anywhere when one word is wider than the column.
        auto bayrak = [&](int i, const QString& t, const QFontMetrics& fm) {
            // The 4 subtracted matches the 2-unit inset on each side that drawing uses.
            int f = (sag_.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
            for (const QString& k : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(k) > genislik[i] - 4) return f | Qt::TextWrapAnywhere;
            return f;
        };
        // A row is as tall as its tallest wrapped cell plus 4, never under 16; the 100000 height
        // only leaves the measurement unbounded.
        auto yukseklik = [&](const QStringList& h, const QFont& yazi) {
            const QFontMetrics fm(yazi, &pdf);
            int y = 0;
            for (int i = 0; i < n && i < h.size(); ++i)
                y = qMax(y, fm.boundingRect(QRect(0, 0, genislik[i] - 4, 100000), bayrak(i, h[i], fm), h[i]).height());
            return qMax(16, y + 4);
        };
        // The heading band plus a 2-unit gap below the band's fill.
        const int basHat = yukseklik(adlar_, kalinYazi) + 2;
        const int altBosluk = 22;   // the page number
        // ilkUst must follow sayfaBasi's steps exactly: 34 for the title, 16 per first-page line,
        // then 10; four lines give 34 + 64 + 10 = 108.
        const int ilkUst = 34 + 16 * int(altlar_.size()) + 10, sonrakiUst = 34;

        // Pages first, so each one can say how many there are.
        QVector<int> sayfa(satirlar_.size()), boy(satirlar_.size());
        // A dry run with the same heights as drawing, so the page count printed on every page is
        // known before the first page is drawn.
        int sayfaNo = 0, y = ilkUst + basHat;
        for (int r = 0; r < satirlar_.size(); ++r) {
            boy[r] = yukseklik(satirlar_[r].hucreler, satirlar_[r].kalin ? kalinYazi : duzYazi);
            // A row breaks to a new page only when the page already holds a row; a row taller than
            // the page stays alone instead of pushing empty pages ahead of it.
            if (y + boy[r] > H - altBosluk && y > (sayfaNo == 0 ? ilkUst : sonrakiUst) + basHat) {
                ++sayfaNo;
                y = sonrakiUst + basHat;
            }
            sayfa[r] = sayfaNo;
            y += boy[r];
        }
        const int sayfaSayisi = sayfaNo + 1;

        // Draws a page's fixed parts and returns where its first row starts, which equals ilkUst
        // or sonrakiUst plus basHat as used in the dry run.
        auto sayfaBasi = [&](int no) {
            int yy = 0;
            p.setFont(baslikYazi);
            p.drawText(QRect(0, yy, W, 30), Qt::AlignLeft | Qt::AlignVCenter, ust_);
            yy += 34;
            if (no == 0) {
                p.setFont(altYazi);
                for (const QString& t : altlar_) {
                    p.drawText(QRect(0, yy, W, 16), Qt::AlignLeft | Qt::AlignVCenter, t);
                    yy += 16;
                }
                yy += 10;
            }
            if (n > 0) {
                p.setFont(kalinYazi);
                const QFontMetrics fm(kalinYazi, &pdf);
                // The band stops 2 short of basHat, leaving the gap before the first row.
                p.fillRect(QRect(0, yy, W, basHat - 2), QColor(224, 232, 241));
                for (int i = 0; i < n; ++i)
                    p.drawText(QRect(x[i] + 2, yy + 2, genislik[i] - 4, basHat - 4), bayrak(i, adlar_[i], fm), adlar_[i]);
                yy += basHat;
            }
            p.setFont(altYazi);
            // The page number sits in the 22-unit bottom band that pagination keeps free of rows.
            p.drawText(QRect(0, H - 16, W, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Sayfa %1 / %2").arg(no + 1).arg(sayfaSayisi));
            return yy;
        };

        // The first page is drawn even with no rows, so an empty report still has its title,
        // headings and "Sayfa 1 / 1".
        y = sayfaBasi(0);
        for (int r = 0; r < satirlar_.size(); ++r) {
            // Page breaks come from the dry run's numbers, never from measuring again, so the
            // pages match the count already printed.
            if (r > 0 && sayfa[r] != sayfa[r - 1]) {
                pdf.newPage();
                y = sayfaBasi(sayfa[r]);
            }
            const Satir& s = satirlar_[r];
            const QFont& yazi = s.kalin ? kalinYazi : duzYazi;
            p.setFont(yazi);
            const QFontMetrics fm(yazi, &pdf);
            // Rows with fewer cells than columns, such as group headings, leave the rest blank;
            // cells beyond the column count are not drawn.
            for (int i = 0; i < n && i < s.hucreler.size(); ++i)
                p.drawText(QRect(x[i] + 2, y + 2, genislik[i] - 4, boy[r] - 2), bayrak(i, s.hucreler[i], fm), s.hucreler[i]);
            y += boy[r];
        }
        // The painter is ended before the buffer closes, finishing the PDF into hedef_.
        p.end();
        buf.close();
    }

private:
    struct Satir {
        QStringList hucreler;
        bool kalin = false;
    };
    QByteArray& hedef_;
    bool bitti_ = false;
    QString ust_;
    QStringList altlar_, adlar_;
    QVector<int> oranlar_;
    QVector<bool> sag_;
    QVector<Satir> satirlar_;
};

// The representative a report is limited to: a type-1 account sees his own customers only,
// whatever the request names. 0 = no limit.
qint64 temsilciKisiti(Veritabani& db, int idno)
{
    // No account number means no limit; the query matches only type-1 accounts, and COALESCE gives
    // 0 when the account has no representative.
    if (idno <= 0) return 0;
    return db.tekDeger(QStringLiteral("SELECT COALESCE(satici_id, 0) FROM hesap WHERE id = ? AND musteritipi = 1"), {idno})
        .toLongLong();
}

// A representative named in a request: by a type-1 account's user name (what the client sends)
// or by his own name, letter case aside (user names are typed in capitals). 0 = none.
qint64 temsilciBul(Veritabani& db, const QString& ad)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Turkish upper-casing keeps dotted and dotless i apart, so "istanbul" becomes "İSTANBUL"; a
    // blank name returns 0 before any query.
    const QString aranan = tr.toUpper(ad.trimmed());
    if (aranan.isEmpty()) return 0;
    // User names of type-1 accounts are tried first, then representatives' own names; the first
    // match found wins.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT satici_id, adi FROM hesap WHERE musteritipi = 1 AND satici_id IS NOT NULL"));
    while (q.next())
        if (tr.toUpper(q.value(1).toString().trimmed()) == aranan) return q.value(0).toLongLong();
    QSqlQuery s = db.sorgu(QStringLiteral("SELECT id, adi FROM satici"));
    while (s.next())
        if (tr.toUpper(s.value(1).toString().trimmed()) == aranan) return s.value(0).toLongLong();
    return 0;
}

QString temsilciAdi(Veritabani& db, qint64 id)
{
    return db.tekDeger(QStringLiteral("SELECT adi FROM satici WHERE id = ?"), {id}).toString();
}

// Rounded with Yuvarla, then Turkish notation: 1234.5 becomes "1.234,50".
QString tl(double x) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(Yuvarla(x), 'f', 2); }
// Only the date part of an ISO timestamp is read; a text that is not a date gives an empty string.
QString tarihMetni(const QString& iso) { return QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd.MM.yyyy")); }

// Customer summary (6, carino > 0): the statement up to the date, open balances, last orders.
void cariOzeti(Veritabani& db, PdfRapor& r, qint64 carino, const QString& satici, const QDate& tarih, qint64 kisit)
{
    QSqlQuery c = db.sorgu(QStringLiteral("SELECT kod, adi, il, ilce, tel1, vergidairesi, vergino, COALESCE(satici_id, 0) "
                                          "FROM cari WHERE id = ?"), {carino});
    // A missing customer and one outside the account's representative give the same error, so a
    // limited account cannot tell which it was.
    if (!c.next() || (kisit && c.value(7).toLongLong() != kisit)) throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("Cari bulunamadı: %1").arg(carino));
    const QString t = tarih.toString(QStringLiteral("yyyy-MM-dd"));
    r.baslik(QStringLiteral("Cari Özeti"),
             {QStringLiteral("Cari: %1 - %2").arg(c.value(0).toString(), c.value(1).toString()),
              QStringLiteral("Adres: %1 / %2   Tel: %3").arg(c.value(3).toString(), c.value(2).toString(), c.value(4).toString()),
              QStringLiteral("Vergi: %1 / %2").arg(c.value(5).toString(), c.value(6).toString()),
              QStringLiteral("Temsilci: %1   Tarih: %2").arg(satici, tarih.toString(QStringLiteral("dd.MM.yyyy")))});
    r.sutunlar({QStringLiteral("Tarih"), QStringLiteral("Tür"), QStringLiteral("Evrak No"), QStringLiteral("Borç"),
                QStringLiteral("Alacak"), QStringLiteral("Bakiye")},
               {12, 20, 16, 14, 14, 14}, {false, false, false, true, true, true});
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT tarih, turadi, evrakno, borc, alacak FROM cari_hareket WHERE cari_id = ? "
                                          "AND tarih <= ? ORDER BY tarih, id"),
                           {carino, t});
    // Running debit and credit totals; the balance column is their difference so far: debit 100
    // then credit 30 show 100,00 then 70,00.
    double b = 0, a = 0;
    while (q.next()) {
        b += q.value(3).toDouble();
        a += q.value(4).toDouble();
        r.satir({tarihMetni(q.value(0).toString()), q.value(1).toString(), q.value(2).toString(), tl(q.value(3).toDouble()),
                 tl(q.value(4).toDouble()), tl(b - a)});
    }
    r.satir({QString(), QStringLiteral("TOPLAM"), QString(), tl(b), tl(a), tl(b - a)}, true);
}

// Receivables by due date (6, carino 0): every customer of the representative (or all for ".").
void alacakVadeleri(Veritabani& db, PdfRapor& r, const QString& satici, const QDate& tarih, qint64 kisit)
{
    // "." asks for every customer; a type-1 account gets his own whatever he sends.
    qint64 temsilci = kisit;
    if (!temsilci && satici != QLatin1String(".")) temsilci = temsilciBul(db, satici);
    // Only an unlimited account gets every customer; a type-1 account that sends "." still sees
    // his own only.
    const bool hepsi = !kisit && satici == QLatin1String(".");
    QString baslik = hepsi ? QStringLiteral("Tümü") : temsilciAdi(db, temsilci);
    // A name that matched no representative is shown as sent.
    if (baslik.isEmpty()) baslik = satici;
    r.baslik(QStringLiteral("Cari Toplu Alacak Vadeleri"),
             {QStringLiteral("Temsilci: %1   Tarih: %2").arg(baslik, tarih.toString(QStringLiteral("dd.MM.yyyy")))});
    r.sutunlar({QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"), QStringLiteral("Vade"), QStringLiteral("Bakiye"),
                QStringLiteral("Vadesi Geçen"), QStringLiteral("Vadesi Gelmemiş")},
               {11, 30, 7, 16, 18, 18}, {false, false, true, true, true, true});
    QString sql = QStringLiteral("SELECT c.id, c.kod, c.adi, c.vade, COALESCE(sa.adi, '') FROM cari c "
                                 "LEFT JOIN satici sa ON sa.id = c.satici_id");
    QVariantList p;
    if (!hepsi) { sql += QStringLiteral(" WHERE c.satici_id = ?"); p << temsilci; }   // an unknown name lists nobody
    QSqlQuery q = db.sorgu(sql, p);
    struct C { qint64 id; QString kod, adi; int vade; QString temsilci; };
    QVector<C> cariler;
    while (q.next())
        cariler.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                           q.value(4).toString()});
    // Every customer: grouped by representative, each group with its subtotal.
    std::stable_sort(cariler.begin(), cariler.end(), [hepsi](const C& a, const C& b) {
        if (hepsi && a.temsilci != b.temsilci) return turkceOnce(a.temsilci, b.temsilci);
        return turkceOnce(a.adi, b.adi);
    });
    double tb = 0, tg = 0, tn = 0;
    double gb = 0, gg = 0, gn = 0;
    bool grupAcik = false;
    QString grup;
    auto grubuKapat = [&] {
        if (!grupAcik) return;
        r.satir({QString(), QStringLiteral("Ara Toplam (%1)").arg(grup.isEmpty() ? QStringLiteral("temsilcisiz") : grup), QString(),
                 tl(gb), tl(gg), tl(gn)},
                true);
        grupAcik = false;
    };
    for (const C& c : cariler) {
        const VadeDurumu d = vadeDurumu(db, c.id, c.vade, tarih);
        const double g = d.gecen, n = d.gelmemis, bak = d.bakiye;
        // Customers with a balance under half a kuruş and nothing overdue or still to fall due are
        // left out of rows and totals.
        if (qAbs(bak) < 0.005 && g == 0 && n == 0) continue;
        // A new group starts at every change of representative, and the previous group's subtotal
        // is written first.
        if (hepsi && (!grupAcik || c.temsilci != grup)) {
            grubuKapat();
            grup = c.temsilci;
            grupAcik = true;
            gb = gg = gn = 0;
            r.satir({QString(), QStringLiteral("Temsilci: %1").arg(grup.isEmpty() ? QStringLiteral("-") : grup)}, true);
        }
        tb += bak; tg += g; tn += n;
        gb += bak; gg += g; gn += n;
        r.satir({c.kod, c.adi, QString::number(c.vade), tl(bak), tl(g), tl(n)});
    }
    // The last group's subtotal goes before the grand total.
    grubuKapat();
    r.satir({QString(), QStringLiteral("TOPLAM"), QString(), tl(tb), tl(tg), tl(tn)}, true);
}

// Purchases and sales of a customer between two dates, by stock (7).
void alisSatis(Veritabani& db, PdfRapor& r, qint64 carino, const QString& satici, const QDate& d1, const QDate& d2,
               qint64 kisit)
{
    // A zero or unknown customer number gives an empty name, shown as all customers.
    const QString adi = db.tekDeger(QStringLiteral("SELECT kod || ' - ' || adi FROM cari WHERE id = ?"), {carino}).toString();
    r.baslik(QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)"),
             {QStringLiteral("Cari: %1").arg(adi.isEmpty() ? QStringLiteral("(tüm cariler)") : adi),
              QStringLiteral("Temsilci: %1").arg(satici),
              QStringLiteral("Dönem: %1 - %2").arg(d1.toString(QStringLiteral("dd.MM.yyyy")), d2.toString(QStringLiteral("dd.MM.yyyy")))});
    r.sutunlar({QStringLiteral("Stok Kod"), QStringLiteral("Açıklama"), QStringLiteral("Satış Miktar"),
                QStringLiteral("Satış Tutar"), QStringLiteral("İade Miktar"), QStringLiteral("İade Tutar")},
               {14, 36, 11, 14, 11, 14}, {false, false, true, true, true, true});
    // Line by line with the invoice's own amounts, so the report adds up to the invoices.
    QString sql = QStringLiteral(
        "SELECT st.kod, st.adi, h.borc > 0, h.alacak > 0, f.miktar, f.birimfiyat, f.indirim1, f.indirim2, f.kdv "
        "FROM fatura_satir f JOIN cari_hareket h ON h.id = f.hareket_id JOIN stok st ON st.id = f.stok_id "
        "WHERE h.tarih >= ? AND h.tarih <= ?");
    QVariantList p{d1.toString(QStringLiteral("yyyy-MM-dd")), d2.toString(QStringLiteral("yyyy-MM-dd"))};
    if (carino > 0) { sql += QStringLiteral(" AND h.cari_id = ?"); p << carino; }
    if (kisit) { sql += QStringLiteral(" AND h.cari_id IN (SELECT id FROM cari WHERE satici_id = ?)"); p << kisit; }
    struct Stok { QString kod, adi; double sm = 0, st = 0, im = 0, it = 0; };
    QVector<Stok> stoklar;
    QHash<QString, int> yer;
    QSqlQuery q = db.sorgu(sql + QStringLiteral(" ORDER BY f.id"), p);
    while (q.next()) {
        // The NUL separator keeps code "AB" with name "C" apart from code "A" with name "BC".
        const QString anahtar = q.value(0).toString() + QChar(0) + q.value(1).toString();
        auto it = yer.find(anahtar);
        if (it == yer.end()) {
            it = yer.insert(anahtar, int(stoklar.size()));
            stoklar.push_back({q.value(0).toString(), q.value(1).toString()});
        }
        Stok& s = stoklar[*it];
        const double m = q.value(4).toDouble();
        const double net = satirTutari(m, q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(), 0,
                                       q.value(8).toDouble()).netTutar;
        // A line with a debit counts as a sale and one with a credit as a return; sums are rounded
        // at each step so they equal the rounded invoice amounts.
        if (q.value(2).toBool()) { s.sm += m; s.st = Yuvarla(s.st + net); }
        if (q.value(3).toBool()) { s.im += m; s.it = Yuvarla(s.it + net); }
    }
    // Biggest sales first, ties kept in the order first seen.
    std::stable_sort(stoklar.begin(), stoklar.end(), [](const Stok& a, const Stok& b) { return a.st > b.st; });
    // At most 2000 stocks are listed, and the totals below add up only the ones kept.
    if (stoklar.size() > 2000) stoklar.resize(2000);
    double sm = 0, st = 0, im = 0, it = 0;
    for (const Stok& s : stoklar) {
        sm += s.sm; st = Yuvarla(st + s.st); im += s.im; it = Yuvarla(it + s.it);
        r.satir({s.kod, s.adi, QString::number(s.sm), tl(s.st), QString::number(s.im), tl(s.it)});
    }
    r.satir({QString(), QStringLiteral("TOPLAM"), QString::number(sm), tl(st), QString::number(im), tl(it)}, true);
}

} // namespace

MIVO_YONTEM(RaporGetir)
{
    const int no = c.tam("raporno");
    const qint64 carino = c.tam("carino");
    const QString satici = c.metin("saticiadi");
    // A missing or invalid first date means today, a missing second one the first; reversed dates
    // are swapped.
    QDate d1 = gunSayisindan(c.ondalik("tarih1")), d2 = gunSayisindan(c.ondalik("tarih2"));
    if (!d1.isValid()) d1 = QDate::currentDate();
    if (!d2.isValid()) d2 = d1;
    if (d2 < d1) std::swap(d1, d2);
    // The report number is checked only after the dates, so any other number fails with the same
    // error whatever was sent.
    if (no != 6 && no != 7) throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("Rapor bulunamadı: %1").arg(no));
    QByteArray pdf;
    {
        // The report lives in its own block so its destructor fills pdf before the size is read;
        // when a report throws, the rendered buffer is dropped with the exception.
        PdfRapor r(pdf);
        const qint64 kisit = temsilciKisiti(c.db, c.tam("idno"));
        if (no == 6 && carino > 0) cariOzeti(c.db, r, carino, satici, d1, kisit);
        else if (no == 6) alacakVadeleri(c.db, r, satici, d1, kisit);
        else alisSatis(c.db, r, carino, satici, d1, d2, kisit);
    }
    // Output 7 carries the PDF's byte count, and the bytes themselves go back as the call's stream
    // result.
    c.cik(7, Value::int64(pdf.size()));
    c.sonuc(Value::stream(pdf));
}
