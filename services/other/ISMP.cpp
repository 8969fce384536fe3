// The risk-management interface: document/literal, every operation with the
// integer `token` first, its contract or array parameter registered nillable
// in the namespace of its type, its result in "<operation>Result".
#include "ISMP.h"

#include "ApisulLogTables.h"

#include <string_view>

namespace apisul {

namespace {
// Copied into each parameter table below as element 0, so a change to its kind reaches all twelve
// operations.
constexpr soap::ParamDef kToken = {"token", K::Int};

// Fills the fields of ParamDef by position. The null stands where the item name goes: a record has
// none, while the array in pInserePontoSMP does.
constexpr soap::ParamDef Contract(const char* name, const char* type, const char* ns)
{
    return {name, K::Record, type, soap::Nillable, ns, nullptr, soap::Direction::In, true};
}

// The table has to be called p plus the operation name, because APISUL_OP pastes the two together:
// InsereSMP looks for pInsereSMP, and std::size takes the count from that array.
const soap::ParamDef pInsereSMP[] = {kToken, Contract("smp", "SMPModeloIntegracao2", kNsModelo)};
const soap::ParamDef pBuscaSMP[] = {kToken, Contract("buscaSMPModeloIntegracao", "BuscaSMPModeloIntegracao2", kNsChamada)};
const soap::ParamDef pBuscaListaSMP[] = {kToken};
const soap::ParamDef pCancelaSMP[] = {kToken, Contract("cancelaSMPModeloIntegracao", "CancelaSMPModeloIntegracao2", kNsChamada)};
// The one operation with a third parameter. The array gives its item name explicitly, and idSMP is
// a Long where token is an Int.
const soap::ParamDef pInserePontoSMP[] = {
    kToken,
    {"listPontoSMP", K::Array, "ArrayOfSMPPontoModeloIntegracao", soap::Nillable, kNsModelo, "SMPPontoModeloIntegracao",
     soap::Direction::In, true},
    {"idSMP", K::Long},
};
const soap::ParamDef pFinalizaSMP[] = {kToken, Contract("finalizaSMPModeloIntegracao", "FinalizaSMPModeloIntegracao2", kNsChamada)};
const soap::ParamDef pBuscaTiposCarga[] = {kToken, Contract("buscaTiposCargaModeloIntegracao", "BuscaTiposCargaModeloIntegracao2", kNsChamada)};
const soap::ParamDef pBuscaTipoCarga[] = {kToken, Contract("buscaTipoCargaModeloIntegracao", "BuscaTipoCargaModeloIntegracao2", kNsChamada)};
const soap::ParamDef pBuscaSMPPlanoViagem[] = {kToken, Contract("buscaSMPPlanoViagem", "BuscaSMPPlanoViagemModeloIntegracao2", kNsChamada)};
const soap::ParamDef pAtualizaPreSMPCarregamento[] = {
    kToken, Contract("preSMPModeloIntegracao", "PreSMPCarregamentoModeloIntegracao2", kNsModelo)};
// This contract lives in kNsModelo, while those of the search, cancel and finish calls live in
// kNsChamada. A namespace copied from a neighbouring row would name a different type.
const soap::ParamDef pReprogramaSMP[] = {kToken, Contract("reprogramacaoModeloIntegracao", "ReprogramaSMPModeloIntegracao2", kNsModelo)};
const soap::ParamDef pInserePreSMP[] = {kToken, Contract("preSMP", "PreSMPModeloIntegracao2", kNsPreSMP)};

// An operation returning the numbered contract `result` in "<op>Result", optional
// and nillable, registered nillable in the result type's namespace.
#define APISUL_OP(op, result, ns)                                                                            \
    {#op, p##op, std::size(p##op),                                                                           \
     {#op "Result", K::Record, #result "2", soap::Nillable, ns, nullptr, soap::Direction::Out, true}, nullptr, \
     #op "Result", soap::Optional | soap::Nillable}

// For example, InsereSMP with RetornoInsereSMP yields the type RetornoInsereSMP2 and the element
// InsereSMPResult. Only InserePreSMP takes its result from kNsNegocioRetorno.
const soap::OperationDef kOperations[] = {
    APISUL_OP(InsereSMP, RetornoInsereSMP, kNsRetorno),
    APISUL_OP(BuscaSMP, RetornoBuscaSMP, kNsRetorno),
    APISUL_OP(BuscaListaSMP, RetornoBuscaListaSMP, kNsRetorno),
    APISUL_OP(CancelaSMP, RetornoCancelaSMP, kNsRetorno),
    APISUL_OP(InserePontoSMP, RetornoInserePontoSMP, kNsRetorno),
    APISUL_OP(FinalizaSMP, RetornoFinalizaSMP, kNsRetorno),
    APISUL_OP(BuscaTiposCarga, RetornoBuscaTiposCarga, kNsRetorno),
    APISUL_OP(BuscaTipoCarga, RetornoBuscaTipoCarga, kNsRetorno),
    APISUL_OP(BuscaSMPPlanoViagem, RetornoBuscaSMPPlanoViagem, kNsRetorno),
    APISUL_OP(AtualizaPreSMPCarregamento, RetornoAtualizaPreSMPCarregamento, kNsRetorno),
    APISUL_OP(ReprogramaSMP, RetornoReprogramaSMP, kNsRetorno),
    APISUL_OP(InserePreSMP, RetornoInserePreSMP, kNsNegocioRetorno),
};
#undef APISUL_OP

// Keeps the order of the table, in which a numbered contract stands before the element contract
// that names it as its base.
void RegisterGroup(soap::TypeRegistry& types, const ContractGroup& group) noexcept
{
    // each contract, and right after a numbered one the item names of its array elements
    for (std::size_t i = 0; i < group.recordCount; ++i) {
        const soap::RecordDef& record = group.records[i];
        types.Register(record);
        // Compares the text and not the pointers, as the two tables hold separate strings. An
        // entry that matches no record of this group is passed over silently.
        for (std::size_t k = 0; k < group.itemNameCount; ++k)
            if (std::string_view(group.itemNames[k].record) == record.name) types.RegisterItemName(group.itemNames[k]);
    }
}
}  // namespace

// The extern declaration in ISMP.h gives this constant external linkage; a const at namespace
// scope would otherwise stay private to this unit.
const soap::InterfaceDef kISMP = {
    "ISMP", cargas::kNsService, "utf-8", "http://tempuri.org/ISMP/%operationName%", soap::Style::DocumentLiteral,
    kOperations, std::size(kOperations),
};

// An exception thrown during registration would end the program, as it cannot leave a noexcept
// function.
void RegisterTypes(soap::TypeRegistry& types) noexcept
{
    // The header declares kArrays without a bound, so std::size would not compile here and the
    // length has to come from kArrayCount.
    for (std::size_t i = 0; i < kArrayCount; ++i) types.Register(kArrays[i]);
    RegisterGroup(types, kModel);
    RegisterGroup(types, kMessages);
}

}  // namespace apisul
