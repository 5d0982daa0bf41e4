#pragma once
// Password verifiers and call credentials, derived the same way on both sides.
// The server keeps only the verifier and a hash of the credential key; the client
// recomputes both from the typed password and the verifier the server returns.
#include <QByteArray>
#include <QString>

namespace protocol {

// What the login's boxes make of a typed user name or password: every letter in upper case by Unicode's
// rule, as QString::toUpper does (i and ı both become I, ş Ş, ö Ö). The login can type nothing else, so every
// path that stores a user name or a password (the request form, register-account, approve-request, the
// console's "Şifre Ver") stores this form; a lower-case letter stored would never match.
inline QString GirisHarfleri(const QString& s) { return s.toUpper(); }

inline constexpr int kSifreTuru = 20000;   // PBKDF2 rounds of a new verifier

// "pbkdf2-sha256$rounds$salt(base64)$key(base64)" for this password; a random salt when none is given.
QString DogrulayiciUret(const QString& sifre, QByteArray tuz = {}, int tur = kSifreTuru);
// The verifier of the typed password under the parameters of an existing verifier; empty when it is not one.
QString DogrulayiciHesapla(const QString& sifre, const QString& dogrulayici);
bool DogrulayiciMi(const QString& metin);
// The call credential's key (hex): derived from the password under another label, so the
// verifier alone cannot make it. Empty when the verifier is not one.
QByteArray KimlikAnahtari(const QString& sifre, const QString& dogrulayici);
// What the server stores of a credential key: SHA-256, hex.
QByteArray AnahtarOzeti(const QByteArray& anahtar);
// Comparison that takes the same time wherever the first difference is.
bool EsitMi(const QByteArray& a, const QByteArray& b);

QByteArray Pbkdf2Sha256(const QByteArray& sifre, const QByteArray& tuz, int tur, int uzunluk);

} // namespace protocol
