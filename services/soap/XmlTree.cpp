#include "XmlTree.h"

#include "SoapErrors.h"
#include "SoapNames.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace soap {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("soap", text); }

// Attributes whose values are qualified names, resolved while the prefixes are in scope.
bool IsQNameValue(const QXmlStreamAttribute& a)
{
    return (a.namespaceUri() == QLatin1String(kXsiNs) && a.name() == QLatin1String("type")) ||
           (a.namespaceUri() == QLatin1String(kSoapEncodingNs) && a.name() == QLatin1String("arrayType"));
}
}  // namespace

const XmlAttribute* XmlElement::Attribute(QLatin1String ns, QLatin1String name) const
{
    for (const XmlAttribute& a : attributes)
        if (a.ns == ns && a.name == name) return &a;
    return nullptr;
}

const XmlAttribute* XmlElement::AttributeByName(QLatin1String name) const
{
    for (const XmlAttribute& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

const XmlElement* XmlElement::Child(QLatin1String ns, QLatin1String name) const
{
    for (const auto& c : children)
        if (c->ns == ns && c->name == name) return c.get();
    return nullptr;
}

std::unique_ptr<XmlElement> ParseXml(const QByteArray& data, const ReadLimits& limits)
{
    if (data.size() > limits.maxBytes) throw SoapError(Tr("A resposta excede o tamanho máximo permitido."));
    QXmlStreamReader reader(data);
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    std::vector<QXmlStreamNamespaceDeclarations> scopes;  // the declarations of each open element
    const auto namespaceFor = [&scopes](const QString& prefix) {
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
            for (const QXmlStreamNamespaceDeclaration& d : *it)
                if (d.prefix() == prefix) return d.namespaceUri().toString();
        return QString();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw SoapError(Tr("A resposta contém uma declaração de tipo de documento (DTD), que não é aceita."));
        case QXmlStreamReader::EntityReference:
            throw SoapError(Tr("A resposta contém uma referência a entidade não declarada."));
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= limits.maxDepth)
                throw SoapError(Tr("A resposta excede a profundidade máxima de elementos."));
            scopes.push_back(reader.namespaceDeclarations());
            auto el = std::make_unique<XmlElement>();
            el->ns = reader.namespaceUri().toString();
            el->name = reader.name().toString();
            el->depth = int(open.size());
            el->prefix = reader.prefix().toString();
            el->parent = open.empty() ? nullptr : open.back();
            for (const QXmlStreamNamespaceDeclaration& d : scopes.back())
                el->namespaces.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                XmlAttribute attr{a.namespaceUri().toString(), a.name().toString(), a.value().toString(), a.prefix().toString(), {}, {}};
                if (IsQNameValue(a)) {
                    const qsizetype colon = attr.value.indexOf(QLatin1Char(':'));
                    const QString prefix = colon < 0 ? QString() : attr.value.left(colon);
                    attr.valueNs = namespaceFor(prefix);
                    attr.valueLocal = attr.value.mid(colon + 1);
                }
                el->attributes.push_back(std::move(attr));
            }
            XmlElement* raw = el.get();
            if (open.empty()) {
                if (root) throw SoapError(Tr("A resposta não é um documento XML válido."));
                root = std::move(el);
            } else {
                open.back()->children.push_back(std::move(el));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            scopes.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty()) open.back()->text += reader.text();
            else if (!reader.isWhitespace()) throw SoapError(Tr("A resposta não é um documento XML válido."));
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !root) throw SoapError(Tr("A resposta não é um documento XML válido."));
    return root;
}

static void WriteTree(QXmlStreamWriter& w, const XmlElement& e)
{
    w.writeStartElement(e.ns, e.name);
    for (const XmlAttribute& a : e.attributes) w.writeAttribute(a.ns, a.name, a.value);
    if (!e.text.trimmed().isEmpty()) w.writeCharacters(e.text);
    for (const auto& c : e.children) WriteTree(w, *c);
    w.writeEndElement();
}

namespace {
QString Qualified(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char(':') + name;
}

// Written with the names as received (no namespace processing by the writer):
// the declarations travel as the attributes they were.
void WriteAsReceived(QXmlStreamWriter& w, const XmlElement& e, const std::vector<std::pair<QString, QString>>& declarations)
{
    w.writeStartElement(Qualified(e.prefix, e.name));
    for (const auto& [prefix, uri] : declarations)
        w.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, uri);
    for (const XmlAttribute& a : e.attributes) w.writeAttribute(Qualified(a.prefix, a.name), a.value);
    if (!e.text.trimmed().isEmpty()) w.writeCharacters(e.text);
    for (const auto& c : e.children) WriteAsReceived(w, *c, c->namespaces);
    w.writeEndElement();
}

// The declarations in scope at an element, the nearest of each prefix.
std::vector<std::pair<QString, QString>> InScope(const XmlElement& element)
{
    std::vector<std::pair<QString, QString>> all;
    for (const XmlElement* e = &element; e; e = e->parent)
        for (const auto& d : e->namespaces)
            if (std::none_of(all.begin(), all.end(), [&](const auto& seen) { return seen.first == d.first; })) all.push_back(d);
    return all;
}
}  // namespace

QString ElementText(const XmlElement& element)
{
    QString out;
    QXmlStreamWriter w(&out);
    WriteAsReceived(w, element, InScope(element));
    return out;
}

void WriteElement(QXmlStreamWriter& writer, const XmlElement& element) { WriteAsReceived(writer, element, InScope(element)); }

QString ToXmlText(const XmlElement& element)
{
    QString out;
    QXmlStreamWriter w(&out);
    for (const auto& c : element.children) WriteTree(w, *c);
    if (element.children.empty()) return element.text.trimmed();
    return out;
}

}  // namespace soap
