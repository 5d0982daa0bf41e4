#pragma once
// The lists of the unit mobilstokunit as the server writes them (see NESNELER.md).
#include "protocol/mobilstokunit.h"
#include "protocol/nesnejson.h"

#include <QVector>

namespace dealer {

// The records are the protocol's own, the ones the client reads.
using mivo::TAcilisEkran;
using mivo::TMobilCariBilgisi;
using mivo::TMobilSepet;
using mivo::TMobilStok;

// A list in the object form: {"type": list class, "id": 1, "fields": {alan: [elements]}},
// the elements numbered 2, 3, … within the value.
template <class R>
QByteArray ListeJson(const char* tur, const char* alan, const QVector<R>& ogeler)
{
    QByteArray out;
    protocol::JsonWriter w(out);
    w.raw("{\"type\":"); w.string(tur);
    w.raw(",\"id\":1,\"fields\":{");
    w.key(alan);
    w.ch('[');
    for (int i = 0; i < ogeler.size(); ++i) {
        if (i) w.ch(',');
        mivo::NesneYaz(w, ogeler[i], i + 2);
    }
    w.raw("]}}");
    return out;
}

} // namespace dealer
