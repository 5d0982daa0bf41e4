/*
 * Builds the documents tab: a table of server documents with a type icon, an "İndir" button and a
 * progress column per row. After each list load, DosyaTuruBul turns every row's DOSYAYOL into a
 * type code. A button click asks for confirmation and then calls BelgeyiIndir, which fetches the
 * document on a background task over a cloned connection and posts percentages back to the UI
 * thread through IleriYaz. The finishing callback saves the bytes at the path MasaustuHedefi
 * checks. _indirmeyapiliyormu blocks both a second download and a list reload while it is set.
 * yuklendi_ blocks any reload once a load has succeeded.
 */
#include "dosyalar.h"
#include "controls/sayfakontrol.h"
#include "core/cagri.h"
#include "server/alimizleme.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "server/akis.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace mivo {

// Looks only at the text after the last dot. A path with no dot, or an extension not listed, gives
// 0. For example, "rapor.Pdf" becomes ".PDF" and returns 4.
int DosyaTuruBul(const QString& dosyaYol)
{
    const int nokta = dosyaYol.lastIndexOf(QLatin1Char('.'));
    if (nokta < 0) return 0;
    // Upper-cased without the locale: a Turkish desktop must not turn "i" into "İ".
    const QString uz = QString::fromLatin1(dosyaYol.mid(nokta).toLatin1().toUpper());
    if (uz == QLatin1String(".PDF")) return 4;
    if (uz == QLatin1String(".XLSX") || uz == QLatin1String(".XLS")) return 6;
    if (uz == QLatin1String(".BMP") || uz == QLatin1String(".PNG") || uz == QLatin1String(".JPG")) return 2;
    if (uz == QLatin1String(".DOC") || uz == QLatin1String(".DOCX")) return 3;
    if (uz == QLatin1String(".PPT") || uz == QLatin1String(".PPTX")) return 5;
    if (uz == QLatin1String(".MDB")) return 1;
    return 0;
}

// The checks run in order: blank name, then folder separators or a dot name, then control
// characters, then a missing desktop. Only a name that passes all of them is joined to the desktop
// folder; for example, desktop "D" and name "a.pdf" give "D/a.pdf".
QString MasaustuHedefi(const QString& masaustu, const QString& adi, QString* neden)
{
    // Writes the reason only when the caller passed a pointer, and always yields an empty path, so
    // each rejection is a single return.
    auto ret = [&](const char* m) {
        if (neden) *neden = QString::fromUtf8(m);
        return QString();
    };
    if (adi.trimmed().isEmpty()) return ret("Sunucu belgenin adını vermedi, belge kaydedilmedi.");
    if (adi.contains(QLatin1Char('/')) || adi.contains(QLatin1Char('\\')) || adi == QLatin1String(".")
        || adi == QLatin1String(".."))
        return ret("Sunucunun verdiği belge adı geçersiz, belge kaydedilmedi.");
    // Rejects characters below 0x20 and DEL (0x7f).
    for (const QChar c : adi)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return ret("Sunucunun verdiği belge adı geçersiz, belge kaydedilmedi.");
    if (masaustu.isEmpty()) return ret("Masaüstü klasörü bulunamadı.");
    return QDir(masaustu).filePath(adi);
}

namespace {
TTabloTanimi tanim()
{
    TGorunumAyarlari g = ListeGorunumu();
    g.SatirYuksekligi = 58;
    g.BaslikYuksekligi = 40;
    g.BaslikFiltre = false;
    // The type column shows the code from DosyaTuruBul as an icon. Its seven items map value i to
    // icon i, and unknown or empty values fall back to icon 0.
    TGridKolon tur{.Ad = "cxGridDBTableViewdosyalartur", .Alan = "TUR", .Baslik = "Tür", .Genislik = 79,
                   .Hizalama = Qt::AlignCenter, .Tur = HucreTuru::ResimCombo};
    tur.Ikonlar = DosyaIkonListesi();
    for (int i = 0; i < 7; ++i) tur.Ogeler.push_back({.Deger = i, .Ikon = i});
    tur.VarsayilanIkon = 0;
    tur.BosIkon = 0;
    TGridKolon dugme{.Ad = "cxGridDBTableViewdosyalarBUTTON", .Baslik = "İndir", .Genislik = 113, .Tur = HucreTuru::Dugme};
    dugme.DugmeMetni = QStringLiteral("İndir");
    // SIRANO and DOSYAYOL are hidden but stay in the rows: SIRANO finds a row for the download and
    // its progress, and DOSYAYOL feeds the type code.
    return {.gridAdi = QStringLiteral("cxgriddosyalar"),
            .kolonlar = {{.Ad = "cxGridDBTableViewdosyalarid", .Alan = "SIRANO", .Gorunur = false, .Sunulan = false},
                         tur,
                         {.Ad = "cxGridDBTableViewdosyalarfoo2", .Alan = "ACIKLAMA", .Baslik = "Dosya Açıklama",
                          .Genislik = 522, .Tur = HucreTuru::Etiket},
                         dugme,
                         {.Ad = "cxGridDBTableViewdosyalarDOSYAYOL", .Alan = "DOSYAYOL", .Gorunur = false, .Sunulan = false},
                         {.Ad = "cxGridDBTableViewdosyalarYURU", .Alan = "ILERI", .Genislik = 250, .Tur = HucreTuru::Ilerleme}},
            .gorunum = g,
            .mesgulAdi = QStringLiteral("gifdosyalar")};
}
} // namespace

