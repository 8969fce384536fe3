// The risk-management interface as its unit registers it: figures of the
// registration, requests compared with hand-written envelopes and replies
// read from hand-written ones.
#include "ApisulLogTables.h"
#include "FiscalInterfaceFixture.h"
#include "ISMP.h"
#include "SoapCodec.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;
using testsoap::kEnvelopeEnd;
using testsoap::kEnvelopeStart;

namespace {
// Adds factories for records and arrays, and shortcuts that write a request or read a reply with
// the registered interface and types.
struct RiskManagement : testsoap::FiscalInterfaceFixture {
    RiskManagement() : FiscalInterfaceFixture(apisul::kISMP, apisul::RegisterTypes, "ISMP") {}

    // Takes the registered name with its trailing "2"; a name that is not registered ends the test
    // with that name as the message.
    std::unique_ptr<soap::Record> New(const char* numbered) const
    {
        const RecordType* t = types.Record(QString::fromLatin1(numbered));
        if (!t) throw std::logic_error(numbered);
        return soap::Record::Create(*t);
    }
    std::unique_ptr<Array> NewArray(const char* name) const { return Array::Create(*types.Array(QString::fromLatin1(name))); }
    // Arguments can hold records and arrays through unique_ptr and so cannot be copied; the caller
    // hands them over with std::move and should not use them afterwards.
    QByteArray Body(const char* op, Arguments&& args) const { return WriteRequest(*itf, Op(op), args).body; }
    // Adds the envelope around the body, so the tests pass only the response element.
    Reply Read(const char* op, const QByteArray& body) const { return ReadReply(types, *itf, Op(op), kEnvelopeStart + body + kEnvelopeEnd); }
};

// Returns a reference into the reply, so the reply must be kept in a variable for as long as the
// record is used. It throws both when the result is of another kind and when the record pointer is
// null.
soap::Record& Result(const Reply& reply)
{
    auto* r = std::get_if<std::unique_ptr<soap::Record>>(&reply.result);
    if (!r || !*r) throw std::logic_error("no result");
    return **r;
}

// The namespaces as the hand-written envelopes declare them.
#define NS_MODELO "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo"
// These are macros because adjacent string literals are joined at compile time: a raw string is
// closed, the namespace inserted and the next raw string opened. A constant could not be placed
// between literals this way.
#define NS_PRESMP "http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"
#define NS_CHAMADA "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada"
#define NS_RETORNO "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno"
// Differs from NS_RETORNO by the missing "Integracao" part. Elements inherited from the common
// result base are in this namespace, the ones a result adds itself in the other.
#define NS_RETORNO_BASE "http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno"
}  // namespace

TEST_F(RiskManagement, RegistrationFigures)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf->ns, "http://tempuri.org/");
    EXPECT_EQ(itf->encoding, "utf-8");
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    // The loop below takes the first parameter of every operation with front(), which requires
    // that none of them has an empty parameter list.
    ASSERT_EQ(itf->operations.size(), 12u);
    EXPECT_EQ(itf->SoapAction(Op("InsereSMP")), "http://tempuri.org/ISMP/InsereSMP");
    // 12 method entries and 23 parameter entries: every contract or array parameter and every result
    int parameterEntries = 0;
    for (const Operation& op : itf->operations) {
        EXPECT_EQ(op.params.front().name, "token") << op.name.toStdString();
        EXPECT_EQ(op.params.front().kind, Kind::Int);
        // The token is a plain integer without a registered entry, so it adds nothing to the count
        // kept in this loop.
        EXPECT_FALSE(op.params.front().registered);
        EXPECT_EQ(op.responseName, op.name + "Result");
        EXPECT_EQ(op.result.flags, Optional | Nillable);
        // The next line reads the type's namespace through this pointer, so a null one has to end
        // the test here.
        ASSERT_NE(op.result.type, nullptr);
        EXPECT_EQ(op.result.ns, op.result.type->ns) << op.name.toStdString();
        for (const Param& p : op.params) {
            // The flag adds 0 or 1. With a registered result in each of the 12 operations, 11 of
            // the 23 entries are left for parameters.
            parameterEntries += p.registered;
            if (p.registered) {
                EXPECT_EQ(p.flags, Nillable);
                // The kind is checked before the cast, so ArrayType's own ns is read only from
                // objects that are arrays; for other types the ns of the type itself is compared.
                EXPECT_EQ(p.ns, p.type->kind == Kind::Array ? static_cast<const ArrayType*>(p.type)->ns : p.type->ns);
            }
        }
        parameterEntries += op.result.registered;
    }
    EXPECT_EQ(parameterEntries, 23);
    EXPECT_EQ(Op("InserePreSMP").result.ns, "http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno");
    EXPECT_EQ(Op("BuscaListaSMP").params.size(), 1u);
    // 19 arrays, 44 types each as numbered and element contract, 29 item names
    EXPECT_EQ(types.EntryCount(), 19 + 88);
    EXPECT_EQ(types.ItemNameCount(), 29);
    for (const auto& t : types.Types()) {
        // The cast skips the arrays and the suffix test skips the numbered records, which leaves
        // the element contracts. Each must have its numbered twin as base: RetornoInserePontoSMP,
        // for instance, needs RetornoInserePontoSMP2. The check relies on no element contract
        // having a name that itself ends in "2".
        if (auto* r = dynamic_cast<const RecordType*>(t.get()); r && !r->name.endsWith('2')) {
            EXPECT_EQ(r->base, types.Record(r->name + "2")) << r->name.toStdString();
        }
    }
}

