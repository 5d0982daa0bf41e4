// The console's HTTP side: sessions, sign-in, the form token, and the page frame.
#include "dealer/console/konsol.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/tarih.h"
#include "protocol/sifre.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <microhttpd.h>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace dealer {

using namespace konsol;

namespace {

constexpr const char* kCerez = "mivo_konsol";
constexpr const char* kGirisCerezi = "mivo_giris";   // the sign-in form's own token, before any session
constexpr int kSerbestHata = 4;                      // wrong passwords before the waiting begins
constexpr int kAzamiBekleme = 300;                   // seconds
// Connections: all together and from one address (every SSH-tunnel user arrives from 127.0.0.1).
constexpr int kAzamiBaglanti = 128;
constexpr int kAdresBaglanti = 32;
// A connection without a signed-in session must bring its whole request within this time of its accept
// (or of its last answer): a head dribbled byte by byte cannot hold a place.
constexpr qint64 kBasSuresiMs = 5000;
// A body larger than a small form is read only for a live session whose token the address carries.
constexpr qint64 kKucukForm = 64 * 1024;
const QString kBelirtecHatasi = QStringLiteral("Form geçersiz (güvenlik belirteci eksik veya yanlış). Sayfayı yenileyip yeniden deneyin.");

qint64 simdiMs() { return QDateTime::currentMSecsSinceEpoch(); }

// "127.0.0.1" of a connection's peer.
QString istemciAdresi(MHD_Connection* c)
{
    const MHD_ConnectionInfo* ci = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!ci || !ci->client_addr) return {};
    char ad[INET6_ADDRSTRLEN] = {};
    const sockaddr* sa = ci->client_addr;
    if (sa->sa_family == AF_INET) inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, ad, sizeof ad);
    else if (sa->sa_family == AF_INET6) inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, ad, sizeof ad);
    return QString::fromLatin1(ad);
}

QString rastgele()
{
    quint32 b[8];
    QRandomGenerator::system()->fillRange(b);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(b), sizeof b).toHex());
}

struct Hatalar {
    int sayi = 0;
    qint64 son = 0;
    // Seconds still to wait before the next attempt is even checked.
    int kalan(qint64 simdi) const
    {
        if (sayi < kSerbestHata) return 0;
        const int bekle = std::min(kAzamiBekleme, 1 << std::min(sayi - kSerbestHata + 1, 12));
        const qint64 bitis = son + qint64(bekle) * 1000;
        return bitis > simdi ? int((bitis - simdi + 999) / 1000) : 0;
    }
};

} // namespace

// One TCP connection, for the limits: from where, since when it waits for a request, and whether a
// signed-in staff member uses it.
struct Baglanti {
    int fd = -1;
    sockaddr_storage esi{};   // the peer, to know the socket is still this connection's
    socklen_t esiBoyu = 0;
    QString adres;
    qint64 bas = 0;           // accepted, or its last answer sent: when the wait for a whole request began
    bool istekte = false;     // a head came and its answer is not yet sent
    bool oturumlu = false;    // its last head carried a live session
    bool kesildi = false;     // shut down by us; gone once the library closes it
};

struct Konsol::Ic {
    KonsolAyari a;
    MHD_Daemon* d = nullptr;
    QByteArray sertifika, anahtar;   // kept while the daemon runs: it reads them in place
    std::mutex m;
    QHash<QString, Oturum> oturumlar;
    QHash<QString, Hatalar> adresHata, kullaniciHata;

    // Every open connection. The library's threads add and remove them; a connection is shut down only
    // under this lock, and the library tells us of its end before it closes the socket, so a socket
    // number is never shut down after it was reused.
    std::mutex bm;
    std::vector<Baglanti*> baglantilar;
    std::atomic<qint64> govdeler{0};   // room promised to the bodies being received
    std::thread bekci;
    std::mutex bekciM;
    std::condition_variable bekciCv;
    bool durdu = false;

    Yanit isle(Istek& i);
    Yanit giris(Istek& i);
    bool oturumBul(Istek& i, const QString& anahtar);
    void baglantiGeldi(MHD_Connection* c, Baglanti* y);
    void kes(Baglanti* b);
    void sureleriDenetle();
};

