/*
 * Builds the customer statement tab and the two detail windows it opens. TCariEkstre loads the
 * statement and the overdue figures through Yukle, passing BakiyeHesapla to fill the running
 * BAKIYE and D columns; YuklemeSonrasi then shows the overdue label. The footer hooks put the
 * difference of the Borç and Alacak totals under Bakiye and D. A double-click or "Hareket İncele"
 * picks a window from TURADI through HareketTuru: Tayrinti_tahsilat for payments and collections,
 * Tayrinti_fatura for invoices. Each detail window loads from the server and then formats itself
 * in EnIyile.
 */
#include "cariekstre.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/yuvarla.h"
#include "controls/sayfakontrol.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace mivo {

void BakiyeHesapla(TMemTable& t)
{
    // An inactive table is left alone.
    if (!t.Active()) return;
    const int borc = t.FieldIndex(u"BORC"), alacak = t.FieldIndex(u"ALACAK"), bak = t.FieldIndex(u"BAKIYE"),
              d = t.FieldIndex(u"D");
    // BAKIYE and D are required; a missing BORC or ALACAK column counts as 0 on every row.
    if (bak < 0 || d < 0) return;
    // Display updates are off during the bulk writes and turned back on after First().
    t.DisableControls();
    double bakiye = 0;
    for (int r = 0; r < t.RecordCount(); ++r) {
        // An empty cell counts as 0.
        const double b = borc >= 0 ? t.Cell(r, borc).toDouble() : 0.0;
        const double a = alacak >= 0 ? t.Cell(r, alacak).toDouble() : 0.0;
        // Example: borç 100 gives 70 after alacak 30 ("B"). A later alacak 100 gives −30 ("A"),
        // and a later borç 30 gives 0 (" "). The result depends on row order.
        bakiye = bakiye + (b - a);
        t.SetCell(r, bak, bakiye);
        t.SetCell(r, d, bakiye > 0 ? QStringLiteral("B") : bakiye < 0 ? QStringLiteral("A") : QStringLiteral(" "));
    }
    t.First();
    t.EnableControls();
}

int HareketTuru(const QString& turadi)
{
    // Tediye and Tahsilat must match exactly; any name containing "Fatura" is an invoice. Every
    // other type gives 0, and H1Click then does nothing.
    if (turadi == QLatin1String("Tediye") || turadi == QLatin1String("Tahsilat")) return 1;
    if (turadi.contains(QLatin1String("Fatura"))) return 2;
    return 0;
}

QString BakiyeIsareti(const QString& deger)
{
    bool ok = false;
    const double v = MetinSayi(deger, &ok);
    // Text that does not parse gets "B", the same mark as a positive value.
    if (!ok) return QStringLiteral("B");
    return v > 0 ? QStringLiteral("B") : v < 0 ? QStringLiteral("A") : QStringLiteral(" ");
}

