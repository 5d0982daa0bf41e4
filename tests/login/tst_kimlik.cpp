// Machine identity: the identifier rule, its sources on Linux, folders, URL and
// browser helpers, the INI file, and the operator tool.
#include "core/inidosyasi.h"
#include "login/kimlik.h"
#include "core/klasorler.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace mivo;

// Registers the adapter list type so it can be a column in the data tables below.
Q_DECLARE_METATYPE(QList<mivo::AgAdaptoru>)

namespace {

// cevapVerdi false stands for an adapter whose query failed; its address is then left empty.
AgAdaptoru adaptor(const char* ad, QByteArray adres, bool cevap = true)
{
    AgAdaptoru a;
    a.ad = QString::fromLatin1(ad);
    a.adres = adres;
    a.cevapVerdi = cevap;
    return a;
}

// An all-zero address; the expected strings show each address as upper-case hex byte pairs joined
// by '-'.
const QByteArray kSifir(6, '\0');
const QByteArray kGercek = QByteArray::fromHex("02fc000000a1");
const QByteArray kIkinci = QByteArray::fromHex("8eece19db7ac");

void yaz(const QString& yol, const QByteArray& icerik)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// A source that is missing throws, like a machine without that reader.
std::function<QString()> yok()
{
    return [] () -> QString { throw std::runtime_error("none"); };
}
std::function<QString()> sabit(const QString& s)
{
    return [s] { return s; };
}

} // namespace

// Each test copies temel and replaces only the sources it tests; cleanup puts back the real Linux
// sources so no fake source reaches the next test.
class TstKimlik : public QObject {
    Q_OBJECT
    KimlikKaynaklari temel;

private slots:
    // Disk fails, component is empty and no adapters are listed, so the id falls through to ""
    // unless a test supplies a source.
    void init()
    {
        temel = LinuxKaynaklari();
        temel.diskSeri = yok();
        temel.bilesenSeri = sabit(QString());
        temel.adaptorler = [] { return QList<AgAdaptoru>(); };
    }
    void cleanup() { KimlikKaynaklariKur(LinuxKaynaklari()); }

    // The rows trace the order the id is chosen in: a disk serial with all spaces removed and
    // upper-cased; failing that, the component serial; failing that, the first non-zero adapter
    // address; otherwise an all-zero address if one exists, else "".
    void bilgisayarId_data()
    {
        QTest::addColumn<QString>("disk");          // "!" = the disk source fails
        QTest::addColumn<QString>("bilesen");       // "!" = the component fails
        QTest::addColumn<QList<AgAdaptoru>>("adaptorler");
        QTest::addColumn<QString>("beklenen");
        const QList<AgAdaptoru> gercek = {adaptor("lo", kSifir), adaptor("eth0", kGercek)};
        // "  wd-ab 12 cd  " loses every space, not just the outer ones, and becomes "WD-AB12CD";
        // the component "ZZZZ" is never reached.
        QTest::newRow("spaces before, inside, after") << "  wd-ab 12 cd  " << "ZZZZ" << gercek << "WD-AB12CD";
        // "abc" is too short to be used, so the id skips to eth0's address after passing over lo's
        // zeros.
        QTest::newRow("3-char component gives MAC") << "!" << "abc" << gercek << "02-FC-00-00-00-A1";
        QTest::newRow("empty disk, component used") << "   " << " hdd 99x " << gercek << "HDD99X";
        QTest::newRow("component fails too") << "!" << "!" << gercek << "02-FC-00-00-00-A1";
        QTest::newRow("only zero adapter") << "!" << "!" << QList<AgAdaptoru>{adaptor("lo", kSifir)}
                                           << "00-00-00-00-00-00";
        // A serial listed in kEslesenSeri1 or kEslesenSeri2 is replaced by kEslesenKimlik, and the
        // next row shows that matching ignores case and spaces.
        QTest::newRow("first mapped serial") << QString::fromLatin1(kEslesenSeri1) << "" << gercek
                                             << QString::fromLatin1(kEslesenKimlik);
        QTest::newRow("second mapped serial, lower case, spaced")
            << " " + QString::fromLatin1(kEslesenSeri2).toLower().insert(4, QLatin1Char(' ')) << "" << gercek
            << QString::fromLatin1(kEslesenKimlik);
        QTest::newRow("every source fails") << "!" << "!" << QList<AgAdaptoru>{} << "";
    }
    void bilgisayarId()
    {
        QFETCH(QString, disk);
        QFETCH(QString, bilesen);
        QFETCH(QList<AgAdaptoru>, adaptorler);
        QFETCH(QString, beklenen);
        KimlikKaynaklari k = temel;
        // "!" switches the column to a source that throws instead of returning text.
        k.diskSeri = disk == QLatin1String("!") ? yok() : sabit(disk);
        k.bilesenSeri = bilesen == QLatin1String("!") ? yok() : sabit(bilesen);
        k.adaptorler = [adaptorler] { return adaptorler; };
        KimlikKaynaklariKur(k);
        QCOMPARE(BilgisayarIdAl(), beklenen);
    }

