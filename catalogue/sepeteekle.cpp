/*
 * Opens the quantity dialog for a product from the stock, new-stock or campaign list, or for an
 * existing basket line, and fills it from the table's current row. After the user confirms, it
 * asks the server about stock availability and then adds or updates the basket line there.
 * UrunSatiriAc is the entry from a list: it positions the table on the stock and loads the basket
 * if needed. It then sends a stock already in the basket to SepetSatirDegistir and any other stock
 * to the given adder. The dialog reads whichever row is current, so that row must be positioned
 * before the dialog is built.
 */
#include "sepeteekle.h"
#include "core/kullanicitipi.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/yuvarla.h"
#include "server/servermethods.h"
#include "stokayarinti.h"
#include "stokhesap.h"

#include <QLabel>
#include <QSpinBox>
#include <stdexcept>

namespace mivo {

namespace {

enum class Kaynak { Stok, Yeni, Kampanya, Sepet };

// Reads a field of the current row (RecNo) as a number; a column the table lacks gives 0.0, so a
// missing price field shows 0,00 instead of failing.
double dbl(const TMemTable& t, QStringView f)
{
    const int c = t.FieldIndex(f);
    return c < 0 ? 0.0 : t.Cell(t.RecNo(), c).toDouble();
}

// Same lookup as dbl but keeps the raw value, so a caller can tell an absent or null field from a
// real 0.
QVariant ham(const TMemTable& t, QStringView f)
{
    const int c = t.FieldIndex(f);
    return c < 0 ? QVariant() : t.Cell(t.RecNo(), c);
}

// Common preparation of the four openings.
void hazirla(AnaBaglam& b, Tstokayarinti& d, const TMemTable& r, int stokno, bool sepetSatiri)
{
    // The picture is requested before the labels are filled; ResimGetir reports its own errors, so
    // the dialog still opens.
    ResimGetir(*b.bagc, stokno, d);
    d.kdvoran = dbl(r, u"KDV");
    d.barkod->setText(GosterimAlani(r, u"BARKOD"));
    // Basket rows carry the name in STOKADI, list rows in ADI.
    d.adi->setText(GosterimAlani(r, sepetSatiri ? u"STOKADI" : u"ADI"));
    d.marka->setText(GosterimAlani(r, u"MARKA"));
    d.finishkod->setText(GosterimAlani(r, u"FINISHKOD"));
    d.model->setText(GosterimAlani(r, u"MODEL"));
    // Only customer types 1 and 2 get editable price and discount boxes; for all others every
    // money box stays read-only.
    const int tip = b.sbilgi->MusteriTipi();
    if (tip == 1 || tip == 2) d.FiyatDegistirilebilir(true);
}

// The cost-price rule of customers whose code contains "BDM".
void maliyetKurali(AnaBaglam& b, Tstokayarinti& d, const TMemTable& r)
{
    // Without BDM in the customer code this returns at once and the list prices set earlier stay.
    if (!b.sbilgi->carikod().contains(QLatin1String("BDM"))) return;
    const double c = MaliyetCevir(GosterimAlani(r, u"MALIYET"), *b.USDKUR, *b.EURKUR);
    // With KDV 18 the factor is 1.18; the converted cost replaces the unit and net price, and the
    // VAT-inclusive price and kdvlifiyat are derived from it.
    const double carpan = d.kdvoran / 100 + 1;
    d.birimfiyat->SetValue(c);
    d.kdvdahiltutar->SetValue(Yuvarla(c * carpan));
    d.kdvlifiyat = d.kdvdahiltutar->Value();
    d.indirimoran->setText(QStringLiteral("İndirim:  % 0"));
    d.indtutar->SetValue(c);
}

// Shows the dialog; true when it was confirmed with a quantity the box can hold and a price the server takes.
bool onaylandi(Tstokayarinti& d)
{
    // Quantity and price are checked again after the dialog closes, so a rejected dialog or an
    // out-of-range value sends nothing.
    return ModalGoster(d) == QDialog::Accepted && d.adet->Gecerli()
           && FiyatIndirimGecerli(d.birimfiyat->Value(), d.indoran->Value());
}

void urunAc(AnaBaglam& b, TMemTable& r, int stokno, Kaynak k)
{
    Tstokayarinti d(b.pencere);
    hazirla(b, d, r, stokno, false);
    const double carpan = d.kdvoran / 100 + 1;
    const QVariant kv = ham(r, u"K");
    // An absent K column and a null K both count as empty, while toInt gives 0 for either; kBos is
    // what tells them from a real 0.
    const bool kBos = !kv.isValid() || kv.isNull();
    const int K = kv.toInt();
    const QString indirimMetni = QStringLiteral("İndirim:  % ") + GosterimAlani(r, u"INDIRIM");
    switch (k) {
    case Kaynak::Stok:
        // Stock list: prices are filled only for a non-null K of 0 or more; K 0 shows the discount
        // rate, while a K above 0 leaves the discount box at 0 and labels it Kampanyalı.
        if (!kBos && K >= 0) {
            d.birimfiyat->SetValue(dbl(r, u"FIYAT"));
            if (K == 0) d.indoran->SetValue(dbl(r, u"INDIRIM"));
            d.indtutar->SetValue(dbl(r, u"NETFIYAT"));
            d.kdvdahiltutar->SetValue(dbl(r, u"KDVDAHIL"));
            d.kdvlifiyat = dbl(r, u"KDVDAHIL");
            d.indirimoran->setText(K == 0 ? indirimMetni : QStringLiteral("Kampanyalı"));
        }
        break;
    case Kaynak::Yeni:
        d.birimfiyat->SetValue(dbl(r, u"FIYAT"));
        d.indoran->SetValue(dbl(r, u"INDIRIM"));
        d.indtutar->SetValue(dbl(r, u"NETFIYAT"));
        // A campaign row (K above 0) uses the server's KDVDAHIL; otherwise it is rebuilt from
        // NETFIYAT, e.g. 85 at KDV 20 gives Yuvarla(102).
        d.kdvdahiltutar->SetValue(K > 0 ? dbl(r, u"KDVDAHIL") : Yuvarla(dbl(r, u"NETFIYAT") * carpan));
        d.kdvlifiyat = dbl(r, u"KDVDAHIL");
        d.indirimoran->setText(K > 0 ? QStringLiteral("Kampanyalı") : indirimMetni);
        break;
    case Kaynak::Kampanya:
        d.birimfiyat->SetValue(dbl(r, u"FIYAT"));
        d.indoran->SetValue(dbl(r, u"INDIRIM"));
        d.indtutar->SetValue(dbl(r, u"NETFIYAT"));
        d.kdvdahiltutar->SetValue(Yuvarla(dbl(r, u"NETFIYAT") * carpan));
        // kdvlifiyat, which the first total shown uses, still comes from KDVDAHIL even though the
        // box above is computed from NETFIYAT.
        d.kdvlifiyat = dbl(r, u"KDVDAHIL");
        break;
    case Kaynak::Sepet:
        break;
    }
    d.adet->setValue(1);
    // The cost rule runs after the prices above so it overrides them; new-stock rows never take
    // it.
    if (k == Kaynak::Stok || k == Kaynak::Kampanya) maliyetKurali(b, d, r);
    if (!onaylandi(d)) return;
    // Declining the stock question leaves the basket unchanged.
    if (!StokUygunlukOnayi(b, {{stokno, double(d.adet->value()), GosterimAlani(r, u"ADI")}})) return;
    SepeteEkle(b, r, d.adet->value(), d.birimfiyat->Value(), d.indoran->Value());
}

} // namespace

void StokSepeteEkle(AnaBaglam& b, TMemTable& stok, int stokno) { urunAc(b, stok, stokno, Kaynak::Stok); }
void YeniSepeteEkle(AnaBaglam& b, TMemTable& YENILER, int stokno) { urunAc(b, YENILER, stokno, Kaynak::Yeni); }
void KampanyaliSepeteEkle(AnaBaglam& b, TMemTable& kampstok, int stokno) { urunAc(b, kampstok, stokno, Kaynak::Kampanya); }

void SepetSatirDegistir(AnaBaglam& b, int sirano)
{
    TMemTable& r = *b.sepet;
    Tstokayarinti d(b.pencere);
    hazirla(b, d, r, ham(r, u"STOKNO").toInt(), true);
    const double carpan = d.kdvoran / 100 + 1;
    d.birimfiyat->SetValue(dbl(r, u"BIRIMFIYAT"));
    d.indoran->SetValue(dbl(r, u"INDIRIMORANI1"));
    d.indtutar->SetValue(dbl(r, u"NETBIRIMFIYAT"));
    d.kdvdahiltutar->SetValue(Yuvarla(dbl(r, u"NETBIRIMFIYAT") * carpan));
    // "Tutar" is the quantity at the price "KDV Dahil" shows, the net one (issue 38: 2 × 202,33 read 449,62,
    // the list price with VAT).
    d.kdvlifiyat = d.kdvdahiltutar->Value();
    // The stored quantity is clamped into the box's range and truncated: MIKTAR 0.5 opens as 1,
    // 2.7 as 2, 25000 as 10000.
    d.adet->setValue(int(qBound(1.0, dbl(r, u"MIKTAR"), 10000.0)));
    if (!onaylandi(d)) return;
    // Availability is asked only when the quantity is raised above the stored one; lowering or
    // keeping it goes straight to the update.
    if (d.adet->value() > dbl(r, u"MIKTAR")
        && !StokUygunlukOnayi(b, {{ham(r, u"STOKNO").toInt(), double(d.adet->value()), GosterimAlani(r, u"STOKADI")}}))
        return;
    SepetSatirGuncelle(b, sirano, d.adet->value(), d.birimfiyat->Value(), d.indoran->Value());
    if (b.SepetGetir) b.SepetGetir();
}

bool StokUygunlukOnayi(AnaBaglam& b, const QVector<StokIstegi>& istekler)
{
    // An empty list asks the server nothing and allows the add.
    if (istekler.isEmpty()) return true;
    QStringList satirlar;
    // Each request becomes a "stokno;quantity" line with no decimals, e.g. stock 512 at 2 pieces
    // gives 512;2.
    for (const StokIstegi& i : istekler) satirlar << QStringLiteral("%1;%2").arg(i.stokno).arg(i.miktar, 0, 'f', 0);
    protocol::RowSet cevap;
    const bool soruldu = SunucudaCalistir(*b.bagc, [&](TServerMethods1Client& p) {
        if (const protocol::RowSet* rs = p.StokUygunlukVer(SbKopya(*b.sbilgi), satirlar.join(QLatin1Char('\n')))) cevap = *rs;
    }, 0);
    // If the server could not be asked, the add is allowed rather than blocked.
    if (!soruldu) return true;
    const int cs = cevap.columnIndex(u"SATIR"), cb = cevap.columnIndex(u"STOKBANDI"), cy = cevap.columnIndex(u"YETERSIZ");
    QStringList eksik;
    for (const auto& r : cevap.rows) {
        // Only rows with YETERSIZ 1 are named; SATIR is taken as the zero-based position in
        // istekler, and a position outside it gives an empty name.
        if (r.value(cy).toInt() != 1) continue;
        const StokIstegi i = istekler.value(r.value(cs).toInt());
        eksik << QStringLiteral("%1 (%2)").arg(i.ad.trimmed(), r.value(cb).toString());
    }
    if (eksik.isEmpty()) return true;
    // One short line is named alone; with 17 short lines the question lists the first 15 and then
    // an ellipsis.
    QString soru = eksik.size() == 1
        ? QStringLiteral("Bu üründen stokta istenen miktar yok; siparişiniz tedarik süresine bağlıdır.\n") + eksik.first()
        : QStringLiteral("Şu ürünlerden stokta istenen miktar yok; siparişiniz tedarik süresine bağlıdır:\n")
              + eksik.mid(0, 15).join(QLatin1Char('\n')) + (eksik.size() > 15 ? QStringLiteral("\n…") : QString());
    soru += QStringLiteral("\n\nYine de sepete eklensin mi ?");
    // Adding is what the user asked for: the question informs, Enter keeps to it.
    return MesajKutusu(soru, mtConfirmation, {mbYes, mbNo}, mbYes) == mrYes;
}

void SepeteEkle(AnaBaglam& b, TMemTable& r, double miktar, double fiyat, double indirim)
{
    int sonuc = 0;
    SunucudaCalistir(*b.bagc, [&](TServerMethods1Client& p) {
        // KDV is sent truncated to a whole number, e.g. 18.6 goes as 18.
        sonuc = p.SepetEkle(SbKopya(*b.sbilgi), b.sbilgi->CARINO(), r.AsInteger(u"STOK_STOKNO"), r.AsString(u"BARKOD"),
                            r.AsString(u"ADI"), miktar, double(int(dbl(r, u"KDV"))), fiyat, indirim, b.sbilgi->Sirano(),
                            r.AsInteger(u"K"));
    });
    // The basket is reloaded only when the server answers 1.
    if (sonuc == 1 && b.SepetGetir) b.SepetGetir();
}

void SepetSatirGuncelle(AnaBaglam& b, int sirano, double miktar, double fiyat, double indirim)
{
    TMemTable& r = *b.sepet;
    int sonuc = 0;
    SunucudaCalistir(*b.bagc, [&](TServerMethods1Client& p) {
        // The line is addressed by sirano; 0 stands where the add call passes the stock number.
        sonuc = p.SepetGuncelle(SbKopya(*b.sbilgi), b.sbilgi->CARINO(), 0, GosterimAlani(r, u"BARKOD"),
                                GosterimAlani(r, u"STOKADI"), miktar, double(int(dbl(r, u"KDV"))), fiyat, indirim,
                                b.sbilgi->Sirano(), sirano);
    });
    if (sonuc == 1 && b.SepetGetir) b.SepetGetir();
}

void UrunSatiriAc(AnaBaglam& b, TMemTable& tablo, int stokno, void (*ekle)(AnaBaglam&, TMemTable&, int))
{
    // A stock the table does not hold does nothing; a found one becomes the current row the adders
    // read.
    if (!tablo.Locate(u"STOK_STOKNO", stokno)) return;
    // Loading an inactive basket first lets a stock already in it be found, so its line is changed
    // instead of a second one added.
    if (!b.sepet->Active() && b.SepetGetir) b.SepetGetir();
    if (b.sepet->Active() && b.sepet->Locate(u"STOKNO", stokno)) {
        SepetSatirDegistir(b, b.sepet->AsInteger(u"SIRANO"));
        return;
    }
    ekle(b, tablo, stokno);
}

} // namespace mivo
