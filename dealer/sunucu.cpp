#include "sunucu.h"
#include "kanal.h"
#include "yetki.h"
#include "web.h"
#include "yontemler.h"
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
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dealer {

namespace {

int dinlemeAc(const QString& adres, int port, int& gercekPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0 || ::listen(fd, 256) < 0) {
        const int e = errno;
        ::close(fd);
        throw std::runtime_error("cannot listen on port " + std::to_string(port) + ": " + std::strerror(e));
    }
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    gercekPort = ntohs(sa.sin_port);
    return fd;
}

} // namespace

bool hepsiniGonder(int fd, const char* p, size_t n, int ms)
{
    // The limit is on a stall, not on the whole answer: a slow link that keeps
    // taking bytes gets all of it, however long that takes. While the send buffer is
    // full, progress is the peer acknowledging bytes: the unsent queue shrinking.
    QElapsedTimer t;
    t.start();
    int oncekiKuyruk = -1;
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (k > 0) {
            p += k;
            n -= size_t(k);
            t.restart();
            oncekiKuyruk = -1;
            continue;
        }
        if (k < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        int kuyruk = -1;
        if (::ioctl(fd, SIOCOUTQ, &kuyruk) == 0) {
            if (oncekiKuyruk >= 0 && kuyruk < oncekiKuyruk) t.restart();
            oncekiKuyruk = kuyruk;
        }
        const int kalan = ms - int(t.elapsed());
        if (kalan <= 0) return false;
        pollfd pf{fd, POLLOUT, 0};
        if (::poll(&pf, 1, qMin(kalan, 50)) < 0 && errno != EINTR) return false;
    }
    return true;
}

Sunucu::Sunucu(SunucuAyari a) : a_(std::move(a))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) < 0) throw std::runtime_error("pipe2 failed");
}

Sunucu::~Sunucu()
{
    durdur();
    for (auto& t : isciler_)
        if (t.joinable()) t.join();
    if (dinle_ >= 0) ::close(dinle_);
    if (webDinle_ >= 0) ::close(webDinle_);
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
    dinle_ = dinlemeAc(a_.dinlemeAdresi, a_.port, port_);
    if (a_.webPort >= 0) webDinle_ = dinlemeAc(a_.dinlemeAdresi, a_.webPort, webPort_);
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

void Sunucu::calis()
{
    pollfd pf[3] = {{dinle_, POLLIN, 0}, {webDinle_, POLLIN, 0}, {pipe_[0], POLLIN, 0}};
    while (!duruyor_) {
        const int n = ::poll(pf, 3, 1000);
        if (n < 0 && errno == EINTR) continue;
        if (pf[2].revents) break;
        for (int i = 0; i < 2; ++i) {
            if (pf[i].fd < 0 || !(pf[i].revents & POLLIN)) continue;
            const int c = ::accept4(pf[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            int bir = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
            // The worker idle most recently takes it: its connection's statements and pages are
            // warm. Handed round all sixteen in turn, a search found a cold cache most times.
            std::lock_guard<std::mutex> l(m_);
            if (bekleyenler_.empty()) {
                kuyruk_.push_back({c, i == 1});
            } else {
                Bekleyen* b = bekleyenler_.back();
                bekleyenler_.pop_back();
                b->is = {c, i == 1};
                b->var = true;
                b->cv.notify_one();
            }
        }
    }
    duruyor_ = true;
    bekleyenleriUyandir();
    for (auto& t : isciler_)
        if (t.joinable()) t.join();
    std::lock_guard<std::mutex> l(m_);
    for (auto& is : kuyruk_) ::close(is.fd);
    kuyruk_.clear();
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
                is = ben.is;
                ben.var = false;
                if (duruyor_) {
                    ::close(is.fd);
                    return;
                }
            } else {
                if (duruyor_) return;
                is = kuyruk_.front();
                kuyruk_.pop_front();
            }
        }
        {
            std::unique_ptr<Kanal> kanal;
            if (!is.web) kanal = std::make_unique<Kanal>(is.fd, tls_.get());
            try {
                if (!db) db = std::make_unique<Veritabani>(a_.vt);
                if (is.web) webIsle(is.fd, *db);
                else baglantiIsle(*kanal, *db);
            } catch (const std::exception& e) {
                if (kanal) {
                    const QByteArray f = protocol::frame(protocol::encodeError(QStringLiteral("EDatabaseError"), veritabaniMesaji(e.what())));
                    kanal->gonder(f.constData(), size_t(f.size()), 2000);
                }
                db.reset();   // reopened for the next connection
            }
        }
        ::close(is.fd);
    }
}

