// The console's Aktarım and Sürüm: a dealer's file checked then imported; the published setup program and version.
#include "dealer/import/aktarim.h"
#include "dealer/admin/hesaplar.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/veritabani.h"
#include "dealer/store/satirlar.h"
#include "dealer/admin/siparis_disari.h"
#include "dealer/admin/surum.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cmath>
#include <memory>

namespace dealer::konsol {

namespace {

// Returns the Turkish heading for an import type key, or nullptr for an unknown key; callers then
// show the escaped key itself.
const char* turAdi(const QString& t)
{
    static const QHash<QString, const char*> adlar = {
        {QStringLiteral("reps"), "Temsilciler"},          {QStringLiteral("customers"), "Cariler"},
        {QStringLiteral("stocks"), "Stoklar"},            {QStringLiteral("movements"), "Cari hareketler"},
        {QStringLiteral("invoice-lines"), "Fatura satırları"}, {QStringLiteral("collection-lines"), "Tahsilat satırları"},
        {QStringLiteral("order-states"), "Sipariş durumları"}, {QStringLiteral("delivery-kinds"), "Teslim şekilleri"},
        {QStringLiteral("carriers"), "Kargo firmaları"},
    };
    return adlar.value(t, nullptr);
}

// Builds the upload form. Its only button is the dry run, so a file is always checked before the
// separate Uygula form can apply it. secili preselects the type after a result.
QString aktarimFormu(const Istek& i, const QString& secili = {})
{
    // In the chained arg, %1 receives the token field and %2 receives the upload address.
    QString s = QStringLiteral("<form method=\"post\" action=\"%2\" enctype=\"multipart/form-data\" class=\"kutu\">%1"
                               "<label>Tür<select name=\"tur\">")
                    .arg(belirtecAlani(i), yuklemeAdresi(i, QStringLiteral("/aktarim")));
    for (const QString& t : aktarimTurleri()) {
        const char* ad = turAdi(t);
        s += QStringLiteral("<option value=\"%1\"%3>%2</option>")
                 .arg(k(t), ad ? QString::fromUtf8(ad) : k(t), t == secili ? QStringLiteral(" selected") : QString());
    }
    s += QStringLiteral("</select></label><label>Dosya (CSV veya .xlsx)<input type=\"file\" name=\"dosya\"></label>"
                        "<label><span><input type=\"checkbox\" name=\"pasif\" value=\"1\"> Dosyada olmayan stoklar pasif olsun</span></label>"
                        "<button type=\"submit\" name=\"deneme\" value=\"1\">Dene (hiçbir şey değişmez)</button></form>");
    return s;
}

// The names a file changes, old beside new: a name read in the wrong encoding shows before it is written.
QString adDegisimleri(const AktarimSonucu& r)
{
    // Returns nothing when no name changed, so the page shows no empty table.
    if (r.adDegisenler.isEmpty()) return {};
    QString g = QStringLiteral("<h2>Değişen adlar (%1)</h2><table><tr><th>Satır</th><th>Kod</th><th>Şimdiki ad</th><th>Yeni ad</th></tr>")
                    .arg(r.adDegisen);
    for (const AdDegisimi& d : r.adDegisenler)
        g += QStringLiteral("<tr><td class=\"s\">%1</td><td>%2</td><td>%3</td><td>%4</td></tr>").arg(d.satir).arg(k(d.anahtar), k(d.eski), k(d.yeni));
    g += QStringLiteral("</table>");
    // The list can be shorter than the count. For example, with adDegisen 120 and 100 listed rows,
    // the page adds "… ve 20 ad daha".
    if (r.adDegisen > r.adDegisenler.size())
        g += QStringLiteral("<p>… ve %1 ad daha.</p>").arg(r.adDegisen - r.adDegisenler.size());
    return g;
}

Yanit aktarim(const Istek& i)
{
    return html(i, QStringLiteral("Aktarım"),
                QStringLiteral("<p>Önce dosya denenir: sayılar ve sorunlar satır numaralarıyla gösterilir; ardından uygulanabilir.</p>")
                    + aktarimFormu(i));
}

// Handles both steps. The first post is a dry run: the upload is stored under a random name,
// checked, and kept only if the check succeeds. The second post carries that name back with
// uygula=1 and applies the stored file.
Yanit aktarimYap(const Istek& i)
{
    const QString tur = i.form.value(QStringLiteral("tur"));
    // An unknown type is refused before the upload folder is touched.
    if (!aktarimTurleri().contains(tur)) hata(QStringLiteral("Geçersiz aktarım türü."));
    const bool uygula = i.form.value(QStringLiteral("uygula")) == QLatin1String("1");
    const bool pasif = i.form.value(QStringLiteral("pasif")) == QLatin1String("1");
    // The dry run's file is kept under a name the form carries back, so "Uygula" applies exactly what was checked.
    const QString klasor = yuklemeKlasoru(i.ayar->vt);
    // Dry runs never applied are not kept beyond a day.
    for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files))
        if (f.lastModified().secsTo(QDateTime::currentDateTime()) > 86400) QFile::remove(f.filePath());
    QString ad, yol;
    if (uygula) {
        ad = i.form.value(QStringLiteral("dosyaadi"));
        // The name must look exactly like one made below, 32 hex characters plus .csv or .xlsx, so
        // a posted name cannot reach any other path.
        static const QRegularExpression duz(QStringLiteral("^[0-9a-f]{32}\\.(csv|xlsx)$"));
        if (!duz.match(ad).hasMatch()) hata(QStringLiteral("Denenen dosya bulunamadı; yeniden yükleyin."));
        yol = QDir(klasor).filePath(ad);
        // The stored file may already be gone, removed by the daily sweep or by an earlier apply
        // (see below), so applying twice asks for a new upload.
        if (!QFileInfo::exists(yol)) hata(QStringLiteral("Denenen dosya bulunamadı; yeniden yükleyin."));
    } else {
        const YuklenenDosya d = i.dosyalar.value(QStringLiteral("dosya"));
        // A missing file field yields an empty YuklenenDosya, so it is caught here as well.
        if (d.boy() == 0) hata(QStringLiteral("Dosya seçilmedi veya boş."));
        QByteArray bas = d.veri.left(4);
        // A spooled upload's position is at its end after writing, so it is rewound before its
        // first four bytes are read.
        if (d.dosya && d.dosya->seek(0)) bas = d.dosya->read(4);
        // The file counts as xlsx if its name ends in .xlsx or if it starts with the ZIP
        // local-header signature.
        const bool xlsx = d.ad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) || bas.startsWith("PK\x03\x04");
        QByteArray r(16, 0);
        for (char& c : r) c = char(QRandomGenerator::system()->bounded(256));
        // Sixteen random bytes give the 32 hex characters the apply step expects.
        ad = QString::fromLatin1(r.toHex()) + (xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
        yol = QDir(klasor).filePath(ad);
        bool tamam = false;
        if (d.dosya) {
            // A large upload is already in the folder: it only takes the name the form carries back.
            tamam = d.dosya->flush() && d.dosya->rename(yol);
            if (tamam) d.dosya->setAutoRemove(false);
        } else {
            QSaveFile f(yol);
            // A small upload is written through QSaveFile with owner-only permissions; commit
            // fails if any earlier step did.
            tamam = f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                    && f.write(d.veri) == d.veri.size() && f.commit();
        }
        if (!tamam) hata(QStringLiteral("Dosya geçici olarak kaydedilemedi."), 500);
    }
    AktarimSecenekleri s;
    s.deneme = !uygula;
    s.eksikleriPasif = pasif;
    const AktarimSonucu r = dosyaAktar(i.ayar->vt, tur, yol, s);
    // After an apply, the file is removed whether or not the import succeeded, so a failed apply
    // needs a new upload.
    if (uygula) QFile::remove(yol);
    const char* turA = turAdi(tur);
    // The first arg fills %1 (class), %2 (step) and %3 (type); the later single args fill %4 to %8
    // in order. For example, a dry run of stocks gives "Deneme · Stoklar: 10 satır; yeni 2,
    // değişen 3, aynı 5".
    QString g = QStringLiteral("<div class=\"%1\">%2 · %3: %4 satır; yeni %5, değişen %6, aynı %7%8.</div>")
                    .arg(r.basarili ? QStringLiteral("bilgi") : QStringLiteral("hata"),
                         uygula ? QStringLiteral("Uygulandı") : QStringLiteral("Deneme"), turA ? QString::fromUtf8(turA) : k(tur))
                    .arg(r.satirlar)
                    .arg(r.yeni)
                    .arg(r.degisen)
                    .arg(r.ayni)
                    .arg(pasif ? QStringLiteral(", pasif %1").arg(r.pasif) : QString());
    if (!r.hata.isEmpty()) g += QStringLiteral("<div class=\"hata\">%1</div>").arg(k(r.hata));
    if (!r.bilinmeyenKolonlar.isEmpty())
        g += QStringLiteral("<p>Tanınmayan kolonlar (atlandı): %1</p>").arg(k(r.bilinmeyenKolonlar.join(QStringLiteral(", "))));
    if (!r.sorunlar.isEmpty()) {
        g += QStringLiteral("<h2>Sorunlar (%1)</h2><table><tr><th>Satır</th><th>Kolon</th><th>Sorun</th></tr>").arg(r.sorunlar.size());
        // The heading counts every problem, but only the first 500 are listed as rows.
        for (const AktarimSorunu& p : r.sorunlar.mid(0, 500))
            g += QStringLiteral("<tr><td class=\"s\">%1</td><td>%2</td><td>%3</td></tr>").arg(p.satir).arg(k(p.kolon), k(p.metin));
        g += QStringLiteral("</table>");
    }
    // Only a successful dry run keeps its file and offers Uygula, with the type, file name and
    // pasif choice in hidden fields; a failed dry run deletes its file at once.
    if (!uygula && r.basarili) {
        g += adDegisimleri(r);
        g += QStringLiteral("<form method=\"post\" action=\"/aktarim\" class=\"kutu\">%1<input type=\"hidden\" name=\"tur\" value=\"%2\">"
                            "<input type=\"hidden\" name=\"dosyaadi\" value=\"%3\"><input type=\"hidden\" name=\"pasif\" value=\"%4\">"
                            "<input type=\"hidden\" name=\"uygula\" value=\"1\"><button type=\"submit\">Uygula</button></form>")
                 .arg(belirtecAlani(i), k(tur), k(ad), pasif ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (!uygula) {
        QFile::remove(yol);
    }
    // Only a successful apply is written to the log.
    if (uygula && r.basarili)
        kayitYaz(vt(i), i, QStringLiteral("Aktarım"),
                 QStringLiteral("%1: yeni %2, değişen %3, aynı %4").arg(turA ? QString::fromUtf8(turA) : tur).arg(r.yeni).arg(r.degisen).arg(r.ayni));
    Yanit y = html(i, QStringLiteral("Aktarım"), g + aktarimFormu(i, tur));
    // A failed import still shows the full result page, under status 400.
    if (!r.basarili) y.kod = 400;
    return y;
}

// ---------- Sürüm ----------

Yanit surum(const Istek& i)
{
    Veritabani& db = vt(i);
    const int v = beklenenVersiyon(db);
    const QString klasor = i.ayar->dosyaKlasoru;
    const bool var = kurulumYayinda(klasor);
    QString g = QStringLiteral("<div class=\"kutu\"><table style=\"width:auto\"><tr><th>Beklenen sürüm</th><td>%1</td></tr>"
                               "<tr><th>Kurulum programı</th><td>%2</td></tr></table></div>")
                    .arg(v > 0 ? QString::number(v) : QStringLiteral("belirlenmedi (her hesabın kendi sürümü)"),
                         var ? QStringLiteral("%1 yayında (%2 kB)")
                                   .arg(k(kurulumAdi()), sayiMetni(std::ceil(QFileInfo(QDir(klasor).filePath(kurulumAdi())).size() / 1024.0)))
                             : QStringLiteral("yayında değil (%1 klasörüne %2 koyun)")
                                   .arg(klasor.isEmpty() ? QStringLiteral("--files") : k(klasor), k(kurulumAdi())));
    // Only administrators see the form; other staff get a note instead.
    if (i.oturum.yonetici())
        g += QStringLiteral("<form method=\"post\" action=\"/surum\" class=\"kutu\">%1<label>Müşterilerin çalıştırması gereken sürüm "
                            "(0: kaldır)<input name=\"surum\" value=\"%2\" size=\"5\"></label><button type=\"submit\">Yayınla</button></form>")
                 .arg(belirtecAlani(i))
                 .arg(v);
    else
        g += QStringLiteral("<p>Sürümü yalnızca yönetici yayınlayabilir.</p>");
    return html(i, QStringLiteral("Sürüm"), g);
}

Yanit surumYayinla(const Istek& i)
{
    bool ok = false;
    const int v = i.form.value(QStringLiteral("surum")).trimmed().toInt(&ok);
    // Anything that is not a whole number, or is negative, is refused; 0 removes the required
    // version.
    if (!ok || v < 0) hata(QStringLiteral("Sürüm bir sayı olmalı."));
    // A positive version is refused while the setup program is not published.
    if (v > 0 && !kurulumYayinda(i.ayar->dosyaKlasoru))
        hata(QStringLiteral("Kurulum programı yayında değil: önce %1 dosyasını yayın klasörüne koyun; yoksa hiçbir müşteri giriş yapamaz.")
                 .arg(kurulumAdi()));
    Veritabani& db = vt(i);
    versiyonAyarla(db, v);
    kayitYaz(db, i, QStringLiteral("Sürüm"), QString::number(v));
    // The redirect sends the browser back to /surum with a GET, and the message is shown there
    // once.
    return Yanit::yonlendir(QStringLiteral("/surum"), QStringLiteral("Sürüm kaydedildi."));
}

} // namespace

QList<Rota> aktarimSayfalari()
{
    // The GET pages and POST actions share their paths; the trailing true marks publishing a
    // version as administrator-only.
    return {
        {"GET", QStringLiteral("/aktarim"), aktarim},
        {"POST", QStringLiteral("/aktarim"), aktarimYap},
        {"GET", QStringLiteral("/surum"), surum},
        {"POST", QStringLiteral("/surum"), surumYayinla, true},
    };
}

} // namespace dealer::konsol
