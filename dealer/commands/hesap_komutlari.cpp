// The account commands: register-account, approve-request, set-active, list-accounts, list-outbox.
#include "dealer/admin/hesaplar.h"
#include "dealer/commands/komutlar.h"
#include "dealer/store/veritabani.h"
#include "protocol/sifre.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace dealer {

namespace {

// Any result other than BilinmeyenCari gets the missing-representative message. Both cases return
// 2.
int hesapHatasi(const char* komut, HesapSonucu s, const QString& kod)
{
    if (s == HesapSonucu::BilinmeyenCari)
        std::fprintf(stderr, "%s: no customer with code %s (import customers first)\n", komut, qPrintable(kod));
    else
        std::fprintf(stderr, "%s: customer %s has no representative for a type 1 account to work for\n", komut, qPrintable(kod));
    return 2;
}

// Prints the account's state after a change, so the operator sees what he made.
void durumYaz(const VeritabaniAyari& vt, const QString& bilgisayar)
{
    // Opens its own connection, so it can be called after the caller's connection has closed.
    Veritabani db(vt);
    const QString d = hesapDurumu(db, bilgisayar);
    if (!d.isEmpty()) std::printf("%s\n", d.toUtf8().constData());
}

int hesapKomutu(const VeritabaniAyari& vt, const Okunan& a)
{
    const QString pc = a.metin("--computer"), user = a.metin("--user"), pw = a.metin("--password");
    // From a registration request in the outbox: "verifier credential-hash", the password never seen.
    const QStringList ozet = a.metin("--password-hash").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The value must be exactly two space-separated parts, and the first must pass DogrulayiciMi.
    // Extra spaces between them are ignored.
    if (a.var("--password-hash") && (ozet.size() != 2 || !protocol::DogrulayiciMi(ozet[0]))) {
        std::fprintf(stderr, "register-account: --password-hash takes the outbox's \"verifier credential-hash\"\n");
        return 2;
    }
    // An account without a password could never log in, or with any: one of the two is needed.
    if (a.var("--password") == a.var("--password-hash") || (a.var("--password") && pw.isEmpty())) {
        std::fprintf(stderr, "register-account: --password or --password-hash is needed, not both, and not empty\n");
        return 2;
    }
    HesapIstegi h;
    h.cariKod = a.metin("--customer-code");
    // Defaults: type 3 (customer), active, version 5.
    h.tip = int(a.tam("--type", 3));
    h.aktif = int(a.tam("--active", 1));
    h.versiyon = int(a.tam("--version", 5));
    // The computer is trimmed for this check but the user is not, so a user of spaces alone passes
    // here.
    if (pc.trimmed().isEmpty() || user.isEmpty()) {
        std::fprintf(stderr, "register-account: --computer and --user must not be empty\n");
        return 2;
    }
    // Only type 2 may go without a customer; for types 1 and 3 a code of spaces alone is refused.
    if (h.tip != 2 && h.cariKod.trimmed().isEmpty()) {
        std::fprintf(stderr, "register-account: an account of type %d needs --customer-code (only type 2 works for every customer)\n", h.tip);
        return 2;
    }
    h.bilgisayar = pc;
    h.kullanici = user;
    // From a hash, the record is built from its two parts as given; from a clear password,
    // sifreKaydi derives it.
    h.sifre = ozet.isEmpty() ? sifreKaydi(pw) : SifreKaydi{ozet[0], ozet[1]};
    // Only set for a hash: both parts joined again with a single space.
    if (!ozet.isEmpty()) h.gidenSifresi = ozet.join(QLatin1Char(' '));
    qint64 hesapNo = 0;
    {
        Veritabani db(vt);
        const HesapSonucu s = hesapKaydet(db, h, &hesapNo);
        if (s != HesapSonucu::Tamam) return hesapHatasi("register-account", s, h.cariKod);
    }
    std::printf("account %lld for computer %s\n", hesapNo, qPrintable(pc));
    // The notice appears when the stored form of the name differs from what was typed. The
    // password is compared only when it was given in the clear, since a hash shows no letters.
    if (protocol::GirisHarfleri(user.trimmed()) != user || (ozet.isEmpty() && protocol::GirisHarfleri(pw) != pw))
        std::printf("user name and password stored in upper case (%s): the login types every letter so\n",
                    qPrintable(protocol::GirisHarfleri(user.trimmed())));
    durumYaz(vt, pc);
    return 0;
}

KomutKaydi hesapKaydi({"register-account", "make the account of a computer, or replace it (a new password, new rights)", {},
                       {{"--computer", SecenekTuru::Metin, "ID", true, "the computer's identifier (mivo-kimlik prints it)"},
                        {"--user", SecenekTuru::Metin, "NAME", true, "the user name the login asks for"},
                        {"--password", SecenekTuru::Metin, "PW", false, "the password"},
                        {"--password-hash", SecenekTuru::Metin, "\"VERIFIER HASH\"", false,
                         "instead of --password: what an outbox request carries"},
                        {"--type", SecenekTuru::Tamsayi, "N", false, "1 representative, 2 every customer, 3 customer (default)"},
                        {"--customer-code", SecenekTuru::Metin, "CODE", false, "the customer (every type but 2)"},
                        {"--active", SecenekTuru::Secim, "0|1", false, "0: the account cannot log in yet (default 1)"},
                        {"--version", SecenekTuru::Tamsayi, "N", false, "the program version it must run (default 5)"}}},
                      hesapKomutu);

int gidenListele(const VeritabaniAyari& vt, const Okunan&)
{
    Veritabani db(vt);
    // The field names are taken once from the query's record and printed for every row, so each
    // row's columns print as "name: value".
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT * FROM giden ORDER BY id"));
    const QSqlRecord rec = q.record();
    int n = 0;
    while (q.next()) {
        ++n;
        // The number is a running count from 1, not the row's id.
        std::printf("--- %d\n", n);
        for (int i = 0; i < rec.count(); ++i)
            std::printf("%s: %s\n", qPrintable(rec.fieldName(i)), q.value(i).toString().toUtf8().constData());
    }
    std::printf("%d request(s)\n", n);
    return 0;
}

KomutKaydi gidenKaydi({"list-outbox", "print every request and message customers sent", {}, {}}, gidenListele);

// A registration request of the outbox made into the account it asks for, with the password it carries.
int istekKomutu(const VeritabaniAyari& vt, const Okunan& a)
{
    // N is a required positional already checked as an int.
    const qint64 no = a.konumTam(0);
    const QString kod = a.metin("--customer-code");
    const int tip = int(a.tam("--type", 3));
    // The option is required by the description, but a code of spaces alone still reaches here and
    // is refused.
    if (kod.trimmed().isEmpty()) {
        std::fprintf(stderr, "approve-request: N --customer-code CODE [--type N]\n");
        return 2;
    }
    Veritabani db(vt);
    QString pc;
    // On success pc holds the computer of the new account, used to print its state.
    const HesapSonucu s = istekOnayla(db, no, kod, tip, &pc);
    switch (s) {
    case HesapSonucu::Tamam: {
        const QString d = hesapDurumu(db, pc);
        if (!d.isEmpty()) std::printf("%s\n", d.toUtf8().constData());
        return 0;
    }
    case HesapSonucu::IstekYok:
        std::fprintf(stderr, "approve-request: no request %lld in the outbox (list-outbox)\n", no);
        return 1;
    case HesapSonucu::IstekIslendi:
        std::fprintf(stderr, "approve-request: request %lld is already done\n", no);
        return 1;
    case HesapSonucu::KayitIstegiDegil:
        std::fprintf(stderr, "approve-request: request %lld is no registration request (it names no computer, user name or password)\n", no);
        return 1;
    // Any other result, such as an unknown customer or a customer without a representative, goes
    // to hesapHatasi and returns 2.
    default: return hesapHatasi("register-account", s, kod);
    }
}

KomutKaydi onayKaydi({"approve-request", "make the outbox's registration request N an account, with the password it carries",
                      {{"N", SecenekTuru::Tamsayi, "", true, "the request's number (list-outbox)"}},
                      {{"--customer-code", SecenekTuru::Metin, "CODE", true, "the customer the account works for"},
                       {"--type", SecenekTuru::Tamsayi, "N", false, "1 representative, 2 every customer, 3 customer (default)"}}},
                     istekKomutu);

int aktifAyarla(const VeritabaniAyari& vt, const Okunan& a)
{
    const QString pc = a.metin("--computer");
    // The positional is a Secim of "0|1", so only "0" or "1" arrives here.
    const QString deger = a.konum(0);
    if (pc.trimmed().isEmpty()) {
        std::fprintf(stderr, "set-active: --computer ID 0|1\n");
        return 2;
    }
    Veritabani db(vt);
    // false means no account exists for that computer; nothing is changed then.
    if (!hesapAktifAyarla(db, pc, deger == QLatin1String("1"))) {
        std::fprintf(stderr, "set-active: no account for computer %s\n", qPrintable(pc));
        return 1;
    }
    std::printf("computer %s: %s\n", qPrintable(pc), deger == QLatin1String("1") ? "active" : "passive");
    std::printf("%s\n", hesapDurumu(db, pc).toUtf8().constData());
    return 0;
}

KomutKaydi aktifKaydi({"set-active", "let the account log in (1), or stop it (0)", {{"0|1", SecenekTuru::Secim, "0|1", true, ""}},
                       {{"--computer", SecenekTuru::Metin, "ID", true, "the account's computer"}}},
                      aktifAyarla);

int hesaplariListele(const VeritabaniAyari& vt, const Okunan&)
{
    Veritabani db(vt);
    // LEFT JOINs keep accounts with no customer or representative, and COALESCE prints their
    // columns as empty.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT h.id, h.bilgisayarid, h.adi, h.musteritipi, h.aktif, COALESCE(c.kod, ''), "
                                          "COALESCE(c.adi, ''), COALESCE(s.kod, ''), h.olusturma FROM hesap h "
                                          "LEFT JOIN cari c ON c.id = h.cari_id LEFT JOIN satici s ON s.id = h.satici_id ORDER BY h.id"));
    int n = 0;
    std::printf("id\tcomputer\tuser\ttype\tactive\tcustomer\tcustomer name\trepresentative\tcreated\n");
    while (q.next()) {
        ++n;
        QStringList r;
        // 9 is the number of columns in the SELECT above; both must change together.
        for (int i = 0; i < 9; ++i) r << q.value(i).toString();
        std::printf("%s\n", r.join(QLatin1Char('\t')).toUtf8().constData());
    }
    std::printf("%d account(s)\n", n);
    return 0;
}

KomutKaydi hesaplarKaydi({"list-accounts", "print every account: computer, user, type, active, customer", {}, {}}, hesaplariListele);

} // namespace

} // namespace dealer
