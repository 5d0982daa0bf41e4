/*
 * Client stubs for the server's remote methods. Each method keeps its own command, built and
 * prepared on first use by Komut and reused afterwards. Parameters go through Cagir, and the
 * result at the method's result ordinal becomes the return value: a row set through TabloSonuc, a
 * stream through AkisSonuc, raw JSON through JsonSonuc, or a plain value or object through
 * DegerSonuc or NesneSonuc. FInstanceOwner decides whether returned row sets and streams stay with
 * the command or go to the caller. Reference parameters are wrapped in Cikti, and TSonucBilgisi
 * arguments are passed by move, so each call consumes the caller's object.
 */
#include "servermethods.h"

#include <QJsonDocument>
#include <stdexcept>

namespace mivo {

using V = protocol::Value;

TDBXCommand& TDSAdminClient::Komut(std::unique_ptr<TDBXCommand>& alan, const char* ad)
{
    // The command is made only once per field: later calls return the same prepared command, and
    // FKomutSayisi counts how many have been built.
    if (!alan) {
        const protocol::MethodSpec* tanim = protocol::findMethod(QString::fromLatin1(ad));
        // A name missing from the protocol's method table throws before any network traffic.
        if (!tanim) throw protocol::ProtocolError(std::string("unknown method ") + ad);
        alan = std::make_unique<TDBXCommand>(FDBXConnection, *tanim);
        alan->Prepare();
        ++FKomutSayisi;
    }
    return *alan;
}

V TDSAdminClient::Nesne(std::unique_ptr<TSonucBilgisi> b)
{
    // A null pointer becomes a null value. Otherwise the object is written as JSON and then
    // destroyed, since ownership ended here.
    if (!b) return V::null();
    return V::json(NesneJson(*b));
}

V TDSAdminClient::JsonNesne(const QByteArray& nesne)
{
    if (nesne.isEmpty()) return V::null();
    // Raw text goes into the request as it is, so it must be one JSON object.
    if (!QJsonDocument::fromJson(nesne).isObject())
        throw std::invalid_argument("object parameter is not a JSON object");
    // Re-serialized in compact form, so whitespace in the input does not reach the request.
    return V::json(QJsonDocument::fromJson(nesne).toJson(QJsonDocument::Compact));
}

// A callback is sent by its Ad alone; null sends a null value.
V TDSAdminClient::Geri(const TDBXCallback* geri) { return geri ? V::callback(geri->Ad) : V::null(); }

protocol::RowSet* TDSAdminClient::TabloSonuc(TDBXCommand& k)
{
    const V& v = k.Output(k.Tanim().resultOrdinal());
    // When the result carries no row set, an empty one stands in, so callers never get null.
    std::shared_ptr<protocol::RowSet> t = v.rowSet() ? v.rowSet() : std::make_shared<protocol::RowSet>();
    // Without instance ownership, the row set's contents are moved into a new object that the
    // caller must delete.
    if (!FInstanceOwner) return new protocol::RowSet(std::move(*t));   // the caller owns it
    // With ownership, the command keeps the row set; the next call of the same method replaces
    // k.Tablo.
    k.Tablo = std::move(t);
    return k.Tablo.get();
}

TStream* TDSAdminClient::AkisSonuc(TDBXCommand& k)
{
    const V& v = k.Output(k.Tanim().resultOrdinal());
    // Any result that is not a stream gives an empty stream rather than null. Ownership follows
    // the same rule as TabloSonuc.
    auto s = std::make_unique<TStream>(v.kind() == protocol::ValueKind::Stream ? v.streamBytes() : QByteArray());
    if (!FInstanceOwner) return s.release();   // the caller owns it
    k.Akis = std::move(s);
    return k.Akis.get();
}

QByteArray TDSAdminClient::JsonSonuc(TDBXCommand& k)
{
    const V& v = k.Output(k.Tanim().resultOrdinal());
    // Returns the raw JSON text, or an empty array when the result is of any other kind.
    return v.kind() == protocol::ValueKind::Json ? v.jsonText() : QByteArray();
}

std::unique_ptr<TSonucBilgisi> SbKopya(const TSonucBilgisi& s)
{
    // A deep copy through Kopyala, for callers that must pass a unique_ptr but keep their own
    // record.
    auto k = std::make_unique<TSonucBilgisi>();
    k->Kopyala(s);
    return k;
}

// The commands free what they still own.
TServerMethods1Client::~TServerMethods1Client() = default;

// The methods that pass their parameters on and return the row set the server sends, one a line: the
// name (of the method, its cached command and the remote method alike), the parameters, what is sent.
#define MIVO_TABLO_YONTEMLERI(X) \
    X(SepetVer, (int carino), carino) \
    X(OncekiSiparisler2, (int carino), carino) \
    X(CariEkstreVer, (int carino), carino) \
    X(MivoYenilerVer, (int carino), carino) \
    X(MivoKampanyaliVer, (int cario, int satici), cario, satici) \
    X(BakiyelerVer, (int carino), carino) \
    X(StokAraMivo, (const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi), kod, std::move(bilgi)) \
    X(TeslimVer, ()) \
    X(KargoVer, ()) \
    X(KargolarVer, (int gn), gn) \
    X(SiparisAyrintisi, (int carino, int idnosu), carino, idnosu) \
    X(FaturaGetir, (int carino, int idnosu), carino, idnosu) \
    X(FaturaAltGetir, (int idnosu), idnosu) \
    X(Tahsilat, (int idnosu), idnosu) \
    X(CariAra, (std::unique_ptr<TSonucBilgisi> bil, const QString& aranan), std::move(bil), aranan) \
    X(CariSepetVer, (std::unique_ptr<TSonucBilgisi> bil, int n), std::move(bil), n) \
    X(BalonGetir, (std::unique_ptr<TSonucBilgisi> bil), std::move(bil)) \
    X(TumSiparislerVer, (int carino, int stokno), carino, stokno) \
    X(MivodeAra, (const QString& s), s) \
    X(DosyaListesi2, ()) \
    X(HizliEslestir, (std::unique_ptr<TSonucBilgisi> bilgi, const QString& kodlar), std::move(bilgi), kodlar) \
    X(HizliSepeteEkle, (std::unique_ptr<TSonucBilgisi> bilgi, int carino, const QString& satirlar, int verenid), \
        std::move(bilgi), carino, satirlar, verenid) \
    X(SiparisTekrarla, (std::unique_ptr<TSonucBilgisi> bilgi, int carino, int idnosu, int verenid), \
        std::move(bilgi), carino, idnosu, verenid) \
    X(StokUygunlukVer, (std::unique_ptr<TSonucBilgisi> bilgi, const QString& satirlar), std::move(bilgi), satirlar) \
    X(CariVadeDurumu, (int carino), carino) \
    X(StokAra, (const QString& kod, const QString& carino, int satici), kod, carino, satici) \
    X(OncekiSiparisler, (int carino), carino) \
    X(CariEkstreVer2, (int carino, double TARIH1, double TARIH2), carino, TARIH1, TARIH2) \
    X(CariEkstreVer2Baslik, (int carino, double tarih1), carino, tarih1) \
    X(YenilerVer, (int carino), carino) \
    X(YenilerVerMobile, (int carino), carino) \
    X(KampanyaliVer, (int cario, int satici), cario, satici) \
    X(KampanyaliVermMobil, (int cario, int satici), cario, satici) \
    X(DuyuruVer, ()) \
    X(DuyuruVer2, ()) \
    X(StokAraDuvra, (const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi), kod, std::move(bilgi)) \
    X(ZelaPorin, (const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi), kod, std::move(bilgi)) \
    X(Oncekiler, (int carino), carino) \
    X(DepartmanlariGetir, ()) \
    X(DosyaListesi, ()) \
    X(AcilisEkranlariVerData, ()) \
    X(RaporAlinanSiparisler, (std::unique_ptr<TSonucBilgisi> bilgi, double tarih1, double tarih2), \
        std::move(bilgi), tarih1, tarih2) \
    X(RaporEnCokSatilanStoklar, (std::unique_ptr<TSonucBilgisi> bilgi, double tarih1, double tarih2), \
        std::move(bilgi), tarih1, tarih2)

// Expands each table line into a method body. SepetVer becomes TabloSonuc(Cagir(FSepetVerCommand,
// "SepetVer", carino)). __VA_OPT__ drops the comma for methods with no parameters, so TeslimVer
// passes only its command and name.
#define X(Ad, Imza, ...) \
    protocol::RowSet* TServerMethods1Client::Ad Imza \
    { \
        return TabloSonuc(Cagir(F##Ad##Command, #Ad __VA_OPT__(, ) __VA_ARGS__)); \
    }
// Defines every row-set method listed above; both macros are undefined afterwards so X stays free
// for other files.
MIVO_TABLO_YONTEMLERI(X)
#undef X
#undef MIVO_TABLO_YONTEMLERI

TSonucBilgisi* TServerMethods1Client::BuyukGetir(const QString& idsi)
{
    // The object result goes through NesneSonuc with the returned type named, so the caller gets a
    // typed pointer.
    return NesneSonuc<TSonucBilgisi>(Cagir(FBuyukGetirCommand, "BuyukGetir", idsi));
}

TStream* TServerMethods1Client::ResimVer5(int stokno, qint64& boy)
{
    // boy is passed as an output the call fills; the image bytes come back as a stream.
    return AkisSonuc(Cagir(FResimVer5Command, "ResimVer5", stokno, Cikti(boy)));
}

int TServerMethods1Client::SepetEkle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                                     const QString& barkod, const QString& stokadi, double miktar, double kdv,
                                     double fiyat, double indirim, int verenid, int k)
{
    // bilgim is moved in, so the caller's pointer is null afterwards. The parameter order must
    // match the server's method table, since the values are sent by position.
    return DegerSonuc<int>(Cagir(FSepetEkleCommand, "SepetEkle", std::move(bilgim), carino, stokno, barkod, stokadi,
                                 miktar, kdv, fiyat, indirim, verenid, k));
}

int TServerMethods1Client::SepetGuncelle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                                         const QString& barkod, const QString& stokadi, double miktar, double kdv,
                                         double fiyat, double indirim, int verenid, int _sepetsirano)
{
    // Takes the same arguments as SepetEkle except that the last one is _sepetsirano, which names
    // the basket row being changed.
    return DegerSonuc<int>(Cagir(FSepetGuncelleCommand, "SepetGuncelle", std::move(bilgim), carino, stokno, barkod,
                                 stokadi, miktar, kdv, fiyat, indirim, verenid, _sepetsirano));
}

int TServerMethods1Client::SepetHepsiniSil(std::unique_ptr<TSonucBilgisi> bilgi)
{
    // Takes only the record; the int result comes back through DegerSonuc.
    return DegerSonuc<int>(Cagir(FSepetHepsiniSilCommand, "SepetHepsiniSil", std::move(bilgi)));
}

int TServerMethods1Client::SepetSatirSil(std::unique_ptr<TSonucBilgisi> bilgi, int satirno, const QString& aciklamam)
{
    return DegerSonuc<int>(Cagir(FSepetSatirSilCommand, "SepetSatirSil", std::move(bilgi), satirno, aciklamam));
}

bool TServerMethods1Client::SiparisKaydet(std::unique_ptr<TSonucBilgisi> BB, int _carino, int _teslim, int _kargo,
                                          const QString& _aciklama, int _verenid, int _kargoyeni)
{
    // Returns the server's bool result; the record BB is consumed like every moved TSonucBilgisi.
    return DegerSonuc<bool>(Cagir(FSiparisKaydetCommand, "SiparisKaydet", std::move(BB), _carino, _teslim, _kargo,
                                  _aciklama, _verenid, _kargoyeni));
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
    // Has the same parameter list as BakiyeDuzenle but goes through its own cached command and
    // remote method.
    return DegerSonuc<int>(Cagir(FBakiyeDegistirCommand, "BakiyeDegistir", std::move(k), stokno, sepetsirano,
                                 siparissirano, Adet, Bakiye, barkod));
}

int TServerMethods1Client::BakiyeFiyatDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                                               int siparissirano, double Adet, double Bakiye, const QString& barkod,
                                               double fiyat, double ind)
{
    // Adds fiyat and ind after the BakiyeDuzenle parameters, in that order.
    return DegerSonuc<int>(Cagir(FBakiyeFiyatDegistirCommand, "BakiyeFiyatDegistir", std::move(k), stokno,
                                 sepetsirano, siparissirano, Adet, Bakiye, barkod, fiyat, ind));
}

