// Requests as the peer reads them: envelopes compared with hand-written ones as
// parsed trees, and the write errors.
#include "SoapCodec.h"
#include "SoapTestTypes.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;
using namespace testsoap;

namespace {
struct WriteTest : ::testing::Test {
    Registries r;
    const Interface& cadastro = *r.interfaces.Find("ICadastro");
    const Interface& consulta = *r.interfaces.Find("IConsulta");

    Arguments Args(Value a) { Arguments args; args.push_back(std::move(a)); return args; }
};
}  // namespace

TEST_F(WriteTest, DocumentLiteralWrappedRequest)
{
    auto pessoa = Record::Create(r.Record("Pessoa2"));
    pessoa->SetString(u"Nome", "Ana");
    pessoa->SetInt(u"Idade", 0);  // zero, but assigned: it goes out
    pessoa->SetDecimal(u"Saldo", u"10.50");
    pessoa->SetEnum(u"Situacao", "Fechada");
    pessoa->SetRecord(u"Responsavel", nullptr);
    auto fones = Array::Create(r.Array("ArrayOfstring"));
    fones->Append(QString("1"));
    fones->Append(QString("2"));
    pessoa->SetArray(u"Telefones", std::move(fones));
    Arguments args;
    args.push_back(std::move(pessoa));
    args.push_back(qint32(3));
    args.push_back(std::monostate());
    const Request req = WriteRequest(cadastro, *cadastro.Find(u"Gravar"), args);
    EXPECT_EQ(req.soapAction, "http://example.test/service/ICadastro/Gravar");
    EXPECT_EQ(req.contentType, "text/xml; charset=utf-8");
    const char* expected = R"(<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <s:Body>
    <Gravar xmlns="http://example.test/service">
      <pessoa xmlns:a="http://example.test/a" xmlns:arr="http://example.test/arrays">
        <a:Idade>0</a:Idade>
        <a:Nome>Ana</a:Nome>
        <a:Responsavel i:nil="true"/>
        <a:Saldo>10.50</a:Saldo>
        <a:Situacao>Fechada</a:Situacao>
        <a:Telefones><arr:Telefone>1</arr:Telefone><arr:Telefone>2</arr:Telefone></a:Telefones>
      </pessoa>
      <quantidade>3</quantidade>
      <nomes i:nil="true"/>
    </Gravar>
  </s:Body>
</s:Envelope>)";
    EXPECT_EQ(Tree(req.body).toStdString(), Tree(expected).toStdString());
}

TEST_F(WriteTest, DerivedRecordWritesBaseElementsFirstEachInItsNamespace)
{
    auto pessoa = Record::Create(r.Record("Pessoa2"));
    auto fisica = Record::Create(r.Record("PessoaFisica2"));
    fisica->SetString(u"CPF", "123");
    fisica->SetString(u"Nome", "Bia");
    auto dependentes = Array::Create(r.Array("ArrayOfPessoa"));
    dependentes->Append(std::unique_ptr<Record>());
    pessoa->SetArray(u"Dependentes", std::move(dependentes));
    pessoa->SetRecord(u"Responsavel", std::move(fisica));
    Arguments args;
    args.push_back(std::move(pessoa));
    args.push_back(qint32(-1));
    args.push_back(Array::Create(r.Array("ArrayOfstring")));  // empty list: present, no items
    const Request req = WriteRequest(cadastro, *cadastro.Find(u"Gravar"), args);
    const char* expected = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <s:Body><Gravar xmlns="http://example.test/service">
    <pessoa xmlns:a="http://example.test/a" xmlns:b="http://example.test/b">
      <a:Dependentes><a:Pessoa i:nil="true"/></a:Dependentes>
      <a:Responsavel i:type="b:PessoaFisica"><a:Nome>Bia</a:Nome><b:CPF>123</b:CPF></a:Responsavel>
    </pessoa>
    <quantidade>-1</quantidade>
    <nomes/>
  </Gravar></s:Body>
</s:Envelope>)";
    EXPECT_EQ(Tree(req.body).toStdString(), Tree(expected).toStdString());
}

