/*
 * Turns a CSV-like text file or an .xlsx workbook into a header list plus numbered rows of trimmed
 * strings, and parses numbers written with either comma or point decimals. dosyaOku reads the
 * bytes and branches on the zip signature. Workbooks go through mivo::XlsxSatirlari. Text is
 * decoded by metneCevir, then parsed by csvCoz, which picks its separator with ayiriciBul. Both
 * paths fill one DosyaTablosu: the first non-blank record becomes basliklar, and each later one
 * becomes a row tagged with its line number.
 */
#include "aktarim.h"

#include <QFile>
#include <QStringDecoder>
#include "xlsx/xlsxokuyucu.h"

namespace dealer {

namespace {

// The Windows Turkish code page's upper half where it differs from Latin-1 (0 = unassigned).
const char16_t k1254Alt[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0, 0, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0, 0x0178};

// Decodes each byte into one UTF-16 unit, so the result has exactly as many characters as the
// input has bytes.
QString cp1254(const QByteArray& b)
{
    QString s;
    s.reserve(b.size());
    for (const char c : b) {
        const unsigned char u = static_cast<unsigned char>(c);
        char16_t k = u;
        // Bytes 0x80–0x9F come from the table, with its 0 entries becoming U+FFFD; six bytes above
        // 0x9F get their own code points; every other byte keeps its Latin-1 value.
        if (u >= 0x80 && u < 0xA0) k = k1254Alt[u - 0x80] ? k1254Alt[u - 0x80] : char16_t(0xFFFD);
        else if (u == 0xD0) k = 0x011E;
        else if (u == 0xDD) k = 0x0130;
        else if (u == 0xDE) k = 0x015E;
        else if (u == 0xF0) k = 0x011F;
        else if (u == 0xFD) k = 0x0131;
        else if (u == 0xFE) k = 0x015F;
        s += QChar(k);
    }
    return s;
}

} // namespace

// With a UTF-8 byte order mark, the rest is decoded as UTF-8 unchecked. Otherwise strict UTF-8 is
// tried, and on any malformed sequence the whole input is decoded again with cp1254.
QString metneCevir(const QByteArray& b)
{
    if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
    QStringDecoder d(QStringDecoder::Utf8);
    QString s = d(b);
    if (!d.hasError()) return s;
    return cp1254(b);
}

// Counts ';', tab and ',' on the first line only, skipping text between double quotes, so a quoted
// newline does not end the line. "a;b,c" counts one each and the tie picks ';'. Text with none of
// them also yields ';'.
QChar ayiriciBul(const QString& metin)
{
    int noktali = 0, sekme = 0, virgul = 0;
    bool tirnak = false;
    for (QChar c : metin) {
        if (c == QLatin1Char('"')) tirnak = !tirnak;
        else if (tirnak) continue;
        else if (c == QLatin1Char('\n')) break;
        else if (c == QLatin1Char(';')) ++noktali;
        else if (c == QLatin1Char('\t')) ++sekme;
        else if (c == QLatin1Char(',')) ++virgul;
    }
    // Ties go to ';' then tab: a comma is also the Turkish decimal point.
    if (noktali >= sekme && noktali >= virgul && noktali > 0) return QLatin1Char(';');
    if (sekme >= virgul && sekme > 0) return QLatin1Char('\t');
    if (virgul > 0) return QLatin1Char(',');
    return QLatin1Char(';');
}

// satir counts every newline, including those inside quoted fields. basSatir keeps the line where
// the current record began, which is the number stored with each row. For "a,b\n\n1,2" the headers
// are a and b, and one row is numbered 3.
bool csvCoz(const QString& metin, DosyaTablosu& t, QString& hata)
{
    t = {};
    t.ayirici = ayiriciBul(metin);
    const QChar ay = t.ayirici;
    int satir = 1, basSatir = 1;
    QStringList alanlar;
    QString alan;
    bool tirnak = false, tirnakliydi = false, bos = true;
    auto alanBitir = [&] {
        // Unquoted fields are trimmed; quoted ones keep their spaces.
        alanlar << (tirnakliydi ? alan : alan.trimmed());
        alan.clear();
        tirnakliydi = false;
    };
    auto kayitBitir = [&] {
        alanBitir();
        // Skips a blank line, i.e. one empty field with only whitespace. A line holding just the
        // separator is kept as two empty fields.
        if (!(bos && alanlar.size() == 1 && alanlar[0].isEmpty())) {
            if (t.basliklar.isEmpty()) t.basliklar = alanlar;
            else
                t.satirlar.push_back({basSatir, alanlar});
        }
        alanlar.clear();
        bos = true;
    };
    const int n = int(metin.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = metin[i];
        if (tirnak) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one literal quote and consumes both
                // characters.
                if (i + 1 < n && metin[i + 1] == QLatin1Char('"')) { alan += c; ++i; }
                else tirnak = false;
            } else {
                if (c == QLatin1Char('\n')) ++satir;
                alan += c;
            }
            continue;
        }
        // A quote opens a quoted field only if the field so far is whitespace, which is dropped;
        // elsewhere a quote is ordinary text.
        if (c == QLatin1Char('"') && alan.trimmed().isEmpty()) {
            alan.clear();
            tirnak = tirnakliydi = true;
            bos = false;
        } else if (c == ay) {
            alanBitir();
            bos = false;
        } else if (c == QLatin1Char('\r')) {
            // Carriage returns outside quotes are dropped, so CRLF and LF endings split alike.
            continue;
        } else if (c == QLatin1Char('\n')) {
            kayitBitir();
            ++satir;
            basSatir = satir;
        } else {
            alan += c;
            if (!c.isSpace()) bos = false;
        }
    }
    // An unclosed quote fails the whole parse, reporting the line its record started on.
    if (tirnak) {
        hata = QStringLiteral("line %1: a quote opened here is never closed").arg(basSatir);
        return false;
    }
    kayitBitir();
    // Quoted headers skipped trimming in alanBitir, so all headers are trimmed here.
    for (QString& b : t.basliklar) b = b.trimmed();
    return true;
}

