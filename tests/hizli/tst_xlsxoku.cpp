// The workbook reader of the quick order: what spreadsheet programs write, and damaged files.
#include "controls/xlsxokuyucu.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <xlsxwriter.h>

using namespace mivo;

namespace {

// A workbook like a parts list: header, codes as text and as numbers, a gap column, Turkish letters.
QByteArray kitap(const QString& yol, bool satirici)
{
    lxw_workbook_options o{};
    o.constant_memory = satirici ? LXW_TRUE : LXW_FALSE;   // inline strings instead of the shared table
    lxw_workbook* wb = workbook_new_opt(yol.toUtf8().constData(), &o);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Liste");
    worksheet_write_string(ws, 0, 0, "Stok Kodu", nullptr);
    worksheet_write_string(ws, 0, 1, "Açıklama", nullptr);
    worksheet_write_string(ws, 0, 3, "Miktar", nullptr);
    worksheet_write_string(ws, 1, 0, "SAC-005.937.509", nullptr);
    worksheet_write_string(ws, 1, 1, "ÖN FREN DİSKİ ŞÇĞ <&>", nullptr);
    worksheet_write_number(ws, 1, 3, 2, nullptr);
    worksheet_write_number(ws, 2, 0, 8691862615567.0, nullptr);
    worksheet_write_number(ws, 2, 3, 2.5, nullptr);
    worksheet_write_string(ws, 4, 0, "SON", nullptr);
    workbook_close(wb);
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TstXlsxOku : public QObject {
    Q_OBJECT
private slots:
    void okunur_data()
    {
        QTest::addColumn<bool>("satirici");
        QTest::newRow("ortak metinler") << false;
        QTest::newRow("satır içi metinler") << true;
    }
    void okunur()
    {
        QFETCH(bool, satirici);
        QTemporaryDir d;
        const QByteArray b = kitap(d.filePath(QStringLiteral("a.xlsx")), satirici);
        QVERIFY(b.startsWith("PK"));
        QVector<QStringList> s;
        QString hata;
        QVERIFY2(XlsxSatirlari(b, s, &hata), qPrintable(hata));
        QCOMPARE(s.size(), 4);   // the empty fourth row is not in the sheet
        QCOMPARE(s[0], (QStringList{"Stok Kodu", "Açıklama", "", "Miktar"}));
        QCOMPARE(s[1], (QStringList{"SAC-005.937.509", "ÖN FREN DİSKİ ŞÇĞ <&>", "", "2"}));
        QCOMPARE(s[2], (QStringList{"8691862615567", "", "", "2.5"}));
        QCOMPARE(s[3], QStringList{"SON"});
    }

    // Damaged or hostile files: false with a reason, never a crash, never a huge allocation.
    void bozuk()
    {
        QTemporaryDir d;
        const QByteArray iyi = kitap(d.filePath(QStringLiteral("a.xlsx")), false);
        QVector<QStringList> s;
        QString hata;
        QVERIFY(!XlsxSatirlari(QByteArray(), s, &hata));
        QVERIFY(!hata.isEmpty());
        QVERIFY(!XlsxSatirlari(iyi.left(iyi.size() / 2), s, &hata));
        QVERIFY(s.isEmpty());
        // A central directory that claims a part unpacks to 2 GiB, or to less than it does.
        QVERIFY(iyi.contains(QByteArray("PK\x01\x02", 4)));
        QByteArray buyuk = iyi, kucuk = iyi;
        for (qint64 i = 0; (i = buyuk.indexOf(QByteArray("PK\x01\x02", 4), i)) >= 0; i += 4) {
            buyuk[i + 24] = char(0xff); buyuk[i + 25] = char(0xff); buyuk[i + 26] = char(0xff); buyuk[i + 27] = char(0x7f);
            kucuk[i + 24] = char(1); kucuk[i + 25] = 0; kucuk[i + 26] = 0; kucuk[i + 27] = 0;
        }
        QVERIFY(!XlsxSatirlari(buyuk, s, &hata));
        QVERIFY(!XlsxSatirlari(kucuk, s, &hata));
        QRandomGenerator r(4);
        for (int n = 0; n < 300; ++n) {
            QByteArray b = iyi;
            for (int k = 0; k < 1 + n % 20; ++k) b[r.bounded(int(b.size()))] = char(r.bounded(256));
            XlsxSatirlari(b, s, &hata);   // whatever it says, it returns
            QByteArray c(int(r.bounded(2000)), Qt::Uninitialized);
            for (char& x : c) x = char(r.bounded(256));
            XlsxSatirlari(QByteArray("PK\x03\x04", 4) + c, s, &hata);
        }
    }
};

QTEST_GUILESS_MAIN(TstXlsxOku)
#include "tst_xlsxoku.moc"
