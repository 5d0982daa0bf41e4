#pragma once
#include <QStringList>

namespace dealer {
// CREATE statements of the dealer's schema, for SQLite or PostgreSQL.
QStringList semaKomutlari(bool postgres);
// The trigram search indexes of PostgreSQL; optional (they need the pg_trgm extension).
QStringList pgTrigramKomutlari();
// SQLite's trigger that copies a new stock's code into stok_kodsira. A bulk load drops it and
// fills the table in one statement: with a trigger every insert keeps a statement journal.
QString stokKodsiraEkleTetigi();
}
