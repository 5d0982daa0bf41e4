#include "dealer/store/arama.h"

namespace dealer {

QString kodSade(const QString& s)
{
    QString k = katla(s), r;
    r.reserve(k.size());
    for (QChar ch : k)
        if (!ch.isSpace() && ch != QLatin1Char('-') && ch != QLatin1Char('.') && ch != QLatin1Char('/')
            && ch != QLatin1Char('_'))
            r += ch;
    return r;
}

QString aramaMetni(const QStringList& kodlar, const QStringList& adlar)
{
    QStringList p;
    for (const QString& a : adlar)
        if (!a.trimmed().isEmpty()) p << katla(a.simplified());
    for (const QString& k : kodlar) {
        if (k.trimmed().isEmpty()) continue;
        const QString f = katla(k.simplified()), s = kodSade(k);
        p << f;
        if (s != f) p << s;
    }
    return p.join(QLatin1Char(' '));
}

Arama aramaCoz(const QString& metin)
{
    Arama a;
    static thread_local const QRegularExpression bosluk(QStringLiteral("\\s+"));   // compiled once, not per call
    a.kelimeler = katla(metin).split(bosluk, Qt::SkipEmptyParts);
    const QString s = kodSade(metin);
    if (s.size() >= 3 && !(a.kelimeler.size() == 1 && a.kelimeler[0] == s)) a.sade = s;
    return a;
}

QString likeKalip(const QString& kelime)
{
    QString r;
    r.reserve(kelime.size() + 4);
    r += QLatin1Char('%');
    for (QChar ch : kelime) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) r += QLatin1Char('\\');
        r += ch;
    }
    r += QLatin1Char('%');
    return r;
}

namespace {
QString ftsDizgesi(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}
} // namespace

QString ftsIfadesi(const Arama& a)
{
    // Trigram MATCH only narrows down; words under three letters are checked by LIKE.
    QStringList uzun;
    for (const QString& k : a.kelimeler)
        if (k.size() >= 3) uzun << ftsDizgesi(k);
    if (uzun.isEmpty()) return {};
    QString e = uzun.size() == 1 ? uzun[0] : QLatin1Char('(') + uzun.join(QLatin1String(" AND ")) + QLatin1Char(')');
    if (!a.sade.isEmpty()) e += QLatin1String(" OR ") + ftsDizgesi(a.sade);
    return e;
}

QString aramaKosulu(const Arama& a, const QString& sutun, QVariantList& params)
{
    QStringList ve;
    for (const QString& k : a.kelimeler) {
        ve << sutun + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << likeKalip(k);
    }
    QString k = QLatin1Char('(') + ve.join(QLatin1String(" AND ")) + QLatin1Char(')');
    if (!a.sade.isEmpty()) {
        k = QLatin1Char('(') + k + QLatin1String(" OR ") + sutun + QStringLiteral(" LIKE ? ESCAPE '\\')");
        params << likeKalip(a.sade);
    }
    return k;
}

bool stokAramaKaynagi(Veritabani& db, const QString& metin, QString& kaynak, QVariantList& p)
{
    const Arama a = aramaCoz(metin);
    if (a.bos()) return false;
    if (!db.postgres()) {
        const QString fts = ftsIfadesi(a);
        if (!fts.isEmpty()) {
            // The trigram matches drive a join: each finds its code by its id in stok_kodsira, with no
            // temporary table of the matches in between (66,828 of them for "FREN" at 500,000 stocks).
            kaynak = QStringLiteral("FROM stok_fts f CROSS JOIN stok_kodsira s ON s.id = f.rowid");
            p << fts;
            // A trigram phrase is a substring match already; LIKE is needed only for short words.
            bool kisaVar = false;
            for (const QString& k : a.kelimeler) kisaVar |= k.size() < 3;
            if (kisaVar) {
                kaynak += QStringLiteral(" CROSS JOIN stok t ON t.id = f.rowid WHERE stok_fts MATCH ? AND ")
                    + aramaKosulu(a, QStringLiteral("t.arama"), p);
            } else {
                kaynak += QStringLiteral(" WHERE stok_fts MATCH ?");
            }
            return true;
        }
    }
    kaynak = QStringLiteral("FROM stok s WHERE ") + aramaKosulu(a, QStringLiteral("s.arama"), p);
    return true;
}

// Names in Turkish alphabetical order (Ç after C, Ğ after G, I before İ, Ö after O, Ş after S, Ü after U),
// letter case aside; the database's own order is by code points ("DEMO" before "DEMİR").
static std::u32string turkceAnahtar(const QString& s)
{
    static const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    std::u32string k;
    for (const QChar c : s) {
        QChar b = c == QChar(u'i') ? QChar(u'İ') : c == QChar(u'ı') ? QChar(u'I') : c.toUpper();
        const int sira = alfabe.indexOf(b);
        k.push_back(sira >= 0 ? char32_t(0x100 + sira) : b.unicode() < 0x80 ? char32_t(b.unicode()) : char32_t(0x1000 + b.unicode()));
    }
    return k;
}

bool turkceOnce(const QString& a, const QString& b)
{
    const std::u32string ka = turkceAnahtar(a), kb = turkceAnahtar(b);
    return ka != kb ? ka < kb : a < b;
}
} // namespace dealer
