// The table import, third stage: the stored rows read once; which rows are new, changed or the same.
#include "dealer/import/tablo.h"
#include "dealer/store/arama.h"

namespace dealer::tablo {
bool TabloAktarimi::karsilastir()
{
    // The stored rows in one pass: which rows of the file are there, and which of them differ.
    mevcutId.assign(n, 0);
    degisti.assign(n, 0);
    adYeri = yeri(QStringLiteral("adi"));
    {
        QStringList sec = QStringList{QStringLiteral("id")} + secim + eksikArama;
        if (aramali && aramaDegisir) sec << QStringLiteral("arama");
        TabloOkuyucu o(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(sec.join(QStringLiteral(", ")), tablo));
        std::string k;
        const int aramaYeri = int(1 + secim.size() + eksikArama.size());
        while (o.sonraki()) {
            ++saklanan;
            k.clear();
            for (int x = 0; x < nk; ++x) {
                if (x) k += '\x1f';
                if (tur->alanlar[adlanan[x]].referans) {
                    if (!o.bos(1 + x)) k += std::to_string(o.tam(1 + x));
                } else k.append(kirpilmis(o.metin(1 + x)));
            }
            const auto it = anahtarHaritasi->find(k);
            if (it == anahtarHaritasi->end()) {
                if (pasif) pasifler.push_back(o.tam(0));
                continue;
            }
            const size_t r = size_t(it->second);
            if (mevcutId[r]) continue;   // the same key stored twice: the first one is the row
            mevcutId[r] = o.tam(0);
            bool fark = false;
            for (int x = nk; x < adlanan.size() && !fark; ++x) {
                const Alan& a = tur->alanlar[adlanan[x]];
                const Sutun& s = sutunlar[size_t(x)];
                const int c = 1 + x;
                if (a.referans) fark = !s.bos[r] && (o.bos(c) || o.tam(c) != qint64(s.sayi[r]));
                else if (a.tur == AlanTuru::Metin) fark = s.deger(r) != o.metin(c);
                else if (a.tur == AlanTuru::Tarih) fark = !s.bos[r] && s.deger(r) != o.metin(c);
                else fark = !s.bos[r] && (o.bos(c) || !ayniSayi(s.sayi[r], o.sayi(c), a.tur == AlanTuru::Tam));
            }
            degisti[r] = fark;
            if (fark && adYeri >= nk) {
                const std::string_view eski = o.metin(1 + adYeri), yeniAd = sutunlar[size_t(adYeri)].deger(r);
                if (eski != yeniAd && sonuc.adDegisen++ < kAdDegisimGosterim)
                    sonuc.adDegisenler.push_back({satirNo[r], anahtarYazisi(r), qs(eski), qs(yeniAd)});
            }
            // The search text only where a column it is made of differs: a price list changes every row's
            // price but no search column (the key "kod" is in the file, and equal).
            bool aramaFark = false;
            if (fark && aramali && aramaDegisir)
                for (int i = 0; i < aramaSutunlari.size() && !aramaFark; ++i) {
                    const int x = yeri(aramaSutunlari[i]);
                    aramaFark = x >= 0 && sutunlar[size_t(x)].deger(r) != o.metin(1 + x);
                }
            if (aramaFark) {
                QStringList kodlar, adlar2;
                for (int i = 0; i < aramaSutunlari.size(); ++i) {
                    const int x = yeri(aramaSutunlari[i]);
                    const QString v = x >= 0 ? qs(sutunlar[size_t(x)].deger(r))
                                             : qs(o.metin(int(1 + secim.size() + eksikArama.indexOf(aramaSutunlari[i]))));
                    (i < tur->aramaKodlari.size() ? kodlar : adlar2) << v;
                }
                std::string yeniArama = aramaMetni(kodlar, adlar2).toStdString();
                const std::string_view eski = o.metin(aramaYeri);
                if (yeniArama != eski) aramaDegisen.push_back({mevcutId[r], std::string(eski), std::move(yeniArama)});
            }
        }
    }
    for (size_t r = 0; r < n; ++r) {
        if (!mevcutId[r]) ++yeni;
        else if (degisti[r]) ++degisen;
        else ++ayni;
    }
    // A new row must have what its table cannot default (a name, a date); the rest may be left out. A file
    // leaves out the column, never the value: an empty one would blank a stored row's name.
    for (const QString& g : tur->gerekli) {
        const int x = yeri(g);
        const QString ne = g == QLatin1String("adi") ? QStringLiteral("ad") : g;
        for (size_t r = 0; r < n; ++r) {
            if (sorunlar.var(satirNo[r], g)) continue;
            const bool bos = x >= 0 && kirpilmis(sutunlar[size_t(x)].deger(r)).empty();
            if (!mevcutId[r] && (x < 0 || bos))
                sorun(satirNo[r], g, QStringLiteral("yeni %1 (\"%2\") için %3 gerekir").arg(QString::fromUtf8(tur->nesne), anahtarYazisi(r), ne));
            else if (mevcutId[r] && bos)
                sorun(satirNo[r], g, QStringLiteral("%1 (\"%2\") için %3 boş olamaz").arg(QString::fromUtf8(tur->nesne), anahtarYazisi(r), ne));
        }
    }
    if (!sorunlar.isEmpty()) {
        sonuc.sorunlar = sorunlar.sirali();
        return false;
    }
    sonuc.yeni = yeni;
    sonuc.degisen = degisen;
    sonuc.ayni = ayni;
    sonuc.pasif = qint64(pasifler.size());
    if (deneme) {
        if (secenek.ilerleme) secenek.ilerleme(qint64(n), qint64(n));
        sonuc.basarili = true;
        return false;
    }
    return true;
}

} // namespace dealer::tablo
