// Operation types, cargo types and other load references of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// Array, enum and record rows end with the name of the type they hold; plain rows stop earlier.
// Rows keep ordinal order, where capitals sort before small letters, so the CNPJs rows stand ahead
// of CodigoIntegracao. That is the default member order of data contracts, and their serializer
// can pass over an element that arrives out of turn, so a new row goes to its sorted place and not
// to the end.
const soap::FieldDef fTipoOperacao2[] = {
    {"Atualizar", K::Boolean, O},
    {"BloquearEmissaoDeEntidadeSemCadastro", K::Boolean, O},
    {"BloquearEmissaoDosDestinatario", K::Boolean, O},
    {"CNPJsDaOperacao", K::Array, ON, "ArrayOfstring"},
    {"CNPJsDestinatariosNaoAutorizados", K::Array, ON, "ArrayOfstring"},
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"ModalPropostaMultimodal", K::Enum, O, "ModalPropostaMultimodal"},
    {"TipoCobrancaMultimodal", K::Enum, O, "TipoCobrancaMultimodal"},
    {"TipoPropostaMultimodal", K::Enum, O, "TipoPropostaMultimodal"},
    {"TipoServicoMultimodal", K::Enum, O, "TipoServicoMultimodal"},
};
const soap::FieldDef fTipoCargaEmbarcador2[] = {
    {"CNPJsDoTipoCargaNoEmbarcador", K::Array, ON, "ArrayOfstring"},
    {"ClasseONU", K::String, ON},
    {"CodigoIntegracao", K::String, ON},
    {"CodigoPSNONU", K::String, ON},
    {"Descricao", K::String, ON},
    {"ObservacaoONU", K::String, ON},
    {"SequenciaONU", K::String, ON},
};
// Aprovadores is a list, so it needs a partner row in itemNames below that names the element
// wrapped around each approver.
const soap::FieldDef fFreteNegociado2[] = {
    {"Aprovadores", K::Array, ON, "ArrayOfFreteNegociadoAprovador"},
    {"CPFOperador", K::String, ON},
    {"NomeOperador", K::String, ON},
};
const soap::FieldDef fFreteNegociadoAprovador2[] = {
    {"CPF", K::String, ON},
    {"Nome", K::String, ON},
};
const soap::FieldDef fAverbacao2[] = {
    {"CNPJResponsavel", K::String, ON},
    {"CNPJSeguradora", K::String, ON},
    {"NomeSeguradora", K::String, ON},
    {"NumeroApolice", K::String, ON},
    {"NumeroAverbacao", K::String, ON},
};
// CodigoIntegracao is an Int here but a String in the other contracts of this table that have it,
// so the row cannot be swapped with theirs.
const soap::FieldDef fPropostaComercial2[] = {
    {"CodigoIntegracao", K::Int, O},
    {"Descricao", K::String, ON},
};
// The same two rows return in the next three lists. Each contract has its own array, so a row
// added here changes this contract alone.
const soap::FieldDef fCentroCusto2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fTipoDetalhe2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fFaixaTemperatura2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fEmpresaResponsavel2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};

