/*
 * Implements TGridView, a table widget that shows either a TMemTable through TMemTableModel or its
 * own unbound rows through TSatirModeli. Both sit behind the filter and sort proxy suzgec_. Column
 * definitions in kolonlar_ are indexed like the model's columns, so filters, delegates, widths and
 * footer items refer to them by that index, and KolonBul turns a name or field into it. The
 * focused row and the table's current record follow each other, and odakEsliyor_ keeps each side
 * from echoing the other. Footer totals are marked dirty on model changes and recomputed once per
 * event-loop pass, or at the outermost EndUpdate when BeginUpdate calls nest.
 */
#include "grid.h"

#include "grid_p.h"
#include "hucreler.h"
#include "server/memtablemodel.h"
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

// ---------------------------------------------------------------- the view

TGridView::TGridView(QWidget* parent) : QWidget(parent)
{
    memModel_ = new TMemTableModel(this);
    suzgec_ = new TGridSuzgec(this);
    // Sorting uses the raw value role, so numbers and dates order by value rather than by their
    // display text.
    suzgec_->setSortRole(HamDegerRole);
    // The proxy re-sorts and re-filters by itself when the source data changes.
    suzgec_->setDynamicSortFilter(true);
    suzgec_->setSourceModel(memModel_);
    view_ = new TGridTablo(this);
    baslik_ = new TFiltreBaslik(this);
    view_->setHorizontalHeader(baslik_);
    view_->setModel(suzgec_);
    footerBandi_ = new TFooterBandi(this);
    footerBandi_->hide();
    // A zero-interval single-shot timer folds the many row signals of one event-loop pass into one
    // footer recomputation; it does nothing during a bulk update, whose end recomputes instead.
    footerSaat_ = new QTimer(this);
    footerSaat_->setSingleShot(true);
    footerSaat_->setInterval(0);
    connect(footerSaat_, &QTimer::timeout, this, [this] { if (footerKirli_ && !guncelleme_) FooterHesapla(); });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(view_, 1);
    l->addWidget(footerBandi_);

    connect(suzgec_, &QAbstractItemModel::modelReset, this, [this] {
        // Forgetting the last focus row makes the next odakTakip report a change even for the same
        // row number; a bound table's current record is then focused again, and the footer is
        // recomputed at once.
        sonOdak_ = -1;
        if (tablo_ && !ayrik_ && suzgec_->rowCount() > 0) tabloOdagaGit(qMax(0, tablo_->RecNo()));
        footerKirli_ = true;
        if (!guncelleme_) FooterHesapla();
    });
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(suzgec_, sig, this, [this] { footerKirli(); });
    // Sorting and filtering move rows under the cursor, so the focused row number is checked
    // again.
    connect(suzgec_, &QAbstractItemModel::layoutChanged, this, [this] { footerKirli(); odakTakip(); });
    connect(suzgec_, &QAbstractItemModel::dataChanged, this, [this] { footerKirli(); });
    connect(memModel_, &TMemTableModel::currentRecordChanged, this, [this](int satir) {
        // A record change is followed only when it did not come from this view setting RecNo,
        // which would otherwise loop.
        if (!odakEsliyor_) tabloOdagaGit(satir);
    });
    connect(baslik_, &QHeaderView::sectionResized, footerBandi_, qOverload<>(&QWidget::update));
    connect(baslik_, &QHeaderView::sectionMoved, footerBandi_, qOverload<>(&QWidget::update));
    connect(baslik_, &QHeaderView::sectionClicked, this, &TGridView::siralamaTiklandi);
    connect(baslik_, &QHeaderView::sectionMoved, this, [this] {
        // Moves made while a saved layout is being applied are not recorded; otherwise the visual
        // order is stored as column names and handed to duzenKaydet.
        if (duzenUygulaniyor_) return;
        duzen_.Sira.clear();
        for (int g = 0; g < baslik_->count(); ++g) {
            const int l = baslik_->logicalIndex(g);
            if (l >= 0 && l < kolonlar_.size()) duzen_.Sira << kolonlar_[l].Isim();
        }
        duzenKaydet();
    });
    connect(baslik_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The header menu appears only when column customisation is on, and it deletes itself when
        // closed.
        if (!ayar_.KolonOzellestirme) return;
        QMenu* m = OzellestirmeMenusu(this);
        m->addSeparator();
        QAction* v = Adli("varsayilanDuzen", m->addAction(QStringLiteral("Varsayılan Düzen")));
        connect(v, &QAction::triggered, this, &TGridView::VarsayilanDuzen);
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(baslik_->mapToGlobal(p));
    });
    Ayarla(ayar_);
}

