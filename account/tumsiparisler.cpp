#include "tumsiparisler.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"

#include <QGuiApplication>
#include <QScreen>

namespace mivo {

namespace {
TGridKolon kol(const char* alan, const char* baslik, int tag, bool gorunur, bool sunulan)
{
    return {.Alan = QString::fromLatin1(alan), .Baslik = QString::fromUtf8(baslik), .Tag = tag, .Gorunur = gorunur,
            .Sunulan = sunulan};
}
TGridKolon acik(const char* a, const char* b, int tag = 1) { return kol(a, b, tag, true, true); }
TGridKolon gizli(const char* a, const char* b = "", int tag = 1) { return kol(a, b, tag, false, true); }
TGridKolon sabit(const char* a, const char* b = "", int tag = 1) { return kol(a, b, tag, false, false); }
} // namespace

QVector<TGridKolon> BakiyeKolonlari()
{
    TGridKolon ikinciIdno = sabit("IDNO", "", 0);
    ikinciIdno.Ad = QStringLiteral("IDNO_1");   // the same field a second time
    return {
        acik("VERILISTARIHI", "Sipariş Tarihi"), sabit("SIRANO", "", 0), sabit("SIPARISNO", "Sipariş No", 0),
        gizli("TARIH", "Tarih"), sabit("AKTAR", "", 0), sabit("STOKNO", "", 0), acik("BARKOD", "Barkod", 2),
        acik("FINISHKOD", "Kod", 2), gizli("OEMNO", "OEMNo", 2), acik("STOKADI", "Stok Açıklama", 3),
        acik("MIKTAR", "Miktar"), acik("BIRIMFIYAT", "Birim Fiyat"), sabit("ILKFIYAT", "İlk Fiyat"),
        acik("TUTAR", "Tutar"), acik("INDIRIMORANI1", "İn.Oranı%"), sabit("INDIRIMORANI2"), sabit("INDIRIMORANI3"),
        sabit("INDIRIMTUTAR", "İndirim Tutar"), acik("NETBIRIMFIYAT", "Net Fiyat"), acik("KDV", "KDV"),
        acik("VERGITUTARI", "Vergi Tutarı"), acik("NETTUTAR", "Net Tutar"), gizli("KUR", "Kur"), sabit("KURTL"),
        sabit("VERENIDNO"), gizli("SAAT", "Saat"), sabit("TESLIMID"), sabit("KARGOID"), gizli("ACIKLAMA", "Açıklama"),
        sabit("IDNO"), sabit("VERENSIRANO"), acik("VEREN", "Veren"), sabit("CARIKOD", "Cari Kod"),
        sabit("CARIADI", "Cari Adı"), gizli("OEM1"), gizli("OEM3"), gizli("OEM2"), gizli("OEM4"), sabit("STOK_STOKNO"),
        sabit("URETICIKODU"), gizli("DIGERADI"), gizli("DPKOD"), gizli("MARKA", "Marka"), gizli("MODEL", "Model"),
        gizli("ANAGRUP", "Ana Grup"), gizli("OZELKOD", "Özel Kod"), gizli("PKOD"), sabit("TESLIM", "", 0),
        sabit("KARGO", "", 0), acik("TESLIMEDILEN", "Teslim Edilen"), acik("KALAN", "Kalan Bakiye"), ikinciIdno,
        sabit("STOKHAR_NO", "", 0), sabit("ELDEKI", "Eldeki"), DurumKolonu(QStringLiteral("Durum"), 1),
        sabit("ALINANSIPARIS"), sabit("VERILENSIPARIS"),
    };
}

namespace {
TTabloTanimi tumTanimi()
{
    QVector<TGridKolon> k = BakiyeKolonlari();
    for (TGridKolon& c : k) {
        if (c.Alan == QLatin1String("FINISHKOD")) c.Baslik = QStringLiteral("FinishKod");
        if (c.Alan == QLatin1String("OEMNO")) c.Gorunur = true;
    }
    TGorunumAyarlari a = ListeGorunumu();
    a.KolonOtoGenislik = true;
    a.SatirYuksekligi = 0;   // the grid's default row height
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    return {.gridAdi = QStringLiteral("cxGrid1"),
            .kolonlar = k,
            .footer = {{QStringLiteral("VERILISTARIHI"), FooterTuru::Sayi},
                       {QStringLiteral("MIKTAR"), FooterTuru::Toplam},
                       {QStringLiteral("KALAN"), FooterTuru::Toplam}},
            .gorunum = a,
            .yazi = f};
}
} // namespace

Ttumsiparisler::Ttumsiparisler(QWidget* sahip, const TSonucBilgisi& b, std::unique_ptr<TSQLConnection> bagim, int sn)
    : TAyrintiPenceresi(sahip, QStringLiteral("tumsiparisler"), QStringLiteral("Sipariş Hareketleri"), tumTanimi()),
      bilgi(b), stokno(sn), bagim_(std::move(bagim))
{
    Ust()->hide();
}

void Ttumsiparisler::Getir()
{
    const int carino = bilgi.CARINO();
    DogrudanCalistir(*bagim_, [&](TServerMethods1Client& p) {
        if (const protocol::RowSet* rs = p.TumSiparislerVer(carino, stokno)) TabloDoldur(Tablo(), *rs);
    });
    Grid()->FooterHesapla();
}

void Ttumsiparisler::Goster()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect e = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    setGeometry(e.left() + 50, e.top() + 50, qMax(400, e.width() - 100), qMax(300, e.height() - 150));
}

void TumSiparisleriGoster(AnaBaglam& b, QWidget* sahip, int stokno)
{
    Ttumsiparisler w(sahip, *b.sbilgi, b.bagc->CloneConnection(), stokno);
    const int tip = b.sbilgi->MusteriTipi();
    if (tip == 1 || tip == 2) {
        w.Grid()->KolonGorunur(QStringLiteral("ELDEKI"), true);
        w.Grid()->KolonSunulan(QStringLiteral("ELDEKI"), true);
    }
    if (tip == 3) {
        w.Grid()->KolonGorunur(QStringLiteral("DURUM"), false);
        w.Grid()->KolonSunulan(QStringLiteral("DURUM"), false);
    }
    w.Getir();
    w.Goster();
    ModalGoster(w);
}

} // namespace mivo
