/*
 * Parses pasted or loaded text into quick-order lines, each a code with an optional quantity.
 * HizliSatirlariCoz splits the text into lines, skips blank ones and counts unreadable ones, picks
 * one separator for the whole list with ayracBul, and lets a single line fall back to another
 * separator or to blanks. A header on the first kept line fixes the code and quantity columns.
 * Without one, the code is the first non-empty field and the quantity is the first later field
 * that SayiCoz can read. Problems are written to the line's Hata instead of dropping the line.
 */
#include "hizlisatir.h"
#include "protocol/katla.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace mivo {

namespace {

constexpr int kAzamiSatirUzunlugu = 1000;
constexpr int kAzamiKodUzunlugu = 100;

// A line is unreadable when it is over 1000 characters or holds any control character other than
// tab, DEL, U+FFFD, a noncharacter or a surrogate.
bool okunamaz(const QString& s)
{
    if (s.size() > kAzamiSatirUzunlugu) return true;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\t') continue;
        if (u < 0x20 || u == 0x7F || u == 0xFFFD || c.isNonCharacter() || c.category() == QChar::Other_Control
            || c.isSurrogate())
            return true;
    }
    return false;
}

// Lower case without the Turkish letters' marks, for comparing header names.
QString sade(const QString& s)
{
    QString r;
    for (QChar c : s.trimmed()) {
        // A zero from DuzHarf keeps the character itself, lowercased.
        const char32_t d = DuzHarf(c.unicode(), Harfler::Turkce);
        r += d ? QChar(char16_t(d)).toLower() : c.toLower();
    }
    return r;
}

bool kelimeVar(const QString& alan, std::initializer_list<const char*> kokler)
{
    // Only a-z runs count as words, so digits and punctuation split words, and each root matches a
    // word's start. For example, "Ürün Kodu" gives "urun" and "kodu", which match "urun" and
    // "kod".
    const QStringList k = sade(alan).split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts);
    for (const QString& w : k)
        for (const char* kok : kokler)
            if (w.startsWith(QLatin1String(kok))) return true;
    return false;
}

bool kodBasligi(const QString& a)
{
    return kelimeVar(a, {"kod", "barkod", "oem", "parca", "part", "code", "urun", "malzeme", "stok", "ref", "sku", "ean"});
}
bool miktarBasligi(const QString& a) { return kelimeVar(a, {"miktar", "adet", "qty", "quantity", "sayi", "amount"}); }

bool rakamVar(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// A header names columns: no field holds a digit, and one names a code or a quantity.
bool baslikMi(const QStringList& alanlar)
{
    bool ad = false;
    for (const QString& a : alanlar) {
        // One digit anywhere rules the whole line out as a header, so "Kod 1" is read as data.
        if (rakamVar(a)) return false;
        ad |= kodBasligi(a) || miktarBasligi(a);
    }
    return ad;
}

// A blank-separated line whose last word is a number with a decimal comma ("ABC 2,5"):
// its comma is no field separator.
bool boslukluOndalik(const QString& s)
{
    // "ABC 2,5" matches. "A,B 2,5" does not, because a comma comes before the last word.
    static const QRegularExpression r(QStringLiteral("^[^,]*\\S\\s+[0-9.]+,[0-9]+\\s*$"));
    return r.match(s).hasMatch();
}

bool ayracDisindaVar(const QString& s, QChar ayrac)
{
    bool tirnak = false;
    for (QChar c : s) {
        // A doubled quote toggles twice and leaves the state as it was.
        if (c == QLatin1Char('"')) tirnak = !tirnak;
        else if (c == ayrac && !tirnak) return true;
    }
    return false;
}

// The separator the list uses: the one most of its lines hold, tab before semicolon
// before comma; blanks when none does.
QChar ayracBul(const QStringList& satirlar)
{
    int n = 0, sekme = 0, noktaliVirgul = 0, virgul = 0;
    for (const QString& s : satirlar) {
        // Only the first 200 kept lines are sampled.
        if (n >= 200) break;
        ++n;
        if (s.contains(QLatin1Char('\t'))) ++sekme;
        if (ayracDisindaVar(s, QLatin1Char(';'))) ++noktaliVirgul;
        if (ayracDisindaVar(s, QLatin1Char(',')) && !boslukluOndalik(s)) ++virgul;
    }
    if (n == 0) return QLatin1Char(' ');
    // At least half the sampled lines must hold the mark. With 10 lines, 5 holding a tab is
    // enough, and tab wins even when semicolons also reach half.
    if (sekme * 2 >= n) return QLatin1Char('\t');
    if (noktaliVirgul * 2 >= n) return QLatin1Char(';');
    if (virgul * 2 >= n) return QLatin1Char(',');
    return QLatin1Char(' ');
}

void miktarYaz(THizliSatir& s, const QString& metin)
{
    // A blank quantity leaves Miktar untouched and sets no error.
    if (metin.trimmed().isEmpty()) return;
    if (const auto m = MiktarCoz(metin)) s.Miktar = *m;
    else s.Hata = QStringLiteral("Geçersiz miktar");
}

} // namespace

