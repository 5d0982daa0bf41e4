/*
 * Builds the basket tab: a grid of the server-side basket with a bottom panel of delivery and
 * cargo-type radio groups, a carrier combo with its warning, a note, five total labels and the
 * send, export and quick-order buttons. Showing the tab reloads the basket and both radio lists.
 * Choosing a cargo type fills the `kargo` table and the combo, and the combo's text is later
 * looked up in that table for the carrier's SIRANO. Sending checks every choice, shows TONAYSIP
 * with a summary, saves the order, then reloads the basket. The popup menu and double-click change
 * or delete lines through the server and reload afterwards.
 */
#include "sepetsayfasi.h"
#include "onaysip.h"
#include "catalogue/hizlisiparis.h"
#include "catalogue/sepeteekle.h"
#include "core/siparissatiri.h"
#include "core/cagri.h"
#include "core/carivade.h"
#include "core/siparisbelgesi.h"
#include "core/sepethesap.h"
#include "core/disaaktar.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/kullanicitipi.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/yuvarla.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace mivo {

// ---------- TRadioGroup ----------

TRadioGroup::TRadioGroup(const QString& baslik, QWidget* parent) : QGroupBox(baslik, parent), duzen_(new QVBoxLayout(this))
{
    duzen_->setContentsMargins(6, 4, 6, 4);
    duzen_->setSpacing(2);
    // The stretch goes in first and Add inserts before it, so the buttons stay stacked at the top
    // with the stretch always last.
    duzen_->addStretch(1);
}

void TRadioGroup::Clear()
{
    // Deleting each button also removes it from the layout, leaving only the stretch; ids are
    // cleared together so index i keeps pointing at the same id.
    qDeleteAll(dugmeler_);
    dugmeler_.clear();
    idler_.clear();
}

void TRadioGroup::Add(const QString& metin, int id)
{
    auto* r = new QRadioButton(metin);
    // count() - 1 is the stretch's position, so the new button lands just above it.
    duzen_->insertWidget(duzen_->count() - 1, r);
    dugmeler_.push_back(r);
    idler_.push_back(id);
    // clicked is emitted only for user clicks, not for setChecked, so SetItemIndex never raises
    // Click.
    connect(r, &QRadioButton::clicked, this, &TRadioGroup::Click);
}

// The first checked button's index, or -1 when none is checked.
int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < dugmeler_.size(); ++i)
        if (dugmeler_[i]->isChecked()) return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int i)
{
    // An auto-exclusive radio button cannot be unchecked, so exclusivity is lifted around each
    // setChecked; that is what lets -1 or an out-of-range i leave every button unchecked.
    for (int k = 0; k < dugmeler_.size(); ++k) {
        dugmeler_[k]->setAutoExclusive(false);
        dugmeler_[k]->setChecked(k == i);
        dugmeler_[k]->setAutoExclusive(true);
    }
}

// An out-of-range index gives an empty string.
QString TRadioGroup::ItemText(int i) const { return i >= 0 && i < dugmeler_.size() ? dugmeler_[i]->text() : QString(); }
// An out-of-range index gives id 0.
int TRadioGroup::ItemId(int i) const { return idler_.value(i, 0); }

// ---------- the basket tab ----------

