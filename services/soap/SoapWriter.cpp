// Writing: request envelopes and literal elements.
#include "SoapCodec.h"
#include "SoapNames.h"
#include "XmlTree.h"

#include <QCoreApplication>
#include <QStringEncoder>
#include <QStringDecoder>
#include <QXmlStreamWriter>
#include <cmath>

namespace soap {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("soap", text); }

[[noreturn]] void Missing(const QString& element)
{
    throw SoapError(Tr("O elemento obrigatório '%1' não tem valor.").arg(element));
}

[[noreturn]] void Mismatch(const QString& element)
{
    throw SoapError(Tr("Valor de tipo incompatível para o elemento '%1'.").arg(element));
}

[[noreturn]] void TooDeep(const QString& element)
{
    throw SoapError(Tr("A mensagem excede a profundidade máxima de elementos no elemento '%1'.").arg(element));
}

// Levels of an element and its content (a parsed tree is no deeper than the reader's limit).
int Depth(const XmlElement& e)
{
    int below = 0;
    for (const auto& c : e.children) below = std::max(below, Depth(*c));
    return below + 1;
}

// The first position of a character XML 1.0 cannot carry (controls other than
// tab, LF and CR, a surrogate without its pair, U+FFFE, U+FFFF), or -1.
qsizetype UnwritableAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return i;
        if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode())) return i;
            ++i;
        }
    }
    return -1;
}

// The lexical form of a simple value.
QString Lexical(Kind kind, const Value& v, const QString& element)
{
    switch (kind) {
    case Kind::String: if (auto* s = std::get_if<QString>(&v)) return *s; break;
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte:
        if (auto* i = std::get_if<qint32>(&v); i && InRange(kind, *i)) return QString::number(*i);
        break;
    case Kind::Long:
        if (auto* i = std::get_if<qint64>(&v)) return QString::number(*i);
        if (auto* i = std::get_if<qint32>(&v)) return QString::number(*i);
        break;
    case Kind::Boolean: if (auto* b = std::get_if<bool>(&v)) return *b ? QStringLiteral("true") : QStringLiteral("false"); break;
    case Kind::Double:
        if (auto* d = std::get_if<double>(&v)) {
            if (std::isnan(*d)) return QStringLiteral("NaN");
            if (std::isinf(*d)) return *d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
            return QString::number(*d, 'g', QLocale::FloatingPointShortest);
        }
        break;
    case Kind::Decimal: if (auto* d = std::get_if<Decimal>(&v)) return d->ToString(); break;
    case Kind::DateTime: if (auto* d = std::get_if<DateTime>(&v)) return d->ToString(); break;
    case Kind::Base64: if (auto* b = std::get_if<QByteArray>(&v)) return QString::fromLatin1(b->toBase64()); break;
    case Kind::Enum: if (auto* e = std::get_if<EnumValue>(&v)) return e->name; break;
    default: break;
    }
    Mismatch(element);
}

// The kind an anyType value travels as.
Kind AnyKind(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: return Kind::Int;
    case QMetaType::LongLong: return Kind::Long;
    case QMetaType::Bool: return Kind::Boolean;
    case QMetaType::Double: return Kind::Double;
    default: return Kind::String;
    }
}

Value AnyAsValue(const QVariant& v)
{
    switch (AnyKind(v)) {
    case Kind::Int: return qint32(v.toInt());
    case Kind::Long: return qint64(v.toLongLong());
    case Kind::Boolean: return v.toBool();
    case Kind::Double: return v.toDouble();
    default: return v.toString();
    }
}

class Writer {
public:
    Writer(QXmlStreamWriter& w, bool encoded) : w_(w), encoded_(encoded) {}
    void SetEncoded(bool encoded) { encoded_ = encoded; }

