/*
 * Reports this computer's short name, user, local IPv4 address, first usable hardware address and
 * a computer identifier, all read through a replaceable KimlikKaynaklari set held in a
 * DegisirKaynak. Most calls take one snapshot of the sources with kaynak() and use it for the
 * whole call. A source function that is not set gives an empty result or a fallback instead of
 * being called. BilgisayarIdAl combines the readers: WMI-style disk serial first, then the
 * component serial, then the hardware address, and finally it maps the two listed serials onto the
 * shared identifier.
 */
#include "kimlik.h"
#include "hddinfo.h"
#include "core/degisirkaynak.h"

#include <QStringList>
#include <memory>
#include <stdexcept>

namespace mivo {

namespace {

// The function-local static is built on first use from the machine's sources, and C++ makes that
// first construction thread-safe.
DegisirKaynak<KimlikKaynaklari>& kaynaklar()
{
    static DegisirKaynak<KimlikKaynaklari> k(MakineKaynaklari());
    return k;
}

std::shared_ptr<const KimlikKaynaklari> kaynak() { return kaynaklar().Al(); }

// The disk component's serial for drive 0: trimmed, upper case, at least 4 characters.
QString bilesenSerisi(const KimlikKaynaklari& k)
{
    try {
        // An unset source or any exception gives an empty string. A serial shorter than 4
        // characters after trimming also counts as none, so "ab1" becomes empty.
        const QString s = k.bilesenSeri ? k.bilesenSeri().trimmed().toUpper() : QString();
        return s.size() < 4 ? QString() : s;
    } catch (...) {
        return {};
    }
}

} // namespace

// The serial comes from automatic method selection on PhysicalDrive0, primary master. The Linux
// sources install this function as bilesenSeri.
QString BilesenSeriOku()
{
    THDDInfo h;
    h.SetMethod(gimAuto);
    h.SetDeviceName(QStringLiteral("PhysicalDrive0"));
    h.SetDrive(dPrimaryMaster);
    return h.Serial();
}

KimlikKaynaklari kimlikKaynaklari() { return *kaynak(); }

void KimlikKaynaklariKur(KimlikKaynaklari k) { kaynaklar().Kur(std::move(k)); }

QString BilgisayarAdiAl()
{
    const auto k = kaynak();
    // For example, "build-07.lab.local" becomes "BUILD-07".
    const QString ham = k->hostAdi ? k->hostAdi() : QString();
    // The short name, as a NetBIOS name: at most 15 characters, upper case.
    return ham.section(QLatin1Char('.'), 0, 0).left(15).toUpper();
}

QString KullaniciAdiAl()
{
    const auto k = kaynak();
    return k->kullaniciAdi ? k->kullaniciAdi() : QString();
}

QString YerelIpAl()
{
    const auto k = kaynak();
    const QString ad = k->hostAdi ? k->hostAdi() : QString();
    // Loopback is returned when the name is empty, no resolver is set, or the name resolves to
    // nothing.
    if (ad.isEmpty() || !k->ipv4Coz) return QStringLiteral("127.0.0.1");
    const QStringList l = k->ipv4Coz(ad);
    return l.isEmpty() ? QStringLiteral("127.0.0.1") : l.first();
}

QString MacAdresiAl()
{
    const auto k = kaynak();
    QList<AgAdaptoru> l;
    try {
        if (k->adaptorler) l = k->adaptorler();
    } catch (...) {
        l.clear();
    }
    static const QString sifir = QStringLiteral("00-00-00-00-00-00");
    QString metin;
    // The first adapter is asked even when none is listed; that query fails.
    int i = 0;
    // The loop goes on only while the text so far equals the all-zero address. If the first entry
    // did not answer, the text stays empty and the search ends. If the last entry examined is all
    // zeros, that zero text is returned.
    do {
        if (i < l.size() && l[i].cevapVerdi && l[i].adres.size() >= 6) {
            QStringList g;
            // Each byte becomes two upper-case hex digits, so 10 gives "0A".
            for (int b = 0; b < 6; ++b) g << QStringLiteral("%1").arg(quint8(l[i].adres[b]), 2, 16, QLatin1Char('0')).toUpper();
            metin = g.join(QLatin1Char('-'));
        }
        ++i;
    } while (i < l.size() && metin == sifir);
    return metin;
}

QString WmiDiskSeriAl()
{
    const auto k = kaynak();
    // Unlike the other calls here, a missing source is an error rather than an empty result.
    if (!k->diskSeri) throw std::runtime_error("no disk serial source");
    return k->diskSeri().toUpper();
}

QString DiskSeriAl() { return bilesenSerisi(*kaynak()); }

QString BilgisayarIdAl()
{
    const auto k = kaynak();
    QString s;
    try {
        s = WmiDiskSeriAl().trimmed();
    } catch (...) {
        s.clear();
    }
    // The fallback order is the WMI-style serial, then the component serial read with a fresh
    // snapshot, then the same serial read with this call's snapshot.
    if (s.isEmpty()) s = DiskSeriAl();
    if (s.isEmpty()) s = bilesenSerisi(*k);   // the component once more
    if (s.trimmed().isEmpty()) {
        try {
            s = MacAdresiAl().trimmed();
        } catch (...) {
        }
    }
    // Every space is removed, not just those at the ends, before the comparison below.
    s.remove(QLatin1Char(' '));
    // The comparison is case-sensitive and runs on the space-free text.
    if (s == QLatin1String(kEslesenSeri1)) s = QString::fromLatin1(kEslesenKimlik);
    if (s == QLatin1String(kEslesenSeri2)) s = QString::fromLatin1(kEslesenKimlik);
    return s;
}


} // namespace mivo
