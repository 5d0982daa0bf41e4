#include "urunlisteleri.h"
#include "sepeteekle.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/kullanicitipi.h"
#include "core/ortak.h"
#include "server/servermethods.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo {

namespace {

TGridKolon sunulan(const char* alan, const char* baslik, int tag)
{
    return AlanKolonu(alan, baslik, tag, false, true);
}

TGridKolon gizli(const char* alan, int tag)
{
    return AlanKolonu(alan, "", tag, false, false);
}

// The two product grids share their columns; the campaign list shows the old price,
// the icons and the state where the new list shows the list price.
TTabloTanimi urunTanimi(bool kampanya)
{
    QVector<TGridKolon> k = {
        sunulan("OEM1", "Oem1", 2),
        sunulan("OEM2", "Oem2", 2),
        sunulan("OEM3", "Oem3", 2),
        AlanKolonu("BARKOD", "Barkod", 2, true, true),
        AlanKolonu("FINISHKOD", kampanya ? "Stok Kod" : "Kod", 2, true, true),
        AlanKolonu("ADI", "Açıklama", 3, true, true),
        sunulan("OEM4", "Oem4", 2),
        gizli("STOK_STOKNO", 1),
        sunulan("URETICIKODU", "Üretici Kod", 2),
        gizli("BARKOD_BARKODNO", 1),
        sunulan("DIGERADI", "Diğer Adı", 3),
        gizli("DPKOD", 2),
        sunulan("OEMNO", "Oem No", 2),
        AlanKolonu("BIRIM", "Birim", 1, true, true),
        AlanKolonu("MARKA", "Marka", 2, true, true),
        AlanKolonu("MODEL", "Model", 2, true, true),
        AlanKolonu("ANAGRUP", "Ana Grup", 2, true, true),
        AlanKolonu("OZELKOD", "Özel Kod", 2, true, true),
        gizli("KALAN", 1),
        gizli("PKOD", 1),
        sunulan("KDV", "", 1),
        gizli("ALINANSIPARIS", 1),
        gizli("VERILENSIPARIS", 1),
    };
    if (kampanya) {
        k << AlanKolonu("ESKIFIYAT", "Eski Fiyat", 2, true, true);
    } else {
        TGridKolon f = AlanKolonu("LISTEFIYATI", "Fiyat", 2, true, true);
        f.Hizalama = Qt::AlignRight | Qt::AlignVCenter;
        k << f << gizli("MALIYET", 2);
    }
    k << AlanKolonu("FIYAT", kampanya ? "Yeni Fiyat" : "Liste Fiyatı", 2, true, true);
    if (kampanya)
        k << EvetHayirKolonu(QStringLiteral("Y"), QStringLiteral("Yeni"), 1)
          << EvetHayirKolonu(QStringLiteral("K"), QStringLiteral("Kampanyalı"), 1);
    k << AlanKolonu("INDIRIM", "İndirim Oran", 1, true, true)
      << AlanKolonu("NETFIYAT", "Net Fiyatı", 2, true, true)
      << AlanKolonu("KDVDAHIL", "KDV Dahil Fiyat", 2, true, true);
    if (kampanya) k << DurumKolonu(QStringLiteral("Durum"), 1) << gizli("MALIYET", 2);

    TGorunumAyarlari g = ListeGorunumu();
    if (kampanya) std::swap(g.CiftSatirRengi, g.TekSatirRengi);   // this list tints the even rows
    QFont f(kampanya ? QStringLiteral("Arial") : QStringLiteral("Tahoma"));
    f.setPixelSize(kampanya ? 11 : 13);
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

TTabloTanimi YenilerTanimi() { return urunTanimi(false); }
TTabloTanimi KampanyaliTanimi() { return urunTanimi(true); }

TTabloTanimi OrjinalFiyatTanimi()
{
    auto kolon = [](const char* alan, const char* baslik, int genislik) {
        return AlanKolonu(alan, baslik, 1, true, true, genislik);
    };
    TGorunumAyarlari g = ListeGorunumu();
    g.BaslikFiltre = false;
    g.SatirYuksekligi = 0;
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
    SekmeBagla(sayfa);
    connect(sayfa, &TsTabSheet::OnShow, this, [this] { ListeGetir(); });
    connect(Grid(), &TGridView::CiftTiklandi, this, [this] { Korumali([this] { CiftTikla(); }); });
    // Widths follow a resize only outside a load, and every load's rows.
    connect(Grid(), &TGridView::Boyutlandi, this, [this] { if (Grid()->isEnabled()) KolonlariDagit(); });
}

void TUrunListesi::KullaniciKurallariUygula()
{
    if (!KullaniciTipiKurallari(*b_.sbilgi).personel) return;
    for (const char* a : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS"}) {
        Grid()->KolonGorunur(QString::fromLatin1(a), true);
        Grid()->KolonSunulan(QString::fromLatin1(a), true);
    }
}

bool TUrunListesi::ListeGetir()
{
    const int carino = b_.sbilgi->CARINO();
    if (tur_ == Tur::Yeni)
        return Yukle([carino](TServerMethods1Client& p) { return p.MivoYenilerVer(carino); });
    const int satici = b_.sbilgi->MusteriTipi();
    return Yukle([carino, satici](TServerMethods1Client& p) { return p.MivoKampanyaliVer(carino, satici); });
}

void TUrunListesi::CiftTikla()
{
    if (Grid()->OdakSatir() < 0) return;
    const int stokno = Grid()->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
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
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("sPanel2"));
    auto* yatay = new QHBoxLayout(panel);
    yatay->setContentsMargins(4, 4, 4, 4);
    mivoedit = new QLineEdit;
    mivoedit->setObjectName(QStringLiteral("mivoedit"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(19);
    f.setBold(true);
    mivoedit->setFont(f);
    mivoedit->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(237,245,255); }"));
    mivoedit->setFixedWidth(420);
    yatay->addWidget(mivoedit);
    sSpeedButton3 = new QToolButton;
    sSpeedButton3->setObjectName(QStringLiteral("sSpeedButton3"));
    sSpeedButton3->setToolTip(QStringLiteral("Temizle"));
    sSpeedButton3->setIcon(QIcon(QStringLiteral(":/mivo/temizle.svg")));
    yatay->addWidget(sSpeedButton3);
    yatay->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, panel);

    mivoedit->installEventFilter(this);
    connect(mivoedit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Upper-case casing, for what is typed and what is pasted.
        const QString u = t.toUpper();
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
    mivoedit->selectAll();
    mivoedit->setFocus();
}

bool TOrjinalFiyatlar::MivoOrjinalAra()
{
    const QString metin = mivoedit->text();   // as it stands, spaces included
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
    if (Tablo().Active()) Tablo().EmptyTable();
    Grid()->FooterHesapla();
    mivoedit->clear();
    mivoedit->selectAll();
    mivoedit->setFocus();
}

} // namespace mivo
