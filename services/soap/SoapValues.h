#pragma once
// Values of the SOAP layer: the decimal and date-time holders, the generic
// record (one slot per field, a specified flag per field) and the array.
// Records and arrays own what they hold, one owner at a time: a nested record
// or array is handed over as a unique_ptr, assigning over a slot frees what it
// held, and a record can never be placed inside itself.
#include "SoapErrors.h"
#include "SoapTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <memory>
#include <variant>

namespace soap {

// An xs:decimal kept in its validated lexical form, never a binary float.
class Decimal {
public:
    static bool IsValid(QStringView text);
    // Throws SoapError on a malformed value.
    static Decimal Parse(QStringView text);
    const QString& ToString() const { return text_; }
    bool operator==(const Decimal&) const = default;

private:
    QString text_;
};

// An xs:dateTime kept in its validated lexical form: no time-zone shift, the
// offset (or its absence) stays as written.
class DateTime {
public:
    static bool IsValid(QStringView text);
    static DateTime Parse(QStringView text);
    // A local date-time as given, with its offset from UTC when it has one.
    static DateTime From(const QDateTime& value);
    const QString& ToString() const { return text_; }
    bool operator==(const DateTime&) const = default;

private:
    QString text_;
};

// An enumeration value: the member's ordinal and name. An open enumeration
// keeps a name it does not list with ordinal -1.
struct EnumValue {
    int ordinal = 0;
    QString name;
    bool operator==(const EnumValue&) const = default;
};

class Record;
class Array;

// What one slot holds. An empty slot (monostate) is "no object": a record,
// array, decimal or date-time not given, or sent as nil.
using Value = std::variant<std::monostate, QString, qint32, qint64, bool, double, Decimal, DateTime,
                           QByteArray, QVariant, EnumValue, std::unique_ptr<Record>, std::unique_ptr<Array>>;

// The zero value of a kind (empty text, 0, false, first member, no object).
Value ZeroValue(Kind kind, const TypeInfo* type);
bool IsEmpty(const Value& v);
// A copy of its own: nested records and arrays copied (flags included), texts and bytes shared.
Value CopyValue(const Value& v);

// Common to records and arrays: who holds them.
class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;
    const Node* Owner() const { return owner_; }

protected:
    // Takes a value into this node: checks its kind and type and, for a record
    // or array, that it has no owner and is not this node or one of its holders.
    void Adopt(Value& value, Kind kind, const TypeInfo* type, const QString& where);
    static void Release(Value& value);
    // Makes this node the holder of a record or array just copied into one of its slots.
    void Claim(Value& value);
    // Frees the records and arrays the values hold, and theirs, one at a time
    // rather than one inside another: however deep a value nests, freeing it
    // never runs out of stack.
    static void FreeNested(std::vector<Value>& values) noexcept;

private:
    virtual std::vector<Value>& Values() = 0;

    Node* owner_ = nullptr;
};

class Record : public Node {
public:
    explicit Record(const RecordType& type);
    ~Record() override;
    static std::unique_ptr<Record> Create(const RecordType& type) { return std::make_unique<Record>(type); }
    std::unique_ptr<Record> Clone() const;

    const RecordType& Type() const { return *type_; }
    // The field of that name; throws std::invalid_argument when the type has none.
    const FieldInfo& Field(QStringView name) const;

    // Assigning stores the value and marks the field specified, whatever the value.
    // A value refused (wrong kind, owned elsewhere, would contain its holder) stays with the caller.
    void Set(QStringView field, Value&& value);
    void Set(const FieldInfo& field, Value&& value);
    void SetString(QStringView field, const QString& v) { Set(field, Value(v)); }
    void SetInt(QStringView field, qint32 v) { Set(field, Value(v)); }
    void SetLong(QStringView field, qint64 v) { Set(field, Value(v)); }
    void SetBool(QStringView field, bool v) { Set(field, Value(v)); }
    void SetDouble(QStringView field, double v) { Set(field, Value(v)); }
    void SetDecimal(QStringView field, QStringView v) { Set(field, Value(Decimal::Parse(v))); }
    void SetDateTime(QStringView field, QStringView v) { Set(field, Value(DateTime::Parse(v))); }
    // By member name; a name the enumeration does not list is refused unless it is open.
    void SetEnum(QStringView field, const QString& member);
    void SetRecord(QStringView field, std::unique_ptr<Record>&& v);
    void SetArray(QStringView field, std::unique_ptr<Array>&& v);

    // Reading never changes a flag.
    bool IsSpecified(QStringView field) const { return specified_[Field(field).index]; }
    bool IsSpecified(const FieldInfo& field) const { return specified_[field.index]; }
    const Value& Get(QStringView field) const { return slots_[Field(field).index]; }
    const Value& Get(const FieldInfo& field) const { return slots_[field.index]; }
    QString String(QStringView field) const;
    qint32 Int(QStringView field) const;
    qint64 Long(QStringView field) const;
    bool Bool(QStringView field) const;
    double Double(QStringView field) const;
    QString DecimalText(QStringView field) const;   // empty when there is none
    QString DateTimeText(QStringView field) const;  // empty when there is none
    EnumValue Enum(QStringView field) const;
    Record* RecordAt(QStringView field) const;
    Array* ArrayAt(QStringView field) const;
    // Hands the nested record or array back to the caller; the slot stays specified and empty.
    std::unique_ptr<Record> TakeRecord(QStringView field);
    std::unique_ptr<Array> TakeArray(QStringView field);

private:
    std::vector<Value>& Values() override { return slots_; }

    const RecordType* type_;
    std::vector<Value> slots_;
    std::vector<bool> specified_;
};

class Array : public Node {
public:
    explicit Array(const ArrayType& type) : type_(&type) {}
    ~Array() override;
    static std::unique_ptr<Array> Create(const ArrayType& type) { return std::make_unique<Array>(type); }
    std::unique_ptr<Array> Clone() const;

    const ArrayType& Type() const { return *type_; }
    int Count() const { return int(items_.size()); }
    void Append(Value&& item);
    void Append(std::unique_ptr<Record>&& item);
    // An enumeration item by member name (refused when unknown to a closed enumeration).
    void AppendEnum(const QString& member);
    const Value& At(int i) const { return items_.at(size_t(i)); }
    Record* RecordAt(int i) const;

private:
    std::vector<Value>& Values() override { return items_; }

    const ArrayType* type_;
    std::vector<Value> items_;
};

}  // namespace soap
