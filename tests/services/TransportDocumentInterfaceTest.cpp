// The transport-document interface as its unit registers it: operations and
// parameter entries against the service's figures, the types its operations
// reach and their identity with the cargo interface's, requests compared with
// hand-written envelopes and replies read from hand-written ones.
#include "CargoNamespaces.h"
#include "CargoTypes.h"
#include "FiscalTypes.h"
#include "ICTe.h"
#include "SoapCodec.h"
#include "FiscalInterfaceFixture.h"
#include "TransportTypeCompare.h"
#include "XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;
using testsoap::kEnvelopeEnd;
using testsoap::kEnvelopeStart;

namespace {
// Only what the transport-document unit registers.
struct TransportDocumentInterface : testsoap::FiscalInterfaceFixture {
    // The exact counts in the first test depend on this registrar, so a type added to it changes
    // them. The full cargo model is registered apart, in a registry of its own, when the two are
    // compared.
    TransportDocumentInterface() : FiscalInterfaceFixture(cargas::kICTe, cargas::RegisterTransportDocumentTypes, "ICTe") {}
};

// These are the tails of two contract namespaces, completed by putting cargas::kDataContractBase
// in front. Both contain a CTe and a CTeComplementar with different fields, so a lookup has to say
// which namespace it means.
const char kWsCTe[] = "Dominio.ObjetosDeValor.WebService.CTe";
const char kEmbCTe[] = "Dominio.ObjetosDeValor.Embarcador.CTe";
}  // namespace

