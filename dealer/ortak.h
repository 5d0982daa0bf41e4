#pragma once
// Helpers shared by the method implementations: prices, search text, dates, stock columns.
#include "veritabani.h"
#include "protocol/codec.h"
#include "protocol/yuvarla.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <string>

namespace dealer {

// The client's rounding and discount rule, so the server's figures are the client's.
using mivo::IndirimliFiyat;
using mivo::Yuvarla;

// Upper case with the Turkish letters folded to plain Latin ones: the form
// every search column is stored in and every search text is compared in.
QString katla(const QString& s);
// The folded text without blanks and the usual code separators (- . / _).
QString kodSade(const QString& s);

// The search column of a stock (or any record) from its codes and names.
QString aramaMetni(const QStringList& kodlar, const QStringList& adlar);

// A parsed search text: every word must occur, or the whole text written without
// separators (a code typed with blanks) must.
struct Arama {
    QStringList kelimeler;   // folded words
    QString sade;            // kodSade of the whole text; empty when the same as the one word
    bool bos() const { return kelimeler.isEmpty(); }
};
Arama aramaCoz(const QString& metin);
// LIKE pattern of a word, with % _ and \ escaped (used with ESCAPE '\').
QString likeKalip(const QString& kelime);
// The FTS5 MATCH expression for the words of at least three letters; empty when none.
QString ftsIfadesi(const Arama& a);

// SQL condition "(arama LIKE ? ESCAPE '\' AND ...) OR arama LIKE ?" over column `sutun`, and its parameters.
QString aramaKosulu(const Arama& a, const QString& sutun, QVariantList& params);

// Now as the database stores it.
QString bugun();
QString simdi();        // "yyyy-MM-dd HH:mm:ss"
QString saatMetni();    // "HH:mm:ss"

// Delphi-style day numbers (days since 1899-12-30) to dates and back.
QDate gunSayisindan(double d);
double gunSayisi(const QDate& d);

QString hex(const QByteArray& b);

// The lines of a comma text (a line with blanks, control characters, commas or quotes in double
// quotes, quotes doubled), joined by line feeds; a text that is not such a comma text, unchanged.
QString virgulMetniCoz(const QString& s);

// The customer's price of a stock, as every product list shows it.
struct Fiyat {
    double fiyat = 0, indirim = 0, net = 0, kdvDahil = 0;
};
Fiyat fiyatHesapla(double listeFiyati, double kdv, double cariIndirim, bool musteriIskonto, bool kampanya,
                   double kampanyaFiyati);
// "125.50 TL", "12.40 $": a price as text with "." as the decimal point.
// "2.147,59 TL": an amount in the Turkish form with its currency.
QString fiyatMetni(double x, const QString& doviz);
// Appends x, rounded to two decimals, in the Turkish form ("-12.345,60").
void turkceTutarEkle(std::string& s, double x);

// Order states by number, and the texts the client shows.
QString siparisDurumAdi(int durum);

// The stock-list columns (StokAraMivo, MivoYenilerVer, MivoKampanyaliVer and their relatives).
enum class StokListeTuru { Arama, Yeni, Kampanya };
QVector<protocol::Column> stokSutunlari(StokListeTuru t);
// The SELECT list that goes with stokListesi() (table alias s).
QString stokSecimi();
// The stock list of the query's stokSecimi() rows, written straight into its wire form.
protocol::Value stokListesi(HazirSorgu& q, StokListeTuru t, double cariIndirim);
// The same from several queries, and with leading columns of the caller's (integers or
// texts) that each query gives before stokSecimi()'s.
class StokListesiYazici {
public:
    StokListesiYazici(StokListeTuru t, double cariIndirim, const QVector<protocol::Column>& onSutunlar = {});
    void ekle(HazirSorgu& q);
    protocol::Value bitir();

private:
    protocol::TabloYazici y_;
    StokListeTuru t_;
    double cariIndirim_;
    bool personel_;
    QVector<bool> onTamSayi_;
    std::string metin_;
};

// The customer's discount rate, 0 for an unknown customer.
double cariIndirimi(Veritabani& db, qint64 carino);

// Stock search over codes, barcodes, OEM numbers and names: "FROM ... WHERE ..." over the stocks
// (alias s) that match, and its parameters; false for a text with no words.
bool stokAramaKaynagi(Veritabani& db, const QString& metin, QString& kaynak, QVariantList& params);
// At most `azami` matching stocks from `atla` on, ordered by code, as stokSecimi() rows;
// toplam (optional) receives the number of all matches.
struct SorguMetni {
    QString sql;
    QVariantList p;
};
SorguMetni stokAramaSql(Veritabani& db, const QString& metin, int azami, int atla = 0, int* toplam = nullptr);

// Names in Turkish alphabetical order (Ç after C, Ğ after G, I before İ, Ö after O, Ş after S, Ü after U),
// letter case aside: every list the server sorts by name (reports, the customer selection, the console).
bool turkceOnce(const QString& a, const QString& b);

} // namespace dealer
