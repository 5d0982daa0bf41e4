#pragma once
// One delegate per cell kind. They paint straight with QPainter (no style round trips):
// a plain repaint of a 35-column screen must stay well inside one frame.
#include "controls/grid.h"

#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>

class QPainter;

namespace mivo {

// A text that reads as a number (digits, group and decimal marks, a sign, perhaps a currency
// after it): it is never wrapped and never cut without a mark.
bool SayiMetniMi(const QString& t);

// Draws t in r without ever cutting it silently: numbers on one line; other text
// word-wrapped when every line fits (and sarilabilir), otherwise on one line; what does
// not fit ends in "…".
void MetniSigdirCiz(QPainter* p, const QRect& r, Qt::Alignment a, const QString& t, bool sarilabilir);
// True when MetniSigdirCiz shows t whole in r (no "…").
bool MetinSigar(const QFontMetrics& fm, const QRect& r, const QString& t, bool sarilabilir);

class THucreDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    THucreDelegate(TGridView* g, int kolon, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    // A cut text cell shows its whole text as a tooltip.
    bool helpEvent(QHelpEvent* e, QAbstractItemView* v, const QStyleOptionViewItem& o, const QModelIndex& i) override;
    // Only text cells of an editable column in an editable view get an editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;

protected:
    // Paints the cell content over the already painted background.
    virtual void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const;
    void arkaPlan(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i, QColor& yazi) const;
    Qt::Alignment hizalama(const QModelIndex& i) const;
    const TGridKolon& kolon() const { return g_->Kolon(kolon_); }
    TGridView* g_;
    int kolon_;
};

class TMetinDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TMemoDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TEtiketDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TIkonDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TResimComboDelegate : public TIkonDelegate {
    Q_OBJECT
public:
    using TIkonDelegate::TIkonDelegate;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TOnayDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& i) override;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TDugmeDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& i) override;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
private:
    QPersistentModelIndex basili_;
};

class TIlerlemeDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
};

class TResimDelegate : public THucreDelegate {
    Q_OBJECT
public:
    using THucreDelegate::THucreDelegate;
protected:
    void icerik(QPainter* p, const QRect& r, const QModelIndex& i, const QColor& yazi) const override;
private:
    struct Girdi { QVariant kaynak; QImage resim; };
    mutable QCache<quintptr, Girdi> onbellek_{64};
};

THucreDelegate* DelegeOlustur(HucreTuru tur, TGridView* g, int kolon, QObject* parent);

// Hexadecimal text into bytes: two digits per byte, an odd last digit read alone.
QByteArray HexMetniCoz(const QString& hex);
// A picture from raw bytes or from hexadecimal text (any format the image plugins read).
QImage ResimCoz(const QVariant& v);

} // namespace mivo
