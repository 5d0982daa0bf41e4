/*
 * Tests TMemTable as RowSetYukle fills it from a protocol RowSet, its cursor and Edit/Post cycle,
 * how TMemTableModel shows it, and the chunked stream read of AkisOku. A load keeps the row order
 * and may add columns after the defined ones. Defined columns the set lacks stay empty. A
 * differently named column in a defined position throws EDatabaseError and leaves the table closed
 * and empty.
 */
#include "server/akis.h"
#include "server/memtable.h"
#include "server/memtablemodel.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace mivo;
using protocol::Column;
using protocol::FieldType;
using protocol::RowSet;

namespace {
// Both vectors are moved in, so the literal test data is not copied again.
RowSet kume(QVector<Column> cols, QVector<QVector<QVariant>> rows)
{
    RowSet r;
    r.columns = std::move(cols);
    r.rows = std::move(rows);
    return r;
}
} // namespace

class TstMemTable : public QObject {
    Q_OBJECT
private slots:
    // Set once before every test. The amount checks expect Turkish grouping and decimals, for
    // example "1.234,50", and another locale would format them differently.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void loadKeepsOrderAndAddsTrailingColumn()
    {
        TMemTable t;
        RowSetYukle(t, kume({{"A", FieldType::Integer}, {"B", FieldType::String}}, {{3, "c"}, {1, "a"}, {2, "b"}}));
        QCOMPARE(t.RecordCount(), 3);
        // The rows keep their given order 3, 1, 2 and are not sorted.
        QCOMPARE(t.Cell(0, 0).toInt(), 3);
        QCOMPARE(t.Cell(2, 1).toString(), QStringLiteral("b"));
        // One more column at the end: added.
        RowSetYukle(t, kume({{"A", FieldType::Integer}, {"B", FieldType::String}, {"C", FieldType::Double}},
                            {{1, "x", 2.5}}));
        QCOMPARE(t.FieldCount(), 3);
        QCOMPARE(t.AsFloat(u"C"), 2.5);
        // Fewer columns than defined: the rest stay, empty.
        RowSetYukle(t, kume({{"A", FieldType::Integer}}, {{7}}));
        QCOMPARE(t.FieldCount(), 3);
        // C is kept from the earlier load but gets no value from this set, so it reads as an
        // invalid QVariant, not 0.
        QVERIFY(!t.FieldValue(u"C").isValid());
        QCOMPARE(t.AsInteger(u"A"), 7);
    }

    // The loaded rows share their cells with the row set until either side changes one.
    void loadedRowsAreTheTablesOwn()
    {
        TMemTable t;
        RowSet rs = kume({{"A", FieldType::Integer}, {"B", FieldType::String}}, {{1, "a"}, {2, "b"}});
        RowSetYukle(t, rs);
        t.SetRecNo(1);
        t.Edit();
        t.SetFieldValue(u"B", QStringLiteral("değişti"));
        t.Post();
        // Writing into the set's row 0 leaves the table's row 0 at "a". The table's edit of row 1
        // to "değişti" leaves the set's row 1 at "b".
        rs.rows.hucreYaz(0, 1, QStringLiteral("kaynak"));
        QCOMPARE(rs.rows[1][1].toString(), QStringLiteral("b"));
        QCOMPARE(t.Cell(1, 1).toString(), QStringLiteral("değişti"));
        QCOMPARE(t.Cell(0, 1).toString(), QStringLiteral("a"));
    }

    void mismatchedColumnFailsAndLeavesTableClosed()
    {
        TMemTable t;
        RowSetYukle(t, kume({{"A", FieldType::Integer}, {"B", FieldType::String}}, {{1, "a"}}));
        try {
            // Column 0 is renamed from A to X, which is a new name in a defined position.
            RowSetYukle(t, kume({{"X", FieldType::Integer}, {"B", FieldType::String}}, {{1, "a"}}));
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Additional columns must be added after the prescribed columns."));
        }
        // The failed load also drops the row loaded before it.
        QVERIFY(!t.Active());
        QCOMPARE(t.RecordCount(), 0);
    }

