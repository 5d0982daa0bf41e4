/*
 * Runs the quick-order window: pasted text, an imported workbook or text file, or scanned codes
 * become rows of an in-memory table shown in a grid, each row carrying a HizliDurum status. New
 * rows start as not found, and Eslestir sends their codes to the server in one call; one candidate
 * fills the row, several are kept in adaylar_ until the user picks one in SatirSecimiAc, and none
 * leaves it not found. Edits to a code or quantity come back through hucreDegisti, which rematches
 * or reprices that row, and OzetYaz recounts the statuses after each change. SepeteEkleClick sends
 * only found rows, removes those the server accepted and reports the rest through
 * TopluEklemeOzeti, which the reorder also uses.
 */
#include "hizlisiparis.h"
#include "sepeteekle.h"
#include "core/cagri.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/yuvarla.h"
#include "controls/grid.h"
#include "controls/xlsxokuyucu.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo {

namespace {

using protocol::FieldType;

// Upper bound on an imported file (8 MiB); DosyadanAl checks it before reading anything.
constexpr qint64 kAzamiDosya = 8 * 1024 * 1024;

// The icons of the status column; their order gives indexes 0 to 3, which the Ogeler entries in
// hizliTanimi refer to.
TIkonListesi durumIkonlari()
{
    QStyle* s = QApplication::style();
    TIkonListesi l;
    l.Ikonlar = {s->standardIcon(QStyle::SP_DialogApplyButton), s->standardIcon(QStyle::SP_MessageBoxQuestion),
                 s->standardIcon(QStyle::SP_MessageBoxCritical), s->standardIcon(QStyle::SP_MessageBoxWarning)};
    return l;
}

TTabloTanimi hizliTanimi()
{
    TGorunumAyarlari a = ListeGorunumu();
    a.SaltOkunur = false;          // the code and the quantity are edited in place
    a.ArttirimliArama = false;     // typing starts an edit instead
    a.FooterGoster = true;
    a.SatirYuksekligi = 30;
    a.BaslikYuksekligi = 30;
    TGridKolon durum{.Alan = "DURUMU", .Baslik = "Durum", .Tag = 2, .Genislik = 60, .Hizalama = Qt::AlignCenter,
                     .Tur = HucreTuru::Ikon};
    durum.Ikonlar = durumIkonlari();
    // Each entry maps a status value to an icon index and a caption; the values of HizliDurum
    // equal the icon indexes, so Bulundu shows icon 0.
    durum.Ogeler = {{int(HizliDurum::Bulundu), 0, QStringLiteral("Bulundu")},
                    {int(HizliDurum::Secilecek), 1, QStringLiteral("Seçiniz")},
                    {int(HizliDurum::Bulunamadi), 2, QStringLiteral("Bulunamadı")},
                    {int(HizliDurum::Hatali), 3, QStringLiteral("Hatalı")}};
    TGridKolon sec{.Alan = "SECIM", .Baslik = "Seçim", .Tag = 2, .Genislik = 70, .Tur = HucreTuru::Dugme};
    // Every Alan here must name a column of bosTablo, since the grid and the FieldIndex lookups in
    // this file read cells by those names.
    return {
        .gridAdi = QStringLiteral("cxGridHizli"),
        .kolonlar = {
            Sabit("SATIRID", "", 0),
            {.Alan = "METIN", .Baslik = "Satır", .Tag = 6, .Genislik = 200},
            {.Alan = "KOD", .Baslik = "Kod", .Tag = 3, .Genislik = 140, .SaltOkunur = false},
            durum,
            {.Alan = "ADI", .Baslik = "Stok", .Tag = 6, .Genislik = 260},
            {.Alan = "BARKOD", .Baslik = "Barkod", .Tag = 3, .Genislik = 120},
            {.Alan = "FINISHKOD", .Baslik = "Finish Kod", .Tag = 3, .Genislik = 110},
            Sunulan("ESLESME", "Eşleşme", 1, 90),
            Sunulan("MARKA", "Marka", 1, 90),
            {.Alan = "FIYAT", .Baslik = "Fiyat", .Tag = 2, .Genislik = 90},
            {.Alan = "INDIRIM", .Baslik = "İndirim %", .Tag = 2, .Genislik = 70},
            {.Alan = "NETFIYAT", .Baslik = "Net Fiyat", .Tag = 2, .Genislik = 90},
            Sunulan("KDVDAHIL", "KDV Dahil", 1, 90),
            {.Alan = "MIKTAR", .Baslik = "Miktar", .Tag = 2, .Genislik = 70, .SaltOkunur = false,
             .TamSayiAraligi = std::pair{1, kHizliAzamiMiktar}},
            {.Alan = "NETTUTAR", .Baslik = "Net Tutar", .Tag = 2, .Genislik = 100},
            sec,
            Sabit("STOKNO", "", 0),
        },
        .footer = {{QStringLiteral("METIN"), FooterTuru::Sayi},
                   {QStringLiteral("MIKTAR"), FooterTuru::Toplam},
                   {QStringLiteral("NETTUTAR"), FooterTuru::Toplam}},
        .gorunum = a,
        .yazi = PikselYazi("Tahoma", 13),
    };
}

// The empty table the window starts with. Its columns are the ones every FieldIndex lookup in this
// file relies on, and the string sizes bound what is stored (KOD 100, which is why codes are cut
// to 100 characters elsewhere).
protocol::RowSet bosTablo()
{
    protocol::RowSet rs;
    // Adds one column with name, type and size; the size is left 0 for non-string fields.
    auto k = [&](const char* ad, FieldType t, int boy = 0) { rs.columns.push_back({QString::fromLatin1(ad), t, boy, 0, 0}); };
    k("SATIRID", FieldType::Integer);
    k("METIN", FieldType::String, 1000);
    k("KOD", FieldType::String, 100);
    k("DURUMU", FieldType::Integer);
    k("ADI", FieldType::String, 200);
    k("BARKOD", FieldType::String, 50);
    k("FINISHKOD", FieldType::String, 50);
    k("ESLESME", FieldType::String, 20);
    k("MARKA", FieldType::String, 50);
    k("FIYAT", FieldType::Double);
    k("INDIRIM", FieldType::Double);
    k("NETFIYAT", FieldType::Double);
    k("KDVDAHIL", FieldType::Double);
    k("MIKTAR", FieldType::Integer);
    k("NETTUTAR", FieldType::Double);
    k("STOKNO", FieldType::Integer);
    k("SECIM", FieldType::String, 10);
    return rs;
}

// The codes compared on the client: what the scanner typed against the lines' codes.
QString kodAnahtari(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('_'))
            r += c;
    // For example "ab-12.c" and "AB 12C" both give "AB12C"; Turkish upper-casing turns a dotted i
    // into İ, so codes typed on a Turkish keyboard compare equal.
    return QLocale(QLocale::Turkish).toUpper(r);
}

