/*
 * Wraps QNetworkAccessManager as a blocking client for the console. istek builds each request,
 * adds the cookies collected so far and turns off automatic redirects; bekle waits for the reply
 * and records its status, body, Location, Content-Type and Set-Cookie headers, storing each cookie
 * in cerez_ for the next request. belirtecAl reads the form token from page HTML, and the posts
 * and uploads send it. girisYap shows the order the console expects: load the sign-in form for its
 * cookie and token, post the credentials, and after a 303 read the token again.
 */
#pragma once
// A staff member's browser in the tests: plain HTTP requests to the console, its cookie kept by hand
// so the tests see exactly what the server sets.
#include <QByteArray>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace mivotest {

// kod is the HTTP status, or 0 when no status arrived; hata holds Qt's network error for the
// reply.
struct HttpYanit {
    int kod = 0;
    QByteArray govde;
    QList<QByteArray> cerezler;   // Set-Cookie headers as sent
    QByteArray yer;               // Location
    QByteArray tur;
    QNetworkReply::NetworkError hata = QNetworkReply::NoError;
    QString metin() const { return QString::fromUtf8(govde); }
};

class KonsolHttp {
public:
    explicit KonsolHttp(int port, QString sema = QStringLiteral("http")) : taban_(QStringLiteral("%1://127.0.0.1:%2").arg(sema).arg(port)) {}

    // Redirects are not followed, so a 303 comes back with its Location for the test to check.
    HttpYanit al(const QString& yol) { return bekle(nam_.get(istek(yol))); }

