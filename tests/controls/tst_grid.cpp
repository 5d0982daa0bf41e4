// The grid layer: columns, customisation, footer, widths, icons, focus, search, filters, export.
#include "controls/excel.h"
#include "controls/grid.h"
#include "controls/hucreler.h"
#include "support/olcum.h"
#include "support/xlsxoku.h"
#include "controls/kaynaklar.h"
#include "server/memtablemodel.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QMenu>
#include <QProcess>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace mivo;
using protocol::FieldType;
using mivotest::XlsxHucreleri;

namespace {

// Builds one column definition from a field name, a caption and a Tag weight. With the defaults
// the column is visible and offered. ozellestirmeMenusu shows that only columns with Sunulan set
// appear in the customisation menu; SEC and SIRANO pass false for both flags and are never listed
// there.
TGridKolon kolon(const QString& alan, const QString& baslik, int tag, bool gorunur = true, bool sunulan = true)
{
    TGridKolon k;
    k.Alan = alan;
    k.Baslik = baslik;
    k.Tag = tag;
    k.Gorunur = gorunur;
    k.Sunulan = sunulan;
    return k;
}

// A small basket-like table.
void sepetDoldur(TMemTable& t)
{
    // Clears the field definitions first, so a table that already held fields starts again from
    // exactly these six. Their order fixes the field indices: SEC is 0 and SIRANO is 5, and
    // excelGidisDonus relies on a seventh field landing at index 6.
    t.FieldDefs().clear();
    t.AddField(QStringLiteral("SEC"), FieldType::Integer);
    t.AddField(QStringLiteral("VERILISTARIHI"), FieldType::Date);
    t.AddField(QStringLiteral("STOKADI"), FieldType::String, 100);
    t.AddField(QStringLiteral("MIKTAR"), FieldType::Double);
    t.AddField(QStringLiteral("NETTUTAR"), FieldType::Double);
    t.AddField(QStringLiteral("SIRANO"), FieldType::Integer);
    t.CreateDataSet();
    // SIRANO runs from 11 to 14 in row order, so focus tests can tell rows apart by it. Only the
    // second row has SEC 0. MIKTAR sums to 10 and NETTUTAR to 1524.74, the footer totals checked
    // later.
    t.AppendRow({1, QDate(2026, 1, 5), QStringLiteral("FREN BALATASI"), 2.0, 150.25, 11});
    t.AppendRow({0, QDate(2026, 1, 6), QStringLiteral("ŞANZIMAN YAĞI"), 3.0, 1234.5, 12});
    t.AppendRow({1, QDate(2026, 2, 1), QStringLiteral("ÖN CAM SİLECEĞİ"), 1.0, 99.99, 13});
    t.AppendRow({1, QDate(2026, 2, 2), QStringLiteral("FAR AMPULÜ"), 4.0, 40.0, 14});
    TutarFormatla(t);
}

// Seven definitions in this order: SEC, VERILISTARIHI, SIPARISNO, STOKADI, MIKTAR, NETTUTAR,
// SIRANO. This also becomes the view's column order, so STOKADI is view column 3. SIPARISNO has no
// field in sepetDoldur, which is what eksikKolonBosKalir exercises.
QVector<TGridKolon> sepetKolonlari()
{
    return {
        kolon(QStringLiteral("SEC"), QStringLiteral("Seç"), 1, false, false),
        kolon(QStringLiteral("VERILISTARIHI"), QStringLiteral("Sipariş Tarihi"), 1),
        kolon(QStringLiteral("SIPARISNO"), QStringLiteral("Sipariş No"), 0, false, true),   // not in the rows
        kolon(QStringLiteral("STOKADI"), QStringLiteral("Stok Açıklama"), 3),
        kolon(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 1),
        kolon(QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), 1),
        kolon(QStringLiteral("SIRANO"), QString(), 0, false, false),
    };
}

// The basket-like table in a view with the basket's columns, and these footer items.
void sepetGoster(TMemTable& t, TGridView& g, const QVector<TFooterOgesi>& footer = {})
{
    // The table is attached last, after the columns and footer items are in place.
    // footerSayiVeToplam shows the footer is computed when SetTable runs, so footer items set
    // after it would only count at the next attach.
    sepetDoldur(t);
    g.KolonlarTanimla(sepetKolonlari());
    if (!footer.isEmpty()) g.FooterOgeleri(footer);
    g.SetTable(&t);
}

} // namespace

class TstGrid : public QObject {
    Q_OBJECT
private slots:
    // Loads resources once, before any test slot runs; ikonEslemesi expects real pixmaps from the
    // icon lists.
    void initTestCase() { KaynaklariYukle(); }

    // Following QtTest's convention, each _data slot supplies the rows for the slot of the same
    // name without the suffix; that slot then runs once per row.
    void dagitimAritmetigi_data();
    void dagitimAritmetigi();
    void dagitimGorunumde();
    void ozellestirmeMenusu();
    void eksikKolonBosKalir();
    void footerSayiVeToplam();
    void footerIsleyicisi();
    void ikonEslemesi_data();
    void ikonEslemesi();
    void odakTabloIleEsit();
    void arttirimliArama();
    void filtreVeFooter();
    void ayirDoldurBagla();
    void onayKutusuDuzenlenir();
    void dugmeSatiriBildirir();
    void baglantisizResimSatirlari();
    void excelGidisDonus();
    void excelUzantisi();
    void sayilarKesilmez_data();
    void sayilarKesilmez();
    void sayiKolonuDaralmaz();
    void sigdirarakCizim();
    void basliklarSigar();
    void darGridKaydirir();
    void kesikMetinIpucu();
    void duzenHatirlanir();
};

void TstGrid::dagitimAritmetigi_data()
{
    QTest::addColumn<QVector<int>>("taglar");
    QTest::addColumn<QVector<int>>("gizli");       // indices of hidden columns
    QTest::addColumn<int>("alan");
    QTest::addColumn<QVector<int>>("beklenen");
    // The widths the columns hold before distribution; rows whose expected result equals this
    // vector assert that nothing was redistributed.
    const QVector<int> mevcut{50, 60, 70, 80};
    // unit = trunc(alan / sum): 1000 / 7 = 142.857 -> 142
    QTest::newRow("kesme") << QVector<int>{2, 2, 3, 0} << QVector<int>{} << 1000 << QVector<int>{284, 284, 426, 0};
    // Visible Tags are 2 + 2 + 1 = 5, so the unit is 500 / 5 = 100: the first two get 200, the
    // last gets 100, and the hidden third keeps its current 70 whatever its Tag.
    QTest::newRow("gizli kolon kendi genisligini korur") << QVector<int>{2, 2, 3, 1} << QVector<int>{2} << 500
                                                         << QVector<int>{200, 200, 70, 100};
    // Every Tag is 0, so there is nothing to divide by and every column keeps its current width.
    QTest::newRow("tag toplami 0") << QVector<int>{0, 0, 0, 0} << QVector<int>{} << 800 << mevcut;
    // The only nonzero Tag belongs to a hidden column, so the visible sum is still 0 and the
    // current widths stay; a hidden Tag never counts.
    QTest::newRow("gorunurlerin tagi 0") << QVector<int>{0, 0, 5, 0} << QVector<int>{2} << 800 << mevcut;
    // Tags sum to 4 and 3 / 4 truncates to a unit of 0, so every column, Tag 1 included, gets
    // width 0.
    QTest::newRow("dar alan birim 0") << QVector<int>{1, 1, 1, 1} << QVector<int>{} << 3 << QVector<int>{0, 0, 0, 0};
    // A negative area gives every column width 0 rather than a negative width.
    QTest::newRow("negatif alan") << QVector<int>{1, 2, 1, 1} << QVector<int>{} << -40 << QVector<int>{0, 0, 0, 0};
}

