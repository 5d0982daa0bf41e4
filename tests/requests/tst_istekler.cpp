// Registration / password-change requests and the message form.
#include "../login/girisortam.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "requests/kullanicikayit.h"
#include "requests/mailform.h"
#include "server/yapilandirma.h"
#include "tests/support/senaryo.h"
#include "tests/support/testsunucu.h"
#include "tests/support/oturum.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace mivo;
using namespace mivotest;

// Shared fixture for every test slot: one test server, a temporary data folder, a fake computer
// identity, and the connection and session details handed to each form. initTestCase fills them
// before the tests run.
class TstIstekler : public QObject {
    Q_OBJECT
    TestSunucu sunucu;
    // Its path is the data folder given to GirisOrtamiKur. It lives as long as the test object.
    QTemporaryDir veri;
    SahteKimlik kimlik;
    TSQLConnection bagc;
    TSonucBilgisi sbilgi;

    // Writes the same text into all fourteen line edits, optional ones included. Callers clear
    // afterwards any field they need empty.
    void doldur(Tkullanicikayit& k, const QString& deger)
    {
        for (QLineEdit* e : {k.firmaadi, k.adres1, k.adres2, k.ilce, k.sehir, k.telefon, k.fax, k.vd, k.vn, k.yetkili,
                             k.kullaniciadi, k.sifre, k.mail, k.kargoambar})
            e->setText(deger);
    }

private slots:
    // Setup failure aborts the whole run. "ISTEK-1" is the id hepsiBos expects in lblid. "DEMO"
    // and "DEMO OTO" are the values the password-change form must copy into kullaniciadi and
    // firmaadi.
    void initTestCase()
    {
        QVERIFY(GirisOrtamiKur(sunucu, kimlik, veri.path()));
        kimlik.ayarla(QStringLiteral("ISTEK-1"));
        bagc.HostName = yapilandirma().sunucuHost;
        bagc.Port = yapilandirma().sunucuPort;
        sbilgi.SetADI(QStringLiteral("DEMO"));
        sbilgi.SetCariAdi(QStringLiteral("DEMO OTO"));
    }

    // One row per required field. The row name is the field's object name, and the message is the
    // exact warning text, including its double spaces.
    void kayitKontrol_data()
    {
        QTest::addColumn<QString>("bos");      // the first required field left empty
        QTest::addColumn<QString>("mesaj");
        const char* const satirlar[][2] = {
            {"firmaadi", "Firma Adı boş olamaz !"}, {"adres1", "Adres boş olamaz !"},
            {"ilce", "İlçe Adı boş olamaz !"},      {"sehir", "Şehir Adı boş olamaz !"},
            {"telefon", "Telefon  boş olamaz !"},   {"yetkili", "Yetkili  boş olamaz !"},
            {"kullaniciadi", "Kullanıcı  boş olamaz !"}, {"sifre", "Şifre  boş olamaz !"},
            {"mail", "Mail  boş olamaz !"},
        };
        // Field names are ASCII, so Latin-1 is enough. The messages hold Turkish letters and are
        // read as UTF-8.
        for (const auto& s : satirlar) QTest::newRow(s[0]) << QString::fromLatin1(s[0]) << QString::fromUtf8(s[1]);
    }
    // Every field gets "x", the optional ones are cleared, and only the row's field gets blanks.
    // The check must then fail with exactly that row's warning, as mtWarning, and move focus
    // there. For example, the row "ilce" leaves ilce as "   " and expects "İlçe Adı boş olamaz !".
    void kayitKontrol()
    {
        QFETCH(QString, bos);
        QFETCH(QString, mesaj);
        SenaryoKur s;
        auto k = Tkullanicikayit::Yeni(nullptr, bagc, sbilgi);
        doldur(*k, QStringLiteral("x"));
        // Optional fields may stay empty; blanks count as empty.
        for (QLineEdit* e : {k->adres2, k->fax, k->vd, k->vn, k->kargoambar}) e->clear();
        // Looked up by object name, so each row name must match a widget's objectName.
        k->findChild<QLineEdit*>(bos)->setText(QStringLiteral("   "));
        k->show();
        QVERIFY(!k->KayitKontrol());
        QCOMPARE(s->metinler(), QStringList{mesaj});
        QCOMPARE(s->gorulen.first().dlgType, mtWarning);
        QCOMPARE(k->focusWidget()->objectName(), bos);
    }

