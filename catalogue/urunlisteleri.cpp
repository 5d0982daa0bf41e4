/*
 * Builds the grid definitions for the new-stock, campaign and original-price tabs, and implements
 * the two tab classes that load them through the server. TUrunListesi chooses its definition from
 * its Tur when it is built, reloads on every show of its tab, and on a double click passes the
 * focused stock number to UrunSatiriAc with the basket function for its kind. TOrjinalFiyatlar
 * puts a search panel above its grid; Enter with non-blank text runs MivodeAra on the box's text.
 * When each load ends, focus goes back to the box. Both rely on TTabloSekmesi's Yukle and its
 * YuklemeSonrasi hook.
 */
#include "urunlisteleri.h"
#include "sepeteekle.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/kullanicitipi.h"
#include "core/ortak.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo {

namespace {

// The two product grids share their columns; the campaign list shows the old price,
// the icons and the state where the new list shows the list price.
TTabloTanimi urunTanimi(bool kampanya)
{
    // The columns are listed in grid order. Up to here, the only place the flag matters is the
    // FINISHKOD caption; the kind-specific columns are appended below.
    QVector<TGridKolon> k = {
        Sunulan("OEM1", "Oem1", 2),
        Sunulan("OEM2", "Oem2", 2),
        Sunulan("OEM3", "Oem3", 2),
        Gosterilen("BARKOD", "Barkod", 2),
        Gosterilen("FINISHKOD", kampanya ? "Stok Kod" : "Kod", 2),
        Gosterilen("ADI", "Açıklama", 3),
        Sunulan("OEM4", "Oem4", 2),
        Sabit("STOK_STOKNO", "", 1),
        Sunulan("URETICIKODU", "Üretici Kod", 2),
        Sabit("BARKOD_BARKODNO", "", 1),
        Sunulan("DIGERADI", "Diğer Adı", 3),
        Sabit("DPKOD", "", 2),
        Sunulan("OEMNO", "Oem No", 2),
        Gosterilen("BIRIM", "Birim", 1),
        Gosterilen("MARKA", "Marka", 2),
        Gosterilen("MODEL", "Model", 2),
        Gosterilen("ANAGRUP", "Ana Grup", 2),
        Gosterilen("OZELKOD", "Özel Kod", 2),
        Sabit("KALAN", "", 1),
        Sabit("PKOD", "", 1),
        Sunulan("KDV", "", 1),
        Sabit("ALINANSIPARIS", "", 1),
        Sabit("VERILENSIPARIS", "", 1),
    };
    // The campaign list takes ESKIFIYAT here. The new list takes a right-aligned LISTEFIYATI and
    // its MALIYET, so MALIYET comes before FIYAT only in the new list.
    if (kampanya) {
        k << Gosterilen("ESKIFIYAT", "Eski Fiyat", 2);
    } else {
        TGridKolon f = Gosterilen("LISTEFIYATI", "Fiyat", 2);
        f.Hizalama = Qt::AlignRight | Qt::AlignVCenter;
        k << f << Sabit("MALIYET", "", 2);
    }
    // Both lists have FIYAT, but the caption differs: "Yeni Fiyat" in the campaign list and "Liste
    // Fiyatı" in the new list.
    k << Gosterilen("FIYAT", kampanya ? "Yeni Fiyat" : "Liste Fiyatı", 2);
    if (kampanya)
        k << EvetHayirKolonu(QStringLiteral("Y"), QStringLiteral("Yeni"), 1)
          << EvetHayirKolonu(QStringLiteral("K"), QStringLiteral("Kampanyalı"), 1);
    // These three columns come in the same place in both lists, after the campaign-only Y and K
    // flag columns.
    k << Gosterilen("INDIRIM", "İndirim Oran", 1)
      << Gosterilen("NETFIYAT", "Net Fiyatı", 2)
      << Gosterilen("KDVDAHIL", "KDV Dahil Fiyat", 2);
    // The campaign list's MALIYET is added after Durum, so each definition holds exactly one
    // MALIYET column.
    if (kampanya) k << DurumKolonu(QStringLiteral("Durum"), 1) << Sabit("MALIYET", "", 2);
    k << Gosterilen("STOKBANDI", "Stok", 1);

    TGorunumAyarlari g = ListeGorunumu();
    if (kampanya) std::swap(g.CiftSatirRengi, g.TekSatirRengi);   // this list tints the even rows
    // The campaign grid uses 11 px Arial and the new-stock grid uses 13 px Tahoma.
    QFont f(kampanya ? QStringLiteral("Arial") : QStringLiteral("Tahoma"));
    f.setPixelSize(kampanya ? 11 : 13);
    // The grid name and the busy-indicator name also depend on the kind. Both lists put a Sayi
    // footer on OEM1 and BARKOD.
    return {
        .gridAdi = kampanya ? QStringLiteral("cxkampanyali") : QStringLiteral("cxGrid6"),
        .kolonlar = k,
        .footer = {{QStringLiteral("OEM1"), FooterTuru::Sayi}, {QStringLiteral("BARKOD"), FooterTuru::Sayi}},
        .gorunum = g,
        .yazi = f,
        .mesgulAdi = kampanya ? QStringLiteral("gifkampanyali") : QStringLiteral("gifyeniler"),
    };
}

} // namespace

