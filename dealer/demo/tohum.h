#pragma once
// The demo dealer: stocks, customers, accounts and a history of orders and movements in an empty database.
namespace dealer {

struct VeritabaniAyari;
// Fills an empty database (at least 50 stocks, 5 customers, 0 to 10 years of history) and prints what it
// made; 0 also when the database already holds stocks (nothing is done then).
int tohumla(const VeritabaniAyari& vt, int stoklar, int cariler, int yillar);

} // namespace dealer