TEST_F(RiskManagement, ElementsInheritedAndOrderedPerContract)
{
    // the request base adds nothing; the reprogrammed point carries its base's 23 elements, then its own
    EXPECT_EQ(types.Record("CancelaSMPModeloIntegracao2")->fields.size(), 2u);
    EXPECT_EQ(types.Record("MotoristaModeloIntegracao2")->fields.size(), 9u);
    const RecordType& reprogramado = *types.Record("SMPPontoReprogramacaoModeloIntegracao2");
    // 23 inherited elements and one of its own make 24. The front and back checks below then show
    // that the inherited ones come first, which is the order in which they are written.
    ASSERT_EQ(reprogramado.fields.size(), 24u);
    EXPECT_EQ(reprogramado.fields.front().name, "Apelido");
    EXPECT_EQ(reprogramado.fields.back().name, "StatusPonto");
    // a result keeps its inherited elements in the base's namespace
    const RecordType& inserido = *types.Record("RetornoInserePontoSMP2");
    QStringList names;
    for (const FieldInfo& f : inserido.fields) {
        names << f.name;
        EXPECT_EQ(f.ns, NS_RETORNO_BASE);
    }
    EXPECT_EQ(names.join(' ').toStdString(), "MensagensErro TransacaoOk MensagensAviso MensagensSucesso");
    // SMP is an element the result adds itself, so it is in the result namespace and not in that
    // of the inherited elements checked above.
    EXPECT_EQ(types.Record("RetornoBuscaSMP2")->Field(u"SMP")->ns, NS_RETORNO);
    // one element name, a different item name per contract
    EXPECT_EQ(types.Record("SMPModeloIntegracao2")->Field(u"Pontos")->itemName, "SMPPontoModeloIntegracao");
    // The field is called Pontos in all three contracts, so the item name has to be looked up
    // through the record type; the field name alone does not determine it.
    EXPECT_EQ(types.Record("ReprogramaSMPModeloIntegracao2")->Field(u"Pontos")->itemName, "SMPPontoReprogramacaoModeloIntegracao");
    EXPECT_EQ(types.Record("PreSMPModeloIntegracao2")->Field(u"Pontos")->itemName, "PreSMPPontoModeloIntegracao");
    // the loading update uses the SMP model's points and vehicles, the pre-SMP point the SMP model's coordinates
    EXPECT_EQ(types.Record("PreSMPCarregamentoModeloIntegracao2")->Field(u"Veiculos")->type->ns, NS_MODELO);
    // Compares pointers: the field must refer to the very type object registered as
    // ArrayOfCoordenada, not merely to one with an equal name.
    EXPECT_EQ(types.Record("PreSMPPontoModeloIntegracao2")->Field(u"Coordenadas")->type, types.Array("ArrayOfCoordenada"));
}

