/*
 * Parses a small tag language into a tree and measures, draws and hit-tests it on a TCanvas. Parse
 * builds, in one pass and without recursion, element nodes with upper-cased tag names and
 * attribute lists, and text leaves whose tag name is empty, under the TSimpleHTML root. Extend,
 * Draw and CollectNodeLinks walk the tree the same way: save the canvas state in a TCanvasRecall,
 * apply the node's style, lay children side by side along the text direction, and restore on
 * return, so styles nest as the tags do. Pictures come from GetImage, cached by URI and loaded
 * through a callback; a DUR element makes drawing pause once.
 */
#include "controls/simplehtml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <climits>

namespace mivo {

namespace {

// Keeps sums of hostile WIDTH/HSPACE values far from int overflow.
constexpr int kMaxSize = 1 << 20;

// Negative values become 0 and large ones stop at kMaxSize (1,048,576).
int sinirla(qint64 v) { return int(std::clamp<qint64>(v, 0, kMaxSize)); }

struct Entity {
    const char* name;
    char16_t ch;
};

// Looked up by exact, case-sensitive name in EntityToChar.
constexpr Entity kEntities[] = {
    {"nbsp", 160},    {"copy", 169},    {"reg", 174},     {"trade", 8482},  {"sup1", 185},    {"sup2", 178},
    {"sup3", 179},    {"quot", 34},     {"amp", 38},      {"lt", 60},       {"gt", 62},       {"ndash", 8211},
    {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},  {"ldquo", 8220},  {"rdquo", 8221},  {"bull", 8226},
    {"dagger", 8224}, {"Dagger", 8225}, {"prime", 8242},  {"Prime", 8243},  {"lsaquo", 8249}, {"rsaquo", 8250},
    {"tilde", 732},   {"circ", 710},    {"spades", 9824}, {"clubs", 9827},  {"hearts", 9829}, {"diams", 9830},
    {"loz", 9674},    {"larr", 8592},   {"rarr", 8594},   {"uarr", 8593},   {"darr", 8595},   {"harr", 8596},
    {"not", 172},     {"frac14", 188},  {"frac12", 189},  {"frac34", 190},  {"plusmn", 177},  {"laquo", 171},
    {"raquo", 187},   {"deg", 176},     {"ordf", 170},    {"ordm", 186},    {"iexcl", 161},   {"iquest", 191},
    {"euro", 8364},   {"cent", 162},    {"pound", 163},   {"yen", 165},     {"curren", 164},  {"sect", 167},
    {"para", 182},    {"macr", 175},    {"middot", 183},  {"micro", 181},   {"times", 215},   {"divide", 247},
};
static_assert(std::size(kEntities) == 60);

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// Fixed colours, then the system colours with the values of a stock Windows desktop, so that a
// ticker draws the same on every machine and on any thread.
constexpr NamedColor kColors[] = {
    {"Black", qRgb(0, 0, 0)},
    {"Maroon", qRgb(128, 0, 0)},
    {"Green", qRgb(0, 128, 0)},
    {"Olive", qRgb(128, 128, 0)},
    {"Navy", qRgb(0, 0, 128)},
    {"Purple", qRgb(128, 0, 128)},
    {"Teal", qRgb(0, 128, 128)},
    {"Gray", qRgb(128, 128, 128)},
    {"Silver", qRgb(192, 192, 192)},
    {"Red", qRgb(255, 0, 0)},
    {"Lime", qRgb(0, 255, 0)},
    {"Yellow", qRgb(255, 255, 0)},
    {"Blue", qRgb(0, 0, 255)},
    {"Fuchsia", qRgb(255, 0, 255)},
    {"Aqua", qRgb(0, 255, 255)},
    {"White", qRgb(255, 255, 255)},
    {"MoneyGreen", qRgb(192, 220, 192)},
    {"SkyBlue", qRgb(166, 202, 240)},
    {"Cream", qRgb(255, 251, 240)},
    {"MedGray", qRgb(160, 160, 164)},
    {"ActiveBorder", qRgb(180, 180, 180)},
    {"ActiveCaption", qRgb(153, 180, 209)},
    {"AppWorkSpace", qRgb(171, 171, 171)},
    {"Background", qRgb(0, 0, 0)},
    {"BtnFace", qRgb(240, 240, 240)},
    {"BtnHighlight", qRgb(255, 255, 255)},
    {"BtnShadow", qRgb(160, 160, 160)},
    {"BtnText", qRgb(0, 0, 0)},
    {"CaptionText", qRgb(0, 0, 0)},
    {"GradientActiveCaption", qRgb(185, 209, 234)},
    {"GradientInactiveCaption", qRgb(215, 228, 242)},
    {"GrayText", qRgb(109, 109, 109)},
    {"Highlight", qRgb(0, 120, 215)},
    {"HighlightText", qRgb(255, 255, 255)},
    {"HotLight", qRgb(0, 102, 204)},
    {"InactiveBorder", qRgb(244, 247, 252)},
    {"InactiveCaption", qRgb(191, 205, 219)},
    {"InactiveCaptionText", qRgb(0, 0, 0)},
    {"InfoBk", qRgb(255, 255, 225)},
    {"InfoText", qRgb(0, 0, 0)},
    {"Menu", qRgb(240, 240, 240)},
    {"MenuBar", qRgb(240, 240, 240)},
    {"MenuHighlight", qRgb(0, 120, 215)},
    {"MenuText", qRgb(0, 0, 0)},
    {"ScrollBar", qRgb(200, 200, 200)},
    {"3DDkShadow", qRgb(105, 105, 105)},
    {"3DLight", qRgb(227, 227, 227)},
    {"Window", qRgb(255, 255, 255)},
    {"WindowFrame", qRgb(100, 100, 100)},
    {"WindowText", qRgb(0, 0, 0)},
};
static_assert(std::size(kColors) == 50);

// Tag and attribute names are read with this, so any non-ASCII letter ends a name.
bool asciiHarfRakam(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool bosluk(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Reads an integer the way a strict string-to-integer conversion does; false when it cannot.
bool tamsayi(QStringView s, qint64& v)
{
    // Surrounding spaces and a leading sign are accepted; a value that fits qint64 but not int,
    // such as 2147483648, counts as unreadable.
    bool ok = false;
    v = s.trimmed().toLongLong(&ok, 10);
    return ok && v >= INT_MIN && v <= INT_MAX;
}

int tamsayiVarsayilan(const QString& s, int deflt)
{
    qint64 v;
    return tamsayi(s, v) ? int(v) : deflt;
}

// Point size first, else pixels at 96 per inch (12 px is 9 pt), else 9.
double puntosu(const QFont& f)
{
    if (f.pointSizeF() > 0) return f.pointSizeF();
    if (f.pixelSize() > 0) return f.pixelSize() * 72.0 / 96.0;
    return 9;
}

// Every size change here goes through this and ends between 1 and 500 points.
void puntoAyarla(QFont& f, double pt) { f.setPointSizeF(std::clamp(pt, 1.0, 500.0)); }

// Integer scaling rounded to the nearest, as a font size is scaled by a percentage.
int olcekle(int v, int pay, int payda) { return int(std::lround(double(v) * pay / payda)); }

} // namespace

// ---------------------------------------------------------------------------------------------

TCanvas::TCanvas(QPaintDevice* device, QPainter* painter) : Device(device), Painter(painter)
{
    if (painter) Font = painter->font();
}

QSize TCanvas::TextExtent(const QString& text) const
{
    // Empty text measures 0 x 0, not one line high.
    if (text.isEmpty()) return {0, 0};
    const QFontMetrics fm(Font, Device);
    return {fm.horizontalAdvance(text), fm.height()};
}

int TCanvas::AverageCharWidth() const { return QFontMetrics(Font, Device).averageCharWidth(); }

int TCanvas::TextHeight() const { return QFontMetrics(Font, Device).height(); }

// The 1 x 1 image gives font metrics a device to measure against.
TCompatibleCanvas::TCompatibleCanvas() : TCanvas(nullptr), img_(1, 1, QImage::Format_RGB32) { Device = &img_; }

// Snapshots font, colours and text flags now and puts them back on destruction, so a style applied
// inside a scope ends with it.
TCanvasRecall::TCanvasRecall(TCanvas& reference) : fReference(reference) { Store(); }

TCanvasRecall::~TCanvasRecall() { Retrieve(); }

void TCanvasRecall::Store()
{
    fFont = fReference.Font;
    fPen = fReference.FontColor;
    fBrush = fReference.BrushColor;
    fTextFlags = fReference.TextFlags;
}

void TCanvasRecall::Retrieve()
{
    fReference.Font = fFont;
    fReference.FontColor = fPen;
    fReference.BrushColor = fBrush;
    fReference.TextFlags = fTextFlags;
}

int TSimpleLinks::IndexOfLinkAt(int x, int y) const
{
    // Links are tried in the order added; the first whose region holds the point wins.
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].region.contains(QPoint(x, y))) return int(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------

TSimpleHTMLNode::TSimpleHTMLNode(TSimpleHTMLNode* parent, const QString& tagName)
    : fParent(parent), fTagName(tagName)
{
}

TSimpleHTMLNode::~TSimpleHTMLNode() = default;

// A missing attribute gives an empty string; callers that must tell absence apart use
// HasAttribute.
QString TSimpleHTMLNode::Attributes(const QString& name) const
{
    for (const auto& [n, v] : fAttributes)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool TSimpleHTMLNode::HasAttribute(const QString& name) const
{
    for (const auto& a : fAttributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {
// Names compare without case; an empty value removes the attribute.
void nitelikYaz(std::vector<std::pair<QString, QString>>& liste, const QString& name, const QString& value)
{
    auto it = std::find_if(liste.begin(), liste.end(),
                           [&](const auto& a) { return a.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (value.isEmpty()) {
        if (it != liste.end()) liste.erase(it);
    } else if (it != liste.end()) {
        it->second = value;
    } else {
        liste.emplace_back(name, value);
    }
}
} // namespace

void TSimpleHTMLNode::SetAttribute(const QString& name, const QString& value) { nitelikYaz(fAttributes, name, value); }

TSimpleHTML* TSimpleHTMLNode::Document()
{
    TSimpleHTMLNode* n = this;
    while (n->fParent) n = n->fParent;
    // Climbs to the top node and returns its answer; on a node with no parent this base version
    // gives nullptr.
    return n == this ? nullptr : n->Document();
}

TSimpleHTMLNode* TSimpleHTMLNode::AddChild(const QString& tagName)
{
    // The parent owns the child; the returned pointer stays valid while the parent keeps it.
    fChildren.push_back(std::make_unique<TSimpleHTMLNode>(this, tagName));
    return fChildren.back().get();
}

bool TSimpleHTMLNode::EntityToChar(QStringView name, QChar& ch)
{
    if (name.isEmpty()) return false;
    // Numeric form: decimal digits only, at most 10 and within int; the value is cut to its low 16
    // bits and a result of 0 is refused.
    if (name.front() == u'#') {
        const QStringView d = name.mid(1);
        if (d.isEmpty() || d.size() > 10) return false;
        for (QChar c : d)
            if (c < u'0' || c > u'9') return false;
        qint64 v;
        if (!tamsayi(d, v)) return false;
        const char16_t u = char16_t(v & 0xFFFF);
        if (u == 0) return false;
        ch = QChar(u);
        return true;
    }
    // Named form: matched against kEntities as written, case included.
    for (const Entity& e : kEntities)
        if (name == QLatin1StringView(e.name)) {
            ch = QChar(e.ch);
            return true;
        }
    return false;
}

QString TSimpleHTMLNode::DecodeEntities(const QString& value)
{
    if (!value.contains(u'&')) return value;
    QString out;
    out.reserve(value.size());
    qsizetype i = 0;
    const qsizetype n = value.size();
    qsizetype semi = -1;
    while (i < n) {
        const QChar c = value[i];
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        if (semi < i) semi = value.indexOf(u';', i + 1);
        if (semi < 0) {  // no ";" anywhere after: the rest stays as written
            out += QStringView(value).mid(i);
            break;
        }
        QChar ch;
        // The text between & and ; is consumed either way, so an unknown name drops out: 'x&zz;y'
        // gives 'xy', while '&amp;' gives '&'.
        if (EntityToChar(QStringView(value).mid(i + 1, semi - i - 1), ch)) out += ch;
        i = semi + 1;
    }
    return out;
}

QColor TSimpleHTMLNode::ParseColor(const QString& value, const QColor& deflt)
{
    const QString v = value.trimmed();
    if (v.startsWith(u'#')) {
        // Every character after '#' must be an ASCII hex digit, or the default is returned.
        for (QChar c : QStringView(v).mid(1))
            if (c.unicode() > 127 || !isxdigit(c.unicode())) return deflt;
        bool ok = false;
        if (v.size() == 7) {
            // QColor built from a QRgb is opaque, so '#RRGGBB' gives a solid colour.
            const uint rgb = v.mid(1).toUInt(&ok, 16);
            return ok ? QColor(QRgb(rgb)) : deflt;
        }
        if (v.size() == 4) {
            const uint k = v.mid(1).toUInt(&ok, 16);
            if (!ok) return deflt;
            // Each digit is repeated: '#F80' gives 255, 136, 0.
            const int r = (k >> 8) & 0xF, g = (k >> 4) & 0xF, b = k & 0xF;
            return QColor(r * 17, g * 17, b * 17);
        }
        return deflt;
    }
    for (const NamedColor& c : kColors)
        if (v.compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0) return QColor(c.rgb);
    // 'None' is fully transparent, and Draw then fills no background.
    if (v.compare(u"None", Qt::CaseInsensitive) == 0) return QColor(Qt::transparent);
    return deflt;  // "Default" and unknown names
}

void TSimpleHTMLNode::ApplyStyle(TCanvas& c) const
{
    // Text leaves have an empty tag name and add no style.
    if (fTagName.isEmpty()) return;
    if (HasAttribute(QStringLiteral("DIR"))) {
        const QString d = Attributes(QStringLiteral("DIR"));
        // Any element can switch the text direction for its subtree.
        if (d.compare(u"RTL", Qt::CaseInsensitive) == 0) c.TextFlags |= TF_RTLREADING;
        else if (d.compare(u"LTR", Qt::CaseInsensitive) == 0) c.TextFlags &= ~TF_RTLREADING;
    }
    const QString& t = fTagName;
    if (t == u"FONT") {
        if (HasAttribute(QStringLiteral("FACE"))) c.Font.setFamily(Attributes(QStringLiteral("FACE")));
        if (HasAttribute(QStringLiteral("SIZE"))) {
            const QString s = Attributes(QStringLiteral("SIZE")).trimmed();
            if (s.startsWith(u'+') || s.startsWith(u'-')) {
                qint64 v = 0;
                if (!tamsayi(s, v)) v = 0;
                // Signed sizes are relative, in points: 9 pt with SIZE '+2' becomes 11 pt; an
                // unreadable one adds 0, and the change is held to ±1000 before the 1 to 500
                // clamp.
                puntoAyarla(c.Font, puntosu(c.Font) + double(std::clamp<qint64>(v, -1000, 1000)));
            } else {
                qint64 v;
                // An unsigned size is absolute and is ignored when unreadable.
                if (tamsayi(s, v)) puntoAyarla(c.Font, double(v));
            }
        }
        if (HasAttribute(QStringLiteral("COLOR")))
            c.FontColor = ParseColor(Attributes(QStringLiteral("COLOR")), c.FontColor);
        if (HasAttribute(QStringLiteral("BGCOLOR")))
            c.BrushColor = ParseColor(Attributes(QStringLiteral("BGCOLOR")), c.BrushColor);
    } else if (t == u"B" || t == u"STRONG") {
        c.Font.setBold(true);
    } else if (t == u"I") {
        c.Font.setItalic(true);
    } else if (t == u"U") {
        c.Font.setUnderline(true);
    } else if (t == u"S" || t == u"STRIKE") {
        c.Font.setStrikeOut(true);
    } else if (t == u"SUP" || t == u"SUB" || t == u"SMALL" || t == u"BIG") {
        const int pay = t == u"SMALL" ? 75 : t == u"BIG" ? 125 : 70;
        // The size is rounded to whole points before scaling: 10 pt under BIG gives lround(12.5),
        // 13 pt; nested tags compound.
        puntoAyarla(c.Font, olcekle(int(std::lround(puntosu(c.Font))), pay, 100));
        if (t == u"SUP") c.TextFlags |= TF_SUPERSCRIPT;
        if (t == u"SUB") c.TextFlags |= TF_SUBSCRIPT;
    }
}

QSize TSimpleHTMLNode::ImageSize(const QImage* img, int* hspace, int* vspace) const
{
    int w = img ? img->width() : 0, h = img ? img->height() : 0;
    // WIDTH and HEIGHT replace the natural size, and an unreadable one gives 0; with no image and
    // neither attribute the size is 0 x 0.
    if (HasAttribute(QStringLiteral("WIDTH"))) w = tamsayiVarsayilan(Attributes(QStringLiteral("WIDTH")), 0);
    if (HasAttribute(QStringLiteral("HEIGHT"))) h = tamsayiVarsayilan(Attributes(QStringLiteral("HEIGHT")), 0);
    *hspace = sinirla(tamsayiVarsayilan(Attributes(QStringLiteral("HSPACE")), 0));
    *vspace = sinirla(tamsayiVarsayilan(Attributes(QStringLiteral("VSPACE")), 0));
    return {sinirla(w), sinirla(h)};
}

QSize TSimpleHTMLNode::Extend(TCanvas& canvas)
{
    TCanvasRecall saved(canvas);
    ApplyStyle(canvas);
    if (HasChildren()) {
        // Children lie side by side: widths add up in 64 bits before clamping, and the tallest
        // child sets the height.
        qint64 w = 0;
        int h = 0;
        for (auto& ch : fChildren) {
            const QSize s = ch->Extend(canvas);
            w += s.width();
            h = std::max(h, s.height());
        }
        return {sinirla(w), h};
    }
    if (fTagName == u"IMG") {
        TSimpleHTML* doc = Document();
        const QImage* img = doc ? doc->GetImage(Attributes(QStringLiteral("SRC"))) : nullptr;
        int hs, vs;
        const QSize s = ImageSize(img, &hs, &vs);
        // HSPACE and VSPACE pad both sides: a 16 x 16 image with HSPACE 2 measures 20 x 16.
        return {sinirla(qint64(s.width()) + 2 * qint64(hs)), sinirla(qint64(s.height()) + 2 * qint64(vs))};
    }
    return canvas.TextExtent(fText);
}

void TSimpleHTMLNode::Draw(TCanvas& canvas, const QRect& rect)
{
    // Delay waits only once per document, however many DUR elements are drawn.
    if (fTagName == u"DUR")
        if (TSimpleHTML* doc = Document()) doc->Delay();
    TCanvasRecall saved(canvas);
    ApplyStyle(canvas);
    const bool rtl = canvas.TextFlags & TF_RTLREADING;
    if (HasChildren()) {
        QRect r = rect;
        for (auto& ch : fChildren) {
            ch->Draw(canvas, r);
            // Each child is measured in the same canvas state it was drawn with, and its width is
            // taken off the leading edge of the rect, the right one for right-to-left text.
            const int w = ch->Extend(canvas).width();
            if (rtl) r.setRight(r.right() - w);
            else r.setLeft(r.left() + w);
        }
        return;
    }
    if (fTagName == u"IMG") {
        TSimpleHTML* doc = Document();
        const QImage* img = doc ? doc->GetImage(Attributes(QStringLiteral("SRC"))) : nullptr;
        int hs, vs;
        const QSize s = ImageSize(img, &hs, &vs);
        // Right-to-left images sit against the right edge, inside HSPACE.
        const int x = rtl ? rect.left() + rect.width() - s.width() - hs : rect.left() + hs;
        int y;
        // Superscript aligns to the top, subscript to the bottom, anything else is centred: top 0,
        // height 20 and an image 12 high give y 4.
        if (canvas.TextFlags & TF_SUPERSCRIPT) y = rect.top() + vs;
        else if (canvas.TextFlags & TF_SUBSCRIPT) y = rect.top() + rect.height() - s.height() - vs;
        else y = (2 * rect.top() + rect.height() - s.height()) / 2;
        if (canvas.Painter && img && !img->isNull() && !s.isEmpty())
            canvas.Painter->drawImage(QRect(x, y, s.width(), s.height()), *img);
        return;
    }
    if (fText.isEmpty() || !canvas.Painter) return;
    const QSize s = canvas.TextExtent(fText);
    const int x = rtl ? rect.left() + rect.width() - s.width() : rect.left();
    int y;
    if (canvas.TextFlags & TF_SUPERSCRIPT) y = rect.top();
    else if (canvas.TextFlags & TF_SUBSCRIPT) y = rect.top() + rect.height() - s.height();
    else y = (2 * rect.top() + rect.height() - s.height()) / 2;
    QPainter& p = *canvas.Painter;
    const QRect tr(x, y, s.width(), s.height());
    // The background is filled only under the text itself, and only for a colour that is valid and
    // not transparent.
    if (canvas.BrushColor.isValid() && canvas.BrushColor.alpha() > 0) p.fillRect(tr, canvas.BrushColor);
    p.setFont(canvas.Font);
    p.setPen(canvas.FontColor);
    p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const QFontMetrics fm(canvas.Font, canvas.Device);
    // drawText takes a baseline, hence the ascent added to the box top.
    p.drawText(QPoint(x, y + fm.ascent()), fText);
}

int TSimpleHTMLNode::CollectNodeLinks(TCanvas& canvas, QRect& rect, TSimpleLinks& links)
{
    TCanvasRecall saved(canvas);
    ApplyStyle(canvas);
    const bool rtl = canvas.TextFlags & TF_RTLREADING;
    // A link is recorded as one box of its whole extent and its children are not searched, so
    // links nested inside it add nothing.
    if (fTagName == u"A" && HasAttribute(QStringLiteral("HREF"))) {
        const QSize s = Extend(canvas);
        const int x = rtl ? rect.left() + rect.width() - s.width() : rect.left();
        int y;
        if (canvas.TextFlags & TF_SUPERSCRIPT) y = rect.top();
        else if (canvas.TextFlags & TF_SUBSCRIPT) y = rect.top() + rect.height() - s.height();
        else y = (2 * rect.top() + rect.height() - s.height()) / 2;
        links.Add(Attributes(QStringLiteral("HREF")), QRect(x, y, s.width(), s.height()));
        if (rtl) rect.setRight(rect.right() - s.width());
        else rect.setLeft(rect.left() + s.width());
        return 1;
    }
    if (HasChildren()) {
        int n = 0;
        // Returns how many links the subtree added; rect is shared and shrinks as each child is
        // passed.
        for (auto& ch : fChildren) n += ch->CollectNodeLinks(canvas, rect, links);
        return n;
    }
    // Measured with the style applied above; Extend applies it once more, which for the
    // relative sizes would count twice, so measure as a leaf here.
    int w;
    if (fTagName == u"IMG") {
        TSimpleHTML* doc = Document();
        int hs, vs;
        w = sinirla(qint64(ImageSize(doc ? doc->GetImage(Attributes(QStringLiteral("SRC"))) : nullptr, &hs, &vs).width()) +
                    2 * qint64(hs));
    } else {
        w = canvas.TextExtent(fText).width();
    }
    if (rtl) rect.setRight(rect.right() - w);
    else rect.setLeft(rect.left() + w);
    return 0;
}

// ---------------------------------------------------------------------------------------------

TSimpleHTML::TSimpleHTML(const QString& html, TGetImageEvent onGetImage)
    : TSimpleHTMLNode(nullptr, QStringLiteral("HTML")), fOnGetImage(std::move(onGetImage))
{
    // Parse leaves fParsed false when the text is not well formed, keeping the nodes it had built.
    Parse(html);
}

TSimpleHTML::~TSimpleHTML()
{
    // Deep trees are freed from the bottom so destruction does not recurse once per level.
    std::vector<std::unique_ptr<TSimpleHTMLNode>> yigin;
    for (auto& c : fChildren) yigin.push_back(std::move(c));
    fChildren.clear();
    while (!yigin.empty()) {
        auto n = std::move(yigin.back());
        yigin.pop_back();
        // Each node loses its children before it is destroyed, so its own destructor has nothing
        // below it to free.
        for (auto& c : n->fChildren) yigin.push_back(std::move(c));
        n->fChildren.clear();
    }
}

const QImage* TSimpleHTML::GetImage(const QString& uri)
{
    auto it = fImages.find(uri);
    if (it != fImages.end()) return &it->second;
    // The entry is made before the callback, so a failed or empty load stays cached and is not
    // tried again for that URI.
    QImage& img = fImages[uri];
    if (fOnGetImage) {
        try {
            fOnGetImage(this, uri, img);
        } catch (...) {
            img = QImage();  // a picture that cannot be had is an empty one
        }
    }
    return &img;
}

void TSimpleHTML::Delay()
{
    if (fWaited) return;
    fWaited = true;
    QElapsedTimer t;
    t.start();
    // Events are processed only on the application object's thread, and only when
    // ProcessEventsWhileWaiting is set.
    const bool ui = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (t.elapsed() < DurMs) {
        if (ui && ProcessEventsWhileWaiting)
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(DurMs - t.elapsed()));
        // Sleeps at most 10 ms per step, the last step shortened to what remains of DurMs.
        QThread::msleep(std::min<qint64>(10, std::max<qint64>(0, DurMs - t.elapsed())));
    }
}

int TSimpleHTML::CollectLinks(TCanvas& canvas, const QRect& rect, TSimpleLinks& links)
{
    QRect r = rect;
    return CollectNodeLinks(canvas, r, links);
}

void TSimpleHTML::Parse(const QString& s)
{
    const qsizetype n = s.size();
    // runStart marks raw text not yet copied into pending (-1 inside a tag); semi caches the next
    // ';' so a failed '&' does not search again, with n meaning none is left.
    qsizetype pos = 0, runStart = 0, semi = -1;
    TSimpleHTMLNode* cur = this;
    // depth counts open elements and is held to MaxDepth.
    int depth = 0;
    QString pending;

    auto skipWs = [&] {
        while (pos < n && bosluk(s[pos])) ++pos;
    };
    auto readName = [&] {
        const qsizetype b = pos;
        while (pos < n && asciiHarfRakam(s[pos])) ++pos;
        return s.mid(b, pos - b);
    };
    // What has been read stays: pending text goes to the open element, so it is drawn.
    auto fail = [&] {
        if (runStart >= 0) pending += QStringView(s).mid(runStart, pos - runStart);
        if (!pending.isEmpty() && cur != this) cur->AddChild(QString())->fText = pending;
        fParsed = false;
    };

    while (pos < n) {
        const QChar c = s[pos];
        if (c == u'&') {
            if (semi <= pos) {
                semi = s.indexOf(u';', pos + 1);
                if (semi < 0) semi = n;  // none left: never search again
            }
            QChar ch;
            // No entity name is long; a far ";" is not the end of one.
            if (semi < n && semi - pos <= 16 && EntityToChar(QStringView(s).mid(pos + 1, semi - pos - 1), ch)) {
                pending += QStringView(s).mid(runStart, pos - runStart);
                pending += ch;
                pos = semi + 1;
                runStart = pos;
            } else {
                // An '&' that does not start a known entity stays as text, so 'a & b' keeps its
                // ampersand.
                ++pos;
            }
            continue;
        }
        if (c != u'<') {
            ++pos;
            continue;
        }
        pending += QStringView(s).mid(runStart, pos - runStart);
        runStart = -1;  // inside a tag: no text run
        ++pos;
        const bool closing = pos < n && s[pos] == u'/';
        if (!pending.isEmpty()) {
            // Text just before a closing tag of a childless element becomes that element's own
            // text, so '<B>x</B>' is one B leaf; otherwise it becomes a text child, as x does in
            // '<B>x<I>y</I></B>'.
            if (cur->HasChildren() || !closing) cur->AddChild(QString())->fText = pending;
            else cur->fText = pending;
            pending.clear();
        }
        if (closing) ++pos;
        if (pos < n && s[pos] == u'!') {
            // Of the '<!' forms only comments are accepted, and everything up to '-->' is skipped.
            if (s.mid(pos, 3) != u"!--") return fail();
            qsizetype j = s.indexOf(u"-->", pos + 3);
            if (j < 0) return fail();
            pos = j + 3;
            runStart = pos;
            continue;
        }
        // Tag names are upper-cased, so matching here and in ApplyStyle ignores case.
        const QString name = readName().toUpper();
        if (name.isEmpty()) return fail();
        skipWs();
        if (closing) {
            // A closing tag must name the innermost open element and end in '>': '<B><I></B>'
            // fails, and the root can never be closed.
            if (pos < n && s[pos] == u'>' && name == cur->fTagName && cur->fParent) {
                cur = cur->fParent;
                --depth;
                ++pos;
                runStart = pos;
                continue;
            }
            return fail();
        }
        std::vector<std::pair<QString, QString>> attrs;
        auto attrFail = [&] {
            // An unfinished tag leaves its attributes with the document.
            for (auto& [k, v] : attrs) SetAttribute(k, v);
            fail();
        };
        auto setAttr = [&](const QString& k, const QString& v) { nitelikYaz(attrs, k, v); };
        // A name without '=' is skipped and stored nowhere. Quoted values end at the same quote,
        // bare ones at a space or '>'; values are entity-decoded, a repeated name keeps its last
        // value, and an empty value removes it.
        while (pos < n && s[pos] != u'>' && s[pos] != u'/') {
            const QString an = readName();
            if (an.isEmpty()) return attrFail();
            skipWs();
            if (pos < n && s[pos] == u'=') {
                ++pos;
                skipWs();
                QString value;
                if (pos < n && (s[pos] == u'"' || s[pos] == u'\'')) {
                    const qsizetype e = s.indexOf(s[pos], pos + 1);
                    if (e < 0) return attrFail();
                    value = s.mid(pos + 1, e - pos - 1);
                    pos = e + 1;
                } else {
                    const qsizetype b = pos;
                    while (pos < n && !bosluk(s[pos]) && s[pos] != u'>') ++pos;
                    if (pos >= n) return attrFail();
                    value = s.mid(b, pos - b);
                }
                skipWs();
                setAttr(an, DecodeEntities(value));
            }
        }
        if (pos >= n) return attrFail();
        if (s[pos] == u'/') {
            if (pos + 1 >= n || s[pos + 1] != u'>') return attrFail();
            // '/>' adds a childless element without opening it, so it does not count toward depth.
            cur->AddChild(name)->fAttributes = std::move(attrs);
            pos += 2;
        } else {
            // Nesting past MaxDepth fails the parse instead of opening one more element.
            if (depth >= MaxDepth) return attrFail();
            TSimpleHTMLNode* e = cur->AddChild(name);
            e->fAttributes = std::move(attrs);
            cur = e;
            ++depth;
            ++pos;
        }
        runStart = pos;
    }
    // An element still open at the end makes the parse fail.
    if (cur != this) return fail();
    pending += QStringView(s).mid(runStart);
    if (!pending.isEmpty()) {
        // Trailing text becomes the root's own text only when the root has no children.
        if (HasChildren()) AddChild(QString())->fText = pending;
        else fText = pending;
    }
    fParsed = true;
}

} // namespace mivo
