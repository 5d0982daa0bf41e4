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

// The query that finds the customer of the row an OwnRow parameter names.
const char* sahipSorgusu(protocol::RowOf r)
{
    switch (r) {
    case protocol::RowOf::Movement: return "SELECT cari_id FROM cari_hareket WHERE id = ?";
    case protocol::RowOf::Order: return "SELECT cari_id FROM siparis WHERE id = ?";
    case protocol::RowOf::Customer: return "SELECT id FROM cari WHERE id = ?";
    case protocol::RowOf::BasketLine: return "SELECT cari_id FROM sepet WHERE id = ?";
    case protocol::RowOf::None: break;
    }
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

namespace {

using protocol::ParamRole;

// A call without a credential: only a method open before the login, and no customer's record through it
// (the method answers an empty one for number 0).
QString kimliksizCagri(const protocol::MethodSpec& tanim, const QVector<Value>& params)
{
    if (!tanim.openBeforeLogin) return QStringLiteral("no credential");
    for (int i = 0; i < params.size(); ++i)
        if (tanim.params[size_t(i)].role == ParamRole::Customer && params[i].toInt32() > 0) return QStringLiteral("no credential");
    return {};
}

// The rights of the account behind the credential, from its record; the refusal reason, or empty.
QString hesabiOku(const protocol::Kimlik& k, Veritabani& db, Yetki& y)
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
    return {};
}

// The session record: who and what type come from the account; the customer is checked.
Value oturumKaydi(const Value& v, Veritabani& db, const Yetki& y)
{
    mivo::TSonucBilgisi b;
    if (v.kind() == ValueKind::Json)
        if (auto r = mivo::NesneOku<mivo::TSonucBilgisi>(v.jsonText())) b.Kopyala(*r);
    b.SetSirano(int(y.hesap));
    b.SetBILGISAYARID(y.bilgisayarid);
    b.SetSIFRE(QString());
    b.SetMusteriTipi(y.tip);
    b.SetAKTIF(1);
    b.SetSaticiNo(int(y.satici));
    b.SetCARINO(int(cariDenetle(db, y, b.CARINO())));
    return Value::json(mivo::NesneJson(b));
}

// Each parameter by its role: the caller's own value in place of the client's claim, or its row checked.
// Throws the refusal reason.
void rolleriUygula(const protocol::MethodSpec& tanim, QVector<Value>& params, Veritabani& db, const Yetki& y)
{
    for (int i = 0; i < params.size(); ++i) {
        const protocol::ParamSpec& ps = tanim.params[size_t(i)];
        if (ps.out) continue;
        if (ps.type == ParamType::SonucBilgisi) {
            params[i] = oturumKaydi(params[i], db, y);
            continue;
        }
        switch (ps.role) {
        case ParamRole::Customer:
            if (ps.type == ParamType::String)
                params[i] = Value::string(QString::number(cariDenetle(db, y, params[i].toString().trimmed().toLongLong())));
            else
                params[i] = Value::int32(int(cariDenetle(db, y, params[i].toInt32())));
            break;
        case ParamRole::OwnRow: {
            // A row addressed by its own number: its customer must be one of the caller's.
            const QVariant cari = db.tekDeger(QString::fromLatin1(sahipSorgusu(ps.rowOf)), {params[i].toInt32()});
            if (cari.isValid()) cariDenetle(db, y, cari.toLongLong() > 0 ? cari.toLongLong() : -1);
            break;
        }
        case ParamRole::Giver: params[i] = Value::int32(int(y.hesap)); break;
        case ParamRole::UserType: params[i] = Value::int32(y.tip); break;   // the user type the campaign and stock lists go by
        case ParamRole::Computer:
        case ParamRole::None: break;
        }
    }
}

} // namespace

QString yetkiKur(const protocol::MethodSpec& tanim, const protocol::Kimlik& k, QVector<Value>& params, Veritabani& db,
                 Yetki& y)
{
    if (k.bos()) return kimliksizCagri(tanim, params);
    if (QString neden = hesabiOku(k, db, y); !neden.isEmpty()) return neden;
    if (girisTamamlandiMi(y.bilgisayarid))
        db.calistir(QStringLiteral("INSERT INTO olay (tarih, tur, bilgisayarid, hesap_id, aciklama) VALUES (?, 'giris', ?, ?, ?)"),
                    {simdi(), y.bilgisayarid, y.hesap, istekAdresi().left(100)});
    // An account works for its customer, or a type 1 account for its representative's customers. One
    // without that tie (an older database; register-account no longer makes them) gets nothing: a missing
    // customer or representative never reads as "every customer".
    if (!y.hepsi && (y.tip == 1 ? y.satici <= 0 : y.cari <= 0))
        return y.tip == 1 ? QStringLiteral("account is tied to no representative") : QStringLiteral("account is tied to no customer");
    // A computer's record is given for the credential's own computer only.
    for (int i = 0; i < params.size(); ++i)
        if (tanim.params[size_t(i)].role == ParamRole::Computer) {
            const QString pc = params[i].toString().trimmed();
            if (!pc.isEmpty() && pc != y.bilgisayarid) return QStringLiteral("computer %1 is not this account's").arg(pc.left(64));
        }
    try {
        rolleriUygula(tanim, params, db, y);
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace dealer
