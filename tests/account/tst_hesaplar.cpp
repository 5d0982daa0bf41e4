// Account and history: the running balance, the document kinds, the order totals, and the
// order-state, statement, invoice, collection and orders-of-a-stock windows against a live server.
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "account/siparisdip.h"
#include "account/tumsiparisler.h"
#include "app/anaform.h"
#include "catalogue/stoklistesi.h"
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
#include "support/xlsxoku.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLayout>
#include <QTest>

using namespace mivo;
using protocol::FieldType;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {

using Satirlar = QList<QPair<double, double>>;

// Rebuilds t as a statement with debit, credit, balance and a one-character mark column. Each pair
// becomes a row with balance 0 and mark "x", so the checks can only pass if the balance pass
// overwrites both.
void ekstreDoldur(TMemTable& t, const QList<QPair<double, double>>& satirlar)
{
    t.Close();
    t.FieldDefs().clear();
    t.AddField(QStringLiteral("BORC"), FieldType::Double);
    t.AddField(QStringLiteral("ALACAK"), FieldType::Double);
    t.AddField(QStringLiteral("BAKIYE"), FieldType::Double);
    t.AddField(QStringLiteral("D"), FieldType::String, 1);
    t.CreateDataSet();
    for (const auto& s : satirlar) t.AppendRow({s.first, s.second, 0.0, QStringLiteral("x")});
}

// Lines at 18 % VAT (their own rate: the totals take each line's, issue 38).
void satirlarDoldur(TMemTable& t, const QList<QPair<double, double>>& tutarIndirim, double kdv = 18)
{
    // Closing the table and clearing its definitions first lets orderTotals refill the same table
    // several times with new lines.
    t.Close();
    t.FieldDefs().clear();
    t.AddField(QStringLiteral("TUTAR"), FieldType::Double);
    t.AddField(QStringLiteral("INDIRIMTUTAR"), FieldType::Double);
    t.AddField(QStringLiteral("KDV"), FieldType::Double);
    t.CreateDataSet();
    // Every line gets the same VAT rate kdv. An empty list leaves a defined but empty table.
    for (const auto& s : tutarIndirim) t.AppendRow({s.first, s.second, kdv});
}

// Computer name of the account that initTestCase registers and logs in with.
const char* kBilgisayar = "TEST-PC-HESAP";

} // namespace

// The pure rule tests need no server. The live tests share the one main form f, started in
// initTestCase. Each live test that changes the customer type, credential or port puts it back at
// its end.
class TstHesaplar : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    // Filled by ProgramiBaslat in initTestCase and closed by ProgramiKapat in cleanupTestCase.
    std::unique_ptr<TForm1> f;

    // Reads the first column of the first result row. It is used to get expected counts and ids
    // straight from the test server's database.
    QVariant tekDeger(const QString& sql)
    {
        return sunucu->sorgu(sql).value(0).value(0);
    }

    // Focuses the first view row whose column holds a value that passes the test.
    int odakla(TGridView* g, const QString& kolon, const std::function<bool(const QVariant&)>& uyar)
    {
        // Scans rows in view order, so the first match wins. Returns -1 when no row passes,
        // leaving the focus where it was.
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (uyar(g->Deger(i, kolon))) {
                g->OdakSatirAyarla(i);
                return i;
            }
        return -1;
    }

    // Scripts the export of whatever window is open: save into dir, read back the cells.
    // "Excel Kaydet" and then "Kapat" in the right half of the window's bottom strip, laid out as shown.
    static bool butonlarSagda(TAyrintiPenceresi& w)
    {
        // The window must be shown and its layout activated before mapTo gives real positions.
        w.show();
        w.layout()->activate();
        // Left edges of the two buttons, in window coordinates.
        const int x1 = w.ExcelTusu()->mapTo(&w, QPoint(0, 0)).x(), x2 = w.Kapat()->mapTo(&w, QPoint(0, 0)).x();
        // Example: in a 600-pixel-wide window, both buttons must start right of 300, Kapat must
        // come after Excel Kaydet, and Kapat's right edge must pass 560.
        const bool sonuc = x1 > w.width() / 2 && x2 > x1 && x2 + w.Kapat()->width() > w.width() - 40;
        w.hide();
        return sonuc;
    }

    // Scripts the save dialog named ExcelKaydetPenceresi. It points the dialog at yol's directory
    // and file and accepts, so an export writes there without any input. The cast relies on that
    // dialog being a QFileDialog.
    static void disaAktarBetigi(mivotest::Senaryo& s, const QString& yol)
    {
        // yol is captured by value because the handler runs later, after this function has
        // returned.
        s.pencereler[QStringLiteral("ExcelKaydetPenceresi")] = [yol](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            fd.setDirectory(QFileInfo(yol).path());
            fd.selectFile(yol);
            return int(QDialog::Accepted);
        };
    }