// Rows come in pairs. The first carries the field array and its length; the second has nullptr and
// 0 and points to the first by its key, as TipoOperacao does to TipoOperacao2. Both share one
// namespace and one local name, which has no digit, so the digit belongs to the key only.
// std::size follows the array, 11 rows for fTipoOperacao2, so adding a field needs no count edited
// here.
const soap::RecordDef records[] = {
    {"TipoOperacao2", kNsObjetosDeValorEmbarcadorCarga, "TipoOperacao", fTipoOperacao2, std::size(fTipoOperacao2)},
    {"TipoOperacao", kNsObjetosDeValorEmbarcadorCarga, "TipoOperacao", nullptr, 0, "TipoOperacao2"},
    {"TipoCargaEmbarcador2", kNsObjetosDeValorEmbarcadorCarga, "TipoCargaEmbarcador", fTipoCargaEmbarcador2, std::size(fTipoCargaEmbarcador2)},
    {"TipoCargaEmbarcador", kNsObjetosDeValorEmbarcadorCarga, "TipoCargaEmbarcador", nullptr, 0, "TipoCargaEmbarcador2"},
    {"FreteNegociado2", kNsObjetosDeValorEmbarcadorCarga, "FreteNegociado", fFreteNegociado2, std::size(fFreteNegociado2)},
    {"FreteNegociado", kNsObjetosDeValorEmbarcadorCarga, "FreteNegociado", nullptr, 0, "FreteNegociado2"},
    {"FreteNegociadoAprovador2", kNsObjetosDeValorEmbarcadorCarga, "FreteNegociadoAprovador", fFreteNegociadoAprovador2, std::size(fFreteNegociadoAprovador2)},
    {"FreteNegociadoAprovador", kNsObjetosDeValorEmbarcadorCarga, "FreteNegociadoAprovador", nullptr, 0, "FreteNegociadoAprovador2"},
    {"Averbacao2", kNsObjetosDeValorEmbarcadorCarga, "Averbacao", fAverbacao2, std::size(fAverbacao2)},
    {"Averbacao", kNsObjetosDeValorEmbarcadorCarga, "Averbacao", nullptr, 0, "Averbacao2"},
    {"PropostaComercial2", kNsObjetosDeValorEmbarcadorCarga, "PropostaComercial", fPropostaComercial2, std::size(fPropostaComercial2)},
    {"PropostaComercial", kNsObjetosDeValorEmbarcadorCarga, "PropostaComercial", nullptr, 0, "PropostaComercial2"},
    {"CentroCusto2", kNsObjetosDeValorEmbarcadorCarga, "CentroCusto", fCentroCusto2, std::size(fCentroCusto2)},
    {"CentroCusto", kNsObjetosDeValorEmbarcadorCarga, "CentroCusto", nullptr, 0, "CentroCusto2"},
    {"TipoDetalhe2", kNsObjetosDeValorEmbarcadorCarga, "TipoDetalhe", fTipoDetalhe2, std::size(fTipoDetalhe2)},
    {"TipoDetalhe", kNsObjetosDeValorEmbarcadorCarga, "TipoDetalhe", nullptr, 0, "TipoDetalhe2"},
    {"FaixaTemperatura2", kNsObjetosDeValorEmbarcadorCarga, "FaixaTemperatura", fFaixaTemperatura2, std::size(fFaixaTemperatura2)},
    {"FaixaTemperatura", kNsObjetosDeValorEmbarcadorCarga, "FaixaTemperatura", nullptr, 0, "FaixaTemperatura2"},
    {"EmpresaResponsavel2", kNsObjetosDeValorEmbarcadorCarga, "EmpresaResponsavel", fEmpresaResponsavel2, std::size(fEmpresaResponsavel2)},
    {"EmpresaResponsavel", kNsObjetosDeValorEmbarcadorCarga, "EmpresaResponsavel", nullptr, 0, "EmpresaResponsavel2"},
};
// Each row gives a record key, one of its array fields and the element name of a single item. The
// four rows match the four Array fields above; a new Array field needs a row here too. The key is
// the one that owns the fields, TipoOperacao2 and not TipoOperacao.
const soap::ItemNameDef itemNames[] = {
    {"TipoOperacao2", "CNPJsDaOperacao", "string"},
    {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"TipoCargaEmbarcador2", "CNPJsDoTipoCargaNoEmbarcador", "string"},
    {"FreteNegociado2", "Aprovadores", "FreteNegociadoAprovador"},
};
}  // namespace

// Bundles 20 record rows, two for each of ten contracts, with 4 item names. A const at namespace
// scope is local to its source file unless an earlier declaration makes it extern, so the name
// must stay in step with its declaration.
const ContractTable kLoadReferences = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
