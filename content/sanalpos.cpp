#include "sanalpos.h"
#include "gomulusayfa.h"
#include "core/ortak.h"
#include "controls/sayfakontrol.h"
#include "core/cagri.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "server/yapilandirma.h"
#include "controls/adli.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>


namespace mivo {

const char* const kOdemeSayfasiYok =
    "Ödeme sayfasına ulaşılamadı.\nİnternet bağlantınızı denetleyip \"Sanal Pos\" sekmesini yeniden açın; "
    "sorun sürerse bayinizi arayın.";

QString SanalPosAdresi(const QString& sema, const QString& webHost, int carino, const QString& firma,
                       const QString& bakiye)
{
    // Encoding the whole address afterwards would leave "&", "=" and "#" of a firm name
    // as separators; each value is encoded on its own instead.
    auto kodla = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return sema + QStringLiteral("://") + webHost + QStringLiteral("/zenkart.html?carino=") + QString::number(carino)
           + QStringLiteral("&sube=VELMOR&firmasi=") + kodla(firma) + QStringLiteral("&bakiye=") + kodla(bakiye);
}

TSanalPosSekmesi::TSanalPosSekmesi(AnaBaglam& b, TsTabSheet* sanalkart, QWidget* parent) : QWidget(parent), b_(b)
{
    setObjectName(QStringLiteral("sitem"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    if (sanalkart) connect(sanalkart, &TsTabSheet::OnShow, this, [this] { Korumali([this] { sanalkartShow(); }); });
}

bool TSanalPosSekmesi::GomuluTarayiciVar() { return GomuluSayfaModuluVar(); }

QString TSanalPosSekmesi::CariDurumAl()
{
    QString sonuc;
    const int carino = b_.sbilgi->CARINO();
    try {
        KlondaCalistir(*b_.bagc, [&](TServerMethods1Client& p) { sonuc = p.CariDurumVer(carino); }, 0);
    } catch (const std::exception&) {
        sonuc.clear();
    }
    return sonuc;
}

QWidget* TSanalPosSekmesi::Tarayici() const { return sayfa_ ? sayfa_->Gorunum() : nullptr; }

bool TSanalPosSekmesi::GomuluSayfaAc(const QString& adres)
{
    if (!sayfa_) {
        sayfa_ = GomuluSayfaOlustur(this, [this](bool tamam) {
            hata_->setVisible(!tamam);
            sayfa_->Gorunum()->setVisible(tamam);
        });
        if (!sayfa_) return false;   // no module: the browsers outside
        // A page that cannot be reached is said in Turkish instead of a blank white tab.
        hata_ = Adli("sitemHata", new QLabel(QString::fromUtf8(kOdemeSayfasiYok), this));
        hata_->setAlignment(Qt::AlignCenter);
        hata_->setWordWrap(true);
        hata_->setStyleSheet(QStringLiteral("font-size: 16px; padding: 24px;"));
        hata_->hide();
        layout()->addWidget(hata_);
        layout()->addWidget(sayfa_->Gorunum());
    }
    hata_->hide();
    sayfa_->Gorunum()->show();
    sayfa_->Ac(QUrl(adres));
    return true;
}

void TSanalPosSekmesi::sanalkartShow()
{
    const QString bakiye = CariDurumAl();
    if (bakiye.isEmpty()) {
        MesajKutusu(QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"), mtError, {mbOK}, mbOK);
        if (StokListesineDon) StokListesineDon();
        return;
    }
    const Yapilandirma& y = yapilandirma();
    const QString adres = SanalPosAdresi(y.kartSemasi, y.webHost, b_.sbilgi->CARINO(), b_.sbilgi->CariAdi(), bakiye);
    // The embedded browser first: the page inside the tab.
    if (gomuluTarayici && GomuluSayfaAc(adres)) return;
#ifdef Q_OS_WIN
    // Windows has no embedded page here: where the version check finds the browser control new enough
    // (110, as it always read; Internet Explorer 11 reports 11), the desktop's browser stands in for it.
    if (IEVersiyonu() >= 110 && MasaustundeAc(QUrl(adres))) return;
    // Then Chrome from its known places, with the encoded address, maximised.
    const QStringList chromeAdresi{QStringLiteral("--start-maximized"), UrlKodla(adres)};
#else
    const QStringList chromeAdresi{QStringLiteral("--start-maximized"), QStringLiteral("--new-window"), adres};
#endif
    // Then Chrome or Chromium, then whatever browser the desktop has.
    const QString chrome = ChromeYolu();
    if (!chrome.trimmed().isEmpty()) {
        ProgramCalistir(chrome, chromeAdresi);
        return;
    }
    if (MasaustundeAc(QUrl(adres))) return;
    MesajKutusu(QStringLiteral("Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz"),
                mtWarning, {mbOK}, mbOK);
}

} // namespace mivo
