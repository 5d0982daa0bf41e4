#pragma once
// The printable form of a sent order: made by the server, kept in the documents folder, opened.
#include <QString>

namespace mivo {

class TSQLConnection;

// "siparis<no>.pdf" in the folder.
QString SiparisBelgesiYolu(const QString& klasor, int idno);
// Fetches the order's PDF on bag (with the connection message), writes it whole into the documents
// folder and opens it; a desktop that opens nothing is told where it was saved. The path, or empty.
QString SiparisBelgesiAc(TSQLConnection& bag, int carino, int idno);

} // namespace mivo
