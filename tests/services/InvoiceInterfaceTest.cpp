// The invoice interface as its unit registers it: operations and parameter
// entries against the service's figures, the types its operations reach and
// their identity with the cargo interface's, requests compared with
// hand-written envelopes and replies read from hand-written ones.
#include "CargoNamespaces.h"
#include "CargoTypes.h"
#include "FiscalTypes.h"
#include "INFe.h"
#include "SoapCodec.h"
#include "FiscalInterfaceFixture.h"
#include "TransportTypeCompare.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;
using testsoap::kEnvelopeEnd;
using testsoap::kEnvelopeStart;

namespace {
// Only what the invoice unit registers.
struct InvoiceInterface : testsoap::FiscalInterfaceFixture {
    // The last argument is the name under which the base looks the interface up again. A name that
    // differs from the definition's would leave itf unset, which the first test checks before
    // using it.
    InvoiceInterface() : FiscalInterfaceFixture(cargas::kINFe, cargas::RegisterInvoiceTypes, "INFe") {}
};

// Tail of a data-contract namespace: Record puts kDataContractBase in front of it before the
// lookup.
const char kNFe[] = "Dominio.ObjetosDeValor.Embarcador.NFe";
}  // namespace

// Pins the registration to fixed figures and sample entries, so an operation, parameter or type
// that is added, dropped or reordered shows up here before any envelope is compared.
TEST_F(InvoiceInterface, OperationsParametersAndTypesReached)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    // Fatal on a mismatch, because the positions checked next mean nothing if the list has another
    // length.
    ASSERT_EQ(itf->operations.size(), 34u);
    EXPECT_EQ(itf->operations.front().name, "BuscarNotasFiscaisVinculadas");
    EXPECT_EQ(itf->operations.at(16).name, "ExcluirNotaFiscalPorChave");
    EXPECT_EQ(itf->operations.back().name, "VincularNotaFiscal");
    // entries counts the registered parameters plus one result per operation; streams counts the
    // registered parameters that are not nillable.
    int entries = 0, streams = 0;
    QStringList onlyResult;
    for (const Operation& op : itf->operations) {
        int registered = 0;
        for (const Param& p : op.params) {
            // The flag adds 1 or 0, giving the registered parameters of this operation alone.
            registered += p.registered;
            if (p.registered && !p.Is(Nillable)) {
                // the uploads' bytes are the only registered parameters that are not nillable
                EXPECT_EQ(p.kind, Kind::Base64) << op.name.toStdString() << "." << p.name.toStdString();
                EXPECT_EQ(p.ns, QLatin1String(cargas::kNsMessage));
                ++streams;
            }
            // Integers go without a parameter entry of their own, so one marked as registered
            // would also push up the total below.
            if (p.kind == Kind::Int) {
                EXPECT_FALSE(p.registered) << op.name.toStdString() << "." << p.name.toStdString();
            }
        }
        // Names are gathered in the order of the operations, so the list compared below depends on
        // that order as well as on its members.
        if (registered == 0) onlyResult << op.name;
        ASSERT_NE(op.result.type, nullptr) << op.name.toStdString();
        EXPECT_EQ(op.result.type->ns, QLatin1String(cargas::kNsRuvWebService));
        EXPECT_EQ(op.responseName, op.name + "Result");
        // The extra one stands for the result, which each operation has. An operation without
        // registered parameters thus still adds 1.
        entries += registered + 1;
    }
    // With 34 results in the total, 82 - 34 = 48 entries are parameters. The eight operations
    // listed below add none, so the other 26 share all 48.
    EXPECT_EQ(entries, 82);
    // The same four operations are called one by one in UploadsCarryTheExactBytes, so a fifth
    // upload needs a name in that loop too.
    EXPECT_EQ(streams, 4);
    EXPECT_EQ(onlyResult, QStringList({"InformarCancelamentoNotaFiscal", "SolicitarNotasFiscais", "BuscarCanhotosAvulsos",
                                       "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
                                       "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
                                       "BuscarCanhotosNotasFiscaisDigitalizados",
                                       "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "BuscarCanhoto"}));
    // 87 contracts each with its element contract, 30 array types and 50 enumerations, 32 item names
    EXPECT_EQ(types.EntryCount(), 87 * 2 + 30 + 50);
    EXPECT_EQ(types.ItemNameCount(), 32);

    EXPECT_EQ(itf->SoapAction(Op("VincularNotaFiscal")), "http://tempuri.org/INFe/VincularNotaFiscal");
    const Operation& coleta = Op("EnvioNFeColeta");
    EXPECT_FALSE(coleta.params.at(2).registered);
    EXPECT_EQ(coleta.params.at(2).kind, Kind::Decimal);
    // Positions 3 and 4 are the two string lists. Both items are called string in the
    // serialization namespace, not in that of the service.
    for (int i : {3, 4}) {
        EXPECT_EQ(coleta.params.at(i).ns, QLatin1String(cargas::kNsSerializationArrays));
        EXPECT_EQ(coleta.params.at(i).itemName, "string");
    }
    const Param& entrega = Op("EnviarImagemCanhoto").params.at(5);
    EXPECT_EQ(entrega.kind, Kind::DateTime);
    EXPECT_TRUE(entrega.registered);
    // Exact equality also rules out Optional: the date may be nil, but its element is expected in
    // the request.
    EXPECT_EQ(entrega.flags, Nillable);
    // one XML name, two invoices
    EXPECT_EQ(Op("RemoverNotaFiscal").params.at(0).type->ns,
              QString::fromLatin1(cargas::kDataContractBase) + "Dominio.ObjetosDeValor.WebService.Carga");
    // The cast is unchecked and relies on this parameter being a record. The field count, 15
    // against 90, tells the two NotaFiscal contracts apart where their XML name cannot.
    EXPECT_EQ(static_cast<const RecordType*>(Op("RemoverNotaFiscal").params.at(0).type)->fields.size(), 15u);
    const auto* notas = static_cast<const ArrayType*>(Op("IntegrarDadosNotasFiscais").params.at(1).type);
    EXPECT_EQ(static_cast<const RecordType*>(notas->itemType)->fields.size(), 90u);
    EXPECT_EQ(Record(kNFe, "NotaFiscal").fields.size(), 90u);
}

// Registers the same contracts through separate units and compares the results, so that a type
// declared differently in one of them is noticed.
TEST_F(InvoiceInterface, SharedTypesAreTheCargoInterfaces)
{
    // A registry of its own, filled with the cargo model alone, serves as the reference. It must
    // be frozen before it is compared, like the one of the fixture.
    TypeRegistry cargo;
    cargas::RegisterDataModel(cargo);
    cargo.Freeze();
    QStringList differences;
    // The figure is checked along with the differences, because an empty list of differences would
    // also come out if no type had been matched at all.
    EXPECT_EQ(testsoap::CompareWithCargo(types, cargo, differences), 143);
    EXPECT_EQ(differences.join("\n\n").toStdString(), "");

    // the invoice, transport-document and manifest units together: each shared type once, resolved alike
    TypeRegistry all;
    // All three registrations go into one registry before Freeze. Types that several units bring
    // in must not be reported as clashes, which the Problems check below covers.
    cargas::RegisterDataModel(all);
    cargas::RegisterInvoiceTypes(all);
    cargas::RegisterManifestTypes(all);
    all.Freeze();
    EXPECT_TRUE(all.Problems().isEmpty()) << all.Problems().join('\n').toStdString();
    EXPECT_EQ(testsoap::CompareWithCargo(all, cargo, differences), 234 + 89 + 91);
    EXPECT_TRUE(differences.isEmpty());
    const QString mdfe = QString::fromLatin1(cargas::kNsObjetosDeValorMDFe);
    // The manifest tests expect no such toll voucher in the cargo model, so the comparison with
    // cargo cannot cover it. It is compared here with the invoice unit's own, through the text of
    // Describe since the two come from different registries.
    EXPECT_EQ(testsoap::Describe(*all.Find(mdfe, "ValePedagio")), testsoap::Describe(*types.Find(mdfe, "ValePedagio")));
}

TEST_F(InvoiceInterface, RequestsAsTheServiceReadsThem)
{
    // The soap:: qualifier is needed: inside the fixture the plain name Record means the lookup
    // method, which is called here to supply the type.
    auto protocolo = soap::Record::Create(Record("Dominio.ObjetosDeValor.WebService.Carga", "Protocolos"));
    protocolo->SetInt(u"protocoloIntegracaoCarga", 77);
    auto chaves = Array::Create(*types.Array("ArrayOfNotaFiscalChave"));
    auto chave = soap::Record::Create(Record(kNFe, "NotaFiscalChave"));
    chave->SetString(u"ChaveNFe", "35261212345678000190550010000001231000001234");
    // Enumeration fields are set by member name, and the same name is expected as the element's
    // text.
    chave->SetEnum(u"Status", "Autorizado");
    chave->SetEnum(u"TipoNotaFiscalIntegrada", "RemessaPallet");
    chaves->Append(std::move(chave));
    // Arguments are matched by position, so they have to follow the order of the operation's
    // parameters. Moving the record and the array in leaves the local pointers empty.
    Arguments vincular;
    vincular.push_back(std::move(protocolo));
    vincular.push_back(std::move(chaves));
    const Request r = WriteRequest(*itf, Op("VincularNotaFiscal"), vincular);
    EXPECT_EQ(r.soapAction, "http://tempuri.org/INFe/VincularNotaFiscal");
    // Only what was set is expected: protocolo holds one element, with nothing written for its
    // untouched fields. The contents of each argument stand in their data contract's namespace,
    // the argument elements themselves in that of the service.
    const QByteArray expected = kEnvelopeStart + R"(
  <VincularNotaFiscal xmlns="http://tempuri.org/">
    <protocolo xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
      <a:protocoloIntegracaoCarga>77</a:protocoloIntegracaoCarga>
    </protocolo>
    <listaNotasFiscaisChaves xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe">
      <b:NotaFiscalChave>
        <b:ChaveNFe>35261212345678000190550010000001231000001234</b:ChaveNFe>
        <b:Status>Autorizado</b:Status>
        <b:TipoNotaFiscalIntegrada>RemessaPallet</b:TipoNotaFiscalIntegrada>
      </b:NotaFiscalChave>
    </listaNotasFiscaisChaves>
  </VincularNotaFiscal>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(r.body).toStdString(), testsoap::Tree(expected).toStdString());

    // strings nillable, the tare a plain decimal, the arrays' items named "string"
    auto lacres = Array::Create(*types.Array("ArrayOfstring"));
    lacres->Append(QString("L-01"));
    Arguments coleta;
    coleta.push_back(QString::fromUtf8("OS-Ração"));
    // A null QString is still a value and goes out as an empty element. For nil the argument has
    // to be std::monostate, as with the list of keys two lines down.
    coleta.push_back(QString());
    // The trailing zero must survive: the expected text is 2200.50, not 2200.5.
    coleta.push_back(Decimal::Parse(u"2200.50"));
    coleta.push_back(std::move(lacres));
    coleta.push_back(std::monostate());
    const Request c = WriteRequest(*itf, Op("EnvioNFeColeta"), coleta);
    const QByteArray expectedColeta = kEnvelopeStart + QString::fromUtf8(R"(
  <EnvioNFeColeta xmlns="http://tempuri.org/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <numeroOS>OS-Ração</numeroOS>
    <numeroContainer/>
    <taraContainer>2200.50</taraContainer>
    <listaLacres xmlns:c="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><c:string>L-01</c:string></listaLacres>
    <listaChaves i:nil="true"/>
  </EnvioNFeColeta>)").toUtf8() + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(c.body).toStdString(), testsoap::Tree(expectedColeta).toStdString());
    // the tare is required: left without a value the request is refused
    coleta[3] = std::monostate();
    // The tare is a plain element without a nil form, so a missing value has to raise SoapError
    // instead of sending an envelope without it.
    coleta[2] = std::monostate();
    EXPECT_THROW(WriteRequest(*itf, Op("EnvioNFeColeta"), coleta), SoapError);

    // the toll voucher of the manifests' namespace, parameter names with their capitals
    auto vale = soap::Record::Create(Record("Dominio.ObjetosDeValor.MDFe", "ValePedagio"));
    // An explicit 0 counts as set and is written. The voucher's other untouched fields are left
    // out, so zero and unset must not be confused.
    vale->SetInt(u"QuantidadeEixos", 0);
    vale->SetEnum(u"TipoCompra", "Cartao");
    Arguments integrar;
    // Three placeholders keep the voucher at position 3. Each still gives an element, marked nil,
    // instead of being left out.
    integrar.push_back(std::monostate());
    integrar.push_back(std::monostate());
    integrar.push_back(std::monostate());
    integrar.push_back(std::move(vale));
    const Request v = WriteRequest(*itf, Op("IntegrarNotasFiscaisComAverbacaoeValePedagio"), integrar);
    const QByteArray expectedVale = kEnvelopeStart + R"(
  <IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns="http://tempuri.org/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <protocolo i:nil="true"/>
    <TokensXMLNotasFiscais i:nil="true"/>
    <Averbacao i:nil="true"/>
    <ValePedagio xmlns:d="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe">
      <d:QuantidadeEixos>0</d:QuantidadeEixos><d:TipoCompra>Cartao</d:TipoCompra>
    </ValePedagio>
  </IntegrarNotasFiscaisComAverbacaoeValePedagio>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(v.body).toStdString(), testsoap::Tree(expectedVale).toStdString());
}