    void amountFormatOnlyForDoubles()
    {
        TMemTable t;
        RowSetYukle(t, kume({{"TUTAR", FieldType::Double}, {"ADET", FieldType::Integer}, {"PARA", FieldType::Currency},
                             {"METIN", FieldType::String}},
                            {{1234.5, 1234, 5.0, "1234.5"}, {0.004, 0, 0.0, ""}}));
        // Only the Double column gets "#,###,##0.00". Integer, Currency and String columns keep no
        // format. Under the Turkish locale 1234.5 shows as "1.234,50" and 0.004 as "0,00", while
        // HamDegerRole still gives the raw double.
        TutarFormatla(t);
        QCOMPARE(t.FieldDefs()[0].DisplayFormat, QStringLiteral("#,###,##0.00"));
        for (int i = 1; i < 4; ++i) QVERIFY(t.FieldDefs()[i].DisplayFormat.isEmpty());
        TMemTableModel m;
        m.setTable(&t);
        QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("1.234,50"));
        QCOMPARE(m.data(m.index(1, 0)).toString(), QStringLiteral("0,00"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("1234"));
        QCOMPARE(m.data(m.index(0, 3)).toString(), QStringLiteral("1234.5"));
        QCOMPARE(m.data(m.index(0, 0), HamDegerRole).toDouble(), 1234.5);
    }

    void cursorLocateEditPost()
    {
        TMemTable t;
        RowSetYukle(t, kume({{"STOKNO", FieldType::Integer}, {"BAKIYE", FieldType::Double}}, {{10, 1.0}, {20, 2.0}, {30, 3.0}}));
        int n = 0;
        // The First/Eof/Next walk visits each of the three rows once.
        for (t.First(); !t.Eof(); t.Next()) ++n;
        QCOMPARE(n, 3);
        QVERIFY(t.Locate(u"STOKNO", 20));
        // RecNo counts from zero, so STOKNO 20 is record 1. A Locate with no match returns false.
        QCOMPARE(t.RecNo(), 1);
        QVERIFY(!t.Locate(u"STOKNO", 99));
        TMemTableModel m;
        m.setTable(&t);
        QSignalSpy degisti(&m, &QAbstractItemModel::dataChanged);
        t.Locate(u"STOKNO", 30);
        t.Edit();
        t.SetFieldValue(u"BAKIYE", 7.5);
        t.Post();
        // One Edit/Post on a table with an attached model gives exactly one dataChanged.
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(t.Cell(2, 1).toDouble(), 7.5);
    }

    void detachedTableIsFilledUnseen()
    {
        TMemTable t;
        TMemTableModel m;
        m.setTable(&t);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        m.setTable(nullptr);   // detach, as a worker load does
        reset.clear();
        RowSetYukle(t, kume({{"A", FieldType::Integer}}, {{1}, {2}}));
        // A table loaded while detached sends no modelReset, and the model shows no rows.
        // Reattaching sends one reset and then shows both rows.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(m.rowCount(), 0);
        m.setTable(&t);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(m.rowCount(), 2);
        // Bound columns missing from the table stay empty.
        m.setColumns({QStringLiteral("A"), QStringLiteral("YOK")});
        // The column count follows the names given, including names the table lacks.
        QCOMPARE(m.columnCount(), 2);
        QVERIFY(!m.data(m.index(0, 1)).isValid());
    }

    void streamRule()
    {
        QByteArray veri(3000, 'x');
        TStream s(veri);
        QByteArray al;
        int parca = 0;
        // The callback runs once for each chunk read, and all 3000 requested bytes must arrive.
        QVERIFY(AkisOku(&s, 3000, al, [&](qint64) { ++parca; }));
        QCOMPARE(al, veri);
        QCOMPARE(parca, 3);   // 1024 + 1024 + 952
        TStream kisa(veri.left(2999));
        QVERIFY(!AkisOku(&kisa, 3000, al));   // one byte short: dropped
        // The output is emptied, not left holding the 2999 bytes that were read.
        QVERIFY(al.isEmpty());
        TStream bos;
        // Asking for zero bytes from an empty stream fails as well.
        QVERIFY(!AkisOku(&bos, 0, al));
        TStream tam(QByteArray(2048, 'y'));   // an exact multiple of the chunk
        // 2048 is exactly two chunks of 1024, and ending on a chunk boundary still succeeds.
        QVERIFY(AkisOku(&tam, 2048, al));
    }
};

QTEST_APPLESS_MAIN(TstMemTable)
#include "tst_memtable.moc"