bool dosyaOku(const QString& yol, DosyaTablosu& t, QString& hata)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("%1: cannot be read (%2)").arg(yol, f.errorString());
        return false;
    }
    // Files above 2^31 bytes are refused before readAll; exactly that size is still read.
    if (f.size() > qint64(1) << 31) {
        hata = QStringLiteral("%1: larger than 2 GiB; split it").arg(yol);
        return false;
    }
    const QByteArray b = f.readAll();
    if (b.startsWith("PK\x03\x04")) {
        // A workbook: its first sheet, rows counted from 1 as the sheet's non-empty rows.
        QVector<QStringList> satirlar;
        if (!mivo::XlsxSatirlari(b, satirlar, &hata)) {
            hata = QStringLiteral("line 1: not a readable .xlsx workbook (%1)").arg(hata);
            return false;
        }
        t = {};
        // no is the position in XlsxSatirlari's list, so skipped blank rows still advance later
        // row numbers.
        int no = 0;
        for (const QStringList& s : satirlar) {
            ++no;
            bool bos = true;
            for (const QString& x : s) bos &= x.trimmed().isEmpty();
            if (bos) continue;
            QStringList alanlar;
            for (const QString& x : s) alanlar << x.trimmed();
            if (t.basliklar.isEmpty()) t.basliklar = alanlar;
            else t.satirlar.push_back({no, alanlar});
        }
        if (t.basliklar.isEmpty()) {
            hata = QStringLiteral("line 1: the file is empty; it needs a header line naming its columns");
            return false;
        }
        return true;
    }
    // Reached only for non-workbook files; any NUL byte rejects them.
    if (b.contains('\0')) {
        hata = QStringLiteral("%1: not a text file").arg(yol);
        return false;
    }
    if (!csvCoz(metneCevir(b), t, hata)) return false;
    // Text of only blank lines parses without error but yields no headers.
    if (t.basliklar.isEmpty()) {
        hata = QStringLiteral("line 1: the file is empty; it needs a header line naming its columns");
        return false;
    }
    return true;
}

// Removes spaces and no-break spaces, then picks the marks: with both present the later one is
// decimal, a single ',' or '.' is decimal, and one seen twice or more is thousands only. Groups
// after a thousands mark need exactly three digits. "1.234,5" becomes "1234.5", "1,234" gives
// 1.234, and "1.23,5" fails.
bool sayiCoz(const QString& s0, double& sonuc)
{
    QString s = s0.trimmed();
    s.remove(QChar(0x00A0));
    s.remove(QLatin1Char(' '));
    if (s.isEmpty()) return false;
    const qsizetype virgul = s.lastIndexOf(QLatin1Char(',')), nokta = s.lastIndexOf(QLatin1Char('.'));
    QChar ondalik, binlik;
    if (virgul >= 0 && nokta >= 0) {
        ondalik = virgul > nokta ? QLatin1Char(',') : QLatin1Char('.');
        binlik = virgul > nokta ? QLatin1Char('.') : QLatin1Char(',');
    } else if (virgul >= 0) {
        ondalik = QLatin1Char(',');
        if (s.count(QLatin1Char(',')) > 1) { binlik = QLatin1Char(','); ondalik = QChar(); }
    } else if (nokta >= 0) {
        ondalik = QLatin1Char('.');
        // "1.234.567": only thousands.
        if (s.count(QLatin1Char('.')) > 1) { binlik = QLatin1Char('.'); ondalik = QChar(); }
    }
    std::string a;
    a.reserve(size_t(s.size()));
    int i = 0;
    // A leading sign is copied; a lone sign fails later since no digit was seen.
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) { a += char(s[0].unicode()); i = 1; }
    bool rakam = false, ondalikGoruldu = false;
    int grup = -1;   // digits since the last thousands separator, -1 before the first
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            a += char(c.unicode());
            rakam = true;
            if (grup >= 0 && !ondalikGoruldu) ++grup;
        } else if (!binlik.isNull() && c == binlik && !ondalikGoruldu) {
            if (!rakam || (grup >= 0 && grup != 3)) return false;
            grup = 0;
        } else if (!ondalik.isNull() && c == ondalik && !ondalikGoruldu) {
            if (grup >= 0 && grup != 3) return false;
            a += '.';
            ondalikGoruldu = true;
        } else {
            return false;
        }
    }
    // The last group must also have three digits unless a decimal mark followed it, so "1.234.56"
    // fails.
    if (!rakam || (grup >= 0 && !ondalikGoruldu && grup != 3)) return false;
    bool ok = false;
    sonuc = QByteArray::fromStdString(a).toDouble(&ok);   // the C locale's point, whatever the desktop's
    return ok;
}

} // namespace dealer
