/*
 * Turns requests, responses and errors into JSON text and back. Values travel as {"type","value"}
 * members, and tables as a column list followed by rows of cells. A table is written either from a
 * RowSet by writeTable or cell by cell by TabloYazici, whose finished text rides inside a Value
 * and is copied verbatim by encodeResponse. Decoding uses one simdjson on-demand parser per
 * thread: parseObject starts a document and the readers walk it forward, so a decode must finish
 * before the next begins on the same thread. Every decoding failure throws ProtocolError with a
 * short reason.
 */
#include "codec.h"
#include "cozucubellek.h"
#include "frame.h"
#include "jsonwriter.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>
#include <cstring>
#include <simdjson.h>

namespace protocol {

// Linear search through the outputs; returns the first value with that ordinal, or nullptr when
// there is none, as for an error response.
const Value* Response::at(int ordinal) const
{
    for (const auto& o : outputs)
        if (o.ordinal == ordinal) return &o.value;
    return nullptr;
}

// ---------- dates ----------

QString dateToWire(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString dateTimeToWire(const QDateTime& dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QString();
}

namespace {
// Reads exactly n ASCII digits from pos into out; fails if they run past the end or any is not a
// digit, and out is written only on success.
bool digits(std::string_view s, size_t pos, size_t n, int& out)
{
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
} // namespace

// Needs yyyy-MM-dd in the first ten characters and ignores anything after, which lets
// dateTimeFromWire reuse it; a month of 13 still parses here, but QDate makes it an invalid date.
QDate dateFromWire(std::string_view s)
{
    int y, m, d;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !digits(s, 0, 4, y) || !digits(s, 5, 2, m) || !digits(s, 8, 2, d))
        return {};
    return QDate(y, m, d);
}

QDateTime dateTimeFromWire(std::string_view s)
{
    QDate date = dateFromWire(s);
    if (!date.isValid()) return {};
    int h = 0, mi = 0, se = 0, ms = 0;
    // The time part is optional: shorter text or another separator gives midnight. Only the digit
    // positions are checked, not the colons.
    if (s.size() >= 19 && (s[10] == 'T' || s[10] == ' ')) {
        if (!digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, se)) return {};
        // Milliseconds are best effort: if the three digits do not parse, ms stays 0, because
        // digits writes nothing on failure.
        if (s.size() >= 23 && s[19] == '.') digits(s, 20, 3, ms);
    }
    return QDateTime(date, QTime(h, mi, se, ms));
}

// ---------- encoding ----------

namespace {

void writeCell(JsonWriter& w, FieldType t, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) { w.null(); return; }
    switch (t) {
    case FieldType::Integer: case FieldType::LargeInt: w.number(v.toLongLong()); break;
    case FieldType::Double: case FieldType::Currency: w.number(v.toDouble()); break;
    case FieldType::Boolean: w.boolean(v.toBool()); break;
    case FieldType::Date: w.string(dateToWire(v.toDate())); break;
    case FieldType::DateTime: w.string(dateTimeToWire(v.toDateTime())); break;
    case FieldType::Blob: {
        const QByteArray b = v.toByteArray().toBase64();
        w.utf8String(b.constData(), b.size());
        break;
    }
    case FieldType::String: case FieldType::WideMemo: w.string(v.toString()); break;
    }
}

// Leaves the object open after "rows":[ so rows can be streamed in; the caller must close with
// "]}", as writeTable and TabloYazici::bitir do.
void writeColumns(JsonWriter& w, const QVector<Column>& columns)
{
    w.raw("{\"columns\":[");
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (i) w.ch(',');
        w.raw("{\"name\":"); w.string(c.name);
        w.raw(",\"type\":"); w.string(fieldTypeName(c.type));
        w.raw(",\"size\":"); w.number(qint64(c.size));
        w.raw(",\"precision\":"); w.number(qint64(c.precision));
        w.raw(",\"scale\":"); w.number(qint64(c.scale));
        w.ch('}');
    }
    w.raw("],\"rows\":[");
}

void writeTable(JsonWriter& w, const RowSet& t)
{
    writeColumns(w, t.columns);
    const int nc = t.columns.size();
    for (int r = 0; r < t.rows.size(); ++r) {
        if (r) w.ch(',');
        w.ch('[');
        for (int c = 0; c < nc; ++c) {
            if (c) w.ch(',');
            std::string_view u;
            const FieldType ft = t.columns[c].type;
            // Text cells are written straight from the UTF-8 bytes metinBaytlari gives, with no
            // QString in between; otherwise the cell's variant is written by its type.
            if ((ft == FieldType::String || ft == FieldType::WideMemo) && t.rows.metinBaytlari(r, c, u))
                w.utf8String(u.data(), qsizetype(u.size()));
            else
                writeCell(w, ft, t.rows.hucre(r, c));
        }
        w.ch(']');
    }
    w.raw("]}");
}