    void diskSerileri()
    {
        KimlikKaynaklari k = temel;
        k.diskSeri = sabit(QStringLiteral(" ab-c1 "));
        k.bilesenSeri = sabit(QStringLiteral(" xy "));
        KimlikKaynaklariKur(k);
        // WmiDiskSeriAl only upper-cases, keeps the outer spaces and lets the source's exception
        // through.
        QCOMPARE(WmiDiskSeriAl(), QStringLiteral(" AB-C1 "));   // upper case, trimmed only by the rule
        // DiskSeriAl returns empty here even with a usable disk source, because " xy " trims to
        // two characters, and after the sources are made to fail it still returns empty instead of
        // throwing.
        QCOMPARE(DiskSeriAl(), QString());                       // below 4 characters counts as empty
        k.diskSeri = yok();
        k.bilesenSeri = yok();
        KimlikKaynaklariKur(k);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, WmiDiskSeriAl());
        QCOMPARE(DiskSeriAl(), QString());
    }

    // The walk skips zero addresses and stops at the first non-zero one; a failing adapter at the
    // head of the list gives "", while one that follows a zero adapter is passed over; only zeros
    // gives the all-zero form.
    void macAdresi_data()
    {
        QTest::addColumn<QList<AgAdaptoru>>("adaptorler");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("none listed") << QList<AgAdaptoru>{} << "";
        QTest::newRow("zero then real") << QList<AgAdaptoru>{adaptor("lo", kSifir), adaptor("eth0", kGercek)}
                                        << "02-FC-00-00-00-A1";
        QTest::newRow("stops at first non-zero")
            << QList<AgAdaptoru>{adaptor("eth0", kGercek), adaptor("eth1", kIkinci)} << "02-FC-00-00-00-A1";
        QTest::newRow("zero, failing, real")
            << QList<AgAdaptoru>{adaptor("lo", kSifir), adaptor("x", {}, false), adaptor("eth0", kIkinci)}
            << "8E-EC-E1-9D-B7-AC";
        QTest::newRow("failing first stops the walk")
            << QList<AgAdaptoru>{adaptor("x", {}, false), adaptor("eth0", kGercek)} << "";
        QTest::newRow("zeros only") << QList<AgAdaptoru>{adaptor("lo", kSifir), adaptor("d", kSifir)}
                                    << "00-00-00-00-00-00";
    }
    void macAdresi()
    {
        QFETCH(QList<AgAdaptoru>, adaptorler);
        QFETCH(QString, beklenen);
        KimlikKaynaklari k = temel;
        k.adaptorler = [adaptorler] { return adaptorler; };
        KimlikKaynaklariKur(k);
        QCOMPARE(MacAdresiAl(), beklenen);
    }

    // The Linux disk reader on prepared trees: which disk is first, and where its serial comes from.
    void linuxDiskSerisi()
    {
        QTemporaryDir d;
        const QString k = d.path();
        // Kernel-made devices and removable or optical drives are not physical disks.
        yaz(k + "/sys/block/loop0/dev", "7:0\n");
        yaz(k + "/sys/block/sr0/device/type", "5\n");
        yaz(k + "/sys/block/sdb/device/serial", "SECOND\n");
        yaz(k + "/sys/block/sdb/removable", "0\n");
        // sda sorts first but is removable, so sdb is taken; the newline after each serial is
        // dropped.
        yaz(k + "/sys/block/sda/removable", "1\n");   // a USB stick named first
        yaz(k + "/sys/block/sda/device/serial", "STICK\n");
        QCOMPARE(LinuxDiskSeriOku(k), QStringLiteral("SECOND"));

        // SCSI unit serial page.
        QTemporaryDir d2;
        // A four-byte header precedes the serial text; the result keeps the text's own spaces but
        // none of the header.
        QByteArray vpd("\x00\x80\x00\x0c", 4);
        vpd += "  WD-WX41A9 ";
        yaz(d2.path() + "/sys/block/sda/device/vpd_pg80", vpd);
        yaz(d2.path() + "/sys/block/sda/dev", "8:0\n");
        QCOMPARE(LinuxDiskSeriOku(d2.path()), QStringLiteral("  WD-WX41A9 "));

        // udev database, then /dev/disk/by-id.
        QTemporaryDir d3;
        yaz(d3.path() + "/sys/block/nvme0n1/device/model", "X\n");
        yaz(d3.path() + "/sys/block/nvme0n1/dev", "259:0\n");
        // The udev file is named "b" plus the major:minor pair from dev, and ID_SERIAL_SHORT is
        // preferred over ID_SERIAL.
        yaz(d3.path() + "/run/udev/data/b259:0", "S:disk/by-id/nvme-X\nE:ID_SERIAL=Samsung_SSD_S4EWNX0R1\nE:ID_SERIAL_SHORT=S4EWNX0R1\n");
        QCOMPARE(LinuxDiskSeriOku(d3.path()), QStringLiteral("S4EWNX0R1"));
        QFile::remove(d3.path() + "/run/udev/data/b259:0");
        QDir().mkpath(d3.path() + "/dev/disk/by-id");
        QVERIFY(QFile::link("../../nvme0n1", d3.path() + "/dev/disk/by-id/nvme-Samsung_SSD_970_S4EWNX0R2"));
        QVERIFY(QFile::link("../../nvme0n1p1", d3.path() + "/dev/disk/by-id/nvme-Samsung_SSD_970_S4EWNX0R2-part1"));
        // With no udev data, the by-id link to the whole disk gives the part after its last
        // underscore; the -part1 link to the partition does not count.
        QCOMPARE(LinuxDiskSeriOku(d3.path()), QStringLiteral("S4EWNX0R2"));

        // Disks in name order: vda is the first.
        QTemporaryDir d4;
        yaz(d4.path() + "/sys/block/vdb/serial", "B");
        yaz(d4.path() + "/sys/block/vdb/device/x", "");
        yaz(d4.path() + "/sys/block/vda/serial", "A");
        yaz(d4.path() + "/sys/block/vda/device/x", "");
        QCOMPARE(LinuxDiskSeriOku(d4.path()), QStringLiteral("A"));

        // An empty tree has no disk at all, which throws.
        QTemporaryDir bos;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LinuxDiskSeriOku(bos.path()));
        // A first disk without any serial is an error, not the second disk's serial.
        QTemporaryDir d5;
        yaz(d5.path() + "/sys/block/sda/device/model", "X");
        yaz(d5.path() + "/sys/block/sdb/device/serial", "OTHER");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LinuxDiskSeriOku(d5.path()));
    }

    void linuxAdaptorleri()
    {
        QTemporaryDir d;
        const QString k = d.path();
        auto arayuz = [&](const char* ad, const char* sira, const char* adres, const char* boy) {
            const QString b = k + "/sys/class/net/" + ad;
            yaz(b + "/ifindex", QByteArray(sira) + "\n");
            yaz(b + "/address", QByteArray(adres) + "\n");
            yaz(b + "/addr_len", QByteArray(boy) + "\n");
        };
        arayuz("wlan0", "3", "8e:ec:e1:9d:b7:ac", "6");
        arayuz("eth0", "2", "02:fc:00:00:00:a1", "6");
        arayuz("lo", "1", "00:00:00:00:00:00", "6");
        arayuz("tun0", "4", "", "0");   // no hardware address: not a LAN adapter
        // Interfaces come back in ifindex order, lo (1), eth0 (2), wlan0 (3), whatever their
        // names; tun0 with addr_len 0 is left out, so three remain.
        const QList<AgAdaptoru> l = LinuxAdaptorleriSysfs(k);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].ad, QStringLiteral("lo"));
        QCOMPARE(l[1].ad, QStringLiteral("eth0"));
        QCOMPARE(l[1].adres, kGercek);
        // The same tree drives MacAdresiAl through the real Linux sources, which skip lo's zeros
        // and return eth0.
        KimlikKaynaklariKur(LinuxKaynaklari(k));
        QCOMPARE(MacAdresiAl(), QStringLiteral("02-FC-00-00-00-A1"));
    }

    void adlarVeAdres()
    {
        KimlikKaynaklari k = temel;
        k.hostAdi = sabit(QStringLiteral("satis-bilgisayari-04.bayi.local"));
        k.ipv4Coz = [](const QString& ad) {
            return ad == QLatin1String("satis-bilgisayari-04.bayi.local")
                       ? QStringList{QStringLiteral("10.1.2.3"), QStringLiteral("10.1.2.4")}
                       : QStringList();
        };
        KimlikKaynaklariKur(k);
        QCOMPARE(BilgisayarAdiAl(), QStringLiteral("SATIS-BILGISAYA"));   // 15 characters, NetBIOS form
        // Of several resolved addresses, the first is used.
        QCOMPARE(YerelIpAl(), QStringLiteral("10.1.2.3"));
        k.hostAdi = sabit(QString());   // host name unavailable
        KimlikKaynaklariKur(k);
        QCOMPARE(BilgisayarAdiAl(), QString());
        // With no host name, or a name that resolves to nothing, the local address falls back to
        // 127.0.0.1.
        QCOMPARE(YerelIpAl(), QStringLiteral("127.0.0.1"));
        k.hostAdi = sabit(QStringLiteral("kasa"));   // resolves to nothing
        KimlikKaynaklariKur(k);
        QCOMPARE(YerelIpAl(), QStringLiteral("127.0.0.1"));

        // The real machine: a user name, and a dotted address.
        KimlikKaynaklariKur(LinuxKaynaklari());
        QVERIFY(!KullaniciAdiAl().isEmpty());
        QVERIFY(QHostAddress(YerelIpAl()).protocol() == QAbstractSocket::IPv4Protocol);
    }

    void veriKlasoru()
    {
        QTemporaryDir d;
        KlasorKaynaklari k = LinuxKlasorKaynaklari();
        const QString kok = d.path() + "/config";   // a fresh account has no configuration folder yet
        // The root ends in "/", yet the expected path has no doubled slash.
        k.veriKoku = [kok] { return kok + "/"; };
        k.belgeler = [d = d.path()] { return d + "/Belgeler"; };
        KlasorKaynaklariKur(k);
        const QString beklenen = kok + "/velmormivo";
        QVERIFY(!QFileInfo::exists(beklenen));
        // VeriKlasoru creates the folder when it is missing, and on the second call leaves an
        // existing folder and its files alone.
        QCOMPARE(VeriKlasoru(), beklenen);
        QVERIFY(QFileInfo(beklenen).isDir());
        yaz(beklenen + "/ayar.ini", "x");
        QCOMPARE(VeriKlasoru(), beklenen);   // found, left as it is
        QVERIFY(QFileInfo::exists(beklenen + "/ayar.ini"));
        QCOMPARE(BelgelerKlasoru(), d.path() + "/Belgeler");
        // BelgelerKlasoru creates its folder too; an empty source gives an empty path.
        QVERIFY(QFileInfo(d.path() + "/Belgeler").isDir());
        k.belgeler = sabit(QString());
        KlasorKaynaklariKur(k);
        QCOMPARE(BelgelerKlasoru(), QString());
        KlasorKaynaklariKur(LinuxKlasorKaynaklari());
    }

    // Spaces, commas, '%' and non-ASCII letters, as their UTF-8 bytes, are percent-encoded in both
    // path and query, while ':', '/', '?', '&', '=' and '.' are kept.
    void urlKodla_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("query values") << QString::fromUtf8("http://web.bayi:9092/zenkart.html?carino=12&sube=1&firmasi=ÖZ OTO, Ltd&bakiye=1.250,50")
                                      << "http://web.bayi:9092/zenkart.html?carino=12&sube=1&firmasi=%C3%96Z%20OTO%2C%20Ltd&bakiye=1.250%2C50";
        QTest::newRow("path and document") << "https://h/bir klasör/a b.html" << "https://h/bir%20klas%C3%B6r/a%20b.html";
        QTest::newRow("percent itself") << "http://h/x?y=100%" << "http://h/x?y=100%25";
        QTest::newRow("no path") << "http://h:80" << "http://h:80";
    }
    void urlKodla()
    {
        QFETCH(QString, url);
        QFETCH(QString, beklenen);
        QCOMPARE(UrlKodla(url), beklenen);
    }

    void chrome()
    {
        KlasorKaynaklari k = LinuxKlasorKaynaklari();
        k.evKlasoru = sabit(QStringLiteral("/home/ali"));
        QStringList var;
        // dosyaVar is faked from the var list, so no real file is looked at.
        k.dosyaVar = [&var](const QString& y) { return var.contains(y); };
        KlasorKaynaklariKur(k);
        QCOMPARE(ChromeYolu(), QString());
        var = {QStringLiteral("/home/ali/.local/bin/google-chrome")};
        QCOMPARE(ChromeYolu(), var.first());
        var << QStringLiteral("/usr/bin/chromium") << QStringLiteral("/opt/google/chrome/chrome");
        // When several exist, /opt/google/chrome/chrome wins over the user's local copy and
        // chromium.
        QCOMPARE(ChromeYolu(), QStringLiteral("/opt/google/chrome/chrome"));
        // IEVersiyonu gives 0 here.
        QCOMPARE(IEVersiyonu(), 0);
        KlasorKaynaklariKur(LinuxKlasorKaynaklari());
    }

    // ayar.ini: keys as written in UTF-8, values kept whole, the rest of the file kept.
    void iniDosyasi()
    {
        QTemporaryDir d;
        const QString yol = d.path() + "/ayar.ini";
        // The file starts with a UTF-8 byte-order mark, uses CRLF line ends and upper-case names,
        // yet lower-case lookups find them; a missing key returns the given default.
        yaz(yol, "\xEF\xBB\xBF; not\r\n[baska]\r\nx=1\r\n\r\n[KULLANICI]\r\nISIM=ESKI\r\n");
        TIniFile ini(yol);
        QCOMPARE(ini.ReadString("kullanici", "isim", "?"), QStringLiteral("ESKI"));
        QVERIFY(ini.ReadBool("kullanici", QString::fromUtf8("hatırla"), true));
        QVERIFY(ini.WriteString("kullanici", "isim", QString::fromUtf8("ŞAHİN")));
        QVERIFY(ini.WriteString("kullanici", "sifre", "  A=B \"C\" "));
        QVERIFY(ini.WriteBool("kullanici", QString::fromUtf8("hatırla"), false));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(f.readAll());
        QVERIFY2(metin.contains(QString::fromUtf8("hatırla=0")), qPrintable(metin));
        // Either spelling is accepted, since the write may reuse the existing ISIM key or write
        // the name as asked.
        QVERIFY(metin.contains(QString::fromUtf8("ISIM=ŞAHİN")) || metin.contains(QString::fromUtf8("isim=ŞAHİN")));
        QVERIFY(metin.contains("[baska]\r\nx=1"));
        QVERIFY(metin.contains("; not"));
        const TIniFile yeniden(yol);
        QCOMPARE(yeniden.ReadString("kullanici", "sifre", "?"), QStringLiteral("  A=B \"C\" "));
        QCOMPARE(yeniden.ReadString("kullanici", "isim", "?"), QString::fromUtf8("ŞAHİN"));
        QVERIFY(!yeniden.ReadBool("kullanici", QString::fromUtf8("hatırla"), true));
        QCOMPARE(yeniden.ReadString("baska", "x", "?"), QStringLiteral("1"));
        QCOMPARE(yeniden.ReadString("yok", "x", "?"), QStringLiteral("?"));
        // A value that is itself quoted keeps its quotes.
        QVERIFY(ini.WriteString("kullanici", "isim", "\"Q\""));
        QCOMPARE(TIniFile(yol).ReadString("kullanici", "isim", "?"), QStringLiteral("\"Q\""));
    }

    void mivoKimlik()
    {
        QProcess p;
        // The operator tool must print exactly one line, equal to the id this process computes
        // once the real Linux sources are installed again.
        p.start(QStringLiteral(MIVO_KIMLIK_BIN), {});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray cikti = p.readAllStandardOutput();
        QCOMPARE(cikti.count('\n'), 1);
        KimlikKaynaklariKur(LinuxKaynaklari());
        QCOMPARE(QString::fromUtf8(cikti.trimmed()), BilgisayarIdAl());
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstKimlik)
#include "tst_kimlik.moc"
