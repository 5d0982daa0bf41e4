#pragma once
// The foot of both request forms: "Gönder" on the left, "Kapat" on the right, neither a
// default button (Enter in a field must not send).
#include <QBoxLayout>
#include <QPushButton>

namespace mivo {

inline void GonderKapatEkle(QBoxLayout* dikey, QPushButton*& gonder, QPushButton*& kapat, QSize enAz)
{
    auto* alt = new QHBoxLayout;
    gonder = new QPushButton(QStringLiteral("Gönder"));
    gonder->setObjectName(QStringLiteral("Button2"));
    kapat = new QPushButton(QStringLiteral("Kapat"));
    kapat->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {gonder, kapat}) {
        b->setMinimumSize(enAz);
        b->setAutoDefault(false);
    }
    alt->addWidget(gonder);
    alt->addStretch(1);
    alt->addWidget(kapat);
    dikey->addLayout(alt);
}

} // namespace mivo
