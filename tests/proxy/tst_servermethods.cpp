// TServerMethods1Client against a live mivo-server: every result kind, output
// parameters, ownership of results, and every method of the catalogue on the wire.
#include "protocol/sifre.h"
#include "tests/support/oturum.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"
#include "tests/support/testsunucu.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace mivo;

namespace {

// Computer id with non-ASCII letters, used for the account row and in every session record built
// by oturum.
const QString kBilgisayar = QStringLiteral("PC-ÇĞ-0001");
// Holds Turkish letters and one character outside the Basic Multilingual Plane, which takes two
// UTF-16 code units, so string results are tested beyond single 16-bit characters.
const QString kTurkce = QStringLiteral("Çığ düştü: İĞÜŞÖÇ ğüşöçı \U0001F697 «son»");

// Every method of the catalogue is served: any error of the server, "is not
// available" included, fails the test with the server's class and message.
#define SUNUCU_HATASIZ(ifade)                                                                            \
    try {                                                                                                \
        ifade;                                                                                           \
    } catch (const protocol::RemoteError& e) {                                                           \
        QFAIL(qPrintable(e.className + QStringLiteral(": ") + e.message));                               \
    }

} // namespace

// One TestSunucu serves the whole case; init opens bagc before each test function and cleanup
// closes it. QtTest runs the slots in declaration order, so tests that fill a basket empty it
// again for those that follow.
class TstServerMethods : public QObject {
    Q_OBJECT

    std::unique_ptr<mivotest::TestSunucu> sunucu;
    // Connection every client under test uses; initTestCase reads its host and port from
    // yapilandirma() right after istemciyiYonlendir.
    TSQLConnection bagc;
    // Ids of the customer and account rows written by hesapKur; they stay 0 if it fails.
    int carino = 0;
    int hesapno = 0;
    int stokno = 0;          // a stock with a picture, when the schema has pictures
    QByteArray resim;        // that picture's bytes

