// The routing and delivery-monitoring service as its unit registers it: the
// three bindings and their types, requests compared with hand-written
// envelopes, replies read from hand-written ones (the schedules' dataset
// schema kept as received), and the HTTP bindings refused.
#include "OtherServiceFixture.h"
#include "WSIntegracaoRavex.h"
#include "XmlCompare.h"

#include <QDomDocument>

using namespace soap;
using testsoap::ErrorText;
using testsoap::kSoapEnd;
using testsoap::kSoapStart;

namespace {
// Every binding and every registered type is expected to carry this namespace, and the SOAP action
// is built from it: the namespace, a slash and the operation's name. The envelopes below spell it
// out by hand instead of using this constant, so a change here has to be made in each of them too.
const char kNs[] = "http://www.ravex.com.br/sivirafull/Service.asmx";

// GoogleTest builds a new fixture for each test, so nothing one test does to these members reaches
// the next. The base receives the three binding descriptors and the registration function, and it
// is constructed before the members, which is why the lookups in the member initialisers can
// already use it.
struct RoutingService : testsoap::OtherServiceFixture {
    RoutingService()
        : OtherServiceFixture({&ravex::kSiviraFullWebServiceSoap, &ravex::kSiviraFullWebServiceHttpGet,
                               &ravex::kSiviraFullWebServiceHttpPost},
                              ravex::RegisterTypes)
    {
    }
    // These are references to interfaces owned elsewhere, looked up by name. They stay after the
    // base in construction order, because Itf needs what the base constructor was given.
    const Interface& soapItf = Itf("SiviraFullWebServiceSoap");
    const Interface& get = Itf("SiviraFullWebServiceHttpGet");
    const Interface& post = Itf("SiviraFullWebServiceHttpPost");

    // Returns a fresh list on each call, so a test can append its own arguments and move records
    // into it. Arguments are matched by position: these two fill Login and Senha, which the first
    // test checks to be parameters 0 and 1 of every operation, and whatever is pushed next becomes
    // parameter 2.
    Arguments Login()
    {
        Arguments a;
        a.push_back(QString("integracao"));
        a.push_back(QString("Segredo-42"));
        return a;
    }
    // Takes only the content of the SOAP body, as the envelope's start and end are added here. The
    // operation is looked up in the SOAP binding, so a reply of the HTTP bindings cannot be read
    // through this helper.
    Reply Read(const char* op, const QByteArray& body) { return ReadReply(types, soapItf, Op(soapItf, op), kSoapStart + body + kSoapEnd); }
};

// Both sides of a comparison go through this, so documents are compared as trees and not byte by
// byte. The std::string result lets a failed EXPECT_EQ print readable text.
std::string Tree(const QByteArray& xml) { return testsoap::Tree(xml).toStdString(); }
// The result is a variant: std::get throws std::bad_variant_access when the reply holds another
// kind, so calling this for an operation that returns an array fails the test at once. The pointer
// is borrowed from the reply, which must be kept in a variable for as long as the pointer is used.
Record* ResultRecord(const Reply& r) { return std::get<std::unique_ptr<Record>>(r.result).get(); }
// Same contract as ResultRecord, for operations whose result element is itself the array.
Array* ResultArray(const Reply& r) { return std::get<std::unique_ptr<Array>>(r.result).get(); }
}  // namespace