QString dosyaMetni(const QByteArray& b)
{
    // UTF-8 when it decodes cleanly; otherwise the Turkish Windows code page, which
    // spreadsheets use for their CSV files on a Turkish desktop.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8(b);
    if (!utf8.hasError()) return s;
    QStringDecoder tr("windows-1254");
    // When no decoder for that code page is available, each byte is taken as one Latin-1 character
    // so the import still yields text.
    if (tr.isValid()) return tr(b);
    return QString::fromLatin1(b);
}

} // namespace

Thizlisiparis::Thizlisiparis(QWidget* sahip, AnaBaglam& b)
    : TAyrintiPenceresi(sahip, QStringLiteral("hizlisiparis"), QStringLiteral("Hızlı Sipariş"), hizliTanimi()), b_(b)
{
    // The table gets its columns first, so the FieldIndex lookups in the handlers below find them.
    TabloDoldur(Tablo(), bosTablo(), true);

    auto* ust = new QGridLayout;
    ust->setContentsMargins(0, 0, 0, 0);
    static_cast<QGridLayout*>(Ust()->layout())->addLayout(ust, 0, 0, 1, 4);
    yapistir = Adli("yapistir", new QPlainTextEdit);
    yapistir->setPlaceholderText(QStringLiteral(
        "Excel'den veya bir metinden kopyaladığınız satırları buraya yapıştırın: her satırda bir kod ve miktarı "
        "(sekme, noktalı virgül, virgül veya boşlukla ayrılmış). Başlık satırı atlanır."));
    yapistir->setFixedHeight(90);
    yapistir->setFont(PikselYazi("Tahoma", 13));
    // The paste box spans the three rows that the buttons occupy in the next column; the scanner
    // field goes on a fourth row across both columns.
    ust->addWidget(yapistir, 0, 0, 3, 1);
    eslestir = Adli("eslestir", new QPushButton(QStringLiteral("Listeyi Eşleştir")));
    dosyaal = Adli("dosyaal", new QPushButton(QStringLiteral("Dosyadan Al")));
    temizle = Adli("temizle", new QPushButton(QStringLiteral("Temizle")));
    for (QPushButton* t : {eslestir, dosyaal, temizle}) {
        // Keeps these buttons from acting as default buttons, since a scanner ends every code with
        // Enter in barcodedit.
        t->setAutoDefault(false);
        t->setMinimumWidth(130);
    }
    ust->addWidget(eslestir, 0, 1);
    ust->addWidget(dosyaal, 1, 1);
    ust->addWidget(temizle, 2, 1);
    auto* barkodKutu = new QHBoxLayout;
    auto* bl = new QLabel(QStringLiteral("Barkod Okut:"));
    barkodedit = Adli("barkodedit", new QLineEdit);
    barkodedit->setFont(PikselYazi("Tahoma", 18));
    barkodedit->setPlaceholderText(QStringLiteral("Barkod okuyucu ile okutun veya kodu yazıp Enter'a basın"));
    barkodedit->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(246,249,251); }"));
    barkodKutu->addWidget(bl);
    barkodKutu->addWidget(barkodedit, 1);
    ust->addLayout(barkodKutu, 3, 0, 1, 2);
    ust->setColumnStretch(0, 1);

    auto* alt = new QHBoxLayout(Alt());
    alt->setContentsMargins(4, 0, 4, 0);
    ozet = Adli("ozet", new QLabel);
    QFont of = PikselYazi("Tahoma", 13);
    of.setBold(true);
    ozet->setFont(of);
    ozet->setStyleSheet(QStringLiteral("color: rgb(67,76,88)"));
    sepeteekle = Adli("sepeteekle", new QPushButton(QStringLiteral("Sepete Ekle")));
    sepeteekle->setMinimumSize(140, 40);
    sepeteekle->setAutoDefault(false);
    alt->addWidget(ozet, 1);
    alt->addWidget(sepeteekle);
    Alt()->show();
    DagitimAyarla(DagitimTuru::Sabit30);

    connect(eslestir, &QPushButton::clicked, this, [this] {
        Korumali([this] {
            // The box is cleared after the text is added.
            ListeyiEkle(yapistir->toPlainText());
            yapistir->clear();
        });
    });
    connect(dosyaal, &QPushButton::clicked, this, [this] {
        Korumali([this] {
            QFileDialog d(this);
            d.setObjectName(QStringLiteral("HizliDosyaPenceresi"));
            d.setAcceptMode(QFileDialog::AcceptOpen);
            d.setFileMode(QFileDialog::ExistingFile);
            d.setNameFilters({QStringLiteral("Excel / CSV / Metin (*.xlsx *.csv *.txt)"), QStringLiteral("Tüm Dosyalar (*)")});
            const QString belgeler = BelgelerKlasoru();
            // Opens in the user's documents folder when one is known; otherwise the dialog's own
            // starting folder is kept.
            if (!belgeler.isEmpty()) d.setDirectory(belgeler);
            if (ModalGoster(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
            DosyadanAl(d.selectedFiles().first());
        });
    });
    connect(temizle, &QPushButton::clicked, this, [this] {
        // sonId_ is not reset, so ids given after clearing never equal those of removed lines.
        adaylar_.clear();
        Tablo().EmptyTable();
        Tablo().notifyReset();
        OzetYaz();
    });
    connect(barkodedit, &QLineEdit::returnPressed, this, [this] {
        // The text is taken and the field cleared before processing, so the next scan starts on an
        // empty field even when this one ends in a message or a beep.
        const QString k = barkodedit->text();
        barkodedit->clear();
        Korumali([this, k] { BarkodOkut(k); });
    });
    connect(sepeteekle, &QPushButton::clicked, this, [this] { Korumali([this] { SepeteEkleClick(); }); });
    // Queued: the edit is matched after the editor has committed and closed, not inside its commit.
    connect(Grid(), &TGridView::DegerDegisti, this, [this](int s, int k) { Korumali([=, this] { hucreDegisti(s, k); }); },
            Qt::QueuedConnection);
    connect(Grid(), &TGridView::DugmeTiklandi, this, [this](int s, int) {
        // The grid reports a view row; KaynakSatir turns it into the table row that satirId and
        // adaylar_ work with.
        Korumali([=, this] { SatirSecimiAc(Grid()->KaynakSatir(s)); });
    });
    resize(1320, 720);
    OzetYaz();
    barkodedit->setFocus();
}

int Thizlisiparis::satirId(int satir) const
{
    // Tablo() is reached through a non-const this; only reads are made here.
    const TMemTable& t = const_cast<Thizlisiparis*>(this)->Tablo();
    // An out-of-range row gives -1, and adaylar_ holds no entry for -1, so callers get no
    // candidates for it.
    if (satir < 0 || satir >= t.RecordCount()) return -1;
    return t.Cell(satir, t.FieldIndex(u"SATIRID")).toInt();
}

HizliDurum Thizlisiparis::Durum(int satir)
{
    // No range check: satir must be a valid table row.
    return HizliDurum(Tablo().Cell(satir, Tablo().FieldIndex(u"DURUMU")).toInt());
}

void Thizlisiparis::satirEkle(const THizliSatir& s)
{
    TMemTable& t = Tablo();
    QVector<QVariant> r(t.FieldCount());
    // Ids start at 1 and rise for the life of the window; adaylar_ and the basket request key
    // lines by this id, not by row position.
    r[t.FieldIndex(u"SATIRID")] = ++sonId_;
    QString metin = s.Metin;
    // Tabs from a spreadsheet row are shown as a visible separator in the Satır column.
    metin.replace(QLatin1Char('\t'), QStringLiteral("  |  "));
    r[t.FieldIndex(u"METIN")] = metin;
    r[t.FieldIndex(u"KOD")] = s.Kod;
    r[t.FieldIndex(u"MIKTAR")] = s.Miktar;
    // A line without a parse error waits as not found until Eslestir runs; one with an error is
    // held as Hatali and its reason is shown in ADI.
    r[t.FieldIndex(u"DURUMU")] = int(s.Hata.isEmpty() ? HizliDurum::Bulunamadi : HizliDurum::Hatali);
    r[t.FieldIndex(u"ADI")] = s.Hata;
    // notifyReset is left to the caller, so a batch of lines refreshes the grid once.
    t.AppendRow(std::move(r));
}

void Thizlisiparis::ListeyiEkle(const QString& metin)
{
    const THizliCozum c = HizliSatirlariCoz(metin);
    // The limit counts the lines already in the grid: with 9,990 lines, pasting 20 more (10,010)
    // is refused as a whole and nothing is added.
    if (c.Satirlar.size() + SatirSayisi() > kHizliAzamiSatir) {
        MesajKutusu(QStringLiteral("Bir listede en çok %1 satır olabilir !").arg(QLocale().toString(kHizliAzamiSatir)),
                    mtWarning, {mbOK}, mbOK);
        return;
    }
    const int ilk = SatirSayisi();
    for (const THizliSatir& s : c.Satirlar) satirEkle(s);
    Tablo().notifyReset();
    if (c.Okunamayan > 0)
        MesajKutusu(QStringLiteral("%1 satır okunamadı ve atlandı.").arg(c.Okunamayan), mtWarning, {mbOK}, mbOK);
    // Eslestir without a row matches every line still not found, including older ones, not only
    // the lines just added.
    if (SatirSayisi() > ilk) Eslestir();
    else OzetYaz();
}

bool Thizlisiparis::DosyadanAl(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        MesajKutusu(QStringLiteral("Dosya açılamadı: ") + yol, mtError, {mbOK}, mbOK);
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > kAzamiDosya) {
        MesajKutusu(QStringLiteral("Dosya çok büyük !"), mtWarning, {mbOK}, mbOK);
        return false;
    }
    const QByteArray b = f.readAll();
    // Workbooks are zip archives and start with the zip signature; anything else is decoded as
    // text.
    if (b.startsWith("PK\x03\x04")) {
        // A workbook: the first sheet's cells, a row per line, as a spreadsheet's copy would give them.
        QVector<QStringList> satirlar;
        QString hata;
        if (!XlsxSatirlari(b, satirlar, &hata)) {
            MesajKutusu(QStringLiteral("Excel dosyası okunamadı (%1). Satırları kopyalayıp yapıştırabilir veya CSV olarak "
                                       "kaydedip tekrar deneyebilirsiniz.").arg(hata),
                        mtWarning, {mbOK}, mbOK);
            return false;
        }
        QStringList metin;
        for (QStringList s : satirlar) {
            // Tabs and line breaks inside a cell become one space, so each sheet row stays one
            // line and tabs separate only cells, the form HizliSatirlariCoz reads.
            for (QString& h : s) h.replace(QRegularExpression(QStringLiteral("[\t\r\n]+")), QStringLiteral(" "));
            metin << s.join(QLatin1Char('\t'));
        }
        ListeyiEkle(metin.join(QLatin1Char('\n')));
        return true;
    }
    // Returns true even when the text yields no lines; ListeyiEkle reports unreadable lines
    // itself.
    ListeyiEkle(dosyaMetni(b));
    return true;
}