private slots:
    // ---------- rules that stand alone ----------

    void runningBalance_data()
    {
        QTest::addColumn<Satirlar>("satirlar");
        QTest::addColumn<QList<double>>("bakiyeler");
        QTest::addColumn<QString>("isaretler");
        // Worked case: 100 debit gives 100 (B), 30 credit gives 70 (B), 100 credit gives -30 (A).
        // So the marks read BBA: B above zero, A below.
        QTest::newRow("borc alacak") << Satirlar{{100, 0}, {0, 30}, {0, 100}} << QList<double>{100, 70, -30}
                                     << QStringLiteral("BBA");
        // A balance that returns to exactly zero gets a blank mark.
        QTest::newRow("sifir bosluk") << Satirlar{{50, 0}, {0, 50}} << QList<double>{50, 0}
                                      << QStringLiteral("B ");
        // An empty statement yields no balances and an empty mark string.
        QTest::newRow("bos ekstre") << Satirlar{} << QList<double>{} << QString();
    }
    void runningBalance()
    {
        QFETCH(Satirlar, satirlar);
        QFETCH(QList<double>, bakiyeler);
        QFETCH(QString, isaretler);
        TMemTable t;
        ekstreDoldur(t, satirlar);
        // Must replace the 0 and "x" that ekstreDoldur wrote into every row.
        BakiyeHesapla(t);
        QString isaret;
        for (int r = 0; r < t.RecordCount(); ++r) {
            t.SetRecNo(r);
            QCOMPARE(t.AsFloat(u"BAKIYE"), bakiyeler[r]);
            // Marks are collected in row order, so one compare checks them all.
            isaret += t.AsString(u"D");
        }
        QCOMPARE(isaret, isaretler);
        // The footer marks: the sign of the difference; a text that is no number reads "B".
        QCOMPARE(BakiyeIsareti(GenelSayiMetni(-30)), QStringLiteral("A"));
        QCOMPARE(BakiyeIsareti(GenelSayiMetni(0)), QStringLiteral(" "));
        QCOMPARE(BakiyeIsareti(QStringLiteral("abc")), QStringLiteral("B"));
    }

    void documentKinds_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("beklenen");
        // Sales invoices and sales return invoices are both kind 2; collections and payments are
        // kind 1.
        QTest::newRow("satis faturasi") << QStringLiteral("Satış Faturası") << 2;
        QTest::newRow("iade faturasi") << QStringLiteral("Satış İade Faturası") << 2;
        QTest::newRow("tahsilat") << QStringLiteral("Tahsilat") << 1;
        QTest::newRow("tediye") << QStringLiteral("Tediye") << 1;
        // Matching is exact. Upper case, a trailing space or lower case all fall to 0, as does a
        // kind outside the list.
        QTest::newRow("buyuk harf") << QStringLiteral("TAHSİLAT") << 0;
        QTest::newRow("sondaki bosluk") << QStringLiteral("Tahsilat ") << 0;
        QTest::newRow("kucuk fatura") << QStringLiteral("satış faturası") << 0;
        QTest::newRow("virman") << QStringLiteral("Virman") << 0;
    }
    void documentKinds()
    {
        QFETCH(QString, tur);
        QFETCH(int, beklenen);
        QCOMPARE(HareketTuru(tur), beklenen);
    }

    void orderTotals()
    {
        TMemTable t;
        // A 100 line at 18 %: tax 18, grand total 118.
        satirlarDoldur(t, {{100, 0}});
        SepetToplamlari s = SepetToplamHesapla(t, false);
        QCOMPARE(s.vergi, 18.0);
        QCOMPARE(s.genel, 118.0);
        satirlarDoldur(t, {{100, 0}}, 20);
        s = SepetToplamHesapla(t, false);
        QCOMPARE(s.vergi, 20.0);   // a 20 % line: 20, not 18
        QCOMPARE(s.genel, 120.0);
        // Here the tax is expected to be the rounded gross minus the net, not a rate applied to
        // the net.
        satirlarDoldur(t, {{0.05, 0}});
        s = SepetToplamHesapla(t, false);
        QCOMPARE(Yuvarla(s.vergi), 0.01);   // 0.059 rounds to 0.06, minus 0.05
        // Rounding after each addition matters. Unrounded, 33.335 twice is 66.67, and adding 10
        // gives 76.67. The discount 3.333 rounds to 3.33.
        satirlarDoldur(t, {{33.335, 0}, {33.335, 0}, {10, 3.333}});
        s = SepetToplamHesapla(t, false);
        QCOMPARE(s.toplam, 76.68);   // rounded after every addition: 33.34, 66.68, 76.68
        QCOMPARE(s.indirim, 3.33);
        // An order without lines: all zero, the grand total with two integer digits.
        satirlarDoldur(t, {});
        s = SepetToplamHesapla(t, false);
        QCOMPARE(s.genel, 0.0);
        // The decimal point is taken from the current locale, so the expected texts hold in any
        // locale.
        const QString ondalik = QLocale().decimalPoint();
        // The integer part is padded to two digits: 0 gives 00 and 5.5 gives 05. Three digits stay
        // as they are (118).
        QCOMPARE(GenelToplamMetni(0), QStringLiteral("00") + ondalik + QStringLiteral("00"));
        QCOMPARE(GenelToplamMetni(5.5), QStringLiteral("05") + ondalik + QStringLiteral("50"));
        QCOMPARE(GenelToplamMetni(118), QStringLiteral("118") + ondalik + QStringLiteral("00"));
        // The seller note: only a note with something in it adds the block.
        QCOMPARE(BizimNotuMetni(QStringLiteral("Hazırlanıyor"), QStringLiteral("   ")), QStringLiteral("Hazırlanıyor"));
        QCOMPARE(BizimNotuMetni(QStringLiteral("Hazırlanıyor"), QStringLiteral(" Ödeme bekleniyor")),
                 QStringLiteral("Hazırlanıyor\n----------------------\nSatıcı Notu:\n Ödeme bekleniyor"));
    }

    // ---------- the windows against a live server ----------

    void initTestCase()
    {
        BaglantiBeklemesiAyarla(20);
        // Starts the test server and the main form once for every live test, with 1500 stock rows
        // and the account under kBilgisayar.
        QVERIFY(mivotest::ProgramiBaslat(sunucu, f, {.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar)}, .stoklar = 1500}));
    }

    void cleanupTestCase() { mivotest::ProgramiKapat(f); }

    void orderStatesAndDetail()
    {
        // Each live test opens a fresh scenario. It answers dialogs by window name and records
        // opened windows and shown messages.
        SenaryoKur s;
        f->sPageControl1->SetActivePage(f->sonceki);
        TOncekiSiparisler* o = f->oncekiSiparisler;
        // Showing the tab starts the load; QTRY waits until it has finished.
        QTRY_VERIFY(!o->Yukleniyor());
        const int n = o->Tablo().RecordCount();
        // The expected count comes straight from the database: all orders of the DEMO customer.
        QCOMPARE(n, tekDeger(QStringLiteral("SELECT COUNT(*) FROM siparis s JOIN cari c ON c.id = s.cari_id WHERE c.kod = 'DEMO'")).toInt());
        QVERIFY(n > 0);
        // The demo customer's orders show every state.
        QSet<QString> durumlar;
        for (int r = 0; r < n; ++r) durumlar << o->cxGrid3->Metin(r, QStringLiteral("DURUM"));
        // Each status text must appear at least once, so the demo data has to cover all six.
        for (const char* d : {"Alındı", "Görüldü", "Onaylandı", "Parçalı Hazırlandı", "Hazırlandı", "Sevk Edildi"})
            QVERIFY2(durumlar.contains(QString::fromUtf8(d)), d);
        QVERIFY(!o->cxGrid3->KolonGorunurMu(QStringLiteral("SATICINOTU")));   // type 3
        QCOMPARE(o->cxGrid3->KolonGenisligi(QStringLiteral("VERENINNOTU")), 200);
        QStringList menu;
        for (QAction* a : o->poponceki->actions()) menu << a->text();
        // Empty strings are the popup's separators.
        QCOMPARE(menu, (QStringList{"Siparişi İncele", "", "Sipariş Bakiyeleriniz", "", "Tüm Siparişler", "",
                                    "Tekrar Sipariş Ver"}));
        // A show while the load runs is ignored; a show afterwards loads again.
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sonceki);
        // Checked right after the tab switch, while the load is still running: the grid is
        // disabled during a load.
        QVERIFY(!o->cxGrid3->isEnabled());
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sonceki);
        QTRY_VERIFY(!o->Yukleniyor());
        // The reload brings the same count, so a second show does not add rows.
        QCOMPARE(o->Tablo().RecordCount(), n);

        // No focused row: nothing opens.
        o->cxGrid3->OdakSatirAyarla(-1);
        o->S1Click();
        QVERIFY(s->acilanPencereler.isEmpty());

        // The detail of a few orders agrees with the list's figures; the grand total uses two integer digits.
        int acilan = 0;
        // At most six rows, fewer when the list is shorter.
        for (int satir = 0; satir < qMin(n, 6); ++satir) {
            o->cxGrid3->OdakSatirAyarla(satir);
            const QString listeNet = o->cxGrid3->Metin(satir, QStringLiteral("NETTUTAR"));
            const QString listeVergi = o->cxGrid3->Metin(satir, QStringLiteral("VERGI"));
            QString net, vergi, durum, genel;
            int satirSayisi = -1;
            // The handler reads the detail footer and rejects, so the modal call returns at once.
            // It captures by reference, so each pass overwrites the same locals.
            s->pencereler[QStringLiteral("Tayrinti_siparis")] = [&](QDialog& d) {
                auto& w = static_cast<Tayrinti_siparis&>(d);
                net = w.dip->nettutarl->text();
                vergi = w.dip->vergil->text();
                genel = w.dip->geneltoplaml->text();
                durum = w.dip->_sipdurun->text();
                satirSayisi = w.Tablo().RecordCount();
                return int(QDialog::Rejected);
            };
            o->S1Click();
            ++acilan;
            // The detail's net and tax texts must match the list cells exactly.
            QCOMPARE(net, listeNet);
            QCOMPARE(vergi, listeVergi);
            QVERIFY(!durum.isEmpty());
            QVERIFY(satirSayisi > 0);
            QVERIFY(genel.contains(QLocale().decimalPoint()));
        }
        // Each S1Click with a focused row opened exactly one detail window.
        QCOMPARE(s->acilanPencereler.count(QStringLiteral("Tayrinti_siparis")), acilan);
        // No message box was shown during the whole run.
        QVERIFY(s->gorulen.isEmpty());
        // The main connection is left closed once the loads are done.
        QVERIFY(!f->bagc.Connected());
    }

    void detailExportsAndSellerNote()
    {
        SenaryoKur s;
        // An order with a seller note: a customer (type 3) never sees it.
        const int idno = tekDeger(QStringLiteral("SELECT s.id FROM siparis s JOIN cari c ON c.id = s.cari_id "
                                                 "WHERE c.kod = 'DEMO' AND TRIM(s.satici_notu) <> '' LIMIT 1")).toInt();
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("siparis.xlsx"));
        disaAktarBetigi(*s.s, yol);
        QString bizim;
        int satirlar = 0;
        // The handler records the note box and the line count, then triggers the export before
        // closing.
        s->pencereler[QStringLiteral("Tayrinti_siparis")] = [&](QDialog& d) {
            auto& w = static_cast<Tayrinti_siparis&>(d);
            bizim = w.dip->_bizim->toPlainText();
            satirlar = w.Tablo().RecordCount();
            w.ExcelTusu()->click();
            return int(QDialog::Rejected);
        };
        QVERIFY2(idno > 0, "the demo customer has an order with a seller note");
        // Opens the detail of that order directly, still as the type 3 customer.
        SiparisiIncele(f->baglam, f.get(), idno);
        QVERIFY(!bizim.contains(QStringLiteral("Satıcı Notu:")));
        const auto hucreler = mivotest::XlsxHucreleri(yol);
        QVERIFY2(!hucreler.isEmpty(), "the exported workbook could not be read");
        // Cells come back as text with '|' separated parts. Everything from the third part on must
        // be the first column caption.
        QCOMPARE(hucreler.value(QStringLiteral("A1")).section(QLatin1Char('|'), 2), QStringLiteral("Sipariş Tarihi"));
        // One header row plus one row per order line: with 5 lines, A6 must exist.
        QVERIFY(hucreler.contains(QStringLiteral("A%1").arg(satirlar + 1)));
        // A sales representative (type 2) sees the note block: the server sends the note to staff accounts only,
        // so the window's connection goes with a type 2 account's credential for this one.
        QVERIFY(mivotest::HesapKaydet(*sunucu, {.bilgisayar = QStringLiteral("HESAPLAR-BOLGE"), .kullanici = QStringLiteral("BOLGE"),
                                                .sifre = QStringLiteral("5678"), .tip = 2}));
        // A second connection, used only to obtain the type 2 credential; it reuses the main
        // connection's host and port.
        TSQLConnection bolge;
        bolge.HostName = f->bagc.HostName;
        bolge.Port = f->bagc.Port;
        QVERIFY(mivotest::KimlikKur(bolge, QStringLiteral("HESAPLAR-BOLGE"), QStringLiteral("5678")));
        // The customer's credential and type are saved and put back right after the second open.
        const protocol::Kimlik musteri = f->bagc.Kimlik;
        const int tip = f->sbilgi.MusteriTipi();
        f->bagc.Kimlik = bolge.Kimlik;
        f->sbilgi.SetMusteriTipi(2);
        // The same order as type 2. The handler runs again and overwrites bizim.
        SiparisiIncele(f->baglam, f.get(), idno);
        f->sbilgi.SetMusteriTipi(tip);
        f->bagc.Kimlik = musteri;
        QVERIFY(bizim.contains(QStringLiteral("----------------------\nSatıcı Notu:\n")));
    }

    void statementInvoiceAndCollection()
    {
        SenaryoKur s;
        // Showing the statement tab starts its load.
        f->sPageControl1->SetActivePage(f->sccariekstre);
        TCariEkstre* e = f->cariEkstre;
        QTRY_VERIFY(!e->Yukleniyor());
        TMemTable& t = e->Tablo();
        QVERIFY(t.RecordCount() > 0);
        // The running balance by hand, and the footer: Bakiye = Borç − Alacak as plain number text.
        double el = 0, borc = 0, alacak = 0;
        for (int r = 0; r < t.RecordCount(); ++r) {
            t.SetRecNo(r);
            el += t.AsFloat(u"BORC") - t.AsFloat(u"ALACAK");
            borc += t.AsFloat(u"BORC");
            alacak += t.AsFloat(u"ALACAK");
            // Exact equality: the window's balance must equal the sum built in row order here.
            QCOMPARE(t.AsFloat(u"BAKIYE"), el);
            QCOMPARE(t.AsString(u"D"), el > 0 ? QStringLiteral("B") : el < 0 ? QStringLiteral("A") : QStringLiteral(" "));
        }
        // Footer values are computed on demand, before they are read.
        e->cxGrid5->FooterHesapla();
        // Grouped as the debit and credit totals beside it (issue 38), with no binary tail.
        QCOMPARE(e->cxGrid5->FooterMetni(3), TutarMetni(Yuvarla(borc - alacak)));
        // Holds only if the footer text is grouped or the difference is below 1000. For example,
        // 1500 must show a group separator, while 950 needs none.
        QCOMPARE(e->cxGrid5->FooterMetni(3), e->cxGrid5->FooterMetni(3).contains(QLocale().groupSeparator()) || qAbs(borc - alacak) < 1000
                                                 ? e->cxGrid5->FooterMetni(3) : QString());
        // Footer column 2 holds the mark of the total difference, by the same rule as each row.
        QCOMPARE(e->cxGrid5->FooterMetni(2), borc - alacak > 0 ? QStringLiteral("B") : borc - alacak < 0 ? QStringLiteral("A") : QStringLiteral(" "));
        QCOMPARE(t.FieldDefs()[t.FieldIndex(u"BAKIYE")].DisplayFormat, QStringLiteral("#,###,##0.00"));
        // User sorting is off, so the order the balance was computed in stays the order shown.
        QVERIFY(!e->cxGrid5->Ayarlar().KullaniciSiralama);

        // An invoice: lines, the totals panel from its totals row, the document labels; then its export.
        QTemporaryDir dir;
        // The save script must be in place before the invoice handler clicks Excel Kaydet.
        disaAktarBetigi(*s.s, dir.filePath(QStringLiteral("fatura.xlsx")));
        // Focuses the first invoice row (kind 2); the statement must hold at least one.
        QVERIFY(odakla(e->cxGrid5, QStringLiteral("TURADI"), [](const QVariant& v) { return HareketTuru(v.toString()) == 2; }) >= 0);
        QString genel, evrakno;
        int faturaSatiri = 0;
        QStringList grubundakiler;
        bool sagda = false;
        s->pencereler[QStringLiteral("Tayrinti_fatura")] = [&](QDialog& d) {
            auto& w = static_cast<Tayrinti_fatura&>(d);
            genel = w.geneltoplaml->text();
            evrakno = w._evrakno->text();
            faturaSatiri = w.Tablo().RecordCount();
            // The five document fields sit in the group "Evrak Bilgileri".
            for (QLabel* l : {w._tarih, w._evrakcinsi, w._saticiadi, w._evrakno, w._vadegun}) {
                auto* g = qobject_cast<QGroupBox*>(l->parentWidget());
                if (g && g->title() == QStringLiteral("Evrak Bilgileri")) grubundakiler << l->objectName();
            }
            // Measures the invoice window while it is open as the modal.
            sagda = butonlarSagda(w);
            w.ExcelTusu()->click();
            return int(QDialog::Rejected);
        };
        // Opens the detail window chosen by the focused row's kind.
        e->H1Click();
        QCOMPARE(grubundakiler, (QStringList{QStringLiteral("_tarih"), QStringLiteral("_evrakcinsi"), QStringLiteral("_saticiadi"),
                                             QStringLiteral("_evrakno"), QStringLiteral("_vadegun")}));
        QVERIFY(sagda);
        QVERIFY(faturaSatiri > 0);
        QVERIFY(!evrakno.isEmpty());
        // A grand total other than the zero amount text shows that the totals row was read.
        QVERIFY(genel != TutarMetni(0));
        QVERIFY(!mivotest::XlsxHucreleri(dir.filePath(QStringLiteral("fatura.xlsx"))).isEmpty());

        // A collection: its rows with the server's field names as captions.
        QVERIFY(odakla(e->cxGrid5, QStringLiteral("TURADI"), [](const QVariant& v) { return HareketTuru(v.toString()) == 1; }) >= 0);
        int tahsilatSatiri = -1;
        QString baslik;
        s->pencereler[QStringLiteral("Tayrinti_tahsilat")] = [&](QDialog& d) {
            auto& w = static_cast<Tayrinti_tahsilat&>(d);
            tahsilatSatiri = w.Tablo().RecordCount();
            baslik = w.windowTitle();
            return int(QDialog::Rejected);
        };
        e->H1Click();
        QVERIFY(tahsilatSatiri > 0);
        QCOMPARE(baslik, QStringLiteral("Evrak Ayrıntı"));
        // A movement of another kind opens nothing.
        const int once = s->acilanPencereler.size();
        // Runs only when the statement has a row of another kind.
        if (odakla(e->cxGrid5, QStringLiteral("TURADI"), [](const QVariant& v) { return HareketTuru(v.toString()) == 0; }) >= 0) {
            e->H1Click();
            QCOMPARE(s->acilanPencereler.size(), once);
        }
        QVERIFY(s->gorulen.isEmpty());
    }

    void ordersOfOneStockAndAll()
    {
        SenaryoKur s;
        QList<int> stoklar;
        int durumVar = -1, eldekiVar = -1;
        bool sagda = false;
        // The handler records each opened window's stock number and whether the status and in-hand
        // columns are visible. An empty window only warns.
        s->pencereler[QStringLiteral("Ttumsiparisler")] = [&](QDialog& d) {
            auto& w = static_cast<Ttumsiparisler&>(d);
            stoklar << w.stokno;
            sagda = butonlarSagda(w);
            durumVar = w.Grid()->KolonGorunurMu(QStringLiteral("DURUM"));
            eldekiVar = w.Grid()->KolonGorunurMu(QStringLiteral("ELDEKI"));
            if (w.Tablo().RecordCount() == 0) qWarning("no order lines");
            return int(QDialog::Rejected);
        };
        // The popup command opens the window with stock number 0.
        f->oncekiSiparisler->T1->trigger();
        QCOMPARE(stoklar, QList<int>{0});
        QVERIFY(sagda);           // "Excel Kaydet" and "Kapat" at the right
        QCOMPARE(durumVar, 0);    // type 3: no status column
        QCOMPARE(eldekiVar, 0);
        // From the stock list: the focused stock; no focused row opens nothing.
        const int stokno = tekDeger(QStringLiteral("SELECT l.stok_id FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                                   "JOIN cari c ON c.id = s.cari_id WHERE c.kod = 'DEMO' LIMIT 1")).toInt();
        const QString barkod = tekDeger(QStringLiteral("SELECT barkod FROM stok WHERE id = %1").arg(stokno)).toString();
        f->araedit->setText(barkod);
        // Return starts the barcode search. With 1500 stocks, the wait below allows up to 20
        // seconds.
        QTest::keyClick(f->araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!f->stokListesi->Yukleniyor(), 20000);
        QVERIFY(f->stokListesi->s3->isEnabled());
        QVERIFY(odakla(f->stokListesi->cxGrid1, QStringLiteral("STOK_STOKNO"), [stokno](const QVariant& v) { return v.toInt() == stokno; }) >= 0);
        // Opens the window for the focused stock, so stoklar grows to {0, stokno}.
        f->stokListesi->s3->trigger();
        QCOMPARE(stoklar, (QList<int>{0, stokno}));
        // A sales representative sees "Eldeki".
        const int tip = f->sbilgi.MusteriTipi();
        // The type is set to 1 and restored right after the trigger, before the compares run.
        f->sbilgi.SetMusteriTipi(1);
        f->oncekiSiparisler->T1->trigger();
        f->sbilgi.SetMusteriTipi(tip);
        // The handler ran again and overwrote both flags.
        QCOMPARE(eldekiVar, 1);
        QCOMPARE(durumVar, 1);
    }

    void connectionFailures()
    {
        SenaryoKur s;
        const QString port = f->bagc.Port;
        // Points the main connection at port 1 so that connecting fails.
        f->bagc.Port = QStringLiteral("1");
        // The list: one message from the completion, the previous rows stay.
        TOncekiSiparisler* o = f->oncekiSiparisler;
        // Counted before, to show that a failed load keeps the old rows.
        const int n = o->Tablo().RecordCount();
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sonceki);
        // Allows up to 10 seconds for the failing load to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!o->Yukleniyor(), 10000);
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        QCOMPARE(o->Tablo().RecordCount(), n);
        // The grid is enabled again after the failure.
        QVERIFY(o->cxGrid3->isEnabled());
        // The detail: its two steps fail, the user is told once; the window still opens, empty.
        s->temizle();
        s->pencereler[QStringLiteral("Tayrinti_siparis")] = [](QDialog&) { return int(QDialog::Rejected); };
        o->cxGrid3->OdakSatirAyarla(0);
        // Two failing steps must still produce only one message.
        o->S1->trigger();
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        QVERIFY(s->acilanPencereler.contains(QStringLiteral("Tayrinti_siparis")));
        // The orders of a stock use their own connection without retries: the failure is the connection message.
        s->temizle();
        f->oncekiSiparisler->T1->trigger();
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        // The single message is shown as an error.
        QCOMPARE(s->gorulen[0].dlgType, mtError);
        QVERIFY(!s->acilanPencereler.contains(QStringLiteral("Ttumsiparisler")));
        // Restores the real port for whatever runs after this test.
        f->bagc.Port = port;
    }
};

// Runs initTestCase first, so the server and form start even before the rule tests. Then every
// test slot runs in declaration order, then cleanupTestCase.
QTEST_MAIN(TstHesaplar)
#include "tst_hesaplar.moc"
