// The dealer's console over HTTP against a live mivo-server: sign-in, sessions, the form token, rights,
// escaping, and each page's action seen through the client's own calls.
#include "konsolhttp.h"
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"
#include "protocol/sifre.h"
#include "server/akis.h"
#include "server/servermethods.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace mivotest;
using namespace mivo;

namespace {

// The customer account seeded in initTestCase; oturum() and several tests use its computer name
// and customer code.
const TestHesabi kHesap{QStringLiteral("PC-KONSOL-1")};
// One manager and one plain staff member, both with the same password.
const QString kYonetici = QStringLiteral("ayse"), kPersonel = QStringLiteral("mehmet"), kSifre = QStringLiteral("Gizli-1234");

// Returns the process's resident memory in bytes. It reads the VmRSS line of /proc/<pid>/status,
// in kB, so "VmRSS:   123456 kB" gives 123456 * 1024 = 126418944. It returns 0 when the file
// cannot be opened or has no such line, and callers take 0 to mean no measurement.
qint64 bellek(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Encodes a solid w×h image as PNG in memory. Small sizes are accepted uploads; a 3000-wide one is
// refused for its size.
QByteArray png(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::darkCyan);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

// A raw connection to the console from a loopback address of its own: what an attacker (or a browser)
// sends, byte for byte.
std::unique_ptr<QTcpSocket> hamBaglanti(int port, const QString& yerel = QStringLiteral("127.0.0.1"))
{
    // Binding to the chosen loopback address makes the server see each socket as coming from that
    // address, so tests can spread connections over 127.0.0.x.
    auto t = std::make_unique<QTcpSocket>();
    t->bind(QHostAddress(yerel));
    t->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), quint16(port));
    // The connect result is not checked; a socket that never connected shows up later as an empty
    // answer or as already closed.
    t->waitForConnected(5000);
    return t;
}

// What the server answered until it closed or ms passed.
QByteArray cevapOku(QTcpSocket& t, int ms)
{
    QElapsedTimer e;
    e.start();
    QByteArray c;
    // Reads in 50 ms steps while the socket is open.
    while (e.elapsed() < ms && t.state() == QAbstractSocket::ConnectedState) {
        t.waitForReadyRead(50);
        c += t.readAll();
        // Stops as soon as a complete head of a non-200 answer has arrived. A 200 keeps being read
        // until the server closes or the time runs out.
        if (c.contains("\r\n\r\n") && !c.startsWith("HTTP/1.1 200")) break;
    }
    // The last readAll collects bytes that came in after the final step.
    return c + t.readAll();
}

// True when the server closed the connection within ms.
bool kapandi(QTcpSocket& t, int ms)
{
    QElapsedTimer e;
    e.start();
    // Reading drains incoming data, so buffered bytes do not keep the socket looking busy while
    // the server closes it.
    while (t.state() == QAbstractSocket::ConnectedState && e.elapsed() < ms) {
        t.waitForReadyRead(50);
        t.readAll();
    }
    return t.state() != QAbstractSocket::ConnectedState;
}

} // namespace

// All slots except the last three share the server in s_ and run in declaration order. Staff
// members, ticker text and accounts changed by one test are still there for the next.
class TstKonsol : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> s_;

    // Signs the test account in to the client protocol port of the shared server.
    bool oturum(TSQLConnection& c) { return OturumAc(c, *s_, kHesap); }
    // Rows and columns as the server's own query command returns them; callers take
    // value(0).value(0), which is an invalid QVariant when there was no row.
    QList<QVariantList> sql(const QString& q)
    {
        // The server's own data, read through its operator commands where SQLite cannot be opened (PostgreSQL).
        return s_->sorgu(q);
    }
    // Returns the command's exit code, or -1 when komut never set it.
    int komut(const QStringList& a)
    {
        int c = -1;
        s_->komut(a, &c);
        return c;
    }