void TstGrid::dagitimAritmetigi()
{
    QFETCH(QVector<int>, taglar);
    QFETCH(QVector<int>, gizli);
    QFETCH(int, alan);
    QFETCH(QVector<int>, beklenen);
    const QVector<int> mevcut{50, 60, 70, 80};
    QVector<TKolonAgirlik> a;
    // Each weight is {Tag, visible, current width}; a column counts as visible unless its index is
    // listed in gizli.
    for (int i = 0; i < taglar.size(); ++i) a.push_back({taglar[i], !gizli.contains(i), mevcut[i]});
    QCOMPARE(KolonlariDagit(a, alan), beklenen);
}

void TstGrid::dagitimGorunumde()
{
    // The reserve of each variant, and the 1152-pixel screen rule.
    QCOMPARE(DagitimAlani(DagitimTuru::KaydirmaCubuklu, 1000, 17), 1000 - 17 - 10);
    // Both 30-pixel variants reserve a fixed 30 pixels and ignore the scroll bar thickness passed
    // in: 1000 - 30 = 970.
    QCOMPARE(DagitimAlani(DagitimTuru::Sabit30, 1000, 17), 970);
    QCOMPARE(DagitimAlani(DagitimTuru::GenisEkran30, 1000, 17), 970);
    // The second argument is the screen width. The scroll-bar variant uses Tags even on an
    // 800-pixel screen, while GenisEkran30 uses them only when the screen is strictly wider than
    // 1152.
    QVERIFY(TagIleDagitilir(DagitimTuru::KaydirmaCubuklu, 800));
    QVERIFY(TagIleDagitilir(DagitimTuru::Sabit30, 1024));
    QVERIFY(TagIleDagitilir(DagitimTuru::GenisEkran30, 1153));
    QVERIFY(!TagIleDagitilir(DagitimTuru::GenisEkran30, 1152));

    TMemTable t;
    TGridView g;
    sepetGoster(t, g);
    // The view is 1000 pixels wide, the area the scroll-bar variant measures when it is given no
    // screen width.
    g.resize(1000, 400);
    // Visible Tags: 1 + 3 + 1 + 1 = 6; stock-list rule: (1000 - sb - 10) / 6.
    const int sb = TGridView::KaydirmaCubuguKalinligi();
    QVERIFY(sb > 0);
    g.KolonlariDagit(DagitimTuru::KaydirmaCubuklu);
    // With a 17-pixel scroll bar the unit is (1000 - 17 - 10) / 6 = 973 / 6 = 162, so STOKADI gets
    // 486 and MIKTAR 162.
    const int birim = (1000 - sb - 10) / 6;
    QCOMPARE(g.KolonGenisligi(QStringLiteral("STOKADI")), 3 * birim);
    QCOMPARE(g.KolonGenisligi(QStringLiteral("MIKTAR")), birim);
    // A switched-on Tag 0 column gets width 0.
    g.KolonGorunur(QStringLiteral("SIPARISNO"), true);
    // The screen is 1366, above 1152, so Tags are used over the 970-pixel area. SIPARISNO's Tag 0
    // leaves the sum at 6, so the unit is 970 / 6 = 161 and STOKADI gets 483.
    g.KolonlariDagit(DagitimTuru::GenisEkran30, 1366);
    QCOMPARE(g.KolonGenisligi(QStringLiteral("SIPARISNO")), 0);
    QCOMPARE(g.KolonGenisligi(QStringLiteral("STOKADI")), 3 * (970 / 6));
    // Narrow screen: best fit instead, every visible column sized to its content.
    g.KolonlariDagit(DagitimTuru::GenisEkran30, 1024);
    // Under best fit a Tag 0 column that is switched on is sized to its content instead of getting
    // 0.
    QVERIFY(g.KolonGenisligi(QStringLiteral("SIPARISNO")) > 0);
    QVERIFY(g.KolonGenisligi(QStringLiteral("STOKADI")) != 3 * (970 / 6));
    // The width is at least the advance of the widest value in the STOKADI rows, measured in the
    // table's own font.
    QVERIFY(g.KolonGenisligi(QStringLiteral("STOKADI")) >= QFontMetrics(g.Tablo()->font()).horizontalAdvance(QStringLiteral("ÖN CAM SİLECEĞİ")));
}

void TstGrid::ozellestirmeMenusu()
{
    TGridView g;
    auto k = sepetKolonlari();
    // KALAN starts neither visible nor offered, so the first menu must leave it out.
    k.push_back(kolon(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 1, false, false));
    g.KolonlarTanimla(k);
    std::unique_ptr<QMenu> m(g.OzellestirmeMenusu(nullptr));
    QStringList adlar;
    // Each menu action is named after its column's field, which is how findChild locates actions
    // below.
    for (QAction* a : m->actions()) adlar << a->objectName();
    // Only offered columns appear, in definition order. SEC, SIRANO and the not-yet-offered KALAN
    // are absent.
    QCOMPARE(adlar, (QStringList{"VERILISTARIHI", "SIPARISNO", "STOKADI", "MIKTAR", "NETTUTAR"}));
    QAction* sipno = m->findChild<QAction*>(QStringLiteral("SIPARISNO"));
    // The check state mirrors visibility; SIPARISNO is defined hidden, so its action starts
    // unchecked.
    QVERIFY(sipno && !sipno->isChecked());
    QCOMPARE(sipno->text(), QStringLiteral("Sipariş No"));
    // Checking an action switches the column on at once, with no further call on the view.
    sipno->setChecked(true);
    QVERIFY(g.KolonGorunurMu(QStringLiteral("SIPARISNO")));
    m->findChild<QAction*>(QStringLiteral("STOKADI"))->setChecked(false);
    QVERIFY(!g.KolonGorunurMu(QStringLiteral("STOKADI")));
    // A role rule offers KALAN; only then it appears.
    g.KolonGorunur(QStringLiteral("KALAN"), true);
    g.KolonSunulan(QStringLiteral("KALAN"), true);
    std::unique_ptr<QMenu> m2(g.OzellestirmeMenusu(nullptr));
    QVERIFY(m2->findChild<QAction*>(QStringLiteral("KALAN")));
    // SEC stays out of the fresh menu because it was never offered.
    QVERIFY(!m2->findChild<QAction*>(QStringLiteral("SEC")));
    // Withdrawing a column that a stale menu still lists keeps it from being switched on.
    g.KolonGorunur(QStringLiteral("KALAN"), false);
    g.KolonSunulan(QStringLiteral("KALAN"), false);
    // KALAN was visible when this menu was built, so its action starts checked. Unchecking it
    // first makes the next call a real change, so the view is asked to switch the column on.
    m2->findChild<QAction*>(QStringLiteral("KALAN"))->setChecked(false);
    m2->findChild<QAction*>(QStringLiteral("KALAN"))->setChecked(true);
    QVERIFY(!g.KolonGorunurMu(QStringLiteral("KALAN")));
}

