// Reading: replies (result, out parameters, headers, faults) and literal elements.
#include "SoapCodec.h"
#include "SoapNames.h"
#include "TypeRegistry.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>

namespace soap {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("soap", text); }

[[noreturn]] void Bad(const char* what, const QString& element) { throw SoapError(Tr(what).arg(element)); }

// xsi:nil (xsi:null of older encoders) is a boolean, and a nil element holds nothing.
bool IsNil(const XmlElement& e)
{
    const XmlAttribute* a = e.Attribute(QLatin1String(kXsiNs), QLatin1String("nil"));
    if (!a) a = e.Attribute(QLatin1String(kXsiNs), QLatin1String("null"));
    if (!a) return false;
    const QString value = a->value.trimmed();
    const bool nil = value == QLatin1String("true") || value == QLatin1String("1");
    if (!nil && value != QLatin1String("false") && value != QLatin1String("0"))
        Bad("Indicação de valor nulo inválida no elemento '%1'.", e.name);
    if (nil && (!e.children.empty() || !e.text.trimmed().isEmpty())) Bad("Elemento nulo com conteúdo: '%1'.", e.name);
    return nil;
}

void NoText(const XmlElement& e, const QString& name)
{
    if (!e.text.trimmed().isEmpty()) Bad("Conteúdo inesperado no elemento '%1'.", name);
}

bool HasNilMark(const XmlElement& e)
{
    return e.Attribute(QLatin1String(kXsiNs), QLatin1String("nil")) || e.Attribute(QLatin1String(kXsiNs), QLatin1String("null"));
}

// SOAP-ENC:arrayType ("xsd:string[5]", "t:Item[2,3]"): the items must be as many as it declares.
void CheckDeclaredSize(const XmlElement& e, qsizetype items, const QString& name)
{
    const XmlAttribute* declared = e.Attribute(QLatin1String(kSoapEncodingNs), QLatin1String("arrayType"));
    if (!declared) return;
    const QString& local = declared->valueLocal;
    const qsizetype open = local.lastIndexOf(QLatin1Char('['));
    if (open < 0 || !local.endsWith(QLatin1Char(']'))) Bad("Tipo de lista inválido no elemento '%1'.", name);
    const QStringView dimensions = QStringView(local).mid(open + 1, local.size() - open - 2);
    if (dimensions.trimmed().isEmpty()) return;  // no size given
    qint64 size = 1;
    for (QStringView d : dimensions.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = d.trimmed().toLongLong(&ok);
        if (!ok || n < 0) Bad("Tipo de lista inválido no elemento '%1'.", name);
        size = std::min<qint64>(size * std::min<qint64>(n, INT_MAX), INT_MAX);  // no overflow
    }
    if (size != items) Bad("O número de itens da lista difere do declarado no elemento '%1'.", name);
}

// Base64 content without whitespace: groups of four, '=' only as the padding of the last one.
bool IsBase64(const QByteArray& data)
{
    if (data.size() % 4) return false;
    bool padding = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '=') {
            if (i < data.size() - 2) return false;
            padding = true;
        } else if (padding || !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/')) {
            return false;
        }
    }
    return true;
}

Kind KindOfXsd(const QString& local)
{
    for (Kind k : {Kind::String, Kind::Int, Kind::Long, Kind::Short, Kind::UnsignedByte, Kind::Boolean, Kind::Double,
                   Kind::Decimal, Kind::DateTime, Kind::Base64})
        if (XsdName(k) == local) return k;
    if (local == QLatin1String("byte")) return Kind::Int;
    return Kind::None;
}

class Reader {
public:
    Reader(const TypeRegistry& types, bool encoded, const ReadLimits& limits, const XmlElement* body)
        : types_(types), encoded_(encoded), limits_(limits)
    {
        // multi-reference values of an encoded reply: the body's elements with an id, each id once
        if (encoded && body)
            for (const auto& c : body->children)
                if (const XmlAttribute* id = c->AttributeByName(QLatin1String("id"))) {
                    if (ids_.contains(id->value)) Bad("Identificador de referência repetido no elemento '%1'.", c->name);
                    ids_.insert(id->value, c.get());
                }
    }

