// The address-lookup and received-invoice interfaces of the suite's own
// application server: rpc style with SOAP encoding, requests compared with
// hand-written envelopes, multi-reference and inline replies read back.
#include "FiscalInterfaceFixture.h"
#include "SoapCodec.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {
// Binds the SOAP-ENV, xsd, xsi and SOAP-ENC prefixes for whatever is placed after it, so the
// fragments in the tests declare just their NS prefixes. It leaves Envelope and Body open, which
// kRpcEnd has to close.
const QByteArray kRpcStart = R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
<SOAP-ENV:Body>)";
const QByteArray kRpcEnd = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

struct AddressLookup : testsoap::FiscalInterfaceFixture {
    // Hands the fixture one unit's interface, its type registrar and the interface name. The tests
    // then work through itf, types, interfaces and Op, so the counts they check depend on what
    // this registrar adds.
    AddressLookup() : FiscalInterfaceFixture(WS_CEP::kIVRTCep, WS_CEP::RegisterTypes, "IVRTCep") {}
};
struct ReceivedInvoices : testsoap::FiscalInterfaceFixture {
    ReceivedInvoices() : FiscalInterfaceFixture(WS_MDE::kIVRT, WS_MDE::RegisterTypes, "IVRT") {}
};

// Builds the leading text arguments of a call. Arguments are matched to parameters by position, so
// the order of the list matters, and callers append numbers afterwards with their own type, as
// with the qint32 limit. The literals are read as UTF-8 to keep accented letters intact.
Arguments Texts(std::initializer_list<const char*> texts)
{
    Arguments args;
    for (const char* t : texts) args.push_back(QString::fromUtf8(t));
    return args;
}

// Returns a reference into the array that the reply owns, so the Reply must outlive it; the tests
// keep theirs in a named local for that reason. A result of another kind, or a null array pointer,
// throws and fails the test instead of being dereferenced.
const Array& ResultArray(const Reply& reply)
{
    auto* a = std::get_if<std::unique_ptr<Array>>(&reply.result);
    if (!a || !*a) throw std::logic_error("no array");
    return **a;
}

// The data-provider operations both interfaces begin with: names, directions, results.
void ExpectDataProviderOperations(const Interface& itf)
{
    // The order counts: the loop below compares each name with the operation at the same index.
    const char* const names[] = {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames",
                                 "AS_GetParams",    "AS_RowRequest", "AS_Execute"};
    // Seven data-provider operations and two of the interface's own. A failed ASSERT leaves just
    // this helper, and the calling test carries on.
    ASSERT_EQ(itf.operations.size(), 9u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(itf.operations.at(i).name, names[i]);
    // Packs name and direction of each parameter into one line, with i for In, b for InOut and o
    // for the rest, so one comparison covers names, order and directions. The InOut parameter
    // Params becomes "Paramsb", for example.
    QStringList directions;
    for (const Param& p : itf.Find(u"AS_GetRecords")->params)
        directions << p.name + QLatin1Char(p.direction == Direction::In ? 'i' : p.direction == Direction::InOut ? 'b' : 'o');
    EXPECT_EQ(directions.join(' ').toStdString(), "ProviderNamei Counti Optionsi CommandTexti Paramsb OwnerDatab RecsOuto");
    EXPECT_EQ(itf.Find(u"AS_ApplyUpdates")->params.back().direction, Direction::Out);
    EXPECT_EQ(itf.Find(u"AS_Execute")->result.kind, Kind::None);
    EXPECT_EQ(itf.Find(u"AS_GetProviderNames")->params.size(), 0u);
    EXPECT_EQ(itf.Find(u"AS_DataRequest")->result.kind, Kind::AnyType);
    // registered and listed, registered only: no request is built for them
    for (int i = 0; i < 9; ++i) EXPECT_EQ(itf.operations.at(i).registeredOnly, i < 7) << itf.operations.at(i).name.toStdString();
    // The flag of the interface is separate from the flag of its operations: seven of the nine are
    // registered only, yet the interface as a whole is not, because the last two can be called.
    EXPECT_FALSE(itf.registeredOnly);
}

// Every data-provider operation refuses to build a request, and says so without the values given.
void ExpectDataProviderRefused(const Interface& itf)
{
    // Relies on the data-provider operations holding the first seven places, which
    // ExpectDataProviderOperations checks by name before this runs.
    for (int i = 0; i < 7; ++i) {
        const Operation& op = itf.operations.at(i);
        // One argument for each parameter, whatever its direction, so the refusal is not provoked
        // by a short list. AS_GetProviderNames has no parameters and is tried with an empty one.
        Arguments args;
        for (const Param& p : op.params) {
            // The texts are picked to be recognisable, since the check on the error message
            // searches for parts of them.
            if (p.kind == Kind::String) args.push_back(p.name == "CommandText" ? QString("DELETE FROM vorta.empresa") : QString("dspEmpresa"));
            else if (p.kind == Kind::Int) args.push_back(qint32(-1));
            else args.push_back(QVariant(QString("SELECT senha FROM vorta.usuario")));
        }
        try {
            // Has to throw SoapError. Returning normally is recorded as a failure, and the loop
            // still goes on to the next operation.
            WriteRequest(itf, op, args);
            ADD_FAILURE() << op.name.toStdString() << " built a request";
        } catch (const SoapError& e) {
            // The message must name the operation, so that a caller can tell which one was
            // refused, but must not repeat argument text that could end up in a log. The number -1
            // is not searched for.
            const std::string text = e.Message().toStdString();
            EXPECT_NE(text.find(op.name.toStdString()), std::string::npos) << text;
            for (const char* value : {"DELETE", "SELECT", "dspEmpresa"}) EXPECT_EQ(text.find(value), std::string::npos) << text;
        }
    }
}
}  // namespace