void TstGrid::eksikKolonBosKalir()
{
    TMemTable t;
    TGridView g;
    // The footer item sums SIPARISNO, a column defined in the view but with no field in the table.
    sepetGoster(t, g, {{QStringLiteral("SIPARISNO"), FooterTuru::Toplam}});
    g.KolonGorunur(QStringLiteral("SIPARISNO"), true);
    g.resize(800, 300);
    QCOMPARE(g.SatirSayisi(), 4);
    // A defined column without a field yields an invalid value and empty text, the same as a name
    // the view does not know at all.
    QVERIFY(!g.Deger(0, QStringLiteral("SIPARISNO")).isValid());
    QCOMPARE(g.Metin(0, QStringLiteral("SIPARISNO")), QString());
    QVERIFY(!g.Deger(0, QStringLiteral("YOKBOYLEBIRALAN")).isValid());
    // A sum over a column with no data comes out as 0 rather than failing.
    QCOMPARE(g.FooterDeger(0).toDouble(), 0.0);
    QVERIFY(!g.grab().isNull());   // painting a missing column must not crash
    // Best fit runs over the fieldless column as well; nothing is asserted after it beyond it
    // returning.
    g.EnIyiGenislik();
}

void TstGrid::footerSayiVeToplam()
{
    TMemTable t;
    sepetDoldur(t);
    TGridView g;
    g.KolonlarTanimla(sepetKolonlari());
    g.FooterOgeleri({{QStringLiteral("VERILISTARIHI"), FooterTuru::Sayi},
                     {QStringLiteral("MIKTAR"), FooterTuru::Toplam},
                     {QStringLiteral("NETTUTAR"), FooterTuru::Toplam}});
    // With no table attached yet, the count item reads 0.
    QCOMPARE(g.FooterDeger(0).toInt(), 0);
    g.SetTable(&t);
    QCOMPARE(g.FooterDeger(0).toInt(), 4);
    // MIKTAR 2 + 3 + 1 + 4 = 10.
    QCOMPARE(g.FooterDeger(1).toDouble(), 10.0);
    QCOMPARE(g.FooterDeger(2).toDouble(), 150.25 + 1234.5 + 99.99 + 40.0);   // SEC 0 rows count too
    // The sum is shown with two decimals in the current locale, so 1524.74 is formatted by
    // QLocale.
    QCOMPARE(g.FooterMetni(2), QLocale().toString(1524.74, 'f', 2));
    // A count item shows as a plain integer with no decimals.
    QCOMPARE(g.FooterMetni(0), QStringLiteral("4"));
    // Recomputed after each load.
    g.DataSourceAyir();
    t.AppendRow({1, QDate(2026, 3, 1), QStringLiteral("X"), 5.0, 10.0, 15});
    QCOMPARE(g.SatirSayisi(), 0);
    // Reattaching recomputes the footer over five rows: the count becomes 5 and MIKTAR 10 + 5 =
    // 15.
    g.DataSourceBagla();
    QCOMPARE(g.FooterDeger(0).toInt(), 5);
    QCOMPARE(g.FooterDeger(1).toDouble(), 15.0);
}

void TstGrid::footerIsleyicisi()
{
    // The account statement: items 0 BORC, 1 ALACAK, 2 under D (text by a handler), 3 under BAKIYE.
    TMemTable t;
    t.AddField(QStringLiteral("BORC"), FieldType::Double);
    t.AddField(QStringLiteral("ALACAK"), FieldType::Double);
    t.AddField(QStringLiteral("BAKIYE"), FieldType::Double);
    t.AddField(QStringLiteral("D"), FieldType::String, 1);
    t.CreateDataSet();
    t.AppendRow({100.0, 0.0, 100.0, QStringLiteral("B")});
    t.AppendRow({0.0, 30.0, 70.0, QStringLiteral("B")});
    t.AppendRow({0.0, 100.0, -30.0, QStringLiteral("A")});
    TGridView g;
    g.KolonlarTanimla({kolon("BORC", "Borç", 1), kolon("ALACAK", "Alacak", 1), kolon("BAKIYE", "Bakiye", 1), kolon("D", "D", 1)});
    g.FooterOgeleri({{"BORC", FooterTuru::Toplam}, {"ALACAK", FooterTuru::Toplam}, {"D", FooterTuru::Toplam},
                     {"BAKIYE", FooterTuru::Toplam}});
    // Counts the calls of FooterSonrasi, which must run at least once when the table is attached.
    int cagri = 0;
    // Runs after the footer sums and overwrites items 2 and 3 with BORC minus ALACAK. Here that is
    // 100 - (30 + 100) = -30.
    g.FooterSonrasi = [&cagri](TGridView& v) {
        ++cagri;
        const double fark = v.FooterDeger(0).toDouble() - v.FooterDeger(1).toDouble();
        // The difference is stored as text with up to 15 significant digits, so -30 is written as
        // "-30". Item 3's text then reads exactly that, while item 0, never overwritten, keeps the
        // locale's two-decimal amount format.
        v.FooterDegerAyarla(2, QString::number(fark, 'g', 15));
        v.FooterDegerAyarla(3, QString::number(fark, 'g', 15));
    };
    // Supplies display text for item 2 only. An empty return leaves the other items with their own
    // text, as the checks on items 0 and 3 show.
    g.FooterMetinVer = [](int oge, const QVariant& deger) -> QString {
        if (oge != 2) return QString();
        bool ok = false;
        // The value reaching item 2 is the string FooterSonrasi stored. When that text does not
        // parse, the handler shows "B".
        const double d = deger.toString().toDouble(&ok);
        if (!ok) return QStringLiteral("B");
        // A positive difference shows "B", a negative one "A", and zero a single space: -30 gives
        // "A" here, and the empty statement's 0 gives " ".
        return d > 0 ? QStringLiteral("B") : d < 0 ? QStringLiteral("A") : QStringLiteral(" ");
    };
    g.SetTable(&t);
    QVERIFY(cagri >= 1);
    QCOMPARE(g.FooterMetni(0), QLocale().toString(100.0, 'f', 2));
    QCOMPARE(g.FooterMetni(3), QStringLiteral("-30"));
    QCOMPARE(g.FooterMetni(2), QStringLiteral("A"));
    // An empty statement: 0 under Bakiye and a single space under D.
    g.DataSourceAyir();
    t.EmptyTable();
    g.DataSourceBagla();
    // With no rows both sums are 0, so the difference is 0 and FooterSonrasi writes "0" under
    // Bakiye.
    QCOMPARE(g.FooterMetni(3), QStringLiteral("0"));
    QCOMPARE(g.FooterMetni(2), QStringLiteral(" "));
}

