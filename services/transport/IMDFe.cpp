// The manifest interface of the transport-management service: binding and
// operations in method order, each with its registered parameters and result.
#include "IMDFe.h"

#include "FiscalOperations.h"

namespace cargas {

namespace {
using namespace fiscal;
// Builds constant tables describing a SOAP interface for manifests; no request is handled here.
// Parameter descriptors are grouped into one array per operation, the operation table pairs each
// operation with a result type name, and the interface definition at the end points to that table
// with its length. The unnamed namespace keeps the tables local, so the interface definition is
// what other code can link to. This shared descriptor sits first because the arrays below copy it.
const soap::ParamDef kTipoDocumento = Typed("tipoDocumentoRetorno", K::Enum, "TipoDocumentoRetorno", kNsObjetosDeValorEmbarcadorEnumeradores, 0);

const soap::ParamDef pBuscarMDFes[] = {Plain("protocoloIntegracaoCarga", K::Int), kTipoDocumento, Plain("inicio", K::Int), Plain("limite", K::Int)};
const soap::ParamDef pBuscarMDFesPorCarga[] = {Plain("protocoloIntegracaoCarga", K::Int), kTipoDocumento, Plain("inicio", K::Int), Plain("limite", K::Int)};
// Both period bounds are registered as text, not as K::DateTime like dataEvento further down, so
// the descriptor itself imposes no date format.
const soap::ParamDef pBuscarMDFesPorPeriodo[] = {Text("dataInicial"), Text("dataFinal"), kTipoDocumento, Plain("inicio", K::Int), Plain("limite", K::Int)};
const soap::ParamDef pBuscarMDFePorProtocolo[] = {Plain("protocoloMDFe", K::Int), kTipoDocumento};
const soap::ParamDef pSolicitarEncerramentoMDFePorChaveCTe[] = {Text("chaveCTe")};
const soap::ParamDef pEnviarArquivoXMLMDFe[] = {Upload("arquivo")};
const soap::ParamDef pConsultaStatusMDFePorChaveCTe[] = {Text("chaveCTe")};
// The whole manifest travels as one nillable record, whereas the enum descriptors in this file
// pass 0 for their flags.
const soap::ParamDef pSolicitarEmissaoMDFe[] = {Typed("mdfeManual", K::Record, "MDFeManual2", kNsObjetosDeValorWebServiceMDFe, soap::Nillable)};
const soap::ParamDef pBuscarMDFesPorMDFeManual[] = {Plain("protocoloIntegracaoMDFeManual", K::Int), kTipoDocumento, Plain("inicio", K::Int), Plain("limite", K::Int)};
const soap::ParamDef pEnviarMDFeAquaviario[] = {Typed("mdfeAquaviario", K::Record, "MDFeAquaviario2", kNsObjetosDeValorWebServiceMDFe, soap::Nillable)};
const soap::ParamDef pAtualizarSituacaoMDFeAquaviario[] = {
    Text("chaveMDFe"), Typed("statusMDFe", K::Enum, "StatusMDFe", kNsDominioEnumeradores, 0), Text("protocolo"),
    Plain("dataEvento", K::DateTime), Text("mensagemRetornoSefaz"), Text("motivo")};

// Each operation name matches a p-prefixed array above, so rename or add the two together. Result
// names are string literals: a mistyped one still compiles.
const soap::OperationDef kOperations[] = {
    FISCAL_OP(BuscarMDFes, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"),
    FISCAL_OP(BuscarMDFesPorCarga, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"),
    FISCAL_OP(BuscarMDFesPorPeriodo, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"),
    FISCAL_OP(BuscarMDFePorProtocolo, "RetornoOfMDFeUBGeyIFJ2"),
    FISCAL_OP(SolicitarEncerramentoMDFePorChaveCTe, "RetornoOfboolean2"),
    FISCAL_OP(EnviarArquivoXMLMDFe, "RetornoOfstring2"),
    FISCAL_OP(ConsultaStatusMDFePorChaveCTe, "RetornoOfStatusMDFeCgwIm_SdB2"),
    FISCAL_OP(SolicitarEmissaoMDFe, "RetornoOfProtocoloMDFeManualUBGeyIFJ2"),
    FISCAL_OP(BuscarMDFesPorMDFeManual, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"),
    FISCAL_OP(EnviarMDFeAquaviario, "RetornoOfboolean2"),
    FISCAL_OP(AtualizarSituacaoMDFeAquaviario, "RetornoOfboolean2"),
};
}  // namespace

// The included header's extern declaration gives this const object external linkage; without it
// the definition would be private to this source file.
const soap::InterfaceDef kIMDFe = {
    "IMDFe", kNsService, "utf-8", "http://tempuri.org/IMDFe/%operationName%", soap::Style::DocumentLiteral,
    kOperations, std::size(kOperations),
};

}  // namespace cargas