private slots:
    // The seed and the staff accounts go in through operator commands before basla, so the console
    // already has its users when it starts listening.
    void initTestCase()
    {
        s_ = secilenSunucu("MIVO_KONSOL_VT", QStringLiteral("konsol"));
        // A null server means secilenSunucu found no database for this run, and every test is
        // skipped.
        if (!s_) QSKIP("no PostgreSQL for this run");
        QVERIFY(TohumlaVeKaydet(*s_, 300, 12, kHesap));
        QCOMPARE(komut({QStringLiteral("add-staff"), QStringLiteral("--user"), kYonetici, QStringLiteral("--password"), kSifre,
                        QStringLiteral("--role"), QStringLiteral("yonetici")}),
                 0);
        QCOMPARE(komut({QStringLiteral("add-staff"), QStringLiteral("--user"), kPersonel, QStringLiteral("--password"), kSifre}), 0);
        // A short password or a taken name is refused.
        QVERIFY(komut({QStringLiteral("add-staff"), QStringLiteral("--user"), QStringLiteral("x"), QStringLiteral("--password"), QStringLiteral("123")}) != 0);
        // Adding a name that already exists fails, just like the short password above it.
        QVERIFY(komut({QStringLiteral("add-staff"), QStringLiteral("--user"), kPersonel, QStringLiteral("--password"), kSifre}) != 0);
        QVERIFY(s_->basla());
        // A positive konsolPort shows the console is listening on a port of its own, apart from
        // the client's port.
        QVERIFY(s_->konsolPort() > 0);
    }

    // Every page sends a visitor without a session to "Giriş"; after signing in each one answers; the
    // cookie is HttpOnly and SameSite=Strict; after "Çıkış" the session is gone.
    void girisVeOturum()
    {
        KonsolHttp h(s_->konsolPort());
        // Eleven paths, all checked without a session. Only the first nine are checked again after
        // sign-in below.
        const QStringList sayfalar = {"/siparisler", "/talepler", "/mesajlar", "/hesaplar", "/icerik", "/aktarim", "/surum",
                                      "/personel", "/kayitlar", "/", "/siparis?id=1"};
        for (const QString& p : sayfalar) {
            const HttpYanit y = h.al(p);
            // Every page answers 303 with Location /giris, including the root and an order's
            // detail page.
            QCOMPARE(y.kod, 303);
            QCOMPARE(y.yer, QByteArray("/giris"));
        }
        const HttpYanit form = h.al(QStringLiteral("/giris"));
        QCOMPARE(form.kod, 200);
        QVERIFY(form.metin().contains(QStringLiteral("Giriş")));
        const HttpYanit g = h.girisYap(kYonetici, kSifre);
        QCOMPARE(g.kod, 303);
        QCOMPARE(g.yer, QByteArray("/siparisler"));
        QByteArray cerez;
        for (const QByteArray& c : g.cerezler)
            if (c.startsWith("mivo_konsol=")) cerez = c;
        // On plain HTTP the cookie has no Secure flag, since a browser would not send a Secure
        // cookie back over http; tlsIleKonsol checks the opposite.
        QVERIFY2(cerez.contains("HttpOnly") && cerez.contains("SameSite=Strict") && !cerez.contains("Secure"), cerez.constData());
        for (const QString& p : sayfalar.mid(0, 9)) {
            const HttpYanit y = h.al(p);
            QVERIFY2(y.kod == 200, qPrintable(p));
            QVERIFY(y.metin().contains(QStringLiteral("Çıkış")));
        }
        // Signing out is a POST with no fields. Afterwards the same client is sent to /giris
        // again.
        QCOMPARE(h.gonder(QStringLiteral("/cikis"), {}).kod, 303);
        QCOMPARE(h.al(QStringLiteral("/siparisler")).yer, QByteArray("/giris"));
        // Signing in and out is on the record, with who did it.
        const HttpYanit g2 = h.girisYap(kYonetici, kSifre);
        QCOMPARE(g2.kod, 303);
        const QString kayit = h.al(QStringLiteral("/kayitlar")).metin();
        QVERIFY(kayit.contains(QStringLiteral("Çıkış")) && kayit.contains(QStringLiteral("Giriş")) && kayit.contains(kYonetici));
    }

    // A form without the session's token (or with another's) is refused and changes nothing; so is the
    // sign-in form without its own.
    void belirtecsizFormReddedilir()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        const QList<QPair<QString, QString>> alan = {{QStringLiteral("metin"), QStringLiteral("SALDIRI")}};
        // The first post carries no token and the second carries a made-up one; both must be
        // refused with 403.
        const HttpYanit yok = h.gonder(QStringLiteral("/icerik/kayanyazi"), alan, true);
        QCOMPARE(yok.kod, 403);
        QVERIFY(yok.metin().contains(QStringLiteral("güvenlik belirteci")));
        QCOMPARE(h.gonder(QStringLiteral("/icerik/kayanyazi"), alan + QList<QPair<QString, QString>>{{QStringLiteral("belirtec"), QStringLiteral("00ff")}}, true).kod,
                 403);
        TSQLConnection c;
        QVERIFY(oturum(c));
        c.Open();
        TServerMethods1Client p(&c);
        // Reading the ticker through a client login shows that neither refused post stored its
        // text.
        QVERIFY(!p.KayanYaziGetir().contains(QStringLiteral("SALDIRI")));
        c.Close();

        KonsolHttp yeni(s_->konsolPort());
        // GET /giris gives a fresh client the sign-in form's cookie, so the 403 below comes from
        // the missing token and not from a missing cookie.
        yeni.al(QStringLiteral("/giris"));   // the form's cookie, but no token in the post
        QCOMPARE(yeni.gonder(QStringLiteral("/giris"), {{QStringLiteral("kullanici"), kYonetici}, {QStringLiteral("sifre"), kSifre}}, true).kod, 403);
    }

    // A personel user works on the pages but cannot manage staff or publish a version.
    void personelYetkisi()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kPersonel, kSifre).kod, 303);
        // The personel user's menu has no link to the staff page at all.
        QVERIFY(!h.al(QStringLiteral("/siparisler")).metin().contains(QStringLiteral("href=\"/personel\"")));
        QCOMPARE(h.al(QStringLiteral("/personel")).kod, 403);
        QCOMPARE(h.gonder(QStringLiteral("/personel"), {{QStringLiteral("adi"), QStringLiteral("yeni")}, {QStringLiteral("sifre"), kSifre},
                                                     {QStringLiteral("rol"), QStringLiteral("yonetici")}})
                     .kod,
                 403);
        // Publishing is refused by role before the version number is looked at.
        QCOMPARE(h.gonder(QStringLiteral("/surum"), {{QStringLiteral("surum"), QStringLiteral("0")}}).kod, 403);
        // Viewing the version page is allowed; only publishing is not.
        QCOMPARE(h.al(QStringLiteral("/surum")).kod, 200);

        KonsolHttp y(s_->konsolPort());
        QCOMPARE(y.girisYap(kYonetici, kSifre).kod, 303);
        QCOMPARE(y.gonder(QStringLiteral("/personel"), {{QStringLiteral("adi"), QStringLiteral("zeynep")}, {QStringLiteral("sifre"), kSifre},
                                                     {QStringLiteral("rol"), QStringLiteral("personel")}})
                     .kod,
                 303);
        // A staff member added from the console can sign in at once.
        QCOMPARE(KonsolHttp(s_->konsolPort()).girisYap(QStringLiteral("zeynep"), kSifre).kod, 303);
        // Publishing a version without the setup program is refused, with the reason.
        const HttpYanit v = y.gonder(QStringLiteral("/surum"), {{QStringLiteral("surum"), QStringLiteral("7")}});
        // With the right role, the refusal is 400 for the missing setup program rather than 403.
        QCOMPARE(v.kod, 400);
        QVERIFY(v.metin().contains(QStringLiteral("Kurulum programı yayında değil")));
    }

    // What customers wrote is shown as text: no tag of theirs reaches the page.
    void mesajMetinOlarakGosterilir()
    {
        TSQLConnection c;
        QVERIFY(oturum(c));
        c.Open();
        TServerMethods1Client p(&c);
        // Script and image tags sent as the message body.
        const QString konu = QStringLiteral("<script>alert(1)</script> ve <img src=x onerror=alert(2)>");
        // The title carries a tag too, and kHesap.bilgisayar is passed as the sender.
        QVERIFY(p.MailGonserCariNormal(kHesap.bilgisayar, QStringLiteral("<b>Başlık</b>"), QString(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                       QStringLiteral("a@b.c"), {}, konu)
                > 0);
        c.Close();
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        const QString s = h.al(QStringLiteral("/mesajlar")).metin();
        // None of the three tags appears raw: the body's two and the title's bold.
        QVERIFY(!s.contains(QStringLiteral("<script>alert")));
        QVERIFY(!s.contains(QStringLiteral("<img src=x")));
        QVERIFY(!s.contains(QStringLiteral("<b>Başlık")));
        // Escaped < and > show the customer's text exactly as typed.
        QVERIFY(s.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        QVERIFY(s.contains(QStringLiteral("&lt;img src=x onerror=alert(2)&gt;")));
        // The sender as the server recorded it: the account's computer, not what the call claimed.
        QVERIFY(s.contains(kHesap.bilgisayar));
        // Marked read.
        const QVariant id = sql(QStringLiteral("SELECT MAX(id) FROM giden WHERE yontem = 'MailGonserCariNormal'")).value(0).value(0);
        // The mark-read step runs only when the query returned a value.
        if (id.isValid()) {
            QCOMPARE(h.gonder(QStringLiteral("/mesajlar/okundu"), {{QStringLiteral("id"), id.toString()}}).kod, 303);
            // After the post, islendi reads 1 for that row.
            QCOMPARE(sql(QStringLiteral("SELECT islendi FROM giden WHERE id = %1").arg(id.toLongLong())).value(0).value(0).toInt(), 1);
        }
    }

    // A registration request approved on "Talepler": the customer logs in at once with the password he asked for.
    void talepOnaylaninca()
    {
        // The password holds a + and a space, both of which form encoding treats specially, so the
        // approved login proves they arrived unchanged.
        const QString pc = QStringLiteral("PC-YENI-MUSTERI"), sifre = QStringLiteral("Yeni+Sifre 42");
        {
            // This connection is not signed in, since a registration request comes from a computer
            // that has no account yet.
            TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s_->port());
            c.Open();
            TServerMethods1Client p(&c);
            QVERIFY(p.MailGonserCari(pc, QStringLiteral("Kayıt"), QStringLiteral("<i>Yeni</i> Oto"), {}, {}, {}, QStringLiteral("İZMİR"), {}, {},
                                     {}, {}, QStringLiteral("Ali"), QStringLiteral("ali"), sifre, QStringLiteral("ali@oto.tr"), {})
                    > 0);
            c.Close();
        }
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        const QString liste = h.al(QStringLiteral("/talepler")).metin();
        QVERIFY(liste.contains(pc));
        QVERIFY(liste.contains(QStringLiteral("&lt;i&gt;Yeni&lt;/i&gt; Oto")));
        // Takes the request's id from the hidden id input that comes right before the cari input.
        // A change in that markup leaves the capture empty, and the QVERIFY below fails.
        static const QRegularExpression no(QStringLiteral("name=\"id\" value=\"(\\d+)\"><input name=\"cari\""));
        const QString talep = no.match(liste).captured(1);
        QVERIFY(!talep.isEmpty());
        TSQLConnection once;
        once.HostName = QStringLiteral("127.0.0.1");
        once.Port = QString::number(s_->port());
        // Before approval, the requested computer and password are not accepted.
        QVERIFY(!KimlikKur(once, pc, sifre));
        // An unknown customer code: refused, said why, nothing made.
        const HttpYanit kotu = h.gonder(QStringLiteral("/talepler/onayla"), {{QStringLiteral("id"), talep}, {QStringLiteral("cari"), QStringLiteral("YOK-BOYLE")},
                                                                          {QStringLiteral("tip"), QStringLiteral("3")}});
        QCOMPARE(kotu.kod, 400);
        QVERIFY(kotu.metin().contains(QStringLiteral("kodlu cari yok")));
        QVERIFY(!KimlikKur(once, pc, sifre));
        // Approval ties the request to the seeded customer with tip 3.
        const HttpYanit y = h.gonder(QStringLiteral("/talepler/onayla"), {{QStringLiteral("id"), talep}, {QStringLiteral("cari"), kHesap.cariKod},
                                                                       {QStringLiteral("tip"), QStringLiteral("3")}});
        QCOMPARE(y.kod, 303);
        TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        QVERIFY(KimlikKur(c, pc, sifre));
        // The first call with the credential completes the login: "Hesaplar" shows when.
        const auto hesapSatiri = [&] {
            const QString m = h.al(QStringLiteral("/hesaplar")).metin();
            const qsizetype a = m.indexOf(QStringLiteral("<td>") + pc + QStringLiteral("</td>"));
            return a < 0 ? QString() : m.mid(a, m.indexOf(QStringLiteral("</tr>"), a) - a);
        };
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY(!hesapSatiri().isEmpty());
        // Right after approval the row exists but shows no date yet.
        QVERIFY(!hesapSatiri().contains(bugun));
        c.Open();
        {
            TServerMethods1Client p(&c);
            // Any call with the new credential will do; this one completes the first login.
            QVERIFY(p.AcilisReklamAdet() >= 0);
        }
        c.Close();
        QVERIFY2(hesapSatiri().contains(bugun), qPrintable(hesapSatiri()));
        // An approved request leaves the Talepler list.
        QVERIFY(!h.al(QStringLiteral("/talepler")).metin().contains(pc));
        QVERIFY(h.al(QStringLiteral("/kayitlar")).metin().contains(QStringLiteral("Talep onaylandı")));
        // Approving twice says it is done already.
        QCOMPARE(h.gonder(QStringLiteral("/talepler/onayla"), {{QStringLiteral("id"), talep}, {QStringLiteral("cari"), kHesap.cariKod}}).kod, 400);
        // "Hesaplar": stopped, the account cannot log in; a new password works at once.
        QCOMPARE(h.gonder(QStringLiteral("/hesaplar/sifre"), {{QStringLiteral("bilgisayar"), pc}, {QStringLiteral("sifre"), QStringLiteral("baska-1")}}).kod, 303);
        TSQLConnection c2;
        c2.HostName = c.HostName;
        c2.Port = c.Port;
        // After the password change, the old password fails and the new one works on a fresh
        // connection.
        QVERIFY(!KimlikKur(c2, pc, sifre));
        QVERIFY(KimlikKur(c2, pc, QStringLiteral("baska-1")));
        // With aktif 0 the account is stopped, and its row then offers the Etkinleştir button.
        QCOMPARE(h.gonder(QStringLiteral("/hesaplar/aktif"), {{QStringLiteral("bilgisayar"), pc}, {QStringLiteral("aktif"), QStringLiteral("0")}}).kod, 303);
        QVERIFY(h.al(QStringLiteral("/hesaplar")).metin().contains(QStringLiteral("Etkinleştir")));
    }

    // The ticker text and an announcement changed on "İçerik": the client's own calls return them.
    void icerikIstemciyeGider()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        // The ticker text mixes allowed markup (bold, font colour, a link) with an image tag and a
        // bare &.
        const QString kayan = QStringLiteral("<b>Yılbaşı</b> kampanyası: <font color=\"#c00000\">%20 indirim</font> & hızlı kargo, "
                                             "<a href=\"http://bayi.example/k\">ayrıntılar</a> <img src=x onerror=alert(1)>");
        QCOMPARE(h.gonder(QStringLiteral("/icerik/kayanyazi"), {{QStringLiteral("metin"), kayan}}).kod, 303);
        const QString sayfa = h.al(QStringLiteral("/icerik")).metin();
        // The preview draws the ticker's own markup and nothing else.
        QVERIFY(sayfa.contains(QStringLiteral("<b>Yılbaşı</b>")));
        // The font colour is drawn as a styled span, and the link as underlined text without its
        // address.
        QVERIFY(sayfa.contains(QStringLiteral("<span style=\"color:#c00000\">%20 indirim</span>")));
        QVERIFY(sayfa.contains(QStringLiteral("<u>ayrıntılar</u>")));
        QVERIFY(!sayfa.contains(QStringLiteral("<img src=x")));
        // A multipart upload: the form fields plus an image in the field resim. A negative sira is
        // accepted.
        QCOMPARE(h.yukle(QStringLiteral("/icerik/duyuru"), {{QStringLiteral("tur"), QStringLiteral("1")}, {QStringLiteral("sira"), QStringLiteral("-5")},
                                                           {QStringLiteral("baslik"), QStringLiteral("Yeni katalog çıktı")},
                                                           {QStringLiteral("arama"), QStringLiteral("#YENİ#")}, {QStringLiteral("aktif"), QStringLiteral("1")}},
                         QStringLiteral("resim"), QStringLiteral("d.png"), png(300, 120))
                     .kod,
                 303);
        TSQLConnection c;
        QVERIFY(oturum(c));
        c.Open();
        TServerMethods1Client p(&c);
        // The client gets the ticker exactly as posted; only the console's preview filters the
        // markup.
        QCOMPARE(p.KayanYaziGetir(), kayan);
        // The title may sit in any column, so every cell of every row is searched.
        protocol::RowSet* d = p.DuyuruVer();   // the client's own
        QVERIFY(d && d->rows.size() > 0);
        bool bulundu = false;
        for (int r = 0; r < d->rows.size(); ++r)
            for (int col = 0; col < d->columns.size(); ++col)
                if (d->rows.hucre(r, col).toString() == QStringLiteral("Yeni katalog çıktı")) bulundu = true;
        QVERIFY(bulundu);
        double usd = 0, eur = 0;
        // Rates use the Turkish decimal comma: "34,5612" is stored as 34.5612, which KurlariAl
        // returns.
        QCOMPARE(h.gonder(QStringLiteral("/icerik/kur"), {{QStringLiteral("usd"), QStringLiteral("34,5612")}, {QStringLiteral("eur"), QStringLiteral("36,1")}}).kod, 303);
        p.KurlariAl(usd, eur);
        QCOMPARE(usd, 34.5612);
        QCOMPARE(eur, 36.1);
        c.Close();
    }

    // A customer's overdue limit set on "Vadeler" reaches the client's figures; a bad amount or an unknown
    // customer changes nothing.
    void vadeLimiti()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        const QString kod = kHesap.cariKod;
        // Reads the stored limit through the server's own query, not through the console page.
        const auto limit = [&] {
            return s_->sorgu(QStringLiteral("SELECT vadelimit FROM cari WHERE kod = '%1'").arg(kod)).value(0).value(0).toDouble();
        };
        // Turkish grouping: "25.000,50" has a dot for thousands and a comma for decimals, giving
        // 25000.5.
        QCOMPARE(h.gonder(QStringLiteral("/vadeler/limit"), {{QStringLiteral("kod"), kod}, {QStringLiteral("limit"), QStringLiteral("25.000,50")}}).kod, 303);
        QCOMPARE(limit(), 25000.5);
        // A negative amount, words and an out-of-range number each get 400.
        for (const char* kotu : {"-5", "on bin", "1e400"})
            QCOMPARE(h.gonder(QStringLiteral("/vadeler/limit"), {{QStringLiteral("kod"), kod}, {QStringLiteral("limit"), QString::fromLatin1(kotu)}}).kod, 400);
        // An unknown customer gets 404, and the limit from before stays as it was.
        QCOMPARE(h.gonder(QStringLiteral("/vadeler/limit"), {{QStringLiteral("kod"), QStringLiteral("YOK-BOYLE")}, {QStringLiteral("limit"), QStringLiteral("5")}}).kod, 404);
        QCOMPARE(limit(), 25000.5);
        // The page shows the stored amount back in the same Turkish format it was typed in.
        QVERIFY(h.al(QStringLiteral("/vadeler?cari=") + kod).metin().contains(QStringLiteral("value=\"25.000,50\"")));
        TSQLConnection c;
        QVERIFY(oturum(c));
        c.Open();
        {
            TServerMethods1Client p(&c);
            // The row's VADELIMIT column, found by name, holds the limit set on the console.
            const protocol::RowSet* v = p.CariVadeDurumu(0);   // a customer's 0 is his own
            QVERIFY(v && v->rows.size() == 1);
            QCOMPARE(v->rows[0].value(v->columnIndex(u"VADELIMIT")).toDouble(), 25000.5);
        }
        c.Close();
        // Zero is a valid amount and sets the limit back to 0.
        QCOMPARE(h.gonder(QStringLiteral("/vadeler/limit"), {{QStringLiteral("kod"), kod}, {QStringLiteral("limit"), QStringLiteral("0")}}).kod, 303);
        QCOMPARE(limit(), 0.0);
    }

    // The dealer's name and logo set on "Sipariş Formu" head the order PDF a customer prints.
    void siparisFormuBasligi()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        // The name is trimmed and its inner runs of spaces collapsed: "  Öz Bayİ   Otomotiv " is
        // kept as "Öz Bayİ Otomotiv".
        QCOMPARE(h.gonder(QStringLiteral("/bayi/ad"), {{QStringLiteral("ad"), QStringLiteral("  Öz Bayİ   Otomotiv ")}}).kod, 303);
        QCOMPARE(h.yukle(QStringLiteral("/bayi/logo"), {}, QStringLiteral("resim"), QStringLiteral("l.png"), png(240, 80)).kod, 303);
        // Bytes that are not a picture are refused with 400.
        QCOMPARE(h.yukle(QStringLiteral("/bayi/logo"), {}, QStringLiteral("resim"), QStringLiteral("l.png"), QByteArray("not a picture")).kod, 400);
        QVERIFY(h.al(QStringLiteral("/bayi")).metin().contains(QStringLiteral("value=\"Öz Bayİ Otomotiv\"")));
        // The newest order of the test account, the one whose PDF is asked for.
        const int no = s_->sorgu(QStringLiteral("SELECT MAX(s.id) FROM siparis s JOIN cari c ON c.id = s.cari_id WHERE c.kod = '%1'")
                                     .arg(kHesap.cariKod)).value(0).value(0).toInt();
        QVERIFY(no > 0);
        QByteArray pdf;
        TSQLConnection c;
        QVERIFY(oturum(c));
        c.Open();
        {
            TServerMethods1Client p(&c);
            qint64 boy = 0;
            // 0 again means the account's own customer. AkisOku reads boy bytes from the stream
            // into pdf.
            TStream* akis = p.SiparisPdfVer(0, no, boy);
            QVERIFY2(AkisOku(akis, boy, pdf), qPrintable(QString::number(boy)));
        }
        c.Close();
        // The temporary folder and the PDF written into it are removed when d goes out of scope.
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("s.pdf"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        QProcess t;
        // With "-" as the output, pdftotext writes the text to stdout, where it is read below.
        t.start(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
        QVERIFY(t.waitForFinished(30000));
        const QString metin = QString::fromUtf8(t.readAllStandardOutput());
        QVERIFY2(metin.contains(QStringLiteral("Öz Bayİ Otomotiv")), qPrintable(metin.left(300)));
        QVERIFY(metin.contains(QStringLiteral("Sipariş No: %1").arg(no)));
        QProcess r;
        r.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), yol});
        QVERIFY(r.waitForFinished(30000));
        // pdfimages -list prints two header lines and then one line per image, so three or more
        // lines means at least one image is in the PDF.
        QVERIFY(QString::fromUtf8(r.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() >= 3);   // heading, rule, the logo
    }

    // Pictures are checked before they are stored; a refused one changes nothing.
    void kotuResimReddedilir_data()
    {
        // Each row gives the bytes to upload and a regular expression that the refusal message
        // must match.
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QString>("neden");
        QTest::newRow("resim değil") << QByteArray("MZ\x90\x00 bir program", 16) << QStringLiteral("PNG, JPEG, GIF veya BMP");
        // A 3000 by 10 PNG is a real picture, but its size is refused.
        QTest::newRow("çok büyük boyut") << png(3000, 10) << QStringLiteral("boyutları uygun değil");
        // The first 60 bytes of a valid PNG. The server may fail to read it or reject its size, so
        // either message passes.
        QTest::newRow("bozuk png") << png(50, 50).left(60) << QStringLiteral("(okunamadı|boyutları uygun değil)");
        QTest::newRow("boş") << QByteArray() << QStringLiteral("bir resim seçin");
    }
    // Runs once per data row, each time with a fresh console sign-in.
    void kotuResimReddedilir()
    {
        QFETCH(QByteArray, veri);
        QFETCH(QString, neden);
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        // The number of announcements before the upload; it must be the same afterwards.
        const QVariant once = sql(QStringLiteral("SELECT COUNT(*) FROM duyuru")).value(0).value(0);
        const HttpYanit y = h.yukle(QStringLiteral("/icerik/duyuru"), {{QStringLiteral("tur"), QStringLiteral("2")}, {QStringLiteral("sira"), QStringLiteral("1")}},
                                    QStringLiteral("resim"), QStringLiteral("r.png"), veri);
        QCOMPARE(y.kod, 400);
        // neden is used as a regular expression, which lets the truncated PNG row accept either
        // message.
        QVERIFY2(y.metin().contains(QRegularExpression(neden)), qPrintable(y.metin().right(400)));
        QVERIFY(y.metin().contains(QStringLiteral("Hiçbir şey değiştirilmedi")));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM duyuru")).value(0).value(0), once);
    }

    // A document uploaded on "İçerik" comes back through BelgeIndir byte for byte; removed, it is gone.
    void belgeBaytBayt()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        QByteArray veri;
        // 300000 bytes in a repeating pattern: byte i is i*7919 mod 256, so byte 1 is 239. An odd
        // multiplier gives all 256 values in each run of 256 bytes.
        for (quint32 i = 0; i < 300000; ++i) veri += char((i * 7919u) & 0xff);
        QCOMPARE(h.yukle(QStringLiteral("/icerik/belge"), {{QStringLiteral("aciklama"), QStringLiteral("Fiyat listesi <2027>")}},
                         QStringLiteral("dosya"), QStringLiteral("C:\\Belgeler\\fiyat listesi.pdf"), veri)
                     .kod,
                 303);
        const QString s = h.al(QStringLiteral("/icerik")).metin();
        QVERIFY(s.contains(QStringLiteral("Fiyat listesi &lt;2027&gt;")));
        // The document's id is taken from the first cell of its row on İçerik.
        static const QRegularExpression no(QStringLiteral("<tr><td>(\\d+)</td><td>Fiyat listesi"));
        const int id = no.match(s).captured(1).toInt();
        QVERIFY(id > 0);
        TSQLConnection c;
        QVERIFY(oturum(c));
        c.Open();
        TServerMethods1Client p(&c);
        qint64 boy = 0;
        QString adi;
        TStream* st = p.BelgeIndir(id, boy, adi);   // the client's own
        QVERIFY(st);
        // Reads the whole stream into a buffer of the stream's reported size.
        QByteArray gelen(st->Size(), 0);
        st->Read(gelen.data(), gelen.size());
        c.Close();
        QCOMPARE(gelen.size(), veri.size());
        QVERIFY(gelen == veri);
        QCOMPARE(adi, QStringLiteral("fiyat listesi.pdf"));
        // After removal, the escaped description is gone from the page.
        QCOMPARE(h.gonder(QStringLiteral("/icerik/belge/sil"), {{QStringLiteral("id"), QString::number(id)}}).kod, 303);
        QVERIFY(!h.al(QStringLiteral("/icerik")).metin().contains(QStringLiteral("Fiyat listesi &lt;2027&gt;")));
    }

    // An order's state changed on "Siparişler" is what the customer's "Sipariş Durumları" shows; the
    // filtered export has export-orders' columns and rows.
    void siparisDurumuVeDisari()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        // Orders of the test account only; the first detail link gives an order id.
        const QString liste = h.al(QStringLiteral("/siparisler?cari=") + kHesap.cariKod).metin();
        static const QRegularExpression ilk(QStringLiteral("<a href=\"/siparis\\?id=(\\d+)\">"));
        const QString id = ilk.match(liste).captured(1);
        QVERIFY(!id.isEmpty());
        const QString ayrinti = h.al(QStringLiteral("/siparis?id=") + id).metin();
        QVERIFY(ayrinti.contains(QStringLiteral("Genel Toplam")));
        QVERIFY(ayrinti.contains(QStringLiteral(" TL</td>")));
        // State 5 is accepted and 7 is refused, so the stored state stays 5.
        QCOMPARE(h.gonder(QStringLiteral("/siparis/durum"), {{QStringLiteral("id"), id}, {QStringLiteral("durum"), QStringLiteral("5")}}).kod, 303);
        QCOMPARE(h.gonder(QStringLiteral("/siparis/durum"), {{QStringLiteral("id"), id}, {QStringLiteral("durum"), QStringLiteral("7")}}).kod, 400);
        QCOMPARE(sql(QStringLiteral("SELECT durum FROM siparis WHERE id = %1").arg(id)).value(0).value(0).toInt(), 5);
        // Shipped here is shipped as the order-states import ships it: every line delivered, nothing open.
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_satir WHERE siparis_id = %1 AND iptal = 0 AND teslim_edilen < miktar").arg(id))
                     .value(0).value(0).toInt(),
                 0);
        QVERIFY(h.al(QStringLiteral("/siparis?id=") + id).metin().contains(QStringLiteral("<td>Sevk Edildi</td>")));
        // The customer's "Sipariş Durumları" reads the same state through the client's own call.
        {
            const int carino = sql(QStringLiteral("SELECT cari_id FROM siparis WHERE id = %1").arg(id)).value(0).value(0).toInt();
            TSQLConnection c;
            QVERIFY(oturum(c));
            c.Open();
            TServerMethods1Client p(&c);
            // The IDNO column holds the id as text, compared to the id taken from the link;
            // gorunen stays empty when the order is not in the result.
            protocol::RowSet* rs = p.OncekiSiparisler(carino);   // the client's own
            QVERIFY(rs);
            const int no = rs->columnIndex(u"IDNO"), durum = rs->columnIndex(u"DURUM");
            QString gorunen;
            for (int r = 0; r < rs->rows.size(); ++r)
                if (rs->rows.hucre(r, no).toString() == id) gorunen = rs->rows.hucre(r, durum).toString();
            c.Close();
            QCOMPARE(gorunen, QStringLiteral("Sevk Edildi"));
        }
        // Filtered by state: only that order (and others shipped) in the list.
        const QString suzulmus = h.al(QStringLiteral("/siparisler?durum=5")).metin();
        QVERIFY(suzulmus.contains(QStringLiteral("/siparis?id=") + id));
        QVERIFY(!suzulmus.contains(QStringLiteral("<td>Alındı</td>")));
        // The console's CSV must have the same header as export-orders, and every non-empty data
        // line must appear in the full export.
        const HttpYanit csv = h.al(QStringLiteral("/siparisler/disari?bicim=csv&durum=5"));
        QCOMPARE(csv.kod, 200);
        QByteArray hepsi = s_->komut({QStringLiteral("export-orders"), QStringLiteral("--format"), QStringLiteral("csv")});
        const QList<QByteArray> satirlar = csv.govde.split('\n');
        QCOMPARE(satirlar.first(), hepsi.split('\n').first());
        QVERIFY(satirlar.size() > 2);
        for (const QByteArray& s : satirlar.mid(1))
            if (!s.trimmed().isEmpty()) QVERIFY2(hepsi.contains(s), s.constData());
        const HttpYanit xlsx = h.al(QStringLiteral("/siparisler/disari?bicim=xlsx"));
        QCOMPARE(xlsx.kod, 200);
        // An xlsx file is a ZIP archive, so its bytes begin with PK.
        QVERIFY(xlsx.govde.startsWith("PK"));
        // Month 13, day 45: an impossible start date gives 400 rather than an empty list.
        QCOMPARE(h.al(QStringLiteral("/siparisler?bas=2026-13-45")).kod, 400);
    }

    // "Aktarım": a file's dry run shows counts and problems by line and changes nothing; applied, it is in.
    void aktarimDenemeVeUygulama()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        const QByteArray kotu = "kod;adi;il;indirim\r\nK900;Deniz Oto;İZMİR;5\r\nK901;Kaya Oto;ANKARA;yüzde on\r\n";
        const HttpYanit d1 = h.yukle(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("customers")}, {QStringLiteral("deneme"), QStringLiteral("1")}},
                                     QStringLiteral("dosya"), QStringLiteral("cariler.csv"), kotu);
        QCOMPARE(d1.kod, 400);
        QVERIFY(d1.metin().contains(QStringLiteral("<td class=\"s\">3</td><td>indirim</td>")));
        // A dry run with problems offers no apply button.
        QVERIFY(!d1.metin().contains(QStringLiteral("name=\"uygula\"")));
        // This time K901's discount is 7,5 and its name holds angle brackets; both lines are new.
        const QByteArray iyi = "kod;adi;il;indirim\r\nK900;Deniz Oto;İZMİR;5\r\nK901;Kaya <Oto>;ANKARA;7,5\r\n";
        const HttpYanit d2 = h.yukle(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("customers")}, {QStringLiteral("deneme"), QStringLiteral("1")}},
                                     QStringLiteral("dosya"), QStringLiteral("cariler.csv"), iyi);
        QCOMPARE(d2.kod, 200);
        QVERIFY(d2.metin().contains(QStringLiteral("yeni 2")));
        // The dry run stored neither customer.
        QVERIFY(sql(QStringLiteral("SELECT COUNT(*) FROM cari WHERE kod IN ('K900', 'K901')")).value(0).value(0).toInt() == 0);
        // The dry run keeps the upload under a hex name ending .csv, and the apply form sends that
        // name back.
        static const QRegularExpression ad(QStringLiteral("name=\"dosyaadi\" value=\"([0-9a-f]+\\.csv)\""));
        const QString dosya = ad.match(d2.metin()).captured(1);
        QVERIFY(!dosya.isEmpty());
        // Another name than the one the dry run kept is refused.
        QCOMPARE(h.gonder(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("customers")}, {QStringLiteral("dosyaadi"), QStringLiteral("../../etc/passwd")},
                                                    {QStringLiteral("uygula"), QStringLiteral("1")}})
                     .kod,
                 400);
        const HttpYanit u = h.gonder(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("customers")}, {QStringLiteral("dosyaadi"), dosya},
                                                               {QStringLiteral("uygula"), QStringLiteral("1")}});
        QCOMPARE(u.kod, 200);
        QVERIFY(u.metin().contains(QStringLiteral("Uygulandı")));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM cari WHERE kod IN ('K900', 'K901')")).value(0).value(0).toInt(), 2);
        QVERIFY(h.al(QStringLiteral("/kayitlar")).metin().contains(QStringLiteral("Cariler: yeni 2")));
        // A file the reader cannot take is told in Turkish, without the server's own path; the dry runs'
        // files stay in the server's folder, for its user only.
        const HttpYanit ikili = h.yukle(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("customers")}, {QStringLiteral("deneme"), QStringLiteral("1")}},
                                        QStringLiteral("dosya"), QStringLiteral("resim.csv"), QByteArray("kod;adi\n\0\x01\x02", 11));
        QCOMPARE(ikili.kod, 400);
        QVERIFY2(ikili.metin().contains(QStringLiteral("dosya metin değil")), qPrintable(ikili.metin().right(600)));
        // The message leaks neither a /tmp path nor the reader's English text.
        QVERIFY(!ikili.metin().contains(QStringLiteral("/tmp")) && !ikili.metin().contains(QStringLiteral("not a text")));
        // Only when the database is a file: the import folder sits beside it, and no group or
        // other permission bit may be set.
        if (!s_->veritabani().startsWith(QLatin1String("postgres"))) {
            const QFileInfo klasor(QFileInfo(s_->veritabani()).absolutePath() + QStringLiteral("/konsol-aktarim"));
            QVERIFY(klasor.isDir());
            const auto baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                   | QFileDevice::WriteOther | QFileDevice::ExeOther;
            QCOMPARE(int(klasor.permissions() & baskalari), 0);
        }
    }

    // "Kayıtlar" a page at a time, narrowed to one staff member and one action.
    void kayitlarSayfaVeSuzgec()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kPersonel, kSifre).kod, 303);
        // 105 ticker changes by the personel user, each one recorded.
        for (int n = 0; n < 105; ++n)
            QCOMPARE(h.gonder(QStringLiteral("/icerik/kayanyazi"), {{QStringLiteral("metin"), QStringLiteral("Yazı %1").arg(n)}}).kod, 303);
        const QString ilk = h.al(QStringLiteral("/kayitlar?personel=") + kPersonel).metin();
        // Exactly 100 rows on the first page, with a next link and no previous link.
        QCOMPARE(ilk.count(QStringLiteral("<tr><td>")), 100);
        QVERIFY(ilk.contains(QStringLiteral("Sonraki »")) && !ilk.contains(QStringLiteral("« Önceki")));
        const QString ikinci = h.al(QStringLiteral("/kayitlar?personel=%1&sayfa=2").arg(kPersonel)).metin();
        QVERIFY(ikinci.contains(QStringLiteral("« Önceki")));
        // 105 changes plus this test's sign-in make at least 106 entries for this user, so the
        // second page has at least 6 rows; earlier sign-ins can add more.
        QVERIFY(ikinci.count(QStringLiteral("<tr><td>")) >= 6);
        // The second cell is taken as the staff member and the fourth as the action.
        static const QRegularExpression satir(QStringLiteral("<tr><td>[^<]*</td><td>([^<]*)</td><td>[^<]*</td><td>([^<]*)</td>"));
        for (const QString& sayfa : {ilk, ikinci})
            for (auto m = satir.globalMatch(sayfa); m.hasNext();)
                QCOMPARE(m.next().captured(1), kPersonel);
        // Giriş is percent-encoded as UTF-8 for the query.
        const QString giris = h.al(QStringLiteral("/kayitlar?islem=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Giriş")))).metin();
        QVERIFY(giris.count(QStringLiteral("<tr><td>")) >= 2);
        for (auto m = satir.globalMatch(giris); m.hasNext();) QCOMPARE(m.next().captured(2), QStringLiteral("Giriş"));
    }

    // A stopped staff member's open session ends at once: it reads no page and changes nothing more. So
    // does one whose password or role changed.
    void durdurulanOturumuBiter()
    {
        const QString ad = QStringLiteral("durdurulan");
        // A staff member of its own for this test, added through the operator command.
        QCOMPARE(komut({QStringLiteral("add-staff"), QStringLiteral("--user"), ad, QStringLiteral("--password"), kSifre}), 0);
        KonsolHttp y(s_->konsolPort());
        QCOMPARE(y.girisYap(kYonetici, kSifre).kod, 303);
        // QCOMPARE returns from its function on failure, which a lambda that returns a pointer
        // cannot allow, so the check sits in an inner void lambda.
        auto girmis = [&] {
            auto p = std::make_unique<KonsolHttp>(s_->konsolPort());
            [&] { QCOMPARE(p->girisYap(ad, kSifre).kod, 303); }();
            return p;
        };
        // A stopped session is sent to /giris both for reading and for posting.
        auto kapali = [&](KonsolHttp& p) {
            QCOMPARE(p.al(QStringLiteral("/siparisler")).yer, QByteArray("/giris"));
            QCOMPARE(p.gonder(QStringLiteral("/icerik/kayanyazi"), {{QStringLiteral("metin"), QStringLiteral("DURDURULAN YAZDI")}}).yer,
                     QByteArray("/giris"));
        };
        auto p = girmis();
        QCOMPARE(p->al(QStringLiteral("/siparisler")).kod, 200);
        QCOMPARE(y.gonder(QStringLiteral("/personel/aktif"), {{QStringLiteral("adi"), ad}, {QStringLiteral("aktif"), QStringLiteral("0")}}).kod, 303);
        kapali(*p);
        // Nothing containing the posted text was stored in ayar.
        QVERIFY(sql(QStringLiteral("SELECT COUNT(*) FROM ayar WHERE deger LIKE '%DURDURULAN%'")).value(0).value(0).toInt() == 0);
        // Started again he signs in anew; then a new password and another role each end the session.
        QCOMPARE(y.gonder(QStringLiteral("/personel/aktif"), {{QStringLiteral("adi"), ad}, {QStringLiteral("aktif"), QStringLiteral("1")}}).kod, 303);
        kapali(*p);
        p = girmis();
        QCOMPARE(y.gonder(QStringLiteral("/personel/sifre"), {{QStringLiteral("adi"), ad}, {QStringLiteral("sifre"), QStringLiteral("Yeni-Sifre-99")}}).kod, 303);
        kapali(*p);
        // The password is set back through the operator command so that girmis can sign in again;
        // the same command for an unknown user fails.
        QCOMPARE(komut({QStringLiteral("set-staff-password"), QStringLiteral("--user"), ad, QStringLiteral("--password"), kSifre}), 0);
        QVERIFY(komut({QStringLiteral("set-staff-password"), QStringLiteral("--user"), QStringLiteral("yok"), QStringLiteral("--password"), kSifre}) != 0);
        p = girmis();
        QCOMPARE(y.gonder(QStringLiteral("/personel/rol"), {{QStringLiteral("adi"), ad}, {QStringLiteral("rol"), QStringLiteral("yonetici")}}).kod, 303);
        kapali(*p);
        p = girmis();
        // After a fresh sign-in the new manager role opens the staff page.
        QCOMPARE(p->al(QStringLiteral("/personel")).kod, 200);   // the new role is his
    }

    // A body is judged by its head: without a session, or a session's upload without its token in the
    // address, or one over the limit, is refused before a byte of it is read and the connection closes.
    void govdeBasliktanReddedilir()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        // The console session's cookie as a ready header line for the raw sockets.
        const QByteArray cerez = "Cookie: " + h.cerezBasligi() + "\r\n";
        // The session's form token, put into the address for the upload case.
        const QByteArray belirtec = h.belirtec().toLatin1();
        struct Durum {
            const char* ad;
            QByteArray yol, cerez;
            qint64 boy;
            QByteArray bekle;
        };
        // 15 << 20 is 15 MiB. (256LL << 20) + 1 is 268435457, one byte over 256 MiB, for the
        // oversize case.
        const QList<Durum> durumlar = {
            {"oturumsuz", "/aktarim", {}, 15 << 20, "HTTP/1.1 303"},
            {"belirteçsiz", "/aktarim", cerez, 15 << 20, "HTTP/1.1 403"},
            {"yanlış belirteç", "/aktarim?belirtec=00ff", cerez, 15 << 20, "HTTP/1.1 403"},
            {"sınırdan büyük", "/aktarim?belirtec=" + belirtec, cerez, (256LL << 20) + 1, "HTTP/1.1 413"},
        };
        // The server's memory before the 24 connections; 0 when no pid or no /proc reading is
        // available.
        const qint64 once = s_->surec().processId() ? bellek(s_->surec().processId()) : 0;
        std::vector<std::unique_ptr<QTcpSocket>> baglar;
        for (int n = 0; n < 24; ++n) {
            const Durum& d = durumlar[n % durumlar.size()];
            auto t = hamBaglanti(s_->konsolPort(), QStringLiteral("127.0.0.%1").arg(2 + n % 4));
            t->write("POST " + d.yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + d.cerez +
                     "Content-Type: multipart/form-data; boundary=sinir\r\nContent-Length: " + QByteArray::number(d.boy) + "\r\n\r\n");
            t->write(QByteArray(256 * 1024, 'x'));   // a first piece; the rest never comes
            const QByteArray c = cevapOku(*t, 5000);
            QVERIFY2(c.startsWith(d.bekle), d.ad);
            QVERIFY2(kapandi(*t, 5000), d.ad);
            // Sockets are kept open until the test ends, so the server's handling of one closed
            // connection does not depend on the test dropping the others.
            baglar.push_back(std::move(t));
        }
        // Each connection claims at least 15 MiB; growth under 64 MiB across all 24 shows the
        // claimed bodies were not held in memory.
        if (once > 0) QVERIFY(bellek(s_->surec().processId()) - once < 64 * 1024 * 1024);
        // The staff member's own upload with its token goes through meanwhile.
        QCOMPARE(h.al(QStringLiteral("/siparisler")).kod, 200);
        // repeated(1) leaves a single data line; 100 KiB of blank lines is added so the upload has
        // a body of real size.
        const QByteArray dosya = "kod;adi\r\n" + QByteArray("S77;Temsilci\r\n").repeated(1);
        const HttpYanit y = h.yukle(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("reps")}, {QStringLiteral("deneme"), QStringLiteral("1")}},
                                    QStringLiteral("dosya"), QStringLiteral("t.csv"), dosya + QByteArray(100 * 1024, '\n'));
        QCOMPARE(y.kod, 200);
    }

    // A catalogue of 200,000 stocks (about 19 MB) is taken by "Aktarım" and tried.
    void buyukKatalogYuklenir()
    {
        KonsolHttp h(s_->konsolPort());
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
        QByteArray csv = "kod;adi;digeradi;marka;anagrup;listefiyati\r\n";
        // 200000 lines with six-digit zero-padded codes. i = 42 gives KAT-000042 with list price
        // 42,50, and prices cycle through 0,50 to 899,50.
        for (int i = 0; i < 200000; ++i)
            csv += QStringLiteral("KAT-%1;ÖN FREN DİSKİ HAVALANDIRMALI %1;VENTILATED DISC;BREMBO;FREN SİSTEMİ;%2,50\r\n").arg(i, 6, 10, QLatin1Char('0')).arg(i % 900).toUtf8();
        // The text contains Turkish letters and is more than 18 million bytes in UTF-8.
        QVERIFY(csv.size() > 18 * 1000 * 1000);
        const HttpYanit y = h.yukle(QStringLiteral("/aktarim"), {{QStringLiteral("tur"), QStringLiteral("stocks")}, {QStringLiteral("deneme"), QStringLiteral("1")}},
                                    QStringLiteral("dosya"), QStringLiteral("katalog.csv"), csv);
        QCOMPARE(y.kod, 200);
        QVERIFY2(y.metin().contains(QStringLiteral("200000 satır; yeni 200000")), qPrintable(y.metin().left(2000)));
    }

    // Dribbling heads cannot lock the staff out: from one address (where every SSH-tunnel user arrives)
    // or from many, a signed-in staff member and a new sign-in are served; each dribbler is closed within
    // the head's deadline.
    void yavasBaglantilarKilitlemez()
    {
        KonsolHttp eski(s_->konsolPort());
        QCOMPARE(eski.girisYap(kPersonel, kSifre).kod, 303);
        std::vector<std::unique_ptr<QTcpSocket>> saldiri;
        for (int n = 0; n < 180; ++n) {
            auto t = hamBaglanti(s_->konsolPort(), QStringLiteral("127.0.0.%1").arg(n < 60 ? 1 : 2 + n % 5));
            t->write("GET /siparisler HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            t->flush();
            saldiri.push_back(std::move(t));
        }
        QElapsedTimer e;
        e.start();
        QCOMPARE(eski.al(QStringLiteral("/siparisler")).kod, 200);
        KonsolHttp yeni(s_->konsolPort());
        QCOMPARE(yeni.girisYap(kYonetici, kSifre).kod, 303);
        QCOMPARE(yeni.al(QStringLiteral("/kayitlar")).kod, 200);
        // A session that was already open, a new sign-in and a page read all finish within 4 s
        // while the 180 heads wait.
        QVERIFY2(e.elapsed() < 4000, qPrintable(QString::number(e.elapsed())));
        // The dribblers keep sending a byte now and then; the server closes them all the same.
        for (int i = 0; i < 7; ++i) {
            for (auto& t : saldiri)
                if (t->state() == QAbstractSocket::ConnectedState) t->write("X");
            QTest::qWait(1000);
        }
        int acik = 0;
        // A 10 ms look is enough here, since the sockets should already be closed.
        for (auto& t : saldiri) acik += kapandi(*t, 10) ? 0 : 1;
        QCOMPARE(acik, 0);
        QCOMPARE(eski.al(QStringLiteral("/siparisler")).kod, 200);
    }

    // Wrong passwords slow the address and the name down: after a few, even the right one waits.
    void yanlisSifreYavaslatilir()
    {
        // A new server of its own, so no earlier failed sign-in on the shared one counts toward
        // the slowdown.
        TestSunucu s({}, QString());
        QVERIFY(s.tohumla(10, 2));
        int c = -1;
        s.komut({QStringLiteral("add-staff"), QStringLiteral("--user"), kYonetici, QStringLiteral("--password"), kSifre}, &c);
        QCOMPARE(c, 0);
        QVERIFY(s.basla());
        KonsolHttp h(s.konsolPort());
        // Four wrong passwords each get 403 with the same message for a wrong name or a wrong
        // password.
        for (int i = 0; i < 4; ++i) {
            const HttpYanit y = h.girisYap(kYonetici, QStringLiteral("yanlis%1").arg(i));
            QCOMPARE(y.kod, 403);
            QVERIFY(y.metin().contains(QStringLiteral("Kullanıcı adı veya şifre hatalı")));
        }
        const HttpYanit bekle = h.girisYap(kYonetici, kSifre);
        // The fifth try, with the right password, waits: 429, a message in seconds and no session
        // cookie.
        QCOMPARE(bekle.kod, 429);
        QVERIFY(bekle.metin().contains(QStringLiteral("saniye sonra")));
        QVERIFY(!bekle.cerezler.join().contains("mivo_konsol="));
        // After the wait the right password is let in.
        QTest::qWait(2200);
        QCOMPARE(h.girisYap(kYonetici, kSifre).kod, 303);
    }

    // Beyond the loopback only with TLS; under TLS the console speaks HTTPS only and its cookie is Secure.
    void tlsIleKonsol()
    {
        QTemporaryDir d;
        QProcess o;
        o.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("30"),
                 QStringLiteral("-subj"), QStringLiteral("/CN=mivo"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                 QStringLiteral("-keyout"), d.filePath(QStringLiteral("k.key")), QStringLiteral("-out"), d.filePath(QStringLiteral("k.pem"))});
        QVERIFY(o.waitForFinished(30000) && o.exitCode() == 0);
        TestSunucu s({QStringLiteral("--tls-cert"), d.filePath(QStringLiteral("k.pem")), QStringLiteral("--tls-key"), d.filePath(QStringLiteral("k.key")),
                      QStringLiteral("--console-listen"), QStringLiteral("127.0.0.1")});
        QVERIFY(s.tohumla(10, 2));
        int c = -1;
        s.komut({QStringLiteral("add-staff"), QStringLiteral("--user"), kYonetici, QStringLiteral("--password"), kSifre}, &c);
        QCOMPARE(c, 0);
        QVERIFY(s.basla());
        // The client speaks HTTPS to the console; the cookie it gets carries Secure.
        KonsolHttp h(s.konsolPort(), QStringLiteral("https"));
        const HttpYanit g = h.girisYap(kYonetici, kSifre);
        QCOMPARE(g.kod, 303);
        QVERIFY(g.cerezler.join().contains("mivo_konsol=") && g.cerezler.join().contains("; Secure"));
        QCOMPARE(h.al(QStringLiteral("/siparisler")).kod, 200);
        // Plain HTTP gets no page.
        const HttpYanit duz = KonsolHttp(s.konsolPort()).al(QStringLiteral("/giris"));
        QVERIFY(duz.kod != 200);
    }

    // Beyond the loopback only with TLS.
    void disAdresTlsIster()
    {
        // A separate server process, asked to listen on every address without a certificate, must
        // exit with code 2 before it serves.
        QProcess p;
        p.start(TestSunucu::sunucuYolu(), {QStringLiteral("--database"), s_->veritabani(), QStringLiteral("--port"), QStringLiteral("0"),
                                            QStringLiteral("--web-port"), QStringLiteral("0"), QStringLiteral("--console-listen"),
                                            QStringLiteral("0.0.0.0")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        // The reason is printed on standard error.
        QVERIFY(p.readAllStandardError().contains("--console-listen needs --tls-cert"));
    }
};

// Builds main for the Qt test runner, which runs the slots in order.
QTEST_MAIN(TstKonsol)
#include "tst_konsol.moc"