namespace {

// One request while it arrives: the form fields and files the body carries.
struct Baglam {
    Istek istek;
    MHD_PostProcessor* pp = nullptr;
    QHash<QString, QByteArray> ham;
    qint64 boy = 0;
    bool fazla = false;
    qint64 ayrilan = 0;                    // of Konsol::Ic::govdeler, given back at the end
    std::atomic<qint64>* govdeler = nullptr;
    ~Baglam()
    {
        if (pp) MHD_destroy_post_processor(pp);
        if (govdeler) *govdeler -= ayrilan;
    }
};

MHD_Result alanAl(void* cls, MHD_ValueKind, const char* key, const char* filename, const char*, const char*, const char* data,
                  uint64_t, size_t size)
{
    auto* b = static_cast<Baglam*>(cls);
    const QString ad = QString::fromUtf8(key);
    if (filename) {
        YuklenenDosya& d = b->istek.dosyalar[ad];
        d.ad = QString::fromUtf8(filename);
        if (!d.dosya && d.veri.size() + qint64(size) > kBellekteYukleme) {
            // A large file (a whole catalogue) goes to the server's own folder as it arrives, not into memory.
            d.dosya = std::make_shared<QTemporaryFile>(yuklemeKlasoru(b->istek.ayar->vt) + QStringLiteral("/yukleme-XXXXXX"));
            if (!d.dosya->open() || d.dosya->write(d.veri) != d.veri.size()) return MHD_NO;
            d.veri.clear();
        }
        if (d.dosya) {
            if (d.dosya->write(data, qint64(size)) != qint64(size)) return MHD_NO;
        } else {
            d.veri.append(data, qsizetype(size));
        }
    } else {
        b->ham[ad].append(data, qsizetype(size));
    }
    return MHD_YES;
}

MHD_Result degerAl(void* cls, MHD_ValueKind, const char* key, const char* value)
{
    auto* h = static_cast<QHash<QString, QString>*>(cls);
    if (key) h->insert(QString::fromUtf8(key), QString::fromUtf8(value ? value : ""));
    return MHD_YES;
}

void guvenlikBasliklari(MHD_Response* r)
{
    // No script runs on any page, nothing frames them, nothing is kept in a shared cache.
    MHD_add_response_header(r, "Content-Security-Policy",
                            "default-src 'none'; img-src 'self' data:; style-src 'unsafe-inline'; form-action 'self'; "
                            "frame-ancestors 'none'; base-uri 'none'");
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(r, "X-Frame-Options", "DENY");
    MHD_add_response_header(r, "Referrer-Policy", "same-origin");
    MHD_add_response_header(r, "Cache-Control", "no-store");
}

MHD_Result gonder(MHD_Connection* c, const Yanit& y)
{
    MHD_Response* r = MHD_create_response_from_buffer(size_t(y.govde.size()), const_cast<char*>(y.govde.constData()),
                                                      MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, "Content-Type", y.tur.constData());
    guvenlikBasliklari(r);
    for (const auto& [ad, deger] : y.basliklar) MHD_add_response_header(r, ad.constData(), deger.constData());
    const MHD_Result s = MHD_queue_response(c, unsigned(y.kod), r);
    MHD_destroy_response(r);
    return s;
}

QByteArray cerezBasligi(const char* ad, const QString& deger, bool tls, int saniye = -1)
{
    QByteArray s = QByteArray(ad) + '=' + deger.toLatin1() + "; Path=/; HttpOnly; SameSite=Strict";
    if (tls) s += "; Secure";
    if (saniye >= 0) s += "; Max-Age=" + QByteArray::number(saniye);
    return s;
}

Yanit hataSayfasi(const Istek& i, const QString& metin, int kod)
{
    Yanit y;
    y.kod = kod;
    QString geri = QStringLiteral("/giris");
    if (!i.oturum.kullanici.isEmpty()) {
        geri = QLatin1Char('/') + i.yol.section(QLatin1Char('/'), 1, 1);
        if (geri == QLatin1String("/siparis")) geri = QStringLiteral("/siparisler");
    }
    y.govde = sayfa(i, QStringLiteral("İşlem yapılamadı"),
                    QStringLiteral("<div class=\"hata\">%1</div><p>Hiçbir şey değiştirilmedi. "
                                   "<a href=\"%2\">Geri dön</a></p>")
                        .arg(k(metin), k(geri)));
    return y;
}

QString girisFormu(const QString& belirtec, const QString& kullanici, const QString& hata)
{
    QString s = QStringLiteral("<form method=\"post\" action=\"/giris\" class=\"giris\"><h1>Giriş</h1>");
    if (!hata.isEmpty()) s += QStringLiteral("<div class=\"hata\">%1</div>").arg(k(hata));
    s += QStringLiteral("<input type=\"hidden\" name=\"belirtec\" value=\"%1\">"
                        "<label>Kullanıcı adı<input name=\"kullanici\" value=\"%2\" autofocus autocomplete=\"username\"></label>"
                        "<label>Şifre<input name=\"sifre\" type=\"password\" autocomplete=\"current-password\"></label>"
                        "<button type=\"submit\">Giriş</button></form>")
             .arg(k(belirtec), k(kullanici));
    return s;
}

} // namespace

