// What is sent to the routing and delivery-monitoring service: schedules,
// trips with their deliveries, invoices and items, planned trips, routes and
// the master data (people, drivers, customers, carriers, products).
#include "RavexTables.h"

namespace ravex {

namespace {
// Throughout these tables strings and arrays are flagged O, while numbers, dates and booleans are
// N or R, so the flag of a new field depends first on its kind. An array type is named as text, so
// a misspelt name is not caught as an undeclared identifier would be.
const soap::FieldDef fprogramacao[] = {
    {"nrProgramacao", K::String, O},
    {"cdProduto", K::String, O},
    {"vlPeso", K::Decimal, N},
    {"cdTipoCarga", K::String, O},
    {"nrCGCCPFLocalCarregamento", K::String, O},
    {"dtPrevIniCarreg", K::DateTime, R},
    {"dtPrevFimCarreg", K::DateTime, R},
    {"dtConfirmacao", K::DateTime, R},
    {"destinatarios", K::Array, O, RX("ArrayOfDestinatarioProgramacao")},
};
// Each recipient has its own product code and expected arrival, apart from the cdProduto and the
// loading dates of the schedule. flTrocaNota is a string and not a Boolean, so the caller supplies
// text.
const soap::FieldDef fDestinatarioProgramacao[] = {
    {"nrCGCCPFLocalDescarga", K::String, O},
    {"dsCliDestino", K::String, O},
    {"cdCidDestino", K::String, O},
    {"dtPrevChegada", K::DateTime, R},
    {"cdProdutoDestinatario", K::String, O},
    {"vlProdutoDestinatario", K::Decimal, N},
    {"nrControleProgramacao1", K::String, O},
    {"Observacao", K::String, O},
    {"flTrocaNota", K::String, O},
};
// Top of a nesting four records deep: trip, Entregas, NotasFiscais, Itens. Peso, Valor, Cubagem
// and QtdCaixas recur in the delivery and the invoice, and no rule in the tables ties the levels
// together, so whoever fills a trip has to keep the totals consistent. Motorista is a plain string
// here, not the Motorista record.
const soap::FieldDef fViagem[] = {
    {"Identificador", K::String, O},
    {"EstimativaInicio", K::DateTime, R},
    {"EstimativaFim", K::DateTime, R},
    {"IdCliente", K::Int, N},
    {"IdEmbarcador", K::Int, N},
    {"IdUnidade", K::Int, N},
    {"CNPJUnidade", K::String, O},
    {"IdCooperativa", K::Int, N},
    {"IdTransportadora", K::Int, N},
    {"CodigoOrigem", K::String, O},
    {"Origem", K::String, O},
    {"CodigoDestino", K::String, O},
    {"Destino", K::String, O},
    {"TemperaturaMinima", K::Int, N},
    {"TemperaturaMaxima", K::Int, N},
    {"Produto", K::String, O},
    {"Observacoes", K::String, O},
    {"Motorista", K::String, O},
    {"Placa", K::String, O},
    {"FoneMotorista", K::String, O},
    {"Tipo", K::String, O},
    {"Peso", K::Decimal, N},
    {"Valor", K::Decimal, N},
    {"Cubagem", K::Decimal, N},
    {"ViagemPrioritaria", K::Int, R},
    {"Entregas", K::Array, O, RX("ArrayOfEntrega")},
    {"NumeroOrdemCarregamento", K::String, O},
    {"QtdCaixas", K::Int, R},
    {"PossuiOrdemEspecial", K::Boolean, R},
    {"InicioCarregamento", K::DateTime, N},
    {"FimCarregamento", K::DateTime, N},
    {"InicioPreFrio", K::DateTime, N},
};
// Sequencia is a Short and so ends at 32767. The four receiving times for morning and afternoon
// are strings, unlike the two DateTime estimates, so their kind does not enforce a format.
const soap::FieldDef fEntrega[] = {
    {"Sequencia", K::Short, R},
    {"Codigo", K::String, O},
    {"Referencia", K::String, O},
    {"Latitude", K::Decimal, N},
    {"Longitude", K::Decimal, N},
    {"EstimativaInicio", K::DateTime, R},
    {"EstimativaFim", K::DateTime, R},
    {"Peso", K::Decimal, N},
    {"Cubagem", K::Decimal, N},
    {"Valor", K::Decimal, N},
    {"Endereco", K::String, O},
    {"Bairro", K::String, O},
    {"Cidade", K::String, O},
    {"TipoCliente", K::String, O},
    {"NotasFiscais", K::Array, O, RX("ArrayOfNotaFiscal")},
    {"QtdCaixas", K::Int, R},
    {"TempoEntrega", K::Int, N},
    {"IniRecebManha", K::String, O},
    {"FimRecebManha", K::String, O},
    {"IniRecebTarde", K::String, O},
    {"FimRecebTarde", K::String, O},
};
// Numero is a string and keeps leading zeros, while Serie is an Int and cannot: 001 becomes 1. The
// sales staff are written flat into the invoice: seller, promoter and manager each with code, id,
// name, phone and e-mail, the supervisor without an id. These ids are strings, unlike the Int ids
// of the trip.
const soap::FieldDef fNotaFiscal[] = {
    {"Sequencia", K::Short, R},
    {"Numero", K::String, O},
    {"Serie", K::Int, N},
    {"TipoOperacao", K::String, O},
    {"Referencia", K::String, O},
    {"EstimativaInicio", K::DateTime, R},
    {"EstimativaFim", K::DateTime, R},
    {"Peso", K::Decimal, N},
    {"PesoLiquido", K::Decimal, N},
    {"Cubagem", K::Decimal, N},
    {"Valor", K::Decimal, N},
    {"Observacoes", K::String, O},
    {"CodigoVendedor", K::String, O},
    {"CodigoPromotor", K::String, O},
    {"CodigoSupervisor", K::String, O},
    {"CodigoGerente", K::String, O},
    {"IdVendedor", K::String, O},
    {"NomeVendedor", K::String, O},
    {"FoneVendedor", K::String, O},
    {"EmailVendedor", K::String, O},
    {"NomeSupervisor", K::String, O},
    {"FoneSupervisor", K::String, O},
    {"EmailSupervisor", K::String, O},
    {"IdPromotor", K::String, O},
    {"NomePromotor", K::String, O},
    {"FonePromotor", K::String, O},
    {"EmailPromotor", K::String, O},
    {"IdGerente", K::String, O},
    {"NomeGerente", K::String, O},
    {"FoneGerente", K::String, O},
    {"EmailGerente", K::String, O},
    {"Itens", K::Array, O, RX("ArrayOfItem")},
    {"DivisaoEmpresarial", K::Int, N},
    {"NumeroOrdem", K::String, O},
    {"QtdCaixas", K::Int, R},
    {"OrdemEspecial", K::Boolean, R},
    {"NumeroPedido", K::Int, N},
};
// Sequencia is an UnsignedByte with the range 0 to 255, so items counted from 1 run out of numbers
// at the 256th; deliveries and invoices use a Short. Weights are R here but N in the levels above,
// so check the flag of a row copied between tables.
const soap::FieldDef fItem[] = {
    {"Sequencia", K::UnsignedByte, R},
    {"Codigo", K::String, O},
    {"Descricao", K::String, O},
    {"Unidade", K::String, O},
    {"Quantidade", K::Decimal, R},
    {"ValorUnitario", K::Decimal, R},
    {"PesoUnitario", K::Decimal, R},
    {"PesoTotalBruto", K::Decimal, R},
    {"PesoTotalLiquido", K::Decimal, R},
    {"PesoLiquidoUnitario", K::Decimal, R},
    {"CubagemUnitaria", K::Decimal, R},
    {"Lote", K::String, O},
    {"ValidoAte", K::DateTime, N},
    {"FabricadoEm", K::DateTime, N},
    {"DiasValidade", K::Int, R},
};
// Only two records deep: its Entregas are of the type ArrayOfEntregaPlanejada, which is not
// interchangeable with the ArrayOfEntrega of Viagem. The totals are R, where Viagem has Peso,
// Valor and Cubagem as N. The vehicle appears twice, as the Int IdVeiculo and as the string Placa.
const soap::FieldDef fViagemPlanejada[] = {
    {"Id", K::Int, R},
    {"Identificador", K::String, O},
    {"DataCriacao", K::DateTime, R},
    {"DataEstimada", K::DateTime, R},
    {"CodigoRota", K::String, O},
    {"IdVeiculo", K::Int, R},
    {"PesoTotal", K::Decimal, R},
    {"PesoLiquidoTotal", K::Decimal, R},
    {"CubagemTotal", K::Decimal, R},
    {"ValorTotal", K::Decimal, R},
    {"QtdCaixas", K::Int, R},
    {"QtdEntregas", K::Int, R},
    {"DataConfirmacao", K::DateTime, N},
    {"Observacoes", K::String, O},
    {"IdEmbarcador", K::Int, N},
    {"IdUnidade", K::Int, N},
    {"IdCooperativa", K::Int, N},
    {"IdTransportadora", K::Int, N},
    {"Status", K::Int, R},
    {"Placa", K::String, O},
    {"CNPJUnidade", K::String, O},
    {"OrdemEmbarque", K::String, O},
    {"Doca", K::String, O},
    {"Entregas", K::Array, O, RX("ArrayOfEntregaPlanejada")},
};
// Refers to the customer by CodigoCliente and has no address, coordinates or invoices of its own,
// in contrast to Entrega. Sequencia is an Int here and a Short there, so code that fills both has
// to mind the smaller range.
const soap::FieldDef fEntregaPlanejada[] = {
    {"Id", K::Int, R},
    {"DataCriacao", K::DateTime, R},
    {"CodigoCliente", K::String, O},
    {"IdReferencia", K::Int, R},
    {"PesoTotal", K::Decimal, R},
    {"PesoLiquidoTotal", K::Decimal, R},
    {"CubagemTotal", K::Decimal, R},
    {"ValorTotal", K::Decimal, R},
    {"QtdCaixas", K::Int, R},
    {"Sequencia", K::Int, R},
    {"Observacoes", K::String, O},
    {"Status", K::Int, R},
    {"EstimativaInicio", K::DateTime, R},
    {"EstimativaFim", K::DateTime, R},
};
// The record refers to trip and vehicle by the strings Identificador and Placa only; the points
// are in the array.
const soap::FieldDef fRoteiroViagem[] = {
    {"Identificador", K::String, O},
    {"Placa", K::String, O},
    {"Coordenadas", K::Array, O, RX("ArrayOfCoordenadaRoteiro")},
    {"Observacoes", K::String, O},
};
// Latitude and Longitude are R here and N in Entrega. Orderm is the declared field name, so code
// that fills a point has to use exactly this spelling.
const soap::FieldDef fCoordenadaRoteiro[] = {{"Latitude", K::Decimal, R}, {"Longitude", K::Decimal, R}, {"Orderm", K::Int, R}};
// Serves sellers, managers, supervisors and promoters alike, so a change here affects four import
// operations at once.
const soap::FieldDef fPessoa[] = {{"Cargo", K::String, O}, {"Celular", K::String, O}, {"Codigo", K::String, O},
                                  {"Email", K::String, O}, {"Fone", K::String, O},    {"Nome", K::String, O}};
// The document numbers are strings, which keeps leading zeros: 012 held as a number would become
// 12. Ativo and DataDemissao are separate fields, and nothing here derives one from the other.
const soap::FieldDef fMotorista[] = {
    {"Apelido", K::String, O},
    {"Nome", K::String, O},
    {"Endereco", K::String, O},
    {"Complemento", K::String, O},
    {"Cep", K::String, O},
    {"Cidade", K::String, O},
    {"Estado", K::String, O},
    {"RG", K::String, O},
    {"CPF", K::String, O},
    {"CNH", K::String, O},
    {"Categoria", K::String, O},
    {"TelefoneCasa", K::String, O},
    {"Celular", K::String, O},
    {"Email", K::String, O},
    {"DataAdmissao", K::DateTime, N},
    {"DataDemissao", K::DateTime, N},
    {"Ativo", K::Boolean, R},
    {"LicencaMotoristaVencimento", K::DateTime, N},
    {"DataLicenca", K::DateTime, N},
    {"NomePai", K::String, O},
    {"NomeMae", K::String, O},
    {"TempoServico", K::Int, R},
    {"DataValidadeCNH", K::DateTime, N},
    {"TelefoneTrabalho", K::String, O},
};
// The coordinates are R as in CoordenadaRoteiro, but N in Entrega, so the flags differ when a
// customer's position is carried over to a delivery.
const soap::FieldDef fCliente[] = {
    {"Latitude", K::Decimal, R}, {"Longitude", K::Decimal, R}, {"Nome", K::String, O},     {"Cidade", K::String, O},
    {"Codigo", K::String, O},    {"Endereco", K::String, O},   {"Email", K::String, O},    {"Telefone", K::String, O},
    {"Cep", K::String, O},       {"Bairro", K::String, O},
};
// The postal code is CEP here but Cep in Motorista and Cliente. XML names are case-sensitive, so
// one shared spelling would not fit all three.
const soap::FieldDef fTransportadora[] = {
    {"Nome", K::String, O},
    {"NomeFantasia", K::String, O},
    {"CNPJ", K::String, O},
    {"Endereco", K::String, O},
    {"Complemento", K::String, O},
    {"CEP", K::String, O},
    {"Cidade", K::String, O},
    {"Estado", K::String, O},
    {"Fone", K::String, O},
    {"Fax", K::String, O},
    {"Celular", K::String, O},
    {"Fone2", K::String, O},
    {"Email", K::String, O},
    {"Skype", K::String, O},
    {"Email2", K::String, O},
    {"EmailsPanico", K::String, O},
    {"Observacoes", K::String, O},
    {"Website", K::String, O},
    {"Unidade", K::Boolean, R},
    {"Cooperativa", K::Boolean, R},
};
// The three measures are N, while Status is R. An invoice item repeats Descricao, Unidade and its
// weights next to Codigo, so importing a changed product does not alter items already filled.
const soap::FieldDef fProduto[] = {
    {"Codigo", K::String, O},  {"Descricao", K::String, O}, {"Peso", K::Decimal, N}, {"Cubagem", K::Decimal, N},
    {"Valor", K::Decimal, N},  {"Unidade", K::String, O},   {"Status", K::Int, R},
};
}  // namespace

// Joins the type name that other tables use to its field table, which is itself hidden in the
// unnamed namespace. A const at namespace scope is private to its unit unless declared extern
// beforehand, so a new record meant for other units needs such a declaration as well.
const soap::RecordDef rprogramacao = RAVEX_RECORD("programacao", fprogramacao);
const soap::RecordDef rDestinatarioProgramacao = RAVEX_RECORD("DestinatarioProgramacao", fDestinatarioProgramacao);
const soap::RecordDef rViagem = RAVEX_RECORD("Viagem", fViagem);
// Not the parameter of an operation: like DestinatarioProgramacao, NotaFiscal, Item,
// EntregaPlanejada and CoordenadaRoteiro, it has an array in another record to carry it.
const soap::RecordDef rEntrega = RAVEX_RECORD("Entrega", fEntrega);
const soap::RecordDef rNotaFiscal = RAVEX_RECORD("NotaFiscal", fNotaFiscal);
const soap::RecordDef rItem = RAVEX_RECORD("Item", fItem);
const soap::RecordDef rViagemPlanejada = RAVEX_RECORD("ViagemPlanejada", fViagemPlanejada);
const soap::RecordDef rEntregaPlanejada = RAVEX_RECORD("EntregaPlanejada", fEntregaPlanejada);
// The type name is RoteiroViagem, although the parameter that carries it is called Roteiro; the
// type argument there has to match this text.
const soap::RecordDef rRoteiroViagem = RAVEX_RECORD("RoteiroViagem", fRoteiroViagem);
const soap::RecordDef rCoordenadaRoteiro = RAVEX_RECORD("CoordenadaRoteiro", fCoordenadaRoteiro);
// Four parameter tables refer to the text Pessoa, though no operation or parameter bears that
// name, so a renaming has to cover them too.
const soap::RecordDef rPessoa = RAVEX_RECORD("Pessoa", fPessoa);
const soap::RecordDef rMotorista = RAVEX_RECORD("Motorista", fMotorista);
const soap::RecordDef rCliente = RAVEX_RECORD("Cliente", fCliente);
const soap::RecordDef rTransportadora = RAVEX_RECORD("Transportadora", fTransportadora);
const soap::RecordDef rProduto = RAVEX_RECORD("Produto", fProduto);

}  // namespace ravex
