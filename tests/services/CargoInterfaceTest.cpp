// The cargo interface as registered when the module loads: its operations and
// parameter entries against the service's figures, requests compared with
// hand-written envelopes and replies read from hand-written ones.
#include "CargoNamespaces.h"
#include "CargoTypes.h"
#include "ICargas.h"
#include "SoapCodec.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {
struct CargoInterface : ::testing::Test {
    TypeRegistry types;
    InterfaceRegistry interfaces;
    const Interface* itf = nullptr;
    CargoInterface()
    {
        interfaces.Register(cargas::kICargas);
        cargas::RegisterDataModel(types);
        types.Freeze();
        interfaces.Freeze(types);
        itf = interfaces.Find("ICargas");
    }
    const Operation& Op(const char* name) const
    {
        const Operation* op = itf->Find(QString::fromLatin1(name));
        if (!op) throw std::logic_error(name);
        return *op;
    }
    const RecordType& Record(const char* name) const { return *types.Record(QString::fromLatin1(name)); }
};

const char* kCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
}  // namespace

TEST_F(CargoInterface, OperationsAndParameterEntries)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_TRUE(interfaces.Problems().isEmpty()) << interfaces.Problems().join('\n').toStdString();
    EXPECT_TRUE(types.Problems().isEmpty());
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    EXPECT_EQ(itf->encoding, "utf-8");
    ASSERT_EQ(itf->operations.size(), 101u);
    EXPECT_EQ(itf->operations.front().name, "GerarEncaixeRetira");
    EXPECT_EQ(itf->operations.at(49).name, "BloquearCancelamentoCarga");
    EXPECT_EQ(itf->operations.back().name, "AtualizarPrevisaoEntrega");
    int entries = 0;
    for (const Operation& op : itf->operations) {
        for (const Param& p : op.params) entries += p.registered;
        ASSERT_NE(op.result.type, nullptr) << op.name.toStdString();
        EXPECT_EQ(op.result.type->ns, QLatin1String(cargas::kNsRuvWebService));
        EXPECT_EQ(op.result.wireName, op.name + "Result");
        EXPECT_EQ(op.result.flags, Optional | Nillable);
        ++entries;
    }
    EXPECT_EQ(entries, 187);
    // the type entries of the model: 468 contracts, 180 arrays and enumerations, 117 item names
    EXPECT_EQ(types.EntryCount() + types.ItemNameCount(), 765);
    for (const char* none : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                             "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        EXPECT_TRUE(Op(none).params.empty()) << none;
    const Operation& separacao = Op("InformarSeparacaoMercadoria");
    ASSERT_EQ(separacao.params.size(), 3u);
    for (const Param& p : separacao.params) EXPECT_FALSE(p.registered);
    EXPECT_FALSE(Op("CriarFaixaTemperatura").params.at(2).registered);
    EXPECT_TRUE(Op("AtualizarFaixaTemperatura").params.at(2).registered);
    EXPECT_EQ(Op("AtualizarFaixaTemperatura").params.at(3).flags, Nillable);
    // the one registered parameter with a namespace and no flags
    int withNamespaceNoFlags = 0;
    for (const Operation& op : itf->operations)
        for (const Param& p : op.params)
            if (p.registered && !p.ns.isEmpty() && p.flags == 0) {
                ++withNamespaceNoFlags;
                EXPECT_EQ(op.name + "." + p.name, "AverbarCarga.forma");
            }
    EXPECT_EQ(withNamespaceNoFlags, 1);
    EXPECT_EQ(itf->SoapAction(Op("AdicionarCarga")), "http://tempuri.org/ICargas/AdicionarCarga");
    // a Protocolos parameter without a namespace is the six-element one
    EXPECT_EQ(Op("ConfirmarFrete").params.at(0).type, &Record("Protocolos4"));
    EXPECT_EQ(Op("BuscarDocumentacao").params.at(0).type->ns,
              QString::fromLatin1(cargas::kDataContractBase) + "Dominio.ObjetosDeValor.Embarcador.Documentos");
}

TEST_F(CargoInterface, RequestsAsTheServiceReadsThem)
{
    auto protocolo = Record::Create(Record("Protocolos4"));
    protocolo->SetInt(u"protocoloIntegracaoCarga", 5);
    Arguments one;
    one.push_back(std::move(protocolo));
    const Request confirmar = WriteRequest(*itf, Op("ConfirmarFrete"), one);
    EXPECT_EQ(confirmar.soapAction, "http://tempuri.org/ICargas/ConfirmarFrete");
    const QByteArray expected = QByteArray(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
  <ConfirmarFrete xmlns="http://tempuri.org/"><protocolo xmlns:a=")") + kCarga + R"("><a:protocoloIntegracaoCarga>5</a:protocoloIntegracaoCarga></protocolo></ConfirmarFrete>
</s:Body></s:Envelope>)";
    EXPECT_EQ(testsoap::Tree(confirmar.body).toStdString(), testsoap::Tree(expected).toStdString());

    Arguments averbar;
    averbar.push_back(qint32(10));
    averbar.push_back(qint32(0));
    averbar.push_back(QString());
    averbar.push_back(qint32(3));
    averbar.push_back(QString::fromUtf8("OS-ç"));
    averbar.push_back(EnumValue{0, "Provisoria"});
    averbar.push_back(Decimal::Parse(u"1500.00"));
    const Request r = WriteRequest(*itf, Op("AverbarCarga"), averbar);
    const QByteArray expectedAverbar = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
  <AverbarCarga xmlns="http://tempuri.org/">
    <protocoloIntegracaoCarga>10</protocoloIntegracaoCarga>
    <codigoBooking>0</codigoBooking>
    <numeroBooking/>
    <codigoOrdemServico>3</codigoOrdemServico>
    <numeroOrgemServico>OS-ç</numeroOrgemServico>
    <forma>Provisoria</forma>
    <novoValorMercadoria>1500.00</novoValorMercadoria>
  </AverbarCarga>
