// The stock search's query plans: the matches are found through an index and chosen by
// their narrow key; no plan reads the whole stock table or sorts its wide rows. Query plans
// hardly depend on the table's size, so a small seeded database shows what a large one gets.
#include "dealer/methods/stoklistesi.h"
#include "tests/support/testsunucu.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QUrl>
#include <QtTest>

using namespace dealer;

namespace {

// The parameters written into the text: EXPLAIN cannot be prepared on PostgreSQL.
QString degerlerle(QString sql, const QVariantList& p)
{
    for (const QVariant& v : p) {
        const int at = sql.indexOf(QLatin1Char('?'));
        if (at < 0) break;
        QString d = v.typeId() == QMetaType::QString ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'')
                                                     : v.toString();
        sql.replace(at, 1, d);
    }
    return sql;
}

} // namespace

class TstPlan : public QObject {
    Q_OBJECT

    std::unique_ptr<mivotest::TestSunucu> s_;
    std::unique_ptr<Veritabani> db_;

private slots:
    void initTestCase()
    {
        s_ = mivotest::secilenSunucu("MIVO_DEALER_VT", QStringLiteral("mivo_plan"));
        if (!s_) QSKIP("MIVO_TEST_PG is not set");
        QVERIFY(s_->tohumla(400, 5));
        db_ = std::make_unique<Veritabani>(VeritabaniAyari{s_->veritabani()});
        db_->semaKur();
    }

    void aramaPlanlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("broad word") << QStringLiteral("FREN");
        QTest::newRow("words") << QStringLiteral("FREN DİSKİ ÖN");
        QTest::newRow("code as typed") << QStringLiteral("MON-415");
        QTest::newRow("code with blanks") << QStringLiteral("bos 123 456");
        QTest::newRow("no match") << QStringLiteral("ZZQXJ");
        // Texts of one or two letters only cannot use a trigram index and are left out.
    }

    void aramaPlanlari()
    {
        QFETCH(QString, metin);
        const SorguMetni m = stokAramaSql(*db_, metin, 10000);
        QStringList plan;
        if (db_->postgres()) {
            db_->calistir(QStringLiteral("SET enable_seqscan = off"));   // a scan chosen anyway means there is no index path
            QSqlQuery q = db_->sorgu(QStringLiteral("EXPLAIN VERBOSE ") + degerlerle(m.sql, m.p));
            while (q.next()) plan << q.value(0).toString();
            const QString metinPlan = plan.join(QLatin1Char('\n'));
            QVERIFY2(!metinPlan.contains(QLatin1String("Seq Scan on public.stok")), qPrintable(metinPlan));
            // A sort may order the narrow key only: its output names no wide column.
            for (int i = 0; i < plan.size(); ++i) {
                if (!plan[i].contains(QLatin1String("Sort  (")) || i + 1 >= plan.size()) continue;
                QVERIFY2(!plan[i + 1].contains(QLatin1String("adi")) && !plan[i + 1].contains(QLatin1String("listefiyati")),
                         qPrintable(metinPlan));
            }
            return;
        }
        // id, parent, detail; what a temporary sort belongs to is found through its parent.
        QHash<int, QString> dugum;
        QSqlQuery q = db_->sorgu(QStringLiteral("EXPLAIN QUERY PLAN ") + m.sql, m.p);
        QList<std::pair<int, QString>> satirlar;
        while (q.next()) {
            dugum[q.value(0).toInt()] = q.value(3).toString();
            satirlar.push_back({q.value(1).toInt(), q.value(3).toString()});
            plan << q.value(3).toString();
        }
        const QString metinPlan = plan.join(QLatin1Char('\n'));
        // The trigram index answers the MATCH (idxStr "M..." of the full-text table).
        QVERIFY2(QRegularExpression(QStringLiteral("^SCAN \\w+ VIRTUAL TABLE INDEX \\d+:M"), QRegularExpression::MultilineOption)
                     .match(metinPlan).hasMatch(),
                 qPrintable(metinPlan));
        for (const auto& [ust, d] : satirlar) {
            // Any scan of the stock table or its codes, by rows or along an index, reads all of it.
            QVERIFY2(!QRegularExpression(QStringLiteral("^SCAN (s|t|stok|stok_kodsira)\\b")).match(d).hasMatch(), qPrintable(metinPlan));
            if (d.startsWith(QLatin1String("USE TEMP B-TREE")))
                QVERIFY2(dugum.value(ust).startsWith(QLatin1String("CO-ROUTINE sec")), qPrintable(metinPlan));
        }
    }

    // Searches of ever more words make ever new statement texts: the connection keeps a bounded
    // number of them, and a text past the limit still answers. On SQLite a kept statement also
    // answers nested in its own loop (PostgreSQL's forward-only results allow no nesting at all).
    void tutulanDeyimlerSinirli()
    {
        for (int n = 1; n <= int(Veritabani::kAzamiHazir) + 40; ++n) {
            const SorguMetni m = stokAramaSql(*db_, QStringLiteral("FREN ").repeated(n), 10);
            HazirSorgu q = db_->hazir(m.sql, m.p);
            int satir = 0;
            while (q.next()) ++satir;
            QVERIFY(satir > 0);
        }
        QVERIFY(db_->hazirSayisi() <= Veritabani::kAzamiHazir);
        if (db_->postgres()) return;
        const QString sql = QStringLiteral("SELECT id FROM stok WHERE id <= ? ORDER BY id");
        HazirSorgu dis = db_->hazir(sql, {3});
        int n = 0;
        while (dis.next()) {
            HazirSorgu ic = db_->hazir(sql, {2});
            while (ic.next()) ++n;
        }
        QCOMPARE(n, 6);
    }
};

QTEST_GUILESS_MAIN(TstPlan)
#include "tst_plan.moc"