    Value Read(const XmlElement& at, Kind kind, const TypeInfo* type, std::uint8_t flags, const QString& itemName)
    {
        // references lead around the document's own nesting: values nest under the same limit
        if (path_.size() >= size_t(limits_.maxDepth)) throw SoapError(Tr("A resposta excede a profundidade máxima de elementos."));
        const XmlElement& e = Deref(at);
        Count(1);
        struct Leave {
            std::vector<const XmlElement*>& path;
            ~Leave() { path.pop_back(); }
        } leave{path_};
        path_.push_back(&e);
        if (IsNil(e)) {
            const bool object = kind == Kind::Record || kind == Kind::Array || kind == Kind::Decimal ||
                                kind == Kind::DateTime || kind == Kind::AnyType;
            if (!(flags & Nillable) && !(encoded_ && (object || kind == Kind::String)))
                Bad("Valor nulo no elemento não anulável '%1'.", at.name);
            return ZeroValue(kind, type);
        }
        if (&e == &at) return Decode(e, kind, type, flags, itemName, at.name);
        return Shared(e, kind, type, flags, itemName, at.name);
    }

    Value Decode(const XmlElement& e, Kind kind, const TypeInfo* type, std::uint8_t flags, const QString& itemName,
                 const QString& name)
    {
        switch (kind) {
        case Kind::Record: return ReadRecord(e, *static_cast<const RecordType*>(type), name);
        case Kind::Array: return ReadArray(e, *static_cast<const ArrayType*>(type), itemName, flags, name);
        case Kind::AnyType: return ReadAny(e, name);
        case Kind::Xml: return ElementText(e);
        default: return Simple(e, kind, type, name);
        }
    }

    std::unique_ptr<Record> ReadRecord(const XmlElement& e, const RecordType& declared, const QString& name)
    {
        const RecordType* type = &declared;
        if (const XmlAttribute* xt = e.Attribute(QLatin1String(kXsiNs), QLatin1String("type"))) {
            const auto* actual = dynamic_cast<const RecordType*>(types_.Find(xt->valueNs, xt->valueLocal));
            if (actual && actual->DerivesFrom(declared)) type = actual;
            else if (!actual || !declared.DerivesFrom(*actual)) Bad("Tipo inesperado no elemento '%1'.", name);
        }
        // a record holds every declared field, present in the reply or not: a
        // flood of empty items pays for the records it becomes
        Count(qint64(type->fields.size()));
        auto record = Record::Create(*type);
        std::vector<bool> seen(type->fields.size(), false);
        for (const auto& c : e.children) {
            const FieldInfo* f = nullptr;
            for (const FieldInfo& candidate : type->fields)
                if (candidate.name == c->name && (encoded_ || candidate.ns == c->ns || candidate.Is(Reference))) f = &candidate;
            if (!f) Bad("Elemento inesperado '%1' na resposta.", c->name);
            if (f->kind == Kind::Array && f->Is(Repeated)) {
                if (!seen[f->index]) record->Set(*f, Value(Array::Create(*f->Array())));
                const ArrayType& at = *f->Array();
                record->ArrayAt(f->name)->Append(Read(*c, at.itemKind, at.itemType, f->flags, {}));
            } else {
                if (seen[f->index]) Bad("Elemento '%1' repetido na resposta.", c->name);
                record->Set(*f, Read(*c, f->kind, f->type, f->flags, f->itemName));
            }
            seen[f->index] = true;
        }
        NoText(e, name);
        return record;
    }