namespace {

// SEC has a checkbox cell but starts hidden; SepetToplamHesapla and the send check still rely on
// its value. The footer totals MIKTAR and NETTUTAR.
TTabloTanimi sepetTanimi()
{
    const QFont f = PikselYazi("Tahoma", 13);
    TGorunumAyarlari a = ListeGorunumu();
    // The focus frame is turned off only for this grid's copy of the list appearance.
    a.OdakCercevesi = false;
    return {
        .gridAdi = QStringLiteral("cxGrid2"),
        .kolonlar = KolonlarBirlestir({
            {{.Alan = "SEC", .Baslik = "Seç", .Gorunur = false, .Sunulan = false, .Tur = HucreTuru::OnayKutusu}},
            SiparisBasKolonlari({.kodBasligi = "Kod", .oemGorunur = false, .indirimBasligi = "İndirim Oranı %"}),
            SiparisSatiriKolonlari(),
            {
                DurumKolonu(QStringLiteral("Durum"), 1),
                Sabit("KALAN", "Kalan"),
                // The server's band, and a mark on a line whose quantity cannot come from stock.
                Gosterilen("STOKBANDI", "Stok"),
                {.Alan = "STOKUYARI", .Baslik = "Stok Uyarısı", .Tag = 1, .Tur = HucreTuru::Ikon,
                 .Ikonlar = DurumIkonListesi(), .Ogeler = {{1, 4, QStringLiteral("Stokta yetersiz")}},
                 .Ipucu = QStringLiteral("Miktarı stoktan karşılanamayan satır")},
            }}),
        .footer = {{QStringLiteral("VERILISTARIHI"), FooterTuru::Sayi},
                   {QStringLiteral("MIKTAR"), FooterTuru::Toplam},
                   {QStringLiteral("NETTUTAR"), FooterTuru::Toplam}},
        .gorunum = a,
        .yazi = f,
    };
}

// Starts at "0,00", right-aligned, until the first totals are written.
QLabel* degerEtiketi(const char* ad, bool kalin)
{
    auto* l = Adli(ad, new QLabel(QStringLiteral("0,00")));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (kalin) { QFont f = l->font(); f.setBold(true); l->setFont(f); }
    return l;
}

} // namespace

