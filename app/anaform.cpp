/*
 * Builds and runs the main window: a header, a tool bar, the tab work area, the status legend and
 * a marquee band, with each tab wired to the shared context. The constructor runs ArayuzKur and
 * then FormCreate, which sets the skin, the machine identity and the server address, logs in
 * through GirisYap, installs YenidenGiris as the session-end handler and starts BaslangicGorevi.
 * Background tasks work on clones of bagc and hand their results to the UI thread through
 * ArayuzeGonder or ArayuzdeCalistir. BaskaCariSec and YenidenGiris share a refresh sequence:
 * header, due figures, basket, emptied stock list, badges, and a return to the stock tab.
 */
#include <QRegularExpression>
#include "anaform.h"
#include "account/bakiyeler.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/hizlisiparis.h"
#include "catalogue/stoklistesi.h"
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "account/tumsiparisler.h"
#include "catalogue/urunlisteleri.h"
#include "content/acilisreklam.h"
#include "content/dosyaindir.h"
#include "content/dosyalar.h"
#include "content/duyurular.h"
#include "content/sanalpos.h"
#include "content/icerik.h"
#include "controls/marquee.h"
#include "controls/sayfakontrol.h"
#include "controls/skin.h"
#include "controls/mesgul.h"
#include "core/baglantidurumu.h"
#include "core/cagri.h"
#include "core/carivade.h"
#include "core/yuvarla.h"
#include "core/gorev.h"
#include "login/girisform.h"
#include "login/kimlik.h"
#include "core/kullanicitipi.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "requests/kullanicikayit.h"
#include "requests/mailform.h"
#include "salesrep/seccari.h"
#include "server/yapilandirma.h"
#include "server/akis.h"
#include "controls/adli.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo {

// True from 26 December through 5 January. Example: 25 December gives false, 26 December true, 5
// January true, 6 January false.
bool YilbasiDonemi(const QDate& bugun)
{
    return (bugun.month() == 12 && bugun.day() > 25) || (bugun.month() == 1 && bugun.day() < 6);
}

// Fills the hooks the login form calls for a new account, customer selection and an update
// download. CariSec reports true only when the selection window returns mrOk.
void GirisiBagla(Tgirisform& g)
{
    g.pencereler.YeniHesap = [](QWidget* sahip, TSQLConnection& c, const TSonucBilgisi& b) {
        auto k = Tkullanicikayit::Yeni(sahip, c, b);
        ModalGoster(*k);
    };
    g.pencereler.CariSec = [](QWidget* sahip, TSQLConnection& c, TSonucBilgisi& b) {
        return CariSecimiGoster(sahip, c, b) == mrOk;
    };
    g.pencereler.GuncellemeIndir = [](QWidget* sahip, TSQLConnection& c, int version) {
        auto d = Tdosyaindir::Yeni(sahip, version);
        // The download window gets the login's connection by pointer and uses it only during the
        // modal display.
        d->bag = &c;
        ModalGoster(*d);
    };
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    ArayuzKur();
    FormCreate();
}

TForm1::~TForm1()
{
    // The session-end handler is replaced with an empty one, so YenidenGiris, which uses this
    // window's members, is no longer called during destruction.
    OturumSonuIsleyicisiKur({});
    // The grids hold the tables below; they go first, while the tables still exist.
    delete takeCentralWidget();
}

// A placeholder busy indicator for a name that no tab supplies; the tool bar layout becomes its
// parent when it is added.
TMesgulGosterge* TForm1::MesgulGostergesi(const QString& ad)
{
    auto* l = new TMesgulGosterge;
    l->setObjectName(ad);
    return l;
}