TGridView::~TGridView()
{
    // The model stops listening to the table before the table may go.
    memModel_->setTable(nullptr);
}

QTableView* TGridView::Tablo() const { return view_; }
QAbstractItemModel* TGridView::Model() const { return suzgec_; }

// The staff columns keep their empty captions; hovering the header says what they hold.
static QString personelIpucu(const QString& alan)
{
    // The lookup uses the upper-cased field name, so "kalan" gives "Eldeki"; other fields get an
    // empty hint.
    static const QHash<QString, QString> ipuclari{
        {QStringLiteral("KALAN"), QStringLiteral("Eldeki")},
        {QStringLiteral("ELDEKI"), QStringLiteral("Eldeki")},
        {QStringLiteral("ALINANSIPARIS"), QStringLiteral("Alınan Sipariş")},
        {QStringLiteral("VERILENSIPARIS"), QStringLiteral("Verilen Sipariş")},
        {QStringLiteral("MALIYET"), QStringLiteral("Maliyet")},
    };
    return ipuclari.value(alan.toUpper());
}

void TGridView::KolonlarTanimla(const QVector<TGridKolon>& kolonlar)
{
    kolonlar_ = kolonlar;
    // A hint is filled in only when both the caption and the hint are empty.
    for (auto& k : kolonlar_)
        if (k.Baslik.isEmpty() && k.Ipucu.isEmpty()) k.Ipucu = personelIpucu(k.Alan);
    QStringList alanlar, basliklar;
    for (const auto& k : kolonlar_) {
        alanlar << k.Alan;
        basliklar << k.Baslik;
    }
    // Filters are keyed by column index, which means something else under the new definitions, so
    // they are dropped.
    suzgec_->filtreler.clear();
    memModel_->setColumns(alanlar);
    memModel_->setCaptions(basliklar);
    // The unbound model is told too, since it is the proxy's source in that mode.
    if (satirModeli_) satirModeli_->kolonlarDegisti();
    kolonlariUygula();
}

void TGridView::kolonlariUygula()
{
    delegeleriKur();
    // etkinGorunur decides visibility, so a column the user switched keeps his choice; auto width
    // then overrides the defined widths.
    for (int i = 0; i < kolonlar_.size(); ++i) {
        view_->setColumnHidden(i, !etkinGorunur(i));
        baslik_->resizeSection(i, kolonlar_[i].Genislik);
    }
    if (ayar_.KolonOtoGenislik) otoGenislik();
    footerBandi_->update();
}

void TGridView::delegeleriKur()
{
    for (int i = 0; i < kolonlar_.size(); ++i) {
        QAbstractItemDelegate* eski = view_->itemDelegateForColumn(i);
        view_->setItemDelegateForColumn(i, DelegeOlustur(kolonlar_[i].Tur, this, i, view_));
        // The replaced delegate is deleted from the event loop, after the view has taken the new
        // one.
        if (eski) eski->deleteLater();
    }
}

