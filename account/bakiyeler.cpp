/*
 * Builds the open-order-balances window, its two edit dialogs, and plain helpers that choose
 * columns and server arguments. BakiyeKurallariVer picks the columns to switch on from the
 * customer type and the entry point, and the Tbakiyesiparisler constructor applies them.
 * BakiyeAlalim fills the table, the footer totals and the focused line's order footer. Each
 * context-menu action reads the focused row into a BakiyeSatiri, turns it into BakiyeArgumanlari,
 * calls the server and reloads through BakiyeAlalim. BakiyeleriGoster, CariBakiyeleriniGoster and
 * TBakiyeSekmesi host the window; the tab builds a new one on every show and deletes it on hide.
 */
#include "bakiyeler.h"
#include "siparisdip.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/sepethesap.h"
#include "core/yuvarla.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace mivo {

// ---------- rules ----------

BakiyeKurallari BakiyeKurallariVer(int tip, BakiyeGirisi giris)
{
    // Both flags start false and the set starts empty. Worked cases: tip 2 from the tab gives
    // {ILKFIYAT, ELDEKI, ALINANSIPARIS, VERILENSIPARIS} with price change on. Tip 3 from the tab
    // gives an empty set with DURUM hidden.
    BakiyeKurallari k;
    if (tip == 2) {
        k.gosterilen << QStringLiteral("ILKFIYAT");
        k.fiyatDegistir = true;
    }
    // Only types 1 and 2 see the stock and order-count columns from the tab or the main window.
    const bool personel = tip == 1 || tip == 2;
    switch (giris) {
    case BakiyeGirisi::Sekme:
        if (personel) k.gosterilen << QStringLiteral("ELDEKI") << QStringLiteral("ALINANSIPARIS") << QStringLiteral("VERILENSIPARIS");
        // DURUM is withdrawn only for type 3, and only for these two entry points.
        k.durumGizli = tip == 3;
        break;
    case BakiyeGirisi::AnaPencere:
        if (personel) k.gosterilen << QStringLiteral("ELDEKI");
        k.durumGizli = tip == 3;
        break;
    case BakiyeGirisi::CariSecimi:
        // The customer selection switches on all three columns for every type and never hides
        // DURUM.
        k.gosterilen << QStringLiteral("ELDEKI") << QStringLiteral("ALINANSIPARIS") << QStringLiteral("VERILENSIPARIS");
        break;
    }
    return k;
}

BakiyeArgumanlari SilmeArgumanlari(const BakiyeSatiri& s)
{
    // Deleting sends the line's current quantity and remaining balance unchanged, in the field
    // order of BakiyeArgumanlari.
    return {s.stokno, s.sepetsirano, s.siparissirano, s.miktar, s.kalan, s.barkod};
}

BakiyeArgumanlari DegistirmeArgumanlari(const BakiyeSatiri& s, int yeniMiktar)
{
    // The new quantity is both the line's quantity and its balance.
    return {s.stokno, s.sepetsirano, s.siparissirano, double(yeniMiktar), double(yeniMiktar), s.barkod};
}

BakiyeArgumanlari FiyatArgumanlari(const BakiyeSatiri& s)
{
    // The line is named by its numbers, not by its stock; the ordered quantity goes twice.
    return {0, s.sepetsirano, s.siparissirano, s.miktar, s.miktar, s.barkod};
}

NetFiyat NetFiyatHesapla(double fiyat, double iskonto, double kdv)
{
    // A zero or negative discount leaves the price as it is. Example: fiyat 100, iskonto 10, kdv
    // 20 gives net 100 − 10·100/100 = 90 and kdvli 90·1.20 = 108.
    const double net = iskonto > 0 ? fiyat - iskonto * fiyat / 100 : fiyat;
    return {net, net * (1 + kdv / 100.0)};
}

// ---------- TTLEdit ----------