// These are thin wrappers, so callers never see the kampanya flag.
TTabloTanimi YenilerTanimi() { return urunTanimi(false); }
TTabloTanimi KampanyaliTanimi() { return urunTanimi(true); }

TTabloTanimi OrjinalFiyatTanimi()
{
    // Every column here passes 1 as the third argument and a fixed width. The four widths add up
    // to 1032 (275 + 429 + 156 + 172).
    auto kolon = [](const char* alan, const char* baslik, int genislik) {
        return Gosterilen(alan, baslik, 1, genislik);
    };
    TGorunumAyarlari g = ListeGorunumu();
    // This grid has no header filter row, and its header height is set to 0.
    g.BaslikFiltre = false;
    // The list's rows (40, 36 on a laptop): the part's description read on two lines (issue 38).
    g.BaslikYuksekligi = 0;
    return {
        .gridAdi = QStringLiteral("cxGrid7"),
        .kolonlar = {kolon("KOD", "Kod", 275), kolon("ACIKLAMA", "Açıklama", 429), kolon("KDVHARIC", "KDV Hariç", 156),
                     kolon("KDVDAHIL", "KDV Dahil", 172)},
        .footer = {{QStringLiteral("KOD"), FooterTuru::Sayi}},
        .gorunum = g,
        .mesgulAdi = QStringLiteral("gifmivoara"),
        .rozet = false,
    };
}

// ---------- new and campaign stocks ----------

TUrunListesi::TUrunListesi(AnaBaglam& b, Tur tur, TsTabSheet* sayfa, QWidget* parent)
    : TTabloSekmesi(b, tur == Tur::Kampanya ? KampanyaliTanimi() : YenilerTanimi(), parent), tur_(tur)
{
    // The page is bound first; then every OnShow of it reloads the list, so the rows are refreshed
    // each time the tab is opened.
    SekmeBagla(sayfa);
    connect(sayfa, &TsTabSheet::OnShow, this, [this] { ListeGetir(); });
    // The double click runs inside Korumali, in the same way as the other grid handlers in the
    // program.
    connect(Grid(), &TGridView::CiftTiklandi, this, [this] { Korumali([this] { CiftTikla(); }); });
    // Widths follow a resize only outside a load, and every load's rows.
    connect(Grid(), &TGridView::Boyutlandi, this, [this] { if (Grid()->isEnabled()) KolonlariDagit(); });
}

void TUrunListesi::KullaniciKurallariUygula()
{
    // Only staff users get a change. For anyone else the three columns stay as the definition set
    // them, and this method only ever shows them, never hides them.
    if (!KullaniciTipiKurallari(*b_.sbilgi).personel) return;
    for (const char* a : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS"}) {
        Grid()->KolonGorunur(QString::fromLatin1(a), true);
        Grid()->KolonSunulan(QString::fromLatin1(a), true);
    }
}

bool TUrunListesi::ListeGetir()
{
    // The customer number and the customer type are read when the load is requested and captured
    // by value, so the server call uses those values.
    const int carino = b_.sbilgi->CARINO();
    if (tur_ == Tur::Yeni)
        return Yukle([carino](TServerMethods1Client& p) { return p.MivoYenilerVer(carino); });
    // The campaign call also sends MusteriTipi; the new-stock call sends only the customer number.
    const int satici = b_.sbilgi->MusteriTipi();
    return Yukle([carino, satici](TServerMethods1Client& p) { return p.MivoKampanyaliVer(carino, satici); });
}

