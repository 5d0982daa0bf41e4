// The order a customer has just sent: its number, and the order as a printable A4 PDF.
#include "dealer/methods/pdfsayfa.h"
#include "dealer/store/satirlar.h"
#include "dealer/store/stokbandi.h"
#include "dealer/methods/yontemler.h"
#include "dealer/store/fiyat.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace dealer;
using protocol::Value;

namespace {

// Rounds through Yuvarla, then prints two decimals in Turkish form, for example 1234.5 gives
// "1.234,50".
QString tutar(double x) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(Yuvarla(x), 'f', 2); }
QString sayi(double x) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(x, 'f', x == std::floor(x) ? 0 : 2); }

// One printed line of the order, with its amounts already worked out by satirTutari.
struct BelgeSatiri {
    QString kod, adi;
    double miktar = 0, birim = 0, indirim = 0, kdv = 0;
    SatirTutari t;
};

// The order's heading fields, its live lines in id order, and the running totals of those lines.
struct SiparisBelgesi {
    qint64 no = 0;
    QString tarih, saat, cariKod, cariAdi, teslim, kargoCinsi, kargo, veren, not_;
    QVector<BelgeSatiri> satirlar;
    SiparisToplami toplam;
};

// Loads the order only when it belongs to carino, because the WHERE clause also matches s.cari_id.
// It returns false when no such order exists. Lookup names missing from the LEFT JOINs come back
// as empty strings.
bool siparisOku(Veritabani& db, qint64 carino, qint64 no, SiparisBelgesi& b)
{
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT s.tarih, s.saat, c.kod, c.adi, COALESCE(tc.adi, ''), COALESCE(kc.adi, ''), "
                                          "COALESCE(kf.adi, ''), s.veren, s.musteri_notu FROM siparis s "
                                          "JOIN cari c ON c.id = s.cari_id "
                                          "LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id "
                                          "LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id "
                                          "LEFT JOIN kargo_firma kf ON kf.id = s.kargo_firma_id "
                                          "WHERE s.id = ? AND s.cari_id = ?"),
                           {no, carino});
    if (!q.next()) return false;
    b.no = no;
    b.tarih = q.value(0).toString();
    b.saat = q.value(1).toString();
    b.cariKod = q.value(2).toString();
    b.cariAdi = q.value(3).toString();
    b.teslim = q.value(4).toString();
    b.kargoCinsi = q.value(5).toString();
    b.kargo = q.value(6).toString();
    b.veren = q.value(7).toString();
    b.not_ = q.value(8).toString();
    // Releases the heading query's result before the line query runs on the same database.
    q.finish();
    // Lines marked iptal are left out, so they neither print nor count in the totals.
    QSqlQuery l = db.sorgu(QStringLiteral("SELECT COALESCE(st.kod, ''), l.stokadi, l.miktar, l.birimfiyat, l.indirim1, l.indirim2, "
                                          "l.indirim3, l.kdv FROM siparis_satir l LEFT JOIN stok st ON st.id = l.stok_id "
                                          "WHERE l.siparis_id = ? AND l.iptal = 0 ORDER BY l.id"),
                           {no});
    while (l.next()) {
        BelgeSatiri s;
        s.kod = l.value(0).toString();
        s.adi = l.value(1).toString();
        s.miktar = l.value(2).toDouble();
        s.birim = l.value(3).toDouble();
        // Only the first discount is kept for the printed "İnd. %" column; all three still go into
        // the line's amounts below.
        s.indirim = l.value(4).toDouble();
        s.kdv = l.value(7).toDouble();
        // The totals the order detail shows: each line's VAT at its own rate.
        s.t = satirTutari(s.miktar, s.birim, s.indirim, l.value(5).toDouble(), l.value(6).toDouble(), s.kdv);
        // The order totals are the sum of these per-line amounts, not a figure stored with the
        // order.
        b.toplam.ekle(s.t);
        b.satirlar << s;
    }
    return true;
}

