// Issue 38, 3 and 6, on a real X server without GPU: its own Xvfb with Mesa's software OpenGL
// (LIBGL_ALWAYS_SOFTWARE=1), the xcb platform, the program set up as its entry does.
// 3: showing "Sanal Pos" never blacks out the header (read from the X server's pixels), and a page that
//    cannot be reached is said in Turkish.
//    The web engine and OpenGL are loaded only then, not with the program.
// 6: a file handed to the desktop counts as opened only when the opener did not fail.
// Skipped cleanly where Xvfb is not installed (tools/ortam.sh installs it).
#include "app/anaform.h"
#include "app/ortam.h"
#include "content/sanalpos.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/uygulama.h"
#include "server/yapilandirma.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace mivo;
using namespace mivotest;

namespace {
pid_t gXvfb = 0, gWm = 0;

// The shared libraries of this process whose file name contains one of the parts.
QStringList yukluKitapliklar(const QStringList& parcalar)
{
    QFile f(QStringLiteral("/proc/self/maps"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList bulunan;
    for (const QByteArray& satir : f.readAll().split('\n')) {
        const QString yol = QString::fromLocal8Bit(satir.mid(satir.lastIndexOf(' ') + 1));
        for (const QString& p : parcalar)
            if (yol.contains(p) && !bulunan.contains(yol)) bulunan << yol;
    }
    return bulunan;
}
// The engine and Mesa's driver (the dispatch libraries libGLX/libEGL come with the xcb platform and are small).
const QStringList kMotor{QStringLiteral("libQt6WebEngineCore"), QStringLiteral("libGLX_mesa"), QStringLiteral("_dri.so"),
                         QStringLiteral("libLLVM")};
bool gEkranVar = false;

// Xvfb on a free display it picks itself (-displayfd); true when it answers.
bool xvfbBaslat()
{
    const QString yol = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (yol.isEmpty()) return false;
    int boru[2];
    if (::pipe(boru) != 0) return false;
    gXvfb = ::fork();
    if (gXvfb == 0) {
        ::close(boru[0]);
        const QByteArray fd = QByteArray::number(boru[1]);
        const QByteArray y = yol.toLocal8Bit();
        ::execl(y.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1366x768x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(boru[1]);
    if (gXvfb < 0) return false;
    QByteArray no;
    char c = 0;
    while (::read(boru[0], &c, 1) == 1 && c != '\n') no += c;
    ::close(boru[0]);
    if (no.trimmed().isEmpty()) return false;
    qputenv("DISPLAY", ":" + no.trimmed());
    // A window manager as on the office PC, when there is one.
    const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!wm.isEmpty()) {
        gWm = ::fork();
        if (gWm == 0) {
            const QByteArray w = wm.toLocal8Bit();
            ::execl(w.constData(), "openbox", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    return true;
}

void durdur(pid_t& p)
{
    if (p <= 0) return;
    ::kill(p, SIGTERM);
    ::waitpid(p, nullptr, 0);
    p = 0;
}

// The share of nearly black pixels of an area.
double karaOrani(const QImage& g, const QRect& r)
{
    qint64 kara = 0, hepsi = 0;
    for (int y = r.top(); y <= r.bottom() && y < g.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < g.width(); ++x) {
            const QRgb p = g.pixel(x, y);
            ++hepsi;
            if (qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) < 24) ++kara;
        }
    return hepsi ? double(kara) / double(hepsi) : 1.0;
}

// A shell script that stands for the desktop's opener.
QString acici(const QTemporaryDir& d, const char* ad, const char* govde)
{
    const QString yol = d.path() + QLatin1Char('/') + QLatin1String(ad);
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray("#!/bin/sh\n") + govde + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return yol;
}
} // namespace

class TstGpusuz : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;

    // The window's header as the X server shows it: from the top to below the search box.
    QImage ekrandan()
    {
        QCoreApplication::processEvents();
        QTest::qWait(300);
        return f->screen()->grabWindow(f->winId()).toImage();
    }
    QRect baslik() const
    {
        const QPoint alt = f->araedit->mapTo(f.get(), QPoint(0, f->araedit->height()));
        return QRect(0, 0, f->width(), alt.y());
    }

private slots:
    void initTestCase()
    {
        if (!gEkranVar) QSKIP("no Xvfb: install xvfb (tools/ortam.sh) for the tests on a display without GPU");
        SunucuAyari a;
        a.hesap.bilgisayar = QStringLiteral("TEST-PC-GPUSUZ");
        QVERIFY(ProgramiBaslat(sunucu, f, a));
        f->resize(1366, 740);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
    }
    void cleanupTestCase()
    {
        if (f) ProgramiKapat(f);
    }

    // Issue 38, 3: the card page in its tab leaves the header readable, while shown and after.
    void kartSekmesiBasligiKarartmaz()
    {
        if (!TSanalPosSekmesi::GomuluTarayiciVar()) QSKIP("built without Qt WebEngine");
        SenaryoKur s;
        // Logged in, the main window drawn: neither the web engine nor an OpenGL driver is in the process yet.
        QVERIFY2(yukluKitapliklar(kMotor).isEmpty(), qPrintable(yukluKitapliklar(kMotor).join(QLatin1Char(' '))));
        const QImage once = ekrandan();
        const double onceKara = karaOrani(once, baslik());
        QVERIFY2(onceKara < 0.3, qPrintable(QString::number(onceKara)));
        yapilandirma().kartSemasi = QStringLiteral("http");   // the test server's web side is plain HTTP
        f->sanalPos->gomuluTarayici = true;
        f->sPageControl1->SetActivePage(f->sanalkart);
        QWidget* sitem = f->sanalPos->Tarayici();
        QVERIFY(sitem);
        QVERIFY(!yukluKitapliklar({QStringLiteral("libQt6WebEngineCore")}).isEmpty());
        QSignalSpy yuklendi(sitem, SIGNAL(loadFinished(bool)));
        QTRY_VERIFY_WITH_TIMEOUT(yuklendi.size() > 0, 60000);
        QTest::qWait(1500);   // the page composited and drawn
        const QImage acik = ekrandan();
        acik.save(QDir::tempPath() + QStringLiteral("/mivo-gpusuz-kart.png"));
        const double acikKara = karaOrani(acik, baslik());
        QVERIFY2(acikKara < onceKara + 0.1, qPrintable(QStringLiteral("header black: %1 before, %2 with the card tab").arg(onceKara).arg(acikKara)));
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        const QImage sonra = ekrandan();
        const double sonraKara = karaOrani(sonra, baslik());
        QVERIFY2(sonraKara < onceKara + 0.1, qPrintable(QStringLiteral("header black: %1 before, %2 after the card tab").arg(onceKara).arg(sonraKara)));
        // The search box is still drawn where it was: not a black block.
        const QRect ara(f->araedit->mapTo(f.get(), QPoint(0, 0)), f->araedit->size());
        QVERIFY(karaOrani(sonra, ara) < 0.5);
    }

    // Issue 38, 3: a page that cannot be reached is said in Turkish, not a blank white tab.
    void ulasilamayanSayfa()
    {
        if (!TSanalPosSekmesi::GomuluTarayiciVar()) QSKIP("built without Qt WebEngine");
        SenaryoKur s;
        const QString web = yapilandirma().webHost;
        yapilandirma().webHost = QStringLiteral("127.0.0.1:%1").arg(KapaliPort());
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sanalkart);
        yapilandirma().webHost = web;
        QVERIFY(f->sanalPos->Hata());
        QTRY_VERIFY_WITH_TIMEOUT(f->sanalPos->Hata()->isVisible(), 60000);
        QVERIFY(f->sanalPos->Hata()->text().startsWith(QStringLiteral("Ödeme sayfasına ulaşılamadı")));
        QVERIFY(!f->sanalPos->Tarayici()->isVisible());
        f->sPageControl1->SetActivePage(f->sstoklistesi);
    }

    // Issue 38, 6: the opener started is not the file opened; its outcome decides.
    void masaustuSonucu()
    {
        QTemporaryDir d;
        const QString dosya = d.path() + QStringLiteral("/rapor1.pdf");
        QFile pdf(dosya);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        const QByteArray yol = qgetenv("PATH");
        SenaryoKur s;
        s->gercekMasaustu = true;
        // No program for PDF: xdg-open ends with 3.
        qputenv("PATH", d.path().toLocal8Bit() + ':' + yol);
        acici(d, "xdg-open", "exit 3");
        QVERIFY(!MasaustundeAc(QUrl::fromLocalFile(dosya)));
        // A program found: it ends well, or it holds on.
        acici(d, "xdg-open", "exit 0");
        QVERIFY(MasaustundeAc(QUrl::fromLocalFile(dosya)));
        acici(d, "xdg-open", "sleep 5");
        QVERIFY(MasaustundeAc(QUrl::fromLocalFile(dosya)));
        qputenv("PATH", yol);
    }
};

int main(int argc, char** argv)
{
    gEkranVar = xvfbBaslat();
    if (gEkranVar) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");   // Mesa's software OpenGL: no GPU
    }
    UygulamaOncesiAyarla();   // as the program's entry
    int sonuc = 0;
    {
        TUygulama app(argc, argv);
        UygulamaSonrasiAyarla();
        TstGpusuz t;
        sonuc = QTest::qExec(&t, argc, argv);
    }
    durdur(gWm);
    durdur(gXvfb);
    return sonuc;
}

#include "tst_gpusuz.moc"
