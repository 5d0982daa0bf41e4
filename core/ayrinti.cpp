/*
 * Builds a detail dialog with header fields in a grid layout and a splitter holding the table grid
 * above a scrollable Alt() area, plus Excel and close buttons. Event filters on Alt() and the
 * splitter re-share the height whenever Alt() is shown or hidden or the splitter is resized. After
 * the user drags the handle, only the minimum heights are kept up to date. SunucudanYukle fills
 * the table through SunucudaCalistir, then recomputes the footer and fits the number columns.
 */
#include "ayrinti.h"
#include "cagri.h"
#include "disaaktar.h"
#include "mesajkutusu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo {

TAyrintiPenceresi::TAyrintiPenceresi(QWidget* sahip, const QString& ad, const QString& baslik, const TTabloTanimi& t)
    : QDialog(sahip), tanim_(t), grid_(new TGridView), ust_(new QWidget), ustDuzen_(new QGridLayout(ust_)),
      alt_(new QWidget), bolucu_(new QSplitter(Qt::Vertical)), altKaydirma_(new QScrollArea), excel_(new QPushButton(QStringLiteral("Excel Kaydet"))), kapat_(new QPushButton(QStringLiteral("Kapat")))
{
    setObjectName(ad);
    setWindowTitle(baslik);
    auto* d = new QVBoxLayout(this);
    ustDuzen_->setContentsMargins(4, 4, 4, 4);
    d->addWidget(ust_);
    // The grid is bound to tablo_, which is why the destructor deletes it first.
    GridKur(*grid_, t, tablo_);
    bolucu_->setObjectName(QStringLiteral("bolucu"));
    bolucu_->setChildrenCollapsible(false);
    bolucu_->addWidget(grid_);
    altKaydirma_->setWidget(alt_);
    altKaydirma_->setWidgetResizable(true);
    altKaydirma_->setFrameShape(QFrame::NoFrame);
    altKaydirma_->setMinimumHeight(40);
    // The scroll area stays hidden until Alt() shows itself, which the filter turns into
    // ShowToParent.
    altKaydirma_->hide();
    bolucu_->addWidget(altKaydirma_);
    bolucu_->setStretchFactor(0, 1);
    bolucu_->setStretchFactor(1, 0);
    d->addWidget(bolucu_, 1);
    alt_->hide();
    alt_->installEventFilter(this);
    bolucu_->installEventFilter(this);
    // Only a drag by the user emits splitterMoved; setSizes in bolucuyuPaylastir does not, so the
    // automatic share does not freeze itself.
    connect(bolucu_, &QSplitter::splitterMoved, this, [this] { bolucuElle_ = true; });
    auto* tuslar = tuslar_ = new QHBoxLayout;
    excel_->setObjectName(QStringLiteral("Button2"));
    kapat_->setObjectName(QStringLiteral("Button1"));
    // Enter in the grid must not press a button.
    excel_->setAutoDefault(false);
    kapat_->setAutoDefault(false);
    // Both stand at the right edge, "Kapat" last.
    tuslar->addStretch(1);
    tuslar->addWidget(excel_);
    tuslar->addWidget(kapat_);
    d->addLayout(tuslar);
    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    connect(excel_, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *grid_); });
    connect(grid_, &TGridView::Boyutlandi, this, [this] { if (dagitim_) grid_->KolonlariDagit(*dagitim_); });
}

TAyrintiPenceresi::~TAyrintiPenceresi()
{
    delete grid_;   // before the table it reads
}

QPushButton* TAyrintiPenceresi::TusEkle(const QString& metin, const QString& ad)
{
    auto* t = new QPushButton(metin);
    t->setObjectName(ad);
    t->setAutoDefault(false);
    // Inserted at the index of excel_, so each added button lands just left of it, and the stretch
    // stays first.
    tuslar_->insertWidget(tuslar_->indexOf(excel_), t);
    return t;
}

QLabel* TAyrintiPenceresi::AlanEkle(const QString& baslik, const QString& ad, int satir, int sutun)
{
    auto* b = new QLabel(baslik);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* v = new QLabel;
    v->setObjectName(ad);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Each logical column takes two layout columns: the caption at sutun*2 and the value at
    // sutun*2+1, which alone stretches.
    ustDuzen_->addWidget(b, satir, sutun * 2);
    ustDuzen_->addWidget(v, satir, sutun * 2 + 1);
    ustDuzen_->setColumnStretch(sutun * 2 + 1, 1);
    return v;
}

bool TAyrintiPenceresi::SunucudanYukle(TSQLConnection& c, const TTabloSekmesi::Cagri& cagri)
{
    const bool acik = SunucudaCalistir(c, [&](TServerMethods1Client& p) {
        if (const protocol::RowSet* rs = cagri(p)) TabloDoldur(tablo_, *rs, tanim_.tutarFormatla);
    });
    // Runs even when the check failed, so the footer matches whatever the table holds.
    grid_->FooterHesapla();
    grid_->SayiKolonlariniSigdir();
    return acik;
}

int TAyrintiPenceresi::Goster() { return ModalGoster(*this); }

bool TAyrintiPenceresi::eventFilter(QObject* o, QEvent* e)
{
    // ShowToParent and HideToParent follow alt_'s own show and hide calls, even while the dialog
    // itself is not yet visible.
    if (o == alt_ && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
        altKaydirma_->setVisible(e->type() == QEvent::ShowToParent);
        bolucuyuPaylastir();
    } else if (o == bolucu_ && e->type() == QEvent::Resize) {
        bolucuyuPaylastir();
    }
    return QDialog::eventFilter(o, e);
}

void TAyrintiPenceresi::bolucuyuPaylastir()
{
    // isVisibleTo(this) rather than isVisible, so the share is also computed before the dialog is
    // first shown.
    if (!altKaydirma_->isVisibleTo(this)) return;
    const int toplam = bolucu_->height() - bolucu_->handleWidth();
    if (toplam <= 0) return;
    // Alt() holds the totals and footer values, which are what the user came to read: it gets what it wants
    // whole, and no drag squeezes it below that. The grid keeps at least its header, three rows and its footer,
    // and of what is left up to ten rows.
    QTableView* t = grid_->Tablo();
    const int satir = t->verticalHeader()->defaultSectionSize();
    // The 34 pixels are reserved only when the footer is shown.
    const int cerceve = t->horizontalHeader()->height() + (grid_->Ayarlar().FooterGoster ? 34 : 0) + 2 * t->frameWidth();
    const int enAzGrid = cerceve + 3 * satir;
    const int altIster = alt_->sizeHint().height();
    // Example: toplam 600, row 24, header 25 with a footer: cerceve is 61 with a 1-pixel frame,
    // enAzGrid 133; Alt() asking 300 gets a minimum of min(300, 467) = 300.
    const int altEnAz = qMax(40, qMin(altIster, toplam - enAzGrid));
    if (altKaydirma_->minimumHeight() != altEnAz) altKaydirma_->setMinimumHeight(altEnAz);
    if (bolucuElle_) return;
    // Same example: min(300, 600 - 301 = 299) is 299, raised to the minimum of 300, so the sizes
    // become 300 and 300.
    const int altPay = qMax(altEnAz, qMin(altIster, toplam - (cerceve + 10 * satir)));
    bolucu_->setSizes({toplam - altPay, altPay});
}

} // namespace mivo
