/*
 * Turns one encoded request into an encoded answer by running the method body registered under its
 * catalogue name. Bodies register at start-up through Kayit into the map that isleyiciler()
 * returns. istegiCevapla decodes the payload and checks the command, parameter count, kinds and
 * lengths against the catalogue's MethodSpec. It then settles authorization with yetkiKur and runs
 * the body on a Cagri that collects outputs. A failure on that path comes back as an encoded error
 * response. A body that streams a file leaves a placeholder in its result, and the encoded answer
 * is split around it, so the file's base64 can go between bas and son, as istegiIsle does in
 * memory.
 */
#include "dealer/methods/yontemler.h"
#include "dealer/methods/yetki.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace dealer {

using protocol::ParamType;
using protocol::Value;
using protocol::ValueKind;

std::map<QString, Isleyici>& isleyiciler()
{
    // A function-local static exists before the first Kayit constructor uses it, whatever order
    // the translation units' statics are initialized in.
    static std::map<QString, Isleyici> m;
    return m;
}

Kayit::Kayit(const char* ad, Isleyici f)
{
    // A body under a name the catalogue does not know would never be called: stop at start-up instead.
    if (!protocol::findMethod(QString::fromLatin1(ad))) qFatal("mivo-server: method %s is not in the catalogue", ad);
    // A second registration under the same name replaces the first.
    isleyiciler()[QString::fromLatin1(ad)] = std::move(f);
}

namespace {
// Stands for a streamed file's bytes while the answer is encoded: 48 bytes, so 64 base64 characters
// without padding that no real answer holds; the encoded payload is cut around them.
const QByteArray& akisYeri()
{
    static const QByteArray b = QByteArray("\xff\xfe\xfdMIVO-DOSYA-AKISI-YERI\xfd\xfe\xff").leftJustified(48, '\xfc');
    return b;
}
} // namespace

void Cagri::dosyaSonucu(const QString& yol, qint64 boy)
{
    // Only the path and size are kept; the result value is the placeholder, which istegiCevapla
    // later finds in the encoded answer and cuts out.
    akisDosyasi = yol;
    akisBoyu = boy;
    sonuc(Value::stream(akisYeri()));
}

const protocol::Value& Cagri::girdi(const char* ad) const
{
    // Both an unknown name and an index beyond what the client sent end in std::logic_error.
    // istegiCevapla catches it as std::exception and answers with class Exception.
    const int i = tanim.paramIndex(ad);
    if (i < 0 || i >= params.size()) {
        qCritical("mivo-server: %s reads a parameter it does not have: %s", tanim.name, ad);
        throw std::logic_error(std::string(tanim.name) + " has no parameter " + ad);
    }
    return params[i];
}

mivo::TSonucBilgisi Cagri::sb(const char* ad) const
{
    mivo::TSonucBilgisi b;
    const protocol::Value& v = girdi(ad);
    // Only a Json value that NesneOku parses is copied in; Null or unparsable text leaves the
    // default record.
    if (v.kind() == ValueKind::Json)
        if (auto r = mivo::NesneOku<mivo::TSonucBilgisi>(v.jsonText())) b.Kopyala(*r);
    return b;
}

namespace {

// Whole numbers widen but never narrow: Int32 is accepted for Int64 and Double, but Int64 is
// refused for Integer. Object-like parameters and callbacks may also be Null.
bool uyar(ParamType t, ValueKind k)
{
    switch (t) {
    case ParamType::Integer: return k == ValueKind::Int32;
    case ParamType::Int64: return k == ValueKind::Int64 || k == ValueKind::Int32;
    case ParamType::Double: return k == ValueKind::Double || k == ValueKind::Int32 || k == ValueKind::Int64;
    case ParamType::String: return k == ValueKind::String;
    case ParamType::Boolean: return k == ValueKind::Boolean;
    case ParamType::SonucBilgisi: case ParamType::Object: return k == ValueKind::Json || k == ValueKind::Null;
    case ParamType::Callback: return k == ValueKind::Callback || k == ValueKind::Null;
    }
    return false;
}

// The type names shown to the client in the "must be" error message.
QString turAdi(ParamType t)
{
    switch (t) {
    case ParamType::Integer: return QStringLiteral("Integer");
    case ParamType::Int64: return QStringLiteral("Int64");
    case ParamType::Double: return QStringLiteral("Double");
    case ParamType::String: return QStringLiteral("string");
    case ParamType::Boolean: return QStringLiteral("Boolean");
    case ParamType::SonucBilgisi: return QStringLiteral("TSonucBilgisi");
    case ParamType::Object: return QStringLiteral("object");
    case ParamType::Callback: return QStringLiteral("callback");
    }
    return {};
}

} // namespace

