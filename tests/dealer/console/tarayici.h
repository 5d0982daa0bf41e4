/*
 * Runs a headless Chromium through a chromedriver child process and drives it with blocking JSON
 * requests over HTTP. baslat must come first: it finds both programs on the PATH, starts the
 * driver on a port from KapaliPort, polls /status until the driver reports ready, then opens one
 * session whose id is kept in oturum_. Every page method then goes through komut, which puts
 * /session/<id> in front of its path, and istek, which waits on a local event loop for the reply.
 * kapat, which the destructor also runs, deletes the session before it ends the driver process.
 */
#pragma once
// A headless Chromium driven through chromedriver's WebDriver interface (JSON over HTTP), for the
// console's browser test and its pictures. No script of ours runs in the page: only clicks, keys and
// screenshots, as a staff member's hands would.
#include "support/testsunucu.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace mivotest {

class Tarayici {
public:
    ~Tarayici() { kapat(); }

    // Starts chromedriver and a headless Chromium of this size; false with the reason when either cannot start.
    bool baslat(int genislik, int yukseklik, QString& neden)
    {
        // findExecutable searches the PATH and returns an empty string when the program is absent.
        // Both programs are looked up before anything is started, so a missing one leaves no
        // process behind.
        const QString surucu = QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
        QString krom = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (surucu.isEmpty() || krom.isEmpty()) {
            neden = QStringLiteral("chromium or chromedriver is not installed");
            return false;
        }
        // The driver is told to listen on this port, and taban_ keeps the matching base URL that
        // every istek builds its address on.
        const int port = KapaliPort();
        taban_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
        // Merged channels put the driver's error output into the same readAll that fills the
        // not-ready reason below.
        surucu_.setProcessChannelMode(QProcess::MergedChannels);
        // The Turkish locale goes into the driver's environment, alongside the --lang flag and the
        // accept_languages preference below.
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8"));
        ortam.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
        surucu_.setProcessEnvironment(ortam);
        surucu_.start(surucu, {QStringLiteral("--port=%1").arg(port)});
        if (!surucu_.waitForStarted(5000)) {
            neden = QStringLiteral("chromedriver did not start");
            return false;
        }
        // Polls up to 100 times, 100 ms apart, so about ten seconds plus each request's own time.
        // While the driver cannot answer, istek gives an empty object, the chained value() calls
        // yield false, and the loop tries again.
        bool hazir = false;
        for (int i = 0; i < 100 && !hazir; ++i) {
            hazir = istek("GET", QStringLiteral("/status")).value(QStringLiteral("value")).toObject().value(QStringLiteral("ready")).toBool();
            if (!hazir) QThread::msleep(100);
        }
        if (!hazir) {
            neden = QStringLiteral("chromedriver is not ready: ") + QString::fromLocal8Bit(surucu_.readAll());
            return false;
        }
        // The window size flag matches the page metrics below; the other flags are the usual ones
        // for running Chromium headless inside a container.
        QJsonArray args{QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                        QStringLiteral("--disable-dev-shm-usage"), QStringLiteral("--lang=tr-TR"), QStringLiteral("--hide-scrollbars"),
                        QStringLiteral("--window-size=%1,%2").arg(genislik).arg(yukseklik)};
        // The page's own area at exactly this size (the window's would lose the browser's bars).
        const QJsonObject olcu{{QStringLiteral("width"), genislik}, {QStringLiteral("height"), yukseklik}, {QStringLiteral("pixelRatio"), 1},
                               {QStringLiteral("mobile"), false}, {QStringLiteral("touch"), false}};
        // binary makes the driver use the Chromium found above rather than looking for a browser
        // of its own.
        const QJsonObject secenek{{QStringLiteral("binary"), krom}, {QStringLiteral("args"), args},
                                  {QStringLiteral("mobileEmulation"), QJsonObject{{QStringLiteral("deviceMetrics"), olcu}}},
                                  {QStringLiteral("prefs"), QJsonObject{{QStringLiteral("intl.accept_languages"), QStringLiteral("tr-TR,tr")}}}};
        // W3C capabilities: alwaysMatch must hold for the session, and the Chrome-specific options
        // travel under goog:chromeOptions.
        const QJsonObject cap{{QStringLiteral("alwaysMatch"), QJsonObject{{QStringLiteral("browserName"), QStringLiteral("chrome")},
                                                                          {QStringLiteral("goog:chromeOptions"), secenek}}}};
        const QJsonObject y = istek("POST", QStringLiteral("/session"), QJsonObject{{QStringLiteral("capabilities"), cap}});
        // A new session's id sits under value.sessionId. An error reply has none, so oturum_ stays
        // empty and the reason quotes the first 400 characters of the compact reply.
        oturum_ = y.value(QStringLiteral("value")).toObject().value(QStringLiteral("sessionId")).toString();
        if (oturum_.isEmpty()) {
            neden = QStringLiteral("chromium did not start: ") + QString::fromUtf8(QJsonDocument(y).toJson(QJsonDocument::Compact)).left(400);
            return false;
        }
        return true;
    }