    void Start(const QString& ns, const QString& name)
    {
        // nothing is written that the reader would refuse as too deep
        if (int(scopes_.size()) >= ReadLimits{}.maxDepth) TooDeep(name);
        w_.writeStartElement(ns, name);
        scopes_.emplace_back();
    }
    void End()
    {
        w_.writeEndElement();
        scopes_.pop_back();
    }
    // A qualified name as an attribute value, declaring its prefix on the current element when needed.
    QString QName(const QString& ns, const QString& local)
    {
        if (ns == QLatin1String(kXsdNs)) return QStringLiteral("xsd:") + local;
        if (ns == QLatin1String(kSoapEncodingNs)) return QStringLiteral("SOAP-ENC:") + local;
        for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
            for (const auto& [uri, prefix] : *it)
                if (uri == ns) return prefix + QLatin1Char(':') + local;
        const QString prefix = QStringLiteral("t%1").arg(++prefixes_);
        w_.writeNamespace(ns, prefix);
        scopes_.back().emplace_back(ns, prefix);
        return prefix + QLatin1Char(':') + local;
    }
    // Character data, refused whole when XML cannot carry it; a CR goes as a
    // character reference, since a raw one reaches the peer as a line feed.
    void Characters(const QString& text, const QString& element)
    {
        const qsizetype bad = UnwritableAt(text);
        if (bad >= 0)
            throw SoapError(Tr("O valor do elemento '%1' contém um caractere que o XML não admite (posição %2).")
                                .arg(element).arg(bad + 1));
        WriteCharacters(w_, text);
    }
    void Nil() { w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("nil"), QStringLiteral("true")); }
    void XsiType(const QString& ns, const QString& local)
    {
        const QString q = QName(ns, local);
        w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("type"), q);
    }

    // An element that stands for an absent object: nil where allowed, else an error.
    void NilOrMissing(const QString& ns, const QString& name, std::uint8_t flags)
    {
        if (!(flags & Nillable) && !encoded_) Missing(name);
        Start(ns, name);
        Nil();
        End();
    }

    void Field(const Record& record, const FieldInfo& f)
    {
        if (f.Is(Optional) && !record.IsSpecified(f)) return;
        const Value& v = record.Get(f);
        const QString ns = encoded_ ? QString() : f.ns;
        if (f.kind == Kind::Array && f.Is(Repeated)) {
            const Array* a = IsEmpty(v) ? nullptr : std::get<std::unique_ptr<Array>>(v).get();
            if (!a) {
                if (!f.Is(Optional)) Missing(f.name);
                return;
            }
            for (int i = 0; i < a->Count(); ++i) Element(ns, f.name, a->Type().itemKind, a->Type().itemType, f.flags, {}, a->At(i));
            return;
        }
        Element(ns, f.name, f.kind, f.type, f.flags, f.itemName, v);
    }

    // One element holding one value of the given kind and type.
    void Element(const QString& ns, const QString& name, Kind kind, const TypeInfo* type, std::uint8_t flags,
                 const QString& itemName, const Value& v)
    {
        if (IsEmpty(v) && kind != Kind::String) {
            if (kind == Kind::AnyType && !encoded_ && !(flags & Nillable)) Missing(name);
            NilOrMissing(ns, name, flags);
            return;
        }
        if (kind == Kind::Xml) {
            HeldElement(name, v);
            return;
        }
        Start(ns, name);
        switch (kind) {
        case Kind::Record: {
            const Record* r = std::get_if<std::unique_ptr<Record>>(&v) ? std::get<std::unique_ptr<Record>>(v).get() : nullptr;
            if (!r) Mismatch(name);
            if (encoded_ || &r->Type() != type) XsiType(r->Type().ns, r->Type().xmlName);
            RecordContent(*r);
            break;
        }
        case Kind::Array: {
            const Array* a = std::get_if<std::unique_ptr<Array>>(&v) ? std::get<std::unique_ptr<Array>>(v).get() : nullptr;
            if (!a) Mismatch(name);
            const ArrayType& at = a->Type();
            const QString item = encoded_ ? QString::fromLatin1(kEncodedItemName) : (itemName.isEmpty() ? at.itemName : itemName);
            // the items of an unqualified array are unqualified too
            const QString itemNs = encoded_ || (flags & Unqualified) ? QString() : at.ns;
            if (encoded_) {
                XsiType(QLatin1String(kSoapEncodingNs), QStringLiteral("Array"));
                const QString itemType = at.itemType ? QName(at.itemType->ns, at.itemType->xmlName)
                                                     : QName(QLatin1String(kXsdNs), XsdName(at.itemKind));
                w_.writeAttribute(QLatin1String(kSoapEncodingNs), QStringLiteral("arrayType"),
                                  QStringLiteral("%1[%2]").arg(itemType).arg(a->Count()));
            }
            for (int i = 0; i < a->Count(); ++i) Element(itemNs, item, at.itemKind, at.itemType, Nillable, {}, a->At(i));
            break;
        }
        case Kind::AnyType: {
            const QVariant* q = std::get_if<QVariant>(&v);
            if (!q) Mismatch(name);
            const Kind k = AnyKind(*q);
            XsiType(QLatin1String(kXsdNs), XsdName(k));
            Characters(Lexical(k, AnyAsValue(*q), name), name);
            break;
        }
        default:
            if (kind == Kind::Enum) {
                // a name the enumeration does not hold goes out only for an open one
                const auto* e = std::get_if<EnumValue>(&v);
                const auto* t = static_cast<const EnumType*>(type);
                if (!e || !t || (t->IndexOf(e->name) < 0 && !(t->open && !e->name.isEmpty()))) Mismatch(name);
            }
            if (encoded_) {
                if (kind == Kind::Enum) XsiType(type->ns, type->xmlName);
                else XsiType(QLatin1String(kXsdNs), XsdName(kind));
            }
            Characters(Lexical(kind, v, name), name);
        }
        End();
    }

    // An element held as received XML, written as it is; it must bear the element's name.
    void HeldElement(const QString& name, const Value& v)
    {
        const auto* text = std::get_if<QString>(&v);
        if (!text) Mismatch(name);
        const std::unique_ptr<XmlElement> held = ParseXml(text->toUtf8(), {});
        if (held->name != name) Mismatch(name);
        // its levels go below the ones open here
        if (int(scopes_.size()) + Depth(*held) > ReadLimits{}.maxDepth) TooDeep(name);
        WriteElement(w_, *held);
    }

    void RecordContent(const Record& r)
    {
        for (const FieldInfo& f : r.Type().fields) Field(r, f);
    }

    void Parameter(const QString& ns, const Param& p, const Value& v)
    {
        if (IsEmpty(v) && p.kind != Kind::String && p.Is(Optional) && !p.Is(Nillable)) return;
        Element(ns, p.wireName, p.kind, p.type, p.flags, p.itemName, v);
    }

