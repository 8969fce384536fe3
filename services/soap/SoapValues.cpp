#include "SoapValues.h"

#include "XmlTree.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <limits>
#include <stdexcept>

namespace soap {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("soap", text); }

[[noreturn]] void Misuse(const QString& where)
{
    // A value of the wrong kind or type: a programming error, named by the field only.
    throw SoapError(Tr("Valor de tipo incompatível atribuído a '%1'.").arg(where));
}
}  // namespace

bool InRange(Kind kind, qint64 value)
{
    switch (kind) {
    case Kind::Int: return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    case Kind::Short: return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case Kind::UnsignedByte: return value >= 0 && value <= 255;
    default: return true;
    }
}

QString XsdName(Kind kind)
{
    switch (kind) {
    case Kind::String: return QStringLiteral("string");
    case Kind::Int: return QStringLiteral("int");
    case Kind::Long: return QStringLiteral("long");
    case Kind::Short: return QStringLiteral("short");
    case Kind::UnsignedByte: return QStringLiteral("unsignedByte");
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Double: return QStringLiteral("double");
    case Kind::Decimal: return QStringLiteral("decimal");
    case Kind::DateTime: return QStringLiteral("dateTime");
    case Kind::Base64: return QStringLiteral("base64Binary");
    case Kind::AnyType: return QStringLiteral("anyType");
    default: return {};
    }
}

// ---- Decimal and DateTime ----

bool Decimal::IsValid(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    return re.match(text.toString()).hasMatch();
}

Decimal Decimal::Parse(QStringView text)
{
    if (!IsValid(text)) throw SoapError(Tr("Número decimal inválido."));
    Decimal d;
    d.text_ = text.toString();
    return d;
}

bool DateTime::IsValid(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(-?\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(\.\d+)?(Z|[+-](\d\d):(\d\d))?$)"));
    const QRegularExpressionMatch m = re.match(text.toString());
    if (!m.hasMatch()) return false;
    bool ok = false;
    const int year = m.captured(1).toInt(&ok);
    if (!ok || year == 0) return false;
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return false;
    if (m.captured(4).toInt() > 23 || m.captured(5).toInt() > 59 || m.captured(6).toInt() > 59) return false;
    if (m.capturedLength(9) && (m.captured(9).toInt() > 14 || m.captured(10).toInt() > 59)) return false;
    return true;
}

DateTime DateTime::Parse(QStringView text)
{
    if (!IsValid(text)) throw SoapError(Tr("Data e hora inválida."));
    DateTime d;
    d.text_ = text.toString();
    return d;
}

