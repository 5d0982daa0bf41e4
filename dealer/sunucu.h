#pragma once
// mivo-server's network side: the method port and the small web port, served
// by a fixed pool of worker threads, each with its own database connection.
#include "veritabani.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dealer {

class Kanal;
class TlsBaglami;

struct SunucuAyari {
    QString dinlemeAdresi = QStringLiteral("0.0.0.0");
    int port = 9091;          // 0: any free port
    int webPort = 9092;       // 0: any free port; -1: no web side
    int isciSayisi = 16;
    int bosZamanAsimiMs = 30000;     // idle between requests
    int takilmaZamanAsimiMs = 10000; // a request frame begun but not finished; an answer not read
    // The largest request frame: the largest legitimate request (a quick order of 10,000 lines) is under it.
    quint32 azamiCerceve = 1024u * 1024u;
    VeritabaniAyari vt;
    QString dosyaKlasoru;     // where the web side finds the setup program
    QString tlsSertifika;     // both set: the method port speaks TLS only
    QString tlsAnahtar;
};

class Sunucu {
public:
    explicit Sunucu(SunucuAyari a);
    ~Sunucu();
    // Binds both ports; throws std::runtime_error when it cannot.
    void baslat();
    int port() const { return port_; }
    int webPort() const { return webPort_; }
    // Blocks until durdur() (from any thread or a signal handler).
    void calis();
    void durdur();
    int durdurmaFd() const { return pipe_[1]; }

private:
    struct Is { int fd; bool web; };
    void isci();
    void baglantiIsle(Kanal& k, Veritabani& db);
    void webIsle(int fd, Veritabani& db);

    SunucuAyari a_;
    std::unique_ptr<TlsBaglami> tls_;
    int dinle_ = -1, webDinle_ = -1;
    int port_ = 0, webPort_ = 0;
    int pipe_[2] = {-1, -1};
    std::atomic<bool> duruyor_{false};
    // An idle worker waits on its own condition for the connection handed to it.
    struct Bekleyen {
        std::condition_variable cv;
        bool var = false;
        Is is{-1, false};
    };
    void bekleyenleriUyandir();

    std::mutex m_;
    std::deque<Is> kuyruk_;             // connections no worker was free for
    std::vector<Bekleyen*> bekleyenler_;   // idle workers, the last one idle most recently
    std::vector<std::thread> isciler_;
};

// Sends all bytes; gives up when the peer has taken no byte for ms.
bool hepsiniGonder(int fd, const char* p, size_t n, int ms);

} // namespace dealer
