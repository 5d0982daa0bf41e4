#include "servermethods.h"

#include <QJsonDocument>
#include <stdexcept>

namespace mivo {

using V = protocol::Value;

TDBXCommand& TDSAdminClient::Komut(std::unique_ptr<TDBXCommand>& alan, const char* ad)
{
    if (!alan) {
        const protocol::MethodSpec* tanim = protocol::findMethod(QString::fromLatin1(ad));
        if (!tanim) throw protocol::ProtocolError(std::string("unknown method ") + ad);
        alan = std::make_unique<TDBXCommand>(FDBXConnection, *tanim);
        alan->Prepare();
        ++FKomutSayisi;
    }
    return *alan;
}

V TDSAdminClient::Nesne(std::unique_ptr<TSonucBilgisi> b)
{
    if (!b) return V::null();
    return V::json(NesneJson(*b));
}

V TDSAdminClient::JsonNesne(const QByteArray& nesne)
{
    if (nesne.isEmpty()) return V::null();
    // Raw text goes into the request as it is, so it must be one JSON object.
    if (!QJsonDocument::fromJson(nesne).isObject())
        throw std::invalid_argument("object parameter is not a JSON object");
    return V::json(QJsonDocument::fromJson(nesne).toJson(QJsonDocument::Compact));
}

V TDSAdminClient::Geri(const TDBXCallback* geri) { return geri ? V::callback(geri->Ad) : V::null(); }

protocol::RowSet* TDSAdminClient::TabloSonuc(TDBXCommand& k)
{
    const V& v = k.Output(k.Tanim().resultOrdinal());
    std::shared_ptr<protocol::RowSet> t = v.rowSet() ? v.rowSet() : std::make_shared<protocol::RowSet>();
    if (!FInstanceOwner) return new protocol::RowSet(std::move(*t));   // the caller owns it
    k.Tablo = std::move(t);
    return k.Tablo.get();
}

TStream* TDSAdminClient::AkisSonuc(TDBXCommand& k)
{
    const V& v = k.Output(k.Tanim().resultOrdinal());
    auto s = std::make_unique<TStream>(v.kind() == protocol::ValueKind::Stream ? v.streamBytes() : QByteArray());
    if (!FInstanceOwner) return s.release();   // the caller owns it
    k.Akis = std::move(s);
    return k.Akis.get();
}

QByteArray TDSAdminClient::JsonSonuc(TDBXCommand& k)
{
    const V& v = k.Output(k.Tanim().resultOrdinal());
    return v.kind() == protocol::ValueKind::Json ? v.jsonText() : QByteArray();
}

std::unique_ptr<TSonucBilgisi> SbKopya(const TSonucBilgisi& s)
{
    auto k = std::make_unique<TSonucBilgisi>();
    k->Kopyala(s);
    return k;
}

// The commands free what they still own.
TServerMethods1Client::~TServerMethods1Client() = default;

protocol::RowSet* TServerMethods1Client::SepetVer(int carino)
{
    return TabloSonuc(Cagir(FSepetVerCommand, "SepetVer", carino));
}

protocol::RowSet* TServerMethods1Client::OncekiSiparisler2(int carino)
{
    return TabloSonuc(Cagir(FOncekiSiparisler2Command, "OncekiSiparisler2", carino));
}

protocol::RowSet* TServerMethods1Client::CariEkstreVer(int carino)
{
    return TabloSonuc(Cagir(FCariEkstreVerCommand, "CariEkstreVer", carino));
}

protocol::RowSet* TServerMethods1Client::MivoYenilerVer(int carino)
{
    return TabloSonuc(Cagir(FMivoYenilerVerCommand, "MivoYenilerVer", carino));
}

protocol::RowSet* TServerMethods1Client::MivoKampanyaliVer(int cario, int satici)
{
    return TabloSonuc(Cagir(FMivoKampanyaliVerCommand, "MivoKampanyaliVer", cario, satici));
}

protocol::RowSet* TServerMethods1Client::BakiyelerVer(int carino)
{
    return TabloSonuc(Cagir(FBakiyelerVerCommand, "BakiyelerVer", carino));
}

TSonucBilgisi* TServerMethods1Client::BuyukGetir(const QString& idsi)
{
    return NesneSonuc<TSonucBilgisi>(Cagir(FBuyukGetirCommand, "BuyukGetir", idsi));
}

TStream* TServerMethods1Client::ResimVer5(int stokno, qint64& boy)
{
    return AkisSonuc(Cagir(FResimVer5Command, "ResimVer5", stokno, Cikti(boy)));
}

protocol::RowSet* TServerMethods1Client::StokAraMivo(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi)
{
    return TabloSonuc(Cagir(FStokAraMivoCommand, "StokAraMivo", kod, std::move(bilgi)));
}

protocol::RowSet* TServerMethods1Client::TeslimVer()
{
    return TabloSonuc(Cagir(FTeslimVerCommand, "TeslimVer"));
}

protocol::RowSet* TServerMethods1Client::KargoVer()
{
    return TabloSonuc(Cagir(FKargoVerCommand, "KargoVer"));
}

protocol::RowSet* TServerMethods1Client::KargolarVer(int gn)
{
    return TabloSonuc(Cagir(FKargolarVerCommand, "KargolarVer", gn));
}

int TServerMethods1Client::SepetEkle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                                     const QString& barkod, const QString& stokadi, double miktar, double kdv,
                                     double fiyat, double indirim, int verenid, int k)
{
    return DegerSonuc<int>(Cagir(FSepetEkleCommand, "SepetEkle", std::move(bilgim), carino, stokno, barkod, stokadi,
                                 miktar, kdv, fiyat, indirim, verenid, k));
}