private:
    QXmlStreamWriter& w_;
    bool encoded_;
    int prefixes_ = 0;
    std::vector<std::vector<std::pair<QString, QString>>> scopes_;
};

// The credential values a request carries: parameters, contract fields and
// header fields whose names stand for a credential.
// Nothing below the depth limit is ever written, so the search stops there too;
// depth counts element levels, as the writer does: a record's fields are one
// level below it, an array's items one level below the array.
void CollectSecrets(const Value& v, bool credential, QStringList& out, int depth = 0);

void CollectSecrets(const Record& r, QStringList& out, int depth = 0)
{
    if (depth > ReadLimits{}.maxDepth) return;
    for (const FieldInfo& f : r.Type().fields) CollectSecrets(r.Get(f), IsCredentialName(f.name), out, depth + 1);
}

void CollectSecrets(const Value& v, bool credential, QStringList& out, int depth)
{
    if (depth > ReadLimits{}.maxDepth) return;
    if (const auto* r = std::get_if<std::unique_ptr<Record>>(&v); r && *r) {
        CollectSecrets(**r, out, depth);
    } else if (const auto* a = std::get_if<std::unique_ptr<Array>>(&v); a && *a) {
        for (int i = 0; i < (*a)->Count(); ++i) CollectSecrets((*a)->At(i), credential, out, depth + 1);
    } else if (credential) {
        QString text;
        if (const auto* s = std::get_if<QString>(&v)) text = *s;
        else if (const auto* q = std::get_if<QVariant>(&v)) text = q->toString();
        if (!text.trimmed().isEmpty()) out << text;
    }
}

// An error text with no credential value of the request in it.
QString WithoutSecrets(const QString& text, const Operation& op, const Arguments& args,
                       const std::vector<const Record*>& headers)
{
    QStringList secrets;
    for (size_t i = 0; i < op.params.size() && i < args.size(); ++i)
        CollectSecrets(args[i], IsCredentialName(op.params[i].name) || IsCredentialName(op.params[i].wireName), secrets);
    for (const Record* h : headers)
        if (h) CollectSecrets(*h, secrets);
    for (const QString& secret : secrets)
        if (text.contains(secret)) return Tr("detalhe omitido, pois conteria o valor de uma credencial.");
    return text;
}

void CheckWritten(const QXmlStreamWriter& w)
{
    if (w.hasError()) throw SoapError(Tr("Falha ao escrever a mensagem XML."));
}

QString Declaration(const QString& encoding)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
}

void StartEnvelope(QXmlStreamWriter& w, Writer& out)
{
    w.writeNamespace(QLatin1String(kEnvelopeNs), QStringLiteral("SOAP-ENV"));
    w.writeNamespace(QLatin1String(kXsdNs), QStringLiteral("xsd"));
    w.writeNamespace(QLatin1String(kXsiNs), QStringLiteral("xsi"));
    w.writeNamespace(QLatin1String(kSoapEncodingNs), QStringLiteral("SOAP-ENC"));
    out.Start(QLatin1String(kEnvelopeNs), QStringLiteral("Envelope"));
}

