#pragma once
// TForm1: the main window. Its construction runs the whole start-up.
#include "server/baglanti.h"
#include "protocol/baglantiu.h"
#include "core/anabaglam.h"
#include "core/gorev.h"

#include <QDate>
#include <QMainWindow>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QMovie;
class QToolButton;
class QAction;

namespace mivo {

class TsPageControl;
class TsTabSheet;
class TStokListesi;
class TSepetSayfasi;
class TOncekiSiparisler;
class TCariEkstre;
class TUrunListesi;
class TOrjinalFiyatlar;
class TBakiyeSekmesi;
class Tgirisform;
class TMesgulGosterge;
class TRealTimeMarquee;
class TDuyuruSekmesi;
class TDosyalarSekmesi;
class TSanalPosSekmesi;
class TBaglantiGostergesi;

// Hands the login the windows of other subsystems it opens.
void GirisiBagla(Tgirisform& g);
// The ticker's text as the strip shows it (and the console's preview): <font> keeps its colour and face, not its size.
QString KayanYaziMetni(const QString& metin);

// The rate label: both rates in the user's decimal form, no grouping, between the fixed literals.
QString KurEtiketi(double usd, double eur);

// true from 26 December to 5 January.
bool YilbasiDonemi(const QDate& bugun = QDate::currentDate());

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // False when the start-up ended the process (only seen when a test intercepts the end).
    bool Basladi() const { return basladi_; }

    TSonucBilgisi sbilgi;
    TSQLConnection bagc;

    bool _indirmeyapiliyormu = false;
    int _acilisadet = 0;
    double _USDKUR = 1.0;
    double _EURKUR = 1.0;

    // Header, tool bar and work area.
    QLabel* kullanicilbl = nullptr;
    QLabel* cariadilbl = nullptr;
    QLabel* saticilbl = nullptr;
    QLabel* carivadelbl = nullptr;   // a representative's picked customer: overdue amount and payment term
    QLabel* RxGIFAnimator1 = nullptr;
    QToolButton* sSpeedButton1 = nullptr;
    QMenu* Genelmenu = nullptr;
    QAction* HizliSiparis1 = nullptr;   // "Hızlı Sipariş"
    QAction* M1 = nullptr;
    QAction* N4 = nullptr;
    QAction* WebSitesi1 = nullptr;
    QAction* G1 = nullptr;
    QLineEdit* araedit = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* musteritus = nullptr;
    QLabel* kurlar = nullptr;
    TBaglantiGostergesi* baglantiDurumu = nullptr;   // beside the rates while the server cannot be reached
    TsPageControl* sPageControl1 = nullptr;
    TsTabSheet *sstoklistesi = nullptr, *ssepet = nullptr, *sonceki = nullptr, *sccariekstre = nullptr,
               *syeniler = nullptr, *skampanyali = nullptr, *sTabSheetduyuru = nullptr, *sTabbakiyeler = nullptr,
               *sTabSheet2 = nullptr, *tabdosyalar = nullptr, *sanalkart = nullptr;
    TRealTimeMarquee* kayanyazi = nullptr;

    // What the tabs of other subsystems are handed, and the tabs themselves.
    AnaBaglam baglam;
    TStokListesi* stokListesi = nullptr;
    TSepetSayfasi* sepetSayfasi = nullptr;
    TOncekiSiparisler* oncekiSiparisler = nullptr;
    TCariEkstre* cariEkstre = nullptr;
    TUrunListesi *yeniListesi = nullptr, *kampanyaliListesi = nullptr;
    TOrjinalFiyatlar* orjinalFiyatlar = nullptr;
    TBakiyeSekmesi* bakiyeSekmesi = nullptr;
    TRealTimeMarquee* RealTimeMarquee1 = nullptr;
    TDuyuruSekmesi* duyuruSekmesi = nullptr;
    TDosyalarSekmesi* dosyalarSekmesi = nullptr;
    TSanalPosSekmesi* sanalPos = nullptr;

    // Operations used by other parts of the program.
    void UstBilgiYaz();
    bool GirisYap();
    void WebSitesi1Click();
    void SpeedButton2Click();
    void SpeedButton1Click();
    // The action of an announcement or advert: campaign tab, new-stock tab or a search for the text.
    void DuyuruEylemiCalistir(const QString& arama);
    // The opening adverts when there are any (the start-up task's completion).
    void AcilisReklamGoster();
    void BaskaCariSec();               // "Başka Cari Seç"
    void YenidenGiris();               // a session the server refused: the login again, then a fresh view

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void ArayuzKur();
    void KullaniciTipiUygula();
    void BaslangicGorevi();
    void AcilisReklamAdetAl(const TSQLConnection& sablon);
    void KayanYaziAl(const TSQLConnection& sablon);
    void BannerREsimAl(const TSQLConnection& sablon);
    void BalonlariGetir(const TSQLConnection& sablon, std::shared_ptr<const TSonucBilgisi> bilgi);
    void RozetleriYenile();   // the counters again, for the session's customer now
    TMesgulGosterge* MesgulGostergesi(const QString& ad);
    bool basladi_ = false;
    ArkaPlanGorevi baslangic_;
    ArkaPlanGorevi rozetler_;
    void CariVadeYukle();     // the header's overdue figures, in the background
    ArkaPlanGorevi vadeGorevi_;
};

} // namespace mivo
