// The manifest interface's own data contracts and the shared types its
// operations reach, registered as the manifest unit registers them.
#include "FiscalTables.h"

namespace cargas {

namespace {
// Holds the manifest records, lists, envelopes and one enum as constant tables and registers them
// in a type registry. MDFe2 is the centre: a page lists it, an envelope returns it alone, and
// MDFeAquaviario2 nests it. Keys such as Empresa3 and Empresa4 are text with a number that
// separates types of the same name, so they can't be interchanged. Cargo types that the tables
// name but don't define are requested through kManifestShared, which RegisterManifestTypes passes
// on as its last step.
const soap::FieldDef fMDFe2[] = {
    {"Chave", K::String, ON},
    {"ChavesDeCTe", K::Array, ON, "ArrayOfstring"},
    {"DataAutorizacao", K::DateTime, O},
    {"DataEmissao", K::String, ON},
    {"Numero", K::Int, O},
    {"PDF", K::String, ON},
    {"Protocolo", K::Int, O},
    {"ProtocoloAutorizacao", K::String, ON},
    {"ProtocolosDeCTe", K::Array, ON, "ArrayOfint"},
    {"Serie", K::Int, O},
    {"StatusMDFe", K::Enum, O, "StatusMDFe"},
    {"TransportadoraEmitente", K::Record, ON, "Empresa3"},
    {"UFDestino", K::String, ON},
    {"UFOrigem", K::String, ON},
    {"XML", K::String, ON},
    {"XMLAutorizacao", K::String, ON},
};
// Here the related cargos are given as integers through ArrayOfint, not as nested records.
// ListaCIOT and ListaValePedagio use lists from kManifestArrays, while ArrayOfMotorista2 and
// Veiculo4 rely on the shared cargo model.
const soap::FieldDef fMDFeManual2[] = {
    {"ListaCIOT", K::Array, ON, "ArrayOfCIOT"},
    {"ListaValePedagio", K::Array, ON, "ArrayOfValePedagio2"},
    {"Motoristas", K::Array, ON, "ArrayOfMotorista2"},
    {"ProtocolosDasCargas", K::Array, ON, "ArrayOfint"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
// The nested MDFe2 has its own TransportadoraEmitente of type Empresa3, whereas the member of that
// name on this record is an Empresa4. Code that copies one into the other has to convert between
// two record types.
const soap::FieldDef fMDFeAquaviario2[] = {
    {"Destino", K::Record, ON, "Localidade2"},
    {"MDFe", K::Record, ON, "MDFe2"},
    {"Origem", K::Record, ON, "Localidade2"},
    {"PortoDesembarque", K::Record, ON, "Porto2"},
    {"PortoEmbarque", K::Record, ON, "Porto2"},
    {"TerminaisDestino", K::Array, ON, "ArrayOfTerminalPorto"},
    {"TerminaisOrigem", K::Array, ON, "ArrayOfTerminalPorto"},
    {"TipoModalMDFe", K::Enum, O, "TipoModalMDFe"},
    {"TransportadoraEmitente", K::Record, ON, "Empresa4"},
    {"UsarDadosCTe", K::Boolean, O},
    {"UsarSeguroCTe", K::Boolean, O},
    {"Viagem", K::Record, ON, "Viagem2"},
};
// The member starts with a small p but the contract with a capital P. XML names are
// case-sensitive, so the two spellings are not interchangeable.
const soap::FieldDef fProtocoloMDFeManual2[] = {
    {"protocoloMDFeManual", K::Int, O},
};
// Both members are strings, which keeps leading zeros in the numbers. The contract and its list
// use kNsObjetosDeValorMDFe, not the web-service namespace of the MDFe records.
const soap::FieldDef fCIOT2[] = {
    {"CNPJCPFResponsavel", K::String, ON},
    {"Numero", K::String, ON},
};
// The total is a member of its own beside the list, so it is not tied to the number of entries in
// Itens.
const soap::FieldDef fPaginacaoOfMDFeUBGeyIFJ2[] = {
    {"Itens", K::Array, ON, "ArrayOfMDFe"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// The first three envelopes carry records; the last carries an enum value, StatusMDFe, directly
// and with O instead of ON. That enum has no definition here and comes in through kManifestShared.
FISCAL_ENVELOPE(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, K::Record, ON, "PaginacaoOfMDFeUBGeyIFJ2")
FISCAL_ENVELOPE(RetornoOfMDFeUBGeyIFJ, K::Record, ON, "MDFe2")
FISCAL_ENVELOPE(RetornoOfProtocoloMDFeManualUBGeyIFJ, K::Record, ON, "ProtocoloMDFeManual2")
FISCAL_ENVELOPE(RetornoOfStatusMDFeCgwIm_SdB, K::Enum, O, "StatusMDFe")

// each contract, then its element contract
const soap::RecordDef kManifestRecords[] = {
    FISCAL_CONTRACT(MDFe, kNsObjetosDeValorWebServiceMDFe),
    FISCAL_CONTRACT(MDFeManual, kNsObjetosDeValorWebServiceMDFe),
    FISCAL_CONTRACT(MDFeAquaviario, kNsObjetosDeValorWebServiceMDFe),
    FISCAL_CONTRACT(ProtocoloMDFeManual, kNsObjetosDeValorWebServiceMDFe),
    FISCAL_CONTRACT(CIOT, kNsObjetosDeValorMDFe),
    FISCAL_CONTRACT(PaginacaoOfMDFeUBGeyIFJ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfMDFeUBGeyIFJ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfProtocoloMDFeManualUBGeyIFJ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfStatusMDFeCgwIm_SdB, kNsRuvWebService),
};

// Lists of plain values take the type name as element name, so ProtocolosDeCTe holds int elements
// and ChavesDeCTe string elements. Every array member in the field tables above has its row here;
// a new one needs a row too.
const soap::ItemNameDef kManifestItemNames[] = {
    {"MDFe2", "ChavesDeCTe", "string"},
    {"MDFe2", "ProtocolosDeCTe", "int"},
    {"MDFeManual2", "ListaCIOT", "CIOT"},
    {"MDFeManual2", "ListaValePedagio", "ValePedagio"},
    {"MDFeManual2", "Motoristas", "Motorista"},
    {"MDFeManual2", "ProtocolosDasCargas", "int"},
    {"MDFeAquaviario2", "TerminaisDestino", "TerminalPorto"},
    {"MDFeAquaviario2", "TerminaisOrigem", "TerminalPorto"},
    {"PaginacaoOfMDFeUBGeyIFJ2", "Itens", "MDFe"},
};

// ArrayOfValePedagio2 is the lookup key, while the contract name in the third column is
// ArrayOfValePedagio without the number. Its element ValePedagio4 is not among kManifestRecords or
// the shared rows, which is why kValePedagioMDFe is registered as well.
const soap::ArrayDef kManifestArrays[] = {
    {"ArrayOfMDFe", kNsObjetosDeValorWebServiceMDFe, "ArrayOfMDFe", K::Record, "MDFe2", "MDFe"},
    {"ArrayOfCIOT", kNsObjetosDeValorMDFe, "ArrayOfCIOT", K::Record, "CIOT2", "CIOT"},
    {"ArrayOfValePedagio2", kNsObjetosDeValorMDFe, "ArrayOfValePedagio", K::Record, "ValePedagio4", "ValePedagio"},
    {"ArrayOfTerminalPorto", kNsObjetosDeValorEmbarcadorCarga, "ArrayOfTerminalPorto", K::Record, "TerminalPorto2", "TerminalPorto"},
};

// TipoModalMDFe on MDFeAquaviario2 draws on these three names.
const char* const mTipoModalMDFe[] = {"Todos", "Rodoviario", "Aquaviario"};
// This is the one enum defined here, so it stands alone and is registered by a direct call instead
// of a loop.
const soap::EnumDef kTipoModalMDFe = {"TipoModalMDFe", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModalMDFe", mTipoModalMDFe, std::size(mTipoModalMDFe)};

// The types of the cargo data model the manifest operations reach.
const TypeKey kManifestShared[] = {
    {kNsObjetosDeValorEmbarcadorPessoas, "Banco"}, {kNsObjetosDeValorEmbarcadorPessoas, "Certificado"},
    {kNsObjetosDeValorEmbarcadorPessoas, "DadosBancarios"}, {kNsObjetosDeValorEmbarcadorPessoas, "Empresa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "GrupoPessoa"}, {kNsObjetosDeValorEmbarcadorPessoas, "Pessoa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "ArrayOfDadosBancarios"},
    {kNsObjetosDeValorEmbarcadorCarga, "Anexo"}, {kNsObjetosDeValorEmbarcadorCarga, "DivisaoCapacidadeModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ModeloVeicular"}, {kNsObjetosDeValorEmbarcadorCarga, "Motorista"},
    {kNsObjetosDeValorEmbarcadorCarga, "MotoristaContato"}, {kNsObjetosDeValorEmbarcadorCarga, "Navio"},
    {kNsObjetosDeValorEmbarcadorCarga, "Porto"}, {kNsObjetosDeValorEmbarcadorCarga, "Schedule"},
    {kNsObjetosDeValorEmbarcadorCarga, "TerminalPorto"}, {kNsObjetosDeValorEmbarcadorCarga, "TipoOperacao"},
    {kNsObjetosDeValorEmbarcadorCarga, "UnidadeDeMedida"}, {kNsObjetosDeValorEmbarcadorCarga, "Viagem"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfAnexo"}, {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfDivisaoCapacidadeModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfModeloVeicular"}, {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfMotorista"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfMotoristaContato"}, {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfSchedule"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfTipoOperacao"},
    {kNsObjetosDeValorEmbarcadorFrota, "Equipamento"}, {kNsObjetosDeValorEmbarcadorFrota, "Marca"},
    {kNsObjetosDeValorEmbarcadorFrota, "Modelo"}, {kNsObjetosDeValorEmbarcadorFrota, "Proprietario"},
    {kNsObjetosDeValorEmbarcadorFrota, "SegmentoVeiculo"}, {kNsObjetosDeValorEmbarcadorFrota, "TecnologiaRastreador"},
    {kNsObjetosDeValorEmbarcadorFrota, "TipoComunicacaoRastreador"}, {kNsObjetosDeValorEmbarcadorFrota, "Veiculo"},
    {kNsObjetosDeValorEmbarcadorFrota, "ArrayOfEquipamento"}, {kNsObjetosDeValorEmbarcadorFrota, "ArrayOfVeiculo"},
    {kNsObjetosDeValor, "Empresa"}, {kNsObjetosDeValor, "Localidade"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Endereco"}, {kNsObjetosDeValorEmbarcadorLocalidade, "EnderecoDadosComplementares"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Pais"}, {kNsObjetosDeValorEmbarcadorLocalidade, "Regiao"},
    {kNsObjetosDeValorWebService, "MesoRegiao"},
    {kNsObjetosDeValorEmbarcadorFinanceiro, "CentroResultado"},
    {kNsRuvWebService, "RetornoOfboolean"}, {kNsRuvWebService, "RetornoOfstring"},
    {kNsSerializationArrays, "ArrayOfint"}, {kNsSerializationArrays, "ArrayOfstring"},
    {kNsDominioEnumeradores, "StatusMDFe"}, {kNsDominioEnumeradores, "TipoPessoa"},
    {kNsDominioEnumeradores, "TipoProprietarioVeiculo"}, {kNsDominioEnumeradores, "UnidadeMedida"},
    {kNsObjetosDeValorEnumerador, "OrgaoEmissorRG"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "DirecaoViagemMultimodal"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "Escolaridade"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "EstadoCivil"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "IndicadorIE"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModalPropostaMultimodal"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "ModoCompraValePedagioTarget"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ParametroRateioFormula"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "RegimeTributario"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCarroceria"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCobrancaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoContaBanco"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmbarcacao"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmissaoCTeDocumentos"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoFavorecidoCIOT"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoInclusaoPedagioBaseCalculoICMS"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModeloVeicularCarga"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoMotorista"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPagamentoCIOT"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoParentesco"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropostaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeVeiculo"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoRodado"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoServicoMultimodal"}, {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoVeiculo"},
};
// Count the entries, not the lines, when updating this number: many lines hold two pairs. Adding a
// line with two pairs makes 79 and breaks the build until the number follows.
static_assert(std::size(kManifestShared) == 77);
}  // namespace

// Writes to the caller's registry and reports nothing back. It is noexcept, so an exception thrown
// during registration would terminate the program.
void RegisterManifestTypes(soap::TypeRegistry& types) noexcept
{
    for (const soap::RecordDef& r : kManifestRecords) types.Register(r);
    for (const soap::ItemNameDef& n : kManifestItemNames) types.RegisterItemName(n);
    // These records come from a table that RegisterInvoiceTypes uses too. They go in next to the
    // list ArrayOfValePedagio2, which needs a ValePedagio element.
    for (const soap::RecordDef& r : kValePedagioMDFe) types.Register(r);
    // Only TerminalPorto itself is in the shared list, so its array has to be registered here for
    // the two terminal members of MDFeAquaviario2.
    for (const soap::ArrayDef& a : kManifestArrays) types.Register(a);
    types.Register(kTipoModalMDFe);
    types.Register(kTipoCompraValePedagio);
    // The transport-document interface registers this definition as well, while the invoice
    // interface does not.
    types.Register(kTipoDocumentoRetorno);
    types.Register(kStreamBody);
    // Adds the remaining model types, among them StatusMDFe and ArrayOfint, which the local
    // records already registered refer to by key.
    RegisterModelTypes(types, kManifestShared);
}

}  // namespace cargas
