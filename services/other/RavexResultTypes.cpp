// What the routing and delivery-monitoring service answers: returns,
// schedules and reservations, vehicle status, anomalies, delivered invoices,
// returned goods and delivery indicators.
#include "RavexTables.h"

namespace ravex {

namespace {
// Id has no flags, so it is neither optional nor nillable, while the two texts may be left out. A
// reader of a Retorno must cope with a message or identifier that never arrived.
const soap::FieldDef fRetorno[] = {{"Id", K::Int, R}, {"Mensagem", K::String, O}, {"Identificador", K::String, O}};
// Identical to fEditarResult but for the type behind ReturnDataset: here the registered name is
// WSIntegracaoRavex.ReturnDataset, there WSIntegracaoRavex.ReturnDataset2. The link is a string,
// so a misspelt type name still compiles.
const soap::FieldDef fProgramacaoResult[] = {
    {"ReturnID", K::Int, R}, {"ReturnDescription", K::String, O}, {"ReturnDataset", K::Record, O, RX("ReturnDataset")}};
// The element stays ReturnDataset; only the registered type name ends in 2. Merging this table
// with fProgramacaoResult would tie both schedule results to one dataset type.
const soap::FieldDef fEditarResult[] = {
    {"ReturnID", K::Int, R}, {"ReturnDescription", K::String, O}, {"ReturnDataset", K::Record, O, RX("ReturnDataset2")}};
// only the dataset's schema is declared, kept as the XML received
const soap::FieldDef fReturnDataset[] = {{"schema", K::Xml, Ref}};
// A cancellation reports through Codigo and Mensagem, unlike adding or editing a schedule, which
// use ReturnID and ReturnDescription. Code that handles all three results cannot read them by the
// same names.
const soap::FieldDef fCancelaResult[] = {{"Codigo", K::Int, R}, {"Mensagem", K::String, O}};
// The reservations lie several levels deep: this result holds one sgrRetornaReservasCliente
// record, its Table field holds an ArrayOfTable1, and each item there is a Table1 with the columns
// of fTable1. Both outer levels are optional, so either may be absent when there is nothing to
// read.
const soap::FieldDef fReservasResult[] = {
    {"sgrRetornaReservasCliente", K::Record, O, RX("sgrRetornaReservasCliente")}};
// The field is called Table but its items are Table1 elements; the item-name entry iTable in
// RavexTypes.cpp records that difference for this field.
const soap::FieldDef fReservas[] = {{"Table", K::Array, O, RX("ArrayOfTable1")}};
// One row of the reservations table. Codes, plates and situation flags are strings, so leading
// zeros survive, and only the four dates have a type of their own. Those dates are also the only
// required columns; the rest may be missing from a row. The numbered control columns go from 4 to
// 6, so a column's position is not its number: NRCONTROLEPROGRAMACAO6 is the fifth of them.
const soap::FieldDef fTable1[] = {
    {"CDMONIT", K::String, O},
    {"CDPROGRAMACAO", K::String, O},
    {"NRPLACA", K::String, O},
    {"CARRETA1", K::String, O},
    {"NRCPFMOT", K::String, O},
    {"DSMOT", K::String, O},
    {"FLSITUACAO", K::String, O},
    {"DSFLSITUACAO", K::String, O},
    {"CDCIDORIG", K::String, O},
    {"DSNOMECIDORIG", K::String, O},
    {"CDCIDDEST", K::String, O},
    {"DSNOMECIDDEST", K::String, O},
    {"NRCONTROLEPROGRAMACAO1", K::String, O},
    {"NRCONTROLEPROGRAMACAO2", K::String, O},
    {"NRCONTROLEPROGRAMACAO3", K::String, O},
    {"NRCONTROLEPROGRAMACAO4", K::String, O},
    {"NRCONTROLEPROGRAMACAO6", K::String, O},
    {"DTINCL", K::DateTime, R},
    {"CARACTERISTICAVEICULO", K::String, O},
    {"DSNOMEDESTINATARIO", K::String, O},
    {"DTPREVORIG", K::DateTime, R},
    {"DTPREVCHEGADA", K::DateTime, R},
    {"DTULTPOS", K::DateTime, R},
    {"PROGRAMADORINCLUSAO", K::String, O},
};
// The status comes both as optional text and as a required integer, so CodigoStatus is the one
// that is bound to be present.
const soap::FieldDef fStatusVeiculo[] = {{"Placa", K::String, O}, {"Status", K::String, O}, {"CodigoStatus", K::Int, R}};
// A superset of fRetornoDevolucao: the fields of that table also occur here with the same kind and
// occurrence, except that ItensDevolvidos points to another array type. Sector, area, user and
// operator come as a required number beside an optional text, so the text may be missing while the
// number is there.
const soap::FieldDef fAnomalia[] = {
    {"TipoRetorno", K::Int, R},
    {"SenhaControle", K::String, O},
    {"CodigoMotivo", K::String, O},
    {"Motivo", K::String, O},
    {"IdSetor", K::Int, R},
    {"Setor", K::String, O},
    {"IdArea", K::Int, R},
    {"Area", K::String, O},
    {"Observacao", K::String, O},
    {"IdUsuario", K::Int, R},
    {"IdOperador", K::Int, R},
    {"LoginUsuario", K::String, O},
    {"Operador", K::String, O},
    {"NumeroViagem", K::String, O},
    {"CNPJUnidade", K::String, O},
    {"NumeroNF", K::String, O},
    {"SerieNF", K::String, O},
    {"Placa", K::String, O},
    {"IdViagem", K::Int, R},
    {"DevolucaoContabil", K::Boolean, R},
    {"ItensDevolvidos", K::Array, O, RX("ArrayOfItemAnomalia")},
};
// Quantities and weights are nillable rather than optional: the element is expected, but it may be
// marked nil, which keeps "no value" apart from a real 0. Reason, sector and area are repeated for
// each item, beside those of the anomaly that holds it.
const soap::FieldDef fItemAnomalia[] = {
    {"Codigo", K::String, O},
    {"QtdeDevolvida", K::Decimal, N},
    {"PesoBrutoDevolvido", K::Decimal, N},
    {"PesoLiquidoDevolvido", K::Decimal, N},
    {"NFDevolucao", K::String, O},
    {"SerieNFDevolucao", K::String, O},
    {"CodigoMotivo", K::String, O},
    {"Motivo", K::String, O},
    {"IdSetor", K::Int, R},
    {"Setor", K::String, O},
    {"IdArea", K::Int, R},
    {"Area", K::String, O},
};
// Serie is an integer here, whereas fAnomalia has SerieNF as an optional string; the two need a
// conversion before they can be compared. Both delivery times are required, so this contract has
// no nil or absent form for a delivery without an end time.
const soap::FieldDef fNotaEntregue[] = {
    {"Identificador", K::String, O},
    {"IdViagem", K::Int, R},
    {"Placa", K::String, O},
    {"NotaFiscal", K::String, O},
    {"Serie", K::Int, R},
    {"InicioEntrega", K::DateTime, R},
    {"ConclusaoEntrega", K::DateTime, R},
    {"EntregaManual", K::Boolean, R},
    {"IdOperador", K::Int, R},
    {"Operador", K::String, O},
};
// ItensDevolvidos has the same element name as in fAnomalia but refers to ArrayOfItemDevolucao.
// The item contract therefore depends on the owning record, not on the field name.
const soap::FieldDef fRetornoDevolucao[] = {
    {"TipoRetorno", K::Int, R},
    {"SenhaControle", K::String, O},
    {"CodigoMotivo", K::String, O},
    {"Motivo", K::String, O},
    {"NumeroViagem", K::String, O},
    {"CNPJUnidade", K::String, O},
    {"NumeroNF", K::String, O},
    {"Placa", K::String, O},
    {"IdViagem", K::Int, R},
    {"ItensDevolvidos", K::Array, O, RX("ArrayOfItemDevolucao")},
};
// Compared with fItemAnomalia, an item here adds a returned value and a volume and has no reason,
// sector or area. The amounts may be nil, so a reader must allow for "no value" as well as 0.
const soap::FieldDef fItemDevolucao[] = {
    {"Codigo", K::String, O},
    {"QtdeDevolvida", K::Decimal, N},
    {"ValorDevolvido", K::Decimal, N},
    {"PesoBrutoDevolvido", K::Decimal, N},
    {"PesoLiquidoDevolvido", K::Decimal, N},
    {"CubagemDevolida", K::Decimal, N},
    {"NFDevolucao", K::String, O},
    {"SerieNFDevolucao", K::String, O},
};
// These decimals carry no flags, unlike the nillable amounts of the item tables, so the contract
// has no way to mark an indicator as unknown. Motivo is the only field that may be absent.
const soap::FieldDef fIndicadores[] = {
    {"TripId", K::Int, R},
    {"EfetividadeNF", K::Decimal, R},
    {"Devolucao", K::Decimal, R},
    {"Reentrega", K::Decimal, R},
    {"ViagensAprovadasFrio", K::Decimal, R},
    {"Homologacao", K::Decimal, R},
    {"Largada", K::Decimal, R},
    {"Motivo", K::String, O},
};
}  // namespace

// numbered contracts with the elements, and their empty element contracts
const soap::RecordDef rRetorno2 = {RX("Retorno2"), kNsService, "Retorno", fRetorno, std::size(fRetorno)};
// The element contract has no fields of its own (nullptr, 0) and names Retorno2 in the last
// position, where the elements are declared. Both share the XML name Retorno, so only the
// registered name tells them apart; a new element belongs in fRetorno, not here.
const soap::RecordDef rRetorno = {RX("Retorno"), kNsService, "Retorno", nullptr, 0, RX("Retorno2")};
const soap::RecordDef rsgrCancelaProgramacaoResult2 = {RX("sgrCancelaProgramacaoResult2"), kNsService,
                                                       "sgrCancelaProgramacaoResult", fCancelaResult, std::size(fCancelaResult)};
const soap::RecordDef rsgrCancelaProgramacaoResult = {RX("sgrCancelaProgramacaoResult"), kNsService,
                                                      "sgrCancelaProgramacaoResult", nullptr, 0, RX("sgrCancelaProgramacaoResult2")};
const soap::RecordDef rsgrRetornaReservasClienteResult2 = {RX("sgrRetornaReservasClienteResult2"), kNsService,
                                                           "sgrRetornaReservasClienteResult", fReservasResult, std::size(fReservasResult)};
const soap::RecordDef rsgrRetornaReservasClienteResult = {RX("sgrRetornaReservasClienteResult"), kNsService,
                                                          "sgrRetornaReservasClienteResult", nullptr, 0,
                                                          RX("sgrRetornaReservasClienteResult2")};
const soap::RecordDef rStatusVeiculo2 = {RX("StatusVeiculo2"), kNsService, "StatusVeiculo", fStatusVeiculo, std::size(fStatusVeiculo)};
const soap::RecordDef rStatusVeiculo = {RX("StatusVeiculo"), kNsService, "StatusVeiculo", nullptr, 0, RX("StatusVeiculo2")};
// two datasets of one XML name, one per schedule result
const soap::RecordDef rReturnDataset = {RX("ReturnDataset"), kNsService, "ReturnDataset", fReturnDataset, std::size(fReturnDataset)};
// Shares fReturnDataset with rReturnDataset, so a change to that table reaches the results of
// adding and of editing a schedule alike.
const soap::RecordDef rReturnDataset2 = {RX("ReturnDataset2"), kNsService, "ReturnDataset", fReturnDataset, std::size(fReturnDataset)};

const soap::RecordDef rsgrAdicionarProgramacaoResult = RAVEX_RECORD("sgrAdicionarProgramacaoResult", fProgramacaoResult);
const soap::RecordDef rsgrEditarProgramacaoResult = RAVEX_RECORD("sgrEditarProgramacaoResult", fEditarResult);
const soap::RecordDef rsgrRetornaReservasCliente = RAVEX_RECORD("sgrRetornaReservasCliente", fReservas);
const soap::RecordDef rTable1 = RAVEX_RECORD("Table1", fTable1);
const soap::RecordDef rAnomalia = RAVEX_RECORD("Anomalia", fAnomalia);
const soap::RecordDef rItemAnomalia = RAVEX_RECORD("ItemAnomalia", fItemAnomalia);
const soap::RecordDef rNotaEntregue = RAVEX_RECORD("NotaEntregue", fNotaEntregue);
const soap::RecordDef rRetornoDevolucao = RAVEX_RECORD("RetornoDevolucao", fRetornoDevolucao);
const soap::RecordDef rItemDevolucao = RAVEX_RECORD("ItemDevolucao", fItemDevolucao);
const soap::RecordDef rIndicadores = RAVEX_RECORD("Indicadores", fIndicadores);

}  // namespace ravex