// Writes only the members, "type" then "value", without braces; callers add the braces and may put
// other members first, such as the ordinal in encodeResponse.
void writeValue(JsonWriter& w, const Value& v)
{
    w.raw("\"type\":");
    w.string(valueKindName(v.kind()));
    switch (v.kind()) {
    case ValueKind::Null: return;
    case ValueKind::Int32: case ValueKind::Int64: w.raw(",\"value\":"); w.number(v.toInt64()); return;
    case ValueKind::Double: w.raw(",\"value\":"); w.number(v.toDouble()); return;
    case ValueKind::Boolean: w.raw(",\"value\":"); w.boolean(v.toBool()); return;
    case ValueKind::String: case ValueKind::Callback: w.raw(",\"value\":"); w.string(v.toString()); return;
    case ValueKind::Json:
        w.raw(",\"value\":");
        // Raw empty text would leave the output invalid, so it is written as null, which readValue
        // reads back as a null value.
        if (v.jsonText().isEmpty()) w.null(); else w.raw(v.jsonText());
        return;
    case ValueKind::Stream: {
        w.raw(",\"value\":");
        const QByteArray b = v.streamBytes().toBase64();
        w.utf8String(b.constData(), b.size());
        return;
    }
    case ValueKind::Table:
        w.raw(",\"value\":");
        // A RowSet is encoded in full; otherwise text already built by TabloYazici is copied as
        // is, and with neither the value is null.
        if (v.rowSet()) writeTable(w, *v.rowSet());
        else if (!v.tableText().isEmpty()) w.raw(v.tableText());
        else w.null();
        return;
    }
}

} // namespace

// out_ may be larger than the text: n_ counts the bytes written so far, and every writer appends
// at n_.
TabloYazici::TabloYazici(const QVector<Column>& columns)
{
    JsonWriter w(out_);
    writeColumns(w, columns);
    n_ = out_.size();
}

char* TabloYazici::yer(qsizetype n)
{
    // Grows to double the size or to the need plus 64 KiB, whichever is larger, so a run of small
    // cells seldom reallocates; the caller fills the bytes and advances n_.
    if (n_ + n > out_.size()) out_.resize(qMax(out_.size() * 2, n_ + n + 65536));   // new bytes are not cleared
    return out_.data() + n_;
}

void TabloYazici::ayrac()
{
    if (hucreVar_) *yer(1) = ',', ++n_;
    hucreVar_ = true;
}

void TabloYazici::satir()
{
    // At most "],[": the previous row is closed only if one is open, and the comma only follows an
    // earlier row, so the first call writes just "[".
    char* p = yer(3);
    if (satirAcik_) *p++ = ']';
    if (satirVar_) *p++ = ',';
    *p++ = '[';
    n_ = p - out_.data();
    satirVar_ = satirAcik_ = true;
    hucreVar_ = false;
}

void TabloYazici::metin(std::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    ayrac();
    char* p = yer(qsizetype(s.size()) * 6 + 2);
    *p++ = '"';
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != '"' && c != '\\') { *p++ = ch; continue; }
        *p++ = '\\';
        switch (c) {
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        case '\n': *p++ = 'n'; break;
        case '\r': *p++ = 'r'; break;
        case '\t': *p++ = 't'; break;
        default: *p++ = 'u'; *p++ = '0'; *p++ = '0'; *p++ = hex[c >> 4]; *p++ = hex[c & 15];
        }
    }
    *p++ = '"';
    n_ = p - out_.data();
}

void TabloYazici::sayi(double v)
{
    // JSON has no NaN or infinity, so such values become null instead.
    if (!std::isfinite(v)) { bos(); return; }
    ayrac();
    char* p = yer(40);
    // to_chars gives the shortest text that reads back to the same double; 40 bytes cover the
    // longest such form.
    n_ = std::to_chars(p, p + 40, v).ptr - out_.data();
}

void TabloYazici::tamSayi(qint64 v)
{
    ayrac();
    char* p = yer(24);
    n_ = std::to_chars(p, p + 24, v).ptr - out_.data();
}

