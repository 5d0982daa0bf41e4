#pragma once
// Session and order-status records (unit baglantiu).
#include "nesnejson.h"

#include <QString>

namespace mivo {

#define MIVO_PROP(Tip, Ad) \
public: \
    const Tip& Ad() const { return F##Ad; } \
    void Set##Ad(const Tip& v) { F##Ad = v; } \
private: \
    Tip F##Ad

// A record from its one list of fields, X(type, name[, = initial value]) in the order of its JSON
// object form: the fields with their getters and setters, the type name, the copy through the
// setters and the visit of every field ("F" + name) that reads and writes the JSON form.
#define MIVO_KAYIT_ALANI(Tip, Ad, ...) MIVO_PROP(Tip, Ad) __VA_ARGS__;
#define MIVO_KAYIT_KOPYASI(Tip, Ad, ...) Set##Ad(k.Ad());
#define MIVO_KAYIT_ZIYARETI(Tip, Ad, ...) v("F" #Ad, F##Ad);
#define MIVO_KAYIT(Sinif, Tur, ALANLAR) \
    ALANLAR(MIVO_KAYIT_ALANI) \
public: \
    static const char* TurAdi() { return Tur; } \
    void Kopyala(const Sinif& k) { ALANLAR(MIVO_KAYIT_KOPYASI) } \
    template <class V> void Alanlar(V& v) { ALANLAR(MIVO_KAYIT_ZIYARETI) }

#define TSONUCBILGISI_ALANLARI(X) \
    X(QString, BILGISAYARID) X(QString, SaticiMail) X(int, Sirano, = 0) X(QString, CariAdi) X(QString, SIFRE) \
    X(int, SaticiNo, = 0) X(int, CARINO, = 0) X(int, AKTIF, = 0) X(QString, Kullanicimail) X(QString, ADI) \
    X(QString, SaticiTelefon) X(QString, carikod) X(bool, Varmi, = false) X(QString, SaticiAdi) \
    X(QString, BilgiSayarAdi) X(QString, Disip) X(QString, Icip) X(QString, BilgisayarKullanici) \
    X(int, MusteriTipi, = 1) X(int, Version, = 1)
class TSonucBilgisi {
    MIVO_KAYIT(TSonucBilgisi, "baglantiu.TSonucBilgisi", TSONUCBILGISI_ALANLARI)
};

#define TSIPARISDIPAYRINTI_ALANLARI(X) \
    X(QString, SizinMesaj) X(QString, Durumu) X(QString, Veren) X(QString, Kargo) X(QString, BizimMesaj) \
    X(QString, TeslimCinsi) X(QString, KargoCinsi) X(QString, SaticiNotu)
class TSiparisDipAyrinti {
    MIVO_KAYIT(TSiparisDipAyrinti, "baglantiu.TSiparisDipAyrinti", TSIPARISDIPAYRINTI_ALANLARI)
};

#define TTUSSONUCLARI_ALANLARI(X) \
    X(int, Alindi, = 0) X(int, Onaylandi, = 0) X(int, ParcaliHazirlandi, = 0) X(int, SevkEdildi, = 0) \
    X(int, Hazirlandi, = 0) X(int, Goruldu, = 0)
class TTusSonuclari {
    MIVO_KAYIT(TTusSonuclari, "baglantiu.TTusSonuclari", TTUSSONUCLARI_ALANLARI)
};

} // namespace mivo
