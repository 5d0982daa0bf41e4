// The stock lists, searches and a few other answers, compared with the ones an earlier
// server gave on the same seeded database (yanitlar.json). Member order may differ; values
// may not: numbers are compared exactly, rows in their order.
//
// MIVO_YANITLARI_KAYDET=path writes the answers of the running server to path instead.
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "protocol/nesnejson.h"
#include "tests/support/oturum.h"
#include "tests/support/testsunucu.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtTest>
#include <limits>

using protocol::Value;

namespace {

// One call to make: ad goes into the key the answer is stored under (see anahtar), yontem is
// appended to "TServerMethods1." to name the server method, and bilgisayar picks the credential
// from kimlik_. In every entry cagrilar builds, ad and yontem are the same text.
struct Cagri {
    const char* ad;          // key in the file
    const char* yontem;
    QVector<Value> params;
    const char* bilgisayar;  // whose credential goes with the call
};

// Where two JSON values first differ, as a path; empty when they are equal.
QString fark(const QJsonValue& a, const QJsonValue& b, const QString& yol)
{
    // Types are compared first, so each branch below can treat both sides as the same kind. A
    // mismatch is reported as QJsonValue::Type integers.
    if (a.type() != b.type()) return yol + QStringLiteral(": type %1 vs %2").arg(int(a.type())).arg(int(b.type()));
    if (a.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        // QJsonObject::keys() comes back sorted, so member order in the JSON text never matters
        // here, only the set of names.
        if (x.keys() != y.keys()) return yol + QStringLiteral(": members ") + x.keys().join(u',') + QStringLiteral(" vs ") + y.keys().join(u',');
        // Recursion stops at the first differing member and reports the path built so far, e.g.
        // "007 PC-1 StokAraMivo.results[0].value".
        for (const QString& k : x.keys())
            if (QString f = fark(x[k], y[k], yol + u'.' + k); !f.isEmpty()) return f;
        return {};
    }
    if (a.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        // Common elements are compared before the lengths, so an element difference is reported
        // before a length difference. For example, [1,2,3] against [1,2] reports "path: 3 vs 2
        // elements".
        for (qsizetype i = 0; i < qMin(x.size(), y.size()); ++i)
            if (QString f = fark(x[i], y[i], yol + QStringLiteral("[%1]").arg(i)); !f.isEmpty()) return f;
        if (x.size() != y.size()) return yol + QStringLiteral(": %1 vs %2 elements").arg(x.size()).arg(y.size());
        return {};
    }
    // Seventeen significant digits print enough to tell apart two doubles that differ in the last
    // bit, e.g. 0.30000000000000004 vs 0.3.
    if (a.isDouble()) {
        // Bit for bit: a price off by a rounding step is a different price.
        if (a.toDouble() != b.toDouble())
            return yol + QStringLiteral(": %1 vs %2").arg(a.toDouble(), 0, 'g', 17).arg(b.toDouble(), 0, 'g', 17);
        return {};
    }
    // Strings, booleans and nulls end up here. Each side is wrapped in a one-element array so
    // QJsonDocument can print it, so the message shows brackets, e.g. ["FREN"] vs ["FRENX"].
    if (a != b) return yol + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(QJsonArray{a}).toJson(QJsonDocument::Compact))
                       + QStringLiteral(" vs ") + QString::fromUtf8(QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact));
    return {};
}

} // namespace

// s_ is started and kimlik_ is filled in initTestCase, which Qt Test runs before the other slots;
// ham needs both.
class TstYanitlar : public QObject {
    Q_OBJECT

    std::unique_ptr<mivotest::TestSunucu> s_;
    // Keyed by the bilgisayar name. operator[] in yanitlarOncekilerleAyni would insert an empty
    // Kimlik for an unknown name, but every name cagrilar uses is registered in initTestCase.
    std::map<QString, protocol::Kimlik> kimlik_;

    // One request on its own connection; the answer's payload as it came.
    QByteArray ham(const char* yontem, const QVector<Value>& params, const protocol::Kimlik& k)
    {
        // Each call gets its own socket, which is closed when soket leaves scope.
        QTcpSocket soket;
        soket.connectToHost(QStringLiteral("127.0.0.1"), quint16(s_->port()));
        // An empty result makes the caller's JSON parse fail, so the test fails with the call's
        // key.
        if (!soket.waitForConnected(5000)) return {};
        protocol::Request r{QStringLiteral("TServerMethods1.") + QLatin1String(yontem), params, k};
        soket.write(protocol::frame(protocol::encodeRequest(r)));
        protocol::FrameDecoder dec;
        // Bytes are fed to the decoder as they arrive, because one frame may span several reads.
        // The first complete frame is returned. After 20 s with no data the result is empty.
        while (soket.waitForReadyRead(20000)) {
            const QByteArray b = soket.readAll();
            dec.feed(b.constData(), b.size());
            if (auto p = dec.next()) return *p;
        }
        return {};
    }

