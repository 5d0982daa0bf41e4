/*
 * Builds the order-movements window and its modal display. Its columns start from BakiyeKolonlari,
 * with the FINISHKOD caption changed and OEMNO made visible. TumSiparisleriGoster creates the
 * window on a cloned connection that the window owns, applies the column rules of the customer
 * type, loads the rows, sizes the window and shows it modally; the window and its connection are
 * destroyed when the function returns.
 */
#include "tumsiparisler.h"
#include "bakiyeler.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "controls/skin.h"

#include <QGuiApplication>
#include <QScreen>

namespace mivo {

namespace {
TTabloTanimi tumTanimi()
{
    // A copy of the balance columns; only the two fields matched below change.
    QVector<TGridKolon> k = BakiyeKolonlari();
    for (TGridKolon& c : k) {
        if (c.Alan == QLatin1String("FINISHKOD")) c.Baslik = QStringLiteral("FinishKod");
        if (c.Alan == QLatin1String("OEMNO")) c.Gorunur = true;
    }
    TGorunumAyarlari a = ListeGorunumu();
    a.KolonOtoGenislik = true;
    a.SatirYuksekligi = 0;   // the grid's default row height
    const QFont f = PikselYazi("Tahoma", 13);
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
    // Runs on the window's own connection. When the server returns no row set, the table keeps
    // what it had, and the footer is recomputed either way.
    DogrudanCalistir(*bagim_, [&](TServerMethods1Client& p) {
        if (const protocol::RowSet* rs = p.TumSiparislerVer(carino, stokno)) TabloDoldur(Tablo(), *rs);
    });
    Grid()->FooterHesapla();
}

void Ttumsiparisler::Goster()
{
    // The same placement as the order detail window: 50 in from the top left, 100 narrower and 150
    // shorter than the available area, at least 400 by 300.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect e = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    setGeometry(e.left() + 50, e.top() + 50, qMax(400, e.width() - 100), qMax(300, e.height() - 150));
}

void TumSiparisleriGoster(AnaBaglam& b, QWidget* sahip, int stokno)
{
    // The clone moves into the window, which frees it with itself at the end of this function.
    Ttumsiparisler w(sahip, *b.sbilgi, b.bagc->CloneConnection(), stokno);
    const int tip = b.sbilgi->MusteriTipi();
    // Types 1 and 2 gain the ELDEKI column and type 3 loses DURUM; other types keep the defaults.
    if (tip == 1 || tip == 2) {
        w.Grid()->KolonGorunur(QStringLiteral("ELDEKI"), true);
        w.Grid()->KolonSunulan(QStringLiteral("ELDEKI"), true);
    }
    if (tip == 3) {
        w.Grid()->KolonGorunur(QStringLiteral("DURUM"), false);
        w.Grid()->KolonSunulan(QStringLiteral("DURUM"), false);
    }
    // The column rules are applied before the load, and the size is set before the modal display.
    w.Getir();
    w.Goster();
    ModalGoster(w);
}

} // namespace mivo
