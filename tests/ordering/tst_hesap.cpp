// The ordering arithmetic: the quantity dialog's amounts, the cost-price text, the basket totals.
#include "core/sepethesap.h"
#include "catalogue/stokhesap.h"
#include "core/yuvarla.h"

#include <QLocale>
#include <QTest>

using namespace mivo;

// Only pure functions are exercised here: amounts in the quantity dialog, parsing of cost-price
// text and basket totals, with no window and no server.
class TstHesap : public QObject {
    Q_OBJECT
private slots:
    // The Turkish default locale is what makes TutarMetni write a comma before the decimals. The
    // "0,01" and "0,00" checks at the end of basketTotals depend on it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // The discount and VAT columns are percentages. In the first row, 100 less 10 % gives a net of
    // 90. With VAT, 90 × 1.18 = 106.20, and for 3 pieces the total is 318.60.
    void dialogAmounts_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<int>("adet");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdvli");
        QTest::addColumn<double>("tutar");
        QTest::newRow("100/10/18/3") << 100.0 << 10.0 << 18.0 << 3 << 90.0 << 106.20 << 318.60;
        // 100 × 0.0001 % takes off 0.0001, and 99.9999 rounds back to 100.00 at two decimals.
        QTest::newRow("discount 0.0001 ignored") << 100.0 << 0.0001 << 18.0 << 1 << 100.0 << 118.0 << 118.0;
        // 10000 × 0.0002 % takes off 0.02, which survives the rounding: 9999.98. With a VAT of 0,
        // the net and the VAT-included amounts are equal.
        QTest::newRow("discount 0.0002 applied") << 10000.0 << 0.0002 << 0.0 << 1 << 9999.98 << 9999.98 << 9999.98;
        // 99.99 × 0.875 = 87.49125, which rounds to 87.49. Then 87.49 × 1.18 = 103.2382, which
        // rounds to 103.24.
        QTest::newRow("99.99 at 12.5") << 99.99 << 12.5 << 18.0 << 1 << 87.49 << 103.24 << 103.24;
        QTest::newRow("no discount, VAT 8") << 50.0 << 0.0 << 8.0 << 2 << 50.0 << 54.0 << 108.0;
    }
    void dialogAmounts()
    {
        QFETCH(double, fiyat);
        QFETCH(double, indirim);
        QFETCH(double, kdv);
        QFETCH(int, adet);
        // TutarlariHesapla takes price, discount percent, VAT percent and quantity. It returns the
        // net, VAT-included and total amounts that the dialog shows.
        const DiyalogTutarlari t = TutarlariHesapla(fiyat, indirim, kdv, adet);
        QTEST(t.indtutar, "net");
        QTEST(t.kdvdahiltutar, "kdvli");
        QTEST(t.geneltutar, "tutar");
    }

    // 3 × 35.405 = 106.215 is expected as 106.22. Rounding the unit amount first would give 35.41
    // × 3 = 106.23, so the product is rounded only once.
    void openingTotal() { QCOMPARE(ToplamYaz(3, 35.405), 106.22); }

    void costText_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen");
        // The second and third arguments of MaliyetCevir are the dollar and euro rates, 30 and 35.
        // A "$" picks the first rate and a "€" picks the second.
        QTest::newRow("dollar") << QStringLiteral("12.50 $") << 317.80;            // Yuvarla(12.5 / 1.18 × 30)
        QTest::newRow("euro wins") << QStringLiteral("$ 11.80 €") << 350.0;        // 11.8 / 1.18 × 35
        // A TL amount is only taken out of VAT: 118 / 1.18 = 100. No rate is applied.
        QTest::newRow("TL") << QStringLiteral("118 TL") << 100.0;
        QTest::newRow("plain") << QStringLiteral("23.6") << 20.0;
        // The server's Turkish form: "." groups thousands, "," before the decimals.
        QTest::newRow("turkish dollar") << QStringLiteral("1.180,00 $") << 30000.0;
        // 2.360,59 reads as 2360.59, and 2360.59 / 1.18 = 2000.5.
        QTest::newRow("turkish TL") << QStringLiteral("2.360,59 TL") << 2000.5;
    }
    void costText()
    {
        QFETCH(QString, metin);
        QTEST(MaliyetCevir(metin, 30.0, 35.0), "beklenen");
    }

    void costTextThatIsNoNumber()
    {
        // Text with no number in it is not turned into 0. It throws std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MaliyetCevir(QStringLiteral("yok"), 30, 35));
    }

    void basketTotals()
    {
        using protocol::FieldType;
        protocol::RowSet rs;
        // Only the columns the totals read are present: the selection mark, the line amount and
        // the line discount.
        rs.columns = {{"SEC", FieldType::Integer}, {"TUTAR", FieldType::Double}, {"INDIRIMTUTAR", FieldType::Double}};
        // The row with SEC 0 is not marked, so its 500 is left out. Each 10.004 rounds to 10.00 on
        // its own line.
        rs.rows = {{1, 10.004, 0.0}, {1, 10.004, 0.0}, {0, 500.0, 0.0}};
        TMemTable t;
        RowSetYukle(t, rs);
        SepetToplamlari s = SepetToplamHesapla(t);
        QCOMPARE(s.toplam, 20.00);   // not the 20.01 of rounding only the final sum
        QCOMPARE(s.net, 20.00);

        // The second load replaces the rows. 110 less the discount of 10 gives a net of 100.
        rs.rows = {{1, 110.0, 10.0}};
        RowSetYukle(t, rs);
        s = SepetToplamHesapla(t);
        QCOMPARE(s.net, 100.0);
        QCOMPARE(s.vergi, 20.0);   // a table without rates: 20 %, today's rate of most parts
        QCOMPARE(s.genel, 120.0);

        // Issue 38: each line's own VAT, not 18 % of the net.
        protocol::RowSet kd;
        kd.columns = {{"SEC", FieldType::Integer}, {"TUTAR", FieldType::Double}, {"INDIRIMTUTAR", FieldType::Double},
                      {"KDV", FieldType::Double}, {"NETTUTAR", FieldType::Double}, {"VERGITUTARI", FieldType::Double}};
        // Each row carries its own VAT rate, its net and its VAT amount. Rates of 20 and 8 are
        // mixed in the same basket.
        kd.rows = {{1, 1000.0, 100.0, 20.0, 900.0, 180.0}, {1, 50.0, 0.0, 8.0, 50.0, 4.0}, {1, 2006.28, 0.0, 20.0, 2006.28, 401.26}};
        RowSetYukle(t, kd);
        s = SepetToplamHesapla(t);
        // The net is 900 + 50 + 2006.28 = 2956.28.
        QCOMPARE(s.net, 2956.28);
        QCOMPARE(s.vergi, 585.26);                                 // 180 + 4 + 401,26; 18 % would give 532,13
        // The grand total is the net plus the VAT: 2956.28 + 585.26 = 3541.54.
        QCOMPARE(s.genel, 3541.54);
        // Without the line's VAT amount: its rate on its net amount.
        kd.columns[5].name = QStringLiteral("BASKA");
        TMemTable oransiz;
        RowSetYukle(oransiz, kd);
        s = SepetToplamHesapla(oransiz);
        QCOMPARE(s.vergi, 585.26);

        // At the rate of 20 % used without a rate column, 0.05 gives a VAT of 0.01. The check
        // shows that it is not rounded away to zero.
        rs.rows = {{1, 0.05, 0.0}};
        RowSetYukle(t, rs);
        s = SepetToplamHesapla(t);
        QCOMPARE(TutarMetni(s.vergi), QStringLiteral("0,01"));

        TMemTable kapali;   // never loaded: every total 0
        s = SepetToplamHesapla(kapali);
        QCOMPARE(TutarMetni(s.genel), QStringLiteral("0,00"));
    }
};

// No QApplication is created, because nothing here opens a window.
QTEST_APPLESS_MAIN(TstHesap)
#include "tst_hesap.moc"