    // A TSonucBilgisi with only CARINO set, sent as a JSON parameter. Every search below passes
    // sb(1).
    static Value sb(int carino)
    {
        mivo::TSonucBilgisi b;
        b.SetCARINO(carino);
        return Value::json(mivo::NesneJson(b));
    }

    // The order is fixed. Each call's index becomes part of its key, so inserting or moving a call
    // renames every later key and the key comparison against yanitlar.json fails. There are 4 × 6
    // + 2 × 14 = 52 calls, keyed 000 to 051.
    QVector<Cagri> cagrilar() const
    {
        QVector<Cagri> v;
        const auto metin = [](const char* s) { return Value::string(QString::fromUtf8(s)); };
        // Every kind of user: a broad search, a code as typed, nothing found, the lists.
        for (const char* pc : {"PC-1", "PC-ADMIN", "PC-SATICI", "PC-BDM"}) {
            for (const char* m : {"FREN", "BOS-", "ZZQXJ"}) v.push_back({"StokAraMivo", "StokAraMivo", {metin(m), sb(1)}, pc});
            v.push_back({"MivoYenilerVer", "MivoYenilerVer", {Value::int32(1)}, pc});
            v.push_back({"MivoKampanyaliVer", "MivoKampanyaliVer", {Value::int32(1), Value::int32(3)}, pc});
            v.push_back({"MobilStokara", "MobilStokara", {metin("FREN"), sb(1), Value::int32(2), Value::int32(5)}, pc});
        }
        // The other searches and texts, as a customer and as the dealer's staff.
        for (const char* pc : {"PC-1", "PC-ADMIN"}) {
            // Texts with Turkish letters, lower case, a percent sign, SQL quote and comment
            // characters, and an empty string. Whatever the server answers for each is what gets
            // compared.
            for (const char* m : {"FREN ÖN", "AMORTİSÖR A", "amortisör arka", "DİSK", "bos 1", "%", "' OR 1=1 --", ""})
                v.push_back({"StokAraMivo", "StokAraMivo", {metin(m), sb(1)}, pc});
            v.push_back({"StokAra", "StokAra", {metin("FİLTRE"), metin("1"), Value::int32(3)}, pc});
            v.push_back({"StokAraDuvra", "StokAraDuvra", {metin("BOS"), sb(1)}, pc});
            v.push_back({"ZelaPorin", "ZelaPorin", {metin("FREN"), sb(1)}, pc});
            v.push_back({"KampanyaliVer", "KampanyaliVer", {Value::int32(3), Value::int32(3)}, pc});
            v.push_back({"DepartmanlariGetir", "DepartmanlariGetir", {}, pc});
            // A refusal: the wrong number of parameters.
            v.push_back({"StokAra", "StokAra", {metin("FİLTRE"), metin("1")}, pc});
        }
        return v;
    }

    // For example, sira 7 with PC-1 and StokAraMivo gives "007 PC-1 StokAraMivo". The zero padding
    // keeps QJsonObject's sorted keys in call order up to 999 calls.
    static QString anahtar(const Cagri& c, int sira)
    {
        return QStringLiteral("%1 %2 %3").arg(sira, 3, 10, QLatin1Char('0')).arg(QLatin1String(c.bilgisayar), QLatin1String(c.ad));
    }

private slots:
    // Rows written straight by TabloYazici read back as the same rows a RowSet is sent as.
    void tabloYaziciRowSetGibi()
    {
        // Three columns: text, integer and double.
        const QVector<protocol::Column> sutunlar = {{QStringLiteral("AD"), protocol::FieldType::String, 50},
                                                    {QStringLiteral("NO"), protocol::FieldType::Integer},
                                                    {QStringLiteral("FIYAT"), protocol::FieldType::Double, 0, 15}};
        // Six texts with non-ASCII letters, quote and backslash, line and tab control characters,
        // low control codes, an empty QString and a character outside the BMP. Row 6 reuses text 0
        // through i % 6.
        const QStringList metinler = {QStringLiteral("FREN DİSKİ ÖN ŞAFT"), QStringLiteral("\"tırnak\" \\ ters"),
                                      QStringLiteral("satır\nsonu\t\r"), QString(QChar(1)) + QChar(0x1f), QString(), QStringLiteral("€ 𝄞")};
        // One double per row, seven in all: a rounded sum, a large exponent, negative zero, an
        // ordinary value, the smallest subnormal, NaN and infinity.
        const double sayilar[] = {0.1 + 0.2, 1e21, -0.0, 125.5, 5e-324, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()};
        protocol::TabloYazici y(sutunlar);
        auto t = std::make_shared<protocol::RowSet>();
        t->columns = sutunlar;
        for (int i = 0; i < 7; ++i) {
            y.satir();
            const QByteArray u = metinler[i % metinler.size()].toUtf8();
            y.metin(std::string_view(u.constData(), size_t(u.size())));
            // Row 3 holds the smallest int. The others hold i * 1000003 - 7, e.g. 1999999 for row
            // 2 and 6000011 for row 6, all inside int range for the QVariant(int(no)) below.
            const qint64 no = i == 3 ? std::numeric_limits<int>::min() : i * 1000003 - 7;
            // Row 5 has a null integer, matched by an invalid QVariant in the RowSet.
            if (i == 5) y.bos(); else y.tamSayi(no);
            y.sayi(sayilar[i]);
            t->rows.push_back({metinler[i % metinler.size()], i == 5 ? QVariant() : QVariant(int(no)), sayilar[i]});
        }
        // Both tables are encoded as the same response (number 4) and compared byte for byte, so
        // any difference in escaping or number text fails.
        const QByteArray yazilan = protocol::encodeResponse({{4, y.bitir()}});
        QCOMPARE(yazilan, protocol::encodeResponse({{4, Value::table(t)}}));
        // An empty one too.
        protocol::TabloYazici bos(sutunlar);
        // A table with columns but no satir() calls, checked against a RowSet with no rows.
        auto tb = std::make_shared<protocol::RowSet>();
        tb->columns = sutunlar;
        QCOMPARE(protocol::encodeResponse({{0, bos.bitir()}}), protocol::encodeResponse({{0, Value::table(tb)}}));
    }

