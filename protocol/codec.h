#pragma once
// Requests and responses of the wire protocol (docs/protocol.md).
#include "value.h"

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
// for answers of thousands of rows read from the database.
class JsonWriter;
class TabloYazici {
public:
    explicit TabloYazici(const QVector<Column>& columns);
    ~TabloYazici();
    // Cells of the next row, separated by hucre(); the writer takes the cell's value.
    JsonWriter& satir();
    JsonWriter& hucre();
    Value bitir();

private:
    QByteArray out_;
    JsonWriter* w_;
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