TEST_F(RoutingService, BindingsAndTypesAsRegistered)
{
    // Joining the problems and comparing with an empty text makes a failure print every
    // registration problem, not just their number.
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(soapItf.ns, kNs);
    EXPECT_EQ(soapItf.encoding, "utf-8");
    EXPECT_EQ(soapItf.style, Style::DocumentLiteral);
    EXPECT_FALSE(soapItf.registeredOnly);
    // ASSERT rather than EXPECT, because front() and back() below are undefined on an empty list.
    ASSERT_EQ(soapItf.operations.size(), 27u);
    EXPECT_EQ(soapItf.SoapAction(Op(soapItf, "Autenticar")), QString(kNs) + "/Autenticar");
    EXPECT_EQ(soapItf.operations.front().name, "sgrImportarProgramacao");
    EXPECT_EQ(soapItf.operations.back().name, "CancelarViagemPlanejada");
    // An operation without a return value still has a result descriptor, marked with Kind::None.
    EXPECT_EQ(Op(soapItf, "GravarLog").result.kind, Kind::None);
    // The eleven operations in the order expected of both HTTP bindings. The list comparison at
    // the end of the loop body depends on order, so a moved operation fails as well as a missing
    // one.
    const QStringList httpOps = {"sgrCancelaProgramacao", "sgrRetornaReservasCliente", "Autenticar", "GravarLog",
                                 "RetornarViagemDevolucao", "CancelarViagem", "RetornarAnomalias", "RetornarNFsEntregues",
                                 "RetornarStatusVeiculo", "ConsultarPlacaDisponivel", "CancelarViagemPlanejada"};
    for (const Interface* http : {&get, &post}) {
        EXPECT_EQ(http->ns, kNs);
        EXPECT_EQ(http->encoding, "utf-8");
        EXPECT_EQ(http->style, Style::RpcEncoded);
        EXPECT_TRUE(http->soapAction.isEmpty());
        // This flag goes with the refusal checked in the last test: WriteRequest gives an error
        // for both of these bindings, while the SOAP binding has it false.
        EXPECT_TRUE(http->registeredOnly);
        QStringList names;
        for (const Operation& op : http->operations) {
            names << op.name;
            EXPECT_EQ(http->SoapAction(op), "");
            // Over HTTP every parameter is text, even where the SOAP binding takes a number:
            // sgrCancelaProgramacao is sent a qint32 for IdUnidade in the request test.
            for (const Param& p : op.params) EXPECT_EQ(p.kind, Kind::String) << op.name.toStdString() << "." << p.name.toStdString();
        }
        EXPECT_EQ(names, httpOps);
    }
    // every operation of every binding: the login and the password first, nothing registered of its own
    for (const Interface* itf : {&soapItf, &get, &post})
        for (const Operation& op : itf->operations) {
            // Stops the test before params[0] and params[1] are read from a list that is too
            // short. The operation's name is streamed in, since the loop would not otherwise tell
            // which one failed.
            ASSERT_GE(op.params.size(), 2u) << op.name.toStdString();
            EXPECT_EQ(op.params[0].name, "Login");
            EXPECT_EQ(op.params[1].name, "Senha");
            for (const Param& p : op.params) EXPECT_FALSE(p.registered);
        }
    // the SOAP binding answers with the numbered contracts and first arrays, the HTTP ones with the others
    EXPECT_EQ(Op(soapItf, "Autenticar").result.type->name, "WSIntegracaoRavex.Retorno2");
    EXPECT_EQ(Op(get, "Autenticar").result.type->name, "WSIntegracaoRavex.Retorno");
    EXPECT_EQ(Op(soapItf, "RetornarAnomalias").result.type->name, "WSIntegracaoRavex.ArrayOfAnomalia");
    EXPECT_EQ(Op(post, "RetornarAnomalias").result.type->name, "WSIntegracaoRavex.ArrayOfAnomalia2");
    EXPECT_EQ(Op(soapItf, "ConsultaIndicadores").params.size(), 7u);
    // The index counts the login and password too, so 5 is the fourth parameter of the operation's
    // own.
    EXPECT_EQ(Op(soapItf, "ConsultaIndicadores").params[5].kind, Kind::DateTime);

    // 35 contracts and 16 arrays, registered in the unit's order; 6 item names
    EXPECT_EQ(types.EntryCount(), 35 + 16);
    EXPECT_EQ(types.ItemNameCount(), 6);
    QStringList order;
    // Cuts the unit's prefix by length, 18 characters, so "WSIntegracaoRavex.Viagem" becomes
    // "Viagem". The prefix itself is not compared, but a name without it would be cut in the wrong
    // place and fail the comparison below.
    for (const auto& t : types.Types()) order << t->name.mid(QString("WSIntegracaoRavex.").size());
    // The order is part of the contract, not only the set of names: Retorno2 stands before Retorno
    // and ReturnDataset before ReturnDataset2, and the lookups by XML name further down get
    // whichever comes first. Reordering the registration would change the type they return.
    EXPECT_EQ(order.join(' ').toStdString(),
              "sgrRetornaReservasClienteResult2 ReturnDataset ReturnDataset2 ArrayOfEntrega ArrayOfTable1 "
              "sgrRetornaReservasCliente sgrRetornaReservasClienteResult ArrayOfDestinatarioProgramacao "
              "sgrAdicionarProgramacaoResult Retorno2 Retorno Table1 sgrCancelaProgramacaoResult2 sgrCancelaProgramacaoResult "
              "sgrEditarProgramacaoResult programacao DestinatarioProgramacao Viagem ArrayOfAnomalia ArrayOfAnomalia2 "
              "ArrayOfItemAnomalia Anomalia CoordenadaRoteiro Indicadores ArrayOfCoordenadaRoteiro RoteiroViagem "
              "ArrayOfEntregaPlanejada ViagemPlanejada EntregaPlanejada StatusVeiculo2 StatusVeiculo ItemAnomalia "
              "ArrayOfNotaEntregue ArrayOfNotaEntregue2 NotaEntregue ArrayOfIndicadores Pessoa Motorista Item ArrayOfNotaFiscal "
              "Entrega ArrayOfItem NotaFiscal ArrayOfItemDevolucao RetornoDevolucao ItemDevolucao ArrayOfRetornoDevolucao "
              "ArrayOfRetornoDevolucao2 Cliente Transportadora Produto");
    for (const auto& t : types.Types()) EXPECT_EQ(t->ns, kNs) << t->name.toStdString();
    // one XML name, the first registered: the numbered contract; the element contract derives from it
    EXPECT_EQ(types.Find(kNs, "Retorno")->name, "WSIntegracaoRavex.Retorno2");
    EXPECT_TRUE(types.Record("WSIntegracaoRavex.Retorno")->DerivesFrom(*types.Record("WSIntegracaoRavex.Retorno2")));
    // Here the contract without a number was registered first, so the same lookup rule gives that
    // one. The number in a name decides nothing; the position does.
    EXPECT_EQ(types.Find(kNs, "ReturnDataset")->name, "WSIntegracaoRavex.ReturnDataset");
    const RecordType& viagem = *types.Record("WSIntegracaoRavex.Viagem");
    const RecordType& notaFiscal = *types.Record("WSIntegracaoRavex.NotaFiscal");
    EXPECT_EQ(viagem.fields.size(), 32u);
    EXPECT_EQ(notaFiscal.fields.size(), 37u);
    EXPECT_EQ(types.Record("WSIntegracaoRavex.Table1")->fields.at(16).name, "NRCONTROLEPROGRAMACAO6");
    // The name of the row elements is kept on the field: the reservations reply read further down
    // has Table1 elements inside Table.
    EXPECT_EQ(types.Record("WSIntegracaoRavex.sgrRetornaReservasCliente")->Field(u"Table")->itemName, "Table1");
    // The trip test relies on the range of these two kinds, writing 255 as the Sequencia of an
    // Item and -2 as that of an Entrega.
    EXPECT_EQ(types.Record("WSIntegracaoRavex.Item")->fields.front().kind, Kind::UnsignedByte);
    EXPECT_EQ(types.Record("WSIntegracaoRavex.Entrega")->fields.front().kind, Kind::Short);
}