void Thizlisiparis::BarkodOkut(const QString& kod)
{
    const QString k = kod.trimmed();
    if (k.isEmpty()) return;
    TMemTable& t = Tablo();
    const QString a = kodAnahtari(k);
    const int kk = t.FieldIndex(u"KOD"), km = t.FieldIndex(u"MIKTAR");
    // Searching from the last row means the most recently added line with the same code is the one
    // counted up.
    for (int i = t.RecordCount() - 1; i >= 0; --i) {
        // Codes compare through kodAnahtari, so a scan of "AB12" matches a line whose code is
        // "ab-12", whatever that line's status.
        if (kodAnahtari(t.Cell(i, kk).toString()) != a) continue;
        const int m = t.Cell(i, km).toInt();
        // A line already at the limit is left as it is and the scan only beeps.
        if (m >= kHizliAzamiMiktar) {
            QApplication::beep();
            return;
        }
        t.SetRecNo(i);
        t.Edit();
        t.SetFieldValue(u"MIKTAR", m + 1);
        t.Post();
        // Without a stock row, stokYaz only recomputes the net amount from the new quantity.
        stokYaz(i, nullptr, QString());   // amounts follow the quantity
        Grid()->OdakSatirAyarla(i);
        OzetYaz();
        return;
    }
    THizliSatir s;
    s.Metin = k;
    // Metin keeps the whole scan, while Kod is cut to the 100 characters of the KOD column; the
    // quantity starts at 1.
    s.Kod = k.left(100);
    satirEkle(s);
    t.notifyReset();
    // Only the new row is matched; the beep tells the user at the counter that it was not found
    // outright (several candidates or none).
    Eslestir(t.RecordCount() - 1);
    Grid()->OdakSatirAyarla(t.RecordCount() - 1);
    if (Durum(t.RecordCount() - 1) != HizliDurum::Bulundu) QApplication::beep();
}

