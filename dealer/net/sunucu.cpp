#include "dealer/net/sunucu.h"
#include "dealer/net/kanal.h"
#include "dealer/methods/yetki.h"
#include "dealer/net/web.h"
#include "dealer/methods/yontemler.h"
#include "protocol/cozucubellek.h"
#include "protocol/frame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <linux/sockios.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace dealer {

namespace {

// Answers held for slow readers, all connections together: past this no new request is handed to a
// worker until they drain (a file's bytes are read a piece at a time and count only as that piece).
constexpr qint64 kAzamiBekleyenCevap = 256LL * 1024 * 1024;
// Requests received in part, all connections together: a connection whose frame would take more is closed.
constexpr qint64 kAzamiBekleyenIstek = 128LL * 1024 * 1024;
constexpr int kWebAzamiBaslik = 16384;
constexpr int kWebTakilmaMs = 60000;

qint64 simdiMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

int dinlemeAc(const QString& adres, int port, int& gercekPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    int bir = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(quint16(port));
    if (::inet_pton(AF_INET, adres.toLatin1().constData(), &sa.sin_addr) != 1) {
        ::close(fd);
        throw std::runtime_error("bad listen address");
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0 || ::listen(fd, 1024) < 0) {
        const int e = errno;
        ::close(fd);
        throw std::runtime_error("cannot listen on port " + std::to_string(port) + ": " + std::strerror(e));
    }
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    gercekPort = ntohs(sa.sin_port);
    return fd;
}

// Tags in epoll's data for the descriptors that are not connections.
char kDinle, kWebDinle, kDur, kOlay;

} // namespace

// An answer on its way out: bytes in hand, then (a file's answer) the file a piece at a time, then the rest.
struct Cikti {
    QByteArray tampon;
    qsizetype konum = 0;
    std::unique_ptr<QFile> dosya;
    qint64 dosyaKalan = 0;
    bool base64 = false;
    QByteArray son;

    bool bitti() const { return konum >= tampon.size() && dosyaKalan == 0 && son.isEmpty(); }
    qint64 bellek() const { return tampon.size() + son.size(); }
    // The next piece into tampon once it is written; false when the file fails (it shrank meanwhile).
    bool doldur()
    {
        if (konum < tampon.size()) return true;
        if (dosyaKalan < 0) return false;   // the file could not be opened
        tampon.clear();
        konum = 0;
        if (dosyaKalan > 0) {
            // A multiple of 3 for base64: padding only at the very end.
            const qint64 al = qMin<qint64>(dosyaKalan, base64 ? 48 * 1024 : 64 * 1024);
            QByteArray parca = dosya->read(al);
            if (parca.size() != al) return false;
            dosyaKalan -= al;
            tampon = base64 ? parca.toBase64() : std::move(parca);
            if (dosyaKalan == 0) dosya.reset();
        } else if (!son.isEmpty()) {
            tampon = std::move(son);
            son = QByteArray();
        }
        return true;
    }
};

struct Baglanti {
    enum Durum { ElSikis, Okuyor, Isleniyor, Yaziyor };
    int fd = -1;
    bool web = false;
    QString adres;
    std::unique_ptr<Kanal> kanal;
    protocol::FrameDecoder dec;
    QByteArray webIstek;
    Durum durum = Okuyor;
    qint64 kabul = 0;          // accepted
    qint64 sonEtkinlik = 0;    // accepted, or the last answer written: idle time counts from here
    qint64 cerceveBasi = -1;   // the first byte of a frame not yet complete
    qint64 yazmaSon = 0;       // the last byte the reader took
    int yazmaSiniri = 0;       // ms without progress before the answer is given up
    int oncekiKuyruk = -1;     // the unsent bytes in the socket at the last look (SIOCOUTQ)
    bool kayitli = false;      // in the epoll set
    unsigned ilgi = 0;
    bool sonraKapat = false;
    qint64 sayilanBellek = 0;  // what this answer adds to bekleyenCevap_
    qint64 sayilanGirdi = 0;   // what this connection's part of a request adds to bekleyenIstek_
    Cikti cikti;
    Baglanti* onceki = nullptr;   // the loop's list of connections in accept order
    Baglanti* sonraki = nullptr;
    explicit Baglanti(quint32 azamiCerceve) : dec(azamiCerceve) {}
};

