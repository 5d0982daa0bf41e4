// The dealer's staff who sign in to the console: the console's staff page and the commands add them.
#include "dealer/admin/personel.h"
#include "dealer/store/tarih.h"
#include "protocol/sifre.h"

#include <QSqlQuery>

namespace dealer {

bool personelEkle(Veritabani& db, const QString& ad, const QString& sifre, const QString& rol, QString& hata)
{
    // Checks and storage both use the trimmed name, which must be 1 to 60 UTF-16 units long.
    const QString a = ad.trimmed();
    if (a.isEmpty() || a.size() > 60) {
        hata = QStringLiteral("Kullanıcı adı boş veya çok uzun.");
        return false;
    }
    // The password is measured as given, untrimmed, in UTF-16 units.
    if (sifre.size() < 8) {
        hata = QStringLiteral("Şifre en az 8 karakter olmalı.");
        return false;
    }
    // Only these two role names pass, compared exactly.
    if (rol != QLatin1String("yonetici") && rol != QLatin1String("personel")) {
        hata = QStringLiteral("Rol yonetici veya personel olmalı.");
        return false;
    }
    bool var = false;
    // The name check and the insert share one db.islem callback; a taken name returns from it
    // early and nothing is inserted.
    db.islem([&] {
        var = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM personel WHERE adi = ?"), {a}).toInt() > 0;
        if (var) return;
        db.calistir(QStringLiteral("INSERT INTO personel (adi, sifre, rol, aktif, olusturma) VALUES (?, ?, ?, 1, ?)"),
                    {a, protocol::DogrulayiciUret(sifre), rol, simdi()});
    });
    // hata is set after the callback, from the flag it left behind.
    if (var) hata = QStringLiteral("Bu kullanıcı adı zaten var.");
    return !var;
}

bool personelSifresi(Veritabani& db, const QString& ad, const QString& sifre, QString& hata)
{
    if (sifre.size() < 8) {
        hata = QStringLiteral("Şifre en az 8 karakter olmalı.");
        return false;
    }
    // A new verifier (new salt) ends every session made with the old one.
    if (db.sorgu(QStringLiteral("UPDATE personel SET sifre = ? WHERE adi = ?"), {protocol::DogrulayiciUret(sifre), ad.trimmed()})
            .numRowsAffected() < 1) {
        hata = QStringLiteral("Böyle bir personel yok.");
        return false;
    }
    return true;
}

QString personelDurumu(Veritabani& db, const QString& ad)
{
    // Looked up by the trimmed name; a nonzero aktif reads as "active".
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT adi, rol, aktif FROM personel WHERE adi = ?"), {ad.trimmed()});
    if (!q.next()) return {};
    return QStringLiteral("staff %1: role %2, %3")
        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() ? QStringLiteral("active") : QStringLiteral("passive"));
}

} // namespace dealer
