// The freight-payment card service (key/value transactions, everything
// unqualified inside the operation) and the document-copy service (its login
// header written only with what was set), as their units register them.
#include "OtherServiceFixture.h"
#include "U_WSIntegracaoCTF.h"
#include "WS_PamCard.h"
#include "XmlCompare.h"

using namespace soap;
using testsoap::ErrorText;
using testsoap::kSoapEnd;
using testsoap::kSoapStart;

namespace {
// Wraps testsoap::Tree to give std::string, which gtest prints as readable text when two trees
// differ.
std::string Tree(const QByteArray& xml) { return testsoap::Tree(xml).toStdString(); }

// Hands the base one interface and its registration function. The base is constructed before itf
// is initialised, so Itf must find the interface already registered under that name.
struct FreightPayment : testsoap::OtherServiceFixture {
    FreightPayment() : OtherServiceFixture({&pamcard::kWSTransacional}, pamcard::RegisterTypes) {}
    const Interface& itf = Itf("WSTransacional");

    // Builds one key/value item. A null value skips the second SetString, so that field stays
    // unset instead of becoming an empty string, and the test below expects no value element for
    // it.
    std::unique_ptr<Record> Pair(const char* key, const char* value)
    {
        auto pair = New("WS_PamCard.fieldTO");
        pair->SetString(u"key", QString::fromUtf8(key));
        if (value) pair->SetString(u"value", QString::fromUtf8(value));
        return pair;
    }
    // Takes over the record and passes it as the operation's single argument. The caller's pointer
    // is empty afterwards and the record is gone when args is destroyed, so each request needs a
    // newly built record.
    Request Execute(std::unique_ptr<Record> request)
    {
        Arguments args;
        args.push_back(std::move(request));
        return WriteRequest(itf, Op(itf, "execute"), args);
    }
};

struct DocumentCopy : testsoap::OtherServiceFixture {
    DocumentCopy() : OtherServiceFixture({&ctf::kWsCopiaSoap}, ctf::RegisterTypes) {}
    const Interface& itf = Itf("WsCopiaSoap");
};
}  // namespace

TEST_F(FreightPayment, RegisteredAsDeclared)
{
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf.ns, "http://webservice.pamcard.com.br/");
    EXPECT_TRUE(itf.encoding.isEmpty());
    EXPECT_TRUE(itf.soapAction.isEmpty());
    EXPECT_EQ(itf.style, Style::DocumentLiteral);
    EXPECT_TRUE(itf.headers.empty());
    ASSERT_EQ(itf.operations.size(), 1u);
    const Operation& execute = itf.operations[0];
    ASSERT_EQ(execute.params.size(), 1u);
    EXPECT_EQ(execute.params[0].name, "arg0");
    EXPECT_TRUE(execute.params[0].registered);
    // Neither Optional nor Nillable is set here, unlike the result below, which may be absent.
    EXPECT_EQ(execute.params[0].flags, Unqualified);
    EXPECT_EQ(execute.responseName, "return");
    EXPECT_EQ(execute.result.flags, Optional | Unqualified);
    // The result is typed as the array itself, not as a record holding one: the return element
    // stands for the array and each fields child is one item. This is why the reply test takes an
    // Array straight from the result.
    EXPECT_EQ(execute.result.itemName, "fields");
    EXPECT_EQ(execute.result.type, types.Array("WS_PamCard.responseTO"));
    EXPECT_EQ(types.EntryCount(), 3);
    EXPECT_EQ(types.ItemNameCount(), 1);
    // The request's fields member uses the very same array type as the result, compared by
    // address. NewArray with the responseTO name therefore also builds what a request record
    // accepts.
    EXPECT_EQ(types.Record("WS_PamCard.requestTO")->Field(u"fields")->Array(), types.Array("WS_PamCard.responseTO"));
}

