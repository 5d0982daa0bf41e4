/*
 * A search tab listing stock found on the server. The search box upper-cases what is typed and
 * turns Turkish letters into plain ones as they are entered. A search is sent on Enter or the
 * search button once the text has at least 3 non-space characters, and the result fills the grid
 * that stokTanimi defines. Double click or the Sepete Ekle menu item opens the focused stock
 * through UrunSatiriAc. KullaniciKurallariUygula reveals the staff-only columns and can hide the
 * campaign flag.
 */
#include "stoklistesi.h"
#include "sepeteekle.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/kullanicitipi.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "protocol/katla.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace mivo {

namespace {

TTabloTanimi stokTanimi()
{
    const QFont f = PikselYazi("Segoe UI", 12);
    return {
        .gridAdi = QStringLiteral("cxGrid1"),
        .kolonlar = {
            {.Alan = "BARKOD", .Baslik = "Barkod", .Tag = 2, .Genislik = 199},
            {.Alan = "FINISHKOD", .Baslik = "Kod", .Tag = 2, .Genislik = 404},
            Sabit("OEM1", "", 2, 136),
            Sabit("OEM2", "", 2, 125),
            Sabit("OEM3", "", 2, 139),
            {.Alan = "ADI", .Baslik = "Açıklama", .Tag = 3, .Genislik = 291},
            Sabit("OEM4", "", 2, 244),
            Sabit("STOK_STOKNO", "", 1),
            {.Alan = "URETICIKODU", .Baslik = "Üretici Kod", .Tag = 2, .Genislik = 404, .Gorunur = false},
            Sabit("BARKOD_BARKODNO", "", 1),
            {.Alan = "DIGERADI", .Baslik = "Diğer Adı", .Tag = 3, .Genislik = 404, .Gorunur = false},
            Sabit("DPKOD", "", 2, 404),
            {.Alan = "OEMNO", .Baslik = "Oem No", .Tag = 2, .Genislik = 404, .Gorunur = false},
            {.Alan = "BIRIM", .Baslik = "Birim", .Tag = 1, .Gorunur = false},
            {.Alan = "MARKA", .Baslik = "Marka", .Tag = 2, .Genislik = 404},
            {.Alan = "MODEL", .Baslik = "Model", .Tag = 2, .Genislik = 404},
            {.Alan = "ANAGRUP", .Baslik = "Ana Grup", .Tag = 2, .Genislik = 404},
            {.Alan = "OZELKOD", .Baslik = "Özel Kod", .Tag = 2, .Genislik = 204},
            Sabit("KALAN", "", 1),
            Sabit("PKOD", "", 1, 404),
            {.Alan = "KDV", .Tag = 1, .Gorunur = false},
            Sabit("ALINANSIPARIS", "", 1),
            Sabit("VERILENSIPARIS", "", 1),
            {.Alan = "LISTEFIYATI", .Baslik = "Fiyatı", .Tag = 2, .Hizalama = Qt::AlignRight | Qt::AlignVCenter},
            Sabit("MALIYET", "", 1),
            {.Alan = "FIYAT", .Baslik = "Liste Fiyatı", .Tag = 2},
            EvetHayirKolonu(QStringLiteral("Y"), QStringLiteral("Yeni"), 1),
            EvetHayirKolonu(QStringLiteral("K"), QStringLiteral("Kampanyalı"), 1),
            {.Alan = "INDIRIM", .Baslik = "İndirim Oran", .Tag = 1},
            {.Alan = "NETFIYAT", .Baslik = "Net Fiyatı", .Tag = 2},
            {.Alan = "KDVDAHIL", .Baslik = "KDV Dahil Fiyat", .Tag = 2},
            DurumKolonu(QStringLiteral("Durum"), 1),
            // What the customer may read of the stock: a band, the figure only for staff (KALAN).
            {.Alan = "STOKBANDI", .Baslik = "Stok", .Tag = 1},
        },
        .footer = {{QStringLiteral("FINISHKOD"), FooterTuru::Sayi},
                   {QStringLiteral("BARKOD"), FooterTuru::Sayi},
                   {QStringLiteral("OEM1"), FooterTuru::Sayi}},
        .yazi = f,
        .mesgulAdi = QStringLiteral("gifstokara"),
    };
}

} // namespace

TStokListesi::TStokListesi(AnaBaglam& b, QLineEdit* araedit, TsPageControl* pc, TsTabSheet* sstoklistesi, QWidget* parent)
    : TTabloSekmesi(b, stokTanimi(), parent), cxGrid1(Grid()), araedit_(araedit), pc_(pc)
{
    SekmeBagla(sstoklistesi);
    popstok = new QMenu(this);
    S2 = popstok->addAction(QStringLiteral("Sepete Ekle"));
    popstok->addSeparator();
    B1 = popstok->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    popstok->addSeparator();
    s3 = popstok->addAction(QStringLiteral("Siparişleri Göster"));
    cxGrid1->SetPopupMenu(popstok);
    // Enabled by whoever hands in the window the item opens.
    s3->setEnabled(false);
    connect(S2, &QAction::triggered, this, [this] { Korumali([this] { cxGrid1DBTableView1DblClick(); }); });
    // A missing BakiyeleriAc or SiparisleriAc callback makes the item do nothing.
    connect(B1, &QAction::triggered, this, [this] { if (BakiyeleriAc) Korumali(BakiyeleriAc); });
    connect(s3, &QAction::triggered, this, [this] {
        if (cxGrid1->OdakSatir() >= 0 && SiparisleriAc)
            Korumali([this] { SiparisleriAc(cxGrid1->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt()); });
    });
    connect(cxGrid1, &TGridView::CiftTiklandi, this, [this] { Korumali([this] { cxGrid1DBTableView1DblClick(); }); });
    // Columns are redistributed on resize only while the search box is enabled.
    connect(cxGrid1, &TGridView::Boyutlandi, this, [this] { if (araedit_->isEnabled()) KolonlariDagit(); });

    araedit_->installEventFilter(this);
    connect(araedit_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Upper-case casing: what is typed and what is pasted.
        const QString u = t.toUpper();
        if (u != t) {
            // The cursor position is kept across the rewrite so typing mid-text does not jump to
            // the end.
            const int pos = araedit_->cursorPosition();
            araedit_->setText(u);
            araedit_->setCursorPosition(pos);
        }
    });
    connect(sstoklistesi, &TsTabSheet::OnShow, this, [this] { Korumali([this] { sstoklistesiShow(); }); });
}

