#pragma once
// One-line HTML: styled runs, pictures and links side by side, for the ticker's HTML items.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace mivo {

// Text flags of the canvas: 128 is right-to-left reading; the two top bits place a run vertically.
constexpr quint32 TF_RTLREADING = 128;
constexpr quint32 TF_SUPERSCRIPT = 1u << 31;
constexpr quint32 TF_SUBSCRIPT = 1u << 30;

// What the renderer draws with: a font, its colour, a background colour behind text (invalid or
// transparent for none) and text flags. Painter is null while only measuring.
class TCanvas {
public:
    explicit TCanvas(QPaintDevice* device, QPainter* painter = nullptr);
    virtual ~TCanvas() = default;

    QPaintDevice* Device;
    QPainter* Painter;
    QFont Font;
    QColor FontColor = Qt::black;
    QColor BrushColor;
    quint32 TextFlags = 0;

    QSize TextExtent(const QString& text) const;
    int AverageCharWidth() const;
    int TextHeight() const;
};

// A canvas of its own for measuring, compatible with the item bitmaps (same resolution).
class TCompatibleCanvas : public TCanvas {
public:
    TCompatibleCanvas();

private:
    QImage img_;
};

// Saved drawing state: created, it remembers the canvas; destroyed, it puts the state back.
class TCanvasRecall {
public:
    explicit TCanvasRecall(TCanvas& reference);
    ~TCanvasRecall();
    TCanvasRecall(const TCanvasRecall&) = delete;
    TCanvasRecall& operator=(const TCanvasRecall&) = delete;
    void Store();
    void Retrieve();
    TCanvas& Reference() const { return fReference; }

private:
    TCanvas& fReference;
    QFont fFont;
    QColor fPen;
    QColor fBrush;
    quint32 fTextFlags = 0;
};

// Link texts with their areas, in the coordinates they were collected in.
class TSimpleLinks {
public:
    void Clear() { fItems.clear(); }
    void Add(const QString& link, const QRect& rect) { fItems.push_back({link, QRegion(rect)}); }
    void Add(const QString& link, const QRegion& rgn) { fItems.push_back({link, rgn}); }
    int IndexOfLinkAt(int x, int y) const;
    int Count() const { return int(fItems.size()); }
    QString Links(int i) const { return fItems[size_t(i)].link; }
    QRegion Regions(int i) const { return fItems[size_t(i)].region; }
    QRect Bounds(int i) const { return fItems[size_t(i)].region.boundingRect(); }

private:
    struct Item {
        QString link;
        QRegion region;
    };
    std::vector<Item> fItems;
};

class TSimpleHTML;

class TSimpleHTMLNode {
public:
    explicit TSimpleHTMLNode(TSimpleHTMLNode* parent, const QString& tagName);
    virtual ~TSimpleHTMLNode();
    TSimpleHTMLNode(const TSimpleHTMLNode&) = delete;
    TSimpleHTMLNode& operator=(const TSimpleHTMLNode&) = delete;

    TSimpleHTMLNode* Parent() const { return fParent; }
    const QString& TagName() const { return fTagName; }
    const QString& Text() const { return fText; }
    int ChildCount() const { return int(fChildren.size()); }
    TSimpleHTMLNode* Children(int i) const { return fChildren[size_t(i)].get(); }
    bool HasChildren() const { return !fChildren.empty(); }
    QString Attributes(const QString& name) const;
    bool HasAttribute(const QString& name) const;
    virtual TSimpleHTML* Document();

    QSize Extend(TCanvas& canvas);
    void Draw(TCanvas& canvas, const QRect& rect);
    TSimpleHTMLNode* AddChild(const QString& tagName);

    static bool EntityToChar(QStringView name, QChar& ch);
    static QString DecodeEntities(const QString& value);
    static QColor ParseColor(const QString& value, const QColor& deflt);
    // The node's tag and attributes applied to the canvas (callers bracket it with TCanvasRecall).
    void ApplyStyle(TCanvas& canvas) const;

protected:
    int CollectNodeLinks(TCanvas& canvas, QRect& rect, TSimpleLinks& links);
    void SetAttribute(const QString& name, const QString& value);

    TSimpleHTMLNode* fParent;
    QString fTagName;
    QString fText;
    std::vector<std::unique_ptr<TSimpleHTMLNode>> fChildren;
    std::vector<std::pair<QString, QString>> fAttributes;

    friend class TSimpleHTML;

private:
    QSize ImageSize(const QImage* img, int* hspace, int* vspace) const;
};

using TGetImageEvent = std::function<void(TSimpleHTML* sender, const QString& uri, QImage& image)>;

class TSimpleHTML : public TSimpleHTMLNode {
public:
    explicit TSimpleHTML(const QString& html, TGetImageEvent onGetImage = {});
    ~TSimpleHTML() override;

    bool IsValid() const { return fParsed; }
    TSimpleHTML* Document() override { return this; }
    int CollectLinks(TCanvas& canvas, const QRect& rect, TSimpleLinks& links);
    const QImage* GetImage(const QString& uri);

    // Deeper nesting than this stops the parse: layout and drawing walk the tree recursively.
    static constexpr int MaxDepth = 256;
    // A DUR element waits this long; a document waits at most once.
    static constexpr int DurMs = 500;
    // Waiting for DUR on the user-interface thread keeps its messages going, unless the caller
    // holds a lock that a message handler might want.
    bool ProcessEventsWhileWaiting = true;

private:
    void Parse(const QString& html);
    void Delay();
    friend class TSimpleHTMLNode;

    bool fParsed = false;
    bool fWaited = false;
    std::map<QString, QImage> fImages;
    TGetImageEvent fOnGetImage;
};

} // namespace mivo
