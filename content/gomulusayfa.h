#pragma once
// The card page's embedded browser. Qt WebEngine and the OpenGL it pulls in cost a session about
// 70 MB and a machine without GPU its drawing; most sessions never pay by card. So the browser lives
// in a module of its own ("mivo-sayfa"), loaded the first time the tab shows it.
#include <QUrl>
#include <functional>

class QWidget;

namespace mivo {

class GomuluSayfa {
public:
    // The page's widget; its parent owns it (and this with it).
    virtual QWidget* Gorunum() = 0;
    virtual void Ac(const QUrl& adres) = 0;

protected:
    virtual ~GomuluSayfa() = default;
};

// What the module exports: a page under ebeveyn that reports each load's outcome.
using GomuluSayfaYapici = GomuluSayfa* (*)(QWidget* ebeveyn, std::function<void(bool)> yuklendi);
#define MIVO_SAYFA_YAPICI "mivo_gomulu_sayfa"

// Loads the module on the first call; null when this build has none or it cannot be loaded
// (the reason goes to the log), and the caller takes the browser outside.
GomuluSayfa* GomuluSayfaOlustur(QWidget* ebeveyn, std::function<void(bool)> yuklendi);

// True when this build comes with the module.
bool GomuluSayfaModuluVar();

} // namespace mivo
