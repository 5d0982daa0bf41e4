// Both controls at work: a news ticker of styled HTML with a picture and a link, a ticker with an
// owner-drawn picture, a right-to-left one and a vertical one.
//   ticker_gallery [--mesgul] [--sure MS]
// --mesgul blocks the user-interface thread 200 ms every second (the tickers keep moving);
// --sure ends the program after that many milliseconds.
#include "controls/marquee.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace mivo;

// Draws a 22×22 red disc with a white V on a transparent background, for an HTML item that names
// "logo" as its picture.
static QImage logo()
{
    QImage img(22, 22, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 30, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 20, 20);
    p.setPen(Qt::white);
    QFont f("DejaVu Sans", 8, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, "V");
    return img;
}

// Gives every ticker the same font, background colour, height, timing and picture resolver.
// Callers change step, interval and spacing afterwards.
static TRealTimeMarquee* ticker(QWidget* ebeveyn, const QColor& zemin, int yukseklik)
{
    auto* m = new TRealTimeMarquee(ebeveyn);
    m->SetColor(zemin);
    QFont f("DejaVu Sans");
    f.setPointSize(11);
    m->setFont(f);
    m->setFixedHeight(yukseklik);
    m->SetInterval(15);
    m->SetStep(2);
    // Only the URI "logo" is filled in; for any other URI img is left as the control passed it.
    m->OnImage = [](TRealTimeMarquee*, const QString& uri, QImage& img) {
        if (uri == "logo") img = logo();
    };
    return m;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QWidget w;
    w.setWindowTitle("Kayan yazı galerisi");
    auto* lay = new QVBoxLayout(&w);
    auto* durum = new QLabel("Bağlantıya tıklayın");

    auto* haber = ticker(&w, QColor(255, 255, 225), 30);
    // The markup covers the styles the control renders: the picture, bold, colour and size,
    // background, strike, sub and superscript, entities and a link.
    haber->Items()->Add()->SetText(
        "<img src=\"logo\" hspace=\"4\"/><b>MİVO Otomotiv:</b> Yağ filtrelerinde <font color=red size=+2>%20</font> "
        "indirim &bull; <i>Fren balataları</i> <u>stokta</u> &bull; <font bgcolor=#0F0>Yeni</font> "
        "<s>eski fiyat</s> H<sub>2</sub>O x<sup>2</sup> <small>küçük</small> <big>büyük</big> &bull; "
        "<a href=\"https://www.velmor.com.tr/kampanya\">Kampanya ayrıntıları</a> &euro; &copy; 2026");
    haber->Items()->Items(0)->SetStyle(msHTML);
    // A click on the link only reports its address in the status label; nothing is opened.
    haber->OnLink = [durum](TRealTimeMarquee*, const QString& l) { durum->setText("Açılacak bağlantı: " + l); };

    auto* resimli = ticker(&w, QColor(30, 40, 70), 34);
    resimli->SetStep(1);
    resimli->SetInterval(10);
    resimli->SetSpacing(30);
    // The same gradient picture is returned for every owner-drawn item, because the item argument
    // is ignored.
    resimli->OnDrawItem = [](TRealTimeMarquee*, TMarqueeItem*, QImage& bmp) {
        bmp = QImage(260, 30, QImage::Format_RGB32);
        QPainter p(&bmp);
        QLinearGradient g(0, 0, 260, 0);
        g.setColorAt(0, QColor(250, 170, 20));
        g.setColorAt(1, QColor(220, 60, 30));
        p.fillRect(bmp.rect(), g);
        p.setPen(Qt::white);
        p.setFont(QFont("DejaVu Sans", 11, QFont::Bold));
        p.drawText(bmp.rect(), Qt::AlignCenter, "USD 32,45  EUR 35,10");
    };
    resimli->Items()->Add()->SetStyle(msOwnerDraw);
    // White text so the plain item can be read on the dark background.
    QPalette pal = resimli->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    resimli->setPalette(pal);
    resimli->Items()->Add()->SetText("Sahibi çizen resim ve düz metin");

    auto* sagdan = ticker(&w, QColor(235, 245, 255), 26);
    sagdan->setLayoutDirection(Qt::RightToLeft);
    sagdan->Items()->Add()->SetText("Sağdan sola okunan düzen: yazı soldan sağa akar");

    auto* dikey = ticker(&w, QColor(245, 245, 245), 90);
    dikey->SetOrientation(moVertical);
    dikey->SetStep(1);
    dikey->SetInterval(30);
    dikey->SetSpacing(10);
    for (auto s : {"Dikey kayan yazı: satırlar aşağıdan yukarı çıkar.", "İkinci duyuru, uzun olduğu için iki satıra sarılır.",
                   "Üçüncü"})
        dikey->Items()->Add()->SetText(s);

    // Each ticker is put into the layout before it is started.
    for (auto* m : {haber, resimli, sagdan, dikey}) {
        lay->addWidget(m);
        m->SetActive(true);
    }
    lay->addWidget(durum);
    w.resize(900, 260);
    w.move(0, 0);
    w.show();

    if (args.contains("--mesgul")) {
        // Parented to w, so the timer lives as long as the window does.
        auto* t = new QTimer(&w);
        QObject::connect(t, &QTimer::timeout, [] { QThread::msleep(200); });
        t->start(1000);
    }
    const int i = args.indexOf("--sure");
    // Index 0 is the program itself, and a value must follow. For example, "--sure 5000" quits
    // after 5 s, while a value that is not a number gives 0 ms.
    if (i > 0 && i + 1 < args.size()) QTimer::singleShot(args[i + 1].toInt(), &app, &QApplication::quit);
    return app.exec();
}