void TstGrid::ikonEslemesi_data()
{
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<int>("ikon");
    QTest::addColumn<QString>("aciklama");
    // DURUM maps a value to an icon index and a description. The rows below show that the text "3"
    // and the double 4.0 map like the integers 3 and 4. A null or empty-text value gets icon 3
    // with no description, and an unmapped value such as 7 gets -1.
    QTest::newRow("durum 0") << "DURUM" << QVariant(0) << 4 << "Yok";
    QTest::newRow("durum 1") << "DURUM" << QVariant(1) << 0 << "Var";
    QTest::newRow("durum 2") << "DURUM" << QVariant(2) << 8 << "Telefon Açınız";
    QTest::newRow("durum 3 metin") << "DURUM" << QVariant(QStringLiteral("3")) << 2 << "Yolda";
    QTest::newRow("durum 4 ondalik") << "DURUM" << QVariant(4.0) << 1 << "Özel Sipariş";
    QTest::newRow("durum 5") << "DURUM" << QVariant(5) << 5 << "Tedarik Sürecinde";
    QTest::newRow("durum bos") << "DURUM" << QVariant() << 3 << "";
    QTest::newRow("durum bos metin") << "DURUM" << QVariant(QString()) << 3 << "";
    QTest::newRow("durum bilinmeyen") << "DURUM" << QVariant(7) << -1 << "";
    // The yes/no columns built for Y and K agree on 1, but an unmapped 9 gives icon 0 for Y and -1
    // for K, both with no description.
    QTest::newRow("Y 1") << "Y" << QVariant(1) << 1 << "Evet";
    QTest::newRow("Y 0") << "Y" << QVariant(0) << 0 << "Hayır";
    QTest::newRow("Y baska") << "Y" << QVariant(9) << 0 << "";
    QTest::newRow("K 1") << "K" << QVariant(1) << 1 << "Evet";
    QTest::newRow("K baska") << "K" << QVariant(9) << -1 << "";
}

void TstGrid::ikonEslemesi()
{
    QFETCH(QString, alan);
    QFETCH(QVariant, deger);
    QFETCH(int, ikon);
    QFETCH(QString, aciklama);
    // DURUM uses the status column definition; any other name builds a yes/no column from that
    // name.
    const TGridKolon k = alan == "DURUM" ? DurumKolonu() : EvetHayirKolonu(alan, alan);
    QCOMPARE(IkonIndeksi(k, deger), ikon);
    QCOMPARE(IkonAciklamasi(k, deger), aciklama);
    // Only a real icon index is checked for a drawable pixmap; -1 means the cell draws no icon.
    if (ikon >= 0) QVERIFY(!k.Ikonlar.Ikon(ikon).pixmap(24, 24).isNull());
}

void TstGrid::odakTabloIleEsit()
{
    TMemTable t;
    sepetDoldur(t);
    TGridView g;
    g.KolonlarTanimla(sepetKolonlari());
    // The spy is attached before SetTable so that focus changes made during and after the load are
    // all recorded.
    QSignalSpy spy(&g, &TGridView::OdakDegisti);
    g.SetTable(&t);
    // After a load, the focused row is the table's current record, the first one.
    QCOMPARE(g.OdakSatir(), 0);   // the table's current record after a load
    g.OdakSatirAyarla(2);
    // Focus and the table cursor move together: setting focus on row 2 moves RecNo to 2, whose
    // SIRANO is 13.
    QCOMPARE(t.RecNo(), 2);
    QCOMPARE(g.OdakDeger(QStringLiteral("SIRANO")).toInt(), 13);
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toInt(), 2);
    // The link works in reverse too: Locate moves the table to SIRANO 14, and the view's focus
    // follows to row 3.
    QVERIFY(t.Locate(QStringLiteral("SIRANO"), 14));
    QCOMPARE(g.OdakSatir(), 3);
    // -1 clears the focus.
    g.OdakSatirAyarla(-1);
    QCOMPARE(g.OdakSatir(), -1);
    // An empty view has no focused row.
    g.DataSourceAyir();
    QCOMPARE(g.OdakSatir(), -1);
    QVERIFY(!g.OdakDeger(QStringLiteral("SIRANO")).isValid());
}

void TstGrid::arttirimliArama()
{
    TMemTable t;
    TGridView g;
    sepetGoster(t, g);
    g.resize(800, 300);
    g.show();
    g.OdakSatirAyarla(0);
    // View column 3 is STOKADI, so the incremental search looks through stock names.
    g.Tablo()->setCurrentIndex(g.Model()->index(0, 3));
    // The search ignores case: "far" finds FAR AMPULÜ in row 3.
    QVERIFY(g.ArttirimliAra(QStringLiteral("far")));
    QCOMPARE(g.OdakSatir(), 3);
    // Turkish capitals match too: "Ş" finds ŞANZIMAN YAĞI in row 1.
    QVERIFY(g.ArttirimliAra(QStringLiteral("Ş")));
    QCOMPARE(g.OdakSatir(), 1);
    // A search with no match returns false and leaves the focus on its last row.
    QVERIFY(!g.ArttirimliAra(QStringLiteral("ZZZ")));
    QCOMPARE(g.OdakSatir(), 1);
    // Typed into the view.
    g.Tablo()->setFocus();
    // The keys are sent one at a time to the table. The lowercase "ön" reaches ÖN CAM SİLECEĞİ in
    // row 2, and the table cursor follows the focus.
    for (const QChar c : QStringLiteral("ön")) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(g.Tablo(), &e);
    }
    QCOMPARE(g.OdakSatir(), 2);
    QCOMPARE(t.RecNo(), 2);
}

void TstGrid::filtreVeFooter()
{
    TMemTable t;
    TGridView g;
    sepetGoster(t, g, {{QStringLiteral("VERILISTARIHI"), FooterTuru::Sayi}, {QStringLiteral("MIKTAR"), FooterTuru::Toplam}});
    const int stok = g.KolonBul(QStringLiteral("STOKADI"));
    // STOKADI holds four distinct values, the choices a header filter would offer.
    QCOMPARE(g.KolonDegerleri(stok).size(), 4);
    g.FiltreAyarla(stok, {QStringLiteral("FAR AMPULÜ"), QStringLiteral("FREN BALATASI")});
    QVERIFY(g.FiltreVar());
    // The filter keeps only rows whose STOKADI is in the given set, and the footer is recomputed
    // over those rows: count 2, MIKTAR 4 + 2 = 6.
    QCOMPARE(g.SatirSayisi(), 2);
    QCOMPARE(g.FooterDeger(0).toInt(), 2);
    QCOMPARE(g.FooterDeger(1).toDouble(), 6.0);
    // The focused view row maps to the right table row under a filter.
    g.OdakSatirAyarla(1);
    QCOMPARE(g.OdakDeger(QStringLiteral("SIRANO")).toInt(), 14);
    QCOMPARE(t.RecNo(), 3);
    g.FiltreTemizle();
    QVERIFY(!g.FiltreVar());
    QCOMPARE(g.SatirSayisi(), 4);
    // Clearing the filter restores all four rows and the full MIKTAR sum of 10.
    QCOMPARE(g.FooterDeger(1).toDouble(), 10.0);
}

