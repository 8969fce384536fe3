#pragma once
// The type model of the SOAP client layer. Data contracts, enumerations and
// arrays are described by constant tables (the *Def structs, plain aggregates
// that compile to read-only data); the registry turns them into the resolved
// type objects (RecordType, EnumType, ArrayType) that records and codecs use.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace soap {

// What a field, an array item or a parameter holds.
enum class Kind : std::uint8_t {
    None,      // no value (an operation without result)
    String,
    Int,       // 32-bit signed
    Long,      // 64-bit signed
    Short,     // 16-bit signed, held as a 32-bit value in range
    UnsignedByte,  // 0 to 255, held as a 32-bit value in range
    Boolean,
    Double,
    Decimal,   // exact, kept in its lexical form
    DateTime,  // kept in its lexical form, time zone as received
    Base64,    // bytes
    AnyType,   // a simple value of any type (xsi:type on the wire)
    Xml,       // an element kept as the XML received (its text, the element included)
    Enum,      // by member name
    Array,
    Record,
};

// Occurrence flags of a field, a parameter or a result.
enum Flag : std::uint8_t {
    Optional = 1,     // may be absent: written only once assigned
    Nillable = 2,     // may be sent as xsi:nil
    Unqualified = 4,  // written without a namespace
    Repeated = 8,     // an array written as repeated elements, without a wrapper
    Reference = 16,   // an element of another schema taken by reference: read by its
                      // local name in whatever namespace it comes, written as held
};

// One element of a contract, in schema order. `type` names the record,
// enumeration or array type (its registered name) for those kinds.
struct FieldDef {
    const char* name;
    Kind kind;
    std::uint8_t flags = 0;
    const char* type = nullptr;
};

// A contract. `base` names the registered record type it derives from; an
// element contract is a record with a base and no fields of its own.
struct RecordDef {
    const char* name;     // registered name, unique in a registry ("Pessoa2")
    const char* ns;       // namespace URI
    const char* xmlName;  // XML name ("Pessoa")
    const FieldDef* fields = nullptr;
    std::uint16_t fieldCount = 0;
    const char* base = nullptr;
};

// An enumeration. An open one keeps a member name it does not list as text.
struct EnumDef {
    const char* name;
    const char* ns;
    const char* xmlName;
    const char* const* members;
    std::uint16_t memberCount;
    bool open = false;
    // The number of members the service defines, where it names more than are listed.
    std::uint16_t declaredCount = 0;
};

// An array type: its items and the default name of an item element.
struct ArrayDef {
    const char* name;
    const char* ns;
    const char* xmlName;
    Kind itemKind;
    const char* itemType = nullptr;  // record or enumeration name for those kinds
    const char* itemName = nullptr;  // item element name
};

// A named simple type (an XML name standing for one of the built-in kinds).
struct SimpleDef {
    const char* name;
    const char* ns;
    const char* xmlName;
    Kind kind;
};

// The external name of an array field's items, registered per field.
struct ItemNameDef {
    const char* record;
    const char* field;
    const char* itemName;
};

// ---- resolved types (built by TypeRegistry::Freeze) ----

struct TypeInfo {
    Kind kind = Kind::None;
    QString name, ns, xmlName;
    virtual ~TypeInfo() = default;
};

struct RecordType;
struct EnumType;
struct ArrayType;

struct FieldInfo {
    QString name;
    Kind kind = Kind::None;
    std::uint8_t flags = 0;
    const TypeInfo* type = nullptr;  // for Enum, Array and Record
    QString ns;                      // namespace of the element: the declaring type's, empty when unqualified
    QString itemName;                // for arrays: the item element name
    int index = 0;                   // slot index in the record

    bool Is(Flag f) const { return (flags & f) != 0; }
    const RecordType* Record() const;
    const EnumType* Enum() const;
    const ArrayType* Array() const;
};

struct RecordType : TypeInfo {
    const RecordType* base = nullptr;
    std::vector<FieldInfo> fields;  // the base's fields first, then the own ones
    const RecordDef* def = nullptr;

    const FieldInfo* Field(QStringView name) const;
    bool DerivesFrom(const RecordType& other) const;  // true for itself too
};

struct EnumType : TypeInfo {
    QStringList members;
    bool open = false;
    int declaredCount = 0;  // members the service defines (at least those listed)
    int IndexOf(const QString& member) const { return members.indexOf(member); }
};

struct ArrayType : TypeInfo {
    Kind itemKind = Kind::None;
    const TypeInfo* itemType = nullptr;
    QString itemName;
};

struct SimpleType : TypeInfo {};

inline const RecordType* FieldInfo::Record() const { return kind == Kind::Record ? static_cast<const RecordType*>(type) : nullptr; }
inline const EnumType* FieldInfo::Enum() const { return kind == Kind::Enum ? static_cast<const EnumType*>(type) : nullptr; }
inline const ArrayType* FieldInfo::Array() const { return kind == Kind::Array ? static_cast<const ArrayType*>(type) : nullptr; }

// The XML Schema name of a built-in kind ("string", "int", ...); empty for the others.
QString XsdName(Kind kind);
// Whether an integer fits the value space of an integer kind (always true for the others).
bool InRange(Kind kind, qint64 value);

}  // namespace soap