QString veritabaniMesaji(const char* hata)
{
    // The database's own text names the statement (and on PostgreSQL more of the schema): it goes to the log,
    // the caller gets a plain message that still says what kind of failure it was.
    qWarning("mivo-server: database error for %s: %s", qPrintable(istekAdresi()), hata);
    // Matching is on lowercased text, and the first rule that matches wins. So "database is
    // locked" answers busy, and any text containing "connection" that none of the earlier rules
    // caught answers cannot be reached.
    const QString t = QString::fromUtf8(hata).toLower();
    if (t.contains(QLatin1String("disk is full")) || t.contains(QLatin1String("no space left")) || t.contains(QLatin1String("disk full")))
        return QStringLiteral("The database is full: no space left on the server's disk");
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only")) || t.contains(QLatin1String("read only")))
        return QStringLiteral("The database is read-only");
    if (t.contains(QLatin1String("locked")) || t.contains(QLatin1String("busy")) || t.contains(QLatin1String("deadlock"))
        || t.contains(QLatin1String("could not serialize")))
        return QStringLiteral("The database is busy, try again");
    if (t.contains(QLatin1String("cannot be opened")) || t.contains(QLatin1String("could not connect"))
        || t.contains(QLatin1String("connection")))
        return QStringLiteral("The database cannot be reached");
    return QStringLiteral("Database error (the server's log has the details)");
}

