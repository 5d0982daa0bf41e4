/*
 * Loads Qt's Turkish qtbase catalogue from Qt's translations folder and installs it for the whole
 * application.
 */
#include "ceviri.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mivo {

bool QtCevirileriniYukle()
{
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator was parented to the application, so it is deleted here to avoid keeping
        // an unused one.
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

} // namespace mivo
