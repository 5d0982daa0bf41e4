/*
 * Reads the rows of one worksheet from an .xlsx held entirely in memory. Zip puts minizip on top
 * of the Bellek callbacks, and parcaAkisi unpacks one part in 1 MB pieces, handing each piece to a
 * callback. ParcaliXml feeds those pieces to a QXmlStreamReader and runs a token handler on each
 * token that is complete. XlsxSatirAkisi chooses the sheet, reads all shared strings into a list,
 * then streams the sheet, building each row and passing it to the caller; the shared strings must
 * come first because "s" cells index into them. XlsxSatirlari gathers every row under fixed
 * limits.
 */
#include "xlsxokuyucu.h"

#include <QHash>
#include <QXmlStreamReader>
#include <functional>
#include <minizip/unzip.h>
#include <cstring>

namespace mivo {

namespace {

// kAzamiAcilan is used by XlsxSatirlari as the limit for both the shared strings and the sheet.
constexpr qint64 kAzamiAcilan = 64 * 1024 * 1024;   // unpacked bytes of one part
constexpr int kAzamiSatir = 100000;
// sutunNo refuses references past column 256, and cells at index 256 or higher are dropped.
constexpr int kAzamiSutun = 256;

// The workbook's bytes as minizip's file: reads and seeks inside the buffer only.
struct Bellek {
    // Points at the caller's buffer, which must outlive the Zip.
    const QByteArray* b;
    qint64 konum = 0;
};

// Returns the opaque pointer, which is &m_, so every later callback gets the Bellek as akis. The
// file name is ignored.
voidpf ac(voidpf opaque, const void*, int) { return opaque; }
uLong oku(voidpf, voidpf akis, void* hedef, uLong n)
{
    auto* m = static_cast<Bellek*>(akis);
    // kalan is clamped at zero so a position at or past the end copies nothing. For example, size
    // 100, konum 90 and n 64 copy 10 bytes.
    const qint64 kalan = qMax<qint64>(0, m->b->size() - m->konum);
    const qint64 k = qMin<qint64>(kalan, qint64(n));
    if (k > 0) std::memcpy(hedef, m->b->constData() + m->konum, size_t(k));
    m->konum += k;
    return uLong(k);
}
// Writes always report zero bytes, so the archive can only be read.
uLong yaz(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T nerede(voidpf, voidpf akis) { return ZPOS64_T(static_cast<Bellek*>(akis)->konum); }
// Offsets outside the buffer return -1 and leave konum unchanged. Seeking exactly to the end is
// allowed.
long git(voidpf, voidpf akis, ZPOS64_T ofset, int nereden)
{
    auto* m = static_cast<Bellek*>(akis);
    qint64 yeni = 0;
    switch (nereden) {
    case ZLIB_FILEFUNC_SEEK_SET: yeni = qint64(ofset); break;
    case ZLIB_FILEFUNC_SEEK_CUR: yeni = m->konum + qint64(ofset); break;
    case ZLIB_FILEFUNC_SEEK_END: yeni = m->b->size() + qint64(ofset); break;
    default: return -1;
    }
    if (yeni < 0 || yeni > m->b->size()) return -1;
    m->konum = yeni;
    return 0;
}
// Closing has nothing to free, because the buffer belongs to the caller. No stream error is ever
// reported.
int kapat(voidpf, voidpf) { return 0; }
int hataVar(voidpf, voidpf) { return 0; }

class Zip {
public:
    // f.opaque holds the address of the member m_, so a Zip must stay where it was built; here it
    // is only used as a local in XlsxSatirAkisi. z_ stays null if minizip cannot find a zip
    // directory.
    explicit Zip(const QByteArray& b) : m_{&b}
    {
        zlib_filefunc64_def f{};
        f.zopen64_file = ac;
        f.zread_file = oku;
        f.zwrite_file = yaz;
        f.ztell64_file = nerede;
        f.zseek64_file = git;
        f.zclose_file = kapat;
        f.zerror_file = hataVar;
        f.opaque = &m_;
        z_ = unzOpen2_64("xlsx", &f);
    }
    ~Zip()
    {
        if (z_) unzClose(z_);
    }
    bool acik() const { return z_ != nullptr; }

    // The names of up to 10000 entries. Entries whose info can't be read are skipped. The current
    // entry moves, but parcaAkisi looks its part up by name anyway.
    QStringList adlar()
    {
        QStringList l;
        if (!z_ || unzGoToFirstFile(z_) != UNZ_OK) return l;
        do {
            char ad[512];
            unz_file_info64 bilgi{};
            if (unzGetCurrentFileInfo64(z_, &bilgi, ad, sizeof ad, nullptr, 0, nullptr, 0) == UNZ_OK) l << QString::fromUtf8(ad);
        } while (l.size() < 10000 && unzGoToNextFile(z_) == UNZ_OK);
        return l;
    }

    // One part, unpacked a piece at a time into parca: never more than it announces, never more than azami.
    bool parcaAkisi(const QString& ad, qint64 azami, const std::function<bool(const char*, qint64)>& parca, QString& hata)
    {
        // The lookup is case-sensitive (flag 1).
        if (unzLocateFile(z_, ad.toUtf8().constData(), 1) != UNZ_OK) { hata = QStringLiteral("zip parçası yok"); return false; }
        unz_file_info64 bilgi{};
        if (unzGetCurrentFileInfo64(z_, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) { hata = QStringLiteral("zip dizini bozuk"); return false; }
        // The size is checked from the zip directory before anything is unpacked.
        if (bilgi.uncompressed_size > ZPOS64_T(azami)) {
            hata = QStringLiteral("çalışma sayfası çok büyük: açılmış hali en çok %1 MB olabilir").arg(azami / (1024 * 1024));
            return false;
        }
        // Only stored (0) and deflate entries are unpacked.
        if (bilgi.compression_method != 0 && bilgi.compression_method != Z_DEFLATED) { hata = QStringLiteral("desteklenmeyen sıkıştırma"); return false; }
        if (unzOpenCurrentFile(z_) != UNZ_OK) { hata = QStringLiteral("zip parçası bozuk"); return false; }
        QByteArray tampon(1 << 20, Qt::Uninitialized);
        qint64 okunan = 0;
        int r = 0;
        bool devam = true;
        // One byte more than announced shows a part longer than it says.
        while (devam && okunan <= qint64(bilgi.uncompressed_size) && (r = unzReadCurrentFile(z_, tampon.data(), unsigned(tampon.size()))) > 0) {
            okunan += r;
            if (okunan <= qint64(bilgi.uncompressed_size)) devam = parca(tampon.constData(), r);
        }
        // The part is closed even after the callback stopped, so the next lookup starts from a
        // closed entry.
        const int kapanis = unzCloseCurrentFile(z_);   // checks the CRC of what was read
        // When the callback stopped, hata is left empty; the callers then take ParcaliXml's
        // reason.
        if (!devam) return false;
        // Any read error, bad CRC or byte count other than announced fails. For example, announced
        // 1000 with 1001 read.
        if (r < 0 || kapanis != UNZ_OK || okunan != qint64(bilgi.uncompressed_size)) {
            hata = QStringLiteral("zip parçası açılamadı");
            return false;
        }
        return true;
    }

private:
    Bellek m_;
    unzFile z_ = nullptr;
};

// Column letters to a 0-based index: "A1" gives 0, "Z" gives 25, "AA" gives 26, "IV" gives 9 × 26
// + 22 - 1 = 255, and "IW" reaches 257 > 256 and gives -1. A reference with no leading letters, or
// with a letter outside A–Z, also gives -1.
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

// An XML part read as it is unpacked: each piece is given to the reader, and the tokens it can complete
// are handled; a token cut between two pieces waits for the next one.
struct ParcaliXml {
    // The reader keeps its unread input between besle calls, so a token split across pieces
    // finishes on a later call.
    QXmlStreamReader r;
    QString hata;
    template <class F>
    bool besle(const char* v, qint64 n, F&& belirtec)
    {
        r.addData(QByteArray::fromRawData(v, qsizetype(n)));
        while (!r.atEnd()) {
            if (r.readNext() == QXmlStreamReader::Invalid) {
                // A premature end means the last token is incomplete; true waits for more data. A
                // part that really ends mid-document still shows in hasError(), which the callers
                // check after the last piece.
                if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError) return true;
                hata = QStringLiteral("çalışma sayfası okunamadı: ") + r.errorString();
                return false;
            }
            // A handler returning false stops the part. Its reason, if any, is in hata.
            if (!belirtec()) return false;
        }
        return true;
    }
};

} // namespace

bool XlsxSatirAkisi(const QByteArray& dosya, const std::function<bool(int, const QStringList&)>& satirIslevi, QString* hataCikti,
                    const XlsxSinirlari& sinir)
{
    // The reason is collected here and copied to hataCikti by bitir only on failure.
    QString hata;
    auto bitir = [&](bool ok) {
        if (!ok && hataCikti) *hataCikti = hata;
        return ok;
    };
    Zip z(dosya);
    if (!z.acik()) { hata = QStringLiteral("zip dizini bulunamadı"); return bitir(false); }
    const QStringList adlar = z.adlar();
    // sheet1.xml is preferred. Otherwise the first name in sorted order directly under
    // xl/worksheets/ is used; mid(14) drops that prefix so entries in subfolders are skipped.
    QString sayfa = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!adlar.contains(sayfa)) {
        QStringList sayfalar;
        for (const QString& a : adlar)
            if (a.startsWith(QLatin1String("xl/worksheets/")) && a.endsWith(QLatin1String(".xml")) && !a.mid(14).contains(QLatin1Char('/')))
                sayfalar << a;
        sayfalar.sort();
        if (sayfalar.isEmpty()) { hata = QStringLiteral("çalışma sayfası yok"); return bitir(false); }
        sayfa = sayfalar.first();
    }
    // The shared strings: each <si>'s text, phonetic hints (<rPh>) left out.
    QStringList ortak;
    // Without this part ortak stays empty and every "s" cell reads as "".
    if (adlar.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        ParcaliXml x;
        QString si;
        // derinlik is above zero inside an <si>, and rph inside phonetic runs. Every <t> of one
        // <si> adds to the same text, so <si><r><t>FREN </t></r><r><t>DİSK</t></r></si> gives
        // "FREN DİSK".
        int derinlik = 0, rph = 0;
        bool metin = false;
        auto belirtec = [&] {
            QXmlStreamReader& r = x.r;
            if (r.isStartElement()) {
                if (r.name() == u"si") { ++derinlik; si.clear(); }
                else if (r.name() == u"rPh") ++rph;
                else if (r.name() == u"t") metin = derinlik > 0 && rph == 0;
            } else if (r.isEndElement()) {
                // One entry per closed <si>, so an entry's position is the index cells use.
                if (r.name() == u"si") { ortak << si; --derinlik; }
                else if (r.name() == u"rPh") --rph;
                else if (r.name() == u"t") metin = false;
            } else if (r.isCharacters() && metin) {
                si += r.text();
            }
            return true;
        };
        if (!z.parcaAkisi(QStringLiteral("xl/sharedStrings.xml"), sinir.azamiAcilan,
                          [&](const char* v, qint64 n) { return x.besle(v, n, belirtec); }, hata)) {
            // parcaAkisi sets no reason when the feeder stopped; the XML reason is used instead.
            if (hata.isEmpty()) hata = x.hata;
            return bitir(false);
        }
        if (x.r.hasError()) {
            hata = QStringLiteral("ortak metinler okunamadı: ") + x.r.errorString();
            return bitir(false);
        }
    }

