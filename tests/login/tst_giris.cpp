// The login window end to end against a live mivo-server, with an injected computer identity.
#include "girisortam.h"
#include "app/anaform.h"
#include "core/gorev.h"
#include "content/dosyaindir.h"
#include <QLabel>
#include "login/girisform.h"
#include "requests/kullanicikayit.h"
#include "tests/support/oturum.h"
#include <QLineEdit>
#include "salesrep/seccari.h"
#include "core/inidosyasi.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "controls/kaynaklar.h"
#include "server/yapilandirma.h"
#include "tests/support/senaryo.h"
#include "tests/support/testsunucu.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace mivo;
using namespace mivotest;

namespace {
// The one message every refused login shows; each row of reddedilen compares the responder's texts
// to it in full, so a change to the wording or punctuation in the form must be made here too.
const QString kHatali = QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !");
}

// Every test builds its own login window through ac() against the one server started in
// initTestCase, while init deletes the settings file, forgets recorded program ends and resets the
// serial, so rows do not inherit state from earlier tests.
class TstGiris : public QObject {
    Q_OBJECT
    TestSunucu sunucu;
    // Passed as the data root, so ayar.ini lands under veri.path()/velmormivo and is deleted
    // together with the fixture.
    QTemporaryDir veri;
    // Installed once in initTestCase; tests only change the serial through ayarla, which the
    // disk-serial source reads under the same mutex each time the identity is asked for.
    SahteKimlik kimlik;
    // Exit codes collected by the hook set in initTestCase; a test that expects the program to
    // keep running checks that this stays empty.
    QList<int> bitisler;

    // The form keeps raw pointers to bagc and sbilgi, so all three live in one heap object whose
    // address does not move; f is declared last, so it is destroyed first, before the objects it
    // points to.
    struct Oturum {
        TSQLConnection bagc;
        TSonucBilgisi sbilgi;
        std::unique_ptr<Tgirisform> f;
    };

    // Builds a shown window wired to the test server, with host and port from the shared
    // configuration and the computer id computed from the injected identity when ac runs; tests
    // that need another serial call kimlik.ayarla before ac.
    std::unique_ptr<Oturum> ac()
    {
        auto o = std::make_unique<Oturum>();
        o->bagc.HostName = yapilandirma().sunucuHost;
        o->bagc.Port = yapilandirma().sunucuPort;
        o->sbilgi.SetBILGISAYARID(BilgisayarIdAl());
        o->f = std::make_unique<Tgirisform>();
        o->f->bagim = &o->bagc;
        o->f->Bilgim = &o->sbilgi;
        GirisiBagla(*o->f);
        o->f->show();
        return o;
    }

    // The login counts as over only when no background work is left and one of three ends is
    // reached: the form was accepted, the program asked to end, or Button1 was enabled again after
    // a refusal.
    bool bitti(Oturum& o) const
    {
        return ArkaPlanSayisi() == 0 && (o.f->result() == mrOk || !bitisler.isEmpty() || o.f->Button1->isEnabled());
    }

