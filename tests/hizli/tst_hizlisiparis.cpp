// Quick order and reorder against a live server: matching by every kind of code, the
// one-transaction rule, today's prices on a reorder, other customers' orders refused,
// and the window as the counter staff use it (paste, mend, scan, send, reorder).
#include "account/oncekisiparisler.h"
#include "app/anaform.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/hizlisiparis.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/programsonu.h"
#include "server/servermethods.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#ifdef MIVO_XLSXWRITER
#include <xlsxwriter.h>
#endif

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestHesabi;
using mivotest::TestSunucu;

namespace {

const TestHesabi kHesap{.bilgisayar = QStringLiteral("TEST-PC-HIZLI"), .kullanici = QStringLiteral("DEMO"),
                        .sifre = QStringLiteral("1234"), .tip = 3, .cariKod = QStringLiteral("DEMO")};

QVariant hucre(const protocol::RowSet& rs, int satir, const char* kolon)
{
    return rs.rows.value(satir).value(rs.columnIndex(QString::fromLatin1(kolon)));
}

} // namespace

class TstHizliSiparis : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    TSQLConnection c;   // logged in as the account, for direct calls
    int carino = 0;

    QList<QVariantList> sorgu(const QString& sql) { return sunucu->sorgu(sql); }
    QVariant deger(const QString& sql) { return sorgu(sql).value(0).value(0); }

    // A write beside the server's own connection (the database runs in WAL mode).
    void yaz(const QString& sql)
    {
        const QString ad = QStringLiteral("hizli-yaz");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(sunucu->veritabani());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(ad);
    }

    std::unique_ptr<TSonucBilgisi> sb()
    {
        auto b = std::make_unique<TSonucBilgisi>();
        b->SetCARINO(carino);
        return b;
    }

    protocol::RowSet eslestir(const QStringList& kodlar)
    {
        TServerMethods1Client p(&c);
        const protocol::RowSet* rs = p.HizliEslestir(sb(), kodlar.join(QLatin1Char('\n')));
        return rs ? *rs : protocol::RowSet{};
    }
    protocol::RowSet ekle(const QString& satirlar)
    {
        TServerMethods1Client p(&c);
        const protocol::RowSet* rs = p.HizliSepeteEkle(sb(), carino, satirlar, 0);
        return rs ? *rs : protocol::RowSet{};
    }
    // stok -> (quantity, unit price) of the customer's basket.
    QMap<int, QPair<double, double>> sepet()
    {
        QMap<int, QPair<double, double>> m;
        for (const auto& r : sorgu(QStringLiteral("SELECT stok_id, miktar, birimfiyat FROM sepet WHERE cari_id = %1").arg(carino)))
            m[r[0].toInt()] = {r[1].toDouble(), r[2].toDouble()};
        return m;
    }
    void sepetiBosalt() { yaz(QStringLiteral("DELETE FROM sepet WHERE cari_id = %1").arg(carino)); }

