// The dealer's own data in and the orders out: the operator commands import and export-orders,
// read back through the client's own methods, on SQLite and (MIVO_AKTARIM_VT=pg) PostgreSQL.
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"
#include "server/servermethods.h"
#include "dealer/import/aktarim.h"
#include "dealer/store/arama.h"
#include "dealer/store/veritabani.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#ifdef MIVO_XLSXWRITER
#include <xlsxwriter.h>
#endif
#include <thread>

using namespace mivo;

namespace {

// Every client call in this file signs in as this account; its cariKod C001 must match the
// customer that initTestCase imports.
const mivotest::TestHesabi kMusteri{.bilgisayar = QStringLiteral("PC-AKTARIM"), .kullanici = QStringLiteral("USTA"),
                                    .sifre = QStringLiteral("4711"), .tip = 3, .cariKod = QStringLiteral("C001")};

// Output of one operator command: rc is the exit code, or -1 when the process did not end
// normally; cikti is its standard output, hata its standard error.
struct Sonuc {
    int rc = -1;
    QString cikti, hata;
};

// The import's first reader, over the whole text decoded: the reference the byte reader is checked
// against (same records, same headers, same message for an open quote).
bool csvCoz(const QString& metin, dealer::DosyaTablosu& t, QString& hata)
{
    // The table is reset so a reused one starts empty; the separator is taken from the decoded
    // text, e.g. ';', ',' or tab.
    t = {};
    t.ayirici = dealer::ayiriciBul(metin);
    const QChar ay = t.ayirici;
    // satir counts physical lines, including those inside quoted fields; basSatir is the line
    // where the current record began, used for row numbers and for the open-quote message.
    int satir = 1, basSatir = 1;
    QStringList alanlar;
    QString alan;
    // tirnak means inside a quoted field, tirnakliydi that the current field was quoted (so its
    // spaces stay), bos that the record holds nothing but whitespace so far.
    bool tirnak = false, tirnakliydi = false, bos = true;
    auto alanBitir = [&] {
        // Unquoted fields are trimmed and quoted ones kept as written: `  B2 ` gives "B2", while
        // `"x ""y"" "` gives `x "y" ` with its trailing space.
        alanlar << (tirnakliydi ? alan : alan.trimmed());
        alan.clear();
        tirnakliydi = false;
    };
    auto kayitBitir = [&] {
        alanBitir();
        // A record that is a single empty unquoted field (a blank or whitespace-only line) is
        // dropped; the first record kept becomes the header, every later one a row.
        if (!(bos && alanlar.size() == 1 && alanlar[0].isEmpty())) {
            if (t.basliklar.isEmpty()) t.basliklar = alanlar;
            else
                t.satirlar.push_back({basSatir, alanlar});
        }
        alanlar.clear();
        bos = true;
    };
    const int n = int(metin.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = metin[i];
        if (tirnak) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes adds one quote and skips the second; a single one
                // closes the field.
                if (i + 1 < n && metin[i + 1] == QLatin1Char('"')) { alan += c; ++i; }
                else tirnak = false;
            } else {
                // Line breaks inside a quoted field still advance satir, so the records after it
                // keep their physical line numbers.
                if (c == QLatin1Char('\n')) ++satir;
                alan += c;
            }
            continue;
        }
        // A quote opens a quoted field only while the field so far is blank, which also throws
        // away spaces before it; in `K"1` the quote stays as text.
        if (c == QLatin1Char('"') && alan.trimmed().isEmpty()) {
            alan.clear();
            tirnak = tirnakliydi = true;
            bos = false;
        } else if (c == ay) {
            alanBitir();
            bos = false;
        } else if (c == QLatin1Char('\r')) {
            // Carriage returns are dropped outside quotes, so CRLF and LF files give the same
            // records.
            continue;
        } else if (c == QLatin1Char('\n')) {
            kayitBitir();
            ++satir;
            // The next record starts on the line after this newline.
            basSatir = satir;
        } else {
            alan += c;
            if (!c.isSpace()) bos = false;
        }
    }
    // An unclosed quote is reported by the line its record began on: "kod;adi\nK1;\"never
    // closed\n" gives satır 2.
    if (tirnak) {
        hata = QStringLiteral("satır %1: burada açılan tırnak hiç kapanmıyor").arg(basSatir);
        return false;
    }
    kayitBitir();
    // Header names are trimmed even when quoted, unlike the fields of data rows.
    for (QString& b : t.basliklar) b = b.trimmed();
    return true;
}

} // namespace

// QtTest runs the private slots in declaration order on one server and database, and later slots
// rely on earlier ones: Q-1 comes from tuhafDosyalar, FR-100 and FR-200 from kismiDosyaVeArama,
// the order that ekstreVeSiparisDurumlari reads from siparislerDisari.
class TstAktarim : public QObject {
    Q_OBJECT
    std::unique_ptr<mivotest::TestSunucu> s_;
    // All test files are written here; a name used twice, such as uzun.csv or ikinci.csv, is
    // overwritten.
    QTemporaryDir dir_;
    // The identity from initTestCase's KimlikKur; every client call passes a copy of it, and
    // CARINO and Sirano are read from it.
    TSonucBilgisi kayit_;

