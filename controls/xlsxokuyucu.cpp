/*
 * Reads the rows of one worksheet from an .xlsx file held in memory. dizinOku indexes the zip's
 * central directory, parcaAc unpacks one stored or deflated part with zlib, and XlsxSatirlari ties
 * them together. It picks a worksheet, loads the shared-string table if there is one, then walks
 * the sheet XML, turning each cell into text and placing it by its column letters. Limits on
 * unpacked size, rows and columns bound memory use, and any failure clears the rows and reports a
 * message.
 */
#include "xlsxokuyucu.h"

#include <QHash>
#include <QXmlStreamReader>
#include <zlib.h>

namespace mivo {

namespace {

// Checked against the size the directory announces, before any output buffer is allocated.
constexpr qint64 kAzamiAcilan = 64 * 1024 * 1024;   // unpacked bytes of one part
constexpr int kAzamiSatir = 100000;
constexpr int kAzamiSutun = 256;

// Reads little-endian, as zip stores numbers. An out-of-range read returns 0, so a truncated file
// reads as zeros: the signature checks then fail rather than reading past the buffer.
quint32 oku32(const QByteArray& b, qint64 i)
{
    if (i < 0 || i + 4 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + i);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 oku16(const QByteArray& b, qint64 i)
{
    if (i < 0 || i + 2 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + i);
    return quint16(p[0] | p[1] << 8);
}

// Filled from one directory record: the compression method (only 0 and 8 are unpacked), the
// compressed size, the announced unpacked size, and the offset of the part's local header.
struct Girdi {
    quint16 yontem = 0;
    quint32 sikisik = 0, acik = 0, yerel = 0;
};

// The central directory: part name -> where its bytes are.
bool dizinOku(const QByteArray& z, QHash<QString, Girdi>& g, QString& hata)
{
    // The end record is in the last 22 + 65535 bytes.
    qint64 son = -1;
    // Scans backwards from the last spot where the 22-byte record fits. For a 1000-byte file, it
    // runs from 978 down to 0.
    for (qint64 i = z.size() - 22; i >= 0 && i >= z.size() - 22 - 65535; --i)
        if (oku32(z, i) == 0x06054b50) { son = i; break; }
    if (son < 0) { hata = QStringLiteral("zip dizini bulunamadı"); return false; }
    // The entry count is at offset 10 and the directory start at offset 16. The count is 16-bit,
    // so at most 65535 parts are indexed.
    const int adet = oku16(z, son + 10);
    qint64 p = oku32(z, son + 16);
    for (int n = 0; n < adet; ++n) {
        if (oku32(z, p) != 0x02014b50) { hata = QStringLiteral("zip dizini bozuk"); return false; }
        Girdi e;
        e.yontem = oku16(z, p + 10);
        e.sikisik = oku32(z, p + 20);
        e.acik = oku32(z, p + 24);
        const int adUz = oku16(z, p + 28), ekUz = oku16(z, p + 30), notUz = oku16(z, p + 32);
        e.yerel = oku32(z, p + 42);
        // The name's bounds are checked before it is copied; the extra and comment fields are only
        // skipped.
        if (p + 46 + adUz > z.size()) { hata = QStringLiteral("zip dizini bozuk"); return false; }
        // For a repeated name, insert replaces the entry, so the later record wins.
        g.insert(QString::fromUtf8(z.constData() + p + 46, adUz), e);
        p += 46 + adUz + ekUz + notUz;
    }
    return true;
}

bool parcaAc(const QByteArray& z, const Girdi& e, QByteArray& cikti, QString& hata)
{
    const qint64 p = e.yerel;
    if (oku32(z, p) != 0x04034b50) { hata = QStringLiteral("zip parçası bozuk"); return false; }
    // Data starts after the 30-byte local header plus that header's own name and extra lengths,
    // which can differ from the directory's.
    const qint64 veri = p + 30 + oku16(z, p + 26) + oku16(z, p + 28);
    if (veri < 0 || veri + qint64(e.sikisik) > z.size()) { hata = QStringLiteral("zip parçası eksik"); return false; }
    if (e.acik > kAzamiAcilan) { hata = QStringLiteral("çalışma sayfası çok büyük"); return false; }
    if (e.yontem == 0) {
        cikti = z.mid(veri, e.sikisik);
        return true;
    }
    if (e.yontem != 8) { hata = QStringLiteral("desteklenmeyen sıkıştırma"); return false; }
    z_stream s{};
    // Negative window bits select raw deflate with no zlib header, which is how zip stores data.
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) { hata = QStringLiteral("zlib açılamadı"); return false; }
    // At least one byte, so data() is writable and avail_out is nonzero even for an empty part.
    cikti.resize(qMax<qint64>(e.acik, 1));
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData() + veri));
    s.avail_in = e.sikisik;
    s.next_out = reinterpret_cast<Bytef*>(cikti.data());
    s.avail_out = uInt(cikti.size());
    // A single call with Z_FINISH. Since the buffer holds exactly the announced size, a part that
    // unpacks to more cannot reach Z_STREAM_END.
    const int r = inflate(&s, Z_FINISH);
    const qint64 yazilan = qint64(s.total_out);
    inflateEnd(&s);
    // The announced size is the limit: a part that unpacks to more is not trusted.
    if (r != Z_STREAM_END || yazilan != qint64(e.acik)) { hata = QStringLiteral("zip parçası açılamadı"); return false; }
    return true;
}

