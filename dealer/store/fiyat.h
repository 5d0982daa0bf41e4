#pragma once
// Prices and amounts: the customer's price of a stock and the Turkish form of an amount.
#include "dealer/store/veritabani.h"
#include "protocol/yuvarla.h"

#include <QString>
#include <string>

namespace dealer {

// The client's rounding and discount rule, so the server's figures are the client's.
using mivo::IndirimliFiyat;
using mivo::Yuvarla;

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

// The customer's discount rate, 0 for an unknown customer.
double cariIndirimi(Veritabani& db, qint64 carino);

} // namespace dealer