namespace {

TGridKolon etiket(const char* alan, const char* baslik, int genislik, Qt::Alignment a = Qt::AlignLeft)
{
    // Vertical centring is added to whatever horizontal alignment is passed.
    return {.Alan = QString::fromLatin1(alan), .Baslik = QString::fromUtf8(baslik), .Genislik = genislik,
            .Hizalama = a | Qt::AlignVCenter, .Tur = HucreTuru::Etiket};
}

TTabloTanimi ekstreTanimi()
{
    TGorunumAyarlari a = ListeGorunumu();
    a.KullaniciSiralama = false;   // the running balance follows the row order
    TGridKolon carino = etiket("CARINO", "", 84), idno = etiket("IDNO", "", 84);
    // CARINO and IDNO are neither shown nor offered, but they stay in the table because H1Click
    // reads IDNO.
    carino.Gorunur = idno.Gorunur = false;
    carino.Sunulan = idno.Sunulan = false;
    // The footer order must stay Borç, Alacak, D, Bakiye, because FooterSonrasi and FooterMetinVer
    // address these items by index 0–3.
    return {
        .gridAdi = QStringLiteral("cxGrid5"),
        .kolonlar = {carino, etiket("TARIH", "Tarih", 84), etiket("TURADI", "Tür Adı", 244), etiket("EVRAK", "Evrak No", 180),
                     etiket("BORC", "Borç", 130, Qt::AlignRight), etiket("ALACAK", "Alacak", 130, Qt::AlignRight),
                     etiket("KUR", "Kur", 57), etiket("BAKIYE", "Bakiye", 130, Qt::AlignRight),
                     etiket("D", "D", 51, Qt::AlignHCenter), idno, etiket("ACIKLAMA", "Açıklama", 404)},
        // By position: 0 Borç, 1 Alacak, 2 under D, 3 under Bakiye.
        .footer = {{QStringLiteral("BORC"), FooterTuru::Toplam},
                   {QStringLiteral("ALACAK"), FooterTuru::Toplam},
                   {QStringLiteral("D"), FooterTuru::Toplam},
                   {QStringLiteral("BAKIYE"), FooterTuru::Toplam}},
        .gorunum = a,
        .yazi = PikselYazi("Tahoma", 15),
        .mesgulAdi = QStringLiteral("gifekstre"),
        .rozet = false,
    };
}

TTabloTanimi faturaTanimi()
{
    TGorunumAyarlari a = ListeGorunumu();
    // Invoice lines size their columns automatically.
    a.KolonOtoGenislik = true;
    QVector<TGridKolon> k = {
        Gosterilen("OEMNO", "Oem No"), Gosterilen("STOKADI", "Açıklama"), Gosterilen("FINISHKOD", "Finish Kod"), Gosterilen("MARKA", "Marka"),
        Gosterilen("MODEL", "Model"), Gosterilen("ANAGRUP", "Ana Grup"), Sunulan("OZELKOD", "Özel Kod"), Gosterilen("BIRIM", "Birim"),
        Sunulan("BARKOD", "Barkod"), Sunulan("STOKHAR_HAREKETTARIHI", "Tarih"), Sunulan("STOKHAR_HAREKETTIPI2", "Türü"),
        Sunulan("EVRAKNO", "Evrak No"), Gosterilen("STOKHAR_MIKTAR", "Miktar"), Gosterilen("STOKHAR_TLBIRIMFIYATI", "Birim Fiyat"),
        Sunulan("STOKHAR_TLVERGI", "Vergi"), Gosterilen("STOKHAR_TLTUTAR", "Tutar"), Gosterilen("STOKHAR_INDIRIM1", "%İnd1 "),
        Gosterilen("STOKHAR_INDIRIM2", "%İnd2"),
    };
    // This adds STOKHAR_INDIRIM3 to STOKHAR_INDIRIM8 with the captions %İnd3 to %İnd8.
    for (int i = 3; i <= 8; ++i) {
        TGridKolon s = Sabit("");
        s.Alan = QStringLiteral("STOKHAR_INDIRIM%1").arg(i);
        s.Baslik = QStringLiteral("%İnd%1").arg(i);
        k << s;
    }
    k << Sabit("STOKHAR_DOVIZBIRIMFIYATI", "Döviz Birim Fiyat") << Sabit("STOKHAR_DOVIZVERGI", "Döviz Vergi")
      << Sabit("STOKHAR_DOVIZTUTAR", "Döviz Tutar") << Sunulan("IRSALIYEEVRAKNO", "İrsaliye No")
      << Sunulan("STOKHAR_IRSTARIHI", "İrsaliye Tarihi") << Gosterilen("KDV", "Kdv") << Sabit("STOKHAR_PARTI", "Parti")
      << Sabit("STOKHAR_BEDEN", "Beden") << Sabit("STOKHAR_RENK", "Renk") << Sunulan("SATIRACIKLMASI", "Açıklama")
      << Gosterilen("STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı") << Sabit("STOKHAR_MASRAF1", "%Masraf1")
      << Sabit("STOKHAR_MASRAF2", "%Masraf2") << Gosterilen("STOKHAR_TOPLAMMASRAF", "Masraf Toplamı")
      << Sabit("STOKHAR_DOVIZTOPLAMINDIRIM", "Döviz İndirim Tutar") << Sabit("STOKHAR_DOVIZTOPLAMMASRAF", "Döviz Masraf Tutarı")
      << Sunulan("STOKHAR_SAAT", "Saat") << Gosterilen("STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat")
      << Sabit("STOKHAR_NETDOVIZBIRIMFIYATI", "Net Döviz Birim Fiyat") << Gosterilen("STOKHAR_NETTLTUTAR", "Net Tutar")
      << Sabit("STOKHAR_NETDOVIZTUTAR", "Net Döviz Tutar") << Sabit("STOKHAR_KURTL", "KurTL")
      << Sunulan("STOKHAR_VADE", "Vade(Gün)") << Sabit("SIPARISTIPI") << Sunulan("SIPARISEVRAKNO", "Sipariş EvrakNo")
      << Sunulan("SIPARISTARIHI", "Sipariş Tarihi") << Sabit("IRSALIYETIPINO") << Sunulan("IRSALIYETIP2", "İrsaliye Tipi");
    // These fields get no caption.
    for (const char* f : {"STOKCARIKOD", "SUBE_NO", "STOKHAR_CARINO", "KUR_KURSIMGE"}) k << Sabit(f);
    k << Sabit("SATICIADI", "Satıcısı");
    for (const char* f : {"URETICIKODU", "DPKOD", "ENADI", "PKOD", "BELGENO", "IDNO"}) k << Sabit(f);
    return {.gridAdi = QStringLiteral("cxGrid1"),
            .kolonlar = k,
            .footer = {{QStringLiteral("OEMNO"), FooterTuru::Sayi}, {QStringLiteral("STOKHAR_MIKTAR"), FooterTuru::Toplam}},
            .gorunum = a,
            .yazi = PikselYazi("Tahoma", 13),
            .tutarFormatla = false};   // EvrakBilgileriYaz applies it
}

TTabloTanimi tahsilatTanimi()
{
    // The columns carry the server's field names, spaces and Turkish letters included, as captions.
    auto k = [](const char* ad, bool gorunur = true, bool sunulan = true) {
        return TGridKolon{.Alan = QString::fromUtf8(ad), .Baslik = QString::fromUtf8(ad), .Gorunur = gorunur, .Sunulan = sunulan};
    };
    // The description as wide as the window leaves it, not cut beside empty space.
    TGridKolon aciklama = k("Açıklama");
    aciklama.Genislik = 520;
    // Kur, KurTL and Döviz Tutar are neither shown nor offered; EvrakNo, Ref and Saat are hidden
    // but can be offered.
    return {.gridAdi = QStringLiteral("cxGrid1"),
            .kolonlar = {k("Tarih"), k("Türü"), k("Cins"), k("EvrakNo", false), k("Vade"), k("Tutar"), k("Kur", false, false),
                         k("KurTL", false, false), aciklama, k("Döviz Tutar", false, false), k("Ref", false),
                         k("Saat", false)},
            .gorunum = ListeGorunumu(),
            .yazi = PikselYazi("Tahoma", 13),
            .tutarFormatla = false};
}

// "#,###,##0.00" of a number field of the current row.
QString tutarAlani(const TMemTable& t, QStringView alan)
{
    const int c = t.FieldIndex(alan);
    // A missing field or no current row formats as 0.
    if (c < 0 || t.RecNo() < 0) return TutarMetni(0);
    return TutarMetni(t.Cell(t.RecNo(), c).toDouble());
}

} // namespace

