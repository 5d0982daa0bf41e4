// Quick order: 1,000 pasted codes (barcodes, finish codes, OEM and manufacturer codes, a few
// unknown) matched against the catalogue, the remote call alone and from the paste to the rows
// shown in the window.  bench_hizli [stocks = 50000] [lines = 1000] [rounds = 5]
#include "catalogue/hizlisiparis.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "core/mesajkutusu.h"
#include "server/servermethods.h"

#include "../ortak/tohumlusunucu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using namespace mivo;

namespace {
double medyan(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KaynaklariYukle();
    const int stoklar = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int satir = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int tur = argc > 3 ? std::atoi(argv[3]) : 5;
    TohumluSunucu sunucu;
    if (!sunucu.baslat(stoklar)) return 1;

    // The codes, as a counter clerk would paste them: every kind, in upper and lower case.
    QStringList satirlar{QStringLiteral("Kod\tMiktar")};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("okuma"));
        db.setDatabaseName(sunucu.dir.filePath(QStringLiteral("bench.sqlite")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT barkod, kod, oem1, ureticikodu FROM stok ORDER BY random() LIMIT %1").arg(satir));
        QRandomGenerator r(7);
        int i = 0;
        while (q.next()) {
            const QString k = (i % 20 == 19) ? QStringLiteral("YOK-%1").arg(i) : q.value(i % 4).toString();
            satirlar << QStringLiteral("%1\t%2").arg(i % 2 ? k.toLower() : k).arg(r.bounded(1, 20));
            ++i;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("okuma"));
    const QString metin = satirlar.join(QLatin1Char('\n'));
    QStringList kodlar;
    for (int i = 1; i < satirlar.size(); ++i) kodlar << satirlar[i].section(QLatin1Char('\t'), 0, 0);

    TSQLConnection bagc;
    bagc.HostName = QStringLiteral("127.0.0.1");
    bagc.Port = QString::number(sunucu.port);
    bagc.Kimlik = DemoKimligi(sunucu.port);
    TSonucBilgisi sbilgi;
    sbilgi.SetCARINO(1);
    AnaBaglam b;
    b.bagc = &bagc;
    b.sbilgi = &sbilgi;

    QVector<double> cagri, pencere;
    int eslesen = 0, bulunan = 0;
    for (int t = 0; t < tur; ++t) {
        QElapsedTimer s;
        s.start();
        bagc.Open();
        {
            TServerMethods1Client p(&bagc);
            const protocol::RowSet* rs = p.HizliEslestir(SbKopya(sbilgi), kodlar.join(QLatin1Char('\n')));
            eslesen = rs ? int(rs->rows.size()) : 0;
        }
        bagc.Close();
        cagri << s.elapsed();

        Thizlisiparis w(nullptr, b);
        w.show();
        QApplication::processEvents();
        s.restart();
        w.ListeyiEkle(metin);
        w.Grid()->repaint();
        QApplication::processEvents();
        pencere << s.elapsed();
        bulunan = 0;
        for (int i = 0; i < w.SatirSayisi(); ++i) bulunan += w.Durum(i) != HizliDurum::Bulunamadi;
    }
    std::printf("%d lines against %d stocks, %d rounds\n", satir, stoklar, tur);
    std::printf("HizliEslestir call (request, match, rows back):  median %.0f ms, best %.0f ms, %d rows\n", medyan(cagri),
                *std::min_element(cagri.begin(), cagri.end()), eslesen);
    std::printf("paste to rows shown in the window (parse, call, grid):  median %.0f ms, best %.0f ms, %d lines found\n",
                medyan(pencere), *std::min_element(pencere.begin(), pencere.end()), bulunan);
    return 0;
}
