/*
 * Paints and edits the grid's cells through one delegate class per cell kind, which DelegeOlustur
 * picks from a column's HucreTuru. Every kind shares THucreDelegate::paint. First arkaPlan fills
 * the background and picks the text colour, then the kind's icerik draws the content inside the
 * cell inset by 3 px sideways and 1 px vertically, and an optional dotted focus frame is drawn
 * last. The text-fitting test in yerlesim chooses between one line, wrapped lines and an elided
 * line. MetinSigar runs the same test for the tooltip decision, so a tooltip appears when the
 * painted text is cut. Edits go through the model's setData and are announced with the grid's
 * DegerDegisti signal; button clicks are announced with DugmeTiklandi.
 */
#include "hucreler.h"

#include <QSpinBox>

#include "server/memtablemodel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>
#include <QHelpEvent>
#include <QToolTip>

namespace mivo {

// Strips at most one currency suffix, then accepts only digits, separators, signs and spaces, and
// needs at least one digit. For example "1.588,67 TL" gives true, while "12a" and "-" give false.
// The suffix includes its space, so "5TL" gives false.
bool SayiMetniMi(const QString& metin)
{
    // An amount with its currency ("1.588,67 TL", "92,30 $") reads as a number too.
    QStringView t(metin);
    for (const char* para : {" TL", " $", " \u20ac", " USD", " EUR"}) {
        const QString p = QString::fromUtf8(para);
        if (t.endsWith(p)) { t.chop(p.size()); break; }
    }
    bool rakam = false;
    for (const QChar c : t) {
        if (c.isDigit()) rakam = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-') && c != QLatin1Char('+')
                 && c != QLatin1Char(' ') && c != QChar(0x00A0) && c != QChar(0x202F))
            return false;
    }
    return rakam;
}