TEST_F(RiskManagement, InsertRequestWithNestedPointsAndDocuments)
{
    // The request is built from the inside out, because appending or setting a child moves its
    // ownership to the parent and leaves the local pointer empty. Each child is therefore filled
    // before it is handed over. Fields left unassigned must be absent from the expected envelope.
    auto smp = New("SMPModeloIntegracao2");
    smp->SetInt(u"AnoSMP", 2026);
    smp->SetString(u"CNPJTransportadora", "12345678000190");
    // The date is given as text with its offset and has to be written unchanged, without
    // conversion to UTC or to local time.
    smp->SetDateTime(u"DataInicioViagem", u"2026-12-18T06:30:00-03:00");
    smp->SetInt(u"IdTipoOperacao", 0);  // assigned zero: written
    auto ponto = New("SMPPontoModeloIntegracao2");
    ponto->SetString(u"Cidade", QString::fromUtf8("São Paulo"));
    auto coordenadas = NewArray("ArrayOfCoordenada");
    auto coordenada = New("Coordenada2");
    coordenada->SetDouble(u"Latitude", -23.5505);
    coordenada->SetDouble(u"Longitude", -46.6333);
    coordenadas->Append(std::move(coordenada));
    ponto->SetArray(u"Coordenadas", std::move(coordenadas));
    auto documentos = NewArray("ArrayOfSMPPontoDocumentoSMPModeloIntegracao");
    auto nota = New("SMPPontoDocumentoSMPModeloIntegracao2");
    nota->SetString(u"Documento", "NF 1001");
    // 255 has to be written as it is; held in a signed byte it would turn into -1.
    nota->SetInt(u"IdTipoDocumentoSMP", 255);
    // The attachment list inside a document uses the same array and record types as the list the
    // document itself is in, so this also covers a type nested within itself.
    auto anexos = NewArray("ArrayOfSMPPontoDocumentoSMPModeloIntegracao");
    auto anexo = New("SMPPontoDocumentoSMPModeloIntegracao2");
    // The decimal is passed as text and expected with the same digits, so no binary rounding shows
    // in the amount.
    anexo->SetDecimal(u"Valor", u"1500.25");
    anexos->Append(std::move(anexo));
    nota->SetArray(u"ListDocumentoSMP", std::move(anexos));
    documentos->Append(std::move(nota));
    ponto->SetArray(u"Documentos", std::move(documentos));
    ponto->SetInt(u"IdTipoPontoSMP", 1);
    auto pontos = NewArray("ArrayOfSMPPontoModeloIntegracao");
    pontos->Append(std::move(ponto));
    smp->SetArray(u"Pontos", std::move(pontos));
    Arguments args;
    // The explicit qint32 selects the 32-bit integer among the kinds an argument can hold,
    // matching the token's registered kind.
    args.push_back(qint32(998877));
    args.push_back(std::move(smp));
    // The smp element itself is in the service's default namespace, while everything inside it is
    // in the model's, bound here to the prefix m.
    const QByteArray expected = kEnvelopeStart + QString::fromUtf8(R"(
  <InsereSMP xmlns="http://tempuri.org/">
    <token>998877</token>
    <smp xmlns:m=")" NS_MODELO R"(">
      <m:AnoSMP>2026</m:AnoSMP>
      <m:CNPJTransportadora>12345678000190</m:CNPJTransportadora>
      <m:DataInicioViagem>2026-12-18T06:30:00-03:00</m:DataInicioViagem>
      <m:IdTipoOperacao>0</m:IdTipoOperacao>
      <m:Pontos>
        <m:SMPPontoModeloIntegracao>
          <m:Cidade>São Paulo</m:Cidade>
          <m:Coordenadas><m:Coordenada><m:Latitude>-23.5505</m:Latitude><m:Longitude>-46.6333</m:Longitude></m:Coordenada></m:Coordenadas>
          <m:Documentos>
            <m:SMPPontoDocumentoSMPModeloIntegracao>
              <m:Documento>NF 1001</m:Documento>
              <m:IdTipoDocumentoSMP>255</m:IdTipoDocumentoSMP>
              <m:ListDocumentoSMP>
                <m:SMPPontoDocumentoSMPModeloIntegracao><m:Valor>1500.25</m:Valor></m:SMPPontoDocumentoSMPModeloIntegracao>
              </m:ListDocumentoSMP>
            </m:SMPPontoDocumentoSMPModeloIntegracao>
          </m:Documentos>
          <m:IdTipoPontoSMP>1</m:IdTipoPontoSMP>
        </m:SMPPontoModeloIntegracao>
      </m:Pontos>
    </smp>
  </InsereSMP>)").toUtf8() + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(Body("InsereSMP", std::move(args))).toStdString(), testsoap::Tree(expected).toStdString());
}

