// Replies built to cost without limit: a value referenced many times, chains
// of references, elements with very many attributes, floods of empty elements.
// Each is answered (read once, or refused) without a crash; shared values come
// back as copies of their own.
#include "SoapCodec.h"
#include "SoapTestTypes.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
const char kEnvelopeStart[] = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:Tipos"><SOAP-ENV:Body>)";
const char kEnvelopeEnd[] = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

const ArrayDef kArrayOfEndereco = {"ArrayOfEndereco", kNsRpcTypes, "ArrayOfEndereco", Kind::Record, "Endereco"};
const OperationDef kOps[] = {
    {"Listar", nullptr, 0, {"return", Kind::Array, "ArrayOfEndereco"}},
    {"Buscar", nullptr, 0, {"return", Kind::Record, "Endereco"}},
};
const InterfaceDef kEnderecos = {"IEnderecos", kNsRpc, "utf-8", "", Style::RpcEncoded, kOps, std::size(kOps)};

QByteArray Repeat(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

QByteArray Response(const char* operation, const QByteArray& content, const QByteArray& multiRefs = {})
{
    return kEnvelopeStart + QByteArray("<ns1:") + operation + R"(Response xmlns:ns1="urn:Consulta">)" + content + "</ns1:" +
           operation + "Response>" + multiRefs + kEnvelopeEnd;
}

// `links` values each pointing at the next, the last one ending the chain.
QByteArray Chain(int links)
{
    QByteArray refs;
    for (int i = 1; i < links; ++i)
        refs += QStringLiteral(R"(<m id="n%1"><cep>%1</cep><numero>%1</numero><vizinho href="#n%2"/></m>)").arg(i).arg(i + 1).toLatin1();
    refs += QStringLiteral(R"(<m id="n%1"><cep>fim</cep><numero>0</numero><vizinho xsi:nil="true"/></m>)").arg(links).toLatin1();
    return Response("Buscar", R"(<return href="#n1"/>)", refs);
}

struct CostlyReplies : ::testing::Test {
    TypeRegistry types;
    InterfaceRegistry interfaces;
    CostlyReplies()
    {
        RegisterTypes(types);
        types.Register(kArrayOfEndereco);
        types.Freeze();
        interfaces.Register(kEnderecos);
        interfaces.Freeze(types);
    }
    Reply Read(const char* operation, const QByteArray& data, const ReadLimits& limits = {})
    {
        const Interface& itf = *interfaces.Find("IEnderecos");
        return ReadReply(types, itf, *itf.Find(QString::fromLatin1(operation)), data, limits);
    }
    QString ErrorOf(const char* operation, const QByteArray& data, const ReadLimits& limits = {})
    {
        try {
            Read(operation, data, limits);
        } catch (const SoapFault&) {
            return QStringLiteral("(a fault)");
        } catch (const SoapError& e) {
            return e.Message();
        }
        return QStringLiteral("(read)");
    }
};
}  // namespace

// The number is padded with 2 MB of blanks: read again for every reference,
// 100,000 references would take hours; read once they take a moment.
TEST_F(CostlyReplies, AValueReferencedManyTimesIsReadOnceAndCopied)
{
    const QByteArray padding(2 * 1024 * 1024, ' ');
    const QByteArray shared = R"(<m id="e"><cep>01000</cep><numero>)" + padding + "7" + padding + R"(</numero><vizinho xsi:nil="true"/></m>)";
    const Reply reply = Read("Listar", Response("Listar", "<return>" + Repeat(R"(<i href="#e"/>)", 100000) + "</return>", shared));
    Array& items = *std::get<std::unique_ptr<Array>>(reply.result);
    ASSERT_EQ(items.Count(), 100000);
    for (int i : {0, 1, 2, 99999}) {
        EXPECT_EQ(items.RecordAt(i)->Int(u"numero"), 7) << i;
        EXPECT_EQ(items.RecordAt(i)->String(u"cep"), "01000") << i;
        EXPECT_TRUE(items.RecordAt(i)->IsSpecified(u"vizinho")) << i;
        EXPECT_EQ(items.RecordAt(i)->Owner(), &items) << i;
    }
    // copies of their own: changing one leaves the others as read
    items.RecordAt(2)->SetString(u"cep", "99999");
    EXPECT_EQ(items.RecordAt(1)->String(u"cep"), "01000");
    EXPECT_EQ(items.RecordAt(3)->String(u"cep"), "01000");
}

TEST_F(CostlyReplies, ReferencesPastTheValueLimitAreRefused)
{
    // 300,000 references of four values each: past the million the reply may hold
    const QByteArray shared = R"(<m id="e"><cep>01000</cep><numero>7</numero><vizinho xsi:nil="true"/></m>)";
    const QString error = ErrorOf("Listar", Response("Listar", "<return>" + Repeat(R"(<i href="#e"/>)", 300000) + "</return>", shared));
    EXPECT_TRUE(error.contains("número máximo de valores")) << error.toStdString();
}

TEST_F(CostlyReplies, ReferenceChainsNestUnderTheDepthLimit)
{
    const Reply reply = Read("Buscar", Chain(60));
    const Record* at = std::get<std::unique_ptr<Record>>(reply.result).get();
    int links = 0;
    for (; at->RecordAt(u"vizinho"); at = at->RecordAt(u"vizinho")) ++links;
    EXPECT_EQ(links, 59);
    EXPECT_EQ(at->String(u"cep"), "fim");
    for (int links : {65, 20000}) {
        const QString error = ErrorOf("Buscar", Chain(links));
        EXPECT_TRUE(error.contains("profundidade máxima")) << links << ": " << error.toStdString();
    }
}

TEST_F(CostlyReplies, AnElementWithTooManyAttributesIsRefusedBeforeParsing)
{
    QByteArray many;
    for (int i = 0; i < 100000; ++i) many += " a" + QByteArray::number(i) + "=\"\"";
    const QByteArray flood = Response("Listar", "<return" + many + "/>");
    const QString utf16Flood = QString::fromUtf8(flood);
    const struct { const char* what; QByteArray data; bool refused; } cases[] = {
        {"100,000 attributes", flood, true},
        {"in UTF-16", QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(utf16Flood.utf16()), utf16Flood.size() * 2), true},
        {"257 attributes", Response("Listar", "<return" + many.left(many.indexOf(" a257=")) + "/>"), true},
        {"256 attributes", Response("Listar", "<return" + many.left(many.indexOf(" a256=")) + "/>"), false},
        {"'=' and '>' inside values", Response("Listar", "<return a=\"" + Repeat("=>", 1000) + "\" b='==' />"), false},
        {"'=' in a comment and CDATA", Response("Listar", "<!--" + Repeat("=", 1000) + "--><return><![CDATA[" + Repeat("a=\"\" ", 1000) + "]]></return>"), false},
        {"a few attributes", Response("Listar", R"(<return xmlns:x="urn:x" x:a="1" b="2"/>)"), false},
    };
    for (const auto& c : cases) {
        const QString error = ErrorOf("Listar", c.data);
        EXPECT_EQ(error.contains("atributos demais"), c.refused) << c.what << ": " << error.toStdString();
    }
}

// Declarations xmlns:p0 .. xmlns:p<n-1>.
QByteArray Declarations(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i) out += " xmlns:p" + QByteArray::number(i) + "=\"urn:p" + QByteArray::number(i) + "\"";
    return out;
}

// An address nested `levels` deep, with namespace declarations on each level's
// element, on each level's cep and on the nil neighbour closing the chain (a
// cep follows it, so that its declarations must have left scope).
QByteArray Nested(int levels, int onRecord, int onCep, int onNil)
{
    QByteArray open, close;
    for (int i = 0; i < levels; ++i) {
        open += (i == 0 ? "<return" : "<vizinho") + Declarations(onRecord) + ">";
        if (i + 1 < levels) open += "<cep" + Declarations(onCep) + ">1</cep><numero>1</numero>";
        close.prepend(i == 0 ? "</return>" : "</vizinho>");
    }
    open += "<vizinho xsi:nil=\"true\"" + Declarations(onNil) + "/><cep" + Declarations(onCep) + ">1</cep><numero>1</numero>";
    return Response("Buscar", open + close);
}

// Qt's reader looks every prefix up among all the declarations in scope: they
// are counted across the nesting, before parsing, five on the way in (the
// envelope's four and the response's).
TEST_F(CostlyReplies, NamespaceDeclarationsInScopeAreCapped)
{
    const QString tooMany = QString::fromUtf8("A resposta traz declarações de espaço de nomes demais em escopo.");
    const struct { const char* what; int levels, onRecord, onCep, onNil; bool refused; } cases[] = {
        {"250 on each of 50 levels", 50, 250, 0, 0, true},
        {"256 in scope at the deepest cep", 3, 80, 11, 0, false},
        {"257 in scope at the deepest cep", 3, 80, 12, 0, true},
        {"250 on each cep, closed before the next level", 50, 0, 250, 0, false},
        {"250 on a nil element closed by itself, then 250 on a sibling", 1, 0, 250, 250, false},
        {"the same, the nil element one more", 1, 0, 250, 252, true},
    };
    for (const auto& c : cases) {
        const QString error = ErrorOf("Buscar", Nested(c.levels, c.onRecord, c.onCep, c.onNil));
        if (c.refused) EXPECT_TRUE(error.endsWith(tooMany)) << c.what << ": " << error.toStdString();
        else EXPECT_EQ(error, "(read)") << c.what;
    }
}

TEST_F(CostlyReplies, AFloodOfEmptyElementsIsRefusedAtTheElementLimit)
{
    // as many empty elements as the largest reply holds
    const QByteArray flood = Response("Listar", "<return>" + Repeat("<i/>", 4150000) + "</return>");
    ASSERT_LE(flood.size(), ReadLimits{}.maxBytes);
    const QString error = ErrorOf("Listar", flood);
    EXPECT_TRUE(error.contains("número máximo de elementos")) << error.toStdString();
    // the limit counts every element and attribute of the reply
    ReadLimits limits;
    limits.maxElements = 11;
    // five elements (envelope, body, response, return, item) and six attributes
    // (the envelope's four declarations, the response's, the item's nil)
    const QByteArray five = Response("Listar", "<return><i xsi:nil=\"true\"/></return>");
    EXPECT_EQ(ErrorOf("Listar", five, limits), "(read)");
    limits.maxElements = 10;
    EXPECT_TRUE(ErrorOf("Listar", five, limits).contains("número máximo de elementos"));
}

// The limit is checked on the raw text before the reply is parsed, so that a
// flood costs no more than its own bytes; what it counts is start tags, as the
// parser would: markup inside comments, CDATA and instructions is no element.
TEST_F(CostlyReplies, TheElementLimitIsCheckedBeforeParsing)
{
    const auto items = [](int n) { return Repeat(R"(<i xsi:nil="true"/>)", n); };
    // the envelope, the body, the response and its result, then the items
    const auto list = [&](const QByteArray& content) { return Response("Listar", "<return>" + content + "</return>"); };
    const auto utf16 = [](const QByteArray& data) {
        const QString text = QString::fromUtf8(data);
        return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    // seven elements and six attributes, and start tags that are none
    const QByteArray hidden = Response("Buscar", R"(<return><cep><![CDATA[<i/><i>]]></cep><!-- <i/><i> --><?x <i/>?><numero>1</numero><vizinho xsi:nil="true"/></return>)");
    const char* const tooMany = "número máximo de elementos";
    const struct { const char* what; const char* operation; QByteArray data; qint64 limit; const char* outcome; } cases[] = {
        // 1,000 elements and 1,001 attributes (the envelope's four declarations, the response's, each item's nil)
        {"1,000 elements", "Listar", list(items(996)), 2001, "(read)"},
        {"1,001 elements", "Listar", list(items(997)), 2001, tooMany},
        {"1,000 elements in UTF-16", "Listar", utf16(list(items(996))), 2001, "(read)"},
        {"1,001 elements in UTF-16", "Listar", utf16(list(items(997))), 2001, tooMany},
        // the parser stops at the mismatched end tag, long before the limit
        {"1,001 elements, a broken tag early on", "Listar", list(items(10) + "</x>" + items(987)), 2001, tooMany},
        {"1,000 elements, a broken tag early on", "Listar", list(items(10) + "</x>" + items(986)), 2001, "documento XML válido"},
        {"tags inside CDATA, a comment and an instruction", "Buscar", hidden, 13, "(read)"},
        {"the same under a limit of twelve", "Buscar", hidden, 12, tooMany},
    };
    for (const auto& c : cases) {
        ReadLimits limits;
        limits.maxElements = c.limit;
        const QString error = ErrorOf(c.operation, c.data, limits);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.outcome))) << c.what << ": " << error.toStdString();
    }
    ReadLimits thousand;
    thousand.maxElements = 2001;
    const Reply reply = Read("Listar", list(items(996)), thousand);
    EXPECT_EQ(std::get<std::unique_ptr<Array>>(reply.result)->Count(), 996);
    const Reply buscar = Read("Buscar", hidden);
    EXPECT_EQ(std::get<std::unique_ptr<Record>>(buscar.result)->String(u"cep"), "<i/><i>");
}

// Attributes cost as elements do: they count against the same budget, before parsing.
TEST_F(CostlyReplies, AttributesCountAgainstTheElementBudget)
{
    const auto utf16 = [](const QByteArray& data) {
        const QString text = QString::fromUtf8(data);
        return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    QByteArray many;
    for (int i = 0; i < 250; ++i) many += " a" + QByteArray::number(i) + "=\"\"";
    // seven elements and eight attributes (the envelope's four declarations, the response's, two on the result, the nil)
    const QByteArray two = Response("Buscar", R"(<return a="1" b="2"><cep>1</cep><numero>1</numero><vizinho xsi:nil="true"/></return>)");
    const QString tooMany = QString::fromUtf8("A resposta excede o número máximo de elementos e atributos.");
    const struct { const char* what; const char* operation; QByteArray data; qint64 limit; bool refused; } cases[] = {
        {"4,200 elements of 250 attributes", "Listar", Response("Listar", "<return>" + Repeat("<i" + many + "/>", 4200) + "</return>"), ReadLimits{}.maxElements, true},
        {"15 elements and attributes", "Buscar", two, 15, false},
        {"the same under a limit of 14", "Buscar", two, 14, true},
        {"the same in UTF-16", "Buscar", utf16(two), 14, true},
    };
    for (const auto& c : cases) {
        ReadLimits limits;
        limits.maxElements = c.limit;
        ASSERT_LE(c.data.size(), limits.maxBytes) << c.what;
        const QString error = ErrorOf(c.operation, c.data, limits);
        if (c.refused) EXPECT_TRUE(error.endsWith(tooMany)) << c.what << ": " << error.toStdString();
        else EXPECT_EQ(error, "(read)") << c.what;
    }
}

// A record is made whole, all its declared fields held, whatever the reply
// carries: each counts as a value along with the record, so empty items cost
// what they become. An address is three fields.
TEST_F(CostlyReplies, RecordsCountTheirDeclaredFieldsAsValues)
{
    const QByteArray full = R"(<cep>1</cep><numero>1</numero><vizinho xsi:nil="true"/>)";
    const auto list = [](const QByteArray& items) { return Response("Listar", "<return>" + items + "</return>"); };
    // the largest flood of empty items the element budget lets through: envelope,
    // body, response, result and five declarations leave 999,991
    const QByteArray flood = list(Repeat("<i/>", 999991));
    const char* const tooMany = "número máximo de valores";
    const struct { const char* what; const char* operation; QByteArray data; qint64 limit; const char* outcome; } cases[] = {
        // the record and its three fields
        {"an empty address under four", "Buscar", Response("Buscar", "<return/>"), 4, "(read)"},
        {"the same under three", "Buscar", Response("Buscar", "<return/>"), 3, tooMany},
        // the record, its three fields and the three values read into them
        {"a full address under seven", "Buscar", Response("Buscar", "<return>" + full + "</return>"), 7, "(read)"},
        {"the same under six", "Buscar", Response("Buscar", "<return>" + full + "</return>"), 6, tooMany},
        // the list and four for each empty item; a nil item is one value, no record
        {"1,000 empty items under 4,001", "Listar", list(Repeat("<i/>", 1000)), 4001, "(read)"},
        {"1,001 empty items under 4,001", "Listar", list(Repeat("<i/>", 1001)), 4001, tooMany},
        {"1,000 nil items under 1,001", "Listar", list(Repeat(R"(<i xsi:nil="true"/>)", 1000)), 1001, "(read)"},
        {"571 full items under 4,001", "Listar", list(Repeat("<i>" + full + "</i>", 571)), 4001, "(read)"},
        {"572 full items under 4,001", "Listar", list(Repeat("<i>" + full + "</i>", 572)), 4001, tooMany},
        {"a flood of empty items under the default", "Listar", flood, ReadLimits{}.maxNodes, tooMany},
    };
    for (const auto& c : cases) {
        ReadLimits limits;
        limits.maxNodes = c.limit;
        const QString error = ErrorOf(c.operation, c.data, limits);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.outcome))) << c.what << ": " << error.toStdString();
    }
    // the realistic list under the default limit: 20,000 addresses hold 140,001 values
    const Reply reply = Read("Listar", list(Repeat("<i>" + full + "</i>", 20000)));
    EXPECT_EQ(std::get<std::unique_ptr<Array>>(reply.result)->Count(), 20000);
}

TEST(Base64Content, AnySizeIsCheckedInOnePass)
{
    Registries r;
    const Interface& cadastro = *r.interfaces.Find("ICadastro");
    const auto foto = [&](const QByteArray& text) {
        const QByteArray data = QByteArray(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><GravarResponse xmlns="http://example.test/service"><GravarResult xmlns:a="http://example.test/a"><a:Foto>)") +
                                text + "</a:Foto></GravarResult></GravarResponse></s:Body></s:Envelope>";
        const Reply reply = ReadReply(r.types, cadastro, *cadastro.Find(u"Gravar"), data);
        return std::get<QByteArray>(std::get<std::unique_ptr<Record>>(reply.result)->Get(u"Foto"));
    };
    for (qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(64 * 1024), qsizetype(128 * 1024), qsizetype(4 * 1024 * 1024 + 1)}) {
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 7919) >> 3);
        QByteArray text = bytes.toBase64();
        EXPECT_EQ(foto(text), bytes) << size;
        text.insert(text.size() / 2, "\r\n \t");  // whitespace anywhere is no content
        EXPECT_EQ(foto(text), bytes) << size;
    }
    const QByteArray large = QByteArray(128 * 1024, 'A');
    const struct { const char* what; QByteArray text; } refused[] = {
        {"a character outside the alphabet", QByteArray(large).replace(70000, 1, "*")},
        {"padding in the middle", QByteArray(large).replace(70000, 1, "=")},
        {"a group cut short", large + "AAA"},
        {"three padding characters", large + "A==="},
        {"text after the padding", large + "AA==AAAA"},
    };
    for (const auto& c : refused) EXPECT_THROW(foto(c.text), SoapError) << c.what;
}
