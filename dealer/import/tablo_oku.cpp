// The table import, first stage: the file read and typed, with no database and no lock.
#include "dealer/import/tablo.h"

#include <QDate>
#include <cmath>

namespace dealer::tablo {
// Maps each header cell to a field by comparing folded names, and runs once per import because
// baslikHazir guards it. It runs at the first delivered row or, for a file with no rows, after the
// read. A field that no header names keeps -1 in dosyaSirasi.
void TabloAktarimi::baslikCoz()
{
    baslikHazir = true;
    QStringList bilinmeyen;
    for (int i = 0; i < basliklar.size(); ++i) {
        const QString b = katla(basliklar[i]);
        int bulunan = -1;
        // There is no break, so when several field names fold to the same header text, the last
        // matching field takes the column.
        for (int j = 0; j < alanSayisi; ++j)
            if (b == katla(QString::fromLatin1(tur->alanlar[j].ad))) bulunan = j;
        if (bulunan < 0) {
            // A header that matches no field is only reported back as an unknown column, not as a
            // problem; blank header cells are dropped.
            if (!basliklar[i].isEmpty()) bilinmeyen << basliklar[i];
        } else if (dosyaSirasi[bulunan] >= 0) {
            // A second header for the same field is a problem on row 1, and the field keeps the
            // position of its first column.
            sorun(1, basliklar[i], QStringLiteral("başlıkta iki kez geçiyor"));
        } else {
            dosyaSirasi[bulunan] = i;
        }
    }
    // The first anahtarSayisi fields form the key. If any of them is missing, anahtarVar is
    // cleared, which makes the row callback ignore every row.
    for (int j = 0; j < tur->anahtarSayisi; ++j)
        if (dosyaSirasi[j] < 0) {
            anahtarVar = false;
            sorun(1, QString::fromLatin1(tur->alanlar[j].ad), QStringLiteral("anahtar kolon başlıkta yok"));
        }
    sonuc.bilinmeyenKolonlar = bilinmeyen;
    // adlanan lists the named fields in field order, and sutunlar gets one column per entry,
    // indexed the same way as adlanan.
    for (int j = 0; j < alanSayisi; ++j)
        if (dosyaSirasi[j] >= 0) adlanan << j;
    sutunlar.resize(size_t(adlanan.size()));
}

bool TabloAktarimi::oku()
{

    // Everything that needs no database first, with no lock held: reading, typing and checking the rows.
    dosyaSirasi = QVector<int>(alanSayisi, -1);

    std::string anahtar;
    QString hata;
    const bool okundu = dosyaAkisi(
        yol, basliklar,
        [&](int no, const std::vector<std::string>& alanlar, int n) {
            if (!baslikHazir) baslikCoz();
            if (!anahtarVar) return;
            // Extra fields beyond the header's count are allowed only when they are blank after
            // trimming. At most one problem is raised per row.
            for (int i = int(basliklar.size()); i < n; ++i)
                if (!kirpilmis(alanlar[size_t(i)]).empty()) {
                    sorun(no, QString(), QStringLiteral("başlığın adlandırdığından fazla alan var"));
                    break;
                }
            // The file's own row number is kept so that every problem and duplicate report points
            // into the file.
            satirNo.push_back(no);
            anahtar.clear();
            bool bosAnahtar = false;
            for (int x = 0; x < adlanan.size(); ++x) {
                const Alan& a = tur->alanlar[adlanan[x]];
                Sutun& s = sutunlar[size_t(x)];
                const int i = dosyaSirasi[adlanan[x]];
                std::string_view m = i < n ? std::string_view(alanlar[size_t(i)]) : std::string_view();
                // Key and reference values are trimmed; other text keeps its surrounding spaces.
                if (x < nk || a.referans) m = kirpilmis(m);
                // The key is the key values joined by 0x1F, so "A1" and "X" give "A1\x1fX". An
                // empty part is reported once per row.
                if (x < nk) {
                    if (x) anahtar += '\x1f';
                    anahtar.append(m);
                    if (m.empty() && !bosAnahtar) {
                        bosAnahtar = true;
                        sorun(no, QString::fromLatin1(a.ad), QStringLiteral("anahtar boş"));
                    }
                }
                if (a.tur == AlanTuru::Metin) {
                    // The byte length is compared first as a cheap bound, since characters never
                    // outnumber UTF-8 bytes. The characters are counted only when the bytes exceed
                    // the limit.
                    if (const int sinir = enUzun(a, x < nk); qsizetype(m.size()) > sinir && karakterSayisi(m) > sinir)
                        sorun(no, QString::fromLatin1(a.ad),
                              QStringLiteral("%1 karakterden uzun olamaz (%2 karakter)").arg(sinir).arg(karakterSayisi(m)));
                    s.metinEkle(m);
                    // A reference column also gets a numeric slot and an empty flag. denetle later
                    // fills the slot with the referenced id.
                    if (a.referans) {
                        s.sayi.push_back(0);
                        s.bos.push_back(m.empty());
                    }
                    continue;
                }
                if (a.tur == AlanTuru::Tarih) {
                    const QString mm = qs(m).trimmed();
                    QDate t;
                    double seri = 0;   // a workbook's date: days from 1899-12-30
                    // A bare number with no '.', '/' or '-' in it, within the accepted range, is
                    // read as a workbook serial date. Otherwise the five formats are tried in
                    // order on the text before the first space, so "31.12.2025 10:00" reads as 31
                    // December 2025.
                    if (!mm.contains(QLatin1Char('.')) && !mm.contains(QLatin1Char('/')) && !mm.contains(QLatin1Char('-')) && sayiCoz(mm, seri)
                        && seri > 0 && seri < 2958466)
                        t = QDate(1899, 12, 30).addDays(qint64(seri));
                    for (const char* b : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy"})
                        if (!t.isValid()) t = QDate::fromString(mm.section(QLatin1Char(' '), 0, 0), QLatin1String(b));
                    if (!mm.isEmpty() && !t.isValid())
                        sorun(no, QString::fromLatin1(a.ad), QStringLiteral("\"%1\" bir tarih değil (31.12.2025 ya da 2025-12-31)").arg(qs(m)));
                    // The date is stored as yyyy-MM-dd text. An unreadable date raises the problem
                    // and is stored empty.
                    s.metinEkle(t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string());
                    s.bos.push_back(!t.isValid());
                    continue;
                }
                double x1 = 0;
                if (kirpilmis(m).empty()) {   // an empty number: the column's default
                    s.sayi.push_back(0);
                    s.bos.push_back(1);
                    continue;
                }
                if (!sayiCoz(m, x1)) {
                    sorun(no, QString::fromLatin1(a.ad), QStringLiteral("\"%1\" bir sayı değil").arg(qs(m)));
                    x1 = 0;
                } else if (a.tur == AlanTuru::Tam && (x1 != std::floor(x1) || x1 < a.enAz || x1 > a.enCok)) {
                    sorun(no, QString::fromLatin1(a.ad),
                          QStringLiteral("\"%1\" %2 ile %3 arasında bir tam sayı değil").arg(qs(m)).arg(a.enAz).arg(a.enCok));
                    x1 = 0;
                }
                s.sayi.push_back(x1);
                s.bos.push_back(0);
            }
            // A row with an empty key part gets an empty key. anahtarSonu records where each key
            // ends in the shared anahtarlar buffer.
            anahtarlar.append(bosAnahtar ? std::string_view() : std::string_view(anahtar));
            anahtarSonu.push_back(anahtarlar.size());
        },
        hata);
    if (!okundu) {
        sonuc.hata = hata;
        return false;
    }
    // A file with no data rows still has its header checked here.
    if (!baslikHazir) baslikCoz();
    n = satirNo.size();
    sonuc.satirlar = qint64(n);
    ilkSatir.reserve(n);
    // ilkSatir maps each non-empty key to its first row. A later row with the same key is reported
    // along with the earlier row's number.
    for (size_t r = 0; r < n; ++r) {
        const std::string_view k = anahtarOf(r);
        if (k.empty()) continue;
        const auto [it, yeniMi] = ilkSatir.emplace(k, int(r));
        if (!yeniMi)
            sorun(satirNo[r], QString::fromLatin1(tur->alanlar[0].ad),
                  QStringLiteral("\"%1\" %2. satırda zaten var").arg(anahtarYazisi(r)).arg(satirNo[size_t(it->second)]));
    }
    // A header without its key stops here; the rows' problems are listed with the database's below.
    if (!anahtarVar || (n == 0 && !sorunlar.isEmpty())) {
        sonuc.sorunlar = sorunlar.sirali();
        return false;
    }
    return true;
}

} // namespace dealer::tablo
