#pragma once
// The console's test data: a seeded dealer, two staff members, a pending registration request and a
// customer's message, on a server that is running.
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"
#include "server/servermethods.h"

namespace mivotest {

inline const QString kKonsolYonetici = QStringLiteral("ayse");
inline const QString kKonsolSifre = QStringLiteral("Gizli-1234");
inline const QString kTalepBilgisayari = QStringLiteral("PC-TALEP-1");
inline const QString kTalepSifresi = QStringLiteral("Talep-5678");

// Before the server starts: the demo dealer, the account and the staff.
inline bool konsolVerisiHazirla(TestSunucu& s, const TestHesabi& h)
{
    if (!TohumlaVeKaydet(s, 300, 12, h)) return false;
    int c = -1;
    s.komut({QStringLiteral("add-staff"), QStringLiteral("--user"), kKonsolYonetici, QStringLiteral("--password"), kKonsolSifre,
             QStringLiteral("--role"), QStringLiteral("yonetici")},
            &c);
    return c == 0;
}

// After it started: what customers send.
inline bool konsolTalepleriGonder(TestSunucu& s, const TestHesabi& h)
{
    mivo::TSQLConnection c;
    c.HostName = QStringLiteral("127.0.0.1");
    c.Port = QString::number(s.port());
    c.Open();
    mivo::TServerMethods1Client p(&c);
    const int talep = p.MailGonserCari(kTalepBilgisayari, QStringLiteral("Kayıt"), QStringLiteral("Yıldız Oto Yedek Parça"), {}, {}, {},
                                       QStringLiteral("BURSA"), QStringLiteral("0224 555 12 12"), {}, {}, {}, QStringLiteral("Kemal Yıldız"),
                                       QStringLiteral("kemal"), kTalepSifresi, QStringLiteral("kemal@yildizoto.com.tr"), {});
    c.Close();
    mivo::TSQLConnection m;
    if (!OturumAc(m, s, h)) return false;
    m.Open();
    mivo::TServerMethods1Client q(&m);
    const int mesaj = q.MailGonserCariNormal(h.bilgisayar, QStringLiteral("Fatura sorusu"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                              QStringLiteral("muhasebe@demo.com.tr"), {},
                                              QStringLiteral("Merhaba,\nkasım faturasında <b>iki kalem</b> eksik görünüyor.\nTeşekkürler."));
    m.Close();
    return talep > 0 && mesaj > 0;
}

} // namespace mivotest
