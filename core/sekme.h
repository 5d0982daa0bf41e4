#pragma once
// A tab of the work area that loads one table in the background. It owns the table,
// the grid, the busy indicator and the task; a concrete tab declares its columns, its
// remote call and what its completion adds. The base does everything in between:
// busy animation, detach, clone, check, call, load, amount format, reattach, badge
// and the connection-failure message.
#include "core/anabaglam.h"
#include "core/gorev.h"
#include "controls/grid.h"
#include "controls/mesgul.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace mivo {

class TsTabSheet;
class TServerMethods1Client;

// Fills a table from a row set by the loading rule, with the amount format when asked;
// notifications to bound controls are off meanwhile.
void TabloDoldur(TMemTable& t, const protocol::RowSet& rs, bool tutarFormatla = true);

// What a tab's grid looks like.
struct TTabloTanimi {
    QString gridAdi;                          // object name of the grid
    QVector<TGridKolon> kolonlar;
    QVector<TFooterOgesi> footer;
    TGorunumAyarlari gorunum = ListeGorunumu();
    QFont yazi;                               // the grid's font
    QString mesgulAdi;                        // object name of the busy indicator
    bool rozet = true;                        // the tab's badge follows the row count
    bool tutarFormatla = true;                // "#,###,##0.00" on the double columns after a load
};

// A grid as the declaration says, bound to tablo.
void GridKur(TGridView& g, const TTabloTanimi& t, TMemTable& tablo);

class TTabloSekmesi : public QWidget {
    Q_OBJECT
public:
    TTabloSekmesi(AnaBaglam& b, const TTabloTanimi& t, QWidget* parent = nullptr);
    ~TTabloSekmesi() override;

    TMemTable& Tablo() { return tablo_; }
    TGridView* Grid() const { return grid_; }
    TMesgulGosterge* Mesgul() const { return mesgul_; }   // the assembler places it
    TsTabSheet* Sekme() const { return sekme_; }
    void SekmeBagla(TsTabSheet* s) { sekme_ = s; }        // the sheet whose badge this tab keeps
    bool Yukleniyor() const { return gorev_.Bekliyor(); }

    // The remote call of one load; runs on a worker with its own client, so it reads only what it captured.
    using Cagri = std::function<protocol::RowSet*(TServerMethods1Client& p)>;
    // Worker-side work on the loaded table before the amount format (a running balance ...);
    // like the call, it reads only what it captured.
    using Isleme = std::function<void(TMemTable& t)>;
    // Starts a background load; false (ignored) while one is pending.
    bool Yukle(Cagri cagri, Isleme isle = {});

    // A load on the UI thread, on a clone of bagc with the check's message: for the few
    // tables the user waits for (the basket). False when the check failed.
    bool OnPlandaYukle(const Cagri& cagri);

    // A copy of the session record for a call (made on the UI thread).
    std::shared_ptr<TSonucBilgisi> SbKopyasi() const;

signals:
    void Yuklendi(bool hata);

protected:
    // Hooks of a concrete tab, in the order they run.
    virtual QWidget* Kilitlenen() { return grid_; }     // disabled while loading
    virtual void YuklemeOncesi() {}                      // UI thread, after the grid is detached
    virtual void YuklemeSonrasi(bool hata) {}            // UI thread, after reattach, before the failure message
    // In YuklemeSonrasi: the rows of this load arrived (false after a failure or a broken call,
    // which reports hata false).
    bool SatirlarGeldi() const { return geldi_; }

    AnaBaglam& b_;

private:
    TTabloTanimi tanim_;
    TMemTable tablo_;
    TGridView* grid_;
    QPointer<TMesgulGosterge> mesgul_;   // may live in another window's tool bar
    TsTabSheet* sekme_ = nullptr;
    bool geldi_ = false;
    ArkaPlanGorevi gorev_;   // after the table: destroyed (and waited for) first
};

} // namespace mivo
