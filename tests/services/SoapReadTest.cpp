// Replies read from hand-written envelopes, a write-read round trip, faults,
// and hostile input that must end in a clean error.
#include "SoapCodec.h"
#include "SoapTestTypes.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
const char* kEnvelopeStart = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><s:Body>)";
const char* kEnvelopeEnd = "</s:Body></s:Envelope>";

QByteArray Envelope(const QByteArray& body) { return QByteArray(kEnvelopeStart) + body + kEnvelopeEnd; }

QByteArray GravarReply(const QByteArray& pessoa)
{
    return Envelope(R"(<GravarResponse xmlns="http://example.test/service"><GravarResult xmlns:a="http://example.test/a" xmlns:arr="http://example.test/arrays" xmlns:b="http://example.test/b">)" +
                    pessoa + "</GravarResult></GravarResponse>");
}

struct ReadTest : ::testing::Test {
    Registries r;
    const Interface& cadastro = *r.interfaces.Find("ICadastro");
    const Interface& consulta = *r.interfaces.Find("IConsulta");

    Reply Gravar(const QByteArray& data, const ReadLimits& limits = {})
    {
        return ReadReply(r.types, cadastro, *cadastro.Find(u"Gravar"), data, limits);
    }
};

Record* ResultRecord(const Reply& reply)
{
    auto* p = std::get_if<std::unique_ptr<Record>>(&reply.result);
    return p ? p->get() : nullptr;
}
}  // namespace

TEST_F(ReadTest, DocumentLiteralReplyFillsTheRecordAndItsFlags)
{
    const Reply reply = Gravar(GravarReply(R"(
        <a:Conta>Poupança</a:Conta>
        <a:Dependentes>
          <a:Pessoa><a:Nome>Caio</a:Nome></a:Pessoa>
          <a:Pessoa i:type="b:PessoaFisica"><a:Idade>7</a:Idade><b:CPF>999</b:CPF></a:Pessoa>
          <a:Pessoa i:nil="true"/>
        </a:Dependentes>
        <a:Extra i:type="xsd:int">12</a:Extra>
        <a:Foto>AAEC/w==</a:Foto>
        <a:Idade> 42 </a:Idade>
        <a:Nascimento>1980-02-29T10:00:00-03:00</a:Nascimento>
        <a:Nome> Ana </a:Nome>
        <a:Responsavel i:nil="true"/>
        <a:Saldo>-0001234.500</a:Saldo>
        <a:Situacao>Cancelada</a:Situacao>
        <a:Telefones><arr:Telefone>1</arr:Telefone></a:Telefones>)"));
    Record* p = ResultRecord(reply);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Enum(u"Conta"), (EnumValue{0, QString::fromUtf8("Poupança")}));
    Array* deps = p->ArrayAt(u"Dependentes");
    ASSERT_NE(deps, nullptr);
    ASSERT_EQ(deps->Count(), 3);
    EXPECT_EQ(deps->RecordAt(0)->String(u"Nome"), "Caio");
    EXPECT_FALSE(deps->RecordAt(0)->IsSpecified(u"Idade"));
    EXPECT_EQ(deps->RecordAt(1)->Type().name, "PessoaFisica2");
    EXPECT_EQ(deps->RecordAt(1)->String(u"CPF"), "999");
    EXPECT_EQ(deps->RecordAt(2), nullptr);
    EXPECT_EQ(std::get<QVariant>(p->Get(u"Extra")), QVariant(12));
    EXPECT_EQ(std::get<QByteArray>(p->Get(u"Foto")), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(p->Int(u"Idade"), 42);
    EXPECT_EQ(p->DateTimeText(u"Nascimento"), "1980-02-29T10:00:00-03:00");  // no shift
    EXPECT_EQ(p->String(u"Nome"), " Ana ");  // text as sent
    EXPECT_TRUE(p->IsSpecified(u"Responsavel"));
    EXPECT_EQ(p->RecordAt(u"Responsavel"), nullptr);
    EXPECT_EQ(p->DecimalText(u"Saldo"), "-0001234.500");  // lexical form kept
    EXPECT_EQ(p->Enum(u"Situacao").ordinal, 2);
    EXPECT_EQ(p->ArrayAt(u"Telefones")->Count(), 1);
    EXPECT_FALSE(p->IsSpecified(u"Ativo"));  // absent: flag false, member zero
    EXPECT_FALSE(p->Bool(u"Ativo"));
}

// Blanks between elements are layout, not content; a value of blanks alone is a value.
TEST_F(ReadTest, BlanksAreContentOnlyWhereTheyAreTheValue)
{
    const Reply reply = Gravar(GravarReply("\n  <a:Dependentes>\n    <a:Pessoa>\n      <a:Nome> \t\r\n </a:Nome>\n    </a:Pessoa>\n  </a:Dependentes>\n  <a:Nome>   </a:Nome>\n"));
    Record* p = ResultRecord(reply);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->String(u"Nome"), "   ");
    EXPECT_EQ(p->ArrayAt(u"Dependentes")->RecordAt(0)->String(u"Nome"), " \t\n ");  // a line break is read as LF
    // text among child elements, before, between or after them, is refused
    for (const char* content : {"x <a:Pessoa/>", "\n <a:Pessoa/> x <a:Pessoa/>\n", "<a:Pessoa/>\n x\n"}) {
        const QString error = ErrorOf([&] { Gravar(GravarReply(QByteArray("<a:Dependentes>") + content + "</a:Dependentes>")); });
        EXPECT_TRUE(error.contains("Conteúdo inesperado")) << content << ": " << error.toStdString();
    }
}

