/*
 * Shares a grid's width among its columns by Tag weight. KolonlariDagit gives each visible column
 * its Tag times one whole-pixel unit from TagBirimi, then EnAzlariKoru raises any column below its
 * EnAz by taking pixels from columns that are above their own floor. DagitimAlani gives the width
 * to share, and TagIleDagitilir says whether a variant shares by Tag at all.
 */
#include "kolondagit.h"

namespace mivo {

void EnAzlariKoru(QVector<int>& w, const QVector<TKolonAgirlik>& kolonlar)
{
    int acik = 0;
    QVector<int> fazla(w.size(), 0);
    for (int i = 0; i < w.size(); ++i) {
        const TKolonAgirlik& k = kolonlar[i];
        // Hidden columns are skipped as well: they neither receive width nor give any.
        if (!k.Gorunur || k.Tag <= 0) continue;   // a Tag 0 column stays as the rule makes it
        if (w[i] < k.EnAz) {
            acik += k.EnAz - w[i];
            w[i] = k.EnAz;
        } else {
            // Surplus is measured above the column's floor, which is its EnAz or, with EnAz 0,
            // MetinEnAz. With widths 100 and 30, EnAz 0 and 60: the deficit is 30, the surplus is
            // 100-48=52, and the pay is 30*52/52=30, giving 70 and 60.
            fazla[i] = w[i] - qMax(k.EnAz, k.EnAz > 0 ? 0 : MetinEnAz);
            fazla[i] = qMax(0, fazla[i]);
        }
    }
    if (acik == 0) return;
    qint64 toplamFazla = 0;
    for (int f : fazla) toplamFazla += f;
    if (toplamFazla == 0) return;
    // When the surplus is smaller than the deficit, only the surplus is taken and the total grows
    // by the rest.
    const int alinacak = int(qMin<qint64>(acik, toplamFazla));
    int alinan = 0;
    for (int i = 0; i < w.size(); ++i) {
        // Products are formed in 64 bits so that large widths cannot overflow. Flooring leaves
        // pixels over: surpluses 5 and 5 with a deficit of 3 pay 1 each, and one pixel is left for
        // the loop below.
        const int pay = int(qint64(alinacak) * fazla[i] / toplamFazla);
        w[i] -= pay;
        fazla[i] -= pay;
        alinan += pay;
    }
    // What rounding left over, one pixel at a time from the widest surplus.
    while (alinan < alinacak) {
        int en = -1;
        for (int i = 0; i < w.size(); ++i)
            if (fazla[i] > 0 && (en < 0 || fazla[i] > fazla[en])) en = i;
        if (en < 0) break;
        --w[en];
        --fazla[en];
        ++alinan;
    }
}

int TagBirimi(int kullanilabilir, int tagToplami)
{
    // A grid narrower than its reserve gives a non-positive width here, which yields a unit of 0.
    if (tagToplami <= 0 || kullanilabilir <= 0) return 0;
    return kullanilabilir / tagToplami;   // both positive: integer division truncates
}

int DagitimAlani(DagitimTuru tur, int gridGenisligi, int kaydirmaCubuguKalinligi)
{
    switch (tur) {
    case DagitimTuru::KaydirmaCubuklu: return gridGenisligi - kaydirmaCubuguKalinligi - 10;
    case DagitimTuru::Sabit30:
    case DagitimTuru::GenisEkran30: return gridGenisligi - 30;
    }
    // Reached only for a value outside the enumerators, which then keeps the full width.
    return gridGenisligi;
}

QVector<int> KolonlariDagit(const QVector<TKolonAgirlik>& kolonlar, int kullanilabilir)
{
    QVector<int> w;
    w.reserve(kolonlar.size());
    int toplam = 0;
    for (const auto& k : kolonlar) {
        w.push_back(k.Genislik);
        if (k.Gorunur) toplam += qMax(0, k.Tag);
    }
    // Widths are left as they came only when no visible column has a positive Tag.
    if (toplam == 0) return w;
    // Tags 3 and 4 sharing 1000 px give a unit of 142 and widths of 426 and 568. The 6 px that
    // truncation leaves stay unused.
    const int birim = TagBirimi(kullanilabilir, toplam);
    for (int i = 0; i < kolonlar.size(); ++i)
        if (kolonlar[i].Gorunur) w[i] = qMax(0, kolonlar[i].Tag) * birim;
    EnAzlariKoru(w, kolonlar);
    return w;
}

bool TagIleDagitilir(DagitimTuru tur, int ekranGenisligi)
{
    return tur != DagitimTuru::GenisEkran30 || ekranGenisligi > GenisEkranSiniri;
}

} // namespace mivo
