/*
 * Declares the client side of the application server's remote methods. TServerMethods1Client has
 * one wrapper and one cached command slot per remote method. Its base TDSAdminClient holds the
 * shared machinery: lazy command creation, conversion of C++ arguments to wire values, and the
 * result readers. A call goes through Cagir, which gets the method's command from Komut, fills its
 * parameter slots in argument order, runs it, copies out-parameters back into the caller's
 * variables and returns the command so a result reader can take the typed result. The instance
 * owner flag, fixed at construction, decides whether a returned object stays parked on its command
 * or goes to the caller.
 */
#pragma once
// TServerMethods1Client: one method per remote method of the application server,
// with the server's names, parameter order and directions (out = reference parameter).
//
// Ownership. With the instance owner true (the single-argument constructor, the one the
// program uses) a returned row set, stream or object belongs to the client: it stays
// valid until the same method is called again on the same client or the client is
// freed, so callers copy what they need first (Kopyala, RowSetYukle, AkisOku). With the
// instance owner false, every returned row set, stream and object belongs to the caller,
// who deletes it. A session record passed in is always consumed by the call
// (std::unique_ptr): make one per call with SbKopya(sbilgi); a null pointer is sent as null.
#include "protocol/baglantiu.h"
#include "dbxkomut.h"
#include "protocol/mobilstokunit.h"

#include <memory>

namespace mivo {

// A client-side callback handed to a method. The wire protocol has no way for the
// server to call back during a call, so only the callback's name travels.
class TDBXCallback {
public:
    // Virtual so a derived callback can be destroyed through a TDBXCallback pointer.
    virtual ~TDBXCallback() = default;
    QString Ad;
};

// Holds the connection, the ownership flag and the command counter that every wrapper call shares;
// Cagir is the only path from arguments to a finished command.
class TDSAdminClient {
public:
    virtual ~TDSAdminClient() = default;
    TSQLConnection* DBXConnection() const { return FDBXConnection; }
    bool InstanceOwner() const { return FInstanceOwner; }
    // How many method commands this client has created so far (each once, on first use).
    int KomutSayisi() const { return FKomutSayisi; }

protected:
    // Protected, so only a derived client that owns its command slots can be built; the connection
    // pointer is stored as given.
    TDSAdminClient(TSQLConnection* c, bool instanceOwner) : FDBXConnection(c), FInstanceOwner(instanceOwner) {}
    // The command of a method, created and prepared on its first use.
    TDBXCommand& Komut(std::unique_ptr<TDBXCommand>& alan, const char* ad);

    // Parameter values.
    static protocol::Value Nesne(std::unique_ptr<TSonucBilgisi> b);   // consumes the record
    static protocol::Value JsonNesne(const QByteArray& nesne);        // JSON object form; empty = null
    static protocol::Value Geri(const TDBXCallback* geri);

    // A method's parameter by its C++ type: int, qint64, double, bool, text, session record,
    // JSON object text, callback. An out parameter is named with Cikti(variable): its slot is
    // skipped on the way in and the variable is set from it once the call has answered.
    static protocol::Value Deger(int v) { return protocol::Value::int32(v); }
    // Each overload maps one C++ type to one wire kind, so an int argument goes as int32 and a
    // qint64 as int64; the call site must pass the type the server declares for that slot.
    static protocol::Value Deger(qint64 v) { return protocol::Value::int64(v); }
    static protocol::Value Deger(double v) { return protocol::Value::dbl(v); }
    static protocol::Value Deger(bool v) { return protocol::Value::boolean(v); }
    static protocol::Value Deger(const QString& v) { return protocol::Value::string(v); }
    // Taken by value, so a std::unique_ptr must be moved in; the record then passes to Nesne and
    // is gone after the call.
    static protocol::Value Deger(std::unique_ptr<TSonucBilgisi> v) { return Nesne(std::move(v)); }
    // A QByteArray argument is always sent as JSON object text, never as raw bytes.
    static protocol::Value Deger(const QByteArray& v) { return JsonNesne(v); }
    static protocol::Value Deger(const TDBXCallback* v) { return Geri(v); }
    static protocol::Value Deger(const char*) = delete;   // would pass as a boolean

