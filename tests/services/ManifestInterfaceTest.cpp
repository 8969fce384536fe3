// The manifest interface as its unit registers it: operations and parameter
// entries against the service's figures, the types its operations reach and
// their identity with the cargo interface's, requests compared with
// hand-written envelopes and replies read from hand-written ones.
#include "CargoNamespaces.h"
#include "CargoTypes.h"
#include "FiscalTypes.h"
#include "IMDFe.h"
#include "SoapCodec.h"
#include "FiscalInterfaceFixture.h"
#include "TransportTypeCompare.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;
using testsoap::kEnvelopeEnd;
using testsoap::kEnvelopeStart;

namespace {
// Only what the manifest unit registers.
struct ManifestInterface : testsoap::FiscalInterfaceFixture {
    // Names the definition, the function that registers its types and the key for finding it
    // again. No cargo types are added here, so a type the unit forgot cannot be hidden by another
    // unit.
    ManifestInterface() : FiscalInterfaceFixture(cargas::kIMDFe, cargas::RegisterManifestTypes, "IMDFe") {}
};

}  // namespace

// Pins counts, positions and parameter flags of the manifest service. Envelope tests alone would
// not reveal an entry that is registered but never used in them.
TEST_F(ManifestInterface, OperationsParametersAndTypesReached)
{
    ASSERT_NE(itf, nullptr);
    // every type the operations reach is registered: nothing dangles, nothing clashes
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    EXPECT_EQ(itf->ns, "http://tempuri.org/");
    // Stops the test on a mismatch, since the first, sixth and last positions are checked right
    // after.
    ASSERT_EQ(itf->operations.size(), 11u);
    EXPECT_EQ(itf->operations.front().name, "BuscarMDFes");
    EXPECT_EQ(itf->operations.at(5).name, "EnviarArquivoXMLMDFe");
    EXPECT_EQ(itf->operations.back().name, "AtualizarSituacaoMDFeAquaviario");
    int entries = 0;
    for (const Operation& op : itf->operations) {
        // Adds 1 for each parameter that has an entry of its own and 0 for the others.
        for (const Param& p : op.params) entries += p.registered;
        ASSERT_NE(op.result.type, nullptr) << op.name.toStdString();
        EXPECT_EQ(op.result.type->ns, QLatin1String(cargas::kNsRuvWebService));
        EXPECT_EQ(op.responseName, op.name + "Result");
        // Both flags are expected on each result: its element may be missing from the reply or be
        // there and nil.
        EXPECT_EQ(op.result.flags, Optional | Nillable);
        // Counts the result, which has an entry for each operation whether or not its parameters
        // do.
        ++entries;
    }
    // Eleven of these are results, so 28 - 11 = 17 parameters are registered.
    EXPECT_EQ(entries, 28);
    // 49 simple, array and enumeration types, 47 contracts each with its element contract, 21 item names
    EXPECT_EQ(types.EntryCount(), 49 + 94);
    EXPECT_EQ(types.ItemNameCount(), 21);
    EXPECT_EQ(itf->SoapAction(Op("BuscarMDFes")), "http://tempuri.org/IMDFe/BuscarMDFes");
    EXPECT_EQ(Op("SolicitarEncerramentoMDFePorChaveCTe").responseName, "SolicitarEncerramentoMDFePorChaveCTeResult");

    const Operation& situacao = Op("AtualizarSituacaoMDFeAquaviario");
    ASSERT_EQ(situacao.params.size(), 6u);
    // Sorts the six parameters by name: one date, one status, and four that must all be nillable
    // strings. A renamed date or status would fall into the last branch and fail there on its
    // kind.
    for (const Param& p : situacao.params) {
        if (p.name == "dataEvento") {
            EXPECT_FALSE(p.registered);
            // No flags and no entry: the date has neither an optional nor a nil form, which is why
            // a request without it is refused further down.
            EXPECT_EQ(p.flags, 0);
            EXPECT_TRUE(p.ns.isEmpty());
        } else if (p.name == "statusMDFe") {
            EXPECT_TRUE(p.registered);
            // Registered, since its enumeration lives in another namespace, but with no flags
            // either. Having an entry does not make a parameter nillable.
            EXPECT_EQ(p.flags, 0);
            EXPECT_EQ(p.ns, QLatin1String(cargas::kNsDominioEnumeradores));
        } else {
            EXPECT_EQ(p.kind, Kind::String) << p.name.toStdString();
            EXPECT_EQ(p.flags, Nillable) << p.name.toStdString();
        }
    }
    const Param& arquivo = Op("EnviarArquivoXMLMDFe").params.at(0);
    EXPECT_EQ(arquivo.kind, Kind::Base64);
    EXPECT_EQ(arquivo.ns, QLatin1String(cargas::kNsMessage));
    EXPECT_EQ(arquivo.flags, 0);
    // For these four, paging takes the last two positions: inicio comes second to last and the
    // final parameter has no entry.
    for (const char* paged : {"BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo", "BuscarMDFesPorMDFeManual"}) {
        const auto& params = Op(paged).params;
        EXPECT_EQ(params.at(params.size() - 2).name, "inicio") << paged;
        EXPECT_FALSE(params.back().registered) << paged;
        // All four share one result type, so a reply to any of them is read into the same paged
        // envelope.
        EXPECT_EQ(Op(paged).result.type->xmlName, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU") << paged;
    }
}

// Shows that types shared with the cargo model are the same there, that equal names in different
// namespaces stay apart, and that the unit can be registered on top of the cargo model.
TEST_F(ManifestInterface, SharedTypesAreTheCargoInterfaces)
{
    TypeRegistry cargo;
    cargas::RegisterDataModel(cargo);
    cargo.Freeze();
    QStringList differences;
    // The figure guards the check that follows: if no type had been matched, the list of
    // differences would be empty as well.
    EXPECT_EQ(testsoap::CompareWithCargo(types, cargo, differences), 77);
    EXPECT_EQ(differences.join("\n\n").toStdString(), "");

    // the two companies told apart by namespace
    const RecordType& pessoas = Record("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa");
    const RecordType& objetos = Record("Dominio.ObjetosDeValor", "Empresa");
    EXPECT_EQ(pessoas.fields.size(), 19u);
    EXPECT_EQ(objetos.fields.size(), 37u);
    // Compared by address: after Freeze a field points to the type object that a lookup in the
    // same registry returns. The two manifests name their field alike but lead to different
    // companies, with 19 and 37 fields, so a lookup by XML name alone would mix them up.
    EXPECT_EQ(Record("Dominio.ObjetosDeValor.WebService.MDFe", "MDFe").Field(u"TransportadoraEmitente")->type, &pessoas);
    EXPECT_EQ(Record("Dominio.ObjetosDeValor.WebService.MDFe", "MDFeAquaviario").Field(u"TransportadoraEmitente")->type, &objetos);
    // the manifests' toll voucher is not the cargo one
    const RecordType& vale = Record("Dominio.ObjetosDeValor.MDFe", "ValePedagio");
    EXPECT_EQ(vale.fields.size(), 7u);
    // Searched with the voucher's own namespace and name, so a cargo type that has only the name
    // in common does not count.
    EXPECT_EQ(cargo.Find(vale.ns, vale.xmlName), nullptr);

    // registered after the cargo model, the manifest unit adds only its own types
    TypeRegistry both;
    cargas::RegisterDataModel(both);
    // Taken before the manifest types are added, so that the differences below measure that unit's
    // share alone.
    const int cargoEntries = both.EntryCount(), cargoItemNames = both.ItemNameCount();
    cargas::RegisterManifestTypes(both);
    both.Freeze();
    EXPECT_TRUE(both.Problems().isEmpty()) << both.Problems().join('\n').toStdString();
    // Only 30 entries are new although the unit alone has 143, so 113 were already there from the
    // cargo model and were not counted twice.
    EXPECT_EQ(both.EntryCount() - cargoEntries, 2 * 11 + 8);
    // The unit alone has 21 item names, so 12 of them are shared with the cargo model.
    EXPECT_EQ(both.ItemNameCount() - cargoItemNames, 9);
}

// Covers the argument kinds in turn: simple values, a record with nested arrays, and an operation
// whose date and status must be present.
TEST_F(ManifestInterface, RequestsAsTheServiceReadsThem)
{
    Arguments periodo;
    periodo.push_back(QString("01/12/2026"));
    periodo.push_back(QString("17/12/2026"));
    // The envelope carries the member's name, not the 3.
    periodo.push_back(EnumValue{3, "Todos"});
    // The first page starts at 0, and this zero has to be written, not dropped as if it were
    // unset.
    periodo.push_back(qint32(0));
    periodo.push_back(qint32(50));
    const Request r = WriteRequest(*itf, Op("BuscarMDFesPorPeriodo"), periodo);
    EXPECT_EQ(r.soapAction, "http://tempuri.org/IMDFe/BuscarMDFesPorPeriodo");
    const QByteArray expectedPeriodo = kEnvelopeStart + R"(
  <BuscarMDFesPorPeriodo xmlns="http://tempuri.org/">
    <dataInicial>01/12/2026</dataInicial><dataFinal>17/12/2026</dataFinal>
    <tipoDocumentoRetorno>Todos</tipoDocumentoRetorno><inicio>0</inicio><limite>50</limite>
  </BuscarMDFesPorPeriodo>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(r.body).toStdString(), testsoap::Tree(expectedPeriodo).toStdString());

    // the manual manifest: item elements named as registered, each in its array's namespace
    auto manual = soap::Record::Create(Record("Dominio.ObjetosDeValor.WebService.MDFe", "MDFeManual"));
    auto ciots = Array::Create(*types.Array("ArrayOfCIOT"));
    auto ciot = soap::Record::Create(Record("Dominio.ObjetosDeValor.MDFe", "CIOT"));
    ciot->SetString(u"Numero", "123456789012");
    ciots->Append(std::move(ciot));
    manual->SetArray(u"ListaCIOT", std::move(ciots));
    // The registry's name for this array ends in 2, yet its items are expected as plain
    // ValePedagio elements. The item name comes from the registration, not from the array's name.
    auto vales = Array::Create(*types.Array("ArrayOfValePedagio2"));
    auto vale = soap::Record::Create(Record("Dominio.ObjetosDeValor.MDFe", "ValePedagio"));
    vale->SetEnum(u"TipoCompra", "Tag");
    // Set from text, and the trailing zero is kept: 87.40 must not turn into 87.4.
    vale->SetDecimal(u"ValorValePedagio", u"87.40");
    vales->Append(std::move(vale));
    manual->SetArray(u"ListaValePedagio", std::move(vales));
    auto cargas = Array::Create(*types.Array("ArrayOfint"));
    cargas->Append(qint32(5));
    cargas->Append(qint32(6));
    manual->SetArray(u"ProtocolosDasCargas", std::move(cargas));
    Arguments emissao;
    emissao.push_back(std::move(manual));
    const Request e = WriteRequest(*itf, Op("SolicitarEmissaoMDFe"), emissao);
    // Three namespaces meet here: the lists stand in the record's, the items in that of their
    // contracts, and the integers in the serialization one. The lists come in alphabetical order,
    // which is the default member order of .NET data contracts.
    const QByteArray expectedEmissao = kEnvelopeStart + R"(
  <SolicitarEmissaoMDFe xmlns="http://tempuri.org/">
    <mdfeManual xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe"
                xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe"
                xmlns:c="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
      <a:ListaCIOT><b:CIOT><b:Numero>123456789012</b:Numero></b:CIOT></a:ListaCIOT>
      <a:ListaValePedagio><b:ValePedagio><b:TipoCompra>Tag</b:TipoCompra><b:ValorValePedagio>87.40</b:ValorValePedagio></b:ValePedagio></a:ListaValePedagio>
      <a:ProtocolosDasCargas><c:int>5</c:int><c:int>6</c:int></a:ProtocolosDasCargas>
    </mdfeManual>
  </SolicitarEmissaoMDFe>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(e.body).toStdString(), testsoap::Tree(expectedEmissao).toStdString());

    // the unregistered date-time is a plain required element; the status goes by member name
    Arguments situacao;
    // The order of these calls is the order of the parameters: key, status, protocol, date,
    // message, reason. The later lines change status and date by their indexes 1 and 3.
    situacao.push_back(QString("35261212345678000190580010000000101000000109"));
    situacao.push_back(EnumValue{6, "Encerrado"});
    // A null string gives an empty protocolo element, not a nil one, even though the parameter is
    // nillable.
    situacao.push_back(QString());
    // The offset must go out as given. Conversion to UTC or local time would change the text that
    // is compared.
    situacao.push_back(DateTime::Parse(u"2026-12-17T10:15:00-03:00"));
    situacao.push_back(QString::fromUtf8("Encerramento de MDF-e homologado"));
    situacao.push_back(QString::fromUtf8("Viagem concluída"));
    const Request s = WriteRequest(*itf, Op("AtualizarSituacaoMDFeAquaviario"), situacao);
    const QByteArray expectedSituacao = kEnvelopeStart + QString::fromUtf8(R"(
  <AtualizarSituacaoMDFeAquaviario xmlns="http://tempuri.org/">
    <chaveMDFe>35261212345678000190580010000000101000000109</chaveMDFe>
    <statusMDFe>Encerrado</statusMDFe>
    <protocolo/>
    <dataEvento>2026-12-17T10:15:00-03:00</dataEvento>
    <mensagemRetornoSefaz>Encerramento de MDF-e homologado</mensagemRetornoSefaz>
    <motivo>Viagem concluída</motivo>
  </AtualizarSituacaoMDFeAquaviario>)").toUtf8() + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(s.body).toStdString(), testsoap::Tree(expectedSituacao).toStdString());
    // Takes the date away while the other five arguments stay valid, so the error can have no
    // other cause.
    situacao[3] = std::monostate();
    EXPECT_THROW(WriteRequest(*itf, Op("AtualizarSituacaoMDFeAquaviario"), situacao), SoapError);
    // a member of another enumeration is refused, not sent
    situacao[3] = DateTime::Parse(u"2026-12-17T10:15:00");
    // The date has just been put back, which leaves the status as the one reason for the error.
    // The number 0 does not help: the value is refused because its member belongs elsewhere.
    situacao[1] = EnumValue{0, "Rodoviario"};
    EXPECT_THROW(WriteRequest(*itf, Op("AtualizarSituacaoMDFeAquaviario"), situacao), SoapError);
}