// With stok set, copies a candidate row into the line and marks it found; with nullptr, only the
// net amount is recomputed. In both cases the amount is written only for a found line.
void Thizlisiparis::stokYaz(int satir, const QVector<QVariant>* stok, const QString& eslesme)
{
    TMemTable& t = Tablo();
    auto yaz = [&](const char16_t* alan, const QVariant& v) { t.SetCell(satir, t.FieldIndex(QStringView(alan)), v); };
    // Looks a field up by name, ignoring case, in adayKolonlari_; a name the server did not send
    // gives an empty value. stok must be laid out like adayKolonlari_.
    auto al = [&](const char* ad) -> QVariant {
        for (int i = 0; i < adayKolonlari_.size(); ++i)
            if (adayKolonlari_[i].name.compare(QLatin1String(ad), Qt::CaseInsensitive) == 0) return stok->value(i);
        return {};
    };
    if (stok) {
        yaz(u"STOKNO", al("STOK_STOKNO"));
        yaz(u"BARKOD", al("BARKOD"));
        yaz(u"FINISHKOD", al("FINISHKOD"));
        yaz(u"ADI", al("ADI"));
        yaz(u"MARKA", al("MARKA"));
        yaz(u"FIYAT", al("FIYAT"));
        yaz(u"INDIRIM", al("INDIRIM"));
        yaz(u"NETFIYAT", al("NETFIYAT"));
        yaz(u"KDVDAHIL", al("KDVDAHIL"));
        yaz(u"ESLESME", eslesme);
        yaz(u"DURUMU", int(HizliDurum::Bulundu));
        // A line chosen among several keeps its button, so the choice can be changed.
        yaz(u"SECIM", adaylar_.contains(satirId(satir)) ? QStringLiteral("Değiştir") : QString());
    }
    // For example a net price of 12.5 and a quantity of 3 give Yuvarla(37.5); lines that are not
    // found keep whatever NETTUTAR they have.
    if (HizliDurum(t.Cell(satir, t.FieldIndex(u"DURUMU")).toInt()) == HizliDurum::Bulundu)
        yaz(u"NETTUTAR", Yuvarla(t.Cell(satir, t.FieldIndex(u"NETFIYAT")).toDouble()
                                 * t.Cell(satir, t.FieldIndex(u"MIKTAR")).toInt()));
}