Yanit Yanit::yonlendir(const QString& yer, const QString& mesaj)
{
    Yanit y;
    y.kod = 303;
    y.basliklar << qMakePair(QByteArray("Location"), yer.toUtf8());
    y.mesaj = mesaj;
    return y;
}

void Konsol::Ic::kes(Baglanti* b)
{
    // Under bm: the library has not yet closed this socket (see baglantilar).
    if (b->kesildi) return;
    b->kesildi = true;
    // And only while the socket still has this connection's peer: a number the library already closed and
    // the process reused for another socket is left alone.
    sockaddr_storage su{};
    socklen_t boy = sizeof su;
    if (::getpeername(b->fd, reinterpret_cast<sockaddr*>(&su), &boy) == 0 && boy == b->esiBoyu && std::memcmp(&su, &b->esi, boy) == 0)
        ::shutdown(b->fd, SHUT_RDWR);
}

// A new connection: when its address or the whole console is full, the oldest connection that is not a
// signed-in staff member's makes room (a dribbling head goes before a staff member's page); when every
// place is a staff member's, the newcomer is the one closed.
void Konsol::Ic::baglantiGeldi(MHD_Connection* c, Baglanti* y)
{
    if (const MHD_ConnectionInfo* ci = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD); ci) y->fd = ci->connect_fd;
    y->esiBoyu = sizeof y->esi;
    if (::getpeername(y->fd, reinterpret_cast<sockaddr*>(&y->esi), &y->esiBoyu) != 0) y->esiBoyu = 0;
    y->adres = istemciAdresi(c);
    y->bas = simdiMs();
    std::lock_guard l(bm);
    baglantilar.push_back(y);
    auto yerAc = [&](bool ayniAdres, int sinir) {
        int say = 0;
        Baglanti* eski = nullptr;
        for (Baglanti* b : baglantilar) {
            if (b->kesildi || (ayniAdres && b->adres != y->adres)) continue;
            ++say;
            if (b != y && !b->oturumlu && (!eski || b->bas < eski->bas)) eski = b;
        }
        if (say <= sinir) return;
        kes(eski ? eski : y);
    };
    yerAc(true, kAdresBaglanti);
    if (!y->kesildi) yerAc(false, kAzamiBaglanti);
}

// Connections without a signed-in session that have not brought a whole request in time are closed.
void Konsol::Ic::sureleriDenetle()
{
    std::unique_lock k(bekciM);
    while (!durdu) {
        bekciCv.wait_for(k, std::chrono::milliseconds(250));
        const qint64 su = simdiMs();
        std::lock_guard l(bm);
        for (Baglanti* b : baglantilar)
            if (!b->oturumlu && !b->kesildi && su - b->bas > kBasSuresiMs) kes(b);
    }
}

bool Konsol::Ic::oturumBul(Istek& i, const QString& anahtar)
{
    if (anahtar.isEmpty()) return false;
    Oturum o;
    {
        std::lock_guard l(m);
        auto it = oturumlar.find(anahtar);
        if (it == oturumlar.end()) return false;
        const qint64 su = simdiMs();
        if (su - it->son > qint64(a.oturumDakika) * 60000) {
            oturumlar.erase(it);
            return false;
        }
        o = *it;
    }
    // The staff member's own row decides on every request, not only at sign-in: stopped, given a new
    // password or another role, his sessions end at once.
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT sifre, rol, aktif FROM personel WHERE adi = ?"), {o.kullanici});
    const bool gecerli = q.next() && q.value(2).toInt() != 0 && q.value(0).toString() == o.dogrulayici && q.value(1).toString() == o.rol;
    q.finish();
    std::lock_guard l(m);
    auto it = oturumlar.find(anahtar);
    if (it == oturumlar.end()) return false;
    if (!gecerli) {
        oturumlar.erase(it);
        return false;
    }
    it->son = simdiMs();
    i.oturum = *it;
    it->mesaj.clear();   // shown once
    i.oturumAnahtari = anahtar;
    return true;
}

