/*
 * Builds column declarations for order grids: one list of an order line's detail columns, and one
 * of its leading columns whose code and discount titles and OEM column follow a SiparisBasi. A
 * joiner lets callers combine such lists into one grid's columns.
 */
#include "siparissatiri.h"

namespace mivo {

QVector<TGridKolon> SiparisSatiriKolonlari()
{
    return {
        Sabit("INDIRIMORANI2"),
        Sabit("INDIRIMORANI3"),
        Sabit("INDIRIMTUTAR", "İndirim Tutar"),
        {.Alan = "NETBIRIMFIYAT", .Baslik = "Net Fiyat"},
        {.Alan = "KDV", .Baslik = "KDV"},
        {.Alan = "VERGITUTARI", .Baslik = "Vergi Tutarı"},
        {.Alan = "NETTUTAR", .Baslik = "Net Tutar"},
        Sunulan("KUR", "Kur"),
        Sabit("KURTL"),
        Sabit("VERENIDNO"),
        Sunulan("SAAT", "Saat"),
        Sabit("TESLIMID"),
        Sabit("KARGOID"),
        Sunulan("ACIKLAMA", "Açıklama"),
        Sabit("IDNO"),
        Sabit("VERENSIRANO"),
        {.Alan = "VEREN", .Baslik = "Veren"},
        Sabit("CARIKOD", "Cari Kod"),
        Sabit("CARIADI", "Cari Adı"),
        Sunulan("OEM1"),
        Sunulan("OEM2"),
        Sunulan("OEM3"),
        Sunulan("OEM4"),
        Sabit("STOK_STOKNO"),
        Sabit("URETICIKODU"),
        Sunulan("DIGERADI"),
        Sunulan("DPKOD"),
        Sunulan("MARKA", "Marka"),
        Sunulan("MODEL", "Model"),
        Sunulan("ANAGRUP", "Ana Grup"),
        Sunulan("OZELKOD", "Özel Kod"),
        Sunulan("PKOD"),
    };
}

QVector<TGridKolon> SiparisBasKolonlari(const SiparisBasi& b)
{
    return {
        {.Alan = "VERILISTARIHI", .Baslik = "Sipariş Tarihi"},
        Sabit("SIRANO", "", 0),
        Sunulan("SIPARISNO", "Sipariş No", 0),
        Sabit("CARINO", "", 0),
        Sunulan("TARIH", "Tarih"),
        Sabit("AKTAR", "", 0),
        Sabit("STOKNO", "", 0),
        {.Alan = "BARKOD", .Baslik = "Barkod", .Tag = 2},
        {.Alan = "FINISHKOD", .Baslik = b.kodBasligi, .Tag = 2},
        b.oemGorunur ? TGridKolon{.Alan = "OEMNO", .Baslik = "OEMNo", .Tag = 2} : Sunulan("OEMNO", "OEMNo", 2),
        {.Alan = "STOKADI", .Baslik = "Stok Açıklama", .Tag = 3},
        {.Alan = "MIKTAR", .Baslik = "Miktar"},
        {.Alan = "BIRIMFIYAT", .Baslik = "Birim Fiyat"},
        {.Alan = "TUTAR", .Baslik = "Tutar"},
        {.Alan = "INDIRIMORANI1", .Baslik = b.indirimBasligi},
    };
}

// Joins the lists in the order given and keeps duplicates; an empty list of parts yields an empty
// vector.
QVector<TGridKolon> KolonlarBirlestir(std::initializer_list<QVector<TGridKolon>> parcalar)
{
    QVector<TGridKolon> hepsi;
    for (const QVector<TGridKolon>& p : parcalar) hepsi += p;
    return hepsi;
}

} // namespace mivo