bool TStokListesi::eventFilter(QObject* o, QEvent* e)
{
    if (o == araedit_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter is consumed here so it starts the search and goes no further.
            Korumali([this] { AramaBaslat(); });
            return true;
        }
        // Turkish letters typed into the search box become plain Latin ones, as the search reads them.
        const QString t = k->text();
        const char32_t duz = t.size() == 1 ? DuzHarf(t[0].unicode(), Harfler::Turkce) : 0;
        // A mapped letter is inserted in place of the key and the key is swallowed; with Ctrl or
        // Alt held it passes unchanged so shortcuts still work.
        if (duz && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            araedit_->insert(QString(QChar(char16_t(duz))));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

QWidget* TStokListesi::Kilitlenen() { return araedit_; }

// The grid filter is cleared before each load so new results are not hidden by an old filter.
void TStokListesi::YuklemeOncesi() { cxGrid1->FiltreTemizle(); }

void TStokListesi::YuklemeSonrasi(bool hata)
{
    araedit_->selectAll();
    araedit_->setFocus();
    if (hata) {
        // After a failed load the table is emptied and the tab caption reset, so old results do
        // not stay under the new search.
        if (Tablo().Active()) Tablo().EmptyTable();
        Sekme()->SetCaption(QStringLiteral("Stok Listesi"));
    }
    KolonlariDagit();
}

void TStokListesi::AramaBaslat()
{
    if (pc_->ActivePage() != Sekme()) pc_->SetActivePage(Sekme());
    // Trimmed length is checked: "  ab " is refused, while "ab c" passes.
    if (araedit_->text().trimmed().size() < 3) {
        MesajKutusu(QStringLiteral("Lütfen en az 3 harf giriniz !"), mtWarning, {mbOK}, mbOK);
        return;
    }
    const QString metin = araedit_->text();   // sent as it stands, spaces included
    // The text and a copy of the session info are captured now, so the request does not depend on
    // later edits to the box.
    Yukle([metin, kopya = SbKopyasi()](TServerMethods1Client& p) { return p.StokAraMivo(metin, SbKopya(*kopya)); });
}

void TStokListesi::SpeedButton2Click()
{
    if (araedit_->isEnabled()) Korumali([this] { AramaBaslat(); });
}

void TStokListesi::SpeedButton1Click()
{
    // While the search box is disabled the clear button does nothing.
    if (!araedit_->isEnabled()) return;
    if (Tablo().Active()) {
        Tablo().EmptyTable();
        Sekme()->SetCaption(QStringLiteral("Stok Listesi"));
    }
    pc_->SetActivePage(Sekme());
    cxGrid1->FiltreTemizle();
    araedit_->clear();
    araedit_->selectAll();
    araedit_->setFocus();
}

void TStokListesi::sstoklistesiShow()
{
    // Focus is taken only when this window is active, so showing the tab does not pull focus from
    // another window.
    if (!window()->isActiveWindow()) return;
    araedit_->selectAll();
    araedit_->setFocus();
}

void TStokListesi::KolonlariDagit()
{
    cxGrid1->KolonlariDagit(DagitimTuru::KaydirmaCubuklu);
}

void TStokListesi::cxGrid1DBTableView1DblClick()
{
    // Nothing happens when no row has focus.
    if (cxGrid1->OdakSatir() < 0) return;
    const int stokno = cxGrid1->OdakDeger(QStringLiteral("STOK_STOKNO")).toInt();
    UrunSatiriAc(b_, Tablo(), stokno, &StokSepeteEkle);
}

void TStokListesi::KullaniciKurallariUygula()
{
    const KullaniciKurallari k = KullaniciTipiKurallari(*b_.sbilgi);
    // Staff get the four stock and cost columns both shown and offered.
    if (k.personel)
        for (const char* a : {"KALAN", "MALIYET", "ALINANSIPARIS", "VERILENSIPARIS"}) {
            cxGrid1->KolonGorunur(QString::fromLatin1(a), true);
            cxGrid1->KolonSunulan(QString::fromLatin1(a), true);
        }
    // When campaigns are hidden the K column is neither shown nor offered.
    if (k.kampanyaGizli) {
        cxGrid1->KolonGorunur(QStringLiteral("K"), false);
        cxGrid1->KolonSunulan(QStringLiteral("K"), false);
    }
}

} // namespace mivo
