#pragma once
// What the tests and benchmarks of a waiting window measure: how long the UI thread went without
// turning its event loop, and a host that takes connections and never answers.
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QObject>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mivotest {

// A timer on the UI thread: the longest gap between two of its ticks, and the longest time within
// one gap that the thread slept (neither ran nor waited for a core). A window waiting for the
// network sleeps; one that is only slow on a loaded machine runs or queues.
class Nabiz : public QObject {
public:
    explicit Nabiz(int aralikMs = 5)
    {
        t_.setInterval(aralikMs);
        connect(&t_, &QTimer::timeout, this, [this] {
            const qint64 bosluk = son_.nsecsElapsed();
            son_.restart();
            enUzun_ = qMax(enUzun_, bosluk);
            const Zaman z = zaman();
            if (z.gecerli() && son_z_.gecerli()) {
                const qint64 kosma = z.kosma - son_z_.kosma, kuyruk = z.kuyruk - son_z_.kuyruk;
                enUzunUyku_ = qMax(enUzunUyku_, bosluk - kosma - kuyruk);
                enUzunKendi_ = qMax(enUzunKendi_, bosluk - kuyruk);
            }
            son_z_ = z;
        });
    }
    void basla()
    {
        enUzun_ = enUzunUyku_ = enUzunKendi_ = 0;
        son_z_ = zaman();
        son_.start();
        t_.start();
    }
    // The longest gap in ms, the time since the last tick included.
    qint64 dur() { t_.stop(); return qMax(enUzun_, son_.nsecsElapsed()) / 1000000; }
    qint64 enUzunNs() const { return enUzun_; }
    qint64 enUzunUyku() const { return enUzunUyku_ / 1000000; }
    // The longest gap in ms less the time the thread waited for a core: what the thread itself spent,
    // working or asleep. The raw gap where the kernel does not tell.
    qint64 enUzunKendi() const { return (son_z_.gecerli() ? enUzunKendi_ : enUzun_) / 1000000; }

private:
    // Nanoseconds this thread ran, and waited on a run queue; -1 where the kernel does not tell.
    struct Zaman {
        qint64 kosma = -1, kuyruk = -1;
        bool gecerli() const { return kosma >= 0; }
    };
    static Zaman zaman()
    {
        QFile f(QStringLiteral("/proc/thread-self/schedstat"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QList<QByteArray> p = f.readAll().simplified().split(' ');
        if (p.size() < 2) return {};
        return {p[0].toLongLong(), p[1].toLongLong()};
    }
    QTimer t_;
    QElapsedTimer son_;
    Zaman son_z_;
    qint64 enUzun_ = 0, enUzunUyku_ = 0, enUzunKendi_ = 0;
};

// The values a progress bar was given: each above the one before, the last 100, and at least enAz of
// them before the end. Empty when so, else what is wrong.
inline QString IlerlemeDenetle(const QList<int>& d, int enAz)
{
    if (d.isEmpty() || d.last() != 100) return QStringLiteral("the bar did not end at 100");
    int adim = 0;
    for (int i = 1; i < d.size(); ++i) {
        if (d[i] <= d[i - 1]) return QStringLiteral("%1 then %2").arg(d[i - 1]).arg(d[i]);
        if (d[i] < 100) ++adim;
    }
    return adim >= enAz ? QString() : QStringLiteral("%1 steps before the end").arg(adim);
}

// A host that takes connections and never answers: listening, never accepting.
class SessizDinleyici {
public:
    SessizDinleyici()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 128);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~SessizDinleyici() { ::close(fd_); }
    SessizDinleyici(const SessizDinleyici&) = delete;
    SessizDinleyici& operator=(const SessizDinleyici&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace mivotest
