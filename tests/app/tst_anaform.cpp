// The main window frame: start-up, tabs, user-type rules, closing.
#include "app/anaform.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "controls/skin.h"
#include "core/gorev.h"
#include "login/girisform.h"
#include "core/kullanicitipi.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "support/senaryo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace mivo;
using mivotest::SenaryoKur;

namespace {
// Per-test setup. It records each program-end code in cikislar and holds a scenario for scripted
// dialogs.
struct Kurulum {
    QList<int> cikislar;
    SenaryoKur s;
    Kurulum()
    {
        ProgramSonuYakalayici([this](int k) { cikislar << k; });
    }
    ~Kurulum()
    {
        // Clears the catcher with an empty function, since the installed lambda captures this.
        ProgramSonuYakalayici({});
    }
    // A login that fills the record as the server would and answers modal result r.
    void giris(int tip, const QString& carikod = {}, int r = mrOk, const QString& disip = QStringLiteral("1.2.3.4"))
    {
        // Captures by value because the handler runs when the form opens the login, after giris
        // has returned.
        s->pencereler[QStringLiteral("Tgirisform")] = [=](QDialog& d) {
            // Bilgim is the record the form reads after the login dialog closes.
            TSonucBilgisi& b = *static_cast<Tgirisform&>(d).Bilgim;
            b.SetMusteriTipi(tip);
            b.Setcarikod(carikod);
            b.SetADI(QStringLiteral("AHMET"));
            b.SetCariAdi(QStringLiteral("Öz Oto"));
            b.SetSaticiAdi(QStringLiteral("Veli"));
            b.SetSaticiTelefon(QStringLiteral("555"));
            b.SetSaticiMail(QStringLiteral("v@x"));
            // A blank external address must end the program, as
            // loginCancelledOrNoExternalAddressEnds checks.
            b.SetDisip(disip);
            return r;
        };
    }
};
} // namespace

class TstAnaForm : public QObject {
    Q_OBJECT
private slots:
    // Resources are loaded once for all tests.
    void initTestCase() { KaynaklariYukle(); }
    // Each test must leave no background task running; the wait retries until the count is 0.
    void cleanup() { QTRY_COMPARE(ArkaPlanSayisi(), 0); }

    // Issue 38: the ticker draws what the console's preview shows: a <font size> does not blow a word up.
    void kayanYaziBoyutsuz()
    {
        // The size attribute is dropped from font tags in any letter case, and other attributes
        // stay. A size= outside a tag is left alone.
        QCOMPARE(KayanYaziMetni(QStringLiteral("<font size=\"50\" color=\"#c00000\">BÜYÜK</font> yazı")),
                 QStringLiteral("<font color=\"#c00000\">BÜYÜK</font> yazı"));
        QCOMPARE(KayanYaziMetni(QStringLiteral("<FONT SIZE=7>a</FONT> <b>b</b>")), QStringLiteral("<FONT>a</FONT> <b>b</b>"));
        QCOMPARE(KayanYaziMetni(QStringLiteral("size=5 <i>düz</i>")), QStringLiteral("size=5 <i>düz</i>"));
    }

