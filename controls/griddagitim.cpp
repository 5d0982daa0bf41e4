// The grid layer: column widths (Tag distribution, best fit, what a column must show whole).
#include <QRegularExpression>
#include "grid.h"

#include "grid_p.h"
#include "hucreler.h"
#include "server/memtablemodel.h"

#include <QApplication>
#include <QStyleOptionHeader>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace mivo {

using protocol::FieldType;

// ------------------------------------------------ widths

int TGridView::KaydirmaCubuguKalinligi()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TGridView::KolonlariDagit(DagitimTuru tur)
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    KolonlariDagit(tur, s ? s->geometry().width() : 1920);
}

void TGridView::KolonlariDagit(DagitimTuru tur, int ekranGenisligi)
{
    sonDagitim_ = tur;
    if (!duzen_.Genislik.isEmpty()) {
        // The widths the user dragged stand until "Varsayılan Düzen".
        for (auto it = duzen_.Genislik.cbegin(); it != duzen_.Genislik.cend(); ++it) {
            const int k = KolonBul(it.key());
            if (k >= 0 && !view_->isColumnHidden(k) && baslik_->sectionSize(k) != it.value()) baslik_->resizeSection(k, it.value());
        }
        return;
    }
    if (!TagIleDagitilir(tur, ekranGenisligi)) { EnIyiGenislik(); return; }
    BeginUpdate();
    QVector<TKolonAgirlik> a;
    const QVector<int> enAz = EnAzGenislikler();
    for (int i = 0; i < kolonlar_.size(); ++i)
        a.push_back({kolonlar_[i].Tag, !view_->isColumnHidden(i), baslik_->sectionSize(i), enAz[i]});
    const QVector<int> w = mivo::KolonlariDagit(a, DagitimAlani(tur, width(), KaydirmaCubuguKalinligi()));
    for (int i = 0; i < w.size(); ++i)
        if (a[i].Gorunur && w[i] != a[i].Genislik) baslik_->resizeSection(i, w[i]);
    EndUpdate();
}

QVector<int> TGridView::OrnekSatirlar(int ornekSatir) const
{
    // Bounded: the first rows plus the rows on screen, never every row.
    const int n = suzgec_->rowCount();
    QVector<int> satirlar;
    for (int r = 0; r < qMin(n, ornekSatir); ++r) satirlar.push_back(r);
    const int ilk = view_->rowAt(0);
    if (ilk >= 0) {
        const int son = qMin(n - 1, ilk + view_->viewport()->height() / qMax(1, view_->verticalHeader()->defaultSectionSize()) + 1);
        for (int r = qMax(ilk, ornekSatir); r <= son; ++r) satirlar.push_back(r);
    }
    return satirlar;
}

// Codes, barcodes and numbers of documents: what a counter clerk reads whole.
static bool kodKolonu(const TGridKolon& k)
{
    const QString a = k.Alan.toUpper();
    return a.contains(QLatin1String("KOD")) || a.startsWith(QLatin1String("OEM")) || a.endsWith(QLatin1String("NO"));
}

// The stock's name (the product lists' and the basket's "Açıklama") and its car model: read whole on two lines.
// (The make too would push the customer's stock list past 1366 pixels: it keeps its share.)
static bool adKolonu(const TGridKolon& k)
{
    const QString a = k.Alan.toUpper();
    return a == QLatin1String("ADI") || a == QLatin1String("STOKADI") || a == QLatin1String("ACIKLAMA")
           || a == QLatin1String("MODEL");
}

// The narrowest width at which t wraps into at most two lines (no word cut).
static int ikiSatirGenisligi(const QFontMetrics& fm, const QString& t)
{
    const int tam = fm.horizontalAdvance(t);
    int alt = 0;
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    for (const QString& s : t.split(bosluk, Qt::SkipEmptyParts)) alt = qMax(alt, fm.horizontalAdvance(s));
    if (alt >= tam) return tam;
    const int sinir = 2 * fm.lineSpacing();
    auto sigar = [&](int w) { return fm.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, t).height() <= sinir; };
    int ust = tam;
    while (alt < ust) {
        const int orta = (alt + ust) / 2;
        if (sigar(orta)) ust = orta;
        else alt = orta + 1;
    }
    return ust;
}

int TGridView::BaslikEnAzi(int k) const
{
    if (k < 0 || k >= kolonlar_.size() || kolonlar_[k].Baslik.isEmpty() || !ayar_.BaslikGoster) return 0;
    return BaslikMetinGenisligi(QFontMetrics(baslik_->baslikFontu()), kolonlar_[k].Baslik, baslik_->ikiSatir())
           + baslik_->kenarPayi();
}

bool TGridView::BaslikSigiyor(int k) const
{
    if (k < 0 || k >= kolonlar_.size() || view_->isColumnHidden(k)) return true;
    return baslik_->sectionSize(k) >= BaslikEnAzi(k);
}

