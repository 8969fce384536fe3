#pragma once
// Compares XML documents as parsed trees with QtXml's DOM (a reader apart from
// the layer under test): element and attribute names by namespace and local
// name, qualified-name values (xsi:type, SOAP-ENC:arrayType) by the namespace
// their prefix stands for, text trimmed; prefixes, declarations and
// whitespace between elements are ignored.
#include <QDomDocument>
#include <QStringList>

namespace testsoap {

// `raw` is the same element parsed without namespace processing, where the
// declarations stand as attributes.
inline QString QNameValue(const QDomElement& raw, const QString& value)
{
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : value.left(colon);
    // walk up for the declaration of the prefix
    for (QDomNode n = raw; n.isElement(); n = n.parentNode()) {
        const QDomNamedNodeMap attrs = n.attributes();
        for (int i = 0; i < attrs.count(); ++i) {
            const QDomAttr a = attrs.item(i).toAttr();
            if ((prefix.isEmpty() && a.name() == QLatin1String("xmlns")) ||
                (!prefix.isEmpty() && a.name() == QLatin1String("xmlns:") + prefix))
                return QLatin1Char('{') + a.value() + QLatin1Char('}') + value.mid(colon + 1);
        }
    }
    return QLatin1String("{?}") + value;
}

inline void Canonical(const QDomElement& e, const QDomElement& raw, int depth, QStringList& out)
{
    QString line = QString(depth * 2, QLatin1Char(' ')) + QLatin1Char('{') + e.namespaceURI() + QLatin1Char('}') + e.localName();
    QStringList attrs;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr a = map.item(i).toAttr();
        if (a.name() == QLatin1String("xmlns") || a.name().startsWith(QLatin1String("xmlns:"))) continue;
        const bool qname = a.localName() == QLatin1String("type") || a.localName() == QLatin1String("arrayType");
        attrs << QLatin1Char('{') + a.namespaceURI() + QLatin1Char('}') + a.localName() + QLatin1Char('=') +
                     (qname ? QNameValue(raw, a.value()) : a.value());
    }
    attrs.sort();
    if (!attrs.isEmpty()) line += QLatin1Char(' ') + attrs.join(QLatin1Char(' '));
    QString text;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText() || n.isCDATASection()) text += n.nodeValue();
    if (!text.trimmed().isEmpty()) line += QLatin1String(" = \"") + text.trimmed() + QLatin1Char('"');
    out << line;
    for (QDomElement c = e.firstChildElement(), r = raw.firstChildElement(); !c.isNull();
         c = c.nextSiblingElement(), r = r.nextSiblingElement())
        Canonical(c, r, depth + 1, out);
}

// The tree of a document as lines, or the parse error.
inline QString Tree(const QByteArray& xml)
{
    QDomDocument doc, raw;
    QString error;
    if (!doc.setContent(xml, true, &error) || !raw.setContent(xml, false, &error)) return QLatin1String("not XML: ") + error;
    QStringList out;
    Canonical(doc.documentElement(), raw.documentElement(), 0, out);
    return out.join(QLatin1Char('\n'));
}

}  // namespace testsoap