// Draws the order into an in-memory PDF and returns its bytes.
QByteArray siparisPdf(Veritabani& db, const SiparisBelgesi& b)
{
    QString bayi = db.tekDeger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'bayi_adi'")).toString().trimmed();
    if (bayi.isEmpty()) bayi = QStringLiteral("Velmor Otomotiv");
    QImage logo;
    const QVariant lv = db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'bayi_logo'"));
    // A logo that fails to load leaves the image null, and the initial badge below is drawn
    // instead.
    if (lv.isValid()) logo.loadFromData(lv.toByteArray());

    QByteArray pdfVeri;
    QBuffer buf(&pdfVeri);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buf);
    // The page is set up before the painter starts, because the painter's viewport gives W and H
    // for all the layout.
    belgeSayfasi(pdf, QStringLiteral("Sipariş %1").arg(b.no));
    QPainter p(&pdf);
    const int W = p.viewport().width(), H = p.viewport().height();
    const QString aile = QStringLiteral("DejaVu Sans");
    const QFont buyuk(aile, 15, QFont::Bold), orta(aile, 9), kalin(aile, 8, QFont::Bold), duz(aile, 8);

    // Columns: code, name (wraps), quantity, unit price, discount, net, VAT rate, VAT.
    const QStringList basliklar = {QStringLiteral("Kod"), QStringLiteral("Açıklama"), QStringLiteral("Miktar"),
                                   QStringLiteral("Birim Fiyat"), QStringLiteral("İnd. %"), QStringLiteral("Net Tutar"),
                                   QStringLiteral("KDV %"), QStringLiteral("KDV")};
    const int n = int(basliklar.size());
    auto hucreler = [](const BelgeSatiri& s) {
        return QStringList{s.kod, s.adi, sayi(s.miktar), tutar(s.birim), sayi(s.indirim), tutar(s.t.netTutar), sayi(s.kdv),
                           tutar(s.t.vergi)};
    };
    // Each column starts as wide as its bold header plus 10 padding and widens to its longest
    // cell. The name column is excluded, since it wraps.
    const QFontMetrics fm(duz, &pdf), kfm(kalin, &pdf);
    QVector<int> gen(n, 0);
    for (int i = 0; i < n; ++i) gen[i] = kfm.horizontalAdvance(basliklar[i]) + 10;
    for (const BelgeSatiri& s : b.satirlar) {
        const QStringList h = hucreler(s);
        for (int i = 0; i < n; ++i)
            if (i != 1) gen[i] = qMax(gen[i], fm.horizontalAdvance(h[i]) + 10);
    }
    int digerleri = 0;
    for (int i = 0; i < n; ++i)
        if (i != 1) digerleri += gen[i];
    // The name column takes what the others leave, but never less than a fifth of the page.
    gen[1] = qMax(W / 5, W - digerleri);
    // For example, with W = 1000, the other columns totalling 900 and a code column of 150, the
    // name column gets 200. Then 1000 - 200 - 750 = 50, so the code column falls to its floor of
    // 125.
    if (digerleri + gen[1] > W) {   // codes so long the name would vanish: the code column gives way and wraps
        gen[0] = qMax(W / 8, W - gen[1] - (digerleri - gen[0]));
    }
    QVector<int> x(n, 0);
    // Each column's left edge is the sum of the widths before it.
    for (int i = 1; i < n; ++i) x[i] = x[i - 1] + gen[i - 1];
    // Code and name read left, numbers right. Any cell may break mid-word, so a long code still
    // fits its column.
    const auto hizasi = [](int i) { return (i <= 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop | Qt::TextWrapAnywhere; };

    int sayfa = 1;
    // Draws the shaded column heading at y and returns the first y below it. The heading repeats
    // at the top of every page.
    auto basHatti = [&](int y) {
        p.setFont(kalin);
        p.fillRect(QRect(0, y, W, 20), QColor(224, 232, 241));
        for (int i = 0; i < n; ++i) p.drawText(QRect(x[i] + 3, y + 3, gen[i] - 6, 16), hizasi(i), basliklar[i]);
        return y + 22;
    };
    // The footer sits in the bottom 16 points: dealer and order number on the left, the page
    // number on the right. It runs before each new page and once at the end.
    auto sayfaAlti = [&] {
        p.setFont(duz);
        p.drawText(QRect(0, H - 16, W, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1 - Sipariş No %2").arg(bayi).arg(b.no));
        p.drawText(QRect(0, H - 16, W, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Sayfa %1").arg(sayfa));
    };

    // The heading: the dealer with his logo, then the order.
    int y = 0;
    const int logoBoy = 48;
    int metinX = 0;
    if (!logo.isNull()) {
        // The logo is fitted into 144 × 48 with its proportions kept, and the heading text starts
        // 12 to its right.
        const QImage k = logo.scaled(logoBoy * 3, logoBoy, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QPoint(0, 0), k);
        metinX = k.width() + 12;
    } else {
        // No logo of the dealer's: his initial in a badge.
        p.setBrush(QColor(31, 78, 121));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRect(0, 0, logoBoy, logoBoy), 8, 8);
        p.setPen(Qt::white);
        p.setFont(QFont(aile, 22, QFont::Bold));
        p.drawText(QRect(0, 0, logoBoy, logoBoy), Qt::AlignCenter, bayi.left(1));
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        metinX = logoBoy + 12;
    }
    p.setFont(buyuk);
    p.drawText(QRect(metinX, 0, W - metinX, 26), Qt::AlignLeft | Qt::AlignVCenter, bayi);
    p.setFont(orta);
    p.drawText(QRect(metinX, 26, W - metinX, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sipariş Formu"));
    p.setFont(buyuk);
    // The order number shares the top line with the dealer's name, right-aligned.
    p.drawText(QRect(0, 0, W, 26), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Sipariş No: %1").arg(b.no));
    y = logoBoy + 14;
    p.drawLine(0, y - 6, W, y - 6);

    // Keeps only the date part stored as yyyy-MM-dd. An unparsable date prints as empty, and the
    // trim below drops the leftover space.
    const QString tarih = QDate::fromString(b.tarih.left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd.MM.yyyy"));
    const QList<QPair<QString, QString>> bilgiler = {
        {QStringLiteral("Cari"), b.cariKod + QStringLiteral(" - ") + b.cariAdi},
        {QStringLiteral("Tarih"), (tarih + QLatin1Char(' ') + b.saat.left(5)).trimmed()},
        {QStringLiteral("Teslim"), b.teslim},
        {QStringLiteral("Kargo Türü"), b.kargoCinsi},
        {QStringLiteral("Kargo"), b.kargo},
        {QStringLiteral("Veren"), b.veren},
    };
    p.setFont(orta);
    const QFontMetrics om(orta, &pdf);
    for (const auto& [ad, deger] : bilgiler) {
        p.setFont(QFont(aile, 9, QFont::Bold));
        p.drawText(QRect(0, y, 110, 18), Qt::AlignLeft | Qt::AlignVCenter, ad + QStringLiteral(":"));
        p.setFont(orta);
        p.drawText(QRect(110, y, W - 110, 18), Qt::AlignLeft | Qt::AlignVCenter, deger);
        y += 18;
    }
    // Windows line ends become single newlines, so the note does not wrap into extra blank lines.
    const QString not_ = QString(b.not_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    if (!not_.isEmpty()) {
        p.setFont(QFont(aile, 9, QFont::Bold));
        p.drawText(QRect(0, y, 110, 18), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Not:"));
        p.setFont(orta);
        // A box 10000 high stands for "no height limit", so r gives the note's full wrapped
        // height.
        const QRect r = om.boundingRect(QRect(110, y, W - 110, 10000), Qt::TextWordWrap | Qt::TextWrapAnywhere, not_);
        const int boy = qMin(r.height(), 200);   // a very long note keeps room for the lines
        p.drawText(QRect(110, y + 1, W - 110, boy), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere, not_);
        y += boy + 4;
    }
    y += 10;

    y = basHatti(y);
    // The totals block is five 18-point rows plus the 8 + 6 gap and rule drawn above them.
    const int altBosluk = 24, toplamBoy = 5 * 18 + 14;
    for (int r = 0; r < b.satirlar.size(); ++r) {
        const QStringList h = hucreler(b.satirlar[r]);
        // A row is as tall as its tallest wrapped cell plus 4, with a minimum of 16.
        int boy = 16;
        for (int i = 0; i < n; ++i)
            boy = qMax(boy, fm.boundingRect(QRect(0, 0, gen[i] - 6, 10000), hizasi(i), h[i]).height() + 4);
        // A row that would reach into the footer goes to a new page, under a repeated column
        // heading.
        if (y + boy > H - altBosluk) {
            sayfaAlti();
            pdf.newPage();
            ++sayfa;
            y = basHatti(0);
        }
        p.setFont(duz);
        if (r % 2) p.fillRect(QRect(0, y, W, boy), QColor(237, 245, 255));
        for (int i = 0; i < n; ++i) p.drawText(QRect(x[i] + 3, y + 2, gen[i] - 6, boy - 2), hizasi(i), h[i]);
        y += boy;
    }
    // The totals block is moved whole to a new page rather than split.
    if (y + toplamBoy > H - altBosluk) {
        sayfaAlti();
        pdf.newPage();
        ++sayfa;
        y = 0;
    }
    y += 8;
    p.drawLine(W / 2, y, W, y);
    y += 6;
    const QList<QPair<QString, double>> toplamlar = {
        {QStringLiteral("Toplam:"), b.toplam.toplam}, {QStringLiteral("İndirim Toplam:"), b.toplam.indirim},
        {QStringLiteral("Ara Toplam:"), b.toplam.net()}, {QStringLiteral("Vergi:"), b.toplam.vergi()},
        {QStringLiteral("Genel Toplam:"), b.toplam.genel()}};
    for (int i = 0; i < toplamlar.size(); ++i) {
        // Only the last row, the grand total, is set large and bold.
        p.setFont(i == toplamlar.size() - 1 ? QFont(aile, 10, QFont::Bold) : orta);
        p.drawText(QRect(W / 2, y, W / 4, 18), Qt::AlignLeft | Qt::AlignVCenter, toplamlar[i].first);
        p.drawText(QRect(W / 2 + W / 4, y, W / 4, 18), Qt::AlignRight | Qt::AlignVCenter, tutar(toplamlar[i].second));
        y += 18;
    }
    sayfaAlti();
    // Ending the painter finishes the PDF into the buffer, so the bytes are complete before they
    // are returned.
    p.end();
    buf.close();
    return pdfVeri;
}

} // namespace

// The newest order of carino that the caller (verenid) placed: the order "Gönder" has just made.
MIVO_YONTEM(SonSiparisNo)
{
    // With no order from this customer by this caller, MAX gives NULL and the result is 0.
    const QVariant v = c.db.tekDeger(QStringLiteral("SELECT MAX(id) FROM siparis WHERE cari_id = ? AND veren_id = ?"),
                                     {c.tam("carino"), c.tam("verenid")});
    c.sonuc(Value::int32(v.isValid() && !v.isNull() ? v.toInt() : 0));
}

MIVO_YONTEM(SiparisPdfVer)
{
    SiparisBelgesi b;
    // A missing order and an order of another customer give the same error, because siparisOku
    // matches on both ids.
    if (c.tam("carino") <= 0 || !siparisOku(c.db, c.tam("carino"), c.tam("idnosu"), b))
        throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("Sipariş bulunamadı: %1").arg(c.tam("idnosu")));
    const QByteArray pdf = siparisPdf(c.db, b);
    // The PDF's byte length goes out through c.cik with index 2, and the stream itself is the
    // result.
    c.cik(2, Value::int64(pdf.size()));
    c.sonuc(Value::stream(pdf));
}

// For each "STOKNO;MIKTAR" line: the stock's band, and whether the quantity can come from stock.
MIVO_YONTEM(StokUygunlukVer)
{
    TabloYapici y({kInt("SATIR"), kInt("STOKNO"), kDbl("MIKTAR"), kStr("STOKBANDI", 30), kInt("YETERSIZ")});
    // Empty lines are dropped, so SATIR and the error number count only the non-empty lines.
    const QStringList satirlar = c.metin("satirlar").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (satirlar.size() > 10000) throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("En çok 10.000 satır"));
    int i = 0;
    for (const QString& s : satirlar) {
        const QStringList a = s.trimmed().split(QLatin1Char(';'));
        bool ok1 = false, ok2 = false;
        const qint64 stokno = a.value(0).toLongLong(&ok1);
        const double miktar = a.value(1).toDouble(&ok2);
        if (a.size() != 2 || !ok1 || !ok2 || !std::isfinite(miktar))
            throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("Geçersiz satır: %1").arg(i + 1));
        HazirSorgu q = c.db.hazir(QStringLiteral("SELECT durum, kalan, tedarikgun FROM stok WHERE id = ?"), {stokno});
        // An unknown stock id adds no row. SATIR keeps the line's position, so the caller can
        // still match the rows that do come back.
        if (q.next()) {
            const int durum = int(q.tam(0));
            const double kalan = q.ondalik(1);
            y.satir({i, stokno, miktar, stokBandi(durum, kalan, int(q.tam(2))), stokYetersiz(durum, kalan, miktar) ? 1 : 0});
        }
        ++i;
    }
    c.tablo(y.tablo());
}
