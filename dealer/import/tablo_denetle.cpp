// The table import, second stage: codes of other lists found, the key as the table holds it.
#include "dealer/import/tablo.h"

namespace dealer::tablo {
bool TabloAktarimi::denetle()
{
    tablo = QString::fromLatin1(tur->tablo);
    aramali = !tur->aramaKodlari.isEmpty();
    stok = tablo == QLatin1String("stok");
    aramaSutunlari = tur->aramaKodlari + tur->aramaAdlari;
    for (const QString& a : aramaSutunlari) aramaDegisir |= yeri(a) >= 0;
    for (int j : adlanan) secim << tur->alanlar[j].sutun();
    // The search columns the file leaves out, read to make the search text of a changed row.
    if (aramali && aramaDegisir)
        for (const QString& a : aramaSutunlari)
            if (yeri(a) < 0) eksikArama << a;

    // Codes of the referenced tables.
    olusacak = std::vector<QStringList>(size_t(adlanan.size()));
    for (int x = 0; x < adlanan.size(); ++x) {
        const Alan& a = tur->alanlar[adlanan[x]];
        if (!a.referans) continue;
        std::unordered_map<std::string, qint64> kodlar;
        {
            TabloOkuyucu o(db, QStringLiteral("SELECT id, %2 FROM %1 ORDER BY id DESC").arg(QLatin1String(a.referans), QLatin1String(a.referansKod)));
            while (o.sonraki()) kodlar[std::string(o.metin(1))] = o.tam(0);
        }
        Sutun& s = sutunlar[size_t(x)];
        for (size_t r = 0; r < n; ++r) {
            if (s.bos[r]) continue;
            const std::string_view kod = s.deger(r);
            const auto it = kodlar.find(std::string(kod));
            if (it != kodlar.end()) s.sayi[r] = double(it->second);
            else if (a.olustur) {
                s.sayi[r] = -1;   // made in the write, and so new
                if (!olusacak[size_t(x)].contains(qs(kod))) olusacak[size_t(x)] << qs(kod);
            } else
                sorun(satirNo[r], QString::fromLatin1(a.ad),
                      QStringLiteral("\"%2\" %3 %1 yok").arg(nesneAdi(a.referans), qs(kod),
                                                                  QLatin1String(a.referansKod) == QLatin1String("kod") ? QStringLiteral("kodlu")
                                                                                                                       : QStringLiteral("evrak numaralı")));
        }
    }
    // The key as the table holds it: a code of another list as its id.
    for (int x = 0; x < nk; ++x) kodluAnahtar |= tur->alanlar[adlanan[x]].referans != nullptr;
    if (kodluAnahtar) {
        dbAnahtarSonu.reserve(n);
        for (size_t r = 0; r < n; ++r) {
            for (int x = 0; x < nk; ++x) {
                const Sutun& s = sutunlar[size_t(x)];
                if (x) dbAnahtarlar += '\x1f';
                if (tur->alanlar[adlanan[x]].referans) {
                    if (!s.bos[r]) dbAnahtarlar += std::to_string(qint64(s.sayi[r]));
                } else dbAnahtarlar.append(s.deger(r));
            }
            dbAnahtarSonu.push_back(dbAnahtarlar.size());
        }
        for (size_t r = 0; r < n; ++r) {
            const size_t b = r ? dbAnahtarSonu[r - 1] : 0;
            dosyaAnahtari.emplace(std::string_view(dbAnahtarlar.data() + b, dbAnahtarSonu[r] - b), int(r));
        }
    }
    anahtarHaritasi = kodluAnahtar ? &dosyaAnahtari : &ilkSatir;
    return true;
}

} // namespace dealer::tablo