int TServerMethods1Client::SepetGuncelle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                                         const QString& barkod, const QString& stokadi, double miktar, double kdv,
                                         double fiyat, double indirim, int verenid, int _sepetsirano)
{
    return DegerSonuc<int>(Cagir(FSepetGuncelleCommand, "SepetGuncelle", std::move(bilgim), carino, stokno, barkod,
                                 stokadi, miktar, kdv, fiyat, indirim, verenid, _sepetsirano));
}

int TServerMethods1Client::SepetHepsiniSil(std::unique_ptr<TSonucBilgisi> bilgi)
{
    return DegerSonuc<int>(Cagir(FSepetHepsiniSilCommand, "SepetHepsiniSil", std::move(bilgi)));
}

int TServerMethods1Client::SepetSatirSil(std::unique_ptr<TSonucBilgisi> bilgi, int satirno, const QString& aciklamam)
{
    return DegerSonuc<int>(Cagir(FSepetSatirSilCommand, "SepetSatirSil", std::move(bilgi), satirno, aciklamam));
}

bool TServerMethods1Client::SiparisKaydet(std::unique_ptr<TSonucBilgisi> BB, int _carino, int _teslim, int _kargo,
                                          const QString& _aciklama, int _verenid, int _kargoyeni)
{
    return DegerSonuc<bool>(Cagir(FSiparisKaydetCommand, "SiparisKaydet", std::move(BB), _carino, _teslim, _kargo,
                                  _aciklama, _verenid, _kargoyeni));
}

protocol::RowSet* TServerMethods1Client::SiparisAyrintisi(int carino, int idnosu)
{
    return TabloSonuc(Cagir(FSiparisAyrintisiCommand, "SiparisAyrintisi", carino, idnosu));
}

protocol::RowSet* TServerMethods1Client::FaturaGetir(int carino, int idnosu)
{
    return TabloSonuc(Cagir(FFaturaGetirCommand, "FaturaGetir", carino, idnosu));
}

protocol::RowSet* TServerMethods1Client::FaturaAltGetir(int idnosu)
{
    return TabloSonuc(Cagir(FFaturaAltGetirCommand, "FaturaAltGetir", idnosu));
}

protocol::RowSet* TServerMethods1Client::Tahsilat(int idnosu)
{
    return TabloSonuc(Cagir(FTahsilatCommand, "Tahsilat", idnosu));
}

int TServerMethods1Client::BakiyeDuzenle(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                                         int siparissirano, double Adet, double Bakiye, const QString& barkod)
{
    return DegerSonuc<int>(Cagir(FBakiyeDuzenleCommand, "BakiyeDuzenle", std::move(k), stokno, sepetsirano,
                                 siparissirano, Adet, Bakiye, barkod));
}

