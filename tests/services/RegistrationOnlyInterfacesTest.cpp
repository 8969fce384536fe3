// The four interfaces that are only registered: bindings, SOAP actions and
// operations as registered, a document/literal request, and the
// cargo-insurance requests written in ISO-8859-1.
#include "FiscalInterfaceFixture.h"
#include "ISMP.h"
#include "InvoiceCareServices1.h"
#include "SoapCodec.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace soap;

namespace {
// Stands in for a unit's type registration where the interface is tested without registered types
// of its own.
void NoTypes(TypeRegistry&) noexcept {}

struct XmlSubmission : testsoap::FiscalInterfaceFixture {
    XmlSubmission() : FiscalInterfaceFixture(WSIntegracaoSafeTrace::kLeitorCarnesWS, NoTypes, "LeitorCarnesWS") {}
};
// Alone among these four fixtures in passing a real type registration, because its operations
// return registered result types.
struct InvoiceData : testsoap::FiscalInterfaceFixture {
    InvoiceData()
        : FiscalInterfaceFixture(InvoiceCareServices1::kInvoiceCareServicesSoap, InvoiceCareServices1::RegisterTypes,
                                 "InvoiceCareServicesSoap") {}
};
struct RoutePlanning : testsoap::FiscalInterfaceFixture {
    RoutePlanning() : FiscalInterfaceFixture(U_RoterizacaoVisilogWS::kVisiLogRotas, NoTypes, "VisiLog_Rotas_PRO_WSSoap") {}
};
struct CargoInsurance : testsoap::FiscalInterfaceFixture {
    CargoInsurance() : FiscalInterfaceFixture(U_AverbacaoSeguroATM::kATMWebSvrPortType, NoTypes, "ATMWebSvrPortType") {}
};

QStringList Names(const std::vector<Param>& params)
{
    QStringList out;
    for (const Param& p : params) out << p.name;
    return out;
}

// Arguments are matched to an operation's parameters by position, so the texts must follow the
// registered order. Each one is stored as a string, which suits only operations whose parameters
// are all text.
Arguments Texts(const QStringList& texts)
{
    Arguments args;
    for (const QString& t : texts) args.push_back(t);
    return args;
}
}  // namespace

TEST_F(XmlSubmission, EmptySoapActionAndUpperCaseEncoding)
{
    // An ASSERT and not an EXPECT, since the lines below dereference the pointer and the test has
    // to stop here when it is null.
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->encoding, "UTF-8");
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    // Only the path of the namespace is compared, so a failure here says nothing about its host.
    EXPECT_EQ(QUrl(itf->ns).path(), "/");
    ASSERT_EQ(itf->operations.size(), 1u);
    EXPECT_EQ(itf->SoapAction(Op("xml")), "");
    EXPECT_EQ(Names(Op("xml").params).join(' ').toStdString(), "xml codigoEmpresa senha");
    const Request r = WriteRequest(*itf, Op("xml"), Texts({"<carnes/>", "77", "segredo"}));
    EXPECT_TRUE(r.soapAction.isEmpty());
    // The encoding name keeps its registered upper-case spelling both in the content type and in
    // the XML declaration.
    EXPECT_EQ(r.contentType, "text/xml; charset=UTF-8");
    EXPECT_TRUE(r.body.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
}

TEST_F(InvoiceData, ResultTypesAndActions)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    // The two entries are the result types looked up by namespace and name in the loop below; a
    // further registration in the unit would change this figure.
    EXPECT_EQ(types.EntryCount(), 2);
    for (const char* name : {"ObterDadosNFeResult", "ObterListagemNFeResult"}) {
        const TypeInfo* t = types.Find("http://tempuri.org/", name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->kind, Kind::String);
    }
    EXPECT_EQ(itf->SoapAction(Op("ObterDadosNFe")), "http://tempuri.org/ObterDadosNFe");
    // Index 2 is tipoNfe in the name list checked below, the parameter that has to be given as a
    // number and not as text.
    EXPECT_EQ(Op("ObterListagemNFe").params.at(2).kind, Kind::Int);
    EXPECT_EQ(Names(Op("ObterListagemNFe").params).join(' ').toStdString(), "userName Password tipoNfe PeriodoMesAno");
}

