// What a request may carry: characters XML 1.0 cannot hold are refused, naming
// the element, before anything is sent; a CR reaches the peer as a CR; nesting
// stops at the reader's depth limit, however deep the record.
#include "SoapCodec.h"
#include "SoapTestTypes.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
// A contract that holds another of its kind, and nothing else.
const FieldDef kElo[] = {{"proximo", Kind::Record, Optional | Nillable, "Elo"}};
const RecordDef kEloDef = {"Elo", kNsA, "Elo", kElo, std::size(kElo)};

// The same, with an element held as received XML beside the link.
const FieldDef kEloBruto[] = {{"proximo", Kind::Record, Optional | Nillable, "EloBruto"}, {"bruto", Kind::Xml, Optional}};
const RecordDef kEloBrutoDef = {"EloBruto", kNsA, "EloBruto", kEloBruto, std::size(kEloBruto)};

// A contract that holds another of its kind beside a password and a required date,
// and an operation that sends one.
const FieldDef kCofre[] = {{"interno", Kind::Record, Optional | Nillable, "Cofre"}, {"senha", Kind::String, Optional}, {"validade", Kind::DateTime, 0}};
const RecordDef kCofreDef = {"Cofre", kNsA, "Cofre", kCofre, std::size(kCofre)};
const ParamDef kGuardarParams[] = {{"cofre", Kind::Record, "Cofre", Nillable, kNsA, nullptr, Direction::In, true}};
const OperationDef kCofreOps[] = {{"Guardar", kGuardarParams, std::size(kGuardarParams)}};
const InterfaceDef kICofre = {"ICofre", kNsService, "utf-8", "", Style::DocumentLiteral, kCofreOps, std::size(kCofreOps)};

// The text of the first element of that local name, as a real XML reader reads it.
QString TextOf(const QByteArray& xml, const char* name)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String(name)) return reader.readElementText();
        if (reader.hasError()) break;
    }
    return QStringLiteral("(not found: %1)").arg(reader.errorString());
}

struct RequestLimits : ::testing::Test {
    Registries r;
    const Interface& cadastro = *r.interfaces.Find("ICadastro");
    const Interface& consulta = *r.interfaces.Find("IConsulta");

    Request Gravar(const QString& nome)
    {
        auto pessoa = Record::Create(r.Record("Pessoa2"));
        pessoa->SetString(u"Nome", nome);
        Arguments args;
        args.push_back(std::move(pessoa));
        args.push_back(qint32(1));
        args.push_back(std::monostate());
        return WriteRequest(cadastro, *cadastro.Find(u"Gravar"), args);
    }
    Request Buscar(const QString& cep)
    {
        Arguments args;
        args.push_back(cep);
        args.push_back(Array::Create(r.Array("ArrayOfstring")));
        args.push_back(QVariant(QStringLiteral("x")));
        args.push_back(std::monostate());
        auto login = Record::Create(r.Record("Login"));
        return WriteRequest(consulta, *consulta.Find(u"Buscar"), args, {login.get()});
    }
};
}  // namespace

TEST_F(RequestLimits, CharactersXmlCannotCarryAreRefusedNamingTheElement)
{
    const struct { const char* what; QString text; } refused[] = {
        {"NUL", QString(QChar(0x0000)) + "a"},
        {"U+0001", "a" + QString(QChar(0x0001))},
        {"U+001F", "a" + QString(QChar(0x001F)) + "b"},
        {"form feed", "a\fb"},
        {"U+FFFE", "a" + QString(QChar(0xFFFE))},
        {"U+FFFF", QString(QChar(0xFFFF))},
        {"a lone high surrogate at the end", "a" + QString(QChar(0xD83D))},
        {"a high surrogate before a letter", QString(QChar(0xD83D)) + "a"},
        {"a lone low surrogate", "a" + QString(QChar(0xDE00)) + "b"},
        {"two surrogates in the wrong order", QString(QChar(0xDE00)) + QString(QChar(0xD83D))},
    };
    for (const auto& c : refused) {
        const QString literal = ErrorOf([&] { Gravar(c.text); });
        EXPECT_TRUE(literal.contains("'Nome'")) << c.what << ": " << literal.toStdString();
        EXPECT_TRUE(literal.contains("não admite")) << c.what << ": " << literal.toStdString();
        const QString rpc = ErrorOf([&] { Buscar(c.text); });
        EXPECT_TRUE(rpc.contains("'cep'")) << c.what << ": " << rpc.toStdString();
    }
    // in an open enumeration's member name and in an anyType value as well
    auto pessoa = Record::Create(r.Record("Pessoa2"));
    pessoa->SetEnum(u"Conta", "Nova" + QString(QChar(0x0002)));
    pessoa->Set(u"Extra", QVariant("x" + QString(QChar(0xFFFF))));
    EXPECT_TRUE(ErrorOf([&] { WriteLiteralElement(*pessoa, kNsA, "Pessoa"); }).contains("'Conta'"));
    pessoa->SetEnum(u"Conta", "Nova");
    EXPECT_TRUE(ErrorOf([&] { WriteLiteralElement(*pessoa, kNsA, "Pessoa"); }).contains("'Extra'"));
}

