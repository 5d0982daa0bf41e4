#pragma once
// Shared utilities of every window: the connection check and table tests.
#include "server/baglanti.h"
#include "server/memtable.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace mivo {

// Close, then up to 11 opening attempts 500 ms apart; on the 11th failure and
// mesaj == 1 the connection error dialog. May be called on any thread; the
// dialog is always shown on the UI thread.
bool BaglantiKontrol(TSQLConnection& c, int mesaj);

extern const char* const kBaglantiHatasi;   // "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"
extern const char* const kCevapHatasi;      // an answer that could not be read
extern const char* const kOturumBitti;      // a refused credential: the session has ended, log in again
extern const char* const kHesapDurduruldu;  // the account was stopped: the description's inactive-account text

// Shows the connection error dialog on the UI thread (blocking the caller when it is a worker).
void BaglantiHatasiGoster();

// Runs f on the UI thread and waits for it (directly when already there).
void ArayuzdeCalistir(const std::function<void()>& f);
// Hands f to the UI thread without waiting; dropped when hedef is gone by then.
// Take the QPointer on the UI thread, before the worker starts.
void ArayuzeGonder(const QPointer<QObject>& hedef, std::function<void()> f);

// Waits between failed attempts; tests shorten it to keep suites quick.
void BaglantiBeklemesiAyarla(int ms);
// Hears every opening attempt (1-based) before it is made; tests count with it.
void BaglantiDenemeKancasi(std::function<void(int deneme)> f);

// Runs a user action; an error no handler caught goes to the application's
// default error report and the program goes on. A link to the server that broke
// (refused, reset, cut mid-answer, timed out) is told with the connection message.
// Within one action the connection message is shown once, and a check after a
// failed one gives up at once: the server has just proved unreachable.
void Korumali(const std::function<void()>& f);

// Shows an error that reached a handler of last resort (Korumali, a worker's
// completion, the application's event dispatch) and logs it on standard error.
void HataGoster(std::exception_ptr e);

// True inside a user action whose connection already failed.
bool EylemBaglantisizMi();

// "Class: message" of an error, as the plain error boxes show it.
QString HataMetni(const std::exception& e);
// What the user reads of an error: a broken link, an unreadable answer, a refused session and every
// server text that is not Turkish said in Turkish (their English details go to the log).
QString KullaniciMetni(const std::exception& e);

// A session the server refused (its credential no longer fits: a new password; the account stopped):
// HataGoster says so in Turkish, once, and then runs the handler the main window installs, which takes
// the user back to the login.
void OturumSonuIsleyicisiKur(std::function<void()> f);
bool OturumSonuMu(const std::exception& e);
void OturumSonuBildir(const std::exception& e);

bool TabloDoluMu(const TMemTable& t);
bool SeciliVarMi(TMemTable& t);

} // namespace mivo
