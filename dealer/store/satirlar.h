#pragma once
// Basket lines, order lines and open balances share most of their columns.
#include "dealer/store/veritabani.h"

#include <QHash>
#include <initializer_list>
#include <utility>

namespace dealer {

using Satir = QHash<QString, QVariant>;

// The amounts of one basket, order or invoice line. Every line of the server is
// computed here, with the client's rounding and discount rule.
struct SatirTutari {
    double tutar = 0;         // quantity × unit price
    double netBirim = 0;      // unit price after the discounts, one after the other
    double netTutar = 0;      // quantity × net unit price, plus expenses
    double indirimTutar = 0;  // what the discounts took off
    double vergi = 0;         // VAT on the net amount at the line's rate
};
SatirTutari satirTutari(double miktar, double birimFiyat, double ind1, double ind2, double ind3, double kdv,
                        double masraf = 0);

// The totals of a set of lines as the order detail computes them: running sums of
// TUTAR and INDIRIMTUTAR rounded after every addition, net = toplam − indirim. The VAT is the sum of the
// lines' own VAT (each at its line's rate, rounded), rounded after every addition: not the description's
// fixed 18 %, which made every order with 20 % lines wrong (issue 38).
struct SiparisToplami {
    double toplam = 0, indirim = 0, kdv = 0;
    void ekle(const SatirTutari& s);
    double net() const;
    double vergi() const;
    double genel() const;
};

// The totals of the orders (siparis s) matching `kosul`, by order id, over their
// lines that are not cancelled.
QHash<qint64, SiparisToplami> siparisToplamlari(Veritabani& db, const QString& kosul, const QVariantList& p);

// Amount columns of a line: TUTAR, INDIRIMTUTAR, NETBIRIMFIYAT, NETTUTAR, VERGITUTARI.
void tutarlariYaz(Satir& r, double miktar, double birimFiyat, double ind1, double ind2, double ind3, double kdv);

// Query columns copied into the row as they are: {the row's column, the query's column}.
void alanlariAl(Satir& r, const QSqlQuery& q, std::initializer_list<std::pair<const char*, int>> alanlar);

// Stock columns of a line (FINISHKOD, OEMNO, OEM1-4, URETICIKODU, DIGERADI, DPKOD, MARKA, MODEL,
// ANAGRUP, OZELKOD, PKOD, DURUM, ELDEKI, ALINANSIPARIS, VERILENSIPARIS) from the query's
// columns starting at `i`, in the order of stokSatirSecimi().
void stokAlanlari(Satir& r, QSqlQuery& q, int i);
QString stokSatirSecimi();   // table alias st

// The row set of the named columns.
class SatirTablosu {
public:
    explicit SatirTablosu(QVector<protocol::Column> c) : y_(c), c_(std::move(c)) {}
    void ekle(const Satir& r);
    std::shared_ptr<protocol::RowSet> tablo() { return y_.tablo(); }

private:
    TabloYapici y_;
    QVector<protocol::Column> c_;
};

QVector<protocol::Column> sepetSutunlari();
QVector<protocol::Column> siparisSatirSutunlari();
QVector<protocol::Column> bakiyeSutunlari();

// Order lines (siparis_satir l, siparis s, stok st, cari c) as order-detail or balance rows.
// `kosul` filters them; `bakiye` makes KALAN-based balance rows.
std::shared_ptr<protocol::RowSet> siparisSatirlari(Veritabani& db, const QString& kosul, const QVariantList& p,
                                                   bool bakiye);

struct FaturaToplam {
    double toplam = 0, indirim = 0, matrah = 0, kdv = 0, genel = 0;
};
// Totals of an invoice from its lines, as the statement's debit holds them.
FaturaToplam faturaToplami(Veritabani& db, qint64 hareket);

} // namespace dealer