TSepetSayfasi::TSepetSayfasi(AnaBaglam& b, TsTabSheet* ssepet, QWidget* parent)
    : TTabloSekmesi(b, sepetTanimi(), parent), cxGrid2(Grid())
{
    SekmeBagla(ssepet);
    // Relies on the base tab having set a QVBoxLayout; the bottom panel is appended to it at the
    // end.
    auto* dikey = static_cast<QVBoxLayout*>(layout());
    dikey->setContentsMargins(2, 2, 2, 2);

    PopupMenu1 = new QMenu(this);
    QAction* degistir = PopupMenu1->addAction(QStringLiteral("Satır Değiştir"));
    PopupMenu1->addSeparator();
    QAction* sil = PopupMenu1->addAction(QStringLiteral("Satır Sil"));
    PopupMenu1->addSeparator();
    QAction* hepsi = PopupMenu1->addAction(QStringLiteral("Hepsini Sil"));
    // The same three actions serve both the menu and, for Satır Değiştir, a double-click on a row.
    cxGrid2->SetPopupMenu(PopupMenu1);
    connect(degistir, &QAction::triggered, this, [this] { Korumali([this] { Deitir1Click(); }); });
    connect(sil, &QAction::triggered, this, [this] { Korumali([this] { SatrSil1Click(); }); });
    connect(hepsi, &QAction::triggered, this, [this] { Korumali([this] { HepsiniSil1Click(); }); });
    connect(cxGrid2, &TGridView::CiftTiklandi, this, [this] { Korumali([this] { Deitir1Click(); }); });
    // Columns are respread on resize only while the grid is enabled.
    connect(cxGrid2, &TGridView::Boyutlandi, this, [this] { if (cxGrid2->isEnabled()) KolonlariDagit(); });

    // Bottom panel: delivery, cargo, carrier, note with the totals, the two buttons.
    auto* alt = new QWidget;
    // Lower on a laptop's screen, so eight basket lines show above it.
    alt->setFixedHeight(KisaEkran() ? 138 : 170);
    auto* yatay = new QHBoxLayout(alt);
    yatay->setContentsMargins(0, 0, 0, 0);
    teslimbox = Adli("teslimbox", new TRadioGroup(QStringLiteral("Teslim Durumu")));
    boxkargo = Adli("boxkargo", new TRadioGroup(QStringLiteral("Kargo Türleri")));
    yatay->addWidget(teslimbox);
    yatay->addWidget(boxkargo);
    auto* kargoKutu = new QGroupBox(QStringLiteral("Kargo"));
    auto* kd = new QVBoxLayout(kargoKutu);
    kargocombo = Adli("kargocombo", new QComboBox);
    kargocombo->setEditable(false);
    uyarikargo = Adli("uyarikargo", new QLabel);
    uyarikargo->setFixedSize(210, 59);
    uyarikargo->setWordWrap(true);
    uyarikargo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kd->addWidget(kargocombo);
    kd->addWidget(uyarikargo);
    kd->addStretch(1);
    yatay->addWidget(kargoKutu);
    auto* mesaj = new QGroupBox(QStringLiteral("Mesaj"));
    auto* md = new QHBoxLayout(mesaj);
    aciklamagir = Adli("aciklamagir", new QPlainTextEdit);
    aciklamagir->setFont(PikselYazi("Tahoma", 11, true));
    aciklamagir->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(246,249,251); }"));
    md->addWidget(aciklamagir, 1);
    auto* toplamlar = new QWidget;
    toplamlar->setStyleSheet(QStringLiteral("QLabel { color: rgb(67,76,88); }"));
    auto* tg = new QGridLayout(toplamlar);
    // On a short screen the totals lose their margins and spacing so all five lines fit in the
    // 138-pixel panel.
    if (KisaEkran()) {   // five lines of totals in the lower panel
        tg->setContentsMargins(4, 0, 4, 0);
        tg->setVerticalSpacing(0);
    }
    aratoplaml = degerEtiketi("aratoplaml", false);
    indiriml = degerEtiketi("indiriml", false);
    nettutarl = degerEtiketi("nettutarl", false);
    vergil = degerEtiketi("vergil", false);
    geneltoplaml = degerEtiketi("geneltoplaml", true);
    // Captions and value labels pair up by index; index 4, the grand total, is bold on both sides.
    const char* basliklar[] = {"Toplam:", "İndirim Toplam:", "Ara Toplam:", "Vergi:", "Genel Toplam:"};
    QLabel* degerler[] = {aratoplaml, indiriml, nettutarl, vergil, geneltoplaml};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(basliklar[i]));
        if (i == 4) { QFont f = l->font(); f.setBold(true); l->setFont(f); }
        tg->addWidget(l, i, 0);
        tg->addWidget(degerler[i], i, 1);
    }
    toplamlar->setMinimumWidth(230);
    md->addWidget(toplamlar);
    yatay->addWidget(mesaj, 1);
    auto* tuslar = new QVBoxLayout;
    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Gönder")));
    Button1->setMinimumSize(120, KisaEkran() ? 44 : 60);
    Button2 = Adli("Button2", new QPushButton(QStringLiteral("Excel Kaydet")));
    Button2->setMinimumSize(120, 40);
    tuslar->addWidget(Button1);
    tuslar->addWidget(Button2);
    hizlisiparis = Adli("hizlisiparis", new QPushButton(QStringLiteral("Hızlı Sipariş")));
    hizlisiparis->setMinimumSize(120, 40);
    tuslar->addWidget(hizlisiparis);
    tuslar->addStretch(1);
    yatay->addLayout(tuslar);
    dikey->addWidget(alt);

    // Each time the tab is shown, the basket and both radio lists are fetched anew.
    connect(ssepet, &TsTabSheet::OnShow, this, [this] { Korumali([this] { ssepetShow(); }); });
    connect(boxkargo, &TRadioGroup::Click, this, [this] { Korumali([this] { boxkargoClick(); }); });
    // Unlike the other handlers this one is not wrapped; kargocomboChange catches its own
    // exceptions instead.
    connect(kargocombo, &QComboBox::currentIndexChanged, this, [this] { kargocomboChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Korumali([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Korumali([this] { Button2Click(); }); });
    connect(hizlisiparis, &QPushButton::clicked, this, [this] { Korumali([this] { HizliSiparisAc(b_, window()); }); });
}

void TSepetSayfasi::KullaniciKurallariUygula()
{
    // Columns are only switched on for personnel and off when DURUM is hidden; nothing here undoes
    // an earlier switch.
    const KullaniciKurallari k = KullaniciTipiKurallari(*b_.sbilgi);
    if (k.personel) {
        cxGrid2->KolonGorunur(QStringLiteral("KALAN"), true);
        cxGrid2->KolonSunulan(QStringLiteral("KALAN"), true);
    }
    if (k.durumGizli) {
        cxGrid2->KolonGorunur(QStringLiteral("DURUM"), false);
        cxGrid2->KolonSunulan(QStringLiteral("DURUM"), false);
    }
}

void TSepetSayfasi::ssepetShow()
{
    SepetGetir();
    TeslimKargoGetir();
}

void TSepetSayfasi::SepetGetir()
{
    const int carino = b_.sbilgi->CARINO();
    // When the load does not succeed, the totals and columns are left as they were.
    if (!OnPlandaYukle([carino](TServerMethods1Client& p) { return p.SepetVer(carino); })) return;
    SepetToplamHesapla();
    if (cxGrid2->isEnabled()) KolonlariDagit();   // new totals may need wider number columns
}

void TSepetSayfasi::SepetToplamHesapla()
{
    // Qualified with mivo:: because the unqualified name would resolve to this member and call
    // itself.
    const SepetToplamlari t = mivo::SepetToplamHesapla(Tablo());
    aratoplaml->setText(TutarMetni(t.toplam));
    indiriml->setText(TutarMetni(t.indirim));
    // The tax goes through QLocale with two decimals rather than TutarMetni like the other four.
    vergil->setText(QLocale().toString(t.vergi, 'f', 2));
    nettutarl->setText(TutarMetni(t.net));
    geneltoplaml->setText(TutarMetni(t.genel));
}

void TSepetSayfasi::TeslimKargoGetir()
{
    KlondaCalistir(*b_.bagc, [this](TServerMethods1Client& p) {
        const protocol::RowSet* t = p.TeslimVer();
        // Both lists are rebuilt from scratch on each show, so a choice made before is lost.
        teslimbox->Clear();
        for (const auto& r : t->rows) teslimbox->Add(r.value(1).toString(), r.value(0).toInt());
        // Delivery defaults to the second entry when there are two or more, else the only one: 3
        // entries select 1, 1 entry selects 0, none gives -1.
        teslimbox->SetItemIndex(teslimbox->Count() > 1 ? 1 : teslimbox->Count() - 1);
        const protocol::RowSet* k = p.KargoVer();
        boxkargo->Clear();
        for (const auto& r : k->rows) boxkargo->Add(r.value(1).toString(), r.value(0).toInt());
        // Cargo type starts unselected so the user must pick one; since SetItemIndex raises no
        // Click, no carriers are fetched until then.
        boxkargo->SetItemIndex(-1);
    });
}

void TSepetSayfasi::boxkargoClick()
{
    // The old carrier's warning is cleared before the new list is fetched.
    uyarikargo->clear();
    const int i = boxkargo->ItemIndex();
    if (i >= 0) KargolariGetir(boxkargo->ItemId(i));
}

void TSepetSayfasi::KargolariGetir(int gn)
{
    // If the server call fails, the combo keeps the previous carriers.
    if (!SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) { RowSetYukle(kargo, *p.KargolarVer(gn)); })) return;
    // Blocked so clearing and refilling do not run kargocomboChange once for each item.
    const QSignalBlocker sus(kargocombo);
    kargocombo->clear();
    // A blank entry at index 0 stands for no carrier; Button1Click refuses any index of 0 or
    // below.
    kargocombo->addItem(QStringLiteral(" "));
    for (kargo.First(); !kargo.Eof(); kargo.Next()) kargocombo->addItem(GosterimAlani(kargo, u"ADI"));
    // Nothing is selected after the fill, so the user has to choose a carrier.
    kargocombo->setCurrentIndex(-1);
}