void Headers(Writer& out, const Interface& itf, const std::vector<const Record*>& headers, bool encoded)
{
    std::vector<const Header*> given;
    for (const Record* h : headers) {
        const Header* reg = nullptr;
        for (const Header& candidate : itf.headers)
            if (candidate.type && h->Type().DerivesFrom(*candidate.type) && (candidate.directions & InRequest)) reg = &candidate;
        if (!reg) throw SoapError(Tr("Cabeçalho não registrado na interface."));
        given.push_back(reg);
    }
    for (const Header& reg : itf.headers)
        if (reg.required && (reg.directions & InRequest) && std::find(given.begin(), given.end(), &reg) == given.end())
            Missing(reg.name);
    if (headers.empty()) return;
    // header entries are literal elements of their own namespace, in either style
    out.SetEncoded(false);
    out.Start(QLatin1String(kEnvelopeNs), QStringLiteral("Header"));
    for (size_t i = 0; i < headers.size(); ++i) {
        out.Start(given[i]->ns, given[i]->name);
        out.RecordContent(*headers[i]);
        out.End();
    }
    out.End();
    out.SetEncoded(encoded);
}
}  // namespace

QByteArray EncodeXml(const QString& xml, const QString& encoding)
{
    if (encoding.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0) return xml.toUtf8();
    QStringEncoder encoder(encoding.toLatin1().constData(), QStringEncoder::Flag::Stateless);
    QStringDecoder decoder(encoding.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!encoder.isValid() || !decoder.isValid())
        throw SoapError(Tr("Codificação de caracteres não suportada: %1.").arg(encoding));
    QByteArray out;
    out.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size();) {
        const char32_t cp = xml.at(i).isHighSurrogate() && i + 1 < xml.size()
                                ? QChar::surrogateToUcs4(xml.at(i), xml.at(i + 1))
                                : xml.at(i).unicode();
        const qsizetype len = cp > 0xFFFF ? 2 : 1;
        const QStringView one = QStringView(xml).mid(i, len);
        if (cp < 0x80) {
            out.append(char(cp));
        } else {
            const QByteArray bytes = encoder.encode(one);
            if (QString(decoder.decode(bytes)) == one) out.append(bytes);
            else out.append(QStringLiteral("&#%1;").arg(quint32(cp)).toLatin1());
        }
        i += len;
    }
    return out;
}

Request WriteRequest(const Interface& itf, const Operation& op, const Arguments& args,
                     const std::vector<const Record*>& headers)
{
    if (op.registeredOnly)
        throw SoapError(Tr("A operação %1.%2 está apenas registrada (registered only): nenhuma requisição é montada para ela.")
                            .arg(itf.name, op.name));
    try {
        if (args.size() != op.params.size()) throw SoapError(Tr("Número de argumentos diferente do número de parâmetros."));
        const bool encoded = itf.style == Style::RpcEncoded;
        // without a registered encoding, the run time's: UTF-8
        const QString encoding = itf.encoding.isEmpty() ? QStringLiteral("utf-8") : itf.encoding;
        QString xml;
        QXmlStreamWriter w(&xml);
        Writer out(w, encoded);
        StartEnvelope(w, out);
        Headers(out, itf, headers, encoded);
        out.Start(QLatin1String(kEnvelopeNs), QStringLiteral("Body"));
        out.Start(itf.ns, op.wireName);
        if (encoded) w.writeAttribute(QLatin1String(kEnvelopeNs), QStringLiteral("encodingStyle"), QLatin1String(kSoapEncodingNs));
        const QString paramNs = encoded ? QString() : (kLiteralParameterInInterfaceNamespace ? itf.ns : QString());
        for (size_t i = 0; i < op.params.size(); ++i)
            if (op.params[i].direction != Direction::Out)
                out.Parameter(op.params[i].Is(Unqualified) ? QString() : paramNs, op.params[i], args[i]);
        out.End();
        out.End();
        out.End();
        CheckWritten(w);
        Request r;
        r.body = EncodeXml(Declaration(encoding) + xml, encoding);
        r.soapAction = itf.SoapAction(op);
        r.contentType = QStringLiteral("text/xml; charset=%1").arg(encoding);
        return r;
    } catch (const SoapError& e) {
        throw SoapError(Tr("Erro ao montar a requisição %1.%2: %3").arg(itf.name, op.name, WithoutSecrets(e.Message(), op, args, headers)));
    }
}

QByteArray WriteLiteralElement(const Record& record, const QString& ns, const QString& name)
{
    QString xml;
    QXmlStreamWriter w(&xml);
    Writer out(w, false);
    w.writeNamespace(QLatin1String(kXsdNs), QStringLiteral("xsd"));
    w.writeNamespace(QLatin1String(kXsiNs), QStringLiteral("xsi"));
    out.Start(ns, name);
    out.RecordContent(record);
    out.End();
    CheckWritten(w);
    return xml.toUtf8();
}

}  // namespace soap