TSiparisDipAyrinti* TServerMethods1Client::SiparisAytintisiDip(int carino, int siranosu)
{
    // The remote name is "SiparisAytintisiDip", matching the method name as written, since Komut
    // looks methods up by exact name.
    return NesneSonuc<TSiparisDipAyrinti>(Cagir(FSiparisAytintisiDipCommand, "SiparisAytintisiDip", carino,
                                                siranosu));
}

int TServerMethods1Client::SepetSayisi(std::unique_ptr<TSonucBilgisi> bil)
{
    return DegerSonuc<int>(Cagir(FSepetSayisiCommand, "SepetSayisi", std::move(bil)));
}

TTusSonuclari* TServerMethods1Client::TusSonuclariVer(std::unique_ptr<TSonucBilgisi> bil)
{
    return NesneSonuc<TTusSonuclari>(Cagir(FTusSonuclariVerCommand, "TusSonuclariVer", std::move(bil)));
}

TStream* TServerMethods1Client::BelgeIndir(int sirano, qint64& size, QString& adi)
{
    // size and adi are both outputs the call fills; the document bytes come back as a stream.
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
    // tarih1 and tarih2 are day numbers of the kind RaporTarihi makes: 31.12.1899 is 1, one day
    // after 30.12.1899. size is filled by the call.
    return AkisSonuc(Cagir(FRaporGetirCommand, "RaporGetir", raporno, bolum, idno, carino, saticiadi, tarih1,
                           tarih2, Cikti(size)));
}