void TForm1::ArayuzKur()
{
    setObjectName(QStringLiteral("Form1"));
    const QFont f = PikselYazi("Tahoma", 13, true);
    setFont(f);
    resize(1344, 701);

    auto* merkez = new QWidget;
    auto* dikey = new QVBoxLayout(merkez);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    // Header
    auto* Panel1 = Adli("Panel1", new QWidget);
    Panel1->setFixedHeight(72);
    auto* ust = new QHBoxLayout(Panel1);
    ust->setContentsMargins(4, 2, 4, 2);
    auto* GridPanel1 = Adli("GridPanel1", new QWidget);
    GridPanel1->setFixedWidth(672);
    auto* g = new QGridLayout(GridPanel1);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(0);
    // The caption column gets 105 parts of the width and the value column 895.
    g->setColumnStretch(0, 105);
    g->setColumnStretch(1, 895);
    const char* basliklar[] = {"Kullanıcı: ", "Firma: ", "Temsilci: "};
    QLabel** degerler[] = {&kullanicilbl, &cariadilbl, &saticilbl};
    const char* adlar[] = {"kullanicilbl", "cariadilbl", "saticilbl"};
    // The three arrays are read in step, so they must keep the same length and order.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QLabel(QString::fromUtf8(basliklar[i]));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(b, i, 0);
        *degerler[i] = new QLabel(QStringLiteral("..."));
        (*degerler[i])->setObjectName(QString::fromLatin1(adlar[i]));
        g->addWidget(*degerler[i], i, 1);
    }
    ust->addWidget(GridPanel1);
    carivadelbl = Adli("carivadelbl", new QLabel);
    carivadelbl->setFont(PikselYazi("Tahoma", 14, true));
    // Stays hidden until CariVadeYukle has figures to show.
    carivadelbl->hide();
    ust->addWidget(carivadelbl);
    ust->addStretch(1);
    RxGIFAnimator1 = Adli("RxGIFAnimator1", new QLabel);
    RxGIFAnimator1->setFixedSize(405, 70);
    RxGIFAnimator1->setAlignment(Qt::AlignCenter);
    RxGIFAnimator1->setScaledContents(true);
    // The design-time picture stays until BannerREsimAl installs a valid animation.
    RxGIFAnimator1->setPixmap(QPixmap::fromImage(TasarimBanneri()));
    ust->addWidget(RxGIFAnimator1);
    sSpeedButton1 = Adli("sSpeedButton1", new QToolButton);
    sSpeedButton1->setFixedSize(75, 64);
    sSpeedButton1->setIcon(QIcon(QStringLiteral(":/mivo/menu.svg")));
    sSpeedButton1->setIconSize(QSize(40, 40));
    // Pressing the button opens Genelmenu at once, with no separate arrow.
    sSpeedButton1->setPopupMode(QToolButton::InstantPopup);
    sSpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ust->addWidget(sSpeedButton1);
    dikey->addWidget(Panel1);

    Genelmenu = Adli("Genelmenu", new QMenu(this));
    HizliSiparis1 = Adli("HizliSiparis1", Genelmenu->addAction(QStringLiteral("Hızlı Sipariş")));
    Genelmenu->addSeparator()->setObjectName(QStringLiteral("N9"));
    M1 = Adli("M1", Genelmenu->addAction(QStringLiteral("Mail Gönder")));
    Genelmenu->addSeparator()->setObjectName(QStringLiteral("N8"));
    N4 = Adli("N4", Genelmenu->addAction(QStringLiteral("Şifre Değiştirme İsteği")));
    Genelmenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    WebSitesi1 = Adli("WebSitesi1", Genelmenu->addAction(QStringLiteral("WebSitesi1")));
    Genelmenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    G1 = Adli("G1", Genelmenu->addAction(QStringLiteral("Çıkış")));
    sSpeedButton1->setMenu(Genelmenu);
    connect(WebSitesi1, &QAction::triggered, this, &TForm1::WebSitesi1Click);
    // Closing goes through closeEvent, which asks for confirmation.
    connect(G1, &QAction::triggered, this, &QWidget::close);
    connect(HizliSiparis1, &QAction::triggered, this, [this] { Korumali([this] { HizliSiparisAc(baglam, this); }); });
    connect(M1, &QAction::triggered, this, [this] {
        Korumali([this] {
            auto mailform = Tmailform::Ac(this, bagc, sbilgi);
            ModalGoster(*mailform);   // through the one seam: fitted to the screen, scriptable
        });
    });
    connect(N4, &QAction::triggered, this, [this] {
        Korumali([this] {
            auto kayit = Tkullanicikayit::Ac(this, bagc, sbilgi);
            ModalGoster(*kayit);
        });
    });

    // Tool bar
    auto* Panel2 = Adli("Panel2", new QWidget);
    Panel2->setFixedHeight(35);
    auto* arac = new QHBoxLayout(Panel2);
    arac->setContentsMargins(4, 2, 4, 2);
    arac->setSpacing(4);
    auto* Image2 = Adli("Image2", new QLabel);
    Image2->setPixmap(QIcon(QStringLiteral(":/mivo/ara.svg")).pixmap(28, 28));
    arac->addWidget(Image2);
    araedit = Adli("araedit", new QLineEdit);
    araedit->setFixedWidth(340);
    araedit->setFont(PikselYazi("Tahoma", 20));
    arac->addWidget(araedit);
    SpeedButton2 = Adli("SpeedButton2", new QToolButton);
    SpeedButton2->setToolTip(QStringLiteral("Ara"));
    SpeedButton2->setIcon(QIcon(QStringLiteral(":/mivo/ara.svg")));
    arac->addWidget(SpeedButton2);
    SpeedButton1 = Adli("SpeedButton1", new QToolButton);
    SpeedButton1->setToolTip(QStringLiteral("Temizle"));
    SpeedButton1->setIcon(QIcon(QStringLiteral(":/mivo/temizle.svg")));
    arac->addWidget(SpeedButton1);
    musteritus = Adli("musteritus", new QToolButton);
    musteritus->setText(QStringLiteral("Başka Cari Seç"));
    musteritus->setFixedWidth(149);
    musteritus->hide();
    arac->addWidget(musteritus);
    kurlar = Adli("kurlar", new QLabel(QStringLiteral("Kurlar")));
    kurlar->setFont(PikselYazi("Tahoma", 16, true));
    kurlar->setStyleSheet(QStringLiteral("color: black"));
    arac->addWidget(kurlar);
    // The indicator keeps a pointer to bagc, so it follows the connection itself.
    baglantiDurumu = new TBaglantiGostergesi(&bagc);
    arac->addWidget(baglantiDurumu);
    // The busy indicators of the tabs line up here; the tabs own them.
    auto* mesguller = new QHBoxLayout;
    mesguller->setSpacing(4);
    arac->addLayout(mesguller);
    arac->addStretch(1);
    dikey->addWidget(Panel2);

    // Work area, tabs in their order.
    sPageControl1 = Adli("sPageControl1", new TsPageControl);
    // Each entry holds the field to fill, the object name, the caption with a line break and the
    // icon index; the table's order is the tab order.
    struct S { TsTabSheet** p; const char* ad; const char* baslik; int ikon; };
    const S sekmeler[] = {
        {&sstoklistesi, "sstoklistesi", "Stok\r\nListesi", 0},
        {&ssepet, "ssepet", "Sepet", 8},
        {&sonceki, "sonceki", "Sipariş\r\nDurumları", 2},
        {&sccariekstre, "sccariekstre", "Cari Ekstre", 1},
        {&syeniler, "syeniler", "Yeni\r\nStoklar", 10},
        {&skampanyali, "skampanyali", "Kampanyalı", 6},
        {&sTabSheetduyuru, "sTabSheetduyuru", "Duyurular", 5},
        {&sTabbakiyeler, "sTabbakiyeler", "Bakiyeler", 7},
        {&sTabSheet2, "sTabSheet2", "Orjinal\r\nFiyatlar", 13},
        {&tabdosyalar, "tabdosyalar", "Dosyalar", 16},
        {&sanalkart, "sanalkart", "Sanal Pos", 11},
    };
    for (const S& s : sekmeler) {
        *s.p = new TsTabSheet(QString::fromLatin1(s.ad), QString::fromUtf8(s.baslik), s.ikon);
        sPageControl1->SayfaEkle(*s.p);
    }
    dikey->addWidget(sPageControl1, 1);

    // The shared context is filled before any tab below is built, since each tab receives it.
    baglam.pencere = this;
    baglam.bagc = &bagc;
    baglam.sbilgi = &sbilgi;
    baglam.USDKUR = &_USDKUR;
    baglam.EURKUR = &_EURKUR;
    auto sayfayaKoy = [](TsTabSheet* s, QWidget* w) {
        auto* l = new QVBoxLayout(s);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(w);
    };
    stokListesi = new TStokListesi(baglam, araedit, sPageControl1, sstoklistesi);
    sayfayaKoy(sstoklistesi, stokListesi);
    sepetSayfasi = new TSepetSayfasi(baglam, ssepet);
    sayfayaKoy(ssepet, sepetSayfasi);
    // The basket table and SepetGetir are set only after the basket page exists.
    baglam.sepet = &sepetSayfasi->Tablo();
    baglam.SepetGetir = [this] { sepetSayfasi->SepetGetir(); };
    oncekiSiparisler = new TOncekiSiparisler(baglam, sonceki);
    sayfayaKoy(sonceki, oncekiSiparisler);
    cariEkstre = new TCariEkstre(baglam, sccariekstre);
    sayfayaKoy(sccariekstre, cariEkstre);
    yeniListesi = new TUrunListesi(baglam, TUrunListesi::Tur::Yeni, syeniler);
    sayfayaKoy(syeniler, yeniListesi);
    kampanyaliListesi = new TUrunListesi(baglam, TUrunListesi::Tur::Kampanya, skampanyali);
    sayfayaKoy(skampanyali, kampanyaliListesi);
    orjinalFiyatlar = new TOrjinalFiyatlar(baglam, sTabSheet2);
    sayfayaKoy(sTabSheet2, orjinalFiyatlar);
    bakiyeSekmesi = new TBakiyeSekmesi(baglam, sTabbakiyeler);
    // One function serves both the order-state tab and the stock list, with 0 or a stock number.
    auto tumSiparisler = [this](int stokno) { TumSiparisleriGoster(baglam, this, stokno); };
    auto bakiyeler = [this] { BakiyeleriGoster(baglam, this); };
    oncekiSiparisler->TumSiparisleriAc = tumSiparisler;
    oncekiSiparisler->BakiyeleriAc = bakiyeler;
    stokListesi->SiparisleriAc = tumSiparisler;
    stokListesi->s3->setEnabled(true);
    stokListesi->BakiyeleriAc = bakiyeler;
    duyuruSekmesi = new TDuyuruSekmesi(baglam, sTabSheetduyuru);
    sayfayaKoy(sTabSheetduyuru, duyuruSekmesi);
    duyuruSekmesi->EylemCalistir = [this](const QString& arama) { DuyuruEylemiCalistir(arama); };
    dosyalarSekmesi = new TDosyalarSekmesi(baglam, tabdosyalar);
    sayfayaKoy(tabdosyalar, dosyalarSekmesi);
    sanalPos = new TSanalPosSekmesi(baglam, sanalkart);
    sayfayaKoy(sanalkart, sanalPos);
    // The virtual POS tab returns to the stock list by switching the active page.
    sanalPos->StokListesineDon = [this] { sPageControl1->SetActivePage(sstoklistesi); };

    // The tabs' own busy indicators in the tool bar, and placeholders for the tabs still to come.
    mesguller->addWidget(stokListesi->Mesgul());
    // Maps indicator names to the tabs' own indicators.
    const QHash<QString, TMesgulGosterge*> sekmeMesgul = {{QStringLiteral("gifyeniler"), yeniListesi->Mesgul()},
                                                          {QStringLiteral("gifkampanyali"), kampanyaliListesi->Mesgul()},
                                                          {QStringLiteral("gifekstre"), cariEkstre->Mesgul()},
                                                          {QStringLiteral("gifoncekiler"), oncekiSiparisler->Mesgul()},
                                                          {QStringLiteral("gifmivoara"), orjinalFiyatlar->Mesgul()},
                                                          {QStringLiteral("gifduyuru"), duyuruSekmesi->Mesgul()},
                                                          {QStringLiteral("gifdosyalar"), dosyalarSekmesi->Mesgul()}};
    // The eight names are placed in this order; a name missing from the map gets a fresh
    // placeholder, which here is only gifsanalpos.
    for (const char* ad : {"gifyeniler", "gifkampanyali", "gifduyuru", "gifekstre", "gifoncekiler", "gifsanalpos",
                           "gifdosyalar", "gifmivoara"}) {
        const QString a = QString::fromLatin1(ad);
        mesguller->addWidget(sekmeMesgul.contains(a) ? sekmeMesgul.value(a) : MesgulGostergesi(a));
    }

    // Legend of the stock status icons.
    QWidget* Panel3 = DurumLejanti();
    Panel3->setFixedHeight(27);
    dikey->addWidget(Panel3);

    // Bottom band: the marquee above the text ticker.
    auto* Panel5 = Adli("Panel5", new QWidget);
    // The band is 125 high: the ticker takes a fixed 51 and the logo marquee the rest.
    Panel5->setFixedHeight(125);
    auto* alt = new QVBoxLayout(Panel5);
    alt->setContentsMargins(0, 0, 0, 0);
    alt->setSpacing(0);
    const QColor bantRengi(212, 225, 242);
    QFont kyf = PikselYazi("Arial", 24);
    kyf.setWeight(QFont::Normal);   // its own font: not the window's bold one, so <b> stands out
    RealTimeMarquee1 = Adli("RealTimeMarquee1", new TRealTimeMarquee);
    RealTimeMarquee1->SetColor(bantRengi);
    RealTimeMarquee1->setFont(kyf);
    RealTimeMarquee1->SetSpacing(5);
    // Owner drawing: each draw hands over the logo strip, which is built once on the first draw.
    RealTimeMarquee1->OnDrawItem = [](TRealTimeMarquee*, TMarqueeItem*, QImage& bitmap) {
        static const QImage Image1 = LogoSeridi();
        bitmap = Image1;
    };
    RealTimeMarquee1->Items()->Add()->SetStyle(msOwnerDraw);
    // The strip is far wider than any screen; it must not widen the window.
    RealTimeMarquee1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    RealTimeMarquee1->setMinimumWidth(0);
    alt->addWidget(RealTimeMarquee1, 1);
    RealTimeMarquee1->SetActive(true);
    kayanyazi = Adli("kayanyazi", new TRealTimeMarquee);
    kayanyazi->setFixedHeight(51);
    kayanyazi->SetColor(bantRengi);
    kayanyazi->setFont(kyf);
    kayanyazi->SetSpacing(5);
    // The ticker also ignores its width hint, so long text cannot widen the window.
    kayanyazi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    alt->addWidget(kayanyazi);
    dikey->addWidget(Panel5);

    setCentralWidget(merkez);
    araedit->setFocus();

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Korumali([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Korumali([this] { SpeedButton1Click(); }); });
    connect(musteritus, &QToolButton::clicked, this, [this] { Korumali([this] { BaskaCariSec(); }); });
}