// Turns column letters into a zero-based index. "B3" gives 1, and "AB7" gives 1*26+2=28, so 27.
// "IV" gives 256, so 255, the last accepted; "IW" gives -1. Letters outside A–Z, or no letters at
// all, also give -1.
int sutunNo(QStringView ref)
{
    int n = 0, i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        const char16_t c = ref[i].toUpper().unicode();
        if (c < 'A' || c > 'Z') return -1;
        n = n * 26 + (c - 'A' + 1);
        if (n > kAzamiSutun) return -1;
    }
    return i == 0 ? -1 : n - 1;
}

QStringList ortakMetinler(const QByteArray& xml)
{
    QStringList l;
    QXmlStreamReader r(xml);
    QString si;
    bool icinde = false;
    // On malformed XML the loop stops, and the strings read so far are returned without an error.
    while (!r.atEnd() && r.readNext() != QXmlStreamReader::Invalid) {
        // Each si adds one entry, even if empty, so positions match the sheet's shared-string
        // numbers. Several t runs in one si are joined.
        if (r.isStartElement() && r.name() == u"si") { icinde = true; si.clear(); }
        else if (r.isEndElement() && r.name() == u"si") { l << si; icinde = false; }
        else if (icinde && r.isStartElement() && r.name() == u"t") si += r.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (r.isStartElement() && r.name() == u"rPh") r.skipCurrentElement();   // phonetic hints are no text
    }
    return l;
}

} // namespace

bool XlsxSatirlari(const QByteArray& dosya, QVector<QStringList>& satirlar, QString* hataCikti)
{
    satirlar.clear();
    QString hata;
    auto bitir = [&](bool ok) {
        if (!ok && hataCikti) *hataCikti = hata;
        if (!ok) satirlar.clear();
        return ok;
    };
    QHash<QString, Girdi> g;
    if (!dizinOku(dosya, g, hata)) return bitir(false);
    // sheet1 is preferred. Otherwise the code takes the first part sitting directly in
    // xl/worksheets/, in string order, so "sheet10.xml" sorts before "sheet2.xml". mid(14) drops
    // that folder prefix, which leaves out parts in subfolders.
    QString sayfa = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!g.contains(sayfa)) {
        QStringList adlar;
        for (auto it = g.cbegin(); it != g.cend(); ++it)
            if (it.key().startsWith(QLatin1String("xl/worksheets/")) && it.key().endsWith(QLatin1String(".xml"))
                && !it.key().mid(14).contains(QLatin1Char('/')))
                adlar << it.key();
        adlar.sort();
        if (adlar.isEmpty()) { hata = QStringLiteral("çalışma sayfası yok"); return bitir(false); }
        sayfa = adlar.first();
    }
    QStringList ortak;
    // The shared-string table is optional; without it, "s" cells become empty.
    if (g.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray x;
        if (!parcaAc(dosya, g.value(QStringLiteral("xl/sharedStrings.xml")), x, hata)) return bitir(false);
        ortak = ortakMetinler(x);
    }
    QByteArray x;
    if (!parcaAc(dosya, g.value(sayfa), x, hata)) return bitir(false);

    QXmlStreamReader r(x);
    QStringList satir;
    int sonSatir = 0;
    while (!r.atEnd() && r.readNext() != QXmlStreamReader::Invalid) {
        if (r.isStartElement() && r.name() == u"row") {
            // Rows a sheet leaves out (empty ones) are left out here too.
            satir.clear();
        } else if (r.isEndElement() && r.name() == u"row") {
            // Rows are counted as they close, so the limit applies to rows kept, not row numbers.
            if (++sonSatir > kAzamiSatir) { hata = QStringLiteral("çok fazla satır"); return bitir(false); }
            satirlar << satir;
        } else if (r.isStartElement() && r.name() == u"c") {
            const QXmlStreamAttributes a = r.attributes();   // value() points into it
            const int sutun = sutunNo(a.value(QLatin1String("r")));
            const QString tur = a.value(QLatin1String("t")).toString();
            QString deger, satiriciMetin;
            // Consumes everything up to the cell's closing tag, so the outer loop never sees the
            // cell's children. Any t elements found are collected as inline-string text.
            while (!r.atEnd() && !(r.isEndElement() && r.name() == u"c")) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") deger = r.readElementText();
                else if (r.isStartElement() && r.name() == u"t") satiriciMetin += r.readElementText(QXmlStreamReader::IncludeChildElements);
            }
            QString metin = deger;
            // A non-numeric or out-of-range index gives empty text. Other cell types keep the raw
            // v text.
            if (tur == QLatin1String("s")) {
                bool ok = false;
                const int i = deger.toInt(&ok);
                metin = ok && i >= 0 && i < ortak.size() ? ortak[i] : QString();
            } else if (tur == QLatin1String("inlineStr")) {
                metin = satiriciMetin;
            }
            // A cell without a usable reference goes to the next position in the row.
            const int k = sutun >= 0 ? sutun : int(satir.size());
            // Cells past the column limit are dropped; the rest of the row is still read.
            if (k >= kAzamiSutun) continue;
            while (satir.size() < k) satir << QString();
            if (satir.size() == k) satir << metin;
            else satir[k] = metin;
        }
    }
    // An XML error, even after many rows, discards all of them.
    if (r.hasError()) { hata = QStringLiteral("çalışma sayfası okunamadı: ") + r.errorString(); return bitir(false); }
    return bitir(true);
}

} // namespace mivo
