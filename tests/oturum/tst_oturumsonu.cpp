// Issue 38, 2: a session the server refuses (a new password, the account stopped) is said in Turkish, once,
// and the user is taken back to the login; no server text in English reaches a window.
#include "app/anaform.h"
#include "catalogue/stoklistesi.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "core/uygulama.h"
#include "login/girisform.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"
#include "protocol/value.h"

#include <QLineEdit>
#include <QTest>

using namespace mivo;
using namespace mivotest;

namespace {
// Computer name the test account is registered under; initTestCase, the register-account and
// set-active commands and KimlikKur all use it, so each of them refers to the same account.
const QString kPc = QStringLiteral("TEST-PC-OTURUM");
}

// QtTest runs the private slots in declaration order, so durdurulanHesap, which ends the program
// through the login, must stay after yeniSifre.
class TstOturumSonu : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;
    // Values the callback given to ProgramiBaslat has reported; yeniSifre expects none, and
    // durdurulanHesap expects exactly one 0.
    QList<int> bitisler;

    // Typing a search and pressing Return sends a request to the server; the tests use this as the
    // next action, the one whose refusal they observe.
    void ara()
    {
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
    }

    // Returns false as soon as any text holds one of the three English fragments of the server's
    // refusals; the match is case-sensitive, and an empty list passes.
    static bool ingilizceYok(const QStringList& metinler)
    {
        for (const QString& m : metinler)
            if (m.contains(QLatin1String("refused")) || m.contains(QLatin1String("credential")) || m.contains(QLatin1String("not active")))
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        SunucuAyari a;
        a.hesap.bilgisayar = kPc;
        // Every reported value is appended to bitisler, keeping the order in which the values
        // arrive.
        QVERIFY(ProgramiBaslat(sunucu, f, a, [this](int k) { bitisler << k; }));
    }
    void cleanupTestCase() { ProgramiKapat(f); }

    // What the user reads of the server's refusals: Turkish, whatever the server wrote.
    void turkceMetinler()
    {
        // Builds a RemoteError from the class name and message, as the server would send them, and
        // returns what KullaniciMetni makes of it for the user.
        const auto metin = [](const char* sinif, const char* m) {
            return KullaniciMetni(protocol::RemoteError(QString::fromUtf8(sinif), QString::fromUtf8(m)));
        };
        QVERIFY(metin("EYetkiHatasi", "Request refused: wrong or stale credential").contains(QStringLiteral("Oturumunuz sona erdi")));
        QVERIFY(metin("EYetkiHatasi", "Request refused: account not active").contains(QStringLiteral("Kullanıcı Adı ve Şifre Hatalı")));
        QCOMPARE(metin("EYetkiHatasi", "Request refused: carino 2 is not a customer of this account"), QStringLiteral("Bu işlem için yetkiniz yok."));
        // Unrecognised English messages, of any class, must not reach the user as written.
        QVERIFY(!metin("Exception", "unknown server error").contains(QLatin1String("unknown")));
        QVERIFY(!metin("EDatabaseError", "The database is busy, try again").contains(QLatin1String("database")));
        // A message that is already Turkish passes through unchanged.
        QCOMPARE(metin("Exception", "Geçersiz fiyat veya indirim oranı"), QStringLiteral("Geçersiz fiyat veya indirim oranı"));
        // A stale or inactive account ends the session, but a refusal about one customer does not.
        QVERIFY(OturumSonuMu(protocol::RemoteError(QStringLiteral("EYetkiHatasi"), QStringLiteral("Request refused: account not active"))));
        QVERIFY(!OturumSonuMu(protocol::RemoteError(QStringLiteral("EYetkiHatasi"), QStringLiteral("Request refused: carino 2 is not a customer of this account"))));
    }

    // The dealer gives the account a new password: the next action says the session has ended and
    // opens the login; logged in with the new password, the program works on.
    void yeniSifre()
    {
        ara();
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
        int cikis = -1;
        // Registering the account again with password 5678 makes the running session's credential
        // stale, so the server refuses the next request.
        sunucu->komut({QStringLiteral("register-account"), QStringLiteral("--computer"), kPc, QStringLiteral("--user"), QStringLiteral("DEMO"),
                       QStringLiteral("--password"), QStringLiteral("5678"), QStringLiteral("--type"), QStringLiteral("3"),
                       QStringLiteral("--customer-code"), QStringLiteral("DEMO")},
                      &cikis);
        QCOMPARE(cikis, 0);
        SenaryoKur s;
        int girisler = 0;
        // Stands in for the login dialog: counts the openings, fills in the new password and the
        // loopback address, and accepts only if KimlikKur succeeded.
        s->pencereler[QStringLiteral("Tgirisform")] = [&](QDialog& d) {
            ++girisler;
            auto& g = static_cast<Tgirisform&>(d);
            const bool tamam = KimlikKur(*g.bagim, kPc, QStringLiteral("5678"), g.Bilgim);
            g.Bilgim->SetDisip(QStringLiteral("127.0.0.1"));
            return tamam ? int(mrOk) : int(mrCancel);
        };
        ara();
        QTRY_COMPARE_WITH_TIMEOUT(girisler, 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY2(ingilizceYok(s->metinler()), qPrintable(s->metinler().join('|')));
        // The session-ended text appears once, even though the refusal happened during a
        // background search.
        QCOMPARE(s->metinler().count(QString::fromUtf8(kOturumBitti)), 1);
        // Re-logging in must not end the program.
        QVERIFY(bitisler.isEmpty());
        QTRY_VERIFY(f->isVisible());
        // The new session works.
        const int once = s->metinler().size();
        ara();
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
        QCOMPARE(s->metinler().size(), once);
        QCOMPARE(girisler, 1);
    }

    // The dealer stops the account: the description's inactive-account text, and the login; leaving the
    // login ends the program as at the start.
    void durdurulanHesap()
    {
        int cikis = -1;
        // Setting the account inactive makes the next request fail with the inactive-account
        // refusal.
        sunucu->komut({QStringLiteral("set-active"), QStringLiteral("--computer"), kPc, QStringLiteral("0")}, &cikis);
        QCOMPARE(cikis, 0);
        SenaryoKur s;
        int girisler = 0;
        // Cancelling the login is what leads to the single 0 checked in bitisler.
        s->pencereler[QStringLiteral("Tgirisform")] = [&](QDialog&) {
            ++girisler;
            return int(mrCancel);
        };
        ara();
        QTRY_COMPARE_WITH_TIMEOUT(girisler, 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
        QVERIFY2(ingilizceYok(s->metinler()), qPrintable(s->metinler().join('|')));
        QCOMPARE(s->metinler().count(QString::fromUtf8(kHesapDurduruldu)), 1);
        QCOMPARE(bitisler, QList<int>{0});
    }
};

int main(int argc, char** argv)
{
    // The application object is created before the test object, so the windows have it from
    // initTestCase onward.
    mivo::TUygulama app(argc, argv);
    TstOturumSonu t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_oturumsonu.moc"
