/*
 * Downloads the setup program over HTTP and runs it. Showing or activating the dialog schedules
 * Indir, and the basladi flag lets it start only once. Indir removes any old file at HedefYol and
 * starts a GET. Progress events update the label and a bar counted in kilobytes. Bitti checks for
 * a transport error and for status 200, writes the body with QSaveFile, makes it executable, runs
 * it with the setup key and ends the program. Every failure shows a message and ends the program
 * as well.
 */
#include "dosyaindir.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "server/yapilandirma.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo {

QString IndirmeBilgisi(qint64 alinan, qint64 toplam)
{
    const QLocale l;
    auto iki = [&l](double d) {
        QString s = l.toString(d, 'f', 2);
        return s.remove(l.groupSeparator());   // "%f" has no thousands separator
    };
    const double yuzde = toplam > 0 ? double(alinan) / double(toplam) * 100.0 : 0.0;
    return QStringLiteral("Bilgi: %") + iki(yuzde) + QStringLiteral("  İndirilen: ") + iki(double(alinan) / 1024 / 1024)
           + QLatin1Char('/') + iki(double(toplam) / 1024 / 1024) + QStringLiteral(" Mb");
}

std::unique_ptr<Tdosyaindir> Tdosyaindir::Yeni(QWidget* AOwner, int _y)
{
    // The constructor is private, so Yeni is the only way to create the dialog.
    return std::unique_ptr<Tdosyaindir>(new Tdosyaindir(AOwner, _y));
}

Tdosyaindir::Tdosyaindir(QWidget* AOwner, int _y) : QDialog(AOwner, Qt::Tool)
{
    setObjectName(QStringLiteral("dosyaindir"));
    setWindowTitle(QStringLiteral("Dosya İndir"));
    const QFont f = PikselYazi("Tahoma", 11);
    setFont(f);
    setFixedSize(543, 309);
    auto* d = new QVBoxLayout(this);
    sLabel1 = new QLabel(QStringLiteral("MİVO Otomotiv Online Sipariş Programı (Velmor) Programının\r\nYeni versiyonu "
                                        "indirilecektir\r\nLütfen Bekleyiniz...!\r\nVersion: ")
                         + QString::number(_y) + QLatin1Char('-') + QString::number(kProgramVersiyonu));
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setFont(PikselYazi("Tahoma", 27));
    sLabel1->setAlignment(Qt::AlignCenter);
    sLabel1->setWordWrap(true);
    sLabel1->setStyleSheet(QStringLiteral("color: rgb(67, 76, 88); background: transparent;"));
    d->addWidget(sLabel1, 1);
    bilgi = Adli("bilgi", new QLabel);
    bilgi->setFont(PikselYazi("Tahoma", 13, true));
    d->addWidget(bilgi);
    ProgressBar1 = Adli("ProgressBar1", new QProgressBar);
    ProgressBar1->setFixedHeight(30);
    ProgressBar1->setTextVisible(false);
    d->addWidget(ProgressBar1);
    // The dialog owns the network manager.
    NetHTTPClient1 = new QNetworkAccessManager(this);
}

Tdosyaindir::~Tdosyaindir()
{
    // The reply is disconnected before abort, because abort emits finished, which must not reach
    // Bitti while the dialog is being destroyed.
    if (yanit_) {
        yanit_->disconnect(this);
        yanit_->abort();
    }
}

QString Tdosyaindir::Adres() const
{
    const Yapilandirma& y = yapilandirma();
    return QStringLiteral("http://") + y.webHost + QStringLiteral("/program/") + y.kurulumAdi;
}

QString Tdosyaindir::HedefYol() const
{
    const QString belgeler = BelgelerKlasoru();
    // If there is no documents folder, the path is empty and Indir reports the error.
    return belgeler.isEmpty() ? QString() : QDir(belgeler).filePath(yapilandirma().kurulumAdi);
}

bool Tdosyaindir::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] { Indir(); });
    return r;
}