// Checks the request side: field elements carry no namespace, and the pairs repeat directly inside
// arg0 with no element around the list.
TEST_F(FreightPayment, PairsGoUnqualifiedWithoutWrapper)
{
    auto request = New("WS_PamCard.requestTO");
    request->SetString(u"context", "FindCard");
    auto fields = NewArray("WS_PamCard.responseTO");
    fields->Append(Pair("viagem.contratante.documento.numero", "12345678000190"));
    fields->Append(Pair("viagem.cartao.numero", "6033"));
    fields->Append(Pair("viagem.id", nullptr));  // the key alone
    request->SetArray(u"fields", std::move(fields));
    const Request r = Execute(std::move(request));
    EXPECT_EQ(r.soapAction, "");
    EXPECT_EQ(r.contentType, "text/xml; charset=utf-8");
    EXPECT_TRUE(r.body.startsWith(R"(<?xml version="1.0" encoding="utf-8"?>)"));
    // The expected text binds the service namespace to a prefix on purpose. A default xmlns on
    // execute would also cover arg0, context, fields, key and value, and the comparison would then
    // ask for qualified elements.
    EXPECT_EQ(Tree(r.body), Tree(kSoapStart + R"(
  <p:execute xmlns:p="http://webservice.pamcard.com.br/">
    <arg0>
      <context>FindCard</context>
      <fields><key>viagem.contratante.documento.numero</key><value>12345678000190</value></fields>
      <fields><key>viagem.cartao.numero</key><value>6033</value></fields>
      <fields><key>viagem.id</key></fields>
    </arg0>
  </p:execute>)" + kSoapEnd));

    // no pairs assigned: no "fields" element at all
    auto empty = New("WS_PamCard.requestTO");
    // Only context is set, so the array member was never assigned. That has to differ from writing
    // an empty fields element, which would read as one pair without key or value.
    empty->SetString(u"context", "Ping");
    EXPECT_EQ(Tree(Execute(std::move(empty)).body), Tree(kSoapStart + R"(
  <p:execute xmlns:p="http://webservice.pamcard.com.br/"><arg0><context>Ping</context></arg0></p:execute>)" + kSoapEnd));
}

TEST_F(FreightPayment, ReplyPairsReadFromTheUnqualifiedReturn)
{
    // The namespace is bound to the ns2 prefix alone, so return and all that is inside it stand in
    // no namespace, as the Unqualified flag on the result requires.
    const QByteArray reply = kSoapStart + R"(
  <ns2:executeResponse xmlns:ns2="http://webservice.pamcard.com.br/">
    <return>
      <fields><key>mensagem.codigo</key><value>0</value></fields>
      <fields><key>mensagem.descricao</key><value>Sucesso</value></fields>
    </return>
  </ns2:executeResponse>)" + kSoapEnd;
    const Reply r = ReadReply(types, itf, Op(itf, "execute"), reply);
    // Borrowed from r, which has to outlive pairs. std::get throws if the result holds another
    // alternative than an array.
    const Array* pairs = std::get<std::unique_ptr<Array>>(r.result).get();
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->Count(), 2);
    EXPECT_EQ(pairs->RecordAt(0)->String(u"key"), "mensagem.codigo");
    EXPECT_EQ(pairs->RecordAt(1)->String(u"value"), "Sucesso");

    // a qualified return is not the one registered
    QByteArray qualified = reply;
    // Start and end tag are both changed, so the document stays well-formed and differs just in
    // the namespace of return.
    qualified.replace("<return>", "<ns2:return>").replace("</return>", "</ns2:return>");
    // The result is registered as Optional, yet a qualified return must not pass quietly as a
    // missing one: ReadReply has to raise an error here.
    const QString error = ErrorText([&] { ReadReply(types, itf, Op(itf, "execute"), qualified); });
    EXPECT_NE(error, "(no error)");
}

TEST_F(DocumentCopy, RegisteredWithItsLoginHeader)
{
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf.ns, "http://www.ctf.com.br/WsCopia/");
    EXPECT_EQ(itf.encoding, "utf-8");
    EXPECT_EQ(itf.style, Style::DocumentLiteral);
    ASSERT_EQ(itf.operations.size(), 2u);
    EXPECT_EQ(itf.operations[0].name, "ListarTemplatesDisponiveis");
    // The action is the service namespace followed directly by the operation name, with no
    // interface name in between.
    EXPECT_EQ(itf.SoapAction(Op(itf, "RecuperarCopia")), "http://www.ctf.com.br/WsCopia/RecuperarCopia");
    ASSERT_EQ(itf.headers.size(), 1u);
    EXPECT_EQ(itf.headers[0].name, "SoapLogin");
    EXPECT_EQ(itf.headers[0].ns, itf.ns);
    EXPECT_FALSE(itf.headers[0].required);
    // The header is accepted both ways and required in neither, which the two tests below rely on:
    // requests go out with and without it, and one reply brings it back.
    EXPECT_EQ(itf.headers[0].directions, InRequest | InResponse);
    EXPECT_EQ(itf.headers[0].type, types.Record("U_WSIntegracaoCTF.SoapLogin"));
    EXPECT_EQ(types.EntryCount(), 4);
    // Looking up the XML name SoapLogin is expected to give the record registered as SoapLogin2,
    // while the header's type is checked under the name without the 2. Don't take one lookup for
    // the other.
    EXPECT_EQ(types.Find(itf.ns, "SoapLogin"), types.Record("U_WSIntegracaoCTF.SoapLogin2"));
    // VO contributes no element
    EXPECT_EQ(types.Record("U_WSIntegracaoCTF.ParametrosCopia")->fields.size(), 3u);
}

