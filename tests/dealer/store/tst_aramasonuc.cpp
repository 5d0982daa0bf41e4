// The stock search finds exactly what a plain LIKE per word over the search column finds, in
// the same order, whatever index the server narrows the candidates with: on a seeded database
// with hand-made awkward stocks, for a table of texts and for random pieces of real search texts.
#include "dealer/store/arama.h"
#include "dealer/methods/stoklistesi.h"
#include "tests/support/testsunucu.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace dealer;

// Each test needs a server chosen through the environment. initTestCase seeds it and builds the
// table of texts. The slots run in the order they are declared, so on SQLite sayfa runs on the
// stocks as eskiDosya left them.
class TstAramaSonuc : public QObject {
    Q_OBJECT

    std::unique_ptr<mivotest::TestSunucu> s_;
    std::unique_ptr<Veritabani> db_;
    QStringList metinler_;

    // A stock written the way the seed writes one, search index included.
    void stokEkle(const QString& kod, const QString& adi, const QStringList& digerKodlar = {})
    {
        // The search text joins the main code and the other codes with the name, the same way the
        // seed builds it. digerKodlar's first entry goes to barkod and its second to oem1; value()
        // gives an empty string for an entry that is not given.
        const QString arama = aramaMetni(QStringList{kod} + digerKodlar, {adi});
        const qint64 id = db_->ekle(QStringLiteral("INSERT INTO stok (kod, barkod, adi, oem1, arama) VALUES (?, ?, ?, ?, ?)"),
                                    {kod, digerKodlar.value(0), adi, digerKodlar.value(1), arama});
        // On SQLite the full-text table is written by hand under the stock's own id as rowid, so
        // the server search's MATCH can reach the new row. On PostgreSQL no second write is made
        // here.
        if (!db_->postgres())
            db_->calistir(QStringLiteral("INSERT INTO stok_fts (rowid, arama) VALUES (?, ?)"), {id, arama});
    }

    // The reference: every word anywhere in the search column (or the text without separators), by LIKE.
    QList<qint64> duzAra(const QString& metin)
    {
        const Arama a = aramaCoz(metin);
        QList<qint64> r;
        // A blank or empty text yields no stocks rather than all of them, so the server search
        // must also return an empty list for the two-blank and empty entries of the table.
        if (a.bos()) return r;
        QVariantList p;
        // aramaKosulu builds one condition per word over s.arama and appends its parameters to p.
        // The order by code, then id, is the full order the server result must equal.
        const QString k = aramaKosulu(a, QStringLiteral("s.arama"), p);
        QSqlQuery q = db_->sorgu(QStringLiteral("SELECT s.id FROM stok s WHERE ") + k + QStringLiteral(" ORDER BY s.kod, s.id"), p);
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    }

