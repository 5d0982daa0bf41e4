#include "sepethesap.h"
#include "yuvarla.h"

#include <QLocale>

namespace mivo {

SepetToplamlari SepetToplamHesapla(TMemTable& sepet, bool yalnizSecili)
{
    SepetToplamlari t;
    const int odak = sepet.RecNo();
    sepet.DisableControls();
    if (sepet.Active()) {
        const int sec = sepet.FieldIndex(u"SEC"), tutar = sepet.FieldIndex(u"TUTAR"),
                  ind = sepet.FieldIndex(u"INDIRIMTUTAR");
        for (sepet.First(); !sepet.Eof(); sepet.Next()) {
            const int r = sepet.RecNo();
            if (yalnizSecili && (sec < 0 || sepet.Cell(r, sec).toInt() != 1)) continue;
            t.toplam = Yuvarla(t.toplam + sepet.Cell(r, tutar).toDouble());
            t.indirim = Yuvarla(t.indirim + sepet.Cell(r, ind).toDouble());
        }
    }
    t.net = Yuvarla(t.toplam - t.indirim);
    t.vergi = Yuvarla(t.net * 1.18) - t.net;
    t.genel = Yuvarla(t.net + t.vergi);
    if (sepet.Active()) sepet.SetRecNo(odak);
    sepet.EnableControls();
    return t;
}

QString GenelToplamMetni(double x)
{
    const QLocale loc;
    QString s = loc.toString(Yuvarla(x), 'f', 2);
    const int basla = s.startsWith(loc.negativeSign()) ? loc.negativeSign().size() : 0;
    const int ondalik = s.indexOf(loc.decimalPoint());
    if (ondalik - basla < 2) s.insert(basla, QString(2 - (ondalik - basla), loc.zeroDigit().at(0)));
    return s;
}

} // namespace mivo
