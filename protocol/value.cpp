/*
 * Maps the field-type and value-kind enums to their wire names and back, finds columns by name,
 * and converts a Value to the basic types. Each conversion accepts only certain kinds and throws
 * ProtocolError for the rest. Table and Stream values are refused by every conversion here.
 */
#include "value.h"

#include <utility>

namespace protocol {

namespace {
// Each enumerator appears once. nameIn takes the first match and valueIn the first exact name.
constexpr std::pair<FieldType, const char*> kFieldTypes[] = {
    {FieldType::Integer, "Integer"}, {FieldType::LargeInt, "LargeInt"}, {FieldType::Double, "Double"},
    {FieldType::Currency, "Currency"}, {FieldType::String, "String"}, {FieldType::WideMemo, "WideMemo"},
    {FieldType::Date, "Date"}, {FieldType::DateTime, "DateTime"}, {FieldType::Boolean, "Boolean"},
    {FieldType::Blob, "Blob"},
};
constexpr std::pair<ValueKind, const char*> kKinds[] = {
    {ValueKind::Null, "null"}, {ValueKind::Int32, "int32"}, {ValueKind::Int64, "int64"},
    {ValueKind::Double, "double"}, {ValueKind::String, "string"}, {ValueKind::Boolean, "boolean"},
    {ValueKind::Json, "json"}, {ValueKind::Callback, "callback"}, {ValueKind::Table, "table"},
    {ValueKind::Stream, "stream"},
};

// The name of a value in one of the tables above, and back.
template <class E, size_t N> QString nameIn(const std::pair<E, const char*> (&tablo)[N], E e, const char* yoksa)
{
    for (const auto& [deger, ad] : tablo)
        if (deger == e) return QString::fromLatin1(ad);
    return QString::fromLatin1(yoksa);
}

template <class E, size_t N> std::optional<E> valueIn(const std::pair<E, const char*> (&tablo)[N], QStringView name)
{
    for (const auto& [deger, ad] : tablo)
        if (name == QLatin1String(ad)) return deger;
    return std::nullopt;
}
} // namespace

QString fieldTypeName(FieldType t) { return nameIn(kFieldTypes, t, "String"); }
std::optional<FieldType> fieldTypeFromName(QStringView name) { return valueIn(kFieldTypes, name); }
QString valueKindName(ValueKind k) { return nameIn(kKinds, k, "null"); }
std::optional<ValueKind> valueKindFromName(QStringView name) { return valueIn(kKinds, name); }

int RowSet::columnIndex(QStringView name) const
{
    // Unlike the type names, column names match without regard to case. The first match wins, and
    // -1 means none.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

qint32 Value::toInt32() const
{
    switch (k_) {
    // An Int64 is narrowed by a plain qint32 cast, and a Double is truncated toward zero, so 2.9
    // gives 2 and -2.9 gives -2. Null reads as 0.
    case ValueKind::Int32: case ValueKind::Int64: return qint32(i_);
    case ValueKind::Double: return qint32(d_);
    case ValueKind::Boolean: return b_ ? 1 : 0;
    case ValueKind::Null: return 0;
    default: throw ProtocolError("value is not an integer");
    }
}

qint64 Value::toInt64() const
{
    // Boolean is accepted by toInt32 but not here. It throws, as do String, Json and the rest.
    switch (k_) {
    case ValueKind::Int32: case ValueKind::Int64: return i_;
    case ValueKind::Double: return qint64(d_);
    case ValueKind::Null: return 0;
    default: throw ProtocolError("value is not an integer");
    }
}

double Value::toDouble() const
{
    switch (k_) {
    case ValueKind::Double: return d_;
    // Boolean is not a number here, and neither is String, even one holding digits.
    case ValueKind::Int32: case ValueKind::Int64: return double(i_);
    case ValueKind::Null: return 0;
    default: throw ProtocolError("value is not a number");
    }
}

bool Value::toBool() const
{
    switch (k_) {
    case ValueKind::Boolean: return b_;
    // Any nonzero integer is true. A Double throws rather than being tested against zero.
    case ValueKind::Int32: case ValueKind::Int64: return i_ != 0;
    case ValueKind::Null: return false;
    default: throw ProtocolError("value is not a boolean");
    }
}

QString Value::toString() const
{
    switch (k_) {
    // A Callback yields its id, which may be empty. Json yields its compact text decoded as UTF-8.
    // Null yields a null QString.
    case ValueKind::String: case ValueKind::Callback: return s_;
    case ValueKind::Null: return QString();
    case ValueKind::Json: return QString::fromUtf8(bytes_);
    default: throw ProtocolError("value is not a string");
    }
}

} // namespace protocol
