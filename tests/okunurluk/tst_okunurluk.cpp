// The program on a 1366 x 768 laptop screen, against a live server: every caption of the main
// grids shows whole, codes are not cut, the balances and the basket show enough rows, every
// window fits the screen, and no message box speaks English.
#include "tests/support/olcum.h"
#include "tests/support/oturum.h"
#include "account/bakiyeler.h"
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "app/anaform.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/hucreler.h"
#include "catalogue/urunlisteleri.h"
#include <QLabel>
#include <tuple>
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "salesrep/seccari.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace mivo;

namespace {

void bekle(int enAz = 300)
{
    QElapsedTimer t;
    t.start();
    while ((ArkaPlanSayisi() > 0 || t.elapsed() < enAz) && t.elapsed() < 20000) QTest::qWait(20);
}

// Checks every visible column that has a caption and a nonzero width, so captionless or collapsed
// columns are skipped. A caption passes only if both the `mivotest::BaslikTamGorunur` measure and
// the grid's own `BaslikSigiyor` accept it. The failure text joins the grid's name with the reason
// the helper gave.
void basliklariDenetle(const TGridView* g, const char* ne)
{
    // `QVERIFY2` returns only from this helper, so a null grid records the failure and the loop
    // below never runs.
    QVERIFY2(g, ne);
    for (int k : g->GorunurKolonlar()) {
        if (g->Kolon(k).Baslik.isEmpty() || g->KolonGenisligi(g->Kolon(k).Isim()) == 0) continue;
        QString neden;
        QVERIFY2(mivotest::BaslikTamGorunur(*g, k, &neden) && g->BaslikSigiyor(k),
                 qPrintable(QString::fromLatin1(ne) + QStringLiteral(" — ") + neden));
    }
}

// Checks the first 30 rows of each listed column. Each value's pixel width plus a 6 px margin must
// fit the column width: a 94 px value passes in a 100 px column, a 95 px one fails. Columns that
// are not shown are skipped, so a list may name columns the current user does not get.
void kodlariDenetle(const TGridView* g, const QStringList& kolonlar)
{
    // Text is measured with the table view's font, not the helper widget's.
    const QFontMetrics fm(g->Tablo()->font());
    for (const QString& k : kolonlar) {
        if (!g->KolonGorunurMu(k)) continue;
        for (int r = 0; r < qMin(g->SatirSayisi(), 30); ++r) {
            const QString m = g->Metin(r, k);
            QVERIFY2(fm.horizontalAdvance(m) + 6 <= g->KolonGenisligi(k), qPrintable(k + QStringLiteral(": ") + m));
        }
    }
}

// Issue 38, 5: a stock's name is read whole, on at most two lines, in its cell as drawn.
void adlariDenetle(const TGridView* g, const QString& kolon, const char* ne)
{
    // Unlike `kodlariDenetle`, a hidden column fails here, because the name must be on screen to
    // be read.
    QVERIFY2(g->KolonGorunurMu(kolon), ne);
    const QFontMetrics fm(g->Tablo()->font());
    // The box is the column width less 6 px by one default row height less 2 px. If that height
    // holds two font lines, a name that wraps onto two lines still passes.
    const QRect hucre(0, 0, g->KolonGenisligi(kolon) - 6, g->Tablo()->verticalHeader()->defaultSectionSize() - 2);
    // An empty grid fails rather than passing with nothing checked; at most the first 40 rows are
    // tried.
    QVERIFY2(g->SatirSayisi() > 0, ne);
    for (int r = 0; r < qMin(g->SatirSayisi(), 40); ++r) {
        const QString m = g->Metin(r, kolon);
        QVERIFY2(MetinSigar(fm, hucre, m, true),
                 qPrintable(QStringLiteral("%1: \"%2\" in %3 x %4").arg(QLatin1String(ne), m).arg(hucre.width()).arg(hucre.height())));
    }
}

// Issue 38, 4: a total is shown whole: as tall as its text, and nothing of it clipped by what holds it.
void tamGorunur(const QLabel* l, const char* ne)
{
    // A missing or hidden label fails at once.
    QVERIFY2(l && l->isVisible(), ne);
    const int h = l->fontMetrics().height();
    const QRect gorunen = l->visibleRegion().boundingRect();
    // The label's own height and its visible region must each be at least one font line tall. The
    // visible region must also be as wide as the text. `visibleRegion` is cut by the parents and
    // siblings, so a label squeezed by its container fails even if its own size looks right.
    QVERIFY2(l->height() >= h && gorunen.height() >= h && gorunen.width() >= l->fontMetrics().horizontalAdvance(l->text()),
             qPrintable(QStringLiteral("%1: \"%2\" %3 px tall, %4 x %5 visible, text %6 px").arg(QLatin1String(ne), l->text())
                            .arg(l->height()).arg(gorunen.width()).arg(gorunen.height()).arg(h)));
}

// Integer division counts whole rows only: a 250 px viewport with 40 px rows gives 6, and the half
// row left over is not counted.
int gorunenSatir(const TGridView* g)
{
    const QTableView* t = g->Tablo();
    return t->viewport()->height() / t->verticalHeader()->defaultSectionSize();
}

} // namespace

