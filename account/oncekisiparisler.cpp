/*
 * Builds the order-state tab and the order detail window it opens. The tab's grid layout comes
 * from oncekiTanimi; showing the tab calls soncekiShow, which starts a server load of the
 * customer's earlier orders, and YuklemeSonrasi then adjusts the note columns by customer type.
 * The menu entries and a double click read the focused row's IDNO: inspecting goes through
 * SiparisiIncele, repeating goes through SiparisiTekrarla, and two entries call functions the main
 * window assigns. SiparisiIncele drives the detail window in a fixed order: lines, footer, totals,
 * then display.
 */
#include "oncekisiparisler.h"
#include "core/siparisbelgesi.h"
#include "catalogue/hizlisiparis.h"
#include "core/siparissatiri.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "controls/sayfakontrol.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace mivo {

namespace {

// The list grid's columns. SATICINOTU starts hidden and with Sunulan off, so that YuklemeSonrasi
// can turn it on for the customer types allowed to see it.
TTabloTanimi oncekiTanimi()
{
    TGorunumAyarlari a = ListeGorunumu();
    a.CiftSatirRengi.reset();   // only the odd rows are tinted here
    return {
        .gridAdi = QStringLiteral("cxGrid3"),
        .kolonlar = {
            Sabit("CARINO"),
            {.Alan = "IDNO", .Baslik = "Sipariş No", .Genislik = 80},
            {.Alan = "TARIH", .Baslik = "Tarih"},
            Sabit("KUR", "Kur", 1, 44),
            Sabit("KURTL", "Kur TL"),
            Sabit("VERENIDNO"),
            {.Alan = "KARGO", .Baslik = "Kargo Türü", .Genislik = 150},
            {.Alan = "TESLIM", .Baslik = "Teslim", .Genislik = 150},
            {.Alan = "VEREN", .Baslik = "Veren", .Genislik = 150},
            Sunulan("CARIKOD", "Cari Kod", 1, 204),
            Sunulan("CARIADI", "Cari Adı", 1, 404),
            {.Alan = "VERGI", .Baslik = "Vergi Tutarı", .Genislik = 109},
            {.Alan = "NETTUTAR", .Baslik = "Net Tutar", .Genislik = 104},
            {.Alan = "TUTAR", .Baslik = "Tutar", .Genislik = 106},
            {.Alan = "DURUM", .Baslik = "Durum", .Genislik = 150},
            {.Alan = "KARGOADI", .Baslik = "Kargo Adı", .Genislik = 150},
            {.Alan = "VERENINNOTU", .Baslik = "Verenin Notu", .Genislik = 200, .Tur = HucreTuru::Memo},
            {.Alan = "ALANNOTU", .Baslik = "Alanın Notu", .Genislik = 200, .Tur = HucreTuru::Memo},
            {.Alan = "SATICINOTU", .Baslik = "Satıcı Notu", .Genislik = 200, .Gorunur = false, .Sunulan = false,
             .Tur = HucreTuru::Memo},
        },
        .gorunum = a,
        .yazi = PikselYazi("Tahoma", 13),
        .mesgulAdi = QStringLiteral("gifoncekiler"),
        .rozet = false,
    };
}

// The detail grid: the order head columns, the line columns and four extra ones, merged into one
// list. The footer counts VERILISTARIHI and sums MIKTAR and KALAN.
TTabloTanimi ayrintiTanimi()
{
    TGorunumAyarlari a = ListeGorunumu();
    return {
        .gridAdi = QStringLiteral("cxGrid2"),
        .kolonlar = KolonlarBirlestir({
            SiparisBasKolonlari({.kodBasligi = "FinishKod", .oemGorunur = true, .indirimBasligi = "İn.Oranı%"}),
            SiparisSatiriKolonlari(),
            {
                Sabit("TESLIM", "", 0),
                Sabit("KARGO", "", 0),
                {.Alan = "TESLIMEDILEN", .Baslik = "Teslim Edilen"},
                {.Alan = "KALAN", .Baslik = "Kalan Bakiye"},
            }}),
        .footer = {{QStringLiteral("VERILISTARIHI"), FooterTuru::Sayi},
                   {QStringLiteral("MIKTAR"), FooterTuru::Toplam},
                   {QStringLiteral("KALAN"), FooterTuru::Toplam}},
        .gorunum = a,
        .yazi = PikselYazi("Tahoma", 13),
    };
}

} // namespace

