// Replies that are one edit away from a valid one and are no longer whole: a
// Fault anywhere in the body is raised as the Fault; everything else is refused
// as a malformed reply, with nothing returned.
#include "SoapCodec.h"
#include "SoapTestTypes.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
const char kLiteralReply[] = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Header/><s:Body><GravarResponse xmlns="http://example.test/service"><GravarResult xmlns:a="http://example.test/a"><a:Nome>Ana</a:Nome></GravarResult></GravarResponse></s:Body></s:Envelope>)";

const char kRpcReply[] = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:Tipos"><SOAP-ENV:Body><ns1:BuscarResponse xmlns:ns1="urn:Consulta"><return href="#id1"/><dados xsi:type="xsd:string">x</dados><total xsi:type="xsd:int">7</total></ns1:BuscarResponse><multiRef id="id1" xsi:type="t:Endereco"><cep xsi:type="xsd:string">01000</cep><numero xsi:type="xsd:int">12</numero><vizinho xsi:nil="true"/></multiRef></SOAP-ENV:Body></SOAP-ENV:Envelope>)";

const char kArrayReply[] = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><SOAP-ENV:Body><ns1:ListarResponse xmlns:ns1="urn:Consulta"><return SOAP-ENC:arrayType="xsd:string[1]"><item>a</item></return></ns1:ListarResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>)";

// The same with a response header given by reference to a multi-reference value.
const char kHeaderReply[] = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Header><h:Login xmlns:h="http://example.test/service" href="#h1"/></SOAP-ENV:Header><SOAP-ENV:Body><ns1:ListarResponse xmlns:ns1="urn:Consulta"><return SOAP-ENC:arrayType="xsd:string[1]"><item>a</item></return></ns1:ListarResponse><multiRef id="h1"><login>ana</login></multiRef></SOAP-ENV:Body></SOAP-ENV:Envelope>)";

const char kFault[] = "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>Falhou depois</faultstring></SOAP-ENV:Fault>";

// An rpc operation whose result is an encoded array.
const OperationDef kListarOps[] = {{"Listar", nullptr, 0, {"return", Kind::Array, "ArrayOfstring"}}};
const InterfaceDef kListas = {"IListas", kNsRpc, "utf-8", "", Style::RpcEncoded, kListarOps, std::size(kListarOps)};
const HeaderDef kLoginHeader[] = {{"Login", "Login", kNsService, false}};
const InterfaceDef kListasLogin = {"IListasLogin", kNsRpc, "utf-8", "", Style::RpcEncoded, kListarOps, std::size(kListarOps),
                                   kLoginHeader, std::size(kLoginHeader)};

enum class Sample { Kind, Array, Literal, Header };

struct Damage {
    const char* what;
    Sample sample;
    const char* from;  // occurs once in the valid reply
    const char* to;
    const char* mustSay;  // in the error; for a Fault, its fault string
    bool fault = false;
};

QByteArray Edit(const char* valid, const char* from, const char* to)
{
    QByteArray data(valid);
    const qsizetype at = data.indexOf(from);
    if (at < 0 || data.indexOf(from, at + 1) >= 0) throw std::logic_error(from);
    return data.replace(at, qsizetype(std::strlen(from)), to);
}

struct MalformedReplies : ::testing::Test {
    Registries r;
    InterfaceRegistry listas;
    MalformedReplies()
    {
        listas.Register(kListas);
        listas.Register(kListasLogin);
        listas.Freeze(r.types);
    }

    Reply Read(Sample which, const QByteArray& data)
    {
        if (which == Sample::Literal) {
            const Interface& itf = *r.interfaces.Find("ICadastro");
            return ReadReply(r.types, itf, *itf.Find(u"Gravar"), data);
        }
        const Interface& itf = which == Sample::Array    ? *listas.Find("IListas")
                               : which == Sample::Header ? *listas.Find("IListasLogin")
                                                         : *r.interfaces.Find("IConsulta");
        return ReadReply(r.types, itf, itf.operations.front(), data);
    }
};
}  // namespace

TEST_F(MalformedReplies, TheValidRepliesRead)
{
    const Reply literal = Read(Sample::Literal, kLiteralReply);
    EXPECT_EQ(std::get<std::unique_ptr<Record>>(literal.result)->String(u"Nome"), "Ana");
    const Reply rpc = Read(Sample::Kind, kRpcReply);
    EXPECT_EQ(std::get<std::unique_ptr<Record>>(rpc.result)->String(u"cep"), "01000");
    EXPECT_EQ(std::get<qint32>(*rpc.Out(u"total")), 7);
    const Reply array = Read(Sample::Array, kArrayReply);
    EXPECT_EQ(std::get<std::unique_ptr<Array>>(array.result)->Count(), 1);
    const Reply header = Read(Sample::Header, kHeaderReply);
    ASSERT_EQ(header.headers.size(), 1u);
    EXPECT_EQ(header.headers[0]->String(u"login"), "ana");
}

