// Announcements, opening adverts, ticker, logo strip, banner and tab counters through the
// real program against a seeded mivo-server, logged in as the demo customer.
#include "app/anaform.h"
#include "catalogue/stoklistesi.h"
#include "content/acilisreklam.h"
#include "content/duyurular.h"
#include "content/icerik.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/marquee.h"
#include "controls/mesgul.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"
#include "support/nabiz.h"
#include "support/oturum.h"
#include "support/program.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {
// The same name is used for the server account and for the scripted login, so the session matches
// the seeded customer.
const char* kBilgisayar = "TEST-PC-ICERIK";
// Grid column names: the announcement's action text and its picture bytes.
const QString kArama = QStringLiteral("cxGridduyuruBandedDuyuruarama");
const QString kResim = QStringLiteral("cxGridduyuruBandedDuyuruduyuru");
}

class TstIcerik : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;

    // Returns the first column of the first result row; it is also used for UPDATE, INSERT and
    // DELETE, where the result is ignored. Changes persist on the shared server into every later
    // test.
    QVariant sql(const QString& komut) { return sunucu->sorgu(komut).value(0).value(0); }

    static void girisKur(SenaryoKur& s)
    {
        mivotest::GirisiBetikle(*s.s, QString::fromLatin1(kBilgisayar));
    }

    // Polls with the event loop running for up to 20 s; on timeout it fails and returns from the
    // enclosing function or lambda.
    static void bekle(Tacilisreklam& r) { QTRY_VERIFY_WITH_TIMEOUT(!r.Yukleniyor(), 20000); }

    // Focuses the first row whose action equals the given text, so an empty string finds a row
    // with a blank action. If no row matches, the test fails.
    static void odakla(TGridView* g, const QString& arama)
    {
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->Deger(i, kArama).toString() == arama) return g->OdakSatirAyarla(i);
        QFAIL(qPrintable(QStringLiteral("no announcement with action ") + arama));
    }

    // Going to the stock list and back re-activates the announcements tab, which starts a fresh
    // load; the wait ends when no background task is left.
    void duyurulariYukle(TForm1& f)
    {
        f.sPageControl1->SetActivePage(f.sstoklistesi);
        f.sPageControl1->SetActivePage(f.sTabSheetduyuru);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
    }