struct Sunucu::Biten {
    Baglanti* b = nullptr;
    Cikti cikti;
    bool kes = false;       // close without an answer (guesses beyond the waiting limit)
    bool kapat = false;     // close once the answer is written
    bool kirik = false;     // the worker's write failed: the connection is broken
};

namespace {

// Writes what it can without waiting: 1 the answer is out, 0 wait for the socket, -1 broken.
int yaz(Kanal& k, Cikti& c, bool& ilerledi)
{
    for (;;) {
        if (!c.doldur()) return -1;
        if (c.bitti()) return 1;
        if (c.konum >= c.tampon.size()) continue;
        const ssize_t n = k.yaz(c.tampon.constData() + c.konum, size_t(c.tampon.size() - c.konum));
        if (n < 0) return -1;
        if (n == 0) return 0;
        c.konum += n;
        ilerledi = true;
    }
}

// The frame of an answer: its length, then the payload, a streamed file's bytes in base64 within it.
Cikti cikti(const Cevap& c)
{
    Cikti o;
    char baslik[4];
    qToBigEndian(quint32(c.boy()), baslik);
    o.tampon.reserve(4 + c.bas.size());
    o.tampon.append(baslik, 4).append(c.bas);
    if (!c.dosya.isEmpty()) {
        o.dosya = std::make_unique<QFile>(c.dosya);
        if (!o.dosya->open(QIODevice::ReadOnly)) o.dosyaKalan = -1;
        else o.dosyaKalan = c.dosyaBoyu;
        o.base64 = true;
        o.son = c.son;
    }
    return o;
}

} // namespace

Sunucu::Sunucu(SunucuAyari a) : a_(std::move(a))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) < 0) throw std::runtime_error("pipe2 failed");
}

Sunucu::~Sunucu()
{
    durdur();
    for (auto& t : isciler_)
        if (t.joinable()) t.join();
    for (Baglanti* b : baglantilar_) {
        b->kanal.reset();
        ::close(b->fd);
        delete b;
    }
    if (dinle_ >= 0) ::close(dinle_);
    if (webDinle_ >= 0) ::close(webDinle_);
    if (ep_ >= 0) ::close(ep_);
    if (olayFd_ >= 0) ::close(olayFd_);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void Sunucu::baslat()
{
    if (!a_.tlsSertifika.isEmpty() || !a_.tlsAnahtar.isEmpty()) {
        if (a_.tlsSertifika.isEmpty() || a_.tlsAnahtar.isEmpty())
            throw std::runtime_error("TLS needs both --tls-cert and --tls-key");
        tls_ = std::make_unique<TlsBaglami>(a_.tlsSertifika, a_.tlsAnahtar);
    }
    // Every idle connection is one descriptor: take what the hard limit allows, and keep room for the
    // database connections, the files being sent and the logs.
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = qMin<rlim_t>(r.rlim_max, 1 << 20);
        ::setrlimit(RLIMIT_NOFILE, &r);
        ::getrlimit(RLIMIT_NOFILE, &r);
    }
    const int payi = 64 + 4 * a_.isciSayisi;
    const int sinir = r.rlim_cur == RLIM_INFINITY ? (1 << 20) : int(qMin<rlim_t>(r.rlim_cur, 1 << 20));
    const int olabilir = qMax(16, sinir - payi);
    if (a_.azamiBaglanti <= 0 || a_.azamiBaglanti > olabilir) a_.azamiBaglanti = olabilir;

    dinle_ = dinlemeAc(a_.dinlemeAdresi, a_.port, port_);
    if (a_.webPort >= 0) webDinle_ = dinlemeAc(a_.dinlemeAdresi, a_.webPort, webPort_);
    ep_ = ::epoll_create1(EPOLL_CLOEXEC);
    olayFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (ep_ < 0 || olayFd_ < 0) throw std::runtime_error("epoll/eventfd failed");
    auto ekle = [&](int fd, void* etiket) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.ptr = etiket;
        ::epoll_ctl(ep_, EPOLL_CTL_ADD, fd, &e);
    };
    ekle(dinle_, &kDinle);
    if (webDinle_ >= 0) ekle(webDinle_, &kWebDinle);
    ekle(pipe_[0], &kDur);
    ekle(olayFd_, &kOlay);
    basarisizBekleyenSiniri(a_.isciSayisi / 4);
    for (int i = 0; i < a_.isciSayisi; ++i) isciler_.emplace_back([this] { isci(); });
}