TEST_F(TransportDocumentInterface, OperationsParametersAndTypesReached)
{
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(types.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(interfaces.Problems().join('\n').toStdString(), "");
    EXPECT_EQ(itf->style, Style::DocumentLiteral);
    // Fatal because positions are read next. Index 28 is the twenty-ninth operation, as the count
    // starts at zero.
    ASSERT_EQ(itf->operations.size(), 42u);
    EXPECT_EQ(itf->operations.front().name, "BuscarAverbacaoCTes");
    EXPECT_EQ(itf->operations.at(28).name, "EnviarArquivoXMLCTe");
    EXPECT_EQ(itf->operations.back().name, "EnviarCTe");
    // Tallies over the whole interface. entries counts the registered parameters plus one for each
    // result: 110 less the 42 results leaves 68 parameters.
    int entries = 0, strings = 0, documentChoices = 0, notNillable = 0;
    for (const Operation& op : itf->operations) {
        for (const Param& p : op.params) {
            entries += p.registered;
            // Numbers stay in the parameter list, so a request still writes them, but they have no
            // registered entry and add nothing to the tally.
            if (p.kind == Kind::Int || p.kind == Kind::Decimal) {
                EXPECT_FALSE(p.registered) << p.name.toStdString();
            }
            if (p.kind == Kind::String) {
                // Exactly Nillable: a text parameter may be nil but is not marked Optional, and it
                // has no namespace of its own. Results, checked below, carry both flags.
                EXPECT_EQ(p.flags, Nillable);
                EXPECT_TRUE(p.ns.isEmpty());
                ++strings;
            }
            if (p.registered && !p.Is(Nillable)) ++notNillable;
            documentChoices += p.name == "tipoDocumentoRetorno";
        }
        // Fatal because the namespace is read through this pointer on the next line.
        ASSERT_NE(op.result.type, nullptr) << op.name.toStdString();
        EXPECT_EQ(op.result.type->ns, QLatin1String(cargas::kNsRuvWebService));
        // The element inside the response is the operation name with Result added, so EnviarCCe
        // answers in EnviarCCeResult.
        EXPECT_EQ(op.responseName, op.name + "Result");
        EXPECT_EQ(op.result.flags, Optional | Nillable);
        ++entries;
    }
    EXPECT_EQ(entries, 110);
    EXPECT_EQ(strings, 37);
    EXPECT_EQ(documentChoices, 12);
    EXPECT_EQ(notNillable, 12 + 1);  // the document choices and the upload
    // 119 contracts each with its element contract, 62 enumerations, 49 array types; 53 item names
    EXPECT_EQ(types.EntryCount(), 119 * 2 + 62 + 49);
    EXPECT_EQ(types.ItemNameCount(), 53);
    EXPECT_EQ(itf->SoapAction(Op("BuscarCTesPorPeriodoTk")), "http://tempuri.org/ICTe/BuscarCTesPorPeriodoTk");
    EXPECT_TRUE(Op("ConfirmarIntegracaoCTeComplementar").params.at(0).name == "protocoloCTe");
    // Present in the list and yet unregistered, so it takes an argument but is not part of the 110
    // entries.
    EXPECT_FALSE(Op("ConfirmarIntegracaoCTeComplementar").params.at(0).registered);
    // For an array parameter the entry also fixes the name of its items and the namespace they are
    // written in; the token request further down depends on both.
    const Param& tokens = Op("IntegrarCTesAnteriores").params.at(1);
    EXPECT_EQ(tokens.itemName, "TokenCte");
    EXPECT_EQ(tokens.ns, QString::fromLatin1(cargas::kDataContractBase) + kEmbCTe);
    EXPECT_EQ(Op("VerificarSituacaoCTe").params.at(0).ns, QLatin1String(cargas::kNsSerializationArrays));
    // namesakes told apart by namespace
    EXPECT_EQ(Record(kWsCTe, "CTeComplementar").fields.size(), 3u);
    EXPECT_EQ(Record(kEmbCTe, "CTeComplementar").fields.size(), 1u);
    EXPECT_EQ(Record("Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido").fields.size(), 2u);
    // Two searches for the same kind of document return different records: by protocol the one
    // from kWsCTe, by key the one from kEmbCTe. Pointers are compared, so an equal looking
    // namesake does not pass. The cast is unchecked and holds because these results are records.
    EXPECT_EQ(static_cast<const RecordType*>(Op("BuscarCTePorProtocolo").result.type)->Field(u"Objeto")->type, &Record(kWsCTe, "CTe"));
    EXPECT_EQ(static_cast<const RecordType*>(Op("BuscarCTePorChave").result.type)->Field(u"Objeto")->type, &Record(kEmbCTe, "CTe"));
    EXPECT_EQ(Record(kWsCTe, "CTe").fields.size(), 127u);
    EXPECT_EQ(Record(kEmbCTe, "CTe").fields.size(), 67u);
    // one element name, two enumerations
    EXPECT_EQ(Record(kEmbCTe, "DadosAverbacao").Field(u"SeguradoraAverbacao")->Enum()->members.at(2), "Quorum");
    EXPECT_EQ(Record(kEmbCTe, "ApoliceSeguro").Field(u"SeguradoraAverbacao")->Enum()->members.at(2), "Bradesco");
}

TEST_F(TransportDocumentInterface, SharedTypesAreTheCargoInterfaces)
{
    // A second registry, so that the cargo model cannot mix with the types under test. It is
    // filled first and frozen before being compared.
    TypeRegistry cargo;
    cargas::RegisterDataModel(cargo);
    cargo.Freeze();
    QStringList differences;
    // The number is checked as well as the differences, since a comparison that matched no types
    // would also report none.
    EXPECT_EQ(testsoap::CompareWithCargo(types, cargo, differences), 173);
    EXPECT_EQ(differences.join("\n\n").toStdString(), "");

    // the enumeration the manifest interface takes too is one type, whichever unit registered it
    TypeRegistry manifest;
    cargas::RegisterManifestTypes(manifest);
    manifest.Freeze();
    const QString enumeradores = QString::fromLatin1(cargas::kNsObjetosDeValorEmbarcadorEnumeradores);
    // The registries hold separate objects, so pointers would differ even for identical types;
    // their descriptions are compared instead.
    EXPECT_EQ(testsoap::Describe(*types.Find(enumeradores, "TipoDocumentoRetorno")),
              testsoap::Describe(*manifest.Find(enumeradores, "TipoDocumentoRetorno")));
    // The same member name sits at 3 in one enumeration and at 0 in the other, so an index is
    // meaningful only together with its type.
    EXPECT_EQ(types.Enum("TipoDocumentoRetorno")->IndexOf("Todos"), 3);
    EXPECT_EQ(types.Enum("StatusTitulo")->IndexOf("Todos"), 0);
}

TEST_F(TransportDocumentInterface, RequestsAsTheServiceReadsThem)
{
    // only the assigned elements go out, the first enumeration member included
    auto cce = soap::Record::Create(Record(kWsCTe, "CCe"));
    cce->SetString(u"ChaveCTe", "35261212345678000190570010000004561000004567");
    cce->SetEnum(u"Status", "EmDigitacao");
    auto campos = Array::Create(*types.Array("ArrayOfCampoCCe"));
    auto campo = soap::Record::Create(Record(kWsCTe, "CampoCCe"));
    campo->SetString(u"GrupoCampo", "compl");
    campo->SetString(u"NomeCampo", "xObs");
    campo->SetEnum(u"TipoCampo", "Texto");
    campo->SetString(u"ValorAlterado", QString::fromUtf8("Entrega após as 14h"));
    // Ownership moves into the array here and the array into the record below, so each must be
    // filled before it is handed over.
    campos->Append(std::move(campo));
    cce->SetArray(u"CampoCCe", std::move(campos));
    Arguments enviar;
    enviar.push_back(std::move(cce));
    const Request r = WriteRequest(*itf, Op("EnviarCCe"), enviar);
    EXPECT_EQ(r.soapAction, "http://tempuri.org/ICTe/EnviarCCe");
    // CampoCCe appears twice on purpose: the outer element is the field and the inner one its
    // array item, which bears the same name.
    const QByteArray expected = kEnvelopeStart + QString::fromUtf8(R"(
  <EnviarCCe xmlns="http://tempuri.org/">
    <cce xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">
      <a:CampoCCe>
        <a:CampoCCe>
          <a:GrupoCampo>compl</a:GrupoCampo><a:NomeCampo>xObs</a:NomeCampo>
          <a:TipoCampo>Texto</a:TipoCampo><a:ValorAlterado>Entrega após as 14h</a:ValorAlterado>
        </a:CampoCCe>
      </a:CampoCCe>
      <a:ChaveCTe>35261212345678000190570010000004561000004567</a:ChaveCTe>
      <a:Status>EmDigitacao</a:Status>
    </cce>
  </EnviarCCe>)").toUtf8() + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(r.body).toStdString(), testsoap::Tree(expected).toStdString());

    // the paging pair after the period and before the operation type, the document choice by name
    Arguments periodo;
    periodo.push_back(QString("2026-12-01"));
    periodo.push_back(QString("2026-12-17"));
    // An enumeration value is given as index and name together, and the request carries the name.
    periodo.push_back(EnumValue{1, "PDF"});
    periodo.push_back(qint32(100));
    periodo.push_back(qint32(25));
    periodo.push_back(QString("VENDA"));
    // In this document style, too, a null QString is written as an empty element and not as nil.
    periodo.push_back(QString());
    periodo.push_back(QString("tk-1"));
    const Request p = WriteRequest(*itf, Op("BuscarCTesPorPeriodoTk"), periodo);
    const QByteArray expectedPeriodo = kEnvelopeStart + R"(
  <BuscarCTesPorPeriodoTk xmlns="http://tempuri.org/">
    <dataInicial>2026-12-01</dataInicial><dataFinal>2026-12-17</dataFinal>
    <tipoDocumentoRetorno>PDF</tipoDocumentoRetorno><inicio>100</inicio><limite>25</limite>
    <codigoTipoOperacao>VENDA</codigoTipoOperacao><situacao/><token>tk-1</token>
  </BuscarCTesPorPeriodoTk>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(p.body).toStdString(), testsoap::Tree(expectedPeriodo).toStdString());

    // tokens of earlier documents, in list order, items named "TokenCte"
    auto tokens = Array::Create(*types.Array("ArrayOfTokenCte"));
    for (const char* t : {"t1", "t2"}) {
        auto token = soap::Record::Create(Record(kEmbCTe, "TokenCte"));
        token->SetString(u"Token", t);
        tokens->Append(std::move(token));
    }
    // A record with nothing assigned still takes its place in the list as an empty TokenCte
    // element. No field is written inside it, in contrast to the invoice structure of the rpc
    // interface, which writes them all.
    tokens->Append(soap::Record::Create(Record(kEmbCTe, "TokenCte")));
    Arguments integrar;
    // std::monostate stands for no value. A nillable parameter then goes out as an element with
    // i:nil="true", which keeps the second argument in its place.
    integrar.push_back(std::monostate());
    integrar.push_back(std::move(tokens));
    const Request t = WriteRequest(*itf, Op("IntegrarCTesAnteriores"), integrar);
    const QByteArray expectedTokens = kEnvelopeStart + R"(
  <IntegrarCTesAnteriores xmlns="http://tempuri.org/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
    <protocolo i:nil="true"/>
    <TokensXMLCtes xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe">
      <b:TokenCte><b:Token>t1</b:Token></b:TokenCte><b:TokenCte><b:Token>t2</b:Token></b:TokenCte><b:TokenCte/>
    </TokensXMLCtes>
  </IntegrarCTesAnteriores>)" + kEnvelopeEnd;
    EXPECT_EQ(testsoap::Tree(t.body).toStdString(), testsoap::Tree(expectedTokens).toStdString());

    // the decimals of a settlement are plain required elements
    Arguments quitar;
    quitar.push_back(qint32(9));
    quitar.push_back(QString("17/12/2026"));
    quitar.push_back(QString());
    // A decimal of zero is a value like any other. The argument after it has none, and since a
    // required element can be neither nil nor left out, the request must be refused.
    quitar.push_back(Decimal::Parse(u"0"));
    quitar.push_back(std::monostate());
    EXPECT_THROW(WriteRequest(*itf, Op("QuitarTituloCTe"), quitar), SoapError);
}