void Tdosyaindir::Indir()
{
    if (basladi) return;
    basladi = true;
    const QString hedef = HedefYol();
    if (hedef.isEmpty()) {
        NetHTTPClient1RequestError(QStringLiteral("Belgeler klasörü bulunamadı"));
        return;
    }
    // A file left by an earlier download is removed before the request starts.
    if (QFile::exists(hedef)) QFile::remove(hedef);
    QNetworkRequest r{QUrl(Adres())};
    // The transfer is aborted after 60 seconds without data, and following redirects is allowed
    // except from HTTPS to HTTP.
    r.setTransferTimeout(60000);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Cookies are neither stored nor sent automatically.
    r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    r.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8");
    r.setRawHeader("Accept-Language", "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4");
    r.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                 "Chrome/60.0.3112.32 Safari/537.36");
    // Qt asks for and undoes gzip/deflate itself when it sets Accept-Encoding on its own.
    yanit_ = NetHTTPClient1->get(r);
    // Qt reports the received count as the total once a body without a length has ended; only
    // an announced length counts.
    connect(yanit_, &QNetworkReply::downloadProgress, this, [this](qint64 alinan, qint64 toplam) {
        const bool uzunlukVar = yanit_ && yanit_->header(QNetworkRequest::ContentLengthHeader).isValid();
        NetHTTPClient1ReceiveData(uzunlukVar ? toplam : -1, alinan);
    });
    connect(yanit_, &QNetworkReply::finished, this, &Tdosyaindir::Bitti);
}

void Tdosyaindir::NetHTTPClient1ReceiveData(qint64 AContentLength, qint64 AReadCount)
{
    // With no known length, the label and the bar stay as they are.
    if (AContentLength <= 0) return;
    bilgi->setText(IndirmeBilgisi(AReadCount, AContentLength));
    // The bar counts in kilobytes: an int range would overflow past 2 GB.
    ProgressBar1->setMaximum(int(AContentLength / 1024) + 1);
    ProgressBar1->setValue(int(AReadCount / 1024) + (AReadCount == AContentLength ? 1 : 0));
}

void Tdosyaindir::Bitti()
{
    QNetworkReply* y = yanit_;
    // yanit_ is cleared first so the destructor does not abort a reply that has already finished.
    // deleteLater keeps y valid until this method returns.
    yanit_ = nullptr;
    y->deleteLater();
    // A transport failure is an error with no HTTP status. An error reply that has a status goes
    // on to the status check below.
    if (y->error() != QNetworkReply::NoError && y->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull()) {
        NetHTTPClient1RequestError(y->errorString());
        return;
    }
    // A transport that worked but answered with an error status is no setup program.
    const int kod = y->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (kod != 200) {
        NetHTTPClient1RequestError(QStringLiteral("HTTP %1 %2").arg(kod).arg(
            y->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        return;
    }
    const QString hedef = HedefYol();
    // The whole body is read into memory here. QSaveFile writes to a temporary file and renames it
    // on commit, so a partial file never appears under the target name.
    QSaveFile f(hedef);
    const QByteArray govde = y->readAll();
    if (!f.open(QIODevice::WriteOnly) || f.write(govde) != govde.size() || !f.commit()) {
        NetHTTPClient1RequestError(hedef + QStringLiteral(" yazılamadı: ") + f.errorString());
        return;
    }
    // Written whole, then made runnable: the shell starts it like any program.
    QFile::setPermissions(hedef, QFile::permissions(hedef) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    KurVeKapat(hedef);
}

void Tdosyaindir::KurVeKapat(const QString& yol)
{
    // The setup program is started with the configured setup argument, and then this program ends.
    ProgramCalistir(yol, {yapilandirma().kurulumAnahtari});
    ProgramiBitir(0);
    reject();   // only reached where the end is intercepted
}

void Tdosyaindir::NetHTTPClient1RequestError(const QString& AError)
{
    DuzMesaj(QStringLiteral("Hata Oluştu !\r\nHata: ") + AError, QStringLiteral("Hata"), mtError);
    // A failed download also ends the program; it does not continue on the current version.
    ProgramiBitir(0);
    reject();
}

} // namespace mivo
