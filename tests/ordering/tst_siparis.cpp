// From a typed part code to an order in the dealer's database, through the real windows.
#include "app/anaform.h"
#include "basket/onaysip.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "login/girisform.h"
#include "core/programsonu.h"
#include "server/servermethods.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QFontInfo>
#include "core/yuvarla.h"
#include <QLabel>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {
// The computer name of the test account. ProgramiBaslat logs in with it.
const char* kBilgisayar = "TEST-PC-SIPARIS";

// Types text key by key, Turkish letters included (QTest::keyClicks takes ASCII only).
void yaz(QWidget* w, const QString& metin)
{
    // Each character is sent as a press and a release, with Key_unknown and the character as text.
    // The edit's key handling therefore sees typed text even for letters outside ASCII.
    for (QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &bas);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &birak);
    }
}
} // namespace

// One server and one main window serve every slot, and the slots run in order. Later slots use the
// basket, the delivery choices and the note that earlier ones left. For example,
// orderReachesTheDatabase sends the note typed in submissionChecksInOrder.
class TstSiparis : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;

    // Rows of one query on the server's database file.
    QList<QVariantList> sorgu(const QString& sql)
    {
        return sunucu->sorgu(sql);
    }

    // The search is done once the edit is enabled again and no background work is left. The edit
    // gets up to 20 seconds.
    void ara(const QString& metin)
    {
        f->araedit->setText(metin);
        QTest::keyClick(f->araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(f->araedit->isEnabled(), 20000);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
    }

    // Opens the quantity dialog for a row of the stock list and answers it.
    int dialogIle(SenaryoKur& s, int satir, std::function<int(Tstokayarinti&)> cevap)
    {
        // The view row is focused first, so the stock number is read from the row the double click
        // opens. The hook registered under the dialog's class name replaces the previous one on
        // each call.
        f->stokListesi->cxGrid1->OdakSatirAyarla(satir);
        int stokno = f->stokListesi->cxGrid1->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
        s->pencereler[QStringLiteral("Tstokayarinti")] = [cevap](QDialog& d) { return cevap(static_cast<Tstokayarinti&>(d)); };
        f->stokListesi->cxGrid1DBTableView1DblClick();
        return stokno;
    }

    TMemTable& stok() { return f->stokListesi->Tablo(); }
    TMemTable& sepet() { return f->sepetSayfasi->Tablo(); }

    // Returns -1 when the stock has no basket line. Locate moves the current record, so MIKTAR is
    // read from the matching line.
    double sepetMiktari(int stokno)
    {
        if (!sepet().Locate(u"STOKNO", stokno)) return -1;
        return sepet().AsFloat(u"MIKTAR");
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // 2000 stocks are seeded, so a search for "FREN" returns enough rows for the tests that
        // open rows 0 to 4.
        QVERIFY(mivotest::ProgramiBaslat(sunucu, f, {.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar), .cariKod = QStringLiteral("SIPTEST")},
                                                     .stoklar = 2000, .cariler = 20, .yeniCari = true}));
    }

    void cleanupTestCase() { mivotest::ProgramiKapat(f); }

    void searchBox()
    {
        SenaryoKur s;
        f->sPageControl1->SetActivePage(f->ssepet);
        // "  FR  " trims to two letters. The stock list tab is made active before the warning,
        // even though the basket tab was showing.
        ara(QStringLiteral("  FR  "));   // two letters: warning, but the stock tab comes first
        QCOMPARE(f->sPageControl1->ActivePage(), f->sstoklistesi);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Lütfen en az 3 harf giriniz !")});
        // Folding of typed Turkish letters; pasted text keeps its letters, in upper case.
        f->araedit->clear();
        // Typed letters are folded to upper-case ASCII: ş becomes S, ö becomes O, and both ı and i
        // become I.
        yaz(f->araedit, QStringLiteral("şoför ıi"));
        QCOMPARE(f->araedit->text(), QStringLiteral("SOFOR II"));
        f->araedit->clear();
        // insert bypasses key events, so the letter is only upper-cased.
        f->araedit->insert(QStringLiteral("ç"));
        QCOMPARE(f->araedit->text(), QStringLiteral("Ç"));   // pasted: upper case, not folded
    }

    void searchFillsTheList()
    {
        SenaryoKur s;
        ara(QStringLiteral("FREN"));
        QVERIFY(s->gorulen.isEmpty());
        QVERIFY(stok().RecordCount() > 2);
        // The stock tab's tag holds the number of rows found.
        QCOMPARE(f->sstoklistesi->BagTag(), stok().RecordCount());
        for (const char* k : {"STOK_STOKNO", "BARKOD", "ADI", "FIYAT", "INDIRIM", "NETFIYAT", "KDVDAHIL", "KDV", "K", "DURUM"})
            QVERIFY2(stok().FieldIndex(QString::fromLatin1(k)) >= 0, k);
        // An injection-shaped text finds only what matches it.
        ara(QStringLiteral("' OR 1=1 --"));
        QCOMPARE(stok().RecordCount(), 0);
        QCOMPARE(f->sstoklistesi->BagTag(), 0);
        // The "FREN" results are restored, because the following slots open dialogs on the list's
        // first rows.
        ara(QStringLiteral("FREN"));
    }

    void addChangeAndDelete()
    {
        SenaryoKur s;
        // Every confirmation box is answered Yes. Any other request gets -1 from this rule.
        s->kural = [](const DiyalogIstegi& i) { return i.tur == DiyalogIstegi::Mesaj && i.dlgType == mtConfirmation ? int(mrYes) : -1; };
        // Add: quantity 3.
        QString acilisAdi;
        const int birinci = dialogIle(s, 0, [&](Tstokayarinti& d) {
            acilisAdi = d.adi->text();
            d.adet->setValue(3);
            return int(QDialog::Accepted);
        });
        QVERIFY(!acilisAdi.isEmpty());
        QCOMPARE(sepetMiktari(birinci), 3.0);
        // The basket tab's tag counts the basket's lines.
        QCOMPARE(f->ssepet->BagTag(), 1);
        // The same stock again: change mode with the basket's quantity.
        int gorulenAdet = 0;
        // Opening the same stock again shows the basket's quantity. Accepting 5 replaces the 3
        // instead of adding a second line.
        dialogIle(s, 0, [&](Tstokayarinti& d) {
            gorulenAdet = d.adet->value();
            d.adet->setValue(5);
            return int(QDialog::Accepted);
        });
        QCOMPARE(gorulenAdet, 3);
        QCOMPARE(sepet().RecordCount(), 1);
        QCOMPARE(sepetMiktari(birinci), 5.0);
        // Cancel sends nothing.
        dialogIle(s, 0, [&](Tstokayarinti& d) { d.adet->setValue(9); return int(QDialog::Rejected); });
        QCOMPARE(sepetMiktari(birinci), 5.0);
        // A second and a third stock, then delete the third.
        const int ikinci = dialogIle(s, 1, [](Tstokayarinti&) { return int(QDialog::Accepted); });
        const int ucuncu = dialogIle(s, 2, [](Tstokayarinti&) { return int(QDialog::Accepted); });
        QCOMPARE(sepet().RecordCount(), 3);
        f->sPageControl1->SetActivePage(f->ssepet);
        TGridView* g = f->sepetSayfasi->cxGrid2;
        // The line to delete is found in the basket grid by its stock number and focused before
        // the delete.
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->Deger(i, QStringLiteral("STOKNO")).toInt() == ucuncu) g->OdakSatirAyarla(i);
        // Recorded messages are cleared, so only the two raised by the deletion are counted.
        s->temizle();
        f->sepetSayfasi->SatrSil1Click();
        QCOMPARE(s->gorulen.size(), 2);
        QCOMPARE(s->gorulen[0].metin, QStringLiteral("Satırı silmek istiyor musunuz "));
        // The delete question defaults to "No". The rule at the top still answers it Yes.
        QCOMPARE(s->gorulen[0].varsayilan, mbNo);
        QCOMPARE(s->gorulen[1].metin, QStringLiteral("Satır silindi !"));
        QCOMPARE(sepet().RecordCount(), 2);
        QCOMPARE(sepetMiktari(ucuncu), -1.0);
        QVERIFY(sepetMiktari(ikinci) > 0);
    }

    // Issue 38: a basket line opened again shows as "Tutar" its quantity at the "KDV Dahil" price it shows
    // (the net price with VAT), not at the list price with VAT.
    void basketLineTotalIsItsShownPrice()
    {
        SenaryoKur s;
        // Row 4 is used, a stock not yet in the basket, and it is put in with quantity 2.
        const int stokno = dialogIle(s, 4, [](Tstokayarinti& d) {
            d.adet->setValue(2);
            return int(QDialog::Accepted);
        });
        f->sPageControl1->SetActivePage(f->ssepet);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QVERIFY(sepet().Locate(u"STOKNO", stokno));
        // The basket line number identifies the line in the grid, where the focus is set before
        // "Değiştir" opens it.
        const int sirano = sepet().AsInteger(u"SIRANO");
        for (int i = 0; i < f->sepetSayfasi->cxGrid2->SatirSayisi(); ++i)
            if (f->sepetSayfasi->cxGrid2->Deger(i, QStringLiteral("SIRANO")).toInt() == sirano) f->sepetSayfasi->cxGrid2->OdakSatirAyarla(i);
        double tutar = -1, beklenen = -2, kdvli = 0;
        s->pencereler[QStringLiteral("Tstokayarinti")] = [&](QDialog& d) {
            auto& t = static_cast<Tstokayarinti&>(d);
            // The dialog's show computes Tutar, and processEvents lets that work run before the
            // fields are read. For example, a quantity of 2 at a VAT-included 106.20 must show
            // 212.40.
            t.show();   // its show writes Tutar
            QCoreApplication::processEvents();
            kdvli = t.kdvdahiltutar->Value();
            tutar = t.geneltutar->Value();
            beklenen = Yuvarla(t.adet->value() * kdvli);
            // Rejecting leaves the basket line as it was.
            return int(QDialog::Rejected);
        };
        f->sepetSayfasi->Deitir1Click();
        QVERIFY(kdvli > 0);
        QCOMPARE(tutar, beklenen);
        // Going back to the stock list, so the next slot's dialogs open from its rows.
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
    }

    void quantitySentIsQuantityShown()
    {
        // Typed over, out of range, or empty: refused with a message, never replaced and never sent.
        SenaryoKur s;
        // Selecting everything first makes the typed text replace the box's content. keyClicks
        // sends ASCII only, which is all this needs.
        auto yaz = [](TAdetKutusu* k, const char* metin) {
            k->selectAll();
            QTest::keyClicks(k, QString::fromLatin1(metin));
        };
        const int once = sepet().RecordCount();
        QStringList gorulen;
        const int stokno = dialogIle(s, 3, [&](Tstokayarinti& d) {
            yaz(d.adet, "25");
            const QString yirmiBes = d.geneltutar->text();
            // Going from 25 to 0 must change Tutar, so the total follows the typed quantity.
            yaz(d.adet, "0");
            gorulen << d.adet->text() << (d.geneltutar->text() != yirmiBes ? "tutar izledi" : "tutar eski");
            // accept with 0 in the box leaves the dialog's result at Rejected and shows the
            // quantity warning.
            d.accept();
            gorulen << (d.result() == QDialog::Accepted ? "kabul" : "ret");
            // An amount out of range stays shown as typed and is refused the same way. It is not
            // clamped.
            yaz(d.adet, "99999999");
            gorulen << d.adet->text();
            d.accept();
            gorulen << (d.result() == QDialog::Accepted ? "kabul" : "ret");
            yaz(d.adet, "abc");   // letters never enter the box
            gorulen << d.adet->text();
            // The hook reports Accepted, yet the checks below find no new basket line.
            return int(QDialog::Accepted);   // even a confirmation past the dialog's check sends nothing
        });
        // The letters leave "99999999" in place, which shows they were not entered.
        QCOMPARE(gorulen, (QStringList{"0", "tutar izledi", "ret", "99999999", "ret", "99999999"}));
        // Exactly two warnings appear, one for 0 and one for the oversized amount. The letters
        // raise none.
        QCOMPARE(s->metinler(), (QStringList{QString::fromUtf8(kAdetUyarisi), QString::fromUtf8(kAdetUyarisi)}));
        QCOMPARE(sepet().RecordCount(), once);
        QCOMPARE(sepetMiktari(stokno), -1.0);
        // What the box shows when it is confirmed is what reaches the basket.
        dialogIle(s, 3, [&](Tstokayarinti& d) {
            // 7 followed by one Up arrow makes the box show 8, and 8 is the quantity that must
            // reach the basket.
            yaz(d.adet, "7");
            QTest::keyClick(d.adet, Qt::Key_Up);
            d.accept();
            return d.result();
        });
        QCOMPARE(sepetMiktari(stokno), 8.0);
        // Clean up for the tests that follow: the line goes again.
        sepet().Locate(u"STOKNO", stokno);
        // The rule is widened to any confirmation request, so the line's delete question is
        // answered Yes.
        s->kural = [](const DiyalogIstegi& i) { return i.dlgType == mtConfirmation ? int(mrYes) : -1; };
        f->sPageControl1->SetActivePage(f->ssepet);
        TGridView* g = f->sepetSayfasi->cxGrid2;
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->Deger(i, QStringLiteral("STOKNO")).toInt() == stokno) g->OdakSatirAyarla(i);
        f->sepetSayfasi->SatrSil1Click();
        QCOMPARE(sepetMiktari(stokno), -1.0);
    }

    // The checks are expected in a fixed order: delivery kind, then cargo kind, then cargo
    // company. Each refusal is read from the last message shown.
    void submissionChecksInOrder()
    {
        SenaryoKur s;
        f->sPageControl1->SetActivePage(f->ssepet);
        TSepetSayfasi* p = f->sepetSayfasi;
        QVERIFY(p->teslimbox->Count() >= 2);
        // Clearing the delivery kind afterwards makes the first check fail.
        QCOMPARE(p->teslimbox->ItemIndex(), 1);   // the second delivery kind
        QCOMPARE(p->boxkargo->ItemIndex(), -1);
        p->teslimbox->SetItemIndex(-1);
        p->Button1Click();
        QCOMPARE(s->metinler().last(), QStringLiteral("Lütfen Teslim Durumu Seçiniz !"));
        p->teslimbox->SetItemIndex(1);
        p->Button1Click();
        QCOMPARE(s->metinler().last(), QStringLiteral("Lütfen Kargo Türünü Seçiniz !"));
        // Choosing the first cargo kind fills the company list, whose first item is a blank.
        p->boxkargo->Dugme(0)->click();
        QVERIFY(p->kargocombo->count() > 1);
        QCOMPARE(p->kargocombo->itemText(0), QStringLiteral(" "));
        QCOMPARE(p->kargocombo->currentIndex(), -1);
        p->Button1Click();
        QCOMPARE(s->metinler().last(), QStringLiteral("Lütfen Kargo  Seçiniz !"));
        p->kargocombo->setCurrentIndex(0);   // the blank item fails too
        p->Button1Click();
        QCOMPARE(s->metinler().last(), QStringLiteral("Lütfen Kargo  Seçiniz !"));
        p->kargocombo->setCurrentIndex(1);
        // "Hayır" in the confirmation sends nothing and keeps the note.
        p->aciklamagir->setPlainText(QStringLiteral("Öğleden önce\nlütfen"));
        QString ozet;
        bool sabitAralik = false, sarar = false;
        // The confirmation is rejected, so nothing is sent. Its summary label is read before it
        // closes.
        s->pencereler[QStringLiteral("TONAYSIP")] = [&](QDialog& o) {
            QLabel* l = static_cast<TONAYSIP&>(o).Label2;
            ozet = l->text();
            // Issue 38: fixed-pitch whatever the skin's style sheet says, and a long note wraps instead of being cut.
            l->ensurePolished();
            sabitAralik = QFontInfo(l->font()).fixedPitch();
            sarar = l->wordWrap();
            return int(QDialog::Rejected);
        };
        // The order count before the click. An unchanged count afterwards shows that "Hayır"
        // stored nothing.
        const int once = sorgu(QStringLiteral("SELECT COUNT(*) FROM siparis")).value(0).value(0).toInt();
        s->temizle();
        p->Button1Click();
        QVERIFY(s->gorulen.isEmpty());
        QCOMPARE(sorgu(QStringLiteral("SELECT COUNT(*) FROM siparis")).value(0).value(0).toInt(), once);
        QCOMPARE(p->aciklamagir->toPlainText(), QStringLiteral("Öğleden önce\nlütfen"));
        QVERIFY(sabitAralik);
        QVERIFY(sarar);
        // The summary's lines are joined with CRLF. The note's own newline adds one part to the
        // seven lines, giving 8.
        const QStringList satirlar = ozet.split(QStringLiteral("\r\n"));
        QCOMPARE(satirlar.size(), 8);   // seven lines, the note spanning two
        QCOMPARE(satirlar[0], QStringLiteral("Kullanıcı: DEMO"));
        QVERIFY(satirlar[4].startsWith(QStringLiteral("Tutar    : ")));
        // "Tutar    : " is 11 characters long, so mid(11) is the amount. It must equal the
        // basket's grand total label.
        QCOMPARE(satirlar[4].mid(11), p->geneltoplaml->text());
        QCOMPARE(satirlar[6], QStringLiteral("Açıklama : Öğleden önce"));
        QCOMPARE(satirlar[7], QStringLiteral("lütfen"));
    }

    void orderReachesTheDatabase()
    {
        // The delivery kind, cargo company and note all come from submissionChecksInOrder. This
        // slot must run after it.
        SenaryoKur s;
        TSepetSayfasi* p = f->sepetSayfasi;
        // What is marked for sending, as the basket shows it.
        QMap<int, QVariantList> beklenen;
        for (int r = 0; r < sepet().RecordCount(); ++r) {
            sepet().SetRecNo(r);
            // Only lines with SEC 1 are sent. Their quantity, unit price and first discount rate
            // are what the stored lines must carry.
            if (sepet().AsInteger(u"SEC") != 1) continue;
            beklenen[sepet().AsInteger(u"STOKNO")] = {sepet().AsFloat(u"MIKTAR"), sepet().AsFloat(u"BIRIMFIYAT"),
                                                       sepet().AsFloat(u"INDIRIMORANI1")};
        }
        QVERIFY(!beklenen.isEmpty());
        s->pencereler[QStringLiteral("TONAYSIP")] = [](QDialog&) { return int(QDialog::Accepted); };
        p->Button1Click();
        // A sent order clears the note box.
        QVERIFY(p->aciklamagir->toPlainText().isEmpty());
        const auto siparis = sorgu(QStringLiteral("SELECT id, musteri_notu FROM siparis ORDER BY id DESC LIMIT 1"));
        QCOMPARE(siparis.size(), 1);
        // The message names the order that was stored, on a line of its own.
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: %1").arg(siparis[0][0].toLongLong())});
        // The note's newline is stored as CRLF.
        QCOMPARE(siparis[0][1].toString(), QStringLiteral("Öğleden önce\r\nlütfen"));
        const auto satirlar = sorgu(QStringLiteral("SELECT stok_id, miktar, birimfiyat, indirim1 FROM siparis_satir WHERE siparis_id = %1")
                                        .arg(siparis[0][0].toLongLong()));
        QCOMPARE(satirlar.size(), beklenen.size());
        // The stored lines number the same as the marked lines, and each one matches a marked
        // stock. Together, these show that the same set was stored with the same values.
        for (const auto& r : satirlar) {
            const QVariantList b = beklenen.value(r[0].toInt());
            QVERIFY2(!b.isEmpty(), "a line that was not marked");
            QCOMPARE(r[1].toDouble(), b[0].toDouble());
            QCOMPARE(r[2].toDouble(), b[1].toDouble());
            QCOMPARE(r[3].toDouble(), b[2].toDouble());
        }
        // Nothing left to send.
        s->temizle();
        // Every marked line left with the order, so a second send only reports that there is
        // nothing to send.
        p->Button1Click();
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Gönderilecek Parça Yok ")});
    }

    void deleteAllAsksOnlyWhenThereIsSomething()
    {
        SenaryoKur s;
        TSepetSayfasi* p = f->sepetSayfasi;
        // Reloading the basket makes its row count current before the empty case is checked.
        p->SepetGetir();
        if (sepet().RecordCount() == 0) {
            p->HepsiniSil1Click();
            QVERIFY(s->gorulen.isEmpty());
        }
        dialogIle(s, 0, [](Tstokayarinti&) { return int(QDialog::Accepted); });
        QVERIFY(sepet().RecordCount() > 0);
        // The queued "No" keeps the basket. The queued "Yes" on the next call empties it.
        s->cevaplar << mrNo;
        p->HepsiniSil1Click();
        QVERIFY(sepet().RecordCount() > 0);
        s->cevaplar << mrYes;
        p->HepsiniSil1Click();
        QCOMPARE(s->metinler().last(), QStringLiteral("Sepet Silindi !"));
        QCOMPARE(sepet().RecordCount(), 0);
        // An emptied basket shows a total of 0,00 and a tab count of 0.
        QCOMPARE(p->geneltoplaml->text(), QStringLiteral("0,00"));
        QCOMPARE(f->ssepet->BagTag(), 0);
        s->temizle();
        p->HepsiniSil1Click();   // empty: asks nothing
        QVERIFY(s->gorulen.isEmpty());
    }
};

QTEST_MAIN(TstSiparis)
#include "tst_siparis.moc"
