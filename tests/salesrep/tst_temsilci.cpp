// Sales staff: the report requests and file names, the details panel, and against a live server
// a type-1 representative who logs in, picks a customer, orders for him, switches, cancels and
// fetches the three reports.
#include "app/anaform.h"
#include "account/bakiyeler.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/alimgostergesi.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "core/yuvarla.h"
#include "login/girisform.h"
#include "salesrep/seccari.h"
#include "server/servermethods.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"
#include "support/oturum.h"
#include "support/program.h"

#include <algorithm>
#include <QDebug>
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace mivo;
using protocol::FieldType;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

Q_DECLARE_METATYPE(mivo::RaporTuru)

namespace {

const char* kBilgisayar = "TEST-PC-TEMSILCI";

// pdfinfo's verdict and the text of the first page.
bool PdfGecerli(const QString& yol, QString* metin = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {yol});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return false;
    if (metin) {
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), yol, QStringLiteral("-")});
        t.waitForFinished(20000);
        *metin = QString::fromUtf8(t.readAllStandardOutput());
    }
    return true;
}

} // namespace

class TstTemsilci : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;
    QTemporaryDir belgeler;
    QList<int> bitisler;
    std::function<int(Tseccari&)> seccari;   // what the selection window does when it opens

    QVariant tek(const QString& sql) { return sunucu->sorgu(sql).value(0).value(0); }

    static int odakla(TGridView* g, const QString& kolon, const QVariant& deger)
    {
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->Deger(i, kolon) == deger) {
                g->OdakSatirAyarla(i);
                return i;
            }
        return -1;
    }

    static QList<int> carinolar(Tseccari& w)
    {
        QList<int> l;
        for (int i = 0; i < w.cxGrid1->SatirSayisi(); ++i) l << w.cxGrid1->Deger(i, QStringLiteral("CARINO")).toInt();
        std::sort(l.begin(), l.end());
        return l;
    }

    // The window shows the session's customers by the rule the server applies.
    std::unique_ptr<Tseccari> pencere()
    {
        auto w = std::make_unique<Tseccari>(f.get());
        w->bag = &f->bagc;
        w->bilgim = &f->sbilgi;
        return w;
    }

    // The window with its customers listed, for a report: the date dialog starts the report a year ago.
    std::unique_ptr<Tseccari> raporPenceresi(mivotest::Senaryo& s)
    {
        s.pencereler[QStringLiteral("Ttarihsec")] = [](QDialog& d) {
            static_cast<Ttarihsec&>(d).DateTimePicker1->setDate(QDate::currentDate().addYears(-1));
            return int(QDialog::Accepted);
        };
        auto w = pencere();
        w->CariAraListele();
        return w;
    }

    void senaryoyaBagla(mivotest::Senaryo& s)
    {
        s.pencereler[QStringLiteral("Tseccari")] = [this](QDialog& d) { return seccari(static_cast<Tseccari&>(d)); };
    }