DateTime DateTime::From(const QDateTime& value)
{
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (value.time().msec() != 0) text += value.toString(QStringLiteral(".zzz"));
    if (value.timeSpec() == Qt::UTC) {
        text += QLatin1Char('Z');
    } else {
        const int offset = value.offsetFromUtc();
        const int minutes = qAbs(offset) / 60;
        text += QStringLiteral("%1%2:%3")
                    .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                    .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                    .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return Parse(text);
}

// ---- slots ----

Value ZeroValue(Kind kind, const TypeInfo* type)
{
    switch (kind) {
    case Kind::String: return QString();
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte: return qint32(0);
    case Kind::Long: return qint64(0);
    case Kind::Boolean: return false;
    case Kind::Double: return 0.0;
    case Kind::Base64: return QByteArray();
    case Kind::AnyType: return QVariant();
    case Kind::Enum: {
        const auto* e = static_cast<const EnumType*>(type);
        return EnumValue{0, e && !e->members.isEmpty() ? e->members.first() : QString()};
    }
    default: return std::monostate();
    }
}

bool IsEmpty(const Value& v)
{
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (auto* r = std::get_if<std::unique_ptr<Record>>(&v)) return !*r;
    if (auto* a = std::get_if<std::unique_ptr<Array>>(&v)) return !*a;
    if (auto* q = std::get_if<QVariant>(&v)) return !q->isValid();
    return false;
}

void Node::Adopt(Value& value, Kind kind, const TypeInfo* type, const QString& where)
{
    const bool empty = std::holds_alternative<std::monostate>(value);
    switch (kind) {
    case Kind::String: if (!std::holds_alternative<QString>(value)) Misuse(where); break;
    case Kind::Int: if (!std::holds_alternative<qint32>(value)) Misuse(where); break;
    case Kind::Short:
    case Kind::UnsignedByte: {
        const auto* i = std::get_if<qint32>(&value);
        if (!i || !InRange(kind, *i)) Misuse(where);
        break;
    }
    case Kind::Long:
        if (auto* i = std::get_if<qint32>(&value)) value = qint64(*i);
        if (!std::holds_alternative<qint64>(value)) Misuse(where);
        break;
    case Kind::Boolean: if (!std::holds_alternative<bool>(value)) Misuse(where); break;
    case Kind::Double: if (!std::holds_alternative<double>(value)) Misuse(where); break;
    case Kind::Decimal: if (!empty && !std::holds_alternative<Decimal>(value)) Misuse(where); break;
    case Kind::DateTime: if (!empty && !std::holds_alternative<DateTime>(value)) Misuse(where); break;
    case Kind::Base64: if (!std::holds_alternative<QByteArray>(value)) Misuse(where); break;
    case Kind::Xml:
        if (auto* s = std::get_if<QString>(&value)) {
            if (s->trimmed().isEmpty()) value = std::monostate();
            else ParseXml(s->toUtf8(), {});  // one well-formed element, or a SoapError
        } else if (!empty) {
            Misuse(where);
        }
        break;
    case Kind::AnyType:
        if (empty) value = QVariant();
        if (!std::holds_alternative<QVariant>(value)) Misuse(where);
        break;
    case Kind::Enum: {
        auto* e = std::get_if<EnumValue>(&value);
        const auto* t = static_cast<const EnumType*>(type);
        if (!e) Misuse(where);
        const int at = t->IndexOf(e->name);
        if (at >= 0) e->ordinal = at;
        else if (t->open && !e->name.isEmpty()) e->ordinal = -1;
        else Misuse(where);
        break;
    }
    case Kind::Record: {
        if (empty) { value = std::unique_ptr<Record>(); break; }
        auto* r = std::get_if<std::unique_ptr<Record>>(&value);
        if (!r) Misuse(where);
        if (!*r) break;
        if (!(*r)->Type().DerivesFrom(*static_cast<const RecordType*>(type))) Misuse(where);
        Node* child = r->get();
        if (child->owner_) throw SoapError(Tr("O registro atribuído a '%1' já pertence a outro registro.").arg(where));
        for (Node* n = this; n; n = n->owner_)
            if (n == child) throw SoapError(Tr("Um registro não pode conter a si mesmo ('%1').").arg(where));
        child->owner_ = this;
        break;
    }
    case Kind::Array: {
        if (empty) { value = std::unique_ptr<Array>(); break; }
        auto* a = std::get_if<std::unique_ptr<Array>>(&value);
        if (!a) Misuse(where);
        if (!*a) break;
        if (&(*a)->Type() != type) Misuse(where);
        Node* child = a->get();
        if (child->owner_) throw SoapError(Tr("A lista atribuída a '%1' já pertence a outro registro.").arg(where));
        for (Node* n = this; n; n = n->owner_)
            if (n == child) throw SoapError(Tr("Uma lista não pode conter a si mesma ('%1').").arg(where));
        child->owner_ = this;
        break;
    }
    case Kind::None: Misuse(where);
    }
}

void Node::Release(Value& value)
{
    if (auto* r = std::get_if<std::unique_ptr<Record>>(&value); r && *r) static_cast<Node*>(r->get())->owner_ = nullptr;
    if (auto* a = std::get_if<std::unique_ptr<Array>>(&value); a && *a) static_cast<Node*>(a->get())->owner_ = nullptr;
}

void Node::Claim(Value& value)
{
    if (auto* r = std::get_if<std::unique_ptr<Record>>(&value); r && *r) static_cast<Node*>(r->get())->owner_ = this;
    if (auto* a = std::get_if<std::unique_ptr<Array>>(&value); a && *a) static_cast<Node*>(a->get())->owner_ = this;
}

void Node::FreeNested(std::vector<Value>& values) noexcept
{
    std::vector<std::unique_ptr<Node>> pending;
    const auto detach = [&pending](std::vector<Value>& from) {
        for (Value& v : from) {
            if (auto* r = std::get_if<std::unique_ptr<Record>>(&v); r && *r) pending.emplace_back(r->release());
            else if (auto* a = std::get_if<std::unique_ptr<Array>>(&v); a && *a) pending.emplace_back(a->release());
        }
    };
    detach(values);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        detach(node->Values());
    }  // each node goes empty of nested ones
}

Value CopyValue(const Value& v)
{
    if (auto* r = std::get_if<std::unique_ptr<Record>>(&v)) return *r ? (*r)->Clone() : std::unique_ptr<Record>();
    if (auto* a = std::get_if<std::unique_ptr<Array>>(&v)) return *a ? (*a)->Clone() : std::unique_ptr<Array>();
    return std::visit(
        [](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_copy_constructible_v<T>) return x;
            else return std::monostate();  // not reached: the owned kinds are copied above
        },
        v);
}

// ---- Record ----

std::unique_ptr<Record> Record::Clone() const
{
    auto copy = Create(*type_);
    for (size_t i = 0; i < slots_.size(); ++i) {
        copy->slots_[i] = CopyValue(slots_[i]);
        copy->Claim(copy->slots_[i]);
    }
    copy->specified_ = specified_;
    return copy;
}

