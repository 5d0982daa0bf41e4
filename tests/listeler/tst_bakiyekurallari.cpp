// The open-balance window's rules that stand without a server: what each user type sees,
// what each change sends, and the price dialog's arithmetic.
#include "account/bakiyeler.h"
#include "core/sepethesap.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace mivo;

// Registers BakiyeGirisi with the meta-type system so that QTest can hold it in a data column.
Q_DECLARE_METATYPE(mivo::BakiyeGirisi)

namespace {
// "#,###,##00.00" under the locale in force.
QString tutar(const char* tam, const char* kesir) { return QString::fromLatin1(tam) + QLocale().decimalPoint() + QString::fromLatin1(kesir); }
} // namespace

class TstBakiyeKurallari : public QObject {
    Q_OBJECT
private slots:
    // Each row lists the columns BakiyeKurallariVer shows, sorted and joined by blanks, with an
    // empty text meaning none. The same type gets different columns by entry point: type 1 sees
    // three columns in the tab but only ELDEKI from the main window, and type 3 hides the state
    // column except through CariSecimi.
    void kurallar_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<BakiyeGirisi>("giris");
        QTest::addColumn<QString>("gosterilen");
        QTest::addColumn<bool>("durumGizli");
        QTest::addColumn<bool>("fiyat");
        using G = BakiyeGirisi;
        QTest::newRow("tab, customer") << 0 << G::Sekme << "" << false << false;
        QTest::newRow("tab, type 1") << 1 << G::Sekme << "ALINANSIPARIS ELDEKI VERILENSIPARIS" << false << false;
        QTest::newRow("tab, type 2") << 2 << G::Sekme << "ALINANSIPARIS ELDEKI ILKFIYAT VERILENSIPARIS" << false << true;
        QTest::newRow("tab, type 3") << 3 << G::Sekme << "" << true << false;
        QTest::newRow("tab, type 4") << 4 << G::Sekme << "" << false << false;
        QTest::newRow("main window, type 1") << 1 << G::AnaPencere << "ELDEKI" << false << false;
        QTest::newRow("main window, type 2") << 2 << G::AnaPencere << "ELDEKI ILKFIYAT" << false << true;
        QTest::newRow("main window, type 3") << 3 << G::AnaPencere << "" << true << false;
        QTest::newRow("selection, type 0") << 0 << G::CariSecimi << "ALINANSIPARIS ELDEKI VERILENSIPARIS" << false << false;
        QTest::newRow("selection, type 2") << 2 << G::CariSecimi << "ALINANSIPARIS ELDEKI ILKFIYAT VERILENSIPARIS" << false << true;
        QTest::newRow("selection, type 3") << 3 << G::CariSecimi << "ALINANSIPARIS ELDEKI VERILENSIPARIS" << false << false;
    }
    void kurallar()
    {
        QFETCH(int, tip);
        QFETCH(BakiyeGirisi, giris);
        QFETCH(QString, gosterilen);
        QFETCH(bool, durumGizli);
        QFETCH(bool, fiyat);
        // The set of shown columns has no order of its own, so it is sorted before being compared
        // as one string.
        const BakiyeKurallari k = BakiyeKurallariVer(tip, giris);
        QStringList l = k.gosterilen.values();
        l.sort();
        QCOMPARE(l.join(QLatin1Char(' ')), gosterilen);
        QCOMPARE(k.durumGizli, durumGizli);
        QCOMPARE(k.fiyatDegistir, fiyat);
    }

    // What each of the three changes sends for one line.
    void argumanlar()
    {
        // A quantity of 8 with 5 still open makes every argument below distinguishable from the
        // others.
        const BakiyeSatiri s{.stokno = 41, .sepetsirano = 7, .siparissirano = 903, .miktar = 8, .kalan = 5,
                             .barkod = QStringLiteral("869 123")};
        // A deletion passes the line's ordered quantity as Adet and its open balance as Bakiye,
        // with the other fields unchanged.
        const BakiyeArgumanlari sil = SilmeArgumanlari(s);
        QCOMPARE(sil.stokno, 41);
        QCOMPARE(sil.sepetsirano, 7);
        QCOMPARE(sil.siparissirano, 903);
        QCOMPARE(sil.Adet, 8.0);
        QCOMPARE(sil.Bakiye, 5.0);
        QCOMPARE(sil.barkod, QStringLiteral("869 123"));
        // KALAN 5, new quantity 3: 3 as both the quantity and the balance.
        const BakiyeArgumanlari deg = DegistirmeArgumanlari(s, 3);
        QCOMPARE(deg.stokno, 41);
        QCOMPARE(deg.siparissirano, 903);
        QCOMPARE(deg.Adet, 3.0);
        QCOMPARE(deg.Bakiye, 3.0);
        // A price change: stock number 0 and the ordered quantity twice.
        const BakiyeArgumanlari fiy = FiyatArgumanlari(s);
        QCOMPARE(fiy.stokno, 0);
        QCOMPARE(fiy.sepetsirano, 7);
        QCOMPARE(fiy.siparissirano, 903);
        QCOMPARE(fiy.Adet, 8.0);
        QCOMPARE(fiy.Bakiye, 8.0);
        QCOMPARE(fiy.barkod, QStringLiteral("869 123"));
    }

    // As a worked case, 100 less 10 % is 90, and 90 with 18 % VAT is 106.20; with no discount, 0.5
    // becomes 0.59. A negative discount counts as none. GenelToplamMetni pads the whole part to
    // two digits, so zero reads 00, the decimal mark and 00.
    void netFiyat_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("kdvli");
        QTest::newRow("100 less 10 %, 18 % VAT") << 100.0 << 10.0 << 18.0 << tutar("90", "00") << tutar("106", "20");
        // Issue 38: the line's own rate, not a fixed 18 %.
        QTest::newRow("100 less 10 %, 20 % VAT") << 100.0 << 10.0 << 20.0 << tutar("90", "00") << tutar("108", "00");
        QTest::newRow("no discount") << 100.0 << 0.0 << 18.0 << tutar("100", "00") << tutar("118", "00");
        QTest::newRow("no discount, 8 % VAT") << 100.0 << 0.0 << 8.0 << tutar("100", "00") << tutar("108", "00");
        QTest::newRow("negative discount ignored") << 50.0 << -5.0 << 18.0 << tutar("50", "00") << tutar("59", "00");
        QTest::newRow("zero keeps two digits") << 0.0 << 0.0 << 20.0 << tutar("00", "00") << tutar("00", "00");
        QTest::newRow("under one") << 0.5 << 0.0 << 18.0 << tutar("00", "50") << tutar("00", "59");
    }
    void netFiyat()
    {
        QFETCH(double, fiyat);
        QFETCH(double, iskonto);
        QFETCH(double, kdv);
        QFETCH(QString, net);
        QFETCH(QString, kdvli);
        // The text forms are compared, so rounding to two decimals is checked along with the
        // values.
        const NetFiyat n = NetFiyatHesapla(fiyat, iskonto, kdv);
        QCOMPARE(GenelToplamMetni(n.net), net);
        QCOMPARE(GenelToplamMetni(n.kdvli), kdvli);
    }

    // The dialog shows "Net Fiyat:" until a key is released in one of its boxes.
    void fiyatDialogu()
    {
        Tfiyatdegistir d;
        d._fiyat->SetValue(100);
        d._iskonto->SetValue(10);
        d.show();
        // Both labels keep their caption after SetValue and show, which shows that values set in
        // code start no recalculation.
        QCOMPARE(d.LBLNET->text(), QStringLiteral("Net Fiyat:"));
        QCOMPARE(d.LABELKDV->text(), QStringLiteral("Net Fiyat:"));
        // The price box shows two decimals and a TL suffix under the locale's decimal mark.
        QCOMPARE(d._fiyat->text(), QStringLiteral("100") + QLocale().decimalPoint() + QStringLiteral("00 TL"));
        // A rate reads as a rate, not as an amount in TL.
        QCOMPARE(d._iskonto->text(), QStringLiteral("10") + QLocale().decimalPoint() + QStringLiteral("00 %"));
        // Shift changes no text, so the release alone does the recalculation: 100 less 10 % gives
        // 90, and 108 at the default rate.
        QTest::keyRelease(d._iskonto, Qt::Key_Shift);
        QCOMPARE(d.LBLNET->text(), tutar("90", "00"));
        QCOMPARE(d.LABELKDV->text(), tutar("108", "00"));   // the line's rate (20 % unless told), not 18 %
        // kdvOrani is read at each recalculation, so a new rate shows only after another key
        // release.
        d.kdvOrani = 18;
        QTest::keyRelease(d._iskonto, Qt::Key_Shift);
        QCOMPARE(d.LABELKDV->text(), tutar("106", "20"));
        // The discount box takes no more than 100.
        d._iskonto->selectAll();
        // keyClicks sends a press and a release for each character, so the labels are recomputed
        // while typing.
        QTest::keyClicks(d._iskonto, QStringLiteral("100"));
        QCOMPARE(d._iskonto->Value(), 100.0);
        // A fourth digit would make 1000, which is refused. At 100 % the net falls to zero.
        QTest::keyClicks(d._iskonto, QStringLiteral("0"));
        QCOMPARE(d._iskonto->Value(), 100.0);
        QCOMPARE(d.LBLNET->text(), tutar("00", "00"));
        // A text that is no number counts as 0.
        d._fiyat->setText(QStringLiteral("abc"));
        QTest::keyRelease(d._fiyat, Qt::Key_C);
        QCOMPARE(d.LBLNET->text(), tutar("00", "00"));
        // The box's Value follows its text, so the non-number reads as 0 there too.
        QCOMPARE(d._fiyat->Value(), 0.0);
    }

    // Enter in the quantity box closes the dialog as confirmed only with a quantity it holds.
    void bakiyeDialogu()
    {
        {
            Tbakiyedegistir d;
            // The quantity box runs from 1 to 1000 and starts at 1, so a zero balance cannot be
            // entered.
            QCOMPARE(d.adet->minimum(), 1);
            QCOMPARE(d.adet->maximum(), 1000);
            QCOMPARE(d.adet->value(), 1);
            d.show();
            d.adet->setValue(3);
            // Enter with a value in range accepts the dialog.
            QTest::keyClick(d.adet, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        {
            Tbakiyedegistir d;
            d.show();
            // Clearing the spin box's editor leaves no quantity. Enter then neither accepts nor
            // closes, and result keeps its Rejected default.
            d.adet->findChild<QLineEdit*>()->clear();
            QTest::keyClick(d.adet, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
    }
};

// QTEST_MAIN creates the application object before the slots run, which the dialog tests need for
// their widgets.
QTEST_MAIN(TstBakiyeKurallari)
#include "tst_bakiyekurallari.moc"