// Checks the upload twice: by decoding what was sent, and against an encoded text worked out by
// hand, so that an encoder and a decoder sharing the same mistake would not go unnoticed.
TEST_F(ManifestInterface, UploadCarriesTheExactBytes)
{
    // a Latin-1 file with accented letters, a NUL and a line break: no text conversion on the way
    const QByteArray file = "<infMDFe><xObs>Ma" + QByteArray::fromHex("e7e3200000ff0d0a") + "</xObs></infMDFe>";
    Arguments upload;
    upload.push_back(file);
    const Request r = WriteRequest(*itf, Op("EnviarArquivoXMLMDFe"), upload);
    EXPECT_EQ(r.soapAction, "http://tempuri.org/IMDFe/EnviarArquivoXMLMDFe");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(r.body, true));
    // Finding the element by namespace needs the namespace processing switched on in setContent.
    // Exactly one match is demanded before item 0 is used.
    const QDomNodeList found = doc.elementsByTagNameNS("http://tempuri.org/", "arquivo");
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(QByteArray::fromBase64(found.at(0).toElement().text().toLatin1()), file);

    // hand-computed: "Ação" in UTF-8, then 00 FF 0D 0A
    Arguments small;
    // The length is given because the text contains a zero byte: measured as a C string it would
    // end after 6 bytes. Those 6 plus 00 FF 0D 0A make the 10.
    small.push_back(QByteArray("A\xc3\xa7\xc3\xa3o\x00\xff\r\n", 10));
    // Ten bytes are three groups of three and one left over, so the text has 4 * 4 = 16 characters
    // and ends in two padding signs.
    const QByteArray expected = kEnvelopeStart + R"(
  <EnviarArquivoXMLMDFe xmlns="http://tempuri.org/"><arquivo>QcOnw6NvAP8NCg==</arquivo></EnviarArquivoXMLMDFe>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(WriteRequest(*itf, Op("EnviarArquivoXMLMDFe"), small).body).toStdString(),
              testsoap::Tree(expected).toStdString());
}

