/*
 * Shows the customer list from which the session's working customer is picked, and opens PDF
 * reports on a focused customer. CariSecimiGoster points the dialog at the caller's connection and
 * session record, fills the button counters and shows it modally. Every server call gets a fresh
 * copy of that record through kopya. The search box and the eight list buttons refill the CARILER
 * table through listele, and each focus change redraws the details panel from the focused row.
 * Picking a row writes its customer into the caller's record and closes with mrOk. Report entries
 * go through RaporIstegiVer, the date dialog Ttarihsec and RaporAc.
 */
#include "seccari.h"
#include "account/bakiyeler.h"
#include "controls/grid.h"
#include "core/alimgostergesi.h"
#include "core/cagri.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "core/sekme.h"
#include "core/yuvarla.h"
#include "server/akis.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo {

// Whole days from the fixed base day to d: the base day gives 0, the day after it 1, and earlier
// days go negative. RaporGetir receives both dates in this count.
double RaporTarihi(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

QString RaporDosyaAdi(const QString& klasor, int raporno, int carino)
{
    // The report and customer numbers are summed in 64 bits, so the sum cannot overflow int.
    // Example: report 6 for customer 120 becomes rapor126.pdf in the given folder.
    return klasor + QStringLiteral("/rapor") + QString::number(qint64(raporno) + carino) + QStringLiteral(".pdf");
}

std::optional<RaporIstegi> RaporIstegiVer(RaporTuru tur, const TSonucBilgisi& bilgim, int satirCarino,
                                          const QString& satirSatici)
{
    // Maps each menu entry to a request of report number, customer number, representative name and
    // whether two dates are asked.
    switch (tur) {
    case RaporTuru::CariOzeti:
        // No focused customer, or a row without a positive number, gives no request.
        if (satirCarino <= 0) return std::nullopt;
        return RaporIstegi{6, satirCarino, satirSatici, false};
    case RaporTuru::AlisSatisTablosu:
        // The customer the user focused: a table of the session's own customer under the focused
        // row's representative would be headed with the wrong customer.
        if (satirCarino <= 0) return std::nullopt;
        return RaporIstegi{7, satirCarino, satirSatici, true};
    case RaporTuru::TopluAlacakVadeleri:
        // The bulk report is for no single customer, so it needs no focused row. The name sent is
        // the session's own ADI() only when MusteriTipi() is 1.
        return RaporIstegi{6, 0, bilgim.MusteriTipi() == 1 ? bilgim.ADI() : QStringLiteral("."), false};
    }
    // Reached only by a value outside the three cases.
    return std::nullopt;
}

void RaporAc(TSQLConnection& bag, const TSonucBilgisi& bilgim, const RaporIstegi& r, const QDate& t1, const QDate& t2)
{
    const QString klasor = BelgelerKlasoru();
    if (klasor.isEmpty()) return;   // nowhere to keep it
    const QString yol = RaporDosyaAdi(klasor, r.raporno, r.carino);
    // The old file is deleted first, so the exists check below is true only when this fetch wrote
    // the report.
    QFile::remove(yol);
    // The progress indicator lives until the method returns, so it covers the whole server call.
    const AlimGostergesi gosterge(QApplication::activeWindow(), QStringLiteral("Rapor alınıyor…"));
    DogrudanCalistir(bag, [&](TServerMethods1Client& p) {
        try {
            qint64 boy = 0;
            // RaporGetir receives the report number twice, and the dates as day counts from
            // RaporTarihi.
            TStream* s = p.RaporGetir(r.raporno, r.raporno, bilgim.Sirano(), r.carino, r.saticiadi, RaporTarihi(t1),
                                      RaporTarihi(t2), boy);
            QByteArray veri;
            // When AkisOku fails, nothing is written.
            if (!AkisOku(s, boy, veri)) return;
            // Written whole or not at all, so a failed write leaves no half report behind.
            QSaveFile f(yol);
            // Without commit, QSaveFile discards its temporary file, so neither an old nor a
            // partial report appears at yol.
            if (f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size()) f.commit();
        } catch (...) {
            // A report that does not arrive is simply not shown.
        }
    });
    // A desktop without a PDF viewer opens nothing: then at least say where the report is.
    if (QFile::exists(yol) && !MasaustundeAc(QUrl::fromLocalFile(yol)))
        MesajKutusu(QStringLiteral("Rapor kaydedildi: ") + QDir::toNativeSeparators(yol), mtInformation, {mbOK}, mbOK);
}

// ---------------------------------------------------------------- Ttarihsec

namespace {
// A date typed as it is written, "01.01.2026": after a section is complete the box moves on by itself,
// and the dot typed next must not skip the month (which made 01.12.2026 of it).
class TTarihKutusu : public QDateEdit {
public:
    explicit TTarihKutusu(const QDate& d) : QDateEdit(d) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString t = e->text();
        const bool ayirici = t == QLatin1String(".") || t == QLatin1String("/") || t == QLatin1String(",");
        // Example: typing 0 then 1 completes the day, and the box moves on to the month with
        // ilerledi_ set. The dot that follows is swallowed here and the flag cleared, so the next
        // digits go into the month.
        if (ayirici && ilerledi_) {
            ilerledi_ = false;
            e->accept();
            return;
        }
        const Section once = currentSection();
        QDateEdit::keyPressEvent(e);
        // The flag is set only when a digit moved the box to another section; any other key, or a
        // digit that stays in its section, clears it.
        ilerledi_ = !t.isEmpty() && t.at(0).isDigit() && currentSection() != once;
    }
    void focusInEvent(QFocusEvent* e) override
    {
        // A flag left over from before focus was lost must not eat the first separator typed after
        // coming back.
        ilerledi_ = false;
        QDateEdit::focusInEvent(e);
    }

private:
    bool ilerledi_ = false;   // the last digit completed a section and the box moved on
};
} // namespace

