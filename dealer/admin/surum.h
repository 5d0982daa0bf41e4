#pragma once
// The program version the server expects, set by the operator when a new setup is published.
#include <QString>
#include <QStringList>

namespace dealer {

class Veritabani;
// 0 when the operator has set none (each account's own version holds then).
int beklenenVersiyon(Veritabani& db);

// The setup program's file name, whether a non-empty one is published in klasor, and the version set
// (0 clears it). Publishing a version without the setup program would stop every client at its login.
QString kurulumAdi();
bool kurulumYayinda(const QString& klasor);
// The setup programs published in the folder (this build's, the Windows and the Linux one).
QStringList YayindakiKurulumlar(const QString& klasor);
void versiyonAyarla(Veritabani& db, int v);

// The real path of the published file ad in klasor (the --files folder), or empty when there is no such
// regular file or it lies outside the folder (a symbolic link pointing elsewhere).
QString klasordekiDosya(const QString& klasor, const QString& ad);

} // namespace dealer
