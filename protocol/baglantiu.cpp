/*
 * Copies each record of the session and order-status unit into another of its kind, one property
 * at a time through the setters, so every value passes through the same setter any other caller
 * uses.
 */
#include "baglantiu.h"

namespace mivo {

void TSonucBilgisi::Kopyala(const TSonucBilgisi& k)
{
    // Through the setters, property by property in the published order.
    SetSirano(k.Sirano()); SetBILGISAYARID(k.BILGISAYARID()); SetADI(k.ADI()); SetSIFRE(k.SIFRE());
    SetCARINO(k.CARINO()); SetAKTIF(k.AKTIF()); SetKullanicimail(k.Kullanicimail()); Setcarikod(k.carikod());
    SetCariAdi(k.CariAdi()); SetSaticiNo(k.SaticiNo()); SetSaticiTelefon(k.SaticiTelefon());
    SetSaticiMail(k.SaticiMail()); SetVarmi(k.Varmi()); SetSaticiAdi(k.SaticiAdi());
    SetBilgiSayarAdi(k.BilgiSayarAdi()); SetDisip(k.Disip()); SetIcip(k.Icip());
    SetBilgisayarKullanici(k.BilgisayarKullanici()); SetMusteriTipi(k.MusteriTipi()); SetVersion(k.Version());
}

// Carries over all eight text fields of the order footer, so no field keeps its old value.
void TSiparisDipAyrinti::Kopyala(const TSiparisDipAyrinti& k)
{
    SetDurumu(k.Durumu()); SetTeslimCinsi(k.TeslimCinsi()); SetKargoCinsi(k.KargoCinsi()); SetKargo(k.Kargo());
    SetVeren(k.Veren()); SetSizinMesaj(k.SizinMesaj()); SetBizimMesaj(k.BizimMesaj()); SetSaticiNotu(k.SaticiNotu());
}

// All six status counters are copied, so the target ends equal to k.
void TTusSonuclari::Kopyala(const TTusSonuclari& k)
{
    SetAlindi(k.Alindi()); SetOnaylandi(k.Onaylandi()); SetGoruldu(k.Goruldu());
    SetParcaliHazirlandi(k.ParcaliHazirlandi()); SetHazirlandi(k.Hazirlandi()); SetSevkEdildi(k.SevkEdildi());
}

} // namespace mivo