void TabloYazici::bos()
{
    ayrac();
    std::memcpy(yer(4), "null", 4);
    n_ += 4;
}

// Closes any open row, the rows array and the object, trims the buffer to the text and moves it
// into the Value, so it is called once, after the last cell.
Value TabloYazici::bitir()
{
    char* p = yer(3);
    if (satirAcik_) *p++ = ']';
    *p++ = ']';
    *p++ = '}';
    out_.resize(p - out_.data());
    satirAcik_ = false;
    return Value::tableJson(std::move(out_));
}

QByteArray encodeRequest(const Request& r)
{
    QByteArray out;
    JsonWriter w(out);
    w.raw("{\"command\":"); w.string(r.command);
    w.raw(",\"params\":[");
    for (int i = 0; i < r.params.size(); ++i) {
        if (i) w.ch(',');
        w.ch('{'); writeValue(w, r.params[i]); w.ch('}');
    }
    w.ch(']');
    // When kimlik.bos() reports it empty it is left out; decodeRequest treats it and each of its
    // members as optional.
    if (!r.kimlik.bos()) {
        w.raw(",\"kimlik\":{\"bilgisayarid\":"); w.string(r.kimlik.bilgisayarid);
        w.raw(",\"hesap\":"); w.number(r.kimlik.hesap);
        // The key is held as bytes and sent as Latin-1 text, which decodeRequest turns back with
        // toLatin1.
        w.raw(",\"anahtar\":"); w.string(QString::fromLatin1(r.kimlik.anahtar));
        w.ch('}');
    }
    w.ch('}');
    return out;
}

QByteArray encodeResponse(const QVector<Output>& outputs)
{
    QByteArray out;
    // Tables built by TabloYazici are copied whole, so their size is reserved up front beside 256
    // bytes for the rest, and large results do not regrow the buffer.
    qsizetype n = 256;
    for (const auto& o : outputs)
        if (o.value.kind() == ValueKind::Table && !o.value.rowSet()) n += o.value.tableText().size();
    out.reserve(n);
    JsonWriter w(out);
    w.raw("{\"results\":[");
    for (int i = 0; i < outputs.size(); ++i) {
        if (i) w.ch(',');
        w.raw("{\"ordinal\":"); w.number(qint64(outputs[i].ordinal)); w.ch(',');
        writeValue(w, outputs[i].value);
        w.ch('}');
    }
    w.raw("]}");
    return out;
}

QByteArray encodeError(const QString& cls, const QString& message)
{
    QByteArray out;
    JsonWriter w(out);
    w.raw("{\"error\":{\"class\":"); w.string(cls);
    w.raw(",\"message\":"); w.string(message);
    w.raw("}}");
    return out;
}

// ---------- decoding ----------