Yanit Konsol::Ic::giris(Istek& i)
{
    Yanit y;
    QString hata;
    const QString kullanici = i.form.value(QStringLiteral("kullanici")).trimmed();
    if (i.yontem == "POST") {
        const QString cerez = i.sorgu.value(QStringLiteral("\x01cerez"));
        const QString belirtec = i.form.value(QStringLiteral("belirtec"));
        if (cerez.isEmpty() || !protocol::EsitMi(cerez.toLatin1(), belirtec.toLatin1())) {
            hata = QStringLiteral("Form süresi dolmuş veya geçersiz; lütfen yeniden deneyin.");
            y.kod = 403;
        } else {
            const qint64 su = simdiMs();
            int kalan = 0;
            {
                std::lock_guard l(m);
                kalan = std::max(adresHata.value(i.adres).kalan(su), kullaniciHata.value(kullanici.toLower()).kalan(su));
            }
            bool dogru = false;
            QString rol, dogrulayici;
            if (kalan == 0) {
                QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT sifre, rol FROM personel WHERE adi = ? AND aktif = 1"), {kullanici});
                if (q.next()) {
                    const QString d = q.value(0).toString();
                    rol = q.value(1).toString();
                    dogrulayici = d;
                    dogru = protocol::EsitMi(protocol::DogrulayiciHesapla(i.form.value(QStringLiteral("sifre")), d).toUtf8(), d.toUtf8());
                } else {
                    // The same work for an unknown name, so the answer's time does not tell names apart.
                    protocol::DogrulayiciUret(i.form.value(QStringLiteral("sifre")), QByteArray(16, 'x'));
                }
            }
            if (kalan > 0) {
                hata = QStringLiteral("Çok fazla hatalı deneme. Lütfen %1 saniye sonra yeniden deneyin.").arg(kalan);
                y.kod = 429;
            } else if (!dogru) {
                std::lock_guard l(m);
                // Counts of long ago are dropped, so many names or addresses cannot grow the tables without end.
                for (auto* tablo : {&adresHata, &kullaniciHata})
                    if (tablo->size() > 10000) tablo->removeIf([su](const auto& e) { return su - e.value().son > 3600 * 1000; });
                for (Hatalar* h : {&adresHata[i.adres], &kullaniciHata[kullanici.toLower()]}) {
                    ++h->sayi;
                    h->son = su;
                }
                hata = QStringLiteral("Kullanıcı adı veya şifre hatalı.");
                y.kod = 403;
            } else {
                const QString anahtar = rastgele();
                Oturum o;
                o.kullanici = kullanici;
                o.rol = rol;
                o.dogrulayici = dogrulayici;
                o.belirtec = rastgele();
                o.son = su;
                {
                    std::lock_guard l(m);
                    adresHata.remove(i.adres);
                    kullaniciHata.remove(kullanici.toLower());
                    const qint64 omur = qint64(a.oturumDakika) * 60000;
                    oturumlar.removeIf([su, omur](const auto& e) { return su - e.value().son > omur; });
                    oturumlar.insert(anahtar, o);
                }
                i.oturum = o;
                kayitYaz(vt(i), i, QStringLiteral("Giriş"), QString());
                Yanit r = Yanit::yonlendir(QStringLiteral("/siparisler"));
                r.basliklar << qMakePair(QByteArray("Set-Cookie"), cerezBasligi(kCerez, anahtar, i.tls));
                r.basliklar << qMakePair(QByteArray("Set-Cookie"), cerezBasligi(kGirisCerezi, QString(), i.tls, 0));
                return r;
            }
        }
    }
    // The form's token stays what the browser already holds: a second load of the page (another tab, a
    // request for the icon) must not make the first form's token stale.
    QString belirtec = i.sorgu.value(QStringLiteral("\x01cerez"));
    static const QRegularExpression bicim(QStringLiteral("^[0-9a-f]{64}$"));
    if (!bicim.match(belirtec).hasMatch()) belirtec = rastgele();
    y.basliklar << qMakePair(QByteArray("Set-Cookie"), cerezBasligi(kGirisCerezi, belirtec, i.tls));
    Istek bos = i;
    bos.oturum = {};
    y.govde = sayfa(bos, QStringLiteral("Giriş"), girisFormu(belirtec, kullanici, hata));
    return y;
}