QVector<int> TGridView::EnAzGenislikler() const
{
    // A column needs its caption, its widest number (value or footer) and its widest code in full.
    QVector<int> w(kolonlar_.size(), 0);
    const QFontMetrics fm(view_->font());
    const QFontMetrics ffm(footerBandi_ ? footerBandi_->font() : view_->font());
    const QVector<int> satirlar = OrnekSatirlar(200);
    // Rows tall enough for two lines: a stock's name then needs only half its width (cells lose 2 pixels).
    const bool ikiSatir = view_->verticalHeader()->defaultSectionSize() - 2 >= 2 * fm.lineSpacing();
    for (int k = 0; k < kolonlar_.size(); ++k) {
        if (view_->isColumnHidden(k)) continue;
        w[k] = BaslikEnAzi(k);
        const HucreTuru tur = kolonlar_[k].Tur;
        if (tur != HucreTuru::Metin && tur != HucreTuru::Etiket) continue;
        const bool kod = kodKolonu(kolonlar_[k]);
        const bool ad = ikiSatir && adKolonu(kolonlar_[k]);
        int en = 0;
        for (int r : satirlar) {
            const QString t = suzgec_->index(r, k).data(Qt::DisplayRole).toString();
            if (kod || SayiMetniMi(t)) en = qMax(en, fm.horizontalAdvance(t) + 8);   // the cell's own margins
            else if (ad) en = qMax(en, ikiSatirGenisligi(fm, t) + 8);
        }
        w[k] = qMax(w[k], qMin(en, 600));
    }
    if (ayar_.FooterGoster || !footer_.isEmpty()) {
        for (int i = 0; i < footer_.size(); ++i) {
            const int k = KolonBul(footer_[i].Kolon);
            const QString t = FooterMetni(i);
            if (k >= 0 && SayiMetniMi(t)) w[k] = qMax(w[k], ffm.horizontalAdvance(t) + 14);   // box and padding
        }
    }
    return w;
}

void TGridView::SayiKolonlariniSigdir()
{
    if (ayar_.KolonOtoGenislik) return;   // the view stretches its columns itself
    if (!duzen_.Genislik.isEmpty()) return;   // the user's own widths stand
    const QVector<int> enAz = EnAzGenislikler();
    QVector<TKolonAgirlik> a;
    QVector<int> w;
    for (int k = 0; k < kolonlar_.size(); ++k) {
        const int g = baslik_->sectionSize(k);
        // A column the distribution left at 0 (a Tag 0 column switched on) stays so.
        a.push_back({g > 0 ? 1 : 0, !view_->isColumnHidden(k), g, enAz[k]});
        w.push_back(g);
    }
    EnAzlariKoru(w, a);
    for (int k = 0; k < w.size(); ++k)
        if (a[k].Gorunur && w[k] != a[k].Genislik) baslik_->resizeSection(k, w[k]);
}

void TGridView::EnIyiGenislik(int ornekSatir)
{
    BeginUpdate();
    QStyleOptionViewItem o;
    o.font = view_->font();
    o.palette = view_->palette();
    // Measured as the header paints it: demi-bold, with the section padding and the label's margin.
    QFont bf = baslik_->font();
    bf.setWeight(QFont::DemiBold);
    const QFontMetrics bfm(bf);
    const QVector<int> satirlar = OrnekSatirlar(ornekSatir);
    for (int k = 0; k < kolonlar_.size(); ++k) {
        if (view_->isColumnHidden(k)) continue;
        int w = bfm.horizontalAdvance(kolonlar_[k].Baslik) + 30 + (ayar_.BaslikFiltre ? 18 : 0);
        QAbstractItemDelegate* d = view_->itemDelegateForColumn(k);
        for (int r : satirlar) {
            const QModelIndex i = suzgec_->index(r, k);
            w = qMax(w, d ? d->sizeHint(o, i).width() + 4 : 40);
        }
        if (kolonlar_[k].Tur == HucreTuru::Dugme) w = qMax(w, kolonlar_[k].Genislik);
        w = qMin(w, 600);
        baslik_->resizeSection(k, w);
        // A view that stretches its columns shares its width by these best-fit widths from now on.
        if (ayar_.KolonOtoGenislik) kolonlar_[k].Genislik = w;
    }
    if (ayar_.KolonOtoGenislik) otoGenislik();
    EndUpdate();
}

void TGridView::otoGenislik()
{
    const auto g = GorunurKolonlar();
    if (g.isEmpty()) return;
    int toplam = 0;
    for (int k : g) toplam += qMax(1, kolonlar_[k].Genislik);
    const int alan = view_->viewport()->width() > 50 ? view_->viewport()->width() : width() - KaydirmaCubuguKalinligi() - 2;
    if (alan <= 0 || toplam <= 0) return;
    int kalan = alan;
    QVector<int> w(g.size());
    QVector<TKolonAgirlik> a(g.size());
    const QVector<int> enAz = EnAzGenislikler();
    for (int j = 0; j < g.size(); ++j) {
        const int k = g[j];
        w[j] = j + 1 == g.size() ? kalan : int(qint64(qMax(1, kolonlar_[k].Genislik)) * alan / toplam);
        kalan -= w[j];
        a[j] = {1, true, w[j], enAz[k]};
    }
    EnAzlariKoru(w, a);   // a number keeps its width; the text columns give the room
    for (int j = 0; j < g.size(); ++j) baslik_->resizeSection(g[j], qMax(0, w[j]));
}

void TGridView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    emit Boyutlandi();
}

} // namespace mivo