    // Marker carrying the address of the caller's variable; Koy and Al pick their TCikti overloads
    // for it, so an out parameter needs no value on the way in.
    template <class T> struct TCikti { T* hedef; };
    // The referenced variable must outlive the Cagir call, because it is written only after
    // ExecuteUpdate.
    template <class T> static TCikti<T> Cikti(T& hedef) { return {&hedef}; }
    // Only these five types have a reader, so Cikti and DegerSonuc work only with int, qint64,
    // double, bool and QString.
    static void Oku(const protocol::Value& v, int& h) { h = v.toInt32(); }
    static void Oku(const protocol::Value& v, qint64& h) { h = v.toInt64(); }
    static void Oku(const protocol::Value& v, double& h) { h = v.toDouble(); }
    static void Oku(const protocol::Value& v, bool& h) { h = v.toBool(); }
    static void Oku(const protocol::Value& v, QString& h) { h = v.toString(); }

    // Writes argument a into slot i, then advances i; a is forwarded, so a moved-in session record
    // leaves the caller's pointer empty here.
    template <class A> static void Koy(TDBXCommand& k, int& i, A&& a) { k.Parameters[i++] = Deger(std::forward<A>(a)); }
    // An out parameter still takes up its position: the slot is skipped, not removed, so later
    // arguments keep the server's ordinals.
    template <class T> static void Koy(TDBXCommand&, int& i, TCikti<T>) { ++i; }
    // Al walks the same argument list a second time after the call; in-parameters only advance the
    // index, which keeps j in step with the ordinals Koy used.
    template <class A> static void Al(const TDBXCommand&, int& i, const A&) { ++i; }
    // Reads slot i of the answer into the caller's variable through the stored address.
    template <class T> static void Al(const TDBXCommand& k, int& i, TCikti<T> c) { Oku(k.Output(i++), *c.hedef); }

    // The whole of a call: the method's cached command, its parameters in order, the call, the out
    // parameters. The typed result is read from the command (TabloSonuc, AkisSonuc, NesneSonuc, DegerSonuc).
    template <class... A> TDBXCommand& Cagir(std::unique_ptr<TDBXCommand>& alan, const char* ad, A&&... a)
    {
        TDBXCommand& k = Komut(alan, ad);
        // maybe_unused because a method without arguments expands both folds to nothing and the
        // counters are never read.
        [[maybe_unused]] int i = 0;
        (Koy(k, i, std::forward<A>(a)), ...);
        k.ExecuteUpdate();
        [[maybe_unused]] int j = 0;
        (Al(k, j, a), ...);
        // The cached command is returned so the caller reads the result from it before the next
        // call of the same method reuses it.
        return k;
    }

    // Results, read from the result ordinal.
    protocol::RowSet* TabloSonuc(TDBXCommand& k);
    TStream* AkisSonuc(TDBXCommand& k);
    static QByteArray JsonSonuc(TDBXCommand& k);
    // A plain result (int, bool, text).
    template <class T> static T DegerSonuc(TDBXCommand& k)
    {
        T t{};
        // The result is read from the ordinal the command's definition gives for it, not from one
        // of the parameter slots Al walks.
        Oku(k.Output(k.Tanim().resultOrdinal()), t);
        return t;
    }

    // Parses the JSON result into an R. A result that is not JSON, or that NesneOku cannot turn
    // into an R, comes back as nullptr with no error.
    template <class R> R* NesneSonuc(TDBXCommand& k)
    {
        const protocol::Value& v = k.Output(k.Tanim().resultOrdinal());
        if (v.kind() != protocol::ValueKind::Json) return nullptr;
        std::unique_ptr<R> r = NesneOku<R>(v.jsonText());
        if (!r) return nullptr;
        if (!FInstanceOwner) return r.release();   // the caller owns it
        R* p = r.get();
        // Parks the object on the command: assigning k.Nesne releases the object from this
        // method's previous call, which is why a returned object lasts only until the method is
        // called again. The deleter casts back to R because deleting through void* would not run
        // R's destructor.
        k.Nesne = std::shared_ptr<void>(r.release(), [](void* x) { delete static_cast<R*>(x); });
        return p;
    }

