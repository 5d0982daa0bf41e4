/*
 * Builds, once, the table of remote methods that the client uses to shape requests and the server
 * uses to check them, and looks entries up by bare name or by full command. Each entry lists its
 * parameters in ordinal order, and the result takes the ordinal after the last parameter. An entry
 * also gives the result kind and class, whether the client calls the method, and whether it is
 * open before login. Small helper functions attach a rights-check role or a text limit to a
 * parameter, so the table stays at about one line per method.
 */
#include "catalogue.h"

namespace protocol {

namespace {

using P = ParamSpec;
using T = ParamType;
using R = ResultType;

// Short names for the types, so an entry such as {"stokno", I} reads as a plain integer input; SB
// is the SonucBilgisi parameter type that many entries take first.
constexpr T I = T::Integer, S = T::String, D = T::Double, SB = T::SonucBilgisi;

// Parameters with a role for the rights check, or a text limit of their own.
P customer(const char* n, T t = I) { return {n, t, false, ParamRole::Customer}; }
// giver, userType and row make integer inputs and computer a string input; only the role (and for
// row the table the number must belong to) sets them apart from a plain entry.
P giver(const char* n) { return {n, I, false, ParamRole::Giver}; }
P userType(const char* n) { return {n, I, false, ParamRole::UserType}; }
P computer(const char* n) { return {n, S, false, ParamRole::Computer}; }
P row(const char* n, RowOf r) { return {n, I, false, ParamRole::OwnRow, r}; }
// A string input with its own limit; textLimit falls back to kDefaultMaxText only when maxText is
// 0, so these values replace the 1000-character default, e.g. 300 for searches and 40 characters a
// line over 10,000 lines for kHizli.
P text(const char* n, int azami) { return {n, S, false, ParamRole::None, RowOf::None, azami}; }
// Search texts are a few words; the quick order up to 10,000 lines of codes or of "SATIR;STOKNO;MIKTAR".
constexpr int kArama = 300, kHizli = 400000;

// After the parameters, the fields go result, resultClass, calledByClient, openBeforeLogin, so "",
// true marks a client call and a further true opens the method before login, as for BuyukGetir.
std::vector<MethodSpec> build()
{
    // The basket line's ten parameters, shared by SepetEkle and SepetGuncelle, which each append
    // one more; SepetEkle's k thus sits at ordinal 10 and its result at 11.
    const std::vector<P> sepetArgs = {{"bilgim", SB}, customer("carino"), {"stokno", I}, {"barkod", S}, {"stokadi", S},
                                      {"miktar", D}, {"kdv", D}, {"fiyat", D}, {"indirim", D}, giver("verenid")};
    // Seven parameters common to the three balance methods; BakiyeFiyatDegistir adds fiyat and ind
    // at ordinals 7 and 8.
    const std::vector<P> bakiyeArgs = {{"k", SB}, {"stokno", I}, {"sepetsirano", I}, {"siparissirano", I},
                                       {"Adet", D}, {"Bakiye", D}, {"barkod", S}};
    // Sixteen strings for the customer mail methods; MailGonserCariNormal appends konu, its only
    // parameter with a limit above the default.
    const std::vector<P> mailArgs = {{"idsi", S}, {"baslik", S}, {"firmaadi", S}, {"adres1", S}, {"adres2", S},
                                     {"ilce", S}, {"sehir", S}, {"telefon", S}, {"fax", S}, {"vd", S}, {"vn", S},
                                     {"yetkili", S}, {"kullaniciadi", S}, {"sifre", S}, {"mail", S},
                                     {"kargoambar", S}};
    // Takes the base list by value, so the shared vectors above stay unchanged and each method
    // gets its own copy with the extras at the end.
    auto plus = [](std::vector<P> a, std::initializer_list<P> b) { a.insert(a.end(), b); return a; };

    // A third true in a parameter, as in {"boy", T::Int64, true}, sets out; such parameters still
    // count toward ordinals, so ResimVer5's result is at ordinal 2.
    std::vector<MethodSpec> m = {
        // Called by the client.
        {"SepetVer", {customer("carino")}, R::RowSet, "", true},
        {"OncekiSiparisler2", {customer("carino")}, R::RowSet, "", true},
        {"CariEkstreVer", {customer("carino")}, R::RowSet, "", true},
        {"MivoYenilerVer", {customer("carino")}, R::RowSet, "", true},
        {"MivoKampanyaliVer", {customer("cario"), userType("satici")}, R::RowSet, "", true},
        {"BakiyelerVer", {customer("carino")}, R::RowSet, "", true},
        {"BuyukGetir", {{"idsi", S}}, R::Object, "baglantiu.TSonucBilgisi", true, true},
        {"ResimVer5", {{"stokno", I}, {"boy", T::Int64, true}}, R::Stream, "", true},
        {"StokAraMivo", {text("kod", kArama), {"bilgi", SB}}, R::RowSet, "", true},
        {"TeslimVer", {}, R::RowSet, "", true},
        {"KargoVer", {}, R::RowSet, "", true},
        {"KargolarVer", {{"gn", I}}, R::RowSet, "", true},
        {"SepetEkle", plus(sepetArgs, {{"k", I}}), R::Integer, "", true},
        {"SepetGuncelle", plus(sepetArgs, {{"_sepetsirano", I}}), R::Integer, "", true},
        {"SepetHepsiniSil", {{"bilgi", SB}}, R::Integer, "", true},
        {"SepetSatirSil", {{"bilgi", SB}, {"satirno", I}, {"aciklamam", S}}, R::Integer, "", true},
        {"SiparisKaydet", {{"BB", SB}, customer("_carino"), {"_teslim", I}, {"_kargo", I}, text("_aciklama", 4000),
                           giver("_verenid"), {"_kargoyeni", I}}, R::Boolean, "", true},
        {"SiparisAyrintisi", {customer("carino"), row("idnosu", RowOf::Order)}, R::RowSet, "", true},
        {"FaturaGetir", {customer("carino"), row("idnosu", RowOf::Movement)}, R::RowSet, "", true},
        {"FaturaAltGetir", {row("idnosu", RowOf::Movement)}, R::RowSet, "", true},
        {"Tahsilat", {row("idnosu", RowOf::Movement)}, R::RowSet, "", true},
        {"BakiyeDuzenle", bakiyeArgs, R::Integer, "", true},
        {"BakiyeDegistir", bakiyeArgs, R::Integer, "", true},
        {"BakiyeFiyatDegistir", plus(bakiyeArgs, {{"fiyat", D}, {"ind", D}}), R::Integer, "", true},
        {"SiparisAytintisiDip", {customer("carino"), row("siranosu", RowOf::Order)}, R::Object, "baglantiu.TSiparisDipAyrinti", true},
        {"CariAra", {{"bil", SB}, text("aranan", kArama)}, R::RowSet, "", true},
        {"SepetSayisi", {{"bil", SB}}, R::Integer, "", true},
        {"TusSonuclariVer", {{"bil", SB}}, R::Object, "baglantiu.TTusSonuclari", true},
        {"CariSepetVer", {{"bil", SB}, {"n", I}}, R::RowSet, "", true},
        {"BelgeIndir", {{"sirano", I}, {"size", T::Int64, true}, {"adi", S, true}}, R::Stream, "", true},
        {"KayanYaziGetir", {}, R::String, "", true},
        {"BannerResimVer", {{"size", T::Int64, true}}, R::Stream, "", true},
        {"RaporGetir", {{"raporno", I}, {"bolum", I}, giver("idno"), customer("carino"), {"saticiadi", S},
                        {"tarih1", D}, {"tarih2", D}, {"size", T::Int64, true}}, R::Stream, "", true},
        {"KurlariAl", {{"usd", D, true}, {"eur", D, true}}, R::Integer, "", true, true},
        {"BalonGetir", {{"bil", SB}}, R::RowSet, "", true},
        {"TumSiparislerVer", {customer("carino"), {"stokno", I}}, R::RowSet, "", true},
        {"MailGonserCari", mailArgs, R::Integer, "", true, true},
        {"MailGonserCariNormal", plus(mailArgs, {text("konu", 15000)}), R::Integer, "", true},
        {"MobilCariBilgisiGetir", {customer("sirano"), computer("_idsi")}, R::Object, "mobilstokunit.TMobilCariBilgisi", true, true},
        {"AcilisReklamAdet", {}, R::Integer, "", true},
        {"AcilisREklamVer", {{"sira", I}}, R::Object, "mobilstokunit.TAcilisEkran", true},
        {"AcilisEkranlarVer", {}, R::Object, "mobilstokunit.TAcilisEkranlar", true},
        {"MivodeAra", {text("s", kArama)}, R::RowSet, "", true},
        {"DosyaListesi2", {}, R::RowSet, "", true},
        {"CariDurumVer", {customer("carino")}, R::String, "", true},
        {"HizliEslestir", {{"bilgi", SB}, text("kodlar", kHizli)}, R::RowSet, "", true},
        {"HizliSepeteEkle", {{"bilgi", SB}, customer("carino"), text("satirlar", kHizli), giver("verenid")}, R::RowSet, "", true},
        {"SiparisTekrarla", {{"bilgi", SB}, customer("carino"), row("idnosu", RowOf::Order), giver("verenid")}, R::RowSet, "", true},

        // Part of the client class, not called by this program.
        {"DSServerModuleCreate", {{"Sender", T::Object}}, R::None, "", false, true},
        {"EchoString", {text("Value", 65536)}, R::String, "", false, true},
        {"ReverseString", {text("Value", 65536)}, R::String, "", false, true},
        {"StokAra", {text("kod", kArama), customer("carino", S), userType("satici")}, R::RowSet},
        {"OncekiSiparisler", {customer("carino")}, R::RowSet},
        {"CariEkstreVer2", {customer("carino"), {"TARIH1", D}, {"TARIH2", D}}, R::RowSet},
        {"CariEkstreVer2Baslik", {customer("carino"), {"tarih1", D}}, R::RowSet},
        {"YenilerVer", {customer("carino")}, R::RowSet},
        {"YenilerVerMobile", {customer("carino")}, R::RowSet},
        {"KampanyaliVer", {customer("cario"), userType("satici")}, R::RowSet},
        {"KampanyaliVermMobil", {customer("cario"), userType("satici")}, R::RowSet},
        {"DuyuruVer", {}, R::RowSet},
        {"DuyuruVer2", {}, R::RowSet},
        {"ResimVer6", {{"stokno", I}, {"boy", T::Int64, true}}, R::JsonArray},
        {"StokAraDuvra", {text("kod", kArama), {"bilgi", SB}}, R::RowSet},
        {"ZelaPorin", {text("kod", kArama), {"bilgi", SB}}, R::RowSet},
        {"CikisGonder", {{"bilgi", SB}}, R::None},
        {"Oncekiler", {customer("carino")}, R::RowSet},
        {"DosyaIndir", {{"size", T::Int64, true}}, R::Stream},
        {"BelgeIndir2", {{"sirano", I}, {"size", T::Int64, true}, {"adi", S, true}, {"bilgi", SB}}, R::Stream},
        {"SepetSecimGuncelle", {row("sirano", RowOf::BasketLine), {"secim", I}}, R::None},
        {"MobilStokara", {text("kod", kArama), {"bilgi", SB}, {"neresi", I}, {"nekadar", I}}, R::Object,
         "mobilstokunit.TMobilStoklar"},
        {"MobilStokNoAra", {{"stokno", I}, {"bilgi", SB}}, R::Object, "mobilstokunit.TMobilStok"},
        {"SepetMobilVer", {customer("carino")}, R::Object, "mobilstokunit.TMobilSepetler"},
        {"AcilisEkranlarVer2", {}, R::Object, "mobilstokunit.TAcilisEkranlariki"},
        {"MobilStokaraGeri", {text("kod", kArama), {"bilgi", SB}, {"neresi", I}, {"nekadar", I}, {"geri", T::Callback}},
         R::Integer},
        {"MobilStokaraAdimli", {text("kod", kArama), {"bilgi", SB}, {"neresi", I}, {"nekadar", I}, {"ilk", I}, {"Adet", I},
                                {"kalan", T::Boolean, true}, {"toplam", I, true}}, R::Object,
         "mobilstokunit.TMobilStoklar"},
        {"DepartmanlariGetir", {}, R::RowSet},
        {"DosyaListesi", {}, R::RowSet},
        {"AcilisEkranlariVerData", {}, R::RowSet},
        {"BuyukResimVer", {{"stokno", I}, {"boy", I, true}}, R::String},
        {"HttpResimVer", {{"stokno", I}}, R::Stream},
        {"KucukResimVer", {{"stokno", I}}, R::String},
        {"SifremiUnuttum", {{"idsi", S}, {"mailvarmi", I, true}}, R::Boolean, "", false, true},
        {"BalonGetir2", {customer("carino"), {"sepet", I, true}, {"yenistok", I, true}, {"kampnayali", I, true},
                         {"duyuru", I, true}, {"Bakiye", I, true}, {"dosya", I, true}}, R::Integer},
        {"MobilSiparisKaydet", {row("idnosu", RowOf::Customer)}, R::Integer},
        {"RaporAlinanSiparisler", {{"bilgi", SB}, {"tarih1", D}, {"tarih2", D}}, R::RowSet},
        {"RaporEnCokSatilanStoklar", {{"bilgi", SB}, {"tarih1", D}, {"tarih2", D}}, R::RowSet},
        {"SelvanoraVer", {}, R::Stream},

        // Called by the client, added later.
        {"SonSiparisNo", {customer("carino"), giver("verenid")}, R::Integer, "", true},
        {"SiparisPdfVer", {customer("carino"), row("idnosu", RowOf::Order), {"size", T::Int64, true}}, R::Stream, "", true},
        {"StokUygunlukVer", {{"bilgi", SB}, text("satirlar", kHizli)}, R::RowSet, "", true},
        {"CariVadeDurumu", {customer("carino")}, R::RowSet, "", true},
    };
    return m;
}

} // namespace

// Built on the first call and kept for the program's life; a function-local static is initialised
// once even when several threads call at the same time, and the pointers the lookups hand out stay
// valid.
const std::vector<MethodSpec>& methods()
{
    static const std::vector<MethodSpec> all = build();
    return all;
}

// Linear scan with qstrcmp, exact and case-sensitive; the first match wins, e.g. "carino" in
// SepetEkle gives 1 and "Carino" gives -1.
int MethodSpec::paramIndex(const char* n) const
{
    for (size_t i = 0; i < params.size(); ++i)
        if (qstrcmp(params[i].name, n) == 0) return int(i);
    return -1;
}

// Walks the entries in table order and returns the first whose name equals the given one exactly;
// comparing QStringView with QLatin1String builds no QString per entry.
const MethodSpec* findMethod(QStringView name)
{
    for (const auto& m : methods())
        if (name == QLatin1String(m.name)) return &m;
    return nullptr;
}

// Strips the 16-character class prefix and looks up the rest, so "TServerMethods1.SepetVer" finds
// SepetVer, while any other class or a bare name gives nullptr.
const MethodSpec* findCommand(QStringView command)
{
    static const QLatin1String prefix("TServerMethods1.");
    if (!command.startsWith(prefix)) return nullptr;
    return findMethod(command.mid(prefix.size()));
}

} // namespace protocol