TEST_F(RoutingService, RequestsAsTheServiceReadsThem)
{
    const Request autenticar = WriteRequest(soapItf, Op(soapItf, "Autenticar"), Login());
    EXPECT_EQ(autenticar.soapAction, "http://www.ravex.com.br/sivirafull/Service.asmx/Autenticar");
    EXPECT_EQ(autenticar.contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(Tree(autenticar.body), Tree(kSoapStart + R"(
  <Autenticar xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
    <Login>integracao</Login><Senha>Segredo-42</Senha>
  </Autenticar>)" + kSoapEnd));

    // a route: two points, the order element as the service spells it
    auto roteiro = New("WSIntegracaoRavex.RoteiroViagem");
    roteiro->SetString(u"Placa", "ABC1D23");
    auto coordenadas = NewArray("WSIntegracaoRavex.ArrayOfCoordenadaRoteiro");
    for (int i = 1; i <= 2; ++i) {
        auto ponto = New("WSIntegracaoRavex.CoordenadaRoteiro");
        // Decimals are given as text and expected back digit for digit: "-25.4400" must keep its
        // trailing zeros, which a trip through a floating-point number would lose.
        ponto->SetDecimal(u"Latitude", i == 1 ? u"-25.4284" : u"-25.4400");
        ponto->SetDecimal(u"Longitude", i == 1 ? u"-49.2733" : u"-49.2800");
        ponto->SetInt(u"Orderm", i);
        // The array takes over the record and ponto is empty afterwards, so all its fields have to
        // be set before this line.
        coordenadas->Append(std::move(ponto));
    }
    roteiro->SetArray(u"Coordenadas", std::move(coordenadas));
    Arguments args = Login();
    // Parameter 2 of the operation. In the envelope it appears as Roteiro, the parameter's name,
    // and not as RoteiroViagem, the type's name; the points inside the array do carry their type's
    // name.
    args.push_back(std::move(roteiro));
    const Request rota = WriteRequest(soapItf, Op(soapItf, "ImportarRoteiroViagem"), args);
    EXPECT_EQ(Tree(rota.body), Tree(kSoapStart + R"(
  <ImportarRoteiroViagem xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
    <Login>integracao</Login><Senha>Segredo-42</Senha>
    <Roteiro>
      <Placa>ABC1D23</Placa>
      <Coordenadas>
        <CoordenadaRoteiro><Latitude>-25.4284</Latitude><Longitude>-49.2733</Longitude><Orderm>1</Orderm></CoordenadaRoteiro>
        <CoordenadaRoteiro><Latitude>-25.4400</Latitude><Longitude>-49.2800</Longitude><Orderm>2</Orderm></CoordenadaRoteiro>
      </Coordenadas>
    </Roteiro>
  </ImportarRoteiroViagem>)" + kSoapEnd));

    // scalar parameters of the cancellation, in order
    Arguments cancela = Login();
    cancela.push_back(QString("12345678000190"));
    // The C++ type of the argument matters here: IdUnidade goes as an integer, while its
    // neighbours go as text.
    cancela.push_back(qint32(7));
    cancela.push_back(QString("P-1"));
    // Text and not a number, so the leading zero survives: the envelope must show 03.
    cancela.push_back(QString("03"));
    // The accented letter makes the comparison cover the encoding of the body as well, which the
    // content type announces as utf-8.
    cancela.push_back(QString::fromUtf8("Carga não liberada"));
    // A null string as a parameter still writes its element, empty, as dsEmail shows. Members of a
    // record behave differently: an optional one never assigned is left out.
    cancela.push_back(QString());
    const Request c = WriteRequest(soapItf, Op(soapItf, "sgrCancelaProgramacao"), cancela);
    EXPECT_EQ(Tree(c.body), Tree(kSoapStart + QString::fromUtf8(R"(
  <sgrCancelaProgramacao xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
    <Login>integracao</Login><Senha>Segredo-42</Senha><CNPJUnidade>12345678000190</CNPJUnidade><IdUnidade>7</IdUnidade>
    <cdProgramacao>P-1</cdProgramacao><cdMotivoCancelaProg>03</cdMotivoCancelaProg>
    <dsDetalhamentoCancela>Carga não liberada</dsDetalhamentoCancela><dsEmail/>
  </sgrCancelaProgramacao>)").toUtf8() + kSoapEnd));
}

// The trip is built from the inside out, item, invoice, delivery, trip, because each record is
// moved into its array and each array into its parent, after which the local variable is empty.
TEST_F(RoutingService, TripWithOptionalMembersNeverAssignedWritesTheRest)
{
    auto item = New("WSIntegracaoRavex.Item");
    // The largest value an unsigned byte holds, so a field handled as a signed byte would not give
    // 255 in the envelope.
    item->SetInt(u"Sequencia", 255);
    for (const char16_t* f : {u"Quantidade", u"ValorUnitario", u"PesoUnitario", u"PesoTotalBruto", u"PesoTotalLiquido",
                              u"PesoLiquidoUnitario", u"CubagemUnitaria"})
        item->SetDecimal(f, u"1.5");
    auto itens = NewArray("WSIntegracaoRavex.ArrayOfItem");
    itens->Append(std::move(item));
    auto nota = New("WSIntegracaoRavex.NotaFiscal");
    nota->SetInt(u"Sequencia", 1);
    nota->SetString(u"Numero", "123");
    // No offset here, while the delivery and the trip carry -03:00. Both forms are expected in the
    // envelope exactly as assigned, so the writer must neither add an offset nor convert to
    // another zone.
    nota->SetDateTime(u"EstimativaInicio", u"2026-12-17T08:00:00");
    nota->SetDateTime(u"EstimativaFim", u"2026-12-17T09:00:00");
    nota->SetArray(u"Itens", std::move(itens));
    auto notas = NewArray("WSIntegracaoRavex.ArrayOfNotaFiscal");
    notas->Append(std::move(nota));
    auto entrega = New("WSIntegracaoRavex.Entrega");
    // A negative number shows that this field is signed, unlike the Sequencia of the item.
    entrega->SetInt(u"Sequencia", -2);
    entrega->SetDateTime(u"EstimativaInicio", u"2026-12-17T08:00:00-03:00");
    entrega->SetDateTime(u"EstimativaFim", u"2026-12-17T10:00:00-03:00");
    entrega->SetArray(u"NotasFiscais", std::move(notas));
    auto entregas = NewArray("WSIntegracaoRavex.ArrayOfEntrega");
    entregas->Append(std::move(entrega));
    auto viagem = New("WSIntegracaoRavex.Viagem");
    viagem->SetDateTime(u"EstimativaInicio", u"2026-12-17T07:00:00-03:00");
    viagem->SetDateTime(u"EstimativaFim", u"2026-12-17T18:00:00-03:00");
    viagem->SetArray(u"Entregas", std::move(entregas));
    Arguments args = Login();
    args.push_back(std::move(viagem));
    const Request r = WriteRequest(soapItf, Op(soapItf, "ImportarViagem"), args);
    // Members never assigned end in one of three ways: plain numbers and flags go out as 0 or
    // false (IdCliente, PossuiOrdemEspecial), nullable ones as i:nil (Peso, InicioCarregamento),
    // and the remaining optional ones are left out. Of the 32 fields of Viagem counted in the
    // first test, 19 appear here and 13 do not; of the 37 of NotaFiscal, 14 appear.
    EXPECT_EQ(Tree(r.body), Tree(kSoapStart + R"(
  <ImportarViagem xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
    <Login>integracao</Login><Senha>Segredo-42</Senha>
    <Viagem>
      <EstimativaInicio>2026-12-17T07:00:00-03:00</EstimativaInicio><EstimativaFim>2026-12-17T18:00:00-03:00</EstimativaFim>
      <IdCliente>0</IdCliente><IdEmbarcador>0</IdEmbarcador><IdUnidade>0</IdUnidade><IdCooperativa>0</IdCooperativa>
      <IdTransportadora>0</IdTransportadora><TemperaturaMinima>0</TemperaturaMinima><TemperaturaMaxima>0</TemperaturaMaxima>
      <Peso i:nil="true"/><Valor i:nil="true"/><Cubagem i:nil="true"/><ViagemPrioritaria>0</ViagemPrioritaria>
      <Entregas>
        <Entrega>
          <Sequencia>-2</Sequencia><Latitude i:nil="true"/><Longitude i:nil="true"/>
          <EstimativaInicio>2026-12-17T08:00:00-03:00</EstimativaInicio><EstimativaFim>2026-12-17T10:00:00-03:00</EstimativaFim>
          <Peso i:nil="true"/><Cubagem i:nil="true"/><Valor i:nil="true"/>
          <NotasFiscais>
            <NotaFiscal>
              <Sequencia>1</Sequencia><Numero>123</Numero><Serie>0</Serie>
              <EstimativaInicio>2026-12-17T08:00:00</EstimativaInicio><EstimativaFim>2026-12-17T09:00:00</EstimativaFim>
              <Peso i:nil="true"/><PesoLiquido i:nil="true"/><Cubagem i:nil="true"/><Valor i:nil="true"/>
              <Itens>
                <Item>
                  <Sequencia>255</Sequencia><Quantidade>1.5</Quantidade><ValorUnitario>1.5</ValorUnitario>
                  <PesoUnitario>1.5</PesoUnitario><PesoTotalBruto>1.5</PesoTotalBruto><PesoTotalLiquido>1.5</PesoTotalLiquido>
                  <PesoLiquidoUnitario>1.5</PesoLiquidoUnitario><CubagemUnitaria>1.5</CubagemUnitaria>
                  <ValidoAte i:nil="true"/><FabricadoEm i:nil="true"/><DiasValidade>0</DiasValidade>
                </Item>
              </Itens>
              <DivisaoEmpresarial>0</DivisaoEmpresarial><QtdCaixas>0</QtdCaixas><OrdemEspecial>false</OrdemEspecial>
              <NumeroPedido>0</NumeroPedido>
            </NotaFiscal>
          </NotasFiscais>
          <QtdCaixas>0</QtdCaixas><TempoEntrega>0</TempoEntrega>
        </Entrega>
      </Entregas>
      <QtdCaixas>0</QtdCaixas><PossuiOrdemEspecial>false</PossuiOrdemEspecial>
      <InicioCarregamento i:nil="true"/><FimCarregamento i:nil="true"/><InicioPreFrio i:nil="true"/>
    </Viagem>
  </ImportarViagem>)" + kSoapEnd));

    // a required date-time is never invented: left out, the request is refused by its name, not the password's value
    auto semData = New("WSIntegracaoRavex.Viagem");
    // Only the start of the estimate is set. EstimativaFim is neither nullable nor optional, so
    // unlike the numbers above it gets no default.
    semData->SetDateTime(u"EstimativaInicio", u"2026-12-17T07:00:00");
    Arguments incompleta = Login();
    incompleta.push_back(std::move(semData));
    const QString error = ErrorText([&] { WriteRequest(soapItf, Op(soapItf, "ImportarViagem"), incompleta); });
    EXPECT_TRUE(error.contains("'EstimativaFim'")) << error.toStdString();
    // The argument list holds the password next to the faulty record, so the message may name the
    // member at fault but must not quote the arguments.
    EXPECT_FALSE(error.contains("Segredo-42")) << error.toStdString();
}

TEST_F(RoutingService, ReturnsWrittenAndReadWithTheirFlags)
{
    // never-assigned optional elements stay out; an empty text assigned goes out empty
    auto retorno = New("WSIntegracaoRavex.Retorno2");
    retorno->SetInt(u"Id", 5);
    // The element's name comes from the caller, not from the type: a Retorno2 record is written as
    // Retorno.
    EXPECT_EQ(Tree(WriteLiteralElement(*retorno, kNs, "Retorno")),
              Tree(R"(<Retorno xmlns="http://www.ravex.com.br/sivirafull/Service.asmx"><Id>5</Id></Retorno>)"));
    // Assigning even an empty text marks the member as specified, and that mark, not the content,
    // decides whether the element is written. Compare the output before and after this line.
    retorno->SetString(u"Mensagem", "");
    EXPECT_EQ(Tree(WriteLiteralElement(*retorno, kNs, "Retorno")),
              Tree(R"(<Retorno xmlns="http://www.ravex.com.br/sivirafull/Service.asmx"><Id>5</Id><Mensagem/></Retorno>)"));

    const Reply reply = Read("Autenticar", R"(
<AutenticarResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
  <AutenticarResult><Id>1</Id><Mensagem>Autenticado</Mensagem></AutenticarResult>
</AutenticarResponse>)");
    const Record* r = ResultRecord(reply);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Int(u"Id"), 1);
    EXPECT_EQ(r->String(u"Mensagem"), "Autenticado");
    // Reading sets the same marks as assigning: an element present in the reply is specified, one
    // that is missing is not. That lets a caller tell a missing Identificador from an empty one.
    EXPECT_TRUE(r->IsSpecified(u"Mensagem"));
    EXPECT_FALSE(r->IsSpecified(u"Identificador"));

    // two delivered invoices
    const Reply entregues = Read("RetornarNFsEntregues", R"(
<RetornarNFsEntreguesResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
  <RetornarNFsEntreguesResult>
    <NotaEntregue>
      <IdViagem>10</IdViagem><Placa>ABC1D23</Placa><NotaFiscal>123</NotaFiscal><Serie>1</Serie>
      <InicioEntrega>2026-12-16T09:10:00</InicioEntrega><ConclusaoEntrega>2026-12-16T09:40:00</ConclusaoEntrega>
      <EntregaManual>false</EntregaManual><IdOperador>3</IdOperador>
    </NotaEntregue>
    <NotaEntregue>
      <IdViagem>10</IdViagem><NotaFiscal>124</NotaFiscal><Serie>1</Serie>
      <InicioEntrega>2026-12-16T10:00:00</InicioEntrega><ConclusaoEntrega>2026-12-16T10:05:00</ConclusaoEntrega>
      <EntregaManual>true</EntregaManual><IdOperador>3</IdOperador><Operador>José</Operador>
    </NotaEntregue>
  </RetornarNFsEntreguesResult>
</RetornarNFsEntreguesResponse>)");
    const Array* notas = ResultArray(entregues);
    ASSERT_EQ(notas->Count(), 2);
    EXPECT_EQ(notas->RecordAt(0)->String(u"NotaFiscal"), "123");
    EXPECT_FALSE(notas->RecordAt(0)->Bool(u"EntregaManual"));
    // The text is returned as it was received, with no zone or format applied.
    EXPECT_EQ(notas->RecordAt(1)->DateTimeText(u"ConclusaoEntrega"), "2026-12-16T10:05:00");
    EXPECT_TRUE(notas->RecordAt(1)->Bool(u"EntregaManual"));
    EXPECT_EQ(notas->RecordAt(1)->String(u"Operador"), QString::fromUtf8("José"));
    // The first invoice has a Placa and the second has none, so this also shows that no value
    // carries over from one record of the array to the next.
    EXPECT_FALSE(notas->RecordAt(1)->IsSpecified(u"Placa"));

    // the reservations: two rows of the table, the returned goods with their items
    const Reply reservas = Read("sgrRetornaReservasCliente", R"(
<sgrRetornaReservasClienteResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
  <sgrRetornaReservasClienteResult><sgrRetornaReservasCliente><Table>
    <Table1><CDPROGRAMACAO>P-1</CDPROGRAMACAO><NRCONTROLEPROGRAMACAO6>C6</NRCONTROLEPROGRAMACAO6>
      <DTINCL>2026-12-01T00:00:00</DTINCL><DTPREVORIG>2026-12-02T00:00:00</DTPREVORIG>
      <DTPREVCHEGADA>2026-12-03T00:00:00</DTPREVCHEGADA><DTULTPOS>2026-12-02T12:00:00</DTULTPOS></Table1>
    <Table1><CDPROGRAMACAO>P-2</CDPROGRAMACAO>
      <DTINCL>2026-12-01T00:00:00</DTINCL><DTPREVORIG>2026-12-02T00:00:00</DTPREVORIG>
      <DTPREVCHEGADA>2026-12-03T00:00:00</DTPREVCHEGADA><DTULTPOS>2026-12-02T12:00:00</DTULTPOS></Table1>
  </Table></sgrRetornaReservasCliente></sgrRetornaReservasClienteResult>
</sgrRetornaReservasClienteResponse>)");
    // The result is a record here, not an array: the rows lie two levels further down, in the
    // Table member of the inner sgrRetornaReservasCliente record.
    const Array* linhas = ResultRecord(reservas)->RecordAt(u"sgrRetornaReservasCliente")->ArrayAt(u"Table");
    ASSERT_EQ(linhas->Count(), 2);
    EXPECT_EQ(linhas->RecordAt(0)->String(u"NRCONTROLEPROGRAMACAO6"), "C6");
    EXPECT_EQ(linhas->RecordAt(1)->String(u"CDPROGRAMACAO"), "P-2");

    const Reply devolucao = Read("RetornarViagemDevolucao", R"(
<RetornarViagemDevolucaoResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
  <RetornarViagemDevolucaoResult><RetornoDevolucao>
    <TipoRetorno>2</TipoRetorno><IdViagem>10</IdViagem>
    <ItensDevolvidos><ItemDevolucao><Codigo>X</Codigo><QtdeDevolvida>2</QtdeDevolvida><ValorDevolvido xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/>
      <PesoBrutoDevolvido>1.2</PesoBrutoDevolvido><PesoLiquidoDevolvido>1</PesoLiquidoDevolvido><CubagemDevolida>0.01</CubagemDevolida>
    </ItemDevolucao></ItensDevolvidos>
  </RetornoDevolucao></RetornarViagemDevolucaoResult>
</RetornarViagemDevolucaoResponse>)");
    // In this operation the result element is itself the array, so the path starts with
    // ResultArray, then goes to the first return and the first of its items.
    const Record* item = ResultArray(devolucao)->RecordAt(0)->ArrayAt(u"ItensDevolvidos")->RecordAt(0);
    EXPECT_EQ(item->DecimalText(u"CubagemDevolida"), "0.01");
    // A nil decimal reads as an empty text and not as "0", so a missing value stays apart from a
    // real zero.
    EXPECT_EQ(item->DecimalText(u"ValorDevolvido"), "");
}

TEST_F(RoutingService, ScheduleDatasetSchemaKeptAsReceived)
{
    // The prefix is used in an attribute's value, type="xs:string", as well as in element names.
    // An XML parser resolves prefixes in names only, so renaming xs or dropping its declaration
    // would leave that value pointing at nothing, although the elements would still look right.
    const QByteArray schema = R"(<xs:schema xmlns="" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:msdata="urn:schemas-microsoft-com:xml-msdata" id="NewDataSet">
      <xs:element name="NewDataSet" msdata:IsDataSet="true">
        <xs:complexType><xs:choice minOccurs="0" maxOccurs="unbounded">
          <xs:element name="Table"><xs:complexType><xs:sequence>
            <xs:element name="CDPROGRAMACAO" type="xs:string" minOccurs="0"/>
          </xs:sequence></xs:complexType></xs:element>
        </xs:choice></xs:complexType>
      </xs:element>
    </xs:schema>)";
    const Reply reply = Read("sgrAdicionarProgramacao", R"(
<sgrAdicionarProgramacaoResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
  <sgrAdicionarProgramacaoResult>
    <ReturnID>0</ReturnID><ReturnDescription>Programação incluída</ReturnDescription>
    <ReturnDataset>)" + schema + R"(</ReturnDataset>
  </sgrAdicionarProgramacaoResult>
</sgrAdicionarProgramacaoResponse>)");
    const Record* dataset = ResultRecord(reply)->RecordAt(u"ReturnDataset");
    ASSERT_NE(dataset, nullptr);
    // The member is a string whose content is markup: the whole schema element, its own tags
    // included.
    const QString kept = dataset->String(u"schema");
    // the same tree, and its prefixes as received: a type named "xs:string" still means the schema's string
    EXPECT_EQ(testsoap::Tree(kept.toUtf8()).toStdString(), Tree(schema));
    EXPECT_TRUE(kept.contains(R"(type="xs:string")")) << kept.toStdString();
    QDomDocument doc;
    // The second argument turns on namespace processing. The text has been lifted out of its
    // envelope, so it must parse alone, with every prefix it uses declared inside it.
    ASSERT_TRUE(doc.setContent(kept, true));
    EXPECT_TRUE(kept.contains(R"(xmlns:xs="http://www.w3.org/2001/XMLSchema")")) << kept.toStdString();
    EXPECT_EQ(doc.documentElement().namespaceURI(), "http://www.w3.org/2001/XMLSchema");

    // a dataset written back carries the schema as held
    auto result = New("WSIntegracaoRavex.sgrEditarProgramacaoResult");
    // The member ReturnDataset of this result is given the numbered contract, while the reply
    // above was read into a member of the same name on another result type.
    auto copy = New("WSIntegracaoRavex.ReturnDataset2");
    copy->SetString(u"schema", kept);
    result->SetRecord(u"ReturnDataset", std::move(copy));
    const QByteArray written = WriteLiteralElement(*result, kNs, "sgrEditarProgramacaoResult");
    // The schema is expected as child elements, not as escaped text, although it was assigned as a
    // string. ReturnID was never assigned and is written as 0.
    EXPECT_EQ(Tree(written), Tree(R"(<sgrEditarProgramacaoResult xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
      <ReturnID>0</ReturnID><ReturnDataset>)" + schema + "</ReturnDataset></sgrEditarProgramacaoResult>"));
    // Text that is not well-formed is refused when it is assigned, so it cannot wait in the record
    // and spoil an envelope written later.
    EXPECT_THROW(New("WSIntegracaoRavex.ReturnDataset")->SetString(u"schema", "<xs:schema"), SoapError);

    // the rows of a dataset are no element of the type: refused, not dropped
    const QString rows = ErrorText([&] {
        Read("sgrAdicionarProgramacao", R"(
<sgrAdicionarProgramacaoResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
  <sgrAdicionarProgramacaoResult><ReturnID>0</ReturnID><ReturnDataset>)" + schema + R"(
    <diffgr:diffgram xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1"><NewDataSet/></diffgr:diffgram>
  </ReturnDataset></sgrAdicionarProgramacaoResult>
</sgrAdicionarProgramacaoResponse>)");
    });
    // The message gives the element's local name, without the diffgr prefix the reply used.
    EXPECT_TRUE(rows.contains("'diffgram'")) << rows.toStdString();
}

TEST_F(RoutingService, HttpBindingsRegisteredOnly)
{
    for (const Interface* http : {&get, &post}) {
        // Rebuilt for each binding, so the GET and the POST run start from the same arguments.
        Arguments args = Login();
        args.push_back(QString("ABC1D23"));
        const QString error = ErrorText([&] { WriteRequest(*http, Op(*http, "RetornarStatusVeiculo"), args); });
        EXPECT_TRUE(error.contains("registered only")) << error.toStdString();
        // The message names binding and operation joined by a dot, which tells the GET refusal
        // from the POST one.
        EXPECT_TRUE(error.contains(http->name + ".RetornarStatusVeiculo")) << error.toStdString();
        // The same rule as for the incomplete trip: the refusal must not repeat the password it
        // was handed.
        EXPECT_FALSE(error.contains("Segredo-42"));
    }
}