TEST_F(TransportDocumentInterface, UploadCarriesTheExactBytes)
{
    // A UTF-8 byte order mark, accented text, then 00, e9 and ff. Those last bytes hold a null and
    // are not valid UTF-8, so the file survives only if it is never treated as text or as a
    // null-terminated string.
    const QByteArray file = QByteArray::fromHex("efbbbf") + QString::fromUtf8("<CTe><xNome>Transportes Ibiraçu</xNome></CTe>").toUtf8() +
                            QByteArray::fromHex("00e9ff");
    Arguments upload;
    upload.push_back(file);
    const Request r = WriteRequest(*itf, Op("EnviarArquivoXMLCTe"), upload);
    QDomDocument doc;
    // The second argument turns on namespace processing, without which elementsByTagNameNS would
    // not find the element.
    ASSERT_TRUE(doc.setContent(r.body, true));
    const QDomNodeList found = doc.elementsByTagNameNS("http://tempuri.org/", "arquivo");
    ASSERT_EQ(found.count(), 1);
    // With this option a character outside the Base64 alphabet yields an empty result instead of
    // being skipped, so faulty encoding cannot go unnoticed.
    EXPECT_EQ(QByteArray::fromBase64(found.at(0).toElement().text().toLatin1(), QByteArray::AbortOnBase64DecodingErrors), file);
}

