// The new, campaign and original-price tabs and the open balances, through the real
// windows against a seeded mivo-server, logged in as the demo customer.
#include "account/bakiyeler.h"
#include "account/siparisdip.h"
#include "app/anaform.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "catalogue/urunlisteleri.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "core/sepethesap.h"
#include "core/yuvarla.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {
// The machine name under which initTestCase registers and logs in the test account.
const char* kBilgisayar = "TEST-PC-LISTE";
}

// One server and one main window are started in initTestCase and shared by every slot. Slots run
// in declaration order, and database changes made by one are seen by those after it, so counts are
// read fresh rather than assumed.
class TstListeler : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;

    // Runs SQL directly on the test server's database, past the client, to read the expected state
    // or to change it behind the window's back.
    QList<QVariantList> sorgu(const QString& sql)
    {
        return sunucu->sorgu(sql);
    }
    // Returns the first column of the first row. An empty result gives an invalid QVariant, which
    // reads as 0.
    QVariant tek(const QString& sql) { return sorgu(sql).value(0).value(0); }

    // Switching tabs starts that tab's loads. QTRY_COMPARE_WITH_TIMEOUT polls for up to 20000 ms
    // until ArkaPlanSayisi reports no background work, so the checks that follow see loaded data.
    void goster(TsTabSheet* s)
    {
        f->sPageControl1->SetActivePage(s);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
    }

    TMemTable& sepet() { return f->sepetSayfasi->Tablo(); }
    // Locate moves the basket table's cursor to the stock, so the quantity read belongs to that
    // line, and -1 means the stock is not in the basket. Callers read other fields of the same
    // line right after, relying on that cursor.
    double sepetMiktari(int stokno) { return sepet().Locate(u"STOKNO", stokno) ? sepet().AsFloat(u"MIKTAR") : -1; }

    // A row of a list by its stock number, focused.
    static void odakla(TGridView* g, const char* alan, int deger)
    {
        // The first row whose field matches is focused. When none matches, the test is failed with
        // a message.
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->Deger(i, QString::fromLatin1(alan)).toInt() == deger) return g->OdakSatirAyarla(i);
        QFAIL("row not found");
    }

    // This is null while the balances tab is not shown, because hiding the tab destroys its
    // embedded window.
    Tbakiyesiparisler* bakiye() { return f->bakiyeSekmesi->Pencere(); }

