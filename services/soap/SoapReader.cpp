// Reading: replies (result, out parameters, headers, faults) and literal elements.
#include "SoapCodec.h"
#include "SoapNames.h"
#include "TypeRegistry.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace soap {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("soap", text); }

[[noreturn]] void Bad(const char* what, const QString& element) { throw SoapError(Tr(what).arg(element)); }

bool IsNil(const XmlElement& e)
{
    const XmlAttribute* a = e.Attribute(QLatin1String(kXsiNs), QLatin1String("nil"));
    if (!a) a = e.Attribute(QLatin1String(kXsiNs), QLatin1String("null"));
    return a && (a->value.trimmed() == QLatin1String("true") || a->value.trimmed() == QLatin1String("1"));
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
        // multi-reference values of an encoded reply: the body's elements with an id
        if (encoded && body)
            for (const auto& c : body->children)
                if (const XmlAttribute* id = c->AttributeByName(QLatin1String("id")))
                    ids_.insert(id->value, c.get());
    }

    Value Read(const XmlElement& at, Kind kind, const TypeInfo* type, std::uint8_t flags, const QString& itemName)
    {
        const XmlElement& e = Deref(at);
        if (++nodes_ > limits_.maxNodes) throw SoapError(Tr("A resposta excede o número máximo de valores."));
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
        switch (kind) {
        case Kind::Record: return ReadRecord(e, *static_cast<const RecordType*>(type), at.name);
        case Kind::Array: return ReadArray(e, *static_cast<const ArrayType*>(type), itemName, flags, at.name);
        case Kind::AnyType: return ReadAny(e, at.name);
        case Kind::Xml: return ElementText(e);
        default: return Simple(e, kind, type, at.name);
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
        for (const auto& c : e.children) {
            if (!encoded_ && (c->name != item || c->ns != itemNs)) Bad("Item inesperado '%1' na resposta.", c->name);
            array->Append(Read(*c, type.itemKind, type.itemType, type.itemKind == Kind::Record ? Nillable : 0, {}));
        }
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
            static const QRegularExpression b64(QStringLiteral(R"(^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$)"));
            if (!b64.match(QString::fromLatin1(data)).hasMatch()) Bad("Conteúdo base64 inválido no elemento '%1'.", name);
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
        if (!href->value.startsWith(QLatin1Char('#'))) Bad("Referência inválida no elemento '%1'.", e.name);
        const XmlElement* target = ids_.value(href->value.mid(1));
        if (!target) Bad("Referência inválida no elemento '%1'.", e.name);
        if (std::find(path_.begin(), path_.end(), target) != path_.end()) Bad("Referência circular no elemento '%1'.", e.name);
        if (target->AttributeByName(QLatin1String("href"))) Bad("Referência inválida no elemento '%1'.", e.name);
        return *target;
    }

    static void NoText(const XmlElement& e, const QString& name)
    {
        if (!e.text.trimmed().isEmpty()) Bad("Conteúdo inesperado no elemento '%1'.", name);
    }

    const TypeRegistry& types_;
    bool encoded_;
    const ReadLimits& limits_;
    QHash<QString, const XmlElement*> ids_;
    std::vector<const XmlElement*> path_;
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

const XmlElement& Body(const XmlElement& root, const XmlElement** header)
{
    if (root.ns != QLatin1String(kEnvelopeNs) || root.name != QLatin1String("Envelope"))
        throw SoapError(Tr("A resposta não é um envelope SOAP."));
    *header = root.Child(QLatin1String(kEnvelopeNs), QLatin1String("Header"));
    const XmlElement* body = root.Child(QLatin1String(kEnvelopeNs), QLatin1String("Body"));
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
            reply.headers.push_back(reader.ReadRecord(*h, *reg->type, h->name));
            continue;
        }
        const XmlAttribute* mu = h->Attribute(QLatin1String(kEnvelopeNs), QLatin1String("mustUnderstand"));
        if (mu && mu->value.trimmed() == QLatin1String("1"))
            throw SoapError(Tr("Cabeçalho obrigatório desconhecido na resposta: '%1'.").arg(h->name));
    }
}

void ReadResponseContent(Reader& reader, const Interface& itf, const Operation& op, const XmlElement& wrapper, Reply& reply)
{
    const bool encoded = itf.style == Style::RpcEncoded;
    std::vector<const XmlElement*> used;
    for (const Param& p : op.params) {
        if (p.direction == Direction::In) continue;
        for (const auto& c : wrapper.children)
            if (c->name == p.wireName) {
                reply.outs.emplace_back(p.name, reader.Read(*c, p.kind, p.type, p.flags | (encoded ? 0 : Nillable), p.itemName));
                used.push_back(c.get());
            }
    }
    // document/literal: the wrapper holds the result and the out parameters, nothing else
    const auto onlyKnown = [&](const XmlElement* result) {
        if (encoded) return;
        for (const auto& c : wrapper.children)
            if (c.get() != result && std::find(used.begin(), used.end(), c.get()) == used.end())
                throw SoapError(Tr("Elemento inesperado '%1' na resposta.").arg(c->name));
    };
    if (op.result.kind == Kind::None) return onlyKnown(nullptr);
    // an unregistered result element may bear one of the run time's default names
    const auto named = [&](const QString& name) {
        if (name == op.result.wireName) return true;
        return !encoded && !op.responseNameRegistered &&
               (name.endsWith(QLatin1String(kDefaultResultSuffixes[0])) || name.endsWith(QLatin1String(kDefaultResultSuffixes[1])));
    };
    const QString resultNs = op.result.Is(Unqualified) ? QString() : itf.ns;
    const XmlElement* result = nullptr;
    for (const auto& c : wrapper.children)
        if (named(c->name) && (encoded || c->ns == resultNs)) result = c.get();
    if (!result && encoded)  // an rpc result accessor may bear any name: the first that is no out parameter
        for (const auto& c : wrapper.children)
            if (!result && std::find(used.begin(), used.end(), c.get()) == used.end()) result = c.get();
    onlyKnown(result);
    if (!result) {
        if (!(op.result.flags & Optional)) throw SoapError(Tr("A resposta não traz o resultado '%1'.").arg(op.result.wireName));
        reply.result = ZeroValue(op.result.kind, op.result.type);
        return;
    }
    reply.result = reader.Read(*result, op.result.kind, op.result.type, op.result.flags, op.result.itemName);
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
        const XmlElement* first = body.FirstChild();
        if (first && first->ns == QLatin1String(kEnvelopeNs) && first->name == QLatin1String("Fault")) ThrowFault(itf, op, *first);
        const bool encoded = itf.style == Style::RpcEncoded;
        Reader reader(types, encoded, limits, &body);
        Reply reply;
        ReadHeaders(reader, itf, header, reply);
        const QString wrapperName = op.wireName + QLatin1String(kResponseSuffix);
        if (!first || first->name != wrapperName || (!encoded && first->ns != itf.ns))
            throw SoapError(Tr("A resposta não corresponde à operação."));
        ReadResponseContent(reader, itf, op, *first, reply);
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
