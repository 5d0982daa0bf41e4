#pragma once
// A widget or action given the object name tests, the column layout store and style sheets find it by.
#include <QLatin1String>
#include <QString>

namespace mivo {

template <class T> T* Adli(const char* ad, T* nesne)
{
    nesne->setObjectName(QLatin1String(ad));
    return nesne;
}

} // namespace mivo
