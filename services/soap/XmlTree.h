#pragma once
// A small element tree read from a reply under limits: caps on size, depth,
// elements and attributes, attributes per element and namespace declarations
// in scope, no DTD, and a clean error for anything that is not well-formed XML.
// The codecs decode from this tree (multi-reference replies point forward).
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QXmlStreamWriter;

namespace soap {

struct ReadLimits {
    qint64 maxBytes = 16 * 1024 * 1024;
    int maxDepth = 64;
    // values decoded from one reply (shared multi-reference values count each
    // time; a record counts its declared fields too, whether the reply holds them or not)
    qint64 maxNodes = 1000000;
    // elements and attributes (namespace declarations included) in one reply:
    // what its tree may hold, whatever its size
    qint64 maxElements = 1000000;
    // attributes (namespace declarations included) of one element
    int maxAttributes = 256;
    // namespace declarations in scope at any element (the reader looks every
    // prefix up among all of them)
    int maxNamespaces = 256;
};

struct XmlAttribute {
    QString ns, name, value;
    QString prefix;  // as written
    // For QName values (xsi:type, SOAP-ENC:arrayType): the namespace its prefix
    // stands for and the local part.
    QString valueNs, valueLocal;
};

struct XmlElement {
    QString ns, name;
    std::vector<XmlAttribute> attributes;
    QString text;  // the character data directly inside
    std::vector<std::unique_ptr<XmlElement>> children;
    QString prefix;                                       // as written
    std::vector<std::pair<QString, QString>> namespaces;  // (prefix, URI) declared on it
    const XmlElement* parent = nullptr;

    const XmlAttribute* Attribute(QLatin1String ns, QLatin1String name) const;
    const XmlAttribute* AttributeByName(QLatin1String name) const;  // any namespace
    const XmlElement* Child(QLatin1String ns, QLatin1String name) const;
    const XmlElement* FirstChild() const { return children.empty() ? nullptr : children.front().get(); }
};

// Throws SoapError (text without the document's content) on any violation.
std::unique_ptr<XmlElement> ParseXml(const QByteArray& data, const ReadLimits& limits);

// The element and its content written back as XML text (for a fault's detail).
QString ToXmlText(const XmlElement& element);

// The element itself as received: its prefixes, with every namespace in scope
// declared on it, so that it stands alone (qualified names in attribute values
// keep their meaning).
QString ElementText(const XmlElement& element);
// Character data with each CR as a character reference (a raw one reaches the
// reader as a line feed).
void WriteCharacters(QXmlStreamWriter& writer, const QString& text);
// The element as received, written into a document being written.
void WriteElement(QXmlStreamWriter& writer, const XmlElement& element);

}  // namespace soap