namespace {

QString tlMetni(double v, const QString& ek)
{
    // The number uses the default QLocale with two decimals and group separators; the unit suffix
    // is appended after it.
    QString s = QLocale().toString(v, 'f', 2);
    return s + ek;
}
} // namespace

TTLEdit::TTLEdit(double azami, QWidget* parent, const QString& ek) : QLineEdit(parent), azami_(azami), ek_(ek)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(0);
    // textEdited fires only for user typing, not for setText, so SetValue never comes back through
    // here. Example with azami 100: typing "1005" parses above 100, so the last accepted text is
    // restored.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString s = t;
        // Every occurrence of the trimmed suffix ("TL" or "%") is removed before parsing.
        s.remove(ek_.trimmed());
        bool ok = false;
        const double v = MetinSayi(s.trimmed(), &ok);
        if (azami_ > 0 && ok && v > azami_) {
            // The cursor steps back one place, because the rejected character was just typed
            // before it.
            const int pos = qMax(0, cursorPosition() - 1);
            setText(onceki_);
            setCursorPosition(qMin(pos, int(onceki_.size())));
            return;
        }
        // Text that does not parse is still kept as the last accepted text; only numbers above the
        // limit are refused.
        onceki_ = text();
    });
}

double TTLEdit::Value() const
{
    QString s = text();
    s.remove(ek_.trimmed());
    bool ok = false;
    const double v = MetinSayi(s.trimmed(), &ok);
    // Text that is no number, and infinities or NaN, all read as 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

void TTLEdit::SetValue(double v)
{
    // Values are clamped at the top only, so a discount set to 150 shows as 100,00 %; negative
    // values pass through.
    if (azami_ > 0 && v > azami_) v = azami_;
    setText(tlMetni(v, ek_));
    // Keeping onceki_ in step means a later refused edit returns to this formatted text.
    onceki_ = text();
}

void TTLEdit::focusOutEvent(QFocusEvent* e)
{
    // Leaving the box reformats whatever was typed; text that does not parse becomes 0,00.
    SetValue(Value());
    QLineEdit::focusOutEvent(e);
}

// ---------- Tbakiyedegistir ----------

namespace {
QLabel* deger(const char* ad)
{
    // The object name comes from the caller so the value label can be found by name.
    auto* l = Adli(ad, new QLabel);
    return l;
}

QLabel* baslik(const char* metin)
{
    auto* l = new QLabel(QString::fromUtf8(metin));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

bool enterMi(QEvent* e)
{
    // Both the main Return key and the keypad Enter count.
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
} // namespace

Tbakiyedegistir::Tbakiyedegistir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("bakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* dikey = new QVBoxLayout(this);

    auto* ust = new QWidget;
    auto* ug = new QGridLayout(ust);
    // These three arrays run in parallel (caption, member to fill, object name) and must stay as
    // long as the loop's bound of 5.
    const char* ub[] = {"Barkod:", "Açıklama:", "Finish Kod:", "Marka:", "Model:"};
    QLabel** ud[] = {&barkod, &adi, &finishkod, &marka, &model};
    const char* ua[] = {"barkod", "adi", "finishkod", "marka", "model"};
    for (int i = 0; i < 5; ++i) {
        ug->addWidget(baslik(ub[i]), i, 0);
        *ud[i] = deger(ua[i]);
        ug->addWidget(*ud[i], i, 1);
    }
    ug->setColumnStretch(1, 1);
    dikey->addWidget(ust);

    auto* alt = new QWidget;
    auto* ag = new QGridLayout(alt);
    const char* ab[] = {"Alınan sipariş:", "Teslim Edilen:", "Elimizde:", "Eski bakiye:"};
    QLabel** ad_[] = {&alinansiparis, &teslimedilen, &elimizde, &eskibakiye};
    const char* aa[] = {"alinansiparis", "teslimedilen", "elimizde", "eskibakiye"};
    for (int i = 0; i < 4; ++i) {
        QLabel* b = baslik(ab[i]);
        // Index 2 is the "Elimizde:" row; its caption is kept so the caller can reach it.
        if (i == 2) elimizdeBaslik = b;
        ag->addWidget(b, i, 0);
        *ad_[i] = deger(aa[i]);
        ag->addWidget(*ad_[i], i, 1);
    }
    ag->addWidget(baslik("Yeni bakiye:"), 4, 0);
    adet = Adli("adet", new QSpinBox);
    // The new balance must be between 1 and 1000, so zero cannot be entered here.
    adet->setRange(1, 1000);
    adet->setValue(1);
    ag->addWidget(adet, 4, 1);
    ag->setColumnStretch(1, 1);
    dikey->addWidget(alt);

    auto* tuslar = new QHBoxLayout;
    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Değiştir")));
    Button2 = Adli("Button2", new QPushButton(QStringLiteral("Vazgeç")));
    for (QPushButton* t : {Button1, Button2}) {
        // Buttons are not auto-default, so Enter in the spin box reaches the event filter instead
        // of pressing a button.
        t->setAutoDefault(false);
        tuslar->addWidget(t);
    }
    dikey->addLayout(tuslar);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The filter turns Enter in the spin box into accept().
    adet->installEventFilter(this);
    // The focus proxy sends the dialog's focus to the quantity.
    setFocusProxy(adet);
    adet->setFocus();
    resize(360, 300);
}

bool Tbakiyedegistir::eventFilter(QObject* o, QEvent* e)
{
    if (o == adet && enterMi(e)) {
        // Only a quantity the box holds closes the dialog.
        if (!adet->hasAcceptableInput()) return true;
        // interpretText commits the typed digits, so value() reads what is on screen rather than
        // the last stepped value.
        adet->interpretText();
        if (adet->value() > 0) accept();
        // Enter is swallowed even when nothing is accepted, so no other Enter handling runs.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------- Tfiyatdegistir ----------

Tfiyatdegistir::Tfiyatdegistir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* g = new QGridLayout(this);
    _fiyat = Adli("_fiyat", new TTLEdit);
    // The discount box refuses values above 100 while typing and clamps them in SetValue.
    _iskonto = Adli("_iskonto", new TTLEdit(100, nullptr, QStringLiteral(" %")));   // a rate, not an amount
    g->addWidget(baslik("Fiyat:"), 0, 0);
    g->addWidget(_fiyat, 0, 1);
    g->addWidget(baslik("İndirim Oranı %:"), 1, 0);
    g->addWidget(_iskonto, 1, 1);
    LBLNET = Adli("LBLNET", new QLabel(QStringLiteral("Net Fiyat:")));
    // Both labels keep this placeholder text until the first NetHesapla call.
    LABELKDV = Adli("LABELKDV", new QLabel(QStringLiteral("Net Fiyat:")));
    g->addWidget(baslik("Net Fiyat:"), 2, 0);
    g->addWidget(LBLNET, 2, 1);
    g->addWidget(baslik("KDV Dahil Fiyat:"), 3, 0);
    g->addWidget(LABELKDV, 3, 1);
    for (QLabel* l : {LBLNET, LABELKDV}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* tuslar = new QHBoxLayout;
    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Değiştir")));
    Button2 = Adli("Button2", new QPushButton(QStringLiteral("Vazgeç")));
    tuslar->addWidget(Button1);
    tuslar->addWidget(Button2);
    g->addLayout(tuslar, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Key releases in either box go through eventFilter, which recomputes the net figures.
    _fiyat->installEventFilter(this);
    _iskonto->installEventFilter(this);
    resize(340, 190);
}

bool Tfiyatdegistir::eventFilter(QObject* o, QEvent* e)
{
    // Key release is used because the key has already changed the text by then. The base filter
    // still runs, so the key reaches the box.
    if ((o == _fiyat || o == _iskonto) && e->type() == QEvent::KeyRelease) NetHesapla();
    return QDialog::eventFilter(o, e);
}

void Tfiyatdegistir::NetHesapla()
{
    // kdvOrani is 20 unless the caller set the line's own rate before showing the dialog.
    const NetFiyat n = NetFiyatHesapla(_fiyat->Value(), _iskonto->Value(), kdvOrani);
    LBLNET->setText(GenelToplamMetni(n.net));
    LABELKDV->setText(GenelToplamMetni(n.kdvli));
}


QVector<TGridKolon> BakiyeKolonlari()
{
    TGridKolon ikinciIdno = Sabit("IDNO", "", 0);
    // IDNO appears a second time under the name IDNO_1, so both columns can exist side by side.
    ikinciIdno.Ad = QStringLiteral("IDNO_1");   // the same field a second time
    // Several of these names are read by name elsewhere in the code. ELDEKI, ALINANSIPARIS,
    // VERILENSIPARIS and ILKFIYAT are switched on by BakiyeKurallariVer. odakSatiri and the
    // dialogs read STOK_STOKNO, SIRANO, STOKHAR_NO, MIKTAR, KALAN and the others, so a rename must
    // follow there.
    return {
        Gosterilen("VERILISTARIHI", "Sipariş Tarihi"), Sabit("SIRANO", "", 0), Sabit("SIPARISNO", "Sipariş No", 0),
        Sunulan("TARIH", "Tarih"), Sabit("AKTAR", "", 0), Sabit("STOKNO", "", 0), Gosterilen("BARKOD", "Barkod", 2),
        Gosterilen("FINISHKOD", "Kod", 2), Sunulan("OEMNO", "OEMNo", 2), Gosterilen("STOKADI", "Stok Açıklama", 3),
        Gosterilen("MIKTAR", "Miktar"), Gosterilen("BIRIMFIYAT", "Birim Fiyat"), Sabit("ILKFIYAT", "İlk Fiyat"),
        Gosterilen("TUTAR", "Tutar"), Gosterilen("INDIRIMORANI1", "İn.Oranı%"), Sabit("INDIRIMORANI2"), Sabit("INDIRIMORANI3"),
        Sabit("INDIRIMTUTAR", "İndirim Tutar"), Gosterilen("NETBIRIMFIYAT", "Net Fiyat"), Gosterilen("KDV", "KDV"),
        Gosterilen("VERGITUTARI", "Vergi Tutarı"), Gosterilen("NETTUTAR", "Net Tutar"), Sunulan("KUR", "Kur"), Sabit("KURTL"),
        Sabit("VERENIDNO"), Sunulan("SAAT", "Saat"), Sabit("TESLIMID"), Sabit("KARGOID"), Sunulan("ACIKLAMA", "Açıklama"),
        Sabit("IDNO"), Sabit("VERENSIRANO"), Gosterilen("VEREN", "Veren"), Sabit("CARIKOD", "Cari Kod"),
        Sabit("CARIADI", "Cari Adı"), Sunulan("OEM1"), Sunulan("OEM3"), Sunulan("OEM2"), Sunulan("OEM4"), Sabit("STOK_STOKNO"),
        Sabit("URETICIKODU"), Sunulan("DIGERADI"), Sunulan("DPKOD"), Sunulan("MARKA", "Marka"), Sunulan("MODEL", "Model"),
        Sunulan("ANAGRUP", "Ana Grup"), Sunulan("OZELKOD", "Özel Kod"), Sunulan("PKOD"), Sabit("TESLIM", "", 0),
        Sabit("KARGO", "", 0), Gosterilen("TESLIMEDILEN", "Teslim Edilen"), Gosterilen("KALAN", "Kalan Bakiye"), ikinciIdno,
        Sabit("STOKHAR_NO", "", 0), Sabit("ELDEKI", "Eldeki"), DurumKolonu(QStringLiteral("Durum"), 1),
        Sabit("ALINANSIPARIS"), Sabit("VERILENSIPARIS"),
    };
}

// ---------- Tbakiyesiparisler ----------

namespace {

// Rows just tall enough for the status icon, so ten of them fit over the order footer.
TGorunumAyarlari bakiyeGorunumu()
{
    TGorunumAyarlari g = ListeGorunumu();
    // Example: 26 px rows on a short screen, 28 px otherwise.
    g.SatirYuksekligi = KisaEkran() ? 26 : 28;
    return g;
}

TTabloTanimi bakiyeTanimi()
{
    const QFont f = PikselYazi("Tahoma", 13);
    // The footer shows a count under the order date and sums under the quantity and remaining
    // balance.
    return {
        .gridAdi = QStringLiteral("cxGrid2"),
        .kolonlar = BakiyeKolonlari(),
        .footer = {{QStringLiteral("VERILISTARIHI"), FooterTuru::Sayi},
                   {QStringLiteral("MIKTAR"), FooterTuru::Toplam},
                   {QStringLiteral("KALAN"), FooterTuru::Toplam}},
        .gorunum = bakiyeGorunumu(),
        .yazi = f,
        .mesgulAdi = QString(),
        .rozet = false,
    };
}

} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(QWidget* sahip, TSQLConnection* bagim, TSonucBilgisi* bilgi, BakiyeGirisi giris)
    : TAyrintiPenceresi(sahip, QStringLiteral("bakiyesiparisler"), QStringLiteral("Bakiye Siparişler"), bakiyeTanimi()),
      bagim(bagim), bilgi(bilgi), cxGrid2(Grid()), tip_(bilgi->MusteriTipi())
{
    Ust()->hide();
    auto* alt = new QVBoxLayout(Alt());
    alt->setContentsMargins(0, 0, 0, 0);
    // Embedded in its tab, the main window's own legend is right below: one is enough.
    if (giris != BakiyeGirisi::Sekme) alt->addWidget(DurumLejanti());
    dip = new TSiparisDipPaneli;
    alt->addWidget(dip);
    Alt()->show();
    DagitimAyarla(DagitimTuru::GenisEkran30);

    PopupMenu1 = new QMenu(this);
    B1 = Adli("B1", PopupMenu1->addAction(QStringLiteral("Bakiyeyi Sil")));
    PopupMenu1->addSeparator();
    B2 = Adli("B2", PopupMenu1->addAction(QStringLiteral("Bakiye Değiştir")));
    PopupMenu1->addSeparator();
    F1 = Adli("F1", PopupMenu1->addAction(QStringLiteral("Fiyat Değiştir")));
    cxGrid2->SetPopupMenu(PopupMenu1);
    connect(B1, &QAction::triggered, this, [this] { Korumali([this] { B1Click(); }); });
    connect(B2, &QAction::triggered, this, [this] { Korumali([this] { B2Click(); }); });
    connect(F1, &QAction::triggered, this, [this] { Korumali([this] { F1Click(); }); });
    // While yukleniyor_ is set, focus changes caused by refilling the table are ignored;
    // BakiyeAlalim calls odakDegisti once itself afterwards.
    connect(cxGrid2, &TGridView::OdakDegisti, this, [this] { if (!yukleniyor_) Korumali([this] { odakDegisti(); }); });

    const BakiyeKurallari k = BakiyeKurallariVer(tip_, giris);
    // Every column in the set is made both visible and offered.
    for (const QString& a : k.gosterilen) {
        cxGrid2->KolonGorunur(a, true);
        cxGrid2->KolonSunulan(a, true);
    }
    if (k.durumGizli) {
        cxGrid2->KolonGorunur(QStringLiteral("DURUM"), false);
        cxGrid2->KolonSunulan(QStringLiteral("DURUM"), false);
    }
    // Only type 2 gets "Fiyat Değiştir".
    F1->setVisible(k.fiyatDegistir);
}

Tbakiyesiparisler::~Tbakiyesiparisler() = default;

void Tbakiyesiparisler::reject()
{
    if (isWindow()) TAyrintiPenceresi::reject();
}

void Tbakiyesiparisler::Goster()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // If there is no screen, a fixed 1366×768 is used. Example: on a 1920×1080 screen the window
    // gets 1820×930 at (50, 50).
    const QRect r = s ? s->geometry() : QRect(0, 0, 1366, 768);
    setGeometry(50, 50, r.width() - 100, r.height() - 150);
}

void Tbakiyesiparisler::BakiyeAlalim()
{
    // The handed-over connection, opened directly: a failure reaches the general handler.
    {
        yukleniyor_ = true;
        // This guard clears yukleniyor_ when the block ends, even if the call throws. The block
        // closes before odakDegisti, so that call is not suppressed.
        struct Bitir { bool& b; ~Bitir() { b = false; } } bitir{yukleniyor_};
        const int carino = bilgi->CARINO();
        DogrudanCalistir(*bagim, [&](TServerMethods1Client& p) {
            // A null row set leaves the table as it was.
            if (const protocol::RowSet* rs = p.BakiyelerVer(carino)) TabloDoldur(bakiyesepet(), *rs);
        });
        // Footer totals are recomputed only after the table is refilled.
        cxGrid2->FooterHesapla();
    }
    ToplamHesapla();
    // The callback is optional; an inactive table reports 0 lines.
    if (SatirSayisiOkundu) SatirSayisiOkundu(bakiyesepet().Active() ? bakiyesepet().RecordCount() : 0);
    if (cxGrid2->OdakSatir() >= 0) odakDegisti();
    // Widths made for the rows before would cut the new numbers.
    if (isVisible()) KolonlariDagit();
}

void Tbakiyesiparisler::ToplamHesapla()
{
    // The totals panel is rewritten from the freshly loaded table, then the footer details from
    // asagi.
    dip->ToplamlariYaz(SepetToplamHesapla(bakiyesepet(), false));
    DipBilgileriYaz();
}

void Tbakiyesiparisler::DipBilgileriYaz()
{
    // Customers never see the seller's note.
    if (tip_ == 0 || tip_ == 3 || tip_ == 4) asagi.SetSaticiNotu(QString());
    dip->DipBilgileriYaz(asagi);
}

void Tbakiyesiparisler::odakDegisti()
{
    // With no focused row, asagi keeps the previous line's details.
    if (cxGrid2->OdakSatir() < 0) return;
    SiparisDipAl(cxGrid2->OdakDeger(QStringLiteral("IDNO")).toInt());
    DipBilgileriYaz();
}

void Tbakiyesiparisler::SiparisDipAl(int idno)
{
    DogrudanCalistir(*bagim, [&](TServerMethods1Client& p) {
        // When the server returns nothing, asagi is reset, so an earlier line's footer is not
        // shown.
        if (TSiparisDipAyrinti* d = p.SiparisAytintisiDip(0, idno)) asagi.Kopyala(*d);
        else asagi = TSiparisDipAyrinti();
    });
}

void Tbakiyesiparisler::KolonlariDagit() { cxGrid2->KolonlariDagit(DagitimTuru::GenisEkran30); }

BakiyeSatiri Tbakiyesiparisler::odakSatiri() const
{
    auto d = [this](const char* a) { return cxGrid2->OdakDeger(QString::fromLatin1(a)); };
    // The values go in BakiyeSatiri's order: STOK_STOKNO to stokno, SIRANO to sepetsirano,
    // STOKHAR_NO to siparissirano.
    return {d("STOK_STOKNO").toInt(), d("SIRANO").toInt(), d("STOKHAR_NO").toInt(), d("MIKTAR").toDouble(),
            d("KALAN").toDouble(), d("BARKOD").toString()};
}

void Tbakiyesiparisler::B1Click()
{
    if (cxGrid2->OdakSatir() < 0) return;
    // The arguments are taken before the question, so they name the row that was focused when the
    // menu was chosen.
    const BakiyeArgumanlari a = SilmeArgumanlari(odakSatiri());
    // "Hayır" has the focus: Enter keeps the balance.
    if (MesajKutusu(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), mtConfirmation, {mbYes, mbNo}, mbNo, true)
        != mrYes)
        return;
    // BakiyeSil
    DogrudanCalistir(*bagim, [&](TServerMethods1Client& p) {
        p.BakiyeDuzenle(SbKopya(*bilgi), a.stokno, a.sepetsirano, a.siparissirano, a.Adet, a.Bakiye, a.barkod);
    });
    // The table is reloaded so the deleted balance and the totals are refreshed.
    BakiyeAlalim();
}

void Tbakiyesiparisler::B2Click()
{
    if (cxGrid2->OdakSatir() < 0) return;
    auto d = [this](const char* a) { return cxGrid2->OdakDeger(QString::fromLatin1(a)); };
    const BakiyeSatiri s = odakSatiri();
    // Unlike deleting, "Evet" is the default here.
    if (MesajKutusu(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), mtConfirmation, {mbYes, mbNo}, mbYes)
        != mrYes)
        return;
    Tbakiyedegistir g(window());
    g.barkod->setText(s.barkod);
    g.adi->setText(d("ACIKLAMA").toString());
    g.finishkod->setText(d("FINISHKOD").toString());
    g.marka->setText(d("MARKA").toString());
    g.model->setText(d("MODEL").toString());
    g.alinansiparis->setText(GenelSayiMetni(s.miktar));
    g.teslimedilen->setText(GenelSayiMetni(d("TESLIMEDILEN").toDouble()));
    g.eskibakiye->setText(GenelSayiMetni(s.kalan));
    // The field's own text ("12"), not the grid's amount format.
    const QVariant eldeki = d("ELDEKI");
    // Only Double and Float values go through the number format; strings and integers are shown as
    // they come.
    const bool sayi = eldeki.metaType().id() == QMetaType::Double || eldeki.metaType().id() == QMetaType::Float;
    g.elimizde->setText(eldeki.isNull() ? QString() : sayi ? GenelSayiMetni(eldeki.toDouble()) : eldeki.toString());
    // Only the value label is hidden for type 0.
    g.elimizde->setVisible(tip_ != 0);
    // Cancelling leaves the server untouched.
    if (ModalGoster(g) != QDialog::Accepted) return;
    // The spin box value (1–1000) becomes both Adet and Bakiye.
    const BakiyeArgumanlari a = DegistirmeArgumanlari(s, g.adet->value());
    // BakiyeGuncelle
    DogrudanCalistir(*bagim, [&](TServerMethods1Client& p) {
        p.BakiyeDegistir(SbKopya(*bilgi), a.stokno, a.sepetsirano, a.siparissirano, a.Adet, a.Bakiye, a.barkod);
    });
    // The table is reloaded before the confirmation, so the user sees the new balance behind the
    // message.
    BakiyeAlalim();
    MesajKutusu(QStringLiteral("Bakiye Değiştirildi !"), mtInformation, {mbOK}, mbOK);
}

void Tbakiyesiparisler::F1Click()
{
    if (cxGrid2->OdakSatir() < 0) return;
    const BakiyeSatiri s = odakSatiri();
    Tfiyatdegistir g(this);
    // The dialog starts from the focused line's unit price and first discount rate.
    g._fiyat->SetValue(cxGrid2->OdakDeger(QStringLiteral("BIRIMFIYAT")).toDouble());
    g._iskonto->SetValue(cxGrid2->OdakDeger(QStringLiteral("INDIRIMORANI1")).toDouble());
    const QVariant kdv = cxGrid2->OdakDeger(QStringLiteral("KDV"));
    // A missing or null KDV keeps the dialog's default of 20 %.
    if (kdv.isValid() && !kdv.isNull()) g.kdvOrani = kdv.toDouble();
    if (ModalGoster(g) != QDialog::Accepted) return;
    const double fiyat = g._fiyat->Value(), ind = g._iskonto->Value();
    const BakiyeArgumanlari a = FiyatArgumanlari(s);
    // FiyatGuncelle
    DogrudanCalistir(*bagim, [&](TServerMethods1Client& p) {
        // The new price and discount rate are sent beside the line's arguments, whose stokno is 0.
        p.BakiyeFiyatDegistir(SbKopya(*bilgi), a.stokno, a.sepetsirano, a.siparissirano, a.Adet, a.Bakiye, a.barkod, fiyat, ind);
    });
    BakiyeAlalim();
    DuzMesaj(QStringLiteral("Fiyat Değiştirildi !"), QStringLiteral("Bilgi"), mtInformation);
}

// ---------- the three uses ----------

void BakiyeleriGoster(AnaBaglam& b, QWidget* sahip)
{
    Korumali([&] {
        // The window lives on the stack and is filled, sized and shown modally inside one Korumali
        // call.
        Tbakiyesiparisler w(sahip, b.bagc, b.sbilgi, BakiyeGirisi::AnaPencere);
        w.BakiyeAlalim();
        w.Goster();
        ModalGoster(w);
    });
}

void CariBakiyeleriniGoster(TSQLConnection& bagc, const TSonucBilgisi& cari, QWidget* sahip)
{
    Korumali([&] {
        // The copy gives the window a non-const record of its own that lives as long as the
        // window.
        TSonucBilgisi kopya;
        kopya.Kopyala(cari);
        Tbakiyesiparisler w(sahip, &bagc, &kopya, BakiyeGirisi::CariSecimi);
        w.BakiyeAlalim();
        // Maximising replaces the Goster geometry used by the main-window path.
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        ModalGoster(w);
    });
}

// Parented to the tab sheet, so this object goes away with the tab.
TBakiyeSekmesi::TBakiyeSekmesi(AnaBaglam& b, TsTabSheet* sTabbakiyeler) : QObject(sTabbakiyeler), b_(b), sayfa_(sTabbakiyeler)
{
    auto* l = new QVBoxLayout(sayfa_);
    l->setContentsMargins(0, 0, 0, 0);
    connect(sayfa_, &TsTabSheet::OnShow, this, [this] { sTabbakiyelerShow(); });
    connect(sayfa_, &TsTabSheet::OnHide, this, [this] { sTabbakiyelerHide(); });
}

// The QPointer is null once deleteLater has run, so only a window still alive is deleted here.
TBakiyeSekmesi::~TBakiyeSekmesi() { delete benimbakiyesiparisler.data(); }

void TBakiyeSekmesi::sTabbakiyelerShow()
{
    // Any earlier window is removed first, so repeated OnShow calls never stack two windows in the
    // tab.
    sTabbakiyelerHide();
    auto* w = new Tbakiyesiparisler(sayfa_, b_.bagc, b_.sbilgi, BakiyeGirisi::Sekme);
    benimbakiyesiparisler = w;
    // Embedded: no border, no "Kapat", filling the tab.
    w->setWindowFlags(Qt::Widget);
    w->Kapat()->hide();
    sayfa_->layout()->addWidget(w);
    // The badge says how many lines the tab lists, not what the start-up counted.
    w->SatirSayisiOkundu = [s = sayfa_](int n) { s->SetBagTag(n); };
    // The load runs before show(), so the table and the badge are filled when the window appears.
    Korumali([w] { w->BakiyeAlalim(); });
    w->show();
}

void TBakiyeSekmesi::sTabbakiyelerHide()
{
    Tbakiyesiparisler* w = benimbakiyesiparisler;
    // The pointer is cleared before the window goes, so Pencere() returns null at once.
    benimbakiyesiparisler = nullptr;
    if (!w) return;
    w->hide();
    w->deleteLater();   // the hide may come from inside one of its own handlers
}

} // namespace mivo