int TServerMethods1Client::SonSiparisNo(int carino, int verenid)
{
    return DegerSonuc<int>(Cagir(FSonSiparisNoCommand, "SonSiparisNo", carino, verenid));
}

TStream* TServerMethods1Client::SiparisPdfVer(int carino, int idnosu, qint64& size)
{
    // Returns the order document as a stream, with its size written to size.
    return AkisSonuc(Cagir(FSiparisPdfVerCommand, "SiparisPdfVer", carino, idnosu, Cikti(size)));
}

int TServerMethods1Client::KurlariAl(double& usd, double& eur)
{
    // usd and eur are outputs; the int result is returned separately.
    return DegerSonuc<int>(Cagir(FKurlariAlCommand, "KurlariAl", Cikti(usd), Cikti(eur)));
}

int TServerMethods1Client::MailGonserCari(const QString& idsi, const QString& baslik, const QString& firmaadi,
                                          const QString& adres1, const QString& adres2, const QString& ilce,
                                          const QString& sehir, const QString& telefon, const QString& fax,
                                          const QString& vd, const QString& vn, const QString& yetkili,
                                          const QString& kullaniciadi, const QString& sifre, const QString& mail,
                                          const QString& kargoambar)
{
    // Sixteen text arguments go in this fixed order, and the server reads them by position.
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
    // Takes the same arguments as MailGonserCari plus konu as the last one, and uses its own
    // command.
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

QString TServerMethods1Client::CariDurumVer(int carino)
{
    return DegerSonuc<QString>(Cagir(FCariDurumVerCommand, "CariDurumVer", carino));
}

void TServerMethods1Client::DSServerModuleCreate(const QByteArray& Sender)
{
    // The command Cagir returns is not read, so no result is converted.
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

QByteArray TServerMethods1Client::ResimVer6(int stokno, qint64& boy)
{
    // Unlike ResimVer5, the result is raw JSON text rather than a stream.
    return JsonSonuc(Cagir(FResimVer6Command, "ResimVer6", stokno, Cikti(boy)));
}

void TServerMethods1Client::CikisGonder(std::unique_ptr<TSonucBilgisi> bilgi)
{
    // Sends the record and ignores the answer; the caller's pointer is consumed.
    Cagir(FCikisGonderCommand, "CikisGonder", std::move(bilgi));
}

TStream* TServerMethods1Client::DosyaIndir(qint64& size)
{
    return AkisSonuc(Cagir(FDosyaIndirCommand, "DosyaIndir", Cikti(size)));
}

TStream* TServerMethods1Client::BelgeIndir2(int sirano, qint64& size, QString& adi,
                                            std::unique_ptr<TSonucBilgisi> bilgi)
{
    // bilgi comes after the two outputs here, unlike BelgeIndir, which has no record.
    return AkisSonuc(Cagir(FBelgeIndir2Command, "BelgeIndir2", sirano, Cikti(size), Cikti(adi), std::move(bilgi)));
}

void TServerMethods1Client::SepetSecimGuncelle(int sirano, int secim)
{
    // Returns nothing; only a failure thrown by Cagir reaches the caller.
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
    // The callback pointer goes in as the last argument; the int result comes back through
    // DegerSonuc.
    return DegerSonuc<int>(Cagir(FMobilStokaraGeriCommand, "MobilStokaraGeri", kod, std::move(bilgi), neresi,
                                 nekadar, geri));
}

TMobilStoklar* TServerMethods1Client::MobilStokaraAdimli(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi,
                                                         int neresi, int nekadar, int ilk, int Adet, bool& kalan,
                                                         int& toplam)
{
    // ilk and Adet are sent as inputs, while kalan and toplam are outputs the call fills, next to
    // the returned object.
    return NesneSonuc<TMobilStoklar>(Cagir(FMobilStokaraAdimliCommand, "MobilStokaraAdimli", kod,
                                           std::move(bilgi), neresi, nekadar, ilk, Adet, Cikti(kalan),
                                           Cikti(toplam)));
}

QString TServerMethods1Client::BuyukResimVer(int stokno, int& boy)
{
    // boy is an output; the picture comes back as a string result rather than a stream.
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
    // Six outputs are filled at once, and the int result is returned separately.
    return DegerSonuc<int>(Cagir(FBalonGetir2Command, "BalonGetir2", carino, Cikti(sepet), Cikti(yenistok),
                                 Cikti(kampnayali), Cikti(duyuru), Cikti(Bakiye), Cikti(dosya)));
}

int TServerMethods1Client::MobilSiparisKaydet(int idnosu)
{
    return DegerSonuc<int>(Cagir(FMobilSiparisKaydetCommand, "MobilSiparisKaydet", idnosu));
}

TStream* TServerMethods1Client::SelvanoraVer()
{
    // Takes no parameters and returns the stream result through AkisSonuc under the usual
    // ownership rule.
    return AkisSonuc(Cagir(FSelvanoraVerCommand, "SelvanoraVer"));
}
}   // namespace mivo
