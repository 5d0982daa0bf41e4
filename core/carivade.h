#pragma once
// A customer's overdue balance as the due-date report computes it: in a representative's header,
// in the order confirmation, on the account statement.
#include <QString>

namespace mivo {

class TServerMethods1Client;

struct CariVade {
    bool var = false;      // the server answered for this customer
    int vade = 0;          // payment term in days
    double bakiye = 0, gecen = 0, limit = 0;   // limit 0: none

    bool Gecikmis() const { return var && gecen >= 0.005; }
    bool LimitAsildi() const { return Gecikmis() && limit > 0 && gecen > limit; }
    // "Vadesi Geçen: 1.234,56 TL  Vade: 30 gün" in the user's number format.
    QString Metin() const;
    // The question before sending an order for a customer over his limit.
    QString LimitSorusu() const;
};

CariVade CariVadeAl(TServerMethods1Client& p, int carino);

} // namespace mivo