// All tests share the one server that is seeded and started in `initTestCase`. Each test builds
// its own scenario and main form against that server.
class TstOkunurluk : public QObject {
    Q_OBJECT
    mivotest::TestSunucu sunucu;

private slots:
    void initTestCase()
    {
        KaynaklariYukle();
        // `main` gives the offscreen platform a single 1366 x 768 screen, so this comparison fails
        // if the program is started any other way.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
        // Seeds the server and registers the customer machine "OKU-M" that `musteriEkrani` logs in
        // as.
        QVERIFY(mivotest::TohumlaVeKaydet(sunucu, 400, 20, {.bilgisayar = QStringLiteral("OKU-M")}));
        // The representative account, machine "OKU-T", user "KEMAL", type 1, which
        // `cariSecimiSigar` logs in as.
        QVERIFY(mivotest::HesapKaydet(sunucu, {.bilgisayar = QStringLiteral("OKU-T"), .kullanici = QStringLiteral("KEMAL"), .tip = 1}));
        QVERIFY(sunucu.basla());
        // The server must be started before the client is pointed at it.
        sunucu.istemciyiYonlendir();
        // Installs a handler that ignores its argument for the whole run; `cleanupTestCase` clears
        // it again with an empty one.
        ProgramSonuYakalayici([](int) {});
    }
    void cleanupTestCase() { ProgramSonuYakalayici({}); }

    // A customer's grids at 1366 x 768, maximised.
    void musteriEkrani()
    {
        mivotest::SenaryoKur s;
        mivotest::GirisiBetikle(*s.s, QStringLiteral("OKU-M"));
        QList<QRect> pencereler;
        // The quantity dialog is answered "Accepted" without being shown, so each double-click
        // below goes straight into the basket.
        s->pencereler[QStringLiteral("stokayarinti")] = [](QDialog&) { return int(QDialog::Accepted); };
        TForm1 f;
        QVERIFY(f.Basladi());
        f.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        bekle(500);
        // A maximised main form must not grow past the screen.
        QVERIFY(f.width() <= 1366 && f.height() <= 768);

        f.araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f.araedit, Qt::Key_Return);
        bekle();
        TGridView* stok = f.stokListesi->cxGrid1;
        QVERIFY(stok->SatirSayisi() > 0);
        basliklariDenetle(stok, "stock list");
        kodlariDenetle(stok, {QStringLiteral("BARKOD"), QStringLiteral("FINISHKOD"), QStringLiteral("LISTEFIYATI")});
        adlariDenetle(stok, QStringLiteral("ADI"), "stock list");
        // Two lines into the basket.
        for (int i = 0; i < 2; ++i) {
            // Double-clicking rows 0 and 1 puts two lines in the basket, so the basket grid below
            // has rows to measure.
            stok->OdakSatirAyarla(i);
            emit stok->CiftTiklandi();
            bekle();
        }

        f.sPageControl1->SetActivePage(f.ssepet);
        bekle();
        basliklariDenetle(f.sepetSayfasi->cxGrid2, "basket");
        adlariDenetle(f.sepetSayfasi->cxGrid2, QStringLiteral("STOKADI"), "basket");
        kodlariDenetle(f.sepetSayfasi->cxGrid2, {QStringLiteral("BARKOD"), QStringLiteral("FINISHKOD")});
        // Rows of two lines, so each part's name reads whole (issue 38): six of them above the totals.
        QVERIFY2(gorunenSatir(f.sepetSayfasi->cxGrid2) >= 6, qPrintable(QString::number(gorunenSatir(f.sepetSayfasi->cxGrid2))));

        // Each tuple is unpacked as the page to show, the list on it, and the name used in failure
        // messages.
        for (auto [sayfa, liste, ne] : {std::tuple{f.syeniler, f.yeniListesi, "new stocks"},
                                        std::tuple{f.skampanyali, f.kampanyaliListesi, "campaign"}}) {
            f.sPageControl1->SetActivePage(sayfa);
            bekle();
            adlariDenetle(liste->Grid(), QStringLiteral("ADI"), ne);
            kodlariDenetle(liste->Grid(), {QStringLiteral("BARKOD"), QStringLiteral("FINISHKOD")});
        }
        f.sPageControl1->SetActivePage(f.sTabSheet2);
        bekle();
        f.orjinalFiyatlar->mivoedit->setText(QStringLiteral("FREN"));
        QVERIFY(f.orjinalFiyatlar->MivoOrjinalAra());
        bekle();
        // The original-price search may find nothing; its names and codes are checked only when it
        // returns rows.
        if (f.orjinalFiyatlar->Grid()->SatirSayisi() > 0) {
            adlariDenetle(f.orjinalFiyatlar->Grid(), QStringLiteral("ACIKLAMA"), "original prices");
            kodlariDenetle(f.orjinalFiyatlar->Grid(), {QStringLiteral("KOD")});
        }

