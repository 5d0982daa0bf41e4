#pragma once
// mivo-server's network side: one event loop owns every socket of the method port and the small
// web port, reads request frames and headers as they arrive and writes the answers; a fixed pool of
// worker threads, each with its own database connection, only runs complete requests.
#include "dealer/methods/sunucuayari.h"
#include "dealer/store/veritabani.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dealer {

class TlsBaglami;

struct Baglanti;
struct Cikti;

class Sunucu {
public:
    explicit Sunucu(SunucuAyari a);
    ~Sunucu();
    // Binds both ports; throws std::runtime_error when it cannot.
    void baslat();
    int port() const { return port_; }
    int webPort() const { return webPort_; }
    // Runs the event loop until durdur() (from any thread or a signal handler).
    void calis();
    void durdur();
    int durdurmaFd() const { return pipe_[1]; }
    int azamiBaglanti() const { return a_.azamiBaglanti; }

private:
    // A complete request handed to a worker, and what the worker hands back.
    struct Is {
        Baglanti* b = nullptr;
        QByteArray istek;
    };
    struct Biten;
    void isci();
    void isVer(Baglanti* b, QByteArray istek);
    void bekletilenleriVer();

    // The event loop's side; only its thread calls these.
    void kabulEt(int dinleyen, bool web);
    void ilerle(Baglanti* b);
    void okuYontem(Baglanti* b);
    void okuWeb(Baglanti* b);
    void cevapBitti(Baglanti* b);
    void yazmayaBasla(Baglanti* b, Cikti c, bool sonraKapat, int takilmaMs);
    void ilgiKur(Baglanti* b, unsigned olaylar);
    void kapat(Baglanti* b);
    void bitenleriAl();
    void zamanlariDenetle(qint64 simdi);
    void dinlemeyiAyarla(bool acik);

    SunucuAyari a_;
    std::unique_ptr<TlsBaglami> tls_;
    int dinle_ = -1, webDinle_ = -1;
    int port_ = 0, webPort_ = 0;
    int pipe_[2] = {-1, -1};
    int ep_ = -1, olayFd_ = -1;
    std::atomic<bool> duruyor_{false};

    std::unordered_set<Baglanti*> baglantilar_;
    // The same connections in accept order, for the time-outs: each turn of the loop looks at a slice of
    // them from imlec_ on (zamanlariDenetle).
    Baglanti* ilk_ = nullptr;
    Baglanti* son_ = nullptr;
    Baglanti* imlec_ = nullptr;
    qint64 sonDenetim_ = 0;
    struct AdresOzeti {
        size_t operator()(const QString& s) const { return qHash(s); }
    };
    std::unordered_map<QString, int, AdresOzeti> adresler_;   // open connections per address
    bool dinleniyor_ = true;
    qint64 dinlemeAcilis_ = 0;    // after an accept failure, no accept before this
    qint64 sonKabulHatasi_ = 0, sonSinirUyarisi_ = 0;
    qint64 bekleyenCevap_ = 0;    // bytes of answers held for their readers
    qint64 bekleyenIstek_ = 0;    // bytes of requests received in part
    std::deque<Is> bekletilen_;   // complete requests waiting for those bytes to drain

    // An idle worker waits on its own condition for the request handed to it.
    struct Bekleyen {
        std::condition_variable cv;
        bool var = false;
        Is is;
    };
    void bekleyenleriUyandir();

    std::mutex m_;
    std::deque<Is> kuyruk_;                // requests no worker was free for
    std::vector<Bekleyen*> bekleyenler_;   // idle workers, the last one idle most recently
    std::vector<std::thread> isciler_;
    std::mutex bitenM_;
    std::vector<Biten> bitenler_;
};

} // namespace dealer
