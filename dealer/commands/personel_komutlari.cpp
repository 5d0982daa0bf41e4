// add-staff and set-staff-password: the console's users from the command line.
#include "dealer/admin/personel.h"
#include "dealer/commands/komutlar.h"
#include "dealer/store/veritabani.h"

#include <cstdio>

namespace dealer {

namespace {

int personelKomutu(const VeritabaniAyari& vt, const Okunan& a)
{
    // --role defaults to personel, and its Secim allows only yonetici or personel.
    const QString ad = a.metin("--user"), sifre = a.metin("--password"), rol = a.metin("--role", QStringLiteral("personel"));
    // Both options are required, but "--user=" or "--password=" gives an empty value, which is
    // refused here with exit 2.
    if (ad.isEmpty() || sifre.isEmpty()) {
        std::fprintf(stderr, "add-staff: --user NAME --password PW [--role yonetici|personel]\n");
        return 2;
    }
    Veritabani db(vt);
    QString hata;
    // A refusal from personelEkle is printed as given and exits with 1.
    if (!personelEkle(db, ad, sifre, rol, hata)) {
        std::fprintf(stderr, "add-staff: %s\n", hata.toUtf8().constData());
        return 1;
    }
    std::printf("%s (%s) eklendi\n", qPrintable(ad), qPrintable(rol));
    std::printf("%s\n", personelDurumu(db, ad).toUtf8().constData());
    return 0;
}

int sifreKomutu(const VeritabaniAyari& vt, const Okunan& a)
{
    const QString ad = a.metin("--user"), sifre = a.metin("--password");
    // The same check as add-staff: empty values given with "=" are refused before the database is
    // opened.
    if (ad.isEmpty() || sifre.isEmpty()) {
        std::fprintf(stderr, "set-staff-password: --user NAME --password PW\n");
        return 2;
    }
    Veritabani db(vt);
    QString hata;
    // A refusal from personelSifresi is printed as given and exits with 1.
    if (!personelSifresi(db, ad, sifre, hata)) {
        std::fprintf(stderr, "set-staff-password: %s\n", hata.toUtf8().constData());
        return 1;
    }
    std::printf("%s: şifre değiştirildi; açık oturumları kapandı\n", qPrintable(ad));
    std::printf("%s\n", personelDurumu(db, ad).toUtf8().constData());
    return 0;
}

KomutKaydi personelKaydi({"add-staff", "a console user of the dealer's staff", {},
                          {{"--user", SecenekTuru::Metin, "NAME", true, "the name he signs in with"},
                           {"--password", SecenekTuru::Metin, "PW", true, "at least 8 characters"},
                           {"--role", SecenekTuru::Secim, "yonetici|personel", false, "yonetici also manages staff (default personel)"}}},
                         personelKomutu);
KomutKaydi sifreKaydi({"set-staff-password", "a console user's new password (ends his sessions)", {},
                       {{"--user", SecenekTuru::Metin, "NAME", true, ""}, {"--password", SecenekTuru::Metin, "PW", true, "at least 8 characters"}}},
                      sifreKomutu);

} // namespace

} // namespace dealer