// Follows a paged reply down to its items, then a reply whose payload is a single enumeration
// member, and last the same reply with a member that does not belong.
TEST_F(ManifestInterface, RepliesReadIntoTheirEnvelopes)
{
    const QByteArray paged = kEnvelopeStart + R"(
<BuscarMDFesResponse xmlns="http://tempuri.org/">
  <BuscarMDFesResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <a:CodigoMensagem>0</a:CodigoMensagem>
    <a:Objeto>
      <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe">
        <b:MDFe>
          <b:Chave>35261212345678000190580010000000101000000109</b:Chave>
          <b:ChavesDeCTe xmlns:c="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><c:string>K1</c:string><c:string>K2</c:string></b:ChavesDeCTe>
          <b:DataAutorizacao>2026-12-01T08:30:00-03:00</b:DataAutorizacao>
          <b:Numero>10</b:Numero>
          <b:StatusMDFe>Autorizado</b:StatusMDFe>
          <b:TransportadoraEmitente xmlns:d="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas">
            <d:RazaoSocial>Transportes São João Ltda</d:RazaoSocial>
          </b:TransportadoraEmitente>
        </b:MDFe>
        <b:MDFe><b:Numero>11</b:Numero><b:PDF i:nil="true"/><b:StatusMDFe>Cancelado</b:StatusMDFe></b:MDFe>
      </a:Itens>
      <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>
    </a:Objeto>
    <a:Status>true</a:Status>
  </BuscarMDFesResult>
</BuscarMDFesResponse>)" + kEnvelopeEnd;
    const Reply reply = ReadReply(types, *itf, Op("BuscarMDFes"), paged);
    // A reference into reply, as are the pointers taken from it below, so reply has to stay alive
    // until the last check.
    const auto& retorno = std::get<std::unique_ptr<soap::Record>>(reply.result);
    ASSERT_NE(retorno, nullptr);
    EXPECT_TRUE(retorno->Bool(u"Status"));
    EXPECT_EQ(retorno->RecordAt(u"Objeto")->Int(u"NumeroTotalDeRegistro"), 2);
    const Array* itens = retorno->RecordAt(u"Objeto")->ArrayAt(u"Itens");
    ASSERT_EQ(itens->Count(), 2);
    const soap::Record* first = itens->RecordAt(0);
    EXPECT_EQ(first->Int(u"Numero"), 10);
    // The text comes back with its offset of -03:00, not shifted to another zone.
    EXPECT_EQ(first->DateTimeText(u"DataAutorizacao"), "2026-12-01T08:30:00-03:00");
    // The XML holds the name alone; the 4 is supplied by the registered enumeration.
    EXPECT_EQ(first->Enum(u"StatusMDFe"), (EnumValue{4, "Autorizado"}));
    ASSERT_EQ(first->ArrayAt(u"ChavesDeCTe")->Count(), 2);
    // At returns the item in its variant form, so the string has to be taken out by type. Index 1
    // also proves that the order of the items is kept.
    EXPECT_EQ(std::get<QString>(first->ArrayAt(u"ChavesDeCTe")->At(1)), "K2");
    EXPECT_EQ(first->RecordAt(u"TransportadoraEmitente")->String(u"RazaoSocial"), QString::fromUtf8("Transportes São João Ltda"));
    // The element is missing from the reply, so the list was never assigned, which is not the same
    // as a list without items.
    EXPECT_FALSE(first->IsSpecified(u"ProtocolosDeCTe"));
    const soap::Record* second = itens->RecordAt(1);
    EXPECT_EQ(second->Enum(u"StatusMDFe"), (EnumValue{8, "Cancelado"}));
    // PDF arrived as nil and counts as specified, while Chave did not arrive at all. The second
    // item must keep the two cases apart.
    EXPECT_TRUE(second->IsSpecified(u"PDF"));
    EXPECT_FALSE(second->IsSpecified(u"Chave"));

    const QByteArray status = kEnvelopeStart + R"(
