/*
 * Shared helpers for the dealer server: Turkish-aware text folding and search building, day-number
 * dates, price arithmetic and Turkish amount text, and writing stock rows into protocol tables. A
 * search goes from aramaCoz (text to folded words plus a punctuation-free form) through
 * stokAramaKaynagi (a trigram FTS clause on SQLite, LIKE conditions otherwise) to stokAramaSql,
 * which adds the count and the paging. StokListesiYazici reads rows whose columns come in
 * stokSecimi()'s order, after the caller's leading columns, and writes them in the order sira
 * gives the list type. The fixed indices in ekle depend on stokSecimi's column order, so the two
 * change together.
 */
#include "ortak.h"
#include "stokbandi.h"
#include "yetki.h"
#include "protocol/codec.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace dealer {

// Folds text for matching: Turkish letters with marks and the circumflex vowels become plain ASCII
// capitals, anything else goes through QChar::toUpper. Both İ and ı become I, so "çiğ" and "CIG"
// fold to the same "CIG".
QString katla(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar ch : s) {
        switch (ch.unicode()) {
        case 0x011F: case 0x011E: r += QLatin1Char('G'); break;   // ğ Ğ
        case 0x00FC: case 0x00DC: r += QLatin1Char('U'); break;   // ü Ü
        case 0x015F: case 0x015E: r += QLatin1Char('S'); break;   // ş Ş
        case 0x00F6: case 0x00D6: r += QLatin1Char('O'); break;   // ö Ö
        case 0x00E7: case 0x00C7: r += QLatin1Char('C'); break;   // ç Ç
        case 0x0130: case 0x0131: r += QLatin1Char('I'); break;   // İ ı
        case 0x00E2: case 0x00C2: r += QLatin1Char('A'); break;   // â Â
        case 0x00EE: case 0x00CE: r += QLatin1Char('I'); break;   // î Î
        case 0x00FB: case 0x00DB: r += QLatin1Char('U'); break;   // û Û
        default: r += ch.toUpper();
        }
    }
    return r;
}

// The folded form without blanks, '-', '.', '/' and '_', so "AB-12.3" and "ab 123" both give
// "AB123" and a code matches however it was punctuated.
QString kodSade(const QString& s)
{
    QString k = katla(s), r;
    r.reserve(k.size());
    for (QChar ch : k)
        if (!ch.isSpace() && ch != QLatin1Char('-') && ch != QLatin1Char('.') && ch != QLatin1Char('/')
            && ch != QLatin1Char('_'))
            r += ch;
    return r;
}

// The stored search text: each non-blank name folded with its whitespace collapsed, then each
// non-blank code folded and, when it differs, its kodSade form as well. The code "ab-12" adds
// "AB-12 AB12".
QString aramaMetni(const QStringList& kodlar, const QStringList& adlar)
{
    QStringList p;
    for (const QString& a : adlar)
        if (!a.trimmed().isEmpty()) p << katla(a.simplified());
    for (const QString& k : kodlar) {
        if (k.trimmed().isEmpty()) continue;
        const QString f = katla(k.simplified()), s = kodSade(k);
        p << f;
        if (s != f) p << s;
    }
    return p.join(QLatin1Char(' '));
}

// The words are folded and split on whitespace. The plain form is kept only at three or more
// characters, and not when it is just the single word again. For example, "ab-12 x" gives the
// words ["AB-12", "X"] and the plain form "AB12X", while "fren" gives no plain form.
Arama aramaCoz(const QString& metin)
{
    Arama a;
    static thread_local const QRegularExpression bosluk(QStringLiteral("\\s+"));   // compiled once, not per call
    a.kelimeler = katla(metin).split(bosluk, Qt::SkipEmptyParts);
    const QString s = kodSade(metin);
    if (s.size() >= 3 && !(a.kelimeler.size() == 1 && a.kelimeler[0] == s)) a.sade = s;
    return a;
}

// A substring pattern for LIKE: '%', '_' and '\' are escaped with a backslash, to match the ESCAPE
// '\' written by aramaKosulu. The word "50%" gives "%50\%%".
QString likeKalip(const QString& kelime)
{
    QString r;
    r.reserve(kelime.size() + 4);
    r += QLatin1Char('%');
    for (QChar ch : kelime) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) r += QLatin1Char('\\');
        r += ch;
    }
    r += QLatin1Char('%');
    return r;
}