private slots:
    void initTestCase()
    {
        KaynaklariYukle();
        // The server is started once for the whole class. Later tests depend on earlier database
        // edits: from advertActionsAndEmptyMedia on, the ticker is blanks, the banner is empty and
        // only the first advert stays active.
        QVERIFY(sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar)}, .stoklar = 1500}));
        ProgramSonuYakalayici([](int) {});
    }

    void cleanupTestCase() { ProgramSonuYakalayici({}); }

    // After login: the adverts one by one within their bounds, closed by a key without action;
    // the ticker runs the server's text, the strip scrolls, the banner is the server's, the badges are set.
    void startUp()
    {
        SenaryoKur s;
        girisKur(s);
        QStringList konumlar, basliklar;
        int sonuc = -1;
        // Expected trace of the position label: 1/3 at start, 1/3 after Left on the first advert,
        // 2/3 at once after Right, still 2/3 because the second Right is swallowed during the
        // load, 3/3 after Button2, 3/3 after Right on the last, and 2/3 after Left. Titles are
        // taken after the first three loads only.
        const auto gez = [&](Tacilisreklam& r) {
            r.show();
            bekle(r);
            konumlar << r.Label2->text();
            basliklar << r.Label1->text();
            QVERIFY2(r.cxImage1->pixmap().width() > 0, "no advert picture");
            QTest::keyClick(&r, Qt::Key_Left);   // on the first: nothing
            QVERIFY(!r.Yukleniyor());
            konumlar << r.Label2->text();
            QTest::keyClick(&r, Qt::Key_Right);
            konumlar << r.Label2->text();        // at once
            QTest::keyClick(&r, Qt::Key_Right);  // swallowed while the load runs
            konumlar << r.Label2->text();
            bekle(r);
            basliklar << r.Label1->text();
            QTest::mouseClick(r.Button2, Qt::LeftButton);
            bekle(r);
            konumlar << r.Label2->text();
            basliklar << r.Label1->text();
            QTest::keyClick(&r, Qt::Key_Right);  // on the last: nothing
            QVERIFY(!r.Yukleniyor());
            konumlar << r.Label2->text();
            QTest::keyClick(&r, Qt::Key_Left);
            bekle(r);
            konumlar << r.Label2->text();
            QVERIFY(r.isVisible());
            QTest::keyClick(&r, Qt::Key_Escape);
        };
        // Registered by class name; when the program opens that dialog this runs in its place, and
        // its return value becomes the dialog's result.
        s->pencereler[QStringLiteral("Tacilisreklam")] = [&](QDialog& d) {
            auto& r = static_cast<Tacilisreklam&>(d);
            gez(r);
            return sonuc = r.result();
        };
        TForm1 f;
        QVERIFY(mivotest::AnaPencereyiBaslat(f));
        QCOMPARE(konumlar, (QStringList{"1 / 3", "1 / 3", "2 / 3", "2 / 3", "3 / 3", "3 / 3", "2 / 3"}));
        QCOMPARE(basliklar, (QStringList{QStringLiteral("Triger Setlerinde Büyük İndirim"), QStringLiteral("Kampanya Başladı!"),
                                         QStringLiteral("Yeni Ürünlerimiz")}));
        QCOMPARE(sonuc, int(QDialog::Rejected));
        // Escape takes no action: the start page stays the stock list and the search box stays
        // empty.
        QCOMPARE(f.sPageControl1->ActivePage(), f.sstoklistesi);
        QVERIFY(f.araedit->text().isEmpty());
        QVERIFY(s->gorulen.isEmpty());

        // Ticker: one HTML item with the server's untrimmed text, running.
        QCOMPARE(f.kayanyazi->Items()->Count(), 1);
        QCOMPARE(f.kayanyazi->Items()->Items(0)->Style(), msHTML);
        // Compared with the raw database value, so the ticker must not trim the text.
        QCOMPARE(f.kayanyazi->Items()->Items(0)->Text(), sql(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'kayanyazi'")).toString());
        QVERIFY(f.kayanyazi->Active());
        // The logo strip: one owner-drawn item, 5000 x 100, scrolling.
        QVERIFY(f.RealTimeMarquee1->Active());
        QCOMPARE(f.RealTimeMarquee1->Items()->Count(), 1);
        QCOMPARE(f.RealTimeMarquee1->Items()->Items(0)->Width(), 5000);
        QCOMPARE(f.RealTimeMarquee1->Items()->Items(0)->Height(), 100);
        // The banner: the server's GIF, animated.
        QMovie* film = f.RxGIFAnimator1->movie();
        QVERIFY(film);
        // The banner movie reads from an in-memory buffer whose bytes must equal the server's blob
        // exactly.
        auto* tampon = qobject_cast<QBuffer*>(film->device());
        QVERIFY(tampon);
        QCOMPARE(tampon->data(), sql(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'banner'")).toByteArray());
        // More than one frame shows the GIF is animated, not a still.
        QVERIFY(film->frameCount() > 1);
        QCOMPARE(film->state(), QMovie::Running);
        // Badges from the server's counters; the announcements tab shows the advert count.
        const int carino = f.sbilgi.CARINO();
        // Each badge is checked against a live count, the basket against this customer's number.
        QCOMPARE(f.ssepet->BagTag(), sql(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = %1").arg(carino)).toInt());
        QCOMPARE(f.syeniler->BagTag(), sql(QStringLiteral("SELECT COUNT(*) FROM stok WHERE yeni = 1")).toInt());
        QCOMPARE(f.skampanyali->BagTag(), sql(QStringLiteral("SELECT COUNT(*) FROM stok WHERE kampanya = 1")).toInt());
        QVERIFY(f.syeniler->BagTag() > 0 && f.skampanyali->BagTag() > 0);
        QVERIFY(f.sTabbakiyeler->BagTag() > 0);   // the demo customer always has open balances
        // Three is the number of active adverts; with one advert left, advertActionsAndEmptyMedia
        // expects 1.
        QCOMPARE(f.sTabSheetduyuru->BagTag(), 3);
        QVERIFY(f.kurlar->text().startsWith(QStringLiteral("           Kurlar: $: ")));
    }

    // The announcements: one picture a row; each action; blanks and no focus do nothing.
    void announcements()
    {
        SenaryoKur s;
        girisKur(s);
        TForm1 f;
        QVERIFY(mivotest::AnaPencereyiBaslat(f));
        TDuyuruSekmesi* d = f.duyuruSekmesi;
        TGridView* g = d->Grid();

        // While loading, the grid is disabled and the busy indicator runs; both are undone when
        // the background work ends.
        f.sPageControl1->SetActivePage(f.sTabSheetduyuru);
        QVERIFY(d->Yukleniyor());
        QVERIFY(!g->isEnabled());
        QVERIFY(d->Mesgul()->Calisiyor());
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY(g->isEnabled());
        QVERIFY(!d->Mesgul()->Calisiyor());
        QCOMPARE(g->SatirSayisi(), 5);
        QVERIFY(!QImage::fromData(g->Deger(0, kResim).toByteArray()).isNull());
        QCOMPARE(g->Deger(0, QStringLiteral("cxGridduyuruBandedDuyurubaslik")).toString(), QStringLiteral("Kampanyalı Ürünler"));

        // A real double click on the first row, the campaign announcement.
        g->Tablo()->setFocus();
        // A single click first selects and focuses the row under the point; the double click there
        // must open the campaign tab.
        QTest::mouseClick(g->Tablo()->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseDClick(g->Tablo()->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(f.sPageControl1->ActivePage(), f.skampanyali);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);

        f.sPageControl1->SetActivePage(f.sTabSheetduyuru);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        odakla(g, QStringLiteral("#YENİ#"));
        // The handler is called directly here, after focusing a row by its action.
        d->cxGridduyuruBandedDuyuruDblClick();
        QCOMPARE(f.sPageControl1->ActivePage(), f.syeniler);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);

        // Blanks only, and no focused row: nothing happens.
        duyurulariYukle(f);
        // Needs a seeded row whose action is blank; the handler must then do nothing, and likewise
        // with no row focused (-1).
        odakla(g, QString());
        d->cxGridduyuruBandedDuyuruDblClick();
        g->OdakSatirAyarla(-1);
        d->cxGridduyuruBandedDuyuruDblClick();
        QCOMPARE(f.sPageControl1->ActivePage(), f.sTabSheetduyuru);
        QVERIFY(f.araedit->text().isEmpty());

        // A search text fills the stock list.
        odakla(g, QStringLiteral("FREN BALATASI"));
        d->cxGridduyuruBandedDuyuruDblClick();
        QCOMPARE(f.araedit->text(), QStringLiteral("FREN BALATASI"));
        QCOMPARE(f.sPageControl1->ActivePage(), f.sstoklistesi);
        QTRY_VERIFY_WITH_TIMEOUT(!f.stokListesi->Yukleniyor(), 20000);
        QVERIFY(f.stokListesi->Tablo().RecordCount() > 0);
        // The stock-list tab badge equals the number of records found.
        QCOMPARE(f.sstoklistesi->BagTag(), f.stokListesi->Tablo().RecordCount());

        // The campaign tag after blanks is no tag: it is searched as it stands.
        sql(QStringLiteral("UPDATE duyuru SET arama = '  #KAMPANYA#' WHERE tur = 1 AND arama = '#KAMPANYA#'"));
        duyurulariYukle(f);
        odakla(g, QStringLiteral("  #KAMPANYA#"));
        d->cxGridduyuruBandedDuyuruDblClick();
        QCOMPARE(f.araedit->text(), QStringLiteral("  #KAMPANYA#"));
        QCOMPARE(f.sPageControl1->ActivePage(), f.sstoklistesi);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);

        // An empty list: no rows, no message.
        sql(QStringLiteral("UPDATE duyuru SET aktif = 0 WHERE tur = 1"));
        duyurulariYukle(f);
        QCOMPARE(g->SatirSayisi(), 0);
        QVERIFY(g->isEnabled());
        // Order matters: the first statement finds the edited row by its blank-prefixed action and
        // restores it; the second reactivates the rest, giving back the 5 rows.
        sql(QStringLiteral("UPDATE duyuru SET aktif = 1, arama = '#KAMPANYA#' WHERE tur = 1 AND arama = '  #KAMPANYA#'"));
        sql(QStringLiteral("UPDATE duyuru SET aktif = 1 WHERE tur = 1"));
        duyurulariYukle(f);
        QCOMPARE(g->SatirSayisi(), 5);

        // Issue 38: a text-only announcement (the console accepts one) shows its text, not an empty block.
        sql(QStringLiteral("INSERT INTO duyuru (tur, sira, baslik, arama, resim, aktif) VALUES (1, 99, 'Pazar günü kapalıyız', '', NULL, 1)"));
        duyurulariYukle(f);
        QCOMPARE(g->SatirSayisi(), 6);
        bool metinli = false;
        for (int r = 0; r < g->SatirSayisi(); ++r)
            if (g->Deger(r, QStringLiteral("cxGridduyuruBandedDuyurubaslik")).toString() == QStringLiteral("Pazar günü kapalıyız")) {
                const QImage resim = QImage::fromData(g->Deger(r, kResim).toByteArray());
                QVERIFY(!resim.isNull());
                // Ink: the text is drawn on it.
                int koyu = 0;
                for (int y = 0; y < resim.height(); y += 2)
                    for (int x = 40; x < resim.width() - 40; x += 2) koyu += qGray(resim.pixel(x, y)) < 128;
                QVERIFY(koyu > 100);
                metinli = true;
            }
        QVERIFY(metinli);
        // Removed so later reloads see the seeded rows again.
        sql(QStringLiteral("DELETE FROM duyuru WHERE sira = 99 AND tur = 1"));
        QVERIFY(s->gorulen.isEmpty());
    }

    // A picture click acts like an announcement; blank action, Enter, and no media on the server.
    void advertActionsAndEmptyMedia()
    {
        {
            SenaryoKur s;
            girisKur(s);
            QString arama;
            // Two Right presses reach the third advert; its action is recorded before the picture
            // click, which must act like the announcement: #YENİ# opens the new-items tab.
            const auto gez = [&](Tacilisreklam& r) {
                r.show();
                bekle(r);
                QTest::keyClick(&r, Qt::Key_Right);
                bekle(r);
                QTest::keyClick(&r, Qt::Key_Right);
                bekle(r);
                arama = r.arama;
                QTest::mouseClick(r.cxImage1, Qt::LeftButton, {}, r.cxImage1->rect().center());
            };
            s->pencereler[QStringLiteral("Tacilisreklam")] = [&](QDialog& d) {
                auto& r = static_cast<Tacilisreklam&>(d);
                gez(r);
                return r.result();
            };
            TForm1 f;
            QVERIFY(f.Basladi());
            QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 30000);
            QCOMPARE(arama, QStringLiteral("#YENİ#"));
            QCOMPARE(f.sPageControl1->ActivePage(), f.syeniler);
        }

        // No ticker text (blanks), no banner, one advert whose action is blanks; Enter closes.
        sql(QStringLiteral("UPDATE ayar SET deger = '   ' WHERE anahtar = 'kayanyazi'"));
        sql(QStringLiteral("UPDATE ayar SET veri = X'' WHERE anahtar = 'banner'"));
        sql(QStringLiteral("UPDATE duyuru SET aktif = 0 WHERE tur = 2 AND sira > 1"));
        sql(QStringLiteral("UPDATE duyuru SET arama = '   ' WHERE tur = 2 AND sira = 1"));
        // Two runs: 0 means a mouse click on the picture, the other presses Return. With a blank
        // action both must close the dialog as Rejected without navigating.
        for (int tus : {0, int(Qt::Key_Return)}) {
            SenaryoKur s;
            girisKur(s);
            QString konum;
            int sonuc = -1;
            const auto gez = [&](Tacilisreklam& r) {
                r.show();
                bekle(r);
                QTest::keyClick(&r, Qt::Key_Right);   // one advert: nothing
                QVERIFY(!r.Yukleniyor());
                konum = r.Label2->text();
                if (tus) QTest::keyClick(&r, Qt::Key(tus));
                else QTest::mouseClick(r.cxImage1, Qt::LeftButton, {}, r.cxImage1->rect().center());
            };
            s->pencereler[QStringLiteral("Tacilisreklam")] = [&](QDialog& d) {
                auto& r = static_cast<Tacilisreklam&>(d);
                gez(r);
                return sonuc = r.result();
            };
            TForm1 f;
            QVERIFY(f.Basladi());
            QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 30000);
            QCOMPARE(konum, QStringLiteral("1 / 1"));
            QCOMPARE(sonuc, int(QDialog::Rejected));
            QCOMPARE(f.sPageControl1->ActivePage(), f.sstoklistesi);
            QVERIFY(f.araedit->text().isEmpty());
            QCOMPARE(f.kayanyazi->Items()->Count(), 0);
            // With an empty banner blob no movie is set; the pixmap is compared with the
            // design-time banner after converting it to the same format, since QImage equality
            // also compares formats.
            QCOMPARE(f.RxGIFAnimator1->movie(), nullptr);   // the design-time banner stays
            QCOMPARE(f.RxGIFAnimator1->pixmap().toImage(), TasarimBanneri().convertToFormat(f.RxGIFAnimator1->pixmap().toImage().format()));
            QCOMPARE(f.sTabSheetduyuru->BagTag(), 1);
        }
    }

    // A large advert picture: the bar under it moves as the bytes arrive, forward only.
    void aLargeAdvertShowsItsProgress()
    {
        // Reactivates the second advert with 3,000,000 random bytes so its picture is large enough
        // to report progress while loading.
        sql(QStringLiteral("UPDATE duyuru SET aktif = 1, resim = randomblob(3000000) WHERE tur = 2 AND sira = 2"));
        SenaryoKur s;
        girisKur(s);
        QList<int> degerler;
        bool gorundu = false, gizlendi = false;
        s->pencereler[QStringLiteral("Tacilisreklam")] = [&](QDialog& d) {
            auto& r = static_cast<Tacilisreklam&>(d);
            r.show();
            bekle(r);
            // Connected after the first advert has loaded, so only the second advert's progress
            // values are recorded; gorundu is set if the bar was visible at any change.
            connect(r.yukleme, &QProgressBar::valueChanged, &r, [&](int v) {
                degerler << v;
                gorundu = gorundu || r.yukleme->isVisible();
            });
            QTest::keyClick(&r, Qt::Key_Right);
            bekle(r);
            gizlendi = r.yukleme->isHidden();   // gone once the picture is in
            QTest::keyClick(&r, Qt::Key_Escape);
            return r.result();
        };
        TForm1 f;
        QVERIFY(f.Basladi());
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 30000);
        QVERIFY(gorundu && gizlendi);
        // Returns an empty string when the recorded values pass, otherwise the text used as the
        // failure message.
        const QString ilerlemeHatasi = mivotest::IlerlemeDenetle(degerler, 5);
        QVERIFY2(ilerlemeHatasi.isEmpty(), qPrintable(ilerlemeHatasi));
        QVERIFY(s->gorulen.isEmpty());
    }

    // The server gone: the announcements keep their rows and say so; the grid is usable again.
    void announcementsWithoutConnection()
    {
        SenaryoKur s;
        girisKur(s);
        TForm1 f;
        QVERIFY(f.Basladi());
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 30000);
        duyurulariYukle(f);
        const int n = f.duyuruSekmesi->Grid()->SatirSayisi();
        QVERIFY(n > 0);
        // The server is stopped and the connection wait set to 10 before the reload that must
        // fail.
        sunucu->durdur();
        BaglantiBeklemesiAyarla(10);
        duyurulariYukle(f);
        // Exactly one message is shown, the connection error; the grid keeps its earlier rows and
        // is enabled again.
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!")});
        QCOMPARE(f.duyuruSekmesi->Grid()->SatirSayisi(), n);
        QVERIFY(f.duyuruSekmesi->Grid()->isEnabled());
        QVERIFY(!f.duyuruSekmesi->Mesgul()->Calisiyor());
    }

};

// QTEST_MAIN creates a full QApplication, needed because the tests show real windows.
QTEST_MAIN(TstIcerik)
#include "tst_icerik.moc"
