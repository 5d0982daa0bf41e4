/*
 * Builds and reads the "pbkdf2-sha256$rounds$salt$key" verifier strings and the call-credential
 * keys, all derived with one PBKDF2-HMAC-SHA256 routine. A verifier is re-derived from a typed
 * password by parsing the stored one for its salt and rounds and producing the same string form
 * again. Verifier keys and credential keys come from the same password and salt but from different
 * label prefixes on the salt, so they never coincide.
 */
#include "sifre.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace protocol {

namespace {

struct Parca {
    int tur = 0;
    QByteArray tuz;
};

// Accepts exactly four '$'-separated parts with the scheme name first. The rounds must parse and
// lie in 1000..10000000, and the salt must decode to at least one byte. The fourth part, the key,
// is not examined here.
bool coz(const QString& d, Parca& p)
{
    const QStringList s = d.split(QLatin1Char('$'));
    if (s.size() != 4 || s[0] != QLatin1String("pbkdf2-sha256")) return false;
    bool ok = false;
    p.tur = s[1].toInt(&ok);
    if (!ok || p.tur < 1000 || p.tur > 10000000) return false;
    p.tuz = QByteArray::fromBase64(s[2].toLatin1());
    return !p.tuz.isEmpty();
}

QByteArray anahtar(const QString& sifre, const QByteArray& tuz, int tur, const char* etiket)
{
    // The salt becomes "label:" plus the raw salt bytes, so "dogrulayici" and "kimlik" give
    // unrelated 32-byte keys for one password.
    return Pbkdf2Sha256(sifre.toUtf8(), QByteArray(etiket) + ':' + tuz, tur, 32);
}

} // namespace

QByteArray Pbkdf2Sha256(const QByteArray& sifre, const QByteArray& tuz, int tur, int uzunluk)
{
    QByteArray sonuc;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, sifre);
    // Each pass makes one 32-byte SHA-256 block. For uzunluk 32 one pass runs; for 40 two run and
    // left() keeps 40 bytes. An uzunluk of zero or less runs none and gives an empty result.
    for (quint32 blok = 1; sonuc.size() < uzunluk; ++blok) {
        QByteArray b = tuz;
        // The block number is appended to the salt as four big-endian bytes.
        b.append(char(blok >> 24)).append(char(blok >> 16)).append(char(blok >> 8)).append(char(blok));
        mac.reset();
        mac.addData(b);
        QByteArray u = mac.result(), t = u;
        // With tur 1 this loop is skipped and the block is the first HMAC alone. reset() clears
        // the data but keeps the password as the key.
        for (int i = 1; i < tur; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        sonuc += t;
    }
    return sonuc.left(uzunluk);
}

QString DogrulayiciUret(const QString& sifre, QByteArray tuz, int tur)
{
    // An empty salt is replaced by 16 bytes from the system generator. A given salt is used as is,
    // which is how DogrulayiciHesapla reproduces a stored verifier.
    if (tuz.isEmpty()) {
        tuz.resize(16);
        for (auto& c : tuz) c = char(QRandomGenerator::system()->bounded(256));
    }
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(tur)
        .arg(QString::fromLatin1(tuz.toBase64()), QString::fromLatin1(anahtar(sifre, tuz, tur, "dogrulayici").toBase64()));
}

bool DogrulayiciMi(const QString& metin)
{
    Parca p;
    return coz(metin, p);
}

QString DogrulayiciHesapla(const QString& sifre, const QString& dogrulayici)
{
    Parca p;
    if (!coz(dogrulayici, p)) return {};
    return DogrulayiciUret(sifre, p.tuz, p.tur);
}

QByteArray KimlikAnahtari(const QString& sifre, const QString& dogrulayici)
{
    Parca p;
    if (!coz(dogrulayici, p)) return {};
    return anahtar(sifre, p.tuz, p.tur, "kimlik").toHex();
}

QByteArray AnahtarOzeti(const QByteArray& a) { return QCryptographicHash::hash(a, QCryptographicHash::Sha256).toHex(); }

bool EsitMi(const QByteArray& a, const QByteArray& b)
{
    // Differing sizes return at once. For equal sizes every byte pair is XORed into f with no
    // early exit.
    if (a.size() != b.size()) return false;
    unsigned char f = 0;
    for (int i = 0; i < a.size(); ++i) f |= static_cast<unsigned char>(a[i] ^ b[i]);
    return f == 0;
}

} // namespace protocol