void Sunucu::durdur()
{
    duruyor_ = true;
    const char c = 1;
    [[maybe_unused]] auto r = ::write(pipe_[1], &c, 1);
    bekleyenleriUyandir();
}

void Sunucu::bekleyenleriUyandir()
{
    std::lock_guard<std::mutex> l(m_);
    for (Bekleyen* b : bekleyenler_) b->cv.notify_one();
}

// ---------- the event loop ----------

void Sunucu::calis()
{
    epoll_event olaylar[256];
    sonDenetim_ = simdiMs();
    while (!duruyor_) {
        const int n = ::epoll_wait(ep_, olaylar, 256, 100);
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            void* p = olaylar[i].data.ptr;
            if (p == &kDur) {
                duruyor_ = true;
            } else if (p == &kOlay) {
                bitenleriAl();
            } else if (p == &kDinle || p == &kWebDinle) {
                kabulEt(p == &kDinle ? dinle_ : webDinle_, p == &kWebDinle);
            } else {
                Baglanti* b = static_cast<Baglanti*>(p);
                if (baglantilar_.count(b) && b->durum != Baglanti::Isleniyor) ilerle(b);
            }
        }
        zamanlariDenetle(simdiMs());
    }
    duruyor_ = true;
    bekleyenleriUyandir();
    for (auto& t : isciler_)
        if (t.joinable()) t.join();
    std::lock_guard<std::mutex> l(m_);
    kuyruk_.clear();
    bekletilen_.clear();
    for (Baglanti* b : std::vector<Baglanti*>(baglantilar_.begin(), baglantilar_.end())) kapat(b);
}

void Sunucu::dinlemeyiAyarla(bool acik)
{
    if (acik == dinleniyor_) return;
    dinleniyor_ = acik;
    for (auto [fd, etiket] : {std::pair<int, void*>{dinle_, &kDinle}, {webDinle_, &kWebDinle}}) {
        if (fd < 0) continue;
        epoll_event e{};
        e.events = acik ? unsigned(EPOLLIN) : 0u;
        e.data.ptr = etiket;
        ::epoll_ctl(ep_, EPOLL_CTL_MOD, fd, &e);
    }
}