void TUrunListesi::CiftTikla()
{
    // With no focused row, nothing happens.
    if (Grid()->OdakSatir() < 0) return;
    const int stokno = Grid()->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
    // The basket function depends on the list kind: YeniSepeteEkle for new stocks,
    // KampanyaliSepeteEkle for campaign stocks.
    UrunSatiriAc(b_, Tablo(), stokno, tur_ == Tur::Yeni ? &YeniSepeteEkle : &KampanyaliSepeteEkle);
}

void TUrunListesi::KolonlariDagit() { Grid()->KolonlariDagit(DagitimTuru::GenisEkran30); }

// Widths set before the rows arrived would cut the numbers the load brought.
void TUrunListesi::YuklemeSonrasi(bool) { KolonlariDagit(); }

// ---------- original prices ----------

TOrjinalFiyatlar::TOrjinalFiyatlar(AnaBaglam& b, TsTabSheet* sTabSheet2, QWidget* parent)
    : TTabloSekmesi(b, OrjinalFiyatTanimi(), parent)
{
    SekmeBagla(sTabSheet2);
    // The search panel holds the box, the clear button and a stretch.
    auto* panel = Adli("sPanel2", new QWidget);
    auto* yatay = new QHBoxLayout(panel);
    yatay->setContentsMargins(4, 4, 4, 4);
    mivoedit = Adli("mivoedit", new QLineEdit);
    mivoedit->setFont(PikselYazi("Tahoma", 19, true));
    mivoedit->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(237,245,255); }"));
    mivoedit->setFixedWidth(420);
    yatay->addWidget(mivoedit);
    sSpeedButton3 = Adli("sSpeedButton3", new QToolButton);
    sSpeedButton3->setToolTip(QStringLiteral("Temizle"));
    sSpeedButton3->setIcon(QIcon(QStringLiteral(":/mivo/temizle.svg")));
    yatay->addWidget(sSpeedButton3);
    yatay->addStretch(1);
    // The panel goes above the grid. The tab's layout must be a QVBoxLayout, because the cast is
    // unchecked.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, panel);

    mivoedit->installEventFilter(this);
    connect(mivoedit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Upper-case casing, for what is typed and what is pasted.
        const QString u = t.toUpper();
        // The early return stops the rewrite when the text is already upper-case. setText does not
        // emit textEdited, so the rewrite does not re-enter this handler. For example, "abc" typed
        // with the cursor at 3 becomes "ABC" with the cursor still at 3.
        if (u == t) return;
        const int pos = mivoedit->cursorPosition();
        mivoedit->setText(u);
        mivoedit->setCursorPosition(pos);
    });
    connect(sSpeedButton3, &QToolButton::clicked, this, [this] { sSpeedButton3Click(); });
    connect(sTabSheet2, &TsTabSheet::OnShow, this, [this] { sTabSheet2Show(); });
}

bool TOrjinalFiyatlar::eventFilter(QObject* o, QEvent* e)
{
    // Both Return and Enter are consumed even when the box is blank, so a blank Enter does nothing
    // and goes no further.
    if (o == mivoedit && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (!mivoedit->text().trimmed().isEmpty()) MivoOrjinalAra();
            return true;
        }
    }
    return TTabloSekmesi::eventFilter(o, e);
}

void TOrjinalFiyatlar::sTabSheet2Show()
{
    // The old text is selected so the next typing replaces it.
    mivoedit->selectAll();
    mivoedit->setFocus();
}

bool TOrjinalFiyatlar::MivoOrjinalAra()
{
    const QString metin = mivoedit->text();   // as it stands, spaces included
    // After loading, the second step moves the table to its first row.
    return Yukle([metin](TServerMethods1Client& p) { return p.MivodeAra(metin); },
                 [](TMemTable& t) { t.First(); });
}

void TOrjinalFiyatlar::YuklemeSonrasi(bool)
{
    mivoedit->setFocus();
    mivoedit->selectAll();
}

void TOrjinalFiyatlar::sSpeedButton3Click()
{
    if (!mivoedit->isEnabled()) return;   // a search is running
    // The table is emptied only if it is active, and then the footer is recalculated so its counts
    // match the empty grid.
    if (Tablo().Active()) Tablo().EmptyTable();
    Grid()->FooterHesapla();
    mivoedit->clear();
    mivoedit->selectAll();
    mivoedit->setFocus();
}

} // namespace mivo