    // The pointer is passed through unchanged to stokAramaSql; sayfa expects it to come back
    // holding the full match count, while the list holds at most azami rows after skipping atla.
    QList<qint64> sunucuAra(const QString& metin, int azami, int atla = 0, int* toplam = nullptr)
    {
        const SorguMetni m = stokAramaSql(*db_, metin, azami, atla, toplam);
        QList<qint64> r;
        HazirSorgu q = db_->hazir(m.sql, m.p);
        while (q.next()) r << q.tam(0);   // stokSecimi() starts with the id
        return r;
    }

private slots:
    void initTestCase()
    {
        s_ = mivotest::secilenSunucu("MIVO_DEALER_VT", QStringLiteral("mivo_aramasonuc"));
        if (!s_) QSKIP("MIVO_TEST_PG is not set");
        // The check further down that more than 3000 search texts exist counts on this seed
        // together with the hand-made stocks.
        QVERIFY(s_->tohumla(3000, 3));
        db_ = std::make_unique<Veritabani>(VeritabaniAyari{s_->veritabani()});
        db_->semaKur();
        db_->islem([&] {
            // Codes that are prefixes of one another, with and without separators.
            stokEkle(QStringLiteral("AB-12"), QStringLiteral("KISA KOD"));
            stokEkle(QStringLiteral("AB-12.34"), QStringLiteral("ORTA KOD"));
            stokEkle(QStringLiteral("AB-12.345"), QStringLiteral("UZUN KOD"));
            stokEkle(QStringLiteral("AB12"), QStringLiteral("AYRAÇSIZ KOD"));
            stokEkle(QStringLiteral("BOS 123 456"), QStringLiteral("BOŞLUKLU KOD"), {QStringLiteral("123 456 789")});
            // The empty first entry leaves barkod empty, so the second code reaches oem1 only.
            stokEkle(QStringLiteral("X/Y_Z.1"), QStringLiteral("KARIŞIK AYRAÇ"), {QString(), QStringLiteral("xy-z1")});
            // Turkish letters in every case.
            stokEkle(QStringLiteral("TR-001"), QStringLiteral("şaft mili ığdır İÇ ÖN"));
            stokEkle(QStringLiteral("TR-002"), QStringLiteral("ŞAFT MİLİ IĞDIR iç ön"));
            stokEkle(QStringLiteral("TR-003"), QStringLiteral("Çağrı Günlük Ölçü Üst"));
            // Quotes, LIKE's own wildcards, the escape character, very short words.
            stokEkle(QStringLiteral("QT-1"), QStringLiteral("O'RİNG \"TAM\" SET"));
            // PC-50 holds the LIKE wildcards % and _, and PC-51 holds the same text with plain
            // letters in their place, so "%50", "A_B", "a%b" and "axb" tell a literal match from a
            // wildcard one.
            stokEkle(QStringLiteral("PC-50"), QStringLiteral("%50 İNDİRİMLİ A_B PARÇA"));
            stokEkle(QStringLiteral("PC-51"), QStringLiteral("50 INDIRIMLI AXB PARCA"));
            stokEkle(QStringLiteral("BS-1"), QStringLiteral("TERS\\BÖLÜ ON X"));
            stokEkle(QStringLiteral("KS-1"), QStringLiteral("ON A"));
            stokEkle(QStringLiteral("KS-2"), QStringLiteral("ÖN B"));
            stokEkle(QStringLiteral("NK-1.6"), QStringLiteral("MOTOR 1.6 16V"));
            stokEkle(QStringLiteral("MON-415"), QStringLiteral("AMORTİSÖR MON-415 MONROE"));
            // MON-415 is a prefix of MON-4150, and MON415 appears only as this stock's oem1.
            stokEkle(QStringLiteral("MON-4150"), QStringLiteral("AMORTİSÖR"), {QStringLiteral("8690000000000"), QStringLiteral("MON415")});
        });

        metinler_ = {
            QStringLiteral("MON-415"), QStringLiteral("mon415"), QStringLiteral("MON 415"), QStringLiteral("mon-4150"),
            QStringLiteral("415"), QStringLiteral("41"), QStringLiteral("4 1 5"), QStringLiteral("FREN"),
            QStringLiteral("fren ön"), QStringLiteral("FREN DİSKİ ÖN"), QStringLiteral("ön"), QStringLiteral("on"),
            QStringLiteral("Ö"), QStringLiteral("ab"), QStringLiteral("AB-12"), QStringLiteral("ab12"),
            QStringLiteral("AB-12.34"), QStringLiteral("ab 12 34"), QStringLiteral("12.34"), QStringLiteral("1234"),
            QStringLiteral("ş"), QStringLiteral("şaft"), QStringLiteral("ŞAFT MİLİ"), QStringLiteral("ığ"),
            QStringLiteral("İĞDIR"), QStringLiteral("ıç"), QStringLiteral("çağrı günlük"), QStringLiteral("o'ring"),
            QStringLiteral("\"TAM\""), QStringLiteral("\"tam"), QStringLiteral("'"), QStringLiteral("\""),
            QStringLiteral("%50"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("A_B"),
            QStringLiteral("a%b"), QStringLiteral("axb"), QStringLiteral("\\"), QStringLiteral("ters\\b"),
            QStringLiteral("x"), QStringLiteral("1.6"), QStringLiteral("16"), QStringLiteral("bos 123 456"),
            QStringLiteral("bos123456"), QStringLiteral("123 456 789"), QStringLiteral("x/y_z.1"), QStringLiteral("xyz1"),
            QStringLiteral("-"), QStringLiteral("--"), QStringLiteral("."), QStringLiteral("ZZQXJ"),
            QStringLiteral("  "), QString(), QStringLiteral("a b c"), QStringLiteral("AMORTİSÖR monroe"),
        };
        // Random pieces of real search texts, one or two words, in either case.
        QRandomGenerator r(19);
        // Reading the texts in id order keeps the picks of the generator seeded with 19 the same
        // from run to run on the same seed data.
        QSqlQuery q = db_->sorgu(QStringLiteral("SELECT arama FROM stok ORDER BY id"));
        QStringList aramalar;
        while (q.next()) aramalar << q.value(0).toString();
        QVERIFY(aramalar.size() > 3000);
        const auto parca = [&] {
            const QString& a = aramalar[r.bounded(int(aramalar.size()))];
            // n runs from 1 to 9, and bas stays below max(1, size − n). For a 20-character text
            // and n = 5, bas is 0 to 14, so the piece is at most characters 14 to 18. For a
            // 3-character text, bas is 0 and the whole text is taken.
            const int n = 1 + r.bounded(9), bas = r.bounded(int(qMax<qsizetype>(1, a.size() - n)));
            QString p = a.mid(bas, n);
            return r.bounded(2) ? p.toLower() : p;
        };
        for (int i = 0; i < 80; ++i) metinler_ << parca();
        for (int i = 0; i < 30; ++i) metinler_ << parca() + QLatin1Char(' ') + parca();
    }

    void ayniSonuc()
    {
        int bulunan = 0;
        for (const QString& m : std::as_const(metinler_)) {
            const QList<qint64> beklenen = duzAra(m);
            // If the reference held more than 10000 stocks, it would be compared with a result cut
            // at 10000 and fail for that reason alone.
            QCOMPARE(beklenen.size() > 10000, false);   // the search's cap would cut the comparison
            const QList<qint64> sonuc = sunucuAra(m, 10000);
            if (sonuc != beklenen)
                QFAIL(qPrintable(QStringLiteral("\"%1\": %2 stocks, LIKE finds %3").arg(m).arg(sonuc.size()).arg(beklenen.size())));
            bulunan += !sonuc.isEmpty();
        }
        // The table holds 56 fixed texts plus 110 random ones, 166 in all, so more than 83 of them
        // must find something.
        QVERIFY(bulunan > metinler_.size() / 2);   // the table is not all misses
    }

    // A file from before the search's code table: it is built on start, and later writes keep it.
    void eskiDosya()
    {
        if (db_->postgres()) QSKIP("the code table is SQLite's");
        db_->islem([&] {
            // Dropping the three triggers and the code table before ESK-415 is written leaves a
            // stock with no code row, so semaKur must rebuild the table from the stocks.
            for (const char* t : {"stok_kodsira_ekle", "stok_kodsira_degis", "stok_kodsira_sil"})
                db_->calistir(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
            db_->calistir(QStringLiteral("DROP TABLE stok_kodsira"));
            stokEkle(QStringLiteral("ESK-415"), QStringLiteral("ESKİ DOSYADAN"));
        });
        db_->semaKur();
        const auto say = [&](const char* sql) { return db_->tekDeger(QLatin1String(sql)).toLongLong(); };
        QCOMPARE(say("SELECT COUNT(*) FROM stok_kodsira"), say("SELECT COUNT(*) FROM stok"));
        db_->islem([&] {
            stokEkle(QStringLiteral("YNI-415"), QStringLiteral("YENİ"));
            // The insert, the code change and the delete each exercise one of the rebuilt
            // triggers.
            db_->calistir(QStringLiteral("UPDATE stok SET kod = 'AAA-415' WHERE kod = 'ESK-415'"));
            db_->calistir(QStringLiteral("DELETE FROM stok WHERE kod = 'AB-12.34'"));
        });
        // Joining on both id and kod shows that the code change was carried into the code table,
        // not only that the row counts match.
        QCOMPARE(say("SELECT COUNT(*) FROM stok_kodsira k JOIN stok s ON s.id = k.id AND s.kod = k.kod"),
                 say("SELECT COUNT(*) FROM stok"));
        QCOMPARE(say("SELECT COUNT(*) FROM stok_kodsira"), say("SELECT COUNT(*) FROM stok"));
        // "415" reaches the new and the renamed stock, "ab-12" runs after AB-12.34 was deleted,
        // and "eski" looks for the rebuilt stock by its name.
        for (const QString& m : {QStringLiteral("415"), QStringLiteral("ab-12"), QStringLiteral("eski")})
            QCOMPARE(sunucuAra(m, 10000), duzAra(m));
    }

    // A page and the total, as the mobile search asks for them.
    void sayfa()
    {
        for (const QString& m : {QStringLiteral("FREN"), QStringLiteral("MON-415"), QStringLiteral("ön"), QStringLiteral("ab12")}) {
            const QList<qint64> hepsi = duzAra(m);
            // Starting at -1 makes the comparison fail if the search never writes the total.
            int toplam = -1;
            // With azami 7 and atla 3, the page must be the 4th to 10th stocks of the full list.
            // If LIKE finds 20 stocks, the page is positions 3 to 9 and toplam is 20; with 3 or
            // fewer, both the page and mid() are empty.
            const QList<qint64> s = sunucuAra(m, 7, 3, &toplam);
            QCOMPARE(toplam, int(hepsi.size()));
            QCOMPARE(s, hepsi.mid(3, 7));
        }
    }
};

QTEST_GUILESS_MAIN(TstAramaSonuc)
#include "tst_aramasonuc.moc"
