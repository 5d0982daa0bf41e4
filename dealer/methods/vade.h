#pragma once
// A customer's balance by due date: what the due-date report shows, the representative's header
// and the order confirmation too.
#include "dealer/store/veritabani.h"

#include <QDate>

namespace dealer {

struct VadeDurumu {
    double bakiye = 0;     // debits − credits up to the date
    double gecen = 0;      // overdue: debits past their due date the credits have not paid
    double gelmemis = 0;   // not yet due, after the credits
};

// Debits fall due `vade` days after their date (the movement's own term, else the customer's);
// credits pay the overdue ones first.
VadeDurumu vadeDurumu(Veritabani& db, qint64 carino, int cariVadesi, const QDate& tarih);

} // namespace dealer
