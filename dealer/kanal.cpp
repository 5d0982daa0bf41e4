/*
 * Wraps an accepted socket so callers read and send the same way over plain TCP or TLS. TlsBaglami
 * loads the certificate chain and key once into an OpenSSL server context, and each Kanal built
 * with it gets its own SSL object in server mode on a non-blocking descriptor. Callers run elSikis
 * first; oku refuses until it has succeeded, while gonder runs it itself. Every OpenSSL wait goes
 * through bekle, which polls for the direction OpenSSL asked for within the caller's millisecond
 * limit. Two flags carry the state: hazir_ once the handshake is done, and bozuk_ once the stream
 * is unusable.
 */
#include "kanal.h"
#include "sunucu.h"

#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>

namespace dealer {

namespace {

// Drains OpenSSL's whole error queue into one message, each reason after ": ", so no stale error
// is left for a later call.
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

// Waits for what OpenSSL asked for; false on error or when ms ran out.
bool bekle(int fd, int sslHata, int ms)
{
    // A spent budget counts as a timeout, and an interrupted poll returns true so the caller
    // retries the OpenSSL call.
    if (ms <= 0) return false;
    pollfd pf{fd, short(sslHata == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
    const int n = ::poll(&pf, 1, ms);
    return n > 0 || (n < 0 && errno == EINTR);
}

} // namespace

TlsBaglami::TlsBaglami(const QString& sertifika, const QString& anahtar)
{
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_) throw std::runtime_error(sslHatasi("TLS context"));
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    // Partial writes let SSL_write return after each record, and gonder restarts its stall timer
    // on each one.
    SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    const QByteArray c = sertifika.toLocal8Bit(), k = anahtar.toLocal8Bit();
    if (SSL_CTX_use_certificate_chain_file(ctx_, c.constData()) != 1) {
        const std::string s = sslHatasi(("TLS certificate " + c.toStdString()).c_str());
        // A throwing constructor skips the destructor, so the context is freed here before
        // rethrowing.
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
        hazir_ = true;
        return;
    }
    ssl_ = SSL_new(tls->ctx());
    if (!ssl_ || SSL_set_fd(ssl_, fd) != 1) {
        bozuk_ = true;
        return;
    }
    // OpenSSL must never block a worker: every wait goes through poll with a limit.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    SSL_set_accept_state(ssl_);
}

Kanal::~Kanal()
{
    if (!ssl_) return;
    // A peer's clean close leaves bozuk_ false, so close_notify is still sent back after an
    // orderly end.
    if (hazir_ && !bozuk_) SSL_shutdown(ssl_);   // close_notify, best effort
    SSL_free(ssl_);
    // Leaves this thread's error queue empty for the next connection it serves.
    ERR_clear_error();
}

bool Kanal::elSikis(int ms)
{
    if (hazir_) return true;
    if (bozuk_) return false;
    QElapsedTimer t;
    t.start();
    for (;;) {
        ERR_clear_error();
        const int r = SSL_do_handshake(ssl_);
        if (r == 1) return hazir_ = true;
        const int e = SSL_get_error(ssl_, r);
        // The limit covers the whole handshake: with ms 5000 and 4800 already spent, the next poll
        // gets 200 ms.
        if ((e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) || !bekle(fd_, e, ms - int(t.elapsed()))) {
            bozuk_ = true;
            return false;
        }
    }
}

ssize_t Kanal::oku(char* buf, size_t n)
{
    if (!ssl_) {
        const ssize_t k = ::recv(fd_, buf, n, MSG_DONTWAIT);
        if (k > 0) return k;
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
        return -1;
    }
    if (!hazir_ || bozuk_) return -1;
    ERR_clear_error();
    const int k = SSL_read(ssl_, buf, int(qMin(n, size_t(1) << 30)));
    if (k > 0) return k;
    const int e = SSL_get_error(ssl_, k);
    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) return 0;
    bozuk_ = e != SSL_ERROR_ZERO_RETURN;
    return -1;
}

bool Kanal::bekleyenVar() const
{
    return ssl_ && hazir_ && !bozuk_ && SSL_pending(ssl_) > 0;
}

bool Kanal::gonder(const char* p, size_t n, int ms)
{
    if (!ssl_) return hepsiniGonder(fd_, p, n, ms);
    if (!elSikis(ms)) return false;
    // As for plain TCP, the limit is on a stall: each accepted record restarts it.
    QElapsedTimer t;
    t.start();
    while (n > 0) {
        ERR_clear_error();
        const int k = SSL_write(ssl_, p, int(qMin(n, size_t(1) << 30)));
        if (k > 0) {
            p += k;
            n -= size_t(k);
            t.restart();
            continue;
        }
        const int e = SSL_get_error(ssl_, k);
        if ((e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) || !bekle(fd_, e, ms - int(t.elapsed()))) {
            bozuk_ = true;
            return false;
        }
    }
    return true;
}

} // namespace dealer