Ttarihsec::Ttarihsec(QWidget* sahip) : QDialog(sahip, Qt::Tool)
{
    setObjectName(QStringLiteral("Ttarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));
    auto* g = new QGridLayout(this);
    const QDate bugun = QDate::currentDate();
    // Builds one labelled date box on the given grid row, starting at today. The captions read
    // Tarih 1 and Tarih 2.
    auto tarih = [&](QLabel*& l, QDateEdit*& d, const char* ad, int satir) {
        l = new QLabel(QStringLiteral("Tarih %1:").arg(satir + 1));
        d = Adli(ad, static_cast<QDateEdit*>(new TTarihKutusu(bugun)));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        g->addWidget(l, satir, 0);
        g->addWidget(d, satir, 1);
    };
    tarih(Label1, DateTimePicker1, "DateTimePicker1", 0);
    tarih(Label2, DateTimePicker2, "DateTimePicker2", 1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Seç")));
    g->addWidget(Button1, 2, 0, 1, 2);
    // Seç only accepts. Callers read the dates from the pickers after the dialog returns.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // Wide enough for its title on the window manager's bar.
    setMinimumWidth(260);
    DateTimePicker1->setFocus();
}

void Ttarihsec::TekTarih()
{
    // For single-date reports the second row is hidden, and RaporMenusu then uses the first date
    // for both ends.
    Label2->hide();
    DateTimePicker2->hide();
}

// ---------------------------------------------------------------- Tseccari

namespace {

TGridKolon kolon(const char* alan, bool gorunur)
{
    // No captions: the headers show the field names.
    TGridKolon k;
    k.Alan = QString::fromLatin1(alan);
    k.Baslik = k.Alan;
    k.Gorunur = gorunur;
    // Every column starts 90 pixels wide; listele later sizes them with EnIyiGenislik.
    k.Genislik = 90;
    return k;
}

// A button's picture: a rounded tile in the list's colour with its sign.
QIcon durumIkonu(QColor renk, const QString& isaret)
{
    // Drawn at 80 by 80 and shown at 40 by 40 by durumTusu. The 68-pixel tile is inset 6 pixels,
    // its border is darker(130) than the fill, and the white sign is drawn 2 pixels above the
    // tile's centre.
    QPixmap p(80, 80);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(renk.darker(130), 3));
    g.setBrush(renk);
    g.drawRoundedRect(QRectF(6, 6, 68, 68), 14, 14);
    const QFont f = PikselYazi("DejaVu Sans", 44, true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(6, 4, 68, 68), Qt::AlignCenter, isaret);
    return QIcon(p);
}

QToolButton* durumTusu(const char* ad, const char* ipucu, const QIcon& ikon)
{
    auto* t = Adli(ad, new QToolButton);
    // Tooltips are written with CRLF breaks, which are turned into plain line feeds here.
    t->setToolTip(QString::fromUtf8(ipucu).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The eight buttons share the width with the search box: at most their designed 155 pixels,
    // narrower on a small screen, so the whole strip stays inside the window.
    t->setMinimumSize(84, 60);
    t->setMaximumSize(155, 60);
    t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    t->setIcon(ikon);
    t->setIconSize(QSize(40, 40));
    t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    t->setFont(PikselYazi("Tahoma", 27, true));
    t->setStyleSheet(QStringLiteral("QToolButton { color: red; }"));
    return t;
}

} // namespace

Tseccari::Tseccari(QWidget* sahip) : QDialog(sahip)
{
    setObjectName(QStringLiteral("Tseccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));
    auto* dikey = new QVBoxLayout(this);

    // Top strip: the lists with their counters, then the search box.
    auto* ust = new QHBoxLayout;
    // Seven buttons get drawn tiles; sepettus takes an image from the resources instead.
    sBitBtn2 = durumTusu("sBitBtn2", "Tüm Carileri Listeler", durumIkonu(QColor(0x2f, 0x6d, 0xb5), QStringLiteral("\u2630")));
    sepettus = durumTusu("sepettus", "Sipariş sepetinde \r\nstok olan carileri listeler.", QIcon(QStringLiteral(":/mivo/sekme/8.svg")));
    alinditus = durumTusu("alinditus", "Yeni Alınan \r\nSiparişleri Listeler", durumIkonu(QColor(0x1f, 0x9e, 0x4a), QStringLiteral("+")));
    onaylanditus = durumTusu("onaylanditus", "Onaylanan Siparişler", durumIkonu(QColor(0x3a, 0x8f, 0x5c), QStringLiteral("\u2713")));
    goruldutus = durumTusu("goruldutus", "Görülen Siparişler", durumIkonu(QColor(0x8a, 0x4f, 0xb0), QStringLiteral("\u25c9")));
    goruldutus->setText(QStringLiteral("0"));
    parcalihazirlandi = durumTusu("parcalihazirlandi", "Eksik Hazırlanan siparişler", durumIkonu(QColor(0xd2, 0x3b, 0x3b), QStringLiteral("\u25d0")));
    hazirlanditus = durumTusu("hazirlanditus", "Hazırlanan Siparişler", durumIkonu(QColor(0x2a, 0x8c, 0x8c), QStringLiteral("\u25a0")));
    sevktus = durumTusu("sevktus", "Sevk Edilen Siparişler", durumIkonu(QColor(0xc0, 0x77, 0x2a), QStringLiteral("\u279c")));
    for (QToolButton* t : {sBitBtn2, sepettus, alinditus, onaylanditus, goruldutus, parcalihazirlandi, hazirlanditus, sevktus})
        ust->addWidget(t);
    auto* resim = new QLabel;
    resim->setPixmap(QIcon(QStringLiteral(":/mivo/ara.svg")).pixmap(28, 28));
    ust->addWidget(resim);
    NEdit1 = Adli("NEdit1", new QLineEdit);
    NEdit1->setFont(PikselYazi("Tahoma", 20));
    NEdit1->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(246,249,251); }"));
    connect(NEdit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Keeps the search text upper case in the system locale. Setting the text emits
        // textChanged again, and this equality check ends that second round.
        const QString b = QLocale::system().toUpper(t);
        if (b == t) return;
        // The cursor shifts by the change in length. Example: where a letter grows in upper case,
        // such as ß to SS, the text gets one longer and the cursor moves one further; qBound keeps
        // it inside the text.
        const int imlec = NEdit1->cursorPosition() + int(b.size() - t.size());
        NEdit1->setText(b);
        NEdit1->setCursorPosition(qBound(0, imlec, int(b.size())));
    });
    // The filter turns Enter in the search box into a search; see eventFilter.
    NEdit1->installEventFilter(this);
    NEdit1->setMinimumWidth(160);
    ust->addWidget(NEdit1, 1);
    dikey->addLayout(ust);

    // The customers and the details panel.
    auto* bolucu = new QSplitter(Qt::Horizontal);
    cxGrid1 = new TGridView;
    TTabloTanimi t;
    t.gridAdi = QStringLiteral("cxGrid1");
    // The grid gets 37 columns named after the table's fields. The 11 in gorunen are shown; hidden
    // ones such as YETKILI are still read by odakDegisti through OdakDeger.
    for (const char* a : {"CARINO", "CARIKOD", "CARIADI", "SATICISI", "TLBAKIYE", "DURUM", "OZELKOD", "KOD1", "KOD2",
                          "KOD3", "KOD4", "KOD5", "TEL1", "TEL2", "ILCE", "IL", "GSM", "SEPET", "YETKILI", "INDIRIM",
                          "VADE", "VADEKONTROLGUN", "VADEKONTROLAY", "VERGIDAIRESI", "VERGINO", "ADRES1", "ADRES2",
                          "ANAGRUP", "ALTGRUP", "FAX1", "FAX2", "EMAIL", "ALINDI", "ONAYLANDI", "GORULDU",
                          "HAZIRLANDI", "PARCALIHAZIRLANDI"}) {
        static const QStringList gorunen = {"CARIKOD", "CARIADI", "SATICISI", "TLBAKIYE", "DURUM", "SEPET", "ALINDI",
                                            "ONAYLANDI", "GORULDU", "HAZIRLANDI", "PARCALIHAZIRLANDI"};
        t.kolonlar << kolon(a, gorunen.contains(QLatin1String(a)));
    }
    // The footer counts the rows under CARIKOD.
    t.footer = {{.Kolon = QStringLiteral("CARIKOD"), .Tur = FooterTuru::Sayi}};
    TGorunumAyarlari g;
    g.SatirYuksekligi = 0;
    g.BaslikYuksekligi = 0;
    g.BaslikFiltre = false;
    g.FooterGoster = true;
    g.IzgaraRengi = QColor(143, 170, 220);
    t.gorunum = g;
    GridKur(*cxGrid1, t, CARILER);
    bolucu->addWidget(cxGrid1);

    GroupBox1 = Adli("GroupBox1", new QGroupBox(QStringLiteral("Cari Bilgileri")));
    auto* gb = new QGridLayout(GroupBox1);
    int satir = 0;
    auto deger = [&](const char* ad) {
        auto* l = Adli(ad, new QLabel);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    // A caption goes only beside the first of its values, and each value takes its own row, so
    // Adres fills three rows.
    auto alan = [&](const char* baslik, std::initializer_list<QLabel*> degerler) {
        bool ilk = true;
        for (QLabel* d : degerler) {
            if (ilk) gb->addWidget(new QLabel(QString::fromUtf8(baslik)), satir, 0, Qt::AlignRight | Qt::AlignTop);
            gb->addWidget(d, satir++, 1);
            ilk = false;
        }
    };
    auto cizgi = [&] {
        auto* c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        // The separator spans both columns and takes a row of its own.
        gb->addWidget(c, satir++, 0, 1, 2);
    };
    carikod = deger("carikod"); cariadi = deger("cariadi"); yetkili = deger("yetkili"); ozelkod = deger("ozelkod");
    anagrup = deger("anagrup"); altgrup = deger("altgrup"); adres1 = deger("adres1"); adres2 = deger("adres2");
    ilce = deger("ilce"); vergi = deger("vergi"); telefon1 = deger("telefon1"); telefon2 = deger("telefon2");
    fax1 = deger("fax1"); fax2 = deger("fax2"); gsm = deger("gsm"); email = deger("email");
    indirim = deger("indirim"); vade = deger("vade"); bakiye = deger("bakiye");
    bakiye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bakiye->setMinimumWidth(100);
    alan("CariKod:", {carikod});
    alan("Cari Adı:", {cariadi});
    alan("Yetkili:", {yetkili});
    cizgi();
    alan("Özel Kod:", {ozelkod});
    alan("Ana Grup:", {anagrup});
    alan("Alt Grup:", {altgrup});
    cizgi();
    alan("Adres:", {adres1, adres2, ilce});
    alan("Vergi D.:", {vergi});
    cizgi();
    alan("Telefon:", {telefon1, telefon2});
    alan("Fax:", {fax1, fax2});
    alan("Gsm:", {gsm});
    alan("E-mail:", {email});
    cizgi();
    alan("İndirim %:", {indirim});
    alan("Vade (Gün):", {vade});
    alan("Bakiye:", {bakiye});
    // The stretch row below the last field keeps the fields packed at the top.
    gb->setRowStretch(satir, 1);
    // Hidden until odakDegisti finds a focused row.
    GroupBox1->hide();
    bolucu->addWidget(GroupBox1);
    bolucu->setStretchFactor(0, 1);
    dikey->addWidget(bolucu, 1);

    auto* alt = new QHBoxLayout;
    Button1 = Adli("Button1", new QPushButton(QStringLiteral("Seç")));
    Button2 = Adli("Button2", new QPushButton(QStringLiteral("Vazgeç")));
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);   // Enter belongs to the search box
        b->setMinimumSize(120, 36);
    }
    alt->addWidget(Button1);
    alt->addStretch(1);
    alt->addWidget(Button2);
    dikey->addLayout(alt);

    PopupMenu1 = Adli("PopupMenu1", new QMenu(this));
    C1 = Adli("C1", PopupMenu1->addAction(QStringLiteral("Cari Özeti Göster")));
    PopupMenu1->addSeparator();
    B1 = Adli("B1", PopupMenu1->addAction(QStringLiteral("Bakiyelerini Göster")));
    PopupMenu1->addSeparator();
    CariAlSatTablosuSatcl1 = Adli("CariAlSatTablosuSatcl1", PopupMenu1->addAction(QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)")));
    CariTopluAlacakVadeleri1 = Adli("CariTopluAlacakVadeleri1", PopupMenu1->addAction(QStringLiteral("Cari Toplu Alacak Vadeleri")));
    cxGrid1->SetPopupMenu(PopupMenu1);

    // Every handler below except Vazgeç runs inside Korumali.
    auto korumali = [this](auto f) { return [this, f] { Korumali([this, f] { f(); }); }; };
    connect(sBitBtn2, &QToolButton::clicked, this, korumali([this] {
        NEdit1->clear();
        CariAraListele();
        NEdit1->selectAll();
        NEdit1->setFocus();
    }));
    connect(sepettus, &QToolButton::clicked, this, korumali([this] {
        CariSepetListele(1);
        NEdit1->selectAll();
        NEdit1->setFocus();
    }));
    // List 1 belongs to the basket button; lists 2 to 7 go to the six status buttons.
    const std::pair<QToolButton*, int> listeler[] = {{alinditus, 2}, {onaylanditus, 3}, {goruldutus, 4},
                                                     {parcalihazirlandi, 5}, {hazirlanditus, 6}, {sevktus, 7}};
    for (auto [tus, n] : listeler)
        connect(tus, &QToolButton::clicked, this, korumali([this, n = n] { CariSepetListele(n); }));
    connect(cxGrid1, &TGridView::OdakDegisti, this, korumali([this] { odakDegisti(); }));
    connect(cxGrid1, &TGridView::CiftTiklandi, this, korumali([this] { SeciliCariyiAl(); }));
    connect(Button1, &QPushButton::clicked, this, korumali([this] { SeciliCariyiAl(); }));
    connect(Button2, &QPushButton::clicked, this, [this] {
        ProgramiBitir(0);
        reject();   // only reached when a test holds the end
    });
    connect(B1, &QAction::triggered, this, korumali([this] { B1Click(); }));
    connect(C1, &QAction::triggered, this, korumali([this] { RaporMenusu(RaporTuru::CariOzeti); }));
    connect(CariAlSatTablosuSatcl1, &QAction::triggered, this, korumali([this] { RaporMenusu(RaporTuru::AlisSatisTablosu); }));
    connect(CariTopluAlacakVadeleri1, &QAction::triggered, this,
            korumali([this] { RaporMenusu(RaporTuru::TopluAlacakVadeleri); }));
    NEdit1->setFocus();
}

Tseccari::~Tseccari()
{
    // The grid reads the table; it goes first.
    delete cxGrid1;
}

void Tseccari::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QScreen* s = screen()) {
        const QRect a = s->availableGeometry();
        // Fills the available screen area less 50 pixels on every side, never below 400 by 300.
        // Example: an area of 1920 by 1040 gives a 1820 by 940 window, 50 pixels in from its top
        // left corner.
        setGeometry(a.left() + 50, a.top() + 50, qMax(400, a.width() - 100), qMax(300, a.height() - 100));
    }
    NEdit1->setFocus();
}

bool Tseccari::eventFilter(QObject* o, QEvent* e)
{
    if (o == NEdit1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Korumali([this] { CariAraListele(); });
            NEdit1->selectAll();
            NEdit1->setFocus();
            // Returning true consumes the key, so the dialog never sees this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

std::unique_ptr<TSonucBilgisi> Tseccari::kopya() const
{
    // Each server call gets its own copy of the session record. The record itself stays the
    // caller's, reached through bilgim.
    auto k = std::make_unique<TSonucBilgisi>();
    k->Kopyala(*bilgim);
    return k;
}

void Tseccari::SepetSayisiYaz()
{
    int n = 0;
    DogrudanCalistir(*bag, [&](TServerMethods1Client& p) { n = p.SepetSayisi(kopya()); });
    // A count below 1 clears the text, so an empty basket shows no number. If the call never sets
    // n, it stays 0 and nothing shows.
    sepettus->setText(n < 1 ? QString() : QString::number(n));
}

void Tseccari::TusSonuclari()
{
    // Counted for the session's own account, so a representative bound to his customers
    // sees the counts of the lists he can open.
    TTusSonuclari t;
    DogrudanCalistir(*bag, [&](TServerMethods1Client& p) {
        // A null result leaves t default-constructed, and its counts are shown as they are.
        if (TTusSonuclari* r = p.TusSonuclariVer(kopya())) t.Kopyala(*r);
    });
    alinditus->setText(QString::number(t.Alindi()));
    onaylanditus->setText(QString::number(t.Onaylandi()));
    goruldutus->setText(QString::number(t.Goruldu()));
    parcalihazirlandi->setText(QString::number(t.ParcaliHazirlandi()));
    hazirlanditus->setText(QString::number(t.Hazirlandi()));
    sevktus->setText(QString::number(t.SevkEdildi()));
}

void Tseccari::listele(const std::function<protocol::RowSet*(TServerMethods1Client&, std::unique_ptr<TSonucBilgisi>)>& cagri)
{
    DogrudanCalistir(*bag, [&](TServerMethods1Client& p) {
        protocol::RowSet* rs = cagri(p, kopya());
        // A null row set leaves the table and the panel as they were.
        if (!rs) return;
        TabloDoldur(CARILER, *rs, true);
        cxGrid1->EnIyiGenislik();
        // The first row is focused when there is one. odakDegisti is then called directly, so the
        // panel matches the new list and is hidden when no row is focused.
        if (cxGrid1->SatirSayisi() > 0) cxGrid1->OdakSatirAyarla(0);
        odakDegisti();
    });
}

void Tseccari::CariAraListele()
{
    const QString aranan = NEdit1->text();
    // The text is read before the call and captured by value.
    listele([aranan](TServerMethods1Client& p, std::unique_ptr<TSonucBilgisi> b) { return p.CariAra(std::move(b), aranan); });
}

void Tseccari::CariSepetListele(int n)
{
    listele([n](TServerMethods1Client& p, std::unique_ptr<TSonucBilgisi> b) { return p.CariSepetVer(std::move(b), n); });
}

void Tseccari::odakDegisti()
{
    // Without a focused row the panel is hidden rather than left showing the previous customer.
    if (cxGrid1->OdakSatir() < 0) {
        GroupBox1->hide();
        return;
    }
    auto m = [this](const char* alan) { return cxGrid1->OdakDeger(QString::fromLatin1(alan)).toString(); };
    carikod->setText(m("CARIKOD"));
    cariadi->setText(m("CARIADI"));
    yetkili->setText(m("YETKILI"));
    ozelkod->setText(m("OZELKOD"));
    anagrup->setText(m("ANAGRUP"));
    altgrup->setText(m("ALTGRUP"));
    adres1->setText(m("ADRES1"));
    adres2->setText(m("ADRES2"));
    // Town and province share one line as ILCE/IL; tax office and number are joined the same way
    // on the next line.
    ilce->setText(m("ILCE") + QLatin1Char('/') + m("IL"));
    vergi->setText(m("VERGIDAIRESI") + QLatin1Char('/') + m("VERGINO"));
    telefon1->setText(m("TEL1"));
    telefon2->setText(m("TEL2"));
    fax1->setText(m("FAX1"));
    fax2->setText(m("FAX2"));
    gsm->setText(m("GSM"));
    email->setText(m("EMAIL"));
    // An empty balance reads as 0 here instead of failing the whole panel.
    bakiye->setText(TutarMetni(cxGrid1->OdakDeger(QStringLiteral("TLBAKIYE")).toDouble()) + QLatin1Char(' ') + m("DURUM"));
    vade->setText(m("VADE"));
    indirim->setText(m("INDIRIM"));
    GroupBox1->show();
}

void Tseccari::SeciliCariyiAl()
{
    if (cxGrid1->OdakSatir() < 0) return;
    const int no = cxGrid1->OdakDeger(QStringLiteral("CARINO")).toInt();
    // A row whose CARINO is missing or not positive is not taken; QVariant::toInt gives 0 for a
    // missing value.
    if (no <= 0) return;
    // The focused customer is written into the caller's record, the one CariSecimiGoster passed
    // in.
    bilgim->SetCARINO(no);
    bilgim->Setcarikod(cxGrid1->OdakDeger(QStringLiteral("CARIKOD")).toString());
    bilgim->SetCariAdi(cxGrid1->OdakDeger(QStringLiteral("CARIADI")).toString());
    // The header's "Temsilci" line names the representative of the customer worked for, not the
    // one of the login's own customer.
    bilgim->SetSaticiAdi(cxGrid1->OdakDeger(QStringLiteral("SATICISI")).toString());
    bilgim->SetSaticiTelefon(cxGrid1->OdakDeger(QStringLiteral("SATICITELEFON")).toString());
    bilgim->SetSaticiMail(cxGrid1->OdakDeger(QStringLiteral("SATICIMAIL")).toString());
    // mrOk tells the caller a customer was picked.
    done(mrOk);
}

void Tseccari::B1Click()
{
    if (cxGrid1->OdakSatir() < 0) return;
    // Balances are shown for a copy with only the customer number swapped, so the session record
    // is left unchanged.
    TSonucBilgisi cari;
    cari.Kopyala(*bilgim);
    cari.SetCARINO(cxGrid1->OdakDeger(QStringLiteral("CARINO")).toInt());
    CariBakiyeleriniGoster(*bag, cari, this);
}

void Tseccari::RaporMenusu(RaporTuru tur)
{
    int no = 0;
    QString satici;
    // Only the bulk report works without a focused row. Its customer number stays 0 and its name
    // empty.
    if (tur != RaporTuru::TopluAlacakVadeleri) {
        if (cxGrid1->OdakSatir() < 0) return;
        no = cxGrid1->OdakDeger(QStringLiteral("CARINO")).toInt();
        satici = cxGrid1->OdakDeger(QStringLiteral("SATICISI")).toString();
    }
    const std::optional<RaporIstegi> r = RaporIstegiVer(tur, *bilgim, no, satici);
    if (!r) return;
    Ttarihsec d(this);
    if (!r->ikiTarih) d.TekTarih();
    if (ModalGoster(d) != QDialog::Accepted) return;
    const QDate t1 = d.DateTimePicker1->date();
    // A single-date report sends the same day as both start and end.
    const QDate t2 = r->ikiTarih ? d.DateTimePicker2->date() : t1;
    RaporAc(*bag, *bilgim, *r, t1, t2);
}

int CariSecimiGoster(QWidget* sahip, TSQLConnection& bag, TSonucBilgisi& bilgim)
{
    Tseccari w(sahip);
    // bag and bilgim must be set before the counters below, which read both.
    w.bag = &bag;
    w.bilgim = &bilgim;
    // The counters are filled once, before the dialog opens. The modal result is what the caller
    // gets back.
    Korumali([&] {
        w.SepetSayisiYaz();
        w.TusSonuclari();
    });
    return ModalGoster(w);
}

} // namespace mivo