TEST_F(MalformedReplies, EachDamageIsRefusedAndAFaultIsRaisedWherever)
{
    const Damage cases[] = {
        {"fault after the response", Sample::Literal, "</GravarResponse>", "</GravarResponse><s:Fault><faultcode>s:Server</faultcode><faultstring>Falhou depois</faultstring></s:Fault>", "Falhou depois", true},
        {"fault after the multi-refs", Sample::Kind, "</multiRef>", "</multiRef>" "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>Falhou depois</faultstring></SOAP-ENV:Fault>", "Falhou depois", true},
        {"fault beside a repeated id", Sample::Kind, "</multiRef>", R"(</multiRef><multiRef id="id1"/>)" "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>Falhou depois</faultstring></SOAP-ENV:Fault>", "Falhou depois", true},
        {"two response elements", Sample::Literal, "</GravarResponse>", R"(</GravarResponse><GravarResponse xmlns="http://example.test/service"/>)", "'GravarResponse'"},
        {"two response elements (rpc)", Sample::Kind, "</ns1:BuscarResponse>", R"(</ns1:BuscarResponse><ns1:BuscarResponse xmlns:ns1="urn:Consulta"/>)", "'BuscarResponse'"},
        {"a stray body entry (rpc)", Sample::Kind, "</multiRef>", "</multiRef><aviso>x</aviso>", "'aviso'"},
        {"two Body elements", Sample::Literal, "</s:Body>", "</s:Body><s:Body/>", "'Body'"},
        {"two Header elements", Sample::Literal, "<s:Header/>", "<s:Header/><s:Header/>", "'Header'"},
        {"two result elements", Sample::Literal, "</GravarResult>", "</GravarResult><GravarResult/>", "'GravarResult'"},
        {"second rpc result element", Sample::Kind, R"(<return href="#id1"/>)", R"(<return href="#id1"/><return xsi:nil="true"/>)", "'return'"},
        {"an out parameter twice", Sample::Kind, "<total xsi:type=\"xsd:int\">7</total>", "<total xsi:type=\"xsd:int\">7</total><total>8</total>", "'total'"},
        {"an unknown rpc accessor", Sample::Kind, "<dados", "<extra>1</extra><dados", "'extra'"},
        {"two multi-refs with one id", Sample::Kind, "</SOAP-ENV:Body>", R"(<multiRef id="id1" xsi:type="t:Endereco"><cep>2</cep><numero>2</numero><vizinho xsi:nil="true"/></multiRef></SOAP-ENV:Body>)", "'multiRef'"},
        {"nil with content", Sample::Kind, R"(<vizinho xsi:nil="true"/>)", R"(<vizinho xsi:nil="true"><cep>3</cep><numero>3</numero><vizinho xsi:nil="true"/></vizinho>)", "'vizinho'"},
        {"nil with text", Sample::Kind, R"(<dados xsi:type="xsd:string">x</dados>)", R"(<dados xsi:nil="true">x</dados>)", "'dados'"},
        {"nil with content (literal)", Sample::Literal, "<a:Nome>Ana</a:Nome>", R"(<a:Nome i:nil="true">Ana</a:Nome>)", "'Nome'"},
        {"nil that is no boolean", Sample::Kind, R"(<vizinho xsi:nil="true"/>)", R"(<vizinho xsi:nil="yes"/>)", "'vizinho'"},
        {"nil that is no boolean (literal)", Sample::Literal, "<a:Nome>Ana</a:Nome>", R"(<a:Nome i:nil="yes">Ana</a:Nome>)", "'Nome'"},
        {"a reference with content", Sample::Kind, R"(<return href="#id1"/>)", R"(<return href="#id1">x</return>)", "'return'"},
        {"a reference marked nil", Sample::Kind, R"(<return href="#id1"/>)", R"(<return href="#id1" xsi:nil="true"/>)", "'return'"},
        {"arrayType of 5, one item", Sample::Array, "xsd:string[1]", "xsd:string[5]", "'return'"},
        {"arrayType of 0, one item", Sample::Array, "xsd:string[1]", "xsd:string[0]", "'return'"},
        {"arrayType of 2 by 3, one item", Sample::Array, "xsd:string[1]", "xsd:string[2,3]", "'return'"},
        {"arrayType without a size", Sample::Array, "xsd:string[1]", "xsd:string", "'return'"},
        {"arrayType of a negative size", Sample::Array, "xsd:string[1]", "xsd:string[-1]", "'return'"},
        {"an item at a position", Sample::Array, "<item>a</item>", R"(<item SOAP-ENC:position="[0]">a</item>)", "Lista parcial ou esparsa, que não é aceita, no elemento 'return'."},
        {"items at positions [1], [0]", Sample::Array, R"(xsd:string[1]"><item>a</item>)", R"(xsd:string[2]"><item SOAP-ENC:position="[1]">b</item><item SOAP-ENC:position="[0]">a</item>)", "Lista parcial ou esparsa, que não é aceita, no elemento 'return'."},
        {"an array with an offset", Sample::Array, R"(SOAP-ENC:arrayType="xsd:string[1]")", R"(SOAP-ENC:arrayType="xsd:string[2]" SOAP-ENC:offset="[1]")", "Lista parcial ou esparsa, que não é aceita, no elemento 'return'."},
        {"text in the Body", Sample::Literal, "</GravarResponse>", "</GravarResponse>sobra", "Conteúdo inesperado no elemento 'Body'."},
        {"text in the Body (rpc)", Sample::Kind, "<SOAP-ENV:Body>", "<SOAP-ENV:Body>sobra", "Conteúdo inesperado no elemento 'Body'."},
        {"text in the response element", Sample::Literal, "<GravarResult ", "sobra<GravarResult ", "Conteúdo inesperado no elemento 'GravarResponse'."},
        {"text in the response element (rpc)", Sample::Kind, "</ns1:BuscarResponse>", "sobra</ns1:BuscarResponse>", "Conteúdo inesperado no elemento 'BuscarResponse'."},
        {"text beside a Fault in the Body", Sample::Literal, "</GravarResponse>", "</GravarResponse>sobra" "<s:Fault><faultcode>s:Server</faultcode><faultstring>Falhou depois</faultstring></s:Fault>", "Falhou depois", true},
        {"a header by reference to no value", Sample::Header, R"(href="#h1")", R"(href="#h9")", "Referência inválida no elemento 'Login'."},
        {"a header marked nil", Sample::Header, R"(href="#h1"/>)", R"(xsi:nil="true"/>)", "Valor nulo no elemento não anulável 'Login'."},
        {"a header's value with an unknown field", Sample::Header, "<login>ana</login>", "<login>ana</login><perfil>x</perfil>", "Elemento inesperado 'perfil' na resposta."},
    };
    for (const Damage& c : cases) {
        const char* valid = c.sample == Sample::Literal ? kLiteralReply
                            : c.sample == Sample::Kind  ? kRpcReply
                            : c.sample == Sample::Array ? kArrayReply
                                                        : kHeaderReply;
        const QByteArray data = Edit(valid, c.from, c.to);
        try {
            Read(c.sample, data);
            ADD_FAILURE() << c.what << ": read";
        } catch (const SoapFault& f) {
            EXPECT_TRUE(c.fault) << c.what << ": taken for a fault";
            EXPECT_EQ(f.FaultString(), QString::fromUtf8(c.mustSay)) << c.what;
        } catch (const SoapError& e) {
            EXPECT_FALSE(c.fault) << c.what << ": the fault was not raised: " << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mustSay))) << c.what << ": " << e.what();
            EXPECT_TRUE(e.Message().startsWith("Resposta inválida de")) << c.what << ": " << e.what();
        }
    }
}

TEST_F(MalformedReplies, ASizeLeftOpenOrMatchingIsRead)
{
    for (const char* declared : {"xsd:string[]", "xsd:string[ 1 ]", "xsd:string[1,1]"}) {
        const Reply reply = Read(Sample::Array, Edit(kArrayReply, "xsd:string[1]", declared));
        EXPECT_EQ(std::get<std::unique_ptr<Array>>(reply.result)->Count(), 1) << declared;
    }
    // false and 0 are no nil: the value is read
    const Reply rpc = Read(Sample::Kind, Edit(kRpcReply, R"(<dados xsi:type="xsd:string">)", R"(<dados xsi:nil="false" xsi:type="xsd:string">)"));
    EXPECT_EQ(std::get<QVariant>(*rpc.Out(u"dados")).toString(), "x");
}
