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

class Kanal {
public:
    // tls null: plain TCP. The descriptor stays the caller's to close.
    Kanal(int fd, const TlsBaglami* tls);
    ~Kanal();
    Kanal(const Kanal&) = delete;
    Kanal& operator=(const Kanal&) = delete;

    // The TLS handshake, given at most ms; true at once for plain TCP.
    bool elSikis(int ms);
    // > 0: bytes read; 0: nothing to hand out yet; < 0: closed or broken.
    ssize_t oku(char* buf, size_t n);
    // Bytes already received and decrypted, so waiting on the socket would be wrong.
    bool bekleyenVar() const;
    // All bytes sent; false when the peer takes nothing for ms.
    bool gonder(const char* p, size_t n, int ms);
    int fd() const { return fd_; }
    bool tls() const { return ssl_ != nullptr; }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool hazir_ = false;
    bool bozuk_ = false;
};

} // namespace dealer