    // Runs the server program as an operator command, always adding --database so that it acts on
    // the very database the running server uses; waits up to ten minutes.
    Sonuc komut(QStringList a)
    {
        QProcess p;
        a << QStringLiteral("--database") << s_->veritabani();
        p.start(mivotest::TestSunucu::sunucuYolu(), a);
        p.waitForFinished(600000);
        // A crash or a timeout yields rc -1, so a check for 0 or 1 fails with whatever output was
        // captured.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString dosya(const QString& ad, const QByteArray& icerik)
    {
        const QString yol = dir_.filePath(ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(icerik);
        return yol;
    }

    // Writes icerik under ad and runs "import <tur> <path>" with any extra options, e.g.
    // --dry-run.
    Sonuc aktar(const char* tur, const QString& ad, const QByteArray& icerik, QStringList ek = {})
    {
        return komut(QStringList{QStringLiteral("import"), QLatin1String(tur), dosya(ad, icerik)} + ek);
    }

    // The problem lines of a failed import, without the file name in front.
    static QStringList sorunlar(const QString& hata)
    {
        // Lines holding ": satır " keep everything after their first ": ", and lines already
        // starting "satır " are kept; summary and other lines are dropped. "dosya.csv: satır 3,
        // kolon kod: anahtar boş" becomes "satır 3, kolon kod: anahtar boş".
        QStringList r;
        for (const QString& l : hata.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (l.contains(QStringLiteral(": satır "))) r << l.section(QLatin1String(": "), 1);
            else if (l.startsWith(QStringLiteral("satır "))) r << l;
        return r;
    }

    // The client's stock search as the customer's session asks it.
    std::unique_ptr<protocol::RowSet> ara(const QString& metin)
    {
        // Each search opens a fresh session; a failed sign-in returns an empty pointer, which
        // makes the callers' QVERIFY(t && …) fail.
        TSQLConnection c;
        if (!mivotest::OturumAc(c, *s_, kMusteri)) return {};
        TServerMethods1Client p(&c);
        protocol::RowSet* t = p.StokAraMivo(metin, SbKopya(kayit_));
        // The answer is copied into an owned RowSet; a null answer becomes nullptr.
        return t ? std::make_unique<protocol::RowSet>(*t) : nullptr;
    }
    static QVariant hucre(const protocol::RowSet& t, int satir, const char* sutun)
    {
        // Looks the column up by name in the answer's own column list, so the checks hold whatever
        // order the server returns the columns in.
        return t.rows[satir][t.columnIndex(QString::fromLatin1(sutun))];
    }

    // The customer orders FR-100 with a note, through the client's own calls.
    bool siparisVer(double miktar, const QString& not_)
    {
        // Signs in, finds FR-100's stock number by search, adds it to the basket and saves the
        // order; anything but exactly one search row gives false.
        TSQLConnection c;
        if (!mivotest::OturumAc(c, *s_, kMusteri)) return false;
        TServerMethods1Client p(&c);
        auto t = ara(QStringLiteral("FR-100"));
        if (!t || t->rows.size() != 1) return false;
        const int carino = int(kayit_.CARINO());
        // With miktar 2 the export in siparislerDisari shows tutar 2970: 2 × 1650 = 3300, less the
        // 10 percent in indirim1.
        return p.SepetEkle(SbKopya(kayit_), carino, hucre(*t, 0, "STOK_STOKNO").toInt(), QStringLiteral("FR-100"),
                           QStringLiteral("FREN DİSKİ ÖN"), miktar, 20, 1650, 10, int(kayit_.Sirano()), 0) > 0
               && p.SiparisKaydet(SbKopya(kayit_), carino, 1, 1, not_, int(kayit_.Sirano()), 1);
    }

    // Eight clients searching metin from before an import of yol until just after it: each answer counted as
    // old (no rows), new (beklenen rows), half (anything else) or an error.
    struct AramaSayimi {
        // aktarim is the import command's result; the four counts are summed over all eight
        // clients.
        Sonuc aktarim;
        int hata = 0, yarim = 0, eski = 0, yeni = 0;
    };
    AramaSayimi aktarirkenAra(const QString& yol, const QString& metin, qsizetype beklenen)
    {
        // bitti is set when the import command returns; hazir counts clients that already have one
        // answer.
        std::atomic<bool> bitti{false};
        std::atomic<int> hata{0}, yarim{0}, eski{0}, yeni{0}, hazir{0};
        std::vector<std::thread> istemciler;
        for (int k = 0; k < 8; ++k)
            istemciler.emplace_back([&] {
                TSQLConnection c;
                if (!mivotest::OturumAc(c, *s_, kMusteri)) { ++hata; return; }
                TServerMethods1Client p(&c);
                // After a client sees bitti it makes two more searches (sonra reaches 2), so its
                // last answers come after the import; 5000 searches is the cap otherwise.
                for (int n = 0, sonra = 0; n < 5000 && sonra < 2; ++n) {
                    if (bitti) ++sonra;
                    // n == 1 is reached only after the first search has returned, so the import
                    // waits until every client has at least one answer from before it.
                    if (n == 1) ++hazir;
                    try {
                        protocol::RowSet* t = p.StokAraMivo(metin, SbKopya(kayit_));
                        // A null answer is an error, no rows the old state, exactly beklenen rows
                        // the new state, and any other count a half-finished import seen from
                        // outside.
                        if (!t) ++hata;
                        else if (t->rows.isEmpty()) ++eski;
                        else if (t->rows.size() == beklenen) ++yeni;
                        else ++yarim;
                    } catch (...) {
                        ++hata;
                    }
                }
            });
        AramaSayimi a;
        // If the eight clients are not all ready within 30 s the import is never run and aktarim
        // keeps rc -1, which fails the caller's rc check.
        if (QTest::qWaitFor([&] { return hazir.load() == 8; }, 30000))
            a.aktarim = komut({QStringLiteral("import"), QStringLiteral("stocks"), yol});
        // Set even when the import did not run, so every client leaves its loop and the joins
        // below return.
        bitti = true;
        for (auto& t : istemciler) t.join();
        a.hata = hata;
        a.yarim = yarim;
        a.eski = eski;
        a.yeni = yeni;
        return a;
    }

private slots:
    void initTestCase()
    {
        // The database kind is chosen by MIVO_AKTARIM_VT; no server skips initTestCase and with it
        // every test in the class.
        s_ = mivotest::secilenSunucu("MIVO_AKTARIM_VT", QStringLiteral("mivo_a"));
        if (!s_) QSKIP("MIVO_TEST_PG is not set");
        // A fresh database, no demo data: the dealer's representative and customer first.
        Sonuc r = aktar("reps", QStringLiteral("reps.csv"), "kod;adi;telefon;mail\nS01;Kemal Aydın;0532 411 20 10;kemal@bayi.com.tr\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        r = aktar("customers", QStringLiteral("cari.csv"),
                  "kod;adi;yetkili;il;ilce;indirim;vade;satici\nC001;ÖZ OTO YEDEK PARÇA LTD. ŞTİ.;Ali Kaya;ANKARA;OSTİM;10;30;S01\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        // The account is stored before the server starts; KimlikKur then fills kayit_, and a
        // CARINO above 0 shows it is tied to customer C001.
        QVERIFY(mivotest::HesapKaydet(*s_, kMusteri));
        QVERIFY(s_->basla());
        TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        QVERIFY(mivotest::KimlikKur(c, kMusteri.bilgisayar, kMusteri.sifre, &kayit_));
        QVERIFY(kayit_.CARINO() > 0);
    }

    void cleanupTestCase()
    {
        // s_ is null when initTestCase skipped.
        if (s_) s_->durdur();
    }

    // Files as accounting programs write them, and the exact problems of the broken ones.
    void tuhafDosyalar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("ozet");          // part of the summary line when it succeeds
        QTest::addColumn<QStringList>("beklenen");  // the problems when it fails, in order

        // The UTF-8 mark is removed before the header is read, and header names match whatever
        // their case: KOD and Adi.
        QTest::newRow("utf8 with mark, ';'") << "reps" << QByteArray("\xEF\xBB\xBFKOD;Adi\nS02;Ayşe Şahin\n") << 0
                                              << "yeni 1" << QStringList();
        // A single-byte, non-UTF-8 file with tab separators; the columns are found by name, in any
        // order and case.
        QTest::newRow("Windows Turkish, tab, header in another order")
            << "customers" << QByteArray("SATICI\tAdI\tkod\nS01\tDO\xD0" "AN \xDD\xDE" "LET\xDD\xDE\xDDM\tC002\n") << 0 << "yeni 1"
            << QStringList();
        // A quoted field holding the separator and doubled quotes; "1.234,56", "99.5" and "10,0"
        // are all numbers, and tuhafDosyalarOkunur later reads 1234.56, 99.5 and 10.
        QTest::newRow("',', quotes, Turkish and plain numbers")
            << "stocks" << QByteArray("kod,adi,listefiyati,kdv\nQ-1,\"BALATA, ÖN \"\"X\"\"\",\"1.234,56\",20\nQ-2,DİSK,99.5,\"10,0\"\n")
            << 0 << "yeni 2" << QStringList();
        // The faks column is not used and raises no problem.
        QTest::newRow("extra column left aside") << "reps" << QByteArray("kod;adi;faks\nS03;Murat;0212\n") << 0 << "yeni 1"
                                                 << QStringList();
        // The same row a second time is counted as unchanged ("aynı 1"), not as new.
        QTest::newRow("same file again") << "reps" << QByteArray("kod;adi;faks\nS03;Murat;0212\n") << 0 << "aynı 1"
                                         << QStringList();
        QTest::newRow("every problem listed")
            << "stocks"
            << QByteArray("kod;adi;listefiyati;durum\nZ-1;A;12,3x;1\n;B;1;1\nZ-1;C;1;1\nZ-4;D;1.5;7\nZ-5;;2;1\n") << 1 << ""
            << QStringList{QStringLiteral("satır 2, kolon listefiyati: \"12,3x\" bir sayı değil"),
                           QStringLiteral("satır 3, kolon kod: anahtar boş"),
                           QStringLiteral("satır 4, kolon kod: \"Z-1\" 2. satırda zaten var"),
                           QStringLiteral("satır 5, kolon durum: \"7\" 0 ile 5 arasında bir tam sayı değil"),
                           QStringLiteral("satır 6, kolon adi: yeni stok (\"Z-5\") için ad gerekir")};
        QTest::newRow("unknown representative")
            << "customers" << QByteArray("kod;adi;satici\nC003;X;S01\nC004;Y;S99\n") << 1 << ""
            << QStringList{QStringLiteral("satır 3, kolon satici: \"S99\" kodlu temsilci yok")};
        // A missing key column is a header problem, reported on satır 1.
        QTest::newRow("no key column") << "stocks" << QByteArray("adi;listefiyati\nA;1\n") << 1 << ""
                                       << QStringList{QStringLiteral("satır 1, kolon kod: anahtar kolon başlıkta yok")};
        // A UTF-8 mark followed by blank lines leaves no header at all.
        QTest::newRow("empty file") << "reps" << QByteArray("\xEF\xBB\xBF\n\n") << 1 << ""
                                    << QStringList{QStringLiteral("satır 1: dosya boş; kolonlarını adlandıran bir başlık satırı gerekir")};
        QTest::newRow("quote never closed") << "reps" << QByteArray("kod;adi\nS09;\"Ali\nS10;Veli\n") << 1 << ""
                                            << QStringList{QStringLiteral("satır 2: burada açılan tırnak hiç kapanmıyor")};
        // UTF-8 names with one written in Windows-1254: not read whole as Windows-1254, refused where it breaks.
        QTest::newRow("mixed encodings")
            << "customers" << QByteArray("kod;adi;il\nC101;ÇAĞDAŞ OTO;ANKARA\nC102;DO\xD0" "AN OTO;İZMİR\n") << 1 << ""
            << QStringList{QStringLiteral("satır 3, kolon adi: UTF-8 olmayan bayt (0xd0), oysa dosya UTF-8 yazılmış; karışık kodlanmış "
                                          "dosya okunmadı. Dosyayı tek kodlamayla (UTF-8) yeniden kaydedin.")};
        // A stored row's required field left empty is refused like a new row's (the column may be left out, not the value).
        QTest::newRow("empty name of a stored customer")
            << "customers" << QByteArray("kod;adi;il\nC001;;ANKARA\n") << 1 << ""
            << QStringList{QStringLiteral("satır 2, kolon adi: cari (\"C001\") için ad boş olamaz")};
        // Limits of 1000 characters for adi and 100 for kod: 1001 A's and 101 K's are refused,
        // while UZUN-3 with exactly 1000 A's raises no problem.
        QTest::newRow("texts longer than the client carries")
            << "stocks" << QByteArray("kod;adi\nUZUN-1;" + QByteArray(1001, 'A') + "\n" + QByteArray(101, 'K') + ";KISA\nUZUN-3;" + QByteArray(1000, 'A') + "\n")
            << 1 << ""
            << QStringList{QStringLiteral("satır 2, kolon adi: 1000 karakterden uzun olamaz (1001 karakter)"),
                           QStringLiteral("satır 3, kolon kod: 100 karakterden uzun olamaz (101 karakter)")};
        QTest::newRow("more fields than the header") << "reps" << QByteArray("kod;adi\nS11;Ali;fazla\n") << 1 << ""
                                                     << QStringList{QStringLiteral("satır 2: başlığın adlandırdığından fazla alan var")};
    }
    // Every row is written to the same dosya.csv; a success is checked by part of its summary, a
    // failure by the exact, ordered list of problem lines.
    void tuhafDosyalar()
    {
        QFETCH(QString, tur);
        QFETCH(QByteArray, icerik);
        QFETCH(int, rc);
        QFETCH(QString, ozet);
        QFETCH(QStringList, beklenen);
        const Sonuc r = aktar(qPrintable(tur), QStringLiteral("dosya.csv"), icerik);
        QVERIFY2(r.rc == rc, qPrintable(r.cikti + r.hata));
        if (rc == 0) QVERIFY2(r.cikti.contains(ozet), qPrintable(r.cikti));
        else QCOMPARE(sorunlar(r.hata), beklenen);
    }

    // The dry run shows a changed name's old and new text; nothing is written.
    void denemeDegisenAdlariGosterir()
    {
        // Customer C001 still carries the name imported in initTestCase, which the dry run shows
        // as the old text.
        const Sonuc r = aktar("customers", QStringLiteral("ad.csv"), "kod;adi\nC001;ÖZ OTO A.Ş.\n", {QStringLiteral("--dry-run")});
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        QVERIFY2(r.cikti.contains(QStringLiteral("satır 2, C001: ad \"ÖZ OTO YEDEK PARÇA LTD. ŞTİ.\" → \"ÖZ OTO A.Ş.\"")), qPrintable(r.cikti));
        QVERIFY2(r.cikti.contains(QStringLiteral("(deneme, hiçbir şey değişmedi)")), qPrintable(r.cikti));
    }

    // What the odd files put in is what the client reads.
    void tuhafDosyalarOkunur()
    {
        // Reads rows put in by the "',', quotes…" row of tuhafDosyalar, so it must run after it.
        auto t = ara(QStringLiteral("Q-1"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "ADI").toString(), QStringLiteral("BALATA, ÖN \"X\""));
        QCOMPARE(hucre(*t, 0, "KDV").toDouble(), 20.0);
        QCOMPARE(hucre(*t, 0, "FIYAT").toDouble(), 1234.56);
        t = ara(QStringLiteral("Q-2"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "FIYAT").toDouble(), 99.5);
        QCOMPARE(hucre(*t, 0, "KDV").toDouble(), 10.0);
    }

    // A bad row near the end of a long file: nothing of the file goes in.
    void satir57HicbirSeyDegistirmez()
    {
        // The two files differ only in row 57's kdv, "yirmi" against "20".
        QByteArray iyi = "kod;adi;listefiyati;kdv\n", kotu = iyi;
        for (int i = 2; i <= 60; ++i) {
            iyi += QStringLiteral("L-%1;PARÇA %1;%1,50;20\n").arg(i).toUtf8();
            kotu += QStringLiteral("L-%1;PARÇA %1;%1,50;%2\n").arg(i).arg(i == 57 ? QStringLiteral("yirmi") : QStringLiteral("20")).toUtf8();
        }
        Sonuc r = aktar("stocks", QStringLiteral("uzun.csv"), kotu);
        QCOMPARE(r.rc, 1);
        QCOMPARE(sorunlar(r.hata), QStringList{QStringLiteral("satır 57, kolon kdv: \"yirmi\" bir sayı değil")});
        // L-2, far before the bad row, is absent: the refused file left nothing behind.
        auto t = ara(QStringLiteral("L-2"));
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 0);
        // The good file's dry run still counts all 59 rows (2 to 60) as new, which confirms the
        // failed run stored none of them.
        r = aktar("stocks", QStringLiteral("uzun.csv"), iyi, {QStringLiteral("--dry-run")});
        QCOMPARE(r.rc, 0);
        QVERIFY2(r.cikti.contains(QStringLiteral("yeni 59, değişen 0, aynı 0")), qPrintable(r.cikti));
    }

    // A price list changes prices and nothing else; the search finds new and renamed stocks at once.
    void kismiDosyaVeArama()
    {
        Sonuc r = aktar("stocks", QStringLiteral("tam.csv"),
                        "kod;adi;marka;oem1;listefiyati;kalan;durum\nFR-100;FREN DİSKİ ÖN;BREMBO;0986.479.R32;1500;7;1\n"
                        "FR-200;FREN BALATASI ARKA;TRW;GDB1550;800;3;1\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        // FR-100's price moves from 1500 to 1650 while FR-200's 800 is unchanged, giving değişen 1
        // and aynı 1; adi and marka are not in the file and stay as they were.
        r = aktar("stocks", QStringLiteral("fiyat.csv"), "kod;listefiyati\nFR-100;1.650,00\nFR-200;800\n");
        QVERIFY2(r.cikti.contains(QStringLiteral("yeni 0, değişen 1, aynı 1")), qPrintable(r.cikti + r.hata));
        auto t = ara(QStringLiteral("FR-100"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "FIYAT").toDouble(), 1650.0);
        QCOMPARE(hucre(*t, 0, "ADI").toString(), QStringLiteral("FREN DİSKİ ÖN"));
        QCOMPARE(hucre(*t, 0, "MARKA").toString(), QStringLiteral("BREMBO"));
        // Found by its OEM number written without separators, by a word of its name, and by the quick order.
        t = ara(QStringLiteral("0986479R32"));
        QVERIFY(t && t->rows.size() == 1);
        // Renaming FR-200 must change what the search finds at once: the new word is found and the
        // old phrase no longer is.
        r = aktar("stocks", QStringLiteral("ad.csv"), "kod;adi\nFR-200;KAMPANA ARKA\n");
        QCOMPARE(r.rc, 0);
        t = ara(QStringLiteral("KAMPANA"));
        QVERIFY(t && t->rows.size() == 1);
        t = ara(QStringLiteral("BALATASI ARKA"));
        QVERIFY(t && t->rows.isEmpty());
        TSQLConnection c;
        QVERIFY(mivotest::OturumAc(c, *s_, kMusteri));
        TServerMethods1Client p(&c);
        // Quick order takes one code per line; GDB1550 is matched through FR-200's oem1 and shows
        // its new name, FR-100 is matched by its code.
        protocol::RowSet* h = p.HizliEslestir(SbKopya(kayit_), QStringLiteral("GDB1550\nFR-100"));
        QVERIFY(h);
        QCOMPARE(h->rows.size(), 2);
        QCOMPARE(h->rows[0][h->columnIndex(u"ADI")].toString(), QStringLiteral("KAMPANA ARKA"));
        QCOMPARE(h->rows[1][h->columnIndex(u"ESLESME")].toString(), QStringLiteral("Kod"));
    }

    // A full stock list marks the stocks it no longer names as none to be had.
    void eksikleriPasifYap()
    {
        // FR-200 is not in the file, so --passive-missing would mark it, and the summary names a
        // passive count; --dry-run keeps that from being written.
        const Sonuc r = aktar("stocks", QStringLiteral("hepsi.csv"), "kod;adi\nFR-100;FREN DİSKİ ÖN\n",
                              {QStringLiteral("--passive-missing"), QStringLiteral("--dry-run")});
        QVERIFY2(r.rc == 0 && r.cikti.contains(QLatin1String(", pasif ")), qPrintable(r.cikti + r.hata));
        auto t = ara(QStringLiteral("FR-200"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "DURUM").toInt(), 1);   // a dry run changes nothing
    }

    // Accounts without SQL: no customer from a mistyped code; a registration request approved into an
    // account that logs in with the password the request carried; an account stopped and listed.
    void hesaplar()
    {
        // "C0O1" has a letter O where C001 has a zero, so no customer matches it.
        Sonuc r = komut({QStringLiteral("register-account"), QStringLiteral("--computer"), QStringLiteral("PC-YANLIS"),
                         QStringLiteral("--user"), QStringLiteral("X"), QStringLiteral("--password"), QStringLiteral("1"),
                         QStringLiteral("--type"), QStringLiteral("3"), QStringLiteral("--customer-code"), QStringLiteral("C0O1")});
        QVERIFY(r.rc != 0);
        QVERIFY2(r.hata.contains(QLatin1String("no customer with code C0O1")), qPrintable(r.hata));
        // The dry run still counts C0O1 as new, so the refused account command did not create the
        // customer.
        r = aktar("customers", QStringLiteral("c.csv"), "kod;adi\nC0O1;YENİ\n", {QStringLiteral("--dry-run")});
        QVERIFY2(r.cikti.contains(QLatin1String("yeni 1")), qPrintable(r.cikti));   // it was not made

        const QString pc = QStringLiteral("PC-ISTEK"), sifre = QStringLiteral("Çok.Gizli-7");
        {
            TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s_->port());
            TServerMethods1Client p(&c);
            const QString x = QStringLiteral("x");
            // A registration request is sent over a connection that has not signed in; it carries
            // user USTA2 and the password the approved account must accept.
            QVERIFY(p.MailGonserCari(pc, QStringLiteral("B2B Yeni Kullanıcı İstek"), QStringLiteral("ÖZ OTO"), x, x, x, x, x, x, x, x, x,
                                     QStringLiteral("USTA2"), sifre, x, x) > 0);
        }
        const QString liste = komut({QStringLiteral("list-outbox")}).cikti;
        // The request is found in the outbox listing by "idsi: PC-ISTEK"; its id is the first line
        // after the last "\nid: " before that point.
        const qsizetype at = liste.indexOf(QStringLiteral("idsi: ") + pc);
        QVERIFY(at > 0);
        const QString no = liste.left(at).section(QStringLiteral("\nid: "), -1).section(QLatin1Char('\n'), 0, 0);
        r = komut({QStringLiteral("approve-request"), no, QStringLiteral("--customer-code"), QStringLiteral("C001")});
        QVERIFY2(r.rc == 0, qPrintable(no + r.hata));
        TSQLConnection c;
        c.HostName = QStringLiteral("127.0.0.1");
        c.Port = QString::number(s_->port());
        TSonucBilgisi k;
        QVERIFY(mivotest::KimlikKur(c, pc, sifre, &k));
        QCOMPARE(k.CARINO(), kayit_.CARINO());
        // The same request cannot be approved a second time.
        QCOMPARE(komut({QStringLiteral("approve-request"), no, QStringLiteral("--customer-code"), QStringLiteral("C001")}).rc, 1);

        QCOMPARE(komut({QStringLiteral("set-active"), QStringLiteral("--computer"), pc, QStringLiteral("0")}).rc, 0);
        // set-active on an unknown computer fails with rc 1.
        QCOMPARE(komut({QStringLiteral("set-active"), QStringLiteral("--computer"), QStringLiteral("PC-YOK"), QStringLiteral("0")}).rc, 1);
        const QString hesaplar = komut({QStringLiteral("list-accounts")}).cikti;
        // Listing lines are tab-separated; the fourth field turned 0 for the account stopped above
        // and stays 1 for kMusteri.
        QVERIFY2(hesaplar.contains(pc + QStringLiteral("\tUSTA2\t3\t0\tC001\t")), qPrintable(hesaplar));
        QVERIFY2(hesaplar.contains(kMusteri.bilgisayar + QStringLiteral("\tUSTA\t3\t1\tC001\t")), qPrintable(hesaplar));
    }

    // The customer orders an imported stock; export-orders --new writes the order once, the next run
    // only the header; the other forms carry the same order.
    void siparislerDisari()
    {
        // The note holds the CSV separator and quotes, so the export has to quote it.
        QVERIFY(siparisVer(2, QStringLiteral("Akşama; \"acil\"")));

        const QString csv = dir_.filePath(QStringLiteral("siparis.csv"));
        Sonuc r = komut({QStringLiteral("export-orders"), QStringLiteral("--new"), QStringLiteral("--out"), csv});
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ham = f.readAll();
        QVERIFY(ham.startsWith("\xEF\xBB\xBF"));   // Excel reads it as UTF-8
        // The file begins with the 3-byte UTF-8 mark and ends lines with CRLF; the header and one
        // order line are expected.
        const QStringList satirlar = QString::fromUtf8(ham.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0], QStringLiteral("siparis;tarih;saat;cari;cariadi;veren;teslim;kargocinsi;kargofirma;not;stok;"
                                             "stokadi;miktar;birimfiyat;indirim1;indirim2;indirim3;kdv;tutar"));
        const QStringList a = satirlar[1].split(QLatin1Char(';'));
        QCOMPARE(a[3], QStringLiteral("C001"));
        QCOMPARE(a[4], QStringLiteral("ÖZ OTO YEDEK PARÇA LTD. ŞTİ."));
        // A plain split on ';' cuts the quoted note in two, so a[9] is its first part with the
        // opening quote; the last nine columns are therefore counted from the end.
        QCOMPARE(a[9], QStringLiteral("\"Akşama"));   // the note is quoted: it holds the separator
        // tutar 2970 is 2 × 1650 less 10 percent.
        QCOMPARE(a.mid(a.size() - 9), (QStringList{QStringLiteral("FR-100"), QStringLiteral("FREN DİSKİ ÖN"), QStringLiteral("2"),
                                                    QStringLiteral("1650"), QStringLiteral("10"), QStringLiteral("0"),
                                                    QStringLiteral("0"), QStringLiteral("18"), QStringLiteral("2970")}));
        // With no --out the CSV goes to standard output; the order was already exported with
        // --new, so only the header remains.
        r = komut({QStringLiteral("export-orders"), QStringLiteral("--new")});
        QCOMPARE(r.rc, 0);
        QCOMPARE(r.cikti.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 1);

        // Without --new the JSON export carries the order again, its note stored as plain text
        // with no CSV quoting.
        r = komut({QStringLiteral("export-orders"), QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(r.rc, 0);
        const QJsonArray j = QJsonDocument::fromJson(r.cikti.toUtf8()).array();
        QCOMPARE(j.size(), 1);
        QCOMPARE(j[0][QStringLiteral("not")].toString(), QStringLiteral("Akşama; \"acil\""));
        QCOMPARE(j[0][QStringLiteral("satirlar")][0][QStringLiteral("tutar")].toDouble(), 2970.0);
        const QString xlsx = dir_.filePath(QStringLiteral("siparis.xlsx"));
        r = komut({QStringLiteral("export-orders"), QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--out"), xlsx});
        QCOMPARE(r.rc, 0);
        QFile x(xlsx);
        // An .xlsx is a zip archive, so it must start with the zip local header "PK\x03\x04".
        QVERIFY(x.open(QIODevice::ReadOnly) && x.read(4) == QByteArray("PK\x03\x04"));
    }

    // The dealer's statement and his progress on the order, read through the client's own methods:
    // the statement lines, a partly prepared order's open balance, then the order shipped.
    void ekstreVeSiparisDurumlari()
    {
        // Dates come in both "15.01.2026" and "2026-01-20" form; the unknown customer C999 and the
        // day 32 each fail, so the whole file is refused and the second run repeats only the good
        // rows.
        Sonuc r = aktar("movements", QStringLiteral("hareket.csv"),
                        "cari;tarih;turadi;evrakno;borc;alacak;vade;aciklama\n"
                        "C001;15.01.2026;Satış Faturası;F-001;\"1.180,00\";0;30;Ocak faturası\n"
                        "C001;2026-01-20;Tahsilat;T-001;0;500;0;Nakit\n"
                        "C999;2026-01-20;Tahsilat;T-002;0;500;0;x\n"
                        "C001;32.01.2026;Virman;V-1;0;0;0;\n");
        QCOMPARE(r.rc, 1);
        QCOMPARE(sorunlar(r.hata), (QStringList{QStringLiteral("satır 4, kolon cari: \"C999\" kodlu cari yok"),
                                                QStringLiteral("satır 5, kolon tarih: \"32.01.2026\" bir tarih değil (31.12.2025 ya da 2025-12-31)")}));
        r = aktar("movements", QStringLiteral("hareket.csv"),
                  "cari;tarih;turadi;evrakno;borc;alacak;vade;aciklama\n"
                  "C001;15.01.2026;Satış Faturası;F-001;\"1.180,00\";0;30;Ocak faturası\nC001;2026-01-20;Tahsilat;T-001;0;500;0;Nakit\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        // Lines of invoice F-001 name FR-100 by its code.
        r = aktar("invoice-lines", QStringLiteral("fatura.csv"), "evrakno;stok;miktar;birimfiyat;indirim1;kdv\nF-001;FR-100;2;500;0;18\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        TSQLConnection c;
        QVERIFY(mivotest::OturumAc(c, *s_, kMusteri));
        TServerMethods1Client p(&c);
        const int carino = int(kayit_.CARINO());
        // Dates are passed as whole days since 1899-12-30; the range covers January 2026.
        protocol::RowSet* e = p.CariEkstreVer2(carino, QDate(1899, 12, 30).daysTo(QDate(2026, 1, 1)), QDate(1899, 12, 30).daysTo(QDate(2026, 1, 31)));
        QVERIFY(e);
        QCOMPARE(e->rows.size(), 2);
        QCOMPARE(e->rows[0][e->columnIndex(u"EVRAK")].toString(), QStringLiteral("F-001"));
        QCOMPARE(e->rows[0][e->columnIndex(u"BORC")].toDouble(), 1180.0);
        // The running balance after the second line is 1180 − 500 = 680.
        QCOMPARE(e->rows[1][e->columnIndex(u"BAKIYE")].toDouble(), 680.0);

        protocol::RowSet* o = p.OncekiSiparisler2(carino);
        // The order placed in siparislerDisari is the customer's only one at this point.
        QVERIFY(o && o->rows.size() == 1);
        const QString no = o->rows[0][o->columnIndex(u"IDNO")].toString();
        // Three bad rows: a state name that does not exist, an order number that does not exist,
        // and a stock that is not in the order.
        r = aktar("order-states", QStringLiteral("durum.csv"), QStringLiteral("siparis;durum;stok;teslim\n%1;Yolda;;\n999;Hazırlandı;;\n%1;;FR-999;1\n").arg(no).toUtf8());
        QCOMPARE(r.rc, 1);
        QCOMPARE(sorunlar(r.hata), (QStringList{QStringLiteral("satır 2, kolon durum: \"Yolda\" bir sipariş durumu değil"),
                                                QStringLiteral("satır 3, kolon siparis: 999 numaralı sipariş yok"),
                                                QStringLiteral("satır 4, kolon stok: %1 numaralı siparişte \"FR-999\" stoklu satır yok").arg(no)}));
        // The state is matched without regard to case and the delivered amount is read as a
        // Turkish decimal: "1,5" becomes 1.5.
        r = aktar("order-states", QStringLiteral("durum.csv"), QStringLiteral("siparis;durum;stok;teslim\n%1;parçalı hazırlandı;FR-100;1,5\n").arg(no).toUtf8());
        QVERIFY2(r.rc == 0 && r.cikti.contains(QStringLiteral("değişen 1")), qPrintable(r.cikti + r.hata));
        o = p.OncekiSiparisler2(carino);
        QCOMPARE(o->rows[0][o->columnIndex(u"DURUM")].toString(), QStringLiteral("Parçalı Hazırlandı"));
        protocol::RowSet* b = p.BakiyelerVer(carino);
        QVERIFY(b && b->rows.size() == 1);
        // Of the 2 ordered, 1.5 are now delivered, and the order's open balance line shows it.
        QCOMPARE(b->rows[0][b->columnIndex(u"TESLIMEDILEN")].toDouble(), 1.5);
        r = aktar("order-states", QStringLiteral("sevk.csv"), QStringLiteral("siparis;durum\n%1;Sevk Edildi\n").arg(no).toUtf8());
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        o = p.OncekiSiparisler2(carino);
        QCOMPARE(o->rows[0][o->columnIndex(u"DURUM")].toString(), QStringLiteral("Sevk Edildi"));
        b = p.BakiyelerVer(carino);
        QVERIFY(b);
        QCOMPARE(b->rows.size(), 0);   // shipped in full: nothing open
    }

    // The dealer's delivery kinds and carriers replace a fresh database's defaults, except what an order uses.
    void teslimVeKargo()
    {
        // Each file replaces the fresh database's defaults, but Depodan Teslim and Alıcı Ödemeli
        // remain, as the comparisons below require.
        Sonuc r = aktar("delivery-kinds", QStringLiteral("teslim.csv"), "adi;sira\nServis Aracı ile;1\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        r = aktar("carriers", QStringLiteral("kargo.csv"), "kargocinsi;adi;uyari;sira\nAnlaşmalı Ambar;Öz Nakliyat;Salı ve Cuma;1\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        TSQLConnection c;
        QVERIFY(mivotest::OturumAc(c, *s_, kMusteri));
        TServerMethods1Client p(&c);
        protocol::RowSet* t = p.TeslimVer();
        QVERIFY(t);
        // The name is taken from column 1 when the answer has more than one column, otherwise from
        // column 0.
        const int ad = t->columns.size() > 1 ? 1 : 0;
        QStringList teslim;
        for (const auto& satir : t->rows) teslim << satir[ad].toString();
        // Sorted so the comparison does not depend on the order the server returns.
        teslim.sort();
        QCOMPARE(teslim, (QStringList{QStringLiteral("Depodan Teslim"), QStringLiteral("Servis Aracı ile")}));
        t = p.KargoVer();
        QVERIFY(t);
        QStringList kargo;
        for (const auto& satir : t->rows) kargo << satir[t->columns.size() > 1 ? 1 : 0].toString();
        kargo.sort();
        QCOMPARE(kargo, (QStringList{QStringLiteral("Alıcı Ödemeli"), QStringLiteral("Anlaşmalı Ambar")}));
    }

    // An import while eight clients search: no call fails, and every answer shows the file whole or not at all.
    void aramaSirasindaAktarim()
    {
        constexpr int kStok = 3000;
        QByteArray dosyaMetni = "kod;adi;listefiyati\n";
        // 3000 stocks ES-0 to ES-2999 whose names all hold EŞZAMANLI, so a search after the import
        // returns exactly kStok rows.
        for (int i = 0; i < kStok; ++i) dosyaMetni += QStringLiteral("ES-%1;EŞZAMANLI PARÇA %1;%1,25\n").arg(i).toUtf8();
        const AramaSayimi a = aktarirkenAra(dosya(QStringLiteral("eszaman.csv"), dosyaMetni), QStringLiteral("EŞZAMANLI"), kStok);
        QVERIFY2(a.aktarim.rc == 0, qPrintable(a.aktarim.hata));
        QCOMPARE(a.hata, 0);
        QCOMPARE(a.yarim, 0);
        QVERIFY(a.eski >= 8);   // each client's first answer came before the import
        QVERIFY(a.yeni >= 8);   // and its last after it
        qInfo("answers before the import ended: %d old, then %d new", a.eski, a.yeni);
    }

    // An import stopped inside its write (through the library entry the web console calls): a second
    // import is refused at once, and a customer's basket change waits for the write instead of failing.
    void yazarkenSepetVeIkinciAktarim()
    {
        constexpr int kStok = 5000;   // more than one progress step, so the write is reached
        QByteArray metin = "kod;adi;listefiyati\n";
        for (int i = 0; i < kStok; ++i) metin += QStringLiteral("UZ-%1;UZUN AKTARIM PARÇASI %1;%1,5\n").arg(i).toUtf8();
        const QString yol = dosya(QStringLiteral("uzun.csv"), metin);
        // yazida is set by the first progress report, birak releases the stalled import; both are
        // shared with the threads below.
        std::atomic<bool> yazida{false}, birak{false};
        std::atomic<qint64> sonAdim{0}, toplamAdim{-1};
        dealer::AktarimSonucu sonuc;
        std::thread aktarici([&] {
            dealer::AktarimSecenekleri sec;
            // The first report (exchange from false) stalls the import for up to 3000 × 10 ms = 30
            // s or until birak; each later report only records its step and total.
            sec.ilerleme = [&](qint64 satir, qint64 toplam) {
                sonAdim = satir;
                toplamAdim = toplam;
                if (yazida.exchange(true)) return;
                for (int i = 0; i < 3000 && !birak; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            };
            // The library entry runs in this process, so the progress callback can hold the import
            // in the middle of its write.
            sonuc = dealer::dosyaAktar(dealer::VeritabaniAyari{s_->veritabani()}, QStringLiteral("stocks"), yol, sec);
        });
        // Waits up to 60 s until the import is held inside its write.
        QTRY_VERIFY_WITH_TIMEOUT(yazida.load(), 60000);

        // The second import runs as a separate process while the first is held; it must be refused
        // at once and print nothing to standard output.
        const Sonuc ikinci = aktar("stocks", QStringLiteral("ikinci.csv"), "kod;adi\nIK-1;İKİNCİ\n");
        QCOMPARE(ikinci.rc, 1);
        QVERIFY2(ikinci.hata.contains(QStringLiteral("bu veritabanında başka bir aktarım sürüyor")), qPrintable(ikinci.hata));
        QCOMPARE(ikinci.cikti, QString());

        // The write goes on for a while yet; the customer's basket change meanwhile must go through.
        std::thread birakici([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            birak = true;
        });
        TSQLConnection c;
        QVERIFY(mivotest::OturumAc(c, *s_, kMusteri));
        TServerMethods1Client p(&c);
        auto t = ara(QStringLiteral("FR-100"));
        QVERIFY(t && t->rows.size() == 1);
        int r = 0;
        try {
            r = p.SepetEkle(SbKopya(kayit_), int(kayit_.CARINO()), hucre(*t, 0, "STOK_STOKNO").toInt(), QStringLiteral("FR-100"),
                            QStringLiteral("FREN DİSKİ ÖN"), 1, 20, 1650, 0, int(kayit_.Sirano()), 0);
        } catch (const std::exception& e) {
            // An exception from the basket call fails the test here instead of leaving the two
            // threads unjoined.
            QFAIL(e.what());
        }
        // Set again in case the basket call returned before birakici did, so the joins end without
        // waiting out the full stall.
        birak = true;
        birakici.join();
        aktarici.join();
        QVERIFY(r > 0);
        QVERIFY2(sonuc.basarili, qPrintable(sonuc.hata));
        // All 5000 stocks went in despite the stall and the refused second import.
        QCOMPARE(sonuc.yeni, qint64(kStok));
        QCOMPARE(sonAdim.load(), toplamAdim.load());   // the last report is the whole
        // Empties the basket so the FR-100 line added here is not left for the tests that follow.
        QVERIFY(p.SepetHepsiniSil(SbKopya(kayit_)) >= 0);
        auto bulunan = ara(QStringLiteral("UZUN AKTARIM PARÇASI 4999"));
        QVERIFY(bulunan && bulunan->rows.size() == 1);

        // Once it has ended the next import goes in.
        const Sonuc sonra = aktar("stocks", QStringLiteral("ikinci.csv"), "kod;adi\nIK-1;İKİNCİ\n");
        QVERIFY2(sonra.rc == 0, qPrintable(sonra.hata));
    }

    // The record reader the imports use against the text parser it replaced, on awkward files.
    void kayitOkuyucuEski_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        // Fields in quotes holding the separator, doubled quotes and trailing spaces, then an
        // unquoted field with spaces around it; CRLF endings.
        QTest::newRow("bom, quotes, crlf") << QByteArray("\xEF\xBB\xBFkod;adi\r\n\"A;1\";\"x \"\"y\"\" \"\r\n  B2 ; z  \r\n");
        QTest::newRow("windows-1254") << QByteArray("kod;adi\nK1;\xDE\xDDR\xDDN \xC7" "EL\xDDK\n");
        QTest::newRow("tabs, empty lines") << QByteArray("kod\tadi\tfiyat\n\nK1\t\tx\n   \nK2\t1,5\t\n");
        QTest::newRow("commas, quoted line break") << QByteArray("kod,adi\nK1,\"iki\nsatır\"\nK2,\"\" son\n");
        QTest::newRow("no-break spaces") << QByteArray("kod;adi\n\xC2\xA0K1\xC2\xA0;a\xC2\xA0" "b\n");
        // A quote after text stays literal (K"1, a"b"), while "c"d closes its quoted part and then
        // appends d, giving "cd".
        QTest::newRow("quote inside a field") << QByteArray("kod;adi\nK\"1;a\"b\"\nK2;\"c\"d\n");
        QTest::newRow("header only") << QByteArray("kod;adi\n");
        QTest::newRow("open quote") << QByteArray("kod;adi\nK1;\"never closed\n");
    }
    void kayitOkuyucuEski()
    {
        QFETCH(QByteArray, icerik);
        dealer::DosyaTablosu eski, yeni;
        QString eskiHata, yeniHata;
        // The reference parser gets the text already decoded by metneCevir; the reader under test
        // reads the same bytes from a file.
        const bool eskiOk = csvCoz(dealer::metneCevir(icerik), eski, eskiHata);
        const bool yeniOk = dealer::dosyaOku(dosya(QStringLiteral("okuyucu.csv"), icerik), yeni, yeniHata);
        // Success, error message, headers, and each row's line number and fields must all agree.
        QCOMPARE(yeniOk, eskiOk);
        QCOMPARE(yeniHata, eskiHata);
        QCOMPARE(yeni.basliklar, eski.basliklar);
        QCOMPARE(yeni.satirlar.size(), eski.satirlar.size());
        for (int i = 0; i < eski.satirlar.size(); ++i) {
            QCOMPARE(yeni.satirlar[i].satirNo, eski.satirlar[i].satirNo);
            QCOMPARE(yeni.satirlar[i].alanlar, eski.satirlar[i].alanlar);
        }
    }

    // The search text the import folds from UTF-8 is the one aramaMetni makes (the search's own folding).
    void aramaMetniAyni()
    {
        // Values with repeated and leading spaces, tabs, Turkish and other letters that fold
        // differently, no-break spaces, a 4-byte character, backslashes and single quotes.
        const QList<QStringList> stoklar = {   // kod, adi, digeradi, marka, oem1, barkod
            {QStringLiteral("AM-ş.1"), QStringLiteral("  çift   boşluklu\tad "), QStringLiteral("ığüşöç İĞÜŞÖÇ"), QStringLiteral("âîû"),
             QStringLiteral("0986/479_R32"), QStringLiteral("869 123")},
            {QStringLiteral("AM-2"), QStringLiteral("Straße µ ǅ"), QString(), QStringLiteral("x\u00A0y"), QStringLiteral("a-b c"), QString()},
            {QStringLiteral("AM3"), QStringLiteral("𝔸 dört baytlı"), QStringLiteral("   "), QString(), QString(), QStringLiteral("AM3")},
            {QStringLiteral("AM4"), QStringLiteral("ters \\ bölü 'tırnak'"), QStringLiteral("\\n"), QString(), QStringLiteral("O'1"), QString()},
        };
        QByteArray metin = "kod;adi;digeradi;marka;oem1;barkod\n";
        for (const QStringList& s : stoklar) {
            QStringList alan;
            // Every value is wrapped in quotes so its spaces and tabs reach the import unchanged.
            for (const QString& x : s) alan << QLatin1Char('"') + x + QLatin1Char('"');
            metin += alan.join(QLatin1Char(';')).toUtf8() + '\n';
        }
        const Sonuc r = aktar("stocks", QStringLiteral("arama.csv"), metin);
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        dealer::Veritabani db(dealer::VeritabaniAyari{s_->veritabani()});
        for (const QStringList& s : stoklar) {
            const QString beklenen =
                dealer::aramaMetni({s[0], s[5], s[4], QString(), QString(), QString(), QString()}, {s[1], s[2], s[3], QString()});
            // The stored search text is read straight from the stok table's arama column.
            QCOMPARE(db.tekDeger(QStringLiteral("SELECT arama FROM stok WHERE kod = ?"), {s[0]}).toString(), beklenen);
        }
    }

    // Progress is for a terminal: a scheduled job's log gets the summary line alone.
    void ciktiYalnizOzet()
    {
        const Sonuc r = aktar("stocks", QStringLiteral("ozet.csv"), "kod;adi\nOZ-1;ÖZET PARÇA\nOZ-2;ÖZET PARÇA 2\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        const QStringList satirlar = r.cikti.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 1);
        // Exactly one line on standard output, starting with the command name, the row count and
        // the new, changed and unchanged counts.
        QVERIFY2(satirlar[0].startsWith(QStringLiteral("aktarım stocks: 2 satır: yeni 2, değişen 0, aynı 0, ")), qPrintable(satirlar[0]));
        QVERIFY(!r.cikti.contains(QLatin1Char('\r')));
        // Nothing else reaches the dealer: no warning of the runtime folder, no NOTICE of PostgreSQL.
        QVERIFY2(r.hata.isEmpty(), qPrintable(r.hata));
    }

#ifdef MIVO_XLSXWRITER
    // A workbook as the accounting program saves it, and one whose directory claims a 2 GiB sheet.
    void calismaKitabi()
    {
        const QString yol = dir_.filePath(QStringLiteral("stok.xlsx"));
        // Writes a workbook with libxlsxwriter: a number cell for XL-1's price and a text cell
        // "1.250,75" for XL-2's, both of which must become prices.
        lxw_workbook* wb = workbook_new(yol.toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Stoklar");
        const char* baslik[] = {"KOD", "Adı", "listefiyati"};
        for (int i = 0; i < 3; ++i) worksheet_write_string(ws, 0, lxw_col_t(i), baslik[i], nullptr);
        worksheet_write_string(ws, 1, 0, "XL-1", nullptr);
        worksheet_write_string(ws, 1, 1, "ŞANZIMAN TAKOZU", nullptr);
        worksheet_write_number(ws, 1, 2, 345.5, nullptr);
        worksheet_write_string(ws, 2, 0, "XL-2", nullptr);
        worksheet_write_string(ws, 2, 1, "VİTES HALATI", nullptr);
        worksheet_write_string(ws, 2, 2, "1.250,75", nullptr);
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        Sonuc r = komut({QStringLiteral("import"), QStringLiteral("stocks"), yol});
        QVERIFY2(r.rc == 0 && r.cikti.contains(QLatin1String("yeni 2")), qPrintable(r.cikti + r.hata));
        auto t = ara(QStringLiteral("XL-2"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "FIYAT").toDouble(), 1250.75);
        t = ara(QStringLiteral("XL-1"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "ADI").toString(), QStringLiteral("ŞANZIMAN TAKOZU"));

        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        // For each zip central-directory header ("PK\x01\x02") the 4-byte uncompressed size at
        // offset 24 is set to 0x7fffffff, about 2 GiB, beyond the 512 MB limit that the error
        // message states.
        for (qint64 i = 0; (i = b.indexOf(QByteArray("PK\x01\x02", 4), i)) >= 0; i += 4) {
            b[i + 24] = char(0xff); b[i + 25] = char(0xff); b[i + 26] = char(0xff); b[i + 27] = char(0x7f);
        }
        r = aktar("stocks", QStringLiteral("buyuk.xlsx"), b);
        QCOMPARE(r.rc, 1);
        QCOMPARE(sorunlar(r.hata), QStringList{QStringLiteral("satır 1: okunabilir bir .xlsx çalışma kitabı değil (çalışma sayfası çok büyük: "
                                                              "açılmış hali en çok 512 MB olabilir)")});
    }

    // A catalogue sheet beyond the quick order's 100,000 rows goes in whole; a problem on its last row is
    // told by that row's number.
    void buyukCalismaKitabi()
    {
        constexpr int kSatir = 150000;
        const QString yol = dir_.filePath(QStringLiteral("katalog.xlsx"));
        // constant_memory makes libxlsxwriter write rows in order with little memory, which keeps
        // 150000 rows cheap to build.
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(yol.toUtf8().constData(), &o);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "kod", nullptr);
        worksheet_write_string(ws, 0, 1, "adi", nullptr);
        worksheet_write_string(ws, 0, 2, "listefiyati", nullptr);
        for (int i = 1; i <= kSatir; ++i) {
            worksheet_write_string(ws, lxw_row_t(i), 0, qPrintable(QStringLiteral("KT-%1").arg(i, 6, 10, QLatin1Char('0'))), nullptr);
            worksheet_write_string(ws, lxw_row_t(i), 1, QStringLiteral("KATALOG PARÇASI %1").arg(i).toUtf8().constData(), nullptr);
            // Only the last row gets a text price; the rest get numbers from 0.5 to 499.5.
            if (i == kSatir) worksheet_write_string(ws, lxw_row_t(i), 2, "on iki", nullptr);
            else worksheet_write_number(ws, lxw_row_t(i), 2, i % 500 + 0.5, nullptr);
        }
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        Sonuc r = komut({QStringLiteral("import"), QStringLiteral("stocks"), yol, QStringLiteral("--dry-run")});
        QCOMPARE(r.rc, 1);
        // The header is row 1, so data row kSatir sits on row 150001 of the sheet, and a dry run
        // still reports it.
        QCOMPARE(sorunlar(r.hata), QStringList{QStringLiteral("satır %1, kolon listefiyati: \"on iki\" bir sayı değil").arg(kSatir + 1)});
    }
#endif

    // A first stock list larger than the stored one goes in without the table's indexes and the code table's
    // trigger, which are built once from the finished rows: afterwards all are there as before, every stock is
    // in the code table, the search finds the new ones, and a later single stock takes the trigger again.
    void buyukIlkAktarim()
    {
        // The sqlite_master checks run only on SQLite; any database string that starts with
        // "postgres" skips them.
        const bool lite = !s_->veritabani().startsWith(QLatin1String("postgres"));
        const auto nesneler = [&] {
            QStringList r;
            // Every schema object on stok and stok_kodsira that has SQL (table, indexes,
            // triggers), listed by name with its full SQL, so the indexes and trigger rebuilt
            // after the import must come back the same as before.
            for (const QVariantList& x : s_->sorgu(QStringLiteral("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master "
                                                                  "WHERE tbl_name IN ('stok', 'stok_kodsira') AND sql IS NOT NULL ORDER BY name")))
                r << x.value(0).toString();
            return r;
        };
        const auto kodlarTam = [&] {
            // True when stok, stok_kodsira and the pairs that agree on both id and kod all have
            // the same count, i.e. every stock has exactly its own code row.
            const QList<QVariantList> a = s_->sorgu(QStringLiteral("SELECT (SELECT COUNT(*) FROM stok), (SELECT COUNT(*) FROM stok_kodsira), "
                                                                   "(SELECT COUNT(*) FROM stok s JOIN stok_kodsira k ON k.id = s.id AND k.kod = s.kod)"));
            return !a.isEmpty() && a[0].value(0) == a[0].value(1) && a[0].value(0) == a[0].value(2);
        };
        const QStringList once = lite ? nesneler() : QStringList();
        // At least seven objects must be there beforehand, so the comparison after the import has
        // something to compare.
        QVERIFY(!lite || once.size() >= 7);
        QByteArray csv = "kod;adi;barkod;listefiyati\n";
        // 60000 stocks TOP-000000 to TOP-059999, barcodes 869 followed by i padded to ten digits,
        // and prices (i % 900 + 10),50.
        for (int i = 0; i < 60000; ++i)
            csv += QStringLiteral("TOP-%1;TOPLU PARÇA %1;869%2;%3,50\n")
                       .arg(i, 6, 10, QLatin1Char('0')).arg(i, 10, 10, QLatin1Char('0')).arg(i % 900 + 10).toUtf8();
        // Searched meanwhile: each answer the old rows or the new ones (ten codes TOP-059990 to TOP-059999).
        const AramaSayimi a = aktarirkenAra(dosya(QStringLiteral("toplu.csv"), csv), QStringLiteral("TOP-05999"), 10);
        Sonuc r = a.aktarim;
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        QVERIFY2(r.cikti.contains(QLatin1String("yeni 60000")), qPrintable(r.cikti));
        QCOMPARE(a.hata, 0);
        QCOMPARE(a.yarim, 0);
        QVERIFY(a.eski >= 8 && a.yeni >= 8);
        if (lite) {
            QCOMPARE(nesneler(), once);
            // The indexes and trigger rebuilt after the import match the earlier schema, and every
            // stock has its row in stok_kodsira.
            QVERIFY(kodlarTam());
        }
        auto t = ara(QStringLiteral("TOP-059999"));
        QVERIFY(t && t->rows.size() == 1);
        QCOMPARE(hucre(*t, 0, "ADI").toString(), QStringLiteral("TOPLU PARÇA 059999"));
        // A single-stock import after the bulk one; kodlarTam must still hold for it.
        r = aktar("stocks", QStringLiteral("tek.csv"), "kod;adi\nTEK-1;TEK PARÇA\n");
        QVERIFY2(r.rc == 0, qPrintable(r.hata));
        if (lite) QVERIFY(kodlarTam());
        t = ara(QStringLiteral("TEK-1"));
        QVERIFY(t && t->rows.size() == 1);
    }

    // A customer's note a spreadsheet would run as a formula comes out of the CSV as text.
    void formulNotuMetinOlur()
    {
        // The note begins with '=', which a spreadsheet would treat as a formula.
        QVERIFY(siparisVer(1, QStringLiteral("=HYPERLINK(\"http://x.example\",\"tıkla\")")));
        const Sonuc r = komut({QStringLiteral("export-orders"), QStringLiteral("--format"), QStringLiteral("csv")});
        const QStringList formullu = r.cikti.split(QStringLiteral("\r\n")).filter(QStringLiteral("HYPERLINK"));
        QCOMPARE(formullu.size(), 1);
        // The field is quoted with its inner quotes doubled, and a single quote is put in front of
        // the '=' so a spreadsheet shows it as text.
        QVERIFY2(formullu[0].contains(QStringLiteral(";\"'=HYPERLINK(\"\"http://x.example\"\",\"\"tıkla\"\")\";")), qPrintable(formullu[0]));
    }
};

// Builds main() so that the private slots run in declaration order, which the shared database
// state above depends on.
QTEST_MAIN(TstAktarim)
#include "tst_aktarim.moc"