std::optional<double> SayiCoz(const QString& metin)
{
    QString s = metin.trimmed();
    s.remove(QChar(0x00A0));
    s.remove(QChar(0x202F));
    // A digit must come first, so ".5" and "" are rejected, as is anything over 30 characters.
    static const QRegularExpression bicim(QStringLiteral("^[+-]?[0-9][0-9.,]*$"));
    if (s.isEmpty() || s.size() > 30 || !bicim.match(s).hasMatch()) return std::nullopt;
    const int nokta = s.count(QLatin1Char('.')), virgul = s.count(QLatin1Char(','));
    static const QRegularExpression binlikNokta(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+$"));
    static const QRegularExpression binlikVirgul(QStringLiteral("^[+-]?[0-9]{1,3}(,[0-9]{3}){2,}$"));
    if (nokta && virgul) {
        // The later mark is the decimal one; the other groups thousands.
        const bool virgulOndalik = s.lastIndexOf(QLatin1Char(',')) > s.lastIndexOf(QLatin1Char('.'));
        const QChar ondalik = virgulOndalik ? QLatin1Char(',') : QLatin1Char('.');
        if (s.count(ondalik) != 1) return std::nullopt;
        s.remove(virgulOndalik ? QLatin1Char('.') : QLatin1Char(','));
        s.replace(ondalik, QLatin1Char('.'));
    } else if (virgul) {
        // A single comma is always decimal, so "1,000" reads as 1. Only two or more comma groups
        // of three, as in "1,000,000", are read as thousands.
        if (virgul == 1) s.replace(QLatin1Char(','), QLatin1Char('.'));
        else if (binlikVirgul.match(s).hasMatch()) s.remove(QLatin1Char(','));
        else return std::nullopt;
    } else if (nokta) {
        // "12.5" fails the group pattern and stays decimal. "1.2.3" is rejected.
        if (binlikNokta.match(s).hasMatch()) s.remove(QLatin1Char('.'));   // "1.000": a Turkish thousand
        else if (nokta > 1) return std::nullopt;
    }
    // A trailing mark such as "5." or "5," is rejected after the rewrite above.
    if (s.endsWith(QLatin1Char('.'))) return std::nullopt;
    bool ok = false;
    const double d = s.toDouble(&ok);   // QString::toDouble reads the C form whatever the locale
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int> MiktarCoz(const QString& metin)
{
    const auto d = SayiCoz(metin);
    // Quantities must be whole and at least 1. "2,5" and "0" both give nullopt.
    if (!d || *d < 1 || *d > kHizliAzamiMiktar || *d != std::floor(*d)) return std::nullopt;
    return int(*d);
}

QStringList AlanlaraBol(const QString& satir, QChar ayrac)
{
    QStringList alanlar;
    QString alan;
    bool tirnak = false, tirnakliydi = false;
    for (int i = 0; i < satir.size(); ++i) {
        const QChar c = satir[i];
        if (tirnak) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote adds one quote character.
                if (i + 1 < satir.size() && satir[i + 1] == QLatin1Char('"')) { alan += c; ++i; }
                else tirnak = false;
            } else {
                alan += c;
            }
        } else if (c == ayrac) {
            // Quoted fields keep their blanks, while unquoted ones are trimmed.
            alanlar << (tirnakliydi ? alan : alan.trimmed());
            alan.clear();
            tirnakliydi = false;
        } else if (c == QLatin1Char('"') && alan.trimmed().isEmpty() && !tirnakliydi) {
            alan.clear();
            tirnak = tirnakliydi = true;
        } else if (!tirnakliydi) {
            alan += c;
        }
        // Text after a closing quote up to the separator is dropped.
    }
    alanlar << (tirnakliydi ? alan : alan.trimmed());
    return alanlar;
}

