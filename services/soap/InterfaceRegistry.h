#pragma once
// The interface registry: each invokable interface with its binding
// (namespace, encoding, SOAP action pattern, style), its operations in method
// order with their parameters and result, and its header classes. Interfaces
// are constant definitions; Freeze resolves their types against the type
// registry. Registration never throws.
#include "SoapTypes.h"

#include <QHash>
#include <memory>

namespace soap {

class TypeRegistry;

// Without invoke options an interface takes the run time's default binding.
enum class Style : std::uint8_t { RpcEncoded, DocumentLiteral };

enum class Direction : std::uint8_t { In, InOut, Out };

// A parameter or a result. `registered` marks the ones with a parameter-info
// entry of their own; the others are written with their declared name and no flags.
struct ParamDef {
    const char* name;
    Kind kind;
    const char* type = nullptr;  // record, enumeration or array name for those kinds
    std::uint8_t flags = 0;
    const char* ns = nullptr;        // namespace of the value (registered parameters)
    const char* itemName = nullptr;  // item element name of an array
    Direction direction = Direction::In;
    bool registered = false;
    const char* externalName = nullptr;
};

struct OperationDef {
    const char* name;
    const ParamDef* params = nullptr;
    std::uint8_t paramCount = 0;
    ParamDef result = {"", Kind::None};
    const char* externalName = nullptr;
    const char* responseName = nullptr;  // the response element, when registered
    std::uint8_t responseFlags = 0;
    // Registered and listed as declared, but no request is ever built for it.
    bool registeredOnly = false;
};

enum HeaderDirection : std::uint8_t { InRequest = 1, InResponse = 2 };

struct HeaderDef {
    const char* type;  // registered record name of the header class
    const char* name;  // header element name
    const char* ns;
    bool required = false;
    std::uint8_t directions = InRequest | InResponse;
};

struct InterfaceDef {
    const char* name;
    const char* ns;
    const char* encoding = "utf-8";
    const char* soapAction = nullptr;  // "%operationName%" stands for the operation's name
    Style style = Style::RpcEncoded;
    const OperationDef* operations = nullptr;
    std::uint16_t operationCount = 0;
    const HeaderDef* headers = nullptr;
    std::uint8_t headerCount = 0;
    const char* documentation = nullptr;
    const char* externalName = nullptr;
    // Every operation registered only (see OperationDef).
    bool registeredOnly = false;
};

// ---- resolved ----

struct Param {
    QString name;      // declared name
    QString wireName;  // external name, else the declared one
    Kind kind = Kind::None;
    const TypeInfo* type = nullptr;
    std::uint8_t flags = 0;
    QString ns;
    QString itemName;
    Direction direction = Direction::In;
    bool registered = false;
    bool Is(Flag f) const { return (flags & f) != 0; }
};

struct Operation {
    QString name;
    QString wireName;
    QString responseName;  // registered name or the run time's default
    bool responseNameRegistered = false;
    std::uint8_t responseFlags = 0;
    std::vector<Param> params;
    Param result;  // kind None for an operation without result
    bool registeredOnly = false;  // its own mark or its interface's
};

struct Header {
    const RecordType* type = nullptr;
    QString name, ns;
    bool required = false;
    std::uint8_t directions = 0;
};

struct Interface {
    QString name, ns, encoding, soapAction;
    Style style = Style::RpcEncoded;
    bool registeredOnly = false;
    std::vector<Operation> operations;
    std::vector<Header> headers;
    const InterfaceDef* def = nullptr;

    const Operation* Find(QStringView operation) const;
    // The SOAP action of an operation: the pattern with the operation's name in place.
    QString SoapAction(const Operation& op) const;
};

// The name of the result accessor when an interface registers none.
inline constexpr char kDefaultResultName[] = "return";
// Document/literal: without a registered name, a reply's result element may
// also be any whose name ends with one of these ("ListarResult", "Return").
inline constexpr const char* kDefaultResultSuffixes[] = {"Result", "Return"};

class InterfaceRegistry {
public:
    InterfaceRegistry();
    ~InterfaceRegistry();
    InterfaceRegistry(const InterfaceRegistry&) = delete;
    InterfaceRegistry& operator=(const InterfaceRegistry&) = delete;

    void Register(const InterfaceDef& def) noexcept;
    // Resolves the interfaces' types. A registry that has any problem by then, or
    // whose type registry refuses to serve, refuses to serve.
    void Freeze(const TypeRegistry& types) noexcept;
    bool Frozen() const { return frozen_; }
    bool Refused() const { return refused_; }
    // Why the registry refuses to serve, naming its problems; empty while it serves.
    QString Refusal() const;
    const QStringList& Problems() const { return problems_; }

    // Each throws SoapError, with the refusal, when the registry refuses to serve.
    const Interface* Find(const QString& name) const;
    const std::vector<std::unique_ptr<Interface>>& Interfaces() const;

private:
    void Problem(const QString& text) noexcept;
    Param ResolveParam(const ParamDef& def, const TypeRegistry& types, const QString& where);

    void Serving() const;

    bool frozen_ = false;
    bool refused_ = false;
    std::vector<const InterfaceDef*> defs_;
    std::vector<std::unique_ptr<Interface>> interfaces_;
    QHash<QString, const Interface*> byName_;
    QStringList problems_;
};

}  // namespace soap
