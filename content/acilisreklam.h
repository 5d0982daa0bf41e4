#pragma once
// The opening adverts, one at a time, in a modal window. A picture click with an action closes
// with OK and leaves the action text in `arama`; everything else closes with Cancel.
#include "server/baglanti.h"
#include "protocol/baglantiu.h"
#include "core/gorev.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace mivo {

class TMesgulGosterge;

class Tacilisreklam : public QDialog {
    Q_OBJECT
public:
    explicit Tacilisreklam(QWidget* AOwner);
    ~Tacilisreklam() override;

    // Its own clone of _c and copy of _b; starts on advert 1.
    void Ac(QWidget* AOwner, const TSQLConnection& _c, const TSonucBilgisi& _b);

    int adet = 0;
    std::unique_ptr<TSQLConnection> con;
    TSonucBilgisi Bilgim;
    int sirasi = 1;
    QString arama;

    QLabel* Label1;
    QLabel* cxImage1;
    QPushButton* Button1;
    QPushButton* Button2;
    TMesgulGosterge* gifstokara;
    QProgressBar* yukleme;
    QLabel* Label2;
    QPushButton* Button1xxx;

    void REsimGoster(int i);
    bool Yukleniyor() const { return gorev_.Bekliyor(); }
    void Button1Click();
    void Button2Click();
    void Button1xxxClick();
    void cxImage1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ResmiYerlestir();
    void KonumYaz();
    QPixmap resim_;
    ArkaPlanGorevi gorev_;   // last: a load still running is waited for, its result dropped
};

} // namespace mivo