Cevap istegiCevapla(const QByteArray& payload, Veritabani& db, const SunucuAyari& ayar)
{
    const auto hata = [](const QString& sinif, const QString& mesaj) { return Cevap{protocol::encodeError(sinif, mesaj)}; };
    protocol::Request r;
    try {
        r = protocol::decodeRequest(payload);
    } catch (const std::exception& e) {
        return hata(QStringLiteral("TDBXError"), QStringLiteral("Malformed request: ") + QString::fromUtf8(e.what()));
    }
    const protocol::MethodSpec* tanim = protocol::findCommand(r.command);
    if (!tanim)
        return hata(QStringLiteral("TDBXError"), QStringLiteral("Server method %1 not found").arg(r.command));
    // Output parameters count toward the expected number but are skipped by the kind and length
    // checks below.
    if (r.params.size() != int(tanim->params.size()))
        return hata(QStringLiteral("TDBXError"), QStringLiteral("%1 expects %2 parameters, got %3")
                                                     .arg(r.command).arg(tanim->params.size()).arg(r.params.size()));
    for (int i = 0; i < r.params.size(); ++i) {
        const auto& ps = tanim->params[size_t(i)];
        if (ps.out) continue;
        if (!uyar(ps.type, r.params[i].kind()))
            return hata(QStringLiteral("TDBXError"),
                        QStringLiteral("Parameter %1 (%2) of %3 must be %4, not %5")
                            .arg(i).arg(QLatin1String(ps.name), r.command, turAdi(ps.type),
                                        protocol::valueKindName(r.params[i].kind())));
        // Texts longer than the method needs are refused before anything reads them.
        const Value& v = r.params[i];
        if (v.kind() == ValueKind::String || v.kind() == ValueKind::Callback) {
            // A string or callback must fit the catalogue's per-parameter text limit; JSON objects
            // are held to kAzamiNesne bytes.
            const int sinir = ps.textLimit();
            if (v.toString().size() > sinir)
                return hata(QStringLiteral("TDBXError"), QStringLiteral("Parameter %1 (%2) of %3 is longer than %4 characters")
                                                             .arg(i).arg(QLatin1String(ps.name), r.command).arg(sinir));
        } else if (v.kind() == ValueKind::Json && v.jsonText().size() > kAzamiNesne) {
            return hata(QStringLiteral("TDBXError"), QStringLiteral("Parameter %1 (%2) of %3 is longer than %4 bytes")
                                                         .arg(i).arg(QLatin1String(ps.name), r.command).arg(kAzamiNesne));
        }
    }
    auto it = isleyiciler().find(QString::fromLatin1(tanim->name));
    if (it == isleyiciler().end())
        return hata(QStringLiteral("TDBXError"), QStringLiteral("Server method %1 is not available").arg(r.command));
    // Cagri keeps only a reference to the parameters, so this local copy must outlive c, which it
    // does for the rest of the function.
    QVector<Value> params = r.params;
    Cagri c(*tanim, params, db, ayar);
    try {
        Yetki y;
        const QString neden = yetkiKur(*tanim, r.kimlik, params, db, y);
        if (!neden.isEmpty()) {
            // Only a credential that does not fit can be a guess; the other refusals are logged without delay.
            if (!r.kimlik.bos() && !y.dogrulandi) basarisizlikBekle(r.command + QStringLiteral(": ") + neden);
            else qWarning("mivo-server: refused from %s: %s: %s", qPrintable(istekAdresi()), qPrintable(r.command), qPrintable(neden));
            return hata(QStringLiteral("EYetkiHatasi"), QStringLiteral("Request refused: ") + neden);
        }
        // kapsam lives only while the body runs, so the granted Yetki covers just this call.
        YetkiKapsami kapsam(y);
        it->second(c);
    } catch (const SunucuHatasi& e) {
        return hata(e.sinif, QString::fromUtf8(e.what()));
    } catch (const VeritabaniHatasi& e) {
        return hata(QStringLiteral("EDatabaseError"), veritabaniMesaji(e.what()));
    } catch (const std::exception& e) {
        return hata(QStringLiteral("Exception"), QString::fromUtf8(e.what()));
    } catch (...) {
        return hata(QStringLiteral("Exception"), QStringLiteral("unknown server error"));
    }
    // The outputs are encoded in the order the body added them with cik.
    Cevap cv{protocol::encodeResponse(c.cikti)};
    if (!c.akisDosyasi.isEmpty()) {
        // The file's place in the encoded answer: what comes before it and after it.
        const QByteArray yer = akisYeri().toBase64();
        const qsizetype k = cv.bas.indexOf(yer);
        // If the placeholder's base64 cannot be found, the answer is refused with the generic
        // error rather than sent with the placeholder in it.
        if (k < 0) return hata(QStringLiteral("Exception"), QStringLiteral("unknown server error"));
        cv.son = cv.bas.mid(k + yer.size());
        cv.bas.truncate(k);
        cv.dosya = c.akisDosyasi;
        cv.dosyaBoyu = c.akisBoyu;
    }
    return cv;
}

QByteArray istegiIsle(const QByteArray& payload, Veritabani& db, const SunucuAyari& ayar)
{
    Cevap c = istegiCevapla(payload, db, ayar);
    if (c.dosya.isEmpty()) return c.bas;
    QFile f(c.dosya);
    QByteArray b;
    // A file that cannot be opened or is shorter than dosyaBoyu is padded with zero bytes. This
    // keeps the length equal to what Cevap::boy() counts, (dosyaBoyu + 2) / 3 × 4 base64
    // characters.
    if (f.open(QIODevice::ReadOnly)) b = f.read(c.dosyaBoyu);
    b.resize(c.dosyaBoyu, '\0');
    return c.bas + b.toBase64() + c.son;
}

} // namespace dealer