namespace {
// Quotes a word as an FTS string, doubling any quote inside it, so the word is matched as a phrase
// and never read as an operator.
QString ftsDizgesi(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}
} // namespace

// Returns an empty string when no word has three letters, and the caller then searches with LIKE
// alone. For the words ["FREN", "BALATA"] with the plain form "FRENBALATA", the result is ("FREN"
// AND "BALATA") OR "FRENBALATA".
QString ftsIfadesi(const Arama& a)
{
    // Trigram MATCH only narrows down; words under three letters are checked by LIKE.
    QStringList uzun;
    for (const QString& k : a.kelimeler)
        if (k.size() >= 3) uzun << ftsDizgesi(k);
    if (uzun.isEmpty()) return {};
    QString e = uzun.size() == 1 ? uzun[0] : QLatin1Char('(') + uzun.join(QLatin1String(" AND ")) + QLatin1Char(')');
    if (!a.sade.isEmpty()) e += QLatin1String(" OR ") + ftsDizgesi(a.sade);
    return e;
}

// Appends one parameter per word, then one for the plain form, in the order the placeholders
// appear, so the caller's parameter list has to be in step with the text built so far.
QString aramaKosulu(const Arama& a, const QString& sutun, QVariantList& params)
{
    QStringList ve;
    for (const QString& k : a.kelimeler) {
        ve << sutun + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << likeKalip(k);
    }
    QString k = QLatin1Char('(') + ve.join(QLatin1String(" AND ")) + QLatin1Char(')');
    if (!a.sade.isEmpty()) {
        k = QLatin1Char('(') + k + QLatin1String(" OR ") + sutun + QStringLiteral(" LIKE ? ESCAPE '\\')");
        params << likeKalip(a.sade);
    }
    return k;
}

QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString saatMetni() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// Day numbers count from 1899-12-30, and a fraction of a day is floored away. A value that is not
// finite or lies outside the accepted range gives an invalid QDate.
QDate gunSayisindan(double d)
{
    if (!std::isfinite(d) || d < -657434 || d > 2958465) return {};
    return QDate(1899, 12, 30).addDays(qint64(std::floor(d)));
}

// The inverse of gunSayisindan for whole days: 1900-01-01 gives 2.
double gunSayisi(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

// Reads one comma-separated line, where quoted fields use "" for a quote, and returns the fields
// joined by newlines. Input that does not fit this form comes back unchanged. For example, "a,b",c
// gives a,b and c on two lines, and "a," gives "a" and an empty second field.
QString virgulMetniCoz(const QString& s)
{
    QStringList satirlar;
    int i = 0;
    const int n = int(s.size());
    for (;;) {
        QString satir;
        if (i < n && s[i] == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n) return s;   // an open quote: not ours
                if (s[i] == QLatin1Char('"')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('"')) { satir += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                satir += s[i++];
            }
            // After a closing quote only a comma or the end may follow.
            if (i < n && s[i] != QLatin1Char(',')) return s;
        } else {
            while (i < n && s[i] != QLatin1Char(',')) {
                // Written unquoted only without blanks, control characters and quotes.
                if (s[i].unicode() <= 32 || s[i] == QLatin1Char('"')) return s;
                satir += s[i++];
            }
        }
        satirlar << satir;
        if (i >= n) break;
        // The loop goes on after the comma, so a trailing comma still yields an empty last field.
        ++i;   // the comma
    }
    return satirlar.join(QLatin1Char('\n'));
}

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); }

// The campaign price replaces the list price only when the campaign flag is set and that price is
// positive. The customer's discount applies only outside a campaign, so a campaign with a price of
// 0 falls back to the list price with no discount either.
Fiyat fiyatHesapla(double listeFiyati, double kdv, double cariIndirim, bool musteriIskonto, bool kampanya,
                   double kampanyaFiyati)
{
    Fiyat f;
    // A campaign price is net already; the customer's discount applies to the rest.
    f.fiyat = kampanya && kampanyaFiyati > 0 ? kampanyaFiyati : listeFiyati;
    f.indirim = (!kampanya && musteriIskonto) ? cariIndirim : 0;
    f.net = IndirimliFiyat(f.fiyat, f.indirim);
    // VAT is applied to the net: net 100 at kdv 20 gives Yuvarla(120).
    f.kdvDahil = Yuvarla(f.net * (kdv / 100.0 + 1.0));
    return f;
}

