#pragma once
// "Dosya İndir": fetches the setup program from the dealer's web host when the server
// expects another program version, starts it in silent mode and ends this program.
#include "server/baglanti.h"

#include <QDialog>
#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

namespace mivo {

// The progress text: "Bilgi: %" + percent, two blanks, received and total megabytes, " Mb";
// two decimals with the user's decimal separator.
QString IndirmeBilgisi(qint64 alinan, qint64 toplam);

class Tdosyaindir : public QDialog {
    Q_OBJECT
public:
    static std::unique_ptr<Tdosyaindir> Yeni(QWidget* AOwner, int _y);
    ~Tdosyaindir() override;

    bool basladi = false;
    TSQLConnection* bag = nullptr;   // set by the login; not used here
    QLabel* sLabel1 = nullptr;
    QLabel* bilgi = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QString Adres() const;           // the setup program on the web host
    QString HedefYol() const;        // where it is saved

    void Indir();
    void KurVeKapat(const QString& yol);

protected:
    bool event(QEvent* e) override;  // the first activation starts the download

private:
    Tdosyaindir(QWidget* AOwner, int _y);
    void NetHTTPClient1ReceiveData(qint64 AContentLength, qint64 AReadCount);
    void NetHTTPClient1RequestError(const QString& AError);
    void Bitti();
    QNetworkAccessManager* NetHTTPClient1 = nullptr;
    QNetworkReply* yanit_ = nullptr;
};

} // namespace mivo
