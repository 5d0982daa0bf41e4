#include "siparisdip.h"
#include "core/yuvarla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace mivo {

QString BizimNotuMetni(const QString& bizimMesaj, const QString& saticiNotu)
{
    if (saticiNotu.trimmed().isEmpty()) return bizimMesaj;
    QString s = bizimMesaj;
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('\n'))) s += QLatin1Char('\n');
    return s + QStringLiteral("----------------------\nSatıcı Notu:\n") + saticiNotu;
}

namespace {
QLabel* deger(const char* ad, Qt::Alignment a)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(ad));
    l->setAlignment(a | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPlainTextEdit* not_(const char* ad)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(QString::fromLatin1(ad));
    m->setReadOnly(true);
    return m;
}

QGroupBox* kutu(const QString& baslik, QWidget* icerik)
{
    auto* g = new QGroupBox(baslik);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(icerik);
    return g;
}
} // namespace

TSiparisDipPaneli::TSiparisDipPaneli(QWidget* parent) : QWidget(parent)
{
    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(0, 0, 0, 0);

    auto* bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"));
    auto* bg = new QGridLayout(bilgi);
    const char* basliklar[] = {"Sipariş Durumu:", "Teslim Cinsi:", "Kargo Cinsi:", "Kargo:", "Veren:"};
    const char* adlar[] = {"_sipdurun", "_teslimcinsi", "_kargocinsi", "_kargo", "_veren"};
    QLabel** etiketler[] = {&_sipdurun, &_teslimcinsi, &_kargocinsi, &_kargo, &_veren};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QLabel(QString::fromUtf8(basliklar[i]));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bg->addWidget(b, i, 0);
        *etiketler[i] = deger(adlar[i], Qt::AlignLeft);
        bg->addWidget(*etiketler[i], i, 1);
    }
    bg->setColumnStretch(1, 1);
    bilgi->setMinimumWidth(280);
    yatay->addWidget(bilgi, 2);

    _sizin = not_("_sizin");
    _bizim = not_("_bizim");
    yatay->addWidget(kutu(QStringLiteral("Mesajınız:"), _sizin), 3);
    yatay->addWidget(kutu(QStringLiteral("Siparişi Alanın Notu:"), _bizim), 3);

    auto* tutar = new QGroupBox(QStringLiteral("Tutar"));
    auto* tg = new QGridLayout(tutar);
    const char* tb[] = {"Toplam:", "İndirim Toplam:", "Ara Toplam:", "Vergi:", "Genel Toplam:"};
    const char* ta[] = {"aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml"};
    QLabel** tl[] = {&aratoplaml, &indiriml, &nettutarl, &vergil, &geneltoplaml};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QLabel(QString::fromUtf8(tb[i]));
        tg->addWidget(b, i, 0);
        *tl[i] = deger(ta[i], Qt::AlignRight);
        if (i == 4) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
            (*tl[i])->setFont(f);
        }
        tg->addWidget(*tl[i], i, 1);
    }
    tutar->setMinimumWidth(250);
    yatay->addWidget(tutar, 2);
    setFixedHeight(190);
    Temizle();
}

void TSiparisDipPaneli::DipBilgileriYaz(const TSiparisDipAyrinti& asagi)
{
    _sipdurun->setText(asagi.Durumu());
    _teslimcinsi->setText(asagi.TeslimCinsi());
    _kargocinsi->setText(asagi.KargoCinsi());
    _kargo->setText(asagi.Kargo());
    _veren->setText(asagi.Veren());
    _sizin->setPlainText(asagi.SizinMesaj());
    _bizim->setPlainText(BizimNotuMetni(asagi.BizimMesaj(), asagi.SaticiNotu()));
}

void TSiparisDipPaneli::ToplamlariYaz(const SepetToplamlari& t)
{
    aratoplaml->setText(TutarMetni(t.toplam));
    indiriml->setText(TutarMetni(t.indirim));
    vergil->setText(TutarMetni(t.vergi));
    nettutarl->setText(TutarMetni(t.net));
    geneltoplaml->setText(GenelToplamMetni(t.genel));
}

void TSiparisDipPaneli::Temizle()
{
    for (QLabel* l : {_sipdurun, _teslimcinsi, _kargocinsi, _kargo, _veren}) l->clear();
    _sizin->clear();
    _bizim->clear();
    ToplamlariYaz({});
}

} // namespace mivo