TEST_F(InvoiceInterface, UploadsCarryTheExactBytes)
{
    // a JPEG header, Latin-1 and UTF-8 accented bytes: all four uploads send them unchanged
    const QByteArray image = QByteArray::fromHex("ffd8ffe000104a464946000100") + "Canhoto S\xe3o Jos\xe9 / " + QString::fromUtf8("Açaí").toUtf8();
    // The four names match the count of non-nillable uploads checked in the first test.
    for (const char* name : {"EnviarStreamImagemCanhoto", "EnviarArquivoXMLNFe", "EnviarStreamImagemOcorrencia", "EnviarXMLNotaFiscal"}) {
        Arguments upload;
        upload.push_back(image);
        const Request r = WriteRequest(*itf, Op(name), upload);
        QDomDocument doc;
        // The second argument turns on namespace processing, without which localName would be
        // empty. The assertion ends the test here, before a document that failed to parse is
        // walked.
        ASSERT_TRUE(doc.setContent(r.body, true)) << name;
        // Walks from the envelope to its first child, the body, and on to the operation element.
        // This works because no header is passed, which would otherwise come first.
        const QDomElement op = doc.documentElement().firstChildElement().firstChildElement();
        EXPECT_EQ(op.localName(), name);
        const QDomElement param = op.firstChildElement();
        EXPECT_EQ(param.localName(), Op(name).params.at(0).name);
        // With this option Qt returns an empty array at the first illegal character instead of
        // skipping it, so stray characters in the encoded text fail the comparison too.
        EXPECT_EQ(QByteArray::fromBase64(param.text().toLatin1(), QByteArray::AbortOnBase64DecodingErrors), image) << name;
    }
}