Yanit Konsol::Ic::isle(Istek& i)
{
    if (i.yol == QLatin1String("/giris")) return giris(i);
    if (i.yol == QLatin1String("/favicon.ico")) {
        Yanit y;
        y.kod = 404;
        y.tur = "text/plain; charset=utf-8";
        return y;
    }
    // The session was looked up when the head came (istekGeldi).
    if (i.oturumAnahtari.isEmpty()) return Yanit::yonlendir(QStringLiteral("/giris"));
    if (i.yontem == "POST") {
        // Every form carries the session's token: a page of another site cannot post as the staff member.
        if (!protocol::EsitMi(i.form.value(QStringLiteral("belirtec")).toLatin1(), i.oturum.belirtec.toLatin1()))
            return hataSayfasi(i, kBelirtecHatasi, 403);
    }
    if (i.yol == QLatin1String("/cikis") && i.yontem == "POST") {
        {
            std::lock_guard l(m);
            oturumlar.remove(i.oturumAnahtari);
        }
        kayitYaz(vt(i), i, QStringLiteral("Çıkış"), QString());
        Yanit r = Yanit::yonlendir(QStringLiteral("/giris"));
        r.basliklar << qMakePair(QByteArray("Set-Cookie"), cerezBasligi(kCerez, QString(), i.tls, 0));
        return r;
    }
    if (i.yol == QLatin1String("/")) return Yanit::yonlendir(QStringLiteral("/siparisler"));
    for (const Rota& r : rotalar()) {
        if (r.yol != i.yol || r.yontem != i.yontem) continue;
        if (r.yonetici && !i.oturum.yonetici())
            return hataSayfasi(i, QStringLiteral("Bu işlem için yönetici yetkisi gerekir."), 403);
        try {
            Yanit y = r.f(i);
            if (!y.mesaj.isEmpty()) {
                std::lock_guard l(m);
                auto it = oturumlar.find(i.oturumAnahtari);
                if (it != oturumlar.end()) it->mesaj = y.mesaj;
            }
            return y;
        } catch (const KonsolHatasi& h) {
            return hataSayfasi(i, h.metin, h.kod);
        } catch (const std::exception& e) {
            qWarning("mivo-server: console %s: %s", qPrintable(i.yol), e.what());
            return hataSayfasi(i, QStringLiteral("Sunucu hatası; işlem yapılmadı."), 500);
        }
    }
    return hataSayfasi(i, QStringLiteral("Sayfa bulunamadı."), 404);
}

