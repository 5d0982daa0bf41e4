#include "girisform.h"
#include "core/cagri.h"
#include "core/inidosyasi.h"
#include "kimlik.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"
#include "protocol/sifre.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QFile>

#include <QBitmap>
#include <QGuiApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace mivo {

namespace {

const char* const kBolum = "kullanici";
const char* const kHataliGiris = "Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !";

QString ayarDosyasi() { return VeriKlasoru() + QStringLiteral("/ayar.ini"); }

// One GET of the IP echo service: connect time-out 15000 ms, then 1500 ms for each read.
// True with the body when the service answered with success.
bool ipSor(QNetworkAccessManager& nam, const QUrl& url, const std::atomic<bool>& iptal, QString* govde)
{
    QNetworkRequest istek(url);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* r = nam.get(istek);
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    QTimer yoklama;   // a cancelled login stops waiting at once
    QObject::connect(&sure, &QTimer::timeout, r, &QNetworkReply::abort);
    QObject::connect(&yoklama, &QTimer::timeout, r, [&] { if (iptal.load()) r->abort(); });
    QObject::connect(r, &QNetworkReply::requestSent, &sure, [&] { sure.start(1500); });
    QObject::connect(r, &QNetworkReply::readyRead, &sure, [&] { sure.start(1500); });
    QObject::connect(r, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    sure.start(15000);
    yoklama.start(100);
    if (!r->isFinished()) dongu.exec();
    const int durum = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = r->error() == QNetworkReply::NoError && durum >= 200 && durum < 300;
    if (ok) *govde = QString::fromUtf8(r->readAll()).trimmed();
    delete r;
    return ok;
}

} // namespace

TBuyukHarfEdit::TBuyukHarfEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString b = protocol::GirisHarfleri(t);
        if (b == t) return;
        const int imlec = cursorPosition() + (b.size() - t.size());
        setText(b);
        setCursorPosition(qBound(0, imlec, int(b.size())));
    });
}

Tgirisform::Tgirisform(QWidget* AOwner)
    : QDialog(AOwner, Qt::Window | Qt::FramelessWindowHint), iptal_(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("girisform"));
    setWindowTitle(QStringLiteral("Giriş"));
    const QFont f = PikselYazi("Tahoma", 13, true);
    setFont(f);

    // The background picture gives the window its size and shape.
    arka_ = QPixmap(QStringLiteral(":/mivo/giris_arka.png"));
    const QSize boy = arka_.isNull() ? QSize(368, 579) : arka_.size();
    setFixedSize(boy);
    setAttribute(Qt::WA_TranslucentBackground);
    if (!arka_.isNull()) setMask(arka_.mask().isNull() ? QRegion(rect()) : QRegion(arka_.mask()));

    Image1 = Adli("Image1", new QLabel(this));
    Image1->setGeometry(rect());
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->lower();
    Image1->hide();   // drawn by paintEvent; the label only names the picture

    RxGIFAnimator1 = Adli("RxGIFAnimator1", new QLabel(this));
    RxGIFAnimator1->setGeometry((boy.width() - 50) / 2, 204, 50, 50);
    film_ = new QMovie(QStringLiteral(":/mivo/mesgul.gif"), QByteArray(), RxGIFAnimator1);
    film_->setScaledSize(QSize(50, 50));
    RxGIFAnimator1->setMovie(film_);
    RxGIFAnimator1->hide();

    Label1 = Adli("Label1", new QLabel(QStringLiteral(" Kullanıcı Adı:"), this));
    Label1->setGeometry(36, 268, 200, 22);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    adi = Adli("adi", new TBuyukHarfEdit(this));
    adi->setGeometry(36, 292, 296, 30);

    Label2 = Adli("Label2", new QLabel(QStringLiteral(" Şifre:"), this));
    Label2->setGeometry(36, 330, 114, 22);
    Label2->setStyleSheet(QStringLiteral("color: white; background: #f08a1c; border-radius: 4px;"));

    sifre = Adli("sifre", new TBuyukHarfEdit(this));
    sifre->setGeometry(36, 354, 296, 30);
    sifre->setEchoMode(QLineEdit::Password);
    sifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    benihatirla = Adli("benihatirla", new QCheckBox(QStringLiteral("Beni hatırla"), this));
    benihatirla->setGeometry(36, 394, 200, 24);
    benihatirla->setChecked(true);
    // Drawn as a box on the dark picture: white outline, a tick when checked.
    benihatirla->setStyleSheet(QStringLiteral(
        "QCheckBox { color: white; background: transparent; spacing: 8px; }"
        "QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid white; border-radius: 3px;"
        " background: rgba(255, 255, 255, 50); }"
        "QCheckBox::indicator:checked { background: white; image: url(:/mivo/isaret.svg); }"
        "QCheckBox::indicator:focus { border-color: #ffd24a; }"));

    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Giriş"), this));
    Button1->setGeometry(36, 432, 296, 38);

    Button2 = Adli("Button2", new QPushButton(QStringLiteral("Vazgeç"), this));
    Button2->setGeometry(36, 480, 296, 32);

    // Enter in the boxes is handled by the boxes, never by a default button.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(adi, Button2);
    setTabOrder(Button2, benihatirla);
    setTabOrder(benihatirla, sifre);
    setTabOrder(sifre, Button1);

    adi->installEventFilter(this);
    sifre->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &Tgirisform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgirisform::Button2Click);

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    adi->setFocus();
    FormCreate();
}

