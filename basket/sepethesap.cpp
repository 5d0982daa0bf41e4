/*
 * Sums the basket lines whose SEC is 1 into a gross total and a discount, then derives net, an 18%
 * tax and the grand total, rounding each sum as it grows.
 */
#include "sepethesap.h"
#include "core/yuvarla.h"

namespace mivo {

SepetToplamlari SepetToplamHesapla(TMemTable& sepet)
{
    SepetToplamlari t;
    sepet.DisableControls();
    if (sepet.Active()) {
        const int sec = sepet.FieldIndex(u"SEC"), tutar = sepet.FieldIndex(u"TUTAR"),
                  ind = sepet.FieldIndex(u"INDIRIMTUTAR");
        for (sepet.First(); !sepet.Eof(); sepet.Next()) {
            const int r = sepet.RecNo();
            if (sec < 0 || sepet.Cell(r, sec).toInt() != 1) continue;
            t.toplam = Yuvarla(t.toplam + sepet.Cell(r, tutar).toDouble());
            t.indirim = Yuvarla(t.indirim + sepet.Cell(r, ind).toDouble());
        }
    }
    t.net = Yuvarla(t.toplam - t.indirim);
    // Tax is rounded gross less net: a net of 100 gives 118 − 100 = 18.
    t.vergi = Yuvarla(t.net * 1.18) - t.net;
    t.genel = Yuvarla(t.net + t.vergi);
    sepet.EnableControls();
    return t;
}

} // namespace mivo