TEST_F(RoutePlanning, DocumentLiteralRequestWithPlainParameters)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    // Stops the test on a wrong count, so that the access to index 1 below is known to be in
    // range.
    ASSERT_EQ(itf->operations.size(), 3u);
    EXPECT_EQ(itf->operations.at(1).name, "deletePedidosLote");
    EXPECT_EQ(Names(Op("getRotasPer").params).join(' ').toStdString(), "SeacAut Lote status codRota dateI dateF");
    // Five texts for the five parameters SeacAut, Lote, status, codRota and date. The status and
    // the date go in as plain text, so "2" and "17/12/2026" must arrive in the body exactly as
    // given.
    const Request r = WriteRequest(*itf, Op("getRotas"), Texts({"chave", "L-17", "2", "R01", "17/12/2026"}));
    // the operation's name appended to the namespace, no separator added
    EXPECT_EQ(r.soapAction, "http://tempuri.org/getRotas");
    const QByteArray expected = testsoap::kEnvelopeStart + R"(
  <getRotas xmlns="http://tempuri.org/">
    <SeacAut>chave</SeacAut><Lote>L-17</Lote><status>2</status><codRota>R01</codRota><date>17/12/2026</date>
  </getRotas>)" + testsoap::kEnvelopeEnd;
    // Both sides go through Tree, so the indentation of the hand-written envelope need not match
    // the written bytes.
    EXPECT_EQ(testsoap::Tree(r.body).toStdString(), testsoap::Tree(expected).toStdString());
}

TEST_F(CargoInsurance, OperationsAsRegistered)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->ns, "urn:ATMWebSvr");
    EXPECT_EQ(itf->encoding, "ISO-8859-1");
    EXPECT_EQ(itf->style, Style::RpcEncoded);
    // Here a "#" stands between the namespace and the operation name, unlike the route-planning
    // interface, whose namespace ends in a slash and is followed directly by the name.
    EXPECT_EQ(itf->SoapAction(Op("averbaCTe")), "urn:ATMWebSvr#averbaCTe");
    ASSERT_EQ(itf->operations.size(), 7u);
    const Operation& atm = Op("averbaATM");
    // The parameters are positional, so one inserted or dropped in the middle shifts everything
    // after it. The count together with the names at the front, at index 33 and at the back
    // catches such a shift.
    ASSERT_EQ(atm.params.size(), 49u);
    for (const Param& p : atm.params) EXPECT_EQ(p.kind, Kind::String) << p.name.toStdString();
    EXPECT_EQ(atm.params.front().name, "usuario");
    EXPECT_EQ(atm.params.at(33).name, "ValorContainner");
    EXPECT_EQ(atm.params.back().name, "TipoDeViagem");
    EXPECT_EQ(Names(Op("AddBackMail").params).join(' ').toStdString(),
              "usuario senha codatm aplicacao assunto remetentes destinatarios corpo chave chaveresp");
    EXPECT_EQ(Names(Op("averbaNFe20").params).back(), "xmlNFe");
}