void Sunucu::kabulEt(int dinleyen, bool web)
{
    for (int i = 0; i < 64; ++i) {
        if (int(baglantilar_.size()) >= a_.azamiBaglanti) {
            // Full: the listening queue holds the rest until a connection closes.
            dinlemeyiAyarla(false);
            return;
        }
        sockaddr_in sa{};
        socklen_t len = sizeof sa;
        const int c = ::accept4(dinleyen, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
            // Out of descriptors or memory: the pending connection stays queued and would wake the loop
            // at once, forever. Stop accepting for a moment instead of spinning.
            const qint64 su = simdiMs();
            if (su - sonKabulHatasi_ >= 1000) {
                qWarning("mivo-server: accept failed (%s) with %zu connections open; pausing accepts",
                         std::strerror(errno), baglantilar_.size());
                sonKabulHatasi_ = su;
            }
            dinlemeAcilis_ = su + 100;
            dinlemeyiAyarla(false);
            return;
        }
        char ad[INET_ADDRSTRLEN] = "?";
        ::inet_ntop(AF_INET, &sa.sin_addr, ad, sizeof ad);
        const QString adres = QString::fromLatin1(ad);
        int& sayi = adresler_[adres];
        if (sayi >= a_.adresBasinaBaglanti) {
            ::close(c);
            const qint64 su = simdiMs();
            if (su - sonSinirUyarisi_ >= 1000) {
                qWarning("mivo-server: refused from %s: %d connections open from that address", ad, sayi);
                sonSinirUyarisi_ = su;
            }
            continue;
        }
        ++sayi;
        int bir = 1;
        ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
        auto* b = new Baglanti(a_.azamiCerceve);
        b->fd = c;
        b->web = web;
        b->adres = adres;
        b->kanal = std::make_unique<Kanal>(c, web ? nullptr : tls_.get());
        b->durum = b->kanal->hazir() ? Baglanti::Okuyor : Baglanti::ElSikis;
        b->kabul = b->sonEtkinlik = simdiMs();
        baglantilar_.insert(b);
        b->onceki = son_;
        (son_ ? son_->sonraki : ilk_) = b;
        son_ = b;
        ilgiKur(b, EPOLLIN);
    }
}

void Sunucu::ilgiKur(Baglanti* b, unsigned olaylar)
{
    // A peer that closed its side while its answer waits must not wake the loop again and again:
    // the hang-up is watched only while reading.
    epoll_event e{};
    e.events = olaylar | ((olaylar & EPOLLIN) ? EPOLLRDHUP : 0u);
    e.data.ptr = b;
    if (!b->kayitli) {
        ::epoll_ctl(ep_, EPOLL_CTL_ADD, b->fd, &e);
        b->kayitli = true;
    } else if (b->ilgi != olaylar) {
        ::epoll_ctl(ep_, EPOLL_CTL_MOD, b->fd, &e);
    }
    b->ilgi = olaylar;
}

void Sunucu::kapat(Baglanti* b)
{
    if (b->kayitli) ::epoll_ctl(ep_, EPOLL_CTL_DEL, b->fd, nullptr);
    bekleyenCevap_ -= b->sayilanBellek;
    bekleyenIstek_ -= b->sayilanGirdi;
    b->kanal.reset();
    ::close(b->fd);
    auto it = adresler_.find(b->adres);
    if (it != adresler_.end() && --it->second <= 0) adresler_.erase(it);
    baglantilar_.erase(b);
    if (imlec_ == b) imlec_ = b->sonraki;
    (b->onceki ? b->onceki->sonraki : ilk_) = b->sonraki;
    (b->sonraki ? b->sonraki->onceki : son_) = b->onceki;
    delete b;
    if (!dinleniyor_ && simdiMs() >= dinlemeAcilis_ && int(baglantilar_.size()) < a_.azamiBaglanti) dinlemeyiAyarla(true);
}

void Sunucu::ilerle(Baglanti* b)
{
    if (b->durum == Baglanti::ElSikis) {
        const int r = b->kanal->elSikis();
        if (r < 0) return kapat(b);
        if (r == 0) return ilgiKur(b, b->kanal->istenen() == POLLOUT ? EPOLLOUT : EPOLLIN);
        b->durum = Baglanti::Okuyor;
        b->sonEtkinlik = simdiMs();
    }
    if (b->durum == Baglanti::Okuyor) return b->web ? okuWeb(b) : okuYontem(b);
    if (b->durum == Baglanti::Yaziyor) {
        bool ilerledi = false;
        const int r = yaz(*b->kanal, b->cikti, ilerledi);
        if (ilerledi) {
            b->yazmaSon = simdiMs();
            b->oncekiKuyruk = -1;
        }
        if (r < 0) return kapat(b);
        if (r == 0) {
            const qint64 simdiki = b->cikti.bellek();
            bekleyenCevap_ += simdiki - b->sayilanBellek;
            b->sayilanBellek = simdiki;
            return ilgiKur(b, b->kanal->istenen() == POLLIN ? EPOLLIN : EPOLLOUT);
        }
        cevapBitti(b);
    }
}

