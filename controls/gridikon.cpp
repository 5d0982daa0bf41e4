// The grid layer: image lists, the stock lists' value mappings and the status legend.
#include "grid.h"

#include "grid_p.h"
#include "hucreler.h"
#include "server/memtablemodel.h"
#include "skin.h"
#include "adli.h"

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

// ---------------------------------------------------------------- icon lists and mappings

TIkonListesi TIkonListesi::Kaynaktan(const QString& desen, int adet, QSize boyut)
{
    // The pattern's %1 is filled with 0 to adet-1, so adet 3 gives the icons for 0, 1 and 2 in
    // that order. Nothing checks that each resource exists.
    TIkonListesi l;
    l.Boyut = boyut;
    for (int i = 0; i < adet; ++i) l.Ikonlar.push_back(QIcon(desen.arg(i)));
    return l;
}

static bool bosDeger(const QVariant& v)
{
    // Invalid, null and whitespace-only text count as empty; a numeric 0 does not.
    if (!v.isValid() || v.isNull()) return true;
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().isEmpty();
    return false;
}

static bool ayniDeger(const QVariant& a, const QVariant& b)
{
    // When both sides convert to numbers they are compared as numbers, so "1", 1 and 1.0 all
    // match; otherwise the text forms must be equal.
    bool ok1 = false, ok2 = false;
    const double x = a.toDouble(&ok1);
    const double y = b.toDouble(&ok2);
    if (ok1 && ok2) return x == y;
    return a.toString() == b.toString();
}

static const TIkonOgesi* ogeBul(const TGridKolon& k, const QVariant& v)
{
    // The first matching item wins, so a later item with the same value is never used.
    for (const auto& o : k.Ogeler)
        if (ayniDeger(o.Deger, v)) return &o;
    return nullptr;
}

int IkonIndeksi(const TGridKolon& k, const QVariant& v)
{
    // An empty value takes BosIkon when that is 0 or more, else VarsayilanIkon; an unmatched value
    // also takes VarsayilanIkon. A negative result means the delegates draw no icon.
    if (bosDeger(v)) return k.BosIkon >= 0 ? k.BosIkon : k.VarsayilanIkon;
    if (const TIkonOgesi* o = ogeBul(k, v)) return o->Ikon;
    return k.VarsayilanIkon;
}

QString IkonAciklamasi(const TGridKolon& k, const QVariant& v)
{
    // An empty or unmapped value has no description.
    if (bosDeger(v)) return {};
    const TIkonOgesi* o = ogeBul(k, v);
    return o ? o->Aciklama : QString();
}

TIkonListesi DurumIkonListesi()
{
    // Each list loads icons numbered from 0 in its resource folder at the given size; the Ikon and
    // ResimCombo delegates draw at this size.
    return TIkonListesi::Kaynaktan(QStringLiteral(":/mivo/durum/%1.svg"), 10, QSize(24, 24));
}

TIkonListesi EvetHayirIkonListesi()
{
    return TIkonListesi::Kaynaktan(QStringLiteral(":/mivo/evethayir/%1.svg"), 3, QSize(24, 24));
}

TIkonListesi DosyaIkonListesi()
{
    return TIkonListesi::Kaynaktan(QStringLiteral(":/mivo/dosya/%1.svg"), 7, QSize(32, 32));
}

QVector<TIkonOgesi> DurumOgeleri()
{
    // The legend below uses the same icon numbers, so a cell and its legend entry show the same
    // picture.
    return {
        {0, 4, QStringLiteral("Yok")},
        {1, 0, QStringLiteral("Var")},
        {2, 8, QStringLiteral("Telefon Açınız")},
        {3, 2, QStringLiteral("Yolda")},
        {4, 1, QStringLiteral("Özel Sipariş")},
        {5, 5, QStringLiteral("Tedarik Sürecinde")},
    };
}

TGridKolon DurumKolonu(const QString& baslik, int tag)
{
    TGridKolon k;
    k.Alan = QStringLiteral("DURUM");
    k.Baslik = baslik;
    k.Tag = tag;
    k.Tur = HucreTuru::Ikon;
    k.Ikonlar = DurumIkonListesi();
    k.Ogeler = DurumOgeleri();
    // A status cell with no value shows DurumBosIkon instead of the fallback icon.
    k.BosIkon = DurumBosIkon;
    k.Hizalama = Qt::AlignCenter;
    return k;
}

QWidget* DurumLejanti()
{
    auto* w = Adli("Panel3", new QWidget);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(6, 0, 6, 0);
    l->setSpacing(2);
    const QFont lf = PikselYazi("MS Sans Serif", 11, true);
    auto* b = new QLabel(QStringLiteral("Durum Açıklaması:    "));
    b->setFont(lf);
    l->addWidget(b);
    // The legend keeps its own display order. Its labels are UTF-8 byte literals, which is why
    // they go through fromUtf8.
    struct L { int ikon; const char* metin; };
    const L lejant[] = {{0, " Stok mevcut  "}, {8, " Telefon Açınız  "}, {2, " Yolda  "},
                        {5, " Tedarik Sürecinde "}, {1, " Özel Sipariş  "}, {4, " Yok  "}};
    for (const L& x : lejant) {
        auto* p = new QLabel;
        // The path matches the one DurumIkonListesi uses, so the legend shows the cells' icons at
        // 20 px.
        p->setPixmap(QIcon(QStringLiteral(":/mivo/durum/%1.svg").arg(x.ikon)).pixmap(20, 20));
        l->addWidget(p);
        auto* t = new QLabel(QString::fromUtf8(x.metin));
        t->setFont(lf);
        l->addWidget(t);
    }
    // The trailing stretch keeps the entries packed at the left edge.
    l->addStretch(1);
    return w;
}

TGridKolon EvetHayirKolonu(const QString& alan, const QString& baslik, int tag)
{
    TGridKolon k;
    k.Alan = alan;
    k.Baslik = baslik;
    k.Tag = tag;
    k.Tur = HucreTuru::Ikon;
    k.Ikonlar = EvetHayirIkonListesi();
    k.Ogeler = {{0, 0, QStringLiteral("Hayır")}, {1, 1, QStringLiteral("Evet")}};
    // "Yeni" shows the "no" icon for anything but 1.
    if (alan.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) k.VarsayilanIkon = 0;
    k.Hizalama = Qt::AlignCenter;
    return k;
}

} // namespace mivo
