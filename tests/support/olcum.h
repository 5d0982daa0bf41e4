#pragma once
// What the tests measure on screen as a reader would: a grid caption shown whole, the words of a
// drawn line of text.
#include "controls/grid.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QVector>

namespace mivotest {

// The header paints demi-bold with 10 pixels of padding; a caption shows whole when its longest
// word fits its section and the whole fits on two lines.
inline bool BaslikTamGorunur(const mivo::TGridView& g, int k, QString* neden = nullptr)
{
    QFont f = g.Tablo()->horizontalHeader()->font();
    f.setWeight(QFont::DemiBold);
    const QFontMetrics fm(f);
    const QString& baslik = g.Kolon(k).Baslik;
    const int w = g.Tablo()->horizontalHeader()->sectionSize(k) - 10;
    int enUzun = 0;
    for (const QString& s : baslik.split(QLatin1Char(' '), Qt::SkipEmptyParts)) enUzun = qMax(enUzun, fm.horizontalAdvance(s));
    if (neden) *neden = QStringLiteral("%1: %2 px for a word of %3 px").arg(baslik).arg(w).arg(enUzun);
    return enUzun <= w && fm.horizontalAdvance(baslik) <= 2 * w;
}

// The words of a drawn line: runs of columns with ink (darker than grey), letters closer than
// 5 pixels joined, as [first, last] column pairs.
inline QVector<QPair<int, int>> Sozcukler(const QImage& img)
{
    QVector<QPair<int, int>> k;
    for (int x = 0; x < img.width(); ++x) {
        bool var = false;
        for (int y = 0; y < img.height() && !var; ++y) var = qGray(img.pixel(x, y)) < 160;
        if (!var) continue;
        if (k.isEmpty() || x - k.back().second > 5) k.push_back({x, x});
        else k.back().second = x;
    }
    return k;
}

// The gaps between the words of a styled line against its plain text: none wider by more than 3 pixels.
inline QString BoslukFarki(const QVector<QPair<int, int>>& stilli, const QVector<QPair<int, int>>& sade)
{
    if (stilli.size() != sade.size()) return QStringLiteral("%1 words where the plain text has %2").arg(stilli.size()).arg(sade.size());
    for (int i = 1; i < sade.size(); ++i) {
        const int bs = stilli[i].first - stilli[i - 1].second, bd = sade[i].first - sade[i - 1].second;
        if (qAbs(bs - bd) > 3) return QStringLiteral("gap %1 px where the plain text has %2").arg(bs).arg(bd);
    }
    return {};
}

} // namespace mivotest
