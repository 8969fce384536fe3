// The transport-document interface of the transport-management service:
// binding and operations in method order, each with its registered
// parameters and result.
#include "ICTe.h"

#include "FiscalOperations.h"

namespace cargas {

namespace {
using namespace fiscal;
// Including CargoTables.h here would make this name ambiguous with the N it declares in cargas.
constexpr std::uint8_t N = soap::Nillable;
// The shared parameters are copied by value into the arrays below, so they must be defined before
// them, and an edit here changes every operation that lists them.
const soap::ParamDef kProtocolo = Typed("protocolo", K::Record, "Protocolos4", kNsObjetosDeValorWebServiceCarga, N);
// Flags of 0 make the element required and not nillable: a caller who wants no document still has
// to send a value, such as Nenhum.
const soap::ParamDef kTipoDocumento = Typed("tipoDocumentoRetorno", K::Enum, "TipoDocumentoRetorno", kNsObjetosDeValorEmbarcadorEnumeradores, 0);
// Both paging values are plain required elements, so a paged call cannot leave the limit out.
const soap::ParamDef kInicio = Plain("inicio", K::Int), kLimite = Plain("limite", K::Int);
const soap::ParamDef kProtocoloCTe = Plain("protocoloCTe", K::Int);
// Used by EnviarCTeAnterior and EnviarCTe, which differ in what follows it: three texts in the
// first, one Int in the second.
const soap::ParamDef kCTe = Typed("cte", K::Record, "CTe3", kNsObjetosDeValorEmbarcadorCTe, N);

// FISCAL_OP builds the array name by putting p before the operation name, so renaming either one
// alone breaks the build.
const soap::ParamDef pBuscarAverbacaoCTes[] = {kProtocolo, kTipoDocumento, kInicio, kLimite};
const soap::ParamDef pBuscarCTes[] = {kProtocolo, kTipoDocumento, kInicio, kLimite};
// BuscarCTes with a token, placed between the document type and the paging values;
// BuscarCTesPorPeriodoTk puts its token last instead.
const soap::ParamDef pBuscarCTesTk[] = {kProtocolo, kTipoDocumento, Text("token"), kInicio, kLimite};
const soap::ParamDef pBuscarCTesPorCarga[] = {Plain("protocoloIntegracaoCarga", K::Int), kTipoDocumento, kInicio, kLimite};
const soap::ParamDef pBuscarCTesPorOcorrencia[] = {Plain("protocoloIntegracaoOcorrencia", K::Int), kTipoDocumento, kInicio, kLimite};
// Both numbers are text, so leading zeros are kept.
const soap::ParamDef pBuscarCTesPorBoleto[] = {Text("nossoNumeroBoleto"), Text("numeroBanco"), kTipoDocumento, kInicio, kLimite};
// Paging sits in the middle here, with the two text filters after it. The dates are text too, and
// their format is not fixed by this table.
const soap::ParamDef pBuscarCTesPorPeriodo[] = {Text("dataInicial"), Text("dataFinal"), kTipoDocumento, kInicio, kLimite, Text("codigoTipoOperacao"), Text("situacao")};
const soap::ParamDef pBuscarCTesPorPeriodoTk[] = {Text("dataInicial"), Text("dataFinal"), kTipoDocumento, kInicio, kLimite, Text("codigoTipoOperacao"), Text("situacao"), Text("token")};
// codificarUTF8 is a nillable string, not a Boolean, despite how the name reads.
const soap::ParamDef pBuscarCTesComplementaresAguardandoIntegracao[] = {kTipoDocumento, Text("codificarUTF8"), kInicio, kLimite};
const soap::ParamDef pConfirmarIntegracaoCTeComplementar[] = {kProtocoloCTe};
// The correction's fields come first and the document they apply to second; EnviarCCe below takes
// one contract and no separate number.
const soap::ParamDef pGerarCCe[] = {Typed("camposCCe", K::Record, "CamposCCe2", kNsObjetosDeValorWebServiceCTe, N), kProtocoloCTe};
const soap::ParamDef pEnviarCCe[] = {Typed("cce", K::Record, "CCe2", kNsObjetosDeValorWebServiceCTe, N)};
const soap::ParamDef pConfirmarRecebimentoCancelamentoCTeComplementar[] = {kProtocoloCTe};
const soap::ParamDef pBuscarCTePorProtocolo[] = {kProtocoloCTe, kTipoDocumento};
const soap::ParamDef pInformarPrevisaoPagamentoCTe[] = {kProtocoloCTe, Text("dataPrevisaoPagamento"), Text("observacao")};
const soap::ParamDef pConfirmarPagamentoCTe[] = {kProtocoloCTe, Text("dataPagamento"), Text("observacao")};
const soap::ParamDef pBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta[] = {kInicio, kLimite};
// Paging comes before the dates, the reverse of BuscarCTesPorPeriodo, so the two lists cannot be
// swapped.
const soap::ParamDef pBuscarTitulosPorPeriodo[] = {kInicio, kLimite, Text("dataInicial"), Text("dataFinal")};
const soap::ParamDef pBuscarCTeCanceladoPorProtocolo[] = {kProtocoloCTe, Text("statusCTe")};
const soap::ParamDef pConfirmarConsultaCTeCancelado[] = {kProtocoloCTe};
const soap::ParamDef pBuscarOutrosDocsPorPeriodo[] = {Text("dataInicial"), Text("dataFinal"), kTipoDocumento, kInicio, kLimite};
const soap::ParamDef pBuscarFaturaCTes[] = {kProtocolo, kTipoDocumento, kInicio, kLimite};
// The surcharge and the discount are both plain decimals; a payment with neither still has to send
// both elements, for instance as 0.
const soap::ParamDef pQuitarTituloCTe[] = {Plain("codigoTitulo", K::Int), Text("dataPagamento"), Text("observacao"), Plain("valorAcrescimo", K::Decimal), Plain("valorDesconto", K::Decimal)};
const soap::ParamDef pBuscarFaturasCTePorProtocolo[] = {kProtocoloCTe};
const soap::ParamDef pBuscarNotaFiscal[] = {Text("chaveNFe")};
const soap::ParamDef pBuscarCTesFaturadosPendenteDeIntegracao[] = {kInicio, kLimite};
const soap::ParamDef pConfirmarIntegracaoCTeFaturado[] = {kProtocoloCTe};
// An array parameter needs its item element name as well: each key is written as a string element
// in the serialization-arrays namespace.
const soap::ParamDef pVerificarSituacaoCTe[] = {Typed("chavesCTe", K::Array, "ArrayOfstring", kNsSerializationArrays, N, "string")};
// Expands to a required Base64 parameter of type StreamBody in the message namespace, so the file
// content is the whole request.
const soap::ParamDef pEnviarArquivoXMLCTe[] = {Upload("arquivo")};
// Parameter names are the element names of the message; changing a spelling here changes what is
// sent.
const soap::ParamDef pAnularCTe[] = {kProtocoloCTe, Text("dataEventoDesacordo"), Plain("valorCTeSustituicao", K::Decimal), Text("cnpjTomador"), Text("observacaoCTeAnulacao"), Text("observacaoCTeSustituicao")};
// Carries whole CTe items, while IntegrarCTesAnteriores below carries TokenCte items under the
// same protocol parameter.
const soap::ParamDef pIntegrarDadosCTesAnteriores[] = {kProtocolo, Typed("Ctes", K::Array, "ArrayOfCTe", kNsObjetosDeValorEmbarcadorCTe, N, "CTe")};
const soap::ParamDef pIntegrarCTesAnteriores[] = {kProtocolo, Typed("TokensXMLCtes", K::Array, "ArrayOfTokenCte", kNsObjetosDeValorEmbarcadorCTe, N, "TokenCte")};
const soap::ParamDef pReemitirCTesRejeitados[] = {Plain("protocoloCarga", K::Int)};
const soap::ParamDef pRetornarIntegracaoPagamento[] = {Typed("retornoIntegracaoPagamento", K::Record, "RetornoIntegracaoPagamento2", kNsObjetosDeValorEmbarcadorEscrituracao, N)};
const soap::ParamDef pBuscarCTePorChave[] = {Text("chaveCTe")};
const soap::ParamDef pEnviarCTeAnterior[] = {kCTe, Text("numeroCarga"), Text("numeroBooking"), Text("numeroOS")};
const soap::ParamDef pEnviarDadosAverbacao[] = {Typed("dadosAverbacao", K::Record, "DadosAverbacao2", kNsObjetosDeValorEmbarcadorCTe, N), Text("numeroCarga"), Text("numeroBooking"), Text("numeroOS")};
const soap::ParamDef pBuscarDadosAverbacao[] = {Text("chaveCTe")};
const soap::ParamDef pSalvarDadosDoMercante[] = {Typed("dadosDoMercante", K::Record, "DadosDoMercante2", kNsObjetosDeValorWebServiceCTe, N)};
// This operation differs by a single letter from IntegrarDadosCTesAnteriores, which takes a
// protocol and an array; here one contract holds everything.
const soap::ParamDef pIntegrarDadosCTeAnteriores[] = {Typed("dadosCtes", K::Record, "DadosCTes2", kNsObjetosDeValorWebServiceCTe, N)};
const soap::ParamDef pRealizarAnulacaoGerencial[] = {Typed("requestAnulacao", K::Record, "RequestAnulacaoGerencial2", kNsObjetosDeValorWebServiceCTe, N)};
const soap::ParamDef pEnviarCTe[] = {kCTe, Plain("protocoloCarga", K::Int)};

// Result names are written out in full, including the closing 2, because FISCAL_OP passes them on
// unchanged. For example, FISCAL_OP(BuscarCTes, ...) yields the name BuscarCTes, the array
// pBuscarCTes with its 4 parameters and the result element BuscarCTesResult. Similar results are
// not the same contract: BuscarCTePorProtocolo and BuscarCTePorChave both return one CTe, but
// under different registered names, so copy the whole name when adding an entry.
const soap::OperationDef kOperations[] = {
    FISCAL_OP(BuscarAverbacaoCTes, "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTes, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesTk, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesPorCarga, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesPorOcorrencia, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesPorBoleto, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesPorPeriodo, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesPorPeriodoTk, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTesComplementaresAguardandoIntegracao, "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2"),
    FISCAL_OP(ConfirmarIntegracaoCTeComplementar, "RetornoOfboolean2"),
    FISCAL_OP(GerarCCe, "RetornoOfboolean2"),
    FISCAL_OP(EnviarCCe, "RetornoOfboolean2"),
    FISCAL_OP(ConfirmarRecebimentoCancelamentoCTeComplementar, "RetornoOfboolean2"),
    FISCAL_OP(BuscarCTePorProtocolo, "RetornoOfCTepIzbOyUQ2"),
    FISCAL_OP(InformarPrevisaoPagamentoCTe, "RetornoOfboolean2"),
    FISCAL_OP(ConfirmarPagamentoCTe, "RetornoOfboolean2"),
    FISCAL_OP(BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, "RetornoOfPaginacaoOfint51p1vPsU2"),
    FISCAL_OP(BuscarTitulosPorPeriodo, "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarCTeCanceladoPorProtocolo, "RetornoOfCTepIzbOyUQ2"),
    FISCAL_OP(ConfirmarConsultaCTeCancelado, "RetornoOfboolean2"),
    FISCAL_OP(BuscarOutrosDocsPorPeriodo, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"),
    FISCAL_OP(BuscarFaturaCTes, "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2"),
    FISCAL_OP(QuitarTituloCTe, "RetornoOfboolean2"),
    FISCAL_OP(BuscarFaturasCTePorProtocolo, "RetornoOfFaturasCTepIzbOyUQ2"),
    FISCAL_OP(BuscarNotaFiscal, "RetornoOfDocumentosCTepIzbOyUQ2"),
    FISCAL_OP(BuscarCTesFaturadosPendenteDeIntegracao, "RetornoOfPaginacaoOfint51p1vPsU2"),
    FISCAL_OP(ConfirmarIntegracaoCTeFaturado, "RetornoOfboolean2"),
    FISCAL_OP(VerificarSituacaoCTe, "RetornoOfArrayOfSituacaoCTepIzbOyUQ2"),
    FISCAL_OP(EnviarArquivoXMLCTe, "RetornoOfstring2"),
    FISCAL_OP(AnularCTe, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarDadosCTesAnteriores, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarCTesAnteriores, "RetornoOfboolean2"),
    FISCAL_OP(ReemitirCTesRejeitados, "RetornoOfboolean2"),
    FISCAL_OP(RetornarIntegracaoPagamento, "RetornoOfboolean2"),
    FISCAL_OP(BuscarCTePorChave, "RetornoOfCTe_S2VakUsz2"),
    FISCAL_OP(EnviarCTeAnterior, "RetornoOfboolean2"),
    FISCAL_OP(EnviarDadosAverbacao, "RetornoOfboolean2"),
    FISCAL_OP(BuscarDadosAverbacao, "RetornoOfArrayOfDadosAverbacao_S2VakUsz2"),
    FISCAL_OP(SalvarDadosDoMercante, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarDadosCTeAnteriores, "RetornoOfboolean2"),
    FISCAL_OP(RealizarAnulacaoGerencial, "RetornoOfboolean2"),
    FISCAL_OP(EnviarCTe, "RetornoOfboolean2"),
};
}  // namespace

// One action template serves the whole interface: with BuscarCTes in the placeholder it ends in
// ICTe/BuscarCTes. An operation's name in the table therefore also decides its action. The extern
// declaration in ICTe.h gives this constant external linkage.
const soap::InterfaceDef kICTe = {
    "ICTe", kNsService, "utf-8", "http://tempuri.org/ICTe/%operationName%", soap::Style::DocumentLiteral,
    kOperations, std::size(kOperations),
};

}  // namespace cargas
