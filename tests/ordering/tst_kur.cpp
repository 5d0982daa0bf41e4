// The exchange rates through the running program: loaded at start-up, shown in the
// tool bar in the user's number format, and used for a "BDM" customer's cost prices.
#include "app/anaform.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"
#include "core/programsonu.h"
#include "core/yuvarla.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

// The whole main window runs against a test server. Its rates are checked in the tool bar and in a
// dollar-priced stock's dialog.
class TstKur : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;

    // Reads the unit price that the server's basket table holds for a stock. It uses its own named
    // SQLite connection on the server's database file. The result stays -1 when the file does not
    // open, the query fails or no basket row has that stock.
    double birimFiyat(int stokno)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kur"));
        db.setDatabaseName(sunucu->veritabani());
        double f = -1;
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT birimfiyat FROM sepet WHERE stok_id = ?"));
            q.addBindValue(stokno);
            if (q.exec() && q.next()) f = q.value(0).toDouble();
        }
        // The handle is dropped before removeDatabase, so the "kur" connection is no longer in use
        // when it is removed.
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("kur"));
        return f;
    }

private slots:
    void initTestCase()
    {
        KaynaklariYukle();
        // The account is created as a new customer with the code "KUR-BDM" and 1500 stocks. The
        // login in costPriceUsesTheLoadedRate must use the same computer name and password.
        QVERIFY(sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QStringLiteral("TEST-PC-KUR"), .kullanici = QStringLiteral("BAYI"),
                                                       .sifre = QStringLiteral("1"), .cariKod = QStringLiteral("KUR-BDM")},
                                              .stoklar = 1500, .yeniCari = true}));
        ProgramSonuYakalayici([](int) {});
    }

    void costPriceUsesTheLoadedRate()
    {
        SenaryoKur s;
        mivotest::GirisiBetikle(*s.s, {.bilgisayar = QStringLiteral("TEST-PC-KUR"), .sifre = QStringLiteral("1")});
        TForm1 f;
        QVERIFY(f.Basladi());
        // The rates come from background work started with the window. Waiting for it to finish
        // makes the checks below see the loaded values.
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        // The seeded rates, in the label as the user's locale writes them.
        QCOMPARE(f._USDKUR, 42.15);
        QCOMPARE(f._EURKUR, 48.9);
        // The separator is taken from the running locale, so the expected label matches whatever
        // locale the test runs in.
        const QString ondalik = QLocale().decimalPoint();
        QCOMPARE(f.kurlar->text(), QStringLiteral("           Kurlar: $: 42") + ondalik + QStringLiteral("15          €: 48")
                                       + ondalik + QStringLiteral("9   "));
        QVERIFY(s->gorulen.isEmpty());

        // A stock whose cost is in dollars: the dialog's price is cost / 1.18 × rate, and that is what is sent.
        f.araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f.araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!f.stokListesi->Yukleniyor(), 20000);
        TMemTable& stok = f.stokListesi->Tablo();
        int satir = -1;
        QString maliyet;
        // The loop stops at the first result whose cost text carries "$". satir then holds that
        // table row and maliyet holds its text.
        for (int r = 0; r < stok.RecordCount() && satir < 0; ++r) {
            stok.SetRecNo(r);
            maliyet = stok.AsString(u"MALIYET");
            if (maliyet.contains(QLatin1Char('$'))) satir = r;
        }
        QVERIFY2(satir >= 0, "no dollar-priced stock among the results");
        // "1.007,73 $": the Turkish form the server writes its amounts in.
        const double dolar = maliyet.left(maliyet.indexOf(QLatin1Char(' '))).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const double beklenen = Yuvarla(dolar / 1.18 * 42.15);
        // A price about 42 times the dollar cost, less VAT, means the rate was applied. Without
        // the rate the dialog would show dollars.
        QVERIFY(beklenen > dolar * 10);   // TL, not dollars
        TGridView* g = f.stokListesi->cxGrid1;
        // The grid's rows need not follow the table's order. The view row whose source row is
        // satir is the one focused before the double click.
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->KaynakSatir(i) == satir) g->OdakSatirAyarla(i);
        const int stokno = g->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
        double gosterilen = -1;
        // The hook records the price that the opened dialog shows, then accepts it so that the
        // line is sent.
        s->pencereler[QStringLiteral("Tstokayarinti")] = [&](QDialog& d) {
            gosterilen = static_cast<Tstokayarinti&>(d).birimfiyat->Value();
            return int(QDialog::Accepted);
        };
        f.stokListesi->cxGrid1DBTableView1DblClick();
        QCOMPARE(gosterilen, beklenen);
        // The value stored on the server is the one the dialog showed, so nothing is recomputed on
        // the way.
        QCOMPARE(birimFiyat(stokno), beklenen);
    }
};

QTEST_MAIN(TstKur)
#include "tst_kur.moc"
