// Row-set round trip: from sending the request to the TMemTable being loaded,
// against a real mivo-server with a seeded catalogue. Prints rows/s and MB/s.
#include "server/memtable.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"

#include "../ortak/tohumlusunucu.h"
#include "../ortak/taban.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace mivo;

// main starts a seeded server and picks the broadest search text. It then times whole round trips
// into a TMemTable, and finally splits the cost into the server's first and last byte against an
// SQL floor, and the client's decoding and loading.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // tekrar sets every timing loop below. The medians index the sorted vectors, so it is expected
    // to be at least 1.
    const int stoklar = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int tekrar = argc > 2 ? std::atoi(argv[2]) : 10;
    TohumluSunucu sunucu;
    if (!sunucu.baslat(stoklar)) return 1;
    const int port = sunucu.port;

    TSQLConnection c;
    c.HostName = QStringLiteral("127.0.0.1");
    c.Port = QString::number(port);
    c.Kimlik = DemoKimligi(port);
    TSonucBilgisi sb;
    // The same sb goes to every call, both through the client class and, as JSON, in the raw
    // requests.
    sb.SetCARINO(1);
    // The broadest text: the one that returns the most rows.
    QString metin;
    int enCok = 0;
    // Each candidate uses its own connection. Only a strictly larger row count replaces the pick,
    // so on a tie the earlier letter wins.
    for (const char* aday : {"A", "E", "I", "R", "N", "0", "1"}) {
        c.Open();
        TServerMethods1Client p(&c);
        const int n = int(p.StokAraMivo(QString::fromLatin1(aday), SbKopya(sb))->rows.size());
        c.Close();
        if (n > enCok) { enCok = n; metin = QString::fromLatin1(aday); }
    }
    std::vector<double> sureler;
    qint64 bayt = 0;
    int satir = 0, kolon = 0;
    // A fresh connection each pass puts the connect cost inside the timed span, which runs until
    // the table is loaded and formatted.
    for (int i = 0; i < tekrar; ++i) {
        TSQLConnection k;
        k.HostName = c.HostName;
        k.Port = c.Port;
        k.Kimlik = c.Kimlik;
        QElapsedTimer s;
        s.start();
        k.Open();
        TServerMethods1Client p(&k);
        protocol::RowSet* rs = p.StokAraMivo(metin, SbKopya(sb));
        TMemTable tablo;
        RowSetYukle(tablo, *rs);
        TutarFormatla(tablo);
        sureler.push_back(s.nsecsElapsed() / 1e6);
        // These are overwritten on each pass, so the printed sizes come from the last call.
        bayt = k.bytesOnWire();
        satir = tablo.RecordCount();
        kolon = tablo.FieldCount();
        k.Close();
    }
    std::sort(sureler.begin(), sureler.end());
    // With tekrar 10 this is index 5 of the sorted times, the upper of the two middle values.
    const double ort = sureler[sureler.size() / 2];
    std::printf("StokAraMivo(\"%s\"): %d rows x %d columns, %.2f MB on the wire\n", qPrintable(metin), satir, kolon, bayt / 1e6);
    std::printf("request to loaded table: median %.1f ms, best %.1f ms over %d calls\n", ort, sureler.front(), tekrar);
    // For example, 50000 rows at a 250 ms median gives 200000 rows/s.
    std::printf("%.0f rows/s, %.1f MB/s end to end (median)\n", satir / (ort / 1000.0), bayt / 1e6 / (ort / 1000.0));
    // The server alone: from the request to its answer's first and last byte, against the floor.
    std::vector<double> ilk, son;
    QByteArray yuk;
    for (int i = 0; i < tekrar; ++i) {
        // The raw request skips the client class. The answer's payload lands in yuk, which is
        // reused for the client-side timing.
        const auto [a, b] = IlkVeSonBayt(port, {QStringLiteral("TServerMethods1.StokAraMivo"),
                                               {protocol::Value::string(metin), protocol::Value::json(NesneJson(sb))}, c.Kimlik},
                                         &yuk);
        ilk.push_back(a);
        son.push_back(b);
    }
    std::sort(ilk.begin(), ilk.end());
    std::sort(son.begin(), son.end());
    int tabanSatir = 0;
    // The same query runs on the server's database file. The ratio then divides the median first
    // byte by this floor.
    const double taban = SqlTabaniMs(sunucu.dosya, AramaSorgusu(sunucu.dosya, metin), tekrar, &tabanSatir);
    std::printf("server: first byte %.1f ms, last byte %.1f ms (median); SQL floor (C API, same query, %d rows) %.1f ms; "
                "server/floor %.2f\n",
                ilk[ilk.size() / 2], son[son.size() / 2], tabanSatir, taban, ilk[ilk.size() / 2] / taban);
    // The client's share: decoding the payload, and loading the decoded rows into the table.
    std::vector<double> coz, yukle;
    // The same bytes are decoded on each pass. Without a row set in the last output, only an empty
    // table is timed.
    for (int i = 0; i < tekrar; ++i) {
        QElapsedTimer z;
        z.start();
        const protocol::Response r = protocol::decodeResponse(yuk);
        coz.push_back(z.nsecsElapsed() / 1e6);
        z.restart();
        TMemTable tablo;
        if (!r.outputs.isEmpty() && r.outputs.last().value.rowSet()) RowSetYukle(tablo, *r.outputs.last().value.rowSet());
        yukle.push_back(z.nsecsElapsed() / 1e6);
    }
    std::sort(coz.begin(), coz.end());
    std::sort(yukle.begin(), yukle.end());
    std::printf("client: decode %.1f ms, load into TMemTable %.1f ms (median, %.2f MB payload)\n", coz[coz.size() / 2],
                yukle[yukle.size() / 2], yuk.size() / 1e6);
    return 0;
}