TCariEkstre::TCariEkstre(AnaBaglam& b, TsTabSheet* sccariekstre, QWidget* parent)
    : TTabloSekmesi(b, ekstreTanimi(), parent), cxGrid5(Grid())
{
    // The tab sheet is connected before the handlers below.
    SekmeBagla(sccariekstre);
    popekstre = Adli("popekstre", new QMenu(this));
    H1 = popekstre->addAction(QStringLiteral("Hareket İncele"));
    cxGrid5->SetPopupMenu(popekstre);
    // The menu item and a double-click both lead to H1Click.
    connect(H1, &QAction::triggered, this, [this] { Korumali([this] { H1Click(); }); });
    connect(cxGrid5, &TGridView::CiftTiklandi, this, [this] { Korumali([this] { H1Click(); }); });
    // The statement is reloaded every time the tab is shown.
    connect(sccariekstre, &TsTabSheet::OnShow, this, [this] { Korumali([this] { sccariekstreShow(); }); });

    vadelbl = Adli("vadelbl", new QLabel);
    vadelbl->setFont(PikselYazi("Tahoma", 15, true));
    vadelbl->setContentsMargins(6, 2, 6, 2);
    // The label stays hidden until a load brings overdue figures.
    vadelbl->hide();
    // The label goes above the grid only when the layout is a box layout.
    if (auto* d = qobject_cast<QBoxLayout*>(layout())) d->insertWidget(0, vadelbl);

    // The footer: Bakiye shows the signed difference of the totals, D its mark.
    cxGrid5->FooterSonrasi = [](TGridView& g) {
        auto sayi = [&g](int i) {
            const QVariant v = g.FooterDeger(i);
            // An invalid or null footer value counts as 0.
            return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
        };
        // Rounded to the kuruş: the sums of binary amounts would otherwise show "42705,4399999997".
        const double fark = Yuvarla(sayi(0) - sayi(1));
        // D and Bakiye get the same number; FooterMetinVer shows item 2 as a mark and item 3 as an
        // amount. Example: 46900.76 − 4195.32 = 42705.44, shown as "B" and "42.705,44".
        g.FooterDegerAyarla(2, fark);
        g.FooterDegerAyarla(3, fark);
    };
    cxGrid5->FooterMetinVer = [](int oge, const QVariant& v) -> QString {
        // The number is turned into text and then parsed again by BakiyeIsareti to choose B, A or
        // blank.
        if (oge == 2) return BakiyeIsareti(v.isValid() ? GenelSayiMetni(v.toDouble()) : QString());
        // Grouped as the totals beside it ("42.705,44" beside "46.900,76").
        if (oge == 3) return TutarMetni(v.isValid() ? v.toDouble() : 0.0);
        return QString();
    };
}