void Sunucu::okuYontem(Baglanti* b)
{
    static char buf[65536];
    // Read only until a frame is whole: a client sends its next request after the answer, so at most
    // a frame and one read's worth wait here.
    auto say = [&] {
        const qint64 n = b->dec.buffered();
        bekleyenIstek_ += n - b->sayilanGirdi;
        b->sayilanGirdi = n;
    };
    for (;;) {
        if (auto p = b->dec.next()) {
            say();
            b->cerceveBasi = -1;
            return isVer(b, std::move(*p));
        }
        say();
        if (b->dec.tooLarge()) {
            const QByteArray f = protocol::frame(protocol::encodeError(
                QStringLiteral("TDBXError"), QStringLiteral("Frame of %1 bytes exceeds the limit of %2 bytes")
                                                 .arg(b->dec.claimedSize()).arg(a_.azamiCerceve)));
            Cikti c;
            c.tampon = f;
            return yazmayaBasla(b, std::move(c), true, 2000);
        }
        if (b->dec.midFrame() && b->cerceveBasi < 0) b->cerceveBasi = simdiMs();
        const ssize_t n = b->kanal->oku(buf, sizeof buf);
        if (n < 0) return kapat(b);
        if (n == 0) return ilgiKur(b, b->kanal->istenen() == POLLOUT ? EPOLLOUT : EPOLLIN);
        if (bekleyenIstek_ + n > kAzamiBekleyenIstek) {
            // Many large frames trickling in at once: the one that would pass the bound goes.
            const qint64 su = simdiMs();
            if (su - sonSinirUyarisi_ >= 1000) {
                qWarning("mivo-server: closed a request from %s: %lld bytes of requests held in part", qPrintable(b->adres),
                         bekleyenIstek_);
                sonSinirUyarisi_ = su;
            }
            return kapat(b);
        }
        b->dec.feed(buf, n);
    }
}

void Sunucu::okuWeb(Baglanti* b)
{
    static char buf[4096];
    for (;;) {
        const bool tamam = webBasligiTamam(b->webIstek);
        if (tamam || b->webIstek.size() > kWebAzamiBaslik) {
            // The routes read no database: they run here, and the answer (a published file a piece at a
            // time) goes out from this loop, so no worker ever waits on a web client.
            const WebCevap w = webCevapla(b->webIstek, b->adres, a_);
            b->webIstek.clear();
            Cikti c;
            c.tampon = w.bas;
            if (!w.dosya.isEmpty()) {
                c.dosya = std::make_unique<QFile>(w.dosya);
                c.dosyaKalan = c.dosya->open(QIODevice::ReadOnly) ? w.dosyaBoyu : -1;
            }
            return yazmayaBasla(b, std::move(c), true, kWebTakilmaMs);
        }
        const ssize_t n = b->kanal->oku(buf, sizeof buf);
        if (n < 0) return kapat(b);
        if (n == 0) return ilgiKur(b, EPOLLIN);
        b->webIstek.append(buf, n);
    }
}

void Sunucu::yazmayaBasla(Baglanti* b, Cikti c, bool sonraKapat, int takilmaMs)
{
    b->cikti = std::move(c);
    b->sonraKapat = sonraKapat;
    b->yazmaSiniri = takilmaMs;
    b->yazmaSon = simdiMs();
    b->durum = Baglanti::Yaziyor;
    ilerle(b);
}

void Sunucu::cevapBitti(Baglanti* b)
{
    bekleyenCevap_ -= b->sayilanBellek;
    b->sayilanBellek = 0;
    b->oncekiKuyruk = -1;
    b->cikti = Cikti();
    if (b->sonraKapat) return kapat(b);
    b->durum = Baglanti::Okuyor;
    b->sonEtkinlik = simdiMs();
    b->cerceveBasi = -1;
    okuYontem(b);   // the next request may have come already
    if (bekleyenCevap_ < kAzamiBekleyenCevap) bekletilenleriVer();
}

