/*
 * Builds the stock list tables sent to clients. A query must select the caller's own leading
 * columns and then stokSecimi() in that exact order, because StokListesiYazici::ekle reads each
 * field by its fixed offset after those leading columns. For each row, ekle walks the column order
 * that sira gives for the list type, works out prices through fiyatHesapla, and writes cells in
 * that order. Cost and stock figures are blanked for callers without staff rights. stokAramaSql
 * builds the paged search query that feeds this writer.
 */
#include "dealer/methods/stoklistesi.h"
#include "dealer/store/arayan.h"
#include "dealer/store/fiyat.h"
#include "dealer/store/arama.h"
#include "dealer/store/stokbandi.h"

#include <cmath>

namespace dealer {

namespace {

// sSAYI only ends the enum and appears in no column order.
enum S {
    sBARKOD, sFINISHKOD, sOEM1, sOEM2, sOEM3, sADI, sOEM4, sSTOK_STOKNO, sURETICIKODU, sBARKOD_BARKODNO, sDIGERADI,
    sDPKOD, sOEMNO, sBIRIM, sMARKA, sMODEL, sANAGRUP, sOZELKOD, sKALAN, sPKOD, sKDV, sALINANSIPARIS,
    sVERILENSIPARIS, sLISTEFIYATI, sESKIFIYAT, sMALIYET, sFIYAT, sY, sK, sINDIRIM, sNETFIYAT, sKDVDAHIL, sDURUM,
    sALTGRUP, sSTOKBANDI, sSAYI
};

// All three orders leave out one price column: the search and new lists show LISTEFIYATI, and the
// campaign list shows ESKIFIYAT instead. Any other list type gets the search order.
const QVector<S>& sira(StokListeTuru t)
{
    static const QVector<S> arama = {sBARKOD, sFINISHKOD, sOEM1, sOEM2, sOEM3, sADI, sOEM4, sSTOK_STOKNO,
                                     sURETICIKODU, sBARKOD_BARKODNO, sDIGERADI, sDPKOD, sOEMNO, sBIRIM, sMARKA,
                                     sMODEL, sANAGRUP, sOZELKOD, sKALAN, sPKOD, sKDV, sALINANSIPARIS,
                                     sVERILENSIPARIS, sLISTEFIYATI, sMALIYET, sFIYAT, sY, sK, sINDIRIM, sNETFIYAT,
                                     sKDVDAHIL, sDURUM, sALTGRUP, sSTOKBANDI};
    static const QVector<S> yeni = {sOEM1, sOEM2, sOEM3, sBARKOD, sFINISHKOD, sADI, sOEM4, sSTOK_STOKNO,
                                    sURETICIKODU, sBARKOD_BARKODNO, sDIGERADI, sDPKOD, sOEMNO, sBIRIM, sMARKA, sMODEL,
                                    sANAGRUP, sOZELKOD, sKALAN, sPKOD, sKDV, sALINANSIPARIS, sVERILENSIPARIS,
                                    sLISTEFIYATI, sMALIYET, sFIYAT, sINDIRIM, sNETFIYAT, sKDVDAHIL, sY, sK, sDURUM,
                                    sALTGRUP, sSTOKBANDI};
    static const QVector<S> kampanya = {sOEM1, sOEM2, sOEM3, sBARKOD, sFINISHKOD, sADI, sOEM4, sSTOK_STOKNO,
                                        sURETICIKODU, sBARKOD_BARKODNO, sDIGERADI, sDPKOD, sOEMNO, sBIRIM, sMARKA,
                                        sMODEL, sANAGRUP, sOZELKOD, sKALAN, sPKOD, sKDV, sALINANSIPARIS,
                                        sVERILENSIPARIS, sESKIFIYAT, sFIYAT, sY, sK, sINDIRIM, sNETFIYAT, sKDVDAHIL,
                                        sDURUM, sMALIYET, sALTGRUP, sSTOKBANDI};
    switch (t) {
    case StokListeTuru::Yeni: return yeni;
    case StokListeTuru::Kampanya: return kampanya;
    default: return arama;
    }
}

// LISTEFIYATI and MALIYET are text columns because ekle writes them as a formatted amount followed
// by the currency.
protocol::Column sutun(S s)
{
    switch (s) {
    case sBARKOD: return kStr("BARKOD", 50);
    case sFINISHKOD: return kStr("FINISHKOD", 50);
    case sOEM1: return kStr("OEM1", 50);
    case sOEM2: return kStr("OEM2", 50);
    case sOEM3: return kStr("OEM3", 50);
    case sADI: return kStr("ADI", 100);
    case sOEM4: return kStr("OEM4", 50);
    case sSTOK_STOKNO: return kInt("STOK_STOKNO");
    case sURETICIKODU: return kStr("URETICIKODU", 50);
    case sBARKOD_BARKODNO: return kInt("BARKOD_BARKODNO");
    case sDIGERADI: return kStr("DIGERADI", 100);
    case sDPKOD: return kStr("DPKOD", 50);
    case sOEMNO: return kStr("OEMNO", 50);
    case sBIRIM: return kStr("BIRIM", 10);
    case sMARKA: return kStr("MARKA", 50);
    case sMODEL: return kStr("MODEL", 50);
    case sANAGRUP: return kStr("ANAGRUP", 50);
    case sOZELKOD: return kStr("OZELKOD", 50);
    case sKALAN: return kDbl("KALAN");
    case sPKOD: return kStr("PKOD", 50);
    case sKDV: return kDbl("KDV");
    case sALINANSIPARIS: return kDbl("ALINANSIPARIS");
    case sVERILENSIPARIS: return kDbl("VERILENSIPARIS");
    case sLISTEFIYATI: return kStr("LISTEFIYATI", 30);
    case sESKIFIYAT: return kDbl("ESKIFIYAT");
    case sMALIYET: return kStr("MALIYET", 30);
    case sFIYAT: return kDbl("FIYAT");
    case sY: return kInt("Y");
    case sK: return kInt("K");
    case sINDIRIM: return kDbl("INDIRIM");
    case sNETFIYAT: return kDbl("NETFIYAT");
    case sKDVDAHIL: return kDbl("KDVDAHIL");
    case sDURUM: return kInt("DURUM");
    case sALTGRUP: return kStr("ALTGRUP", 50);
    case sSTOKBANDI: return kStr("STOKBANDI", 30);
    case sSAYI: break;
    }
    return kStr("?");
}

} // namespace

// The header is built from the same order ekle writes in, so names and cells line up.
QVector<protocol::Column> stokSutunlari(StokListeTuru t)
{
    QVector<protocol::Column> c;
    for (S s : sira(t)) c << sutun(s);
    return c;
}

// Field positions here are the offsets ekle reads: 0 id, 20 kdv, 22 doviz, 29 durum, 30 kalan, 33
// tedarikgun, and so on. Inserting or moving a field shifts every offset after it.
QString stokSecimi()
{
    return QStringLiteral("s.id, s.kod, s.barkod, s.barkodno, s.adi, s.digeradi, s.oem1, s.oem2, s.oem3, s.oem4, "
                          "s.oemno, s.ureticikodu, s.dpkod, s.pkod, s.ozelkod, s.marka, s.model, s.anagrup, s.altgrup, "
                          "s.birim, s.kdv, s.listefiyati, s.doviz, s.maliyet, s.musteri_iskonto, s.yeni, s.kampanya, "
                          "s.kampanyafiyati, s.eskifiyat, s.durum, s.kalan, s.alinansiparis, s.verilensiparis, s.tedarikgun");
}

// The header is the caller's leading columns followed by the stock columns. Staff rights are taken
// once, when the writer is built.
StokListesiYazici::StokListesiYazici(StokListeTuru t, double cariIndirim, const QVector<protocol::Column>& onSutunlar)
    : y_(onSutunlar + stokSutunlari(t)), t_(t), cariIndirim_(cariIndirim), personel_(cagriYetkisi().personel)
{
    // Records, for each leading column, whether to read it as an integer or as text.
    for (const protocol::Column& c : onSutunlar) onTamSayi_ << (c.type == protocol::FieldType::Integer || c.type == protocol::FieldType::LargeInt);
}

void StokListesiYazici::ekle(HazirSorgu& q)
{
    auto& y = y_;
    const auto& sr = sira(t_);
    const bool personel = personel_;
    const double cariIndirim = cariIndirim_;
    const int o = int(onTamSayi_.size());
    // One text buffer is reused for every formatted price instead of building a new string each
    // time.
    std::string& metin = metin_;
    while (q.next()) {
        y.satir();
        // The caller's leading columns, then those of stokSecimi().
        for (int i = 0; i < o; ++i) {
            if (onTamSayi_[i]) y.tamSayi(q.tam(i));
            else y.metin(q.metin(i));
        }
        const double kdv = q.ondalik(o + 20), liste = q.ondalik(o + 21), maliyet = q.ondalik(o + 23);
        const bool iskonto = q.tam(o + 24) != 0;
        const int yeni = int(q.tam(o + 25)), kamp = int(q.tam(o + 26));
        const double kampFiyat = q.ondalik(o + 27), eski = q.ondalik(o + 28);
        const Fiyat f = fiyatHesapla(liste, kdv, cariIndirim, iskonto, kamp != 0, kampFiyat);
        const auto yazi = [&](int i) { y.metin(q.metin(o + i)); };
        const auto fiyatYazi = [&](double x, std::string_view doviz) {
            metin.clear();
            turkceTutarEkle(metin, x);
            metin += ' ';
            // An empty currency is shown as TL.
            metin += doviz.empty() ? std::string_view("TL") : doviz;
            y.metin(metin);
        };
        const auto sayi = [&](double x) { y.sayi(x); };
        const auto tamSayi = [&](int x) { y.tamSayi(x); };
        // Stock levels and the cost only for those who may see them; the columns stay, empty.
        const auto gizli = [&](int i) {
            if (personel) sayi(q.ondalik(o + i));
            else y.bos();
        };
        for (S x : sr) {
            switch (x) {
            case sSTOK_STOKNO: tamSayi(int(q.tam(o + 0))); break;
            case sFINISHKOD: yazi(1); break;
            case sBARKOD: yazi(2); break;
            case sBARKOD_BARKODNO: tamSayi(int(q.tam(o + 3))); break;
            case sADI: yazi(4); break;
            case sDIGERADI: yazi(5); break;
            case sOEM1: yazi(6); break;
            case sOEM2: yazi(7); break;
            case sOEM3: yazi(8); break;
            case sOEM4: yazi(9); break;
            case sOEMNO: yazi(10); break;
            case sURETICIKODU: yazi(11); break;
            case sDPKOD: yazi(12); break;
            case sPKOD: yazi(13); break;
            case sOZELKOD: yazi(14); break;
            case sMARKA: yazi(15); break;
            case sMODEL: yazi(16); break;
            case sANAGRUP: yazi(17); break;
            case sALTGRUP: yazi(18); break;
            case sBIRIM: yazi(19); break;
            case sKDV: sayi(kdv); break;
            case sLISTEFIYATI: fiyatYazi(liste, "TL"); break;
            // Falls back to the list price when no earlier price above zero is stored.
            case sESKIFIYAT: sayi(eski > 0 ? eski : liste); break;
            // The cost as the dealer keeps it: VAT included, in the purchase currency.
            case sMALIYET:
                // For example, a cost of 100 with 20% VAT shows as "120,00" followed by the
                // stock's currency from field 22.
                if (personel) fiyatYazi(maliyet * (1.0 + kdv / 100.0), q.metin(o + 22));
                else y.metin({});
                break;
            case sFIYAT: sayi(f.fiyat); break;
            case sY: tamSayi(yeni); break;
            case sK: tamSayi(kamp); break;
            case sINDIRIM: sayi(f.indirim); break;
            case sNETFIYAT: sayi(f.net); break;
            case sKDVDAHIL: sayi(f.kdvDahil); break;
            case sDURUM: tamSayi(int(q.tam(o + 29))); break;
            case sKALAN: gizli(30); break;
            case sALINANSIPARIS: gizli(31); break;
            case sVERILENSIPARIS: gizli(32); break;
            // Everyone reads the band; the figure behind it stays hidden above.
            case sSTOKBANDI: y.metin(stokBandi(int(q.tam(o + 29)), q.ondalik(o + 30), int(q.tam(o + 33))).toStdString()); break;
            case sSAYI: break;
            }
        }
    }
}

protocol::Value StokListesiYazici::bitir() { return y_.bitir(); }

// Writes a whole query's rows with no leading columns of the caller's own.
protocol::Value stokListesi(HazirSorgu& q, StokListeTuru t, double cariIndirim)
{
    StokListesiYazici y(t, cariIndirim);
    y.ekle(q);
    return y.bitir();
}

SorguMetni stokAramaSql(Veritabani& db, const QString& metin, int azami, int atla, int* toplam)
{
    SorguMetni m;
    QString kaynak;
    // A search the source cannot build becomes a source that matches nothing, so the count is 0
    // and the page is empty.
    if (!stokAramaKaynagi(db, metin, kaynak, m.p)) {
        kaynak = QStringLiteral("FROM stok s WHERE 1 = 0");
        m.p.clear();
    }
    // The count runs before the LIMIT and OFFSET values are added, so it uses only the search's
    // own parameters.
    if (toplam) *toplam = db.tekDeger(QStringLiteral("SELECT COUNT(*) ") + kaynak, m.p).toInt();
    // azami and atla bind to LIMIT ? and OFFSET ?, in that order.
    m.p << azami << atla;
    // The stocks are chosen by the narrow key (code, id) first, and only the chosen ones
    // are read whole: a broad text matches tens of thousands of wide rows.
    if (db.postgres()) {
        // Each chosen row fetched by its id in the chosen order (OFFSET 0 keeps the lateral lookup
        // a lookup): a hash join would need the wide rows sorted again.
        m.sql = QStringLiteral("SELECT ") + stokSecimi() + QStringLiteral(" FROM (SELECT s.id AS sid, s.kod AS skod ") + kaynak
            + QStringLiteral(" ORDER BY s.kod, s.id LIMIT ? OFFSET ?) sec CROSS JOIN LATERAL "
                             "(SELECT * FROM stok WHERE id = sec.sid OFFSET 0) s ORDER BY sec.skod, sec.sid");
    } else {
        // The choice reads the codes only, never a wide row. The chosen ids are the outer loop
        // (CROSS JOIN) and come in their order: no second sort, of the wide rows.
        m.sql = QStringLiteral("SELECT ") + stokSecimi() + QStringLiteral(" FROM (SELECT s.id AS sid ") + kaynak
            + QStringLiteral(" ORDER BY s.kod, s.id LIMIT ? OFFSET ?) sec CROSS JOIN stok s ON s.id = sec.sid");
    }
    // Rows come out ordered by code and then id, so pages stay stable between calls.
    return m;
}
} // namespace dealer
