/*
 * Declares the records of the mobilstokunit unit and the lists that carry them. Each record class
 * lists its fields once in an X-macro and hands that list to MIVO_KAYIT together with the type
 * name it travels under. The list classes derive from TNesneListesi, which owns its elements
 * through unique_ptr and shows them to the JSON walker of nesnejson.h as one field named "FList".
 * TAcilisEkranlariki instead holds its screens by value in a single array field.
 */
#pragma once
// Records of the unit mobilstokunit, shared by the server with its other clients.
// Same JSON object form as the records of baglantiu (see nesnejson.h).
#include "baglantiu.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

namespace mivo {

// Stock.
#define TMOBILSTOK_ALANLARI(X) \
    X(int, StokNo, = 0) X(int, ResimVar, = 0) X(QString, Resim) X(int, Yeni, = 0) X(QString, Departman) \
    X(double, VerilenSiparis, = 0) X(QString, AltGrup) X(int, Durum, = 0) X(QString, Renk) \
    X(QString, Birim, = QStringLiteral("ADET")) X(double, KDV, = 18) X(double, AlinanSiparis, = 0) \
    X(double, Isk2, = 0) X(QString, AnaGrup) X(QString, Kod) X(double, Isk3, = 0) X(double, ListeFiyati, = 0) \
    X(QString, Beden) X(double, NetFiyat, = 0) X(double, Isk1, = 0) X(double, KDVliFiyat, = 0) \
    X(double, Isk4, = 0) X(QString, OzelKod) X(int, Kampnayali, = 0) X(QString, Barkod) \
    X(double, IndirimOran, = 0) X(double, Kalan, = 0) X(QString, UreticiKod) X(double, KampanyaliFiyat, = 0) \
    X(QString, OemNo) X(int, BarkodNo, = 0) X(QString, PKod) X(QString, DpKod) X(QString, Adi) \
    X(double, Fiyat, = 0)
// Each field takes the default written in its macro entry: Birim starts as "ADET" and KDV as 18,
// the numbers as 0, the strings empty.
class TMobilStok {
    MIVO_KAYIT(TMobilStok, "mobilstokunit.TMobilStok", TMOBILSTOK_ALANLARI)
};

// Basket line.
#define TMOBILSEPET_ALANLARI(X) \
    X(int, KARGOID, = 0) X(int, StokNo, = 0) X(QDate, TARIH) X(int, SIRANO, = 0) X(QString, CARIADI) \
    X(QDate, VERILISTARIHI) X(int, Durum, = 0) X(double, MIKTAR, = 0) X(int, VERENIDNO, = 0) \
    X(double, NETTUTAR, = 0) X(double, KDVLITUTAR, = 0) X(double, KDV, = 0) X(int, AKTAR, = 0) \
    X(QString, SAAT) X(double, VERGITUTARI, = 0) X(QString, PKod) X(QString, MODEL) \
    X(double, INDIRIMTUTAR, = 0) X(int, STOK_STOKNO, = 0) X(double, BIRIMFIYAT, = 0) X(int, SEC, = 0) \
    X(QString, OEM2) X(QString, OEM3) X(QString, AnaGrup) X(QString, MARKA) X(QString, VEREN) \
    X(QString, STOKADI) X(QString, OEM1) X(int, CARINO, = 0) X(int, VERENSIRANO, = 0) X(int, ACIKLAMA, = 0) \
    X(double, INDIRIMORANI2, = 0) X(QString, OEM4) X(QString, KUR) X(double, INDIRIMORANI3, = 0) \
    X(int, SIPARISNO, = 0) X(double, IDNO, = 0) X(QString, OzelKod) X(QString, DpKod) X(double, KURTL, = 0) \
    X(double, INDIRIMORANI1, = 0) X(QString, DIGERADI) X(QString, Barkod) X(double, TUTAR, = 0) \
    X(QString, URETICIKODU) X(double, Kalan, = 0) X(QString, FINISHKOD) X(QString, CARIKOD) \
    X(double, NETBIRIMFIYAT, = 0) X(QString, OemNo) X(int, TESLIMID, = 0) X(int, ResimVar, = 0) \
    X(QString, Resim)
// TARIH and VERILISTARIHI are the only QDate fields among these records; they start invalid.
class TMobilSepet {
    MIVO_KAYIT(TMobilSepet, "mobilstokunit.TMobilSepet", TMOBILSEPET_ALANLARI)
};

// Customer account.
#define TMOBILCARIBILGISI_ALANLARI(X) \
    X(QString, BILGISAYARID) X(QString, SEHIR) X(QString, FAX1) X(QString, SATICIMAIL) X(QString, SATICIADI) \
    X(QString, CARIADI) X(QString, EMAIL) X(QString, VERGIDAIRESI) X(QString, YETKILI) X(QString, AltGrup) \
    X(QString, TEL2) X(QString, SIFRE) X(QString, GSM) X(QString, TEL1) X(QString, ADRES2) \
    X(double, TLBORC, = 0) X(double, TLALACAK, = 0) X(QString, ADRES1) X(QString, ULKE) X(QString, AnaGrup) \
    X(int, CARINO, = 0) X(double, TLBAKIYE, = 0) X(QString, VERGINO) X(QString, MAIL) X(QString, OzelKod) \
    X(QString, KULLANICIADI) X(QString, SATICITELEFON) X(QString, CARIKOD) X(QString, FAX2) X(QString, ILCE)
// All fields are strings except TLBORC, TLALACAK and TLBAKIYE (double) and CARINO (int).
class TMobilCariBilgisi {
    MIVO_KAYIT(TMobilCariBilgisi, "mobilstokunit.TMobilCariBilgisi", TMOBILCARIBILGISI_ALANLARI)
};

// Opening screen or announcement.
#define TACILISEKRAN_ALANLARI(X) \
    X(int, SiraNo, = 0) X(QString, Resim) X(QString, Baslik) X(QString, Arama)
class TAcilisEkran {
    MIVO_KAYIT(TAcilisEkran, "mobilstokunit.TAcilisEkran", TACILISEKRAN_ALANLARI)
};
// An object list that owns its elements, in server order; freeing the list frees them.
template <class E>
class TNesneListesi {
public:
    // Copying is deleted because the elements are held by unique_ptr; a move hands the elements
    // over to the new list.
    TNesneListesi() = default;
    TNesneListesi(const TNesneListesi&) = delete;
    TNesneListesi& operator=(const TNesneListesi&) = delete;
    TNesneListesi(TNesneListesi&&) = default;
    TNesneListesi& operator=(TNesneListesi&&) = default;