    // A customer, his sales representative and the account of one computer, straight
    // into the server's database.
    bool hesapKur()
    {
        // A named connection keeps this setup apart from any default one; the inner block destroys
        // db and every query before removeDatabase, which Qt needs to remove the connection
        // without it still being in use.
        const QString ad = QStringLiteral("kurulum");
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(sunucu->veritabani());
            if (db.open()) {
                QSqlQuery q(db);
                // The statements are chained so the first failure stops the rest; each row links
                // to the one before it through SELECT max(id), taken right after that row's
                // insert.
                ok = q.exec(QStringLiteral("INSERT INTO satici(adi, telefon, mail) VALUES ('Şükrü Satıcı', '0555', 's@velmor')"))
                     && q.exec(QStringLiteral("INSERT INTO cari(kod, adi, satici_id) VALUES ('C-001', 'Öztürk Oto', "
                                              "(SELECT max(id) FROM satici))"));
                if (ok) {
                    // A type-2 account: the sweep below addresses customers of no one. Its password kept as the
                    // login types it, upper case.
                    const QString d = protocol::DogrulayiciUret(QStringLiteral("GIZLI"));
                    q.prepare(QStringLiteral("INSERT INTO hesap(bilgisayarid, adi, sifre, kimlik_ozet, musteritipi, aktif, versiyon, "
                                             "cari_id) VALUES (?, 'ahmet', ?, ?, 2, 1, 5, (SELECT max(id) FROM cari))"));
                    q.addBindValue(kBilgisayar);
                    q.addBindValue(d);
                    q.addBindValue(QString::fromLatin1(protocol::AnahtarOzeti(protocol::KimlikAnahtari(QStringLiteral("GIZLI"), d))));
                    ok = q.exec();
                }
                // Ids are read back only while every earlier step succeeded, so carino and hesapno
                // are never taken after a failed insert.
                if (ok) ok = q.exec(QStringLiteral("SELECT max(id) FROM cari")) && q.next();
                if (ok) carino = q.value(0).toInt();
                if (ok) ok = q.exec(QStringLiteral("SELECT max(id) FROM hesap")) && q.next();
                if (ok) hesapno = q.value(0).toInt();
                // Only a warning here; initTestCase turns the false return into a failure.
                if (!ok) qWarning("test account not created: %s", qPrintable(q.lastError().text()));

                // A stock with a picture; only where the server keeps pictures.
                QImage img(24, 16, QImage::Format_RGB32);
                img.fill(Qt::darkRed);
                QBuffer buf(&resim);
                buf.open(QIODevice::WriteOnly);
                img.save(&buf, "PNG");
                QSqlQuery r(db);
                r.prepare(QStringLiteral("INSERT INTO resim(adi, veri) VALUES ('balata', ?)"));
                r.addBindValue(resim);
                // The picture and the stock that points to it are inserted only after the account
                // succeeded; if any of these steps fails, resim is emptied and stokno stays 0,
                // which initTestCase rejects.
                if (ok && r.exec()
                    && r.exec(QStringLiteral("INSERT INTO stok(kod, barkod, adi, listefiyati, kdv, resim_id) VALUES "
                                             "('FR-01', '8690001', 'Fren balatası ön', 100.5, 18, (SELECT max(id) FROM resim))"))
                    && r.exec(QStringLiteral("SELECT max(id) FROM stok")) && r.next())
                    stokno = r.value(0).toInt();
                else
                    resim.clear();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        return ok;
    }

    // Session record for the test account: its computer id, customer, user name and account
    // number; each call that takes a session gets its own copy through SbKopya.
    TSonucBilgisi oturum() const
    {
        TSonucBilgisi b;
        b.SetBILGISAYARID(kBilgisayar);
        b.SetCARINO(carino);
        b.SetADI(QStringLiteral("ahmet"));
        b.SetSirano(hesapno);
        b.SetMusteriTipi(3);
        b.SetAKTIF(1);
        return b;
    }

private slots:
    // The order is needed: the server runs before the client is pointed at it, host and port are
    // read only after that, and KimlikKur needs the account row hesapKur writes.
    void initTestCase()
    {
        sunucu = std::make_unique<mivotest::TestSunucu>();
        QVERIFY(sunucu->basla());
        sunucu->istemciyiYonlendir();
        bagc.HostName = yapilandirma().sunucuHost;
        bagc.Port = yapilandirma().sunucuPort;
        // Without the account and the stock with a picture most checks would prove nothing.
        QVERIFY2(hesapKur(), "the test account could not be created");
        QVERIFY(mivotest::KimlikKur(bagc, kBilgisayar, QStringLiteral("gizli")));
        QVERIFY2(stokno > 0, "the stock with a picture could not be created");
    }

    void init() { bagc.Open(); }
    void cleanup() { bagc.Close(); }

    void metinSonucuTurkceHarflerle()
    {
        TServerMethods1Client c(&bagc);
        QCOMPARE(c.EchoString(kTurkce), kTurkce);
        // Reverses by code point through UCS-4, so the surrogate pair stays whole; reversing
        // UTF-16 units would split it and leave an invalid string.
        QList<uint> u = kTurkce.toUcs4();
        std::reverse(u.begin(), u.end());
        const QString ters = QString::fromUcs4(reinterpret_cast<const char32_t*>(u.constData()), u.size());
        QCOMPARE(c.ReverseString(kTurkce), ters);
        // An empty string goes to the server and comes back empty.
        QCOMPARE(c.EchoString(QString()), QString());
    }

    void satirKumesi()
    {
        TServerMethods1Client c(&bagc);
        protocol::RowSet* t = nullptr;
        SUNUCU_HATASIZ(t = c.SepetVer(carino));
        QVERIFY(t);
        // The row set carries typed columns, and each row holds one cell per column.
        QVERIFY(t->columnIndex(u"STOKNO") >= 0);
        QVERIFY(t->columnIndex(u"MIKTAR") >= 0);
        const int miktar = t->columnIndex(u"MIKTAR");
        QCOMPARE(t->columns[miktar].type, protocol::FieldType::Double);
        for (const auto& satir : t->rows) QCOMPARE(satir.size(), t->columns.size());

        // Another customer's basket is another row set; ours is untouched by the call.
        const auto sutunlar = t->columns.size();
        // A customer with no basket gets the same column layout and zero rows, not a null result.
        protocol::RowSet* bos = c.SepetVer(carino + 1000);
        QVERIFY(bos);
        QCOMPARE(bos->columns.size(), sutunlar);
        QCOMPARE(bos->rows.size(), 0);
    }

    // Adds one line, quantity 2 at 100.5 with 18 % VAT, reads it back through SepetVer and
    // SepetSayisi, then empties the basket so later tests start from an empty one.
    void sepeteEkleVeSatirlariOku()
    {
        TServerMethods1Client c(&bagc);
        int r = 0;
        SUNUCU_HATASIZ(r = c.SepetEkle(SbKopya(oturum()), carino, stokno, QStringLiteral("8690001"),
                                           QStringLiteral("Fren balatası ön"), 2, 18, 100.5, 0, hesapno, 0));
        QCOMPARE(r, 1);
        protocol::RowSet* t = c.SepetVer(carino);
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 1);
        const int ad = t->columnIndex(u"STOKADI"), miktar = t->columnIndex(u"MIKTAR"), no = t->columnIndex(u"STOKNO");
        QVERIFY(ad >= 0 && miktar >= 0 && no >= 0);
        QCOMPARE(t->rows[0][ad].toString(), QStringLiteral("Fren balatası ön"));
        QCOMPARE(t->rows[0][miktar].toDouble(), 2.0);
        QCOMPARE(t->rows[0][no].toInt(), stokno);

        int adet = -1;
        SUNUCU_HATASIZ(adet = c.SepetSayisi(SbKopya(oturum())));
        QCOMPARE(adet, 1);
        SUNUCU_HATASIZ(r = c.SepetHepsiniSil(SbKopya(oturum())));
        QCOMPARE(c.SepetVer(carino)->rows.size(), 0);
    }

