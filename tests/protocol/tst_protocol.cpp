/*
 * Checks the wire protocol from the method catalogue down to single bytes. It checks the
 * catalogue's counts and lookups, and that the two generated tables in docs/protocol.md still
 * match what the catalogue and the records' field lists produce. It then checks that the frame
 * decoder copes with split input and oversized length claims, and that requests, responses, errors
 * and row sets survive an encode and decode round trip. Finally it checks that row stores keep
 * copies apart and that truncated or malformed payloads raise ProtocolError. The
 * anonymous-namespace helpers only build the expected markdown, which blokDenetle compares with
 * the text between the document's markers.
 */
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "protocol/baglantiu.h"
#include "protocol/mobilstokunit.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace protocol;

namespace {

// Kind column text for one parameter. Object is nullable only as an input (cikti false), and a
// value outside the switch gives an empty string.
QString parametreTuru(ParamType t, bool cikti)
{
    switch (t) {
    case ParamType::Integer: return QStringLiteral("int32");
    case ParamType::Int64: return QStringLiteral("int64");
    case ParamType::Double: return QStringLiteral("double");
    case ParamType::String: return QStringLiteral("string");
    case ParamType::Boolean: return QStringLiteral("boolean");
    case ParamType::SonucBilgisi: return QStringLiteral("json `baglantiu.TSonucBilgisi` or null");
    case ParamType::Object: return cikti ? QStringLiteral("json") : QStringLiteral("json or null");
    case ParamType::Callback: return QStringLiteral("callback or null");
    }
    return {};
}

// Result kind text. Only Object results name their class, taken from resultClass.
QString sonucTuru(const MethodSpec& m)
{
    switch (m.result) {
    case ResultType::None: return QStringLiteral("none");
    case ResultType::RowSet: return QStringLiteral("table");
    case ResultType::Stream: return QStringLiteral("stream");
    case ResultType::Object: return QStringLiteral("json `%1` or null").arg(QLatin1String(m.resultClass));
    case ResultType::JsonArray: return QStringLiteral("json array");
    case ResultType::Integer: return QStringLiteral("int32");
    case ResultType::Boolean: return QStringLiteral("boolean");
    case ResultType::String: return QStringLiteral("string");
    }
    return {};
}

// The method table of docs/protocol.md, as the catalogue defines it.
QString yontemTablosu()
{
    // Header and separator rows, exactly as the markdown in docs/protocol.md expects them.
    QStringList l{QStringLiteral("| Method | Inputs (ordinal name kind) | Outputs (ordinal name kind) | Result (ordinal kind) | mivo calls it |"),
                  QStringLiteral("|---|---|---|---|---|")};
    for (const MethodSpec& m : methods()) {
        QStringList girdi, cikti;
        // The ordinal is the index among all parameters, so outputs keep their place in the list.
        // For example, a method with params in, out, out lists "0 ..." under inputs and "1 ...; 2
        // ..." under outputs.
        for (size_t i = 0; i < m.params.size(); ++i) {
            const ParamSpec& p = m.params[i];
            (p.out ? cikti : girdi) << QStringLiteral("%1 `%2` %3").arg(i).arg(QLatin1String(p.name), parametreTuru(p.type, p.out));
        }
        // Methods without a result show plain "none" with no ordinal; the others show
        // resultOrdinal followed by the kind.
        const QString sonuc = m.result == ResultType::None ? QStringLiteral("none")
                                                            : QStringLiteral("%1 %2").arg(m.resultOrdinal()).arg(sonucTuru(m));
        l << QStringLiteral("| `%1` | %2 | %3 | %4 | %5 |")
                 .arg(QLatin1String(m.name), girdi.isEmpty() ? QStringLiteral("none") : girdi.join(QStringLiteral("; ")),
                      cikti.isEmpty() ? QStringLiteral("none") : cikti.join(QStringLiteral("; ")), sonuc,
                      m.calledByClient ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    // Joined with no trailing newline, because blokDenetle's closing marker supplies the newline
    // before it.
    return l.join(QLatin1Char('\n'));
}

// The field list of a record class as docs/protocol.md states it, from the one list
// (Alanlar) that writing and reading both walk.
struct AlanTurleri {
    // One entry per field, in the order Alanlar visits them, which is the order the field list
    // gives.
    QStringList l;
    void ekle(const char* ad, const QString& tur) { l << QStringLiteral("`%1` %2").arg(QLatin1String(ad), tur); }
    void operator()(const char* ad, QString&) { ekle(ad, QStringLiteral("string")); }
    void operator()(const char* ad, int&) { ekle(ad, QStringLiteral("integer")); }
    void operator()(const char* ad, double&) { ekle(ad, QStringLiteral("number")); }
    void operator()(const char* ad, bool&) { ekle(ad, QStringLiteral("boolean")); }
    void operator()(const char* ad, QDate&) { ekle(ad, QStringLiteral("date")); }
    // Both vector forms are described by their element type's TurAdi, so E must provide a static
    // TurAdi.
    template <class E> void operator()(const char* ad, std::vector<std::unique_ptr<E>>&)
    {
        ekle(ad, QStringLiteral("array of `%1`").arg(QLatin1String(E::TurAdi())));
    }
    template <class E> void operator()(const char* ad, QVector<E>&)
    {
        ekle(ad, QStringLiteral("array of `%1`").arg(QLatin1String(E::TurAdi())));
    }
};

// Default-constructs an R only so that its Alanlar can walk the fields; R must be
// default-constructible and have a static TurAdi.
template <class R> QString kayitSatiri()
{
    R r;
    AlanTurleri t;
    r.Alanlar(t);
    return QStringLiteral("| `%1` | %2 |").arg(QLatin1String(R::TurAdi()), t.l.join(QStringLiteral(", ")));
}

QString kayitTablosu()
{
    using namespace mivo;
    // Rows appear in this fixed order, which the document's records table must follow.
    return QStringList{QStringLiteral("| Class | Fields, in order, with their JSON kind |"), QStringLiteral("|---|---|"),
                       kayitSatiri<TSonucBilgisi>(), kayitSatiri<TSiparisDipAyrinti>(), kayitSatiri<TTusSonuclari>(),
                       kayitSatiri<TMobilStok>(), kayitSatiri<TMobilSepet>(), kayitSatiri<TMobilCariBilgisi>(),
                       kayitSatiri<TAcilisEkran>(), kayitSatiri<TMobilStoklar>(), kayitSatiri<TMobilSepetler>(),
                       kayitSatiri<TAcilisEkranlar>(), kayitSatiri<TAcilisEkranlariki>()}
        .join(QLatin1Char('\n'));
}

// The text between the two markers of docs/protocol.md; on a difference the right
// text goes to `dosya` in the working directory.
void blokDenetle(const QString& ad, const QString& kaynak, const QString& beklenen, const QString& dosya)
{
    // MIVO_SOURCE_DIR points the test at the document in the source tree rather than at a copy.
    QFile f(QStringLiteral(MIVO_SOURCE_DIR "/docs/protocol.md"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString belge = QString::fromUtf8(f.readAll());
    // The opening marker ends with a newline and the closing one starts with one. The compared
    // text is therefore exactly the lines between them, for example everything after "<!--
    // methods: generated from protocol/catalogue.cpp -->\n" up to "\n<!-- /methods -->".
    const QString bas = QStringLiteral("<!-- %1: generated from %2 -->\n").arg(ad, kaynak),
                  son = QStringLiteral("\n<!-- /%1 -->").arg(ad);
    // Both are first occurrences; a missing marker, or a closing marker found before the opening
    // one, fails here.
    const qsizetype a = belge.indexOf(bas), b = belge.indexOf(son);
    QVERIFY2(a >= 0 && b > a, qPrintable(QStringLiteral("docs/protocol.md lacks the markers ") + bas.trimmed()));
    // The text starts right after the opening marker and runs for b - a - bas.size() characters,
    // up to the closing marker's newline.
    if (belge.mid(a + bas.size(), b - a - bas.size()) != beklenen) {
        QFile y(dosya);
        // The expected text is written with a final newline so it can be pasted between the
        // markers; if the file cannot be opened, the test still fails.
        if (y.open(QIODevice::WriteOnly)) y.write(beklenen.toUtf8() + '\n');
        QFAIL(qPrintable(QStringLiteral("the %1 table of docs/protocol.md differs from the code; the right one is in %2")
                             .arg(ad, dosya)));
    }
}

} // namespace

class TstProtocol : public QObject {
    Q_OBJECT
private slots:
    void catalogueIsComplete()
    {
        const auto& m = methods();
        // The catalogue has 91 methods, 52 of them called by the client. Having 91 distinct names
        // means no name appears twice.
        QCOMPARE(int(m.size()), 91);
        int called = 0;
        QSet<QString> names;
        for (const auto& x : m) {
            called += x.calledByClient;
            names.insert(QString::fromLatin1(x.name));
        }
        QCOMPARE(called, 52);
        QCOMPARE(names.size(), 91);
        // These names must be found exactly as spelled.
        for (const char* n : {"MailGonserCari", "KampanyaliVermMobil", "SiparisAytintisiDip", "AcilisREklamVer"})
            QVERIFY2(findMethod(QString::fromLatin1(n)), n);
        // findCommand takes the full command, class prefix included; the same method name under
        // TServerMethods2 is not found.
        const MethodSpec* b = findCommand(u"TServerMethods1.BelgeIndir");
        QVERIFY(b);
        QCOMPARE(b->resultOrdinal(), 3);
        // In BelgeIndir, parameters 1 and 2 are outputs, and the result's ordinal is 3.
        QVERIFY(b->params[1].out && b->params[2].out);
        QVERIFY(!findCommand(u"TServerMethods2.SepetVer"));
    }

    // The document a client is written from lists exactly the catalogue's methods and
    // the records' fields.
    void belgeKodaUyar()
    {
        blokDenetle(QStringLiteral("methods"), QStringLiteral("protocol/catalogue.cpp"), yontemTablosu(),
                    QStringLiteral("protocol-methods.md"));
        blokDenetle(QStringLiteral("records"), QStringLiteral("server/baglantiu.h and server/mobilstokunit.h"),
                    kayitTablosu(), QStringLiteral("protocol-records.md"));
    }

    void framesArriveInPieces()
    {
        const QByteArray a = frame("{\"a\":1}"), b = frame("{}");
        FrameDecoder d;
        const QByteArray both = a + b;
        // Five bytes fed one at a time complete no frame, but the decoder records that it is
        // inside one.
        for (char c : both.left(5)) d.feed(&c, 1);
        QVERIFY(!d.next());
        QVERIFY(d.midFrame());
        // The rest completes both frames, which come out in the order sent; after that it holds
        // nothing and is no longer mid-frame.
        d.feed(both.constData() + 5, both.size() - 5);
        QCOMPARE(*d.next(), QByteArray("{\"a\":1}"));
        QCOMPARE(*d.next(), QByteArray("{}"));
        QVERIFY(!d.next());
        QVERIFY(!d.midFrame());
    }

    void oversizeClaimIsRefusedWithoutAllocating()
    {
        // The decoder's limit is 1024 bytes.
        FrameDecoder d(1024);
        // The four leading bytes read as the length 0x7fffffff, far above the limit, followed by a
        // single byte of body.
        const char claim[] = {char(0x7f), char(0xff), char(0xff), char(0xff), 'x'};
        d.feed(claim, sizeof claim);
        QVERIFY(!d.next());
        // The decoder flags the frame as too large from the length alone and produces no frame.
        QVERIFY(d.tooLarge());
        QCOMPARE(d.claimedSize(), 0x7fffffffu);
    }

    void requestRoundTrip()
    {
        Request r;
        r.command = QStringLiteral("TServerMethods1.SepetEkle");
        // One parameter of each value kind, null and callback included. The string holds Turkish
        // letters, a quote and a newline, and the int64 exceeds 32 bits.
        r.params = {Value::json("{\"type\":\"baglantiu.TSonucBilgisi\",\"id\":1,\"fields\":{\"FADI\":\"Ş\"}}"),
                    Value::int32(-7), Value::string(QStringLiteral("ÇĞİÖŞÜ \"q\"\n")), Value::dbl(0.1),
                    Value::null(), Value::int64(1ll << 40), Value::boolean(true), Value::callback()};
        const Request d = decodeRequest(encodeRequest(r));
        QCOMPARE(d.command, r.command);
        QCOMPARE(d.params.size(), r.params.size());
        QCOMPARE(d.params[0].kind(), ValueKind::Json);
        // The JSON is compared as text, so the members must come back in their original order.
        QCOMPARE(d.params[0].jsonText(), r.params[0].jsonText());   // member order kept
        QCOMPARE(d.params[1].toInt32(), -7);
        QCOMPARE(d.params[2].toString(), r.params[2].toString());
        // Exact comparison: 0.1 must survive the round trip bit for bit.
        QCOMPARE(d.params[3].toDouble(), 0.1);
        QVERIFY(d.params[4].isNull());
        QCOMPARE(d.params[5].toInt64(), 1ll << 40);
        QCOMPARE(d.params[6].toBool(), true);
        QCOMPARE(d.params[7].kind(), ValueKind::Callback);
    }

    void rowSetKeepsTypesAndOrder()
    {
        auto t = std::make_shared<RowSet>();
        // One column per FieldType. The size 40 on S must also come back.
        t->columns = {{"I", FieldType::Integer}, {"L", FieldType::LargeInt}, {"D", FieldType::Double},
                      {"S", FieldType::String, 40}, {"T", FieldType::Date}, {"Z", FieldType::DateTime},
                      {"B", FieldType::Boolean}, {"X", FieldType::Blob}, {"M", FieldType::WideMemo}};
        t->rows.push_back({5, qlonglong(1) << 35, 1234.5, QStringLiteral("şoför"), QDate(2026, 12, 26),
                           QDateTime(QDate(2026, 1, 5), QTime(13, 4, 5, 6)), true, QByteArray("\x00\xff", 2),
                           QStringLiteral("a\nb")});
        // A second row of nine invalid QVariants; each cell must come back as null.
        t->rows.push_back(QVector<QVariant>(9));   // all NULL
        // Slots 0, 1 and 2 are read back by their index through at().
        const QByteArray out = encodeResponse({{0, Value::int64(3)}, {1, Value::table(t)}, {2, Value::stream("abc")}});
        const Response r = decodeResponse(out);
        QVERIFY(!r.isError);
        QCOMPARE(r.at(0)->toInt64(), 3);
        QCOMPARE(r.at(2)->streamBytes(), QByteArray("abc"));
        auto back = r.at(1)->rowSet();
        QVERIFY(back);
        QCOMPARE(back->columns.size(), 9);
        QCOMPARE(back->columns[3].size, 40);
        QCOMPARE(back->rows.size(), 2);
        // Every column keeps its type, and every first-row cell keeps its value.
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(back->columns[c].type, t->columns[c].type);
            QCOMPARE(back->rows[0][c], t->rows[0][c]);
            QVERIFY(!back->rows[1][c].isValid());
        }
    }

    // The decoder sizes its cell and text room from the first row: rows that grow, shrink or
    // vary must all come back as sent, texts with escapes and letters outside ASCII included.
    void rowStoreKeepsEveryRowWhateverItsSize_data()
    {
        QTest::addColumn<QStringList>("metinler");
        // When set, the payload is wrapped with fromRawData, so no bytes follow its end.
        QTest::addColumn<bool>("dolgusuz");   // the payload has no spare room after its end
        // The segment, repeated 40 times, mixes Turkish letters, a quote, a backslash, a tab,
        // control character 0x01 and a surrogate pair.
        const QString uzun = QStringLiteral("ÇĞİÖŞÜ çğıöşü \"tırnak\" \\ \t\x01 😀 ").repeated(40);
        QStringList buyuyen, kuculen, karisik;
        // 3000 rows each. buyuyen starts empty and then holds up to 699 characters (i % 700).
        // kuculen starts long and then holds "x". karisik is long at every 97th row.
        for (int i = 0; i < 3000; ++i) {
            buyuyen << (i == 0 ? QString() : uzun.left(i % 700));
            kuculen << (i == 0 ? uzun : QStringLiteral("x"));
            karisik << (i % 97 == 0 ? uzun : QString::number(i));
        }
        QTest::newRow("rows grow after the first") << buyuyen << false;
        QTest::newRow("rows shrink after the first") << kuculen << false;
        QTest::newRow("mixed, without room after the payload") << karisik << true;
        QTest::newRow("one row") << QStringList{uzun} << false;
        QTest::newRow("no rows") << QStringList{} << false;
    }
    void rowStoreKeepsEveryRowWhateverItsSize()
    {
        QFETCH(QStringList, metinler);
        QFETCH(bool, dolgusuz);
        auto t = std::make_shared<RowSet>();
        t->columns = {{"S", FieldType::String}, {"N", FieldType::Double}, {"I", FieldType::Integer}};
        for (int i = 0; i < metinler.size(); ++i)
            t->rows.push_back({metinler[i], i % 5 == 0 ? QVariant() : QVariant(i * 0.25), i});
        // The same table goes in two slots, so the second table is decoded after the first.
        const QByteArray out = encodeResponse({{1, Value::table(t)}, {2, Value::table(t)}});
        const Response r = decodeResponse(dolgusuz ? QByteArray::fromRawData(out.constData(), out.size()) : out);
        for (int k : {1, 2}) {
            const auto back = r.at(k)->rowSet();
            QVERIFY(back);
            QCOMPARE(back->rows.size(), metinler.size());
            QVERIFY(back->rows == t->rows);
            // Also compares the text of every 251st row.
            for (int i = 0; i < metinler.size(); i += 251) QCOMPARE(back->rows[i][0].toString(), metinler[i]);
        }
    }

    void rowStoreEditsStayWithTheirCopy()
    {
        // The rows have different lengths, one of them empty.
        protocol::Satirlar a{{1, QStringLiteral("bir")}, {2}, {}};
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[1].size(), 1);   // a short row keeps its own size
        QVERIFY(!a[1][1].isValid());
        QCOMPARE(a[0][1].toString(), QStringLiteral("bir"));
        protocol::Satirlar b = a;
        // Writing at column 4 of row 2 widens that row to five cells; row 1 stays at one cell, as
        // checked below.
        b.hucreYaz(2, 4, QStringLiteral("beş"));   // past every row: the rows widen
        b.hucreYaz(0, 1, QDate(2026, 12, 12));
        QCOMPARE(b[2].size(), 5);
        QCOMPARE(b[2][4].toString(), QStringLiteral("beş"));
        QCOMPARE(b[0][1].toDate(), QDate(2026, 12, 12));
        QCOMPARE(b[0][0].toInt(), 1);
        QCOMPARE(b[1].size(), 1);
        // The original never sees the copy's edits.
        QCOMPARE(a[0][1].toString(), QStringLiteral("bir"));
        QCOMPARE(a[2].size(), 0);
        QVERIFY(a != b);
        // After row 0 is removed, the former row 2, with its widened cell, is at index 1.
        b.removeAt(0);
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[1][4].toString(), QStringLiteral("beş"));
        std::string_view u;
        // Gives the cell's UTF-8 bytes through a string_view. For a non-text cell it returns
        // false.
        QVERIFY(b.metinBaytlari(1, 4, u));
        QCOMPARE(QByteArray(u.data(), qsizetype(u.size())), QStringLiteral("beş").toUtf8());
        QVERIFY(!b.metinBaytlari(0, 0, u));   // a number is no text
        // Reading row 7 of a two-row store gives an invalid value rather than failing.
        QVERIFY(!b[7][0].isValid());           // out of range reads null
    }

    void truncatedTableThrows()
    {
        auto t = std::make_shared<RowSet>();
        t->columns = {{"S", FieldType::String}};
        for (int i = 0; i < 100; ++i) t->rows.push_back({QStringLiteral("satır %1").arg(i)});
        const QByteArray out = encodeResponse({{1, Value::table(t)}});
        // Cut early, in the middle and three bytes short of the end, the response must throw
        // ProtocolError each time instead of giving part of a table.
        for (int n : {20, int(out.size()) / 2, int(out.size()) - 3})
            QVERIFY_THROWS_EXCEPTION(ProtocolError, decodeResponse(out.left(n)));
    }

    void errorsCarryClassAndMessage()
    {
        // The error class and message must come back unchanged, Turkish letters included.
        const Response r = decodeResponse(encodeError(QStringLiteral("EDatabaseError"), QStringLiteral("Kayıt yok")));
        QVERIFY(r.isError);
        QCOMPARE(r.errorClass, QStringLiteral("EDatabaseError"));
        QCOMPARE(r.errorMessage, QStringLiteral("Kayıt yok"));
    }

    void malformedPayloadsThrow_data()
    {
        QTest::addColumn<QByteArray>("payload");
        // Each row is a payload that decodeRequest must reject with ProtocolError.
        QTest::newRow("not json") << QByteArray("{{{");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("no command") << QByteArray("{\"params\":[]}");
        QTest::newRow("params not array") << QByteArray("{\"command\":\"x\",\"params\":5}");
        QTest::newRow("unknown kind") << QByteArray("{\"command\":\"x\",\"params\":[{\"type\":\"quux\",\"value\":1}]}");
        // 4294967296 is 2^32, beyond the int32 range.
        QTest::newRow("int32 overflow") << QByteArray("{\"command\":\"x\",\"params\":[{\"type\":\"int32\",\"value\":4294967296}]}");
        QTest::newRow("string as int") << QByteArray("{\"command\":\"x\",\"params\":[{\"type\":\"int32\",\"value\":\"5\"}]}");
        QTest::newRow("bad base64") << QByteArray("{\"command\":\"x\",\"params\":[{\"type\":\"stream\",\"value\":\"@@@\"}]}");
        QTest::newRow("missing value") << QByteArray("{\"command\":\"x\",\"params\":[{\"type\":\"string\"}]}");
        // The row has fewer cells than there are columns.
        QTest::newRow("short row") << QByteArray(
            "{\"command\":\"x\",\"params\":[{\"type\":\"table\",\"value\":{\"columns\":[{\"name\":\"A\",\"type\":\"Integer\"}],\"rows\":[[]]}}]}");
        // A string in an Integer column.
        QTest::newRow("bad cell") << QByteArray(
            "{\"command\":\"x\",\"params\":[{\"type\":\"table\",\"value\":{\"columns\":[{\"name\":\"A\",\"type\":\"Integer\"}],\"rows\":[[\"z\"]]}}]}");
    }
    void malformedPayloadsThrow()
    {
        QFETCH(QByteArray, payload);
        QVERIFY_THROWS_EXCEPTION(ProtocolError, decodeRequest(payload));
    }

    void datesOnTheWire()
    {
        // An impossible day, or day-first order, gives an invalid QDate.
        QCOMPARE(dateFromWire("2026-02-30"), QDate());   // no such day
        QCOMPARE(dateFromWire("20-12-2026"), QDate());
        QCOMPARE(dateTimeFromWire("2026-12-31T23:59:58.123"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 123)));
        // A date without a time reads as midnight.
        QCOMPARE(dateTimeFromWire("2026-12-31"), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    }
};

// No QApplication is created, so these tests run without a GUI application object.
QTEST_APPLESS_MAIN(TstProtocol)
#include "tst_protocol.moc"