void TForm1::FormCreate()
{
    _indirmeyapiliyormu = false;
    // The skin is picked once, at start-up, from the date.
    if (YilbasiDonemi()) SkinSec(QString::fromLatin1(kWinterSkin));
    else SkinSec(QString::fromLatin1(kOfficeSkin));
    _acilisadet = 0;
    MesajFontBoyuAyarla(15);
    QApplication::setApplicationName(QStringLiteral("MİVO Otomotiv Online Sipariş Programı  (Velmor)"));
    setWindowTitle(QStringLiteral("MİVO Otomotiv Online Sipariş Programı (Velmor)"));
    _USDKUR = 1.0;
    _EURKUR = 1.0;
    sbilgi = TSonucBilgisi();
    sbilgi.SetBilgiSayarAdi(BilgisayarAdiAl());
    sbilgi.SetBilgisayarKullanici(KullaniciAdiAl());
    sbilgi.SetIcip(YerelIpAl());
    sbilgi.SetBILGISAYARID(BilgisayarIdAl());
    bagc.HostName = yapilandirma().sunucuHost;
    bagc.Port = QString::fromLatin1(kSunucuPortu);
    // The built-in port is used unless the configuration gives a different one.
    if (yapilandirma().sunucuPort != QLatin1String(kSunucuPortu)) bagc.Port = yapilandirma().sunucuPort;
    WebSitesi1->setText(yapilandirma().webSitesi);
    // On a failed login GirisYap has already ended the program, so no start-up work is started.
    if (!GirisYap()) return;
    basladi_ = true;
    // Installed only after a successful login.
    OturumSonuIsleyicisiKur([this] { YenidenGiris(); });
    BaslangicGorevi();
}

