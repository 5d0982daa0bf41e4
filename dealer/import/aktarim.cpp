/*
 * Reads an import file, either a CSV or an .xlsx workbook, into a header list plus a stream of
 * records handed to a callback, and parses numbers written with Turkish or English separators.
 * dosyaAkisi reads the whole file and sends workbooks, recognised by their ZIP signature, to the
 * xlsx row reader. Other files have their encoding settled first: valid UTF-8 stays as it is, and
 * text with no UTF-8 multi-byte sequence and no BOM is converted from the Turkish code page. Mixed
 * text is refused, and the error names the line and column of the first bad byte. csvAkisi then
 * splits the UTF-8 bytes, takes the first non-blank record as the header and passes each later one
 * to the callback; dosyaOku gathers them into a table, and sayiCoz turns a field into a double.
 */
#include "dealer/import/aktarim.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <QStringDecoder>
#include "xlsx/xlsxokuyucu.h"

namespace dealer {

namespace {

// The Windows Turkish code page's upper half where it differs from Latin-1 (0 = unassigned).
const char16_t k1254Alt[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0, 0, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0, 0x0178};

// Decodes byte by byte: bytes below 0x80 and from 0xA0 up keep their Latin-1 code point, except
// six that are reassigned below, and bytes 0x80 to 0x9F go through k1254Alt. Each byte yields one
// QChar, so the reserve is exact.
QString cp1254(const QByteArray& b)
{
    QString s;
    s.reserve(b.size());
    for (const char c : b) {
        const unsigned char u = static_cast<unsigned char>(c);
        char16_t k = u;
        // An unassigned byte becomes U+FFFD rather than being dropped, so the output length always
        // equals the input length.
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

// With a BOM the rest is read as UTF-8 unchecked; otherwise a strict UTF-8 decode is tried, and
// any error makes the whole buffer be reread as the code page, not just the bad bytes.
QString metneCevir(const QByteArray& b)
{
    if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
    QStringDecoder d(QStringDecoder::Utf8);
    QString s = d(b);
    if (!d.hasError()) return s;
    return cp1254(b);
}

// Counts candidate separators on the first line only, ignoring those inside double quotes; a
// newline inside quotes does not end that line. Example: "ad;fiyat,kdv" gives one ';' and one ',',
// so ';' wins the tie.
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
    // A line with no separator at all, such as a one-column file, falls back to ';'.
    return QLatin1Char(';');
}

namespace {

// The offset of the first byte that breaks UTF-8, -1 when there is none; cokBayt tells whether the text
// holds a valid multi-byte sequence anywhere (then it was meant as UTF-8, whatever else it holds).
qsizetype utf8Hatasi(const QByteArray& b, bool& cokBayt)
{
    cokBayt = false;
    qsizetype ilk = -1;
    const auto* bas = reinterpret_cast<const unsigned char*>(b.constData());
    const auto* p = bas;
    const auto* son = p + b.size();
    while (p < son) {
        // Eight bytes with no high bit set are all ASCII and skipped together; memcpy avoids an
        // unaligned read.
        if (son - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (!(w & 0x8080808080808080ULL)) { p += 8; continue; }
        }
        const unsigned char c = *p;
        if (c < 0x80) { ++p; continue; }
        // n is the number of continuation bytes the lead byte needs; 0xC0, 0xC1, 0xF5 and up, and
        // stray continuation bytes get -1 and count as errors.
        const int n = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        // son - p > n requires all n continuation bytes to lie inside the buffer.
        bool iyi = n > 0 && son - p > n;
        for (int i = 1; iyi && i <= n; ++i) iyi = (p[i] & 0xC0) == 0x80;
        // Rejects overlong three- and four-byte forms, surrogate encodings after 0xED, and code
        // points past the four-byte limit after 0xF4.
        if (iyi && ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0) || (c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)))
            iyi = false;
        if (iyi) {
            cokBayt = true;
            p += n + 1;
        } else {
            // Only the first error offset is kept; scanning goes on so that a later valid sequence
            // can still set cokBayt.
            if (ilk < 0) ilk = p - bas;
            ++p;
        }
        // Once both results are known, nothing later can change them.
        if (ilk >= 0 && cokBayt) break;
    }
    return ilk;
}

// "satır 3, kolon adi" of a byte of the file: its line, and the header's name of the field it is in.
QString bayttakiYer(const QByteArray& b, qsizetype konum)
{
    const qsizetype satirBasi = b.lastIndexOf('\n', konum - 1) + 1;
    // The line number counts every newline before the line start, including newlines inside quoted
    // fields, so it is the physical line of the file.
    const int satir = int(b.left(satirBasi).count('\n')) + 1;
    const qsizetype ilkSon = b.indexOf('\n');
    // The header line is decoded as the code page only to find its separator and field names.
    const QString baslik = cp1254(b.left(ilkSon < 0 ? b.size() : ilkSon));
    const QChar ayirici = ayiriciBul(baslik);
    int alan = 0;
    bool tirnak = false;
    for (qsizetype i = satirBasi; i < konum; ++i) {
        if (b[i] == '"') tirnak = !tirnak;
        else if (!tirnak && b[i] == char(ayirici.unicode())) ++alan;
    }
    const QString ad = baslik.split(ayirici).value(alan).trimmed().remove(QLatin1Char('"'));
    // When the header has no name at that field index, only the line is reported.
    return ad.isEmpty() ? QStringLiteral("satır %1").arg(satir) : QStringLiteral("satır %1, kolon %2").arg(satir).arg(ad);
}

bool bosluk(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// Blanks at both ends, the no-break space among them, as QString::trimmed does for these files.
void kirp(std::string& s)
{
    // Each step strips one ASCII blank or one two-byte UTF-8 no-break space; the back loop stops
    // at b, so an all-blank string becomes empty.
    size_t b = 0, e = s.size();
    for (;;) {
        if (b < e && bosluk(static_cast<unsigned char>(s[b]))) ++b;
        else if (e - b >= 2 && s[b] == '\xC2' && s[b + 1] == '\xA0') b += 2;
        else break;
    }
    for (;;) {
        if (e > b && bosluk(static_cast<unsigned char>(s[e - 1]))) --e;
        else if (e - b >= 2 && s[e - 2] == '\xC2' && s[e - 1] == '\xA0') e -= 2;
        else break;
    }
    if (b > 0 || e < s.size()) s = s.substr(b, e - b);
}

// The records of a UTF-8 CSV text: fields trimmed unless quoted, a doubled quote inside quotes, blank lines skipped.
bool csvAkisi(const QByteArray& metin, QStringList& basliklar, const KayitIslevi& kayit, QString& hata)
{
    // Repeats ayiriciBul's choice on raw bytes, so no conversion to QString is needed.
    char ay = ';';
    {
        int noktali = 0, sekme = 0, virgul = 0;
        bool tirnak = false;
        for (const char c : metin) {
            if (c == '"') tirnak = !tirnak;
            else if (tirnak) continue;
            else if (c == '\n') break;
            else if (c == ';') ++noktali;
            else if (c == '\t') ++sekme;
            else if (c == ',') ++virgul;
        }
        if (noktali >= sekme && noktali >= virgul && noktali > 0) ay = ';';
        else if (sekme >= virgul && sekme > 0) ay = '\t';
        else if (virgul > 0) ay = ',';
    }
    // Buffers are reused across records and never shrink; n counts finished fields and alanlar[n]
    // is the field being filled, so the callback must read only n entries.
    std::vector<std::string> alanlar(8);
    int n = 0;
    int satir = 1, basSatir = 1;
    bool tirnak = false, tirnakliydi = false, bos = true, baslikVar = false;
    bool alanBos = true;   // the field holds only blanks so far
    auto alanBitir = [&] {
        // The second resize guarantees that the next slot exists before it is cleared.
        if ((size_t)n >= alanlar.size()) alanlar.resize(alanlar.size() * 2);
        if (!tirnakliydi) kirp(alanlar[n]);
        ++n;
        if ((size_t)n >= alanlar.size()) alanlar.resize(alanlar.size() * 2);
        alanlar[n].clear();
        tirnakliydi = false;
        alanBos = true;
    };
    auto kayitBitir = [&] {
        alanBitir();
        // Skips a record that is one empty unquoted field, i.e. a blank or whitespace-only line; a
        // line holding only a separator has bos false and is kept.
        if (!(bos && n == 1 && alanlar[0].empty())) {
            if (!baslikVar) {
                baslikVar = true;
                // The first kept record becomes the header; every later one goes to kayit with
                // basSatir, the line on which that record began.
                for (int i = 0; i < n; ++i) basliklar << QString::fromUtf8(alanlar[i].data(), qsizetype(alanlar[i].size())).trimmed();
            } else {
                kayit(basSatir, alanlar, n);
            }
        }
        n = 0;
        alanlar[0].clear();
        bos = true;
    };
    alanlar[0].clear();
    const char* p = metin.constData();
    const qsizetype uzunluk = metin.size();
    for (qsizetype i = 0; i < uzunluk; ++i) {
        const char c = p[i];
        std::string& alan = alanlar[n];
        // Inside quotes every byte is kept, separators and newlines included, and a doubled quote
        // adds a single quote.
        if (tirnak) {
            if (c == '"') {
                if (i + 1 < uzunluk && p[i + 1] == '"') { alan += c; ++i; alanBos = false; }
                else tirnak = false;
            } else {
                // Advancing satir but not basSatir makes a multi-line record report its first
                // line.
                if (c == '\n') ++satir;
                if (!bosluk(static_cast<unsigned char>(c))) alanBos = false;
                alan += c;
            }
            continue;
        }
        // A quote opens quoting only while the field holds nothing but blanks, and those leading
        // blanks are discarded. Text after the closing quote is appended untrimmed, because
        // tirnakliydi stays set.
        if (c == '"' && alanBos) {
            alan.clear();
            tirnak = tirnakliydi = true;
            bos = false;
        } else if (c == ay) {
            alanBitir();
            bos = false;
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            kayitBitir();
            ++satir;
            basSatir = satir;
        } else {
            // A run of plain bytes at once.
            qsizetype j = i;
            while (j < uzunluk && p[j] != ay && p[j] != '\n' && p[j] != '\r' && p[j] != '"') ++j;
            if (j == i) j = i + 1;   // a quote inside a field is kept as it is
            // A field still counts as blank when it holds only ASCII blanks or whole C2 A0 pairs,
            // so a quote after them can still open it.
            for (qsizetype k = i; k < j; ++k)
                if (!bosluk(static_cast<unsigned char>(p[k])) && !(p[k] == '\xC2' && k + 1 < j && p[k + 1] == '\xA0')) {
                    if (p[k] == '\xA0' && k > i && p[k - 1] == '\xC2') continue;
                    bos = false;
                    alanBos = false;
                }
            alan.append(p + i, size_t(j - i));
            // Set to j - 1 because the loop's ++i resumes scanning at j.
            i = j - 1;
        }
    }
    if (tirnak) {
        // The error names the line where the unclosed record started, not the end of the file.
        hata = QStringLiteral("satır %1: burada açılan tırnak hiç kapanmıyor").arg(basSatir);
        return false;
    }
    // Flushes a final record that has no trailing newline; after a trailing newline this flushes
    // an empty record that the blank test skips.
    kayitBitir();
    return true;
}

} // namespace

bool dosyaAkisi(const QString& yol, QStringList& basliklar, const KayitIslevi& kayit, QString& hata)
{
    basliklar.clear();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("dosya okunamadı (%1)").arg(f.errorString());
        return false;
    }
    // The limit exists because the whole file is read into memory at once.
    if (f.size() > qint64(1) << 31) {
        hata = QStringLiteral("dosya 2 GB'tan büyük; bölerek aktarın");
        return false;
    }
    QByteArray b = f.readAll();
    f.close();
    // Workbooks begin with the ZIP local-file signature.
    if (b.startsWith("PK\x03\x04")) {
        // A workbook: its first sheet, read as it is unpacked (a 500,000-stock list holds no more than
        // its rows), rows counted from 1 as the sheet's non-empty rows.
        mivo::XlsxSinirlari sinir;
        sinir.azamiAcilan = kXlsxOrtakMetin;
        sinir.azamiSayfa = kXlsxSayfa;
        sinir.azamiSatir = kXlsxSatir;
        bool baslikVar = false;
        std::vector<std::string> alanlar;
        const bool ok = mivo::XlsxSatirAkisi(
            b,
            [&](int no, const QStringList& s) {
                bool bos = true;
                // Blank rows are skipped, and the first non-blank row becomes the header.
                for (const QString& x : s) bos &= x.trimmed().isEmpty();
                if (bos) return true;
                if (!baslikVar) {
                    baslikVar = true;
                    for (const QString& x : s) basliklar << x.trimmed();
                    return true;
                }
                alanlar.resize(size_t(s.size()));
                // Fields are trimmed and stored as UTF-8 strings, the same shape the CSV path
                // passes to kayit.
                for (int i = 0; i < s.size(); ++i) alanlar[size_t(i)] = s[i].trimmed().toStdString();
                kayit(no, alanlar, int(s.size()));
                return true;
            },
            &hata, sinir);
        if (!ok) {
            if (!hata.startsWith(QStringLiteral("satır "))) hata = QStringLiteral("satır 1: okunabilir bir .xlsx çalışma kitabı değil (%1)").arg(hata);
            return false;
        }
        if (!baslikVar) {
            hata = QStringLiteral("satır 1: dosya boş; kolonlarını adlandıran bir başlık satırı gerekir");
            return false;
        }
        return true;
    }
    // A NUL byte is taken to mean the file is not text, so UTF-16 files are refused here too.
    if (b.contains('\0')) {
        hata = QStringLiteral("dosya metin değil: CSV (UTF-8 ya da Windows-1254) veya .xlsx olmalı");
        return false;
    }
    const bool bom = b.startsWith("\xEF\xBB\xBF");
    // The BOM is removed but remembered: it declares UTF-8, so an invalid byte is then refused
    // instead of being reinterpreted.
    if (bom) b.remove(0, 3);
    bool cokBayt = false;
    if (const qsizetype k = utf8Hatasi(b, cokBayt); k >= 0) {
        // Not all UTF-8: the Turkish Windows code page, unless UTF-8 letters show it was meant as UTF-8 and
        // a part of it was written otherwise; read whole either way, those names would come out garbled.
        if (cokBayt || bom) {
            hata = QStringLiteral("%1: UTF-8 olmayan bayt (0x%2), oysa dosya UTF-8 yazılmış; karışık kodlanmış dosya okunmadı. "
                                  "Dosyayı tek kodlamayla (UTF-8) yeniden kaydedin.")
                       .arg(bayttakiYer(b, k))
                       .arg(uchar(b[k]), 2, 16, QLatin1Char('0'));
            return false;
        }
        // Converted to UTF-8 so that csvAkisi always receives a single encoding.
        b = cp1254(b).toUtf8();
    }
    if (!csvAkisi(b, basliklar, kayit, hata)) return false;
    if (basliklar.isEmpty()) {
        hata = QStringLiteral("satır 1: dosya boş; kolonlarını adlandıran bir başlık satırı gerekir");
        return false;
    }
    return true;
}

bool dosyaOku(const QString& yol, DosyaTablosu& t, QString& hata)
{
    // Reset first so that rows from an earlier read do not remain after a failure.
    t = {};
    return dosyaAkisi(
        yol, t.basliklar,
        [&](int satirNo, const std::vector<std::string>& alanlar, int n) {
            QStringList l;
            l.reserve(n);
            for (int i = 0; i < n; ++i) l << QString::fromStdString(alanlar[size_t(i)]);
            t.satirlar.push_back({satirNo, l});
        },
        hata);
}

bool sayiCoz(const QString& s0, double& sonuc)
{
    // The temporary string lives until the end of the full expression, so the view stays valid for
    // the whole call.
    return sayiCoz(std::string_view(s0.toUtf8().toStdString()), sonuc);
}

bool sayiCoz(std::string_view s0, double& sonuc)
{
    // Blanks anywhere (a space or no-break space as thousands separator) are dropped.
    char tampon[64];
    size_t n = 0;
    for (size_t i = 0; i < s0.size(); ++i) {
        const char c = s0[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') continue;
        if (c == '\xC2' && i + 1 < s0.size() && s0[i + 1] == '\xA0') { ++i; continue; }
        // After blanks are removed, anything longer than the buffer is rejected instead of
        // truncated.
        if (n == sizeof tampon) return false;
        tampon[n++] = c;
    }
    const std::string_view s(tampon, n);
    if (s.empty()) return false;
    // With both marks present, the last one is the decimal: "1.234,56" gives 1234.56. A single
    // mark that appears once is decimal ("1.234" gives 1.234), while one repeated is thousands
    // only ("1,234,567" gives 1234567).
    const size_t virgul = s.rfind(','), nokta = s.rfind('.');
    char ondalik = 0, binlik = 0;
    const auto sayi = [&](char c) { return size_t(std::count(s.begin(), s.end(), c)); };
    if (virgul != s.npos && nokta != s.npos) {
        ondalik = virgul > nokta ? ',' : '.';
        binlik = virgul > nokta ? '.' : ',';
    } else if (virgul != s.npos) {
        ondalik = ',';
        if (sayi(',') > 1) { binlik = ','; ondalik = 0; }
    } else if (nokta != s.npos) {
        ondalik = '.';
        // "1.234.567": only thousands.
        if (sayi('.') > 1) { binlik = '.'; ondalik = 0; }
    }
    char a[64];
    size_t an = 0;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') { a[an++] = s[0]; i = 1; }
    bool rakam = false, ondalikGoruldu = false;
    int grup = -1;   // digits since the last thousands separator, -1 before the first
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            a[an++] = c;
            rakam = true;
            if (grup >= 0 && !ondalikGoruldu) ++grup;
        } else if (binlik && c == binlik && !ondalikGoruldu) {
            // A thousands mark needs a digit before it and exactly three digits since the previous
            // mark: "12.34.567" fails when it reaches the second dot.
            if (!rakam || (grup >= 0 && grup != 3)) return false;
            grup = 0;
        } else if (ondalik && c == ondalik && !ondalikGoruldu) {
            // A decimal after grouping also needs three digits since the last mark, so "1.23,5"
            // fails.
            if (grup >= 0 && grup != 3) return false;
            a[an++] = '.';
            ondalikGoruldu = true;
        } else {
            // Any other byte fails the parse: a sign after the first position, a letter, a second
            // decimal mark or an exponent.
            return false;
        }
    }
    // Grouping must end on three digits unless a decimal followed; for example "1,234,5" fails
    // here.
    if (!rakam || (grup >= 0 && !ondalikGoruldu && grup != 3)) return false;
    // The C locale's point, whatever the desktop's.
    const char* bas = a + (a[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(bas, a + an, sonuc);
    // Requires every byte to be consumed; a value outside the range of double returns a non-zero
    // error code and fails.
    return r.ec == std::errc() && r.ptr == a + an;
}

} // namespace dealer