// cxGrid3 is taken from the base's grid in the initializer list, after the base has been built
// with oncekiTanimi.
TOncekiSiparisler::TOncekiSiparisler(AnaBaglam& b, TsTabSheet* sonceki, QWidget* parent)
    : TTabloSekmesi(b, oncekiTanimi(), parent), cxGrid3(Grid())
{
    SekmeBagla(sonceki);
    poponceki = Adli("poponceki", new QMenu(this));
    S1 = poponceki->addAction(QStringLiteral("Siparişi İncele"));
    poponceki->addSeparator();
    SipariBakiyeleriniz1 = poponceki->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    poponceki->addSeparator();
    T1 = poponceki->addAction(QStringLiteral("Tüm Siparişler"));
    poponceki->addSeparator();
    TekrarSiparis1 = poponceki->addAction(QStringLiteral("Tekrar Sipariş Ver"));
    connect(TekrarSiparis1, &QAction::triggered, this, [this] { Korumali([this] { TekrarSiparis1Click(); }); });
    cxGrid3->SetPopupMenu(poponceki);
    connect(S1, &QAction::triggered, this, [this] { Korumali([this] { S1Click(); }); });
    connect(cxGrid3, &TGridView::CiftTiklandi, this, [this] { Korumali([this] { S1Click(); }); });
    // The two main-window functions are checked when the entry is clicked, not when it is
    // connected, so until they are assigned the entries do nothing.
    connect(SipariBakiyeleriniz1, &QAction::triggered, this, [this] { if (BakiyeleriAc) Korumali(BakiyeleriAc); });
    connect(T1, &QAction::triggered, this, [this] {
        if (TumSiparisleriAc) Korumali([this] { TumSiparisleriAc(0); });
    });
    // The list is loaded when the tab is shown, not when it is built.
    connect(sonceki, &TsTabSheet::OnShow, this, [this] { Korumali([this] { soncekiShow(); }); });
}

void TOncekiSiparisler::soncekiShow()
{
    // The customer number is read now and captured by value, so the background load uses the
    // customer current at this moment even if sbilgi changes later.
    const int carino = b_.sbilgi->CARINO();
    Yukle([carino](TServerMethods1Client& p) { return p.OncekiSiparisler2(carino); });
}

// Runs whether or not the load failed; the flag is not used.
void TOncekiSiparisler::YuklemeSonrasi(bool)
{
    // The note widths are set again after every load.
    cxGrid3->KolonGenislik(QStringLiteral("VERENINNOTU"), 200);
    cxGrid3->KolonGenislik(QStringLiteral("ALANNOTU"), 200);
    const int tip = b_.sbilgi->MusteriTipi();
    // Only customer types 1 and 2 see the seller note; for other types the column keeps the hidden
    // state given in oncekiTanimi.
    if (tip == 1 || tip == 2) {
        cxGrid3->KolonGorunur(QStringLiteral("SATICINOTU"), true);
        cxGrid3->KolonSunulan(QStringLiteral("SATICINOTU"), true);
        cxGrid3->KolonGenislik(QStringLiteral("SATICINOTU"), 200);
    }
}

void TOncekiSiparisler::S1Click()
{
    // A negative focused row means the grid has no focused row, for instance when it is empty;
    // nothing is opened.
    if (cxGrid3->OdakSatir() < 0) return;
    SiparisiIncele(b_, window(), cxGrid3->OdakDeger(QStringLiteral("IDNO")).toInt());
}