    ParcaliXml x;
    QStringList satir;
    // sonSatir counts <row> elements, not their r attribute, so with rows r=1 and r=5 the second
    // gets number 2.
    int sonSatir = 0, sutun = -1, rph = 0;
    QString tur, deger, satiriciMetin;
    bool hucrede = false, v = false, t = false;
    auto belirtec = [&] {
        QXmlStreamReader& r = x.r;
        if (r.isStartElement()) {
            const QStringView ad = r.name();
            if (ad == u"row") {
                // Rows a sheet leaves out (empty ones) are left out here too.
                satir.clear();
            } else if (ad == u"c") {
                const QXmlStreamAttributes a = r.attributes();
                // A missing or unreadable reference gives -1, and the cell is then placed after
                // the row's last cell.
                sutun = sutunNo(a.value(QLatin1String("r")));
                // "s" cells index the shared strings, "inlineStr" cells use their <t> text, and
                // every other type keeps the text of <v> unchanged.
                tur = a.value(QLatin1String("t")).toString();
                deger.clear();
                satiriciMetin.clear();
                hucrede = true;
            } else if (ad == u"rPh") {
                ++rph;
            } else if (hucrede && ad == u"v") {
                v = true;
            } else if (hucrede && ad == u"t") {
                t = rph == 0;
            }
        } else if (r.isEndElement()) {
            const QStringView ad = r.name();
            if (ad == u"row") {
                // The limit is checked when a row closes, before it is handed on. With azamiSatir
                // 100000, the 100001st row fails.
                if (++sonSatir > sinir.azamiSatir) {
                    x.hata = QStringLiteral("satır %1: çalışma sayfasında en çok %2 satır okunur").arg(sonSatir).arg(sinir.azamiSatir);
                    return false;
                }
                // If the row function returns false, reading stops and XlsxSatirAkisi returns
                // false with an empty reason.
                return satirIslevi(sonSatir, satir);
            }
            if (ad == u"v") v = false;
            else if (ad == u"t") t = false;
            else if (ad == u"rPh") --rph;
            else if (ad == u"c" && hucrede) {
                hucrede = false;
                QString metin = deger;
                if (tur == QLatin1String("s")) {
                    bool ok = false;
                    const int i = deger.trimmed().toInt(&ok);
                    // A non-numeric or out-of-range index gives "".
                    metin = ok && i >= 0 && i < ortak.size() ? ortak[i] : QString();
                } else if (tur == QLatin1String("inlineStr")) {
                    metin = satiriciMetin;
                }
                // Gaps are filled with "", so cells A and C give ["a", "", "c"]. A cell naming an
                // earlier column overwrites it.
                const int k = sutun >= 0 ? sutun : int(satir.size());
                if (k >= kAzamiSutun) return true;
                while (satir.size() < k) satir << QString();
                if (satir.size() == k) satir << metin;
                else satir[k] = metin;
            }
        } else if (r.isCharacters()) {
            // Text inside <v> goes to deger, and text inside an inline <t> goes to satiriciMetin.
            if (v) deger += r.text();
            else if (t) satiriciMetin += r.text();
        }
        return true;
    };
    const bool okundu = z.parcaAkisi(sayfa, sinir.azamiSayfa, [&](const char* p, qint64 n) { return x.besle(p, n, belirtec); }, hata);
    if (!okundu) {
        if (hata.isEmpty()) hata = x.hata;
        return bitir(false);
    }
    if (x.r.hasError()) {
        hata = QStringLiteral("çalışma sayfası okunamadı: ") + x.r.errorString();
        return bitir(false);
    }
    return bitir(true);
}

// Rows are cleared before reading and again on failure, so a partly read sheet is never returned.
// The row function always continues, so only an error stops reading.
bool XlsxSatirlari(const QByteArray& dosya, QVector<QStringList>& satirlar, QString* hata)
{
    satirlar.clear();
    XlsxSinirlari s;
    s.azamiAcilan = s.azamiSayfa = kAzamiAcilan;
    s.azamiSatir = kAzamiSatir;
    const bool ok = XlsxSatirAkisi(
        dosya,
        [&](int, const QStringList& satir) {
            satirlar << satir;
            return true;
        },
        hata, s);
    if (!ok) satirlar.clear();
    return ok;
}

} // namespace mivo
