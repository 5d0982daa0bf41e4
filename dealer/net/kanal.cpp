/*
 * Wraps one non-blocking socket so that plain recv/send and an OpenSSL server session report
 * alike: bytes moved, 0 with istenen_ set to POLLIN or POLLOUT, or -1. TlsBaglami loads the
 * certificate chain and key into one context, and each Kanal builds its own SSL from it. elSikis
 * must return 1 before oku or yaz move TLS data; sslAdim returns -1 until then.
 */
#include "dealer/net/kanal.h"

#include <cerrno>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>

namespace dealer {

namespace {

// Empties OpenSSL's error queue, adding each reason after the prefix.
std::string sslHatasi(const char* ne)
{
    std::string s = ne;
    while (const unsigned long e = ERR_get_error()) {
        char b[256];
        ERR_error_string_n(e, b, sizeof b);
        s += ": ";
        s += b;
    }
    return s;
}

} // namespace

TlsBaglami::TlsBaglami(const QString& sertifika, const QString& anahtar)
{
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_) throw std::runtime_error(sslHatasi("TLS context"));
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    const QByteArray c = sertifika.toLocal8Bit(), k = anahtar.toLocal8Bit();
    if (SSL_CTX_use_certificate_chain_file(ctx_, c.constData()) != 1) {
        const std::string s = sslHatasi(("TLS certificate " + c.toStdString()).c_str());
        // Freed here because a constructor that throws gets no destructor call.
        SSL_CTX_free(ctx_);
        throw std::runtime_error(s);
    }
    if (SSL_CTX_use_PrivateKey_file(ctx_, k.constData(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_check_private_key(ctx_) != 1) {
        const std::string s = sslHatasi(("TLS key " + k.toStdString()).c_str());
        SSL_CTX_free(ctx_);
        throw std::runtime_error(s);
    }
}

TlsBaglami::~TlsBaglami() { SSL_CTX_free(ctx_); }

Kanal::Kanal(int fd, const TlsBaglami* tls) : fd_(fd)
{
    if (!tls) {
        // Plain TCP needs no handshake, so elSikis returns 1 at once.
        hazir_ = true;
        return;
    }
    ssl_ = SSL_new(tls->ctx());
    if (!ssl_ || SSL_set_fd(ssl_, fd) != 1) {
        // A connection that could not be set up fails its first elSikis and is closed.
        bozuk_ = true;
        return;
    }
    SSL_set_accept_state(ssl_);
}

Kanal::~Kanal()
{
    if (!ssl_) return;
    if (hazir_ && !bozuk_) SSL_shutdown(ssl_);   // close_notify, best effort (the socket never blocks)
    SSL_free(ssl_);
    ERR_clear_error();
}

int Kanal::sslBekle(int r)
{
    const int e = SSL_get_error(ssl_, r);
    if (e == SSL_ERROR_WANT_READ) { istenen_ = POLLIN; return 0; }
    if (e == SSL_ERROR_WANT_WRITE) { istenen_ = POLLOUT; return 0; }
    // SSL_ERROR_ZERO_RETURN is the peer's close_notify: -1 but not broken, so the destructor still
    // answers with SSL_shutdown.
    bozuk_ = e != SSL_ERROR_ZERO_RETURN;
    return -1;
}

int Kanal::elSikis()
{
    if (hazir_) return 1;
    if (bozuk_) return -1;
    // SSL_get_error reads this thread's error queue, so stale entries from another call would be
    // misread.
    ERR_clear_error();
    const int r = SSL_do_handshake(ssl_);
    if (r == 1) return hazir_ = true, 1;
    const int s = sslBekle(r);
    // Even a clean close during the handshake counts as broken.
    if (s < 0) bozuk_ = true;
    return s;
}

ssize_t Kanal::duzBekle(short olay)
{
    // errno here is the one set by the failed recv or send.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
    istenen_ = olay;
    return 0;
}

template <class F> ssize_t Kanal::sslAdim(F islem)
{
    if (!hazir_ || bozuk_) return -1;
    ERR_clear_error();
    const int k = islem();
    return k > 0 ? k : sslBekle(k);
}

ssize_t Kanal::oku(char* buf, size_t n)
{
    if (!ssl_) {
        const ssize_t k = ::recv(fd_, buf, n, MSG_DONTWAIT);
        if (k > 0) return k;
        return k < 0 ? duzBekle(POLLIN) : -1;   // 0: the peer closed
    }
    // SSL_read takes an int length, so at most 2^30 bytes are asked for.
    return sslAdim([&] { return SSL_read(ssl_, buf, int(qMin(n, size_t(1) << 30))); });
}

bool Kanal::bekleyenVar() const
{
    return ssl_ && hazir_ && !bozuk_ && SSL_pending(ssl_) > 0;
}

ssize_t Kanal::yaz(const char* p, size_t n)
{
    if (!ssl_) {
        const ssize_t k = ::send(fd_, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        return k >= 0 ? k : duzBekle(POLLOUT);
    }
    // Partial writes are on (SSL_MODE_ENABLE_PARTIAL_WRITE), and a retry may pass another buffer
    // (SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER): the caller's pieces come from a queue.
    return sslAdim([&] { return SSL_write(ssl_, p, int(qMin(n, size_t(1) << 30))); });
}

} // namespace dealer
