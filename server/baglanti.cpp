/*
 * Runs blocking server work off the UI thread and carries one request and its answer over a TCP or
 * TLS socket. AgIsiCalistir hands work started on the UI thread to the installed waiter and passes
 * the thread-local byte listener to the thread that does the work. Open and Execute both go
 * through it. ac builds the socket, calistir encodes, frames and writes one request, and readFrame
 * decodes one answer frame, reporting progress as bytes arrive. Close aborts the socket on the
 * thread that owns it, and the next call reconnects on its own.
 */
#include "baglanti.h"
#include "yapilandirma.h"
#include "alimizleme.h"
#include "protocol/frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

namespace mivo {

namespace {
// A function-local static, so the process has a single waiter, built on first use; it stays empty
// until AgBekleyiciKur installs one.
AgBekleyici& bekleyici()
{
    static AgBekleyici b;
    return b;
}
// False when no QCoreApplication exists yet, so work started before the application is built runs
// in place.
bool arayuzde()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
// Each thread has its own slot, empty by default; readFrame reads the slot of whichever thread is
// receiving.
thread_local AlimDinleyici tAlim;
} // namespace

// Moves the thread's previous listener aside and installs f; the destructor moves it back, so
// nested scopes unwind in reverse order.
AlimIzleme::AlimIzleme(AlimDinleyici f) : onceki_(std::move(tAlim)) { tAlim = std::move(f); }
AlimIzleme::~AlimIzleme() { tAlim = std::move(onceki_); }
const AlimDinleyici& AlimDinleyicisi() { return tAlim; }

void AgBekleyiciKur(AgBekleyici b) { bekleyici() = std::move(b); }

void AgIsiCalistir(const std::function<void()>& is)
{
    // With no waiter, or on any thread but the UI thread, the work runs synchronously right here.
    if (!bekleyici() || !arayuzde()) return is();
    if (!tAlim) return bekleyici()(is);
    // The listener the UI thread installed hears the bytes on the thread that receives them.
    const AlimDinleyici d = tAlim;
    // tAlim belongs to the UI thread, so the copy d is installed inside the work on the thread
    // that runs it; AlimIzleme restores that thread's own listener when the work ends.
    bekleyici()([&] {
        const AlimIzleme izle(d);
        is();
    });
}

TSQLConnection::TSQLConnection() = default;
TSQLConnection::~TSQLConnection() { Close(); }

void TSQLConnection::Open()
{
    if (Connected()) return;
    // Opening through AgIsiCalistir means that on the UI thread the socket is created on the
    // network thread, which is what Close later checks for.
    AgIsiCalistir([this] { ac(); });
}

void TSQLConnection::ac()
{
    // Checked again because calistir calls ac directly when a call finds the link down.
    if (Connected()) return;
    bool ok = false;
    // Port is text; toUShort fails for non-numbers and for values above 65535, so "70000" throws
    // here before any socket exists.
    const quint16 port = Port.toUShort(&ok);
    if (!ok) throw EBaglantiHatasi("invalid port " + Port.toStdString());
    const QByteArray& pem = yapilandirma().sunucuSertifikasi;
    // An empty configured certificate selects plain TCP; a non-empty one selects TLS with no
    // fallback.
    if (pem.isEmpty()) {
        sock_ = std::make_unique<QTcpSocket>();
        sock_->connectToHost(HostName, port);
        if (!sock_->waitForConnected(yapilandirma().baglanmaZamanAsimiMs)) {
            const std::string why = sock_->errorString().toStdString();
            // The failed socket is dropped before throwing, so Connected stays false and the next
            // call tries afresh.
            sock_.reset();
            throw EBaglantiHatasi(why);
        }
    } else {
        // A build with the dealer's certificate talks TLS only, never falls back to plain
        // TCP, and trusts no authority but that certificate; the host name is checked too.
        if (!QSslSocket::supportsSsl()) throw EBaglantiHatasi("TLS is not available on this computer");
        // Every certificate in the PEM text becomes a trusted authority, and the default
        // authorities are replaced rather than extended.
        const QList<QSslCertificate> guvenilen = QSslCertificate::fromData(pem, QSsl::Pem);
        if (guvenilen.isEmpty()) throw EBaglantiHatasi("the built-in server certificate cannot be read");
        auto s = std::make_unique<QSslSocket>();
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates(guvenilen);
        c.setPeerVerifyMode(QSslSocket::VerifyPeer);
        c.setProtocol(QSsl::TlsV1_2OrLater);
        s->setSslConfiguration(c);
        s->connectToHostEncrypted(HostName, port);
        // The handshake is part of connecting: one connect limit for both.
        if (!s->waitForEncrypted(yapilandirma().baglanmaZamanAsimiMs)) {
            QString why = s->errorString();
            // Handshake errors whose text is not already in the socket's message are appended,
            // separated by "; ".
            for (const QSslError& e : s->sslHandshakeErrors())
                if (!why.contains(e.errorString())) why += QStringLiteral("; ") + e.errorString();
            s->abort();
            throw EBaglantiHatasi(why.toStdString());
        }
        // sock_ is set only after the handshake succeeds, so a half-open TLS socket is never seen
        // as connected.
        sock_ = std::move(s);
    }
    // Turns off write coalescing, so small request frames leave at once instead of waiting for
    // more data.
    sock_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void TSQLConnection::Close()
{
    if (!sock_) return;
    QThread* sahibi = sock_->thread();
    // A socket made on the named network thread is closed there. BlockingQueuedConnection makes
    // this call wait until the abort and delete have run on that thread.
    if (sahibi != QThread::currentThread() && sahibi && sahibi->objectName() == QLatin1String(kAgIsParcacigiAdi)) {
        // Closed on the network thread that opened it (idle while nobody waits on it).
        QTcpSocket* s = sock_.release();
        // When that thread has stopped, the released pointer is not deleted here.
        if (sahibi->isRunning())
            QMetaObject::invokeMethod(s, [s] { s->abort(); delete s; }, Qt::BlockingQueuedConnection);
        // Otherwise that thread is gone (the program is ending): left to the system.
        return;
    }
    sock_->abort();
    sock_.reset();
}

bool TSQLConnection::Connected() const
{
    return sock_ && sock_->state() == QAbstractSocket::ConnectedState;
}

std::unique_ptr<TSQLConnection> TSQLConnection::CloneConnection() const
{
    // The clone copies the parameters and Kimlik but not the socket or the byte count; it connects
    // on its own first call.
    auto c = std::make_unique<TSQLConnection>();
    c->DriverName = DriverName;
    c->ConnectionName = ConnectionName;
    c->CommunicationProtocol = CommunicationProtocol;
    c->HostName = HostName;
    c->Port = Port;
    c->DatasnapContext = DatasnapContext;
    c->Filters = Filters;
    c->LoginPrompt = LoginPrompt;
    c->Kimlik = Kimlik;
    return c;
}

QByteArray TSQLConnection::readFrame()
{
    // Frames up to four times the default maximum are accepted; a larger claimed size makes
    // tooLarge true and throws below.
    protocol::FrameDecoder dec(protocol::kDefaultMaxFrame * 4);
    QElapsedTimer t;
    t.start();
    const int limit = yapilandirma().cagriZamanAsimiMs;
    qint64 alinan = 0, bildirilen = -1;
    for (;;) {
        // Tried before any read, because an earlier readAll may already hold a whole frame. On
        // success the listener hears received == total, which is 100%.
        if (auto p = dec.next()) {
            if (tAlim) tAlim(alinan, alinan);
            return *p;
        }
        // Reports only when the byte count has changed. The total is the decoder's claimed size
        // plus four, sent as the whole size on the wire.
        if (tAlim && dec.claimedSize() > 0 && alinan != bildirilen) {
            bildirilen = alinan;
            tAlim(alinan, qint64(dec.claimedSize()) + 4);
        }
        if (dec.tooLarge()) throw EBaglantiHatasi("response frame too large");
        if (sock_->bytesAvailable() == 0) {
            // The limit covers the whole answer rather than each chunk: with a 10000 ms limit and
            // 9400 ms already gone, the next wait is 600 ms.
            const int left = limit - int(t.elapsed());
            if (left <= 0 || !sock_->waitForReadyRead(left)) {
                // The socket state after a failed wait tells a server-side close from a timeout.
                // Close runs before the throw, so the next call reconnects.
                const bool closed = sock_->state() != QAbstractSocket::ConnectedState;
                Close();
                throw EBaglantiHatasi(closed ? "connection closed by the server" : "server did not answer in time");
            }
        }
        const QByteArray chunk = sock_->readAll();
        bytes_ += chunk.size();
        alinan += chunk.size();
        dec.feed(chunk.constData(), chunk.size());
    }
}

protocol::Response TSQLConnection::Execute(const protocol::Request& r)
{
    protocol::Response yanit;
    // yanit is captured by reference and filled wherever the work runs. Exceptions from calistir
    // propagate to the caller.
    AgIsiCalistir([&] { yanit = calistir(r); });
    return yanit;
}

protocol::Response TSQLConnection::calistir(const protocol::Request& r)
{
    if (!Connected()) ac();
    QByteArray istek;
    // A request without its own identity is sent with a copy carrying the connection's Kimlik; a
    // request that has one keeps it.
    if (r.kimlik.bos() && !Kimlik.bos()) {
        protocol::Request k = r;
        k.kimlik = Kimlik;
        istek = protocol::encodeRequest(k);
    } else {
        istek = protocol::encodeRequest(r);
    }
    const QByteArray out = protocol::frame(istek);
    bytes_ += out.size();
    qint64 written = 0;
    // write may take only part of the buffer. Each part is flushed, with the call time limit,
    // before the rest is written, and a failure closes the link.
    while (written < out.size()) {
        const qint64 n = sock_->write(out.constData() + written, out.size() - written);
        if (n < 0) { Close(); throw EBaglantiHatasi("write failed"); }
        written += n;
        while (sock_->bytesToWrite() > 0)
            if (!sock_->waitForBytesWritten(yapilandirma().cagriZamanAsimiMs)) {
                Close();
                throw EBaglantiHatasi("write timed out");
            }
    }
    // Reads exactly one frame, so each request gets its own answer in order.
    const QByteArray payload = readFrame();
    return protocol::decodeResponse(payload);
}

} // namespace mivo