void TForm1::YenidenGiris()
{
    // The session's credential no longer works (a new password, the account stopped): the user was told;
    // he logs in again as at the start, and the window shows the new session's data.
    const bool gorunur = isVisible();
    // The window stays hidden while the user logs in again.
    hide();
    bagc.Kimlik = {};
    // Only the four machine-identity values carry over; all session and customer data start fresh.
    TSonucBilgisi yeni;
    yeni.SetBilgiSayarAdi(sbilgi.BilgiSayarAdi());
    yeni.SetBilgisayarKullanici(sbilgi.BilgisayarKullanici());
    yeni.SetIcip(sbilgi.Icip());
    yeni.SetBILGISAYARID(sbilgi.BILGISAYARID());
    sbilgi = yeni;
    if (!GirisYap()) return;   // a cancelled login ends the program, as at the start
    // Shown maximised again only if it was visible before.
    if (gorunur) showMaximized();
    UstBilgiYaz();
    CariVadeYukle();
    // The same refresh as BaskaCariSec, applied unconditionally because the session itself
    // changed.
    sepetSayfasi->SecimleriTemizle();
    Korumali([this] { baglam.SepetGetir(); });
    TMemTable& stoklar = stokListesi->Tablo();
    if (stoklar.Active()) stoklar.EmptyTable();
    sstoklistesi->SetBagTag(0);
    RozetleriYenile();
    if (sPageControl1->ActivePage() != sstoklistesi) sPageControl1->SetActivePage(sstoklistesi);
    araedit->selectAll();
    araedit->setFocus();
}

