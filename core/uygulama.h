#pragma once
// The application object of the program. An exception that leaves an event handler
// would end the process inside Qt's dispatch; here it is caught at the last moment,
// shown in the error box, logged on standard error, and the program goes on.
#include <QApplication>

namespace mivo {

class TUygulama : public QApplication {
    Q_OBJECT
public:
    TUygulama(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* alici, QEvent* olay) override;
};

} // namespace mivo