TEST_F(ReadTest, AbsentOrNilResultAndPlainValueResults)
{
    EXPECT_EQ(ResultRecord(Gravar(Envelope(R"(<GravarResponse xmlns="http://example.test/service"/>)"))), nullptr);
    EXPECT_EQ(ResultRecord(Gravar(Envelope(R"(<GravarResponse xmlns="http://example.test/service"><GravarResult i:nil="true"/></GravarResponse>)"))), nullptr);
    const Reply count = ReadReply(r.types, cadastro, *cadastro.Find(u"Contar"),
        Envelope(R"(<ContarResponse xmlns="http://example.test/service"><ContarResult>-2147483648</ContarResult></ContarResponse>)"));
    EXPECT_EQ(std::get<qint32>(count.result), std::numeric_limits<qint32>::min());
    // an open enumeration keeps an unknown name; written back unchanged
    const Reply open = Gravar(GravarReply("<a:Conta>Investimento</a:Conta>"));
    EXPECT_EQ(ResultRecord(open)->Enum(u"Conta"), (EnumValue{-1, "Investimento"}));
    const QByteArray again = WriteLiteralElement(*ResultRecord(open), kNsA, "Pessoa");
    EXPECT_TRUE(again.contains(">Investimento</")) << again.toStdString();
}

TEST_F(ReadTest, FaultIsATypedErrorThatNamesOnlyOperationAndFaultString)
{
    const QByteArray fault = Envelope(R"(<s:Fault><faultcode>s:Client</faultcode><faultstring>Usuário inválido</faultstring>
        <faultactor>urn:auth</faultactor><detail><Erro xmlns="urn:x">senha=segredo</Erro></detail></s:Fault>)");
    try {
        Gravar(fault);
        FAIL() << "no fault";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.Code(), "s:Client");
        EXPECT_EQ(f.FaultString(), QString::fromUtf8("Usuário inválido"));
        EXPECT_EQ(f.Actor(), "urn:auth");
        EXPECT_TRUE(f.Detail().contains("senha=segredo"));
        EXPECT_EQ(f.Message(), QString::fromUtf8("Falha SOAP em ICadastro.Gravar: Usuário inválido"));
    }
}

TEST_F(ReadTest, RpcEncodedReplyWithMultiReferencesAndOutParameters)
{
    const QByteArray reply = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:Tipos">
 <SOAP-ENV:Body>
  <ns1:BuscarResponse xmlns:ns1="urn:Consulta">
    <return href="#id1"/>
    <dados xsi:type="xsd:string">S)" "\xe3" R"(o Paulo</dados>
    <total xsi:type="xsd:int">7</total>
  </ns1:BuscarResponse>
  <multiRef id="id1" xsi:type="t:Endereco"><cep xsi:type="xsd:string">01000</cep><numero xsi:type="xsd:int">12</numero><vizinho href="#id2"/></multiRef>
  <multiRef id="id2" xsi:type="t:Endereco"><cep xsi:type="xsd:string">02000</cep><numero xsi:type="xsd:int">1</numero><vizinho xsi:nil="true"/></multiRef>
 </SOAP-ENV:Body>
</SOAP-ENV:Envelope>)";
    const Reply r2 = ReadReply(r.types, consulta, *consulta.Find(u"Buscar"), reply);
    Record* e = ResultRecord(r2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->String(u"cep"), "01000");
    EXPECT_EQ(e->Int(u"numero"), 12);
    ASSERT_NE(e->RecordAt(u"vizinho"), nullptr);
    EXPECT_EQ(e->RecordAt(u"vizinho")->String(u"cep"), "02000");
    EXPECT_EQ(e->RecordAt(u"vizinho")->RecordAt(u"vizinho"), nullptr);
    ASSERT_NE(r2.Out(u"dados"), nullptr);
    EXPECT_EQ(std::get<QVariant>(*r2.Out(u"dados")).toString(), QString::fromUtf8("São Paulo"));
    EXPECT_EQ(std::get<qint32>(*r2.Out(u"total")), 7);
}

TEST_F(ReadTest, WriteReadRoundTripKeepsEveryValueAndFlag)
{
    Record p(r.Record("Pessoa2"));
    p.SetBool(u"Ativo", false);
    p.SetEnum(u"Conta", QString::fromUtf8("Poupança"));
    auto deps = Array::Create(r.Array("ArrayOfPessoa"));
    auto filho = Record::Create(r.Record("PessoaFisica2"));
    filho->SetString(u"CPF", "1");
    deps->Append(std::move(filho));
    deps->Append(std::unique_ptr<Record>());
    p.SetArray(u"Dependentes", std::move(deps));
    p.Set(u"Extra", QVariant(true));
    p.Set(u"Foto", QByteArray("\0\xff", 2));
    p.SetDateTime(u"Nascimento", u"2000-01-01T00:00:00Z");
    p.SetString(u"Nome", QString::fromUtf8("Zé <&> \"x\""));
    p.SetDecimal(u"Saldo", u"0.10");
    p.SetArray(u"Telefones", Array::Create(r.Array("ArrayOfstring")));
    const QByteArray xml = WriteLiteralElement(p, kNsA, "Pessoa");
    const std::unique_ptr<Record> back = ReadLiteralElement(r.types, r.Record("Pessoa2"), xml);
    for (const FieldInfo& f : p.Type().fields)
        EXPECT_EQ(back->IsSpecified(f), p.IsSpecified(f)) << f.name.toStdString();
    EXPECT_FALSE(back->Bool(u"Ativo"));
    EXPECT_EQ(back->Enum(u"Conta").ordinal, 0);
    EXPECT_EQ(back->ArrayAt(u"Dependentes")->Count(), 2);
    EXPECT_EQ(back->ArrayAt(u"Dependentes")->RecordAt(0)->String(u"CPF"), "1");
    EXPECT_EQ(back->ArrayAt(u"Dependentes")->RecordAt(1), nullptr);
    EXPECT_EQ(std::get<QVariant>(back->Get(u"Extra")), QVariant(true));
    EXPECT_EQ(std::get<QByteArray>(back->Get(u"Foto")), QByteArray("\0\xff", 2));
    EXPECT_EQ(back->DateTimeText(u"Nascimento"), "2000-01-01T00:00:00Z");
    EXPECT_EQ(back->String(u"Nome"), QString::fromUtf8("Zé <&> \"x\""));
    EXPECT_EQ(back->DecimalText(u"Saldo"), "0.10");
    EXPECT_EQ(back->ArrayAt(u"Telefones")->Count(), 0);
}

TEST_F(ReadTest, HostileOrBrokenRepliesEndInACleanError)
{
    QByteArray deep = "<a:Responsavel>";
    for (int i = 0; i < 70; ++i) deep += "<a:Responsavel>";
    for (int i = 0; i < 71; ++i) deep += "</a:Responsavel>";
    const QByteArray oversize = GravarReply("<a:Nome>" + QByteArray(2048, 'x') + "</a:Nome>");
    const struct { const char* what; QByteArray data; const char* mustSay; } cases[] = {
        {"DTD", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><x>&a;</x>", "DTD"},
        {"undeclared entity", Envelope("<x>&lol;</x>"), "XML"},
        {"deep nesting", GravarReply(deep), "profundidade"},
        {"oversize", oversize, "tamanho"},
        {"int overflow", GravarReply("<a:Idade>2147483648</a:Idade>"), "'Idade'"},
        {"int not a number", GravarReply("<a:Idade>12a</a:Idade>"), "'Idade'"},
        {"bad decimal", GravarReply("<a:Saldo>1,50</a:Saldo>"), "'Saldo'"},
        {"bad date-time", GravarReply("<a:Nascimento>2023-02-30T00:00:00</a:Nascimento>"), "'Nascimento'"},
        {"bad base64", GravarReply("<a:Foto>AAE</a:Foto>"), "'Foto'"},
        {"bad boolean", GravarReply("<a:Ativo>sim</a:Ativo>"), "'Ativo'"},
        {"unknown enum", GravarReply("<a:Situacao>Suspensa</a:Situacao>"), "'Situacao'"},
        {"nil on non-nillable", GravarReply("<a:Idade i:nil=\"true\"/>"), "'Idade'"},
        {"unexpected item", GravarReply("<a:Telefones><arr:Fone>1</arr:Fone></a:Telefones>"), "'Fone'"},
        {"element of other namespace", GravarReply("<b:Nome>x</b:Nome>"), "'Nome'"},
        {"repeated element", GravarReply("<a:Nome>x</a:Nome><a:Nome>y</a:Nome>"), "'Nome'"},
        {"cut-off document", GravarReply("<a:Nome>x</a:Nome>").left(180), "XML"},
        {"not XML", "Service Unavailable", "XML"},
        {"HTML page", "<html><body>erro</body></html>", "envelope"},
        {"empty", "", "XML"},
        {"other operation", Envelope(R"(<ContarResponse xmlns="http://example.test/service"/>)"), "operação"},
    };
    ReadLimits limits;
    limits.maxBytes = 1024;
    for (const auto& c : cases) {
        try {
            Gravar(c.data, c.data == oversize ? limits : ReadLimits{});
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SoapFault&) {
            ADD_FAILURE() << c.what << ": taken for a fault";
        } catch (const SoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mustSay))) << c.what << ": " << e.what();
            EXPECT_TRUE(e.Message().contains("ICadastro.Gravar")) << c.what << ": " << e.what();
            EXPECT_FALSE(e.Message().contains("2147483648") || e.Message().contains("Suspensa") || e.Message().contains("1,50"))
                << c.what << ": the value is in the text: " << e.what();
        }
    }
}

TEST_F(ReadTest, CyclicOrDanglingReferencesAndReferenceFloodsAreRefused)
{
    const auto rpc = [](const char* body) {
        return QByteArray(R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body><ns1:BuscarResponse xmlns:ns1="urn:Consulta"><return href="#a"/></ns1:BuscarResponse>)") +
               body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    const struct { const char* what; QByteArray data; const char* mustSay; ReadLimits limits; } cases[] = {
        {"cycle", rpc(R"(<m id="a"><cep>1</cep><numero>1</numero><vizinho href="#b"/></m><m id="b"><cep>2</cep><numero>2</numero><vizinho href="#a"/></m>)"), "circular", {}},
        {"dangling", rpc(R"(<m id="b"/>)"), "Referência", {}},
        {"flood", rpc(R"(<m id="a"><cep>1</cep><numero>1</numero><vizinho href="#b"/></m><m id="b"><cep>2</cep><numero>2</numero><vizinho xsi:nil="true"/></m>)"), "máximo", {16 * 1024 * 1024, 64, 5}},
    };
    for (const auto& c : cases) {
        try {
            ReadReply(r.types, consulta, *consulta.Find(u"Buscar"), c.data, c.limits);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mustSay))) << c.what << ": " << e.what();
        }
    }
}
