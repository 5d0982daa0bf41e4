// The console's page frame and what its pages share; the pages are in konsol_*.cpp by section,
// their addresses below.
#include "dealer/import/aktarim.h"
#include "dealer/admin/hesaplar.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/store/siparis_durum.h"
#include "dealer/store/satirlar.h"
#include "dealer/admin/siparis_disari.h"
#include "dealer/admin/surum.h"

#include <QBuffer>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <cmath>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

namespace dealer::konsol {

// HTML-escapes text for element content and for quoted attribute values.
QString k(const QString& s) { return s.toHtmlEscaped(); }

// Only the first 10 characters are parsed as yyyy-MM-dd and rewritten as dd.MM.yyyy. A value that
// does not parse is shown escaped as it was stored.
QString tarihMetni(const QString& tarih, const QString& saat)
{
    const QDate d = QDate::fromString(tarih.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return k(tarih);
    QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
    // With no separate time, a timestamp of at least 16 characters supplies hh:mm from positions
    // 11 to 15, so "yyyy-MM-dd hh:mm:ss" becomes "dd.MM.yyyy hh:mm". A given time is cut to its
    // first five characters.
    const QString sa = saat.isEmpty() && tarih.size() >= 16 ? tarih.mid(11, 5) : saat.left(5);
    if (!sa.isEmpty()) s += QLatin1Char(' ') + sa;
    return s;
}

// The escaped session token, placed as a hidden field in each POST form built in these files.
QString belirtecAlani(const Istek& i)
{
    return QStringLiteral("<input type=\"hidden\" name=\"belirtec\" value=\"%1\">").arg(k(i.oturum.belirtec));
}

// Upload addresses carry the token in the query string instead, and the whole address is escaped
// for use in an attribute.
QString yuklemeAdresi(const Istek& i, const QString& yol)
{
    return k(yol + QStringLiteral("?belirtec=") + i.oturum.belirtec);
}

// With PostgreSQL, uploads go under the generic writable data folder; with a file database, they
// go next to the database file named by vt.adres.
QString yuklemeKlasoru(const VeritabaniAyari& vt)
{
    QString taban = vt.postgres() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/mivo-server")
                                  : QFileInfo(vt.adres).absolutePath();
    const QString klasor = taban + QStringLiteral("/konsol-aktarim");
    // mkpath also succeeds when the folder exists, so this runs on every call; the permissions are
    // then limited to the owner.
    QDir().mkpath(klasor);
    QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return klasor;
}

// Each thread keeps its own connection, opened on first use and reopened when the configured
// database address changes. A returned reference lasts until such a reopen on the same thread.
Veritabani& vt(const Istek& i)
{
    thread_local std::unique_ptr<Veritabani> db;
    thread_local QString adres;
    if (!db || adres != i.ayar->vt.adres) {
        // The old connection is closed before the new one is opened.
        db.reset();
        db = std::make_unique<Veritabani>(i.ayar->vt);
        adres = i.ayar->vt.adres;
    }
    return *db;
}

// Appends one audit row with the current time, the signed-in user and the client address. The
// detail is cut to 2000 characters.
void kayitYaz(Veritabani& db, const Istek& i, const QString& islem, const QString& ayrinti)
{
    db.calistir(QStringLiteral("INSERT INTO konsol_kayit (tarih, personel, adres, islem, ayrinti) VALUES (?, ?, ?, ?, ?)"),
                {simdi(), i.oturum.kullanici, i.adres, islem, ayrinti.left(2000)});
}

namespace {

// The whole stylesheet, inlined into the head of every page.
const char* const kStil =
    "body{font-family:'DejaVu Sans',Tahoma,Arial,sans-serif;font-size:14px;margin:0;color:#222;background:#f4f5f7}"
    "header{background:#2b3a55;color:#fff;padding:0 16px;display:flex;align-items:center;gap:4px;height:44px}"
    "header b{margin-right:18px;font-size:16px}header a{color:#dfe6f3;text-decoration:none;padding:12px 9px}"
    "header a.secili{background:#f4f5f7;color:#2b3a55;font-weight:bold}header .sag{margin-left:auto;display:flex;gap:8px;align-items:center}"
    "header button{background:none;border:1px solid #8fa0bf;color:#fff;padding:3px 10px;cursor:pointer}"
    "main{padding:14px 20px;max-width:1300px}h1{font-size:20px;margin:4px 0 12px}h2{font-size:16px;margin:18px 0 8px}"
    "table{border-collapse:collapse;background:#fff;width:100%}th,td{border:1px solid #d5d9e0;padding:4px 7px;text-align:left;vertical-align:top}"
    "th{background:#e8ebf0;font-weight:bold}td.s{text-align:right;white-space:nowrap}tr.okunmadi td{font-weight:bold}"
    "form.satir{display:inline}input,select,textarea,button{font:inherit}button{padding:3px 10px}"
    ".suz{background:#fff;border:1px solid #d5d9e0;padding:8px;margin-bottom:10px;display:flex;gap:10px;flex-wrap:wrap;align-items:end}"
    ".suz label,.kutu label{display:flex;flex-direction:column;font-size:12px;color:#555}"
    ".kutu{background:#fff;border:1px solid #d5d9e0;padding:10px;margin-bottom:12px}"
    ".kutu label{margin:0 14px 6px 0;display:inline-flex;vertical-align:top}.hata{background:#fde2e1;border:1px solid #d9534f;padding:8px;margin-bottom:10px}"
    ".bilgi{background:#e1f3e4;border:1px solid #5cb85c;padding:8px;margin-bottom:10px}"
    ".mesaj{white-space:pre-wrap}.giris{background:#fff;border:1px solid #d5d9e0;padding:20px;width:300px;margin:60px auto}"
    ".giris label{display:flex;flex-direction:column;margin-bottom:10px}"
    ".kayan{background:#000;color:#ffd200;padding:6px 10px;white-space:nowrap;overflow:hidden;font-weight:bold}"
    ".toplam td{font-weight:bold}img.kucuk{max-width:160px;max-height:60px}";

// One header tab. yonetici marks a tab that is shown only when the session is yonetici.
struct Bolum {
    const char* yol;
    const char* ad;
    bool yonetici;
};
// Tabs appear in the header in this order.
const Bolum kBolumler[] = {
    {"/siparisler", "Siparişler", false}, {"/talepler", "Talepler", false}, {"/mesajlar", "Mesajlar", false},
    {"/hesaplar", "Hesaplar", false},     {"/vadeler", "Vadeler", false},   {"/icerik", "İçerik", false},
    {"/bayi", "Sipariş Formu", false},    {"/aktarim", "Aktarım", false},
    {"/surum", "Sürüm", false},           {"/personel", "Personel", true},  {"/kayitlar", "Kayıtlar", false},
};

} // namespace

// Builds the complete page. The tabs and the sign-out form appear only when a user is signed in.
// govde is inserted unescaped, so callers must escape what they put in it.
QByteArray sayfa(const Istek& i, const QString& baslik, const QString& govde)
{
    QString s = QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
                               "<meta name=\"viewport\" content=\"width=device-width\"><title>%1 · MİVO Konsol</title><style>%2</style></head><body>\n")
                    .arg(k(baslik), QLatin1String(kStil));
    s += QStringLiteral("<header><b>MİVO Konsol</b>");
    if (!i.oturum.kullanici.isEmpty()) {
        for (const Bolum& b : kBolumler) {
            if (b.yonetici && !i.oturum.yonetici()) continue;
            // The single-order page /siparis also highlights the Siparişler tab.
            const bool secili = i.yol == QLatin1String(b.yol) || (i.yol == QLatin1String("/siparis") && b.yol == QLatin1String("/siparisler"));
            s += QStringLiteral("<a href=\"%1\"%2>%3</a>").arg(QLatin1String(b.yol), secili ? QStringLiteral(" class=\"secili\"") : QString(),
                                                               QString::fromUtf8(b.ad));
        }
        s += QStringLiteral("<span class=\"sag\">%1 <form method=\"post\" action=\"/cikis\" class=\"satir\">%2"
                            "<button type=\"submit\">Çıkış</button></form></span>")
                 .arg(k(i.oturum.kullanici), belirtecAlani(i));
    }
    s += QStringLiteral("</header>\n<main>");
    // The session's message is escaped and shown in a box above the body.
    if (!i.oturum.mesaj.isEmpty()) s += QStringLiteral("<div class=\"bilgi\">%1</div>").arg(k(i.oturum.mesaj));
    s += govde + QStringLiteral("</main></body></html>\n");
    return s.toUtf8();
}

// Works like sayfa, with the escaped title repeated as an h1 at the top of the body.
Yanit html(const Istek& i, const QString& baslik, const QString& govde)
{
    Yanit y;
    y.govde = sayfa(i, baslik, QStringLiteral("<h1>%1</h1>").arg(k(baslik)) + govde);
    return y;
}

// Throws, so code after a failed check never runs; the message and status code travel in
// KonsolHatasi.
[[noreturn]] void hata(const QString& metin, int kod) { throw KonsolHatasi{metin, kod}; }

// Reads a named value through i.deger and trims it. It throws "Geçersiz numara." unless the whole
// text parses as an integer.
qint64 tamSayi(const Istek& i, const char* ad)
{
    bool ok = false;
    const qint64 n = i.deger(QLatin1String(ad)).trimmed().toLongLong(&ok);
    if (!ok) hata(QStringLiteral("Geçersiz numara."));
    return n;
}

QString tutar(double x) { return fiyatMetni(x, QStringLiteral("TL")); }

// Formats a number with turkceTutarEkle and drops a trailing ",00", so 12 shows as "12" while a
// value with a fraction keeps its decimals.
QString sayiMetni(double x)
{
    std::string s;
    turkceTutarEkle(s, x);
    QString r = QString::fromStdString(s);
    if (r.endsWith(QLatin1String(",00"))) r.chop(3);
    return r;
}

namespace {
// The valid order states, in the order the dropdowns list them.
const int kDurumlar[] = {0, 1, 2, 3, 4, 5, 9};
} // namespace

bool siparisDurumuMu(int d) { return std::find(std::begin(kDurumlar), std::end(kDurumlar), d) != std::end(kDurumlar); }

// With hepsi, an empty Tümü option comes first. A secili value not in kDurumlar, such as -1,
// leaves no state selected.
QString durumSecimi(const QString& ad, int secili, bool hepsi)
{
    QString s = QStringLiteral("<select name=\"%1\">").arg(ad);
    if (hepsi) s += QStringLiteral("<option value=\"\">Tümü</option>");
    for (int d : kDurumlar)
        s += QStringLiteral("<option value=\"%1\"%2>%3</option>").arg(d).arg(d == secili ? QStringLiteral(" selected") : QString(), siparisDurumAdi(d));
    return s + QStringLiteral("</select>");
}

// Built once on the first call and shared afterwards, by joining each section's route list in this
// order.
const QList<Rota>& rotalar()
{
    static const QList<Rota> r = siparisSayfalari() + talepSayfalari() + icerikSayfalari() + aktarimSayfalari() + personelSayfalari()
        + vadeSayfalari() + bayiSayfalari();
    return r;
}

} // namespace dealer::konsol