// Appends the rounded value with two fixed decimals, or "0" when std::to_chars fails. For example,
// -1234.5 becomes "-1.234,50", and 1234567.89 becomes "1.234.567,89".
void turkceTutarEkle(std::string& s, double x)
{
    // Two decimals, "." between thousands and "," before the decimals: what a Turkish reader
    // expects, whatever the server's own locale.
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, Yuvarla(x), std::chars_format::fixed, 2);
    if (r.ec != std::errc()) { s += '0'; return; }
    const char* p = b;
    if (*p == '-') { s += '-'; ++p; }
    const char* nokta = static_cast<const char*>(memchr(p, '.', size_t(r.ptr - p)));
    if (!nokta) nokta = r.ptr;
    const int tam = int(nokta - p);
    for (int i = 0; i < tam; ++i) {
        // A dot goes before a digit when the digits left, counting that one, are a multiple of
        // three. With 7 integer digits, that is before the digits at positions 1 and 4.
        if (i > 0 && (tam - i) % 3 == 0) s += '.';
        s += p[i];
    }
    if (nokta < r.ptr) {
        s += ',';
        s.append(nokta + 1, size_t(r.ptr - nokta - 1));
    }
}

QString fiyatMetni(double x, const QString& doviz)
{
    std::string s;
    turkceTutarEkle(s, x);
    // An empty currency is written as TL.
    return QString::fromStdString(s) + QLatin1Char(' ') + (doviz.isEmpty() ? QStringLiteral("TL") : doviz);
}

QString siparisDurumAdi(int durum)
{
    // Status codes not listed here, 6 to 8 among them, read "Bilinmiyor".
    switch (durum) {
    case 0: return QStringLiteral("Alındı");
    case 1: return QStringLiteral("Görüldü");
    case 2: return QStringLiteral("Onaylandı");
    case 3: return QStringLiteral("Parçalı Hazırlandı");
    case 4: return QStringLiteral("Hazırlandı");
    case 5: return QStringLiteral("Sevk Edildi");
    case 9: return QStringLiteral("İptal");
    default: return QStringLiteral("Bilinmiyor");
    }
}

// ---------- stock lists ----------

