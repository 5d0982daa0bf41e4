#pragma once
// One accepted method connection: plain TCP, or TLS when the server was given a
// certificate. The connection loop reads and writes through this and never
// touches the socket's bytes itself, so both ways behave the same.
#include <QString>
#include <cstddef>
#include <memory>
#include <sys/types.h>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace dealer {

// The server's certificate and key, loaded once at start.
class TlsBaglami {
public:
    // Throws std::runtime_error with OpenSSL's reason when a file cannot be used.
    TlsBaglami(const QString& sertifika, const QString& anahtar);
    ~TlsBaglami();
    TlsBaglami(const TlsBaglami&) = delete;
    TlsBaglami& operator=(const TlsBaglami&) = delete;
    SSL_CTX* ctx() const { return ctx_; }

private:
    SSL_CTX* ctx_ = nullptr;
};

// Every call is non-blocking: the event loop (and a worker's first try at writing an answer) drives
// it step by step, and waits on the socket for what istenen() names.
class Kanal {
public:
    // tls null: plain TCP. The descriptor stays the caller's to close; it must be non-blocking.
    Kanal(int fd, const TlsBaglami* tls);
    ~Kanal();
    Kanal(const Kanal&) = delete;
    Kanal& operator=(const Kanal&) = delete;

    // One step of the TLS handshake: 1 done (at once for plain TCP), 0 wait for istenen(), -1 failed.
    int elSikis();
    // > 0: bytes read; 0: nothing yet, wait for istenen(); < 0: closed or broken.
    ssize_t oku(char* buf, size_t n);
    // > 0: bytes taken; 0: none now, wait for istenen(); < 0: broken.
    ssize_t yaz(const char* p, size_t n);
    // Bytes already received and decrypted, so waiting on the socket would be wrong.
    bool bekleyenVar() const;
    // What the last step that returned 0 waits for: POLLIN or POLLOUT.
    short istenen() const { return istenen_; }
    int fd() const { return fd_; }
    bool tls() const { return ssl_ != nullptr; }
    bool hazir() const { return hazir_; }

private:
    int sslBekle(int r);
    // After a plain recv or send failed: 0 to wait for olay when the socket is only busy, else -1.
    ssize_t duzBekle(short olay);
    // One SSL_read or SSL_write once the handshake is done: its bytes, 0 to wait, -1 broken.
    template <class F> ssize_t sslAdim(F islem);
    int fd_;
    SSL* ssl_ = nullptr;
    bool hazir_ = false;
    bool bozuk_ = false;
    short istenen_ = 0x001;   // POLLIN
};

} // namespace dealer