    // keyClicks appends to what a box already holds, so callers that typed earlier must clear it
    // first. The disabled button straight after the click shows the request started before the
    // wait of up to 30 seconds for bitti.
    void girisYap(Oturum& o, const QString& ad, const QString& sifre)
    {
        QTest::keyClicks(o.f->adi, ad);
        QTest::keyClicks(o.f->sifre, sifre);
        QTest::mouseClick(o.f->Button1, Qt::LeftButton);
        QVERIFY(!o.f->Button1->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(bitti(o), 30000);
    }

    // The file a login writes its remembered name and password to; several tests use its existence
    // to tell how far a refused login got.
    QString ayarYolu() const { return veri.path() + QStringLiteral("/velmormivo/ayar.ini"); }

private slots:
    // The server must be up before HesapEkle writes into its database file, and the exit hook must
    // be set before any test can end the program. Hesap fields fill bilgisayarid, adi, sifre,
    // musteritipi, aktif and versiyon in order, so {"PASIF-1","DEMO","1234",3,0} is an inactive
    // type-3 account and {"ESKI-1",...,3,1,4} is active with versiyon 4 instead of the default 5.
    void initTestCase()
    {
        QVERIFY(GirisOrtamiKur(sunucu, kimlik, veri.path()));
        ProgramSonuYakalayici([this](int k) { bitisler << k; });
        const Hesap hesaplar[] = {
            {"DOGRU-1", "DEMO", "1234"},
            {"PASIF-1", "DEMO", "1234", 3, 0},
            {"SATICI-1", "DEMO", "1234", 2},
            {"KUCUK-1", "demo", "1234"},
            {"ESKI-1", "DEMO", "1234", 3, 1, 4},
        };
        for (const Hesap& h : hesaplar) QVERIFY(HesapEkle(sunucu.veritabani(), h));
    }
    // The serial is given in lower case, yet dogruGiris expects BILGISAYARID "DOGRU-1", so the id
    // comes out upper case and matches the account row.
    void init()
    {
        QFile::remove(ayarYolu());
        bitisler.clear();
        kimlik.ayarla(QStringLiteral("dogru-1"));
    }

    void dogruGiris()
    {
        SenaryoKur s;
        auto o = ac();
        // The window is cut to its picture: corners outside, the middle inside.
        QVERIFY(!o->f->mask().contains(QPoint(0, 0)));
        // The widget has no parent, so it is its own top-level window.
        QVERIFY(o->f->mask().contains(QPoint(184, 290)));
        QVERIFY(o->f->parentWidget() == nullptr);
        QTest::keyClicks(o->f->adi, QStringLiteral("demo"));
        QCOMPARE(o->f->adi->text(), QStringLiteral("DEMO"));   // typed lower case, shown upper case
        EkranGoruntusu(o->f.get(), QStringLiteral("giris"));
        // Without clearing, girisYap would append and send "DEMODEMO".
        o->f->adi->clear();
        girisYap(*o, QStringLiteral("demo"), QStringLiteral("1234"));
        QCOMPARE(o->f->result(), int(mrOk));
        // An empty record means no message dialog was shown; on failure the texts the responder
        // got are printed.
        QVERIFY2(s->gorulen.isEmpty(), qPrintable(s->metinler().join('|')));
        QCOMPARE(o->sbilgi.ADI(), QStringLiteral("DEMO"));
        QVERIFY(o->sbilgi.Varmi());
        QCOMPARE(o->sbilgi.BILGISAYARID(), QStringLiteral("DOGRU-1"));
        // The injected host "test-pc.bayi.local" is shown cut at the first dot and upper-cased;
        // the inner address is the first one ipv4Coz returns.
        QCOMPARE(o->sbilgi.BilgiSayarAdi(), QStringLiteral("TEST-PC"));
        QCOMPARE(o->sbilgi.Icip(), QStringLiteral("10.0.0.7"));
        QCOMPARE(o->sbilgi.Disip(), QStringLiteral("127.0.0.1"));
        // A successful login with the remember box on writes the name, the password and hatırla=1.
        const TIniFile ini(ayarYolu());
        QCOMPARE(ini.ReadString("kullanici", "isim", "?"), QStringLiteral("DEMO"));
        QCOMPARE(ini.ReadString("kullanici", "sifre", "?"), QStringLiteral("1234"));
        QCOMPARE(ini.ReadString("kullanici", QString::fromUtf8("hatırla"), "?"), QStringLiteral("1"));
    }

    // ayarYazilir says whether ayar.ini exists after the refusal: only the inactive-account row
    // expects it, so that refusal still leaves the settings saved, while a wrong password or empty
    // boxes leave no file.
    void reddedilen_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("ayarYazilir");
        QTest::newRow("wrong password") << "DOGRU-1" << "DEMO" << "9999" << false;
        QTest::newRow("inactive account") << "PASIF-1" << "DEMO" << "1234" << true;
        // The row is stored as "demo", but the form upper-cases what is typed and sends "DEMO", so
        // this account can never log in.
        QTest::newRow("lower-case record never matches") << "KUCUK-1" << "demo" << "1234" << false;
        // Clicking with empty boxes still sends a request and gets the same refusal, unlike Return
        // in enterTusu, which asks for the name first.
        QTest::newRow("empty boxes") << "DOGRU-1" << "" << "" << false;
    }
    void reddedilen()
    {
        QFETCH(QString, seri);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, ayarYazilir);
        // Set before ac, because the session's computer id is taken when the window is built.
        kimlik.ayarla(seri);
        SenaryoKur s;
        auto o = ac();
        girisYap(*o, ad, sifre);
        QCOMPARE(s->metinler(), QStringList{kHatali});
        QCOMPARE(s->gorulen.first().dlgType, mtWarning);
        QVERIFY(o->f->result() != mrOk);
        QVERIFY(o->f->Button1->isEnabled());
        QCOMPARE(o->f->Button1->text(), QStringLiteral("Giriş!"));
        // The boxes show upper case, so the kept text is the typed text upper-cased.
        QCOMPARE(o->f->adi->text(), ad.toUpper());   // the boxes keep their text
        QCOMPARE(QFile::exists(ayarYolu()), ayarYazilir);
        QVERIFY(bitisler.isEmpty());
    }

    // Sales staff pick their customer before the login completes; anything but a pick ends the program.
    void temsilciCariSecimi_data()
    {
        // SATICI-1 has musteritipi 2, the only sales account, and only it brings up the Tseccari
        // pick window during login.
        QTest::addColumn<int>("cevap");   // -1: "Vazgeç" clicked
        QTest::addColumn<bool>("girdi");
        QTest::newRow("picked") << int(QDialog::Accepted) << true;
        QTest::newRow("closed with the title bar") << int(QDialog::Rejected) << false;
        QTest::newRow("Vazgeç") << -1 << false;
    }
    void temsilciCariSecimi()
    {
        QFETCH(int, cevap);
        QFETCH(bool, girdi);
        kimlik.ayarla(QStringLiteral("SATICI-1"));
        SenaryoKur s;
        int sayac = 0;
        QString sepet = QStringLiteral("?"), goruldu;
        // The responder calls this instead of running the Tseccari dialog and uses its return
        // value as the dialog result.
        s->pencereler[QStringLiteral("Tseccari")] = [&](QDialog& d) {
            ++sayac;
            sepet = static_cast<Tseccari&>(d).sepettus->text();
            goruldu = static_cast<Tseccari&>(d).goruldutus->text();
            if (cevap >= 0) return cevap;
            // With -1 the real Vazgeç button is clicked, and the result it left on the dialog is
            // returned, so that button's own ending runs.
            static_cast<Tseccari&>(d).Button2->click();
            return d.result();
        };
        auto o = ac();
        girisYap(*o, QStringLiteral("DEMO"), QStringLiteral("1234"));
        QCOMPARE(sayac, 1);
        // Nobody has a basket or an order here: the basket button has no caption, a state shows "0".
        QCOMPARE(sepet, QString());
        QCOMPARE(goruldu, QStringLiteral("0"));
        QVERIFY2(s->gorulen.isEmpty(), qPrintable(s->metinler().join('|')));   // no "wrong password" stand-in
        // Only an accepted pick lets the login finish with mrOk.
        QCOMPARE(o->f->result() == mrOk, girdi);
        QCOMPARE(bitisler.isEmpty(), girdi);   // "Vazgeç" ends it itself, and the login once more
        // Each recorded end, whether one or more, has exit code 0.
        for (int k : bitisler) QCOMPARE(k, 0);
        // The settings file exists in all three rows, including those where the program ends.
        QVERIFY(QFile::exists(ayarYolu()));
    }

    void bilinmeyenBilgisayar()
    {
        // A serial that matches no account makes the login open the request form instead of
        // refusing.
        kimlik.ayarla(QStringLiteral("BILINMEYEN-9"));
        SenaryoKur s;
        // Tkullanicikayit is a real dialog rather than a message box, so it is the ModalKapatici
        // that closes it, taking a screenshot in gorunce just before it is rejected.
        ModalKapatici kapat;
        kapat.gorunce = [](QDialog* d) { EkranGoruntusu(d, QStringLiteral("kayit")); };
        auto o = ac();
        girisYap(*o, QStringLiteral("DEMO"), QStringLiteral("1234"));
        // Exactly one modal window appeared, recorded as its namespaced class name and its
        // caption.
        QCOMPARE(kapat.gorulen, QStringList{QStringLiteral("mivo::Tkullanicikayit:B2B İstek Formu")});
        QCOMPARE(bitisler, QList<int>{0});
        QVERIFY(s->gorulen.isEmpty());
    }

    // Issue 38, 1: a user name and password asked for, registered or given in lower case are stored as the
    // login types them (upper case), so the account that was approved can log in.
    void kucukHarfliHesapGirer()
    {
        // CariAktar adds customer KUCUK38 to the server with an empty representative, so the
        // approval can name it.
        QVERIFY(CariAktar(sunucu, QStringLiteral("KUCUK38"), QString()));   // no representative: not needed for type 3
        kimlik.ayarla(QStringLiteral("istek-38"));
        {
            SenaryoKur s;
            TSQLConnection bagc;
            bagc.HostName = yapilandirma().sunucuHost;
            bagc.Port = yapilandirma().sunucuPort;
            TSonucBilgisi b;
            // The registration form is built directly; the seven other required boxes get "x" so
            // only the user name and password are under test.
            auto k = Tkullanicikayit::Yeni(nullptr, bagc, b);
            for (QLineEdit* e : {k->firmaadi, k->adres1, k->ilce, k->sehir, k->telefon, k->yetkili, k->mail})
                e->setText(QStringLiteral("x"));
            k->show();
            QTest::keyClicks(k->kullaniciadi, QStringLiteral("serkan99"));
            QTest::keyClicks(k->sifre, QStringLiteral("gizli5"));
            // The form shows what will be stored.
            QCOMPARE(k->kullaniciadi->text(), QStringLiteral("SERKAN99"));
            QCOMPARE(k->sifre->text(), QStringLiteral("GIZLI5"));
            QTest::mouseClick(k->Button2, Qt::LeftButton);
            QCOMPARE(s->metinler(), QStringList{QStringLiteral("İsteğiniz Gönderildi!")});
        }
        // The request's number: the last "id:" line of the outbox.
        const QList<QByteArray> satirlar = sunucu.komut({QStringLiteral("list-outbox")}).split('\n');
        QByteArray no;
        for (const QByteArray& l : satirlar)
            if (l.startsWith("id: ")) no = l.mid(4).trimmed();
        QVERIFY(!no.isEmpty());
        // Starts at -1 so that, if komut never sets the exit code, the comparison with 0 fails.
        int cikis = -1;
        sunucu.komut({QStringLiteral("approve-request"), QString::fromLatin1(no), QStringLiteral("--customer-code"),
                      QStringLiteral("KUCUK38")}, &cikis);
        QCOMPARE(cikis, 0);
        {
            SenaryoKur s;
            auto o = ac();
            // Typed in lower case as registered, and accepted because the stored name and password
            // are upper case, as the form sends them.
            girisYap(*o, QStringLiteral("serkan99"), QStringLiteral("gizli5"));
            QVERIFY2(s->gorulen.isEmpty(), qPrintable(s->metinler().join('|')));
            QCOMPARE(o->f->result(), int(mrOk));
        }
        // register-account with a lower-case user name and password.
        sunucu.komut({QStringLiteral("register-account"), QStringLiteral("--computer"), QStringLiteral("KAYIT-38"), QStringLiteral("--user"),
                      QStringLiteral("ayse"), QStringLiteral("--password"), QStringLiteral("parola-i"), QStringLiteral("--type"),
                      QStringLiteral("3"), QStringLiteral("--customer-code"), QStringLiteral("KUCUK38")}, &cikis);
        QCOMPARE(cikis, 0);
        // Lower-case serial for the account registered as "KAYIT-38"; the computed id is
        // upper-cased and matches.
        kimlik.ayarla(QStringLiteral("kayit-38"));
        QFile::remove(ayarYolu());   // the login just made is remembered: the boxes start empty
        {
            SenaryoKur s;
            auto o = ac();
            girisYap(*o, QStringLiteral("ayse"), QStringLiteral("parola-i"));
            QVERIFY2(s->gorulen.isEmpty(), qPrintable(s->metinler().join('|')));
            QCOMPARE(o->f->result(), int(mrOk));
            // The session name is upper case although register-account was given "ayse".
            QCOMPARE(o->sbilgi.ADI(), QStringLiteral("AYSE"));
        }
    }

    void versiyon4()
    {
        // ESKI-1 has versiyon 4 where every other account has 5, and only it brings up the
        // Tdosyaindir window.
        kimlik.ayarla(QStringLiteral("ESKI-1"));
        SenaryoKur s;
        QString not_;
        int acilan = 0;
        s->pencereler[QStringLiteral("Tdosyaindir")] = [&](QDialog& d) {
            ++acilan;
            not_ = static_cast<Tdosyaindir&>(d).sLabel1->text();
            return int(QDialog::Rejected);
        };
        auto o = ac();
        girisYap(*o, QStringLiteral("DEMO"), QStringLiteral("1234"));
        // Only the end of the label is checked; the text before it may change.
        QVERIFY2(not_.endsWith(QStringLiteral("Version: 4-5")), qPrintable(not_));
        QCOMPARE(acilan, 1);
        QCOMPARE(o->f->result(), int(mrOk));   // the window returned, so the login went on
    }

    void sunucuKapali()
    {
        SenaryoKur s;
        auto o = ac();
        // The port is changed after ac but before the click, and the login still uses it, so the
        // form reads the connection through its pointer when the button is clicked.
        o->bagc.Port = QString::number(KapaliPort());
        girisYap(*o, QStringLiteral("DEMO"), QStringLiteral("1234"));
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Bağlantı Kurulamadı !")});
        QCOMPARE(s->gorulen.first().dlgType, mtError);
        QVERIFY(o->f->Button1->isEnabled());
        // A connection failure ends before anything is saved.
        QVERIFY(!QFile::exists(ayarYolu()));
    }

    void ipEchoKapali()
    {
        SenaryoKur s;
        const QString eski = yapilandirma().ipEchoUrl;
        // The configuration is global, so the old URL is put back at the end for the tests that
        // follow.
        yapilandirma().ipEchoUrl = QStringLiteral("http://127.0.0.1:%1/ip.php").arg(KapaliPort());
        auto o = ac();
        // Only the name is typed; the request still starts, as with empty boxes in reddedilen.
        QTest::keyClicks(o->f->adi, QStringLiteral("DEMO"));
        QTest::mouseClick(o->f->Button1, Qt::LeftButton);
        QTest::qWait(2500);   // a few retries, one second apart
        // After about 2.5 seconds the form is still connecting, with no message and the animation
        // showing, instead of giving up.
        QCOMPARE(o->f->Button1->text(), QStringLiteral("Bağlanıyor..."));
        QVERIFY(!o->f->Button1->isEnabled());
        QVERIFY(o->f->RxGIFAnimator1->isVisible());
        QVERIFY(s->gorulen.isEmpty());
        QTest::mouseClick(o->f->Button2, Qt::LeftButton);   // "Vazgeç" still works
        // Vazgeç ends the program once with code 0 even while the login is stuck, and the
        // background work then drains within 5 seconds.
        QCOMPARE(bitisler, QList<int>{0});
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 5000);
        yapilandirma().ipEchoUrl = eski;
    }

    void hatirlananGiris()
    {
        // The data folder is created before the settings are written, since no window has run yet
        // in this test.
        QDir().mkpath(veri.path() + "/velmormivo");
        {
            TIniFile ini(ayarYolu());
            ini.WriteString("kullanici", "isim", "ALI");
            ini.WriteString("kullanici", "sifre", "55");
            ini.WriteBool("kullanici", QString::fromUtf8("hatırla"), false);
        }
        auto o = ac();
        // Remember off: the boxes stay empty although the file holds a name and password.
        QVERIFY(!o->f->benihatirla->isChecked());
        QVERIFY(o->f->adi->text().isEmpty());
        QVERIFY(o->f->sifre->text().isEmpty());
        TIniFile(ayarYolu()).WriteBool("kullanici", QString::fromUtf8("hatırla"), true);
        auto o2 = ac();
        QVERIFY(o2->f->benihatirla->isChecked());
        QCOMPARE(o2->f->adi->text(), QStringLiteral("ALI"));
        QCOMPARE(o2->f->sifre->text(), QStringLiteral("55"));
        QFile::remove(ayarYolu());
        // No file at all: the remember box starts checked and the name box empty.
        auto o3 = ac();
        QVERIFY(o3->f->benihatirla->isChecked());
        QVERIFY(o3->f->adi->text().isEmpty());
    }

    // Return or keypad Enter in a box checks that box before anything is sent: an empty or blank
    // name gives a plain box and keeps focus, a name moves focus to the password, an empty
    // password gives its own prompt and leaves Button1 enabled, and a filled password starts the
    // login.
    void enterTusu()
    {
        SenaryoKur s;
        auto o = ac();
        QTest::keyClick(o->f->adi, Qt::Key_Return);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Lütfen kullanıcı adını giriniz !")});
        QCOMPARE(s->gorulen.first().tur, DiyalogIstegi::DuzKutu);
        QCOMPARE(o->f->focusWidget(), o->f->adi);
        s->temizle();
        QTest::keyClicks(o->f->adi, QStringLiteral("  "));
        QTest::keyClick(o->f->adi, Qt::Key_Return);   // blanks count as empty
        QCOMPARE(s->metinler().size(), 1);
        s->temizle();
        o->f->adi->clear();
        QTest::keyClicks(o->f->adi, QStringLiteral("demo"));
        QTest::keyClick(o->f->adi, Qt::Key_Return);
        QVERIFY(s->gorulen.isEmpty());
        QCOMPARE(o->f->focusWidget(), o->f->sifre);
        QTest::keyClick(o->f->sifre, Qt::Key_Enter);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Lütfen kullanıcı şifresini giriniz !")});
        QVERIFY(o->f->Button1->isEnabled());
        s->temizle();
        QTest::keyClicks(o->f->sifre, QStringLiteral("1234"));
        QTest::keyClick(o->f->sifre, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(bitti(*o), 30000);
        QCOMPARE(o->f->result(), int(mrOk));
    }

    // The main window's start-up shows the real login and goes on after it.
    void anaPencere()
    {
        SenaryoKur s;
        QTimer surucu;
        surucu.setInterval(30);
        bool tiklandi = false;
        connect(&surucu, &QTimer::timeout, this, [&] {
            // The flag makes the timer type and click once; on later ticks the login window is
            // still visible while its request runs.
            if (tiklandi) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* g = qobject_cast<Tgirisform*>(w);
                if (!g || !g->isVisible()) continue;
                QTest::keyClicks(g->adi, QStringLiteral("demo"));
                QTest::keyClicks(g->sifre, QStringLiteral("1234"));
                tiklandi = true;
                QTest::mouseClick(g->Button1, Qt::LeftButton);
            }
        });
        surucu.start();
        TForm1 f;
        QVERIFY(tiklandi);
        QVERIFY(f.Basladi());
        QCOMPARE(f.sbilgi.ADI(), QStringLiteral("DEMO"));
        // Menu items that the start-up enables once the login succeeds.
        QVERIFY(f.M1->isEnabled());
        QVERIFY(f.N4->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 10000);
        QVERIFY(bitisler.isEmpty());
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TstGiris)
#include "tst_giris.moc"