TEST_F(AddressLookup, BindingOperationsAndStructures)
{
    // Fatal because the lines below dereference itf.
    ASSERT_NE(itf, nullptr);
    // Joining the problems and comparing with an empty text makes a failure print the whole list
    // instead of a bare count.
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf->ns, "urn:U_VRT-IVRTCep");
    EXPECT_EQ(itf->encoding, "utf-8");
    EXPECT_EQ(itf->style, Style::RpcEncoded);
    // The action is the namespace, a hash sign and the operation name: "urn:U_VRT-IVRTCep" and
    // "ConsultaCep" give "urn:U_VRT-IVRTCep#ConsultaCep".
    EXPECT_EQ(itf->SoapAction(Op("ConsultaCep")), "urn:U_VRT-IVRTCep#ConsultaCep");
    ExpectDataProviderOperations(*itf);
    EXPECT_EQ(types.EntryCount(), 2);
    // Compares pointers: the qualified lookup and the lookup by name must yield the same
    // registered object. The structure belongs to urn:ActionWebService, so asking for it under the
    // interface's own namespace finds nothing.
    EXPECT_EQ(types.Find("urn:ActionWebService", "CepStruct"), types.Record("CepStruct"));
    EXPECT_EQ(types.Find("urn:U_VRT-IVRTCep", "CepStruct"), nullptr);
    EXPECT_EQ(Op("ConsultaEndereco").params.size(), 7u);
    ExpectDataProviderRefused(*itf);

    // a structure with nothing assigned still writes every element
    const auto vazio = soap::Record::Create(*types.Record("CepStruct"));
    const QByteArray expected = R"(<a:CepStruct xmlns:a="urn:ActionWebService">
      <a:cod_munic/><a:cep/><a:endereco/><a:uf/><a:nome_munic/><a:bairro/></a:CepStruct>)";
    // Both sides go through testsoap::Tree, so its rendering of the XML is compared and not the
    // raw bytes.
    EXPECT_EQ(testsoap::Tree(WriteLiteralElement(*vazio, "urn:ActionWebService", "CepStruct")).toStdString(),
              testsoap::Tree(expected).toStdString());
}