TEST_F(TransportDocumentInterface, RepliesReadIntoTheirEnvelopes)
{
    // A paged reply: Objeto holds the items and the total. The second item has no Ocorrencia,
    // which the last check of this block relies on.
    const QByteArray paged = kEnvelopeStart + R"(
<BuscarCTesComplementaresAguardandoIntegracaoResponse xmlns="http://tempuri.org/">
  <BuscarCTesComplementaresAguardandoIntegracaoResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService">
    <a:Objeto>
      <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">
        <b:CTeComplementar>
          <b:Ocorrencia xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Ocorrencia">
            <c:Descricao>Reentrega</c:Descricao>
            <c:Pedidos><c:Pedido><c:NumeroEmbarcador>P-1</c:NumeroEmbarcador><c:Protocolo>31</c:Protocolo></c:Pedido></c:Pedidos>
          </b:Ocorrencia>
          <b:ProtocoloCTeComplementado>500</b:ProtocoloCTeComplementado>
        </b:CTeComplementar>
        <b:CTeComplementar><b:ProtocoloCTeComplementado>501</b:ProtocoloCTeComplementado></b:CTeComplementar>
      </a:Itens>
      <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>
    </a:Objeto>
    <a:Status>true</a:Status>
  </BuscarCTesComplementaresAguardandoIntegracaoResult>
</BuscarCTesComplementaresAguardandoIntegracaoResponse>)" + kEnvelopeEnd;
    const Reply reply = ReadReply(types, *itf, Op("BuscarCTesComplementaresAguardandoIntegracao"), paged);
    // The reply owns the whole tree. The array and record pointers taken from it are borrowed and
    // valid only as long as the reply lives.
    const auto& retorno = std::get<std::unique_ptr<soap::Record>>(reply.result);
    const Array* itens = retorno->RecordAt(u"Objeto")->ArrayAt(u"Itens");
    ASSERT_EQ(itens->Count(), 2);
    const soap::Record* ocorrencia = itens->RecordAt(0)->RecordAt(u"Ocorrencia");
    ASSERT_NE(ocorrencia, nullptr);
    EXPECT_EQ(ocorrencia->String(u"Descricao"), "Reentrega");
    EXPECT_EQ(ocorrencia->ArrayAt(u"Pedidos")->RecordAt(0)->Int(u"Protocolo"), 31);
    EXPECT_EQ(itens->RecordAt(1)->Int(u"ProtocoloCTeComplementado"), 501);
    // An element that did not arrive stays unspecified, so a caller can tell it from one that came
    // empty.
    EXPECT_FALSE(itens->RecordAt(1)->IsSpecified(u"Ocorrencia"));

    // an array payload with enumeration members
    const QByteArray situacao = kEnvelopeStart + R"(
