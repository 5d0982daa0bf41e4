/*
 * Answers dialogs for tests without showing them. Each request is recorded, then answered by the
 * rule, then by the queue, then by the default button. Modal windows go to a handler found by
 * object name or class name, or else run for real.
 */
#include "senaryo.h"

namespace mivotest {

int Senaryo::goster(const mivo::DiyalogIstegi& istek)
{
    gorulen.push_back(istek);
    if (kural) {
        const int r = kural(istek);
        if (r >= 0) return r;
    }
    if (!cevaplar.isEmpty()) return cevaplar.takeFirst();
    return mivo::ModalSonuc(istek.varsayilan);
}

int Senaryo::modal(QDialog& d)
{
    QString sinif = QString::fromLatin1(d.metaObject()->className());
    // Keeps the text after the last colon, so a namespaced class is both recorded and looked up by
    // its bare name.
    sinif = sinif.mid(sinif.lastIndexOf(QLatin1Char(':')) + 1);
    acilanPencereler << sinif;
    auto f = pencereler.value(d.objectName());
    if (!f) f = pencereler.value(sinif);
    return f ? f(d) : d.exec();
}

QStringList Senaryo::metinler() const
{
    QStringList l;
    for (const auto& g : gorulen) l << g.metin;
    return l;
}

SenaryoKur::SenaryoKur() : s(std::make_shared<Senaryo>()) { mivo::DiyalogServisiKur(s); }
SenaryoKur::~SenaryoKur() { mivo::DiyalogServisiKur(nullptr); }

} // namespace mivotest