namespace {

enum class Yerlesim { TekSatir, Sarili, Kesik };

Yerlesim yerlesim(const QFontMetrics& fm, const QRect& r, Qt::Alignment a, const QString& t, bool sarilabilir)
{
    // Text containing a newline never counts as a single line, even when it is short.
    if (fm.horizontalAdvance(t) <= r.width() && !t.contains(QLatin1Char('\n'))) return Yerlesim::TekSatir;
    // Numbers are never wrapped, so an amount is not split across lines.
    if (sarilabilir && !SayiMetniMi(t)) {
        // Wrapped only when no word is wider than the cell and every line fits its height.
        static const QRegularExpression bosluk(QStringLiteral("\\s+"));
        // A word wider than the cell cannot wrap cleanly, so the text is elided instead.
        for (const QString& k : t.split(bosluk, Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(k) > r.width()) return Yerlesim::Kesik;
        // The height check uses the same alignment and wrap flag as the drawing call, so a wrapped
        // text that passes is drawn without clipping.
        if (fm.boundingRect(r, int(a) | Qt::TextWordWrap, t).height() <= r.height()) return Yerlesim::Sarili;
    }
    return Yerlesim::Kesik;
}

} // namespace

bool MetinSigar(const QFontMetrics& fm, const QRect& r, const QString& t, bool sarilabilir)
{
    // Empty text always fits. Horizontal alignment does not change the fit, so left alignment is
    // used.
    return t.isEmpty() || yerlesim(fm, r, Qt::AlignLeft | Qt::AlignVCenter, t, sarilabilir) != Yerlesim::Kesik;
}

void MetniSigdirCiz(QPainter* p, const QRect& r, Qt::Alignment a, const QString& t, bool sarilabilir)
{
    if (t.isEmpty() || r.width() <= 0) return;
    const QFontMetrics fm = p->fontMetrics();
    // Single-line drawing keeps the horizontal alignment but always centres vertically; only
    // wrapped text uses the caller's full alignment.
    const Qt::Alignment tek = (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    switch (yerlesim(fm, r, a, t, sarilabilir)) {
    case Yerlesim::TekSatir: p->drawText(r, int(tek) | Qt::TextSingleLine, t); return;
    case Yerlesim::Sarili: p->drawText(r, int(a) | Qt::TextWordWrap, t); return;
    case Yerlesim::Kesik: break;
    }
    QString tekSatir = t;
    // Newlines become spaces so the elided line shows the start of the text, cut at the cell's
    // width.
    tekSatir.replace(QLatin1Char('\n'), QLatin1Char(' '));
    p->drawText(r, int(tek) | Qt::TextSingleLine, fm.elidedText(tekSatir, Qt::ElideRight, r.width()));
}

THucreDelegate::THucreDelegate(TGridView* g, int kolon, QObject* parent)
    : QStyledItemDelegate(parent), g_(g), kolon_(kolon) {}

QWidget* THucreDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    const TGridKolon& k = kolon();
    // Returning no editor keeps the cell from being edited: the grid or column is read-only, the
    // grid is disabled, or the kind is not Metin or Etiket.
    if (g_->Ayarlar().SaltOkunur || k.SaltOkunur || !g_->isEnabled()
        || (k.Tur != HucreTuru::Metin && k.Tur != HucreTuru::Etiket))
        return nullptr;
    // Columns with an integer range edit in a frameless spin box limited to that range.
    if (k.TamSayiAraligi) {
        auto* s = new QSpinBox(parent);
        s->setRange(k.TamSayiAraligi->first, k.TamSayiAraligi->second);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        s->setFrame(false);
        return s;
    }
    return QStyledItemDelegate::createEditor(parent, o, i);
}

void THucreDelegate::setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const
{
    // The old raw value is read before writing so an edit that changes nothing raises no signal.
    const QVariant eski = i.data(HamDegerRole);
    if (auto* s = qobject_cast<QSpinBox*>(editor)) {
        // This applies text typed in the spin box but not yet taken as its value.
        s->interpretText();
        // An equal value skips the write and the signal; a cell with no value is always written.
        if (eski.isValid() && eski.toDouble() == s->value()) return;
        if (m->setData(i, s->value(), Qt::EditRole)) emit g_->DegerDegisti(i.row(), kolon_);
        return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
    // The signal fires only when the raw value really differs after the write.
    if (i.data(HamDegerRole) != eski) emit g_->DegerDegisti(i.row(), kolon_);
}

Qt::Alignment THucreDelegate::hizalama(const QModelIndex& i) const
{
    // The column's alignment overrides the model's; with neither set, text is left-aligned and
    // centred vertically.
    if (kolon().Hizalama) return *kolon().Hizalama;
    const QVariant a = i.data(Qt::TextAlignmentRole);
    if (a.isValid()) return Qt::Alignment(a.toInt());
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void THucreDelegate::arkaPlan(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i, QColor& yazi) const
{
    const QPalette& pal = o.palette;
    QColor arka = pal.color(QPalette::Base);
    // satirRenkleri may replace the base colour per row; a selected cell overrides it with the
    // active or inactive highlight.
    g_->satirRenkleri(i.row(), arka);
    yazi = pal.color(QPalette::Text);
    if (o.state & QStyle::State_Selected) {
        arka = pal.color(o.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
        yazi = pal.color(QPalette::HighlightedText);
    }
    // Disabled text is greyed after the selection colours are chosen, so even a selected row in a
    // disabled grid looks disabled.
    if (!(o.state & QStyle::State_Enabled)) yazi = pal.color(QPalette::Disabled, QPalette::Text);
    p->fillRect(o.rect, arka);
}

void THucreDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    QColor yazi;
    arkaPlan(p, o, i, yazi);
    // Saving and restoring around the clip and font keeps them from affecting the focus frame and
    // other cells.
    p->save();
    p->setClipRect(o.rect);
    p->setFont(o.font);
    // The helpEvent tooltip test uses the same inset, so it judges the same rectangle that is
    // drawn.
    icerik(p, o.rect.adjusted(3, 1, -3, -1), i, yazi);
    p->restore();
    // The dotted frame uses the text colour, so it stays visible on a highlighted row.
    if (g_->Ayarlar().OdakCercevesi && (o.state & QStyle::State_HasFocus)) {
        p->save();
        QPen pen(yazi, 1, Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(o.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
}

bool THucreDelegate::helpEvent(QHelpEvent* e, QAbstractItemView* v, const QStyleOptionViewItem& o, const QModelIndex& i)
{
    if (e->type() != QEvent::ToolTip || !i.isValid()) return QStyledItemDelegate::helpEvent(e, v, o, i);
    // A cut text shows whole under the mouse; a text that fits needs no tooltip.
    const HucreTuru tur = kolon().Tur;
    const QString t = i.data(Qt::DisplayRole).toString();
    const bool metin = tur == HucreTuru::Metin || tur == HucreTuru::Etiket;
    // Only text kinds get tooltips, and only Metin may wrap, matching how each is painted.
    // Returning true after hiding removes a stale tooltip from a neighbouring cell.
    if (!metin || t.isEmpty() || MetinSigar(QFontMetrics(o.font), o.rect.adjusted(3, 1, -3, -1), t, tur == HucreTuru::Metin)) {
        QToolTip::hideText();
        return true;
    }
    // The text is escaped so markup-like content shows literally; the tooltip closes when the
    // mouse leaves the cell's rectangle.
    QToolTip::showText(e->globalPos(), t.toHtmlEscaped(), v->viewport(), o.rect);
    return true;
}

QSize THucreDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    const QString t = i.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(o.font);
    // The hint is sized for one unwrapped line plus padding.
    return QSize(fm.horizontalAdvance(t) + 10, fm.height() + 4);
}

void THucreDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const
{
    p->setPen(yazi);
    // The base kind draws one line, elided when too long.
    MetniSigdirCiz(p, r, hizalama(i), i.data(Qt::DisplayRole).toString(), false);
}

void TMetinDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const
{
    const QString t = i.data(Qt::DisplayRole).toString();
    if (t.isEmpty()) return;
    p->setPen(yazi);
    Qt::Alignment a = hizalama(i);
    a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    // Metin text wraps when it can, otherwise it is elided on one line.
    MetniSigdirCiz(p, r, a, t, true);
}

void TMemoDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const
{
    const QString t = i.data(Qt::DisplayRole).toString();
    if (t.isEmpty()) return;
    p->setPen(yazi);
    const Qt::Alignment a = (hizalama(i) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    // Memo text always wraps from the top, and nothing is elided: lines past the cell's bottom are
    // clipped.
    p->drawText(r.adjusted(0, 2, 0, 0), int(a) | Qt::TextWordWrap, t);
}

void TEtiketDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const
{
    const QString t = i.data(Qt::DisplayRole).toString();
    if (t.isEmpty()) return;
    p->setPen(yazi);
    const Qt::Alignment a = (hizalama(i) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    // Etiket text never wraps.
    MetniSigdirCiz(p, r, a, t, false);
}

QSize TIkonDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    // The hint is the icon's size plus padding, widened by the description's text only when
    // AciklamaGoster is set.
    QSize s = kolon().Ikonlar.Boyut + QSize(10, 4);
    if (kolon().AciklamaGoster) {
        const QFontMetrics fm(o.font);
        s.rwidth() += fm.horizontalAdvance(IkonAciklamasi(kolon(), i.data(HamDegerRole))) + 4;
    }
    return s;
}

void TIkonDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor&) const
{
    const int ik = IkonIndeksi(kolon(), i.data(HamDegerRole));
    if (ik < 0) return;
    const QSize b = kolon().Ikonlar.Boyut;
    // The icon is centred in the cell with a 1 px nudge down and right.
    const QRect ir(r.center().x() - b.width() / 2 + 1, r.center().y() - b.height() / 2 + 1, b.width(), b.height());
    // The pixmap is taken at the device's pixel ratio so icons stay sharp on high-density screens.
    p->drawPixmap(ir, kolon().Ikonlar.Ikon(ik).pixmap(b, p->device()->devicePixelRatioF()));
}

void TResimComboDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const
{
    // Without a description, the cell draws like a plain icon column.
    if (!kolon().AciklamaGoster) { TIkonDelegate::icerik(p, r, i, yazi); return; }
    const QVariant v = i.data(HamDegerRole);
    const int ik = IkonIndeksi(kolon(), v);
    const QSize b = kolon().Ikonlar.Boyut;
    // The icon sits at the left edge and the description follows after a 4 px gap; with no icon,
    // the text starts at the left edge.
    int x = r.left();
    if (ik >= 0) {
        p->drawPixmap(QRect(x, r.center().y() - b.height() / 2 + 1, b.width(), b.height()),
                      kolon().Ikonlar.Ikon(ik).pixmap(b, p->device()->devicePixelRatioF()));
        x += b.width() + 4;
    }
    p->setPen(yazi);
    p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, IkonAciklamasi(kolon(), v));
}

static bool isaretli(const QVariant& v)
{
    // A bool is taken as is; anything else is checked only when it converts to exactly 1, so "1"
    // is checked but 2 is not.
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d == 1;
}

void TOnayDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const
{
    const bool on = isaretli(i.data(HamDegerRole));
    // A 16 px box is centred in the cell.
    const QRect k(r.center().x() - 8, r.center().y() - 8, 16, 16);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(95, 120, 150), 1));
    p->setBrush(Qt::white);
    p->drawRoundedRect(QRectF(k).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    if (on) {
        QPen pen(QColor(30, 90, 170), 2.4);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p->setPen(pen);
        const QPointF a(k.left() + 3.5, k.center().y() + 0.5), b(k.left() + 7, k.bottom() - 3.5), c(k.right() - 3, k.top() + 4);
        p->drawPolyline(QVector<QPointF>{a, b, c});
    }
}

bool TOnayDelegate::editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem&, const QModelIndex& i)
{
    // Returning false lets the view handle the event when the grid or column is read-only or the
    // grid is disabled.
    if (g_->Ayarlar().SaltOkunur || kolon().SaltOkunur || !g_->isEnabled()) return false;
    // The value toggles on a left-button release or a Space key press.
    const bool tik = e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    const bool tus = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
    if (!tik && !tus) return false;
    const QVariant eski = i.data(HamDegerRole);
    QVariant yeni;
    // A bool stays a bool; anything else becomes 0 or 1, so a stored 2, which reads as unchecked,
    // becomes 1.
    if (eski.typeId() == QMetaType::Bool) yeni = !eski.toBool();
    else yeni = isaretli(eski) ? 0 : 1;
    if (m->setData(i, yeni, Qt::EditRole)) emit g_->DegerDegisti(i.row(), kolon_);
    // The event counts as handled even when the model refuses the write.
    return true;
}

// A button column bound to a field shows its button only on rows whose value is not empty.
static bool dugmesiz(const TGridKolon& k, const QModelIndex& i)
{
    // A column not bound to a field always shows its button.
    return !k.Alan.isEmpty() && i.data(Qt::DisplayRole).toString().trimmed().isEmpty();
}

void TDugmeDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor&) const
{
    if (dugmesiz(kolon(), i)) return;
    const QRect b = r.adjusted(4, 4, -4, -4);
    // The pressed look belongs only to the cell held in basili_, which a persistent index keeps
    // valid as rows move.
    const bool basili = basili_.isValid() && basili_ == i;
    p->setRenderHint(QPainter::Antialiasing);
    QLinearGradient gr(b.topLeft(), b.bottomLeft());
    gr.setColorAt(0, basili ? QColor(196, 214, 236) : QColor(252, 253, 255));
    gr.setColorAt(1, basili ? QColor(168, 192, 224) : QColor(218, 228, 242));
    p->setPen(QPen(QColor(120, 145, 180), 1));
    p->setBrush(gr);
    p->drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const QIcon& ic = kolon().DugmeIkonu;
    // The label is the column's DugmeMetni, or the cell's own text when that is empty.
    const QString t = kolon().DugmeMetni.isEmpty() ? i.data(Qt::DisplayRole).toString() : kolon().DugmeMetni;
    int x = b.left();
    int w = b.width();
    if (!ic.isNull()) {
        // The icon is at most 24 px and 6 px shorter than the button, and icon and text are
        // centred as a group. For example, a 100 px button with a 20 px icon and 40 px of text
        // gives tw 44, the icon at 18 px and the text at 42 px.
        const int s = qMin(24, b.height() - 6);
        const int tw = t.isEmpty() ? 0 : p->fontMetrics().horizontalAdvance(t) + 4;
        const int bas = b.left() + (b.width() - s - tw) / 2;
        p->drawPixmap(QRect(bas, b.center().y() - s / 2 + 1, s, s), ic.pixmap(QSize(s, s)));
        x = bas + s + 4;
        w = tw;
    }
    if (!t.isEmpty()) {
        p->setPen(QColor(30, 45, 70));
        p->drawText(QRect(x, b.top(), w, b.height()), Qt::AlignCenter, t);
    }
}

bool TDugmeDelegate::editorEvent(QEvent* e, QAbstractItemModel*, const QStyleOptionViewItem& o, const QModelIndex& i)
{
    // Disabled grids and cells without a button do nothing.
    if (!g_->isEnabled() || dugmesiz(kolon(), i)) return false;
    auto* view = g_->Tablo();
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        basili_ = i;
        view->viewport()->update(o.rect);
        return false;   // let the view focus the row first
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A click counts only when the release lands inside the same cell that was pressed;
        // pressing elsewhere and releasing here does not fire.
        const bool ayni = basili_.isValid() && basili_ == i && o.rect.contains(static_cast<QMouseEvent*>(e)->position().toPoint());
        basili_ = QPersistentModelIndex();
        view->viewport()->update(o.rect);
        if (ayni) emit g_->DugmeTiklandi(i.row(), kolon_);
        // Returning true for a real click consumes the release.
        return ayni;
    }
    return false;
}

void TIlerlemeDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor&) const
{
    const QVariant v = i.data(HamDegerRole);
    // The value is truncated and clamped to 0–100, so 57.9 shows 57, 150 shows 100 and non-numeric
    // text shows 0.
    const int yuzde = qBound(0, int(v.toDouble()), 100);
    const QRect b(r.left() + 2, r.center().y() - 9, r.width() - 4, 18);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(120, 140, 170), 1));
    p->setBrush(QColor(246, 248, 252));
    p->drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (yuzde > 0) {
        QRectF d = QRectF(b).adjusted(1.5, 1.5, -1.5, -1.5);
        // The fill's width is the inner bar width times the percentage.
        d.setWidth(d.width() * yuzde / 100.0);
        QLinearGradient g(d.topLeft(), d.bottomLeft());
        g.setColorAt(0, QColor(110, 190, 110));
        g.setColorAt(1, QColor(50, 150, 60));
        p->setPen(Qt::NoPen);
        p->setBrush(g);
        p->drawRoundedRect(d, 2, 2);
    }
    p->setPen(QColor(25, 40, 60));
    p->drawText(b, Qt::AlignCenter, QStringLiteral("%1%").arg(yuzde));
}

// Reads two hex digits per byte, so "4a0F" gives 0x4A 0x0F. Decoding stops at the first pair that
// is not hex and keeps the bytes before it. A single trailing digit becomes a byte of its own
// value, so "ABC" gives 0xAB 0x0C.
QByteArray HexMetniCoz(const QString& hex)
{
    QByteArray out;
    out.reserve(hex.size() / 2 + 1);
    auto deger = [](QChar c) -> int {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    };
    for (int k = 0; k < hex.size(); k += 2) {
        const int a = deger(hex[k]);
        if (k + 1 >= hex.size()) {   // one digit at the end of an odd-length text
            if (a < 0) break;
            out.append(char(a));
            break;
        }
        const int b = deger(hex[k + 1]);
        if (a < 0 || b < 0) break;   // not hexadecimal: stop rather than invent bytes
        out.append(char(a * 16 + b));
    }
    return out;
}