<VerificarSituacaoCTeResponse xmlns="http://tempuri.org/">
  <VerificarSituacaoCTeResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService">
    <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe">
      <b:SituacaoCTe><b:ChaveCTe>K1</b:ChaveCTe><b:SituacaoDocumento>Aprovado</b:SituacaoDocumento></b:SituacaoCTe>
      <b:SituacaoCTe><b:ChaveCTe>K2</b:ChaveCTe><b:SituacaoDocumento>NaoLocalizado</b:SituacaoDocumento></b:SituacaoCTe>
    </a:Objeto>
    <a:Status>true</a:Status>
  </VerificarSituacaoCTeResult>
</VerificarSituacaoCTeResponse>)" + kEnvelopeEnd;
    const Reply s = ReadReply(types, *itf, Op("VerificarSituacaoCTe"), situacao);
    // Here Objeto is itself the array, with no paging record in between.
    const Array* situacoes = std::get<std::unique_ptr<soap::Record>>(s.result)->ArrayAt(u"Objeto");
    ASSERT_EQ(situacoes->Count(), 2);
    // Index and name must both match. The extra parentheses keep the macro from splitting its
    // arguments at the comma inside the braces.
    EXPECT_EQ(situacoes->RecordAt(0)->Enum(u"SituacaoDocumento"), (EnumValue{1, "Aprovado"}));
    EXPECT_EQ(situacoes->RecordAt(1)->Enum(u"SituacaoDocumento"), (EnumValue{0, "NaoLocalizado"}));

    // the provider of a registration takes the integrators' members, not the insurers'
    const QByteArray averbacao = kEnvelopeStart + R"(
<BuscarDadosAverbacaoResponse xmlns="http://tempuri.org/">
  <BuscarDadosAverbacaoResult xmlns:a="http://schemas.datacontract.org/2004/07/RUV.WebService">
    <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe">
      <b:DadosAverbacao><b:NummeroBooking>BK-9</b:NummeroBooking><b:Percentual>0.0350</b:Percentual><b:SeguradoraAverbacao>Quorum</b:SeguradoraAverbacao></b:DadosAverbacao>
    </a:Objeto>
  </BuscarDadosAverbacaoResult>
</BuscarDadosAverbacaoResponse>)" + kEnvelopeEnd;
    // This envelope has no Status element, and reading it must succeed all the same.
    const Reply a = ReadReply(types, *itf, Op("BuscarDadosAverbacao"), averbacao);
    const soap::Record* dados = std::get<std::unique_ptr<soap::Record>>(a.result)->ArrayAt(u"Objeto")->RecordAt(0);
    EXPECT_EQ(dados->Enum(u"SeguradoraAverbacao"), (EnumValue{2, "Quorum"}));
    EXPECT_EQ(dados->String(u"NummeroBooking"), "BK-9");
    // The text keeps its trailing zero: 0.0350 does not become 0.035, as it could after a detour
    // through floating point.
    EXPECT_EQ(dados->DecimalText(u"Percentual"), "0.0350");
    QByteArray bradesco = averbacao;
    bradesco.replace("Quorum", "Bradesco");
    // The swapped name is valid for the field of the same name in ApoliceSeguro, but not for this
    // one. The reader must therefore go by the enumeration of the field and refuse it.
    EXPECT_THROW(ReadReply(types, *itf, Op("BuscarDadosAverbacao"), bradesco), SoapError);
}
