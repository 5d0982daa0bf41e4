#include "yontemler.h"
#include "yetki.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace dealer {

using protocol::ParamType;
using protocol::Value;
using protocol::ValueKind;

std::map<QString, Isleyici>& isleyiciler()
{
    static std::map<QString, Isleyici> m;
    return m;
}

Kayit::Kayit(const char* ad, Isleyici f) { isleyiciler()[QString::fromLatin1(ad)] = std::move(f); }

mivo::TSonucBilgisi Cagri::sb(int i) const
{
    mivo::TSonucBilgisi b;
    if (params[i].kind() == ValueKind::Json)
        if (auto r = mivo::NesneOku<mivo::TSonucBilgisi>(params[i].jsonText())) b.Kopyala(*r);
    return b;
}

namespace {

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

QByteArray istegiIsle(const QByteArray& payload, Veritabani& db, const SunucuAyari& ayar)
{
    protocol::Request r;
    try {
        r = protocol::decodeRequest(payload);
    } catch (const std::exception& e) {
        return protocol::encodeError(QStringLiteral("TDBXError"), QStringLiteral("Malformed request: ") + QString::fromUtf8(e.what()));
    }
    const protocol::MethodSpec* tanim = protocol::findCommand(r.command);
    if (!tanim)
        return protocol::encodeError(QStringLiteral("TDBXError"), QStringLiteral("Server method %1 not found").arg(r.command));
    if (r.params.size() != int(tanim->params.size()))
        return protocol::encodeError(QStringLiteral("TDBXError"),
                                     QStringLiteral("%1 expects %2 parameters, got %3")
                                         .arg(r.command).arg(tanim->params.size()).arg(r.params.size()));
    for (int i = 0; i < r.params.size(); ++i) {
        const auto& ps = tanim->params[size_t(i)];
        if (ps.out) continue;
        if (!uyar(ps.type, r.params[i].kind()))
            return protocol::encodeError(QStringLiteral("TDBXError"),
                                         QStringLiteral("Parameter %1 (%2) of %3 must be %4, not %5")
                                             .arg(i).arg(QLatin1String(ps.name), r.command, turAdi(ps.type),
                                                         protocol::valueKindName(r.params[i].kind())));
    }
    auto it = isleyiciler().find(QString::fromLatin1(tanim->name));
    if (it == isleyiciler().end())
        return protocol::encodeError(QStringLiteral("TDBXError"), QStringLiteral("Server method %1 is not available").arg(r.command));
    QVector<Value> params = r.params;
    Cagri c(*tanim, params, db, ayar);
    try {
        Yetki y;
        const QString neden = yetkiKur(*tanim, r.kimlik, params, db, y);
        if (!neden.isEmpty()) {
            // Only a credential that does not fit can be a guess; the other refusals are logged without delay.
            if (!r.kimlik.bos() && !y.dogrulandi) basarisizlikBekle(r.command + QStringLiteral(": ") + neden);
            else qWarning("mivo-server: refused from %s: %s: %s", qPrintable(istekAdresi()), qPrintable(r.command), qPrintable(neden));
            return protocol::encodeError(QStringLiteral("EYetkiHatasi"), QStringLiteral("Request refused: ") + neden);
        }
        YetkiKapsami kapsam(y);
        it->second(c);
    } catch (const SunucuHatasi& e) {
        return protocol::encodeError(e.sinif, QString::fromUtf8(e.what()));
    } catch (const VeritabaniHatasi& e) {
        return protocol::encodeError(QStringLiteral("EDatabaseError"), veritabaniMesaji(e.what()));
    } catch (const std::exception& e) {
        return protocol::encodeError(QStringLiteral("Exception"), QString::fromUtf8(e.what()));
    } catch (...) {
        return protocol::encodeError(QStringLiteral("Exception"), QStringLiteral("unknown server error"));
    }
    return protocol::encodeResponse(c.cikti);
}

} // namespace dealer
