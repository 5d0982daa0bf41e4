#pragma once
// The "Sanal Pos" tab: every showing reads the customer's balance and opens the dealer's
// card-payment page for it: inside the tab when the program was built with Qt WebEngine,
// otherwise in Chromium or Chrome (maximised), otherwise in the desktop's default browser.
#include "core/anabaglam.h"

#include <QWidget>

class QLabel;
#include <functional>

namespace mivo {

class TsTabSheet;
class GomuluSayfa;

extern const char* const kOdemeSayfasiYok;   // the page could not be reached (in the tab, in place of the page)

// The payment page's address: the fixed path and query keys, each value percent-encoded,
// so a firm name with blanks, "&", "#" or Turkish letters arrives as it was written.
QString SanalPosAdresi(const QString& sema, const QString& webHost, int carino, const QString& firma,
                       const QString& bakiye);

class TSanalPosSekmesi : public QWidget {
    Q_OBJECT
public:
    TSanalPosSekmesi(AnaBaglam& b, TsTabSheet* sanalkart, QWidget* parent = nullptr);

    void sanalkartShow();
    QString CariDurumAl();   // empty when it cannot be read

    // Makes the stock list the active tab (the assembler sets it).
    std::function<void()> StokListesineDon;

    // True when this build embeds the page (its browser module, loaded on the first showing).
    static bool GomuluTarayiciVar();
    // The embedded browser is used when the build has one and this is set (tests of the other ways clear it).
    bool gomuluTarayici = true;
    // The page inside the tab (null until the first embedded showing, or without Qt WebEngine).
    QWidget* Tarayici() const;
    // The Turkish text shown in the tab when the page cannot be reached (null before the first embedded showing).
    QLabel* Hata() const { return hata_; }

private:
    bool GomuluSayfaAc(const QString& adres);   // false when the module cannot be loaded

    AnaBaglam& b_;
    GomuluSayfa* sayfa_ = nullptr;
    QLabel* hata_ = nullptr;
};

} // namespace mivo
