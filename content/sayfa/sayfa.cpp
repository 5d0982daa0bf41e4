// The module "mivo-sayfa": the card page's browser, Qt WebEngine's view. Loaded by the program
// only when the card tab first shows the page.
#include "content/gomulusayfa.h"

#include <QWebEngineView>

namespace {

class TSayfa final : public QWebEngineView, public mivo::GomuluSayfa {
public:
    TSayfa(QWidget* ebeveyn, std::function<void(bool)> yuklendi) : QWebEngineView(ebeveyn)
    {
        setObjectName(QStringLiteral("sitemGorunum"));
        if (yuklendi) connect(this, &QWebEngineView::loadFinished, this, std::move(yuklendi));
    }
    QWidget* Gorunum() override { return this; }
    void Ac(const QUrl& adres) override { load(adres); }
};

} // namespace

extern "C" Q_DECL_EXPORT mivo::GomuluSayfa* mivo_gomulu_sayfa(QWidget* ebeveyn, std::function<void(bool)> yuklendi)
{
    return new TSayfa(ebeveyn, std::move(yuklendi));
}