void TOncekiSiparisler::TekrarSiparis1Click()
{
    if (cxGrid3->OdakSatir() < 0) return;
    SiparisiTekrarla(b_, cxGrid3->OdakDeger(QStringLiteral("IDNO")).toInt());
}

// ---------- order detail ----------

Tayrinti_siparis::Tayrinti_siparis(QWidget* sahip, AnaBaglam& b)
    : TAyrintiPenceresi(sahip, QStringLiteral("ayrinti_siparis"), QStringLiteral("Sipariş Ayrıntısı"), ayrintiTanimi()), b_(b)
{
    // This window has no upper panel; the order footer panel fills the lower one.
    Ust()->hide();
    dip = new TSiparisDipPaneli;
    auto* l = new QVBoxLayout(Alt());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(dip);
    Alt()->show();
    DagitimAyarla(DagitimTuru::Sabit30);
    tekrarsiparis = TusEkle(QStringLiteral("Tekrar Sipariş Ver"), QStringLiteral("tekrarsiparis"));
    // Both buttons use idno_, which is 0 until SiparisAyrintisiAl has stored an order number.
    connect(tekrarsiparis, &QPushButton::clicked, this, [this] { Korumali([this] { SiparisiTekrarla(b_, idno_); }); });
    yazdir = TusEkle(QStringLiteral("Yazdır / PDF"), QStringLiteral("yazdir"));
    connect(yazdir, &QPushButton::clicked, this,
            [this] { Korumali([this] { SiparisBelgesiAc(*b_.bagc, b_.sbilgi->CARINO(), idno_); }); });
}

bool Tayrinti_siparis::SiparisAyrintisiAl(int idno)
{
    const int carino = b_.sbilgi->CARINO();
    // Stored before the load, so the buttons refer to this order even when the load returns false.
    idno_ = idno;
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı - Sipariş No: %1").arg(idno));
    return SunucudanYukle(*b_.bagc, [carino, idno](TServerMethods1Client& p) { return p.SiparisAyrintisi(carino, idno); });
}

bool Tayrinti_siparis::SiparisDipAl(int idno)
{
    const int tip = b_.sbilgi->MusteriTipi();
    // If the server returns no footer record, asagi keeps its previous content. For types other
    // than 1 and 2 the seller note is blanked, so BizimNotuMetni adds no seller block.
    return SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) {
        if (const TSiparisDipAyrinti* d = p.SiparisAytintisiDip(0, idno)) asagi.Kopyala(*d);
        if (tip != 1 && tip != 2) asagi.SetSaticiNotu(QString());
    });
}

void Tayrinti_siparis::SepetHesapla()
{
    // The totals are recomputed from the lines now in the window's table, then the footer labels
    // are written and the window is sized.
    dip->ToplamlariYaz(mivo::SepetToplamHesapla(Tablo(), false));
    DipBilgileriYaz();
}

void Tayrinti_siparis::DipBilgileriYaz()
{
    dip->DipBilgileriYaz(asagi);
    // Falls back to the primary screen, then to a 1366 by 768 area when no screen exists. Example:
    // an available area of 1920 by 1080 at 0,0 gives 50,50 with size 1820 by 930; the size never
    // falls below 400 by 300.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect e = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    setGeometry(e.left() + 50, e.top() + 50, qMax(400, e.width() - 100), qMax(300, e.height() - 150));
}

// The window lives on the stack and is destroyed on return; it is shown whatever the two loads
// return.
void SiparisiIncele(AnaBaglam& b, QWidget* sahip, int idno)
{
    Tayrinti_siparis w(sahip, b);
    w.SiparisAyrintisiAl(idno);
    w.SiparisDipAl(idno);
    w.SepetHesapla();
    w.Goster();
}

} // namespace mivo