    // A form post; the session's token is added unless belirtecsiz.
    HttpYanit gonder(const QString& yol, QList<QPair<QString, QString>> alanlar, bool belirtecsiz = false)
    {
        // The token is the first field; belirtecsiz sends the form with no token field at all.
        if (!belirtecsiz) alanlar.prepend({QStringLiteral("belirtec"), belirtec_});
        QByteArray govde;
        for (const auto& [a, d] : alanlar)
            govde += (govde.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(a) + '=' + QUrl::toPercentEncoding(d);
        QNetworkRequest r = istek(yol);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        return bekle(nam_.post(r, govde));
    }

    // A multipart post with one file, to the address its form names (the token rides in it too).
    HttpYanit yukle(const QString& yol, const QList<QPair<QString, QString>>& alanlar, const QString& dosyaAlani,
                    const QString& dosyaAdi, const QByteArray& veri)
    {
        // The token is also put in the address, after "&" if yol already has a query and after "?"
        // otherwise, so "/aktarim" becomes "/aktarim?belirtec=TOKEN".
        return yukleAdrese(yol + (yol.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + QStringLiteral("belirtec=") + belirtec_,
                           alanlar, dosyaAlani, dosyaAdi, veri);
    }
    // Posts to yol exactly as given, with no token added to the address; the token still goes as
    // the first part of the body.
    HttpYanit yukleAdrese(const QString& yol, const QList<QPair<QString, QString>>& alanlar, const QString& dosyaAlani,
                          const QString& dosyaAdi, const QByteArray& veri)
    {
        auto* mp = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        auto parca = [&](const QString& ad, const QByteArray& d, const QString& dosya = {}) {
            QHttpPart p;
            QByteArray h = "form-data; name=\"" + ad.toUtf8() + '"';
            // Only the file part gets a filename, because the other parts leave dosya null.
            if (!dosya.isNull()) h += "; filename=\"" + dosya.toUtf8() + '"';
            p.setHeader(QNetworkRequest::ContentDispositionHeader, h);
            p.setBody(d);
            mp->append(p);
        };
        parca(QStringLiteral("belirtec"), belirtec_.toUtf8());
        for (const auto& [a, d] : alanlar) parca(a, d.toUtf8());
        parca(dosyaAlani, veri, dosyaAdi);
        QNetworkReply* r = nam_.post(istek(yol), mp);
        // Parenting the body to the reply keeps it alive for the whole upload and deletes it along
        // with the reply.
        mp->setParent(r);
        return bekle(r);
    }

    // Signs in through the form, as a browser does: the form's page and cookie first.
    HttpYanit girisYap(const QString& kullanici, const QString& sifre)
    {
        const HttpYanit form = al(QStringLiteral("/giris"));
        belirtecAl(form);
        HttpYanit y = gonder(QStringLiteral("/giris"), {{QStringLiteral("kullanici"), kullanici}, {QStringLiteral("sifre"), sifre}});
        // Only a 303 counts as signed in; then the token is read again from the orders page, and
        // otherwise the sign-in form's token stays.
        if (y.kod == 303) belirtecAl(al(QStringLiteral("/siparisler")));
        return y;
    }

    void belirtecAl(const HttpYanit& y)
    {
        // Only a lowercase hex token matches; if the page has none, belirtec_ keeps its earlier
        // value.
        static const QRegularExpression re(QStringLiteral("name=\"belirtec\" value=\"([0-9a-f]+)\""));
        const auto m = re.match(y.metin());
        if (m.hasMatch()) belirtec_ = m.captured(1);
    }
    QString belirtec() const { return belirtec_; }
    // Returned by reference so that tests can set or empty cookies directly.
    QMap<QByteArray, QByteArray>& cerezler() { return cerez_; }
    // The Cookie header this browser sends.
    QByteArray cerezBasligi() const
    {
        // Cookies with an empty value are left out: {a:1, b:"", c:2} gives "a=1; c=2".
        QByteArray c;
        for (auto it = cerez_.cbegin(); it != cerez_.cend(); ++it)
            if (!it.value().isEmpty()) c += (c.isEmpty() ? "" : "; ") + it.key() + '=' + it.value();
        return c;
    }

private:
    QNetworkRequest istek(const QString& yol)
    {
        QNetworkRequest r(QUrl(taban_ + yol));
        // Manual redirects keep the 303 and its Location visible to the tests.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        const QByteArray c = cerezBasligi();
        // The Cookie header is built from cerez_ by hand; no cookie jar is involved.
        if (!c.isEmpty()) r.setRawHeader("Cookie", c);
        return r;
    }
    HttpYanit bekle(QNetworkReply* r)
    {
        QEventLoop l;
        QObject::connect(r, &QNetworkReply::finished, &l, &QEventLoop::quit);
        // The tests' certificate is self-signed; what they check is what the console sends over it.
        QObject::connect(r, &QNetworkReply::sslErrors, r, [r] { r->ignoreSslErrors(); });
        // After 30 seconds the wait ends and the reply is read as it stands.
        QTimer::singleShot(30000, &l, &QEventLoop::quit);
        l.exec();
        HttpYanit y;
        y.hata = r->error();
        y.kod = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        y.govde = r->readAll();
        y.yer = r->rawHeader("Location");
        y.tur = r->rawHeader("Content-Type");
        // Several Set-Cookie headers can arrive joined by newlines in one value, so each line is
        // handled as its own cookie.
        for (const auto& [ad, deger] : r->rawHeaderPairs()) {
            if (ad.toLower() != "set-cookie") continue;
            for (const QByteArray& c : deger.split('\n')) {
                y.cerezler << c;
                // Only the name=value part before the first ';' is stored, while cerezler keeps
                // the full header; "oturum=; Max-Age=0" stores an empty value, which cerezBasligi
                // then leaves out.
                const QByteArray ilk = c.split(';').first();
                const int e = ilk.indexOf('=');
                if (e > 0) cerez_[ilk.left(e).trimmed()] = ilk.mid(e + 1).trimmed();
            }
        }
        // Deleted later rather than at once, and an attached multipart body goes with it.
        r->deleteLater();
        return y;
    }

    QNetworkAccessManager nam_;
    QString taban_;
    QString belirtec_;
    QMap<QByteArray, QByteArray> cerez_;
};

} // namespace mivotest
