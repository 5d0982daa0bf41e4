/*
 * Keeps the table of operator commands and reads their command lines. Each KomutKaydi object,
 * built while the program starts, files a description and its function under the command's name in
 * komutlar(). komutHazirla finds the name, answers --help, and otherwise checks the line with
 * komutSatiriniOku, which tests every value with turuUyar. komutCalistir then runs the stored
 * function. It must only be called after komutHazirla returned -1, since it looks the name up with
 * at().
 */
#include "dealer/commands/komutlar.h"

#include <climits>
#include <cstdio>

namespace dealer {

std::map<QString, KomutBilgisi>& komutlar()
{
    // A function-local static is built on first use, so KomutKaydi objects in other files can
    // register during static initialisation whatever order those files start in.
    static std::map<QString, KomutBilgisi> m;
    return m;
}

QString& komutDosyaKlasoru()
{
    static QString k;
    return k;
}

KomutKaydi::KomutKaydi(KomutTanimi t, Komut f)
{
    const QString ad = QString::fromLatin1(t.ad);
    // A second registration under the same name replaces the first.
    komutlar()[ad] = {std::move(t), std::move(f)};
}

qint64 Okunan::tam(const char* ad, qint64 vars) const
{
    const auto it = degerler_.constFind(QLatin1String(ad));
    // A missing option gives the default; a present one was already checked as an int by turuUyar,
    // so toLongLong does not meet bad text here.
    return it == degerler_.constEnd() ? vars : it->toLongLong();
}

namespace {

// The option's own placeholder when it has one, else "N" for a whole number and "TEXT" for
// anything else.
QString degerAdi(const Secenek& s) { return QString::fromLatin1(s.deger[0] ? s.deger : s.tur == SecenekTuru::Tamsayi ? "N" : "TEXT"); }

// Whether v is of the kind s holds; the reason when not.
bool turuUyar(const Secenek& s, const QString& v, QString& hata)
{
    bool ok = true;
    switch (s.tur) {
    case SecenekTuru::Tamsayi: {
        // Every number a command takes (a count, a version, a type, an order's or a request's number) is an int.
        const qint64 n = v.toLongLong(&ok);
        // Whatever fits qint64 but not int is refused, e.g. "3000000000", as well as text that is
        // no number at all.
        ok = ok && n >= INT_MIN && n <= INT_MAX;
        if (!ok) hata = QStringLiteral("%1 takes a whole number, not \"%2\"").arg(QLatin1String(s.ad), v);
        return ok;
    }
    case SecenekTuru::Secim:
        // Exact, case-sensitive match against the '|' choices: with "0|1", "1" passes and "01"
        // does not.
        if (QString::fromLatin1(s.deger).split(QLatin1Char('|')).contains(v)) return true;
        hata = QStringLiteral("%1 takes %2, not \"%3\"").arg(QLatin1String(s.ad), QLatin1String(s.deger), v);
        return false;
    // Metin accepts any text, and Bayrak never carries a value.
    default: return true;
    }
}

} // namespace

bool komutSatiriniOku(const KomutTanimi& t, const QStringList& args, Okunan& o, QString& hata)
{
    // Starts from an empty result, so nothing from an earlier read is left in o.
    o = Okunan{};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Anything not starting with "--" is positional, including "-h" or "-5"; it fills the next
        // free slot in order.
        if (!a.startsWith(QLatin1String("--"))) {
            if (o.konumlar_.size() >= int(t.konumlar.size())) {
                hata = t.konumlar.empty() ? QStringLiteral("takes no value like \"%1\"").arg(a)
                                          : QStringLiteral("one value too many: \"%1\"").arg(a);
                return false;
            }
            // Each positional value is checked against the description of its own slot.
            if (!turuUyar(t.konumlar[size_t(o.konumlar_.size())], a, hata)) return false;
            o.konumlar_ << a;
            continue;
        }
        // "--name value" or "--name=value".
        const qsizetype esit = a.indexOf(QLatin1Char('='));
        // With "=" the name is the part before it; without, the whole argument.
        const QString ad = esit < 0 ? a : a.left(esit);
        const Secenek* s = nullptr;
        for (const Secenek& x : t.secenekler)
            if (ad == QLatin1String(x.ad)) s = &x;
        if (!s) {
            hata = QStringLiteral("unknown option %1").arg(ad);
            return false;
        }
        // A repeated option is refused rather than letting the later value replace the earlier
        // one.
        if (o.degerler_.contains(ad)) {
            hata = QStringLiteral("%1 given twice").arg(ad);
            return false;
        }
        QString v;
        if (s->tur == SecenekTuru::Bayrak) {
            if (esit >= 0) {
                hata = QStringLiteral("%1 takes no value").arg(ad);
                return false;
            }
        } else if (esit >= 0) {
            v = a.mid(esit + 1);
        } else if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) {
            v = args[++i];
        } else {
            hata = QStringLiteral("%1 needs a value (%1 %2)").arg(ad, degerAdi(*s));
            return false;
        }
        if (!turuUyar(*s, v, hata)) return false;
        o.degerler_.insert(ad, v);
    }
    // Positionals are all required; the message names the first one missing.
    if (o.konumlar_.size() < int(t.konumlar.size())) {
        hata = QStringLiteral("%1 is needed").arg(QLatin1String(t.konumlar[size_t(o.konumlar_.size())].ad));
        return false;
    }
    // Required options are checked only after the whole line is read, so their order on the line
    // does not matter.
    for (const Secenek& s : t.secenekler)
        if (s.gerekli && !o.var(s.ad)) {
            hata = QStringLiteral("%1 is needed").arg(QLatin1String(s.ad));
            return false;
        }
    return true;
}