int TGridView::KolonBul(const QString& isim) const
{
    // Names are searched first over all columns, then fields, both ignoring case: if column 0's
    // field and column 2's name are both "X", column 2 is found. Columns without a field are
    // skipped in the second pass, and -1 means no match.
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (kolonlar_[i].Isim().compare(isim, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < kolonlar_.size(); ++i)
        if (!kolonlar_[i].Alan.isEmpty() && kolonlar_[i].Alan.compare(isim, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TGridView::KolonGorunur(const QString& isim, bool gorunur)
{
    const int k = KolonBul(isim);
    if (k < 0) return;
    kolonlar_[k].Gorunur = gorunur;
    gorunur = etkinGorunur(k);   // a column the user switched on or off stays as he left it
    view_->setColumnHidden(k, !gorunur);
    // A column shown again after being hidden may have a zero-width section, so it gets its
    // defined width, at least 20 pixels.
    if (gorunur && baslik_->sectionSize(k) <= 0) baslik_->resizeSection(k, qMax(20, kolonlar_[k].Genislik));
    if (ayar_.KolonOtoGenislik) otoGenislik();
    footerBandi_->update();
}

void TGridView::KolonSunulan(const QString& isim, bool sunulan)
{
    const int k = KolonBul(isim);
    // Only the flag changes; it takes effect the next time the customisation menu is built.
    if (k >= 0) kolonlar_[k].Sunulan = sunulan;
}

void TGridView::KolonGenislik(const QString& isim, int genislik)
{
    const int k = KolonBul(isim);
    if (k < 0) return;
    // Both the definition and the header section are set, so a later kolonlariUygula keeps the
    // width.
    kolonlar_[k].Genislik = genislik;
    baslik_->resizeSection(k, genislik);
}

void TGridView::KolonBaslik(const QString& isim, const QString& baslik)
{
    const int k = KolonBul(isim);
    if (k < 0) return;
    kolonlar_[k].Baslik = baslik;
    // All captions are sent again as one list; in unbound mode the header is refreshed through the
    // unbound model, which is then the proxy's source.
    QStringList b;
    for (const auto& x : kolonlar_) b << x.Baslik;
    memModel_->setCaptions(b);
    if (satirModeli_) emit satirModeli_->headerDataChanged(Qt::Horizontal, k, k);
}

bool TGridView::KolonGorunurMu(const QString& isim) const
{
    const int k = KolonBul(isim);
    // Reports what the view shows, not the definition's Gorunur flag.
    return k >= 0 && !view_->isColumnHidden(k);
}

int TGridView::KolonGenisligi(const QString& isim) const
{
    const int k = KolonBul(isim);
    return k >= 0 ? baslik_->sectionSize(k) : -1;
}

QVector<int> TGridView::GorunurKolonlar() const
{
    QVector<int> v;
    // Walks the visual positions, so the result is in on-screen order: with logical column 2 moved
    // to the front and column 1 hidden, three columns give {2, 0}.
    for (int g = 0; g < baslik_->count(); ++g) {
        const int l = baslik_->logicalIndex(g);
        if (l >= 0 && l < kolonlar_.size() && !view_->isColumnHidden(l)) v.push_back(l);
    }
    return v;
}

void TGridView::Ayarla(const TGorunumAyarlari& a)
{
    ayar_ = a;
    // Editable columns (the delegates decide which) start editing on a double click, F2 or typing.
    view_->setEditTriggers(a.SaltOkunur ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                              | QAbstractItemView::AnyKeyPressed);
    // Without a set height, a row is the font's line height plus 10, so a 16-pixel font gives
    // 26-pixel rows.
    const int satir = a.SatirYuksekligi > 0 ? a.SatirYuksekligi : view_->fontMetrics().height() + 10;
    view_->verticalHeader()->setDefaultSectionSize(satir);
    // A header height of zero or less releases any earlier fixed height.
    if (a.BaslikYuksekligi > 0) baslik_->setFixedHeight(a.BaslikYuksekligi);
    else { baslik_->setMinimumHeight(0); baslik_->setMaximumHeight(QWIDGETSIZE_MAX); }
    baslik_->setVisible(a.BaslikGoster);
    baslik_->setSectionResizeMode(a.KolonBoyutlama ? QHeaderView::Interactive : QHeaderView::Fixed);
    baslik_->setSectionsMovable(a.KolonTasima);
    baslik_->setStretchLastSection(false);
    view_->setVerticalScrollMode(a.PikselKaydirma ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem);
    footerBandi_->setVisible(a.FooterGoster);
    view_->setStyleSheet(a.IzgaraRengi ? QStringLiteral("QTableView { gridline-color: %1; }").arg(a.IzgaraRengi->name())
                                       : QString());
    // Turning user sorting off also drops the current sort and its indicator; turning header
    // filters off clears any filters that exist.
    if (!a.KullaniciSiralama && siraKolon_ >= 0) {
        siraKolon_ = -1;
        suzgec_->sort(-1);
        baslik_->setSortIndicatorShown(false);
    }
    if (!a.BaslikFiltre && !suzgec_->filtreler.isEmpty()) FiltreTemizle();
    if (a.KolonOtoGenislik) otoGenislik();
    view_->viewport()->update();
    baslik_->viewport()->update();
}

void TGridView::satirRenkleri(int satir, QColor& arka) const
{
    // Rows 0, 2, 4 and so on take CiftSatirRengi, the others TekSatirRengi; an unset colour leaves
    // arka as the caller gave it.
    const auto& renk = (satir % 2 == 0) ? ayar_.CiftSatirRengi : ayar_.TekSatirRengi;
    if (renk) arka = *renk;
}

// ------------------------------------------------ data source

void TGridView::SetTable(TMemTable* t)
{
    // The table is remembered even when the view is unbound or detached, so DataSourceBagla can
    // bind it later; in unbound mode it is never given to the model.
    tablo_ = t;
    if (satirModeli_) return;
    memModel_->setTable(ayrik_ ? nullptr : t);
}

void TGridView::DataSourceAyir()
{
    ayrik_ = true;
    memModel_->setTable(nullptr);
}

void TGridView::DataSourceBagla()
{
    ayrik_ = false;
    if (!satirModeli_) memModel_->setTable(tablo_);
}

// False while detached or with no table.
bool TGridView::Bagli() const { return !ayrik_ && memModel_->table() != nullptr; }

void TGridView::BaglantisizKullan()
{
    // Switching is one-way: the model drops its table and the proxy reads TSatirModeli from then
    // on; a second call does nothing.
    if (satirModeli_) return;
    memModel_->setTable(nullptr);
    satirModeli_ = new TSatirModeli(this);
    suzgec_->setSourceModel(satirModeli_);
}

int TGridView::SatirEkle()
{
    // -1 unless the view is unbound.
    if (!satirModeli_) return -1;
    return satirModeli_->ekle();
}

void TGridView::SatirSil(int satir)
{
    if (satirModeli_) satirModeli_->sil(satir);
}

void TGridView::SatirlariTemizle()
{
    if (satirModeli_) satirModeli_->temizle();
}

void TGridView::HucreYaz(int satir, const QString& kolon, const QVariant& v)
{
    const int k = KolonBul(kolon);
    // Writes only in unbound mode and only to a known column.
    if (!satirModeli_ || k < 0) return;
    satirModeli_->setData(satirModeli_->index(satir, k), v, Qt::EditRole);
}

// ------------------------------------------------ reading

int TGridView::SatirSayisi() const { return suzgec_->rowCount(); }

int TGridView::KaynakSatir(int satir) const
{
    if (satir < 0 || satir >= suzgec_->rowCount()) return -1;
    // When the proxy reports birebir, the row is returned without mapping.
    if (suzgec_->birebir()) return satir;
    return suzgec_->mapToSource(suzgec_->index(satir, 0)).row();
}

QVariant TGridView::Deger(int satir, const QString& kolon) const
{
    if (satir < 0 || satir >= suzgec_->rowCount()) return {};
    const int k = KolonBul(kolon);
    // Shown columns answer through the proxy with the raw value; a name that matches no column is
    // read from the table field of that name, at the source row.
    if (k >= 0) return suzgec_->index(satir, k).data(HamDegerRole);
    // A field of the table that no column shows.
    TMemTable* t = memModel_->table();
    if (!t) return {};
    const int tc = t->FieldIndex(kolon);
    const int ks = KaynakSatir(satir);
    return tc >= 0 && ks >= 0 ? t->Cell(ks, tc) : QVariant();
}

QString TGridView::Metin(int satir, const QString& kolon) const
{
    const int k = KolonBul(kolon);
    // A shown column's text comes from the display role, and an out-of-range row yields an invalid
    // index and so an empty string; other fields are formatted by GosterimMetni from the table
    // cell.
    if (k >= 0) return suzgec_->index(satir, k).data(Qt::DisplayRole).toString();
    TMemTable* t = memModel_->table();
    if (!t) return {};
    const int tc = t->FieldIndex(kolon);
    const int ks = KaynakSatir(satir);
    return tc >= 0 && ks >= 0 ? GosterimMetni(t->FieldDefs()[tc], t->Cell(ks, tc)) : QString();
}

int TGridView::OdakSatir() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TGridView::OdakSatirAyarla(int satir)
{
    // An out-of-range row, such as -1, clears both the current index and the selection.
    if (satir < 0 || satir >= suzgec_->rowCount()) {
        view_->setCurrentIndex(QModelIndex());
        view_->selectionModel()->clearSelection();
        return;
    }
    // The current column is kept when visible; otherwise the first visible one is used, or column
    // 0 when none is.
    int k = view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
    if (k < 0 || view_->isColumnHidden(k)) {
        const auto g = GorunurKolonlar();
        k = g.isEmpty() ? 0 : g.first();
    }
    const QModelIndex i = suzgec_->index(satir, k);
    // The whole row is selected and scrolled into view.
    view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(i);
}

QVariant TGridView::OdakDeger(const QString& kolon) const { return Deger(OdakSatir(), kolon); }

void TGridView::odakTakip()
{
    const int yeni = OdakSatir();
    // Only a real change goes on: the table's RecNo follows a valid new row unless the change came
    // from the table, and OdakDegisti carries the new and old rows, -1 for none.
    if (yeni == sonOdak_) return;
    const int eski = sonOdak_;
    sonOdak_ = yeni;
    TMemTable* t = memModel_->table();
    if (t && yeni >= 0 && !odakEsliyor_) {
        odakEsliyor_ = true;
        t->SetRecNo(KaynakSatir(yeni));
        odakEsliyor_ = false;
    }
    emit OdakDegisti(yeni, eski);
}

void TGridView::tabloOdagaGit(int kaynakSatir)
{
    int satir = kaynakSatir;
    // The table's source row is mapped into proxy order; a row hidden by a filter maps to -1,
    // which clears the focus.
    if (!suzgec_->birebir()) {
        const QModelIndex s = suzgec_->sourceModel()->index(kaynakSatir, 0);
        satir = suzgec_->mapFromSource(s).row();
    }
    // The flag is held while the view moves; afterwards odakTakip records the new row and emits
    // OdakDegisti.
    odakEsliyor_ = true;
    OdakSatirAyarla(satir);
    odakEsliyor_ = false;
    odakTakip();
}

// ------------------------------------------------ bulk updates

void TGridView::BeginUpdate()
{
    // Calls nest: only the first one stops painting, and only the matching last EndUpdate restores
    // it, recomputes a dirty footer and repaints; extra EndUpdate calls are ignored.
    if (guncelleme_++ == 0) view_->setUpdatesEnabled(false);
}

void TGridView::EndUpdate()
{
    if (guncelleme_ == 0) return;
    if (--guncelleme_ == 0) {
        view_->setUpdatesEnabled(true);
        if (footerKirli_) FooterHesapla();
        view_->viewport()->update();
    }
}

void TGridView::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The cells are repainted when the widget is enabled or disabled.
    if (e->type() == QEvent::EnabledChange) view_->viewport()->update();
}

// ------------------------------------------------ filters

void TGridView::FiltreAyarla(int kolon, const QStringList& tutulanlar)
{
    if (kolon < 0 || kolon >= kolonlar_.size()) return;
    // The kept values are display texts, stored as a set per column index; an earlier filter on
    // the column is replaced.
    suzgec_->filtreler[kolon] = QSet<QString>(tutulanlar.begin(), tutulanlar.end());
    suzgec_->yenile();
    footerKirli();
    baslik_->viewport()->update();
}

void TGridView::FiltreKaldir(int kolon)
{
    // Nothing is refreshed when the column had no filter.
    if (suzgec_->filtreler.remove(kolon)) {
        suzgec_->yenile();
        footerKirli();
        baslik_->viewport()->update();
    }
}

void TGridView::FiltreTemizle()
{
    if (suzgec_->filtreler.isEmpty()) return;
    suzgec_->filtreler.clear();
    suzgec_->yenile();
    footerKirli();
    baslik_->viewport()->update();
}

bool TGridView::FiltreVar() const { return !suzgec_->filtreler.isEmpty(); }

QStringList TGridView::KolonDegerleri(int kolon) const
{
    QSet<QString> s;
    // Values come from the source model, not the proxy, so values hidden by the current filters
    // still appear; duplicates collapse, and the list, the empty text included, is sorted by
    // locale.
    QAbstractItemModel* m = suzgec_->sourceModel();
    const int n = m->rowCount();
    for (int r = 0; r < n; ++r) s.insert(m->index(r, kolon).data(Qt::DisplayRole).toString());
    QStringList l(s.begin(), s.end());
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return l;
}

void TGridView::filtrePenceresi(int kolon, const QPoint& global)
{
    auto* f = new QFrame(this, Qt::Popup);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setFrameShape(QFrame::StyledPanel);
    f->setObjectName(QStringLiteral("filtrePenceresi"));
    auto* l = new QVBoxLayout(f);
    l->setContentsMargins(4, 4, 4, 4);
    auto* liste = new QListWidget(f);
    const QStringList degerler = KolonDegerleri(kolon);
    // With no filter on the column every value starts checked, "(Tümü)" too; otherwise only the
    // kept values start checked.
    const bool vardi = suzgec_->filtreler.contains(kolon);
    const QSet<QString> tutulan = suzgec_->filtreler.value(kolon);
    auto* tumu = new QListWidgetItem(QStringLiteral("(Tümü)"), liste);
    tumu->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    tumu->setCheckState(vardi ? Qt::Unchecked : Qt::Checked);
    for (const QString& d : degerler) {
        // An empty value is shown as "(Boş)", but its real text is kept in UserRole for the
        // filter.
        auto* it = new QListWidgetItem(d.isEmpty() ? QStringLiteral("(Boş)") : d, liste);
        it->setData(Qt::UserRole, d);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(!vardi || tutulan.contains(d) ? Qt::Checked : Qt::Unchecked);
    }
    // Checking or unchecking "(Tümü)" sets every other item; the blocker stops those changes from
    // entering this handler again.
    connect(liste, &QListWidget::itemChanged, f, [liste, tumu](QListWidgetItem* it) {
        if (it != tumu) return;
        QSignalBlocker b(liste);
        for (int i = 1; i < liste->count(); ++i) liste->item(i)->setCheckState(tumu->checkState());
    });
    l->addWidget(liste);
    auto* tuslar = new QHBoxLayout;
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), f);
    auto* temizle = new QPushButton(QStringLiteral("Temizle"), f);
    tuslar->addWidget(temizle);
    tuslar->addStretch();
    tuslar->addWidget(tamam);
    l->addLayout(tuslar);
    connect(tamam, &QPushButton::clicked, f, [this, f, liste, kolon] {
        QStringList secili;
        bool hepsi = true;
        // Item 0 is "(Tümü)", so values start at 1; when every value is checked, the filter is
        // removed instead of stored.
        for (int i = 1; i < liste->count(); ++i) {
            if (liste->item(i)->checkState() == Qt::Checked) secili << liste->item(i)->data(Qt::UserRole).toString();
            else hepsi = false;
        }
        if (hepsi) FiltreKaldir(kolon);
        else FiltreAyarla(kolon, secili);
        f->close();
    });
    connect(temizle, &QPushButton::clicked, f, [this, f, kolon] { FiltreKaldir(kolon); f->close(); });
    // The popup is as wide as the column but at least 200 pixels, and 300 high.
    f->resize(qMax(200, baslik_->sectionSize(kolon)), 300);
    f->move(global);
    f->show();
}

void TGridView::siralamaTiklandi(int kolon)
{
    if (!ayar_.KullaniciSiralama || kolon < 0 || kolon >= kolonlar_.size()) return;
    const auto tur = kolonlar_[kolon].Tur;
    // Button and picture columns do not sort.
    if (tur == HucreTuru::Dugme || tur == HucreTuru::Resim) return;
    // Clicking the same column flips ascending to descending and back; a different column starts
    // ascending.
    siraYon_ = (siraKolon_ == kolon && siraYon_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    siraKolon_ = kolon;
    suzgec_->sort(kolon, siraYon_);
    baslik_->setSortIndicatorShown(true);
    baslik_->setSortIndicator(kolon, siraYon_);
    footerKirli();
}

// ------------------------------------------------ footer

void TGridView::FooterOgeleri(const QVector<TFooterOgesi>& ogeler)
{
    // New items are computed at once, not on the timer.
    footer_ = ogeler;
    footerKirli_ = true;
    FooterHesapla();
}

void TGridView::footerKirli()
{
    footerKirli_ = true;
    // Restarting the timer keeps it to one recomputation per event-loop pass.
    if (!guncelleme_) footerSaat_->start();
}

void TGridView::FooterHesapla()
{
    footerDeger_ = QVector<QVariant>(footer_.size());
    const int n = suzgec_->rowCount();
    TMemTable* t = memModel_->table();
    for (int i = 0; i < footer_.size(); ++i) {
        const int k = KolonBul(footer_[i].Kolon);
        if (k < 0) continue;
        // Count items take the proxy's row count, after filters; an item whose column is unknown
        // stays an invalid value.
        if (footer_[i].Tur == FooterTuru::Sayi) { footerDeger_[i] = n; continue; }
        double toplam = 0;
        const int tc = t ? memModel_->tableColumn(k) : -1;
        // The direct sum runs only when the column is a table field and the proxy passes rows one
        // to one, so the table's rows are the shown rows; short rows are skipped, and other types
        // count when they convert to a number.
        if (t && tc >= 0 && suzgec_->birebir() && !satirModeli_) {
            // Straight over the table's cells: no model round trip per row.
            const auto& satirlar = t->Rows();
            for (const auto& s : satirlar) {
                if (tc >= s.size()) continue;
                const QVariant& c = s[tc];
                switch (c.typeId()) {
                case QMetaType::Double: toplam += c.toDouble(); break;
                case QMetaType::Int: toplam += c.toInt(); break;
                case QMetaType::LongLong: toplam += double(c.toLongLong()); break;
                default: if (c.isValid()) { bool ok; const double d = c.toDouble(&ok); if (ok) toplam += d; }
                }
            }
        } else if (t && tc < 0 && !satirModeli_) {
            toplam = 0;   // the field is not in the loaded rows
        } else {
            // Otherwise the shown rows are summed through the proxy's raw values, skipping those
            // that are not numbers.
            for (int r = 0; r < n; ++r) {
                bool ok;
                const double d = suzgec_->index(r, k).data(HamDegerRole).toDouble(&ok);
                if (ok) toplam += d;
            }
        }
        footerDeger_[i] = toplam;
    }
    footerKirli_ = false;
    // FooterSonrasi runs after the values are set and before the signal and repaint, so it can
    // change them with FooterDegerAyarla.
    if (FooterSonrasi) FooterSonrasi(*this);
    emit FooterHesaplandi();
    footerBandi_->update();
}

QVariant TGridView::FooterDeger(int i) const
{
    // Reading a dirty footer outside a bulk update recomputes it first, even from this const
    // method.
    if (footerKirli_ && !guncelleme_) const_cast<TGridView*>(this)->FooterHesapla();
    return i >= 0 && i < footerDeger_.size() ? footerDeger_[i] : QVariant();
}

void TGridView::FooterDegerAyarla(int i, const QVariant& v)
{
    if (i < 0 || i >= footer_.size()) return;
    // Values set before any computation grow the vector to the item count.
    if (footerDeger_.size() < footer_.size()) footerDeger_.resize(footer_.size());
    footerDeger_[i] = v;
    footerBandi_->update();
}

QString TGridView::FooterMetni(int i) const
{
    const QVariant v = FooterDeger(i);
    // Any non-null text from FooterMetinVer is used, an empty one too.
    if (FooterMetinVer) {
        const QString m = FooterMetinVer(i, v);
        if (!m.isNull()) return m;
    }
    if (!v.isValid()) return {};
    // Counts and other non-double values use their plain text.
    if (v.typeId() != QMetaType::Double) return v.toString();
    const int k = KolonBul(footer_[i].Kolon);
    TMemTable* t = memModel_->table();
    const int tc = (t && k >= 0) ? memModel_->tableColumn(k) : -1;
    const double d = v.toDouble();
    // Sums of Double or Currency fields get two decimals in the locale's format; other sums show
    // as whole numbers when integral and below 1e15 (12.0 gives "12"), and otherwise with two
    // decimals.
    if (tc >= 0) {
        const auto tur = t->FieldDefs()[tc].DataType;
        if (tur == FieldType::Double || tur == FieldType::Currency) return QLocale().toString(d, 'f', 2);
    }
    if (d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
    return QLocale().toString(d, 'f', 2);
}

// ------------------------------------------------ incremental search

bool TGridView::ArttirimliAra(const QString& metin)
{
    const int n = suzgec_->rowCount();
    if (metin.isEmpty() || n == 0) return false;
    // The current column is searched, or else the first visible one; with no visible column there
    // is no search.
    int k = view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
    if (k < 0 || view_->isColumnHidden(k)) {
        const auto g = GorunurKolonlar();
        if (g.isEmpty()) return false;
        k = g.first();
    }
    // The search starts at the focused row itself and wraps around: with 5 rows and the focus on
    // row 3 it tries rows 3, 4, 0, 1, 2, so the current row stays put while its prefix still
    // matches.
    const int bas = qMax(0, OdakSatir());
    TMemTable* t = memModel_->table();
    const int tc = t ? memModel_->tableColumn(k) : -1;
    const bool hizli = t && tc >= 0 && suzgec_->birebir() && !satirModeli_;
    const TFieldDef* def = hizli ? &t->FieldDefs()[tc] : nullptr;
    // On the direct path, text fields are compared by their value and other fields by their
    // display text from GosterimMetni; matching is a case-insensitive prefix.
    const bool metinAlan = def && (def->DataType == FieldType::String || def->DataType == FieldType::WideMemo);
    for (int j = 0; j < n; ++j) {
        const int r = (bas + j) % n;
        bool eslesti;
        if (hizli) {
            const QVariant& c = t->Cell(r, tc);
            eslesti = metinAlan ? c.toString().startsWith(metin, Qt::CaseInsensitive)
                                : GosterimMetni(*def, c).startsWith(metin, Qt::CaseInsensitive);
        } else {
            eslesti = suzgec_->index(r, k).data(Qt::DisplayRole).toString().startsWith(metin, Qt::CaseInsensitive);
        }
        if (eslesti) {
            const QModelIndex i = suzgec_->index(r, k);
            view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view_->scrollTo(i);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------ customisation menu

QMenu* TGridView::OzellestirmeMenusu(QWidget* parent) const
{
    auto* m = Adli("kolonOzellestirme", new QMenu(parent));
    for (int i = 0; i < kolonlar_.size(); ++i) {
        const TGridKolon& k = kolonlar_[i];
        // Only columns marked Sunulan are listed, each named by its caption or by its name when
        // the caption is empty; the check mark follows the view, and toggling goes through
        // kullaniciGorunurYap.
        if (!k.Sunulan) continue;
        QAction* a = m->addAction(k.Baslik.isEmpty() ? k.Isim() : k.Baslik);
        a->setObjectName(k.Isim());
        a->setCheckable(true);
        a->setChecked(!view_->isColumnHidden(i));
        const QString isim = k.Isim();
        auto* self = const_cast<TGridView*>(this);
        connect(a, &QAction::toggled, self, [self, i](bool on) { self->kullaniciGorunurYap(i, on); });
    }
    // The menu is parented to the caller's widget and is not deleted here.
    return m;
}

} // namespace mivo

namespace mivo {
void TGridView::SetPopupMenu(QMenu* m) { popup_ = m; }

}

namespace mivo {

bool KisaEkran()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // A screen whose available height is under 900 pixels counts as short; with no screen the
    // answer is false.
    return s && s->availableGeometry().height() < 900;
}

TGorunumAyarlari ListeGorunumu()
{
    TGorunumAyarlari a;
    a.SaltOkunur = true;
    a.ArttirimliArama = true;
    // 40-pixel rows where the screen has room; on a laptop's 768 lines, rows just tall enough for two
    // lines of text, so a stock's name is read whole on two lines (issue 38) and a list still shows
    // enough of itself between the header and the panels below.
    a.SatirYuksekligi = KisaEkran() ? 36 : 40;
    a.BaslikYuksekligi = 40;
    a.BaslikFiltre = true;
    a.KolonOzellestirme = true;
    a.FooterGoster = true;
    a.CiftSatirRengi = QColor(224, 232, 241);
    a.TekSatirRengi = QColor(237, 245, 255);
    return a;
}

TGridKolon Gosterilen(const char* alan, const char* baslik, int tag, int genislik)
{
    // Designated initialisers set the four given members; the rest keep TGridKolon's defaults.
    return {.Alan = QString::fromUtf8(alan), .Baslik = QString::fromUtf8(baslik), .Tag = tag, .Genislik = genislik};
}

TGridKolon Sunulan(const char* alan, const char* baslik, int tag, int genislik)
{
    TGridKolon k = Gosterilen(alan, baslik, tag, genislik);
    // Like Gosterilen, but the column starts hidden.
    k.Gorunur = false;
    return k;
}

TGridKolon Sabit(const char* alan, const char* baslik, int tag, int genislik)
{
    // Hidden and also left out of the customisation menu, so only code can show it.
    TGridKolon k = Sunulan(alan, baslik, tag, genislik);
    k.Sunulan = false;
    return k;
}

} // namespace mivo