void TstGrid::ayirDoldurBagla()
{
    TMemTable t;
    TGridView g;
    sepetGoster(t, g);
    g.resize(600, 300);
    // The view stops updating and lets go of the table before the table is rebuilt, so it never
    // paints a table whose fields are changing.
    g.BeginUpdate();
    g.DataSourceAyir();
    QVERIFY(!g.Bagli());
    // The worker's part: refill with different columns while nothing watches.
    t.Close();
    t.FieldDefs().clear();
    t.AddField(QStringLiteral("STOKADI"), FieldType::String);
    t.AddField(QStringLiteral("MIKTAR"), FieldType::Integer);
    t.CreateDataSet();
    for (int i = 0; i < 1000; ++i) t.AppendRow({QStringLiteral("S%1").arg(i), i});
    // Reattaching reads the new fields and 1000 rows. NETTUTAR, still defined in the view, now has
    // no field and gives an invalid value.
    g.DataSourceBagla();
    g.EndUpdate();
    QVERIFY(g.Bagli());
    QCOMPARE(g.SatirSayisi(), 1000);
    QCOMPARE(g.Deger(999, QStringLiteral("MIKTAR")).toInt(), 999);
    QVERIFY(!g.Deger(0, QStringLiteral("NETTUTAR")).isValid());
    QVERIFY(!g.grab().isNull());
}

