/*
 * Holds the running call's Yetki in a per-thread pointer: YetkiKapsami sets and then clears it,
 * cagriYetkisi reads it or a default empty Yetki, and cariIzni checks a customer number against a
 * Yetki's fields.
 */
#include "dealer/store/arayan.h"

namespace dealer {

namespace {
thread_local const Yetki* tlYetki = nullptr;
} // namespace

bool Yetki::cariIzni(Veritabani& db, qint64 carino) const
{
    if (carino <= 0) return false;
    if (hepsi) return true;   // a number no customer has finds nothing
    if (tip == 1)
        return satici > 0
            && db.hazir(QStringLiteral("SELECT id FROM cari WHERE id = ? AND satici_id = ?"), {carino, satici}).next();
    return carino == cari;
}

const Yetki& cagriYetkisi()
{
    static const Yetki bos;
    return tlYetki ? *tlYetki : bos;
}

YetkiKapsami::YetkiKapsami(const Yetki& y) { tlYetki = &y; }
YetkiKapsami::~YetkiKapsami() { tlYetki = nullptr; }

} // namespace dealer
