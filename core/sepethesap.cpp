/*
 * Computes basket totals line by line, rounding after each addition, and formats the grand total.
 * SepetToplamHesapla walks the table with controls disabled and asks SatirVergisi for each line's
 * VAT. The caller's current row is restored afterwards.
 */
#include "sepethesap.h"
#include "yuvarla.h"

#include <QLocale>

namespace mivo {

double SatirVergisi(double satirNet, const QVariant& vergiTutari, const QVariant& kdvOrani, const QVariant& netTutar)
{
    // The line's own VAT as the server computed it; else its rate on its net amount.
    if (vergiTutari.isValid() && !vergiTutari.isNull()) return Yuvarla(vergiTutari.toDouble());
    // Example: no VERGITUTARI, KDV 10, no NETTUTAR and satirNet 250 give Yuvarla(250 * 10 / 100) =
    // 25.
    const double oran = kdvOrani.isValid() && !kdvOrani.isNull() ? kdvOrani.toDouble() : kVarsayilanKdv;
    const double n = netTutar.isValid() && !netTutar.isNull() ? netTutar.toDouble() : satirNet;
    return Yuvarla(n * oran / 100.0);
}

SepetToplamlari SepetToplamHesapla(TMemTable& sepet, bool yalnizSecili)
{
    SepetToplamlari t;
    const int odak = sepet.RecNo();
    sepet.DisableControls();
    if (sepet.Active()) {
        const int sec = sepet.FieldIndex(u"SEC"), tutar = sepet.FieldIndex(u"TUTAR"),
                  ind = sepet.FieldIndex(u"INDIRIMTUTAR"), vergi = sepet.FieldIndex(u"VERGITUTARI"),
                  kdv = sepet.FieldIndex(u"KDV"), net = sepet.FieldIndex(u"NETTUTAR");
        for (sepet.First(); !sepet.Eof(); sepet.Next()) {
            const int r = sepet.RecNo();
            // When yalnizSecili is set and the table has no SEC column, every line is skipped and
            // all totals stay zero.
            if (yalnizSecili && (sec < 0 || sepet.Cell(r, sec).toInt() != 1)) continue;
            t.toplam = Yuvarla(t.toplam + sepet.Cell(r, tutar).toDouble());
            t.indirim = Yuvarla(t.indirim + sepet.Cell(r, ind).toDouble());
            t.vergi = Yuvarla(t.vergi + SatirVergisi(sepet.Cell(r, tutar).toDouble() - sepet.Cell(r, ind).toDouble(),
                                                     vergi >= 0 ? sepet.Cell(r, vergi) : QVariant(),
                                                     kdv >= 0 ? sepet.Cell(r, kdv) : QVariant(),
                                                     net >= 0 ? sepet.Cell(r, net) : QVariant()));
        }
    }
    t.net = Yuvarla(t.toplam - t.indirim);
    t.genel = Yuvarla(t.net + t.vergi);
    // Only an active table was walked, so only then is the row put back.
    if (sepet.Active()) sepet.SetRecNo(odak);
    sepet.EnableControls();
    return t;
}

QString GenelToplamMetni(double x)
{
    const QLocale loc;
    QString s = loc.toString(Yuvarla(x), 'f', 2);
    // Pads the integer part to two digits after any minus sign. With a dot separator, 0 gives
    // "0.00", ondalik - basla is 1, one zero goes in, and the result is "00.00"; -3.5 becomes
    // "-03.50".
    const int basla = s.startsWith(loc.negativeSign()) ? loc.negativeSign().size() : 0;
    const int ondalik = s.indexOf(loc.decimalPoint());
    if (ondalik - basla < 2) s.insert(basla, QString(2 - (ondalik - basla), loc.zeroDigit().at(0)));
    return s;
}

} // namespace mivo