TEST_F(InvoiceInterface, RepliesReadIntoTheirEnvelopes)
{
    const QByteArray paged = kEnvelopeStart + R"(
<BuscarCanhotosAvulsosResponse xmlns="http://tempuri.org/">
  <BuscarCanhotosAvulsosResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <a:Mensagem i:nil="true"/>
    <a:Objeto>
      <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe">
        <b:CanhotoAvulso>
          <b:DataEmissao>05/12/2026</b:DataEmissao>
          <b:Destinatario xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas">
            <c:RazaoSocial>Mercado Paraná</c:RazaoSocial>
          </b:Destinatario>
          <b:Numero>0</b:Numero>
          <b:SituacaoCanhoto>RecebidoFisicamente</b:SituacaoCanhoto>
        </b:CanhotoAvulso>
        <b:CanhotoAvulso><b:Numero>2</b:Numero><b:PDF>JVBERi0=</b:PDF></b:CanhotoAvulso>
      </a:Itens>
      <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>
    </a:Objeto>
    <a:Status>true</a:Status>
  </BuscarCanhotosAvulsosResult>
</BuscarCanhotosAvulsosResponse>)" + kEnvelopeEnd;
    // The reply mixes a nil element, a zero, a nested record from another namespace and two items
    // with different fields set, to show that each keeps its own state.
    const Reply reply = ReadReply(types, *itf, Op("BuscarCanhotosAvulsos"), paged);
    const auto& retorno = std::get<std::unique_ptr<soap::Record>>(reply.result);
    ASSERT_NE(retorno, nullptr);
    // Nil is not the same as absent: the element was there, so the field counts as specified
    // although it has no text.
    EXPECT_TRUE(retorno->IsSpecified(u"Mensagem"));
    const Array* itens = retorno->RecordAt(u"Objeto")->ArrayAt(u"Itens");
    ASSERT_EQ(itens->Count(), 2);
    // Checked together with the value, since a 0 alone could also come from a field that never
    // arrived.
    EXPECT_TRUE(itens->RecordAt(0)->IsSpecified(u"Numero"));
    EXPECT_EQ(itens->RecordAt(0)->Int(u"Numero"), 0);
    // Reading gives the member's number along with its name, though the XML carries the name
    // alone. The extra parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(itens->RecordAt(0)->Enum(u"SituacaoCanhoto"), (EnumValue{3, "RecebidoFisicamente"}));
    EXPECT_EQ(itens->RecordAt(0)->RecordAt(u"Destinatario")->String(u"RazaoSocial"), QString::fromUtf8("Mercado Paraná"));
    EXPECT_EQ(itens->RecordAt(1)->String(u"PDF"), "JVBERi0=");
    // The second item has no such element, and nothing may be carried over from the first item,
    // which had one.
    EXPECT_FALSE(itens->RecordAt(1)->IsSpecified(u"SituacaoCanhoto"));

    const QByteArray cancel = kEnvelopeStart + R"(
<SolicitarCancelamentoDoPedidoResponse xmlns="http://tempuri.org/">
  <SolicitarCancelamentoDoPedidoResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService">
    <a:Objeto>AguardandoAprovacao</a:Objeto><a:Status>true</a:Status>
  </SolicitarCancelamentoDoPedidoResult>
</SolicitarCancelamentoDoPedidoResponse>)" + kEnvelopeEnd;
    const Reply c = ReadReply(types, *itf, Op("SolicitarCancelamentoDoPedido"), cancel);
    // Here Objeto is an enumeration member, while in the paged reply above it is a record. The
    // result type of the operation decides which accessor fits.
    EXPECT_EQ(std::get<std::unique_ptr<soap::Record>>(c.result)->Enum(u"Objeto"), (EnumValue{3, "AguardandoAprovacao"}));
    EXPECT_EQ(itf->SoapAction(Op("SolicitarCancelamentoDoPedido")), "http://tempuri.org/INFe/SolicitarCancelamentoDoPedido");
}