namespace {

namespace od = simdjson::ondemand;

[[noreturn]] void fail(const char* what) { throw ProtocolError(what); }

QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The view points into the parser's buffers; qstr copies it into a QString before the parser is
// used again.
std::string_view needString(od::value& v, const char* what)
{
    std::string_view s;
    if (v.get_string().get(s)) fail(what);
    return s;
}

qint64 needInt(od::value& v, const char* what)
{
    // A failed getter leaves the value where it was, so the next form can be tried.
    int64_t i;
    // Tried in the order integer, unsigned, floating point: a whole number too big for int64
    // fails, and a float passes only when it is integral and within about ±9.2e18, e.g. 3.0 gives
    // 3 but 3.5 fails.
    if (!v.get_int64().get(i)) return i;
    uint64_t u;
    if (!v.get_uint64().get(u)) fail(what);   // above int64 range
    double d;
    if (!v.get_double().get(d) && d >= -9.2e18 && d <= 9.2e18 && d == double(qint64(d))) return qint64(d);
    fail(what);
}

double needNumber(od::value& v, const char* what)
{
    double d;
    // get_double accepts integer literals too, so 5 and 5.0 both give 5.0.
    if (!v.get_double().get(d)) return d;
    fail(what);
}

bool isNull(od::value& v)
{
    bool n = false;
    if (v.is_null().get(n)) fail("malformed JSON");
    return n;
}

QByteArray fromBase64(std::string_view s, const char* what)
{
    // fromRawData avoids copying the input; any character outside Base64 aborts the decode instead
    // of being skipped.
    auto r = QByteArray::fromBase64Encoding(QByteArray::fromRawData(s.data(), qsizetype(s.size())),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r) fail(what);
    return *r;
}

od::value field(od::object& o, std::string_view key, const char* what)
{
    od::value v;
    // find_field_unordered searches the whole object, so members may come in any order.
    if (o.find_field_unordered(key).get(v)) fail(what);
    return v;
}

bool optionalField(od::object& o, std::string_view key, od::value& v)
{
    // Only an absent key returns false; any other error means the JSON is malformed and throws.
    const auto e = o.find_field_unordered(key).get(v);
    if (e == simdjson::NO_SUCH_FIELD) return false;
    if (e) fail("malformed JSON");
    return true;
}

od::object needObject(od::value v, const char* what)
{
    od::object o;
    if (v.get_object().get(o)) fail(what);
    return o;
}

od::array needArray(od::value v, const char* what)
{
    od::array a;
    if (v.get_array().get(a)) fail(what);
    return a;
}

// A cell goes straight into the table's store: texts stay UTF-8 until read. The usual form is tried
// first; null only when it fails (a failed getter leaves the value unread).
void readCell(Satirlar::Doldurucu& s, od::value& v, FieldType t)
{
    switch (t) {
    case FieldType::String: case FieldType::WideMemo: {
        std::string_view u;
        if (!v.get_string().get(u)) { s.metin(u); return; }
        break;
    }
    case FieldType::Double: case FieldType::Currency: {
        double d;
        if (!v.get_double().get(d)) { s.ondalik(d); return; }
        break;
    }
    case FieldType::Integer: case FieldType::LargeInt: {
        int64_t i;
        if (!v.get_int64().get(i)) {
            if (t == FieldType::Integer) s.tam(int(i), false);
            else s.tam(i, true);
            return;
        }
        break;
    }
    default: break;
    }
    // Reached when the usual form failed or the type has no fast path; null is checked before the
    // stricter readers, so an empty cell of any type is accepted.
    if (isNull(v)) { s.bos(); return; }
    switch (t) {
    // An Integer cell given as a float such as 7.0 passes here through needInt and is narrowed to
    // int.
    case FieldType::Integer: s.tam(int(needInt(v, "bad Integer cell")), false); return;
    case FieldType::LargeInt: s.tam(needInt(v, "bad LargeInt cell"), true); return;
    case FieldType::Double: case FieldType::Currency: s.ondalik(needNumber(v, "bad number cell")); return;
    case FieldType::Boolean: {
        bool b;
        if (v.get_bool().get(b)) fail("bad Boolean cell");
        s.mantik(b);
        return;
    }
    case FieldType::Date: s.diger(QVariant(dateFromWire(needString(v, "bad Date cell")))); return;
    case FieldType::DateTime: s.diger(QVariant(dateTimeFromWire(needString(v, "bad DateTime cell")))); return;
    case FieldType::Blob: s.diger(QVariant(fromBase64(needString(v, "bad Blob cell"), "bad Blob cell"))); return;
    case FieldType::String: case FieldType::WideMemo: s.metin(needString(v, "bad String cell")); return;
    }
    s.bos();
}

// Per-thread decoder state: the parser keeps its buffers between calls, and the objects
// parseObject hands out point into doc, so one decode must finish before the next begins on the
// same thread.
struct Cozucu {
    od::parser parser;
    std::string kopya;   // for a payload without room for the parser's padding after it
    od::document doc;
    const char* son = nullptr;   // the end of the payload being read
};
thread_local Cozucu tl;

// The parser's position in the payload, or nullptr if it cannot tell; readTable uses it to measure
// the first row.
const char* konum()
{
    const char* p = nullptr;
    return tl.doc.current_location().get(p) ? nullptr : p;
}

std::shared_ptr<RowSet> readTable(od::value v)
{
    od::object o = needObject(v, "table is not an object");
    auto t = std::make_shared<RowSet>();
    // The writer puts the columns first; a table written otherwise is read all the same.
    od::array cols = needArray(field(o, "columns", "table lacks columns or rows"), "table lacks columns or rows");
    for (auto ce : cols) {
        od::value cv;
        if (ce.get(cv)) fail("bad column");
        od::object co = needObject(cv, "bad column");
        Column col;
        od::value n = field(co, "name", "column without name");
        col.name = qstr(needString(n, "bad column name"));
        n = field(co, "type", "column without type");
        auto ft = fieldTypeFromName(qstr(needString(n, "bad column type")));
        if (!ft) fail("unknown column type");
        col.type = *ft;
        if (optionalField(co, "size", n)) col.size = int(needInt(n, "bad column size"));
        if (optionalField(co, "precision", n)) col.precision = int(needInt(n, "bad column precision"));
        if (optionalField(co, "scale", n)) col.scale = int(needInt(n, "bad column scale"));
        t->columns.push_back(std::move(col));
    }
    const int nc = t->columns.size();
    QVector<FieldType> types;
    int metinSutunu = 0;
    for (const Column& c : t->columns) {
        types.push_back(c.type);
        metinSutunu += c.type == FieldType::String || c.type == FieldType::WideMemo;
    }
    od::array rows = needArray(field(o, "rows", "table lacks columns or rows"), "table lacks columns or rows");
    {
        // The room is sized from the first row's bytes against what is left of the payload:
        // counting the rows first would read them twice, and growing step by step costs more.
        Satirlar::Doldurucu s(t->rows, 1, nc, metinSutunu * 32);
        const char* bas = konum();
        for (auto re : rows) {
            od::value rv;
            if (re.get(rv)) fail("row is not an array");
            od::array cells = needArray(rv, "row is not an array");
            int c = 0;
            for (auto ce : cells) {
                // A row must match the column count exactly; extra cells are caught as they come,
                // and missing ones once the row ends.
                if (c >= nc) fail("row has more cells than columns");
                od::value cv;
                if (ce.get(cv)) fail("malformed JSON");
                readCell(s, cv, types[c]);
                ++c;
            }
            if (c != nc) fail("row has fewer cells than columns");
            s.satirBitti();
            if (bas) {
                const char* simdi = konum();
                // Only after the first row: the rows left are estimated as the remaining payload
                // over that row's size, plus an eighth, e.g. a 100-byte row with 10,000 bytes left
                // gives 1 + 100 * 9 / 8 = 113.
                if (simdi && simdi > bas && tl.son > simdi) s.yerAyir(1 + (tl.son - simdi) / (simdi - bas) * 9 / 8);
                bas = nullptr;
            }
        }
    }
    return t;
}

// The JSON text of any value, compact.
QByteArray compactJson(od::value& v)
{
    // Objects and arrays must be taken whole with raw_json, while a scalar's token is read
    // directly; minify then drops the whitespace.
    od::json_type jt;
    if (v.type().get(jt)) fail("malformed JSON");
    std::string_view raw;
    if (jt == od::json_type::object) {
        od::object o;
        if (v.get_object().get(o) || o.raw_json().get(raw)) fail("malformed JSON");
    } else if (jt == od::json_type::array) {
        od::array a;
        if (v.get_array().get(a) || a.raw_json().get(raw)) fail("malformed JSON");
    } else {
        raw = v.raw_json_token();
    }
    // Minified text is never longer than its input, so a buffer of raw's size is enough and is cut
    // to n afterwards.
    QByteArray out(qsizetype(raw.size()), Qt::Uninitialized);
    size_t n = 0;
    if (simdjson::minify(raw.data(), raw.size(), out.data(), n)) fail("malformed JSON");
    out.truncate(qsizetype(n));
    return out;
}

// A value in its object form: {"type": ..., "value": ...}.
Value readValue(od::object& o)
{
    od::value te = field(o, "type", "value without type");
    auto kind = valueKindFromName(qstr(needString(te, "bad value type")));
    if (!kind) fail("unknown value type");
    if (*kind == ValueKind::Null) return Value::null();
    od::value v = field(o, "value", "value missing");
    switch (*kind) {
    case ValueKind::Null: return Value::null();
    case ValueKind::Int32: {
        qint64 i = needInt(v, "bad int32");
        if (i < INT32_MIN || i > INT32_MAX) fail("int32 out of range");
        return Value::int32(qint32(i));
    }
    case ValueKind::Int64: return Value::int64(needInt(v, "bad int64"));
    // A null double reads as 0.0 instead of failing.
    case ValueKind::Double: return Value::dbl(isNull(v) ? 0.0 : needNumber(v, "bad double"));
    case ValueKind::Boolean: {
        bool b;
        if (v.get_bool().get(b)) fail("bad boolean");
        return Value::boolean(b);
    }
    case ValueKind::String: return Value::string(qstr(needString(v, "bad string")));
    case ValueKind::Callback: return Value::callback(qstr(needString(v, "bad callback")));
    case ValueKind::Json:
        // Json and Table values may carry null, which decodes to a null Value rather than an empty
        // one.
        if (isNull(v)) return Value::null();
        return Value::json(compactJson(v));
    case ValueKind::Stream: return Value::stream(fromBase64(needString(v, "bad stream"), "bad stream"));
    case ValueKind::Table:
        if (isNull(v)) return Value::null();
        return Value::table(readTable(v));
    }
    fail("unknown value type");
}

od::object parseObject(const QByteArray& payload, const char* what)
{
    static_assert(kJsonDolgu >= simdjson::SIMDJSON_PADDING);
    simdjson::padded_string_view view;
    // capacity() counts the room before the data too (after a remove from the front): only the room
    // after its end may be read.
    const qsizetype sonrasi = const_cast<QByteArray&>(payload).data_ptr().freeSpaceAtEnd();   // no detach
    if (sonrasi >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        view = simdjson::padded_string_view(payload.constData(), size_t(payload.size()), size_t(payload.size() + sonrasi));
    } else {
        tl.kopya.reserve(size_t(payload.size()) + simdjson::SIMDJSON_PADDING);
        tl.kopya.assign(payload.constData(), size_t(payload.size()));
        view = simdjson::padded_string_view(tl.kopya);
    }
    tl.son = view.data() + view.length();
    if (tl.parser.iterate(view).get(tl.doc)) fail("malformed JSON");
    od::object o;
    if (tl.doc.get_object().get(o)) fail(what);
    return o;
}

} // namespace

