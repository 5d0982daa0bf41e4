/*
 * Keeps an INI file as the list of its raw lines, so comments, blank lines and unknown entries
 * survive a rewrite. oku loads the lines. bolumSatiri finds a section header by index, and
 * anahtarSatiri finds a key inside that section. The Read methods parse the value from the line
 * found. Each Write rereads the file, edits or inserts one line and writes the whole list back
 * through yaz, so callers need no separate save step.
 */
#include "inidosyasi.h"

#include <QFile>
#include <QSaveFile>

namespace mivo {

namespace {

// Any trimmed line that starts with '[' and contains ']' counts as a header. The name is the
// trimmed text up to the first ']', so "[ Ayar ] ; x" gives "Ayar". ad may be null when only the
// test is wanted.
bool bolumBasligi(const QString& satir, QString* ad)
{
    const QString t = satir.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.contains(QLatin1Char(']'))) return false;
    if (ad) *ad = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    return true;
}

// A value with blanks at its ends, or one that is itself quoted, is written in
// quotes; reading removes one pair of surrounding quotes.
QString degerYaz(const QString& d)
{
    const bool kenar = !d.isEmpty() && (d.front().isSpace() || d.back().isSpace());
    const bool tirnakli = d.size() >= 2 && d.startsWith(QLatin1Char('"')) && d.endsWith(QLatin1Char('"'));
    return (kenar || tirnakli) ? QLatin1Char('"') + d + QLatin1Char('"') : d;
}

// Trims first, so blanks outside the quotes are lost and blanks inside them kept: '"  a "' reads
// as '  a '. A lone quote is left as it is.
QString degerOku(const QString& ham)
{
    const QString t = ham.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) return t.mid(1, t.size() - 2);
    return t;
}

// Carriage returns and line feeds both become spaces, so "a\r\nb" is stored as "a  b".
QString tekSatir(QString s)
{
    // A line break would split the entry; the boxes cannot hold one, but keep the file sound.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

TIniFile::TIniFile(QString yol) : yol_(std::move(yol)) { oku(); }

// Starts from an empty list, so a missing or unreadable file reads as an empty file instead of
// failing.
void TIniFile::oku()
{
    satirlar_.clear();
    QFile f(yol_);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray b = f.readAll();
    // A leading three-byte marker is dropped so it does not become part of the first line's text.
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    QString metin = QString::fromUtf8(b);
    // Both CRLF and LF endings are accepted; a lone CR stays inside its line.
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    satirlar_ = metin.split(QLatin1Char('\n'));
    // A file ending in a line break would otherwise give one extra empty line, and yaz would write
    // it out as one more blank line on every save.
    if (!satirlar_.isEmpty() && satirlar_.last().isEmpty()) satirlar_.removeLast();
}

bool TIniFile::yaz() const
{
    QSaveFile f(yol_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray b;
    // Every line, the last included, ends in CRLF. The result is what commit reports, so a failed
    // open or write gives false.
    for (const QString& s : satirlar_) b += s.toUtf8() + "\r\n";
    f.write(b);
    return f.commit();
}

// Returns the first matching header, so when a section appears twice only its first copy is read
// or written; -1 when absent.
int TIniFile::bolumSatiri(const QString& bolum) const
{
    QString ad;
    for (int i = 0; i < satirlar_.size(); ++i)
        if (bolumBasligi(satirlar_[i], &ad) && ad.compare(bolum, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Looks only from the line after header bs up to the next header. Lines starting with ';' or '#'
// and lines without '=' are skipped. The key is the trimmed text before the first '=', compared
// without case, so " Renk = x" matches "renk".
int TIniFile::anahtarSatiri(int bs, const QString& anahtar) const
{
    for (int i = bs + 1; i < satirlar_.size(); ++i) {
        const QString& s = satirlar_[i];
        if (bolumBasligi(s, nullptr)) break;
        const QString t = s.trimmed();
        if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) continue;
        const int esit = s.indexOf(QLatin1Char('='));
        if (esit < 0) continue;
        if (s.left(esit).trimmed().compare(anahtar, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// -1 from either lookup gives the default. The value is everything after the first '=', so "a=b=c"
// reads as "b=c".
QString TIniFile::ReadString(const QString& bolum, const QString& anahtar, const QString& varsayilan) const
{
    const int bs = bolumSatiri(bolum);
    if (bs < 0) return varsayilan;
    const int as = anahtarSatiri(bs, anahtar);
    if (as < 0) return varsayilan;
    const QString& s = satirlar_[as];
    return degerOku(s.mid(s.indexOf(QLatin1Char('=')) + 1));
}

// A missing key gives an empty string, which fails to parse and so returns the default. "0x1F" or
// "0X1f" is read as hexadecimal, giving 31; other text must be a plain decimal, so "12abc" gives
// the default.
int TIniFile::ReadInteger(const QString& bolum, const QString& anahtar, int varsayilan) const
{
    const QString s = ReadString(bolum, anahtar, QString());
    bool ok = false;
    const int v = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? s.mid(2).toInt(&ok, 16) : s.toInt(&ok);
    return ok ? v : varsayilan;
}

// Any nonzero integer is true; text that is not an integer, such as "true", gives the default.
bool TIniFile::ReadBool(const QString& bolum, const QString& anahtar, bool varsayilan) const
{
    return ReadInteger(bolum, anahtar, varsayilan ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const QString& bolum, const QString& anahtar, const QString& deger)
{
    oku();   // another writer may have changed the file meanwhile
    // The key is written as given. The value is first made one line and then quoted when needed.
    const QString satir = anahtar + QLatin1Char('=') + degerYaz(tekSatir(deger));
    int bs = bolumSatiri(bolum);
    // An unknown section is appended at the end of the file with this single entry.
    if (bs < 0) {
        satirlar_ << QLatin1Char('[') + bolum + QLatin1Char(']') << satir;
    } else if (const int as = anahtarSatiri(bs, anahtar); as >= 0) {
        satirlar_[as] = satir;
    } else {
        // After the section's last entry, before any blank lines that close it.
        int son = bs;
        // Trace: header at 3, entries at 4 and 5, a blank at 6, the next header at 7. son ends at
        // 5, so the new line goes to 6, ahead of the blank line.
        for (int i = bs + 1; i < satirlar_.size() && !bolumBasligi(satirlar_[i], nullptr); ++i)
            if (!satirlar_[i].trimmed().isEmpty()) son = i;
        satirlar_.insert(son + 1, satir);
    }
    // The lines in memory keep the change even when writing fails.
    return yaz();
}

bool TIniFile::WriteInteger(const QString& bolum, const QString& anahtar, int deger)
{
    return WriteString(bolum, anahtar, QString::number(deger));
}

bool TIniFile::WriteBool(const QString& bolum, const QString& anahtar, bool deger)
{
    return WriteString(bolum, anahtar, deger ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace mivo
