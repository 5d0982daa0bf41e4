// The order's number and its printable form, availability before the basket, and a representative's
// customer's overdue balance: against a live server, through the real windows.
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "account/siparisdip.h"
#include "app/anaform.h"
#include "basket/onaysip.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/hizlisiparis.h"
#include "catalogue/sepeteekle.h"
#include "catalogue/stokayarinti.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/ortak.h"
#include "core/yuvarla.h"
#include "salesrep/seccari.h"
#include "server/servermethods.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"
#include "vadelicari.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {
// The customer account used by ProgramiBaslat.
const char* kMusteri = "TEST-PC-SIPARIS40";
// The representative's account, created in temsilciVadesi.
const char* kTemsilci = "TEST-PC-TEMSILCI40";

// pdftotext writes the PDF's text to standard output ("-"). -layout keeps each label on the same
// line as its amount, which the regular expressions in numaraVeBelge need. An empty string comes
// back when it does not finish within 30 seconds.
QString pdfMetni(const QString& yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// One server and one main window serve every slot. The documents folder points at belgeler, so
// saved PDFs land in a temporary folder that goes with the object.
class TstSiparisEk : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;
    QTemporaryDir belgeler;

    // The first column of the first row, or an invalid QVariant when the query returns no row.
    QVariant tek(const QString& sql) { return sunucu->sorgu(sql).value(0).value(0); }

    // A line into the logged-in customer's basket as the quantity dialog sends it.
    void sepeteKoy(TForm1& w, int stokno, double miktar)
    {
        // The client lives in its own block, so it is gone before the connection closes. The
        // server must answer 1 for the line to count as added.
        w.bagc.Open();
        {
            TServerMethods1Client p(&w.bagc);
            QCOMPARE(p.SepetEkle(SbKopya(w.sbilgi), w.sbilgi.CARINO(), stokno, QString(), QString(), miktar, 20, 0, 0,
                                 w.sbilgi.Sirano(), 0),
                     1);
        }
        w.bagc.Close();
    }

    // The basket tab shown, its choices made: ready for "Gönder".
    TSepetSayfasi* gondermeyeHazir(TForm1& w)
    {
        TSepetSayfasi* p = w.sepetSayfasi;
        w.sPageControl1->SetActivePage(w.ssepet);
        // Up to 20 seconds are allowed for the basket tab's background loading. A cargo kind is
        // picked only when none is chosen. The company is set to item 1, because the blank item 0
        // is refused.
        QTest::qWaitFor([] { return ArkaPlanSayisi() == 0; }, 20000);
        if (p->boxkargo->ItemIndex() < 0) p->boxkargo->Dugme(0)->click();
        p->kargocombo->setCurrentIndex(1);
        return p;
    }

    // The customer's wire answer for one stock code.
    QVariantMap stokSatiri(TForm1& w, const QString& kod)
    {
        QVariantMap m;
        w.bagc.Open();
        {
            TServerMethods1Client p(&w.bagc);
            // A null result leaves the map empty. Only the row whose FINISHKOD equals the code is
            // copied, since a search can return several.
            if (const protocol::RowSet* rs = p.StokAraMivo(kod, SbKopya(w.sbilgi)))
                for (const auto& r : rs->rows) {
                    if (r.value(rs->columnIndex(u"FINISHKOD")).toString() != kod) continue;
                    // Every column is copied, even null ones, so a column that is present but
                    // empty can be told apart from a missing one.
                    for (const auto& c : rs->columns) m.insert(c.name, r.value(rs->columnIndex(c.name)));
                }
        }
        w.bagc.Close();
        return m;
    }

private slots:
    void initTestCase()
    {
        QString vt;
        // PostgreSQL is used only when MIVO_DEALER_VT is "pg". If no such database can be made,
        // the whole case is skipped.
        if (qEnvironmentVariable("MIVO_DEALER_VT") == QLatin1String("pg")) {
            vt = mivotest::yeniPostgresVeritabani(QStringLiteral("siparisek"));
            if (vt.isEmpty()) QSKIP("no PostgreSQL for the tests (MIVO_TEST_PG)");
        }
        QVERIFY(mivotest::ProgramiBaslat(sunucu, f, {.hesap = {.bilgisayar = QString::fromLatin1(kMusteri)}, .stoklar = 300,
                                                     .cariler = 10, .veritabani = vt}));
        KlasorKaynaklari k = LinuxKlasorKaynaklari();
        const QString yol = belgeler.path();
        // The documents folder now resolves to the temporary folder. cleanupTestCase puts the
        // Linux defaults back.
        k.belgeler = [yol] { return yol; };
        KlasorKaynaklariKur(k);
    }

    void cleanupTestCase()
    {
        mivotest::ProgramiKapat(f);
        KlasorKaynaklariKur(LinuxKlasorKaynaklari());
    }

    // After "Gönder" the message names the stored order; "Yazdır / PDF" in the same box saves the order's
    // PDF, whose lines and totals are the order's as the detail window shows them.
    void numaraVeBelge()
    {
        // These are active stocks with at least 50 on hand, so no availability question interrupts
        // the send.
        const auto stoklar = sunucu->sorgu(QStringLiteral("SELECT id, kod FROM stok WHERE durum = 1 AND kalan >= 50 ORDER BY id LIMIT 2"));
        QCOMPARE(stoklar.size(), 2);
        // The seeded basket goes first, so the order holds exactly these lines.
        f->bagc.Open();
        {
            TServerMethods1Client p(&f->bagc);
            // The server-side basket is emptied first, so the order holds only the two lines added
            // below.
            p.SepetHepsiniSil(SbKopya(f->sbilgi));
        }
        f->bagc.Close();
        sepeteKoy(*f, stoklar[0][0].toInt(), 3);
        sepeteKoy(*f, stoklar[1][0].toInt(), 7);
        TSepetSayfasi* p = gondermeyeHazir(*f);
        p->aciklamagir->setPlainText(QStringLiteral("Öğleden önce teslim"));
        SenaryoKur s;
        s->pencereler[QStringLiteral("ONAYSIP")] = [](QDialog&) { return int(QDialog::Accepted); };
        QString ekDugme;
        // Only the "sent" message is answered with its extra button. The button's caption is
        // recorded to check that the extra choice is offered.
        s->kural = [&](const DiyalogIstegi& i) {
            if (!i.metin.startsWith(QStringLiteral("Siparişiniz Gönderildi !"))) return -1;
            ekDugme = i.ekDugme;
            return int(mrEk);
        };
        p->Button1Click();
        const int no = tek(QStringLiteral("SELECT MAX(id) FROM siparis")).toInt();
        QVERIFY(no > 0);
        QCOMPARE(s->metinler().value(0), QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: %1").arg(no));
        QCOMPARE(ekDugme, QStringLiteral("Yazdır / PDF"));
        // Choosing the extra button saves the PDF as siparis<number>.pdf in the documents folder
        // and opens it. The first opened URL must be that file.
        const QString yol = belgeler.filePath(QStringLiteral("siparis%1.pdf").arg(no));
        QVERIFY(QFile::exists(yol));
        QCOMPARE(s->acilanlar.value(0), QUrl::fromLocalFile(yol));

        // The detail window: the number in its title, the totals the PDF must carry.
        QString baslik, genel, vergi, ara;
        bool yazdirVar = false;
        s->pencereler[QStringLiteral("Tayrinti_siparis")] = [&](QDialog& d) {
            auto& w = static_cast<Tayrinti_siparis&>(d);
            baslik = w.windowTitle();
            genel = w.dip->geneltoplaml->text();
            vergi = w.dip->vergil->text();
            ara = w.dip->nettutarl->text();
            // yazdir is tested for null before its visibility is read.
            yazdirVar = w.yazdir && w.yazdir->isVisibleTo(&w);
            return int(QDialog::Rejected);
        };
        SiparisiIncele(f->baglam, f.get(), no);
        QVERIFY(baslik.contains(QStringLiteral("Sipariş No: %1").arg(no)));
        QVERIFY(yazdirVar);

        const QString metin = pdfMetni(yol);
        QVERIFY2(!metin.isEmpty(), "pdftotext read nothing");
        QVERIFY(metin.contains(QStringLiteral("Sipariş No: %1").arg(no)));
        QVERIFY(metin.contains(QStringLiteral("Öğleden önce teslim")));
        QVERIFY(metin.contains(tek(QStringLiteral("SELECT adi FROM kargo_firma WHERE id = (SELECT kargo_firma_id FROM siparis WHERE id = %1)").arg(no)).toString()));
        for (const auto& st : stoklar) QVERIFY2(metin.contains(st[1].toString()), qPrintable(st[1].toString()));
        // Amounts are printed the Turkish way whatever the desktop's locale; the window shows the user's.
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        // Text shown in the user's locale is parsed, then written the Turkish way with two
        // decimals. For example, 12.5 becomes "12,50", which is the form the PDF prints.
        const auto trMetni = [&](const QString& ekran) { return tr.toString(QLocale().toDouble(ekran), 'f', 2); };
        QVERIFY2(metin.contains(QRegularExpression(QStringLiteral("Genel Toplam:\\s+") + QRegularExpression::escape(trMetni(genel)))),
                 qPrintable(genel + QStringLiteral(" / ") + metin));
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("Vergi:\\s+") + QRegularExpression::escape(trMetni(vergi)))));
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("Ara Toplam:\\s+") + QRegularExpression::escape(trMetni(ara)))));

        // Another customer's order is refused, and nothing is written.
        f->bagc.Open();
        bool reddedildi = false;
        try {
            TServerMethods1Client k(&f->bagc);
            qint64 boy = 0;
            // The lowest order id belonging to any other customer is requested under this
            // customer's number. The server must throw instead of returning a PDF.
            const int baska = tek(QStringLiteral("SELECT MIN(id) FROM siparis WHERE cari_id <> %1").arg(f->sbilgi.CARINO())).toInt();
            k.SiparisPdfVer(f->sbilgi.CARINO(), baska, boy);
        } catch (const std::exception&) {
            reddedildi = true;
        }
        f->bagc.Close();
        QVERIFY(reddedildi);
    }

    // The band the server gives for a stock, by its status, what is on hand and its supply time; the
    // customer's answer never carries the figure.
    void bantlar_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<double>("kalan");
        QTest::addColumn<int>("tedarik");
        QTest::addColumn<QString>("bant");
        // Active with 50 on hand gives "Stokta". Active with 5 gives "Az".
        QTest::newRow("bol") << 1 << 50.0 << 0 << QStringLiteral("Stokta");
        QTest::newRow("az") << 1 << 5.0 << 0 << QStringLiteral("Az");
        // With status 0, a stock reads "Yok" even with 50 on hand.
        QTest::newRow("durum yok") << 0 << 50.0 << 0 << QStringLiteral("Yok");
        QTest::newRow("bitmiş") << 1 << 0.0 << 0 << QStringLiteral("Yok");
        // Status 5 with 12 supply days reports those days instead of a stock band.
        QTest::newRow("tedarikte") << 5 << 0.0 << 12 << QStringLiteral("Tedarik: 12 gün");
    }
    void bantlar()
    {
        QFETCH(int, durum);
        QFETCH(double, kalan);
        QFETCH(int, tedarik);
        QFETCH(QString, bant);
        // Every data row rewrites the same stock, the one with the highest id.
        const QString kod = tek(QStringLiteral("SELECT kod FROM stok ORDER BY id DESC LIMIT 1")).toString();
        sunucu->sorgu(QStringLiteral("UPDATE stok SET durum = %1, kalan = %2, tedarikgun = %3 WHERE kod = '%4'")
                          .arg(durum).arg(kalan).arg(tedarik).arg(kod));
        const QVariantMap r = stokSatiri(*f, kod);
        QCOMPARE(r.value(QStringLiteral("STOKBANDI")).toString(), bant);
        QVERIFY(r.contains(QStringLiteral("KALAN")));
        // KALAN is in the answer but null, so the amount on hand never reaches the customer.
        QVERIFY(r.value(QStringLiteral("KALAN")).isNull());
    }

    // A stock that says "Yok" asks before the basket: "Hayır" adds nothing, "Evet" adds it, marked.
    void yokStokSorar()
    {
        // The stock must not be in the basket yet, otherwise the counts below would include an
        // older line.
        const auto st = sunucu->sorgu(QStringLiteral("SELECT id, kod FROM stok WHERE id NOT IN (SELECT stok_id FROM sepet) "
                                                     "ORDER BY id LIMIT 1"));
        QCOMPARE(st.size(), 1);
        const int stokno = st[0][0].toInt();
        sunucu->sorgu(QStringLiteral("UPDATE stok SET durum = 0, kalan = 0, tedarikgun = 0 WHERE id = %1").arg(stokno));
        TMemTable t;
        f->bagc.Open();
        {
            TServerMethods1Client p(&f->bagc);
            // The search answer is loaded into a local table. StokSepeteEkle adds from that table,
            // without the stock list window.
            RowSetYukle(t, *p.StokAraMivo(st[0][1].toString(), SbKopya(f->sbilgi)));
        }
        f->bagc.Close();
        QVERIFY(t.Locate(u"STOK_STOKNO", stokno));
        const auto sepettekiler = [&] {
            return tek(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE stok_id = %1").arg(stokno)).toInt();
        };
        // "No" runs first, then "Yes". Each pass gets a fresh scenario with one queued answer, and
        // the dialog sets quantity 2 and accepts.
        for (const int cevap : {int(mrNo), int(mrYes)}) {
            SenaryoKur s;
            s->pencereler[QStringLiteral("Tstokayarinti")] = [](QDialog& d) {
                static_cast<Tstokayarinti&>(d).adet->setValue(2);
                return int(QDialog::Accepted);
            };
            s->cevaplar = {cevap};
            StokSepeteEkle(f->baglam, t, stokno);
            QCOMPARE(s->gorulen.size(), 1);
            QVERIFY(s->gorulen[0].metin.startsWith(QStringLiteral("Bu üründen stokta istenen miktar yok; siparişiniz tedarik süresine bağlıdır.")));
            QVERIFY(s->gorulen[0].metin.contains(QStringLiteral("(Yok)")));
            // After "No" there is no basket line. After "Yes" there is exactly one.
            QCOMPARE(sepettekiler(), cevap == mrYes ? 1 : 0);
        }
        // The basket marks the line.
        TSepetSayfasi* p = f->sepetSayfasi;
        QVERIFY(p->Tablo().Locate(u"STOKNO", stokno));
        // The added line carries STOKUYARI 1 and its "Yok" band, and the basket grid shows the
        // warning column.
        QCOMPARE(p->Tablo().AsInteger(u"STOKUYARI"), 1);
        QCOMPARE(p->Tablo().AsString(u"STOKBANDI"), QStringLiteral("Yok"));
        QVERIFY(p->cxGrid2->KolonGorunurMu(QStringLiteral("STOKUYARI")));
        // A stock with enough on hand goes in without a word.
        const int bol = tek(QStringLiteral("SELECT id FROM stok WHERE durum = 1 AND kalan >= 50 AND id NOT IN (SELECT stok_id FROM sepet) ORDER BY id LIMIT 1")).toInt();
        QVERIFY(bol > 0);
        SenaryoKur s;
        // A stock active with at least 50 on hand, asked for 3, returns true and raises no
        // message.
        QVERIFY(StokUygunlukOnayi(f->baglam, {{bol, 3, QStringLiteral("bol")}}));
        QVERIFY(s->gorulen.isEmpty());
    }

    // The quick order asks the same before its lines go in: "Hayır" keeps them in the list, "Evet" sends them.
    void hizliSiparisSorar()
    {
        // OFFSET 3 skips the highest ids, one of which bantlar rewrote.
        const auto st = sunucu->sorgu(QStringLiteral("SELECT id, barkod FROM stok WHERE id NOT IN (SELECT stok_id FROM sepet) "
                                                     "ORDER BY id DESC LIMIT 1 OFFSET 3"));
        QCOMPARE(st.size(), 1);
        const int stokno = st[0][0].toInt();
        // 4 on hand for an active stock gives the band "Az". The 6 pasted below exceeds it.
        sunucu->sorgu(QStringLiteral("UPDATE stok SET durum = 1, kalan = 4, tedarikgun = 0 WHERE id = %1").arg(stokno));
        SenaryoKur s;
        QList<int> kalanlar;
        QStringList sorular;
        // The first availability question is answered No and the second Yes. Questions about
        // anything else get -1.
        s->kural = [&](const DiyalogIstegi& i) {
            if (!i.metin.contains(QStringLiteral("tedarik süresine"))) return -1;
            sorular << i.metin;
            return sorular.size() == 1 ? int(mrNo) : int(mrYes);
        };
        s->pencereler[QStringLiteral("hizlisiparis")] = [&](QDialog& d) {
            auto& w = static_cast<Thizlisiparis&>(d);
            // A pasted line holds the barcode and the quantity, separated by a tab.
            w.yapistir->setPlainText(QStringLiteral("%1\t6\n").arg(st[0][1].toString()));
            QTest::mouseClick(w.eslestir, Qt::LeftButton);
            // After the first click, refused, the one row stays in the list. After the second,
            // accepted, none is left.
            for (int n = 0; n < 2; ++n) {
                QTest::mouseClick(w.sepeteekle, Qt::LeftButton);
                kalanlar << w.SatirSayisi();
            }
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(f->sepetSayfasi->hizlisiparis, Qt::LeftButton);
        QCOMPARE(sorular.size(), 2);
        QVERIFY(sorular[0].contains(QStringLiteral("(Az)")));   // 4 on hand, 6 asked: the band, not the figure
        QVERIFY(!sorular[0].contains(QStringLiteral(" 4 ")));
        QCOMPARE(kalanlar, (QList<int>{1, 0}));
        // The basket line carries the full 6 that was asked for, not the 4 on hand.
        QCOMPARE(tek(QStringLiteral("SELECT miktar FROM sepet WHERE stok_id = %1").arg(stokno)).toDouble(), 6.0);
    }

    // A representative: the picked customer's overdue amount in the header, red; the confirmation repeats it
    // and, over the limit set by import customers, asks once more: "Hayır" sends nothing.
    void temsilciVadesi()
    {
        // The customer is created with a vade limit of 500, as the next line checks.
        const int carino = mivotest::VadeliCariKur(*sunucu, QStringLiteral("VADE40 OTO"));
        QVERIFY(carino > 0);
        QCOMPARE(tek(QStringLiteral("SELECT vadelimit FROM cari WHERE id = %1").arg(carino)).toDouble(), 500.0);

        // Account type 1 is logged in through the representative's login script, which then picks
        // the customer just created.
        const mivotest::TestHesabi temsilci{.bilgisayar = QString::fromLatin1(kTemsilci), .kullanici = QStringLiteral("KEMAL"), .tip = 1};
        QVERIFY(mivotest::HesapKaydet(*sunucu, temsilci));
        SenaryoKur s;
        mivotest::TemsilciGirisiBetikle(*s.s, temsilci.bilgisayar);
        s->pencereler[QStringLiteral("Tseccari")] = mivotest::CariSecimi(carino);
        auto r = std::make_unique<TForm1>();
        QVERIFY(mivotest::AnaPencereyiBaslat(*r));
        QCOMPARE(r->sbilgi.CARINO(), carino);
        QTRY_VERIFY(r->carivadelbl->isVisibleTo(r.get()));
        // The header shows the overdue 1000 and the 30-day term.
        QCOMPARE(r->carivadelbl->text(), QStringLiteral("Vadesi Geçen: %1 TL  Vade: 30 gün").arg(TutarMetni(1000)));
        QVERIFY(r->carivadelbl->styleSheet().contains(QStringLiteral("rgb(200, 0, 0)")));

        // The order for him: the confirmation repeats the figure, then the question over the limit.
        const auto st = sunucu->sorgu(QStringLiteral("SELECT id FROM stok WHERE durum = 1 AND kalan >= 50 ORDER BY id LIMIT 1"));
        sepeteKoy(*r, st[0][0].toInt(), 1);
        TSepetSayfasi* p = gondermeyeHazir(*r);
        QString onayVade;
        s->pencereler[QStringLiteral("ONAYSIP")] = [&](QDialog& d) {
            onayVade = static_cast<TONAYSIP&>(d).vadeuyari->text();
            return int(QDialog::Accepted);
        };
        s->temizle();
        // The one queued "No" answers the over-limit question, so the order count must not move.
        s->cevaplar = {int(mrNo)};
        const int once = tek(QStringLiteral("SELECT COUNT(*) FROM siparis WHERE cari_id = %1").arg(carino)).toInt();
        p->Button1Click();
        // The confirmation's overdue text must equal the header label word for word.
        QCOMPARE(onayVade, r->carivadelbl->text());
        QCOMPARE(s->gorulen.size(), 1);
        QVERIFY(s->gorulen[0].metin.contains(QStringLiteral("vade limitini")));
        QVERIFY(s->gorulen[0].metin.contains(TutarMetni(500)));
        QCOMPARE(tek(QStringLiteral("SELECT COUNT(*) FROM siparis WHERE cari_id = %1").arg(carino)).toInt(), once);
        // "Evet" sends it.
        s->temizle();
        // "Yes" answers the limit question and "Ok" answers the "sent" message, after which one
        // more order exists for this customer.
        s->cevaplar = {int(mrYes), int(mrOk)};
        p->Button1Click();
        QCOMPARE(tek(QStringLiteral("SELECT COUNT(*) FROM siparis WHERE cari_id = %1").arg(carino)).toInt(), once + 1);
        // The representative's window is closed before the customer's own window opens.
        r.reset();

        // The customer himself reads the same figure on "Cari Ekstre".
        const mivotest::TestHesabi musteri{.bilgisayar = QStringLiteral("TEST-PC-VADE40"), .kullanici = QStringLiteral("YILDIZ"),
                                           .cariKod = QStringLiteral("VADE40")};
        QVERIFY(mivotest::HesapKaydet(*sunucu, musteri));
        SenaryoKur m2;
        auto w = mivotest::AnaPencereAc(musteri);
        QVERIFY(w);
        // A customer's own window keeps the header label hidden. The same figure appears on the
        // statement tab instead.
        QVERIFY(w->carivadelbl->isHidden());   // the header figure is a representative's
        w->sPageControl1->SetActivePage(w->sccariekstre);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QCOMPARE(w->cariEkstre->vadelbl->text(), QStringLiteral("Vadesi Geçen: %1 TL  Vade: 30 gün").arg(TutarMetni(1000)));
        QVERIFY(w->cariEkstre->vadelbl->isVisibleTo(w.get()));
    }
};

QTEST_MAIN(TstSiparisEk)
#include "tst_siparisek.moc"