TEST_F(AddressLookup, RequestsAreRpcEncoded)
{
    // By position the three texts become pHashAut, cep and pInfo. The empty last one must still
    // produce its element.
    const Request cep = WriteRequest(*itf, Op("ConsultaCep"), Texts({"hash-de-teste", "01001000", ""}));
    EXPECT_EQ(cep.soapAction, "urn:U_VRT-IVRTCep#ConsultaCep");
    // This is the SOAP 1.1 media type, where the action travels apart from the content type and is
    // therefore checked on its own.
    EXPECT_EQ(cep.contentType, "text/xml; charset=utf-8");
    // In rpc style the call element carries the interface namespace and the encodingStyle, while
    // the parameter elements have no namespace and state their type through xsi:type.
    const QByteArray expectedCep = kRpcStart + R"(
  <NS1:ConsultaCep xmlns:NS1="urn:U_VRT-IVRTCep" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <pHashAut xsi:type="xsd:string">hash-de-teste</pHashAut>
    <cep xsi:type="xsd:string">01001000</cep>
    <pInfo xsi:type="xsd:string"></pInfo>
  </NS1:ConsultaCep>)" + kRpcEnd;
    EXPECT_EQ(testsoap::Tree(cep.body).toStdString(), testsoap::Tree(expectedCep).toStdString());

    Arguments endereco = Texts({"h", "Praça da Sé", "Sé", "São Paulo", "SP"});
    // Pushed as qint32 because limit goes out as xsd:int; a text from the helper above would not
    // have that type.
    endereco.push_back(qint32(20));
    // A null QString is expected as an empty typed element, the same form as the empty text in the
    // first request, and not as a nil one.
    endereco.push_back(QString());
    const QByteArray expectedEndereco = kRpcStart + QString::fromUtf8(R"(
  <NS1:ConsultaEndereco xmlns:NS1="urn:U_VRT-IVRTCep" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <pHashAut xsi:type="xsd:string">h</pHashAut>
    <endereco xsi:type="xsd:string">Praça da Sé</endereco>
    <bairro xsi:type="xsd:string">Sé</bairro>
    <nome_munic xsi:type="xsd:string">São Paulo</nome_munic>
    <uf xsi:type="xsd:string">SP</uf>
    <limit xsi:type="xsd:int">20</limit>
    <pInfo xsi:type="xsd:string"/>
  </NS1:ConsultaEndereco>)").toUtf8() + kRpcEnd;
    EXPECT_EQ(testsoap::Tree(WriteRequest(*itf, Op("ConsultaEndereco"), endereco).body).toStdString(),
              testsoap::Tree(expectedEndereco).toStdString());
}

TEST_F(AddressLookup, MultiReferenceReplyWithTwoStructures)
{
    // The return element points to body #1, whose items point to #2 and #3, while the body with id
    // 3 is written before the one with id 2. A reader that took the bodies in document order would
    // put 01001001 first.
    const QByteArray reply = kRpcStart + QString::fromUtf8(R"(
  <NS1:ConsultaCepResponse xmlns:NS1="urn:U_VRT-IVRTCep" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <return href="#1"/>
  </NS1:ConsultaCepResponse>
  <NS2:CepStructArray id="1" xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]" xmlns:NS2="urn:ActionWebService">
    <item href="#2"/>
    <item href="#3"/>
  </NS2:CepStructArray>
  <NS3:CepStruct id="3" xsi:type="NS3:CepStruct" xmlns:NS3="urn:ActionWebService">
    <cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01001001</cep>
    <endereco xsi:type="xsd:string">Praça da Sé - lado par</endereco><uf xsi:type="xsd:string">SP</uf>
    <nome_munic xsi:type="xsd:string">São Paulo</nome_munic><bairro xsi:type="xsd:string">Sé</bairro>
  </NS3:CepStruct>
  <NS3:CepStruct id="2" xsi:type="NS3:CepStruct" xmlns:NS3="urn:ActionWebService">
    <cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01001000</cep>
    <endereco xsi:type="xsd:string">Praça da Sé - lado ímpar</endereco><uf xsi:type="xsd:string">SP</uf>
    <nome_munic xsi:type="xsd:string">São Paulo</nome_munic><bairro xsi:type="xsd:string">Sé</bairro>
  </NS3:CepStruct>)").toUtf8() + kRpcEnd;
    const Reply r = ReadReply(types, *itf, Op("ConsultaCep"), reply);
    const Array& ceps = ResultArray(r);
    // Fatal because the records at 0 and 1 are read next.
    ASSERT_EQ(ceps.Count(), 2);
    // in the order of the references, not of the bodies
    EXPECT_EQ(ceps.RecordAt(0)->String(u"cep"), "01001000");
    EXPECT_EQ(ceps.RecordAt(0)->String(u"endereco"), QString::fromUtf8("Praça da Sé - lado ímpar"));
    EXPECT_EQ(ceps.RecordAt(1)->String(u"cep"), "01001001");
    EXPECT_EQ(ceps.RecordAt(1)->String(u"nome_munic"), QString::fromUtf8("São Paulo"));

    // a reference to nothing is an error, not an empty list
    QByteArray dangling = reply;
    // Redirects the second item to an id that no element has. The searched text must match the
    // reply exactly, or nothing is replaced and the expected exception does not come.
    dangling.replace(R"(<item href="#3"/>)", R"(<item href="#9"/>)");
    EXPECT_THROW(ReadReply(types, *itf, Op("ConsultaCep"), dangling), SoapError);
}