namespace {

// Writes one answer frame; a file's bytes are read and base64-encoded a piece at a time.
bool cevapGonder(Kanal& k, const Cevap& c, int ms)
{
    char baslik[4];
    qToBigEndian(quint32(c.boy()), baslik);
    if (c.dosya.isEmpty()) {
        const QByteArray f = QByteArray(baslik, 4) + c.bas;
        return k.gonder(f.constData(), size_t(f.size()), ms);
    }
    QFile f(c.dosya);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bas = QByteArray(baslik, 4) + c.bas;
    if (!k.gonder(bas.constData(), size_t(bas.size()), ms)) return false;
    for (qint64 kalan = c.dosyaBoyu; kalan > 0;) {
        const qint64 al = qMin<qint64>(kalan, 48 * 1024);   // a multiple of 3: padding only at the very end
        const QByteArray parca = f.read(al);
        if (parca.size() != al) return false;   // the file shrank meanwhile: the frame cannot be finished
        kalan -= al;
        const QByteArray b = parca.toBase64();
        if (!k.gonder(b.constData(), size_t(b.size()), ms)) return false;
    }
    return k.gonder(c.son.constData(), size_t(c.son.size()), ms);
}

} // namespace

void Sunucu::baglantiIsle(Kanal& k, Veritabani& db)
{
    const int fd = k.fd();
    protocol::FrameDecoder dec(a_.azamiCerceve);
    char buf[65536];
    // Idle time counts from the last answer; a begun frame must be complete within
    // the stall limit from its first byte, however slowly the rest drips in.
    QElapsedTimer bekleme, cerceve;
    bekleme.start();
    {
        sockaddr_storage sa{};
        socklen_t n = sizeof sa;
        char ad[INET6_ADDRSTRLEN] = "?";
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &n) == 0) {
            if (sa.ss_family == AF_INET) ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&sa)->sin_addr, ad, sizeof ad);
            else if (sa.ss_family == AF_INET6) ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&sa)->sin6_addr, ad, sizeof ad);
        }
        istekAdresiAyarla(QString::fromLatin1(ad));
    }
    // A handshake that does not finish is a stalled frame.
    if (!k.elSikis(a_.takilmaZamanAsimiMs)) return;
    bool yarim = false;
    for (;;) {
        if (auto p = dec.next()) {
            const qsizetype istekBoyu = p->size();
            const Cevap c = istegiCevapla(*p, db, a_);
            p.reset();
            if (istekKesilsinMi()) return;
            if (!cevapGonder(k, c, a_.takilmaZamanAsimiMs)) return;
            // A large request or answer leaves freed memory in this worker's heap: give it back.
            if (istekBoyu > 256 * 1024 || c.bas.size() > 4 * 1024 * 1024) {
                protocol::releaseDecoderMemory(256 * 1024);
                ::malloc_trim(0);
            }
            bekleme.restart();
            yarim = false;
            continue;
        }
        if (dec.tooLarge()) {
            const QByteArray f = protocol::frame(protocol::encodeError(
                QStringLiteral("TDBXError"),
                QStringLiteral("Frame of %1 bytes exceeds the limit of %2 bytes").arg(dec.claimedSize()).arg(a_.azamiCerceve)));
            k.gonder(f.constData(), size_t(f.size()), 2000);
            return;
        }
        if (dec.midFrame() && !yarim) {
            yarim = true;
            cerceve.start();
        }
        const int kalan = yarim ? a_.takilmaZamanAsimiMs - int(cerceve.elapsed()) : a_.bosZamanAsimiMs - int(bekleme.elapsed());
        if (kalan <= 0 || duruyor_) return;
        if (!k.bekleyenVar()) {
            pollfd pf{fd, POLLIN, 0};
            const int n = ::poll(&pf, 1, qMin(kalan, 500));
            if (n < 0 && errno != EINTR) return;
            if (n <= 0) continue;
        }
        const ssize_t okunan = k.oku(buf, sizeof buf);
        if (okunan < 0) return;
        if (okunan > 0) dec.feed(buf, okunan);
    }
}

void Sunucu::webIsle(int fd, Veritabani& db)
{
    webIstegiIsle(fd, db, a_);
}

} // namespace dealer
