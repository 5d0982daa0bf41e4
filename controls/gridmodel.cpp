// The grid layer: the rows a view holds itself, and the header filters and user sorting over any model.
#include <QCollator>
#include <QLocale>
#include "grid.h"

#include "grid_p.h"
#include "hucreler.h"
#include "server/memtablemodel.h"

#include <QApplication>
#include <QStyleOptionHeader>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace mivo {

using protocol::FieldType;

// ---------------------------------------------------------------- unbound rows

QVariant TSatirModeli::data(const QModelIndex& i, int role) const
{
    // A row can be shorter than the column count, because setData only grows it as far as needed;
    // a missing cell reads as an invalid value.
    if (!i.isValid() || i.row() >= satirlar_.size()) return {};
    const auto& satir = satirlar_[i.row()];
    const QVariant v = i.column() < satir.size() ? satir[i.column()] : QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        // Image columns show no display text, so raw image data is never printed in the cell.
        if (i.column() < g_->KolonSayisi() && g_->Kolon(i.column()).Tur == HucreTuru::Resim) return QString();
        // Doubles are shown with two decimals in the current locale, for example 3.14159 becomes
        // "3.14" in an English locale.
        if (v.typeId() == QMetaType::Double) return QLocale().toString(v.toDouble(), 'f', 2);
        return v.toString();
    }
    // Edit and raw roles return the stored value unformatted, and sorting reads the raw role.
    case HamDegerRole: case Qt::EditRole: return v;
    // Every cell of these rows reports the String field type.
    case AlanTuruRole: return int(FieldType::String);
    default: return {};
    }
}

QVariant TSatirModeli::headerData(int s, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < g_->KolonSayisi()) return g_->Kolon(s).Baslik;
    return QAbstractTableModel::headerData(s, o, role);
}

bool TSatirModeli::setData(const QModelIndex& i, const QVariant& v, int role)
{
    // Only the edit and raw roles are written, and only into an existing row; a column past the
    // row's end grows the row, leaving invalid values in the gap.
    if (!i.isValid() || i.row() >= satirlar_.size() || (role != Qt::EditRole && role != HamDegerRole)) return false;
    auto& satir = satirlar_[i.row()];
    if (satir.size() <= i.column()) satir.resize(i.column() + 1);
    satir[i.column()] = v;
    emit dataChanged(i, i);
    return true;
}

Qt::ItemFlags TSatirModeli::flags(const QModelIndex& i) const
{
    return i.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable) : Qt::NoItemFlags;
}

int TSatirModeli::ekle()
{
    const int n = satirlar_.size();
    beginInsertRows({}, n, n);
    // The new row is sized to the current column count, and its index is returned so the caller
    // can fill it.
    satirlar_.push_back(QVector<QVariant>(g_->KolonSayisi()));
    endInsertRows();
    return n;
}

void TSatirModeli::sil(int satir)
{
    // A row index out of range is ignored.
    if (satir < 0 || satir >= satirlar_.size()) return;
    beginRemoveRows({}, satir, satir);
    satirlar_.removeAt(satir);
    endRemoveRows();
}

void TSatirModeli::temizle()
{
    beginResetModel();
    satirlar_.clear();
    endResetModel();
}

// ---------------------------------------------------------------- filter and sort

bool TGridSuzgec::filterAcceptsRow(int satir, const QModelIndex& ust) const
{
    // Each filter maps a column to its accepted display texts. A row must match every filtered
    // column, and a match needs the exact formatted text, so a number has to match as it is shown,
    // for example "3.14" rather than 3.14159.
    if (filtreler.isEmpty()) return true;
    for (auto it = filtreler.cbegin(); it != filtreler.cend(); ++it) {
        const QString t = sourceModel()->index(satir, it.key(), ust).data(Qt::DisplayRole).toString();
        if (!it.value().contains(t)) return false;
    }
    return true;
}

QVariant TGridSuzgec::headerData(int s, Qt::Orientation o, int role) const
{
    // Header text alignment comes from the column's BaslikHizalama, always centred vertically.
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && s >= 0 && s < g_->KolonSayisi())
        return int(g_->Kolon(s).BaslikHizalama | Qt::AlignVCenter);
    return QSortFilterProxyModel::headerData(s, o, role);
}

bool TGridSuzgec::lessThan(const QModelIndex& a, const QModelIndex& b) const
{
    const QVariant x = a.data(HamDegerRole);
    const QVariant y = b.data(HamDegerRole);
    // A missing value sorts before any real value, and two missing values compare equal.
    const bool bx = !x.isValid() || x.isNull(), by = !y.isValid() || y.isNull();
    if (bx || by) return bx && !by;
    // When either side is text, both are compared as text. Numeric mode puts "9" before "10".
    if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString) {
        // Turkish order whatever the desktop's locale (Ç after C, Ö after O, Ş after S, İ after I).
        static thread_local const QCollator turkce = [] {
            QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
            c.setNumericMode(true);
            return c;
        }();
        return turkce.compare(x.toString(), y.toString()) < 0;
    }
    const QPartialOrdering o = QVariant::compare(x, y);
    // Types that QVariant cannot order against each other fall back to comparing their text.
    if (o == QPartialOrdering::Unordered) return x.toString() < y.toString();
    return o == QPartialOrdering::Less;
}

} // namespace mivo