QImage ResimCoz(const QVariant& v)
{
    // Images and pixmaps are used directly. Byte arrays are loaded as image data, and any other
    // value is read as hex text first.
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
    QByteArray b;
    if (v.typeId() == QMetaType::QByteArray) b = v.toByteArray();
    else b = HexMetniCoz(v.toString());
    QImage img;
    img.loadFromData(b);
    // Bytes that do not load as an image are tried once more as Latin-1 hex text.
    if (img.isNull() && v.typeId() == QMetaType::QByteArray) img.loadFromData(HexMetniCoz(QString::fromLatin1(b)));
    return img;
}

void TResimDelegate::icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor&) const
{
    const QVariant v = i.data(HamDegerRole);
    if (!v.isValid() || v.isNull()) return;
    // Other value types are decoded on every paint without caching and stretched to fill the cell.
    if (v.typeId() != QMetaType::QByteArray && v.typeId() != QMetaType::QString) {
        const QImage img = ResimCoz(v);
        if (!img.isNull()) p->drawImage(r, img);
        return;
    }
    // Decoding is cached per value; the entry holds the value, so its address stays its own.
    const void* veri = v.typeId() == QMetaType::QByteArray ? static_cast<const void*>(v.toByteArray().constData())
                                                          : static_cast<const void*>(v.toString().constData());
    const qsizetype boy = v.typeId() == QMetaType::QByteArray ? v.toByteArray().size() : v.toString().size();
    // Empty data draws nothing and makes no cache entry.
    if (boy == 0) return;
    const quintptr anahtar = quintptr(veri);
    Girdi* g = onbellek_.object(anahtar);
    const auto boyu = [](const QVariant& x) {
        return x.typeId() == QMetaType::QByteArray ? x.toByteArray().size() : x.toString().size();
    };
    // An entry is reused only when its stored value has the same type and size; otherwise the
    // value is decoded again and the cache takes ownership of the new entry.
    if (!g || g->kaynak.typeId() != v.typeId() || boyu(g->kaynak) != boy) {
        // A failed decode is cached too, so an unreadable value is not decoded again on every
        // paint.
        auto* yeni = new Girdi{v, ResimCoz(v)};
        onbellek_.insert(anahtar, yeni);
        g = yeni;
    }
    if (g->resim.isNull()) return;
    // The image is scaled to fit the cell with its aspect ratio kept, then centred.
    const QSize s = g->resim.size().scaled(r.size(), Qt::KeepAspectRatio);
    const QRect hedef(r.center().x() - s.width() / 2 + 1, r.center().y() - s.height() / 2 + 1, s.width(), s.height());
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(hedef, g->resim);
}

THucreDelegate* DelegeOlustur(HucreTuru tur, TGridView* g, int kolon, QObject* parent)
{
    switch (tur) {
    case HucreTuru::Metin: return new TMetinDelegate(g, kolon, parent);
    case HucreTuru::Memo: return new TMemoDelegate(g, kolon, parent);
    case HucreTuru::Ikon: return new TIkonDelegate(g, kolon, parent);
    case HucreTuru::OnayKutusu: return new TOnayDelegate(g, kolon, parent);
    case HucreTuru::ResimCombo: return new TResimComboDelegate(g, kolon, parent);
    case HucreTuru::Dugme: return new TDugmeDelegate(g, kolon, parent);
    case HucreTuru::Ilerleme: return new TIlerlemeDelegate(g, kolon, parent);
    case HucreTuru::Resim: return new TResimDelegate(g, kolon, parent);
    case HucreTuru::Etiket: return new TEtiketDelegate(g, kolon, parent);
    }
    // A kind not listed above gets the plain text delegate; the parent passed in owns the delegate
    // created.
    return new TMetinDelegate(g, kolon, parent);
}

} // namespace mivo
