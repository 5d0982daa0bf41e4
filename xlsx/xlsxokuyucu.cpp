#include "xlsxokuyucu.h"

#include <QHash>
#include <QXmlStreamReader>
#include <minizip/unzip.h>
#include <cstring>

namespace mivo {

namespace {

constexpr qint64 kAzamiAcilan = 64 * 1024 * 1024;   // unpacked bytes of one part
constexpr int kAzamiSatir = 100000;
constexpr int kAzamiSutun = 256;

// The workbook's bytes as minizip's file: reads and seeks inside the buffer only.
struct Bellek {
    const QByteArray* b;
    qint64 konum = 0;
};

voidpf ac(voidpf opaque, const void*, int) { return opaque; }
uLong oku(voidpf, voidpf akis, void* hedef, uLong n)
{
    auto* m = static_cast<Bellek*>(akis);
    const qint64 kalan = qMax<qint64>(0, m->b->size() - m->konum);
    const qint64 k = qMin<qint64>(kalan, qint64(n));
    if (k > 0) std::memcpy(hedef, m->b->constData() + m->konum, size_t(k));
    m->konum += k;
    return uLong(k);
}
uLong yaz(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T nerede(voidpf, voidpf akis) { return ZPOS64_T(static_cast<Bellek*>(akis)->konum); }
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
int kapat(voidpf, voidpf) { return 0; }
int hataVar(voidpf, voidpf) { return 0; }

class Zip {
public:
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

    // One part, unpacked: never more than it announces, never more than the limit.
    bool parca(const QString& ad, QByteArray& cikti, QString& hata)
    {
        if (unzLocateFile(z_, ad.toUtf8().constData(), 1) != UNZ_OK) { hata = QStringLiteral("zip parçası yok"); return false; }
        unz_file_info64 bilgi{};
        if (unzGetCurrentFileInfo64(z_, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) { hata = QStringLiteral("zip dizini bozuk"); return false; }
        if (bilgi.uncompressed_size > ZPOS64_T(kAzamiAcilan)) { hata = QStringLiteral("çalışma sayfası çok büyük"); return false; }
        if (bilgi.compression_method != 0 && bilgi.compression_method != Z_DEFLATED) { hata = QStringLiteral("desteklenmeyen sıkıştırma"); return false; }
        if (unzOpenCurrentFile(z_) != UNZ_OK) { hata = QStringLiteral("zip parçası bozuk"); return false; }
        cikti.resize(qint64(bilgi.uncompressed_size) + 1);   // one byte more shows a part longer than announced
        qint64 okunan = 0;
        int r = 0;
        while (okunan < cikti.size() && (r = unzReadCurrentFile(z_, cikti.data() + okunan, unsigned(qMin<qint64>(cikti.size() - okunan, 1 << 20)))) > 0)
            okunan += r;
        const int kapanis = unzCloseCurrentFile(z_);   // checks the CRC of what was read
        if (r < 0 || kapanis != UNZ_OK || okunan != qint64(bilgi.uncompressed_size)) {
            hata = QStringLiteral("zip parçası açılamadı");
            return false;
        }
        cikti.resize(okunan);
        return true;
    }

private:
    Bellek m_;
    unzFile z_ = nullptr;
};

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
    while (!r.atEnd() && r.readNext() != QXmlStreamReader::Invalid) {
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
    Zip z(dosya);
    if (!z.acik()) { hata = QStringLiteral("zip dizini bulunamadı"); return bitir(false); }
    const QStringList adlar = z.adlar();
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
    QStringList ortak;
    if (adlar.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray x;
        if (!z.parca(QStringLiteral("xl/sharedStrings.xml"), x, hata)) return bitir(false);
        ortak = ortakMetinler(x);
    }
    QByteArray x;
    if (!z.parca(sayfa, x, hata)) return bitir(false);

    QXmlStreamReader r(x);
    QStringList satir;
    int sonSatir = 0;
    while (!r.atEnd() && r.readNext() != QXmlStreamReader::Invalid) {
        if (r.isStartElement() && r.name() == u"row") {
            // Rows a sheet leaves out (empty ones) are left out here too.
            satir.clear();
        } else if (r.isEndElement() && r.name() == u"row") {
            if (++sonSatir > kAzamiSatir) { hata = QStringLiteral("çok fazla satır"); return bitir(false); }
            satirlar << satir;
        } else if (r.isStartElement() && r.name() == u"c") {
            const QXmlStreamAttributes a = r.attributes();   // value() points into it
            const int sutun = sutunNo(a.value(QLatin1String("r")));
            const QString tur = a.value(QLatin1String("t")).toString();
            QString deger, satiriciMetin;
            while (!r.atEnd() && !(r.isEndElement() && r.name() == u"c")) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") deger = r.readElementText();
                else if (r.isStartElement() && r.name() == u"t") satiriciMetin += r.readElementText(QXmlStreamReader::IncludeChildElements);
            }
            QString metin = deger;
            if (tur == QLatin1String("s")) {
                bool ok = false;
                const int i = deger.toInt(&ok);
                metin = ok && i >= 0 && i < ortak.size() ? ortak[i] : QString();
            } else if (tur == QLatin1String("inlineStr")) {
                metin = satiriciMetin;
            }
            const int k = sutun >= 0 ? sutun : int(satir.size());
            if (k >= kAzamiSutun) continue;
            while (satir.size() < k) satir << QString();
            if (satir.size() == k) satir << metin;
            else satir[k] = metin;
        }
    }
    if (r.hasError()) { hata = QStringLiteral("çalışma sayfası okunamadı: ") + r.errorString(); return bitir(false); }
    return bitir(true);
}

} // namespace mivo