TEST_F(DocumentCopy, HeaderWrittenOnlyWithWhatWasSet)
{
    // No arguments and no headers: the operation element is left empty and the envelope has no
    // header part.
    const Request listar = WriteRequest(itf, Op(itf, "ListarTemplatesDisponiveis"), {});
    EXPECT_EQ(listar.soapAction, "http://www.ctf.com.br/WsCopia/ListarTemplatesDisponiveis");
    EXPECT_EQ(Tree(listar.body), Tree(kSoapStart + R"(<ListarTemplatesDisponiveis xmlns="http://www.ctf.com.br/WsCopia/"/>)" + kSoapEnd));

    // The test keeps ownership of the header record. WriteRequest receives a plain pointer, so the
    // same record can be changed and used again for the later requests.
    auto login = New("U_WSIntegracaoCTF.SoapLogin");
    login->SetString(u"login", "transportadora");
    Arguments args;
    args.push_back(New("U_WSIntegracaoCTF.ParametrosCopia"));  // nothing set: the three zeros still go
    // Password not yet set, so the expected header holds the login element alone, whereas the
    // three integers of the body are written as 0 although nobody set them.
    const Request loginOnly = WriteRequest(itf, Op(itf, "RecuperarCopia"), args, {login.get()});
    const QByteArray expected = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
  <s:Header><SoapLogin xmlns="http://www.ctf.com.br/WsCopia/"><login>transportadora</login></SoapLogin></s:Header>
  <s:Body><RecuperarCopia xmlns="http://www.ctf.com.br/WsCopia/">
    <parametroCopia><Ponteiro>0</Ponteiro><CodTemplate>0</CodTemplate><QtdRegistro>0</QtdRegistro></parametroCopia>
  </RecuperarCopia></s:Body>
</s:Envelope>)";
    EXPECT_EQ(Tree(loginOnly.body), Tree(expected));

    login->SetString(u"senha", "Copia#2026");
    // Assigning a new record destroys the one used for the first request. CodTemplate is then the
    // one integer set, so 12 appears between two remaining zeros.
    args[0] = New("U_WSIntegracaoCTF.ParametrosCopia");
    std::get<std::unique_ptr<Record>>(args[0])->SetInt(u"CodTemplate", 12);
    const Request both = WriteRequest(itf, Op(itf, "RecuperarCopia"), args, {login.get()});
    QByteArray expectedBoth = expected;
    // replace edits expectedBoth in place and returns it, so the second call works on the result
    // of the first, and expected itself stays as it was.
    expectedBoth.replace("<login>transportadora</login>", "<login>transportadora</login><senha>Copia#2026</senha>")
        .replace("<CodTemplate>0</CodTemplate>", "<CodTemplate>12</CodTemplate>");
    EXPECT_EQ(Tree(both.body), Tree(expectedBoth));
    // no header at all: it is not required
    EXPECT_FALSE(WriteRequest(itf, Op(itf, "RecuperarCopia"), args).body.contains("SoapLogin"));
    // the copy parameter left out: refused by its name, the header's password kept out of the text
    args[0] = std::monostate();
    // login still carries the password from the step above; otherwise the check that the error
    // text leaves it out would prove nothing.
    const QString error = ErrorText([&] { WriteRequest(itf, Op(itf, "RecuperarCopia"), args, {login.get()}); });
    EXPECT_TRUE(error.contains("'parametroCopia'")) << error.toStdString();
    EXPECT_FALSE(error.contains("Copia#2026")) << error.toStdString();
}

// Reads back plain string results and the optional header. Each result element must be named after
// its operation with Result appended.
TEST_F(DocumentCopy, StringResultsUnderTheServicesOwnNames)
{
    const QByteArray reply = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
  <s:Header><SoapLogin xmlns="http://www.ctf.com.br/WsCopia/"><login>transportadora</login></SoapLogin></s:Header>
  <s:Body><RecuperarCopiaResponse xmlns="http://www.ctf.com.br/WsCopia/">
    <RecuperarCopiaResult>JVBERi0xLjQK</RecuperarCopiaResult>
  </RecuperarCopiaResponse></s:Body>
</s:Envelope>)";
    const Reply r = ReadReply(types, itf, Op(itf, "RecuperarCopia"), reply);
    // The result is compared as the text that stood in the element: the codec is expected to hand
    // it over undecoded.
    EXPECT_EQ(std::get<QString>(r.result), "JVBERi0xLjQK");
    ASSERT_EQ(r.headers.size(), 1u);
    EXPECT_EQ(r.headers[0]->String(u"login"), "transportadora");
    // The reply's header has no senha element, and the record must report that as unspecified, not
    // as an empty password.
    EXPECT_FALSE(r.headers[0]->IsSpecified(u"senha"));

    const QByteArray listar = kSoapStart + R"(<ListarTemplatesDisponiveisResponse xmlns="http://www.ctf.com.br/WsCopia/">
    <ListarTemplatesDisponiveisResult>1;Contrato de frete|2;Recibo</ListarTemplatesDisponiveisResult>
  </ListarTemplatesDisponiveisResponse>)" + kSoapEnd;
    EXPECT_EQ(std::get<QString>(ReadReply(types, itf, Op(itf, "ListarTemplatesDisponiveis"), listar).result),
              "1;Contrato de frete|2;Recibo");
    // an element of another name is no result
    QByteArray other = listar;
    // The closing bracket in the pattern makes it match the start and end tag of the result but
    // not the Response element around it, so the reply stays well-formed with one element renamed.
    other.replace("ListarTemplatesDisponiveisResult>", "Templates>");
    EXPECT_NE(ErrorText([&] { ReadReply(types, itf, Op(itf, "ListarTemplatesDisponiveis"), other); }), "(no error)");
}