private slots:
    void initTestCase()
    {
        KaynaklariYukle();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(sunucu = mivotest::SunucuKur({.hesap = kHesap, .stoklar = 2000, .cariler = 20}));
        QVERIFY(mivotest::OturumAc(c, *sunucu, kHesap));
        carino = deger(QStringLiteral("SELECT id FROM cari WHERE kod = 'DEMO'")).toInt();
        QVERIFY(carino > 0);
        ProgramSonuYakalayici([](int) {});
    }

    void cleanupTestCase() { ProgramSonuYakalayici({}); }

    // Barcode, finish code, OEM number and manufacturer code each find their stock, written
    // as people write them; a stronger kind wins over a weaker; a code shared by two stocks offers both.
    void eslesmeTurleri()
    {
        const auto st = sorgu(QStringLiteral("SELECT id, barkod, kod, oem1, ureticikodu FROM stok WHERE id = 77"))[0];
        const int id = st[0].toInt();
        const QString barkod = st[1].toString(), kod = st[2].toString(), oem = st[3].toString();
        QString uretici = st[4].toString();
        // Stock 78 shares 77's OEM number in oem4; stock 79 has 77's manufacturer code as its finish code.
        yaz(QStringLiteral("UPDATE stok SET oem4 = '%1' WHERE id = 78").arg(oem));
        const QString ortak = QStringLiteral("ORTAK-%1").arg(id);
        yaz(QStringLiteral("UPDATE stok SET oem2 = '%1' WHERE id IN (80, 81, 82)").arg(ortak));
        const protocol::RowSet rs = eslestir({barkod, QStringLiteral("  %1 ").arg(kod.toLower()), oem, uretici.remove(QLatin1Char(' ')),
                                             QStringLiteral("YOK-BOYLE-BIR-KOD"), QString(), ortak.toLower(),
                                             QStringLiteral("' OR 1=1 --")});
        QMultiMap<int, QPair<int, QString>> bulunan;
        for (int i = 0; i < rs.rows.size(); ++i)
            bulunan.insert(hucre(rs, i, "SATIR").toInt(), {hucre(rs, i, "STOK_STOKNO").toInt(), hucre(rs, i, "ESLESME").toString()});
        QCOMPARE(bulunan.values(0), (QList<QPair<int, QString>>{{id, QStringLiteral("Barkod")}}));
        QCOMPARE(bulunan.values(1), (QList<QPair<int, QString>>{{id, QStringLiteral("Kod")}}));
        QCOMPARE(bulunan.values(2).size(), 2);   // 77 and 78 by OEM
        QCOMPARE(bulunan.values(3).size(), 1);
        QCOMPARE(bulunan.values(3)[0].second, QStringLiteral("Üretici Kodu"));
        QVERIFY(!bulunan.contains(4) && !bulunan.contains(5) && !bulunan.contains(7));
        QCOMPARE(bulunan.values(6).size(), 3);
        // The customer's prices and the list's columns come with every row; no costs for a customer.
        for (int i = 0; i < rs.rows.size(); ++i) {
            QVERIFY(hucre(rs, i, "FIYAT").toDouble() > 0);
            QVERIFY(hucre(rs, i, "NETFIYAT").toDouble() <= hucre(rs, i, "FIYAT").toDouble());
            QCOMPARE(hucre(rs, i, "MALIYET").toString(), QString());
        }
    }

    // All lines in one transaction: an error in the middle leaves the basket as it was.
    void tekIslem()
    {
        sepetiBosalt();
        QCOMPARE(hucre(ekle(QStringLiteral("0;101;2")), 0, "SONUC").toInt(), 1);
        yaz(QStringLiteral("CREATE TRIGGER hizli_ariza BEFORE INSERT ON sepet WHEN NEW.stok_id = 103 "
                           "BEGIN SELECT RAISE(ABORT, 'deneme arızası'); END"));
        bool hata = false;
        try {
            ekle(QStringLiteral("1;101;3\n2;102;1\n3;103;1\n4;104;1"));
        } catch (const std::exception& e) {
            hata = true;
        }
        QVERIFY(hata);
        QCOMPARE(sepet(), (QMap<int, QPair<double, double>>{{101, {2, sepet().value(101).second}}}));
        yaz(QStringLiteral("DROP TRIGGER hizli_ariza"));

        // Lines that cannot go in are answered one by one; the others go in, the same stock twice adds up.
        const protocol::RowSet rs = ekle(QStringLiteral("1;101;3\n2;102;1\n3;103;1\n4;999999;1\n5;104;0\n6;102;4\n7;105;9999\n8;105;2"));
        QCOMPARE(rs.rows.size(), 8);
        QStringList sonuc;
        for (int i = 0; i < rs.rows.size(); ++i)
            sonuc << QStringLiteral("%1:%2").arg(hucre(rs, i, "SATIR").toInt()).arg(hucre(rs, i, "SONUC").toInt());
        QCOMPARE(sonuc.join(QLatin1Char(' ')), QStringLiteral("1:1 2:1 3:1 4:0 5:0 6:1 7:1 8:0"));
        QCOMPARE(hucre(rs, 3, "NEDEN").toString(), QStringLiteral("Stok bulunamadı"));
        QVERIFY(hucre(rs, 7, "NEDEN").toString().contains(QStringLiteral("10.000")));
        const auto s = sepet();
        QCOMPARE(s.value(101).first, 5.0);
        QCOMPARE(s.value(102).first, 5.0);
        QCOMPARE(s.value(103).first, 1.0);
        QCOMPARE(s.value(105).first, 9999.0);
        QVERIFY(!s.contains(104));
        QCOMPARE(int(deger(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = %1").arg(carino)).toInt()), 4);
        // A malformed line is an error, and nothing changed.
        hata = false;
        try { ekle(QStringLiteral("1;106;1\nbozuk")); } catch (const std::exception&) { hata = true; }
        QVERIFY(hata);
        QVERIFY(!sepet().contains(106));
        sepetiBosalt();
    }

    // A reorder puts every line of the order in at today's prices, not the order's.
    void bugununFiyatlariyla()
    {
        sepetiBosalt();
        const int sip = deger(QStringLiteral("SELECT s.id FROM siparis s WHERE s.cari_id = %1 AND (SELECT COUNT(*) FROM "
                                             "siparis_satir l WHERE l.siparis_id = s.id AND l.iptal = 0) >= 2 ORDER BY s.id DESC LIMIT 1")
                                  .arg(carino)).toInt();
        QVERIFY(sip > 0);
        QMap<int, double> miktarlar;
        for (const auto& r : sorgu(QStringLiteral("SELECT stok_id, miktar FROM siparis_satir WHERE siparis_id = %1 AND iptal = 0").arg(sip)))
            miktarlar[r[0].toInt()] += r[1].toDouble();
        const int stok = miktarlar.firstKey();
        yaz(QStringLiteral("UPDATE stok SET listefiyati = 4321.5, kampanya = 0 WHERE id = %1").arg(stok));
        TServerMethods1Client p(&c);
        const protocol::RowSet* rs = p.SiparisTekrarla(sb(), carino, sip, 0);
        QVERIFY(rs);
        const auto s = sepet();
        QCOMPARE(s.size(), miktarlar.size());
        for (auto it = miktarlar.cbegin(); it != miktarlar.cend(); ++it) QCOMPARE(s.value(it.key()).first, it.value());
        QCOMPARE(s.value(stok).second, 4321.5);
        // Again: the same stocks' quantities are raised, no line is added.
        p.SiparisTekrarla(sb(), carino, sip, 0);
        QCOMPARE(sepet().size(), miktarlar.size());
        QCOMPARE(sepet().value(stok).first, 2 * miktarlar.value(stok));
        sepetiBosalt();
    }

    // Another customer's order number or customer number is refused, and the basket stays as it was.
    void baskasininSiparisi()
    {
        sepetiBosalt();
        const int yabanci = deger(QStringLiteral("SELECT id FROM siparis WHERE cari_id <> %1 ORDER BY id LIMIT 1").arg(carino)).toInt();
        const int digerCari = deger(QStringLiteral("SELECT cari_id FROM siparis WHERE id = %1").arg(yabanci)).toInt();
        QVERIFY(yabanci > 0 && digerCari != carino);
        auto reddedildi = [&](auto&& f) {
            try { f(); } catch (const std::exception& e) { return QString::fromUtf8(e.what()).contains(QStringLiteral("refused")); }
            return false;
        };
        TServerMethods1Client p(&c);
        QVERIFY(reddedildi([&] { p.SiparisTekrarla(sb(), carino, yabanci, 0); }));
        QVERIFY(reddedildi([&] { p.SiparisTekrarla(sb(), digerCari, yabanci, 0); }));
        QVERIFY(reddedildi([&] { p.HizliSepeteEkle(sb(), digerCari, QStringLiteral("0;101;1"), 0); }));
        auto baskasi = std::make_unique<TSonucBilgisi>();
        baskasi->SetCARINO(digerCari);
        QVERIFY(reddedildi([&] { p.HizliEslestir(std::move(baskasi), QStringLiteral("ABC")); }));
        QCOMPARE(int(deger(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id IN (%1, %2) AND stok_id = 101")
                               .arg(carino).arg(digerCari)).toInt()),
                 0);
    }

    // A CSV saved by a Turkish spreadsheet (Windows-1254, semicolons, decimal commas) reads right;
    // an .xlsx is refused with a hint, a missing file with a message.
    void dosyadanAl()
    {
        QStringDecoder tr("windows-1254");
        if (!tr.isValid()) QSKIP("no Windows-1254 converter in this Qt");
        const auto st = sorgu(QStringLiteral("SELECT barkod, kod FROM stok WHERE id IN (301, 302) ORDER BY id"));
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("liste.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QStringEncoder enc("windows-1254");
            f.write(enc(QStringLiteral("Stok Kodu;Açıklama;Miktar\r\n%1;ÖN FREN DİSKİ ŞÇĞ;2,00\r\n%2;\"YAĞ; FİLTRESİ\";1.000\r\n")
                            .arg(st[0][0].toString(), st[1][1].toString())));
        }
        const QString xlsx = dir.filePath(QStringLiteral("liste.xlsx"));
        {
            QFile f(xlsx);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
        }
        TSQLConnection bagc;
        QVERIFY(mivotest::OturumAc(bagc, *sunucu, kHesap));
        TSonucBilgisi sbilgi;
        sbilgi.SetCARINO(carino);
        AnaBaglam b{.bagc = &bagc, .sbilgi = &sbilgi};
        SenaryoKur s;
        Thizlisiparis w(nullptr, b);
        QVERIFY(w.DosyadanAl(csv));
        QCOMPARE(w.SatirSayisi(), 2);
        TMemTable& t = w.Tablo();
        QCOMPARE(t.Cell(0, t.FieldIndex(u"METIN")).toString(),
                 st[0][0].toString() + QStringLiteral(";ÖN FREN DİSKİ ŞÇĞ;2,00"));
        QCOMPARE(t.Cell(0, t.FieldIndex(u"MIKTAR")).toInt(), 2);
        QCOMPARE(t.Cell(1, t.FieldIndex(u"MIKTAR")).toInt(), 1000);
        QCOMPARE(w.Durum(0), HizliDurum::Bulundu);
        QCOMPARE(w.Durum(1), HizliDurum::Bulundu);
        QVERIFY(s->gorulen.isEmpty());
        QVERIFY(!w.DosyadanAl(xlsx));
        QVERIFY(!w.DosyadanAl(dir.filePath(QStringLiteral("yok.csv"))));
        QCOMPARE(s->gorulen.size(), 2);
        QCOMPARE(w.SatirSayisi(), 2);
#ifdef MIVO_XLSXWRITER
        // A workbook: the first sheet, its header naming the columns, a barcode stored as a number.
        const QString kitap = dir.filePath(QStringLiteral("kitap.xlsx"));
        lxw_workbook* wb = workbook_new(kitap.toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "Adet", nullptr);
        worksheet_write_string(ws, 0, 1, "Barkod", nullptr);
        worksheet_write_number(ws, 1, 0, 7, nullptr);
        worksheet_write_number(ws, 1, 1, st[0][0].toString().toDouble(), nullptr);
        worksheet_write_number(ws, 2, 0, 1.5, nullptr);
        worksheet_write_string(ws, 2, 1, st[1][1].toString().toUtf8().constData(), nullptr);
        QCOMPARE(int(workbook_close(wb)), int(LXW_NO_ERROR));
        QVERIFY(w.DosyadanAl(kitap));
        QCOMPARE(w.SatirSayisi(), 4);
        QCOMPARE(w.Durum(2), HizliDurum::Bulundu);
        QCOMPARE(t.Cell(2, t.FieldIndex(u"MIKTAR")).toInt(), 7);
        QCOMPARE(w.Durum(3), HizliDurum::Hatali);   // 1.5 is no quantity
        QCOMPARE(s->gorulen.size(), 2);
#endif
    }

    // The window: paste with a header, mend an unmatched line, choose for an ambiguous one,
    // scan a barcode twice, send; then reorder from the order detail.
    void pencere()
    {
        sepetiBosalt();
        std::unique_ptr<TForm1> f = mivotest::AnaPencereAc(kHesap);
        QVERIFY(f);
        const auto st = sorgu(QStringLiteral("SELECT id, barkod, kod FROM stok WHERE id IN (201, 202, 203) ORDER BY id"));
        const QString oem77 = deger(QStringLiteral("SELECT oem1 FROM stok WHERE id = 77")).toString();
        SenaryoKur s;
        QString ozet;
        QMap<int, QPair<double, double>> sepetSonra;
        s->pencereler[QStringLiteral("hizlisiparis")] = [&](QDialog& d) {
            auto& w = static_cast<Thizlisiparis&>(d);
            w.yapistir->setPlainText(QStringLiteral("Stok Kodu\tAçıklama\tMiktar\n%1\tbir\t2\nYANLIS-KOD\tiki\t3\n%2\tüç\t1,00\n")
                                         .arg(st[0][1].toString(), oem77));
            QTest::mouseClick(w.eslestir, Qt::LeftButton);
            if (w.SatirSayisi() != 3) return int(QDialog::Rejected);
            ozet = w.ozet->text();
            // Mend the unmatched line's code in place.
            TGridView* g = w.Grid();
            const int kk = g->KolonBul(QStringLiteral("KOD"));
            g->Model()->setData(g->Model()->index(1, kk), st[1][2].toString(), Qt::EditRole);
            emit g->DegerDegisti(1, kk);
            QCoreApplication::processEvents();
            // Choose the second candidate of the ambiguous line.
            s->pencereler[QStringLiteral("hizlisecim")] = [](QDialog& sec) {
                auto* sg = sec.findChild<TGridView*>();
                sg->OdakSatirAyarla(1);
                return int(QDialog::Accepted);
            };
            w.SatirSecimiAc(2);
            // A scanner types the code and Enter: twice the same, once a new one.
            for (const QString& k : {st[2][1].toString(), st[2][1].toString(), st[0][1].toString()}) {
                w.barkodedit->setText(k);
                QTest::keyClick(w.barkodedit, Qt::Key_Return);
            }
            if (w.SatirSayisi() != 4) return int(QDialog::Rejected);
            for (int i = 0; i < 4; ++i)
                if (w.Durum(i) != HizliDurum::Bulundu) return int(QDialog::Rejected);
            QTest::mouseClick(w.sepeteekle, Qt::LeftButton);
            sepetSonra = sepet();
            return w.SatirSayisi() == 0 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        QTest::mouseClick(f->sepetSayfasi->hizlisiparis, Qt::LeftButton);
        QCOMPARE(s->acilanPencereler.count(QStringLiteral("Thizlisiparis")), 1);
        QCOMPARE(ozet, QStringLiteral("3 satır, 1 bulundu, 1 seçim bekliyor, 1 bulunamadı"));
        QCOMPARE(sepetSonra.value(st[0][0].toInt()).first, 3.0);   // 2 pasted, 1 scanned
        QCOMPARE(sepetSonra.value(st[1][0].toInt()).first, 3.0);
        QCOMPARE(sepetSonra.value(st[2][0].toInt()).first, 2.0);
        QCOMPARE(sepetSonra.value(78).first, 1.0);
        QCOMPARE(sepetSonra.size(), 4);
        QVERIFY(s->metinler().contains(QStringLiteral("4 satır sepete eklendi !")));
        QCOMPARE(f->sepetSayfasi->Tablo().RecordCount(), 4);   // the basket tab read again

        // Reorder from the order detail: today's prices, the summary, the basket read again.
        sepetiBosalt();
        const int sip = deger(QStringLiteral("SELECT id FROM siparis WHERE cari_id = %1 ORDER BY id DESC LIMIT 1").arg(carino)).toInt();
        const int satirlar = deger(QStringLiteral("SELECT COUNT(DISTINCT stok_id) FROM siparis_satir WHERE siparis_id = %1 AND iptal = 0").arg(sip)).toInt();
        s->temizle();
        s->pencereler[QStringLiteral("Tayrinti_siparis")] = [&](QDialog& d) {
            QTest::mouseClick(static_cast<Tayrinti_siparis&>(d).tekrarsiparis, Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        SiparisiIncele(f->baglam, f.get(), sip);
        QCOMPARE(sepet().size(), satirlar);
        QCOMPARE(f->sepetSayfasi->Tablo().RecordCount(), satirlar);
        QVERIFY(s->metinler().value(0).endsWith(QStringLiteral("satır sepete eklendi !")));

        // The same from the order-states list's menu, for the focused order.
        sepetiBosalt();
        s->temizle();
        f->sPageControl1->SetActivePage(f->sonceki);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        TOncekiSiparisler* o = f->oncekiSiparisler;
        QTRY_VERIFY(o->cxGrid3->SatirSayisi() > 0);
        int satir = -1;
        for (int i = 0; i < o->cxGrid3->SatirSayisi(); ++i)
            if (o->cxGrid3->Deger(i, QStringLiteral("IDNO")).toInt() == sip) satir = i;
        QVERIFY(satir >= 0);
        o->cxGrid3->OdakSatirAyarla(satir);
        o->TekrarSiparis1->trigger();
        QCOMPARE(sepet().size(), satirlar);
        QCOMPARE(s->metinler().size(), 1);
        f.reset();
    }
};

QTEST_MAIN(TstHizliSiparis)
#include "tst_hizlisiparis.moc"
