#pragma once
// The rights of the call a worker thread is running, readable anywhere below the method that runs it
// (the stock lists and order lines leave out the dealer's columns for a customer).
#include "dealer/store/veritabani.h"

#include <QString>

namespace dealer {

struct Yetki {
    bool dogrulandi = false;    // a valid credential came with the request
    qint64 hesap = 0;
    QString bilgisayarid;
    int tip = 0;
    qint64 cari = 0, satici = 0;
    bool personel = false;      // sees costs and stock levels, sets prices and discounts
    bool hepsi = false;         // works for every customer

    bool cariIzni(Veritabani& db, qint64 carino) const;
};

// The rights of the call this worker thread is running (empty outside a call).
const Yetki& cagriYetkisi();

// Sets the running call's rights for its lifetime.
struct YetkiKapsami {
    explicit YetkiKapsami(const Yetki& y);
    ~YetkiKapsami();
};

} // namespace dealer