    // Can run twice: the session delete happens only while oturum_ is set, and the process is
    // stopped only while it is running, so a later call from the destructor does nothing more.
    void kapat()
    {
        if (!oturum_.isEmpty()) istek("DELETE", QStringLiteral("/session/") + oturum_);
        oturum_.clear();
        if (surucu_.state() != QProcess::NotRunning) {
            surucu_.terminate();
            // Asks the driver to end, waits up to 5 s, and only then kills it and waits up to 2 s
            // more.
            if (!surucu_.waitForFinished(5000)) surucu_.kill(), surucu_.waitForFinished(2000);
        }
    }

    // git posts the address to open; adres and kaynak read back the current URL and the page
    // source as strings.
    void git(const QString& url) { komut("POST", QStringLiteral("/url"), QJsonObject{{QStringLiteral("url"), url}}); }
    QString adres() { return komut("GET", QStringLiteral("/url")).toString(); }
    QString kaynak() { return komut("GET", QStringLiteral("/source")).toString(); }

    // The first element matching the CSS selector; empty when none.
    QString bul(const QString& css)
    {
        // The element reference comes back as an object, and bul takes the value of its first
        // entry instead of naming that entry's key.
        const QJsonObject e = komut("POST", QStringLiteral("/element"),
                                    QJsonObject{{QStringLiteral("using"), QStringLiteral("css selector")}, {QStringLiteral("value"), css}})
                                  .toObject();
        return e.isEmpty() ? QString() : e.constBegin().value().toString();
    }
    // tikla looks the element up again on every call, so it acts on whatever the selector matches
    // at that moment.
    bool tikla(const QString& css)
    {
        const QString e = bul(css);
        if (e.isEmpty()) return false;
        komut("POST", QStringLiteral("/element/%1/click").arg(e), QJsonObject{});
        return true;
    }
    // The text is sent as keystrokes to the element that matched, after whatever it already holds.
    bool yaz(const QString& css, const QString& metin)
    {
        const QString e = bul(css);
        if (e.isEmpty()) return false;
        komut("POST", QStringLiteral("/element/%1/value").arg(e), QJsonObject{{QStringLiteral("text"), metin}});
        return true;
    }
    // The driver returns the screenshot as base64 PNG text; decoding it gives the raw image bytes.
    QByteArray ekranGoruntusu() { return QByteArray::fromBase64(komut("GET", QStringLiteral("/screenshot")).toString().toLatin1()); }

private:
    // Session-scoped call: the result is the reply's value member, and an undefined QJsonValue
    // when the reply had none.
    QJsonValue komut(const char* yontem, const QString& yol, const QJsonObject& govde = {})
    {
        return istek(yontem, QStringLiteral("/session/") + oturum_ + yol, govde).value(QStringLiteral("value"));
    }
    // GET and DELETE carry no body. Any other method string is sent as a POST with the body as
    // compact JSON, and an empty body becomes {}.
    QJsonObject istek(const char* yontem, const QString& yol, const QJsonObject& govde = {})
    {
        QNetworkRequest r(QUrl(taban_ + yol));
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply* y = nullptr;
        if (qstrcmp(yontem, "GET") == 0) y = nam_.get(r);
        else if (qstrcmp(yontem, "DELETE") == 0) y = nam_.deleteResource(r);
        else y = nam_.post(r, QJsonDocument(govde).toJson(QJsonDocument::Compact));
        // The local loop blocks the caller until the reply finishes or 60 s pass. On a timeout,
        // readAll returns whatever had arrived, which usually parses to an empty object.
        QEventLoop l;
        QObject::connect(y, &QNetworkReply::finished, &l, &QEventLoop::quit);
        QTimer::singleShot(60000, &l, &QEventLoop::quit);
        l.exec();
        // fromJson on an empty or malformed reply gives a null document, and object() then returns
        // an empty object, which is what the callers test against.
        const QJsonObject o = QJsonDocument::fromJson(y->readAll()).object();
        // deleteLater frees the reply on a later turn of the event loop, so no reply stays behind
        // after the call.
        y->deleteLater();
        return o;
    }

    // One manager serves every request of this browser's lifetime.
    QNetworkAccessManager nam_;
    // The chromedriver child; kapat ends it.
    QProcess surucu_;
    // taban_ is the driver's base URL and oturum_ the current session id, empty when no session is
    // open.
    QString taban_, oturum_;
};

} // namespace mivotest
