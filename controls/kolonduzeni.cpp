/*
 * Keeps every grid's column layout as one JSON object, keyed by grid name, inside a single file
 * whose path is set with KolonDuzeniDosyasiAyarla. Reading turns a missing, oversized or
 * unparsable file into an empty layout. Writing reads the whole file, replaces or removes one
 * grid's entry and rewrites it through QSaveFile.
 */
#include "kolonduzeni.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace mivo {

namespace {

QString& dosya()
{
    static QString d;
    return d;
}

QJsonObject tumu()
{
    QFile f(dosya());
    // An empty path or a file that cannot be opened reads as no layouts at all.
    if (dosya().isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    if (f.size() > 4 * 1024 * 1024) return {};   // not ours: a layout file is a few kilobytes
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll());
    // A parse failure or a top-level array both give an empty object.
    return d.isObject() ? d.object() : QJsonObject();
}

} // namespace

void KolonDuzeniDosyasiAyarla(const QString& yol) { dosya() = yol; }
QString KolonDuzeniDosyasi() { return dosya(); }

TKolonDuzeni KolonDuzeniOku(const QString& grid)
{
    TKolonDuzeni d;
    const QJsonObject o = tumu().value(grid).toObject();
    for (const QJsonValue& v : o.value(QLatin1String("sira")).toArray())
        if (v.isString()) d.Sira << v.toString();
    const QJsonObject g = o.value(QLatin1String("gorunur")).toObject();
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it.value().isBool()) d.Gorunur.insert(it.key(), it.value().toBool());
    const QJsonObject w = o.value(QLatin1String("genislik")).toObject();
    for (auto it = w.begin(); it != w.end(); ++it) {
        // The default of -1 makes values that are not numbers fall outside the accepted range of 0
        // to 5000, so they are dropped.
        const int n = it.value().toInt(-1);
        if (n >= 0 && n <= 5000) d.Genislik.insert(it.key(), n);
    }
    return d;
}

bool KolonDuzeniYaz(const QString& grid, const TKolonDuzeni& d)
{
    if (dosya().isEmpty()) return false;
    // Read, modify and write keep the other grids' entries. A broken file reads as empty, so it is
    // replaced by one holding only this grid.
    QJsonObject hepsi = tumu();
    if (d.Bos()) {
        hepsi.remove(grid);
    } else {
        QJsonObject o;
        // Empty parts are left out, so reading the entry back yields the same empty fields.
        if (!d.Sira.isEmpty()) o.insert(QLatin1String("sira"), QJsonArray::fromStringList(d.Sira));
        QJsonObject g, w;
        for (auto it = d.Gorunur.begin(); it != d.Gorunur.end(); ++it) g.insert(it.key(), it.value());
        for (auto it = d.Genislik.begin(); it != d.Genislik.end(); ++it) w.insert(it.key(), it.value());
        if (!g.isEmpty()) o.insert(QLatin1String("gorunur"), g);
        if (!w.isEmpty()) o.insert(QLatin1String("genislik"), w);
        hepsi.insert(grid, o);
    }
    // Written whole and renamed: a crash mid-write leaves the previous layout, never half a file.
    QSaveFile f(dosya());
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QJsonDocument(hepsi).toJson(QJsonDocument::Indented));
    return f.commit();
}

} // namespace mivo
