#pragma once
// Accounts and the outbox's requests: what the operator commands and the dealer's console both do.
#include "dealer/store/veritabani.h"

#include <QString>

namespace dealer {

enum class HesapSonucu {
    Tamam,
    BilinmeyenCari,      // no customer with that code
    TemsilciYok,         // a type 1 account's customer has no representative
    IstekYok,            // no such request in the outbox
    IstekIslendi,        // the request is already done
    KayitIstegiDegil,    // names no computer, user name or password
};

struct HesapIstegi {
    QString bilgisayar, kullanici;
    SifreKaydi sifre;          // the verifier and credential hash the account stores
    QString gidenSifresi;      // set when it came from an outbox request ("verifier hash")
    int tip = 3;
    QString cariKod;           // empty only for type 2
    int aktif = 1, versiyon = 5;
};

// Makes the account, or replaces the one of the same computer (a new password, new rights).
HesapSonucu hesapKaydet(Veritabani& db, const HesapIstegi& h, qint64* hesapNo = nullptr);
// An outbox registration or password request made into the account it asks for.
// bilgisayar (optional) receives the computer the request names.
HesapSonucu istekOnayla(Veritabani& db, qint64 istek, const QString& cariKod, int tip, QString* bilgisayar = nullptr);
// Marks a request or message done without acting on it; false when there is none.
bool istekKapat(Veritabani& db, qint64 istek);
// Lets the account log in or stops it; false when there is no account of that computer.
bool hesapAktifAyarla(Veritabani& db, const QString& bilgisayar, bool aktif);
// The account of a computer as the operator reads it ("account 5, computer PC-1: user DEMO, type 3, passive,
// customer DEMO, version 5"); empty when there is none.
QString hesapDurumu(Veritabani& db, const QString& bilgisayar);
// A new password for an existing account; false when there is none.
bool hesapSifreAyarla(Veritabani& db, const QString& bilgisayar, const QString& sifre);

} // namespace dealer