// With tek at or above 0 only that row is matched, whatever its status; with -1 only rows still
// marked not found are sent. A row with a blank code is never sent.
void Thizlisiparis::Eslestir(int tek)
{
    TMemTable& t = Tablo();
    const int kk = t.FieldIndex(u"KOD"), kd = t.FieldIndex(u"DURUMU");
    QVector<int> satirlar;
    QStringList kodlar;
    for (int i = 0; i < t.RecordCount(); ++i) {
        if (tek >= 0 && i != tek) continue;
        if (tek < 0 && HizliDurum(t.Cell(i, kd).toInt()) != HizliDurum::Bulunamadi) continue;
        if (t.Cell(i, kk).toString().trimmed().isEmpty()) continue;
        QString kod = t.Cell(i, kk).toString();
        // Codes travel as one newline-joined text, so a line break inside a code would shift every
        // later code to the wrong line.
        kod.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        satirlar << i;
        kodlar << kod;
    }
    // Nothing to send still refreshes the summary, since callers rely on Eslestir to end with
    // OzetYaz.
    if (satirlar.isEmpty()) { OzetYaz(); return; }
    protocol::RowSet sonuc;
    if (!SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) {
            if (const protocol::RowSet* rs = p.HizliEslestir(SbKopya(*b_.sbilgi), kodlar.join(QLatin1Char('\n'))))
                sonuc = *rs;
        }))
        return;
    // The first two result columns are dropped from both the column list and each row, so
    // candidate values line up with adayKolonlari_ by index. The list is replaced on every call,
    // so candidates kept from earlier calls are read with the latest layout.
    adayKolonlari_ = sonuc.columns.mid(2);
    QHash<int, QVector<QVector<QVariant>>> bulunan;
    QHash<int, QString> tur;
    const int cs = sonuc.columnIndex(u"SATIR"), ce = sonuc.columnIndex(u"ESLESME");
    for (const auto& r : sonuc.rows) {
        // SATIR is read as the position of the code in the sent list (j below), not as the table
        // row or the line id. For example, sending "A\nB" and getting two rows with SATIR 1 gives
        // line B two candidates.
        const int n = r.value(cs).toInt();
        bulunan[n] << r.mid(2);
        // Each line's match kind is taken from the last of its result rows.
        tur[n] = r.value(ce).toString();
    }
    // Controls stay disabled while many cells are written, and the grid is refreshed once after
    // the loop.
    t.DisableControls();
    for (int j = 0; j < satirlar.size(); ++j) {
        const int i = satirlar[j], id = satirId(i);
        const auto& b = bulunan.value(j);
        // A line keeps its own error (a bad quantity) until the user mends it.
        const bool hatali = HizliDurum(t.Cell(i, kd).toInt()) == HizliDurum::Hatali
                            && t.Cell(i, t.FieldIndex(u"ADI")).toString() == QLatin1String("Geçersiz miktar");
        // Old stock data and the candidate button are cleared first, so a rematch never leaves
        // values from a stock the line no longer matches; ADI and DURUMU are rewritten by the
        // branches below.
        for (const char16_t* a : {u"STOKNO", u"BARKOD", u"FINISHKOD", u"MARKA", u"FIYAT", u"INDIRIM", u"NETFIYAT",
                                  u"KDVDAHIL", u"NETTUTAR", u"ESLESME", u"SECIM"})
            t.SetCell(i, t.FieldIndex(QStringView(a)), QVariant());
        adaylar_.remove(id);
        // The branches: one candidate fills the line unless it is held for its quantity; several
        // store the candidates and ask for a choice, even on a held line; none marks it not found
        // unless it is held, in which case it keeps its error.
        if (b.size() == 1 && !hatali) {
            stokYaz(i, &b[0], tur.value(j));
        } else if (b.size() > 1) {
            adaylar_.insert(id, b);
            t.SetCell(i, kd, int(HizliDurum::Secilecek));
            t.SetCell(i, t.FieldIndex(u"ADI"), QStringLiteral("%1 stok uyuyor, seçiniz").arg(b.size()));
            t.SetCell(i, t.FieldIndex(u"ESLESME"), tur.value(j));
            t.SetCell(i, t.FieldIndex(u"SECIM"), QStringLiteral("Seç..."));
        } else if (!hatali) {
            t.SetCell(i, kd, int(HizliDurum::Bulunamadi));
            t.SetCell(i, t.FieldIndex(u"ADI"), QStringLiteral("Bulunamadı"));
        }
    }
    t.EnableControls();
    t.notifyReset();
    OzetYaz();
}

