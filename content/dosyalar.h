#pragma once
// The "Dosyalar" tab: the dealer's documents with a type icon, a download button and a
// progress bar per row. A download runs in the background one at a time, is saved on
// the desktop under the server's name and handed to the desktop's default program.
#include "core/alimgostergesi.h"
#include "core/sekme.h"

namespace mivo {

// File-type code of a server path by its extension (icon index 0..6).
int DosyaTuruBul(const QString& dosyaYol);
// The path on the desktop a server name is saved under. The name must be a plain file
// name: no folder part, not "." or "..", no control characters. Otherwise empty, and
// neden says why (for the user).
QString MasaustuHedefi(const QString& masaustu, const QString& adi, QString* neden = nullptr);

class TDosyalarSekmesi : public TTabloSekmesi {
    Q_OBJECT
public:
    TDosyalarSekmesi(AnaBaglam& b, TsTabSheet* tabdosyalar);
    ~TDosyalarSekmesi() override;

    void tabdosyalarShow();                      // loads the list once per run
    void IndirDugmesi(int satir);                // a row's download button (view row)
    void BelgeyiIndir(int sirano);
    bool IndirmeYapiliyor() const { return _indirmeyapiliyormu; }

signals:
    void IndirmeBitti(bool kaydedildi);
    void Ilerledi(int sirano, int yuzde);   // a row's bar moved

protected:
    void YuklemeSonrasi(bool hata) override;

private:
    void IleriYaz(int sirano, int yuzde);
    bool _indirmeyapiliyormu = false;
    bool yuklendi_ = false;
    ArkaPlanGorevi indirme_;   // last: waited for before the table goes
};

} // namespace mivo
