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

QVector<TGridKolon> KolonlarBirlestir(QVector<TGridKolon> a, const QVector<TGridKolon>& b, const QVector<TGridKolon>& c)
{
    a += b;
    a += c;
    return a;
}

} // namespace mivo
