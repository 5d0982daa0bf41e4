/*
 * Holds a table in memory: column definitions, rows shared with loaded row sets, and a cursor that
 * reads and edits the current row. Attached views register listeners with Dinle. Resets, row edits
 * and cursor moves reach them only while controls are enabled, and a reset raised during a
 * disabled stretch is held until the outermost EnableControls. RowSetYukle turns a server row set
 * into this state by position-matched columns, and GosterimMetni gives each cell its
 * locale-formatted display text.
 */
#include "memtable.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace mivo {

using protocol::FieldType;

int TMemTable::FieldIndex(QStringView name) const
{
    // A linear, case-insensitive search; when names repeat, the first column with that name wins.
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TMemTable::AddField(const QString& name, FieldType t, int size)
{
    // Duplicate names are not rejected; FieldIndex finds only the first of them.
    defs_.push_back(TFieldDef{name, t, size, QString()});
}

void TMemTable::Open()
{
    active_ = true;
    // Keeps any rows already present and puts the cursor on the first one, or on -1 when there are
    // none.
    cur_ = rows_.isEmpty() ? -1 : 0;
    notifyReset();
}

void TMemTable::Close()
{
    // Drops the rows and any pending edit, but keeps the column definitions.
    active_ = false;
    editing_ = false;
    EmptyTable();
}

void TMemTable::CreateDataSet()
{
    active_ = true;
    editing_ = false;
    EmptyTable();
}

void TMemTable::EmptyTable()
{
    rows_.clear();
    cur_ = -1;
    bof_ = true;
    notifyReset();
}

void TMemTable::SetRecNo(int r)
{
    // The row is clamped: with 5 rows, SetRecNo(9) lands on 4 and SetRecNo(-3) lands on 0.
    // currentChanged is sent only while controls are enabled and is not queued for later.
    if (!active_ || rows_.isEmpty()) { cur_ = -1; return; }
    cur_ = qBound(0, r, int(rows_.size()) - 1);
    bof_ = false;
    if (!ControlsDisabled())
        for (auto& d : dinleyiciler_)
            if (d.second.currentChanged) d.second.currentChanged(cur_);
}

void TMemTable::First()
{
    // Sends no notification, unlike SetRecNo.
    cur_ = (active_ && !rows_.isEmpty()) ? 0 : -1;
    bof_ = true;
}

void TMemTable::Next()
{
    if (!active_ || rows_.isEmpty()) return;
    // The cursor stops one past the last row: with 3 rows it goes 0, 1, 2, 3 and then stays at 3,
    // where Eof is true.
    if (cur_ < rows_.size()) ++cur_;   // one past the last row is Eof
    bof_ = false;
}

void TMemTable::Last()
{
    cur_ = (active_ && !rows_.isEmpty()) ? int(rows_.size()) - 1 : -1;
}

bool TMemTable::Locate(QStringView field, const QVariant& value)
{
    const int c = FieldIndex(field);
    if (c < 0 || !active_) return false;
    for (int r = 0; r < rows_.size(); ++r) {
        const QVariant v = rows_.hucre(r, c);
        bool same;
        // When either side is a string, both are compared as text, so the int 42 matches the cell
        // "42". Otherwise 3 matches 3.0 by the numeric test. The first matching row becomes
        // current through SetRecNo.
        if (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
            same = v.toString() == value.toString();
        else
            same = v == value || (v.canConvert<double>() && value.canConvert<double>() && v.isValid()
                                  && value.isValid() && v.toDouble() == value.toDouble());
        if (same) {
            SetRecNo(r);
            return true;
        }
    }
    return false;
}

QVariant TMemTable::Cell(int row, int col) const { return rows_.hucre(row, col); }

void TMemTable::SetCell(int row, int col, const QVariant& v)
{
    // Out-of-range cells are ignored without an error. No listener hears the change until
    // notifyReset is called.
    if (row < 0 || row >= rows_.size() || col < 0 || col >= defs_.size()) return;
    rows_.hucreYaz(row, col, v);
}

QVariant TMemTable::FieldValue(QStringView field) const
{
    const int c = FieldIndex(field);
    if (c < 0) throw EDatabaseError("Field '" + field.toString().toStdString() + "' not found");
    // Returns an empty value when there is no row at all; a missing field throws even on an empty
    // table.
    if (Eof() && cur_ < 0) return {};
    return Cell(cur_, c);
}

QString TMemTable::AsString(QStringView field) const
{
    const QVariant v = FieldValue(field);
    const int c = FieldIndex(field);
    // Doubles use 15 significant digits, so 0.1 + 0.2 prints "0.3". Date columns print as
    // dd.MM.yyyy.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (defs_[c].DataType == FieldType::Date) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

int TMemTable::AsInteger(QStringView field) const
{
    const QVariant v = FieldValue(field);
    // Strings are trimmed and parsed, so " 12 " gives 12 and "12.5" gives 0. Doubles are
    // truncated, so 3.9 gives 3.
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toInt();
    if (v.typeId() == QMetaType::Double) return int(v.toDouble());
    return v.toInt();
}

double TMemTable::AsFloat(QStringView field) const
{
    const QVariant v = FieldValue(field);
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Parses in the user's locale first, then in the locale-independent form. When both fail
        // the result is 0.0.
        double d = QLocale().toDouble(v.toString().trimmed(), &ok);
        if (!ok) d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return v.toDouble();
}

void TMemTable::SetFieldValue(QStringView field, const QVariant& v)
{
    const int c = FieldIndex(field);
    if (c < 0) throw EDatabaseError("Field '" + field.toString().toStdString() + "' not found");
    // Throws when the table is closed or the cursor is not on a row, including one past the end
    // after Next.
    if (!active_ || cur_ < 0 || cur_ >= rows_.size()) throw EDatabaseError("Dataset not in edit or insert mode");
    SetCell(cur_, c, v);
}

void TMemTable::Edit()
{
    if (!active_ || cur_ < 0 || cur_ >= rows_.size()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    editing_ = true;
}

void TMemTable::Post()
{
    // Does nothing unless Edit or Append came first. Listeners hear rowChanged for the current
    // row.
    if (!editing_) return;
    editing_ = false;
    if (!ControlsDisabled())
        for (auto& d : dinleyiciler_)
            if (d.second.rowChanged) d.second.rowChanged(cur_);
}

void TMemTable::Append()
{
    if (!active_) throw EDatabaseError("Dataset not active");
    // The new row has one null cell per column. A reset is sent because the row count changed.
    rows_.append(QVector<QVariant>(defs_.size()));
    cur_ = int(rows_.size()) - 1;
    editing_ = true;
    notifyReset();
}

void TMemTable::Delete()
{
    if (!active_ || cur_ < 0 || cur_ >= rows_.size()) return;
    rows_.removeAt(cur_);
    // Deleting the last row moves the cursor back one; deleting the only row leaves it at -1.
    if (cur_ >= rows_.size()) cur_ = int(rows_.size()) - 1;
    notifyReset();
}

void TMemTable::AppendRow(const QVector<QVariant>& row)
{
    // Rows are padded with nulls or cut to the column count, and no listener is told. Callers
    // follow with notifyReset.
    if (row.size() == defs_.size()) {
        rows_.append(row);
    } else {
        QVector<QVariant> r = row;
        r.resize(defs_.size());
        rows_.append(r);
    }
    // The cursor moves to 0 only when there was none; otherwise it stays where it was.
    if (cur_ < 0) cur_ = 0;
}

void TMemTable::SatirlariAl(const protocol::Satirlar& rows)
{
    // Does not notify; RowSetYukle's EnableControls delivers the reset that Close and
    // CreateDataSet held.
    rows_ = rows;
    // A row set never has more columns than the table it is loaded into (the loading rule adds them).
    cur_ = rows_.isEmpty() ? -1 : 0;
}

void TMemTable::EnableControls()
{
    // The count follows nesting: after two DisableControls and one reset, the first EnableControls
    // sends nothing and the second sends the reset.
    if (disabled_ > 0) --disabled_;
    if (disabled_ == 0 && pendingReset_) {
        pendingReset_ = false;
        for (auto& d : dinleyiciler_)
            if (d.second.reset) d.second.reset();
    }
}

void TMemTable::notifyReset()
{
    if (ControlsDisabled()) { pendingReset_ = true; return; }
    for (auto& d : dinleyiciler_)
        if (d.second.reset) d.second.reset();
}

int TMemTable::Dinle(Dinleyici d)
{
    // Ids start at 1 and only grow, so an id is never reused after Birak.
    dinleyiciler_.push_back({++sonId_, std::move(d)});
    return sonId_;
}

void TMemTable::Birak(int id)
{
    // An unknown id is ignored.
    for (int i = 0; i < dinleyiciler_.size(); ++i)
        if (dinleyiciler_[i].first == id) { dinleyiciler_.removeAt(i); return; }
}

void RowSetYukle(TMemTable& t, const protocol::RowSet& rs)
{
    t.DisableControls();
    // The destructor re-enables controls even when the column check throws, so the table is never
    // left silenced.
    struct Enable { TMemTable& t; ~Enable() { t.EnableControls(); } } enable{t};
    // The rows are dropped before the columns are checked, so a throw leaves an empty table
    // behind.
    t.Close();
    auto& defs = t.FieldDefs();
    for (int i = 0; i < rs.columns.size(); ++i) {
        const auto& c = rs.columns[i];
        if (i < defs.size()) {
            // Names are compared by position and with case. A table holding A, B accepts A, B, C
            // and gains C, but it rejects B, A. Columns defined beyond the row set's are kept.
            if (defs[i].Name != c.name)
                throw EDatabaseError("Additional columns must be added after the prescribed columns.");
        } else {
            t.AddField(c.name, c.type, c.size);
        }
    }
    t.CreateDataSet();
    t.SatirlariAl(rs.rows);
    t.First();
}

void TutarFormatla(TMemTable& t)
{
    // Only Double columns get the format; Currency columns are formatted as money by GosterimMetni
    // anyway.
    for (auto& d : t.FieldDefs())
        if (d.DataType == FieldType::Double) d.DisplayFormat = QStringLiteral("#,###,##0.00");
}

QString GosterimMetni(const TFieldDef& def, const QVariant& v)
{
    // Null and invalid values show as empty text, whatever the column type.
    if (!v.isValid() || v.isNull()) return QString();
    const QLocale loc;
    switch (def.DataType) {
    case FieldType::Double:
        // Any display format gives two fixed decimals with locale grouping, for example 1234.5 as
        // "1,234.50" in an English locale. Without one, up to 15 significant digits are shown.
        if (!def.DisplayFormat.isEmpty()) return loc.toString(v.toDouble(), 'f', 2);
        return loc.toString(v.toDouble(), 'g', 15);
    case FieldType::Currency: return loc.toString(v.toDouble(), 'f', 2);
    case FieldType::Integer: case FieldType::LargeInt:
        return QString::number(v.toLongLong());
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

} // namespace mivo
