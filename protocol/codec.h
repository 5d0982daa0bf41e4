#pragma once
// Requests and responses of the wire protocol (docs/protocol.md).
#include "value.h"

#include <string_view>
#include <utility>

namespace protocol {

// The credential a logged-in client attaches to every request (optional member "kimlik").
struct Kimlik {
    QString bilgisayarid;     // the computer identifier the account is registered for
    qint64 hesap = 0;         // the account's number (FSirano)
    QByteArray anahtar;       // the key derived from the password, hex
    bool bos() const { return hesap <= 0 && anahtar.isEmpty() && bilgisayarid.isEmpty(); }
};

struct Request {
    QString command;          // "TServerMethods1." + method name
    QVector<Value> params;    // every parameter by ordinal, output parameters as null
    Kimlik kimlik;            // empty before the login
};

struct Output {
    int ordinal = 0;
    Value value;
};

struct Response {
    bool isError = false;
    QString errorClass;
    QString errorMessage;
    QVector<Output> outputs;  // output parameters and the result, by ordinal
    const Value* at(int ordinal) const;
};

// Writes a row set straight into its wire form, row by row, without building a RowSet:
// for answers of thousands of rows read from the database. Cells are written as
// JsonWriter writes them, into a buffer of its own (no per-cell QByteArray append).
class TabloYazici {
public:
    explicit TabloYazici(const QVector<Column>& columns);
    void satir();                        // begins the next row
    void metin(std::string_view utf8);   // a String cell
    void sayi(double v);                 // a Double cell; NaN and infinities become null
    void tamSayi(qint64 v);              // an Integer cell
    void bos();                          // a null cell
    Value bitir();

private:
    char* yer(qsizetype n);   // room for n more bytes at the end
    void ayrac();
    QByteArray out_;
    qsizetype n_ = 0;
    bool satirVar_ = false;
    bool satirAcik_ = false;
    bool hucreVar_ = false;
};

QByteArray encodeRequest(const Request& r);
QByteArray encodeResponse(const QVector<Output>& outputs);
QByteArray encodeError(const QString& cls, const QString& message);

// Both throw ProtocolError on anything malformed; neither trusts sizes it reads.
Request decodeRequest(const QByteArray& payload);
Response decodeResponse(const QByteArray& payload);

// Cell text forms used in row sets.
QString dateToWire(const QDate& d);
QString dateTimeToWire(const QDateTime& dt);
QDate dateFromWire(std::string_view s);
QDateTime dateTimeFromWire(std::string_view s);

} // namespace protocol