TEST_F(ReceivedInvoices, BindingAndStoredXmlAnswerAsUnsignedByte)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf->ns, "urn:U_VRT-IVRT");
    EXPECT_EQ(itf->style, Style::RpcEncoded);
    EXPECT_EQ(itf->SoapAction(Op("XmlArmazenado")), "urn:U_VRT-IVRT#XmlArmazenado");
    ExpectDataProviderOperations(*itf);
    // The structure sits in urn:U_VRT, which is not the namespace of the interface,
    // urn:U_VRT-IVRT.
    EXPECT_EQ(types.Find("urn:U_VRT", "NFeStruct"), types.Record("NFeStruct"));
    EXPECT_EQ(Op("XmlArmazenado").result.kind, Kind::UnsignedByte);
    ExpectDataProviderRefused(*itf);

    const Request pedido = WriteRequest(*itf, Op("XmlArmazenado"), Texts({"1", "35261212345678000190550010000010011000010010"}));
    const QByteArray expected = kRpcStart + R"(
  <NS1:XmlArmazenado xmlns:NS1="urn:U_VRT-IVRT" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <grupo xsi:type="xsd:string">1</grupo>
    <chave xsi:type="xsd:string">35261212345678000190550010000010011000010010</chave>
  </NS1:XmlArmazenado>)" + kRpcEnd;
    EXPECT_EQ(testsoap::Tree(pedido.body).toStdString(), testsoap::Tree(expected).toStdString());

    // Wraps a value as an inline reply: it stands directly in the return element, with no
    // reference to follow, unlike the address reply.
    const auto answer = [](const char* value) {
        return kRpcStart + R"(<NS1:XmlArmazenadoResponse xmlns:NS1="urn:U_VRT-IVRT"><return xsi:type="xsd:unsignedByte">)" +
               QByteArray(value) + "</return></NS1:XmlArmazenadoResponse>" + kRpcEnd;
    };
    // The unsigned byte is handed over as qint32, so std::get must ask for that type. 255 is the
    // highest value it can take.
    EXPECT_EQ(std::get<qint32>(ReadReply(types, *itf, Op("XmlArmazenado"), answer("1")).result), 1);
    EXPECT_EQ(std::get<qint32>(ReadReply(types, *itf, Op("XmlArmazenado"), answer("255")).result), 255);
    // One above the range, one below it and a word. Cut down to eight bits, 256 would turn into 0
    // and -1 into 255, so these must be refused and not converted.
    for (const char* bad : {"256", "-1", "sim"})
        EXPECT_THROW(ReadReply(types, *itf, Op("XmlArmazenado"), answer(bad)), SoapError) << bad;
}