namespace {

MHD_Result istekGeldi(void* cls, MHD_Connection* c, const char* url, const char* yontem, const char*, const char* veri,
                      size_t* veriBoyu, void** durum)
{
    auto* ic = static_cast<Konsol::Ic*>(cls);
    auto* b = static_cast<Baglam*>(*durum);
    if (!b) {
        b = new Baglam;
        *durum = b;
        Istek& i = b->istek;
        i.yontem = QByteArray(yontem);
        i.yol = QUrl::fromPercentEncoding(QByteArray(url));
        i.ayar = &ic->a;
        i.tls = !ic->a.tlsSertifika.isEmpty();
        MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, degerAl, &i.sorgu);
        QHash<QString, QString> cerezler;
        MHD_get_connection_values(c, MHD_COOKIE_KIND, degerAl, &cerezler);
        // The cookies ride along under keys no query can carry.
        i.sorgu.remove(QStringLiteral("\x01oturum"));
        i.sorgu.remove(QStringLiteral("\x01cerez"));
        i.sorgu.insert(QStringLiteral("\x01oturum"), cerezler.value(QLatin1String(kCerez)));
        i.sorgu.insert(QStringLiteral("\x01cerez"), cerezler.value(QLatin1String(kGirisCerezi)));
        i.adres = istemciAdresi(c);
        Baglanti* bag = nullptr;
        if (const MHD_ConnectionInfo* ci = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT); ci)
            bag = static_cast<Baglanti*>(ci->socket_context);
        const bool oturumlu = ic->oturumBul(i, i.sorgu.value(QStringLiteral("\x01oturum")));
        if (bag) {
            std::lock_guard l(ic->bm);
            bag->istekte = true;
            bag->oturumlu = oturumlu;
        }
        if (i.yontem == "POST") {
            // The body is judged by the head before a byte of it is read: its size, the session, the token.
            Yanit red;
            const char* uzunluk = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            bool sayi = false;
            const qint64 boy = uzunluk ? QByteArray(uzunluk).trimmed().toLongLong(&sayi) : 0;
            if (uzunluk && (!sayi || boy < 0)) {
                red.kod = 400;
            } else if (!uzunluk && MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
                red.kod = 411;   // a browser's form always says its length
            } else if (boy > ic->a.azamiYukleme) {
                red.kod = 413;
                red.govde = sayfa(i, QStringLiteral("İşlem yapılamadı"),
                                  QStringLiteral("<div class=\"hata\">Gönderilen veri çok büyük (en çok %1 MB). Hiçbir şey değiştirilmedi.</div>")
                                      .arg(ic->a.azamiYukleme / (1024 * 1024)));
            } else if (boy > kKucukForm) {
                if (!oturumlu) {
                    red = Yanit::yonlendir(QStringLiteral("/giris"));
                } else if (!protocol::EsitMi(i.sorgu.value(QStringLiteral("belirtec")).toLatin1(), i.oturum.belirtec.toLatin1())) {
                    red = hataSayfasi(i, kBelirtecHatasi, 403);
                } else if ((ic->govdeler += boy) > ic->a.azamiYuklemeToplam) {
                    ic->govdeler -= boy;
                    red = hataSayfasi(i, QStringLiteral("Sunucu şu anda başka yüklemeler alıyor; biraz sonra yeniden deneyin."), 503);
                    red.basliklar << qMakePair(QByteArray("Retry-After"), QByteArray("10"));
                } else {
                    b->ayrilan = boy;
                    b->govdeler = &ic->govdeler;
                }
            }
            if (red.kod != 200) {
                if (red.govde.isEmpty() && red.kod >= 400) {
                    red.tur = "text/plain; charset=utf-8";
                    red.govde = QByteArray::number(red.kod);
                }
                // Refused before its body: the connection closes after the answer, the body is never read.
                red.basliklar << qMakePair(QByteArray("Connection"), QByteArray("close"));
                return gonder(c, red);
            }
            b->pp = MHD_create_post_processor(c, 64 * 1024, alanAl, b);
        }
        return MHD_YES;
    }
    if (*veriBoyu > 0) {
        b->boy += qint64(*veriBoyu);
        if (b->boy > ic->a.azamiYukleme) b->fazla = true;
        if (!b->fazla && b->pp && MHD_post_process(b->pp, veri, *veriBoyu) != MHD_YES) b->fazla = true;
        *veriBoyu = 0;
        return MHD_YES;
    }
    Istek& i = b->istek;
    for (auto it = b->ham.cbegin(); it != b->ham.cend(); ++it) i.form.insert(it.key(), QString::fromUtf8(it.value()));
    Yanit y;
    try {
        if (b->fazla) {
            y.kod = 413;
            y.govde = sayfa(i, QStringLiteral("İşlem yapılamadı"),
                            QStringLiteral("<div class=\"hata\">Gönderilen veri çok büyük (en çok %1 MB). Hiçbir şey değiştirilmedi.</div>")
                                .arg(ic->a.azamiYukleme / (1024 * 1024)));
        } else {
            y = ic->isle(i);
        }
    } catch (const std::exception& e) {
        qWarning("mivo-server: console: %s", e.what());
        y = Yanit();
        y.kod = 500;
        y.govde = "Sunucu hatası";
        y.tur = "text/plain; charset=utf-8";
    }
    return gonder(c, y);
}