    int Count() const { return int(FList.size()); }
    // nullptr outside 0..Count()-1.
    E* Items(int i) const { return i >= 0 && i < Count() ? FList[size_t(i)].get() : nullptr; }
    E* operator[](int i) const { return Items(i); }
    // Takes the element; returns it for filling in.
    E* Add(std::unique_ptr<E> e) { FList.push_back(std::move(e)); return FList.back().get(); }
    // Appends a default-constructed element and returns it; the list keeps ownership, so the
    // caller must not free the pointer.
    E* Add() { return Add(std::make_unique<E>()); }
    // An index out of range does nothing. Erasing frees the element and shifts later elements down
    // by one, so pointers to the erased element and indices after it change.
    void Delete(int i) { if (Items(i)) FList.erase(FList.begin() + i); }
    void Clear() { FList.clear(); }

    // Iteration yields the unique_ptr entries themselves, not E*, so callers use get() or ->.
    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

    // The vector itself goes to the visitor under "FList": AlanYazici writes it as an array of
    // element objects, null for an empty entry, and AlanOkuyucu clears it and refills it, skipping
    // entries of another type.
    template <class V> void Alanlar(V& v) { v("FList", FList); }

protected:
    std::vector<std::unique_ptr<E>> FList;
};

// The derived lists add only the type name they travel under; storage and access come from
// TNesneListesi.
class TMobilStoklar : public TNesneListesi<TMobilStok> {
public:
    static const char* TurAdi() { return "mobilstokunit.TMobilStoklar"; }
};

class TMobilSepetler : public TNesneListesi<TMobilSepet> {
public:
    static const char* TurAdi() { return "mobilstokunit.TMobilSepetler"; }
};

class TAcilisEkranlar : public TNesneListesi<TAcilisEkran> {
public:
    static const char* TurAdi() { return "mobilstokunit.TAcilisEkranlar"; }
};

// Opening screens as one array field. The elements are held by value, so freeing the
// holder leaves nothing behind for the receiver to free.
class TAcilisEkranlariki {
    // Alanlar below reaches this member under the name FEkranlar.
    MIVO_PROP(QVector<TAcilisEkran>, Ekranlar);

public:
    static const char* TurAdi() { return "mobilstokunit.TAcilisEkranlariki"; }

    // Reading clears the array and keeps a copy of each element whose "type" matches TAcilisEkran.
    template <class V> void Alanlar(V& v) { v("FEkranlar", FEkranlar); }
};

} // namespace mivo