QString komutSatiri(const KomutTanimi& t)
{
    QStringList p;
    // A positional choice shows its choices ("0|1") rather than its name.
    for (const Secenek& s : t.konumlar) p << QString::fromLatin1(s.tur == SecenekTuru::Secim ? s.deger : s.ad);
    for (const Secenek& s : t.secenekler) {
        QString x = QString::fromLatin1(s.ad);
        if (s.tur != SecenekTuru::Bayrak) x += QLatin1Char(' ') + degerAdi(s);
        p << (s.gerekli ? x : QLatin1Char('[') + x + QLatin1Char(']'));
    }
    return p.join(QLatin1Char(' '));
}

int komutHazirla(const QString& ad, const QStringList& args, Okunan& o)
{
    const auto it = komutlar().find(ad);
    if (it == komutlar().end()) {
        std::fprintf(stderr, "mivo-server: no command %s\n", qPrintable(ad));
        return 2;
    }
    const KomutTanimi& t = it->second.tanim;
    // "-h" alone only: elsewhere it may be a value ("--password -h").
    if (args.contains(QLatin1String("--help")) || args == QStringList{QStringLiteral("-h")}) {
        std::printf("usage: mivo-server %s %s\n  %s\n", t.ad, qPrintable(komutSatiri(t)), t.ne);
        for (const std::vector<Secenek>* l : {&t.konumlar, &t.secenekler})
            for (const Secenek& s : *l)
                if (s.aciklama[0]) std::printf("  %-20s %s\n", s.ad, s.aciklama);
        return 0;
    }
    QString hata;
    if (!komutSatiriniOku(t, args, o, hata)) {
        std::fprintf(stderr, "%s: %s (mivo-server %s --help)\n", t.ad, hata.toUtf8().constData(), t.ad);
        return 2;
    }
    // -1 cannot be an exit code here, so it tells the caller the line was accepted.
    return -1;
}

int komutCalistir(const QString& ad, const VeritabaniAyari& vt, const Okunan& o)
{
    // at() throws for a name that is not registered.
    return komutlar().at(ad).f(vt, o);
}

} // namespace dealer