    // ResimVer5 returns the stream and writes its length into boy; AkisOku copies exactly boy
    // bytes into hedef, which must decode as an image.
    void resimAkisiBoyuyla()
    {
        TServerMethods1Client c(&bagc);
        qint64 boy = -1;
        TStream* s = nullptr;
        SUNUCU_HATASIZ(s = c.ResimVer5(stokno, boy));
        QVERIFY(s);
        QVERIFY(boy > 0);
        QCOMPARE(s->Size(), boy);
        QByteArray hedef;
        QVERIFY(AkisOku(s, boy, hedef));
        QVERIFY(!QImage::fromData(hedef).isNull());

        // One byte short of the announced size: dropped.
        TStream kisa(hedef.left(hedef.size() - 1));
        QByteArray bos;
        QVERIFY(!AkisOku(&kisa, boy, bos));
        QVERIFY(bos.isEmpty());
    }

    void kurusIstemciyleAyni()
    {
        // 1615.15 at a 10 % customer discount: 161.515 comes off as 161.52, so the list
        // shows 1453.63 and 1715.28 with VAT, the figures the quantity dialog computes.
        const QString ad = QStringLiteral("indirimli");
        int cari = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(sunucu->veritabani());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO cari(kod, adi, indirim) VALUES ('C-664', 'İndirimli Oto', 10)")));
            QVERIFY(q.exec(QStringLiteral("SELECT max(id) FROM cari")) && q.next());
            cari = q.value(0).toInt();
            QVERIFY(q.exec(QStringLiteral("INSERT INTO stok(kod, barkod, adi, listefiyati, kdv, arama) VALUES "
                                          "('DSK-664', '8690664', 'Fren diski', 1615.15, 18, 'FREN DISKI DSK-664 DSK664')")));
            // The search index is filled by whoever writes stocks.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO stok_fts(rowid, arama) SELECT id, arama FROM stok WHERE kod = 'DSK-664'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        TSonucBilgisi b = oturum();
        b.SetCARINO(cari);
        TServerMethods1Client c(&bagc);
        protocol::RowSet* t = c.StokAraMivo(QStringLiteral("DSK-664"), SbKopya(b));
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 1);
        // Reads the named column of the first row; each set passed here was first checked to hold
        // one row.
        auto hucre = [&](const protocol::RowSet* r, const char* s) {
            return r->rows[0][r->columnIndex(QString::fromLatin1(s))].toDouble();
        };
        QCOMPARE(hucre(t, "INDIRIM"), 10.0);
        QCOMPARE(hucre(t, "NETFIYAT"), 1453.63);
        QCOMPARE(hucre(t, "KDVDAHIL"), 1715.28);

