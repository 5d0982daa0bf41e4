#pragma once
// The dealer's files into the database: one entry for the import command and the web console,
// and the reading of the files (CSV in any of the usual forms, or a workbook).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dealer {

struct VeritabaniAyari;

// The longest imported text: codes (keys, references, barcodes, OEM numbers), any other text.
constexpr int kKodUzunlugu = 100;
constexpr int kMetinUzunlugu = 1000;
// An .xlsx: the rows a sheet can have at all, its shared strings and its sheet unpacked.
constexpr int kXlsxSatir = 1048576;
constexpr qint64 kXlsxOrtakMetin = 512LL * 1024 * 1024;
constexpr qint64 kXlsxSayfa = 4LL * 1024 * 1024 * 1024 - 1;

struct AktarimSecenekleri {
    bool deneme = false;           // check and count, change nothing
    bool eksikleriPasif = false;   // stocks only: those the file does not name become passive
    // Rows done of all, now and then from the importing thread (last with satir == toplam).
    std::function<void(qint64 satir, qint64 toplam)> ilerleme;
};

struct AktarimSorunu {
    int satir = 0;     // the file's line, 1 = the header
    QString kolon;     // empty when the whole row is meant
    QString metin;
};

// A stored name the file changes: the dry run shows both, so a name read wrongly is seen before it is written.
struct AdDegisimi {
    int satir = 0;
    QString anahtar, eski, yeni;
};

struct AktarimSonucu {
    bool basarili = false;   // false: nothing changed, and sorunlar or hata says why
    qint64 yeni = 0, degisen = 0, ayni = 0;
    qint64 satirlar = 0;     // the file's rows
    qint64 pasif = 0;        // stocks made passive (eksikleriPasif)
    QVector<AktarimSorunu> sorunlar;   // every bad row, by line
    QString hata;                      // the file or the database failed as a whole
    QStringList bilinmeyenKolonlar;    // header names left aside
    QVector<AdDegisimi> adDegisenler;  // the first kAdDegisimGosterim changed names, by line
    qint64 adDegisen = 0;              // all changed names
};
constexpr int kAdDegisimGosterim = 1000;

// One file of one kind ("stocks", "customers", … see aktarimTurleri) in one transaction: all or nothing.
AktarimSonucu dosyaAktar(const VeritabaniAyari& vt, const QString& tur, const QString& yol, const AktarimSecenekleri& secenek);
QStringList aktarimTurleri();
// "line 12, column kdv: …" as the command prints a problem.
QString sorunYazisi(const AktarimSorunu& s);

// One record of a file and the line it starts on (1 = the header).
struct DosyaSatiri {
    int satirNo = 0;
    QStringList alanlar;
};

struct DosyaTablosu {
    QStringList basliklar;      // as written in the file, trimmed
    QVector<DosyaSatiri> satirlar;
    QChar ayirici;
};

// UTF-8 with or without a byte-order mark, else the Turkish Windows code page.
QString metneCevir(const QByteArray& b);
// ';', tab or ',': the one the header line holds most of, outside quotes.
QChar ayiriciBul(const QString& metin);
// A whole file; false with a message (unreadable, empty, not CSV).
bool dosyaOku(const QString& yol, DosyaTablosu& t, QString& hata);

// "1.234,56", "1234,56", "1234.56", "-12": false when it is not a number.
bool sayiCoz(const QString& s, double& sonuc);
bool sayiCoz(std::string_view utf8, double& sonuc);

// A file record by record without holding it as text: its header, then each record's fields as
// UTF-8 (trimmed unless quoted), the same records dosyaOku gives. The fields are valid only during
// the call. False with a message when the file cannot be read or holds no header.
using KayitIslevi = std::function<void(int satirNo, const std::vector<std::string>& alanlar, int alanSayisi)>;
bool dosyaAkisi(const QString& yol, QStringList& basliklar, const KayitIslevi& kayit, QString& hata);

} // namespace dealer