void TSepetSayfasi::kargocomboChange()
{
    try {
        kargo.First();
        if (kargo.Active() && kargo.Locate(u"ADI", kargocombo->currentText()))
            uyarikargo->setText(GosterimAlani(kargo, u"UYARI"));
        else
            uyarikargo->clear();
    } catch (...) {
        // Any failure while looking up the carrier just leaves the warning empty.
        uyarikargo->clear();
    }
}

void TSepetSayfasi::Button1Click()
{
    auto uyar = [](const char* m) { MesajKutusu(QString::fromUtf8(m), mtWarning, {mbOK}, mbOK); };
    // The checks run in this order and the first one that fails stops with its warning: selected
    // lines, delivery, cargo type, carrier.
    if (!SeciliVarMi(Tablo())) { uyar("Gönderilecek Parça Yok "); return; }
    if (teslimbox->ItemIndex() < 0) { uyar("Lütfen Teslim Durumu Seçiniz !"); return; }
    if (boxkargo->ItemIndex() < 0) { uyar("Lütfen Kargo Türünü Seçiniz !"); return; }
    if (kargocombo->currentIndex() <= 0) {
        uyar("Lütfen Kargo  Seçiniz !");
        kargocombo->setFocus();
        return;
    }
    int kargoyeni = 0;
    // The carrier's SIRANO is found by its displayed name; when no row matches, 0 is sent.
    if (kargo.Locate(u"ADI", kargocombo->currentText())) kargoyeni = kargo.AsInteger(u"SIRANO");
    const int teslim = teslimbox->ItemId(teslimbox->ItemIndex());
    const int kargoTuru = boxkargo->ItemId(boxkargo->ItemIndex());
    TONAYSIP onay(window());
    QString not_ = aciklamagir->toPlainText();
    // The note's line breaks become CR LF, the same separator Ozet joins the summary with.
    not_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The total is the grand-total label's text, so the summary shows exactly what the panel
    // shows.
    onay.Label2->setText(TONAYSIP::Ozet(b_.sbilgi->ADI(), b_.sbilgi->CariAdi(), teslimbox->ItemText(teslimbox->ItemIndex()),
                                        boxkargo->ItemText(boxkargo->ItemIndex()), geneltoplaml->text(),
                                        kargocombo->currentText(), not_));
    // A representative sees what his customer owes past due before he orders for him.
    CariVade vade;
    const int tip = b_.sbilgi->MusteriTipi();
    // Only customer types 1 and 2 fetch and show the overdue balance; for others vade stays
    // default and no limit question follows.
    if (tip == 1 || tip == 2) {
        SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) { vade = CariVadeAl(p, b_.sbilgi->CARINO()); }, 0);
        onay.VadeYaz(vade.Metin(), vade.Gecikmis());
    }
    // Any answer but Evet closes the window without sending.
    if (ModalGoster(onay) != QDialog::Accepted) return;
    // The limit question comes after the confirmation and defaults to No.
    if (vade.LimitAsildi()
        && MesajKutusu(vade.LimitSorusu(), mtConfirmation, {mbYes, mbNo}, mbNo, true) != mrYes)
        return;
    if (SiparisGonder(kargoyeni, kargoTuru, teslim)) {
        // The number of the order just made, to phone about it or file it.
        int no = 0;
        // If the call fails or returns 0, the message has no order number and no print button.
        SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) { no = p.SonSiparisNo(b_.sbilgi->CARINO(), b_.sbilgi->Sirano()); }, 0);
        const QString metin = no > 0 ? QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: %1").arg(no)
                                     : QStringLiteral("Siparişiniz Gönderildi !");
        // The extra button is offered only when a number exists; choosing it is what makes the
        // answer mrEk.
        const int cevap = no > 0 ? MesajKutusu(metin, mtInformation, {mbOK}, mbOK, QStringLiteral("Yazdır / PDF"))
                                 : MesajKutusu(metin, mtInformation, {mbOK}, mbOK);
        // The basket is reloaded and the note cleared before any document opens.
        SepetGetir();
        aciklamagir->clear();
        if (cevap == mrEk) SiparisBelgesiAc(*b_.bagc, b_.sbilgi->CARINO(), no);
    } else {
        MesajKutusu(QStringLiteral("Sipariş Göndermede Hata"), mtError, {mbOK}, mbOK);
    }
}

