// Freight, taxes and accounting references of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// Describes freight amounts, the taxes on them and the accounting codes, in the same table form as
// the envelopes. FreteValor2 is the root of the freight part: it names ICMS2 and ISS2 as records
// and lists ComponenteAdicional entries, each of which names a Componente2. The other contracts
// stand alone here. The records table joins the fields to their wire names and namespaces, and
// kFreight gathers the result.
const soap::FieldDef fFreteValor2[] = {
    {"ComponentesAdicionais", K::Array, ON, "ArrayOfComponenteAdicional"},
    {"FreteFilialEmissora", K::Decimal, O},
    {"FreteProprio", K::Decimal, O},
    {"ICMS", K::Record, ON, "ICMS2"},
    {"ISS", K::Record, ON, "ISS2"},
    {"ValorAReceberSemImpostoIncluso", K::Decimal, O},
    {"ValorPrestacaoServico", K::Decimal, O},
    {"ValorTotalAReceber", K::Decimal, O},
};
// An entry of ComponentesAdicionais. The amount and the two switches sit here, while the
// component's code and description are one level down in Componente2.
const soap::FieldDef fComponenteAdicional2[] = {
    {"Componente", K::Record, ON, "Componente2"},
    {"DescontarValorTotalAReceber", K::Boolean, O},
    {"IncluirBaseCalculoICMS", K::Boolean, O},
    {"ValorComponente", K::Decimal, O},
};
const soap::FieldDef fComponente2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"TipoComponenteFrete", K::Enum, O, "TipoComponenteFrete"},
};
// The three lower-case names come last because the order is by character code, where capitals
// precede small letters. Keep them there when adding fields. The AnyType rows give no type name,
// so the table does not say what they contain.
const soap::FieldDef fFreteRota2[] = {
    {"Codigo", K::String, ON},
    {"DescricaoDestinos", K::String, ON},
    {"Destino", K::String, ON},
    {"ModeloVeicularCarga", K::String, ON},
    {"Origem", K::String, ON},
    {"Tabela", K::String, ON},
    {"TipoCarga", K::String, ON},
    {"ValorFrete", K::Decimal, O},
    {"ValorFreteAPagar", K::Decimal, O},
    {"ValorFreteLeilao", K::Decimal, O},
    {"ValorFreteOperador", K::Decimal, O},
    {"ValorFreteTabelaFrete", K::Decimal, O},
    {"ValorPedagio", K::Decimal, O},
    {"rotaSemFrete", K::AnyType, ON},
    {"situacao", K::Enum, O, "SituacaoRetornoFreteRota"},
    {"tabelas", K::AnyType, ON},
};
// Amounts and percentages alike are Decimal, so the element name is the only sign of which one a
// value is.
const soap::FieldDef fICMS2[] = {
    {"Aliquota", K::Decimal, O},
    {"CST", K::String, ON},
    {"ExibirNaDacte", K::Boolean, O},
    {"IncluirICMSBC", K::Boolean, O},
    {"ObservacaoCTe", K::String, ON},
    {"PercentualInclusaoBC", K::Decimal, O},
    {"PercentualReducaoBC", K::Decimal, O},
    {"SimplesNacional", K::Boolean, O},
    {"ValorBaseCalculoICMS", K::Decimal, O},
    {"ValorCreditoPresumido", K::Decimal, O},
    {"ValorICMS", K::Decimal, O},
    {"ValorTotalTributos", K::Decimal, O},
};
const soap::FieldDef fISS2[] = {
    {"Aliquota", K::Decimal, O},
    {"IncluirISSBaseCalculo", K::Boolean, O},
    {"PercentualRetencao", K::Decimal, O},
    {"ValorBaseCalculoISS", K::Decimal, O},
    {"ValorISS", K::Decimal, O},
    {"ValorRetencaoISS", K::Decimal, O},
};
// Shares its wire name, CentroResultado, with fCentroResultado4 but has other fields. The
// namespace tells the two apart.
const soap::FieldDef fCentroResultado3[] = {
    {"Codigo", K::Int, O},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fPlanoDeConta2[] = {
    {"Codigo", K::Int, O},
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"Plano", K::String, ON},
};
// The second element is spelled CodigoIntegradao, one letter away from the CodigoIntegracao of
// PlanoDeConta2, so code that reaches it by name must use this spelling.
const soap::FieldDef fJustificativa2[] = {
    {"Codigo", K::Int, O},
    {"CodigoIntegradao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fContaContabil2[] = {
    {"CodigoIntegracao", K::String, ON},
};
// Here the code is a String called CodigoIntegracao and comes with an amount, whereas
// fCentroResultado3 has an Int Codigo and a description.
const soap::FieldDef fCentroResultado4[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Valor", K::Decimal, O},
};

// Type row first, then element row. The final digit does not always mark a type: CentroResultado2
// is an element row that points to CentroResultado4, while CentroResultado points to
// CentroResultado3. Go by the sixth value, not by the digit.
const soap::RecordDef records[] = {
    {"FreteValor2", kNsObjetosDeValorEmbarcadorFrete, "FreteValor", fFreteValor2, std::size(fFreteValor2)},
    {"FreteValor", kNsObjetosDeValorEmbarcadorFrete, "FreteValor", nullptr, 0, "FreteValor2"},
    {"ComponenteAdicional2", kNsObjetosDeValorEmbarcadorFrete, "ComponenteAdicional", fComponenteAdicional2, std::size(fComponenteAdicional2)},
    {"ComponenteAdicional", kNsObjetosDeValorEmbarcadorFrete, "ComponenteAdicional", nullptr, 0, "ComponenteAdicional2"},
    {"Componente2", kNsObjetosDeValorEmbarcadorFrete, "Componente", fComponente2, std::size(fComponente2)},
    {"Componente", kNsObjetosDeValorEmbarcadorFrete, "Componente", nullptr, 0, "Componente2"},
    {"FreteRota2", kNsObjetosDeValorEmbarcadorFrete, "FreteRota", fFreteRota2, std::size(fFreteRota2)},
    {"FreteRota", kNsObjetosDeValorEmbarcadorFrete, "FreteRota", nullptr, 0, "FreteRota2"},
    {"ICMS2", kNsObjetosDeValorEmbarcadorICMS, "ICMS", fICMS2, std::size(fICMS2)},
    {"ICMS", kNsObjetosDeValorEmbarcadorICMS, "ICMS", nullptr, 0, "ICMS2"},
    {"ISS2", kNsObjetosDeValorEmbarcadorISS, "ISS", fISS2, std::size(fISS2)},
    {"ISS", kNsObjetosDeValorEmbarcadorISS, "ISS", nullptr, 0, "ISS2"},
    {"CentroResultado3", kNsObjetosDeValorEmbarcadorFinanceiro, "CentroResultado", fCentroResultado3, std::size(fCentroResultado3)},
    {"CentroResultado", kNsObjetosDeValorEmbarcadorFinanceiro, "CentroResultado", nullptr, 0, "CentroResultado3"},
    {"PlanoDeConta2", kNsObjetosDeValorEmbarcadorFinanceiro, "PlanoDeConta", fPlanoDeConta2, std::size(fPlanoDeConta2)},
    {"PlanoDeConta", kNsObjetosDeValorEmbarcadorFinanceiro, "PlanoDeConta", nullptr, 0, "PlanoDeConta2"},
    {"Justificativa2", kNsObjetosDeValorEmbarcadorFinanceiro, "Justificativa", fJustificativa2, std::size(fJustificativa2)},
    {"Justificativa", kNsObjetosDeValorEmbarcadorFinanceiro, "Justificativa", nullptr, 0, "Justificativa2"},
    {"ContaContabil2", kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "ContaContabil", fContaContabil2, std::size(fContaContabil2)},
    {"ContaContabil", kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "ContaContabil", nullptr, 0, "ContaContabil2"},
    {"CentroResultado4", kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "CentroResultado", fCentroResultado4, std::size(fCentroResultado4)},
    {"CentroResultado2", kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "CentroResultado", nullptr, 0, "CentroResultado4"},
};
// One row is enough, as ComponentesAdicionais is the only array field in these contracts.
const soap::ItemNameDef itemNames[] = {
    {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
};
}  // namespace

// The names records and itemNames also occur in the envelope source. The unnamed namespace keeps
// them apart, as long as both sources are compiled separately.
const ContractTable kFreight = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