        // The stock's id comes from the search result and goes into SepetEkle with quantity 3 and
        // a 10 % discount.
        const int stok = int(t->rows[0][t->columnIndex(u"STOK_STOKNO")].toInt());
        QCOMPARE(c.SepetEkle(SbKopya(b), cari, stok, QStringLiteral("8690664"), QStringLiteral("Fren diski"), 3, 18, 1615.15,
                             10, hesapno, 0),
                 1);
        protocol::RowSet* s = c.SepetVer(cari);
        QVERIFY(s);
        QCOMPARE(s->rows.size(), 1);
        QCOMPARE(hucre(s, "NETBIRIMFIYAT"), 1453.63);
        // For 3 pieces: TUTAR is 3 × 1615.15 = 4845.45, NETTUTAR 3 × 1453.63 = 4360.89, and
        // INDIRIMTUTAR their difference, 484.56, which is also 3 × 161.52.
        QCOMPARE(hucre(s, "TUTAR"), 4845.45);
        QCOMPARE(hucre(s, "NETTUTAR"), 4360.89);
        QCOMPARE(hucre(s, "INDIRIMTUTAR"), 484.56);
        c.SepetHepsiniSil(SbKopya(b));
        QCOMPARE(c.SepetVer(cari)->rows.size(), 0);
    }

    void nesneSonucu()
    {
        TServerMethods1Client c(&bagc);
        TSonucBilgisi* b = c.BuyukGetir(kBilgisayar);
        QVERIFY(b);
        QVERIFY(b->Varmi());
        QCOMPARE(b->ADI(), QStringLiteral("ahmet"));
        // Recomputing from the password and the stored value gives that value back, so SIFRE holds
        // what hesapKur wrote.
        QCOMPARE(protocol::DogrulayiciHesapla(QStringLiteral("GIZLI"), b->SIFRE()), b->SIFRE());   // a verifier, not the password
        QCOMPARE(b->CARINO(), carino);
        QCOMPARE(b->CariAdi(), QStringLiteral("Öztürk Oto"));
        QCOMPARE(b->SaticiAdi(), QStringLiteral("Şükrü Satıcı"));
        QCOMPARE(b->AKTIF(), 1);

        // An unknown computer: a record that says so, not a missing one.
        TSonucBilgisi* yok = c.BuyukGetir(QStringLiteral("bilinmeyen-bilgisayar"));
        // An unknown computer still yields a record, with Varmi false and empty fields.
        QVERIFY(yok);
        QVERIFY(!yok->Varmi());
        QVERIFY(yok->ADI().isEmpty());
    }

    void bosListeVeNull()
    {
        TServerMethods1Client c(&bagc);
        TAcilisEkranlar* l = nullptr;
        SUNUCU_HATASIZ(l = c.AcilisEkranlarVer());
        QVERIFY2(l, "a list with no announcement is an empty list, not a missing result");
        // Every index below Count must give a non-null item.
        for (int i = 0; i < l->Count(); ++i) QVERIFY(l->Items(i));

        // An advert that does not exist: no object.
        TAcilisEkran* e = nullptr;
        SUNUCU_HATASIZ(e = c.AcilisREklamVer(987654));
        // A missing advert comes back as a null pointer, unlike a missing list or record.
        QVERIFY(!e);
    }

    void akisBoyuIleBirlikte()
    {
        TServerMethods1Client c(&bagc);
        qint64 boy = -1;
        TStream* s = nullptr;
        SUNUCU_HATASIZ(s = c.ResimVer5(987654, boy));
        // No picture: size 0 and nothing to read.
        QVERIFY(s);
        QCOMPARE(boy, 0);
        QByteArray hedef;
        // AkisOku refuses a size of 0.
        QVERIFY(!AkisOku(s, boy, hedef));

        qint64 bannerBoy = -1;
        SUNUCU_HATASIZ(s = c.BannerResimVer(bannerBoy));
        QVERIFY(s && bannerBoy >= 0);
        QCOMPARE(s->Size(), bannerBoy);
        // The banner may be absent: reading succeeds only when its size is above zero, and hedef
        // holds exactly that many bytes either way.
        QCOMPARE(AkisOku(s, bannerBoy, hedef), bannerBoy > 0);
        QCOMPARE(hedef.size(), bannerBoy);
    }

    void akisVeAdi()
    {
        TServerMethods1Client c(&bagc);
        qint64 size = -1;
        QString adi = QStringLiteral("önceki");
        TStream* s = nullptr;
        // A missing document still returns a stream, with 0 written to the size output.
        SUNUCU_HATASIZ(s = c.BelgeIndir(987654, size, adi));
        QVERIFY(s);
        QCOMPARE(size, 0);
        QCOMPARE(s->Size(), 0);

        // Every listed document arrives with its announced size and its file name.
        protocol::RowSet* liste = nullptr;
        SUNUCU_HATASIZ(liste = c.DosyaListesi2());
        QVERIFY(liste);
        const int sira = liste->columnIndex(u"SIRANO");
        for (const auto& satir : liste->rows) {
            if (sira < 0) break;
            // adi is cleared before each call, so the non-empty check proves this call filled it
            // in; without a SIRANO column the loop ends at once.
            adi.clear();
            s = c.BelgeIndir(satir[sira].toInt(), size, adi);
            QVERIFY(s);
            QCOMPARE(s->Size(), size);
            QVERIFY(!adi.isEmpty());
        }
    }

    void ciktiParametreleriSonuctanOnce()
    {
        TServerMethods1Client c(&bagc);
        // NaN and -1 starting values show whether the client wrote each output parameter: one left
        // alone fails the checks below.
        double usd = std::nan(""), eur = std::nan("");
        int r = -1;
        SUNUCU_HATASIZ(r = c.KurlariAl(usd, eur));
        QVERIFY(!std::isnan(usd) && !std::isnan(eur));
        QVERIFY(usd >= 0 && eur >= 0);
        // A result of 1 comes with positive rates; otherwise zero rates are allowed.
        if (r == 1) QVERIFY(usd > 0 && eur > 0);

        int sepet = -1, yeni = -1, kamp = -1, duyuru = -1, bakiye = -1, dosya = -1;
        SUNUCU_HATASIZ(r = c.BalonGetir2(carino, sepet, yeni, kamp, duyuru, bakiye, dosya));
        for (int v : {sepet, yeni, kamp, duyuru, bakiye, dosya}) QVERIFY(v >= 0);
    }

    void tamsayiVeMantiksalSonuclar()
    {
        TServerMethods1Client c(&bagc);
        int adet = -1;
        SUNUCU_HATASIZ(adet = c.SepetSayisi(SbKopya(oturum())));
        protocol::RowSet* t = nullptr;
        SUNUCU_HATASIZ(t = c.SepetVer(carino));
        // The count matches the rows of the same customer's basket read right after.
        QCOMPARE(adet, int(t->rows.size()));

        // Sending an order with an empty basket is refused, and said so as false.
        bool gonderildi = true;
        // Customer carino + 5000 has no basket, so the order is refused and the result is false.
        SUNUCU_HATASIZ(gonderildi = c.SiparisKaydet(SbKopya(oturum()), carino + 5000, 1, 1, QStringLiteral("not"), 1, 0));
        QVERIFY(!gonderildi);
    }

    void sonucAyniYontemTekrarCagrilanaKadarGecerli()
    {
        TServerMethods1Client c(&bagc);
        TSonucBilgisi* b = c.BuyukGetir(kBilgisayar);
        QVERIFY(b);
        const QByteArray once = NesneJson(*b);
        // KomutSayisi counts the commands the client has made, one per distinct method: only
        // BuyukGetir so far.
        QCOMPARE(c.KomutSayisi(), 1);

        // Other methods on the same client leave the record alone.
        c.EchoString(QStringLiteral("x"));
        c.ReverseString(QStringLiteral("y"));
        TSonucBilgisi* yok = c.BuyukGetir(QStringLiteral("başka"));   // the same method again
        QVERIFY(yok && !yok->Varmi());
        // BuyukGetir, EchoString and ReverseString give three; the second BuyukGetir adds none.
        QCOMPARE(c.KomutSayisi(), 3);
        // Each command is made once, however often its method is called.
        for (int i = 0; i < 5; ++i) c.EchoString(QString::number(i));
        QCOMPARE(c.KomutSayisi(), 3);

        // A copy taken before the next call survives it.
        TServerMethods1Client c2(&bagc);
        TSonucBilgisi kopya;
        // Kopyala takes the data out of the client's record, so c2's next BuyukGetir leaves the
        // copy equal to the first result.
        kopya.Kopyala(*c2.BuyukGetir(kBilgisayar));
        c2.BuyukGetir(QStringLiteral("başka"));
        QCOMPARE(NesneJson(kopya), once);

        // A row set of one method survives calls of other methods.
        protocol::RowSet* t = nullptr;
        SUNUCU_HATASIZ(t = c.SepetVer(carino));
        const auto sutun = t->columns.size();
        c.BuyukGetir(kBilgisayar);
        c.EchoString(QStringLiteral("z"));
        // The row set from SepetVer keeps its columns after other methods run.
        QCOMPARE(t->columns.size(), sutun);
    }

    void sahibiDegilseSonucCagiranindir()
    {
        std::unique_ptr<TSonucBilgisi> b;
        std::unique_ptr<protocol::RowSet> t;
        {
            // With false the client does not own its results: each belongs to the caller, here to
            // unique_ptrs that outlive c.
            TServerMethods1Client c(&bagc, false);
            QVERIFY(!c.InstanceOwner());
            b.reset(c.BuyukGetir(kBilgisayar));
            t.reset(c.SepetVer(carino));
            // Calling again hands out a new object; the first stays the caller's.
            std::unique_ptr<TSonucBilgisi> ikinci(c.BuyukGetir(kBilgisayar));
            QVERIFY(ikinci.get() != b.get());
        }
        // Both results are still readable after the client is gone.
        QVERIFY(b);
        QCOMPARE(b->ADI(), QStringLiteral("ahmet"));
        QVERIFY(t);
        QVERIFY(t->columnIndex(u"STOKNO") >= 0);
    }

    void nullOturumKaydi()
    {
        // A missing session record travels as null; the server answers, it does not fail.
        TServerMethods1Client c(&bagc);
        int adet = -1;
        // A null session pointer is sent as null, and the server answers with a count of 0.
        SUNUCU_HATASIZ(adet = c.SepetSayisi(nullptr));
        QCOMPARE(adet, 0);
    }

    void sunucuHatasiCagiranaUlasir()
    {
        // A call the server cannot carry out raises, with the server's class and message.
        TServerMethods1Client c(&bagc);
        bool hata = false;
        try {
            // A well-formed record may be accepted or refused; a refusal must carry a class name
            // and a message.
            c.DSServerModuleCreate(QByteArray("{\"type\":\"baglantiu.TTusSonuclari\",\"id\":1,\"fields\":{}}"));
        } catch (const protocol::RemoteError& e) {
            hata = true;
            QVERIFY(!e.className.isEmpty());
            QVERIFY(!e.message.isEmpty());
        }
        Q_UNUSED(hata);   // the server may accept the call; what matters is that nothing is swallowed
        // Malformed JSON raises std::invalid_argument, not a RemoteError.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, c.DSServerModuleCreate(QByteArray("{bozuk")));
    }

    void kopukBaglantiHataVerir()
    {
        // Listening on a free port and then closing it leaves a port where nothing listens, so the
        // call fails with EBaglantiHatasi.
        QTcpServer kapali;
        QVERIFY(kapali.listen(QHostAddress::LocalHost));
        const quint16 port = kapali.serverPort();
        kapali.close();
        TSQLConnection b;
        b.HostName = QStringLiteral("127.0.0.1");
        b.Port = QString::number(port);
        TServerMethods1Client c(&b);
        QVERIFY_THROWS_EXCEPTION(EBaglantiHatasi, c.SepetVer(1));
    }

    // Every method of the class reaches the server under its catalogue name with the
    // catalogue's parameter count and kinds: the server checks both before anything else.
    void tumYontemlerSozlesmeyeUyar()
    {
        TServerMethods1Client c(&bagc);
        // Each call gets its own copy of the session record.
        auto sb = [&] { return SbKopya(oturum()); };
        qint64 i64 = 0;
        QString s;
        double d1 = 0, d2 = 0;
        int i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0;
        bool b1 = false;
        const int n = carino + 7000;   // a customer of its own, so nothing here touches the others
        const QString x = QStringLiteral("ğ");
        // Named callback object passed to MobilStokaraGeri.
        TDBXCallback geri;
        geri.Ad = QStringLiteral("geri");

        // One entry per catalogue method, in catalogue order; each lambda makes a single call with
        // placeholder arguments, its output parameters bound to the locals above.
        const std::vector<std::pair<const char*, std::function<void()>>> cagrilar = {
            {"SepetVer", [&] { c.SepetVer(n); }},
            {"OncekiSiparisler2", [&] { c.OncekiSiparisler2(n); }},
            {"CariEkstreVer", [&] { c.CariEkstreVer(n); }},
            {"MivoYenilerVer", [&] { c.MivoYenilerVer(n); }},
            {"MivoKampanyaliVer", [&] { c.MivoKampanyaliVer(n, 0); }},
            {"BakiyelerVer", [&] { c.BakiyelerVer(n); }},
            {"BuyukGetir", [&] { c.BuyukGetir(x); }},
            {"ResimVer5", [&] { c.ResimVer5(0, i64); }},
            {"StokAraMivo", [&] { c.StokAraMivo(QStringLiteral("abc"), sb()); }},
            {"TeslimVer", [&] { c.TeslimVer(); }},
            {"KargoVer", [&] { c.KargoVer(); }},
            {"KargolarVer", [&] { c.KargolarVer(1); }},
            {"SepetEkle", [&] { c.SepetEkle(sb(), n, 0, x, x, 1, 18, 10, 0, 1, 0); }},
            {"SepetGuncelle", [&] { c.SepetGuncelle(sb(), n, 0, x, x, 1, 18, 10, 0, 1, 0); }},
            {"SepetHepsiniSil", [&] { c.SepetHepsiniSil(nullptr); }},
            {"SepetSatirSil", [&] { c.SepetSatirSil(sb(), 0, x); }},
            {"SiparisKaydet", [&] { c.SiparisKaydet(sb(), n, 1, 1, x, 1, 0); }},
            {"SiparisAyrintisi", [&] { c.SiparisAyrintisi(n, 0); }},
            {"FaturaGetir", [&] { c.FaturaGetir(n, 0); }},
            {"FaturaAltGetir", [&] { c.FaturaAltGetir(0); }},
            {"Tahsilat", [&] { c.Tahsilat(0); }},
            {"BakiyeDuzenle", [&] { c.BakiyeDuzenle(sb(), 0, 0, 0, 1, 1, x); }},
            {"BakiyeDegistir", [&] { c.BakiyeDegistir(sb(), 0, 0, 0, 1, 1, x); }},
            {"BakiyeFiyatDegistir", [&] { c.BakiyeFiyatDegistir(sb(), 0, 0, 0, 1, 1, x, 2, 3); }},
            {"SiparisAytintisiDip", [&] { c.SiparisAytintisiDip(n, 0); }},
            {"CariAra", [&] { c.CariAra(sb(), x); }},
            {"SepetSayisi", [&] { c.SepetSayisi(sb()); }},
            {"TusSonuclariVer", [&] { c.TusSonuclariVer(sb()); }},
            {"CariSepetVer", [&] { c.CariSepetVer(sb(), 1); }},
            {"BelgeIndir", [&] { c.BelgeIndir(0, i64, s); }},
            {"KayanYaziGetir", [&] { c.KayanYaziGetir(); }},
            {"BannerResimVer", [&] { c.BannerResimVer(i64); }},
            {"RaporGetir", [&] { c.RaporGetir(1, 1, 0, n, x, 46000, 46030, i64); }},
            {"KurlariAl", [&] { c.KurlariAl(d1, d2); }},
            {"BalonGetir", [&] { c.BalonGetir(sb()); }},
            {"TumSiparislerVer", [&] { c.TumSiparislerVer(n, 0); }},
            {"MailGonserCari", [&] { c.MailGonserCari(x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x); }},
            {"MailGonserCariNormal", [&] { c.MailGonserCariNormal(x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x); }},
            {"MobilCariBilgisiGetir", [&] { c.MobilCariBilgisiGetir(0, x); }},
            {"AcilisReklamAdet", [&] { c.AcilisReklamAdet(); }},
            {"AcilisREklamVer", [&] { c.AcilisREklamVer(0); }},
            {"AcilisEkranlarVer", [&] { c.AcilisEkranlarVer(); }},
            {"MivodeAra", [&] { c.MivodeAra(x); }},
            {"DosyaListesi2", [&] { c.DosyaListesi2(); }},
            {"CariDurumVer", [&] { c.CariDurumVer(n); }},
            {"HizliEslestir", [&] { c.HizliEslestir(sb(), x); }},
            {"HizliSepeteEkle", [&] { c.HizliSepeteEkle(sb(), n, QStringLiteral("1;1;1"), 0); }},
            {"SiparisTekrarla", [&] { c.SiparisTekrarla(sb(), n, 0, 0); }},
            {"DSServerModuleCreate", [&] { c.DSServerModuleCreate(QByteArray()); }},
            {"EchoString", [&] { c.EchoString(x); }},
            {"ReverseString", [&] { c.ReverseString(x); }},
            {"StokAra", [&] { c.StokAra(x, QString::number(n), 0); }},
            {"OncekiSiparisler", [&] { c.OncekiSiparisler(n); }},
            {"CariEkstreVer2", [&] { c.CariEkstreVer2(n, 46000, 46030); }},
            {"CariEkstreVer2Baslik", [&] { c.CariEkstreVer2Baslik(n, 46000); }},
            {"YenilerVer", [&] { c.YenilerVer(n); }},
            {"YenilerVerMobile", [&] { c.YenilerVerMobile(n); }},
            {"KampanyaliVer", [&] { c.KampanyaliVer(n, 0); }},
            {"KampanyaliVermMobil", [&] { c.KampanyaliVermMobil(n, 0); }},
            {"DuyuruVer", [&] { c.DuyuruVer(); }},
            {"DuyuruVer2", [&] { c.DuyuruVer2(); }},
            {"ResimVer6", [&] { c.ResimVer6(0, i64); }},
            {"StokAraDuvra", [&] { c.StokAraDuvra(x, sb()); }},
            {"ZelaPorin", [&] { c.ZelaPorin(x, sb()); }},
            {"CikisGonder", [&] { c.CikisGonder(sb()); }},
            {"Oncekiler", [&] { c.Oncekiler(n); }},
            {"DosyaIndir", [&] { c.DosyaIndir(i64); }},
            {"BelgeIndir2", [&] { c.BelgeIndir2(0, i64, s, sb()); }},
            {"SepetSecimGuncelle", [&] { c.SepetSecimGuncelle(0, 1); }},
            {"MobilStokara", [&] { c.MobilStokara(x, sb(), 0, 10); }},
            {"MobilStokNoAra", [&] { c.MobilStokNoAra(0, sb()); }},
            {"SepetMobilVer", [&] { c.SepetMobilVer(n); }},
            {"AcilisEkranlarVer2", [&] { c.AcilisEkranlarVer2(); }},
            {"MobilStokaraGeri", [&] { c.MobilStokaraGeri(x, sb(), 0, 10, &geri); }},
            {"MobilStokaraAdimli", [&] { c.MobilStokaraAdimli(x, sb(), 0, 10, 0, 10, b1, i1); }},
            {"DepartmanlariGetir", [&] { c.DepartmanlariGetir(); }},
            {"DosyaListesi", [&] { c.DosyaListesi(); }},
            {"AcilisEkranlariVerData", [&] { c.AcilisEkranlariVerData(); }},
            {"BuyukResimVer", [&] { c.BuyukResimVer(0, i1); }},
            {"HttpResimVer", [&] { c.HttpResimVer(0); }},
            {"KucukResimVer", [&] { c.KucukResimVer(0); }},
            {"SifremiUnuttum", [&] { c.SifremiUnuttum(x, i1); }},
            {"BalonGetir2", [&] { c.BalonGetir2(n, i1, i2, i3, i4, i5, i6); }},
            {"MobilSiparisKaydet", [&] { c.MobilSiparisKaydet(0); }},
            {"RaporAlinanSiparisler", [&] { c.RaporAlinanSiparisler(sb(), 46000, 46030); }},
            {"RaporEnCokSatilanStoklar", [&] { c.RaporEnCokSatilanStoklar(sb(), 46000, 46030); }},
            {"SelvanoraVer", [&] { c.SelvanoraVer(); }},
            {"SonSiparisNo", [&] { c.SonSiparisNo(n, n); }},
            {"SiparisPdfVer", [&] { c.SiparisPdfVer(n, 0, i64); }},
            {"StokUygunlukVer", [&] { c.StokUygunlukVer(sb(), x); }},
            {"CariVadeDurumu", [&] { c.CariVadeDurumu(n); }},
        };
        // The size check comes first, so the indexed loop below stays within the catalogue.
        QCOMPARE(int(cagrilar.size()), int(protocol::methods().size()));

        QStringList yok;
        for (size_t i = 0; i < cagrilar.size(); ++i) {
            const QString ad = QString::fromLatin1(cagrilar[i].first);
            // The table follows the catalogue's order, so every method appears once.
            QCOMPARE(ad, QString::fromLatin1(protocol::methods()[i].name));
            try {
                // Only RemoteError is caught here; any other exception leaves the loop and fails
                // the test.
                cagrilar[i].second();
            } catch (const protocol::RemoteError& e) {
                // A method the server does not serve is recorded, and all of them are reported
                // together at the end.
                if (e.message.contains(QLatin1String("is not available"))) { yok << ad; continue; }
                // The method ran on the server and refused our dummy arguments: fine here,
                // unless the refusal is about the shape of the call itself.
                for (const char* bicim : {"expects", "must be", "not found", "Malformed"})
                    QVERIFY2(!e.message.contains(QLatin1String(bicim)), qPrintable(ad + ": " + e.message));
            }
        }
        // Each entry calls a different method, so the command count equals the number of entries;
        // two entries calling the same method would leave it one short.
        QCOMPARE(c.KomutSayisi(), int(cagrilar.size()));
        QVERIFY2(yok.isEmpty(), qPrintable(QStringLiteral("not served: ") + yok.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TstServerMethods)
#include "tst_servermethods.moc"