void releaseDecoderMemory(size_t esik)
{
    // Shrinks only above esik; doc is reset before the parser because it refers to the parser's
    // buffers. Must not run while a decoded object is still being read.
    if (tl.parser.capacity() > esik) {
        tl.doc = od::document();
        tl.parser = od::parser();
    }
    // Swapping with an empty string releases the capacity, which clear would keep.
    if (tl.kopya.capacity() > esik) std::string().swap(tl.kopya);
}

Request decodeRequest(const QByteArray& payload)
{
    od::object o = parseObject(payload, "request is not an object");
    Request r;
    od::value c = field(o, "command", "request without command");
    r.command = qstr(needString(c, "bad command"));
    od::value pv = field(o, "params", "request without params");
    od::array ps = needArray(pv, "request without params");
    // Parameters keep the array's order, which gives their ordinals; each must be a value object.
    for (auto pe : ps) {
        od::value p;
        if (pe.get(p)) fail("malformed JSON");
        od::object po = needObject(p, "value is not an object");
        r.params.push_back(readValue(po));
    }
    od::value k;
    // Without kimlik, or with some of its members missing, the Request keeps its defaults for
    // them.
    if (optionalField(o, "kimlik", k)) {
        od::object ko = needObject(k, "bad kimlik");
        od::value x;
        if (optionalField(ko, "bilgisayarid", x)) r.kimlik.bilgisayarid = qstr(needString(x, "bad kimlik"));
        if (optionalField(ko, "hesap", x)) r.kimlik.hesap = needInt(x, "bad kimlik");
        if (optionalField(ko, "anahtar", x)) r.kimlik.anahtar = qstr(needString(x, "bad kimlik")).toLatin1();
    }
    return r;
}