<ConsultaStatusMDFePorChaveCTeResponse xmlns="http://tempuri.org/">
  <ConsultaStatusMDFePorChaveCTeResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService">
    <a:Objeto>Encerrado</a:Objeto><a:Status>true</a:Status>
  </ConsultaStatusMDFePorChaveCTeResult>
</ConsultaStatusMDFePorChaveCTeResponse>)" + kEnvelopeEnd;
    const Reply s = ReadReply(types, *itf, Op("ConsultaStatusMDFePorChaveCTe"), status);
    const auto& env = std::get<std::unique_ptr<soap::Record>>(s.result);
    // The number agrees with the 6 that the request test passes for the same member of the status.
    EXPECT_EQ(env->Enum(u"Objeto"), (EnumValue{6, "Encerrado"}));
    // a member of another enumeration is an error naming the element
    QByteArray modal = status;
    // The word occurs once in the reply, as the text of Objeto, so nothing else about the envelope
    // changes.
    modal.replace("Encerrado", "Aquaviario");
    // Caught by hand because the message is examined, not just the type of the exception. FAIL is
    // reached if ReadReply returns normally.
    try {
        ReadReply(types, *itf, Op("ConsultaStatusMDFePorChaveCTe"), modal);
        FAIL();
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.Message().contains("'Objeto'")) << e.what();
    }
}