private slots:
    void initTestCase()
    {
        // Seeds the server with 2000 stocks and 10 accounts and logs the shared window in under
        // kBilgisayar. Every later slot depends on this.
        QVERIFY(mivotest::ProgramiBaslat(sunucu, f, {.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar)}, .stoklar = 2000, .cariler = 10}));
    }

    // ProgramiKapat takes the shared window down after the last slot.
    void cleanupTestCase() { mivotest::ProgramiKapat(f); }

    // Both lists load on every show, with their badges; a show while a load runs starts no second one.
    void productListsLoadOnShow()
    {
        // SenaryoKur captures questions, messages and dialogs for the span of the slot. gorulen
        // lists what would have been shown, so an empty list means no message appeared.
        SenaryoKur s;
        // Expected counts come from the database itself, not from fixed numbers.
        const int yeniSayisi = tek(QStringLiteral("SELECT COUNT(*) FROM stok WHERE yeni = 1")).toInt();
        const int kampSayisi = tek(QStringLiteral("SELECT COUNT(*) FROM stok WHERE kampanya = 1")).toInt();
        QVERIFY(yeniSayisi > 0 && kampSayisi > 0);
        f->sPageControl1->SetActivePage(f->syeniler);
        // Showing the tab starts the load at once. Until it ends, the grid is disabled and a
        // second ListeGetir is refused.
        QVERIFY(f->yeniListesi->Yukleniyor());
        QVERIFY(!f->yeniListesi->Grid()->isEnabled());
        QVERIFY(!f->yeniListesi->ListeGetir());   // pending: refused
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY(f->yeniListesi->Grid()->isEnabled());
        QCOMPARE(f->yeniListesi->Tablo().RecordCount(), yeniSayisi);
        // Once the rows arrive, the tab's badge carries the row count.
        QCOMPARE(f->syeniler->BagTag(), yeniSayisi);
        goster(f->skampanyali);
        TMemTable& k = f->kampanyaliListesi->Tablo();
        QCOMPARE(k.RecordCount(), kampSayisi);
        QCOMPARE(f->skampanyali->BagTag(), kampSayisi);
        QVERIFY(s->gorulen.isEmpty());
        // "Eski Fiyat" is the old price, "Yeni Fiyat" the campaign price, below it.
        TGridView* g = f->kampanyaliListesi->Grid();
        const int eski = g->KolonBul(QStringLiteral("ESKIFIYAT")), yeni = g->KolonBul(QStringLiteral("FIYAT"));
        QCOMPARE(g->Kolon(eski).Baslik, QStringLiteral("Eski Fiyat"));
        QCOMPARE(g->Kolon(yeni).Baslik, QStringLiteral("Yeni Fiyat"));
        QVERIFY(g->KolonGorunurMu(QStringLiteral("ESKIFIYAT")) && g->KolonGorunurMu(QStringLiteral("FIYAT")));
        // Each campaign row must be cheaper than its old price, which also proves the two columns
        // are not swapped.
        for (int i = 0; i < g->SatirSayisi(); ++i)
            QVERIFY(g->Deger(i, QStringLiteral("ESKIFIYAT")).toDouble() > g->Deger(i, QStringLiteral("FIYAT")).toDouble());
        // Prices are shown as TutarMetni formats them.
        QCOMPARE(g->Metin(0, QStringLiteral("FIYAT")), TutarMetni(g->Deger(0, QStringLiteral("FIYAT")).toDouble()));
        // The customer sees no staff columns and never the cost.
        for (TUrunListesi* l : {f->yeniListesi, f->kampanyaliListesi})
            for (const char* a : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS", "MALIYET"})
                QVERIFY2(!l->Grid()->KolonGorunurMu(QString::fromLatin1(a)), a);
        // Shown again: read again.
        sorgu(QStringLiteral("UPDATE stok SET kampanya = 0 WHERE id = (SELECT MIN(id) FROM stok WHERE kampanya = 1)"));
        // Leaving the tab and coming back reloads it. With one stock taken out of the campaign in
        // the database, the next show finds one row fewer, and the badge follows.
        goster(f->syeniler);
        goster(f->skampanyali);
        QCOMPARE(k.RecordCount(), kampSayisi - 1);
        QCOMPARE(f->skampanyali->BagTag(), kampSayisi - 1);
    }

    // A load that fails keeps the badge it found (the start-up count, or the last load's); only rows
    // that arrived change it.
    void failedLoadKeepsTheBadge()
    {
        SenaryoKur s;
        // Starting from the stock list makes each list tab shown below a fresh show that starts a
        // load.
        goster(f->sstoklistesi);
        // The server is back for the tests that follow, whatever happens here.
        struct Geri {
            // Geri puts the real port and the usual wait back in its destructor. A failing
            // QCOMPARE that returns early therefore still leaves the connection working for later
            // slots.
            TSQLConnection& c;
            QString port;
            ~Geri() { c.Port = port; BaglantiBeklemesiAyarla(500); }
        } geri{f->bagc, f->bagc.Port};
        // A short wait and a port with no server make each load fail quickly.
        BaglantiBeklemesiAyarla(20);
        f->bagc.Port = QStringLiteral("1");
        for (TsTabSheet* t : {f->syeniler, f->skampanyali}) {
            // 7 is a marker: had the failed load touched the badge, it would no longer be 7.
            t->SetBagTag(7);
            goster(t);
            QCOMPARE(t->BagTag(), 7);
            // Going back to the stock list lets the next tab's show start its own load.
            goster(f->sstoklistesi);
        }
        // The port and wait are restored here as well, so the reload below can succeed before the
        // destructor runs.
        f->bagc.Port = geri.port;
        BaglantiBeklemesiAyarla(500);
        // There must be one connection error per failed tab, two in all, and nothing else.
        QCOMPARE(s->metinler(), (QStringList{QString::fromUtf8(kBaglantiHatasi), QString::fromUtf8(kBaglantiHatasi)}));
        goster(f->syeniler);
        // With the server reachable again, the badge equals the freshly loaded row count.
        QCOMPARE(f->syeniler->BagTag(), f->yeniListesi->Tablo().RecordCount());
        goster(f->sstoklistesi);
    }

    // A campaign stock goes into the basket at the campaign price.
    void campaignStockIntoTheBasket()
    {
        // CiftTikla on the focused row opens Tstokayarinti, which the handler fills in place of a
        // user.
        SenaryoKur s;
        goster(f->skampanyali);
        TGridView* g = f->kampanyaliListesi->Grid();
        g->OdakSatirAyarla(0);
        // These values are read before the dialog so that the basket can be checked against the
        // list's own figures.
        const int stokno = g->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
        const double fiyat = g->OdakDeger(QStringLiteral("FIYAT")).toDouble();
        QVERIFY(fiyat > 0);
        double gorulen = -1;
        s->pencereler[QStringLiteral("Tstokayarinti")] = [&](QDialog& d) {
            auto& a = static_cast<Tstokayarinti&>(d);
            // The dialog must open with the campaign price as its unit price.
            gorulen = a.birimfiyat->Value();
            a.adet->setValue(2);
            return int(QDialog::Accepted);
        };
        f->kampanyaliListesi->CiftTikla();
        QCOMPARE(gorulen, fiyat);
        // sepetMiktari leaves the cursor on this stock's line, so the unit price read next belongs
        // to the same line.
        QCOMPARE(sepetMiktari(stokno), 2.0);
        QCOMPARE(sepet().AsFloat(u"BIRIMFIYAT"), fiyat);
        // The same price must be stored on the server's basket row, not only in the local table.
        QCOMPARE(tek(QStringLiteral("SELECT birimfiyat FROM sepet WHERE stok_id = %1").arg(stokno)).toDouble(), fiyat);
    }

    // A new-list stock already in the basket opens the dialog for that line, with its quantity.
    void newStockAlreadyInTheBasket()
    {
        SenaryoKur s;
        goster(f->syeniler);
        TGridView* g = f->yeniListesi->Grid();
        // The stock is first added with a quantity of 4, so the second double-click finds it
        // already in the basket.
        g->OdakSatirAyarla(1);
        const int stokno = g->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
        s->pencereler[QStringLiteral("Tstokayarinti")] = [](QDialog& d) {
            static_cast<Tstokayarinti&>(d).adet->setValue(4);
            return int(QDialog::Accepted);
        };
        f->yeniListesi->CiftTikla();
        QCOMPARE(sepetMiktari(stokno), 4.0);
        const int satirlar = sepet().RecordCount();
        int acilis = 0;
        s->pencereler[QStringLiteral("Tstokayarinti")] = [&](QDialog& d) {
            acilis = static_cast<Tstokayarinti&>(d).adet->value();
            static_cast<Tstokayarinti&>(d).adet->setValue(6);
            return int(QDialog::Accepted);
        };
        // The focused row is looked up again by stock number rather than assumed to be still at
        // index 1.
        odakla(g, "STOK_STOKNO", stokno);
        f->yeniListesi->CiftTikla();
        // The dialog opens with the line's current quantity, and accepting it updates that line:
        // the basket gains no row.
        QCOMPARE(acilis, 4);
        QCOMPARE(sepet().RecordCount(), satirlar);
        QCOMPARE(sepetMiktari(stokno), 6.0);
        // Cancel sends nothing.
        s->pencereler[QStringLiteral("Tstokayarinti")] = [](QDialog& d) {
            static_cast<Tstokayarinti&>(d).adet->setValue(9);
            return int(QDialog::Rejected);
        };
        // The same stock is still focused, so the rejected 9 would have landed on that line.
        f->yeniListesi->CiftTikla();
        QCOMPARE(sepetMiktari(stokno), 6.0);
    }

    void originalPriceSearch()
    {
        SenaryoKur s;
        goster(f->sTabSheet2);
        TOrjinalFiyatlar* o = f->orjinalFiyatlar;
        QLineEdit* e = o->mivoedit;
        // Spaces only: Enter does nothing.
        e->setText(QStringLiteral("   "));
        // Enter on blank text must not start a load, so the table is never opened.
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(!o->Yukleniyor());
        QVERIFY(!o->Tablo().Active());
        // One letter searches; the rows keep the server's spaces.
        e->setText(QStringLiteral("A"));
        QTest::keyClick(e, Qt::Key_Return);
        // The search starts on Enter, and the box stays disabled while it runs.
        QVERIFY(o->Yukleniyor());
        QVERIFY(!e->isEnabled());
        // "Temizle" while the search runs does nothing.
        o->sSpeedButton3Click();
        QCOMPARE(e->text(), QStringLiteral("A"));
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY(e->isEnabled());
        QVERIFY(o->Tablo().RecordCount() > 0);
        // The search text is left selected after loading, so typing replaces it.
        QCOMPARE(e->selectedText(), QStringLiteral("A"));
        QVERIFY(s->gorulen.isEmpty());
        // The result table carries a code, a description and both the VAT-exclusive and
        // VAT-inclusive prices.
        for (const char* a : {"KOD", "ACIKLAMA", "KDVHARIC", "KDVDAHIL"}) QVERIFY2(o->Tablo().FieldIndex(QString::fromLatin1(a)) >= 0, a);
        // Typed text is upper case.
        e->clear();
        QTest::keyClicks(e, QStringLiteral("fren"));
        QCOMPARE(e->text(), QStringLiteral("FREN"));
        // "Temizle" empties list and box.
        o->sSpeedButton3Click();
        QCOMPARE(o->Tablo().RecordCount(), 0);
        QVERIFY(e->text().isEmpty());
    }

    // The tab shows the open lines of the customer with their totals, and the focused line's order.
    void balancesTab()
    {
        SenaryoKur s;
        // The tab embeds Tbakiyesiparisler. In this form its close button is hidden and the Excel
        // button is shown.
        goster(f->sTabbakiyeler);
        Tbakiyesiparisler* w = bakiye();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->Kapat()->isVisible());
        QVERIFY(w->ExcelTusu()->isVisible());
        // Open lines of the demo customer are those not cancelled, not fully delivered, and whose
        // order is not in state 9. The window must list exactly these.
        const int acik = tek(QStringLiteral("SELECT COUNT(*) FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                            "JOIN cari c ON c.id = s.cari_id WHERE c.kod = 'DEMO' AND l.iptal = 0 "
                                            "AND l.miktar > l.teslim_edilen AND s.durum <> 9")).toInt();
        // The seed must provide at least two open lines.
        QVERIFY(acik >= 2);
        QCOMPARE(w->bakiyesepet().RecordCount(), acik);
        // Type 3: no price change, no state column, no staff columns.
        QVERIFY(!w->F1->isVisible());
        QVERIFY(w->B1->isVisible() && w->B2->isVisible());
        for (const char* a : {"DURUM", "ILKFIYAT", "ELDEKI", "ALINANSIPARIS"})
            QVERIFY2(!w->cxGrid2->KolonGorunurMu(QString::fromLatin1(a)), a);
        // The footer totals are recomputed here from the same table with SepetToplamHesapla, so
        // the footer and the calculation must agree.
        QCOMPARE(w->dip->aratoplaml->text(), TutarMetni(SepetToplamHesapla(w->bakiyesepet(), false).toplam));
        QCOMPARE(w->dip->geneltoplaml->text(), GenelToplamMetni(SepetToplamHesapla(w->bakiyesepet(), false).genel));
        QVERIFY(!w->dip->_sipdurun->text().isEmpty());
        // The footer follows the focus: a line of the order taken today reads "Alındı".
        const int bugunku = tek(QStringLiteral("SELECT MAX(s.id) FROM siparis s JOIN cari c ON c.id = s.cari_id "
                                               "WHERE c.kod = 'DEMO' AND s.durum = 0")).toInt();
        // bugunku is the highest order id of the demo customer in state 0. Focusing a line of that
        // order must switch the footer's state text.
        odakla(w->cxGrid2, "IDNO", bugunku);
        QCOMPARE(w->dip->_sipdurun->text(), QStringLiteral("Alındı"));
        QVERIFY(s->gorulen.isEmpty());
        // Escape inside the tab leaves the embedded window where it is.
        QTest::keyClick(w->cxGrid2->Tablo(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        // Hidden: the window goes.
        QPointer<Tbakiyesiparisler> p(w);
        goster(f->sstoklistesi);
        QVERIFY(!bakiye());
        QTRY_VERIFY(p.isNull());
    }

    // Quantity change and delete reach the database; cancelling sends nothing.
    void changeAndDeleteABalance()
    {
        SenaryoKur s;
        goster(f->sTabbakiyeler);
        Tbakiyesiparisler* w = bakiye();
        TGridView* g = w->cxGrid2;
        // A line with nothing delivered yet.
        int satir = -1;
        // A line with KALAN above 1 leaves room for a smaller new balance. With nothing delivered,
        // the ordered quantity equals the balance.
        for (int i = 0; i < g->SatirSayisi() && satir < 0; ++i)
            if (g->Deger(i, QStringLiteral("TESLIMEDILEN")).toDouble() == 0 && g->Deger(i, QStringLiteral("KALAN")).toDouble() > 1) satir = i;
        QVERIFY(satir >= 0);
        g->OdakSatirAyarla(satir);
        // STOKHAR_NO is the order line's id on the server, used below to query the line directly.
        const int hat = g->OdakDeger(QStringLiteral("STOKHAR_NO")).toInt();
        const QString miktarSql = QStringLiteral("SELECT miktar FROM siparis_satir WHERE id = %1").arg(hat);
        const double once = tek(miktarSql).toDouble();

        // "Hayır" to the question: no dialog, nothing sent.
        s->cevaplar = {mrNo};
        // The quantity change asks first; with "Hayır" the flow stops there.
        w->B2Click();
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?")});
        // For the change question, Yes is the default button.
        QCOMPARE(s->gorulen[0].varsayilan, mbYes);
        QVERIFY(s->acilanPencereler.isEmpty());
        // "Vazgeç" in the dialog: nothing sent.
        s->temizle();
        s->cevaplar = {mrYes};
        QString eski, alinan;
        s->pencereler[QStringLiteral("Tbakiyedegistir")] = [&](QDialog& d) {
            auto& b = static_cast<Tbakiyedegistir&>(d);
            eski = b.eskibakiye->text();
            alinan = b.alinansiparis->text();
            return int(QDialog::Rejected);
        };
        w->B2Click();
        // The dialog shows the current quantity in both the ordered and the old-balance fields,
        // formatted under the locale with up to 15 significant digits.
        QCOMPARE(alinan, QLocale().toString(once, 'g', 15));
        QCOMPARE(eski, QLocale().toString(once, 'g', 15));
        QCOMPARE(tek(miktarSql).toDouble(), once);
        // Only the question was shown; the rejected dialog raises no message.
        QCOMPARE(s->metinler().size(), 1);
        // New balance 1 (the box's own minimum, never 0).
        s->temizle();
        s->cevaplar = {mrYes};
        s->pencereler[QStringLiteral("Tbakiyedegistir")] = [&](QDialog& d) {
            auto& b = static_cast<Tbakiyedegistir&>(d);
            // For example, a line of 8 becomes 3 and a line of 2 becomes 1; both are below the old
            // quantity.
            b.adet->setValue(once > 3 ? 3 : 1);
            return int(QDialog::Accepted);
        };
        w->B2Click();
        const double yeni = once > 3 ? 3 : 1;
        // The success message comes after the question.
        QCOMPARE(s->metinler().last(), QStringLiteral("Bakiye Değiştirildi !"));
        QCOMPARE(tek(miktarSql).toDouble(), yeni);
        odakla(g, "STOKHAR_NO", hat);
        // The grid is reloaded with the new balance, found again by the line id.
        QCOMPARE(g->OdakDeger(QStringLiteral("KALAN")).toDouble(), yeni);

        // The change survives a restart of the server.
        sunucu->durdur();
        // After the server is stopped and started again, the new balance must come back.
        QVERIFY(sunucu->basla());
        // The restarted server may listen on another port, so the client's port is updated and the
        // client pointed at it again.
        f->bagc.Port = QString::number(sunucu->port());
        sunucu->istemciyiYonlendir();
        // Passing through the stock list makes the balances tab build a new window and reload. The
        // old w and g are gone, which is why both are read again.
        goster(f->sstoklistesi);
        goster(f->sTabbakiyeler);
        w = bakiye();
        g = w->cxGrid2;
        odakla(g, "STOKHAR_NO", hat);
        QCOMPARE(g->OdakDeger(QStringLiteral("KALAN")).toDouble(), yeni);

        // Delete: the real question box, answered with Enter, keeps the balance ("Hayır" has the focus); then "Evet".
        s->temizle();
        QString odakta;
        // Instead of queued answers, each question is built as a real message box, its default
        // button's text noted, and Enter pressed. The answer is the clicked button's mivoSonuc
        // property, or mrNone when no button was clicked.
        s->kural = [&](const DiyalogIstegi& i) {
            auto m = MesajKutusuOlustur(i);
            m->show();
            if (QPushButton* d = qobject_cast<QPushButton*>(m->defaultButton())) odakta = d->text();
            QTest::keyClick(m.get(), Qt::Key_Return);
            QAbstractButton* tik = m->clickedButton();
            return tik ? tik->property("mivoSonuc").toInt() : int(mrNone);
        };
        const int satirSayisi = w->bakiyesepet().RecordCount();
        w->B1Click();
        // kural is cleared so that the next question is answered from cevaplar again.
        s->kural = nullptr;
        QCOMPARE(s->gorulen[0].metin, QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"));
        // For a deletion the default is No, so Enter kept the line: the row count and the database
        // flag are unchanged.
        QCOMPARE(s->gorulen[0].varsayilan, mbNo);
        QCOMPARE(odakta, QStringLiteral("Hayır"));
        QCOMPARE(w->bakiyesepet().RecordCount(), satirSayisi);
        QCOMPARE(tek(QStringLiteral("SELECT iptal FROM siparis_satir WHERE id = %1").arg(hat)).toInt(), 0);
        s->cevaplar = {mrYes};
        odakla(g, "STOKHAR_NO", hat);
        w->B1Click();
        // The two entries are the two delete questions; a deletion that goes through shows no
        // success message.
        QCOMPARE(s->gorulen.size(), 2);   // no message after a deletion
        QCOMPARE(w->bakiyesepet().RecordCount(), satirSayisi - 1);
        QVERIFY(!w->bakiyesepet().Locate(u"STOKHAR_NO", hat));
        // The window drops the line, while the database keeps it with iptal set to 1.
        QCOMPARE(tek(QStringLiteral("SELECT iptal FROM siparis_satir WHERE id = %1").arg(hat)).toInt(), 1);
    }

    // A server refusal reaches the general error report; the list stays as it was.
    void refusedChangeIsReported()
    {
        SenaryoKur s;
        goster(f->sTabbakiyeler);
        Tbakiyesiparisler* w = bakiye();
        w->cxGrid2->OdakSatirAyarla(0);
        const int hat = w->cxGrid2->OdakDeger(QStringLiteral("STOKHAR_NO")).toInt();
        // This is done behind the window's back, so the client still shows the line as open while
        // the server refuses the change.
        sorgu(QStringLiteral("UPDATE siparis_satir SET teslim_edilen = miktar WHERE id = %1").arg(hat));   // delivered meanwhile
        s->cevaplar = {mrYes};
        s->pencereler[QStringLiteral("Tbakiyedegistir")] = [](QDialog& d) {
            static_cast<Tbakiyedegistir&>(d).adet->setValue(2);
            return int(QDialog::Accepted);
        };
        const int satirSayisi = w->bakiyesepet().RecordCount();
        // The change is triggered through the action, so the connected slot runs it rather than a
        // direct call.
        w->B2->trigger();
        QCOMPARE(s->gorulen.size(), 2);
        // The question comes first, then the server's refusal as an error report carrying the
        // server's text.
        QCOMPARE(s->gorulen[1].tur, DiyalogIstegi::HataRaporu);
        QVERIFY2(s->gorulen[1].metin.contains(QStringLiteral("Teslim edilmiş sipariş satırı değiştirilemez")),
                 qPrintable(s->gorulen[1].metin));
        // The refused change leaves the list with the same number of rows.
        QCOMPARE(w->bakiyesepet().RecordCount(), satirSayisi);
    }

    // Type 0 does not see the in-hand quantity, but its caption stays.
    void typeZeroHidesInHand()
    {
        SenaryoKur s;
        // A copy of the session info is set to type 0, so the shared window's own type is left
        // untouched.
        TSonucBilgisi b;
        b.Kopyala(f->sbilgi);
        b.SetMusteriTipi(0);
        // The window is built directly with CariSecimi rather than through the tab, and
        // BakiyeAlalim loads its rows.
        Tbakiyesiparisler w(f.get(), &f->bagc, &b, BakiyeGirisi::CariSecimi);
        w.BakiyeAlalim();
        QVERIFY(w.bakiyesepet().RecordCount() > 0);
        // From this entry point the grid still shows ELDEKI, unlike the dialog below.
        QVERIFY(w.cxGrid2->KolonGorunurMu(QStringLiteral("ELDEKI")));
        w.cxGrid2->OdakSatirAyarla(0);
        s->cevaplar = {mrYes};
        bool deger = true, baslik = false;
        s->pencereler[QStringLiteral("Tbakiyedegistir")] = [&](QDialog& d) {
            auto& g = static_cast<Tbakiyedegistir&>(d);
            // isVisibleTo judges visibility relative to the dialog, which is never shown here.
            deger = g.elimizde->isVisibleTo(&g);
            baslik = g.elimizdeBaslik->isVisibleTo(&g);
            return int(QDialog::Rejected);
        };
        w.B2Click();
        QVERIFY(!deger);
        QVERIFY(baslik);
    }

    // The modal uses: from the stock list's menu, and maximised for a chosen customer.
    void modalWindows()
    {
        SenaryoKur s;
        // The menu entry must be enabled for the customer.
        QVERIFY(f->stokListesi->B1->isEnabled());
        QRect alan;
        int satirlar = -1;
        bool kapat = false;
        s->pencereler[QStringLiteral("Tbakiyesiparisler")] = [&](QDialog& d) {
            auto& w = static_cast<Tbakiyesiparisler&>(d);
            alan = w.geometry();
            satirlar = w.bakiyesepet().RecordCount();
            kapat = !w.Kapat()->isHidden();
            return int(QDialog::Rejected);
        };
        f->stokListesi->B1->trigger();
        const QRect ekran = f->screen()->geometry();
        // The modal form sits 50 pixels in from the top-left and is 100 pixels narrower and 150
        // shorter than the screen, for example 1266 by 618 on a 1366 by 768 screen.
        QCOMPARE(alan, QRect(50, 50, ekran.width() - 100, ekran.height() - 150));
        QVERIFY(satirlar > 0);
        // Unlike the tab, the modal form shows its close button.
        QVERIFY(kapat);
        bool buyuk = false, eldeki = false;
        s->pencereler[QStringLiteral("Tbakiyesiparisler")] = [&](QDialog& d) {
            auto& w = static_cast<Tbakiyesiparisler&>(d);
            buyuk = w.windowState() & Qt::WindowMaximized;
            eldeki = w.cxGrid2->KolonGorunurMu(QStringLiteral("VERILENSIPARIS"));
            return int(QDialog::Rejected);
        };
        // Opening the balances for the chosen customer must give a maximised window that shows
        // VERILENSIPARIS.
        CariBakiyeleriniGoster(f->bagc, f->sbilgi, f.get());
        QVERIFY(buyuk);
        QVERIFY(eldeki);
        QVERIFY(s->gorulen.isEmpty());
    }

    // Wider screens share the width by Tag; 1152 pixels or less fit the columns to their content.
    void columnWidths()
    {
        goster(f->sTabbakiyeler);
        TGridView* g = bakiye()->cxGrid2;
        // At 1366 the width is shared by the columns' Tag values, which rank the stock name
        // widest, then the barcode, then the date.
        g->KolonlariDagit(DagitimTuru::GenisEkran30, 1366);
        QVERIFY(g->KolonGenisligi(QStringLiteral("STOKADI")) > g->KolonGenisligi(QStringLiteral("BARKOD")));
        QVERIFY(g->KolonGenisligi(QStringLiteral("BARKOD")) > g->KolonGenisligi(QStringLiteral("VERILISTARIHI")));
        // At 1152 the widths must equal what EnIyiGenislik alone gives.
        g->KolonlariDagit(DagitimTuru::GenisEkran30, 1152);
        QVector<int> enIyi;
        for (const char* a : {"VERILISTARIHI", "STOKADI", "BARKOD"}) enIyi << g->KolonGenisligi(QString::fromLatin1(a));
        g->EnIyiGenislik();
        QVector<int> yine;
        for (const char* a : {"VERILISTARIHI", "STOKADI", "BARKOD"}) yine << g->KolonGenisligi(QString::fromLatin1(a));
        QCOMPARE(yine, enIyi);
        // Leaving the tab lets its balances window go before the next slot.
        goster(f->sstoklistesi);
    }

    // Type 4: no campaign tab.
    void typeFourHasNoCampaignTab()
    {
        // A second account of type 4 is registered on the same server and logged into its own
        // window, f4, next to the shared one.
        const mivotest::TestHesabi tip4{.bilgisayar = QStringLiteral("TEST-PC-TIP4"), .kullanici = QStringLiteral("D4"),
                                        .sifre = QStringLiteral("1"), .tip = 4};
        QVERIFY(mivotest::HesapKaydet(*sunucu, tip4));
        SenaryoKur giris;
        mivotest::GirisiBetikle(*giris.s, tip4);
        TForm1 f4;
        QVERIFY(f4.Basladi());
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        // Type 4 loses the campaign tab but keeps the new tab, and its stock list hides column K.
        QVERIFY(!f4.skampanyali->TabVisible());
        QVERIFY(f4.syeniler->TabVisible());
        QVERIFY(!f4.stokListesi->Grid()->KolonGorunurMu(QStringLiteral("K")));
    }
};

QTEST_MAIN(TstListeler)
#include "tst_listeler.moc"