void Thizlisiparis::AdaySec(int satir, int aday)
{
    // The candidates are copied out by line id; a row with none, or an index outside them such as
    // -1 from a cancelled choice, changes nothing.
    const auto a = adaylar_.value(satirId(satir));
    if (aday < 0 || aday >= a.size()) return;
    TMemTable& t = Tablo();
    const QString tur = t.Cell(satir, t.FieldIndex(u"ESLESME")).toString();
    // The match kind already in the row is kept; since the candidates stay in adaylar_, stokYaz
    // labels the button "Değiştir" so the choice can be made again.
    stokYaz(satir, &a[aday], tur);
    t.notifyReset();
    OzetYaz();
}

void Thizlisiparis::SatirSecimiAc(int satir)
{
    const auto a = adaylar_.value(satirId(satir));
    if (a.isEmpty()) return;
    QDialog d(this);
    d.setObjectName(QStringLiteral("hizlisecim"));
    d.setWindowTitle(QStringLiteral("Stok Seçiniz"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("\"%1\" için birden çok stok uyuyor:").arg(Tablo().Cell(satir, Tablo().FieldIndex(u"KOD")).toString())));
    auto* g = Adli("cxGridSecim", new TGridView);
    g->setFont(PikselYazi("Tahoma", 13));
    g->KolonlarTanimla({{.Alan = "BARKOD", .Baslik = "Barkod", .Tag = 2, .Genislik = 120},
                        {.Alan = "FINISHKOD", .Baslik = "Finish Kod", .Tag = 2, .Genislik = 110},
                        {.Alan = "ADI", .Baslik = "Açıklama", .Tag = 3, .Genislik = 260},
                        {.Alan = "MARKA", .Baslik = "Marka", .Tag = 1, .Genislik = 90},
                        {.Alan = "FIYAT", .Baslik = "Fiyat", .Tag = 1, .Genislik = 90},
                        {.Alan = "NETFIYAT", .Baslik = "Net Fiyat", .Tag = 1, .Genislik = 90}});
    TGorunumAyarlari ga = ListeGorunumu();
    ga.SatirYuksekligi = 28;
    g->Ayarla(ga);
    g->BaglantisizKullan();
    // Grid rows are added in candidate order, so a grid row's source index is the candidate index
    // AdaySec expects.
    for (const auto& r : a) {
        const int n = g->SatirEkle();
        for (const char* k : {"BARKOD", "FINISHKOD", "ADI", "MARKA", "FIYAT", "NETFIYAT"})
            for (int i = 0; i < adayKolonlari_.size(); ++i)
                if (adayKolonlari_[i].name == QLatin1String(k)) g->HucreYaz(n, QString::fromLatin1(k), r.value(i));
    }
    g->OdakSatirAyarla(0);
    l->addWidget(g, 1);
    auto* tuslar = new QDialogButtonBox;
    tuslar->addButton(QStringLiteral("Seç"), QDialogButtonBox::AcceptRole);
    tuslar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    l->addWidget(tuslar);
    connect(tuslar, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(tuslar, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // A double click picks the row under it, the same as the Seç button.
    connect(g, &TGridView::CiftTiklandi, &d, &QDialog::accept);
    d.resize(800, 360);
    if (ModalGoster(d) != QDialog::Accepted) return;
    // No focused row gives -1, which AdaySec ignores.
    const int secilen = g->OdakSatir() >= 0 ? g->KaynakSatir(g->OdakSatir()) : -1;
    AdaySec(satir, secilen);
}

void Thizlisiparis::hucreDegisti(int gorunumSatiri, int kolon)
{
    const int satir = Grid()->KaynakSatir(gorunumSatiri);
    if (satir < 0) return;
    const QString ad = Grid()->Kolon(kolon).Alan;
    TMemTable& t = Tablo();
    if (ad == QLatin1String("KOD")) {
        // Whitespace is trimmed and collapsed and the code cut to the column's 100 characters
        // before it is stored back.
        QString k = t.Cell(satir, t.FieldIndex(u"KOD")).toString().simplified().left(100);
        t.SetCell(satir, t.FieldIndex(u"KOD"), k);
        // An emptied code is held as Hatali and not sent to the server.
        if (k.isEmpty()) {
            t.SetCell(satir, t.FieldIndex(u"DURUMU"), int(HizliDurum::Hatali));
            t.SetCell(satir, t.FieldIndex(u"ADI"), QStringLiteral("Kod yok"));
            t.notifyReset();
            OzetYaz();
            return;
        }
        if (t.Cell(satir, t.FieldIndex(u"ADI")).toString() == QLatin1String("Kod yok"))
            t.SetCell(satir, t.FieldIndex(u"DURUMU"), int(HizliDurum::Bulunamadi));
        Eslestir(satir);
    } else if (ad == QLatin1String("MIKTAR")) {
        // A spin box within the limits wrote it: a line held for its quantity is free again.
        if (t.Cell(satir, t.FieldIndex(u"ADI")).toString() == QLatin1String("Geçersiz miktar")) {
            // Eslestir holds only lines that are Hatali with this message, so setting the status
            // first lets the row be matched again.
            t.SetCell(satir, t.FieldIndex(u"DURUMU"), int(HizliDurum::Bulunamadi));
            Eslestir(satir);
            return;
        }
        // Any other quantity change only reprices the row.
        stokYaz(satir, nullptr, QString());
        t.notifyReset();
        OzetYaz();
    }
}

void Thizlisiparis::OzetYaz()
{
    // Counts per status value, which index n directly: 0 found, 1 awaiting a choice, 2 not found,
    // 3 in error.
    int n[4] = {0, 0, 0, 0};
    TMemTable& t = Tablo();
    for (int i = 0; i < t.RecordCount(); ++i) {
        const int d = t.Cell(i, t.FieldIndex(u"DURUMU")).toInt();
        if (d >= 0 && d < 4) ++n[d];
    }
    // For example "12 satır, 9 bulundu, 2 seçim bekliyor, 1 bulunamadı"; the found count appears
    // whenever there are lines, the others only when non-zero.
    QStringList p{QStringLiteral("%1 satır").arg(t.RecordCount())};
    if (t.RecordCount() > 0) {
        p << QStringLiteral("%1 bulundu").arg(n[0]);
        if (n[1]) p << QStringLiteral("%1 seçim bekliyor").arg(n[1]);
        if (n[2]) p << QStringLiteral("%1 bulunamadı").arg(n[2]);
        if (n[3]) p << QStringLiteral("%1 hatalı").arg(n[3]);
    }
    ozet->setText(p.join(QStringLiteral(", ")));
    // The basket button is usable only while at least one line is found.
    sepeteekle->setEnabled(n[0] > 0);
    Grid()->FooterHesapla();
    Grid()->SayiKolonlariniSigdir();
}

void Thizlisiparis::SepeteEkleClick()
{
    TMemTable& t = Tablo();
    QStringList satirlar, gonderilmeyen;
    QHash<int, QString> adlar;
    QVector<StokIstegi> istekler;
    for (int i = 0; i < t.RecordCount(); ++i) {
        const QString metin = t.Cell(i, t.FieldIndex(u"METIN")).toString();
        if (Durum(i) != HizliDurum::Bulundu) {
            // Lines that are not found are not sent but are listed in the closing summary with the
            // reason shown in ADI.
            gonderilmeyen << metin + QStringLiteral(" - ") + t.Cell(i, t.FieldIndex(u"ADI")).toString();
            continue;
        }
        const int id = satirId(i);
        adlar.insert(id, metin);
        // Each found line goes as "id;stock number;quantity", for example "7;1234;3", one per text
        // line; the id lets the result name each line.
        satirlar << QStringLiteral("%1;%2;%3").arg(id).arg(t.Cell(i, t.FieldIndex(u"STOKNO")).toInt())
                        .arg(t.Cell(i, t.FieldIndex(u"MIKTAR")).toInt());
        istekler.push_back({t.Cell(i, t.FieldIndex(u"STOKNO")).toInt(), t.Cell(i, t.FieldIndex(u"MIKTAR")).toDouble(),
                            metin + QStringLiteral(" - ") + t.Cell(i, t.FieldIndex(u"ADI")).toString()});
    }
    if (satirlar.isEmpty()) {
        MesajKutusu(QStringLiteral("Sepete eklenecek satır yok !"), mtWarning, {mbOK}, mbOK);
        return;
    }
    // The user confirms stock availability first; declining sends nothing.
    if (!StokUygunlukOnayi(b_, istekler)) return;
    protocol::RowSet sonuc;
    if (!SunucudaCalistir(*b_.bagc, [&](TServerMethods1Client& p) {
            if (const protocol::RowSet* rs = p.HizliSepeteEkle(SbKopya(*b_.sbilgi), b_.sbilgi->CARINO(),
                                                               satirlar.join(QLatin1Char('\n')), b_.sbilgi->Sirano()))
                sonuc = *rs;
        }))
        return;
    // Lines that went in leave the list; what is left is what still needs the user.
    QSet<int> girenler;
    // Here SATIR carries the line id that was sent, unlike the position used by Eslestir.
    const int cs = sonuc.columnIndex(u"SATIR"), co = sonuc.columnIndex(u"SONUC");
    for (const auto& r : sonuc.rows)
        if (r.value(co).toInt() == 1) girenler.insert(r.value(cs).toInt());
    t.DisableControls();
    // Rows are deleted from the end so that deleting one does not shift the rows still to be
    // checked; their candidates go with them.
    for (int i = t.RecordCount() - 1; i >= 0; --i)
        if (girenler.contains(satirId(i))) {
            adaylar_.remove(satirId(i));
            t.SetRecNo(i);
            t.Delete();
        }
    t.EnableControls();
    t.notifyReset();
    OzetYaz();
    // The basket is read again only when the context provides a callback for it.
    if (b_.SepetGetir) b_.SepetGetir();
    TopluEklemeOzeti(sonuc, adlar, gonderilmeyen);
}

void HizliSiparisAc(AnaBaglam& b, QWidget* sahip)
{
    // The window exists only for this call, so it is gone once Goster returns.
    Thizlisiparis w(sahip, b);
    w.Goster();
}

int TopluEklemeOzeti(const protocol::RowSet& rs, const QHash<int, QString>& satirAdlari, const QStringList& gonderilmeyenler)
{
    const int cs = rs.columnIndex(u"SATIR"), co = rs.columnIndex(u"SONUC"), cn = rs.columnIndex(u"NEDEN"),
              cb = rs.columnIndex(u"BARKOD"), ca = rs.columnIndex(u"STOKADI");
    int giren = 0;
    QStringList olmayan;
    for (const auto& r : rs.rows) {
        // A row with SONUC 1 went in; every other row is listed with its NEDEN.
        if (r.value(co).toInt() == 1) { ++giren; continue; }
        QString ad = satirAdlari.value(r.value(cs).toInt());
        // Without a line text for the id (the reorder passes none), the row is named by its
        // barcode and stock name.
        if (ad.isEmpty()) ad = r.value(cb).toString() + QLatin1Char(' ') + r.value(ca).toString();
        olmayan << ad.trimmed() + QStringLiteral(" - ") + r.value(cn).toString();
    }
    // Lines never sent are added after the server's refusals and count in the total.
    olmayan << gonderilmeyenler;
    QString m = QStringLiteral("%1 satır sepete eklendi !").arg(giren);
    if (!olmayan.isEmpty()) {
        m += QStringLiteral("\n\nSepete eklenmeyen %1 satır:").arg(olmayan.size());
        // At most 20 are listed: with 25, the first 20 appear followed by "... ve 5 satır daha".
        const int n = qMin(20, int(olmayan.size()));
        for (int i = 0; i < n; ++i) m += QLatin1Char('\n') + olmayan[i];
        if (olmayan.size() > n) m += QStringLiteral("\n... ve %1 satır daha").arg(olmayan.size() - n);
    }
    // Shown as a warning when any line stayed out, otherwise as information.
    MesajKutusu(m, olmayan.isEmpty() ? mtInformation : mtWarning, {mbOK}, mbOK);
    return giren;
}

void SiparisiTekrarla(AnaBaglam& b, int idno)
{
    // A non-positive order id does nothing.
    if (idno <= 0) return;
    protocol::RowSet sonuc;
    if (!SunucudaCalistir(*b.bagc, [&](TServerMethods1Client& p) {
            if (const protocol::RowSet* rs = p.SiparisTekrarla(SbKopya(*b.sbilgi), b.sbilgi->CARINO(), idno, b.sbilgi->Sirano()))
                sonuc = *rs;
        }))
        return;
    if (b.SepetGetir) b.SepetGetir();
    // No line texts and no unsent lines: every name in the summary comes from the server's barcode
    // and stock name.
    TopluEklemeOzeti(sonuc, {}, {});
}

} // namespace mivo
