// The request and reply contracts of the risk-management service and every
// array type of the unit: the request types, the reply bases that carry the
// service's messages, one result per operation.
#include "ApisulLogTables.h"

namespace apisul {

namespace {
const soap::FieldDef fBuscaSMPModeloIntegracao[] = {{"AnoSMP", K::Short, O}, {"IdSMP", K::Long, O}, {"NumeroSMP", K::Int, O}};
const soap::FieldDef fCancelaSMPModeloIntegracao[] = {{"AnoSMP", K::Short, O}, {"NumeroSMP", K::Int, O}};
const soap::FieldDef fFinalizaSMPModeloIntegracao[] = {{"AnoSMP", K::Short, O}, {"NumeroSMP", K::Int, O}};
const soap::FieldDef fBuscaTiposCargaModeloIntegracao[] = {{"TipoCarga", K::String, ON}};
const soap::FieldDef fBuscaTipoCargaModeloIntegracao[] = {{"TipoCarga", K::String, ON}};
const soap::FieldDef fBuscaSMPPlanoViagemModeloIntegracao[] = {{"BuscaSMPPlanoViagem", K::Array, ON, "ArrayOfFiltroBuscaSMPPlanoViagem"}};
const soap::FieldDef fFiltroBuscaSMPPlanoViagem[] = {{"AnoSMP", K::Short, O}, {"NumeroSMP", K::Int, O}};

// ---- reply bases ----
const soap::FieldDef fRetornoMensagem[] = {{"Codigo", K::Int, O}, {"Mensagem", K::String, ON}};
const soap::FieldDef fRetornoModelo[] = {{"MensagensErro", K::Array, ON, "ArrayOfRetornoMensagem"}, {"TransacaoOk", K::Boolean, O}};
const soap::FieldDef fRetornoMensagemModelo[] = {{"MensagensAviso", K::Array, ON, "ArrayOfRetornoMensagem"},
                                                 {"MensagensSucesso", K::Array, ON, "ArrayOfRetornoMensagem"}};

// ---- results ----
const soap::FieldDef fRetornoInsereSMP[] = {{"AnoSMP", K::Short, O}, {"IdSMP", K::Long, O}, {"NumeroSMP", K::Int, O}};
const soap::FieldDef fRetornoBuscaSMP[] = {{"SMP", K::Record, ON, "SMPModeloIntegracao2"}};
const soap::FieldDef fRetornoBuscaListaSMP[] = {{"ListaResumidaSMPs", K::Array, ON, "ArrayOfSMPResumidaModeloIntegracao"}};
const soap::FieldDef fRetornoCancelaSMP[] = {{"SMPCancelada", K::Boolean, O}};
const soap::FieldDef fRetornoFinalizaSMP[] = {{"SMPFinalizada", K::Boolean, O}};
const soap::FieldDef fRetornoBuscaTiposCarga[] = {{"TiposCarga", K::Array, ON, "ArrayOfTipoCargaModeloIntegracao"}};
const soap::FieldDef fRetornoBuscaTipoCarga[] = {{"TipoCarga", K::Record, ON, "TipoCargaModeloIntegracao2"}};
const soap::FieldDef fRetornoBuscaSMPPlanoViagem[] = {{"ListaSMPPlanoViagem", K::Array, ON, "ArrayOfSMPPlanoViagemModeloIntegracao"}};
const soap::FieldDef fRetornoAtualizaPreSMPCarregamento[] = {{"AnoSMP", K::Short, O}, {"NumeroSMP", K::Int, O}};
const soap::FieldDef fRetornoReprogramaSMP[] = {{"AnoSMP", K::Short, O}, {"IdSMP", K::Long, O}, {"NumeroSMP", K::Int, O}};
const soap::FieldDef fRetornoInserePreSMP[] = {{"AnoSMP", K::Short, O}, {"NumeroSMP", K::Int, O}};

constexpr char kModelo[] = "RetornoModelo2", kMensagem[] = "RetornoMensagemModelo2";

const soap::RecordDef kRecords[] = {
    APISUL_CONTRACT(BuscaSMPModeloIntegracao, kNsChamada, nullptr),
    APISUL_CONTRACT(CancelaSMPModeloIntegracao, kNsChamada, nullptr),
    APISUL_CONTRACT(FinalizaSMPModeloIntegracao, kNsChamada, nullptr),
    APISUL_CONTRACT(BuscaTiposCargaModeloIntegracao, kNsChamada, nullptr),
    APISUL_CONTRACT(BuscaTipoCargaModeloIntegracao, kNsChamada, nullptr),
    APISUL_CONTRACT(BuscaSMPPlanoViagemModeloIntegracao, kNsChamada, nullptr),
    APISUL_CONTRACT(FiltroBuscaSMPPlanoViagem, kNsFiltro, nullptr),
    APISUL_CONTRACT(RetornoMensagem, kNsRetornoBase, nullptr),
    APISUL_CONTRACT(RetornoModelo, kNsRetornoBase, nullptr),
    APISUL_CONTRACT(RetornoMensagemModelo, kNsRetornoBase, kModelo),
    APISUL_CONTRACT(RetornoInsereSMP, kNsRetorno, kMensagem),
    APISUL_CONTRACT(RetornoBuscaSMP, kNsRetorno, kModelo),
    APISUL_CONTRACT(RetornoBuscaListaSMP, kNsRetorno, kModelo),
    APISUL_CONTRACT(RetornoCancelaSMP, kNsRetorno, kModelo),
    APISUL_EMPTY_CONTRACT(RetornoInserePontoSMP, kNsRetorno, kMensagem),
    APISUL_CONTRACT(RetornoFinalizaSMP, kNsRetorno, kModelo),
    APISUL_CONTRACT(RetornoBuscaTiposCarga, kNsRetorno, kModelo),
    APISUL_CONTRACT(RetornoBuscaTipoCarga, kNsRetorno, kModelo),
    APISUL_CONTRACT(RetornoBuscaSMPPlanoViagem, kNsRetorno, kModelo),
    APISUL_CONTRACT(RetornoAtualizaPreSMPCarregamento, kNsRetorno, kMensagem),
    APISUL_CONTRACT(RetornoReprogramaSMP, kNsRetorno, kMensagem),
    APISUL_CONTRACT(RetornoInserePreSMP, kNsNegocioRetorno, kMensagem),
};

const soap::ItemNameDef kItemNames[] = {
    {"BuscaSMPPlanoViagemModeloIntegracao2", "BuscaSMPPlanoViagem", "FiltroBuscaSMPPlanoViagem"},
    {"RetornoModelo2", "MensagensErro", "RetornoMensagem"},
    {"RetornoMensagemModelo2", "MensagensAviso", "RetornoMensagem"},
    {"RetornoMensagemModelo2", "MensagensSucesso", "RetornoMensagem"},
    {"RetornoBuscaListaSMP2", "ListaResumidaSMPs", "SMPResumidaModeloIntegracao"},
    {"RetornoBuscaTiposCarga2", "TiposCarga", "TipoCargaModeloIntegracao"},
    {"RetornoBuscaSMPPlanoViagem2", "ListaSMPPlanoViagem", "SMPPlanoViagemModeloIntegracao"},
};
}  // namespace

const ContractGroup kMessages = {kRecords, std::size(kRecords), kItemNames, std::size(kItemNames)};

// Each array lies in its item type's namespace; its items are named after the item type.
#define APISUL_ARRAY(item, ns) {"ArrayOf" #item, ns, "ArrayOf" #item, K::Record, #item "2", #item}
const soap::ArrayDef kArrays[] = {
    APISUL_ARRAY(PreSMPPontoModeloIntegracao, kNsPreSMP),
    APISUL_ARRAY(PreSMPVeiculoModeloIntegracao, kNsPreSMP),
    APISUL_ARRAY(PreSMPRastreadorModeloIntegracao, kNsPreSMP),
    APISUL_ARRAY(PreSMPMotoristaModeloIntegracao, kNsPreSMP),
    APISUL_ARRAY(PreSMPPontoCargaModeloIntegracao, kNsPreSMP),
    APISUL_ARRAY(SMPPlanoViagemModeloIntegracao, kNsModelo),
    APISUL_ARRAY(SMPPlanoViagemPontoInteresseModeloIntegracao, kNsModelo),
    APISUL_ARRAY(SMPResumidaModeloIntegracao, kNsModelo),
    APISUL_ARRAY(TipoCargaModeloIntegracao, kNsModelo),
    APISUL_ARRAY(SMPPontoReprogramacaoModeloIntegracao, kNsModelo),
    APISUL_ARRAY(MotoristaModeloIntegracao, kNsModelo),
    APISUL_ARRAY(SMPPontoModeloIntegracao, kNsModelo),
    APISUL_ARRAY(VeiculoModeloIntegracao, kNsModelo),
    APISUL_ARRAY(RastreadorModeloIntegracao, kNsModelo),
    APISUL_ARRAY(SMPPontoCargaModeloIntegracao, kNsModelo),
    APISUL_ARRAY(SMPPontoDocumentoSMPModeloIntegracao, kNsModelo),
    APISUL_ARRAY(Coordenada, kNsModelo),
    APISUL_ARRAY(FiltroBuscaSMPPlanoViagem, kNsFiltro),
    APISUL_ARRAY(RetornoMensagem, kNsRetornoBase),
};
#undef APISUL_ARRAY
const std::size_t kArrayCount = std::size(kArrays);

}  // namespace apisul