</s:Body></s:Envelope>)";
    EXPECT_EQ(testsoap::Tree(r.body).toStdString(), testsoap::Tree(expectedAverbar).toStdString());

    auto ids = Array::Create(*types.Array("ArrayOfint"));
    ids->Append(qint32(7));
    ids->Append(qint32(8));
    Arguments agrupar;
    agrupar.push_back(std::move(ids));
    const Request g = WriteRequest(*itf, Op("AgruparCargas"), agrupar);
    const QByteArray expectedAgrupar = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
  <AgruparCargas xmlns="http://tempuri.org/"><ProtocoloCargas xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><b:int>7</b:int><b:int>8</b:int></ProtocoloCargas></AgruparCargas>
</s:Body></s:Envelope>)";
    EXPECT_EQ(testsoap::Tree(g.body).toStdString(), testsoap::Tree(expectedAgrupar).toStdString());

    // a member name the closed enumeration does not hold is refused, not sent
    averbar[5] = EnumValue{0, "Definitivo"};
    EXPECT_THROW(WriteRequest(*itf, Op("AverbarCarga"), averbar), SoapError);

    // an unregistered decimal is a plain required element: left without a value it is refused
    Arguments faixa;
    faixa.push_back(QString("F1"));
    faixa.push_back(QString("Resfriado"));
    faixa.push_back(std::monostate());
    faixa.push_back(Decimal::Parse(u"8"));
    EXPECT_THROW(WriteRequest(*itf, Op("CriarFaixaTemperatura"), faixa), SoapError);
}

TEST_F(CargoInterface, RepliesReadIntoTheirEnvelopes)
{
    const QByteArray paged = QByteArray(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
<BuscarCargasRedespachoPendenteIntegracaoResponse xmlns="http://tempuri.org/">
  <BuscarCargasRedespachoPendenteIntegracaoResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <a:Objeto><a:Itens xmlns:c=")") + kCarga + R"(">
      <c:Protocolos><c:protocoloIntegracaoCarga>11</c:protocoloIntegracaoCarga></c:Protocolos>
      <c:Protocolos><c:protocoloIntegracaoCarga>12</c:protocoloIntegracaoCarga><c:protocoloIntegracaoPedido>3</c:protocoloIntegracaoPedido></c:Protocolos>
    </a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>
    <a:Status>true</a:Status>
  </BuscarCargasRedespachoPendenteIntegracaoResult>
</BuscarCargasRedespachoPendenteIntegracaoResponse></s:Body></s:Envelope>)";
    const Reply reply = ReadReply(types, *itf, Op("BuscarCargasRedespachoPendenteIntegracao"), paged);
    const auto& retorno = std::get<std::unique_ptr<soap::Record>>(reply.result);
    ASSERT_NE(retorno, nullptr);
    const Array* itens = retorno->RecordAt(u"Objeto")->ArrayAt(u"Itens");
    ASSERT_EQ(itens->Count(), 2);
    EXPECT_EQ(itens->RecordAt(1)->Int(u"protocoloIntegracaoCarga"), 12);
    EXPECT_EQ(itens->RecordAt(1)->Int(u"protocoloIntegracaoPedido"), 3);
    EXPECT_FALSE(itens->RecordAt(0)->IsSpecified(u"protocoloIntegracaoPedido"));
    EXPECT_FALSE(retorno->IsSpecified(u"Mensagem"));

    const QByteArray enumReply = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
<SolicitarCancelamentoDaCargaResponse xmlns="http://tempuri.org/">
  <SolicitarCancelamentoDaCargaResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService">
    <a:Objeto>EmCancelamento</a:Objeto><a:Status>true</a:Status>
  </SolicitarCancelamentoDaCargaResult>
</SolicitarCancelamentoDaCargaResponse></s:Body></s:Envelope>)";
    const Reply cancel = ReadReply(types, *itf, Op("SolicitarCancelamentoDaCarga"), enumReply);
    const auto& env = std::get<std::unique_ptr<soap::Record>>(cancel.result);
    EXPECT_EQ(env->Enum(u"Objeto"), (EnumValue{1, "EmCancelamento"}));
    // a name the enumeration does not hold is an error naming the element
    QByteArray unknown = enumReply;
    unknown.replace("EmCancelamento", "Desconhecido");
    try {
        ReadReply(types, *itf, Op("SolicitarCancelamentoDaCarga"), unknown);
        FAIL();
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.Message().contains("'Objeto'")) << e.what();
    }
}
