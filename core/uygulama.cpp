/*
 * Qt's event dispatch, with an escaping exception handed to HataGoster and the event reported
 * unhandled.
 */
#include "uygulama.h"
#include "ortak.h"

namespace mivo {

bool TUygulama::notify(QObject* alici, QEvent* olay)
{
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        HataGoster(std::current_exception());
        return false;
    }
}

} // namespace mivo