int TServerMethods1Client::BakiyeDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                                          int siparissirano, double Adet, double Bakiye, const QString& barkod)
{
    return DegerSonuc<int>(Cagir(FBakiyeDegistirCommand, "BakiyeDegistir", std::move(k), stokno, sepetsirano,
                                 siparissirano, Adet, Bakiye, barkod));
}

int TServerMethods1Client::BakiyeFiyatDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                                               int siparissirano, double Adet, double Bakiye, const QString& barkod,
                                               double fiyat, double ind)
{
    return DegerSonuc<int>(Cagir(FBakiyeFiyatDegistirCommand, "BakiyeFiyatDegistir", std::move(k), stokno,
                                 sepetsirano, siparissirano, Adet, Bakiye, barkod, fiyat, ind));
}

TSiparisDipAyrinti* TServerMethods1Client::SiparisAytintisiDip(int carino, int siranosu)
{
    return NesneSonuc<TSiparisDipAyrinti>(Cagir(FSiparisAytintisiDipCommand, "SiparisAytintisiDip", carino,
                                                siranosu));
}

protocol::RowSet* TServerMethods1Client::CariAra(std::unique_ptr<TSonucBilgisi> bil, const QString& aranan)
{
    return TabloSonuc(Cagir(FCariAraCommand, "CariAra", std::move(bil), aranan));
}

int TServerMethods1Client::SepetSayisi(std::unique_ptr<TSonucBilgisi> bil)
{
    return DegerSonuc<int>(Cagir(FSepetSayisiCommand, "SepetSayisi", std::move(bil)));
}

TTusSonuclari* TServerMethods1Client::TusSonuclariVer(std::unique_ptr<TSonucBilgisi> bil)
{
    return NesneSonuc<TTusSonuclari>(Cagir(FTusSonuclariVerCommand, "TusSonuclariVer", std::move(bil)));
}

protocol::RowSet* TServerMethods1Client::CariSepetVer(std::unique_ptr<TSonucBilgisi> bil, int n)
{
    return TabloSonuc(Cagir(FCariSepetVerCommand, "CariSepetVer", std::move(bil), n));
}

TStream* TServerMethods1Client::BelgeIndir(int sirano, qint64& size, QString& adi)
{
    return AkisSonuc(Cagir(FBelgeIndirCommand, "BelgeIndir", sirano, Cikti(size), Cikti(adi)));
}

QString TServerMethods1Client::KayanYaziGetir()
{
    return DegerSonuc<QString>(Cagir(FKayanYaziGetirCommand, "KayanYaziGetir"));
}

TStream* TServerMethods1Client::BannerResimVer(qint64& size)
{
    return AkisSonuc(Cagir(FBannerResimVerCommand, "BannerResimVer", Cikti(size)));
}

TStream* TServerMethods1Client::RaporGetir(int raporno, int bolum, int idno, int carino, const QString& saticiadi,
                                           double tarih1, double tarih2, qint64& size)
{
    return AkisSonuc(Cagir(FRaporGetirCommand, "RaporGetir", raporno, bolum, idno, carino, saticiadi, tarih1,
                           tarih2, Cikti(size)));
}

int TServerMethods1Client::KurlariAl(double& usd, double& eur)
{
    return DegerSonuc<int>(Cagir(FKurlariAlCommand, "KurlariAl", Cikti(usd), Cikti(eur)));
}

protocol::RowSet* TServerMethods1Client::BalonGetir(std::unique_ptr<TSonucBilgisi> bil)
{
    return TabloSonuc(Cagir(FBalonGetirCommand, "BalonGetir", std::move(bil)));
}

protocol::RowSet* TServerMethods1Client::TumSiparislerVer(int carino, int stokno)
{
    return TabloSonuc(Cagir(FTumSiparislerVerCommand, "TumSiparislerVer", carino, stokno));
}

int TServerMethods1Client::MailGonserCari(const QString& idsi, const QString& baslik, const QString& firmaadi,
                                          const QString& adres1, const QString& adres2, const QString& ilce,
                                          const QString& sehir, const QString& telefon, const QString& fax,
                                          const QString& vd, const QString& vn, const QString& yetkili,
                                          const QString& kullaniciadi, const QString& sifre, const QString& mail,
                                          const QString& kargoambar)
{
    return DegerSonuc<int>(Cagir(FMailGonserCariCommand, "MailGonserCari", idsi, baslik, firmaadi, adres1, adres2,
                                 ilce, sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail,
                                 kargoambar));
}