void Sunucu::zamanlariDenetle(qint64 su)
{
    if (!dinleniyor_ && su >= dinlemeAcilis_ && int(baglantilar_.size()) < a_.azamiBaglanti) dinlemeyiAyarla(true);
    // A slice each turn of the loop, in proportion to the time since the last one, so every connection is
    // looked at about every kTurMs: a pass over ten thousand idle connections at once held up the calls
    // that arrived meanwhile by milliseconds.
    constexpr qint64 kTurMs = 250;
    const qint64 gecen = std::max<qint64>(0, su - sonDenetim_);
    if (gecen == 0) return;   // within the same millisecond: the last turn looked
    sonDenetim_ = su;
    const qint64 n = qint64(baglantilar_.size());
    qint64 butce = std::min<qint64>(n, std::clamp<qint64>(n * gecen / kTurMs, 64, 2048));
    std::vector<Baglanti*> bitmis;
    while (butce-- > 0 && ilk_) {
        if (!imlec_) imlec_ = ilk_;
        Baglanti* b = imlec_;
        imlec_ = b->sonraki;
        switch (b->durum) {
        case Baglanti::ElSikis:
            // A handshake that does not finish is a stalled frame.
            if (su - b->kabul > a_.takilmaZamanAsimiMs) bitmis.push_back(b);
            break;
        case Baglanti::Okuyor:
            if (b->web) {
                if (su - b->kabul > a_.webBaslikZamanAsimiMs) bitmis.push_back(b);
            } else if (b->cerceveBasi >= 0) {
                // A deadline from the frame's first byte, however slowly the rest drips in.
                if (su - b->cerceveBasi > a_.takilmaZamanAsimiMs) bitmis.push_back(b);
            } else if (su - b->sonEtkinlik > a_.bosZamanAsimiMs) {
                bitmis.push_back(b);
            }
            break;
        case Baglanti::Yaziyor: {
            // On a stall, not on the whole answer: a slow link that keeps taking bytes gets all of it.
            // While the send buffer is full, progress is the peer acknowledging bytes: the queue shrinking.
            int kuyruk = -1;
            if (::ioctl(b->fd, SIOCOUTQ, &kuyruk) == 0) {
                if (b->oncekiKuyruk >= 0 && kuyruk < b->oncekiKuyruk) b->yazmaSon = su;
                b->oncekiKuyruk = kuyruk;
            }
            if (su - b->yazmaSon > b->yazmaSiniri) bitmis.push_back(b);
            break;
        }
        case Baglanti::Isleniyor:
            break;   // a worker's time; none of the time-outs runs
        }
    }
    for (Baglanti* b : bitmis) kapat(b);
    if (bekleyenCevap_ < kAzamiBekleyenCevap) bekletilenleriVer();
}

// ---------- the workers ----------

void Sunucu::isVer(Baglanti* b, QByteArray istek)
{
    // While a worker has it, the connection is out of the loop's set: nothing else touches it.
    b->durum = Baglanti::Isleniyor;
    if (b->kayitli) {
        ::epoll_ctl(ep_, EPOLL_CTL_DEL, b->fd, nullptr);
        b->kayitli = false;
        b->ilgi = 0;
    }
    if (bekleyenCevap_ >= kAzamiBekleyenCevap || !bekletilen_.empty()) {
        bekletilen_.push_back({b, std::move(istek)});
        return;
    }
    // The worker idle most recently takes it: its connection's statements and pages are warm.
    std::lock_guard<std::mutex> l(m_);
    if (bekleyenler_.empty()) {
        kuyruk_.push_back({b, std::move(istek)});
    } else {
        Bekleyen* w = bekleyenler_.back();
        bekleyenler_.pop_back();
        w->is = {b, std::move(istek)};
        w->var = true;
        w->cv.notify_one();
    }
}