void TCariEkstre::sccariekstreShow()
{
    // carino is read here and captured by value, so the worker never touches sbilgi.
    const int carino = b_.sbilgi->CARINO();
    // The running balance is computed on the worker, on the detached table, before the amount format.
    // The overdue figures come with the statement, on the same worker.
    auto vade = std::make_shared<CariVade>();
    if (Yukle([carino, vade](TServerMethods1Client& p) {
            try {
                *vade = CariVadeAl(p, carino);
            } catch (const std::exception&) {
                // A server without the figures still gives the statement.
            }
            return p.CariEkstreVer(carino);
        }, &BakiyeHesapla))
        vade_ = vade;
}

void TCariEkstre::YuklemeSonrasi(bool hata)
{
    // On an error, or before any figures arrive, the label is left as it was.
    if (hata || !vade_) return;
    vadelbl->setText(vade_->Metin());
    // Red when overdue, grey otherwise.
    vadelbl->setStyleSheet(vade_->Gecikmis() ? QStringLiteral("color: rgb(200, 0, 0);") : QStringLiteral("color: rgb(67, 76, 88);"));
    // The label is hidden when the server sent no figures.
    vadelbl->setVisible(vade_->var);
}

void TCariEkstre::H1Click()
{
    if (cxGrid5->OdakSatir() < 0) return;
    const QString tur = cxGrid5->OdakDeger(QStringLiteral("TURADI")).toString();
    const int idno = cxGrid5->OdakDeger(QStringLiteral("IDNO")).toInt();
    // Type 0 rows open nothing.
    switch (HareketTuru(tur)) {
    case 2: FaturaGoster(idno); break;
    case 1: TahsilatGoster(idno); break;
    default: break;
    }
}

