// The identity sources of a Windows machine: the computer and user names, the local
// address through the socket library, the NetBIOS adapters, the disk serial through WMI.
#include "kimlik.h"
#include "wmi_win.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <nb30.h>

namespace mivo {

namespace {

QString bilgisayarAdi()
{
    wchar_t ad[16] = {0};   // NetBIOS names have at most 15 characters
    DWORD boy = 16;
    return GetComputerNameW(ad, &boy) ? QString::fromWCharArray(ad, int(boy)) : QString();
}

QString kullanici()
{
    wchar_t ad[257] = {0};
    DWORD boy = 257;
    return GetUserNameW(ad, &boy) ? QString::fromWCharArray(ad) : QString();
}

// The socket library's view: its own host name resolved, addresses in the resolver's order.
QStringList ipv4Coz(const QString& ad)
{
    WSADATA w;
    if (WSAStartup(MAKEWORD(1, 1), &w) != 0) return {};
    QStringList l;
    char yerel[256] = {0};
    const QByteArray isim = gethostname(yerel, sizeof yerel - 1) == 0 ? QByteArray(yerel) : ad.toLocal8Bit();
    addrinfo ipucu{};
    ipucu.ai_family = AF_INET;
    addrinfo* sonuc = nullptr;
    if (getaddrinfo(isim.constData(), nullptr, &ipucu, &sonuc) == 0) {
        for (addrinfo* a = sonuc; a; a = a->ai_next) {
            if (a->ai_family != AF_INET) continue;
            char metin[INET_ADDRSTRLEN] = {0};
            const auto* s = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            if (inet_ntop(AF_INET, &s->sin_addr, metin, sizeof metin)) {
                const QString m = QString::fromLatin1(metin);
                if (!l.contains(m)) l << m;
            }
        }
        freeaddrinfo(sonuc);
    }
    WSACleanup();
    return l;
}

// NCBENUM, then for each LAN adapter number NCBRESET and NCBASTAT with the call name "*".
QList<AgAdaptoru> netbiosAdaptorleri()
{
    LANA_ENUM lana{};
    NCB ncb{};
    ncb.ncb_command = NCBENUM;
    ncb.ncb_buffer = reinterpret_cast<UCHAR*>(&lana);
    ncb.ncb_length = sizeof lana;
    Netbios(&ncb);
    QList<AgAdaptoru> l;
    const int sayi = std::max<int>(1, lana.length);   // the first entry is asked even when none came back
    for (int i = 0; i < sayi; ++i) {
        AgAdaptoru a;
        a.ad = QString::number(lana.lana[i]);
        NCB r{};
        r.ncb_command = NCBRESET;
        r.ncb_lana_num = lana.lana[i];
        Netbios(&r);
        UCHAR cevap[60] = {0};
        NCB s{};
        s.ncb_command = NCBASTAT;
        s.ncb_lana_num = lana.lana[i];
        std::memcpy(s.ncb_callname, "*               ", NCBNAMSZ);
        s.ncb_buffer = cevap;
        s.ncb_length = sizeof cevap;
        const UCHAR sonuc = Netbios(&s);
        a.cevapVerdi = sonuc == 0 || sonuc == 6;
        a.adres = QByteArray(reinterpret_cast<const char*>(cevap), 6);
        l << a;
    }
    return l;
}

} // namespace

KimlikKaynaklari MakineKaynaklari()
{
    KimlikKaynaklari k;
    k.hostAdi = bilgisayarAdi;
    k.kullaniciAdi = kullanici;
    k.ipv4Coz = ipv4Coz;
    k.adaptorler = netbiosAdaptorleri;
    k.diskSeri = [] {
        // The moniker of the local WMI namespace, and the serial of the first physical drive.
        const QString seri = WmiMonikerMetni(
            QStringLiteral("winmgmts:\\\\localhost\\root\\CIMV2"),
            QStringLiteral(R"(SELECT SerialNumber FROM Win32_DiskDrive WHERE DeviceID="\\\\.\\PHYSICALDRIVE0")"),
            QStringLiteral("SerialNumber"));
        return seri.toUpper();
    };
    k.bilesenSeri = BilesenSeriOku;
    return k;
}

} // namespace mivo