Tgirisform::~Tgirisform()
{
    // A worker still asking the IP echo service stops with the window.
    iptal_->store(true);
}

void Tgirisform::FormCreate()
{
    idsi = BilgisayarIdAl();
    AyarOku();
}

void Tgirisform::AyarOku()
{
    const QString yol = ayarDosyasi();
    if (!QFileInfo::exists(yol)) return;
    const TIniFile ini(yol);
    const QString b = QString::fromLatin1(kBolum);
    benihatirla->setChecked(ini.ReadBool(b, QStringLiteral("hatırla"), true));
    if (benihatirla->isChecked()) {
        adi->setText(ini.ReadString(b, QStringLiteral("isim"), QString()));
        sifre->setText(ini.ReadString(b, QStringLiteral("sifre"), QString()));
    }
}

void Tgirisform::AyarKaydet()
{
    TIniFile ini(ayarDosyasi());
    const QString b = QString::fromLatin1(kBolum);
    ini.WriteString(b, QStringLiteral("isim"), adi->text());
    ini.WriteString(b, QStringLiteral("sifre"), sifre->text());
    ini.WriteBool(b, QStringLiteral("hatırla"), benihatirla->isChecked());
    // It keeps the typed password: only the user may read it.
    QFile::setPermissions(ayarDosyasi(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool Tgirisform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == adi || o == sifre)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == adi) adiKeyDown();
            else sifreKeyDown();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace {
// An empty field says so and keeps the cursor: Enter does not move on from it.
bool bosKaldi(QLineEdit* alan, const QString& uyari)
{
    if (!alan->text().trimmed().isEmpty()) return false;
    DuzMesaj(uyari, QStringLiteral("Uyarı"), mtWarning);
    alan->selectAll();
    alan->setFocus();
    return true;
}
} // namespace

void Tgirisform::adiKeyDown()
{
    if (bosKaldi(adi, QStringLiteral("Lütfen kullanıcı adını giriniz !"))) return;
    sifre->selectAll();
    sifre->setFocus();
}

void Tgirisform::sifreKeyDown()
{
    if (bosKaldi(sifre, QStringLiteral("Lütfen kullanıcı şifresini giriniz !"))) return;
    if (Button1->isEnabled()) Button1Click();
}

void Tgirisform::Button1Click()
{
    Button1->setText(QStringLiteral("Bağlanıyor..."));
    Button1->setEnabled(false);
    auto ip = std::make_shared<QString>();
    auto iptal = iptal_;
    const QString url = yapilandirma().ipEchoUrl;
    gorev_.Baslat(
        [this] {
            RxGIFAnimator1->show();
            film_->start();
        },
        [ip, iptal, url](const std::atomic<bool>&) {
            *ip = DisIpAl(url, *iptal);
            return Yukleme::Tamam;   // an empty address is the failure, told by Devamet
        },
        [this, ip, iptal](bool) {
            if (iptal->load()) return;
            Button1->setText(QStringLiteral("Giriş!"));
            Devamet(*ip);
        });
}

void Tgirisform::Button2Click()
{
    ProgramiBitir(0);
    // Only reached when the end of the process is intercepted: stop what runs.
    iptal_->store(true);
}

QString Tgirisform::DisIpAl(const QString& url, const std::atomic<bool>& iptal)
{
    QNetworkAccessManager nam;
    const QUrl adres(url);
    for (;;) {
        if (iptal.load()) return {};
        QString govde;
        if (ipSor(nam, adres, iptal, &govde)) return govde;
        // No limit on the attempts: the login waits until the service answers.
        for (int i = 0; i < 10 && !iptal.load(); ++i) QThread::msleep(100);
    }
}

void Tgirisform::Devamet(const QString& ip)
{
    if (ip.trimmed().isEmpty()) {
        AnimasyonDurdur();
        MesajKutusu(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyiniz !"), mtError, {mbOK}, mbOK);
        Button1->setEnabled(true);
        return;
    }
    if (!bagim || !Bilgim) {
        Button1->setEnabled(true);
        return;
    }
    Bilgim->SetDisip(ip);
    bagim->HostName = yapilandirma().sunucuHost;

    // The worker fills its own copy; the completion puts it into Bilgim on this thread.
    struct Durum {
        std::unique_ptr<TSQLConnection> klon;
        TSonucBilgisi sonuc;
        bool dogrusonuc = false;
    };
    auto d = std::make_shared<Durum>();
    d->klon = bagim->CloneConnection();
    d->sonuc.Kopyala(*Bilgim);
    auto iptal = iptal_;
    const QString id = idsi;
    const QString url = yapilandirma().ipEchoUrl;
    gorev_.Baslat(
        {},
        [d, iptal, id, url](const std::atomic<bool>&) {
            // GirisBilgisiAl: every failure is a failed login (dogrusonuc false), told by the completion.
            d->dogrusonuc = false;
            bool bulundu = false;
            try {
                SunucudaCalistir(*d->klon, [&](TServerMethods1Client& c) {
                    if (TSonucBilgisi* b = c.BuyukGetir(id)) {
                        d->sonuc.Kopyala(*b);
                        bulundu = true;
                    }
                }, 0);
            } catch (...) {
                bulundu = false;
            }
            if (!bulundu) return Yukleme::Tamam;
            d->klon.reset();
            d->sonuc.SetBilgiSayarAdi(BilgisayarAdiAl());
            d->sonuc.SetBilgisayarKullanici(KullaniciAdiAl());
            d->sonuc.SetIcip(YerelIpAl());
            d->sonuc.SetBILGISAYARID(BilgisayarIdAl());
            d->sonuc.SetDisip(DisIpAl(url, *iptal));
            d->dogrusonuc = true;
            return Yukleme::Tamam;
        },
        [this, d, iptal](bool) {
            if (iptal->load()) return;
            DevametTamam(d->dogrusonuc, d->sonuc);
        });
}

void Tgirisform::AnimasyonDurdur()
{
    RxGIFAnimator1->hide();
    film_->stop();
}

void Tgirisform::DevametTamam(bool dogrusonuc, const TSonucBilgisi& sonuc)
{
    AnimasyonDurdur();
    if (!dogrusonuc) {
        MesajKutusu(QStringLiteral("Bağlantı Kurulamadı !"), mtError, {mbOK}, mbOK);
        Button1->setEnabled(true);
        adi->selectAll();
        adi->setFocus();
        return;
    }
    Bilgim->Kopyala(sonuc);
    if (Bilgim->Version() != kProgramVersiyonu) GuncellemeIndir();
    if (!Bilgim->Varmi()) {
        KayitFormuAc();
        return;
    }
    // The server returns a verifier, never the password: the typed password goes through the same derivation.
    const QString dogrulayici = protocol::DogrulayiciHesapla(sifre->text(), Bilgim->SIFRE());
    if (adi->text() == Bilgim->ADI() && !dogrulayici.isEmpty() && dogrulayici == Bilgim->SIFRE()) {
        bagim->Kimlik = {Bilgim->BILGISAYARID(), Bilgim->Sirano(), protocol::KimlikAnahtari(sifre->text(), Bilgim->SIFRE())};
        AyarKaydet();
        if (Bilgim->AKTIF() == 1) {
            if (Bilgim->MusteriTipi() == 1 || Bilgim->MusteriTipi() == 2) {
                if (!CariSec()) return;
            }
            done(mrOk);
            return;
        }
    }
    HataliGiris();
}

void Tgirisform::HataliGiris()
{
    MesajKutusu(QString::fromUtf8(kHataliGiris), mtWarning, {mbOK}, mbOK);
    Button1->setEnabled(true);
    adi->selectAll();
    adi->setFocus();
}

void Tgirisform::GuncellemeIndir()
{
    // The update window normally ends the process; if it returns, the login goes on.
    if (pencereler.GuncellemeIndir) pencereler.GuncellemeIndir(this, *bagim, Bilgim->Version());
}

void Tgirisform::KayitFormuAc()
{
    if (pencereler.YeniHesap) pencereler.YeniHesap(this, *bagim, *Bilgim);
    ProgramiBitir(0);
    iptal_->store(true);
}

bool Tgirisform::CariSec()
{
    // Sales staff pick their customer first; without a pick the program ends.
    if (pencereler.CariSec && pencereler.CariSec(this, *bagim, *Bilgim)) return true;
    ProgramiBitir(0);
    return false;
}

void Tgirisform::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!arka_.isNull()) p.drawPixmap(0, 0, arka_);
    else p.fillRect(rect(), QColor(0x1d, 0x4f, 0x8f));
}

void Tgirisform::mousePressEvent(QMouseEvent* e)
{
    // The whole window is its own title bar.
    if (e->button() != Qt::LeftButton) return QDialog::mousePressEvent(e);
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    surukleniyor_ = true;
    surukleme_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Tgirisform::mouseMoveEvent(QMouseEvent* e)
{
    if (surukleniyor_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - surukleme_);
    else QDialog::mouseMoveEvent(e);
}

void Tgirisform::mouseReleaseEvent(QMouseEvent* e)
{
    surukleniyor_ = false;
    QDialog::mouseReleaseEvent(e);
}

} // namespace mivo