int TServerMethods1Client::MailGonserCariNormal(const QString& idsi, const QString& baslik, const QString& firmaadi,
                                                const QString& adres1, const QString& adres2, const QString& ilce,
                                                const QString& sehir, const QString& telefon, const QString& fax,
                                                const QString& vd, const QString& vn, const QString& yetkili,
                                                const QString& kullaniciadi, const QString& sifre, const QString& mail,
                                                const QString& kargoambar, const QString& konu)
{
    return DegerSonuc<int>(Cagir(FMailGonserCariNormalCommand, "MailGonserCariNormal", idsi, baslik, firmaadi,
                                 adres1, adres2, ilce, sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre,
                                 mail, kargoambar, konu));
}

TMobilCariBilgisi* TServerMethods1Client::MobilCariBilgisiGetir(int sirano, const QString& _idsi)
{
    return NesneSonuc<TMobilCariBilgisi>(Cagir(FMobilCariBilgisiGetirCommand, "MobilCariBilgisiGetir", sirano,
                                               _idsi));
}

int TServerMethods1Client::AcilisReklamAdet()
{
    return DegerSonuc<int>(Cagir(FAcilisReklamAdetCommand, "AcilisReklamAdet"));
}

TAcilisEkran* TServerMethods1Client::AcilisREklamVer(int sira)
{
    return NesneSonuc<TAcilisEkran>(Cagir(FAcilisREklamVerCommand, "AcilisREklamVer", sira));
}

TAcilisEkranlar* TServerMethods1Client::AcilisEkranlarVer()
{
    return NesneSonuc<TAcilisEkranlar>(Cagir(FAcilisEkranlarVerCommand, "AcilisEkranlarVer"));
}

protocol::RowSet* TServerMethods1Client::MivodeAra(const QString& s)
{
    return TabloSonuc(Cagir(FMivodeAraCommand, "MivodeAra", s));
}

protocol::RowSet* TServerMethods1Client::DosyaListesi2()
{
    return TabloSonuc(Cagir(FDosyaListesi2Command, "DosyaListesi2"));
}

QString TServerMethods1Client::CariDurumVer(int carino)
{
    return DegerSonuc<QString>(Cagir(FCariDurumVerCommand, "CariDurumVer", carino));
}

protocol::RowSet* TServerMethods1Client::HizliEslestir(std::unique_ptr<TSonucBilgisi> bilgi, const QString& kodlar)
{
    return TabloSonuc(Cagir(FHizliEslestirCommand, "HizliEslestir", std::move(bilgi), kodlar));
}

protocol::RowSet* TServerMethods1Client::HizliSepeteEkle(std::unique_ptr<TSonucBilgisi> bilgi, int carino,
                                                         const QString& satirlar, int verenid)
{
    return TabloSonuc(Cagir(FHizliSepeteEkleCommand, "HizliSepeteEkle", std::move(bilgi), carino, satirlar, verenid));
}

protocol::RowSet* TServerMethods1Client::SiparisTekrarla(std::unique_ptr<TSonucBilgisi> bilgi, int carino, int idnosu,
                                                         int verenid)
{
    return TabloSonuc(Cagir(FSiparisTekrarlaCommand, "SiparisTekrarla", std::move(bilgi), carino, idnosu, verenid));
}

void TServerMethods1Client::DSServerModuleCreate(const QByteArray& Sender)
{
    Cagir(FDSServerModuleCreateCommand, "DSServerModuleCreate", Sender);
}

QString TServerMethods1Client::EchoString(const QString& Value)
{
    return DegerSonuc<QString>(Cagir(FEchoStringCommand, "EchoString", Value));
}

QString TServerMethods1Client::ReverseString(const QString& Value)
{
    return DegerSonuc<QString>(Cagir(FReverseStringCommand, "ReverseString", Value));
}

protocol::RowSet* TServerMethods1Client::StokAra(const QString& kod, const QString& carino, int satici)
{
    return TabloSonuc(Cagir(FStokAraCommand, "StokAra", kod, carino, satici));
}

protocol::RowSet* TServerMethods1Client::OncekiSiparisler(int carino)
{
    return TabloSonuc(Cagir(FOncekiSiparislerCommand, "OncekiSiparisler", carino));
}