TEST_F(RiskManagement, PointListAndReprogrammingAndPreSMPRequests)
{
    // the point list names its items as registered, then the 64-bit SMP id
    auto pontos = NewArray("ArrayOfSMPPontoModeloIntegracao");
    auto ponto = New("SMPPontoModeloIntegracao2");
    // 5000000000 is above 4294967296, the number of values 32 bits can hold, so it survives only
    // if the id stays 64 bits wide all the way to the text. The idSMP argument below is chosen in
    // the same way.
    ponto->SetLong(u"IdSMPPonto", 5000000000LL);
    pontos->Append(std::move(ponto));
    Arguments lista;
    lista.push_back(qint32(1));
    lista.push_back(std::move(pontos));
    lista.push_back(qint64(9000000001LL));
    const QByteArray expectedLista = kEnvelopeStart + R"(
  <InserePontoSMP xmlns="http://tempuri.org/">
    <token>1</token>
    <listPontoSMP xmlns:m=")" NS_MODELO R"("><m:SMPPontoModeloIntegracao><m:IdSMPPonto>5000000000</m:IdSMPPonto></m:SMPPontoModeloIntegracao></listPontoSMP>
    <idSMP>9000000001</idSMP>
  </InserePontoSMP>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(Body("InserePontoSMP", std::move(lista))).toStdString(), testsoap::Tree(expectedLista).toStdString());

    // a reprogrammed point: its base's elements first, its status last, under its own item name
    auto reprogramacao = New("ReprogramaSMPModeloIntegracao2");
    reprogramacao->SetInt(u"NumeroSMP", 42);
    auto reprogramados = NewArray("ArrayOfSMPPontoReprogramacaoModeloIntegracao");
    auto reprogramado = New("SMPPontoReprogramacaoModeloIntegracao2");
    // The status is set before the name on purpose of order: the envelope expects Apelido first,
    // so the written order must come from the contract and not from the sequence of the calls.
    reprogramado->SetInt(u"StatusPonto", 3);
    reprogramado->SetString(u"Apelido", "CD Cajamar");
    reprogramados->Append(std::move(reprogramado));
    reprogramacao->SetArray(u"Pontos", std::move(reprogramados));
    Arguments reprograma;
    reprograma.push_back(qint32(1));
    reprograma.push_back(std::move(reprogramacao));
    const QByteArray expectedReprograma = kEnvelopeStart + R"(
  <ReprogramaSMP xmlns="http://tempuri.org/">
    <token>1</token>
    <reprogramacaoModeloIntegracao xmlns:m=")" NS_MODELO R"(">
      <m:NumeroSMP>42</m:NumeroSMP>
      <m:Pontos><m:SMPPontoReprogramacaoModeloIntegracao><m:Apelido>CD Cajamar</m:Apelido><m:StatusPonto>3</m:StatusPonto></m:SMPPontoReprogramacaoModeloIntegracao></m:Pontos>
    </reprogramacaoModeloIntegracao>
  </ReprogramaSMP>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(Body("ReprogramaSMP", std::move(reprograma))).toStdString(), testsoap::Tree(expectedReprograma).toStdString());

    // a pre-SMP point lies in the pre-SMP namespace, its coordinates in the SMP model's
    auto pre = New("PreSMPModeloIntegracao2");
    auto prePontos = NewArray("ArrayOfPreSMPPontoModeloIntegracao");
    auto prePonto = New("PreSMPPontoModeloIntegracao2");
    auto coordenadas = NewArray("ArrayOfCoordenada");
    auto coordenada = New("Coordenada2");
    coordenada->SetDouble(u"Latitude", -10.5);
    coordenadas->Append(std::move(coordenada));
    prePonto->SetArray(u"Coordenadas", std::move(coordenadas));
    prePontos->Append(std::move(prePonto));
    pre->SetArray(u"Pontos", std::move(prePontos));
    auto veiculos = NewArray("ArrayOfPreSMPVeiculoModeloIntegracao");
    auto veiculo = New("PreSMPVeiculoModeloIntegracao2");
    veiculo->SetString(u"Placa", "ABC1D23");
    // An assigned false must be written just like an assigned zero. Autonomo is also set after
    // Placa but expected before it, again in the contract's order.
    veiculo->SetBool(u"Autonomo", false);
    veiculos->Append(std::move(veiculo));
    pre->SetArray(u"Veiculos", std::move(veiculos));
    Arguments preSMP;
    preSMP.push_back(qint32(1));
    preSMP.push_back(std::move(pre));
    // Two prefixes are needed because the namespace changes in the middle of the tree: Coordenadas
    // belongs to the pre-SMP point, while the Coordenada items inside it and their values belong
    // to the SMP model.
    const QByteArray expectedPre = kEnvelopeStart + R"(
  <InserePreSMP xmlns="http://tempuri.org/">
    <token>1</token>
    <preSMP xmlns:p=")" NS_PRESMP R"(" xmlns:m=")" NS_MODELO R"(">
      <p:Pontos><p:PreSMPPontoModeloIntegracao><p:Coordenadas><m:Coordenada><m:Latitude>-10.5</m:Latitude></m:Coordenada></p:Coordenadas></p:PreSMPPontoModeloIntegracao></p:Pontos>
      <p:Veiculos><p:PreSMPVeiculoModeloIntegracao><p:Autonomo>false</p:Autonomo><p:Placa>ABC1D23</p:Placa></p:PreSMPVeiculoModeloIntegracao></p:Veiculos>
    </preSMP>
  </InserePreSMP>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(Body("InserePreSMP", std::move(preSMP))).toStdString(), testsoap::Tree(expectedPre).toStdString());

    // the listing carries the token alone; an empty request contract writes no element
    Arguments token;
    token.push_back(qint32(7));
    EXPECT_EQ(testsoap::Tree(Body("BuscaListaSMP", std::move(token))).toStdString(),
              testsoap::Tree(kEnvelopeStart + R"(<BuscaListaSMP xmlns="http://tempuri.org/"><token>7</token></BuscaListaSMP>)" + kEnvelopeEnd).toStdString());
    Arguments vazio;
    vazio.push_back(qint32(7));
    // The record is passed but none of its two fields is assigned. The parameter's own element
    // must therefore still appear, empty, with neither field inside it.
    vazio.push_back(New("CancelaSMPModeloIntegracao2"));
    EXPECT_EQ(testsoap::Tree(Body("CancelaSMP", std::move(vazio))).toStdString(),
              testsoap::Tree(kEnvelopeStart + R"(<CancelaSMP xmlns="http://tempuri.org/"><token>7</token><cancelaSMPModeloIntegracao/></CancelaSMP>)" + kEnvelopeEnd).toStdString());
}

// Reads two good replies and then two that must be refused with SoapError. The first refused reply
// holds TransacaoOk under the prefix r, the same element that is accepted above it under b. The
// second holds a point type of 256, one more than an unsigned byte can store, and has to fail
// instead of wrapping round to 0.
TEST_F(RiskManagement, RepliesWithTwoItemsAndInheritedMessages)
{
    const Reply tipos = Read("BuscaTiposCarga", QString::fromUtf8(R"(
  <BuscaTiposCargaResponse xmlns="http://tempuri.org/">
    <BuscaTiposCargaResult xmlns:b=")" NS_RETORNO_BASE R"(" xmlns:r=")" NS_RETORNO R"(" xmlns:m=")" NS_MODELO R"(" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
      <b:MensagensErro/>
      <b:TransacaoOk>true</b:TransacaoOk>
      <r:TiposCarga>
        <m:TipoCargaModeloIntegracao><m:IdTipoCarga>1</m:IdTipoCarga><m:TipoCarga>Eletrônicos</m:TipoCarga></m:TipoCargaModeloIntegracao>
        <m:TipoCargaModeloIntegracao><m:IdTipoCarga>7</m:IdTipoCarga><m:TipoCarga i:nil="true"/></m:TipoCargaModeloIntegracao>
      </r:TiposCarga>
    </BuscaTiposCargaResult>
  </BuscaTiposCargaResponse>)").toUtf8());
    const soap::Record& r = Result(tipos);
    EXPECT_TRUE(r.Bool(u"TransacaoOk"));
    // MensagensErro is present but empty in the reply, which must give an array with no items and
    // not a null pointer.
    ASSERT_NE(r.ArrayAt(u"MensagensErro"), nullptr);
    EXPECT_EQ(r.ArrayAt(u"MensagensErro")->Count(), 0);
    const Array* lista = r.ArrayAt(u"TiposCarga");
    ASSERT_NE(lista, nullptr);
    // Stops on a wrong count, as the lines below index both items.
    ASSERT_EQ(lista->Count(), 2);
    EXPECT_EQ(lista->RecordAt(0)->String(u"TipoCarga"), QString::fromUtf8("Eletrônicos"));
    EXPECT_EQ(lista->RecordAt(1)->Int(u"IdTipoCarga"), 7);
    // The element was sent with nil, which still counts as specified; the reader must keep that
    // apart from an element that is missing altogether.
    EXPECT_TRUE(lista->RecordAt(1)->IsSpecified(u"TipoCarga"));

    // the insertion answer: warnings of the message base beside its own short, long and int
    const Reply inserida = Read("InsereSMP", R"(
  <InsereSMPResponse xmlns="http://tempuri.org/">
    <InsereSMPResult xmlns:b=")" NS_RETORNO_BASE R"(" xmlns:r=")" NS_RETORNO R"(">
      <b:TransacaoOk>true</b:TransacaoOk>
      <b:MensagensAviso>
        <b:RetornoMensagem><b:Codigo>10</b:Codigo><b:Mensagem>Rota ajustada</b:Mensagem></b:RetornoMensagem>
        <b:RetornoMensagem><b:Codigo>11</b:Codigo><b:Mensagem>Janela revista</b:Mensagem></b:RetornoMensagem>
      </b:MensagensAviso>
      <r:AnoSMP>2026</r:AnoSMP><r:IdSMP>7000000000</r:IdSMP><r:NumeroSMP>123</r:NumeroSMP>
    </InsereSMPResult>
  </InsereSMPResponse>)");
    const soap::Record& i = Result(inserida);
    EXPECT_EQ(i.Int(u"AnoSMP"), 2026);
    // 7000000000 does not fit in 32 bits, so a narrower read would give another number.
    EXPECT_EQ(i.Long(u"IdSMP"), 7000000000LL);
    EXPECT_EQ(i.ArrayAt(u"MensagensAviso")->RecordAt(1)->String(u"Mensagem"), "Janela revista");
    // MensagensSucesso is missing from the reply, the counterpart of the nil element above, and so
    // must be reported as not specified.
    EXPECT_FALSE(i.IsSpecified(u"MensagensSucesso"));

    // the inherited elements belong to the base's namespace: in the result's own they are refused
    EXPECT_THROW(Read("InsereSMP", R"(<InsereSMPResponse xmlns="http://tempuri.org/"><InsereSMPResult xmlns:r=")" NS_RETORNO
                                   R"("><r:TransacaoOk>true</r:TransacaoOk></InsereSMPResult></InsereSMPResponse>)"),
                 SoapError);
    // a point type out of the unsigned byte's range is no reply of the service
    EXPECT_THROW(Read("BuscaSMP", R"(<BuscaSMPResponse xmlns="http://tempuri.org/"><BuscaSMPResult xmlns:r=")" NS_RETORNO
                                  R"(" xmlns:m=")" NS_MODELO R"("><r:SMP><m:Pontos><m:SMPPontoModeloIntegracao><m:IdTipoPontoSMP>256</m:IdTipoPontoSMP></m:SMPPontoModeloIntegracao></m:Pontos></r:SMP></BuscaSMPResult></BuscaSMPResponse>)"),
                 SoapError);
}