TEST_F(RequestLimits, EveryCharacterXmlCarriesArrivesAsSent)
{
    const QString texts[] = {
        "linha 1\r\nlinha 2",
        "\r",
        "a\rb\rc\r",
        "tab\there, LF\nthere",
        QString::fromUtf8("acentuação, € e 😀 (U+1F600)"),
        QString(QChar(0xE000)) + QString(QChar(0xFFFD)) + " <&>\"'",
    };
    for (const QString& text : texts) {
        const Request literal = Gravar(text);
        EXPECT_FALSE(literal.body.contains('\r')) << "a raw CR turns into LF on the way";
        EXPECT_EQ(TextOf(literal.body, "Nome"), text);
        EXPECT_EQ(TextOf(Buscar(text).body, "cep"), text);  // ISO-8859-1
    }
}

TEST_F(RequestLimits, NestingStopsAtTheReadersDepthLimit)
{
    TypeRegistry types;
    types.Register(kEloDef);
    types.Freeze();
    const RecordType& elo = *types.Record("Elo");
    const auto chain = [&](int levels) {
        auto top = Record::Create(elo);
        for (int i = 1; i < levels; ++i) {
            auto above = Record::Create(elo);
            above->SetRecord(u"proximo", std::move(top));
            top = std::move(above);
        }
        return top;
    };
    // as deep as the reader takes: written, and read back whole
    const QByteArray deepest = WriteLiteralElement(*chain(ReadLimits{}.maxDepth), kNsA, "Elo");
    std::unique_ptr<Record> back = ReadLiteralElement(types, elo, deepest);
    int levels = 1;
    for (const Record* at = back.get(); at->RecordAt(u"proximo"); at = at->RecordAt(u"proximo")) ++levels;
    EXPECT_EQ(levels, ReadLimits{}.maxDepth);
    // one level more, or 200,000: refused, without going deeper than the limit
    for (int deeper : {ReadLimits{}.maxDepth + 1, 200000}) {
        const std::unique_ptr<Record> record = chain(deeper);
        const QString error = ErrorOf([&] { WriteLiteralElement(*record, kNsA, "Elo"); });
        EXPECT_TRUE(error.contains("profundidade máxima")) << deeper << ": " << error.toStdString();
    }
}

// Held XML goes below the levels open where it is written: the whole stays
// within what the reader takes.
TEST_F(RequestLimits, HeldXmlCountsBelowTheLevelsAbove)
{
    TypeRegistry types;
    types.Register(kEloBrutoDef);
    types.Freeze();
    const RecordType& elo = *types.Record("EloBruto");
    // `records` levels of records, the deepest holding `held` levels of XML
    const auto written = [&](int records, int held) {
        QString xml = QStringLiteral("<bruto xmlns=\"%1\">").arg(kNsA);
        for (int i = 1; i < held; ++i) xml += "<a>";
        for (int i = 1; i < held; ++i) xml += "</a>";
        xml += "</bruto>";
        auto top = Record::Create(elo);
        top->Set(u"bruto", Value(xml));
        for (int i = 1; i < records; ++i) {
            auto above = Record::Create(elo);
            above->SetRecord(u"proximo", std::move(top));
            top = std::move(above);
        }
        return WriteLiteralElement(*top, kNsA, "EloBruto");
    };
    const int limit = ReadLimits{}.maxDepth;
    const struct { int records, held; bool fits; } cases[] = {
        {1, limit - 1, true}, {1, limit, false}, {40, limit - 40, true}, {40, limit - 39, false}, {limit - 1, 1, true}, {limit, 1, false},
    };
    for (const auto& c : cases) {
        if (c.fits) {
            const QByteArray xml = written(c.records, c.held);
            EXPECT_NO_THROW(ReadLiteralElement(types, elo, xml)) << c.records << " + " << c.held;
            continue;
        }
        const QString error = ErrorOf([&] { written(c.records, c.held); });
        EXPECT_EQ(error.toStdString(), "A mensagem excede a profundidade máxima de elementos no elemento 'bruto'.") << c.records << " + " << c.held;
    }
}

// A password however deep it lies (as deep as anything is written) is kept out
// of an error text: here the deepest contract lacks its required date, and the
// password reads like that element's name.
TEST(RequestSecrets, APasswordNestedDeepNeverShowsInAnError)
{
    TypeRegistry types;
    types.Register(kCofreDef);
    types.Freeze();
    InterfaceRegistry interfaces;
    interfaces.Register(kICofre);
    interfaces.Freeze(types);
    const Interface& itf = *interfaces.Find("ICofre");
    const RecordType& cofre = *types.Record("Cofre");
    // the parameter's element stands at the fourth level (envelope, body, operation)
    for (int nested : {0, 31, 40, ReadLimits{}.maxDepth - 5}) {
        auto top = Record::Create(cofre);
        top->SetString(u"senha", "validade");
        for (int i = 0; i < nested; ++i) {
            auto above = Record::Create(cofre);
            above->SetRecord(u"interno", std::move(top));
            top = std::move(above);
        }
        Arguments args;
        args.push_back(std::move(top));
        const QString error = ErrorOf([&] { WriteRequest(itf, itf.operations[0], args); });
        EXPECT_EQ(error.toStdString(), "Erro ao montar a requisição ICofre.Guardar: detalhe omitido, pois conteria o valor de uma credencial.")
            << nested;
    }
}