protocol::RowSet* TServerMethods1Client::CariEkstreVer2(int carino, double TARIH1, double TARIH2)
{
    return TabloSonuc(Cagir(FCariEkstreVer2Command, "CariEkstreVer2", carino, TARIH1, TARIH2));
}

protocol::RowSet* TServerMethods1Client::CariEkstreVer2Baslik(int carino, double tarih1)
{
    return TabloSonuc(Cagir(FCariEkstreVer2BaslikCommand, "CariEkstreVer2Baslik", carino, tarih1));
}

protocol::RowSet* TServerMethods1Client::YenilerVer(int carino)
{
    return TabloSonuc(Cagir(FYenilerVerCommand, "YenilerVer", carino));
}

protocol::RowSet* TServerMethods1Client::YenilerVerMobile(int carino)
{
    return TabloSonuc(Cagir(FYenilerVerMobileCommand, "YenilerVerMobile", carino));
}

protocol::RowSet* TServerMethods1Client::KampanyaliVer(int cario, int satici)
{
    return TabloSonuc(Cagir(FKampanyaliVerCommand, "KampanyaliVer", cario, satici));
}

protocol::RowSet* TServerMethods1Client::KampanyaliVermMobil(int cario, int satici)
{
    return TabloSonuc(Cagir(FKampanyaliVermMobilCommand, "KampanyaliVermMobil", cario, satici));
}

protocol::RowSet* TServerMethods1Client::DuyuruVer()
{
    return TabloSonuc(Cagir(FDuyuruVerCommand, "DuyuruVer"));
}

protocol::RowSet* TServerMethods1Client::DuyuruVer2()
{
    return TabloSonuc(Cagir(FDuyuruVer2Command, "DuyuruVer2"));
}

QByteArray TServerMethods1Client::ResimVer6(int stokno, qint64& boy)
{
    return JsonSonuc(Cagir(FResimVer6Command, "ResimVer6", stokno, Cikti(boy)));
}

protocol::RowSet* TServerMethods1Client::StokAraDuvra(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi)
{
    return TabloSonuc(Cagir(FStokAraDuvraCommand, "StokAraDuvra", kod, std::move(bilgi)));
}

protocol::RowSet* TServerMethods1Client::ZelaPorin(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi)
{
    return TabloSonuc(Cagir(FZelaPorinCommand, "ZelaPorin", kod, std::move(bilgi)));
}

void TServerMethods1Client::CikisGonder(std::unique_ptr<TSonucBilgisi> bilgi)
{
    Cagir(FCikisGonderCommand, "CikisGonder", std::move(bilgi));
}

protocol::RowSet* TServerMethods1Client::Oncekiler(int carino)
{
    return TabloSonuc(Cagir(FOncekilerCommand, "Oncekiler", carino));
}

TStream* TServerMethods1Client::DosyaIndir(qint64& size)
{
    return AkisSonuc(Cagir(FDosyaIndirCommand, "DosyaIndir", Cikti(size)));
}

TStream* TServerMethods1Client::BelgeIndir2(int sirano, qint64& size, QString& adi,
                                            std::unique_ptr<TSonucBilgisi> bilgi)
{
    return AkisSonuc(Cagir(FBelgeIndir2Command, "BelgeIndir2", sirano, Cikti(size), Cikti(adi), std::move(bilgi)));
}

void TServerMethods1Client::SepetSecimGuncelle(int sirano, int secim)
{
    Cagir(FSepetSecimGuncelleCommand, "SepetSecimGuncelle", sirano, secim);
}

TMobilStoklar* TServerMethods1Client::MobilStokara(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi,
                                                   int neresi, int nekadar)
{
    return NesneSonuc<TMobilStoklar>(Cagir(FMobilStokaraCommand, "MobilStokara", kod, std::move(bilgi), neresi,
                                           nekadar));
}

TMobilStok* TServerMethods1Client::MobilStokNoAra(int stokno, std::unique_ptr<TSonucBilgisi> bilgi)
{
    return NesneSonuc<TMobilStok>(Cagir(FMobilStokNoAraCommand, "MobilStokNoAra", stokno, std::move(bilgi)));
}