void Sunucu::bekletilenleriVer()
{
    while (!bekletilen_.empty() && bekleyenCevap_ < kAzamiBekleyenCevap) {
        Is is = std::move(bekletilen_.front());
        bekletilen_.pop_front();
        std::lock_guard<std::mutex> l(m_);
        if (bekleyenler_.empty()) {
            kuyruk_.push_back(std::move(is));
        } else {
            Bekleyen* w = bekleyenler_.back();
            bekleyenler_.pop_back();
            w->is = std::move(is);
            w->var = true;
            w->cv.notify_one();
        }
    }
}

void Sunucu::bitenleriAl()
{
    quint64 n;
    [[maybe_unused]] auto r = ::read(olayFd_, &n, sizeof n);
    std::vector<Biten> al;
    {
        std::lock_guard<std::mutex> l(bitenM_);
        al.swap(bitenler_);
    }
    for (Biten& x : al) {
        Baglanti* b = x.b;
        if (x.kes || x.kirik) {
            kapat(b);
            continue;
        }
        b->cikti = std::move(x.cikti);
        b->sonraKapat = x.kapat;
        b->yazmaSiniri = x.kapat ? 2000 : a_.takilmaZamanAsimiMs;
        b->yazmaSon = simdiMs();
        b->durum = Baglanti::Yaziyor;
        ilerle(b);
    }
    if (bekleyenCevap_ < kAzamiBekleyenCevap) bekletilenleriVer();
}

void Sunucu::isci()
{
    std::unique_ptr<Veritabani> db;
    Bekleyen ben;
    for (;;) {
        Is is;
        {
            std::unique_lock<std::mutex> l(m_);
            if (kuyruk_.empty() && !duruyor_) {
                bekleyenler_.push_back(&ben);
                ben.cv.wait(l, [&] { return duruyor_ || ben.var; });
                if (!ben.var) bekleyenler_.erase(std::find(bekleyenler_.begin(), bekleyenler_.end(), &ben));
            }
            if (ben.var) {
                is = std::move(ben.is);
                ben.var = false;
                if (duruyor_) return;
            } else {
                if (duruyor_) return;
                is = std::move(kuyruk_.front());
                kuyruk_.pop_front();
            }
        }
        Baglanti* b = is.b;
        Biten x;
        x.b = b;
        const qsizetype istekBoyu = is.istek.size();
        Cevap c;
        try {
            if (!db) db = std::make_unique<Veritabani>(a_.vt);
            istekAdresiAyarla(b->adres);
            c = istegiCevapla(is.istek, *db, a_);
            x.kes = istekKesilsinMi();
        } catch (const std::exception& e) {
            // The database could not be opened: said once, then the connection closes.
            c = Cevap{protocol::encodeError(QStringLiteral("EDatabaseError"), veritabaniMesaji(e.what()))};
            x.kapat = true;
            db.reset();   // reopened for the next request
        }
        is.istek = QByteArray();
        if (!x.kes) {
            // Most answers fit the socket's buffer: written here at once; the loop writes the rest.
            x.cikti = cikti(c);
            if (x.cikti.dosyaKalan < 0) x.kirik = true;
            else {
                bool ilerledi = false;
                x.kirik = yaz(*b->kanal, x.cikti, ilerledi) < 0;
            }
        }
        const qsizetype cevapBoyu = c.bas.size();
        c = Cevap();
        // A large request or answer leaves freed memory in this worker's heap: give it back.
        if (istekBoyu > 256 * 1024 || cevapBoyu > 4 * 1024 * 1024) {
            protocol::releaseDecoderMemory(256 * 1024);
            ::malloc_trim(0);
        }
        {
            std::lock_guard<std::mutex> l(bitenM_);
            bitenler_.push_back(std::move(x));
        }
        const quint64 bir = 1;
        [[maybe_unused]] auto r = ::write(olayFd_, &bir, sizeof bir);
    }
}

} // namespace dealer
