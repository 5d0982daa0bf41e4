// Reports made on the server as PDF files with the customer's figures.
#include "satirlar.h"
#include "yontemler.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <mutex>

using namespace dealer;
using protocol::Value;

namespace {

// A plain tabular PDF: a title block, then rows in columns, page breaks as needed.
class PdfRapor {
public:
    // The PDF is written into the caller's array through buf_. The bytes are complete only after
    // bitir() ends the painter and drops the writer, which happens at the latest in the
    // destructor.
    explicit PdfRapor(QByteArray& hedef) : buf_(&hedef)
    {
        buf_.open(QIODevice::WriteOnly);
        pdf_ = std::make_unique<QPdfWriter>(&buf_);
        pdf_->setPageSize(QPageSize(QPageSize::A4));
        // At 96 units per inch, an A4 page inside 12 mm margins gives a viewport of roughly 703 by
        // 1031 units. All positions below are in these units.
        pdf_->setResolution(96);
        pdf_->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf_->setCreator(QStringLiteral("mivo-server"));
        p_.begin(pdf_.get());
        // The page size is read once here. Column widths and the page-break test use these values
        // from then on.
        genislik_ = p_.viewport().width();
        yukseklik_ = p_.viewport().height();
    }
    // Because of this call, leaving the scope flushes the PDF even when a report function throws
    // part way.
    ~PdfRapor() { bitir(); }

    // Draws at the current y_. The title advances 34 units, each line under it 16, and 10 more
    // follow, so a title with two lines leaves y_ at 76.
    void baslik(const QString& ust, const QStringList& satirlar)
    {
        // This is the PDF's document title in its metadata, not text on the page.
        pdf_->setTitle(ust);
        QFont f(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        p_.setFont(f);
        p_.drawText(QRect(0, y_, genislik_, 30), Qt::AlignLeft | Qt::AlignVCenter, ust);
        y_ += 34;
        p_.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        for (const QString& s : satirlar) {
            p_.drawText(QRect(0, y_, genislik_, 16), Qt::AlignLeft | Qt::AlignVCenter, s);
            y_ += 16;
        }
        y_ += 10;
    }

    // Column widths are shares of the page width. With {12, 20, 16, 14, 14, 14} the total is 90,
    // and the first column is 703*12/90 = 93 by integer division. The widths can therefore fall a
    // few units short of the full width. qMax guards against an empty or all-zero list.
    void sutunlar(const QStringList& adlar, const QVector<int>& oranlar, const QVector<bool>& sag)
    {
        adlar_ = adlar;
        // sag_ is read with value(i), so a column without an entry is aligned left.
        sag_ = sag;
        int top = 0;
        for (int o : oranlar) top += o;
        int x = 0;
        xs_.clear();
        ws_.clear();
        for (int o : oranlar) {
            xs_ << x;
            ws_ << genislik_ * o / qMax(1, top);
            x += ws_.last();
        }
        // The header row is drawn at once and again at the top of every new page.
        basliklariCiz();
    }

    void satir(const QStringList& hucreler, bool kalin = false)
    {
        // If a 16-unit row would pass the bottom, a new page starts at y_ 0 with the header
        // repeated.
        if (y_ + 16 > yukseklik_) {
            pdf_->newPage();
            y_ = 0;
            basliklariCiz();
        }
        p_.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, kalin ? QFont::Bold : QFont::Normal));
        // Cells beyond the defined columns are dropped. Text is inset 2 units on each side and
        // elided with an ellipsis to fit.
        for (int i = 0; i < hucreler.size() && i < xs_.size(); ++i)
            p_.drawText(QRect(xs_[i] + 2, y_, ws_[i] - 4, 16),
                        (sag_.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                        p_.fontMetrics().elidedText(hucreler[i], Qt::ElideRight, ws_[i] - 4));
        y_ += 16;
    }

