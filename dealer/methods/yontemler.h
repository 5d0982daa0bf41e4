#pragma once
// Remote-method implementations and their dispatch by the catalogue.
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/baglantiu.h"
#include "dealer/store/veritabani.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace dealer {

// An error a method reports to the caller with its class name.
class SunucuHatasi : public std::runtime_error {
public:
    SunucuHatasi(QString cls, const QString& msg) : std::runtime_error(msg.toStdString()), sinif(std::move(cls)) {}
    QString sinif;
};

struct SunucuAyari;

// One call in progress: typed access to the inputs by name, and the outputs by ordinal.
class Cagri {
public:
    Cagri(const protocol::MethodSpec& s, const QVector<protocol::Value>& p, Veritabani& db, const SunucuAyari& ayar)
        : tanim(s), params(p), db(db), ayar(ayar) {}
    const protocol::MethodSpec& tanim;
    const QVector<protocol::Value>& params;
    Veritabani& db;
    const SunucuAyari& ayar;
    QVector<protocol::Output> cikti;

    // The inputs by the names the catalogue gives them. A name the method does not have is a fault of
    // this program: the call fails with it (std::logic_error), whatever the client sent.
    const protocol::Value& girdi(const char* ad) const;
    int tam(const char* ad) const { return girdi(ad).toInt32(); }
    double ondalik(const char* ad) const { return girdi(ad).toDouble(); }
    QString metin(const char* ad) const { return girdi(ad).toString(); }
    // The session record of an object parameter; a null record reads as defaults.
    mivo::TSonucBilgisi sb(const char* ad) const;

    void cik(int ordinal, protocol::Value v) { cikti.push_back({ordinal, std::move(v)}); }
    void sonuc(protocol::Value v) { cik(tanim.resultOrdinal(), std::move(v)); }
    void tablo(std::shared_ptr<protocol::RowSet> t) { sonuc(protocol::Value::table(std::move(t))); }
    template <class R> void nesne(const R* r) { sonuc(r ? protocol::Value::json(mivo::NesneJson(*r)) : protocol::Value::null()); }
    // The result is the bytes of a file (boy of them), streamed from it as the answer is written,
    // never read whole into memory.
    void dosyaSonucu(const QString& yol, qint64 boy);
    QString akisDosyasi;
    qint64 akisBoyu = 0;
};

// An answer payload: whole in bas, or (a file's result) bas, the file's bytes in base64, then son.
struct Cevap {
    QByteArray bas;
    QString dosya;
    qint64 dosyaBoyu = 0;
    QByteArray son;
    qint64 boy() const { return bas.size() + (dosya.isEmpty() ? 0 : (dosyaBoyu + 2) / 3 * 4) + son.size(); }
};

// A JSON object parameter may be at most kAzamiNesne bytes of JSON (a text's limit is in the catalogue).
constexpr int kAzamiNesne = 16 * 1024;

using Isleyici = std::function<void(Cagri&)>;

// Every method implementation registers itself here by name.
std::map<QString, Isleyici>& isleyiciler();
struct Kayit {
    Kayit(const char* ad, Isleyici f);
};
#define MIVO_YONTEM(Ad) \
    static void yontem_##Ad(dealer::Cagri& c); \
    static dealer::Kayit kayit_##Ad(#Ad, &yontem_##Ad); \
    static void yontem_##Ad(dealer::Cagri& c)

// Decodes a request payload, checks it against the catalogue, runs the method,
// and encodes the answer. Never throws: every failure becomes an error response.
// The plain message a caller gets for a database failure; the database's own text (with the statement)
// goes to the server's log.
QString veritabaniMesaji(const char* hata);

Cevap istegiCevapla(const QByteArray& payload, Veritabani& db, const SunucuAyari& ayar);
// The same with a file's bytes read into the payload (for tests and tools, not the server's connections).
QByteArray istegiIsle(const QByteArray& payload, Veritabani& db, const SunucuAyari& ayar);

} // namespace dealer