    // Stored as given at construction; nothing in this header deletes it.
    TSQLConnection* FDBXConnection;
    // Chooses between the two ownership modes described at the top; NesneSonuc reads it on every
    // object result.
    bool FInstanceOwner;
    int FKomutSayisi = 0;
};

// A fresh copy of a session record for one call (the call consumes it).
std::unique_ptr<TSonucBilgisi> SbKopya(const TSonucBilgisi& s);

// Adds only the per-method wrappers and their command slots to TDSAdminClient; each wrapper has a
// slot of its own, named after the method.
class TServerMethods1Client : public TDSAdminClient {
public:
    explicit TServerMethods1Client(TSQLConnection* ADBXConnection) : TDSAdminClient(ADBXConnection, true) {}
    TServerMethods1Client(TSQLConnection* ADBXConnection, bool AInstanceOwner)
        : TDSAdminClient(ADBXConnection, AInstanceOwner)
    {
    }
    ~TServerMethods1Client() override;
    // Copying is deleted: each command slot and any result parked on it belongs to exactly one
    // client.
    TServerMethods1Client(const TServerMethods1Client&) = delete;
    TServerMethods1Client& operator=(const TServerMethods1Client&) = delete;

    protocol::RowSet* SepetVer(int carino);
    protocol::RowSet* OncekiSiparisler2(int carino);
    protocol::RowSet* CariEkstreVer(int carino);
    protocol::RowSet* MivoYenilerVer(int carino);
    protocol::RowSet* MivoKampanyaliVer(int cario, int satici);
    protocol::RowSet* BakiyelerVer(int carino);
    TSonucBilgisi* BuyukGetir(const QString& idsi);
    // boy is an out parameter; it is set when the call answers, alongside the returned stream.
    TStream* ResimVer5(int stokno, qint64& boy);
    // bilgi is moved into the call, so pass SbKopya(sbilgi), not a record the caller still needs.
    protocol::RowSet* StokAraMivo(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi);
    protocol::RowSet* TeslimVer();
    protocol::RowSet* KargoVer();
    protocol::RowSet* KargolarVer(int gn);
    // SepetEkle and SepetGuncelle take the same parameters in the same order up to verenid; only
    // the last int differs.
    int SepetEkle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno, const QString& barkod,
                  const QString& stokadi, double miktar, double kdv, double fiyat, double indirim, int verenid, int k);
    int SepetGuncelle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno, const QString& barkod,
                      const QString& stokadi, double miktar, double kdv, double fiyat, double indirim, int verenid,
                      int _sepetsirano);
    int SepetHepsiniSil(std::unique_ptr<TSonucBilgisi> bilgi);
    int SepetSatirSil(std::unique_ptr<TSonucBilgisi> bilgi, int satirno, const QString& aciklamam);
    bool SiparisKaydet(std::unique_ptr<TSonucBilgisi> BB, int _carino, int _teslim, int _kargo,
                       const QString& _aciklama, int _verenid, int _kargoyeni);
    protocol::RowSet* SiparisAyrintisi(int carino, int idnosu);
    protocol::RowSet* FaturaGetir(int carino, int idnosu);
    protocol::RowSet* FaturaAltGetir(int idnosu);
    protocol::RowSet* Tahsilat(int idnosu);
    // BakiyeDuzenle, BakiyeDegistir and BakiyeFiyatDegistir share their first seven parameters in
    // the same order; BakiyeFiyatDegistir adds fiyat and ind at the end.
    int BakiyeDuzenle(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano, int siparissirano, double Adet,
                      double Bakiye, const QString& barkod);
    int BakiyeDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano, int siparissirano, double Adet,
                       double Bakiye, const QString& barkod);
    int BakiyeFiyatDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano, int siparissirano,
                            double Adet, double Bakiye, const QString& barkod, double fiyat, double ind);
    TSiparisDipAyrinti* SiparisAytintisiDip(int carino, int siranosu);
    protocol::RowSet* CariAra(std::unique_ptr<TSonucBilgisi> bil, const QString& aranan);
    int SepetSayisi(std::unique_ptr<TSonucBilgisi> bil);
    TTusSonuclari* TusSonuclariVer(std::unique_ptr<TSonucBilgisi> bil);
    protocol::RowSet* CariSepetVer(std::unique_ptr<TSonucBilgisi> bil, int n);
    // size and adi both come back as out parameters together with the returned stream.
    TStream* BelgeIndir(int sirano, qint64& size, QString& adi);
    QString KayanYaziGetir();
    TStream* BannerResimVer(qint64& size);
    // size is the only out parameter and comes last, after all the in values.
    TStream* RaporGetir(int raporno, int bolum, int idno, int carino, const QString& saticiadi, double tarih1,
                        double tarih2, qint64& size);
    // usd and eur come back through the references; the int is the method's own result.
    int KurlariAl(double& usd, double& eur);
    protocol::RowSet* BalonGetir(std::unique_ptr<TSonucBilgisi> bil);
    protocol::RowSet* TumSiparislerVer(int carino, int stokno);
    int MailGonserCari(const QString& idsi, const QString& baslik, const QString& firmaadi, const QString& adres1,
                       const QString& adres2, const QString& ilce, const QString& sehir, const QString& telefon,
                       const QString& fax, const QString& vd, const QString& vn, const QString& yetkili,
                       const QString& kullaniciadi, const QString& sifre, const QString& mail,
                       const QString& kargoambar);
    // Takes the same sixteen texts in the same order as MailGonserCari, plus konu at the end.
    int MailGonserCariNormal(const QString& idsi, const QString& baslik, const QString& firmaadi, const QString& adres1,
                             const QString& adres2, const QString& ilce, const QString& sehir, const QString& telefon,
                             const QString& fax, const QString& vd, const QString& vn, const QString& yetkili,
                             const QString& kullaniciadi, const QString& sifre, const QString& mail,
                             const QString& kargoambar, const QString& konu);
    TMobilCariBilgisi* MobilCariBilgisiGetir(int sirano, const QString& _idsi);
    int AcilisReklamAdet();
    TAcilisEkran* AcilisREklamVer(int sira);
    TAcilisEkranlar* AcilisEkranlarVer();
    protocol::RowSet* MivodeAra(const QString& s);
    protocol::RowSet* DosyaListesi2();
    QString CariDurumVer(int carino);
    // Quick order: codes matched in one pass, lines into the basket in one transaction, an order again.
    protocol::RowSet* HizliEslestir(std::unique_ptr<TSonucBilgisi> bilgi, const QString& kodlar);
    protocol::RowSet* HizliSepeteEkle(std::unique_ptr<TSonucBilgisi> bilgi, int carino, const QString& satirlar, int verenid);
    protocol::RowSet* SiparisTekrarla(std::unique_ptr<TSonucBilgisi> bilgi, int carino, int idnosu, int verenid);
    // The order just sent, its printable form, availability before the basket, the overdue balance.
    int SonSiparisNo(int carino, int verenid);
    // size comes back as an out parameter beside the returned stream.
    TStream* SiparisPdfVer(int carino, int idnosu, qint64& size);
    protocol::RowSet* StokUygunlukVer(std::unique_ptr<TSonucBilgisi> bilgi, const QString& satirlar);
    protocol::RowSet* CariVadeDurumu(int carino);

    // Part of the server's interface; this program does not call them.
    void DSServerModuleCreate(const QByteArray& Sender);
    QString EchoString(const QString& Value);
    QString ReverseString(const QString& Value);
    protocol::RowSet* StokAra(const QString& kod, const QString& carino, int satici);
    protocol::RowSet* OncekiSiparisler(int carino);
    protocol::RowSet* CariEkstreVer2(int carino, double TARIH1, double TARIH2);
    protocol::RowSet* CariEkstreVer2Baslik(int carino, double tarih1);
    protocol::RowSet* YenilerVer(int carino);
    protocol::RowSet* YenilerVerMobile(int carino);
    protocol::RowSet* KampanyaliVer(int cario, int satici);
    protocol::RowSet* KampanyaliVermMobil(int cario, int satici);
    protocol::RowSet* DuyuruVer();
    protocol::RowSet* DuyuruVer2();
    QByteArray ResimVer6(int stokno, qint64& boy);
    protocol::RowSet* StokAraDuvra(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi);
    protocol::RowSet* ZelaPorin(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi);
    void CikisGonder(std::unique_ptr<TSonucBilgisi> bilgi);
    protocol::RowSet* Oncekiler(int carino);
    TStream* DosyaIndir(qint64& size);
    TStream* BelgeIndir2(int sirano, qint64& size, QString& adi, std::unique_ptr<TSonucBilgisi> bilgi);
    void SepetSecimGuncelle(int sirano, int secim);
    TMobilStoklar* MobilStokara(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi, int neresi, int nekadar);
    TMobilStok* MobilStokNoAra(int stokno, std::unique_ptr<TSonucBilgisi> bilgi);
    TMobilSepetler* SepetMobilVer(int carino);
    TAcilisEkranlariki* AcilisEkranlarVer2();
    int MobilStokaraGeri(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi, int neresi, int nekadar,
                         TDBXCallback* geri);
    // kalan and toplam are reference parameters, so by the convention at the top they are out
    // parameters set when the call answers.
    TMobilStoklar* MobilStokaraAdimli(const QString& kod, std::unique_ptr<TSonucBilgisi> bilgi, int neresi, int nekadar,
                                      int ilk, int Adet, bool& kalan, int& toplam);
    protocol::RowSet* DepartmanlariGetir();
    protocol::RowSet* DosyaListesi();
    protocol::RowSet* AcilisEkranlariVerData();
    QString BuyukResimVer(int stokno, int& boy);
    TStream* HttpResimVer(int stokno);
    QString KucukResimVer(int stokno);
    bool SifremiUnuttum(const QString& idsi, int& mailvarmi);
    // Six counts come back through the references in addition to the int result.
    int BalonGetir2(int carino, int& sepet, int& yenistok, int& kampnayali, int& duyuru, int& Bakiye, int& dosya);
    int MobilSiparisKaydet(int idnosu);
    protocol::RowSet* RaporAlinanSiparisler(std::unique_ptr<TSonucBilgisi> bilgi, double tarih1, double tarih2);
    protocol::RowSet* RaporEnCokSatilanStoklar(std::unique_ptr<TSonucBilgisi> bilgi, double tarih1, double tarih2);
    TStream* SelvanoraVer();