TDosyalarSekmesi::TDosyalarSekmesi(AnaBaglam& b, TsTabSheet* tabdosyalar) : TTabloSekmesi(b, tanim())
{
    SekmeBagla(tabdosyalar);
    if (tabdosyalar) connect(tabdosyalar, &TsTabSheet::OnShow, this, [this] { Korumali([this] { tabdosyalarShow(); }); });
    // The column argument is ignored, so every button cell downloads its own row.
    connect(Grid(), &TGridView::DugmeTiklandi, this, [this](int satir, int) { Korumali([this, satir] { IndirDugmesi(satir); }); });
}

TDosyalarSekmesi::~TDosyalarSekmesi() = default;

void TDosyalarSekmesi::tabdosyalarShow()
{
    // No reload while a download is writing progress into the rows, and none once a load has
    // succeeded.
    if (_indirmeyapiliyormu || yuklendi_) return;
    Yukle([](TServerMethods1Client& p) { return p.DosyaListesi2(); },
          [](TMemTable& t) {
              // A column missing from the result gives -1 and its step is skipped; without
              // DOSYAYOL every row gets type 0. Every row's progress starts at 0.
              const int tur = t.FieldIndex(u"TUR"), ileri = t.FieldIndex(u"ILERI"), yol = t.FieldIndex(u"DOSYAYOL");
              for (int r = 0; r < t.RecordCount(); ++r) {
                  if (tur >= 0) t.SetCell(r, tur, DosyaTuruBul(yol >= 0 ? t.Cell(r, yol).toString() : QString()));
                  if (ileri >= 0) t.SetCell(r, ileri, 0);
              }
          });
}

void TDosyalarSekmesi::YuklemeSonrasi(bool hata)
{
    // An empty list also leaves yuklendi_ false, so the next show asks the server again.
    if (!hata && SatirlarGeldi()) yuklendi_ = true;   // a broken call loads again at the next show
}

void TDosyalarSekmesi::IndirDugmesi(int satir)
{
    // Ignores clicks during a download and row indices outside the grid.
    if (_indirmeyapiliyormu || satir < 0 || satir >= Grid()->SatirSayisi()) return;
    const int sirano = Grid()->Deger(satir, QStringLiteral("SIRANO")).toInt();
    const QString aciklama = Grid()->Deger(satir, QStringLiteral("ACIKLAMA")).toString();
    if (MesajKutusu(QStringLiteral("Belge: ") + aciklama + QStringLiteral("\r\nİndirmek İstiyor musunuz ?"),
                    mtConfirmation, {mbYes, mbNo}, mbYes)
        == mrYes)
        BelgeyiIndir(sirano);
}

// Writes into the first row with this SIRANO and signals only then; when no row matches, nothing
// is written or emitted.
void TDosyalarSekmesi::IleriYaz(int sirano, int yuzde)
{
    TMemTable& t = Tablo();
    const int no = t.FieldIndex(u"SIRANO"), ileri = t.FieldIndex(u"ILERI");
    if (no < 0 || ileri < 0) return;
    for (int r = 0; r < t.RecordCount(); ++r)
        if (t.Cell(r, no).toInt() == sirano) {
            t.SetCell(r, ileri, yuzde);
            emit Ilerledi(sirano, yuzde);
            return;
        }
}

