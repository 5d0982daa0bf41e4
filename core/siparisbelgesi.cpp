/*
 * Fetches an order's PDF from the server, saves it as siparis<no>.pdf in the documents folder
 * through QSaveFile, and opens it on the desktop. Each failure is told in a message box and yields
 * an empty path.
 */
#include "siparisbelgesi.h"
#include "cagri.h"
#include "klasorler.h"
#include "mesajkutusu.h"
#include "server/akis.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace mivo {

QString SiparisBelgesiYolu(const QString& klasor, int idno)
{
    return QDir(klasor).filePath(QStringLiteral("siparis%1.pdf").arg(idno));
}

QString SiparisBelgesiAc(TSQLConnection& bag, int carino, int idno)
{
    // A non-positive order number returns empty with no message and no server call.
    if (idno <= 0) return {};
    const QString klasor = BelgelerKlasoru();
    if (klasor.isEmpty()) {
        MesajKutusu(QStringLiteral("Belgeler klasörü bulunamadı; sipariş belgesi kaydedilemedi."), mtError, {mbOK}, mbOK);
        return {};
    }
    const QString yol = SiparisBelgesiYolu(klasor, idno);
    QByteArray veri;
    const bool baglandi = SunucudaCalistir(bag, [&](TServerMethods1Client& p) {
        qint64 boy = 0;
        TStream* s = p.SiparisPdfVer(carino, idno, boy);
        AkisOku(s, boy, veri);
    });
    if (!baglandi) return {};
    // Written whole or not at all: a failed write leaves no half document and says so.
    QSaveFile f(yol);
    // An empty answer counts as a failed save, so no empty file is committed.
    if (veri.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size() || !f.commit()) {
        MesajKutusu(QStringLiteral("Sipariş belgesi kaydedilemedi: ") + QDir::toNativeSeparators(yol), mtError, {mbOK}, mbOK);
        return {};
    }
    // The path is returned even when the desktop opens nothing, since the file is already saved.
    if (!MasaustundeAc(QUrl::fromLocalFile(yol)))
        MesajKutusu(QStringLiteral("Sipariş belgesi kaydedildi: ") + QDir::toNativeSeparators(yol), mtInformation, {mbOK}, mbOK);
    return yol;
}

} // namespace mivo