    // With nothing filled in, the check stops at the first required field, firmaadi. The form must
    // stay open after the warning.
    void hepsiBos()
    {
        SenaryoKur s;
        auto k = Tkullanicikayit::Yeni(nullptr, bagc, sbilgi);
        k->show();
        QCOMPARE(k->windowTitle(), QStringLiteral("B2B İstek Formu"));
        QCOMPARE(k->lblid->text(), QStringLiteral("Bilgisayar ID: ISTEK-1"));
        QTest::mouseClick(k->Button2, Qt::LeftButton);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Firma Adı boş olamaz !")});
        QCOMPARE(k->focusWidget(), k->firmaadi);
        QVERIFY(k->isVisible());
    }

    // An exception from Ac becomes a test failure carrying its message. QFAIL returns before the
    // null k is used.
    void sifreIstegiBilinmeyenBilgisayar()
    {
        SenaryoKur s;
        std::unique_ptr<Tkullanicikayit> k;
        try {
            k = Tkullanicikayit::Ac(nullptr, bagc, sbilgi);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // Ac opens the form in password-change mode. It is prefilled from sbilgi, leaves the
        // address empty and sets durum to teski.
        QCOMPARE(k->windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
        QCOMPARE(k->kullaniciadi->text(), QStringLiteral("DEMO"));
        QCOMPARE(k->firmaadi->text(), QStringLiteral("DEMO OTO"));
        QVERIFY(k->adres1->text().isEmpty());
        QCOMPARE(k->durum, teski);
    }

    // Each of two clicks sends its own request, and the form stays open between them.
    void ikiGonderim()
    {
        SenaryoKur s;
        auto k = Tkullanicikayit::Yeni(nullptr, bagc, sbilgi);
        doldur(*k, QStringLiteral("  değer  "));
        k->show();
        QTest::mouseClick(k->Button2, Qt::LeftButton);
        QTest::mouseClick(k->Button2, Qt::LeftButton);
        QCOMPARE(s->metinler(), (QStringList{QStringLiteral("İsteğiniz Gönderildi!"), QStringLiteral("İsteğiniz Gönderildi!")}));
        QVERIFY(k->isVisible());
        // The server's outbox listing is counted as raw bytes: two request subjects must appear.
        const QByteArray cikti = sunucu.komut({QStringLiteral("list-outbox")});
        QCOMPARE(cikti.count("B2B Yeni Kullanıcı İstek"), 2);
        // Values travel as typed, surrounding blanks kept.
        QVERIFY(cikti.contains("  değer  "));
    }

    // A line is quoted when it holds a comma, blank, tab or quote, and inner quotes are doubled:
    // say "hi" becomes "say ""hi""". An empty line stays an empty field (a,,b), and Turkish
    // letters alone need no quotes.
    void virgulluMetin_data()
    {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("blank quoted") << QStringList{"Merhaba", QString::fromUtf8("iyi günler")}
                                      << QString::fromUtf8("Merhaba,\"iyi günler\"");
        QTest::newRow("comma") << QStringList{"a,b", "c"} << "\"a,b\",c";
        QTest::newRow("quotes doubled") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
        QTest::newRow("blanks only") << QStringList{"   ", "x"} << "\"   \",x";
        QTest::newRow("empty line unchanged") << QStringList{"a", "", "b"} << "a,,b";
        QTest::newRow("tab") << QStringList{"a\tb"} << "\"a\tb\"";
        QTest::newRow("Turkish letters only") << QStringList{QString::fromUtf8("çğışöü")} << QString::fromUtf8("çğışöü");
    }
    void virgulluMetin()
    {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, beklenen);
        QCOMPARE(VirgulluMetin(satirlar), beklenen);
    }

    // "a\nb c\n" gives two lines, without a trailing empty one. "b c" is then quoted because of
    // its blank.
    void mailSatirlari()
    {
        auto m = Tmailform::Ac(nullptr, bagc, sbilgi);
        m->konu->setPlainText(QStringLiteral("a\nb c\n"));
        QCOMPARE(m->Satirlar(), (QStringList{"a", "b c"}));
        QCOMPARE(VirgulluMetin(m->Satirlar()), QStringLiteral("a,\"b c\""));
    }

    // A title of blanks and a body of blanks and newlines both count as missing. Each warning
    // moves focus to its own field.
    void mailKontrol()
    {
        SenaryoKur s;
        auto m = Tmailform::Ac(nullptr, bagc, sbilgi);
        m->show();
        QCOMPARE(m->windowTitle(), QStringLiteral("Mail Gönder"));
        m->baslik->setText(QStringLiteral("   "));
        m->konu->setPlainText(QStringLiteral("metin"));
        QTest::mouseClick(m->Button2, Qt::LeftButton);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Lütfen Başlık Giriniz !")});
        QCOMPARE(m->focusWidget(), m->baslik);
        // Clears the recorded messages so the second comparison sees only the new warning.
        s->temizle();
        m->baslik->setText(QStringLiteral("Konu"));
        m->konu->setPlainText(QStringLiteral(" \n \n"));
        QTest::mouseClick(m->Button2, Qt::LeftButton);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Lütfen Konu Giriniz !")});
        QCOMPARE(m->focusWidget(), m->konu);
        // A failed check leaves the send button enabled.
        QVERIFY(m->Button2->isEnabled());
        EkranGoruntusu(m.get(), QStringLiteral("mail"));
    }

    // Server unreachable: the connection message, then the failure; "Kapat" does nothing meanwhile.
    void mailBaglantiYok()
    {
        SenaryoKur s;
        // Raised to 150 for this test and set back to 20 once the send has finished.
        BaglantiBeklemesiAyarla(150);
        TSQLConnection kapali;
        kapali.HostName = QStringLiteral("127.0.0.1");
        // The connection points at the local host on the port KapaliPort returns, not at the test
        // server.
        kapali.Port = QString::number(KapaliPort());
        auto m = Tmailform::Ac(nullptr, kapali, sbilgi);
        m->show();
        m->baslik->setText(QStringLiteral("Konu"));
        m->konu->setPlainText(QStringLiteral("Merhaba"));
        QTest::mouseClick(m->Button2, Qt::LeftButton);
        // The send runs after the click returns, with Button2 disabled until it ends.
        QVERIFY(!m->Button2->isEnabled());
        QTest::mouseClick(m->Button1, Qt::LeftButton);
        // Neither Button1 nor reject closes the dialog while the send is in progress.
        m->reject();
        QVERIFY(m->isVisible());
        // Button2 being enabled again marks the end of the attempt. The wait is at most 20000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(m->Button2->isEnabled(), 20000);
        BaglantiBeklemesiAyarla(20);
        // Two messages, in order: the connection message, then the failure text with its CR LF.
        // The last one is shown as mtError.
        QCOMPARE(s->metinler(), (QStringList{QString::fromUtf8(kBaglantiHatasi),
                                             QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !")}));
        QCOMPARE(s->gorulen.last().dlgType, mtError);
        // Once the send is over, Button1 closes the dialog with mrCancel.
        QTest::mouseClick(m->Button1, Qt::LeftButton);
        QVERIFY(!m->isVisible());
        QCOMPARE(m->result(), int(mrCancel));
    }

    void ikiMail()
    {
        // A message to the dealer comes from a logged-in user: an account for this computer (tied to its
        // customer, as every account but the dealer's type 2 is), its credential.
        QVERIFY(mivotest::CariAktar(sunucu, QStringLiteral("DEMO"), QString()));
        QVERIFY(mivotest::HesapKaydet(sunucu, {.bilgisayar = BilgisayarIdAl()}));
        QVERIFY(mivotest::KimlikKur(bagc, BilgisayarIdAl(), QStringLiteral("1234")));
        SenaryoKur s;
        auto m = Tmailform::Ac(nullptr, bagc, sbilgi);
        m->show();
        m->baslik->setText(QStringLiteral("Sipariş"));
        m->konu->setPlainText(QStringLiteral("Merhaba\niyi, günler"));
        // Each send must finish, with Button2 enabled again, before the next click.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(m->Button2, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(m->Button2->isEnabled(), 20000);
        }
        QCOMPARE(s->metinler(), (QStringList{QStringLiteral("Mail Gönderildi !"), QStringLiteral("Mail Gönderildi !")}));
        const QByteArray cikti = sunucu.komut({QStringLiteral("list-outbox")});
        // The dealer reads the text as it was typed, not as the comma text it travelled in.
        QCOMPARE(cikti.count("konu: Merhaba\niyi, günler\n"), 2);
        QVERIFY(!cikti.contains("Merhaba,\"iyi, günler\""));
    }
};

QTEST_MAIN(TstIstekler)
#include "tst_istekler.moc"
