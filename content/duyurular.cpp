#include "duyurular.h"
#include "icerik.h"
#include "controls/grid.h"
#include "controls/mesgul.h"
#include "controls/sayfakontrol.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <optional>

namespace mivo {

namespace {

const QString kResim = QStringLiteral("cxGridduyuruBandedDuyuruduyuru");
const QString kBaslik = QStringLiteral("cxGridduyuruBandedDuyurubaslik");
const QString kArama = QStringLiteral("cxGridduyuruBandedDuyuruarama");

struct DuyuruSatiri {
    QByteArray resim;
    QString baslik, arama;
};

// An announcement the dealer wrote as text only (the console accepts one): its text drawn as its picture,
// so the row shows it instead of an empty block.
QByteArray metinResmi(const QString& metin)
{
    QImage img(605, 405, QImage::Format_RGB32);
    img.fill(QColor(237, 245, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(30, 60, 120));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    QFont f = PikselYazi("Tahoma", 24, true);
    const QRect alan = img.rect().adjusted(30, 30, -30, -30);
    // As large as fits, down to 12 pixels.
    for (int px = 28; px >= 12; px -= 2) {
        f.setPixelSize(px);
        if (QFontMetrics(f).boundingRect(alan, Qt::AlignCenter | Qt::TextWordWrap, metin).height() <= alan.height()) break;
    }
    p.setFont(f);
    p.drawText(alan, Qt::AlignCenter | Qt::TextWordWrap, metin);
    p.end();
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    img.save(&tampon, "PNG");
    return b;
}

} // namespace

TDuyuruSekmesi::TDuyuruSekmesi(AnaBaglam& b, TsTabSheet* sekme, QWidget* parent) : QWidget(parent), b_(b)
{
    setObjectName(QStringLiteral("duyurular"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    cxGridduyuru = Adli("cxGridduyuru", new TGridView);
    cxGridduyuru->setFont(PikselYazi("Arial", 11));
    cxGridduyuru->BaglantisizKullan();
    // One announcement a row: its picture only, the caption and search text hidden behind it.
    cxGridduyuru->KolonlarTanimla({
        {.Ad = kResim, .Genislik = 605, .Tur = HucreTuru::Resim},
        {.Ad = kBaslik, .Gorunur = false, .Sunulan = false},
        {.Ad = kArama, .Gorunur = false, .Sunulan = false},
    });
    // A still picture board: no header, search, sorting or column changes; scrolled by the pixel.
    cxGridduyuru->Ayarla({.SaltOkunur = true, .ArttirimliArama = false, .SatirYuksekligi = 405, .BaslikGoster = false,
                          .BaslikFiltre = false, .KolonOzellestirme = false, .KullaniciSiralama = false,
                          .KolonBoyutlama = false, .KolonTasima = false, .OdakCercevesi = false,
                          .PikselKaydirma = true});
    l->addWidget(cxGridduyuru);

    gifduyuru = Adli("gifduyuru", new TMesgulGosterge);

    connect(cxGridduyuru, &TGridView::CiftTiklandi, this, [this] { Korumali([this] { cxGridduyuruBandedDuyuruDblClick(); }); });
    if (sekme) connect(sekme, &TsTabSheet::OnShow, this, [this] { Korumali([this] { sTabSheetduyuruShow(); }); });
}

TDuyuruSekmesi::~TDuyuruSekmesi()
{
    // The indicator may sit in the main window's tool bar; it goes with this tab.
    delete gifduyuru.data();
}

void TDuyuruSekmesi::sTabSheetduyuruShow()
{
    // The worker only reads and decodes; the rows change on the UI thread inside the batch update,
    // and a list that fails to decode leaves the previous rows.
    auto gelen = std::make_shared<std::optional<QVector<DuyuruSatiri>>>();
    const std::shared_ptr<const TSQLConnection> sablon(b_.bagc->CloneConnection().release());
    gorev_.Baslat(
        [this] {
            if (gifduyuru) gifduyuru->Baslat();
            cxGridduyuru->setEnabled(false);
            cxGridduyuru->BeginUpdate();
        },
        [gelen, sablon](const std::atomic<bool>&) {
            QVector<DuyuruSatiri> satirlar;
            const bool acildi = KlondaCalistir(*sablon, [&](TServerMethods1Client& p) {
                const TAcilisEkranlar* liste = p.AcilisEkranlarVer();
                if (!liste) return;
                for (const auto& e : *liste) {
                    if (!e) continue;
                    DuyuruSatiri s;
                    if (!e->Resim().isEmpty()) s.resim = HexCoz(e->Resim());
                    s.baslik = e->Baslik();
                    if (s.resim.isEmpty() && !s.baslik.trimmed().isEmpty()) s.resim = metinResmi(s.baslik.trimmed());
                    s.arama = e->Arama();
                    satirlar << s;
                }
            }, 0);
            if (!acildi) return Yukleme::Hata;
            *gelen = std::move(satirlar);
            return Yukleme::Tamam;
        },
        [this, gelen](bool hata) {
            if (*gelen) {
                while (cxGridduyuru->SatirSayisi() > 0) cxGridduyuru->SatirSil(0);
                for (const DuyuruSatiri& s : **gelen) {
                    const int r = cxGridduyuru->SatirEkle();
                    if (!s.resim.isEmpty()) cxGridduyuru->HucreYaz(r, kResim, s.resim);
                    cxGridduyuru->HucreYaz(r, kArama, s.arama);
                    cxGridduyuru->HucreYaz(r, kBaslik, s.baslik);
                }
            }
            cxGridduyuru->EndUpdate();
            cxGridduyuru->setEnabled(true);
            if (gifduyuru) gifduyuru->Durdur();
            if (hata) MesajKutusu(QString::fromUtf8(kBaglantiHatasi), mtError, {mbOK}, mbOK);
        });
}

void TDuyuruSekmesi::cxGridduyuruBandedDuyuruDblClick()
{
    if (cxGridduyuru->OdakSatir() < 0) return;
    const QString arama = cxGridduyuru->OdakDeger(kArama).toString();
    if (EylemTuru(arama) == DuyuruEylemi::Yok) return;
    if (EylemCalistir) EylemCalistir(arama);
}

} // namespace mivo