void TstGrid::onayKutusuDuzenlenir()
{
    TMemTable t;
    sepetDoldur(t);
    TGridView g;
    auto k = sepetKolonlari();
    // SEC is made visible as an editable checkbox column. Row 1 holds SEC 0, so its toggling is
    // easy to follow.
    k[0].Gorunur = true;
    k[0].Tur = HucreTuru::OnayKutusu;
    k[0].SaltOkunur = false;
    g.KolonlarTanimla(k);
    g.SetTable(&t);
    g.resize(800, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QRect r = g.Tablo()->visualRect(g.Model()->index(1, 0));
    // The view is read-only: the click changes nothing.
    QTest::mouseClick(g.Tablo()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(t.Cell(1, 0).toInt(), 0);
    // The column is editable, but so far the view's own settings are read-only. Clicks only change
    // data once both allow it.
    TGorunumAyarlari a = g.Ayarlar();
    a.SaltOkunur = false;
    g.Ayarla(a);
    QSignalSpy spy(&g, &TGridView::DegerDegisti);
    // Each click toggles the cell: 0 becomes 1 with exactly one DegerDegisti, and the next click
    // brings it back to 0.
    QTest::mouseClick(g.Tablo()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(t.Cell(1, 0).toInt(), 1);
    QCOMPARE(spy.size(), 1);
    QTest::mouseClick(g.Tablo()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(t.Cell(1, 0).toInt(), 0);
}

void TstGrid::dugmeSatiriBildirir()
{
    TMemTable t;
    t.AddField(QStringLiteral("SIRANO"), FieldType::Integer);
    t.AddField(QStringLiteral("ACIKLAMA"), FieldType::String);
    t.AddField(QStringLiteral("ILERI"), FieldType::Integer);
    t.CreateDataSet();
    for (int i = 0; i < 3; ++i) t.AppendRow({i + 1, QStringLiteral("Belge %1").arg(i), i * 40});
    TGridView g;
    TGridKolon d;
    // The button column is named by Ad and has no field, so it reads no value from the table.
    d.Ad = QStringLiteral("BUTTON");
    d.Baslik = QStringLiteral("İndir");
    d.Tur = HucreTuru::Dugme;
    d.Genislik = 113;
    // A progress column over ILERI, whose rows hold 0, 40 and 80.
    TGridKolon p = kolon(QStringLiteral("ILERI"), QString(), 1);
    p.Tur = HucreTuru::Ilerleme;
    p.Genislik = 250;
    g.KolonlarTanimla({kolon(QStringLiteral("ACIKLAMA"), QStringLiteral("Dosya Açıklama"), 1), d, p});
    g.SetTable(&t);
    g.resize(700, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy spy(&g, &TGridView::DugmeTiklandi);
    // The centre of the button cell in row 2; the button is view column 1.
    const QRect r = g.Tablo()->visualRect(g.Model()->index(2, 1));
    QTest::mouseClick(g.Tablo()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(spy.size(), 1);
    // The signal carries the row, and the click also moves focus there, so SIRANO reads 3.
    QCOMPARE(spy.first().at(0).toInt(), 2);
    QCOMPARE(g.OdakSatir(), 2);
    QCOMPARE(g.OdakDeger(QStringLiteral("SIRANO")).toInt(), 3);
    // A button column holds no value and the export skips it.
    QVERIFY(!g.Deger(0, QStringLiteral("BUTTON")).isValid());
    // Once the view is disabled a click emits nothing and the count stays at 1.
    g.setEnabled(false);
    QTest::mouseClick(g.Tablo()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(spy.size(), 1);
}

void TstGrid::baglantisizResimSatirlari()
{
    TGridView g;
    TGridKolon r;
    r.Ad = QStringLiteral("duyuru");
    r.Tur = HucreTuru::Resim;
    r.Genislik = 605;
    TGridKolon b;
    b.Ad = QStringLiteral("baslik");
    b.Gorunur = false;
    b.Sunulan = false;
    TGridKolon a = b;
    a.Ad = QStringLiteral("arama");
    // The three columns are addressed by Ad. With BaglantisizKullan the rows are written straight
    // into the view through SatirEkle and HucreYaz, and no table is attached.
    g.KolonlarTanimla({r, b, a});
    g.BaglantisizKullan();
    TGorunumAyarlari ay;
    ay.BaslikGoster = false;
    ay.SatirYuksekligi = 405;
    ay.PikselKaydirma = true;
    ay.OdakCercevesi = false;
    ay.BaslikFiltre = false;
    ay.KullaniciSiralama = false;
    ay.ArttirimliArama = false;
    g.Ayarla(ay);
    // A 60 by 40 solid red image is encoded as PNG and handed to the picture column as hex text.
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    g.BeginUpdate();
    const int s0 = g.SatirEkle();
    g.HucreYaz(s0, QStringLiteral("duyuru"), QString::fromLatin1(png.toHex()));   // hexadecimal text
    g.HucreYaz(s0, QStringLiteral("arama"), QStringLiteral("#KAMPANYA#"));
    // The second row sets only the search text and leaves its picture cell empty.
    const int s1 = g.SatirEkle();   // no picture
    g.HucreYaz(s1, QStringLiteral("arama"), QStringLiteral("FILTRE"));
    g.EndUpdate();
    QCOMPARE(g.SatirSayisi(), 2);
    QCOMPARE(g.Deger(1, QStringLiteral("arama")).toString(), QStringLiteral("FILTRE"));
    // Row 0 takes the 405-pixel row height from the settings applied above.
    QCOMPARE(g.Tablo()->rowHeight(0), 405);
    g.resize(620, 500);
    const QImage shot = g.grab().toImage();
    // A point inside row 0 near the middle must have the picture's red channel of 200, so the
    // decoded picture is drawn in the cell.
    QCOMPARE(QColor(shot.pixel(shot.width() / 2 - 8, 200)).red(), 200);
    // Clearing leaves the view with no rows.
    g.SatirlariTemizle();
    QCOMPARE(g.SatirSayisi(), 0);
}

// Unzips the workbook with Python's zipfile and returns (cell ref -> text) of sheet 1.
void TstGrid::excelGidisDonus()
{
    TMemTable t;
    sepetDoldur(t);
    TGridView g;
    auto k = sepetKolonlari();
    // The status column is added after the seven basket columns, so it ends up last among the
    // exported ones.
    k.push_back(DurumKolonu());
    g.KolonlarTanimla(k);
    t.AddField(QStringLiteral("DURUM"), FieldType::Integer);   // defs grown before the attach
    // DURUM is field index 6, after the six basket fields. Row 0 stays null and rows 1 to 3 get 1,
    // 2 and 3. That makes E2 empty, E3 "Var", E4 "Telefon Açınız" and E5 "Yolda".
    for (int r = 0; r < t.RecordCount(); ++r) t.SetCell(r, 6, r == 0 ? QVariant() : QVariant(r));
    g.SetTable(&t);
    // View order differs from column order: the amount before the name.
    g.Tablo()->horizontalHeader()->moveSection(g.KolonBul("NETTUTAR"), g.KolonBul("STOKADI"));
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("sepet.xlsx"));
    QString hata;
    // On failure ExcelYaz returns false and fills hata, which then becomes the check's message.
    QVERIFY2(ExcelYaz(g, yol, &hata), qPrintable(hata));
    const auto c = XlsxHucreleri(yol);
    QVERIFY2(!c.isEmpty(), "python3 could not read the workbook");
    // Header: visible columns in view order, with their captions.
    QCOMPARE(c.value("A1").section('|', 2), QStringLiteral("Sipariş Tarihi"));
    QCOMPARE(c.value("B1").section('|', 2), QStringLiteral("Net Tutar"));
    QCOMPARE(c.value("C1").section('|', 2), QStringLiteral("Stok Açıklama"));
    QCOMPARE(c.value("D1").section('|', 2), QStringLiteral("Miktar"));
    QCOMPARE(c.value("E1").section('|', 2), QStringLiteral("Durum"));
    QVERIFY(!c.contains("F1"));   // hidden columns are not exported
    // A date stays a date: serial 46027 is 5 January 2026.
    QCOMPARE(c.value("A2"), QStringLiteral("n|dd.mm.yyyy|46027"));
    // An amount stays a number with the amount format.
    QCOMPARE(c.value("B3"), QStringLiteral("n|#,##0.00|1234.5"));
    // Turkish letters intact.
    QCOMPARE(c.value("C3"), QStringLiteral("s|0|ŞANZIMAN YAĞI"));
    QCOMPARE(c.value("C4").section('|', 2), QStringLiteral("ÖN CAM SİLECEĞİ"));
    // Icon columns carry their description; an empty value leaves the cell empty.
    QVERIFY(!c.contains("E2"));
    QCOMPARE(c.value("E3").section('|', 2), QStringLiteral("Var"));
    QCOMPARE(c.value("E4").section('|', 2), QStringLiteral("Telefon Açınız"));
    // Four data rows run from row 2 to row 5, and nothing is written below them.
    QVERIFY(c.contains("D5") && !c.contains("A6"));   // every row, nothing more

    // Filtered rows only, and a path that cannot be written reports failure.
    g.FiltreAyarla(g.KolonBul("STOKADI"), {QStringLiteral("FAR AMPULÜ")});
    QVERIFY(ExcelYaz(g, yol, &hata));
    const auto c2 = XlsxHucreleri(yol);
    QCOMPARE(c2.value("C2").section('|', 2), QStringLiteral("FAR AMPULÜ"));
    QVERIFY(!c2.contains("A3"));
    // A path inside folders that do not exist fails with a non-empty message.
    QVERIFY(!ExcelYaz(g, dir.filePath(QStringLiteral("yok/olmayan/klasor.xlsx")), &hata));
    QVERIFY(!hata.isEmpty());
}

void TstGrid::sayilarKesilmez_data()
{
    QTest::addColumn<QVector<int>>("taglar");
    QTest::addColumn<QVector<int>>("enAz");
    QTest::addColumn<int>("alan");
    QTest::addColumn<QVector<int>>("beklenen");
    // unit 100: [100, 300, 100]; the last needs 150, taken from the others above their 48-pixel floor (52 and 252).
    QTest::newRow("payla alinir") << QVector<int>{1, 3, 1} << QVector<int>{0, 0, 150} << 500 << QVector<int>{92, 258, 150};
    // The last column needs 90, which its 100-pixel share already covers, so no column changes.
    QTest::newRow("zaten sigiyor") << QVector<int>{1, 3, 1} << QVector<int>{0, 0, 90} << 500 << QVector<int>{100, 300, 100};
    // Two number columns: the floor of a number column is its own need, not 48.
    QTest::newRow("iki sayi") << QVector<int>{1, 1, 2} << QVector<int>{120, 90, 0} << 400 << QVector<int>{120, 99, 181};
    // Not enough to take: every donor down to its floor, the total grows.
    QTest::newRow("yetmez") << QVector<int>{1, 1} << QVector<int>{0, 300} << 200 << QVector<int>{48, 300};
}

void TstGrid::sayilarKesilmez()
{
    QFETCH(QVector<int>, taglar);
    QFETCH(QVector<int>, enAz);
    QFETCH(int, alan);
    QFETCH(QVector<int>, beklenen);
    QVector<TKolonAgirlik> a;
    // Every column is visible with a current width of 10, and the fourth member carries the
    // minimum width a column's contents need.
    for (int i = 0; i < taglar.size(); ++i) a.push_back({taglar[i], true, 10, enAz[i]});
    QCOMPARE(KolonlariDagit(a, alan), beklenen);
}

void TstGrid::sayiKolonuDaralmaz()
{
    // Seven-digit amounts and a 13-digit barcode in a grid whose Tag share is too narrow for them.
    TMemTable t;
    t.AddField(QStringLiteral("BARKOD"), FieldType::String, 20);
    t.AddField(QStringLiteral("ADI"), FieldType::String, 100);
    t.AddField(QStringLiteral("NETTUTAR"), FieldType::Double);
    t.CreateDataSet();
    t.AppendRow({QStringLiteral("8694910928381"), QStringLiteral("ÖN CAM SİLECEĞİ SÜPÜRGESİ TAKIMI"), 9181081.8});
    t.AppendRow({QStringLiteral("8694910928382"), QStringLiteral("FAR"), 56205.39});
    TutarFormatla(t);
    TGridView g;
    // Tags sum to 8 over an area of 480 - 30 = 450, so the unit is 56. That is too narrow for a
    // 13-digit barcode or a seven-digit amount, while the name column's share is 336.
    g.KolonlarTanimla({kolon(QStringLiteral("BARKOD"), QStringLiteral("Barkod"), 1), kolon(QStringLiteral("ADI"), QStringLiteral("Açıklama"), 6),
                       kolon(QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), 1)});
    g.FooterOgeleri({{QStringLiteral("NETTUTAR"), FooterTuru::Toplam}});
    g.SetTable(&t);
    g.resize(480, 300);
    // The footer is computed before distributing, so the total's text exists when the NETTUTAR
    // width is checked against it.
    g.FooterHesapla();
    g.KolonlariDagit(DagitimTuru::Sabit30, 1366);
    const QFontMetrics fm(g.Tablo()->font());
    QVERIFY(g.KolonGenisligi(QStringLiteral("NETTUTAR")) >= fm.horizontalAdvance(g.FooterMetni(0)));
    // 9181081.8 + 56205.39 = 9237287.19, formatted with two decimals in the locale.
    QCOMPARE(g.FooterMetni(0), QLocale().toString(9237287.19, 'f', 2));
    QVERIFY(g.KolonGenisligi(QStringLiteral("BARKOD")) >= fm.horizontalAdvance(QStringLiteral("8694910928381")));
    // The text column gave the room and still fills the rest.
    const int toplam = g.KolonGenisligi(QStringLiteral("BARKOD")) + g.KolonGenisligi(QStringLiteral("ADI"))
                       + g.KolonGenisligi(QStringLiteral("NETTUTAR"));
    // The widened number columns take their room from the text column, so the total stays within
    // the 450-pixel area.
    QVERIFY(toplam <= 480 - 30);
    QVERIFY(g.KolonGenisligi(QStringLiteral("ADI")) >= MetinEnAz);
}

void TstGrid::sigdirarakCizim()
{
    // The accepted forms are digits with dot and comma separators and an optional sign. Text with
    // letters, text with no digit and empty text are rejected.
    QVERIFY(SayiMetniMi(QStringLiteral("9.181.081,80")));
    QVERIFY(SayiMetniMi(QStringLiteral("-0,25")));
    QVERIFY(SayiMetniMi(QStringLiteral("8694910928381")));
    QVERIFY(!SayiMetniMi(QStringLiteral("BOS-003.054.815")));
    QVERIFY(!SayiMetniMi(QStringLiteral("...")));
    QVERIFY(!SayiMetniMi(QString()));
    // What reaches the screen: the drawn text is either whole or ends in the ellipsis.
    QImage img(200, 40, QImage::Format_ARGB32);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    // Fills the image white and draws the text right-aligned into a cell gen pixels wide. It
    // returns false if any dark pixel lands at or beyond that width.
    auto ciz = [&](const QString& t, int gen, bool sar) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(f);
        MetniSigdirCiz(&p, QRect(0, 0, gen, 40), Qt::AlignRight | Qt::AlignVCenter, t, sar);
        p.end();
        // The rightmost dark pixel never passes the cell's edge.
        for (int x = gen; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 128) return false;
        return true;
    };
    const QFontMetrics fm(f);
    const QString sayi = QStringLiteral("9.181.081,80");
    // The cell is 10 pixels narrower than the number it must show.
    QVERIFY(ciz(sayi, fm.horizontalAdvance(sayi) - 10, true));
    QVERIFY(ciz(QStringLiteral("BOS-003.054.815"), 50, true));
    // At that width Qt's own elision of the number ends in the ellipsis character U+2026.
    QCOMPARE(fm.elidedText(sayi, Qt::ElideRight, fm.horizontalAdvance(sayi) - 10).endsWith(QChar(0x2026)), true);
}

void TstGrid::excelUzantisi()
{
    // .xls becomes .xlsx, an existing .XLSX is kept whatever its case, and any other suffix gets
    // .xlsx appended.
    QCOMPARE(ExcelUzantisi(QStringLiteral("/a/b.xls")), QStringLiteral("/a/b.xlsx"));
    QCOMPARE(ExcelUzantisi(QStringLiteral("/a/b.XLSX")), QStringLiteral("/a/b.XLSX"));
    QCOMPARE(ExcelUzantisi(QStringLiteral("/a/b.v1")), QStringLiteral("/a/b.v1.xlsx"));
}

// The stock list's visible columns, with a code longer than its Tag share.
static QVector<TGridKolon> stokKolonlari()
{
    // Eleven visible columns whose Tags sum to 21. KALAN has an empty caption.
    return {kolon(QStringLiteral("BARKOD"), QStringLiteral("Barkod"), 2), kolon(QStringLiteral("FINISHKOD"), QStringLiteral("Kod"), 2),
            kolon(QStringLiteral("ADI"), QStringLiteral("Açıklama"), 3), kolon(QStringLiteral("MARKA"), QStringLiteral("Marka"), 2),
            kolon(QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), 2), kolon(QStringLiteral("LISTEFIYATI"), QStringLiteral("Fiyatı"), 2),
            kolon(QStringLiteral("FIYAT"), QStringLiteral("Liste Fiyatı"), 2), kolon(QStringLiteral("INDIRIM"), QStringLiteral("İndirim Oran"), 1),
            kolon(QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyatı"), 2), kolon(QStringLiteral("KDVDAHIL"), QStringLiteral("KDV Dahil Fiyat"), 2),
            kolon(QStringLiteral("KALAN"), QString(), 1)};
}

static void stokDoldur(TMemTable& t)
{
    t.FieldDefs().clear();
    // The first six fields, LISTEFIYATI included, are strings, so that price is stored as already
    // formatted text. The remaining five are doubles.
    for (const char* a : {"BARKOD", "FINISHKOD", "ADI", "MARKA", "OZELKOD", "LISTEFIYATI"}) t.AddField(QString::fromLatin1(a), FieldType::String, 60);
    for (const char* a : {"FIYAT", "INDIRIM", "NETFIYAT", "KDVDAHIL", "KALAN"}) t.AddField(QString::fromLatin1(a), FieldType::Double);
    t.CreateDataSet();
    // A single row whose FINISHKOD is longer than its two-Tag share would allow.
    t.AppendRow({QStringLiteral("8690000123456"), QStringLiteral("BOS-003.054.815-ÖZEL"), QStringLiteral("FREN BALATASI ÖN TAKIM"),
                 QStringLiteral("BOSCH"), QStringLiteral("A1"), QStringLiteral("2.147,59 TL"), 2147.59, 12.5, 1879.14, 2217.39, 12.0});
    TutarFormatla(t);
}

// The stock columns over one row, shown at this width and distributed as the stock list does.
struct StokGridi {
    // The table is declared before the grid, so it is built first and outlives it.
    TMemTable t;
    TGridView g;
    explicit StokGridi(int genislik)
    {
        stokDoldur(t);
        g.Ayarla(ListeGorunumu());
        g.KolonlarTanimla(stokKolonlari());
        g.SetTable(&t);
        g.resize(genislik, 400);
        g.show();
        // Columns are distributed only once the window is exposed, so widths are measured on a
        // shown view. If exposure fails, the grid keeps its undistributed widths.
        if (QTest::qWaitForWindowExposed(&g)) g.KolonlariDagit(DagitimTuru::KaydirmaCubuklu, 1366);
    }
};

// At a laptop's width every caption shows whole and no code or number is cut.
void TstGrid::basliklarSigar()
{
    StokGridi s(1340);
    TGridView& g = s.g;
    const QFontMetrics fm(g.Tablo()->font());
    for (int k = 0; k < g.KolonSayisi(); ++k) {
        // Columns with an empty caption, here KALAN, have no header text to check.
        if (g.Kolon(k).Baslik.isEmpty()) continue;
        QVERIFY2(g.BaslikSigiyor(k) && mivotest::BaslikTamGorunur(g, k), qPrintable(g.Kolon(k).Baslik));
    }
    for (const char* a : {"BARKOD", "FINISHKOD", "FIYAT", "KDVDAHIL", "LISTEFIYATI"}) {
        const QString m = g.Metin(0, QString::fromLatin1(a));
        // Each code or number must fit its column with 6 pixels to spare.
        QVERIFY2(fm.horizontalAdvance(m) + 6 <= g.KolonGenisligi(QString::fromLatin1(a)), a);
    }
    // A staff column keeps its empty caption and says what it holds on hover.
    QCOMPARE(g.Kolon(g.KolonBul(QStringLiteral("KALAN"))).Ipucu, QStringLiteral("Eldeki"));
}

// Too narrow for every column's minimum: the grid scrolls sideways instead of squeezing.
void TstGrid::darGridKaydirir()
{
    StokGridi s(520);
    TGridView& g = s.g;
    for (int k = 0; k < g.KolonSayisi(); ++k)
        if (!g.Kolon(k).Baslik.isEmpty()) QVERIFY2(mivotest::BaslikTamGorunur(g, k), qPrintable(g.Kolon(k).Baslik));
    // A short wait lets the horizontal scroll bar's range catch up with the new column widths.
    QTest::qWait(50);
    // A positive maximum means the columns are wider than the view, so it scrolls sideways.
    QVERIFY(g.Tablo()->horizontalScrollBar()->maximum() > 0);
    const QFontMetrics fm(g.Tablo()->font());
    QVERIFY(fm.horizontalAdvance(g.Metin(0, QStringLiteral("FINISHKOD"))) + 6 <= g.KolonGenisligi(QStringLiteral("FINISHKOD")));
}

// A cell or caption cut short shows its whole text as a tooltip; one that fits shows none.
void TstGrid::kesikMetinIpucu()
{
    QFont f;
    const QFontMetrics fm(f);
    const QString uzun = QStringLiteral("ÖN CAM SİLECEĞİ SÜPÜRGESİ UZUN");
    // At 60 pixels the long name does not fit on one line.
    QVERIFY(!MetinSigar(fm, QRect(0, 0, 60, 20), uzun, false));
    QVERIFY(!MetinSigar(fm, QRect(0, 0, 60, 20), uzun, true));                        // too low to wrap
    QVERIFY(MetinSigar(fm, QRect(0, 0, fm.horizontalAdvance(uzun) / 2 + 40, 80), uzun, true));   // wraps whole
    // One pixel more than the text's advance is enough on a single line.
    QVERIFY(MetinSigar(fm, QRect(0, 0, fm.horizontalAdvance(uzun) + 1, 20), uzun, false));
    QVERIFY(!MetinSigar(fm, QRect(0, 0, 30, 80), QStringLiteral("9.181.081,80"), true));   // a number never wraps
}

// Order, switched columns and dragged widths survive a restart; "Varsayılan Düzen" restores the program's.
void TstGrid::duzenHatirlanir()
{
    QTemporaryDir d;
    // The layout file is redirected into a temporary folder, so the three windows below read and
    // write only this file.
    KolonDuzeniDosyasiAyarla(d.filePath(QStringLiteral("kolonlar.json")));
    TMemTable t;
    sepetDoldur(t);
    // Each call builds a window and grid with the same object names. They share the layout key
    // "pencere/cxGrid2", so each block stands for a restart of the same window. The grid is a
    // child of the window and is deleted with it.
    auto ac = [&](QWidget& pencere) {
        pencere.setObjectName(QStringLiteral("pencere"));
        pencere.resize(900, 300);
        auto* g = new TGridView(&pencere);
        g->setObjectName(QStringLiteral("cxGrid2"));
        g->Ayarla(ListeGorunumu());
        g->KolonlarTanimla(sepetKolonlari());
        g->SetTable(&t);
        g->resize(900, 300);
        pencere.show();
        g->KolonlariDagit(DagitimTuru::Sabit30, 1366);
        return g;
    };
    // Carries the dragged width out of the first window for comparison in the second.
    int suruklenen = 0;
    {
        QWidget p;
        TGridView* g = ac(p);
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The layout key joins the window's and the grid's object names.
        QCOMPARE(g->DuzenAnahtari(), QStringLiteral("pencere/cxGrid2"));
        std::unique_ptr<QMenu> m(g->OzellestirmeMenusu(nullptr));
        m->findChild<QAction*>(QStringLiteral("SIPARISNO"))->setChecked(true);
        m->findChild<QAction*>(QStringLiteral("MIKTAR"))->setChecked(false);
        QHeaderView* h = g->Tablo()->horizontalHeader();
        // NETTUTAR is moved to the first visual position.
        h->moveSection(h->visualIndex(g->KolonBul(QStringLiteral("NETTUTAR"))), 0);
        // The user drags the right edge of "Stok Açıklama" 60 pixels to the right.
        const int k = g->KolonBul(QStringLiteral("STOKADI"));
        const int once = h->sectionSize(k);
        // A point one pixel inside the right edge of the STOKADI header section, where a press
        // grabs the resize handle.
        const QPoint kenar(h->sectionViewportPosition(k) + once - 1, h->height() / 2);
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, kenar);
        // A move with the left button held drags the edge 60 pixels before the release.
        QMouseEvent hareket(QEvent::MouseMove, kenar + QPoint(60, 0), h->viewport()->mapToGlobal(kenar + QPoint(60, 0)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &hareket);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, kenar + QPoint(60, 0));
        suruklenen = h->sectionSize(k);
        QCOMPARE(suruklenen, once + 60);
        // The drag, the switched columns and the moved section count as a user layout. By the time
        // this window is gone they are stored, as the second window shows.
        QVERIFY(g->KullaniciDuzeniVar());
    }
    {
        QWidget p;
        TGridView* g = ac(p);
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QHeaderView* h = g->Tablo()->horizontalHeader();
        // The new window reads back visibility and order from the file.
        QVERIFY(g->KolonGorunurMu(QStringLiteral("SIPARISNO")));
        QVERIFY(!g->KolonGorunurMu(QStringLiteral("MIKTAR")));
        QCOMPARE(h->logicalIndex(0), g->KolonBul(QStringLiteral("NETTUTAR")));
        // A new distribution leaves the dragged width as it was.
        g->KolonlariDagit(DagitimTuru::Sabit30, 1366);   // a resize keeps the user's widths
        QCOMPARE(g->KolonGenisligi(QStringLiteral("STOKADI")), suruklenen);
        // The program switching MIKTAR on again does not override the user.
        g->KolonGorunur(QStringLiteral("MIKTAR"), true);
        QVERIFY(!g->KolonGorunurMu(QStringLiteral("MIKTAR")));

        // The default layout drops the user's choices. Visibility and order return to the
        // definitions, and STOKADI gets 3 * ((900 - 30) / 6) = 3 * 145 = 435.
        g->VarsayilanDuzen();
        QVERIFY(!g->KullaniciDuzeniVar());
        QVERIFY(!g->KolonGorunurMu(QStringLiteral("SIPARISNO")));
        QVERIFY(g->KolonGorunurMu(QStringLiteral("MIKTAR")));
        QCOMPARE(h->logicalIndex(0), 0);
        QCOMPARE(g->KolonGenisligi(QStringLiteral("STOKADI")), 3 * ((900 - 30) / 6));
    }
    {
        QWidget p;
        TGridView* g = ac(p);
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // After the reset, a fresh window finds no user layout to apply.
        QVERIFY(!g->KullaniciDuzeniVar());
    }
    // A broken file never stops a grid.
    QFile bozuk(KolonDuzeniDosyasi());
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("{ yarım");
    bozuk.close();
    QVERIFY(KolonDuzeniOku(QStringLiteral("pencere/cxGrid2")).Bos());
    KolonDuzeniDosyasiAyarla(QString());
}

// QTEST_MAIN builds the application and runs the private slots in declaration order, with
// initTestCase first.
QTEST_MAIN(TstGrid)
#include "tst_grid.moc"