    // The method can be called twice: the isActive test and the reset of an already empty pointer
    // make the destructor's call harmless after an explicit one. The painter must end before the
    // writer goes, and the writer before the buffer closes.
    void bitir()
    {
        if (p_.isActive()) p_.end();
        pdf_.reset();
        buf_.close();
    }

private:
    void basliklariCiz()
    {
        // Before sutunlar() there are no column names, so a page break draws no header.
        if (adlar_.isEmpty()) return;
        p_.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
        // The header band is 18 units high and y_ advances 20, which leaves a 2-unit gap above the
        // first row.
        p_.fillRect(QRect(0, y_, genislik_, 18), QColor(224, 232, 241));
        for (int i = 0; i < adlar_.size(); ++i)
            p_.drawText(QRect(xs_[i] + 2, y_, ws_[i] - 4, 18),
                        (sag_.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                        p_.fontMetrics().elidedText(adlar_[i], Qt::ElideRight, ws_[i] - 4));
        y_ += 20;
    }

    // buf_ is declared before pdf_, so it exists when the constructor hands its address to the
    // writer.
    QBuffer buf_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter p_;
    int genislik_ = 0, yukseklik_ = 0, y_ = 0;
    QStringList adlar_;
    QVector<bool> sag_;
    QVector<int> xs_, ws_;
};

// The representative a report is limited to: a type-1 account sees his own customers only,
// whatever the request names. 0 = no limit.
qint64 temsilciKisiti(Veritabani& db, int idno)
{
    // An id of 0 or below means no account, and so no limit. COALESCE makes a type-1 account
    // without a representative give 0 as well.
    if (idno <= 0) return 0;
    return db.tekDeger(QStringLiteral("SELECT COALESCE(satici_id, 0) FROM hesap WHERE id = ? AND musteritipi = 1"), {idno})
        .toLongLong();
}

// A representative named in a request: by a type-1 account's user name (what the client sends)
// or by his own name, letter case aside (user names are typed in capitals). 0 = none.
qint64 temsilciBul(Veritabani& db, const QString& ad)
{
    // Turkish upper-casing maps "i" to "İ", so "ali" becomes "ALİ" and matches a user name typed
    // in capitals.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString aranan = tr.toUpper(ad.trimmed());
    if (aranan.isEmpty()) return 0;
    // Account user names are tried first, so one wins over a representative with the same name.
    // Without ORDER BY, which of several equal names matches is up to the database.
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

// Rounds with the client's rule, then formats the Turkish way: 1234.5 becomes "1.234,50".
QString tl(double x) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(Yuvarla(x), 'f', 2); }
// Only the first 10 characters are parsed, so a time after the date is ignored. A text that does
// not parse gives an empty cell.
QString tarihMetni(const QString& iso) { return QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd.MM.yyyy")); }

// Customer summary (6, carino > 0): the statement up to the date, open balances, last orders.
void cariOzeti(Veritabani& db, PdfRapor& r, qint64 carino, const QString& satici, const QDate& tarih, qint64 kisit)
{
    QSqlQuery c = db.sorgu(QStringLiteral("SELECT kod, adi, il, ilce, tel1, vergidairesi, vergino, COALESCE(satici_id, 0) "
                                          "FROM cari WHERE id = ?"), {carino});
    // A limited account asking for another representative's customer gets the same error as for an
    // unknown number.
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
    // Ordering by date and then id keeps the running balance in entry order.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT tarih, turadi, evrakno, borc, alacak FROM cari_hareket WHERE cari_id = ? "
                                          "AND tarih <= ? ORDER BY tarih, id"),
                           {carino, t});
    // b sums the debits and a the credits, and each row shows b - a. A debit of 100 followed by a
    // credit of 40 shows 100, then 60.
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
    // A limit from the account always wins. Otherwise any text but "." is looked up as a
    // representative.
    if (!temsilci && satici != QLatin1String(".")) temsilci = temsilciBul(db, satici);
    const bool hepsi = !kisit && satici == QLatin1String(".");
    // If the representative's name cannot be found, the heading shows the text as it was sent.
    QString baslik = hepsi ? QStringLiteral("Tümü") : temsilciAdi(db, temsilci);
    if (baslik.isEmpty()) baslik = satici;
    r.baslik(QStringLiteral("Cari Toplu Alacak Vadeleri"),
             {QStringLiteral("Temsilci: %1   Tarih: %2").arg(baslik, tarih.toString(QStringLiteral("dd.MM.yyyy")))});
    r.sutunlar({QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"), QStringLiteral("Vade"), QStringLiteral("Bakiye"),
                QStringLiteral("Vadesi Geçen"), QStringLiteral("Vadesi Gelmemiş")},
               {11, 30, 7, 16, 18, 18}, {false, false, true, true, true, true});
    QString sql = QStringLiteral("SELECT c.id, c.kod, c.adi, c.vade FROM cari c");
    QVariantList p;
    if (!hepsi) { sql += QStringLiteral(" WHERE c.satici_id = ?"); p << temsilci; }   // an unknown name lists nobody
    QSqlQuery q = db.sorgu(sql + QStringLiteral(" ORDER BY c.adi"), p);
    struct C { qint64 id; QString kod, adi; int vade; };
    QVector<C> cariler;
    while (q.next()) cariler.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    double tb = 0, tg = 0, tn = 0;
    const QString t = tarih.toString(QStringLiteral("yyyy-MM-dd"));
    for (const C& c : cariler) {
        // Debits whose due date is past count as overdue, paid first by the credits.
        QSqlQuery h = db.sorgu(QStringLiteral("SELECT tarih, vade, borc, alacak FROM cari_hareket WHERE cari_id = ? AND tarih <= ?"),
                               {c.id, t});
        double gecen = 0, gelmemis = 0, alacak = 0;
        while (h.next()) {
            alacak += h.value(3).toDouble();
            const double borc = h.value(2).toDouble();
            if (borc <= 0) continue;
            // The due date is the entry date plus the entry's own term when that is positive, else
            // the customer's default term. With a 30-day default, a debit without its own term
            // falls due 30 days after its date.
            const QDate vade = QDate::fromString(h.value(0).toString().left(10), QStringLiteral("yyyy-MM-dd"))
                                   .addDays(h.value(1).toInt() > 0 ? h.value(1).toInt() : c.vade);
            (vade < tarih ? gecen : gelmemis) += borc;
        }
        // Credits pay the overdue debits first and the rest pays those not yet due. With 300
        // overdue, 200 not due and 350 credits: g = 0, 50 is left over, n = 150 and bak = 150.
        double kalanAlacak = alacak;
        const double g = qMax(0.0, gecen - kalanAlacak);
        kalanAlacak = qMax(0.0, kalanAlacak - gecen);
        const double n = qMax(0.0, gelmemis - kalanAlacak);
        // bak can be negative (a credit balance) while g and n are both 0.
        const double bak = gecen + gelmemis - alacak;
        // A customer whose balance is under half a kuruş and who has nothing open is left out,
        // including from the totals.
        if (qAbs(bak) < 0.005 && g == 0 && n == 0) continue;
        tb += bak; tg += g; tn += n;
        r.satir({c.kod, c.adi, QString::number(c.vade), tl(bak), tl(g), tl(n)});
    }
    r.satir({QString(), QStringLiteral("TOPLAM"), QString(), tl(tb), tl(tg), tl(tn)}, true);
}

// Purchases and sales of a customer between two dates, by stock (7).
void alisSatis(Veritabani& db, PdfRapor& r, qint64 carino, const QString& satici, const QDate& d1, const QDate& d2,
               qint64 kisit)
{
    // The lookup comes back empty for carino 0, and then the heading reads "(tüm cariler)".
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
    // The customer filter and the representative limit can apply together.
    if (carino > 0) { sql += QStringLiteral(" AND h.cari_id = ?"); p << carino; }
    if (kisit) { sql += QStringLiteral(" AND h.cari_id IN (SELECT id FROM cari WHERE satici_id = ?)"); p << kisit; }
    struct Stok { QString kod, adi; double sm = 0, st = 0, im = 0, it = 0; };
    QVector<Stok> stoklar;
    QHash<QString, int> yer;
    QSqlQuery q = db.sorgu(sql + QStringLiteral(" ORDER BY f.id"), p);
    while (q.next()) {
        // Lines are grouped by code and name together. The NUL between them keeps "AB"+"C" apart
        // from "A"+"BC".
        const QString anahtar = q.value(0).toString() + QChar(0) + q.value(1).toString();
        auto it = yer.find(anahtar);
        if (it == yer.end()) {
            it = yer.insert(anahtar, int(stoklar.size()));
            stoklar.push_back({q.value(0).toString(), q.value(1).toString()});
        }
        Stok& s = stoklar[*it];
        const double m = q.value(4).toDouble();
        // This takes the line's net amount as satirTutari gives it from the quantity, the unit
        // price, the two discounts and the VAT rate.
        const double net = satirTutari(m, q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(), 0,
                                       q.value(8).toDouble()).netTutar;
        // A line counts as a sale when its entry is a debit and as a return when it is a credit.
        // Each sum is rounded at every step.
        if (q.value(2).toBool()) { s.sm += m; s.st = Yuvarla(s.st + net); }
        if (q.value(3).toBool()) { s.im += m; s.it = Yuvarla(s.it + net); }
    }
    // Stocks are sorted by sales amount, largest first. The stable sort keeps ties in the order
    // they first appeared by line id.
    std::stable_sort(stoklar.begin(), stoklar.end(), [](const Stok& a, const Stok& b) { return a.st > b.st; });
    // Only the 2000 largest sellers are listed, and the totals below cover only those.
    if (stoklar.size() > 2000) stoklar.resize(2000);
    double sm = 0, st = 0, im = 0, it = 0;
    for (const Stok& s : stoklar) {
        sm += s.sm; st = Yuvarla(st + s.st); im += s.im; it = Yuvarla(it + s.it);
        r.satir({s.kod, s.adi, QString::number(s.sm), tl(s.st), QString::number(s.im), tl(s.it)});
    }
    r.satir({QString(), QStringLiteral("TOPLAM"), QString::number(sm), tl(st), QString::number(im), tl(it)}, true);
}

} // namespace