private slots:
    // ---------- rules that stand alone ----------

    void raporIstegi_data()
    {
        QTest::addColumn<RaporTuru>("tur");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("satirCarino");
        QTest::addColumn<bool>("gider");
        QTest::addColumn<int>("raporno");
        QTest::addColumn<int>("carino");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<bool>("ikiTarih");
        QTest::addColumn<QString>("dosya");
        // The session is customer 40, user "KEMAL"; the focused row's representative is "Serap".
        QTest::newRow("summary of customer 25") << RaporTuru::CariOzeti << 1 << 25 << true << 6 << 25 << "Serap" << false << "rapor31.pdf";
        QTest::newRow("summary, row number 0") << RaporTuru::CariOzeti << 1 << 0 << false << 0 << 0 << "" << false << "";
        QTest::newRow("table sends the focused customer") << RaporTuru::AlisSatisTablosu << 2 << 25 << true << 7 << 25
                                                          << "Serap" << true << "rapor32.pdf";
        QTest::newRow("table, negative row number") << RaporTuru::AlisSatisTablosu << 2 << -3 << false << 0 << 0 << "" << true << "";
        QTest::newRow("due dates, type 1 sends his name") << RaporTuru::TopluAlacakVadeleri << 1 << 0 << true << 6 << 0
                                                          << "KEMAL" << false << "rapor6.pdf";
        QTest::newRow("due dates, type 2 sends a dot") << RaporTuru::TopluAlacakVadeleri << 2 << 25 << true << 6 << 0 << "."
                                                       << false << "rapor6.pdf";
    }
    void raporIstegi()
    {
        QFETCH(RaporTuru, tur);
        QFETCH(int, tip);
        QFETCH(int, satirCarino);
        QFETCH(bool, gider);
        TSonucBilgisi b;
        b.SetCARINO(40);
        b.SetADI(QStringLiteral("KEMAL"));
        b.SetMusteriTipi(tip);
        const auto r = RaporIstegiVer(tur, b, satirCarino, QStringLiteral("Serap"));
        QCOMPARE(r.has_value(), gider);
        if (!r) return;
        QTEST(r->raporno, "raporno");
        QTEST(r->carino, "carino");
        QTEST(r->saticiadi, "satici");
        QTEST(r->ikiTarih, "ikiTarih");
        QFETCH(QString, dosya);
        QCOMPARE(RaporDosyaAdi(QStringLiteral("/belgeler"), r->raporno, r->carino), QStringLiteral("/belgeler/") + dosya);
    }

    void raporTarihi()
    {
        QCOMPARE(RaporTarihi(QDate(1899, 12, 30)), 0.0);
        QCOMPARE(RaporTarihi(QDate(1900, 3, 1)), 61.0);
        QCOMPARE(RaporTarihi(QDate(2024, 6, 11)), 45454.0);
    }

    // Issue 38: a date typed as written is the date written, and each picker says which it is.
    void tarihYazilir_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QDate>("tarih");
        QTest::newRow("dots") << "01.01.2026" << QDate(2026, 1, 1);
        QTest::newRow("other month") << "15.03.2025" << QDate(2025, 3, 15);
        QTest::newRow("digits only") << "02022026" << QDate(2026, 2, 2);
    }
    void tarihYazilir()
    {
        QFETCH(QString, yazilan);
        QFETCH(QDate, tarih);
        Ttarihsec d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.Label1->text(), QStringLiteral("Tarih 1:"));
        QCOMPARE(d.Label2->text(), QStringLiteral("Tarih 2:"));
        d.DateTimePicker1->setFocus();
        d.DateTimePicker1->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(d.DateTimePicker1, yazilan);
        QCOMPARE(d.DateTimePicker1->date(), tarih);
    }

    // The details panel from a prepared table: the slash and the space even when a part is empty.
    void ayrintiPaneli_data()
    {
        QTest::addColumn<QString>("ilce");
        QTest::addColumn<QString>("il");
        QTest::addColumn<QString>("ilceSatiri");
        QTest::addColumn<QString>("vergiSatiri");
        QTest::newRow("both") << "Kadıköy" << "İstanbul" << "Kadıköy/İstanbul" << "Kadıköy VD/123";
        QTest::newRow("no province") << "Kadıköy" << "" << "Kadıköy/" << "Kadıköy VD/123";
        QTest::newRow("neither") << "" << "" << "/" << "Kadıköy VD/123";
    }
    void ayrintiPaneli()
    {
        QFETCH(QString, ilce);
        QFETCH(QString, il);
        TSonucBilgisi b;
        b.SetCARINO(5);
        Tseccari w(nullptr);
        w.bilgim = &b;
        TMemTable& t = w.CARILER;
        QVERIFY(w.GroupBox1->isHidden());
        t.DisableControls();   // the grid hears of the rows once they are all there
        for (const char* a : {"CARIKOD", "CARIADI", "ILCE", "IL", "VERGIDAIRESI", "VERGINO", "DURUM"})
            t.AddField(QString::fromLatin1(a), FieldType::String, 50);
        t.AddField(QStringLiteral("CARINO"), FieldType::Integer);
        t.AddField(QStringLiteral("TLBAKIYE"), FieldType::Double);
        t.CreateDataSet();
        t.AppendRow({QStringLiteral("120.0001"), QStringLiteral("ŞAHİN OTO"), ilce, il, QStringLiteral("Kadıköy VD"),
                     QStringLiteral("123"), QStringLiteral("B"), 0, 1234.5});
        t.EnableControls();
        w.cxGrid1->OdakSatirAyarla(0);
        QVERIFY(!w.GroupBox1->isHidden());
        QTEST(w.ilce->text(), "ilceSatiri");
        QTEST(w.vergi->text(), "vergiSatiri");
        QCOMPARE(w.bakiye->text(), TutarMetni(1234.5) + QStringLiteral(" B"));
        QCOMPARE(w.cariadi->text(), QStringLiteral("ŞAHİN OTO"));
        // Customer number 0: "Seç" leaves the window open and the session as it was.
        w.Button1->click();
        QCOMPARE(w.result(), 0);
        QCOMPARE(b.CARINO(), 5);
    }

    // ---------- against a live server ----------

    void initTestCase()
    {
        KaynaklariYukle();
        // Customer DEMO belongs to representative 1, so does this account.
        QVERIFY(sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar), .kullanici = QStringLiteral("KEMAL"), .tip = 1},
                                              .stoklar = 400, .cariler = 12}));
        BaglantiBeklemesiAyarla(20);
        ProgramSonuYakalayici([this](int k) { bitisler << k; });
        KlasorKaynaklari k = LinuxKlasorKaynaklari();
        const QString yol = belgeler.path();
        k.belgeler = [yol] { return yol; };
        KlasorKaynaklariKur(k);
    }

    void cleanupTestCase()
    {
        f.reset();
        ProgramSonuYakalayici({});
        KlasorKaynaklariKur(LinuxKlasorKaynaklari());
    }

    // The login of a type-1 account opens the selection; he sees his own customers and their counters.
    void giristeCariSecer()
    {
        SenaryoKur s;
        // The window's own checks are covered elsewhere; here the record arrives and the pick follows.
        mivotest::TemsilciGirisiBetikle(*s.s, QString::fromLatin1(kBilgisayar));
        senaryoyaBagla(*s.s);
        QList<int> hepsi, sepettekiler;
        QString sepetBasligi, alindi, sevk;
        seccari = [&](Tseccari& w) {
            sepetBasligi = w.sepettus->text();
            alindi = w.alinditus->text();
            sevk = w.sevktus->text();
            QTest::keyClick(w.NEdit1, Qt::Key_Return);   // empty box: every customer he may see
            hepsi = carinolar(w);
            w.sepettus->click();
            sepettekiler = carinolar(w);
            odakla(w.cxGrid1, QStringLiteral("CARINO"), 11);
            w.Button1->click();
            return w.result();
        };
        f = std::make_unique<TForm1>();
        QVERIFY(mivotest::AnaPencereyiBaslat(*f));
        QVERIFY(bitisler.isEmpty());
        // Representative 1 has every fifth customer: 1, 6, 11; of those only 11 has a basket.
        QCOMPARE(hepsi, (QList<int>{1, 6, 11}));
        QCOMPARE(sepettekiler, QList<int>{11});
        QCOMPARE(sepetBasligi, QStringLiteral("1"));
        const QString sayim = QStringLiteral("SELECT COUNT(*) FROM siparis s JOIN cari c ON c.id = s.cari_id "
                                             "WHERE c.satici_id = 1 AND s.durum = %1");
        QCOMPARE(alindi, QString::number(tek(sayim.arg(0)).toInt()));
        QVERIFY(sevk.toInt() >= 0 && !sevk.isEmpty());
        QCOMPARE(f->sbilgi.CARINO(), 11);
        QCOMPARE(f->sbilgi.carikod(), QStringLiteral("120.0011"));
        QCOMPARE(f->cariadilbl->text(), tek(QStringLiteral("SELECT adi FROM cari WHERE id = 11")).toString());
        QVERIFY(f->musteritus->isVisible());
    }

    // An order line taken now belongs to the chosen customer.
    void secilenCariyeSiparis()
    {
        QVERIFY(f);
        SenaryoKur s;
        const int once = tek(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = 11")).toInt();
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!f->stokListesi->Yukleniyor(), 20000);
        TGridView* g = f->stokListesi->cxGrid1;
        QVERIFY(g->SatirSayisi() > 0);
        g->OdakSatirAyarla(0);
        const int stokno = g->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
        s->pencereler[QStringLiteral("Tstokayarinti")] = [](QDialog&) { return int(QDialog::Accepted); };
        f->stokListesi->cxGrid1DBTableView1DblClick();
        QCOMPARE(tek(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = 11")).toInt(), once + 1);
        QCOMPARE(tek(QStringLiteral("SELECT cari_id FROM sepet WHERE stok_id = %1 ORDER BY id DESC").arg(stokno)).toInt(), 11);
        QTRY_COMPARE(f->sepetSayfasi->Tablo().RecordCount(), once + 1);
    }

    // "Başka Cari Seç": the new customer's header and basket, an empty stock list on its tab.
    void baskaCariSec()
    {
        QVERIFY(f);
        SenaryoKur s;
        senaryoyaBagla(*s.s);
        f->sPageControl1->SetActivePage(f->ssepet);
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
        QString yazilan;
        seccari = [&](Tseccari& w) {
            w.NEdit1->setText(QStringLiteral("demo"));
            yazilan = w.NEdit1->text();
            QTest::keyClick(w.NEdit1, Qt::Key_Return);
            odakla(w.cxGrid1, QStringLiteral("CARINO"), 1);
            emit w.cxGrid1->CiftTiklandi();   // a double click picks as "Seç" does
            return w.result();
        };
        f->musteritus->click();
        QCOMPARE(yazilan, QStringLiteral("DEMO"));   // typed in capitals
        QCOMPARE(f->sbilgi.CARINO(), 1);
        QCOMPARE(f->cariadilbl->text(), QStringLiteral("DEMO OTOMOTİV LTD. ŞTİ."));
        QCOMPARE(f->stokListesi->Tablo().RecordCount(), 0);
        QCOMPARE(f->sstoklistesi->BagTag(), 0);
        QCOMPARE(f->sPageControl1->ActivePage(), f->sstoklistesi);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QCOMPARE(f->sepetSayfasi->Tablo().RecordCount(), tek(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = 1")).toInt());
        QVERIFY(bitisler.isEmpty());
    }

    // Closed with the title bar: the customer stays, the view is refreshed. "Vazgeç" ends the program.
    void secimKapatilir()
    {
        QVERIFY(f);
        SenaryoKur s;
        senaryoyaBagla(*s.s);
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!f->stokListesi->Yukleniyor(), 20000);
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
        seccari = [](Tseccari& w) {
            w.sBitBtn2->click();
            odakla(w.cxGrid1, QStringLiteral("CARINO"), 6);
            return int(QDialog::Rejected);
        };
        f->musteritus->click();
        QCOMPARE(f->sbilgi.CARINO(), 1);
        QCOMPARE(f->stokListesi->Tablo().RecordCount(), 0);
        QVERIFY(bitisler.isEmpty());

        seccari = [](Tseccari& w) {
            w.Button2->click();
            return w.result();
        };
        f->musteritus->click();
        QCOMPARE(bitisler, QList<int>{0});
        QCOMPARE(f->sbilgi.CARINO(), 1);
        bitisler.clear();
    }

    // A note and a carrier chosen for one customer do not travel with the next one's order; the
    // badges count the customer picked now.
    void secimNotuVeKargoyuTemizler()
    {
        QVERIFY(f);
        SenaryoKur s;
        senaryoyaBagla(*s.s);
        // Back to DEMO for the tests that follow, whatever happens here.
        struct Geri {
            TstTemsilci* t;
            ~Geri()
            {
                t->seccari = [](Tseccari& w) {
                    w.CariAraListele();
                    odakla(w.cxGrid1, QStringLiteral("CARINO"), 1);
                    w.Button1->click();
                    return w.result();
                };
                t->f->musteritus->click();
                for (int i = 0; i < 400 && ArkaPlanSayisi() > 0; ++i) QTest::qWait(50);
            }
        } geri{this};
        TSepetSayfasi* sp = f->sepetSayfasi;
        f->sPageControl1->SetActivePage(f->ssepet);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QVERIFY(sp->boxkargo->Count() > 0);
        sp->boxkargo->Dugme(0)->click();
        QVERIFY(sp->kargocombo->count() > 1);
        sp->kargocombo->setCurrentIndex(1);
        sp->aciklamagir->setPlainText(QStringLiteral("DEMO için: salı teslim"));
        for (TsTabSheet* t : {f->ssepet, f->syeniler, f->skampanyali, f->sTabbakiyeler}) t->SetBagTag(12345);

        seccari = [](Tseccari& w) {
            w.CariAraListele();
            odakla(w.cxGrid1, QStringLiteral("CARINO"), 11);
            w.Button1->click();
            return w.result();
        };
        f->musteritus->click();
        QCOMPARE(f->sbilgi.CARINO(), 11);
        QVERIFY(sp->aciklamagir->toPlainText().isEmpty());
        QCOMPARE(sp->boxkargo->ItemIndex(), -1);
        QVERIFY(sp->kargocombo->currentIndex() <= 0);
        QVERIFY(sp->uyarikargo->text().isEmpty());
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        // The counters as the server gives them for customer 11.
        QVector<QVariant> sayac;
        f->bagc.Open();
        {
            TServerMethods1Client p(&f->bagc);
            if (protocol::RowSet* rs = p.BalonGetir(SbKopya(f->sbilgi)); rs && !rs->rows.isEmpty()) sayac = rs->rows[0];
        }
        f->bagc.Close();
        QVERIFY(sayac.size() >= 5);
        QCOMPARE(f->ssepet->BagTag(), sayac[0].toInt());
        QCOMPARE(f->syeniler->BagTag(), sayac[1].toInt());
        QCOMPARE(f->skampanyali->BagTag(), sayac[2].toInt());
        QCOMPARE(f->sTabbakiyeler->BagTag(), qRound(sayac[4].toDouble()));

        // Sent now, the order carries no note and asks for a cargo kind first.
        f->sPageControl1->SetActivePage(f->ssepet);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QVERIFY(sp->Tablo().RecordCount() > 0);
        sp->Button1->click();
        QCOMPARE(s->metinler().last(), QStringLiteral("Lütfen Kargo Türünü Seçiniz !"));
        sp->boxkargo->Dugme(0)->click();
        sp->kargocombo->setCurrentIndex(1);
        const int kargoFirma = sp->kargo.Locate(u"ADI", sp->kargocombo->currentText()) ? sp->kargo.AsInteger(u"SIRANO") : -1;
        const int onceki = tek(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM siparis")).toInt();
        s->pencereler[QStringLiteral("ONAYSIP")] = [](QDialog&) { return int(QDialog::Accepted); };
        sp->Button1->click();
        const int yeni = tek(QStringLiteral("SELECT MAX(id) FROM siparis")).toInt();
        QCOMPARE(s->metinler().last(), QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: %1").arg(yeni));
        QVERIFY(yeni > onceki);
        QCOMPARE(tek(QStringLiteral("SELECT cari_id FROM siparis WHERE id = %1").arg(yeni)).toInt(), 11);
        QCOMPARE(tek(QStringLiteral("SELECT musteri_notu FROM siparis WHERE id = %1").arg(yeni)).toString(), QString());
        QCOMPARE(tek(QStringLiteral("SELECT kargo_firma_id FROM siparis WHERE id = %1").arg(yeni)).toInt(), kargoFirma);
        QVERIFY(bitisler.isEmpty());
    }

    // A price or discount the server would not take: the dialog refuses it before sending, and the
    // server answers an error instead of putting the list price in its place.
    void gecersizFiyatReddedilir()
    {
        QVERIFY(f);
        SenaryoKur s;
        const int carino = f->sbilgi.CARINO();
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!f->stokListesi->Yukleniyor(), 20000);
        TGridView* g = f->stokListesi->cxGrid1;
        QVERIFY(g->SatirSayisi() > 1);
        g->OdakSatirAyarla(1);
        const int stokno = g->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
        const QString sayim = QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = %1 AND stok_id = %2").arg(carino).arg(stokno);
        QCOMPARE(tek(sayim).toInt(), 0);
        QStringList sonuclar;
        s->pencereler[QStringLiteral("Tstokayarinti")] = [&](QDialog& d) {
            auto& w = static_cast<Tstokayarinti&>(d);
            w.birimfiyat->SetValue(99999999999.0);
            w.ParcaliTus1->click();
            sonuclar << (w.result() == QDialog::Accepted ? QStringLiteral("kabul") : QStringLiteral("ret"));
            w.birimfiyat->SetValue(100);
            w.indoran->SetValue(-10);
            QTest::keyClick(w.adet, Qt::Key_Return);
            sonuclar << (w.result() == QDialog::Accepted ? QStringLiteral("kabul") : QStringLiteral("ret"));
            return int(QDialog::Accepted);   // even confirmed past the check, nothing goes out
        };
        f->stokListesi->cxGrid1DBTableView1DblClick();
        QCOMPARE(sonuclar, (QStringList{QStringLiteral("ret"), QStringLiteral("ret")}));
        QCOMPARE(s->metinler(), (QStringList{QString::fromUtf8(kFiyatUyarisi), QString::fromUtf8(kFiyatUyarisi)}));
        QCOMPARE(tek(sayim).toInt(), 0);

        // The server itself: an error for each bad value, the staff's own price when it can stand.
        auto ekle = [&](double fiyat, double indirim, QString* hata) {
            int sonuc = -1;
            f->bagc.Open();
            try {
                TServerMethods1Client p(&f->bagc);
                sonuc = p.SepetEkle(SbKopya(f->sbilgi), carino, stokno, QString(), QString(), 2, 18, fiyat, indirim,
                                    f->sbilgi.Sirano(), 0);
            } catch (const std::exception& e) {
                *hata = HataMetni(e);
            }
            f->bagc.Close();
            return sonuc;
        };
        for (const auto& [fiyat, indirim] : {std::pair{99999999999.0, 5.0}, std::pair{100.0, -10.0}, std::pair{-1.0, 0.0},
                                              std::pair{100.0, 100.5}}) {
            QString hata;
            QCOMPARE(ekle(fiyat, indirim, &hata), -1);
            QVERIFY2(hata.contains(QStringLiteral("Geçersiz fiyat veya indirim oranı")), qPrintable(hata));
        }
        QCOMPARE(tek(sayim).toInt(), 0);
        QString hata;
        QCOMPARE(ekle(123.45, 7.5, &hata), 1);
        QCOMPARE(tek(QStringLiteral("SELECT birimfiyat FROM sepet WHERE cari_id = %1 AND stok_id = %2").arg(carino).arg(stokno)).toDouble(), 123.45);
        QCOMPARE(tek(QStringLiteral("SELECT indirim1 FROM sepet WHERE cari_id = %1 AND stok_id = %2").arg(carino).arg(stokno)).toDouble(), 7.5);
    }

    // A list without rows: nothing focused, so "Seç", the balances and the customer reports do nothing.
    void bosListe()
    {
        QVERIFY(f);
        SenaryoKur s;
        auto w = pencere();
        w->NEdit1->setText(QStringLiteral("BÖYLE BİR CARİ YOK"));
        w->CariAraListele();
        QCOMPARE(w->cxGrid1->SatirSayisi(), 0);
        QVERIFY(w->GroupBox1->isHidden());
        w->Button1->click();
        w->B1->trigger();
        w->C1->trigger();
        w->CariAlSatTablosuSatcl1->trigger();
        QVERIFY(s->acilanPencereler.isEmpty());
        QCOMPARE(f->sbilgi.CARINO(), 1);
    }

    // The balances of the focused customer open maximised on a copy of the record.
    void bakiyeleriGoster()
    {
        QVERIFY(f);
        SenaryoKur s;
        int gorulenCari = -1;
        bool buyuk = false;
        s->pencereler[QStringLiteral("Tbakiyesiparisler")] = [&](QDialog& d) {
            gorulenCari = static_cast<Tbakiyesiparisler&>(d).bilgi->CARINO();
            buyuk = d.windowState() & Qt::WindowMaximized;
            return int(QDialog::Rejected);
        };
        auto w = pencere();
        w->CariAraListele();
        odakla(w->cxGrid1, QStringLiteral("CARINO"), 6);
        w->B1->trigger();
        QCOMPARE(gorulenCari, 6);
        QVERIFY(buyuk);
        QCOMPARE(f->sbilgi.CARINO(), 1);
    }

    // The quantity dialog of an open balance, for staff: the line's own description and the in-hand
    // quantity as the field's text.
    void bakiyeDegistirPenceresi()
    {
        QVERIFY(f);
        SenaryoKur s;
        TSonucBilgisi b;
        b.Kopyala(f->sbilgi);
        b.SetCARINO(1);
        Tbakiyesiparisler w(f.get(), &f->bagc, &b, BakiyeGirisi::CariSecimi);
        w.BakiyeAlalim();
        QVERIFY(w.cxGrid2->SatirSayisi() > 0);
        // A line without a description of its own, and one with.
        w.cxGrid2->OdakSatirAyarla(0);
        const int hat = w.cxGrid2->OdakDeger(QStringLiteral("STOKHAR_NO")).toInt();
        for (const QString& aciklama : {QString(), QStringLiteral("Acil, kapıda teslim")}) {
            sunucu->sorgu(QStringLiteral("UPDATE siparis_satir SET aciklama = '%1' WHERE id = %2").arg(aciklama).arg(hat));
            w.BakiyeAlalim();
            QVERIFY(odakla(w.cxGrid2, QStringLiteral("STOKHAR_NO"), hat) >= 0);
            const QVariant eldeki = w.cxGrid2->OdakDeger(QStringLiteral("ELDEKI"));
            QVERIFY(!eldeki.isNull());
            QString adi, elimizde;
            s->cevaplar = {mrYes};
            s->pencereler[QStringLiteral("Tbakiyedegistir")] = [&](QDialog& d) {
                auto& g = static_cast<Tbakiyedegistir&>(d);
                adi = g.adi->text();
                elimizde = g.elimizde->text();
                return int(QDialog::Rejected);
            };
            w.B2Click();
            QCOMPARE(adi, aciklama);
            QCOMPARE(elimizde, GenelSayiMetni(eldeki.toDouble()));
        }
    }

    // The three reports: stored by the name rule, real PDFs, opened on the desktop.
    void raporlar()
    {
        QVERIFY(f);
        SenaryoKur s;
        QDate ilk;
        bool ikinciGorunur = true;
        s->pencereler[QStringLiteral("Ttarihsec")] = [&](QDialog& d) {
            auto& t = static_cast<Ttarihsec&>(d);
            ikinciGorunur = !t.DateTimePicker2->isHidden();
            t.DateTimePicker1->setDate(QDate::currentDate().addYears(-1));
            ilk = t.DateTimePicker1->date();
            return int(QDialog::Accepted);
        };
        auto w = pencere();
        w->CariAraListele();
        odakla(w->cxGrid1, QStringLiteral("CARINO"), 6);
        const QString dizin = belgeler.path();
        QString metin;

        // The bar of the report's transfer hears the bytes on the network thread: forward only, up to 100.
        QList<int> ilerleme;
        AlimGostergesi::Gozlemci([&](int y) { ilerleme << y; });
        w->C1->trigger();
        AlimGostergesi::Gozlemci({});
        QVERIFY(!ilerleme.isEmpty());
        QCOMPARE(ilerleme.last(), 100);
        QVERIFY2(std::is_sorted(ilerleme.begin(), ilerleme.end()) && std::adjacent_find(ilerleme.begin(), ilerleme.end()) == ilerleme.end(),
                 qPrintable(QDebug::toString(ilerleme)));
        QVERIFY(!ikinciGorunur);
        QVERIFY(PdfGecerli(dizin + QStringLiteral("/rapor12.pdf"), &metin));
        QVERIFY2(metin.contains(QStringLiteral("Cari Özeti")) && metin.contains(QStringLiteral("TOPLAM")), qPrintable(metin));
        QCOMPARE(s->acilanlar.last(), QUrl::fromLocalFile(dizin + QStringLiteral("/rapor12.pdf")));

        // The focused customer (6), not the session's own (DEMO, 1): 7 + 6.
        w->CariAlSatTablosuSatcl1->trigger();
        QVERIFY(ikinciGorunur);
        QVERIFY(!QFile::exists(dizin + QStringLiteral("/rapor8.pdf")));
        QVERIFY(PdfGecerli(dizin + QStringLiteral("/rapor13.pdf"), &metin));
        QVERIFY2(metin.contains(tek(QStringLiteral("SELECT adi FROM cari WHERE id = 6")).toString()), qPrintable(metin));
        QVERIFY2(!metin.contains(QStringLiteral("DEMO OTOMOTİV")), qPrintable(metin));
        QVERIFY2(metin.contains(ilk.toString(QStringLiteral("dd.MM.yyyy"))), qPrintable(metin));

        // Type 1 sends his own user name; the server lists his customers under his own name.
        w->CariTopluAlacakVadeleri1->trigger();
        QVERIFY(PdfGecerli(dizin + QStringLiteral("/rapor6.pdf"), &metin));
        QVERIFY2(metin.contains(QStringLiteral("Kemal Aydın")), qPrintable(metin));
        QVERIFY2(!metin.contains(tek(QStringLiteral("SELECT adi FROM cari WHERE id = 2")).toString()), qPrintable(metin));
        QCOMPARE(s->acilanlar.size(), 3);

        // A cancelled date dialog sends nothing: the old file stays, nothing opens.
        s->pencereler[QStringLiteral("Ttarihsec")] = [](QDialog&) { return int(QDialog::Rejected); };
        w->C1->trigger();
        QVERIFY(QFile::exists(dizin + QStringLiteral("/rapor12.pdf")));
        QCOMPARE(s->acilanlar.size(), 3);

        // Another representative's customer: the server refuses, the old file is gone and nothing opens.
        {
            QFile eski(dizin + QStringLiteral("/rapor8.pdf"));
            QVERIFY(eski.open(QIODevice::WriteOnly));
        }
        RaporAc(f->bagc, f->sbilgi, {6, 2, QStringLiteral("x"), false}, QDate::currentDate(), QDate::currentDate());
        QVERIFY(!QFile::exists(dizin + QStringLiteral("/rapor8.pdf")));
        QCOMPARE(s->acilanlar.size(), 3);
        QVERIFY(s->gorulen.isEmpty());
    }

    // The server decides by the credential's account: type 1 keeps to his customers even when his record
    // claims type 2 or names the type-2 account.
    void sunucuKisiti()
    {
        QVERIFY(f);
        auto sayi = [this](int hesap, int tip) {
            TSonucBilgisi b;
            b.Kopyala(f->sbilgi);
            b.SetSirano(hesap);
            b.SetMusteriTipi(tip);
            int n = -1;
            f->bagc.Open();
            {
                TServerMethods1Client p(&f->bagc);
                if (protocol::RowSet* rs = p.CariAra(SbKopya(b), QString())) n = int(rs->rows.size());
            }
            f->bagc.Close();
            return n;
        };
        const int ben = f->sbilgi.Sirano();
        const int bolge = tek(QStringLiteral("SELECT id FROM hesap WHERE musteritipi = 2")).toInt();
        QVERIFY(bolge > 0);
        QCOMPARE(sayi(ben, 1), 3);
        QCOMPARE(sayi(ben, 2), 3);
        QCOMPARE(sayi(bolge, 2), 3);
    }

    // A regional manager (type 2, every customer) logs in for DEMO and picks another representative's
    // customer: the header names that customer's representative.
    void bolgeMuduru()
    {
        QVERIFY(mivotest::HesapKaydet(*sunucu, {.bilgisayar = QStringLiteral("TEST-PC-BOLGE"), .kullanici = QStringLiteral("BOLGE2"), .tip = 2}));
        f.reset();
        SenaryoKur s;
        mivotest::TemsilciGirisiBetikle(*s.s, QStringLiteral("TEST-PC-BOLGE"));
        senaryoyaBagla(*s.s);
        auto sec = [this](int carino) {
            seccari = [carino](Tseccari& w) {
                w.CariAraListele();
                odakla(w.cxGrid1, QStringLiteral("CARINO"), carino);
                w.Button1->click();
                return w.result();
            };
        };
        auto temsilciSatiri = [this](int carino) {
            const QString sql = QStringLiteral("SELECT sa.%1 FROM cari c JOIN satici sa ON sa.id = c.satici_id WHERE c.id = %2");
            return tek(sql.arg(QStringLiteral("adi")).arg(carino)).toString() + QStringLiteral(" Telefonu: ")
                   + tek(sql.arg(QStringLiteral("telefon")).arg(carino)).toString() + QStringLiteral(" email: ")
                   + tek(sql.arg(QStringLiteral("mail")).arg(carino)).toString();
        };
        sec(1);
        f = std::make_unique<TForm1>();
        QVERIFY(mivotest::AnaPencereyiBaslat(*f));
        QCOMPARE(f->sbilgi.CARINO(), 1);
        QCOMPARE(f->saticilbl->text(), temsilciSatiri(1));

        // Customer 2 belongs to another representative.
        const QString ikinci = temsilciSatiri(2);
        QVERIFY(!ikinci.startsWith(tek(QStringLiteral("SELECT adi FROM satici WHERE id = 1")).toString()));
        sec(2);
        f->musteritus->click();
        QCOMPARE(f->sbilgi.CARINO(), 2);
        QCOMPARE(f->saticilbl->text(), ikinci);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QVERIFY(bitisler.isEmpty());
    }

    // The regional manager, working for customer 2, asks for the purchase and sales table of the focused
    // customer 3: rapor10.pdf, headed with 3 and its representative.
    void bolgeOdaktakiCariyeTablo()
    {
        QVERIFY(f && f->sbilgi.CARINO() == 2);
        SenaryoKur s;
        auto w = raporPenceresi(*s.s);
        QVERIFY(odakla(w->cxGrid1, QStringLiteral("CARINO"), 3) >= 0);
        const QString satici = w->cxGrid1->OdakDeger(QStringLiteral("SATICISI")).toString();
        w->CariAlSatTablosuSatcl1->trigger();
        const QString dizin = belgeler.path();
        QString metin;
        QVERIFY(!QFile::exists(dizin + QStringLiteral("/rapor9.pdf")));
        QVERIFY(PdfGecerli(dizin + QStringLiteral("/rapor10.pdf"), &metin));
        metin.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QVERIFY2(metin.contains(QStringLiteral("Cari: %1 - %2").arg(tek(QStringLiteral("SELECT kod FROM cari WHERE id = 3")).toString(),
                                                                  tek(QStringLiteral("SELECT adi FROM cari WHERE id = 3")).toString())),
                 qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Temsilci: ") + satici), qPrintable(metin));
        QVERIFY2(!metin.contains(QStringLiteral("VELMOR BÖLGE")), qPrintable(metin));
    }

    // Issue 38: "Cari Seçimi" lists the customers in Turkish alphabetical order (Ç after C, İ after I,
    // Ö after O, Ş after S, Ü after U), not with them after Z.
    void cariSecimiTurkceSira()
    {
        QVERIFY(f && f->sbilgi.MusteriTipi() == 2);
        const QStringList sirali = {QStringLiteral("CAN OTO38"), QStringLiteral("ÇAĞ OTO38"), QStringLiteral("IŞIK OTO38"),
                                    QStringLiteral("İPEK OTO38"), QStringLiteral("OK OTO38"), QStringLiteral("ÖZ OTO38"),
                                    QStringLiteral("ŞEN OTO38"), QStringLiteral("ÜNAL OTO38"), QStringLiteral("ZİRVE OTO38")};
        for (const QString& k : {sirali[8], sirali[5], sirali[1], sirali[6], sirali[7], sirali[3], sirali[0], sirali[4], sirali[2]})
            QVERIFY(mivotest::CariAktar(*sunucu, k));
        SenaryoKur s;
        auto w = pencere();
        w->CariAraListele();
        QStringList gorunen;
        for (int i = 0; i < w->cxGrid1->SatirSayisi(); ++i) {
            const QString a = w->cxGrid1->Deger(i, QStringLiteral("CARIADI")).toString();
            if (a.endsWith(QLatin1String("OTO38"))) gorunen << a;
        }
        QCOMPARE(gorunen, sirali);
    }

    // The due dates of every customer (the regional manager sends "."), over more than one page: a
    // customer with a long code and a long name, and enough customers of another representative to
    // fill a page. Then a desktop without a PDF viewer.
    void bolgeRaporDuzeni()
    {
        QVERIFY(f && f->sbilgi.MusteriTipi() == 2);
        SenaryoKur s;
        auto w = raporPenceresi(*s.s);
        const QString dizin = belgeler.path();
        sunucu->sorgu(QStringLiteral("INSERT INTO cari (id, kod, adi, satici_id, vade) VALUES (500, 'DMR-0001-UZUN-CARI-KODU-XYZ', "
                                     "'DEMİR OTOMOTİV YEDEK PARÇA SANAYİ VE TİCARET LİMİTED ŞİRKETİ KADIKÖY ŞUBESİ', 1, 30)"));
        sunucu->sorgu(QStringLiteral("INSERT INTO cari_hareket (cari_id, tarih, turadi, borc) VALUES (500, '2020-01-02', 'Fatura', 1000)"));
        for (int i = 1; i <= 60; ++i) {
            sunucu->sorgu(QStringLiteral("INSERT INTO cari (id, kod, adi, satici_id) VALUES (%1, 'YP-%2', 'YEDEK PARÇA %2', 3)")
                              .arg(500 + i).arg(i, 3, 10, QLatin1Char('0')));
            sunucu->sorgu(QStringLiteral("INSERT INTO cari_hareket (cari_id, tarih, turadi, borc) VALUES (%1, '2020-01-02', 'Fatura', 100)")
                              .arg(500 + i));
        }
        w->CariTopluAlacakVadeleri1->trigger();
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dizin + QStringLiteral("/rapor6.pdf"), QStringLiteral("-")});
        QVERIFY(t.waitForFinished(20000));
        const QString hepsi = QString::fromUtf8(t.readAllStandardOutput());
        QStringList sayfalar = hepsi.split(QLatin1Char('\f'));
        while (!sayfalar.isEmpty() && sayfalar.last().trimmed().isEmpty()) sayfalar.removeLast();
        QVERIFY2(sayfalar.size() >= 2, qPrintable(hepsi));
        for (int i = 0; i < sayfalar.size(); ++i) {
            const QString& sf = sayfalar[i];
            QVERIFY2(sf.contains(QStringLiteral("Cari Toplu Alacak Vadeleri")) && sf.contains(QStringLiteral("Cari Adı"))
                         && sf.contains(QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(sayfalar.size())),
                     qPrintable(sf));
        }
        QVERIFY2(!hepsi.contains(QChar(0x2026)), qPrintable(hepsi));   // nothing cut short
        QVERIFY2(hepsi.contains(QStringLiteral("DMR-0001-UZUN-CARI-KODU-XYZ")), qPrintable(hepsi));
        for (const char* kelime : {"KADIKÖY", "ŞUBESİ", "LİMİTED"}) QVERIFY2(hepsi.contains(QString::fromUtf8(kelime)), kelime);
        // Turkish order: "DEMİR" before "DEMO"; the representatives in order, each with a subtotal.
        QVERIFY(hepsi.indexOf(QStringLiteral("DEMİR OTOMOTİV")) >= 0);
        QVERIFY2(hepsi.indexOf(QStringLiteral("DEMİR OTOMOTİV")) < hepsi.indexOf(QStringLiteral("DEMO OTOMOTİV")), qPrintable(hepsi));
        QVERIFY2(hepsi.indexOf(QStringLiteral("Temsilci: Kemal Aydın")) < hepsi.indexOf(QStringLiteral("Temsilci: Murat Şahin")),
                 qPrintable(hepsi));
        for (const char* ad : {"Kemal Aydın", "Murat Şahin"})
            QVERIFY2(hepsi.contains(QStringLiteral("Ara Toplam (%1)").arg(QString::fromUtf8(ad))), qPrintable(hepsi));
        QVERIFY2(hepsi.indexOf(QStringLiteral("Ara Toplam (Kemal Aydın)")) < hepsi.indexOf(QStringLiteral("Temsilci: Murat Şahin")),
                 qPrintable(hepsi));
        QVERIFY(s->gorulen.isEmpty());

        // A desktop that cannot open the PDF: the user is told where it was saved.
        s->masaustuAcilir = false;
        w->CariTopluAlacakVadeleri1->trigger();
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Rapor kaydedildi: ") + QDir::toNativeSeparators(dizin + QStringLiteral("/rapor6.pdf"))});
        QVERIFY(bitisler.isEmpty());
    }
};

QTEST_MAIN(TstTemsilci)
#include "tst_temsilci.moc"