bool TForm1::GirisYap()
{
    // Starts as a cancel, so only an explicit mrOk from the login counts.
    int sonuc = mrCancel;
    {
        // Owned by the desktop, so the login has its own task-bar button while this window is hidden.
        Tgirisform girisform(nullptr);
        girisform.bagim = &bagc;
        girisform.Bilgim = &sbilgi;
        GirisiBagla(girisform);
        sonuc = ModalGoster(girisform);
    }
    if (sonuc != mrOk) { ProgramiBitir(0); return false; }
    // A login that returns mrOk but leaves Disip blank also ends the program.
    if (sbilgi.Disip().trimmed().isEmpty()) { ProgramiBitir(0); return false; }
    // Applied after each login, including logins after a session end.
    KullaniciTipiUygula();
    return true;
}

void TForm1::KullaniciTipiUygula()
{
    const KullaniciKurallari k = KullaniciTipiKurallari(sbilgi);
    // Staff users get the button for picking another customer.
    if (k.personel) musteritus->show();
    stokListesi->KullaniciKurallariUygula();
    sepetSayfasi->KullaniciKurallariUygula();
    yeniListesi->KullaniciKurallariUygula();
    kampanyaliListesi->KullaniciKurallariUygula();
    if (k.kampanyaGizli) sPageControl1->SayfaGizle(skampanyali, true);
}