// Parameters are read by position: 0 the report, 2 the account, 3 the customer, 4 the
// representative text, 5 and 6 day numbers. Output 7 gets the PDF's byte count, and the result is
// the PDF itself.
MIVO_YONTEM(RaporGetir)
{
    const int no = c.tam(0);
    const qint64 carino = c.tam(3);
    const QString satici = c.metin(4);
    QDate d1 = gunSayisindan(c.ondalik(5)), d2 = gunSayisindan(c.ondalik(6));
    // A missing start becomes today, a missing end becomes the start, and a reversed pair is
    // swapped. Report 6 uses only the start date.
    if (!d1.isValid()) d1 = QDate::currentDate();
    if (!d2.isValid()) d2 = d1;
    if (d2 < d1) std::swap(d1, d2);
    // An unknown report number is rejected before any PDF is begun.
    if (no != 6 && no != 7) throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("Rapor bulunamadı: %1").arg(no));
    QByteArray pdf;
    {
        PdfRapor r(pdf);
        const qint64 kisit = temsilciKisiti(c.db, c.tam(2));
        if (no == 6 && carino > 0) cariOzeti(c.db, r, carino, satici, d1, kisit);
        else if (no == 6) alacakVadeleri(c.db, r, satici, d1, kisit);
        else alisSatis(c.db, r, carino, satici, d1, d2, kisit);
    }
    c.cik(7, Value::int64(pdf.size()));
    c.sonuc(Value::stream(pdf));
}