Record::Record(const RecordType& type) : type_(&type), specified_(type.fields.size(), false)
{
    slots_.reserve(type.fields.size());
    for (const FieldInfo& f : type.fields) slots_.push_back(ZeroValue(f.kind, f.type));
}

Record::~Record() { FreeNested(slots_); }

const FieldInfo& Record::Field(QStringView name) const
{
    if (const FieldInfo* f = type_->Field(name)) return *f;
    throw std::invalid_argument(QStringLiteral("%1 has no field %2").arg(type_->name, name).toStdString());
}

namespace {
// Hands an owned object to `place`; when it is refused the caller keeps it.
template <typename P, typename Place>
void Handing(P& object, Place place)
{
    Value held(std::move(object));
    try {
        place(held);
    } catch (...) {
        if (auto* back = std::get_if<P>(&held)) object = std::move(*back);
        throw;
    }
}
}  // namespace

void Record::Set(QStringView field, Value&& value) { Set(Field(field), std::move(value)); }

void Record::SetRecord(QStringView field, std::unique_ptr<Record>&& v)
{
    Handing(v, [&](Value& held) { Set(field, std::move(held)); });
}

void Record::SetArray(QStringView field, std::unique_ptr<Array>&& v)
{
    Handing(v, [&](Value& held) { Set(field, std::move(held)); });
}

void Record::Set(const FieldInfo& field, Value&& value)
{
    Adopt(value, field.kind, field.type, field.name);
    // The value held before goes with the slot (its holder is this record).
    slots_[field.index] = std::move(value);
    specified_[field.index] = true;
}

void Record::SetEnum(QStringView field, const QString& member) { Set(field, Value(EnumValue{0, member})); }

template <typename T>
static T GetOr(const Value& v, T fallback)
{
    if (auto* p = std::get_if<T>(&v)) return *p;
    return fallback;
}

QString Record::String(QStringView f) const { return GetOr<QString>(Get(f), {}); }
qint32 Record::Int(QStringView f) const { return GetOr<qint32>(Get(f), 0); }
qint64 Record::Long(QStringView f) const { return GetOr<qint64>(Get(f), 0); }
bool Record::Bool(QStringView f) const { return GetOr<bool>(Get(f), false); }
double Record::Double(QStringView f) const { return GetOr<double>(Get(f), 0.0); }
QString Record::DecimalText(QStringView f) const
{
    auto* d = std::get_if<Decimal>(&Get(f));
    return d ? d->ToString() : QString();
}
QString Record::DateTimeText(QStringView f) const
{
    auto* d = std::get_if<DateTime>(&Get(f));
    return d ? d->ToString() : QString();
}
EnumValue Record::Enum(QStringView f) const { return GetOr<EnumValue>(Get(f), {}); }
Record* Record::RecordAt(QStringView f) const
{
    auto* p = std::get_if<std::unique_ptr<Record>>(&Get(f));
    return p ? p->get() : nullptr;
}
Array* Record::ArrayAt(QStringView f) const
{
    auto* p = std::get_if<std::unique_ptr<Array>>(&Get(f));
    return p ? p->get() : nullptr;
}

std::unique_ptr<Record> Record::TakeRecord(QStringView f)
{
    Value& slot = slots_[Field(f).index];
    Release(slot);
    auto* p = std::get_if<std::unique_ptr<Record>>(&slot);
    return p ? std::move(*p) : nullptr;
}

std::unique_ptr<Array> Record::TakeArray(QStringView f)
{
    Value& slot = slots_[Field(f).index];
    Release(slot);
    auto* p = std::get_if<std::unique_ptr<Array>>(&slot);
    return p ? std::move(*p) : nullptr;
}

// ---- Array ----

Array::~Array() { FreeNested(items_); }

std::unique_ptr<Array> Array::Clone() const
{
    auto copy = Create(*type_);
    copy->items_.reserve(items_.size());
    for (const Value& item : items_) {
        copy->items_.push_back(CopyValue(item));
        copy->Claim(copy->items_.back());
    }
    return copy;
}

void Array::Append(std::unique_ptr<Record>&& item)
{
    Handing(item, [&](Value& held) { Append(std::move(held)); });
}

void Array::Append(Value&& item)
{
    Adopt(item, type_->itemKind, type_->itemType, type_->itemName);
    items_.push_back(std::move(item));
}

void Array::AppendEnum(const QString& member) { Append(Value(EnumValue{0, member})); }

Record* Array::RecordAt(int i) const
{
    auto* p = std::get_if<std::unique_ptr<Record>>(&At(i));
    return p ? p->get() : nullptr;
}

// ---- types ----

const FieldInfo* RecordType::Field(QStringView name) const
{
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

bool RecordType::DerivesFrom(const RecordType& other) const
{
    for (const RecordType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

}  // namespace soap
