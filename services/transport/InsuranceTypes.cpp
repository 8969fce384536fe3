// The insurance-registration contracts of the transport-document interface
// and the tokens of earlier transport documents' XML files.
#include "FiscalTables.h"

namespace cargas {

namespace {
// Describes the insurance records, lists and enums as constant tables and feeds them to a type
// registry in one call. The tables link to one another by text key: the envelope names
// ArrayOfDadosAverbacao, that list names DadosAverbacao2, this record names ApoliceSeguro2, and
// that one names Seguradora2. Some keys, such as StatusAverbacaoCTe and Pessoa2, have no
// definition in these tables; RegisterTransportDocumentTypes requests those types through its
// shared list for the same registry.
const soap::FieldDef fDadosAverbacao2[] = {
    {"Adicional", K::Decimal, O},
    {"ApoliceSeguroAverbacao", K::Record, ON, "ApoliceSeguro2"},
    {"Averbacao", K::String, ON},
    {"CTe", K::Record, ON, "CTe3"},
    {"ChaveCTe", K::String, ON},
    {"ChaveNFe", K::String, ON},
    {"CodigoIntegracao", K::Int, O},
    {"CodigoRetorno", K::String, ON},
    {"DataRetorno", K::DateTime, ON},
    {"Desconto", K::Decimal, O},
    {"Forma", K::Enum, O, "FormaAverbacaoCTE"},
    {"IOF", K::Decimal, O},
    {"MensagemRetorno", K::String, ON},
    {"NumeroCarga", K::String, ON},
    {"NumeroOS", K::String, ON},
    {"NummeroBooking", K::String, ON},
    {"Percentual", K::Decimal, ON},
    {"Protocolo", K::String, ON},
    {"SeguradoraAverbacao", K::Enum, O, "IntegradoraAverbacao"},
    {"SituacaoFechamento", K::Enum, O, "SituacaoAverbacaoFechamento"},
    {"Status", K::Enum, O, "StatusAverbacaoCTe"},
    {"Tipo", K::Enum, O, "TipoAverbacaoCTe"},
    {"tentativasIntegracao", K::Int, O},
};
// SeguradoraAverbacao uses the enum of its own name here, while the member of that name in
// DadosAverbacao2 uses IntegradoraAverbacao.
const soap::FieldDef fApoliceSeguro2[] = {
    {"DataUltimoAlerta", K::DateTime, ON},
    {"Empresa", K::Record, ON, "Empresa3"},
    {"FimVigencia", K::DateTime, O},
    {"GrupoPessoa", K::Record, ON, "GrupoPessoa2"},
    {"InicioVigencia", K::DateTime, O},
    {"NumeroApolice", K::String, ON},
    {"NumeroAverbacao", K::String, ON},
    {"Observacao", K::String, ON},
    {"Pessoa", K::Record, ON, "Pessoa2"},
    {"Responsavel", K::Enum, O, "ResponsavelSeguro"},
    {"Seguradora", K::Record, ON, "Seguradora2"},
    {"SeguradoraAverbacao", K::Enum, O, "SeguradoraAverbacao"},
    {"ValorLimiteApolice", K::Decimal, O},
};
const soap::FieldDef fSeguradora2[] = {
    {"ClienteSeguradora", K::Record, ON, "Pessoa2"},
    {"Nome", K::String, ON},
    {"Observacao", K::String, ON},
};
const soap::FieldDef fTokenCte2[] = {
    {"Token", K::String, ON},
};
// The payload is a list, not a record, so this envelope also has a row in kInsuranceItemNames that
// names the elements under Objeto.
FISCAL_ENVELOPE(RetornoOfArrayOfDadosAverbacao_S2VakUsz, K::Array, ON, "ArrayOfDadosAverbacao")

const soap::RecordDef kInsuranceRecords[] = {
    FISCAL_CONTRACT(ApoliceSeguro, kNsObjetosDeValorEmbarcadorCTe),
    FISCAL_CONTRACT(Seguradora, kNsObjetosDeValorEmbarcadorCTe),
    FISCAL_CONTRACT(DadosAverbacao, kNsObjetosDeValorEmbarcadorCTe),
    FISCAL_CONTRACT(TokenCte, kNsObjetosDeValorEmbarcadorCTe),
    FISCAL_CONTRACT(RetornoOfArrayOfDadosAverbacao_S2VakUsz, kNsRuvWebService),
};
const soap::ItemNameDef kInsuranceItemNames[] = {
    {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "Objeto", "DadosAverbacao"},
};
// The first column is the key that field tables point to, the fifth is the element's key with its
// number, and the last is the element name without it.
const soap::ArrayDef kInsuranceArrays[] = {
    {"ArrayOfDadosAverbacao", kNsObjetosDeValorEmbarcadorCTe, "ArrayOfDadosAverbacao", K::Record, "DadosAverbacao2", "DadosAverbacao"},
    {"ArrayOfTokenCte", kNsObjetosDeValorEmbarcadorCTe, "ArrayOfTokenCte", K::Record, "TokenCte2", "TokenCte"},
};
// This list and the next differ at index 2, Quorum against Bradesco, so one can't stand in for the
// other.
const char* const mIntegradoraAverbacao[] = {"NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"};
const char* const mSeguradoraAverbacao[] = {"NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"};
const char* const mResponsavelSeguro[] = {"Transportador", "Embarcador"};
const char* const mSituacaoAverbacaoFechamento[] = {"Todas", "EmAberto", "EmFechamento", "Finalizada"};
const soap::EnumDef kInsuranceEnums[] = {
    {"IntegradoraAverbacao", kNsDominioEnumeradores, "IntegradoraAverbacao", mIntegradoraAverbacao, std::size(mIntegradoraAverbacao)},
    {"SeguradoraAverbacao", kNsObjetosDeValorEmbarcadorEnumeradores, "SeguradoraAverbacao", mSeguradoraAverbacao, std::size(mSeguradoraAverbacao)},
    {"ResponsavelSeguro", kNsObjetosDeValorEmbarcadorEnumeradores, "ResponsavelSeguro", mResponsavelSeguro, std::size(mResponsavelSeguro)},
    {"SituacaoAverbacaoFechamento", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoAverbacaoFechamento", mSituacaoAverbacaoFechamento, std::size(mSituacaoAverbacaoFechamento)},
};
}  // namespace

// Runs as one step of RegisterTransportDocumentTypes. As it is noexcept, an exception leaving a
// Register call would end the program through std::terminate.
void RegisterInsuranceTypes(soap::TypeRegistry& types) noexcept
{
    // Records go in before the lists and enums they name; the links are strings, not pointers, so
    // these loops need nothing resolved yet.
    for (const soap::RecordDef& r : kInsuranceRecords) types.Register(r);
    for (const soap::ItemNameDef& n : kInsuranceItemNames) types.RegisterItemName(n);
    for (const soap::ArrayDef& a : kInsuranceArrays) types.Register(a);
    for (const soap::EnumDef& e : kInsuranceEnums) types.Register(e);
}

}  // namespace cargas