TMobilSepetler* TServerMethods1Client::SepetMobilVer(int carino)
{
    return NesneSonuc<TMobilSepetler>(Cagir(FSepetMobilVerCommand, "SepetMobilVer", carino));
}

TAcilisEkranlariki* TServerMethods1Client::AcilisEkranlarVer2()
{
    return NesneSonuc<TAcilisEkranlariki>(Cagir(FAcilisEkranlarVer2Command, "AcilisEkranlarVer2"));
}

int TServerMethods1Client::MobilStokaraGeri(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi, int neresi,
                                            int nekadar, TDBXCallback* geri)
{
    return DegerSonuc<int>(Cagir(FMobilStokaraGeriCommand, "MobilStokaraGeri", kod, std::move(bilgi), neresi,
                                 nekadar, geri));
}

TMobilStoklar* TServerMethods1Client::MobilStokaraAdimli(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi,
                                                         int neresi, int nekadar, int ilk, int Adet, bool& kalan,
                                                         int& toplam)
{
    return NesneSonuc<TMobilStoklar>(Cagir(FMobilStokaraAdimliCommand, "MobilStokaraAdimli", kod,
                                           std::move(bilgi), neresi, nekadar, ilk, Adet, Cikti(kalan),
                                           Cikti(toplam)));
}

protocol::RowSet* TServerMethods1Client::DepartmanlariGetir()
{
    return TabloSonuc(Cagir(FDepartmanlariGetirCommand, "DepartmanlariGetir"));
}

protocol::RowSet* TServerMethods1Client::DosyaListesi()
{
    return TabloSonuc(Cagir(FDosyaListesiCommand, "DosyaListesi"));
}

protocol::RowSet* TServerMethods1Client::AcilisEkranlariVerData()
{
    return TabloSonuc(Cagir(FAcilisEkranlariVerDataCommand, "AcilisEkranlariVerData"));
}

QString TServerMethods1Client::BuyukResimVer(int stokno, int& boy)
{
    return DegerSonuc<QString>(Cagir(FBuyukResimVerCommand, "BuyukResimVer", stokno, Cikti(boy)));
}

TStream* TServerMethods1Client::HttpResimVer(int stokno)
{
    return AkisSonuc(Cagir(FHttpResimVerCommand, "HttpResimVer", stokno));
}

QString TServerMethods1Client::KucukResimVer(int stokno)
{
    return DegerSonuc<QString>(Cagir(FKucukResimVerCommand, "KucukResimVer", stokno));
}

bool TServerMethods1Client::SifremiUnuttum(const QString& idsi, int& mailvarmi)
{
    return DegerSonuc<bool>(Cagir(FSifremiUnuttumCommand, "SifremiUnuttum", idsi, Cikti(mailvarmi)));
}

int TServerMethods1Client::BalonGetir2(int carino, int& sepet, int& yenistok, int& kampnayali, int& duyuru,
                                       int& Bakiye, int& dosya)
{
    return DegerSonuc<int>(Cagir(FBalonGetir2Command, "BalonGetir2", carino, Cikti(sepet), Cikti(yenistok),
                                 Cikti(kampnayali), Cikti(duyuru), Cikti(Bakiye), Cikti(dosya)));
}

int TServerMethods1Client::MobilSiparisKaydet(int idnosu)
{
    return DegerSonuc<int>(Cagir(FMobilSiparisKaydetCommand, "MobilSiparisKaydet", idnosu));
}

protocol::RowSet* TServerMethods1Client::RaporAlinanSiparisler(std::unique_ptr<TSonucBilgisi> bilgi, double tarih1,
                                                               double tarih2)
{
    return TabloSonuc(Cagir(FRaporAlinanSiparislerCommand, "RaporAlinanSiparisler", std::move(bilgi), tarih1,
                            tarih2));
}

protocol::RowSet* TServerMethods1Client::RaporEnCokSatilanStoklar(std::unique_ptr<TSonucBilgisi> bilgi, double tarih1,
                                                                  double tarih2)
{
    return TabloSonuc(Cagir(FRaporEnCokSatilanStoklarCommand, "RaporEnCokSatilanStoklar", std::move(bilgi),
                            tarih1, tarih2));
}

TStream* TServerMethods1Client::SelvanoraVer()
{
    return AkisSonuc(Cagir(FSelvanoraVerCommand, "SelvanoraVer"));
}
}   // namespace mivo
