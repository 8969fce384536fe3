// The invoice interface of the transport-management service: binding and
// operations in method order, each with its registered parameters and result.
#include "INFe.h"

#include "FiscalOperations.h"

namespace cargas {

namespace {
using namespace fiscal;
// Builds the constant tables describing a SOAP interface for invoices, their delivery receipts and
// related images. Descriptors used by several operations are defined once and copied into the
// per-operation parameter arrays; the operation table then pairs each operation with its result
// type name, and the closing definition exposes that table. Changing a shared descriptor therefore
// changes every operation that lists it. The short constant here is the nillable flag handed to
// Typed, kept brief because it recurs throughout the arrays.
constexpr std::uint8_t N = soap::Nillable;
// Shared by the operations that address a load through a record. Some later operations also name a
// parameter "protocolo" but declare it as a plain integer, so this constant can't replace those.
const soap::ParamDef kProtocolo = Typed("protocolo", K::Record, "Protocolos4", kNsObjetosDeValorWebServiceCarga, N);
// Array descriptors take a sixth argument naming the element: here the type is ArrayOfTokenNF and
// each item is TokenNF. Record descriptors leave that argument out.
const soap::ParamDef kTokens = Typed("TokensXMLNotasFiscais", K::Array, "ArrayOfTokenNF", kNsObjetosDeValorEmbarcadorNFe, N, "TokenNF");
const soap::ParamDef kNotasFiscais = Typed("notasFiscais", K::Array, "ArrayOfNotaFiscal2", kNsObjetosDeValorEmbarcadorNFe, N, "NotaFiscal");
// Paging pair reused by the list queries. The names and integer kind are shared, but each array
// decides where the pair goes.
const soap::ParamDef kInicio = Plain("inicio", K::Int), kLimite = Plain("limite", K::Int);

const soap::ParamDef pBuscarNotasFiscaisVinculadas[] = {Plain("protocoloCarga", K::Int), Plain("protocoloPedido", K::Int), Text("chaveCTe"), kInicio, kLimite};
// Uploading is separate from registering the image. This operation carries just the image and has
// a string result, while the next two carry no image data and take a textual tokenImagem instead.
const soap::ParamDef pEnviarStreamImagemCanhoto[] = {Upload("imagem")};
const soap::ParamDef pEnviarImagemCanhotoLeituraOCR[] = {Plain("usuario", K::Int), Text("tokenImagem")};
// The delivery date goes through Typed because the Plain calls in this file pass only a name and a
// kind, with no place for the nillable flag. Its type name and namespace are null since
// K::DateTime has no custom type to name.
const soap::ParamDef pEnviarImagemCanhoto[] = {
    Text("latitude"), Text("longitude"), Plain("usuario", K::Int), Plain("canhoto", K::Int), Text("tokenImagem"),
    Typed("dataEntregaNotaCliente", K::DateTime, nullptr, nullptr, N), Text("chaveNFe"), Plain("numeroNota", K::Int),
    Plain("serieNota", K::Int), Text("cnpjCpfEmissor")};
// Paging comes first here and the filter last, the reverse of pBuscarNotasFiscaisVinculadas. Keep
// that in mind when copying a parameter list.
const soap::ParamDef pBuscarCargasAguardandoNotasFiscais[] = {kInicio, kLimite, Text("codigoTipoOperacao")};
const soap::ParamDef pConfirmarRecebimentoCargaAguardandoNotasFiscais[] = {kProtocolo};
const soap::ParamDef pEnviarArquivoXMLNFe[] = {Upload("arquivo")};
const soap::ParamDef pIntegrarNotasFiscais[] = {kProtocolo, kTokens};
// Extends the pIntegrarNotasFiscais list with two nillable records. They come from different
// namespaces, so the namespace argument can't be copied from one to the other.
const soap::ParamDef pIntegrarNotasFiscaisComAverbacaoeValePedagio[] = {
    kProtocolo, kTokens, Typed("Averbacao", K::Record, "Averbacao2", kNsObjetosDeValorEmbarcadorCarga, N),
    Typed("ValePedagio", K::Record, "ValePedagio4", kNsObjetosDeValorMDFe, N)};
const soap::ParamDef pIntegrarNotaFiscal[] = {Typed("tokenXML", K::Record, "TokenNF2", kNsObjetosDeValorEmbarcadorNFe, N)};
const soap::ParamDef pInformarCancelamentoNotaFiscal[] = {Plain("protocoloNFe", K::Int)};
// The token uses the same TokenNF2 record type as pIntegrarNotaFiscal, but under the name
// TokenXMLNotaFiscal instead of tokenXML. Names differ per operation even where the type is
// shared.
const soap::ParamDef pIntegrarNotaFiscalPorPedido[] = {
    Typed("Pedido", K::Record, "Pedido7", kNsObjetosDeValorWebServiceCarga, N),
    Typed("TokenXMLNotaFiscal", K::Record, "TokenNF2", kNsObjetosDeValorEmbarcadorNFe, N)};
const soap::ParamDef pSolicitarNotasFiscais[] = {Plain("protocoloCarga", K::Int)};
const soap::ParamDef pBuscarCanhotosAvulsos[] = {Plain("protocoloIntegracaoCarga", K::Int), kInicio, kLimite};
const soap::ParamDef pBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario[] = {kInicio, kLimite};
const soap::ParamDef pConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario[] = {Plain("protocoloNFe", K::Int)};
// This and the next operation take the same load record and differ in how the invoice is picked:
// by textual key here, by integer protocol there.
const soap::ParamDef pExcluirNotaFiscalPorChave[] = {kProtocolo, Text("chaveNFe")};
const soap::ParamDef pExcluirNotaFiscal[] = {kProtocolo, Plain("protocoloNotaFiscal", K::Int)};
// A single NotaFiscal4 record from the load namespace, not an element of the kNotasFiscais array,
// whose type lives in the NFe namespace.
const soap::ParamDef pRemoverNotaFiscal[] = {Typed("notaFiscal", K::Record, "NotaFiscal4", kNsObjetosDeValorWebServiceCarga, N)};
const soap::ParamDef pInformarNotasFiscaisPorNumeroControle[] = {kNotasFiscais, Text("NumeroControle")};
const soap::ParamDef pInformarDadosContabeisNotaFiscal[] = {kNotasFiscais};
const soap::ParamDef pIntegrarDadosNotasFiscais[] = {kProtocolo, kNotasFiscais};
const soap::ParamDef pEnviarStreamImagemOcorrencia[] = {Upload("imagem")};
// Passes one Canhoto2 record, where pEnviarImagemCanhoto spells out its data as ten separate
// parameters.
const soap::ParamDef pEnviarDigitalizacaoCanhoto[] = {Typed("canhotoIntegracao", K::Record, "Canhoto2", kNsObjetosDeValorEmbarcadorNFe, N)};
const soap::ParamDef pEnviarImagemOcorrencia[] = {Plain("usuario", K::Int), Plain("ocorrencia", K::Int), Text("tokenImagem")};
const soap::ParamDef pBuscarCanhotosNotasFiscaisDigitalizados[] = {kInicio, kLimite};
// An integer "protocolo", unlike the record of the same name in kProtocolo.
const soap::ParamDef pConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais[] = {Plain("protocolo", K::Int)};
const soap::ParamDef pBuscarCanhoto[] = {Plain("protocolo", K::Int)};
const soap::ParamDef pBuscarCanhotoPorChaveNFe[] = {Text("chaveNFe")};
const soap::ParamDef pSolicitarCancelamentoDoPedido[] = {Plain("protocoloIntegracaoPedido", K::Int), Text("motivoDoCancelamento")};
// Both lists are nillable string arrays with identical type arguments, so only the parameter name
// tells seals from keys.
const soap::ParamDef pEnvioNFeColeta[] = {
    Text("numeroOS"), Text("numeroContainer"), Plain("taraContainer", K::Decimal),
    Typed("listaLacres", K::Array, "ArrayOfstring", kNsSerializationArrays, N, "string"),
    Typed("listaChaves", K::Array, "ArrayOfstring", kNsSerializationArrays, N, "string")};
// Takes several load numbers in one call as a string array. The creation date bounds are text, so
// no date kind is declared for them.
const soap::ParamDef pBuscarNotasPorNumeroCarga[] = {
    Typed("numerosCarga", K::Array, "ArrayOfstring", kNsSerializationArrays, N, "string"), Text("dataCriacaoCargaInicial"),
    Text("dataCriacaoCargaFinal"), Text("codigoIntegracaoFilial"), Text("destinatario"), Text("codigoTipoOperacao")};
const soap::ParamDef pEnviarXMLNotaFiscal[] = {Upload("arquivo")};
// Links invoices through NotaFiscalChave items, whereas pIntegrarDadosNotasFiscais pairs the same
// load record with NotaFiscal items.
const soap::ParamDef pVincularNotaFiscal[] = {
    kProtocolo, Typed("listaNotasFiscaisChaves", K::Array, "ArrayOfNotaFiscalChave", kNsObjetosDeValorEmbarcadorNFe, N, "NotaFiscalChave")};

// Each name here has a matching p-prefixed array above. The four operations with an Upload
// parameter are also the ones registered with RetornoOfstring2, and IntegrarNotaFiscal alone has
// an integer result. Paged results use a distinct type name per item kind, so copying a row means
// checking its result string as well as its name.
const soap::OperationDef kOperations[] = {
    FISCAL_OP(BuscarNotasFiscaisVinculadas, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"),
    FISCAL_OP(EnviarStreamImagemCanhoto, "RetornoOfstring2"),
    FISCAL_OP(EnviarImagemCanhotoLeituraOCR, "RetornoOfboolean2"),
    FISCAL_OP(EnviarImagemCanhoto, "RetornoOfboolean2"),
    FISCAL_OP(BuscarCargasAguardandoNotasFiscais, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"),
    FISCAL_OP(ConfirmarRecebimentoCargaAguardandoNotasFiscais, "RetornoOfboolean2"),
    FISCAL_OP(EnviarArquivoXMLNFe, "RetornoOfstring2"),
    FISCAL_OP(IntegrarNotasFiscais, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarNotasFiscaisComAverbacaoeValePedagio, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarNotaFiscal, "RetornoOfint2"),
    FISCAL_OP(InformarCancelamentoNotaFiscal, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarNotaFiscalPorPedido, "RetornoOfboolean2"),
    FISCAL_OP(SolicitarNotasFiscais, "RetornoOfboolean2"),
    FISCAL_OP(BuscarCanhotosAvulsos, "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2"),
    FISCAL_OP(BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"),
    FISCAL_OP(ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario, "RetornoOfboolean2"),
    FISCAL_OP(ExcluirNotaFiscalPorChave, "RetornoOfboolean2"),
    FISCAL_OP(ExcluirNotaFiscal, "RetornoOfboolean2"),
    FISCAL_OP(RemoverNotaFiscal, "RetornoOfboolean2"),
    FISCAL_OP(InformarNotasFiscaisPorNumeroControle, "RetornoOfboolean2"),
    FISCAL_OP(InformarDadosContabeisNotaFiscal, "RetornoOfboolean2"),
    FISCAL_OP(IntegrarDadosNotasFiscais, "RetornoOfboolean2"),
    FISCAL_OP(EnviarStreamImagemOcorrencia, "RetornoOfstring2"),
    FISCAL_OP(EnviarDigitalizacaoCanhoto, "RetornoOfboolean2"),
    FISCAL_OP(EnviarImagemOcorrencia, "RetornoOfboolean2"),
    FISCAL_OP(BuscarCanhotosNotasFiscaisDigitalizados, "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2"),
    FISCAL_OP(ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, "RetornoOfboolean2"),
    FISCAL_OP(BuscarCanhoto, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"),
    FISCAL_OP(BuscarCanhotoPorChaveNFe, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"),
    FISCAL_OP(SolicitarCancelamentoDoPedido, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"),
    FISCAL_OP(EnvioNFeColeta, "RetornoOfboolean2"),
    FISCAL_OP(BuscarNotasPorNumeroCarga, "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2"),
    FISCAL_OP(EnviarXMLNotaFiscal, "RetornoOfstring2"),
    FISCAL_OP(VincularNotaFiscal, "RetornoOfboolean2"),
};
}  // namespace

// The interface name appears both as the first field and inside the action template, so a rename
// must touch both. std::size takes the count from the array itself, so a new row is counted
// without further edits.
const soap::InterfaceDef kINFe = {
    "INFe", kNsService, "utf-8", "http://tempuri.org/INFe/%operationName%", soap::Style::DocumentLiteral,
    kOperations, std::size(kOperations),
};

}  // namespace cargas
