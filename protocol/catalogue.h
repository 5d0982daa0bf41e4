#pragma once
// The remote methods of TServerMethods1: names, parameters by ordinal, results.
// Shared by the client class (to build requests) and mivo-server (to check them).
#include <QString>
#include <vector>

namespace protocol {

enum class ParamType { Integer, Int64, Double, String, Boolean, SonucBilgisi, Object, Callback };
enum class ResultType { None, RowSet, Stream, Object, JsonArray, Integer, Boolean, String };

// What a parameter is to the server's rights check. The server never trusts what the client claims for
// these: it puts the caller's own value in place, or checks the row the value names.
enum class ParamRole {
    None,
    Customer,   // a customer's number: one of the caller's customers (0: his own)
    Giver,      // who gives the order or the line: the caller's account
    UserType,   // the user type the lists go by: the caller's
    Computer,   // a computer's identifier: the caller's own
    OwnRow,     // a row's number: the row must belong to one of the caller's customers (rowOf says which table)
};
// The rows an OwnRow parameter can name.
enum class RowOf { None, Movement, Order, Customer, BasketLine };

// The longest text, in characters, a string parameter may carry unless its description says otherwise.
constexpr int kDefaultMaxText = 1000;

struct ParamSpec {
    const char* name;
    ParamType type;
    bool out = false;
    ParamRole role = ParamRole::None;
    RowOf rowOf = RowOf::None;
    int maxText = 0;   // the longest text in characters; 0: kDefaultMaxText

    int textLimit() const { return maxText > 0 ? maxText : kDefaultMaxText; }
};

struct MethodSpec {
    const char* name;
    std::vector<ParamSpec> params;
    ResultType result;
    const char* resultClass = "";   // qualified class of an object result
    bool calledByClient = false;
    bool openBeforeLogin = false;   // a computer may call it before its login, with no credential

    int resultOrdinal() const { return int(params.size()); }
    // The ordinal of the parameter of that name; -1 when the method has none.
    int paramIndex(const char* name) const;
    QString command() const { return QStringLiteral("TServerMethods1.") + QString::fromLatin1(name); }
};

const std::vector<MethodSpec>& methods();
const MethodSpec* findMethod(QStringView name);   // name without the class prefix
const MethodSpec* findCommand(QStringView command); // "TServerMethods1." + name

} // namespace protocol