    void yilbasiDonemi_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<bool>("kis");
        // The period runs from 26 December through 5 January inclusive.
        QTest::newRow("25 Aralık") << QDate(2026, 12, 25) << false;
        QTest::newRow("26 Aralık") << QDate(2026, 12, 26) << true;
        QTest::newRow("31 Aralık") << QDate(2026, 12, 31) << true;
        QTest::newRow("1 Ocak") << QDate(2027, 1, 1) << true;
        QTest::newRow("5 Ocak") << QDate(2027, 1, 5) << true;
        QTest::newRow("6 Ocak") << QDate(2027, 1, 6) << false;
        QTest::newRow("26 Kasım") << QDate(2026, 11, 26) << false;
    }
    void yilbasiDonemi()
    {
        QFETCH(QDate, gun);
        QFETCH(bool, kis);
        QCOMPARE(YilbasiDonemi(gun), kis);
    }

    void kullaniciTipleri_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("personel");
        QTest::addColumn<bool>("durumGizli");
        QTest::addColumn<bool>("kampanyaGizli");
        // Types 1 and 2 are staff; type 3 hides the status and type 4 hides campaigns. A type 3
        // code with upper-case BDM counts as staff, while the lower-case row (type 0) does not.
        QTest::newRow("1") << 1 << "" << true << false << false;
        QTest::newRow("2") << 2 << "" << true << false << false;
        QTest::newRow("3") << 3 << "" << false << true << false;
        QTest::newRow("4") << 4 << "" << false << false << true;
        QTest::newRow("3 BDM") << 3 << "120.BDM.7" << true << true << false;
        QTest::newRow("bdm lower case") << 0 << "120.bdm.7" << false << false << false;
        QTest::newRow("0") << 0 << "" << false << false << false;
    }
    void kullaniciTipleri()
    {
        QFETCH(int, tip);
        QFETCH(QString, kod);
        TSonucBilgisi b;
        b.SetMusteriTipi(tip);
        b.Setcarikod(kod);
        const KullaniciKurallari k = KullaniciTipiKurallari(b);
        // QTEST compares against the column of that name in the current data row.
        QTEST(k.personel, "personel");
        QTEST(k.durumGizli, "durumGizli");
        QTEST(k.kampanyaGizli, "kampanyaGizli");
    }

    void frameAfterLogin()
    {
        Kurulum k;
        k.giris(3);
        // Construction runs the login dialog, which is answered by the handler from giris.
        TForm1 f;
        QVERIFY(f.Basladi());
        QVERIFY(k.cikislar.isEmpty());
        QCOMPARE(f.windowTitle(), QStringLiteral("MİVO Otomotiv Online Sipariş Programı (Velmor)"));
        // The application name has two spaces before the parenthesis and the window title one;
        // both are compared as written.
        QCOMPARE(QApplication::applicationName(), QStringLiteral("MİVO Otomotiv Online Sipariş Programı  (Velmor)"));
        QCOMPARE(f._USDKUR, 1.0);
        QCOMPARE(f._acilisadet, 0);
        QCOMPARE(MesajFontBoyu(), 15);
        // Depends on the run date through YilbasiDonemi, so the expected skin follows today.
        QCOMPARE(AktifSkin(), QString::fromLatin1(YilbasiDonemi() ? kWinterSkin : kOfficeSkin));
        const QStringList beklenen = {"Stok\r\nListesi", "Sepet", "Sipariş\r\nDurumları", "Cari Ekstre", "Yeni\r\nStoklar",
                                      "Kampanyalı", "Duyurular", "Bakiyeler", "Orjinal\r\nFiyatlar", "Dosyalar", "Sanal Pos"};
        // Eleven tabs for a type 3 user, in this order.
        QCOMPARE(f.sPageControl1->count(), 11);
        for (int i = 0; i < 11; ++i) QCOMPARE(f.sPageControl1->tabText(i), beklenen[i]);
        QCOMPARE(f.sPageControl1->currentIndex(), 0);
        // The customer pick button stays hidden for a non-staff user.
        QVERIFY(!f.musteritus->isVisibleTo(&f));
        QCOMPARE(f.kurlar->text(), QStringLiteral("Kurlar"));
        // The header fills in from the start-up task.
        QTRY_COMPARE(f.kullanicilbl->text(), QStringLiteral("AHMET"));
        QCOMPARE(f.cariadilbl->text(), QStringLiteral("Öz Oto"));
        // Joins the seller's name, phone and mail.
        QCOMPARE(f.saticilbl->text(), QStringLiteral("Veli Telefonu: 555 email: v@x"));
        const QStringList menu = {"Hızlı Sipariş", "", "Mail Gönder", "", "Şifre Değiştirme İsteği", "", f.WebSitesi1->text(),
                                  "", "Çıkış"};
        QCOMPARE(f.Genelmenu->actions().size(), 9);
        for (int i = 0; i < 9; ++i) QCOMPARE(f.Genelmenu->actions()[i]->text(), menu[i]);
        for (const char* ad : {"gifstokara", "gifyeniler", "gifkampanyali", "gifduyuru", "gifekstre", "gifoncekiler",
                               "gifsanalpos", "gifdosyalar", "gifmivoara"}) {
            auto* g = f.findChild<QLabel*>(QString::fromLatin1(ad));
            QVERIFY2(g, ad);
            // Each animated label starts hidden.
            QVERIFY(!g->isVisibleTo(&f));
        }
    }

    void type4LosesCampaignTabOnly()
    {
        Kurulum k;
        k.giris(4);
        TForm1 f;
        // Type 4 loses only the campaign tab. Later tabs shift by one: Yeni Stoklar stays at 4,
        // and Duyurular moves from 6 to 5.
        QCOMPARE(f.sPageControl1->count(), 10);
        QCOMPARE(f.sPageControl1->indexOf(f.skampanyali), -1);
        QCOMPARE(f.sPageControl1->indexOf(f.syeniler), 4);
        QCOMPARE(f.sPageControl1->indexOf(f.sTabSheetduyuru), 5);
    }

    void staffSeeCustomerPick()
    {
        Kurulum k;
        // A code with BDM makes a type 3 user staff, so the pick button shows.
        k.giris(3, QStringLiteral("X-BDM"));
        TForm1 f;
        QVERIFY(f.musteritus->isVisibleTo(&f));
        QCOMPARE(f.musteritus->text(), QStringLiteral("Başka Cari Seç"));
    }

    void loginCancelledOrNoExternalAddressEnds()
    {
        {
            Kurulum k;
            // A cancelled login ends with exit code 0, and the form reports it did not start.
            k.giris(3, {}, mrCancel);
            TForm1 f;
            QCOMPARE(k.cikislar, QList<int>{0});
            QVERIFY(!f.Basladi());
        }
        {
            Kurulum k;
            // An external address of only spaces ends the same way.
            k.giris(3, {}, mrOk, QStringLiteral("   "));
            TForm1 f;
            QCOMPARE(k.cikislar, QList<int>{0});
            QVERIFY(!f.Basladi());
        }
    }

    void closingAsks()
    {
        Kurulum k;
        k.giris(3);
        auto& s = k.s;
        TForm1 f;
        f.show();
        // The first queued answer is No: close is refused and the window stays visible.
        s->cevaplar << mrNo;
        QVERIFY(!f.close());
        QCOMPARE(s->gorulen.size(), 1);
        // Only the login opened a window; the question is a message, not a window.
        QCOMPARE(s->acilanPencereler, QStringList{QStringLiteral("Tgirisform")});
        const DiyalogIstegi& soru = s->gorulen[0];
        QCOMPARE(soru.metin, QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"));
        QCOMPARE(soru.dlgType, mtConfirmation);
        QCOMPARE(soru.dugmeler, (TMsgDlgButtons{mbYes, mbNo}));
        // Yes is the default button of the confirmation.
        QCOMPARE(soru.varsayilan, mbYes);
        QVERIFY(k.cikislar.isEmpty());
        QVERIFY(f.isVisible());
        // The menu path takes the next queued answer, Yes, and ends with code 0.
        s->cevaplar << mrYes;
        f.G1->trigger();   // "Çıkış" asks the same
        QCOMPARE(s->gorulen.size(), 2);
        QCOMPARE(k.cikislar, QList<int>{0});
    }

    void webSiteOpensThroughTheShell()
    {
        Kurulum k;
        k.giris(3);
        TForm1 f;
        f.WebSitesi1->trigger();
        // The site goes through the shell: one URL is recorded, with an http scheme and a host.
        QCOMPARE(k.s->acilanlar.size(), 1);
        const QUrl acilan = k.s->acilanlar.first();
        QCOMPARE(acilan.scheme(), QStringLiteral("http"));
        QVERIFY(!acilan.host().isEmpty());
    }

    void messageDialogComposition()
    {
        auto m = MesajKutusuOlustur({DiyalogIstegi::Mesaj, QStringLiteral("Silinsin mi?"), mtConfirmation,
                                     {mbYes, mbNo}, mbNo, {}});
        // The title follows the type: Soru, Hata, Uyarı, Bilgi.
        QCOMPARE(m->windowTitle(), QStringLiteral("Soru"));
        QStringList metinler;
        for (auto* b : m->buttons()) metinler << b->text();
        QVERIFY(metinler.contains(QStringLiteral("Evet")) && metinler.contains(QStringLiteral("Hayır")));
        QCOMPARE(m->defaultButton()->text(), QStringLiteral("Evet"));   // Yes keeps the focus
        QAbstractButton *hayir = nullptr, *evet = nullptr;
        for (auto* b : m->buttons()) (b->text() == QStringLiteral("Hayır") ? hayir : evet) = b;
        // No comes first in the tab order while Yes holds the default.
        QCOMPARE(hayir->nextInFocusChain(), static_cast<QWidget*>(evet));   // No first in the tab order
        auto h = MesajKutusuOlustur({DiyalogIstegi::Mesaj, QStringLiteral("x"), mtError, {mbOK}, mbOK, {}});
        QCOMPARE(h->windowTitle(), QStringLiteral("Hata"));
        QCOMPARE(h->defaultButton()->text(), QStringLiteral("Tamam"));
        QCOMPARE(MesajKutusuOlustur({DiyalogIstegi::Mesaj, {}, mtWarning, {mbOK}, mbOK, {}})->windowTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(MesajKutusuOlustur({DiyalogIstegi::Mesaj, {}, mtInformation, {mbOK}, mbOK, {}})->windowTitle(), QStringLiteral("Bilgi"));
        // mbYes maps to modal result 6 and mbOK to 1.
        QCOMPARE(ModalSonuc(mbYes), 6);
        QCOMPARE(ModalSonuc(mbOK), 1);
        QCOMPARE(DugmeMetni(mbCancel), QStringLiteral("Vazgeç"));
        QCOMPARE(DugmeMetni(mbAbort), QStringLiteral("İptal"));
        QCOMPARE(DugmeMetni(mbRetry), QStringLiteral("Tekrar"));
        QCOMPARE(DugmeMetni(mbIgnore), QStringLiteral("Atla"));
    }
};

// Runs initTestCase, then every test slot in declaration order, with cleanup after each one.
QTEST_MAIN(TstAnaForm)
#include "tst_anaform.moc"
