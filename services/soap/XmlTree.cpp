#include "XmlTree.h"

#include "SoapErrors.h"
#include "SoapNames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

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

namespace {
template <typename Char>
const Char* After(const Char* p, const Char* end, const char* pattern)
{
    const size_t n = std::strlen(pattern);
    const Char* at = std::search(p, end, pattern, pattern + n, [](Char a, char b) { return a == Char(b); });
    return at == end ? end : at + n;
}

[[noreturn]] void TooManyElements() { throw SoapError(Tr("A resposta excede o número máximo de elementos e atributos.")); }

enum class Excess { None, Attributes, Elements, Namespaces };

template <typename Char>
bool IsBlank(Char c)
{
    return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\r');
}

// At p, after a blank inside a tag: "xmlns" ending a name ("xmlns=") or before
// a prefix ("xmlns:p=").
template <typename Char>
bool IsDeclaration(const Char* p, const Char* end)
{
    static const char kWord[] = "xmlns";
    const qsizetype n = qsizetype(sizeof kWord - 1);
    if (end - p <= n || !std::equal(kWord, kWord + n, p, [](char a, Char b) { return Char(a) == b; })) return false;
    return p[n] == Char(':') || p[n] == Char('=') || IsBlank(p[n]);
}

// What the raw text holds past the limits, counted in one pass before Qt's
// reader sees it: the reader compares each attribute of a tag with every one
// before it (quadratic time) and looks every prefix up among all the namespace
// declarations in scope; and a tree of a flood of elements or attributes would
// cost many times the reply's size before a limit was reached (both count
// against one budget). Every start tag opens one element, and outside quotes
// each of its attributes has exactly one '='.
template <typename Char>
Excess ScanTags(const Char* p, const Char* end, const ReadLimits& limits)
{
    qint64 nodes = 0;  // elements and attributes
    std::vector<int> declared;  // the namespace declarations of each open element
    qint64 inScope = 0;
    while ((p = std::find(p, end, Char('<'))) != end) {
        if (++p == end) break;
        if (*p == Char('?')) {
            p = After(p, end, "?>");
        } else if (*p == Char('!')) {
            const bool comment = end - p >= 3 && p[1] == Char('-') && p[2] == Char('-');
            const bool cdata = end - p >= 8 && p[1] == Char('[') && p[2] == Char('C');
            p = After(p, end, comment ? "-->" : cdata ? "]]>" : ">");
        } else if (*p == Char('/')) {
            if (!declared.empty()) {
                inScope -= declared.back();
                declared.pop_back();
            }
        } else {
            if (++nodes > limits.maxElements) return Excess::Elements;
            int count = 0;
            int namespaces = 0;
            Char quote = 0;
            for (; p != end && (quote || *p != Char('>')); ++p) {
                if (quote) {
                    if (*p == quote) quote = 0;
                } else if (*p == Char('"') || *p == Char('\'')) {
                    quote = *p;
                } else if (*p == Char('=')) {
                    if (++count > limits.maxAttributes) return Excess::Attributes;
                    if (++nodes > limits.maxElements) return Excess::Elements;
                } else if (IsBlank(*p) && IsDeclaration(p + 1, end)) {
                    ++namespaces;
                }
            }
            if (inScope + namespaces > limits.maxNamespaces) return Excess::Namespaces;
            if (p != end && p[-1] != Char('/')) {  // not closed by itself: its declarations stay in scope
                declared.push_back(namespaces);
                inScope += namespaces;
            }
        }
    }
    return Excess::None;
}

void ScanTags(const QByteArray& data, const ReadLimits& limits)
{
    // a document in UTF-16 or UTF-32 is scanned in its characters, any other byte by byte
    Excess excess = Excess::None;
    const auto encoding = QStringConverter::encodingForData(data, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        const QString text = QStringDecoder(*encoding).decode(data);
        excess = ScanTags(text.utf16(), text.utf16() + text.size(), limits);
    } else {
        excess = ScanTags(data.constData(), data.constData() + data.size(), limits);
    }
    if (excess == Excess::Attributes) throw SoapError(Tr("A resposta traz um elemento com atributos demais."));
    if (excess == Excess::Namespaces) throw SoapError(Tr("A resposta traz declarações de espaço de nomes demais em escopo."));
    if (excess == Excess::Elements) TooManyElements();
}

// Builds the tree from the reader's events. Names, namespaces and prefixes repeat
// from element to element: each distinct one is held once and shared.
class TreeBuilder {
public:
    explicit TreeBuilder(const ReadLimits& limits) : limits_(limits) {}

