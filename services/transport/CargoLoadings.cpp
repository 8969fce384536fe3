// Loadings, voyages, ports and containers of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// The protocol numbers differ in kind: ProtocoloCarregamento and ProtocoloIntegracaoCarga are Int,
// ProtocoloPreCarga is String and ProtocolosPedidos is a list of int. That list comes after
// ProtocoloPreCarga because the rows are in ordinal order and a capital P sorts before a small s.
// Reboque1 and Veiculo use the same record type, Veiculo4, so a change to that contract reaches
// both.
const soap::FieldDef fCarregamento3[] = {
    {"BlocosPedidosCarregamento", K::Array, ON, "ArrayOfBlocosPedidosCarregamento"},
    {"CodigoIntegracaoFilial", K::String, ON},
    {"CodigoIntegracaoTipoCarga", K::String, ON},
    {"CodigoIntegracaoTipoOperacao", K::String, ON},
    {"CodigoModeloVeicular", K::String, ON},
    {"Motorista", K::Record, ON, "Motorista6"},
    {"NumeroCarregamento", K::String, ON},
    {"Observacao", K::String, ON},
    {"ProtocoloCarregamento", K::Int, O},
    {"ProtocoloIntegracaoCarga", K::Int, O},
    {"ProtocoloPreCarga", K::String, ON},
    {"ProtocolosPedidos", K::Array, ON, "ArrayOfint"},
    {"Reboque1", K::Record, ON, "Veiculo4"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
// The key ends in 4 while its partner row in records is BlocoCarregamento2. Keys must therefore be
// looked up as written and not worked out by adding or dropping a digit.
const soap::FieldDef fBlocoCarregamento4[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
// Motoristas names the array type ArrayOfMotorista2, yet its items are called plain Motorista in
// itemNames. The digit is part of the type key and does not reach the item element.
const soap::FieldDef fCarregamentoPreCarga2[] = {
    {"Motoristas", K::Array, ON, "ArrayOfMotorista2"},
    {"NumeroPreCarga", K::String, ON},
    {"Transportador", K::Record, ON, "Empresa3"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
// The two names differ by little more than an s: ProtocoloCargaAgrupadora is one Int, while
// ProtocoloCargasAgrupadas is a list of int. Grouping loads 11 and 12 under load 10 puts 10 in the
// first and two items in the second.
const soap::FieldDef fAgrupamentoCarga2[] = {
    {"ProtocoloCargaAgrupadora", K::Int, O},
    {"ProtocoloCargasAgrupadas", K::Array, ON, "ArrayOfint"},
};
const soap::FieldDef fEDINotfis2[] = {
    {"DataCriacaoEDI", K::String, ON},
    {"EDI", K::String, ON},
    {"ProtocoloCarga", K::Int, O},
};
// The three parts are full records and not codes. TipoOperacao2 is a contract of kLoadReferences,
// so this table cannot be resolved by itself; the key has to be found across tables.
const soap::FieldDef fDistribuicao2[] = {
    {"TipoOperacao", K::Record, ON, "TipoOperacao2"},
    {"TransportadorDistribuidor", K::Record, ON, "Empresa3"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
const soap::FieldDef fDoca2[] = {
    {"CodigoIntegracao", K::String, ON},
};
// The date rows are Strings, so the table fixes no date format and whoever fills them has to
// supply the text the service expects. Port and terminal appear twice in a voyage: directly in
// PortoAtracacao and TerminalAtracacao, and again inside each item of Schedules.
const soap::FieldDef fViagem2[] = {
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoIntegracao", K::Int, O},
    {"DataDeadLine", K::String, ON},
    {"DataPrevisaoChegadaNavio", K::String, ON},
    {"DataPrevisaoSaidaNavio", K::String, ON},
    {"Descricao", K::String, ON},
    {"Direcao", K::Enum, O, "DirecaoViagemMultimodal"},
    {"ETAConfirmado", K::Boolean, O},
    {"ETSConfirmado", K::Boolean, O},
    {"InativarCadastro", K::Boolean, O},
    {"Navio", K::Record, ON, "Navio2"},
    {"NumeroViagem", K::Int, O},
    {"PortoAtracacao", K::Record, ON, "Porto2"},
    {"Schedules", K::Array, ON, "ArrayOfSchedule"},
    {"TerminalAtracacao", K::Record, ON, "TerminalPorto2"},
};
// All nine rows also stand in fViagem2 with the same kinds and types, since a schedule repeats the
// call data of a voyage for one port. A change to one of these elements usually has to be made in
// both lists.
const soap::FieldDef fSchedule2[] = {
    {"Atualizar", K::Boolean, O},
    {"DataDeadLine", K::String, ON},
    {"DataPrevisaoChegadaNavio", K::String, ON},
    {"DataPrevisaoSaidaNavio", K::String, ON},
    {"ETAConfirmado", K::Boolean, O},
    {"ETSConfirmado", K::Boolean, O},
    {"InativarCadastro", K::Boolean, O},
    {"PortoAtracacao", K::Record, ON, "Porto2"},
    {"TerminalAtracacao", K::Record, ON, "TerminalPorto2"},
};
// CodigoIMO and CodigoIRIN come before CodigoIntegracao because capitals sort first in ordinal
// order. An alphabetical sort that ignores case would move them and break the sequence.
const soap::FieldDef fNavio2[] = {
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoDocumento", K::String, ON},
    {"CodigoEmbarcacao", K::String, ON},
    {"CodigoIMO", K::String, ON},
    {"CodigoIRIN", K::String, ON},
    {"CodigoIntegracao", K::Int, O},
    {"Descricao", K::String, ON},
    {"InativarCadastro", K::Boolean, O},
    {"TipoEmbarcacao", K::Enum, O, "TipoEmbarcacao"},
};
// Localidade holds an Endereco2, the address contract of kPlaces, and not the Localidade2 contract
// its name suggests. DiasAntesDoPodParaEnvioDaDocumentacao is the one Int paired with ON here; the
// other Int rows have O, so the markers should not be evened out.
const soap::FieldDef fPorto2[] = {
    {"AtivarDespachanteComoConsignatario", K::Boolean, O},
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoDocumento", K::String, ON},
    {"CodigoIATA", K::String, ON},
    {"CodigoIntegracao", K::Int, O},
    {"CodigoMercante", K::String, ON},
    {"Descricao", K::String, ON},
    {"DiasAntesDoPodParaEnvioDaDocumentacao", K::Int, ON},
    {"Empresa", K::Record, ON, "Empresa3"},
    {"InativarCadastro", K::Boolean, O},
    {"Localidade", K::Record, ON, "Endereco2"},
    {"QuantidadeHorasFaturamentoAutomatico", K::Int, O},
};
// Terminal is a Pessoa2 in this contract, while the element of the same name in fTransbordo2 is a
// TerminalPorto2. The meaning of an element name depends on the contract that owns it.
const soap::FieldDef fTerminalPorto2[] = {
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoDocumento", K::String, ON},
    {"CodigoIntegracao", K::Int, O},
    {"CodigoMercante", K::String, ON},
    {"CodigoObservacaoContribuinte", K::String, ON},
    {"CodigoTerminal", K::String, ON},
    {"Descricao", K::String, ON},
    {"InativarCadastro", K::Boolean, O},
    {"Porto", K::Record, ON, "Porto2"},
    {"QuantidadeDiasEnvioDocumentacao", K::Int, O},
    {"Terminal", K::Record, ON, "Pessoa2"},
};
// A transshipment reaches Porto2 by several routes: directly, through Terminal, and through Viagem
// with its own port, terminal and schedules. Records are tied by key and not by nesting the
// arrays, so one edit to fPorto2 shows up in every one of these places.
const soap::FieldDef fTransbordo2[] = {
    {"CodigoIntegracao", K::Int, O},
    {"Navio", K::Record, ON, "Navio2"},
    {"Porto", K::Record, ON, "Porto2"},
    {"Sequencia", K::Int, O},
    {"Terminal", K::Record, ON, "TerminalPorto2"},
    {"Viagem", K::Record, ON, "Viagem2"},
};
// Tara is an Int here but a Decimal in fTipoContainer2, so a tare of 2250.5 fits the container
// type and not the container itself. DencidadeProduto keeps its spelling because the string is the
// element name; correcting it would give a different element.
const soap::FieldDef fContainer2[] = {
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoIntegracao", K::Int, O},
    {"DencidadeProduto", K::Decimal, O},
    {"Descricao", K::String, ON},
    {"InativarCadastro", K::Boolean, O},
    {"Lacre1", K::String, ON},
    {"Lacre2", K::String, ON},
    {"Lacre3", K::String, ON},
    {"Numero", K::String, ON},
    {"PesoLiquido", K::Decimal, O},
    {"Tara", K::Int, O},
    {"TipoContainer", K::Record, ON, "TipoContainer2"},
    {"TipoPropriedade", K::Enum, O, "TipoPropriedadeContainer"},
    {"Volume", K::Decimal, O},
};
// FFE and TEU are Strings although the measures around them are Decimal, so they are passed as
// text without numeric conversion.
const soap::FieldDef fTipoContainer2[] = {
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoDocumento", K::String, ON},
    {"CodigoIntegracao", K::Int, O},
    {"Descricao", K::String, ON},
    {"FFE", K::String, ON},
    {"InativarCadastro", K::Boolean, O},
    {"MetrosCubicos", K::Decimal, O},
    {"PesoLiquido", K::Decimal, O},
    {"PesoMaximo", K::Decimal, O},
    {"TEU", K::String, ON},
    {"Tara", K::Decimal, O},
    {"Valor", K::Decimal, O},
};

// Fifteen contracts, two rows each: first the row with fields, then the one that refers to it by
// key. The digits do not follow a fixed step. Carregamento3 is referred to by Carregamento2,
// BlocoCarregamento4 by BlocoCarregamento2, and Viagem2 by Viagem. In a new pair the last string
// of the second row must equal the first string of the row above it.
const soap::RecordDef records[] = {
    {"Carregamento3", kNsObjetosDeValorEmbarcadorCarga, "Carregamento", fCarregamento3, std::size(fCarregamento3)},
    {"Carregamento2", kNsObjetosDeValorEmbarcadorCarga, "Carregamento", nullptr, 0, "Carregamento3"},
    {"BlocoCarregamento4", kNsObjetosDeValorEmbarcadorCarga, "BlocoCarregamento", fBlocoCarregamento4, std::size(fBlocoCarregamento4)},
    {"BlocoCarregamento2", kNsObjetosDeValorEmbarcadorCarga, "BlocoCarregamento", nullptr, 0, "BlocoCarregamento4"},
    {"CarregamentoPreCarga2", kNsObjetosDeValorEmbarcadorCarga, "CarregamentoPreCarga", fCarregamentoPreCarga2, std::size(fCarregamentoPreCarga2)},
    {"CarregamentoPreCarga", kNsObjetosDeValorEmbarcadorCarga, "CarregamentoPreCarga", nullptr, 0, "CarregamentoPreCarga2"},
    {"AgrupamentoCarga2", kNsObjetosDeValorEmbarcadorCarga, "AgrupamentoCarga", fAgrupamentoCarga2, std::size(fAgrupamentoCarga2)},
    {"AgrupamentoCarga", kNsObjetosDeValorEmbarcadorCarga, "AgrupamentoCarga", nullptr, 0, "AgrupamentoCarga2"},
    {"EDINotfis2", kNsObjetosDeValorEmbarcadorCarga, "EDINotfis", fEDINotfis2, std::size(fEDINotfis2)},
    {"EDINotfis", kNsObjetosDeValorEmbarcadorCarga, "EDINotfis", nullptr, 0, "EDINotfis2"},
    {"Distribuicao2", kNsObjetosDeValorEmbarcadorCarga, "Distribuicao", fDistribuicao2, std::size(fDistribuicao2)},
    {"Distribuicao", kNsObjetosDeValorEmbarcadorCarga, "Distribuicao", nullptr, 0, "Distribuicao2"},
    {"Doca2", kNsObjetosDeValorEmbarcadorCarga, "Doca", fDoca2, std::size(fDoca2)},
    {"Doca", kNsObjetosDeValorEmbarcadorCarga, "Doca", nullptr, 0, "Doca2"},
    {"Viagem2", kNsObjetosDeValorEmbarcadorCarga, "Viagem", fViagem2, std::size(fViagem2)},
    {"Viagem", kNsObjetosDeValorEmbarcadorCarga, "Viagem", nullptr, 0, "Viagem2"},
    {"Schedule2", kNsObjetosDeValorEmbarcadorCarga, "Schedule", fSchedule2, std::size(fSchedule2)},
    {"Schedule", kNsObjetosDeValorEmbarcadorCarga, "Schedule", nullptr, 0, "Schedule2"},
    {"Navio2", kNsObjetosDeValorEmbarcadorCarga, "Navio", fNavio2, std::size(fNavio2)},
    {"Navio", kNsObjetosDeValorEmbarcadorCarga, "Navio", nullptr, 0, "Navio2"},
    {"Porto2", kNsObjetosDeValorEmbarcadorCarga, "Porto", fPorto2, std::size(fPorto2)},
    {"Porto", kNsObjetosDeValorEmbarcadorCarga, "Porto", nullptr, 0, "Porto2"},
    {"TerminalPorto2", kNsObjetosDeValorEmbarcadorCarga, "TerminalPorto", fTerminalPorto2, std::size(fTerminalPorto2)},
    {"TerminalPorto", kNsObjetosDeValorEmbarcadorCarga, "TerminalPorto", nullptr, 0, "TerminalPorto2"},
    {"Transbordo2", kNsObjetosDeValorEmbarcadorCarga, "Transbordo", fTransbordo2, std::size(fTransbordo2)},
    {"Transbordo", kNsObjetosDeValorEmbarcadorCarga, "Transbordo", nullptr, 0, "Transbordo2"},
    {"Container2", kNsObjetosDeValorEmbarcadorCarga, "Container", fContainer2, std::size(fContainer2)},
    {"Container", kNsObjetosDeValorEmbarcadorCarga, "Container", nullptr, 0, "Container2"},
    {"TipoContainer2", kNsObjetosDeValorEmbarcadorCarga, "TipoContainer", fTipoContainer2, std::size(fTipoContainer2)},
    {"TipoContainer", kNsObjetosDeValorEmbarcadorCarga, "TipoContainer", nullptr, 0, "TipoContainer2"},
};
// Items of plain values take the lower-case schema type name, int, and items of contracts take the
// contract's local name. For BlocosPedidosCarregamento the list and its item have the same name,
// so one element of that name sits directly inside another and the two levels must not be merged.
const soap::ItemNameDef itemNames[] = {
    {"Carregamento3", "BlocosPedidosCarregamento", "BlocosPedidosCarregamento"},
    {"Carregamento3", "ProtocolosPedidos", "int"},
    {"CarregamentoPreCarga2", "Motoristas", "Motorista"},
    {"AgrupamentoCarga2", "ProtocoloCargasAgrupadas", "int"},
    {"Viagem2", "Schedules", "Schedule"},
};
}  // namespace

// Passes on 30 record rows and 5 item names. Both arrays are static data in this source file, so
// the table can refer to them for the whole run of the program.
const ContractTable kLoadings = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