bool TSepetSayfasi::SiparisGonder(int kargoyeni, int kargoTuru, int teslim)
{
    // Stays false when the save does not run or the link breaks mid-call.
    bool sonuc = false;
    SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) {
        // The note is read and converted to CR LF here again, the same way as for the summary.
        QString not_ = aciklamagir->toPlainText();
        not_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        try {
            sonuc = p.SiparisKaydet(SbKopya(*b_.sbilgi), b_.sbilgi->CARINO(), teslim, kargoTuru, not_,
                                    b_.sbilgi->Sirano(), kargoyeni);
        } catch (const EBaglantiHatasi&) {
            sonuc = false;   // the link broke during the call: the order may not have arrived
        }
    });
    return sonuc;
}

void TSepetSayfasi::Deitir1Click()
{
    // Without a focused row nothing happens.
    if (cxGrid2->OdakSatir() < 0) return;
    const int sirano = cxGrid2->OdakDeger(QStringLiteral("SIRANO")).toInt();
    // The table cursor is moved to the focused line so table and grid agree before the line is
    // edited.
    Tablo().Locate(u"SIRANO", sirano);
    mivo::SepetSatirDegistir(b_, sirano);
}

void TSepetSayfasi::SatrSil1Click()
{
    if (cxGrid2->OdakSatir() < 0) return;
    const int satirno = cxGrid2->OdakDeger(QStringLiteral("SIRANO")).toInt();
    // The cursor is moved first so the barcode and name read below belong to the line being
    // deleted.
    Tablo().Locate(u"SIRANO", satirno);
    if (MesajKutusu(QStringLiteral("Satırı silmek istiyor musunuz "), mtConfirmation, {mbYes, mbNo}, mbNo) != mrYes)
        return;
    // Sent with the deletion as "BARKOD-STOKADI".
    const QString aciklama = GosterimAlani(Tablo(), u"BARKOD") + QStringLiteral("-") + GosterimAlani(Tablo(), u"STOKADI");
    if (!SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) { p.SepetSatirSil(SbKopya(*b_.sbilgi), satirno, aciklama); }))
        return;
    // The basket is reloaded and the message shown only after the server call succeeded.
    SepetGetir();
    MesajKutusu(QStringLiteral("Satır silindi !"), mtInformation, {mbOK}, mbOK);
}

