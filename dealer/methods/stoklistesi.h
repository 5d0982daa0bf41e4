#pragma once
// The stock lists every product method answers with, written straight into their wire form.
#include "dealer/store/veritabani.h"
#include "protocol/codec.h"

#include <QString>
#include <QVector>
#include <string>

namespace dealer {

// The stock-list columns (StokAraMivo, MivoYenilerVer, MivoKampanyaliVer and their relatives).
enum class StokListeTuru { Arama, Yeni, Kampanya };
QVector<protocol::Column> stokSutunlari(StokListeTuru t);
// The SELECT list that goes with stokListesi() (table alias s).
QString stokSecimi();
// The stock list of the query's stokSecimi() rows, written straight into its wire form.
protocol::Value stokListesi(HazirSorgu& q, StokListeTuru t, double cariIndirim);
// The same from several queries, and with leading columns of the caller's (integers or
// texts) that each query gives before stokSecimi()'s.
class StokListesiYazici {
public:
    StokListesiYazici(StokListeTuru t, double cariIndirim, const QVector<protocol::Column>& onSutunlar = {});
    void ekle(HazirSorgu& q);
    protocol::Value bitir();

private:
    protocol::TabloYazici y_;
    StokListeTuru t_;
    double cariIndirim_;
    bool personel_;
    QVector<bool> onTamSayi_;
    std::string metin_;
};

// At most `azami` matching stocks from `atla` on, ordered by code, as stokSecimi() rows;
// toplam (optional) receives the number of all matches.
struct SorguMetni {
    QString sql;
    QVariantList p;
};
SorguMetni stokAramaSql(Veritabani& db, const QString& metin, int azami, int atla = 0, int* toplam = nullptr);

} // namespace dealer
