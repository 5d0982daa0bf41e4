// The operator commands read their command lines by their descriptions: an option a command does not
// know, a missing value, a value of the wrong kind is refused (exit 2, one line saying why) before the
// database is touched; a command that changes an account prints what the account is now.
#include "support/testsunucu.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace mivotest;

namespace {

// The result of one server run: its exit code and both output streams, each read whole.
struct Sonuc {
    int kod = -1;
    QByteArray cikti, hata;
};

// Runs the server from TestSunucu::sunucuYolu with "--database db" placed before the command's own
// arguments, waits up to two minutes and collects the result.
Sonuc calistir(const QString& db, const QStringList& args)
{
    QProcess p;
    p.start(TestSunucu::sunucuYolu(), QStringList{QStringLiteral("--database"), db} + args);
    p.waitForFinished(120000);
    // The code stays -1 when Qt reports an abnormal exit, such as a crash, so a crash never equals
    // the 0 or 2 the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

// Takes a SHA-256 hash of the database file's bytes, which shows whether a command changed the
// file; an empty array means the file could not be opened.
QByteArray ozet(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Turns a list of UTF-8 literals into a QStringList so that argument lines can be written inline.
QStringList L(std::initializer_list<const char*> a)
{
    QStringList l;
    for (const char* s : a) l << QString::fromUtf8(s);
    return l;
}

} // namespace

class TstKomutlar : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The shared database inside dir_, created by initTestCase's first command and used by every
    // later test in turn.
    QString db_;

    // Every command with a line it would run, spoiled in one way each.
    QHash<QString, QStringList> gecerli_;

private slots:
    // Builds the database with account PC-1 and staff member ayse, the two that set-active and
    // set-staff-password refer to, and writes a two-line, semicolon-separated stock file for the
    // import line.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        db_ = dir_.filePath(QStringLiteral("mivo.sqlite"));
        // This first exit 0 creates the database; yanlisSatir hashes it and fails if there is
        // nothing to hash.
        QCOMPARE(calistir(db_, L({"register-account", "--computer", "PC-1", "--user", "U", "--password", "1234", "--type", "2"})).kod, 0);
        QCOMPARE(calistir(db_, L({"add-staff", "--user", "ayse", "--password", "uzun-sifre"})).kod, 0);
        QFile csv(dir_.filePath(QStringLiteral("stok.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("kod;adi\nA-1;FREN BALATASI\n");
        csv.close();
        // Each value is the part after the command's name; the tests append a single fault to it,
        // so that fault alone is what the command refuses.
        gecerli_ = {
            {QStringLiteral("register-account"), L({"--computer", "PC-2", "--user", "U", "--password", "1234", "--type", "2"})},
            {QStringLiteral("approve-request"), L({"1", "--customer-code", "DEMO"})},
            {QStringLiteral("set-active"), L({"--computer", "PC-1", "0"})},
            {QStringLiteral("list-accounts"), {}},
            {QStringLiteral("list-outbox"), {}},
            {QStringLiteral("add-staff"), L({"--user", "mehmet", "--password", "uzun-sifre", "--role", "yonetici"})},
            {QStringLiteral("set-staff-password"), L({"--user", "ayse", "--password", "yeni-uzun-sifre"})},
            {QStringLiteral("set-version"), L({"0"})},
            {QStringLiteral("export-orders"), L({"--format", "csv"})},
            {QStringLiteral("import"), QStringList{QStringLiteral("stocks"), csv.fileName()}},
            {QStringLiteral("seed-demo"), L({"--stocks", "50", "--customers", "5", "--years", "0"})},
        };
    }

    // The table covers every command the server has: a new one must say how it refuses too.
    void herKomutTabloda()
    {
        // The top-level help is read from standard error; a command name is the first word of a
        // line indented by exactly two spaces, and deeper indented lines are skipped.
        const Sonuc r = calistir(db_, L({"--help"}));
        QCOMPARE(r.kod, 0);
        QSet<QString> adlar;
        for (const QByteArray& s : r.hata.split('\n'))
            if (s.startsWith("  ") && !s.startsWith("    ")) adlar << QString::fromUtf8(s.trimmed().split(' ').value(0));
        // The two sets must be equal, so a server command without a row here fails, and so does a
        // row for a command the server no longer lists.
        QCOMPARE(adlar, QSet<QString>(gecerli_.keyBegin(), gecerli_.keyEnd()));
    }

    // Four general faults for every command, then wrong values for particular options; neden is a
    // fragment that the single error line must contain.
    void yanlisSatir_data()
    {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QStringList>("satir");   // what follows the command's name
        QTest::addColumn<QByteArray>("neden");    // what the one line says
        const QByteArray bilinmeyen("unknown option");
        for (auto it = gecerli_.cbegin(); it != gecerli_.cend(); ++it) {
            // A misspelt option, one glued to its value, a bare "--", and values nobody asked for.
            QTest::addRow("%s yazim", qPrintable(it.key())) << it.key() << it.value() + L({"--activ", "0"}) << bilinmeyen;
            QTest::addRow("%s esit", qPrintable(it.key())) << it.key() << it.value() + L({"--versin=9"}) << bilinmeyen;
            QTest::addRow("%s tire", qPrintable(it.key())) << it.key() << it.value() + L({"--"}) << bilinmeyen;
            // Extra bare words are refused with a message about a value, not "unknown option".
            QTest::addRow("%s fazla", qPrintable(it.key())) << it.key() << it.value() + L({"fazla", "deger"}) << QByteArray("value");
        }
        // kayit is register-account's valid line, and single faults are appended to it below.
        const QStringList kayit = gecerli_.value(QStringLiteral("register-account"));
        const QString r = QStringLiteral("register-account");
        QTest::newRow("register --type harf") << r << L({"--computer", "PC-2", "--user", "U", "--password", "1", "--type", "x"}) << QByteArray("whole number");
        // kayit already holds "--type 2", so a second --type must be refused as given twice.
        QTest::newRow("register --type iki kez") << r << kayit + L({"--type", "3"}) << QByteArray("twice");
        QTest::newRow("register --active 2") << r << kayit + L({"--active", "2"}) << QByteArray("0|1");
        QTest::newRow("register --version degersiz") << r << kayit + L({"--version"}) << QByteArray("needs a value");
        // A word starting with "--" is not taken as a value, so --customer-code is left without
        // one.
        QTest::newRow("register --customer-code sonra secenek") << r << kayit + L({"--customer-code", "--active", "0"}) << QByteArray("needs a value");
        QTest::newRow("register --computer yok") << r << L({"--user", "U", "--password", "1234", "--type", "2"}) << QByteArray("--computer is needed");
        QTest::newRow("add-staff --role") << QStringLiteral("add-staff") << L({"--user", "m", "--password", "uzun-sifre", "--role", "patron"})
                                          << QByteArray("yonetici|personel");
        QTest::newRow("set-active 2") << QStringLiteral("set-active") << L({"--computer", "PC-1", "2"}) << QByteArray("0|1");
        QTest::newRow("set-active degersiz") << QStringLiteral("set-active") << L({"--computer", "PC-1"}) << QByteArray("0|1 is needed");
        QTest::newRow("approve-request harf") << QStringLiteral("approve-request") << L({"bir", "--customer-code", "DEMO"}) << QByteArray("whole number");
        QTest::newRow("set-version bos") << QStringLiteral("set-version") << QStringList{} << QByteArray("N is needed");
        QTest::newRow("export-orders --since 1,5") << QStringLiteral("export-orders") << L({"--since", "1,5"}) << QByteArray("whole number");
        QTest::newRow("export-orders --new=1") << QStringLiteral("export-orders") << L({"--new=1"}) << QByteArray("takes no value");
        QTest::newRow("export-orders --format pdf") << QStringLiteral("export-orders") << L({"--format", "pdf"}) << QByteArray("csv|xlsx|json");
        QTest::newRow("seed-demo --stocks bin") << QStringLiteral("seed-demo") << L({"--stocks", "bin"}) << QByteArray("whole number");
        // 4294967297 is 2^32 + 1, which would wrap to 1 in a 32-bit field; it must be refused as
        // not a whole number.
        QTest::newRow("register --version 2^32") << r << kayit + L({"--version", "4294967297"}) << QByteArray("whole number");
    }

    // Needs exit 2, exactly one line on standard error that starts with "command: " and contains
    // the reason, nothing on standard output, and a database with the same hash as before.
    void yanlisSatir()
    {
        QFETCH(QString, komut);
        QFETCH(QStringList, satir);
        QFETCH(QByteArray, neden);
        const QByteArray once = ozet(db_);
        // If the file were missing, both hashes would be empty and equal, so the test would pass
        // without checking anything.
        QVERIFY(!once.isEmpty());
        const Sonuc r = calistir(db_, QStringList{komut} + satir);
        QCOMPARE(r.kod, 2);
        // trimmed drops the trailing newline, so one line means no '\n' is left.
        QVERIFY2(r.hata.trimmed().count('\n') == 0, r.hata.constData());
        QVERIFY2(r.hata.startsWith(komut.toUtf8() + ": ") && r.hata.contains(neden), r.hata.constData());
        QCOMPARE(r.cikti, QByteArray());
        QCOMPARE(ozet(db_), once);
    }

    // A refused line does not even make the database.
    void yeniVeritabaniYapilmaz()
    {
        // Nothing creates yok.sqlite, so each command must refuse its spoiled line before the file
        // comes into being.
        const QString yeni = dir_.filePath(QStringLiteral("yok.sqlite"));
        for (auto it = gecerli_.cbegin(); it != gecerli_.cend(); ++it) {
            QCOMPARE(calistir(yeni, QStringList{it.key()} + it.value() + L({"--activ", "0"})).kod, 2);
            // The message names the command whose run left the file behind.
            QVERIFY2(!QFile::exists(yeni), qPrintable(it.key()));
        }
    }

    // Each command's --help must exit 0 with "usage: mivo-server <command>" on standard output,
    // list every option its valid line uses, and leave the database unchanged.
    void yardim()
    {
        const QByteArray once = ozet(db_);
        for (auto it = gecerli_.cbegin(); it != gecerli_.cend(); ++it) {
            const Sonuc r = calistir(db_, QStringList{it.key(), QStringLiteral("--help")});
            QCOMPARE(r.kod, 0);
            QVERIFY2(r.cikti.startsWith("usage: mivo-server " + it.key().toUtf8()), r.cikti.constData());
            // Each option the valid line uses is listed.
            for (const QString& a : it.value())
                if (a.startsWith(QLatin1String("--"))) QVERIFY2(r.cikti.contains(a.toUtf8()), qPrintable(it.key() + QLatin1Char(' ') + a));
        }
        QCOMPARE(ozet(db_), once);
    }

    // What the operator asked for is what he gets, and he reads it back.
    void hesabinDurumu()
    {
        // An account registered with "--active 0" is reported as passive right away.
        Sonuc r = calistir(db_, L({"register-account", "--computer", "PC-3", "--user", "U", "--password", "1234", "--type", "2", "--active", "0"}));
        QCOMPARE(r.kod, 0);
        QVERIFY2(r.cikti.contains("computer PC-3: user U, type 2, passive"), r.cikti.constData());
        // list-accounts prints tab-separated rows; in the row whose second field is PC-3, the
        // fifth field must be 0.
        r = calistir(db_, L({"list-accounts"}));
        bool bulundu = false;
        for (const QByteArray& s : r.cikti.split('\n')) {
            const QList<QByteArray> a = s.split('\t');
            if (a.value(1) == "PC-3") {
                bulundu = true;
                QCOMPARE(a.value(4), QByteArray("0"));
            }
        }
        QVERIFY(bulundu);
        // The 0|1 value is given before --computer here, the reverse of the table's order, and the
        // command still succeeds.
        r = calistir(db_, L({"set-active", "1", "--computer", "PC-3"}));
        QCOMPARE(r.kod, 0);
        QVERIFY2(r.cikti.contains("computer PC-3: user U, type 2, active"), r.cikti.constData());
        r = calistir(db_, L({"add-staff", "--user", "zeynep", "--password", "uzun-sifre", "--role", "yonetici"}));
        QCOMPARE(r.kod, 0);
        QVERIFY2(r.cikti.contains("staff zeynep: role yonetici, active"), r.cikti.constData());
        // Neither password nor its hash, or both: no account that nobody, or anybody, could log in with.
        QCOMPARE(calistir(db_, L({"register-account", "--computer", "PC-4", "--user", "U", "--type", "2"})).kod, 2);
        // An empty value after "=" counts as no password and is refused like the missing one.
        QCOMPARE(calistir(db_, L({"register-account", "--computer", "PC-4", "--user", "U", "--type", "2", "--password="})).kod, 2);
        // Neither refused line may have left a PC-4 account behind.
        r = calistir(db_, L({"list-accounts"}));
        QVERIFY(!r.cikti.contains("PC-4"));
    }
};

QTEST_GUILESS_MAIN(TstKomutlar)
#include "tst_komutlar.moc"
