/*
 * Shared helpers for the announcement and main windows. They decode hexadecimal picture text,
 * classify an action text, read the start-up counters with half-to-even rounding, and draw two
 * fixed images. The images are the supplier logo strip and a placeholder header banner. The
 * functions share no state and can be called in any order.
 */
#include "icerik.h"
#include "controls/skin.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace mivo {

namespace {

// Returns -1 for anything that is not a hexadecimal digit, so the caller can reject it.
int hexDegeri(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

// Walks the text two characters at a time. For example, "1A2" gives 0x1A, then the lone "2" gives
// 0x02. Empty text gives empty bytes. The error carries the 1-based position of the pair's first
// character, so "1G" reports position 1.
QByteArray HexCoz(const QString& metin)
{
    QByteArray out;
    out.reserve(metin.size() / 2 + 1);
    for (qsizetype i = 0; i < metin.size(); i += 2) {
        const int a = hexDegeri(metin[i]);
        // For a lone last digit, b is 0, so only a is checked.
        const int b = i + 1 < metin.size() ? hexDegeri(metin[i + 1]) : 0;
        if (a < 0 || b < 0)
            throw std::invalid_argument("Resim metni onaltılık değil (konum " + std::to_string(i + 1) + ")");
        // A lone last digit is a value of its own, not a high nibble.
        out.append(char(i + 1 < metin.size() ? a * 16 + b : a));
    }
    return out;
}

// A tag with a stray blank, such as " #KAMPANYA#", is not blank and not an exact match, so it
// becomes Arama on that text.
DuyuruEylemi EylemTuru(const QString& arama)
{
    if (arama.trimmed().isEmpty()) return DuyuruEylemi::Yok;
    if (arama == QStringLiteral("#KAMPANYA#")) return DuyuruEylemi::Kampanya;
    if (arama == QStringLiteral("#YENİ#")) return DuyuruEylemi::Yeni;
    return DuyuruEylemi::Arama;
}

int BalonYuvarla(double x)
{
    if (!std::isfinite(x)) return 0;
    // For example, 2.5 rounds to 2 and 3.5 rounds to 4.
    const double r = std::nearbyint(x);   // the default mode rounds a half to the even neighbour
    // Values beyond the int range are clamped, not wrapped; NaN and infinities gave 0 above.
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

bool BalonlariOku(const protocol::RowSet& rs, Balonlar& b)
{
    bool okundu = false;
    // Each qualifying row overwrites all four counters. Column 3 is never read.
    for (const auto& satir : rs.rows) {
        if (satir.size() < 5) continue;
        b.sepet = satir[0].toInt();
        b.yeni = satir[1].toInt();
        b.kampanya = satir[2].toInt();
        b.bakiye = BalonYuvarla(satir[4].toDouble());
        okundu = true;
    }
    return okundu;
}

QImage LogoSeridi()
{
    // Supplier marks drawn in their own colours and shapes, one after the other.
    struct Logo {
        const char* ad;
        QRgb zemin, yazi;
        int sekil;   // 0 oval, 1 rounded box, 2 slanted band, 3 plain lettering
    };
    static const Logo logolar[] = {
        {"FRENTEK", 0xC8102E, 0xFFFFFF, 0}, {"SÜSPANSİYON+", 0x0B3D91, 0xFFD100, 1}, {"DEBRİYAJ PRO", 0x222222, 0xF2A900, 2},
        {"FİLTRAX", 0x00843D, 0xFFFFFF, 1}, {"MOTORLINE", 0xFFFFFF, 0x1D428A, 3},   {"AKSTEK", 0xE35205, 0xFFFFFF, 0},
        {"ROTORSAN", 0x5B2C83, 0xFFFFFF, 2}, {"KAYIŞ-SET", 0x006BA6, 0xFFFFFF, 1},  {"ELEKTROMAX", 0xFFFFFF, 0xC8102E, 3},
        {"RADYATÖRK", 0x009CA6, 0xFFFFFF, 0}, {"CONTA-TR", 0x3A3A3A, 0xFFFFFF, 1},  {"AMORTEKS", 0xFFD100, 0x111111, 2},
        {"BUJİTEK", 0x8A1538, 0xFFFFFF, 0},  {"YAĞMATİK", 0xFFFFFF, 0x00843D, 3},
    };
    constexpr int W = 5000, H = 100;
    QImage im(W, H, QImage::Format_RGB32);
    im.fill(QColor(212, 225, 242));
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int n = int(std::size(logolar));
    // The width is split evenly over the 14 marks, about 357 px each. Each box is inset 12 px on
    // both sides, at top 20 with height 60.
    const double adim = double(W) / n;
    for (int i = 0; i < n; ++i) {
        const Logo& l = logolar[i];
        const QRectF kutu(i * adim + 12, 20, adim - 24, 60);   // the band shows the middle 72 pixels
        const QColor zemin = QColor::fromRgb(l.zemin), yazi = QColor::fromRgb(l.yazi);
        p.setPen(QPen(QColor(60, 60, 60, 90), 1.5));
        QPainterPath yol;
        switch (l.sekil) {
        case 0: yol.addEllipse(kutu); break;
        case 1: yol.addRoundedRect(kutu, 12, 12); break;
        // A band slanted by 22 px: the top edge starts 22 px in from the left, and the bottom edge
        // ends 22 px short of the right.
        case 2:
            yol.moveTo(kutu.left() + 22, kutu.top());
            yol.lineTo(kutu.right(), kutu.top());
            yol.lineTo(kutu.right() - 22, kutu.bottom());
            yol.lineTo(kutu.left(), kutu.bottom());
            yol.closeSubpath();
            break;
        default: yol.addRect(kutu); break;
        }
        // Plain lettering gets a white fill outlined in its text colour. The other shapes get a
        // vertical gradient of their background colour, outlined by the grey pen set above.
        if (l.sekil == 3) {
            p.setBrush(Qt::white);
            p.setPen(QPen(yazi, 3));
        } else {
            QLinearGradient g(kutu.topLeft(), kutu.bottomLeft());
            g.setColorAt(0, zemin.lighter(125));
            g.setColorAt(1, zemin.darker(115));
            p.setBrush(g);
        }
        p.drawPath(yol);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setItalic(l.sekil == 2);
        f.setPixelSize(26);
        // Shrinks from 26 px, one pixel at a time, until the name fits 36 px narrower than the box
        // or the size reaches 12.
        while (f.pixelSize() > 12 && QFontMetrics(f).horizontalAdvance(QString::fromUtf8(l.ad)) > kutu.width() - 36)
            f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
        p.setPen(yazi);
        p.drawText(kutu, Qt::AlignCenter, QString::fromUtf8(l.ad));
    }
    p.end();
    return im;
}

QImage TasarimBanneri()
{
    QImage im(405, 70, QImage::Format_RGB32);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 405, 70);
    g.setColorAt(0, QColor(30, 64, 120));
    g.setColorAt(1, QColor(70, 120, 185));
    // The gradient covers the whole image, so the unfilled image needs no clearing first.
    p.fillRect(im.rect(), g);
    p.setFont(PikselYazi("DejaVu Sans", 30, true));
    p.setPen(Qt::white);
    p.drawText(QRect(16, 0, 389, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MİVO"));
    p.setFont(PikselYazi("DejaVu Sans", 13));
    p.setPen(QColor(220, 232, 248));
    p.drawText(QRect(16, 40, 389, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Otomotiv Online Sipariş"));
    p.end();
    return im;
}

} // namespace mivo
