// Screenshots: the documents tab after a download, its confirmation, the update window while it
// downloads, and the card tab's warning without a browser. Against its own seeded server.
#include "app/anaform.h"
#include "content/dosyaindir.h"
#include "content/dosyalar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"
#include "support/oturum.h"
#include "support/galeri.h"
#include "support/program.h"
#include "support/senaryo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <cstdio>

using namespace mivo;

using mivotest::Bekle;

int main(int argc, char** argv)
{
    mivotest::GaleriProgrami app(argc, argv, QStringLiteral("dosyalar_resimler"));
    const auto& klasor = app.klasor;
    QTemporaryDir ev;
    QDir().mkpath(ev.path() + "/yayin");
    KlasorKaynaklari k = LinuxKlasorKaynaklari();
    k.masaustu = [&] { return ev.path() + "/Masaustu"; };
    k.belgeler = [&] { return ev.path() + "/Belgeler"; };
    k.dosyaVar = [](const QString&) { return false; };
    k.aramaYolu = [] { return QString(); };
    KlasorKaynaklariKur(k);
    const auto sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QStringLiteral("GALERI-PC")},
                                              .argumanlar = {QStringLiteral("--files"), ev.path() + "/yayin"}});
    if (!sunucu) return 1;
    ProgramSonuYakalayici([](int) {});
    mivotest::SenaryoKur s;
    mivotest::GirisiBetikle(*s.s, QStringLiteral("GALERI-PC"));
    // Message dialogs: built as the program builds them, saved, answered with the default.
    int n = 0;
    s->kural = [&](const DiyalogIstegi& i) {
        auto m = MesajKutusuOlustur(i);
        m->show();
        QApplication::processEvents();
        klasor.kaydet(m.get(), QStringLiteral("mesaj_%1").arg(++n));
        return -1;
    };
    TForm1 f;
    f.resize(1344, 701);
    f.show();
    Bekle([] { return ArkaPlanSayisi() == 0; });
    f.sPageControl1->SetActivePage(f.tabdosyalar);
    Bekle([&] { return !f.dosyalarSekmesi->Yukleniyor(); });
    f.dosyalarSekmesi->IndirDugmesi(0);   // mesaj_1: the confirmation
    Bekle([&] { return !f.dosyalarSekmesi->IndirmeYapiliyor(); });
    QApplication::processEvents();
    klasor.kaydet(&f, QStringLiteral("dosyalar"));

    f.sPageControl1->SetActivePage(f.sanalkart);   // mesaj_2: no browser
    f.sPageControl1->SetActivePage(f.sstoklistesi);

    // With a browser (MIVO_GALERI_CHROME=1 on an X display): the page the tab asks for, opened
    // in the browser it found; the whole screen is saved while the server still serves.
    if (qEnvironmentVariableIntValue("MIVO_GALERI_CHROME")) {
        k.dosyaVar = [](const QString& y) { return QFileInfo(y).isFile(); };
        KlasorKaynaklariKur(k);
        s->calistirilanlar.clear();
        f.sPageControl1->SetActivePage(f.sanalkart);
        if (!s->calistirilanlar.isEmpty()) {
            const QStringList c = s->calistirilanlar.first();
            std::printf("%s\n", qPrintable(c.join(QLatin1Char(' '))));
            qint64 pid = 0;
            // root needs --no-sandbox; a profile of its own so no earlier window is reused
            QProcess::startDetached(c.first(), QStringList{"--no-sandbox", "--no-first-run", "--user-data-dir=" + ev.path() + "/profil"}
                                                   + c.mid(1), {}, &pid);
            mivotest::Dinlen(12000);
            QProcess::execute("sh", {"-c", "xwd -root -silent | convert xwd:- '" + klasor.yol + "/sanalpos_chromium.png'"});
            if (pid > 0) ::kill(pid_t(pid), SIGTERM);
        }
        f.sPageControl1->SetActivePage(f.sstoklistesi);
    }

    // The update window downloading a 6 MB setup program (its last step on a local host).
    QFile kur(ev.path() + "/yayin/" + yapilandirma().kurulumAdi);
    kur.open(QIODevice::WriteOnly);
    kur.write(QByteArray(6 * 1024 * 1024, '#'));
    kur.close();
    s->pencereler["Tdosyaindir"] = [&](QDialog& d) {
        auto& p = static_cast<Tdosyaindir&>(d);
        bool kaydedildi = false;
        QObject::connect(p.ProgressBar1, &QProgressBar::valueChanged, &p, [&] {
            if (!kaydedildi && p.ProgressBar1->value() * 2 >= p.ProgressBar1->maximum()) {
                kaydedildi = true;
                klasor.kaydet(&p, QStringLiteral("dosyaindir"));
            }
        });
        return d.exec();
    };
    auto d = Tdosyaindir::Yeni(&f, 6);
    ModalGoster(*d);
    return 0;
}