void istekBitti(void* cls, MHD_Connection* c, void** durum, MHD_RequestTerminationCode)
{
    delete static_cast<Baglam*>(*durum);
    *durum = nullptr;
    auto* ic = static_cast<Konsol::Ic*>(cls);
    if (const MHD_ConnectionInfo* ci = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT); ci && ci->socket_context) {
        std::lock_guard l(ic->bm);
        auto* b = static_cast<Baglanti*>(ci->socket_context);
        b->istekte = false;
        b->bas = simdiMs();
    }
}

void baglantiBildir(void* cls, MHD_Connection* c, void** baglam, MHD_ConnectionNotificationCode olay)
{
    auto* ic = static_cast<Konsol::Ic*>(cls);
    if (olay == MHD_CONNECTION_NOTIFY_STARTED) {
        auto* b = new Baglanti;
        *baglam = b;
        ic->baglantiGeldi(c, b);
        return;
    }
    auto* b = static_cast<Baglanti*>(*baglam);
    if (!b) return;
    {
        std::lock_guard l(ic->bm);
        std::erase(ic->baglantilar, b);
    }
    delete b;
    *baglam = nullptr;
}

void kayitci(void*, const char* bicim, va_list ap)
{
    char s[512];
    std::vsnprintf(s, sizeof s, bicim, ap);
    std::fprintf(stderr, "mivo-server: console: %s", s);
}

} // namespace

Konsol::Konsol(KonsolAyari a) : ic_(std::make_unique<Ic>())
{
    ic_->a = std::move(a);
}

Konsol::~Konsol()
{
    if (ic_->bekci.joinable()) {
        {
            std::lock_guard l(ic_->bekciM);
            ic_->durdu = true;
        }
        ic_->bekciCv.notify_all();
        ic_->bekci.join();
    }
    if (ic_->d) MHD_stop_daemon(ic_->d);
}

void Konsol::baslat()
{
    KonsolAyari& a = ic_->a;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(quint16(a.port));
    if (inet_pton(AF_INET, a.dinlemeAdresi.toLatin1().constData(), &sa.sin_addr) != 1)
        throw std::runtime_error("console: bad --console-listen address " + a.dinlemeAdresi.toStdString());
    unsigned bayrak = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG;
    const bool tls = !a.tlsSertifika.isEmpty() && !a.tlsAnahtar.isEmpty();
    if (tls) {
        QFile s(a.tlsSertifika), k(a.tlsAnahtar);
        if (!s.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
            throw std::runtime_error("console: the TLS certificate or key cannot be read");
        ic_->sertifika = s.readAll() + '\0';
        ic_->anahtar = k.readAll() + '\0';
        bayrak |= MHD_USE_TLS;
    }
    MHD_OptionItem tlsSecenekleri[] = {
        {tls ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, 0, tls ? ic_->sertifika.data() : nullptr},
        {tls ? MHD_OPTION_HTTPS_MEM_KEY : MHD_OPTION_END, 0, tls ? ic_->anahtar.data() : nullptr},
        {MHD_OPTION_END, 0, nullptr},
    };
    ic_->d = MHD_start_daemon(bayrak, 0, nullptr, nullptr, istekGeldi, ic_.get(),
                              MHD_OPTION_EXTERNAL_LOGGER, kayitci, nullptr,
                              MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&sa),
                              MHD_OPTION_THREAD_POOL_SIZE, 2u,
                              // Our own limits (baglantiGeldi) make room by closing; the library's stop a
                              // little above them, so a newcomer is seen before it is refused.
                              MHD_OPTION_CONNECTION_LIMIT, unsigned(kAzamiBaglanti + 32),
                              MHD_OPTION_CONNECTION_TIMEOUT, 30u,
                              MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(128 * 1024),
                              MHD_OPTION_NOTIFY_COMPLETED, istekBitti, ic_.get(),
                              MHD_OPTION_NOTIFY_CONNECTION, baglantiBildir, ic_.get(),
                              MHD_OPTION_ARRAY, tlsSecenekleri,
                              MHD_OPTION_END);
    if (!ic_->d)
        throw std::runtime_error("console: cannot listen on " + a.dinlemeAdresi.toStdString() + ":" + std::to_string(a.port));
    const MHD_DaemonInfo* bilgi = MHD_get_daemon_info(ic_->d, MHD_DAEMON_INFO_BIND_PORT);
    port_ = bilgi ? bilgi->port : a.port;
    ic_->bekci = std::thread([ic = ic_.get()] { ic->sureleriDenetle(); });
}

} // namespace dealer