void TForm1::UstBilgiYaz()
{
    kullanicilbl->setText(sbilgi.ADI());
    cariadilbl->setText(sbilgi.CariAdi());
    // Example: a representative A with phone 1 and mail m gives "A Telefonu: 1 email: m".
    saticilbl->setText(sbilgi.SaticiAdi() + QStringLiteral(" Telefonu: ") + sbilgi.SaticiTelefon()
                       + QStringLiteral(" email: ") + sbilgi.SaticiMail());
}

void TForm1::CariVadeYukle()
{
    const int tip = sbilgi.MusteriTipi();
    // Only customer types 1 and 2 have due figures; for the others nothing changes.
    if (tip != 1 && tip != 2) return;
    // The figures of the customer picked now; those of one picked before never land here.
    vadeGorevi_.Iptal();
    // Hidden at once, so the previous customer's figures do not stay on screen during the load.
    carivadelbl->hide();
    // The clone is released into a shared pointer, so the worker's closure keeps it alive for the
    // task's lifetime.
    std::shared_ptr<const TSQLConnection> sablon(bagc.CloneConnection().release());
    auto vade = std::make_shared<CariVade>();
    const int carino = sbilgi.CARINO();
    // The worker fills vade and the completion callback on the UI side reads it; the customer
    // number is captured by value.
    vadeGorevi_.Baslat({}, [sablon, vade, carino](const std::atomic<bool>&) {
        const bool tamam = KlondaCalistir(*sablon, [&](TServerMethods1Client& p) { *vade = CariVadeAl(p, carino); }, 0);
        return tamam ? Yukleme::Tamam : Yukleme::Hata;
    }, [this, vade](bool hata) {
        // On a failure, or when there is no due record, the label stays hidden.
        if (hata || !vade->var) return;
        carivadelbl->setText(vade->Metin());
        carivadelbl->setStyleSheet(vade->Gecikmis() ? QStringLiteral("color: rgb(200, 0, 0);") : QString());
        // The tooltip appears only for a positive limit.
        carivadelbl->setToolTip(vade->limit > 0 ? QStringLiteral("Vade limiti: %1 TL").arg(TutarMetni(vade->limit)) : QString());
        carivadelbl->show();
    });
}

void TForm1::BaslangicGorevi()
{
    // One background task; each step handles its own connection failure.
    // The ticker, banner, advert count, rates and tab counters join it with their own work.
    // The worker reads only what it was handed and posts its results back, so a
    // window closed meanwhile is never touched.
    const QPointer<QObject> ben(this);
    std::shared_ptr<const TSQLConnection> sablon(bagc.CloneConnection().release());   // each step clones it
    // A snapshot of the session data, so the worker never reads the live sbilgi.
    auto bilgi = std::make_shared<const TSonucBilgisi>(sbilgi);
    baslangic_.Baslat({}, [this, ben, sablon, bilgi](const std::atomic<bool>&) {
        // The header and the due figures are written on the UI thread.
        ArayuzeGonder(ben, [this] { UstBilgiYaz(); CariVadeYukle(); });
        KayanYaziAl(*sablon);
        BannerREsimAl(*sablon);
        AcilisReklamAdetAl(*sablon);
        BalonlariGetir(*sablon, bilgi);
        return Yukleme::Tamam;
    }, [this](bool) { AcilisReklamGoster(); });
}