    std::unique_ptr<Array> ReadArray(const XmlElement& e, const ArrayType& type, const QString& itemName,
                                     std::uint8_t flags, const QString& name)
    {
        auto array = Array::Create(type);
        const QString item = itemName.isEmpty() ? type.itemName : itemName;
        const QString itemNs = (flags & Unqualified) ? QString() : type.ns;
        // partial and sparse arrays are not read: their items would land out of place
        const auto placed = [](const XmlElement& x, const char* attribute) {
            return x.Attribute(QLatin1String(kSoapEncodingNs), QLatin1String(attribute)) != nullptr;
        };
        if (encoded_ && placed(e, "offset")) Bad("Lista parcial ou esparsa, que não é aceita, no elemento '%1'.", name);
        for (const auto& c : e.children) {
            if (!encoded_ && (c->name != item || c->ns != itemNs)) Bad("Item inesperado '%1' na resposta.", c->name);
            if (encoded_ && placed(*c, "position")) Bad("Lista parcial ou esparsa, que não é aceita, no elemento '%1'.", name);
            array->Append(Read(*c, type.itemKind, type.itemType, type.itemKind == Kind::Record ? Nillable : 0, {}));
        }
        if (encoded_) CheckDeclaredSize(e, array->Count(), name);
        NoText(e, name);
        return array;
    }

    Value ReadAny(const XmlElement& e, const QString& name)
    {
        if (!e.children.empty()) Bad("Conteúdo inesperado no elemento '%1'.", name);
        Kind k = Kind::String;
        if (const XmlAttribute* xt = e.Attribute(QLatin1String(kXsiNs), QLatin1String("type")))
            if (xt->valueNs == QLatin1String(kXsdNs) && KindOfXsd(xt->valueLocal) != Kind::None) k = KindOfXsd(xt->valueLocal);
        const Value v = Simple(e, k, nullptr, name);
        if (auto* i = std::get_if<qint32>(&v)) return QVariant(*i);
        if (auto* i = std::get_if<qint64>(&v)) return QVariant(*i);
        if (auto* b = std::get_if<bool>(&v)) return QVariant(*b);
        if (auto* d = std::get_if<double>(&v)) return QVariant(*d);
        if (auto* d = std::get_if<Decimal>(&v)) return QVariant(d->ToString());
        if (auto* d = std::get_if<DateTime>(&v)) return QVariant(d->ToString());
        if (auto* b = std::get_if<QByteArray>(&v)) return QVariant(*b);
        return QVariant(std::get<QString>(v));
    }