private:
    // One command slot per method, null until that method's first call; Komut fills it, and the
    // command is reused for the life of the client.
    std::unique_ptr<TDBXCommand> FSepetVerCommand;
    std::unique_ptr<TDBXCommand> FOncekiSiparisler2Command;
    std::unique_ptr<TDBXCommand> FCariEkstreVerCommand;
    std::unique_ptr<TDBXCommand> FMivoYenilerVerCommand;
    std::unique_ptr<TDBXCommand> FMivoKampanyaliVerCommand;
    std::unique_ptr<TDBXCommand> FBakiyelerVerCommand;
    std::unique_ptr<TDBXCommand> FBuyukGetirCommand;
    std::unique_ptr<TDBXCommand> FResimVer5Command;
    std::unique_ptr<TDBXCommand> FStokAraMivoCommand;
    std::unique_ptr<TDBXCommand> FTeslimVerCommand;
    std::unique_ptr<TDBXCommand> FKargoVerCommand;
    std::unique_ptr<TDBXCommand> FKargolarVerCommand;
    std::unique_ptr<TDBXCommand> FSepetEkleCommand;
    std::unique_ptr<TDBXCommand> FSepetGuncelleCommand;
    std::unique_ptr<TDBXCommand> FSepetHepsiniSilCommand;
    std::unique_ptr<TDBXCommand> FSepetSatirSilCommand;
    std::unique_ptr<TDBXCommand> FSiparisKaydetCommand;
    std::unique_ptr<TDBXCommand> FSiparisAyrintisiCommand;
    std::unique_ptr<TDBXCommand> FFaturaGetirCommand;
    std::unique_ptr<TDBXCommand> FFaturaAltGetirCommand;
    std::unique_ptr<TDBXCommand> FTahsilatCommand;
    std::unique_ptr<TDBXCommand> FBakiyeDuzenleCommand;
    std::unique_ptr<TDBXCommand> FBakiyeDegistirCommand;
    std::unique_ptr<TDBXCommand> FBakiyeFiyatDegistirCommand;
    std::unique_ptr<TDBXCommand> FSiparisAytintisiDipCommand;
    std::unique_ptr<TDBXCommand> FCariAraCommand;
    std::unique_ptr<TDBXCommand> FSepetSayisiCommand;
    std::unique_ptr<TDBXCommand> FTusSonuclariVerCommand;
    std::unique_ptr<TDBXCommand> FCariSepetVerCommand;
    std::unique_ptr<TDBXCommand> FBelgeIndirCommand;
    std::unique_ptr<TDBXCommand> FKayanYaziGetirCommand;
    std::unique_ptr<TDBXCommand> FBannerResimVerCommand;
    std::unique_ptr<TDBXCommand> FRaporGetirCommand;
    std::unique_ptr<TDBXCommand> FKurlariAlCommand;
    std::unique_ptr<TDBXCommand> FBalonGetirCommand;
    std::unique_ptr<TDBXCommand> FTumSiparislerVerCommand;
    std::unique_ptr<TDBXCommand> FMailGonserCariCommand;
    std::unique_ptr<TDBXCommand> FMailGonserCariNormalCommand;
    std::unique_ptr<TDBXCommand> FMobilCariBilgisiGetirCommand;
    std::unique_ptr<TDBXCommand> FAcilisReklamAdetCommand;
    std::unique_ptr<TDBXCommand> FAcilisREklamVerCommand;
    std::unique_ptr<TDBXCommand> FAcilisEkranlarVerCommand;
    std::unique_ptr<TDBXCommand> FMivodeAraCommand;
    std::unique_ptr<TDBXCommand> FDosyaListesi2Command;
    std::unique_ptr<TDBXCommand> FCariDurumVerCommand;
    std::unique_ptr<TDBXCommand> FHizliEslestirCommand;
    std::unique_ptr<TDBXCommand> FHizliSepeteEkleCommand;
    std::unique_ptr<TDBXCommand> FSiparisTekrarlaCommand;
    std::unique_ptr<TDBXCommand> FSonSiparisNoCommand;
    std::unique_ptr<TDBXCommand> FSiparisPdfVerCommand;
    std::unique_ptr<TDBXCommand> FStokUygunlukVerCommand;
    std::unique_ptr<TDBXCommand> FCariVadeDurumuCommand;

    // Slots for the interface methods this program does not call, so they stay null.
    std::unique_ptr<TDBXCommand> FDSServerModuleCreateCommand;
    std::unique_ptr<TDBXCommand> FEchoStringCommand;
    std::unique_ptr<TDBXCommand> FReverseStringCommand;
    std::unique_ptr<TDBXCommand> FStokAraCommand;
    std::unique_ptr<TDBXCommand> FOncekiSiparislerCommand;
    std::unique_ptr<TDBXCommand> FCariEkstreVer2Command;
    std::unique_ptr<TDBXCommand> FCariEkstreVer2BaslikCommand;
    std::unique_ptr<TDBXCommand> FYenilerVerCommand;
    std::unique_ptr<TDBXCommand> FYenilerVerMobileCommand;
    std::unique_ptr<TDBXCommand> FKampanyaliVerCommand;
    std::unique_ptr<TDBXCommand> FKampanyaliVermMobilCommand;
    std::unique_ptr<TDBXCommand> FDuyuruVerCommand;
    std::unique_ptr<TDBXCommand> FDuyuruVer2Command;
    std::unique_ptr<TDBXCommand> FResimVer6Command;
    std::unique_ptr<TDBXCommand> FStokAraDuvraCommand;
    std::unique_ptr<TDBXCommand> FZelaPorinCommand;
    std::unique_ptr<TDBXCommand> FCikisGonderCommand;
    std::unique_ptr<TDBXCommand> FOncekilerCommand;
    std::unique_ptr<TDBXCommand> FDosyaIndirCommand;
    std::unique_ptr<TDBXCommand> FBelgeIndir2Command;
    std::unique_ptr<TDBXCommand> FSepetSecimGuncelleCommand;
    std::unique_ptr<TDBXCommand> FMobilStokaraCommand;
    std::unique_ptr<TDBXCommand> FMobilStokNoAraCommand;
    std::unique_ptr<TDBXCommand> FSepetMobilVerCommand;
    std::unique_ptr<TDBXCommand> FAcilisEkranlarVer2Command;
    std::unique_ptr<TDBXCommand> FMobilStokaraGeriCommand;
    std::unique_ptr<TDBXCommand> FMobilStokaraAdimliCommand;
    std::unique_ptr<TDBXCommand> FDepartmanlariGetirCommand;
    std::unique_ptr<TDBXCommand> FDosyaListesiCommand;
    std::unique_ptr<TDBXCommand> FAcilisEkranlariVerDataCommand;
    std::unique_ptr<TDBXCommand> FBuyukResimVerCommand;
    std::unique_ptr<TDBXCommand> FHttpResimVerCommand;
    std::unique_ptr<TDBXCommand> FKucukResimVerCommand;
    std::unique_ptr<TDBXCommand> FSifremiUnuttumCommand;
    std::unique_ptr<TDBXCommand> FBalonGetir2Command;
    std::unique_ptr<TDBXCommand> FMobilSiparisKaydetCommand;
    std::unique_ptr<TDBXCommand> FRaporAlinanSiparislerCommand;
    std::unique_ptr<TDBXCommand> FRaporEnCokSatilanStoklarCommand;
    std::unique_ptr<TDBXCommand> FSelvanoraVerCommand;
};

}   // namespace mivo
