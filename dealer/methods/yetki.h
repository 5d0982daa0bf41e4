#pragma once
// Who is calling: the account behind a request's credential, and what it may do.
// Everything here comes from the server's records, never from what the client claims.
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "dealer/store/arayan.h"
#include "dealer/store/veritabani.h"

#include <QString>

namespace dealer {

// The caller's address, set by the connection's worker for the log and the guessing delay.
// A login: the computer's record was asked for (girisBasladi, before any credential), and the first
// call with its credential after that, within ten minutes, completes it (girisTamamlandiMi says so once).
// Held in memory only, so a flood of record requests writes nothing.
void girisBasladi(const QString& bilgisayarid);
bool girisTamamlandiMi(const QString& bilgisayarid);

void istekAdresiAyarla(const QString& adres);
const QString& istekAdresi();


// Checks the credential and, for a valid one, puts the caller's rights in place of the client's claims
// among the parameters, by each parameter's role in the catalogue. Returns the refusal reason, or empty when the call may run.
QString yetkiKur(const protocol::MethodSpec& tanim, const protocol::Kimlik& k, QVector<protocol::Value>& params,
                 Veritabani& db, Yetki& y);

// Many failed credentials or unknown computers from one address slow that address down.
void basarisizlikBekle(const QString& neden);
// How many workers may wait on failures at once (the server sets a quarter of its pool).
void basarisizBekleyenSiniri(int n);
// True once after a request whose connection must be closed without an answer.
bool istekKesilsinMi();

} // namespace dealer
