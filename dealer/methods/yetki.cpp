#include "dealer/methods/yetki.h"
#include "protocol/baglantiu.h"
#include "protocol/nesnejson.h"
#include "protocol/sifre.h"
#include "dealer/store/tarih.h"

#include <QDateTime>
#include <QHash>
#include <QThread>
#include <atomic>
#include <mutex>

namespace dealer {

using protocol::ParamType;
using protocol::Value;
using protocol::ValueKind;

namespace {

thread_local QString tlAdres;
thread_local bool tlKes = false;
std::atomic<int> azamiBekleyen{4};

[[noreturn]] void red(const QString& neden) { throw std::runtime_error(neden.toStdString()); }

bool cariParametresi(const char* ad)
{
    const QLatin1String a(ad);
    return a == QLatin1String("carino") || a == QLatin1String("_carino") || a == QLatin1String("cario");
}

// Methods that name a customer's row by its number, and how to find that row's customer.
const char* sahipSorgusu(const QString& yontem, QLatin1String param)
{
    static const struct { const char* yontem; const char* param; const char* sql; } tablo[] = {
        {"FaturaAltGetir", "idnosu", "SELECT cari_id FROM cari_hareket WHERE id = ?"},
        {"FaturaGetir", "idnosu", "SELECT cari_id FROM cari_hareket WHERE id = ?"},
        {"SiparisAyrintisi", "idnosu", "SELECT cari_id FROM siparis WHERE id = ?"},
        {"SiparisAytintisiDip", "siranosu", "SELECT cari_id FROM siparis WHERE id = ?"},
        {"SiparisTekrarla", "idnosu", "SELECT cari_id FROM siparis WHERE id = ?"},
        {"Tahsilat", "idnosu", "SELECT cari_id FROM cari_hareket WHERE id = ?"},
        {"MobilSiparisKaydet", "idnosu", "SELECT id FROM cari WHERE id = ?"},
        {"SepetSecimGuncelle", "sirano", "SELECT cari_id FROM sepet WHERE id = ?"},
    };
    for (const auto& t : tablo)
        if (yontem == QLatin1String(t.yontem) && param == QLatin1String(t.param)) return t.sql;
    return nullptr;
}

qint64 cariDenetle(Veritabani& db, const Yetki& y, qint64 carino)
{
    // Customers address their own account; 0 ("any") means their own too.
    if (!y.personel && (carino == 0 || carino == y.cari)) return y.cari;
    if (carino == 0 && y.personel) return 0;
    if (!y.cariIzni(db, carino)) red(QStringLiteral("carino %1 is not a customer of this account").arg(carino));
    return carino;
}

} // namespace

namespace {
std::mutex gGirisKilidi;
QHash<QString, qint64> gGirisler;   // computer -> when its record was asked for (ms)
constexpr qint64 kGirisSuresi = 10 * 60 * 1000;
constexpr int kAzamiGiris = 20000;
} // namespace

void girisBasladi(const QString& bilgisayarid)
{
    const qint64 an = QDateTime::currentMSecsSinceEpoch();
    std::lock_guard k(gGirisKilidi);
    if (gGirisler.size() >= kAzamiGiris)
        gGirisler.removeIf([an](const auto& e) { return an - e.value() > kGirisSuresi; });
    if (gGirisler.size() < kAzamiGiris) gGirisler.insert(bilgisayarid, an);
}

bool girisTamamlandiMi(const QString& bilgisayarid)
{
    std::lock_guard k(gGirisKilidi);
    const auto it = gGirisler.constFind(bilgisayarid);
    if (it == gGirisler.constEnd()) return false;
    const bool taze = QDateTime::currentMSecsSinceEpoch() - it.value() <= kGirisSuresi;
    gGirisler.erase(it);
    return taze;
}

void istekAdresiAyarla(const QString& adres) { tlAdres = adres; }
const QString& istekAdresi() { return tlAdres; }

bool acikYontem(const QString& ad)
{
    static const QStringList acik = {QStringLiteral("BuyukGetir"),    QStringLiteral("MailGonserCari"),
                                     QStringLiteral("SifremiUnuttum"), QStringLiteral("MobilCariBilgisiGetir"),
                                     QStringLiteral("KurlariAl"),      QStringLiteral("EchoString"),
                                     QStringLiteral("ReverseString"),  QStringLiteral("DSServerModuleCreate")};
    return acik.contains(ad);
}

void basarisizBekleyenSiniri(int n) { azamiBekleyen = qMax(1, n); }

bool istekKesilsinMi()
{
    const bool k = tlKes;
    tlKes = false;
    return k;
}

void basarisizlikBekle(const QString& neden)
{
    // Per address: each recent failure adds 250 ms, up to 3 s; a quiet minute forgets them.
    // The wait holds a worker, so an address gets one waiting worker and all addresses
    // together a few: a failure beyond that is dropped unanswered, or parallel guesses
    // would take every worker and shut out the users.
    static std::mutex m;
    static QHash<QString, QPair<int, qint64>> sayac;
    static QHash<QString, int> adresteBekleyen;
    static int bekleyen = 0;
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    int n = 0;
    {
        std::lock_guard<std::mutex> l(m);
        auto& s = sayac[tlAdres];
        if (simdi - s.second > 60000) s.first = 0;
        n = ++s.first;
        s.second = simdi;
        if (sayac.size() > 10000) sayac.clear();
        if (n > 1) {
            if (adresteBekleyen.value(tlAdres) > 0 || bekleyen >= azamiBekleyen) {
                tlKes = true;
            } else {
                ++adresteBekleyen[tlAdres];
                ++bekleyen;
            }
        }
    }
    qWarning("mivo-server: refused from %s: %s (failure %d%s)", qPrintable(tlAdres), qPrintable(neden), n,
             tlKes ? ", dropped: guesses already waiting" : "");
    if (n <= 1 || tlKes) return;
    QThread::msleep(qMin(3000, 250 * (n - 1)));
    std::lock_guard<std::mutex> l(m);
    if (--adresteBekleyen[tlAdres] <= 0) adresteBekleyen.remove(tlAdres);
    --bekleyen;
}

QString yetkiKur(const protocol::MethodSpec& tanim, const protocol::Kimlik& k, QVector<Value>& params, Veritabani& db,
                 Yetki& y)
{
    const QString ad = QString::fromLatin1(tanim.name);
    if (k.bos()) {
        if (!acikYontem(ad)) return QStringLiteral("no credential");
        // Before the login no customer record is given (the method answers an empty one for number 0).
        if (ad == QLatin1String("MobilCariBilgisiGetir") && params[0].toInt32() > 0) return QStringLiteral("no credential");
        return {};
    }
    {
        // Every call passes here: the statement is kept for the connection.
        HazirSorgu q = db.hazir(QStringLiteral("SELECT h.musteritipi, COALESCE(h.cari_id, 0), COALESCE(h.satici_id, 0), h.kimlik_ozet, "
                                               "h.aktif, COALESCE(c.kod, '') FROM hesap h LEFT JOIN cari c ON c.id = h.cari_id "
                                               "WHERE h.id = ? AND h.bilgisayarid = ?"),
                                {k.hesap, k.bilgisayarid});
        if (!q.next()) return QStringLiteral("unknown account or computer");
        const std::string_view oz = q.metin(3);
        const QByteArray ozet(oz.data(), qsizetype(oz.size()));
        if (ozet.isEmpty() || !protocol::EsitMi(ozet, protocol::AnahtarOzeti(k.anahtar)))
            return QStringLiteral("wrong or stale credential");
        if (q.tam(4) != 1) return QStringLiteral("account not active");
        y.dogrulandi = true;
        y.hesap = k.hesap;
        y.bilgisayarid = k.bilgisayarid;
        y.tip = int(q.tam(0));
        y.cari = q.tam(1);
        y.satici = q.tam(2);
        const bool bdm = q.metin(5).find("BDM") != std::string_view::npos;
        y.personel = y.tip == 1 || y.tip == 2 || bdm;
        y.hepsi = y.tip == 2 || (bdm && y.tip != 1);
    }
    if (girisTamamlandiMi(y.bilgisayarid))
        db.calistir(QStringLiteral("INSERT INTO olay (tarih, tur, bilgisayarid, hesap_id, aciklama) VALUES (?, 'giris', ?, ?, ?)"),
                    {simdi(), y.bilgisayarid, y.hesap, istekAdresi().left(100)});
    // An account works for its customer, or a type 1 account for its representative's customers. One
    // without that tie (an older database; register-account no longer makes them) gets nothing: a missing
    // customer or representative never reads as "every customer".
    if (!y.hepsi && (y.tip == 1 ? y.satici <= 0 : y.cari <= 0))
        return y.tip == 1 ? QStringLiteral("account is tied to no representative") : QStringLiteral("account is tied to no customer");
    // The customer record of a computer is given for the credential's own computer only.
    if (ad == QLatin1String("MobilCariBilgisiGetir")) {
        const QString pc = params[1].toString().trimmed();
        if (!pc.isEmpty() && pc != y.bilgisayarid) return QStringLiteral("computer %1 is not this account's").arg(pc.left(64));
    }

    try {
        for (int i = 0; i < params.size(); ++i) {
            const auto& ps = tanim.params[size_t(i)];
            if (ps.out) continue;
            const QLatin1String pad(ps.name);
            if (ps.type == ParamType::SonucBilgisi) {
                // The session record: who and what type come from the account; the customer is checked.
                mivo::TSonucBilgisi b;
                if (params[i].kind() == ValueKind::Json)
                    if (auto r = mivo::NesneOku<mivo::TSonucBilgisi>(params[i].jsonText())) b.Kopyala(*r);
                b.SetSirano(int(y.hesap));
                b.SetBILGISAYARID(y.bilgisayarid);
                b.SetSIFRE(QString());
                b.SetMusteriTipi(y.tip);
                b.SetAKTIF(1);
                b.SetSaticiNo(int(y.satici));
                b.SetCARINO(int(cariDenetle(db, y, b.CARINO())));
                params[i] = Value::json(mivo::NesneJson(b));
            } else if (cariParametresi(ps.name) || (ad == QLatin1String("MobilCariBilgisiGetir") && pad == QLatin1String("sirano"))) {
                if (ps.type == ParamType::String)
                    params[i] = Value::string(QString::number(cariDenetle(db, y, params[i].toString().trimmed().toLongLong())));
                else
                    params[i] = Value::int32(int(cariDenetle(db, y, params[i].toInt32())));
            } else if (const char* sahip = sahipSorgusu(ad, pad)) {
                // A row addressed by its own number: its customer must be one of the caller's.
                const QVariant cari = db.tekDeger(QString::fromLatin1(sahip), {params[i].toInt32()});
                if (cari.isValid()) cariDenetle(db, y, cari.toLongLong() > 0 ? cari.toLongLong() : -1);
            } else if (pad == QLatin1String("verenid") || pad == QLatin1String("_verenid")
                       || (ad == QLatin1String("RaporGetir") && pad == QLatin1String("idno"))) {
                params[i] = Value::int32(int(y.hesap));
            } else if (pad == QLatin1String("satici") && ps.type == ParamType::Integer) {
                params[i] = Value::int32(y.tip);   // the user type the campaign and stock lists go by
            }
        }
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace dealer