    Value Simple(const XmlElement& e, Kind kind, const TypeInfo* type, const QString& name)
    {
        if (!e.children.empty()) Bad("Conteúdo inesperado no elemento '%1'.", name);
        const QString text = kind == Kind::String ? e.text : e.text.trimmed();
        static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d+$)"));
        static const QRegularExpression real(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
        switch (kind) {
        case Kind::String: return text;
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Long: {
            bool ok = integer.match(text).hasMatch();
            const qint64 n = ok ? text.toLongLong(&ok) : 0;
            if (!ok || !InRange(kind, n)) Bad("Número inteiro inválido ou fora do intervalo no elemento '%1'.", name);
            return kind == Kind::Long ? Value(n) : Value(qint32(n));
        }
        case Kind::Boolean:
            if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
            if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
            Bad("Valor lógico inválido no elemento '%1'.", name);
        case Kind::Double: {
            if (text == QLatin1String("INF")) return std::numeric_limits<double>::infinity();
            if (text == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
            if (text == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
            bool ok = real.match(text).hasMatch();
            const double d = ok ? text.toDouble(&ok) : 0;
            if (!ok) Bad("Número inválido no elemento '%1'.", name);
            return d;
        }
        case Kind::Decimal:
            if (!Decimal::IsValid(text)) Bad("Número decimal inválido no elemento '%1'.", name);
            return Decimal::Parse(text);
        case Kind::DateTime:
            if (!DateTime::IsValid(text)) Bad("Data e hora inválida no elemento '%1'.", name);
            return DateTime::Parse(text);
        case Kind::Base64: {
            QByteArray data = text.toLatin1();
            data.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
            if (!IsBase64(data)) Bad("Conteúdo base64 inválido no elemento '%1'.", name);
            return QByteArray::fromBase64(data);
        }
        case Kind::Enum: {
            const auto* t = static_cast<const EnumType*>(type);
            const int at = t->IndexOf(text);
            if (at >= 0) return EnumValue{at, text};
            if (t->open && !text.isEmpty()) return EnumValue{-1, text};
            Bad("Valor de enumeração desconhecido no elemento '%1'.", name);
        }
        default: Bad("Tipo não suportado no elemento '%1'.", name);
        }
    }

private:
    // An encoded accessor may point at a multi-reference value elsewhere in the body.
    const XmlElement& Deref(const XmlElement& e)
    {
        const XmlAttribute* href = encoded_ ? e.AttributeByName(QLatin1String("href")) : nullptr;
        if (!href) return e;
        if (!href->value.startsWith(QLatin1Char('#')) || HasNilMark(e) || !e.children.empty() || !e.text.trimmed().isEmpty())
            Bad("Referência inválida no elemento '%1'.", e.name);
        const XmlElement* target = ids_.value(href->value.mid(1));
        if (!target) Bad("Referência inválida no elemento '%1'.", e.name);
        if (std::find(path_.begin(), path_.end(), target) != path_.end()) Bad("Referência circular no elemento '%1'.", e.name);
        if (target->AttributeByName(QLatin1String("href"))) Bad("Referência inválida no elemento '%1'.", e.name);
        return *target;
    }

    // A value referenced from several places is decoded at most twice (the second
    // time to keep it): every further reference takes a copy, which shares texts
    // and bytes and still counts its values against the limit.
    Value Shared(const XmlElement& e, Kind kind, const TypeInfo* type, std::uint8_t flags, const QString& itemName,
                 const QString& name)
    {
        auto& decoded = decoded_[&e];
        for (Decoded& d : decoded) {
            if (d.kind != kind || d.type != type || d.flags != flags || d.itemName != itemName) continue;
            if (d.nodes == 0) break;  // seen once: decoded again now, and kept
            Count(d.nodes);
            return CopyValue(d.value);
        }
        const qint64 before = nodes_;
        Value v = Decode(e, kind, type, flags, itemName, name);
        auto same = std::find_if(decoded.begin(), decoded.end(), [&](const Decoded& d) {
            return d.kind == kind && d.type == type && d.flags == flags && d.itemName == itemName;
        });
        if (same == decoded.end()) decoded.push_back({kind, type, flags, itemName, std::monostate(), 0});
        else *same = {kind, type, flags, itemName, CopyValue(v), nodes_ - before + 1};
        return v;
    }

    void Count(qint64 values)
    {
        nodes_ += values;
        if (nodes_ > limits_.maxNodes) throw SoapError(Tr("A resposta excede o número máximo de valores."));
    }

    const TypeRegistry& types_;
    bool encoded_;
    const ReadLimits& limits_;
    struct Decoded {
        Kind kind;
        const TypeInfo* type;
        std::uint8_t flags;
        QString itemName;
        Value value;   // kept from the second reference on
        qint64 nodes;  // values it counts for, itself included
    };

    QHash<QString, const XmlElement*> ids_;
    std::vector<const XmlElement*> path_;
    std::unordered_map<const XmlElement*, std::vector<Decoded>> decoded_;
    qint64 nodes_ = 0;
};

QString ChildText(const XmlElement& e, const char* name)
{
    for (const auto& c : e.children)
        if (c->name == QLatin1String(name)) return c->text.trimmed();
    return {};
}

[[noreturn]] void ThrowFault(const Interface& itf, const Operation& op, const XmlElement& fault)
{
    const QString faultString = ChildText(fault, "faultstring");
    QString detail;
    for (const auto& c : fault.children)
        if (c->name == QLatin1String("detail")) detail = ToXmlText(*c);
    throw SoapFault(Tr("Falha SOAP em %1.%2: %3").arg(itf.name, op.name, faultString), ChildText(fault, "faultcode"),
                    faultString, ChildText(fault, "faultactor"), detail);
}

// The envelope holds one Body, after at most one Header.
const XmlElement& Body(const XmlElement& root, const XmlElement** header)
{
    if (root.ns != QLatin1String(kEnvelopeNs) || root.name != QLatin1String("Envelope"))
        throw SoapError(Tr("A resposta não é um envelope SOAP."));
    const XmlElement* body = nullptr;
    *header = nullptr;
    for (const auto& c : root.children) {
        if (c->ns != QLatin1String(kEnvelopeNs)) continue;
        const bool isBody = c->name == QLatin1String("Body");
        if (!isBody && c->name != QLatin1String("Header")) continue;
        if (body || (!isBody && *header)) throw SoapError(Tr("Elemento '%1' repetido no envelope da resposta.").arg(c->name));
        (isBody ? body : *header) = c.get();
    }
    if (!body) throw SoapError(Tr("A resposta não é um envelope SOAP."));
    return *body;
}

void ReadHeaders(Reader& reader, const Interface& itf, const XmlElement* header, Reply& reply)
{
    if (!header) return;
    for (const auto& h : header->children) {
        const Header* reg = nullptr;
        for (const Header& candidate : itf.headers)
            if (candidate.type && (candidate.directions & InResponse) && candidate.name == h->name && candidate.ns == h->ns) reg = &candidate;
        if (reg) {
            // as any other value: an encoded entry may be a reference, or nil
            Value v = reader.Read(*h, Kind::Record, reg->type, 0, {});
            auto* record = std::get_if<std::unique_ptr<Record>>(&v);
            if (!record || !*record) Bad("Valor nulo no elemento não anulável '%1'.", h->name);
            reply.headers.push_back(std::move(*record));
            continue;
        }
        const XmlAttribute* mu = h->Attribute(QLatin1String(kEnvelopeNs), QLatin1String("mustUnderstand"));
        if (mu && mu->value.trimmed() == QLatin1String("1"))
            throw SoapError(Tr("Cabeçalho obrigatório desconhecido na resposta: '%1'.").arg(h->name));
    }
}

// The one child of the wrapper a parameter or the result is carried by; two are a malformed reply.
const XmlElement* Accessor(const XmlElement& wrapper, const std::function<bool(const XmlElement&)>& matches)
{
    const XmlElement* found = nullptr;
    for (const auto& c : wrapper.children) {
        if (!matches(*c)) continue;
        if (found) throw SoapError(Tr("Elemento '%1' repetido na resposta.").arg(c->name));
        found = c.get();
    }
    return found;
}

void ReadResponseContent(Reader& reader, const Interface& itf, const Operation& op, const XmlElement& wrapper, Reply& reply)
{
    const bool encoded = itf.style == Style::RpcEncoded;
    NoText(wrapper, wrapper.name);
    std::vector<const XmlElement*> used;
    for (const Param& p : op.params) {
        if (p.direction == Direction::In) continue;
        if (const XmlElement* c = Accessor(wrapper, [&](const XmlElement& e) { return e.name == p.wireName; })) {
            reply.outs.emplace_back(p.name, reader.Read(*c, p.kind, p.type, p.flags | (encoded ? 0 : Nillable), p.itemName));
            used.push_back(c);
        }
    }
    const auto unused = [&](const XmlElement& e) { return std::find(used.begin(), used.end(), &e) == used.end(); };
    // the wrapper holds the result and the out parameters, nothing else
    const auto onlyKnown = [&](const XmlElement* result) {
        for (const auto& c : wrapper.children)
            if (c.get() != result && unused(*c)) throw SoapError(Tr("Elemento inesperado '%1' na resposta.").arg(c->name));
    };
    if (op.result.kind == Kind::None) return onlyKnown(nullptr);
    // an unregistered result element may bear one of the run time's default names
    const auto named = [&](const QString& name) {
        if (name == op.result.wireName) return true;
        return !encoded && !op.responseNameRegistered &&
               (name.endsWith(QLatin1String(kDefaultResultSuffixes[0])) || name.endsWith(QLatin1String(kDefaultResultSuffixes[1])));
    };
    const QString resultNs = op.result.Is(Unqualified) ? QString() : itf.ns;
    const XmlElement* result =
        Accessor(wrapper, [&](const XmlElement& e) { return unused(e) && named(e.name) && (encoded || e.ns == resultNs); });
    if (!result && encoded)  // an rpc result accessor may bear any name: the one that is no out parameter
        result = Accessor(wrapper, unused);
    onlyKnown(result);
    if (!result) {
        if (!(op.result.flags & Optional)) throw SoapError(Tr("A resposta não traz o resultado '%1'.").arg(op.result.wireName));
        reply.result = ZeroValue(op.result.kind, op.result.type);
        return;
    }
    reply.result = reader.Read(*result, op.result.kind, op.result.type, op.result.flags, op.result.itemName);
}

// The body's entries: a Fault anywhere among them is the answer; else the response
// element, followed in an encoded reply by its multi-reference values only.
const XmlElement& ResponseElement(const Interface& itf, const Operation& op, const XmlElement& body)
{
    for (const auto& c : body.children)
        if (c->ns == QLatin1String(kEnvelopeNs) && c->name == QLatin1String("Fault")) ThrowFault(itf, op, *c);
    NoText(body, body.name);
    const bool encoded = itf.style == Style::RpcEncoded;
    const XmlElement* first = body.FirstChild();
    const QString wrapperName = op.wireName + QLatin1String(kResponseSuffix);
    if (!first || first->name != wrapperName || (!encoded && first->ns != itf.ns))
        throw SoapError(Tr("A resposta não corresponde à operação."));
    for (size_t i = 1; i < body.children.size(); ++i) {
        const XmlElement& other = *body.children[i];
        if (!encoded || other.name == wrapperName || !other.AttributeByName(QLatin1String("id")))
            throw SoapError(Tr("Elemento inesperado '%1' no corpo da resposta.").arg(other.name));
    }
    return *first;
}
}  // namespace

const Value* Reply::Out(QStringView name) const
{
    for (const auto& [n, v] : outs)
        if (n == name) return &v;
    return nullptr;
}

Reply ReadReply(const TypeRegistry& types, const Interface& itf, const Operation& op, const QByteArray& data,
                const ReadLimits& limits)
{
    try {
        const std::unique_ptr<XmlElement> root = ParseXml(data, limits);
        const XmlElement* header = nullptr;
        const XmlElement& body = Body(*root, &header);
        const XmlElement& response = ResponseElement(itf, op, body);
        Reader reader(types, itf.style == Style::RpcEncoded, limits, &body);
        Reply reply;
        ReadHeaders(reader, itf, header, reply);
        ReadResponseContent(reader, itf, op, response, reply);
        return reply;
    } catch (const SoapFault&) {
        throw;
    } catch (const SoapError& e) {
        throw SoapError(Tr("Resposta inválida de %1.%2: %3").arg(itf.name, op.name, e.Message()));
    }
}

std::unique_ptr<Record> ReadLiteralElement(const TypeRegistry& types, const RecordType& type, const QByteArray& data,
                                           const ReadLimits& limits)
{
    const std::unique_ptr<XmlElement> root = ParseXml(data, limits);
    Reader reader(types, false, limits, nullptr);
    return reader.ReadRecord(*root, type, root->name);
}

}  // namespace soap
