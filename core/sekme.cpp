/*
 * Runs a tab's table load in three stages handed to gorev_: preparation on the UI thread, a worker
 * stage on a cloned connection, and completion on the UI thread. The worker reaches the tab only
 * through captured copies and the table pointer, so nothing on the UI side may touch tablo_ while
 * the grid is detached. The shared geldi and onceki values carry what the worker saw over to the
 * completion, which uses them to decide the badge. OnPlandaYukle does the same fill synchronously
 * on the UI thread.
 */
#include "sekme.h"
#include "cagri.h"
#include "mesajkutusu.h"
#include "ortak.h"
#include "controls/mesgul.h"
#include "controls/sayfakontrol.h"

#include <QVBoxLayout>

namespace mivo {

void TabloDoldur(TMemTable& t, const protocol::RowSet& rs, bool tutarFormatla)
{
    t.DisableControls();
    // The guard re-enables controls even when RowSetYukle throws, so a failed fill never leaves
    // bound controls silenced.
    struct Ac { TMemTable& t; ~Ac() { t.EnableControls(); } } ac{t};
    RowSetYukle(t, rs);
    if (tutarFormatla) TutarFormatla(t);
}

void GridKur(TGridView& g, const TTabloTanimi& t, TMemTable& tablo)
{
    g.setObjectName(t.gridAdi);
    g.setFont(t.yazi);
    g.KolonlarTanimla(t.kolonlar);
    g.Ayarla(t.gorunum);
    g.FooterOgeleri(t.footer);
    g.SetTable(&tablo);
}

TTabloSekmesi::TTabloSekmesi(AnaBaglam& b, const TTabloTanimi& t, QWidget* parent)
    : QWidget(parent), b_(b), tanim_(t), grid_(new TGridView), mesgul_(new TMesgulGosterge)
{
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    GridKur(*grid_, t, tablo_);
    d->addWidget(grid_, 1);
    mesgul_->setObjectName(t.mesgulAdi);
}

TTabloSekmesi::~TTabloSekmesi()
{
    // The grid reads the table: it goes before the table does.
    delete grid_;
    delete mesgul_;
}

std::shared_ptr<TSonucBilgisi> TTabloSekmesi::SbKopyasi() const
{
    auto k = std::make_shared<TSonucBilgisi>();
    k->Kopyala(*b_.sbilgi);
    return k;
}

bool TTabloSekmesi::Yukle(Cagri cagri, Isleme isle)
{
    // Each load gets its own clone, captured by shared pointer in the worker lambda, so the
    // connection lives as long as the worker needs it.
    std::shared_ptr<TSQLConnection> klon(b_.bagc->CloneConnection().release());
    TMemTable* tablo = &tablo_;
    const bool formatla = tanim_.tutarFormatla;
    // Rows arrived: only then does the badge follow the table (a failure keeps the count it showed).
    auto geldi = std::make_shared<std::atomic<bool>>(false);
    auto onceki = std::make_shared<int>(0);   // rows shown before the load
    return gorev_.Baslat(
        [this, onceki] {
            *onceki = tablo_.RecordCount();
            mesgul_->Baslat();
            Kilitlenen()->setEnabled(false);
            grid_->DataSourceAyir();
            grid_->BeginUpdate();
            YuklemeOncesi();
        },
        [klon, tablo, formatla, geldi, cagri = std::move(cagri), isle = std::move(isle)](const std::atomic<bool>&) {
            const bool acik = KlondaCalistir(*klon, [&](TServerMethods1Client& p) {
                const protocol::RowSet* rs = cagri(p);
                // A null row set leaves geldi false while the check still succeeded, so the
                // completion sees hata false with no rows arrived.
                if (!rs) return;
                if (!isle) {
                    TabloDoldur(*tablo, *rs, formatla);
                } else {
                    TabloDoldur(*tablo, *rs, false);
                    isle(*tablo);
                    if (formatla) TutarFormatla(*tablo);
                }
                *geldi = true;
            }, 0);
            return acik ? Yukleme::Tamam : Yukleme::Hata;
        },
        [this, geldi, onceki](bool hata) {
            grid_->DataSourceBagla();
            grid_->EndUpdate();
            Kilitlenen()->setEnabled(true);
            mesgul_->Durdur();
            geldi_ = *geldi;
            YuklemeSonrasi(hata);
            if (hata) MesajKutusu(QString::fromUtf8(kBaglantiHatasi), mtError, {mbOK}, mbOK);
            // The badge follows the rows that arrived; a failure keeps the count it showed unless
            // the rows it counted are gone (a list emptied on failure, a load that broke midway).
            if (tanim_.rozet && sekme_ && ((!hata && *geldi) || tablo_.RecordCount() != *onceki))
                sekme_->SetBagTag(tablo_.RecordCount());
            grid_->FooterHesapla();
            grid_->SayiKolonlariniSigdir();
            emit Yuklendi(hata);
        });
}

bool TTabloSekmesi::OnPlandaYukle(const Cagri& cagri)
{
    const bool formatla = tanim_.tutarFormatla;
    bool geldi = false;
    if (mesgul_) mesgul_->Baslat();
    // The indicator is held by QPointer because it may be destroyed while the call runs; the guard
    // stops it on every exit, early returns included.
    struct Dur { QPointer<TMesgulGosterge> m; ~Dur() { if (m) m->Durdur(); } } dur{mesgul_};
    const bool acik = KlondaCalistir(*b_.bagc, [&](TServerMethods1Client& p) {
        if (const protocol::RowSet* rs = cagri(p)) {
            TabloDoldur(tablo_, *rs, formatla);
            geldi = true;
        }
    });
    if (!acik) return false;
    if (tanim_.rozet && sekme_ && geldi) sekme_->SetBagTag(tablo_.RecordCount());
    grid_->FooterHesapla();
    grid_->SayiKolonlariniSigdir();
    return true;
}

} // namespace mivo