TEST_F(ReceivedInvoices, InvoiceListRequestAndReplyWithTwoItems)
{
    // The dates are plain text to the interface and go out exactly as given, day first.
    Arguments args = Texts({"1", "12345678000190", "01/12/2026", "17/12/2026"});
    args.push_back(qint32(100));
    args.push_back(QString());  // the server's own filter: left empty
    const QByteArray expected = kRpcStart + R"(
  <NS1:ConsultaNotasDestinadas xmlns:NS1="urn:U_VRT-IVRT" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <grupo xsi:type="xsd:string">1</grupo><cnpj xsi:type="xsd:string">12345678000190</cnpj>
    <datainicial xsi:type="xsd:string">01/12/2026</datainicial><datafinal xsi:type="xsd:string">17/12/2026</datafinal>
    <limit xsi:type="xsd:int">100</limit><customwhere xsi:type="xsd:string"/>
  </NS1:ConsultaNotasDestinadas>)" + kRpcEnd;
    EXPECT_EQ(testsoap::Tree(WriteRequest(*itf, Op("ConsultaNotasDestinadas"), args).body).toStdString(),
              testsoap::Tree(expected).toStdString());

    // Here the items stand inside the return element instead of being referenced. The first fills
    // all fourteen members of the structure and the second just four, so the reader has to cope
    // with elements left out.
    const QByteArray reply = kRpcStart + QString::fromUtf8(R"(
  <NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_VRT-IVRT" xmlns:NS2="urn:U_VRT">
    <return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:NFeStruct[2]">
      <item xsi:type="NS2:NFeStruct">
        <chave xsi:type="xsd:string">35261212345678000190550010000010011000010010</chave>
        <situacao xsi:type="xsd:string">Autorizada</situacao><serie xsi:type="xsd:string">1</serie>
        <dtautorizacao xsi:type="xsd:string">02/12/2026 10:00:00</dtautorizacao><dtemissao xsi:type="xsd:string">02/12/2026</dtemissao>
        <dtcancelamento xsi:type="xsd:string"></dtcancelamento><docdestinatario xsi:type="xsd:string">98765432000110</docdestinatario>
        <nomedestinatario xsi:type="xsd:string">Comércio Ltda</nomedestinatario><cnpj xsi:type="xsd:string">12345678000190</cnpj>
        <nnf xsi:type="xsd:int">1001</nnf><codnf xsi:type="xsd:int">55</codnf>
        <xmldestinatario xsi:type="xsd:string">&lt;nfeProc/&gt;</xmldestinatario>
        <eventos xsi:type="xsd:int">2</eventos><email xsi:type="xsd:string">fiscal@example.com</email>
      </item>
      <item xsi:type="NS2:NFeStruct">
        <chave xsi:type="xsd:string">35261212345678000190550010000010021000010020</chave>
        <situacao xsi:type="xsd:string">Cancelada</situacao><nnf xsi:type="xsd:int">1002</nnf><eventos xsi:type="xsd:int">0</eventos>
      </item>
    </return>
  </NS1:ConsultaNotasDestinadasResponse>)").toUtf8() + kRpcEnd;
    const Reply r = ReadReply(types, *itf, Op("ConsultaNotasDestinadas"), reply);
    const Array& notas = ResultArray(r);
    ASSERT_EQ(notas.Count(), 2);
    EXPECT_EQ(notas.RecordAt(0)->String(u"nomedestinatario"), QString::fromUtf8("Comércio Ltda"));
    // The stored document arrives escaped as text, so it must come back as a string with its
    // markup restored once, not as child elements.
    EXPECT_EQ(notas.RecordAt(0)->String(u"xmldestinatario"), "<nfeProc/>");
    EXPECT_EQ(notas.RecordAt(0)->Int(u"codnf"), 55);
    EXPECT_EQ(notas.RecordAt(1)->Int(u"nnf"), 1002);
    EXPECT_EQ(notas.RecordAt(1)->String(u"situacao"), "Cancelada");

    // an invoice structure with nothing assigned writes every element, numbers as zero
    const auto vazia = soap::Record::Create(*types.Record("NFeStruct"));
    // Eleven texts come out empty and the three numbers nnf, codnf and eventos as 0, in the order
    // of the structure.
    const QByteArray written = WriteLiteralElement(*vazia, "urn:U_VRT", "NFeStruct");
    const QByteArray expectedVazia = R"(<a:NFeStruct xmlns:a="urn:U_VRT"><a:chave/><a:situacao/><a:serie/><a:dtautorizacao/>
      <a:dtemissao/><a:dtcancelamento/><a:docdestinatario/><a:nomedestinatario/><a:cnpj/><a:nnf>0</a:nnf><a:codnf>0</a:codnf>
      <a:xmldestinatario/><a:eventos>0</a:eventos><a:email/></a:NFeStruct>)";
    EXPECT_EQ(testsoap::Tree(written).toStdString(), testsoap::Tree(expectedVazia).toStdString());
}