THizliCozum HizliSatirlariCoz(const QString& metin)
{
    THizliCozum c;
    QStringList satirlar;
    for (QString s : metin.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);   // a byte-order mark of a saved file
        if (s.trimmed().isEmpty()) continue;
        if (okunamaz(s)) { ++c.Okunamayan; continue; }
        satirlar << s;
    }
    const QChar ayrac = ayracBul(satirlar);
    int kodSutunu = -1, miktarSutunu = -1;
    bool ilk = true;
    for (const QString& s : satirlar) {
        THizliSatir h;
        h.Metin = s.trimmed();
        // A line without the list's separator may hold another one ("KOD, 5" in a ';' list, "KOD;5" in a ',' list).
        QChar satirAyraci = ayrac;
        // The line falls back in the order tab, semicolon, comma. A blank-separated decimal keeps
        // the comma from counting.
        if (ayrac == QLatin1Char(' ') || !ayracDisindaVar(s, ayrac)) {
            satirAyraci = QLatin1Char(' ');
            for (const QChar a : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')})
                if (ayracDisindaVar(s, a) && !(a == QLatin1Char(',') && boslukluOndalik(s))) {
                    satirAyraci = a;
                    break;
                }
        }
        if (satirAyraci == QLatin1Char(' ')) {
            // Blanks: the last word is the quantity when it reads as one; a code may hold blanks.
            const QStringList k = s.simplified().split(QLatin1Char(' '));
            const QString son = k.last();
            if (ilk && baslikMi(k)) { c.BaslikVardi = true; ilk = false; continue; }
            // "KOD 5" gives code "KOD" and quantity 5. "FILTRE 0123" stays whole as a code because
            // of the leading zero. "A 2,5" reads as a number but then fails as a quantity.
            if (k.size() >= 2 && SayiCoz(son) && !(son.size() > 1 && son.startsWith(QLatin1Char('0')))) {
                h.Kod = k.mid(0, k.size() - 1).join(QLatin1Char(' '));
                miktarYaz(h, son);
            } else {
                h.Kod = s.simplified();
            }
        } else {
            QStringList a = AlanlaraBol(s, satirAyraci);
            if (ilk && baslikMi(a)) {
                // A field that matches both a code root and a quantity root becomes the code
                // column, and only the first match of each kind is kept.
                for (int i = 0; i < a.size(); ++i) {
                    if (kodSutunu < 0 && kodBasligi(a[i])) kodSutunu = i;
                    else if (miktarSutunu < 0 && miktarBasligi(a[i])) miktarSutunu = i;
                }
                c.BaslikVardi = true;
                ilk = false;
                continue;
            }
            int kod = kodSutunu;
            if (kod < 0)
                for (int i = 0; i < a.size(); ++i)
                    if (!a[i].trimmed().isEmpty()) { kod = i; break; }
            h.Kod = kod >= 0 && kod < a.size() ? a[kod].simplified() : QString();
            if (miktarSutunu >= 0) {
                // A line shorter than the quantity column gets no quantity.
                if (miktarSutunu < a.size()) miktarYaz(h, a[miktarSutunu]);
            } else {
                // Without a header the quantity is the first number after the code.
                for (int i = kod + 1; i < a.size(); ++i)
                    if (SayiCoz(a[i])) { miktarYaz(h, a[i]); break; }
            }
        }
        ilk = false;
        // The code check overwrites any quantity error already in Hata.
        if (h.Kod.isEmpty()) h.Hata = QStringLiteral("Kod yok");
        else if (h.Kod.size() > kAzamiKodUzunlugu) h.Hata = QStringLiteral("Kod çok uzun");
        c.Satirlar << h;
    }
    return c;
}

} // namespace mivo