    void initTestCase()
    {
        // Accounts are stored before the server starts. Credentials are fetched afterwards,
        // because KimlikKur reaches the running server through its host and port.
        s_ = std::make_unique<mivotest::TestSunucu>();
        QVERIFY(s_->tohumla(300, 12));
        // The four machine names cagrilar uses, each with its account type and customer code.
        const struct { const char* pc; int tip; const char* cari; } hesaplar[] = {
            {"PC-1", 3, "DEMO"}, {"PC-ADMIN", 2, "DEMO"}, {"PC-SATICI", 1, "DEMO"}, {"PC-BDM", 3, "BDM001"}};
        for (const auto& h : hesaplar)
            QVERIFY(mivotest::HesapKaydet(*s_, {.bilgisayar = QLatin1String(h.pc), .kullanici = QLatin1String(h.pc), .tip = h.tip,
                                                .cariKod = QLatin1String(h.cari)}));
        QVERIFY(s_->basla());
        for (const auto& h : hesaplar) {
            mivo::TSQLConnection c;
            c.HostName = QStringLiteral("127.0.0.1");
            c.Port = QString::number(s_->port());
            // Each account logs in with the password "1234". The credential it gets back is kept
            // per machine name.
            QVERIFY(mivotest::KimlikKur(c, QLatin1String(h.pc), QStringLiteral("1234")));
            kimlik_[QLatin1String(h.pc)] = c.Kimlik;
        }
    }

    void yanitlarOncekilerleAyni()
    {
        // Answers of this run, keyed by anahtar, in the same shape as yanitlar.json.
        QJsonObject simdi;
        const auto v = cagrilar();
        for (int i = 0; i < v.size(); ++i) {
            const QByteArray b = ham(v[i].yontem, v[i].params, kimlik_[QLatin1String(v[i].bilgisayar)]);
            QJsonParseError e;
            const QJsonDocument d = QJsonDocument::fromJson(b, &e);
            // A reply that isn't JSON, including the empty one ham returns on failure, stops the
            // test with the call's key.
            QVERIFY2(e.error == QJsonParseError::NoError, qPrintable(anahtar(v[i], i) + u' ' + e.errorString()));
            simdi[anahtar(v[i], i)] = d.object();
        }
        const QString kayit = qEnvironmentVariable("MIVO_YANITLARI_KAYDET");
        // Record mode: the answers are written and the test is skipped, so nothing is compared.
        if (!kayit.isEmpty()) {
            QFile f(kayit);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(simdi).toJson(QJsonDocument::Compact));
            QSKIP("answers written");
        }
        QFile f(QStringLiteral(MIVO_SOURCE_DIR "/tests/yanitlar/yanitlar.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject once = QJsonDocument::fromJson(f.readAll()).object();
        QVERIFY(!once.isEmpty());
        // The key lists are compared first, so a changed call list fails here before any value is
        // looked at.
        QCOMPARE(simdi.keys(), once.keys());
        int satir = 0;
        for (const QString& k : once.keys()) {
            const QString f = fark(once[k], simdi[k], k);
            QVERIFY2(f.isEmpty(), qPrintable(f));
            // The searches must have found something for the comparison to mean anything.
            const QJsonArray sonuc = once[k].toObject()[QStringLiteral("results")].toArray();
            if (!sonuc.isEmpty())
                satir += sonuc.last().toObject()[QStringLiteral("value")].toObject()[QStringLiteral("rows")].toArray().size();
        }
        QVERIFY(satir > 500);
    }
};

QTEST_GUILESS_MAIN(TstYanitlar)
#include "tst_yanitlar.moc"