void TForm1::RozetleriYenile()
{
    // The counters of the start-up, read again in the background for the customer picked now.
    std::shared_ptr<const TSQLConnection> sablon(bagc.CloneConnection().release());
    auto bilgi = std::make_shared<const TSonucBilgisi>(sbilgi);
    // Only the badge counters are read again; their values reach the tabs through
    // ArayuzdeCalistir.
    rozetler_.Baslat({}, [this, sablon, bilgi](const std::atomic<bool>&) {
        BalonlariGetir(*sablon, bilgi);
        return Yukleme::Tamam;
    }, [](bool) {});
}

// Strips the size attribute from every font tag and keeps the other attributes and all other text.
// Example: a font tag with color "red" and size "50" around X keeps only the color, so X draws at
// the strip's size. A tag that merely starts with "font", such as "fonts", does not match because
// of the word boundary.
QString KayanYaziMetni(const QString& metin)
{
    // The ticker draws at the strip's own size, as the console's preview shows it: a <font size> would draw
    // a huge word that overflows its strip (size="50" is 50 points).
    static const QRegularExpression fontTag(QStringLiteral("<font\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression boyut(QStringLiteral("\\s+size\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString sonuc;
    qsizetype son = 0;
    auto it = fontTag.globalMatch(metin);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous match and this one unchanged.
        sonuc += metin.mid(son, m.capturedStart() - son);
        QString etiket = m.captured();
        etiket.remove(boyut);
        sonuc += etiket;
        son = m.capturedEnd();
    }
    // Appends whatever follows the last match.
    sonuc += metin.mid(son);
    return sonuc;
}

void TForm1::KayanYaziAl(const TSQLConnection& sablon)
{
    QString metin;
    try {
        // On a failed or throwing call the current ticker is left as it is.
        if (!KlondaCalistir(sablon, [&](TServerMethods1Client& p) { metin = p.KayanYaziGetir(); }, 1)) return;
    } catch (...) {
        return;   // the ticker stays as it is; the other start-up loads still run
    }
    // Captures metin by reference, which holds because the worker waits for each UI call to
    // finish.
    ArayuzdeCalistir([&] {
        kayanyazi->SetActive(false);
        // Blank text leaves no item at all.
        kayanyazi->Items()->Clear();
        if (!metin.trimmed().isEmpty()) {
            TMarqueeItem* o = kayanyazi->Items()->Add();
            o->SetText(KayanYaziMetni(metin));
            o->SetStyle(msHTML);
        }
        kayanyazi->SetActive(true);   // with no item it stays still
    });
}

void TForm1::BannerREsimAl(const TSQLConnection& sablon)
{
    QByteArray gif;
    try {
        KlondaCalistir(sablon, [&](TServerMethods1Client& p) {
            qint64 size = 0;
            TStream* s = p.BannerResimVer(size);
            // A short or long stream is not the banner: the design-time picture stays.
            if (!AkisOku(s, size, gif)) gif.clear();
        }, 1);
    } catch (...) {
        gif.clear();
    }
    // With no accepted data the current picture stays.
    if (gif.isEmpty()) return;
    ArayuzdeCalistir([&] {
        // The movie is parented to the banner label and the buffer to the movie, so deleting the
        // movie also frees the buffer.
        auto* film = Adli("banner", new QMovie(RxGIFAnimator1));
        auto* tampon = new QBuffer(film);
        tampon->setData(gif);
        tampon->open(QIODevice::ReadOnly);
        film->setDevice(tampon);
        // An invalid animation is discarded and the previous picture stays.
        if (!film->isValid()) {
            delete film;
            return;
        }
        // The old movie is deleted later, since the label still refers to it until setMovie
        // replaces it.
        if (QMovie* eski = RxGIFAnimator1->movie()) eski->deleteLater();
        RxGIFAnimator1->setMovie(film);
        film->start();
    });
}

void TForm1::BalonlariGetir(const TSQLConnection& sablon, std::shared_ptr<const TSonucBilgisi> bilgi)
{
    Balonlar b;
    bool okundu = false;
    try {
        KlondaCalistir(sablon, [&](TServerMethods1Client& p) {
            const protocol::RowSet* rs = p.BalonGetir(SbKopya(*bilgi));
            if (rs) okundu = BalonlariOku(*rs, b);
        }, 1);
    } catch (...) {
        okundu = false;   // the badges keep what they show
    }
    // Only a successfully read set of counters updates the badges.
    if (!okundu) return;
    ArayuzdeCalistir([&] {
        ssepet->SetBagTag(b.sepet);
        syeniler->SetBagTag(b.yeni);
        skampanyali->SetBagTag(b.kampanya);
        sTabbakiyeler->SetBagTag(b.bakiye);
    });
}

void TForm1::AcilisReklamGoster()
{
    // With a count of zero no advert window opens.
    if (_acilisadet == 0) return;
    QString arama;
    int sonuc = QDialog::Rejected;
    {
        Tacilisreklam acilisreklam(this);
        acilisreklam.Ac(this, bagc, sbilgi);
        sonuc = ModalGoster(acilisreklam);
        arama = acilisreklam.arama;
    }   // freed before the search runs
    // Only an accepted dialog runs the action chosen in it.
    if (sonuc == QDialog::Accepted) DuyuruEylemiCalistir(arama);
}

void TForm1::DuyuruEylemiCalistir(const QString& arama)
{
    switch (EylemTuru(arama)) {
    case DuyuruEylemi::Yok: break;
    case DuyuruEylemi::Kampanya: sPageControl1->SetActivePage(skampanyali); break;
    case DuyuruEylemi::Yeni: sPageControl1->SetActivePage(syeniler); break;
    // A search writes its text into the search box and runs it as if the search button were
    // pressed.
    case DuyuruEylemi::Arama:
        araedit->setText(arama);
        SpeedButton2Click();
        break;
    }
}

QString KurEtiketi(double usd, double eur)
{
    return QStringLiteral("           Kurlar: $: ") + GenelSayiMetni(usd) + QStringLiteral("          €: ")
           + GenelSayiMetni(eur) + QStringLiteral("   ");
}

void TForm1::AcilisReklamAdetAl(const TSQLConnection& sablon)
{
    // Start-up worker. Values reach the window on the UI thread; the worker waits for each.
    int adet = 0;
    try {
        KlondaCalistir(sablon, [&](TServerMethods1Client& p) {
            adet = p.AcilisReklamAdet();
            ArayuzdeCalistir([&] {
                // The count and the news badge are set before the rates are read.
                _acilisadet = adet;
                sTabSheetduyuru->SetBagTag(adet);
            });
            // Start at zero, so a call that fills nothing shows zero rates.
            double usd = 0, eur = 0;
            p.KurlariAl(usd, eur);
            ArayuzdeCalistir([&] {
                _USDKUR = usd;
                _EURKUR = eur;
                kurlar->setText(KurEtiketi(usd, eur));
            });
        }, 1);
    } catch (...) {
        // On an exception the count is reset, so no advert opens; the news badge keeps its value.
        ArayuzdeCalistir([&] { _acilisadet = 0; });   // rates already received stay
    }
}

void TForm1::WebSitesi1Click()
{
    QString adres = yapilandirma().webSitesi;
    if (!adres.contains(QLatin1String("://"))) adres = QStringLiteral("http://") + adres;
    MasaustundeAc(QUrl(adres));
    araedit->selectAll();
    araedit->setFocus();
}

void TForm1::BaskaCariSec()
{
    // A closed window keeps the customer, and the view is refreshed either way.
    const bool secildi = CariSecimiGoster(this, bagc, sbilgi) == mrOk;
    // The header is rewritten even when the selection window was closed without a choice.
    UstBilgiYaz();
    if (secildi) CariVadeYukle();
    // The note and the delivery choices were made for the customer before; they must not
    // travel with the next one's order.
    if (secildi) sepetSayfasi->SecimleriTemizle();
    // The basket is reloaded for whichever customer is current.
    Korumali([this] { baglam.SepetGetir(); });
    TMemTable& stoklar = stokListesi->Tablo();
    // Rows loaded for the earlier customer are removed, and the stock tab's badge goes to zero.
    if (stoklar.Active()) stoklar.EmptyTable();
    sstoklistesi->SetBagTag(0);
    if (secildi) RozetleriYenile();
    if (sPageControl1->ActivePage() != sstoklistesi) sPageControl1->SetActivePage(sstoklistesi);
    araedit->selectAll();
    araedit->setFocus();
}

void TForm1::SpeedButton2Click() { stokListesi->SpeedButton2Click(); }

void TForm1::SpeedButton1Click() { stokListesi->SpeedButton1Click(); }

void TForm1::closeEvent(QCloseEvent* e)
{
    // The close is ignored first; only a Yes ends the program, through ProgramiBitir, and No
    // leaves the window open.
    e->ignore();
    if (MesajKutusu(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), mtConfirmation, {mbYes, mbNo}, mbYes) == mrYes)
        ProgramiBitir(0);
}

} // namespace mivo