namespace {

// The stock list's columns, one per enumerator. sSAYI only closes the enumeration and is never
// written as a column.
enum S {
    sBARKOD, sFINISHKOD, sOEM1, sOEM2, sOEM3, sADI, sOEM4, sSTOK_STOKNO, sURETICIKODU, sBARKOD_BARKODNO, sDIGERADI,
    sDPKOD, sOEMNO, sBIRIM, sMARKA, sMODEL, sANAGRUP, sOZELKOD, sKALAN, sPKOD, sKDV, sALINANSIPARIS,
    sVERILENSIPARIS, sLISTEFIYATI, sESKIFIYAT, sMALIYET, sFIYAT, sY, sK, sINDIRIM, sNETFIYAT, sKDVDAHIL, sDURUM,
    sALTGRUP, sSTOKBANDI, sSAYI
};

// The same columns in three orders. Only the campaign list has ESKIFIYAT, where the other two have
// LISTEFIYATI. Any list type other than Yeni and Kampanya gets the search order.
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

// Each column's wire name and type. LISTEFIYATI and MALIYET are strings because ekle writes them
// as formatted amounts with a currency. sSAYI falls through to the "?" column.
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

// The header is built from the same sira order that ekle walks, so the column headers and the row
// values line up.
QVector<protocol::Column> stokSutunlari(StokListeTuru t)
{
    QVector<protocol::Column> c;
    for (S s : sira(t)) c << sutun(s);
    return c;
}

// ekle reads these by position: id 0, kod 1 and so on through kdv 20, listefiyati 21, doviz 22,
// maliyet 23, musteri_iskonto 24, yeni 25, kampanya 26, kampanyafiyati 27, eskifiyat 28, durum 29,
// kalan 30, the two order columns 31 and 32, and tedarikgun 33. A column inserted anywhere but the
// end shifts all the later ones.
QString stokSecimi()
{
    return QStringLiteral("s.id, s.kod, s.barkod, s.barkodno, s.adi, s.digeradi, s.oem1, s.oem2, s.oem3, s.oem4, "
                          "s.oemno, s.ureticikodu, s.dpkod, s.pkod, s.ozelkod, s.marka, s.model, s.anagrup, s.altgrup, "
                          "s.birim, s.kdv, s.listefiyati, s.doviz, s.maliyet, s.musteri_iskonto, s.yeni, s.kampanya, "
                          "s.kampanyafiyati, s.eskifiyat, s.durum, s.kalan, s.alinansiparis, s.verilensiparis, s.tedarikgun");
}

// The caller's leading columns come first in the table. For each one, the constructor records
// whether it is an integer, so that ekle writes it with tamSayi and not as text. Whether the
// caller is staff is read once, here, from cagriYetkisi().
StokListesiYazici::StokListesiYazici(StokListeTuru t, double cariIndirim, const QVector<protocol::Column>& onSutunlar)
    : y_(onSutunlar + stokSutunlari(t)), t_(t), cariIndirim_(cariIndirim), personel_(cagriYetkisi().personel)
{
    for (const protocol::Column& c : onSutunlar) onTamSayi_ << (c.type == protocol::FieldType::Integer || c.type == protocol::FieldType::LargeInt);
}

// Consumes every remaining row of q. metin_ is one buffer reused for each formatted amount, across
// all the rows.
void StokListesiYazici::ekle(HazirSorgu& q)
{
    auto& y = y_;
    const auto& sr = sira(t_);
    const bool personel = personel_;
    const double cariIndirim = cariIndirim_;
    const int o = int(onTamSayi_.size());
    std::string& metin = metin_;
    while (q.next()) {
        y.satir();
        // The caller's leading columns, then those of stokSecimi().
        for (int i = 0; i < o; ++i) {
            if (onTamSayi_[i]) y.tamSayi(q.tam(i));
            else y.metin(q.metin(i));
        }
        // Every stock column index is offset by o, the number of leading columns.
        const double kdv = q.ondalik(o + 20), liste = q.ondalik(o + 21), maliyet = q.ondalik(o + 23);
        const bool iskonto = q.tam(o + 24) != 0;
        const int yeni = int(q.tam(o + 25)), kamp = int(q.tam(o + 26));
        const double kampFiyat = q.ondalik(o + 27), eski = q.ondalik(o + 28);
        // The price is worked out once per row and feeds FIYAT, INDIRIM, NETFIYAT and KDVDAHIL
        // alike.
        const Fiyat f = fiyatHesapla(liste, kdv, cariIndirim, iskonto, kamp != 0, kampFiyat);
        const auto yazi = [&](int i) { y.metin(q.metin(o + i)); };
        const auto fiyatYazi = [&](double x, std::string_view doviz) {
            metin.clear();
            turkceTutarEkle(metin, x);
            metin += ' ';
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
            // STOK_STOKNO carries the row's id and FINISHKOD its kod, not columns by those names.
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
            // The list price is always labelled TL. The cost below uses the row's doviz, at index
            // 22.
            case sLISTEFIYATI: fiyatYazi(liste, "TL"); break;
            // When there is no positive old price, the list price is shown in its place.
            case sESKIFIYAT: sayi(eski > 0 ? eski : liste); break;
            // The cost as the dealer keeps it: VAT included, in the purchase currency.
            case sMALIYET:
                // A non-staff caller gets empty text here rather than y.bos(), because this column
                // is a string.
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

// A list with no leading columns.
protocol::Value stokListesi(HazirSorgu& q, StokListeTuru t, double cariIndirim)
{
    StokListesiYazici y(t, cariIndirim);
    y.ekle(q);
    return y.bitir();
}

double cariIndirimi(Veritabani& db, qint64 carino)
{
    // A customer that is not found gets a discount of 0.
    HazirSorgu q = db.hazir(QStringLiteral("SELECT indirim FROM cari WHERE id = ?"), {carino});
    return q.next() ? q.ondalik(0) : 0.0;
}

// Returns false for a search with no words. PostgreSQL, and any search whose words are all under
// three letters, use LIKE on the stored search text. The FTS parameter is pushed before the LIKE
// ones, matching the order of the placeholders.
bool stokAramaKaynagi(Veritabani& db, const QString& metin, QString& kaynak, QVariantList& p)
{
    const Arama a = aramaCoz(metin);
    if (a.bos()) return false;
    if (!db.postgres()) {
        const QString fts = ftsIfadesi(a);
        if (!fts.isEmpty()) {
            // The trigram matches drive a join: each finds its code by its id in stok_kodsira, with no
            // temporary table of the matches in between (66,828 of them for "FREN" at 500,000 stocks).
            kaynak = QStringLiteral("FROM stok_fts f CROSS JOIN stok_kodsira s ON s.id = f.rowid");
            p << fts;
            // A trigram phrase is a substring match already; LIKE is needed only for short words.
            bool kisaVar = false;
            for (const QString& k : a.kelimeler) kisaVar |= k.size() < 3;
            // The stok table is joined only to reach t.arama, which the LIKE check on the short
            // words needs.
            if (kisaVar) {
                kaynak += QStringLiteral(" CROSS JOIN stok t ON t.id = f.rowid WHERE stok_fts MATCH ? AND ")
                    + aramaKosulu(a, QStringLiteral("t.arama"), p);
            } else {
                kaynak += QStringLiteral(" WHERE stok_fts MATCH ?");
            }
            return true;
        }
    }
    kaynak = QStringLiteral("FROM stok s WHERE ") + aramaKosulu(a, QStringLiteral("s.arama"), p);
    return true;
}

SorguMetni stokAramaSql(Veritabani& db, const QString& metin, int azami, int atla, int* toplam)
{
    SorguMetni m;
    QString kaynak;
    // An empty search still gives valid SQL: WHERE 1 = 0 returns no rows and a count of 0.
    if (!stokAramaKaynagi(db, metin, kaynak, m.p)) {
        kaynak = QStringLiteral("FROM stok s WHERE 1 = 0");
        m.p.clear();
    }
    // The count runs before the LIMIT and OFFSET values are appended, so it binds only the
    // search's own parameters.
    if (toplam) *toplam = db.tekDeger(QStringLiteral("SELECT COUNT(*) ") + kaynak, m.p).toInt();
    // azami and atla fill LIMIT ? and OFFSET ? in that order.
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
    return m;
}

// Names in Turkish alphabetical order (Ç after C, Ğ after G, I before İ, Ö after O, Ş after S, Ü after U),
// letter case aside; the database's own order is by code points ("DEMO" before "DEMİR").
static std::u32string turkceAnahtar(const QString& s)
{
    // Each letter of this alphabet becomes 0x100 plus its position, which puts the letters after
    // all other ASCII and in Turkish order. Other ASCII characters keep their code, and other
    // characters move to 0x1000 plus their code, after the letters. i and ı are mapped before
    // toUpper, which would turn i into I. As a worked case, İ (0x10B) comes before O (0x111), so
    // "DEMİR" sorts before "DEMO".
    static const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    std::u32string k;
    for (const QChar c : s) {
        QChar b = c == QChar(u'i') ? QChar(u'İ') : c == QChar(u'ı') ? QChar(u'I') : c.toUpper();
        const int sira = alfabe.indexOf(b);
        k.push_back(sira >= 0 ? char32_t(0x100 + sira) : b.unicode() < 0x80 ? char32_t(b.unicode()) : char32_t(0x1000 + b.unicode()));
    }
    return k;
}

// Names with equal keys that still differ, such as "a" and "A", fall back to a plain comparison,
// so distinct strings always have a fixed order.
bool turkceOnce(const QString& a, const QString& b)
{
    const std::u32string ka = turkceAnahtar(a), kb = turkceAnahtar(b);
    return ka != kb ? ka < kb : a < b;
}

} // namespace dealer
