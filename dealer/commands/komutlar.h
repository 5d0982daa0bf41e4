#pragma once
// Operator commands of mivo-server ("mivo-server NAME args…"). Each command is described once: its
// options and positional values, from which both its --help and the strict reading of its command line
// come. A command line the description does not allow is refused before the command runs.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace dealer {

struct VeritabaniAyari;

// What an option or a positional value holds.
enum class SecenekTuru {
    Bayrak,    // an option without a value
    Metin,     // any text
    Tamsayi,   // a whole number that fits an int
    Secim,     // one of the texts in deger, separated by '|'
};

struct Secenek {
    const char* ad;                   // "--type"; for a positional value its placeholder ("N", "KIND")
    SecenekTuru tur = SecenekTuru::Metin;
    const char* deger = "";           // the value's placeholder ("ID"); for Secim the choices ("0|1")
    bool gerekli = false;
    const char* aciklama = "";
};

struct KomutTanimi {
    const char* ad;
    const char* ne;                   // what the command does, one line
    std::vector<Secenek> konumlar;    // positional values, in order, all required
    std::vector<Secenek> secenekler;
};

// A command line as its description reads it; every value is checked for its kind already.
class Okunan {
public:
    bool var(const char* ad) const { return degerler_.contains(QLatin1String(ad)); }
    QString metin(const char* ad, const QString& vars = {}) const { return degerler_.value(QLatin1String(ad), vars); }
    qint64 tam(const char* ad, qint64 vars = 0) const;
    QString konum(int i) const { return konumlar_.value(i); }
    qint64 konumTam(int i) const { return konumlar_.value(i).toLongLong(); }

private:
    friend bool komutSatiriniOku(const KomutTanimi&, const QStringList&, Okunan&, QString&);
    QHash<QString, QString> degerler_;
    QStringList konumlar_;
};

// Reads args (what follows the command's name) by the description; false with a one-line reason for an
// unknown or repeated option, a missing value, a value of the wrong kind, a missing or extra positional value.
bool komutSatiriniOku(const KomutTanimi& t, const QStringList& args, Okunan& o, QString& hata);
// "--computer ID --user NAME [--active 0|1]": the command's line for the usage text.
QString komutSatiri(const KomutTanimi& t);

using Komut = std::function<int(const VeritabaniAyari& vt, const Okunan& o)>;
struct KomutBilgisi {
    KomutTanimi tanim;
    Komut f;
};
std::map<QString, KomutBilgisi>& komutlar();
// Reads the named command's line before anything is opened: -1 when the command may run (o holds the
// line); otherwise the exit code, after printing its --help (0) or the one-line reason it is refused (2).
int komutHazirla(const QString& ad, const QStringList& args, Okunan& o);
int komutCalistir(const QString& ad, const VeritabaniAyari& vt, const Okunan& o);
// The --files folder given with the command (empty when none), for the commands that publish.
QString& komutDosyaKlasoru();
struct KomutKaydi {
    KomutKaydi(KomutTanimi t, Komut f);
};

} // namespace dealer
