#include "onaysip.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

TONAYSIP::TONAYSIP(QWidget* owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("ONAYSIP"));
    setWindowTitle(QStringLiteral("Sipariş Onay"));
    // As wide as designed; taller when a long note needs more lines.
    setFixedWidth(527);
    setMinimumHeight(334);
    auto* dikey = new QVBoxLayout(this);
    auto* cerceve = new QFrame;
    cerceve->setFrameShape(QFrame::StyledPanel);
    auto* ic = new QVBoxLayout(cerceve);
    Label2 = Adli("Label2", new QLabel);
    Label2->setFixedWidth(470);
    Label2->setMinimumHeight(171);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);   // a long note goes on, not cut at the edge
    QFont mono;
    // Where Courier New is missing, a metric twin of it, then any fixed-pitch face: the colons of
    // the summary line up only in a fixed-pitch font.
    mono.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("monospace")});
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPixelSize(16);
    mono.setBold(true);
    Label2->setFont(mono);
    // The skin's "QWidget { font-family: … }" outranks setFont: the summary's own style sheet outranks it.
    Label2->setStyleSheet(QStringLiteral("font-family: \"Courier New\", \"Liberation Mono\", \"DejaVu Sans Mono\", monospace; "
                                         "font-size: 16px; font-weight: bold;"));
    ic->addWidget(Label2);
    vadeuyari = Adli("vadeuyari", new QLabel);
    vadeuyari->setFont(PikselYazi("Tahoma", 15, true));
    vadeuyari->setWordWrap(true);
    vadeuyari->hide();
    ic->addWidget(vadeuyari);
    Label1 = Adli("Label1", new QLabel(QStringLiteral("Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?")));
    Label1->setFont(PikselYazi("Tahoma", 20, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    ic->addWidget(Label1);
    dikey->addWidget(cerceve, 1);
    auto* alt = new QHBoxLayout;
    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Evet")));
    Button2 = Adli("Button2", new QPushButton(QStringLiteral("Hayır")));
    alt->addWidget(Button1);
    alt->addStretch(1);
    alt->addWidget(Button2);
    dikey->addLayout(alt);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TONAYSIP::VadeYaz(const QString& metin, bool gecikmis)
{
    vadeuyari->setText(metin);
    vadeuyari->setStyleSheet(gecikmis ? QStringLiteral("color: rgb(200, 0, 0);") : QString());
    vadeuyari->setVisible(!metin.isEmpty());
}

QString TONAYSIP::Ozet(const QString& kullanici, const QString& cari, const QString& teslim, const QString& kargoTuru,
                       const QString& tutar, const QString& kargo, const QString& aciklama)
{
    return QStringList{QStringLiteral("Kullanıcı: ") + kullanici, QStringLiteral("Cari     : ") + cari,
                       QStringLiteral("Teslim   : ") + teslim, QStringLiteral("Kargo    : ") + kargoTuru,
                       QStringLiteral("Tutar    : ") + tutar, QStringLiteral("Kargo    : ") + kargo,
                       QStringLiteral("Açıklama : ") + aciklama}
        .join(QStringLiteral("\r\n"));
}

} // namespace mivo