void TDosyalarSekmesi::BelgeyiIndir(int sirano)
{
    if (_indirmeyapiliyormu) return;
    // Set before the task starts, so a second click or tab show in the meantime is refused.
    _indirmeyapiliyormu = true;
    IleriYaz(sirano, 0);
    struct Sonuc {
        QByteArray veri;
        QString adi, hata;
        bool tam = false;
    };
    // The worker fills the result and the finishing callback reads it; shared ownership keeps it
    // alive across both threads.
    auto s = std::make_shared<Sonuc>();
    // Queued progress updates check this pointer and are dropped if the tab is gone by the time
    // they run.
    QPointer<TDosyalarSekmesi> ben(this);
    // The worker holds its own copy of the cloned connection, so the connection lives as long as
    // the worker does.
    std::shared_ptr<TSQLConnection> bagc(b_.bagc->CloneConnection().release());
    const bool baslamadi = !indirme_.Baslat(
        [] {},
        [s, sirano, bagc, ben](const std::atomic<bool>&) {
            try {
                int son = 0;   // the bar starts at 0 (set above): a row is told only of a step forward
                auto bildir = [&](int y) {
                    // Repeated percentages are not posted: two callbacks that both yield 99 post
                    // only one update.
                    if (y == son) return;
                    son = y;
                    QMetaObject::invokeMethod(
                        ben, [ben, sirano, y] { if (ben) ben->IleriYaz(sirano, y); }, Qt::QueuedConnection);
                };
                // The bar follows the bytes as they arrive; 100 only once the document is whole.
                const AlimIzleme izle([&](qint64 alinan, qint64 toplam) { bildir(qMin(99, IlerlemeYuzdesi(alinan, toplam))); });
                const bool acildi = KlondaCalistir(*bagc, [&](TServerMethods1Client& p) {
                    qint64 boy = 0;
                    // The call also fills the size and the server's file name. AkisOku reports
                    // whether the whole document was read.
                    TStream* akis = p.BelgeIndir(sirano, boy, s->adi);
                    s->tam = AkisOku(akis, boy, s->veri);
                    if (s->tam) bildir(100);
                }, 0);
                // KlondaCalistir returns false when the connection could not be opened; that case
                // gets this fixed message.
                if (!acildi) s->hata = QStringLiteral("Hata: EBaglantiHatasi: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");
            } catch (const std::exception& e) {
                s->hata = QStringLiteral("Hata: ") + HataMetni(e);
            }
            // Failures travel in s->hata, so the finishing callback ignores its bool argument.
            return Yukleme::Tamam;
        },
        [this, s](bool) {
            bool kaydedildi = false;
            QString hata = s->hata;
            // Saves only when there is no error and the read was complete. An incomplete read with
            // no error text shows no message and reports IndirmeBitti(false).
            if (hata.isEmpty() && s->tam) {
                try {
                    QString neden;
                    const QString yol = MasaustuHedefi(MasaustuKlasoru(), s->adi, &neden);
                    if (yol.isEmpty()) hata = QStringLiteral("Hata: ") + neden;
                    else {
                        // QSaveFile writes to a temporary file and replaces the target only on
                        // commit. A failed write leaves no partial document, and a file with the
                        // same name is replaced.
                        QSaveFile f(yol);
                        // A short write counts as a failure, just like a failed open or commit.
                        if (!f.open(QIODevice::WriteOnly) || f.write(s->veri) != s->veri.size() || !f.commit())
                            hata = QStringLiteral("Hata: EFCreateError: ") + yol + QStringLiteral(" yazılamadı: ") + f.errorString();
                        else kaydedildi = true;
                        if (kaydedildi) {
                            QApplication::beep();
                            // No program opened it: at least say where it is.
                            if (!MasaustundeAc(QUrl::fromLocalFile(yol)))
                                MesajKutusu(QStringLiteral("Dosya kaydedildi: ") + QDir::toNativeSeparators(yol), mtInformation,
                                            {mbOK}, mbOK);
                        }
                    }
                } catch (const std::exception& e) {
                    hata = QStringLiteral("Hata: ") + HataMetni(e);
                }
            }
            // Cleared on every finishing path before the message and the signal, so IndirmeBitti
            // handlers already see IndirmeYapiliyor() as false.
            _indirmeyapiliyormu = false;
            if (!hata.isEmpty()) MesajKutusu(hata, mtError, {mbOK}, mbOK);
            emit IndirmeBitti(kaydedildi);
        });
    // When the task could not start, the flag set above is cleared so the next click can try
    // again.
    if (baslamadi) _indirmeyapiliyormu = false;
}

} // namespace mivo