    void Start(const QXmlStreamReader& reader)
    {
        if (int(open_.size()) >= limits_.maxDepth) throw SoapError(Tr("A resposta excede a profundidade máxima de elementos."));
        if (++elements_ > limits_.maxElements) TooManyElements();
        scopes_.push_back(reader.namespaceDeclarations());
        auto el = std::make_unique<XmlElement>();
        el->ns = Intern(reader.namespaceUri());
        el->name = Intern(reader.name());
        el->prefix = Intern(reader.prefix());
        el->parent = open_.empty() ? nullptr : open_.back();
        for (const QXmlStreamNamespaceDeclaration& d : scopes_.back())
            el->namespaces.emplace_back(Intern(d.prefix()), Intern(d.namespaceUri()));
        for (const QXmlStreamAttribute& a : reader.attributes()) el->attributes.push_back(Attribute(a));
        if (!open_.empty() && !open_.back()->text.isEmpty() && open_.back()->text.trimmed().isEmpty())
            open_.back()->text = QString();  // blanks before a child: see Characters
        XmlElement* raw = el.get();
        if (open_.empty()) {
            if (root_) throw SoapError(Tr("A resposta não é um documento XML válido."));
            root_ = std::move(el);
        } else {
            open_.back()->children.push_back(std::move(el));
        }
        open_.push_back(raw);
    }

    void End()
    {
        open_.pop_back();
        scopes_.pop_back();
    }

    // Blanks around child elements are no one's content (every reader of an
    // element with children trims its text): they are not kept, which spares an
    // allocation per element of an indented reply.
    void Characters(const QXmlStreamReader& reader)
    {
        if (open_.empty()) {
            if (!reader.isWhitespace()) throw SoapError(Tr("A resposta não é um documento XML válido."));
            return;
        }
        XmlElement& e = *open_.back();
        if (e.text.isEmpty() && !e.children.empty() && reader.isWhitespace()) return;
        if (e.text.isEmpty()) e.text = reader.text().toString();  // to size: appending would round the capacity up
        else e.text += reader.text();
    }

    std::unique_ptr<XmlElement> Take() { return std::move(root_); }

private:
    QString Intern(QStringView text)
    {
        if (text.isEmpty()) return {};
        if (auto it = names_.constFind(text); it != names_.cend()) return *it;
        const QString held = text.toString();
        names_.insert(QStringView(held), held);  // the key looks into the value's own characters
        return held;
    }

    // Qualified-name values (xsi:type) repeat from element to element as names
    // do: they and their parts are held once.
    XmlAttribute Attribute(const QXmlStreamAttribute& a)
    {
        if (!IsQNameValue(a))
            return {Intern(a.namespaceUri()), Intern(a.name()), a.value().toString(), Intern(a.prefix()), {}, {}};
        const QStringView value = a.value();
        const qsizetype colon = value.indexOf(u':');
        return {Intern(a.namespaceUri()), Intern(a.name()), Intern(value), Intern(a.prefix()),
                Intern(NamespaceFor(colon < 0 ? QStringView() : value.left(colon))), Intern(value.mid(colon + 1))};
    }

    QStringView NamespaceFor(QStringView prefix) const
    {
        for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
            for (const QXmlStreamNamespaceDeclaration& d : *it)
                if (d.prefix() == prefix) return d.namespaceUri();
        return {};
    }

    const ReadLimits& limits_;
    std::unique_ptr<XmlElement> root_;
    std::vector<XmlElement*> open_;
    std::vector<QXmlStreamNamespaceDeclarations> scopes_;  // the declarations of each open element
    QHash<QStringView, QString> names_;
    qint64 elements_ = 0;
};
}  // namespace

std::unique_ptr<XmlElement> ParseXml(const QByteArray& data, const ReadLimits& limits)
{
    if (data.size() > limits.maxBytes) throw SoapError(Tr("A resposta excede o tamanho máximo permitido."));
    ScanTags(data, limits);
    // read through a device: given the bytes whole, the reader would first decode
    // all of them into one string of twice their size
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&source);
    TreeBuilder tree(limits);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw SoapError(Tr("A resposta contém uma declaração de tipo de documento (DTD), que não é aceita."));
        case QXmlStreamReader::EntityReference:
            throw SoapError(Tr("A resposta contém uma referência a entidade não declarada."));
        case QXmlStreamReader::StartElement: tree.Start(reader); break;
        case QXmlStreamReader::EndElement: tree.End(); break;
        case QXmlStreamReader::Characters: tree.Characters(reader); break;
        default: break;
        }
    }
    std::unique_ptr<XmlElement> root = tree.Take();
    if (reader.hasError() || !root) throw SoapError(Tr("A resposta não é um documento XML válido."));
    return root;
}

void WriteCharacters(QXmlStreamWriter& writer, const QString& text)
{
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), from)) {
        writer.writeCharacters(text.mid(from, cr - from));
        writer.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    writer.writeCharacters(from == 0 ? text : text.mid(from));
}

static void WriteTree(QXmlStreamWriter& w, const XmlElement& e)
{
    w.writeStartElement(e.ns, e.name);
    for (const XmlAttribute& a : e.attributes) w.writeAttribute(a.ns, a.name, a.value);
    if (!e.text.trimmed().isEmpty()) WriteCharacters(w, e.text);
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
    if (!e.text.trimmed().isEmpty()) WriteCharacters(w, e.text);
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