Response decodeResponse(const QByteArray& payload)
{
    od::object o = parseObject(payload, "response is not an object");
    Response r;
    // Fields in the order they come: looking for an absent "error" first would walk past every row.
    od::value rv;
    bool sonucVar = false;
    for (auto f : o) {
        od::field alan;
        std::string_view ad;
        if (std::move(f).get(alan) || alan.unescaped_key().get(ad)) fail("malformed JSON");
        // An error member ends decoding at once, and any results are ignored.
        if (ad == "error") {
            od::object eo = needObject(alan.value(), "bad error");
            od::value x;
            r.isError = true;
            if (optionalField(eo, "class", x)) r.errorClass = qstr(needString(x, "bad error class"));
            if (optionalField(eo, "message", x)) r.errorMessage = qstr(needString(x, "bad error message"));
            return r;
        }
        if (ad == "results") {
            rv = alan.value();
            sonucVar = true;
            // Stops at results, so members after it are not read, including an error placed later.
            break;
        }
    }
    if (!sonucVar) fail("response without results");
    od::array rs = needArray(rv, "response without results");
    for (auto e : rs) {
        od::value ev;
        if (e.get(ev)) fail("bad result");
        od::object eo = needObject(ev, "bad result");
        od::value ord = field(eo, "ordinal", "result without ordinal");
        Output out;
        out.ordinal = int(needInt(ord, "bad ordinal"));
        out.value = readValue(eo);
        r.outputs.push_back(std::move(out));
    }
    return r;
}

} // namespace protocol