void TSepetSayfasi::HepsiniSil1Click()
{
    // An empty basket asks nothing.
    if (!TabloDoluMu(Tablo())) return;
    if (MesajKutusu(QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "), mtConfirmation, {mbYes, mbNo}, mbNo) != mrYes)
        return;
    if (!SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) {
            p.SepetHepsiniSil(SbKopya(*b_.sbilgi));
            // Inside the call, so the message appears only when SepetHepsiniSil returned without
            // throwing.
            MesajKutusu(QStringLiteral("Sepet Silindi !"), mtInformation, {mbOK}, mbOK);
        }))
        return;
    SepetGetir();
}

void TSepetSayfasi::SecimleriTemizle()
{
    aciklamagir->clear();
    teslimbox->SetItemIndex(-1);
    boxkargo->SetItemIndex(-1);
    // Blocked so clearing the combo does not run kargocomboChange.
    const QSignalBlocker sus(kargocombo);
    kargocombo->clear();
    uyarikargo->clear();
    // The carriers table is emptied so a later lookup cannot find the previous customer's carrier.
    if (kargo.Active()) kargo.EmptyTable();
}

void TSepetSayfasi::Button2Click()
{
    ExcelKaydet(this, *cxGrid2);
}

void TSepetSayfasi::KolonlariDagit()
{
    // The same spreading used after each resize and reload.
    cxGrid2->KolonlariDagit(DagitimTuru::GenisEkran30);
}

} // namespace mivo