TEST_F(CargoInsurance, RequestInLatin1WithReferencesForOtherCharacters)
{
    // The sample mixes three cases: markup that must be escaped, letters that ISO-8859-1 can hold
    // (ç, ã), and characters outside it. Those last are U+20AC, U+2013 and U+1F600, in decimal
    // 8364, 8211 and 128512, the numbers expected in the references below. The emoji takes two
    // UTF-16 units in a QString but must become a single reference.
    const QString xmlCTe = QString::fromUtf8("<CTe><xObs>Ação: R$ 10 ou € 2 – ok 😀</xObs></CTe>");
    const Request r = WriteRequest(*itf, Op("averbaCTe"), Texts({"usuario", "senha", "ATM01", xmlCTe}));
    EXPECT_EQ(r.soapAction, "urn:ATMWebSvr#averbaCTe");
    EXPECT_EQ(r.contentType, "text/xml; charset=ISO-8859-1");
    EXPECT_TRUE(r.body.startsWith(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)")) << r.body.toStdString();
    // Latin-1 letters as single bytes; the euro, the dash and the emoji as character references, no "?"
    EXPECT_TRUE(r.body.contains("A\xe7\xe3o: R$ 10 ou &#8364; 2 &#8211; ok &#128512;")) << r.body.toStdString();
    // A lossy conversion to Latin-1 would put a question mark in place of each character it cannot
    // hold. The sample text has none itself, so a count above two means that text was lost.
    EXPECT_EQ(r.body.count('?'), 2);  // only the declaration's own
    // The expected envelope is UTF-8 while the request is ISO-8859-1, so the two can agree only
    // after each is decoded by its own declaration. In this RPC style every parameter carries an
    // xsi:type and stands without a namespace, inside a wrapper element in the service's
    // namespace.
    const QByteArray expected = QString::fromUtf8(R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>
  <NS1:averbaCTe xmlns:NS1="urn:ATMWebSvr" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <usuario xsi:type="xsd:string">usuario</usuario>
    <senha xsi:type="xsd:string">senha</senha>
    <codatm xsi:type="xsd:string">ATM01</codatm>
    <xmlCTe xsi:type="xsd:string">&lt;CTe&gt;&lt;xObs&gt;Ação: R$ 10 ou € 2 – ok 😀&lt;/xObs&gt;&lt;/CTe&gt;</xmlCTe>
  </NS1:averbaCTe>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)").toUtf8();
    // read back by a reader apart from the layer, from the Latin-1 bytes and their declaration
    EXPECT_EQ(testsoap::Tree(r.body).toStdString(), testsoap::Tree(expected).toStdString());
}

// The parameters that carry a password, token or authentication value are
// exactly those whose values an error text never repeats; account codes and
// document keys are not among them.
TEST(CredentialParameters, RecognisedByNameInEveryInterfaceOfTheseUnits)
{
    // The definitions are read directly, without a registry, so an interface added to these units
    // is covered only once it is listed here.
    const InterfaceDef* defs[] = {&WS_CEP::kIVRTCep,
                                  &WSIntegracaoSafeTrace::kLeitorCarnesWS,
                                  &InvoiceCareServices1::kInvoiceCareServicesSoap,
                                  &WS_MDE::kIVRT,
                                  &U_RoterizacaoVisilogWS::kVisiLogRotas,
                                  &apisul::kISMP,
                                  &U_AverbacaoSeguroATM::kATMWebSvrPortType};
    QStringList flagged;
    for (const InterfaceDef* def : defs)
        for (int i = 0; i < def->operationCount; ++i)
            for (int k = 0; k < def->operations[i].paramCount; ++k) {
                const QString name = QString::fromLatin1(def->operations[i].params[k].name);
                // The comparison is case-sensitive, so a second spelling of a name would be listed
                // separately. Names of fields inside record types are not looked at.
                if (IsCredentialName(name) && !flagged.contains(name)) flagged << name;
            }
    // Sorting makes the result independent of the order of the definitions. Upper-case letters
    // sort before lower-case ones, which is why SeacAut comes before pHashAut.
    flagged.sort();
    EXPECT_EQ(flagged.join(' ').toStdString(), "Password SeacAut pHashAut senha token");
}

TEST_F(CargoInsurance, Latin1ReplyReadAsText)
{
    // the service's answer in its own encoding: Latin-1 bytes and a character reference
    const QByteArray reply = QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>
  <ns1:averbaNFeResponse xmlns:ns1="urn:ATMWebSvr" SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
    <return xsi:type="xsd:string">&lt;Averbacao&gt;Averba)") + "\xe7\xe3o conclu\xed" + R"(da &#8364;&lt;/Averbacao&gt;</return>
  </ns1:averbaNFeResponse>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    // The literal above is split after \xed because the "da" that follows consists of hex digits
    // and would be taken into the escape. The result has to combine three decodings: single
    // Latin-1 bytes, the reference 8364 as the euro sign, and the escaped brackets, which turn
    // into text and not into elements.
    const Reply r = ReadReply(types, *itf, Op("averbaNFe"), reply);
    EXPECT_EQ(std::get<QString>(r.result), QString::fromUtf8("<Averbacao>Averbação concluída €</Averbacao>"));
}