TEST_F(WriteTest, RequiredElementsInOrderRepeatedWithoutWrapperAndUnqualified)
{
    auto reserva = Record::Create(r.Record("Reserva2"));
    reserva->SetDateTime(u"Data", u"2024-05-01T08:00:00-03:00");
    auto etiquetas = Array::Create(r.Array("ArrayOfstring"));
    etiquetas->Append(QString("x"));
    etiquetas->Append(QString("y"));
    reserva->SetArray(u"Etiquetas", std::move(etiquetas));
    reserva->SetString(u"semPrefixo", "z");
    const Request req = WriteRequest(cadastro, *cadastro.Find(u"Reservar"), Args(std::move(reserva)));
    const char* expected = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <s:Body><Reservar xmlns="http://example.test/service">
    <reserva xmlns:a="http://example.test/a">
      <a:Data>2024-05-01T08:00:00-03:00</a:Data>
      <a:Etiquetas>x</a:Etiquetas>
      <a:Etiquetas>y</a:Etiquetas>
      <a:Observacao/>
      <a:Valor i:nil="true"/>
      <semPrefixo xmlns="">z</semPrefixo>
    </reserva>
  </Reservar></s:Body>
</s:Envelope>)";
    EXPECT_EQ(Tree(req.body).toStdString(), Tree(expected).toStdString());
}

TEST_F(WriteTest, MissingRequiredValueIsAnErrorNamingTheElement)
{
    const struct { const char* field; const char* element; } cases[] = {
        {"Data", "Data"},  // a required date-time is never invented
        {nullptr, "reserva"},  // a required contract parameter left out
    };
    for (const auto& c : cases) {
        Arguments args;
        if (c.field) args.push_back(Record::Create(r.Record("Reserva2")));
        else args.push_back(std::monostate());
        const Interface itf = [&] {
            Interface copy = cadastro;
            if (!c.field) copy.operations.at(3).params.at(0).flags = 0;  // the parameter made non-nillable
            return copy;
        }();
        try {
            WriteRequest(itf, itf.operations.at(3), args);
            ADD_FAILURE() << "no error for " << c.element;
        } catch (const SoapError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'%1'").arg(c.element))) << e.what();
            EXPECT_TRUE(e.Message().contains("ICadastro.Reservar")) << e.what();
        }
    }
}

TEST_F(WriteTest, RpcEncodedRequestInLatin1WithHeader)
{
    auto login = Record::Create(r.Record("Login"));
    login->SetString(u"login", "u");
    login->SetString(u"senha", "p");
    auto itens = Array::Create(r.Array("ArrayOfstring"));
    itens->Append(QString("a"));
    Arguments args;
    args.push_back(QString::fromUtf8("São Paulo €"));
    args.push_back(std::move(itens));
    args.push_back(QVariant(5));
    args.push_back(std::monostate());  // out only: not sent
    const Request req = WriteRequest(consulta, *consulta.Find(u"Buscar"), args, {login.get()});
    EXPECT_EQ(req.soapAction, "urn:Consulta#Buscar");
    EXPECT_EQ(req.contentType, "text/xml; charset=ISO-8859-1");
    // the text in Latin-1, the euro sign (outside it) as a character reference
    EXPECT_TRUE(req.body.contains("S\xe3o Paulo &#8364;")) << req.body.toStdString();
    EXPECT_TRUE(req.body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    const char* expected = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
  <SOAP-ENV:Header>
    <h:Login xmlns:h="http://example.test/service"><h:login>u</h:login><h:senha>p</h:senha></h:Login>
  </SOAP-ENV:Header>
  <SOAP-ENV:Body>
    <c:Buscar xmlns:c="urn:Consulta" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
      <cep xsi:type="xsd:string">S)" "\xe3" R"(o Paulo &#8364;</cep>
      <itens xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[1]"><item xsi:type="xsd:string">a</item></itens>
      <dados xsi:type="xsd:int">5</dados>
    </c:Buscar>
  </SOAP-ENV:Body>
</SOAP-ENV:Envelope>)";
    EXPECT_EQ(Tree(req.body).toStdString(), Tree(expected).toStdString());
}

TEST_F(WriteTest, RequiredHeaderAndArgumentCountAreChecked)
{
    Arguments args;
    args.push_back(QString("1"));
    args.push_back(std::monostate());
    args.push_back(QVariant());
    args.push_back(std::monostate());
    EXPECT_THROW(WriteRequest(consulta, *consulta.Find(u"Buscar"), args), SoapError);  // no Login header
    Arguments few;
    EXPECT_THROW(WriteRequest(cadastro, *cadastro.Find(u"Gravar"), few), SoapError);
}

TEST(EncodeXml, CharactersOutsideTheEncodingBecomeReferences)
{
    const struct { const char* encoding; const char* text; QByteArray bytes; } cases[] = {
        {"utf-8", "ação €", QByteArray("a\xc3\xa7\xc3\xa3o \xe2\x82\xac")},
        {"ISO-8859-1", "ação €", QByteArray("a\xe7\xe3o &#8364;")},
        {"windows-1252", "ação € 😀", QByteArray("a\xe7\xe3o \x80 &#128512;")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeXml(QString::fromUtf8(c.text), QString::fromLatin1(c.encoding)), c.bytes) << c.encoding;
    EXPECT_THROW(EncodeXml("x", "no-such-encoding"), SoapError);
}