        f.sPageControl1->SetActivePage(f.sonceki);
        bekle();
        basliklariDenetle(f.oncekiSiparisler->cxGrid3, "order states");

        f.sPageControl1->SetActivePage(f.sccariekstre);
        bekle();
        basliklariDenetle(f.cariEkstre->cxGrid5, "statement");

        f.sPageControl1->SetActivePage(f.sTabbakiyeler);
        bekle();
        TGridView* bakiye = f.bakiyeSekmesi->Pencere()->cxGrid2;
        basliklariDenetle(bakiye, "balances");
        QCOMPARE(f.sTabbakiyeler->BagTag(), bakiye->SatirSayisi());   // the badge follows the lines listed
        // The totals whole first (issue 38, 4), then as many rows as are left: at least five on a laptop.
        for (QLabel* l : f.bakiyeSekmesi->Pencere()->findChildren<QLabel*>(QStringLiteral("geneltoplaml"))) tamGorunur(l, "balances: Genel Toplam");
        tamGorunur(f.bakiyeSekmesi->Pencere()->findChild<QLabel*>(QStringLiteral("vergil")), "balances: Vergi");
        QVERIFY2(gorunenSatir(bakiye) >= 5, qPrintable(QString::number(gorunenSatir(bakiye))));

        // The detail windows: each inside the screen, its captions whole.
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        int acilan = 0;
        // Handler for the detail dialogs. It shows the dialog, counts it, checks that its frame
        // lies inside the usable screen, and checks any grid captions and total label it holds. It
        // then returns "Rejected" so the dialog closes and the test goes on.
        auto denetle = [&](QDialog& d) {
            d.show();
            bekle();
            ++acilan;
            // The macros expand to a bare `return;`, which cannot compile inside this
            // int-returning handler, so the check runs in its own void lambda.
            [&] { QVERIFY2(ekran.contains(d.geometry()), qPrintable(d.objectName())); }();
            if (auto* g = d.findChild<TGridView*>()) basliklariDenetle(g, qPrintable(d.objectName()));
            if (auto* l = d.findChild<QLabel*>(QStringLiteral("geneltoplaml"))) tamGorunur(l, qPrintable(d.objectName() + QStringLiteral(": Genel Toplam")));
            return int(QDialog::Rejected);
        };
        for (const char* ad : {"ayrinti_siparis", "ayrinti_fatura", "ayrinti_tahsilat"}) s->pencereler[QString::fromLatin1(ad)] = denetle;
        f.sPageControl1->SetActivePage(f.sonceki);
        bekle();
        // Opening the first earlier order should raise "ayrinti_siparis".
        f.oncekiSiparisler->cxGrid3->OdakSatirAyarla(0);
        emit f.oncekiSiparisler->cxGrid3->CiftTiklandi();
        f.sPageControl1->SetActivePage(f.sccariekstre);
        bekle();
        TGridView* ekstre = f.cariEkstre->cxGrid5;
        // The first statement row whose type name contains "Fatura", in any case, is opened as an
        // invoice; `break` stops after one.
        for (int r = 0; r < ekstre->SatirSayisi(); ++r)
            if (ekstre->Metin(r, QStringLiteral("TURADI")).contains(QLatin1String("Fatura"), Qt::CaseInsensitive)) {
                ekstre->OdakSatirAyarla(r);
                emit ekstre->CiftTiklandi();
                break;
            }
        bekle();
        // The order detail and an invoice detail must both have opened, so a statement with no
        // invoice line fails here.
        QVERIFY(acilan >= 2);
    }

    // The representative's customer selection fits the screen with its search box and "Vazgeç" on it.
    void cariSecimiSigar()
    {
        mivotest::SenaryoKur s;
        bool goruldu = false;
        mivotest::TemsilciGirisiBetikle(*s.s, QStringLiteral("OKU-T"));
        // The selection dialog opens inside `f.Basladi()`, before the form is shown, which is why
        // `goruldu` is checked straight after that call.
        s->pencereler[QStringLiteral("Tseccari")] = [&](QDialog& d) {
            auto& w = static_cast<Tseccari&>(d);
            w.show();
            bekle();
            goruldu = true;
            const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
            [&] {
                // A margin of 100 px is kept. The minimum size hint is held to the same limit, so
                // the layout itself cannot force the window wider.
                QVERIFY2(w.width() <= ekran.width() - 100, qPrintable(QString::number(w.width())));
                QVERIFY(w.minimumSizeHint().width() <= ekran.width() - 100);
                for (QWidget* x : {static_cast<QWidget*>(w.NEdit1), static_cast<QWidget*>(w.Button2)}) {
                    // The search box and button "Vazgeç" are mapped into the dialog's own
                    // coordinates. Each must lie wholly inside its rect, not just inside the
                    // screen.
                    const QRect r(x->mapTo(&w, QPoint(0, 0)), x->size());
                    QVERIFY2(w.rect().contains(r), qPrintable(x->objectName()));
                }
            }();
            // After searching, row 0 is focused and `Button1` is clicked. The dialog's own result
            // is returned, so the login goes on with that customer.
            QTest::keyClick(w.NEdit1, Qt::Key_Return);
            bekle();
            w.cxGrid1->OdakSatirAyarla(0);
            w.Button1->click();
            return w.result();
        };
        TForm1 f;
        QVERIFY(f.Basladi());
        QVERIFY(goruldu);
        f.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        bekle();
        f.araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f.araedit, Qt::Key_Return);
        bekle();
        // The staff columns: no caption, a tooltip that says what they hold, values whole.
        TGridView* stok = f.stokListesi->cxGrid1;
        basliklariDenetle(stok, "stock list (representative)");
        // These staff columns carry no caption, so `basliklariDenetle` skips them. Instead each
        // must exist and carry a tooltip.
        for (const char* a : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS", "MALIYET"}) {
            const int k = stok->KolonBul(QString::fromLatin1(a));
            QVERIFY(k >= 0);
            QVERIFY2(!stok->Kolon(k).Ipucu.isEmpty(), a);
        }
        kodlariDenetle(stok, {QStringLiteral("MALIYET"), QStringLiteral("KALAN")});
    }

    // Every kind of box the program shows speaks Turkish only.
    void kutularTurkce()
    {
        // Matching is by whole string, so a Turkish title or caption that merely contains one of
        // these words still passes.
        const QStringList ingilizce = {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Yes"), QStringLiteral("No"),
                                       QStringLiteral("&All"), QStringLiteral("&Close"), QStringLiteral("Warning"),
                                       QStringLiteral("Error"), QStringLiteral("Information"), QStringLiteral("Question")};
        QList<DiyalogIstegi> istekler;
        // Every message type is built with all twelve buttons, so every button caption is checked
        // under each type.
        for (TMsgDlgType t : {mtWarning, mtError, mtInformation, mtConfirmation, mtCustom})
            istekler << DiyalogIstegi{DiyalogIstegi::Mesaj, QStringLiteral("x"), t,
                                      {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose},
                                      mbOK, false, QString()};
        // Plain boxes are checked both with a title given and with an empty one. An empty title
        // must still become a nonempty, non-English one.
        istekler << DiyalogIstegi{DiyalogIstegi::DuzKutu, QStringLiteral("Lütfen kullanıcı adını giriniz !"), mtWarning, {mbOK}, mbOK, false,
                                  QStringLiteral("Uyarı")};
        istekler << DiyalogIstegi{DiyalogIstegi::DuzKutu, QStringLiteral("x"), mtError, {mbOK}, mbOK, false, QString()};
        istekler << DiyalogIstegi{DiyalogIstegi::HataRaporu, QStringLiteral("x"), mtError, {mbOK}, mbOK, false, QString()};
        for (const DiyalogIstegi& i : istekler) {
            auto m = MesajKutusuOlustur(i);
            QVERIFY(!m->windowTitle().isEmpty());
            QVERIFY2(!ingilizce.contains(m->windowTitle()), qPrintable(m->windowTitle()));
            QVERIFY(!m->buttons().isEmpty());
            for (QAbstractButton* b : m->buttons()) QVERIFY2(!ingilizce.contains(b->text()), qPrintable(b->text()));
        }
    }
};

int main(int argc, char** argv)
{
    // A laptop's screen: 1366 x 768 at 96 dpi.
    QTemporaryDir d;
    // The platform reads its screen layout from this JSON file.
    const QString yapi = d.filePath(QStringLiteral("ekran.json"));
    QFile f(yapi);
    // Exit code 2 means the screen file could not be written; no test runs.
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    // The platform is fixed when `QApplication` is built, so the variable must be set before the
    // next line. `d` lives until `main` returns, so the file stays on disk for the whole run.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + yapi).toUtf8());
    QApplication app(argc, argv);
    TstOkunurluk t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_okunurluk.moc"