void TCariEkstre::FaturaGoster(int idnosu)
{
    Tayrinti_fatura w(window());
    // Both the lines and the totals must be loaded before EnIyile, because EvrakBilgileriYaz reads
    // the first row of each.
    w.FaturaAl(*b_.bagc, b_.sbilgi->CARINO(), idnosu);
    w.FaturaAltAl(*b_.bagc, idnosu);
    w.EnIyile();
    w.Goster();
}

void TCariEkstre::TahsilatGoster(int idnosu)
{
    Tayrinti_tahsilat w(window());
    w.TahsilatAl(*b_.bagc, idnosu);
    w.EnIyile();
    w.Goster();
}

// ---------- invoice ----------

Tayrinti_fatura::Tayrinti_fatura(QWidget* sahip)
    : TAyrintiPenceresi(sahip, QStringLiteral("ayrinti_fatura"), QStringLiteral("Evrak Ayrıntısı"), faturaTanimi())
{
    Kapat()->setObjectName(QStringLiteral("Kapat"));
    // The document's five fields in their own group, as on the printed invoice.
    auto* bilgiler = Adli("EvrakBilgileri", new QGroupBox(QStringLiteral("Evrak Bilgileri")));
    auto* bg = new QGridLayout(bilgiler);
    // Each field takes a pair of grid columns, caption at sutun·2 and value at sutun·2+1, with the
    // value column stretched.
    auto alan = [bg](const char* baslik, const char* ad, int satir, int sutun) {
        auto* b = new QLabel(QString::fromUtf8(baslik));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* v = Adli(ad, new QLabel);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bg->addWidget(b, satir, sutun * 2);
        bg->addWidget(v, satir, sutun * 2 + 1);
        bg->setColumnStretch(sutun * 2 + 1, 1);
        return v;
    };
    // Three fields go in the left pair of columns and two in the right.
    _tarih = alan("Tarih:", "_tarih", 0, 0);
    _evrakcinsi = alan("Evrak Cinsi:", "_evrakcinsi", 1, 0);
    _saticiadi = alan("Temsilci:", "_saticiadi", 2, 0);
    _evrakno = alan("Evrak No:", "_evrakno", 0, 1);
    _vadegun = alan("Vade (Gün):", "_vadegun", 1, 1);
    // Ust()'s layout must be a QGridLayout, because the cast is not checked.
    static_cast<QGridLayout*>(Ust()->layout())->addWidget(bilgiler, 0, 0);
    auto* tutar = new QGroupBox;
    auto* tg = new QGridLayout(tutar);
    // Caption, object name and member are parallel arrays: "Toplam:" fills aratoplaml, through
    // "Genel Toplam:" to geneltoplaml.
    const char* tb[] = {"Toplam:", "İndirim Toplam:", "Ara Toplam:", "Vergi:", "Genel Toplam:"};
    const char* ta[] = {"aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml"};
    QLabel** tl[] = {&aratoplaml, &indiriml, &nettutarl, &vergil, &geneltoplaml};
    for (int i = 0; i < 5; ++i) {
        tg->addWidget(new QLabel(QString::fromUtf8(tb[i])), i, 0);
        *tl[i] = new QLabel;
        (*tl[i])->setObjectName(QString::fromLatin1(ta[i]));
        (*tl[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tg->addWidget(*tl[i], i, 1);
    }
    // Only the grand total is bold.
    QFont k = geneltoplaml->font();
    k.setBold(true);
    geneltoplaml->setFont(k);
    auto* l = new QHBoxLayout(Alt());
    l->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the totals box to the right edge.
    l->addStretch(1);
    l->addWidget(tutar);
    Alt()->show();
}

bool Tayrinti_fatura::FaturaAl(TSQLConnection& bagc, int carino, int idnosu)
{
    // The invoice lines fill the window's main table.
    return SunucudanYukle(bagc, [carino, idnosu](TServerMethods1Client& p) { return p.FaturaGetir(carino, idnosu); });
}

bool Tayrinti_fatura::FaturaAltAl(TSQLConnection& bagc, int idnosu)
{
    return SunucudaCalistir(bagc, [&](TServerMethods1Client& p) {
        // The totals go into alt; a null row set leaves alt unchanged.
        if (const protocol::RowSet* rs = p.FaturaAltGetir(idnosu)) TabloDoldur(alt, *rs, false);
    });
}

void Tayrinti_fatura::EnIyile()
{
    // Column widths are fitted before the labels are filled and the amounts formatted.
    Grid()->EnIyiGenislik();
    EvrakBilgileriYaz();
}

void Tayrinti_fatura::EvrakBilgileriYaz()
{
    struct Yer {
        QLabel* etiket;
        const char16_t* alan;
    };
    // All five totals come from the first row of alt.
    if (alt.Active()) alt.First();
    // Ara Toplam shows MATRAH, Genel Toplam shows KDVDAHIL and Vergi shows KDVTUTAR.
    for (const Yer& y : {Yer{aratoplaml, u"TOPLAM"}, Yer{indiriml, u"TOPLAMINDIRIM"}, Yer{nettutarl, u"MATRAH"},
                         Yer{geneltoplaml, u"KDVDAHIL"}, Yer{vergil, u"KDVTUTAR"}})
        y.etiket->setText(tutarAlani(alt, y.alan));
    TMemTable& f = Tablo();
    // The header fields come from the first invoice line.
    if (f.Active()) f.First();
    for (const Yer& y : {Yer{_tarih, u"STOKHAR_HAREKETTARIHI"}, Yer{_evrakcinsi, u"STOKHAR_HAREKETTIPI2"},
                         Yer{_saticiadi, u"SATICIADI"}, Yer{_evrakno, u"EVRAKNO"}, Yer{_vadegun, u"STOKHAR_VADE"}})
        y.etiket->setText(GosterimAlani(f, y.alan));
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect e = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    // Example: an available area of 1920×1040 at (0, 0) gives 1840×890 at (40, 50), never below
    // 400×300.
    setGeometry(e.left() + 40, e.top() + 50, qMax(400, e.width() - 80), qMax(300, e.height() - 150));
    // Amounts are formatted last, after the raw values were read for the labels above.
    TutarFormatla(f);
}

// ---------- collection ----------

Tayrinti_tahsilat::Tayrinti_tahsilat(QWidget* sahip)
    : TAyrintiPenceresi(sahip, QStringLiteral("ayrinti_tahsilat"), QStringLiteral("Evrak Ayrıntı"), tahsilatTanimi())
{
    Kapat()->setObjectName(QStringLiteral("Kapat"));
    // The collection window has no header fields, so the upper panel is hidden.
    Ust()->hide();
    resize(1064, 529);
}

bool Tayrinti_tahsilat::TahsilatAl(TSQLConnection& bagc, int idnosu)
{
    // The server's collection rows fill the main table under the column names set in
    // tahsilatTanimi.
    return SunucudanYukle(bagc, [idnosu](TServerMethods1Client& p) { return p.Tahsilat(idnosu); });
}

// EnIyile only formats the amounts, since the definition leaves them unformatted.
void Tayrinti_tahsilat::EnIyile() { TutarFormatla(Tablo()); }

} // namespace mivo
