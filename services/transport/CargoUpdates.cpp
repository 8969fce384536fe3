// Load and order updates of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// The last column holds registry names, which is why both trailers and the vehicle can share
// Veiculo4. Elements run alphabetically, and a new one belongs at its schema position rather than
// simply at the end. ProtocoloCarga is O: it may be missing, but not nil.
const soap::FieldDef fDadosTransporte2[] = {
    {"Motoristas", K::Array, ON, "ArrayOfMotorista2"},
    {"NumeroCarga", K::String, ON},
    {"ProtocoloCarga", K::Int, O},
    {"Reboque1", K::Record, ON, "Veiculo4"},
    {"Reboque2", K::Record, ON, "Veiculo4"},
    {"Transportador", K::Record, ON, "Empresa3"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
// The enumeration is nillable here, while TipoIntegradora in fValePedagio2 may be left out but not
// sent as nil.
const soap::FieldDef fCargaRotaFrete2[] = {
    {"Polilinha", K::String, ON},
    {"ProtocoloCarga", K::Int, O},
    {"TempoViagemMinutos", K::Int, O},
    {"TipoUltimoPontoRoteirizacao", K::Enum, ON, "TipoUltimoPontoRoteirizacao"},
};
// ProtocoloTipoOperacao is text although ProtocoloCarga beside it is an Int, so the two
// identifiers are not interchangeable.
const soap::FieldDef fCargaPreCalculoFrete2[] = {
    {"DadosPedidos", K::Array, ON, "ArrayOfCargaPreCalculoFreteDadosPedido"},
    {"ProtocoloCarga", K::Int, O},
    {"ProtocoloTipoOperacao", K::String, ON},
};
// Item contract of DadosPedidos in fCargaPreCalculoFrete2, reached through the array type and not
// named there directly.
const soap::FieldDef fCargaPreCalculoFreteDadosPedido2[] = {
    {"PesoCargaPedido", K::Decimal, O},
    {"ProtocoloPedido", K::Int, O},
};
// PracasValePedagio needs its entry in itemNames as well as the array type given here.
const soap::FieldDef fValePedagio2[] = {
    {"CompraComEixosSuspensos", K::Boolean, O},
    {"NumeroValePedagio", K::String, ON},
    {"Observacao", K::String, ON},
    {"PracasValePedagio", K::Array, ON, "ArrayOfPracaValePedagio"},
    {"ProtocoloCarga", K::Int, O},
    {"QuantidadeEixos", K::Int, O},
    {"TipoIntegradora", K::Enum, O, "TipoIntegracao"},
    {"ValorTotalValePedagio", K::Decimal, O},
};
const soap::FieldDef fPracaValePedagio2[] = {
    {"CodigoPraca", K::Int, O},
    {"ConcessionariaCodigo", K::Int, O},
    {"ConcessionariaNome", K::String, ON},
    {"NomePraca", K::String, ON},
    {"NomeRodovia", K::String, ON},
    {"Valor", K::Decimal, O},
};
// The array type is registered as ArrayOfCTe2, yet its items are written as CTe, which is set in
// itemNames.
const soap::FieldDef fCargaDocumentos2[] = {
    {"Conhecimentos", K::Array, ON, "ArrayOfCTe2"},
    {"PesoBruto", K::Decimal, O},
    {"PesoLiquido", K::Decimal, O},
    {"ProtocoloCarga", K::Int, O},
    {"ValorFrete", K::Decimal, O},
    {"ValorFreteAPagar", K::Decimal, O},
    {"ValorFreteEmbarcador", K::Decimal, O},
    {"ValorFreteLiquido", K::Decimal, O},
    {"ValorICMS", K::Decimal, O},
};
// Both dates are K::String, so this table puts no constraint on their format.
const soap::FieldDef fAjusteDatasPedido2[] = {
    {"DataPrevisaoEntrega", K::String, ON},
    {"DataValidade", K::String, ON},
    {"ProtocoloPedido", K::Int, O},
};
const soap::FieldDef fPostagemCorreios2[] = {
    {"NumeroEtiqueta", K::String, ON},
    {"NumeroPedidoEmbarcador", K::String, ON},
    {"PLP", K::String, ON},
};

// Entries come in pairs: the name ending in 2 owns the fields, and the plain name has null fields,
// a count of 0 and the first as its base. RegisterDataModel walks the array from the top, so the
// contract must stand before its partner. The base is matched by text: for DadosTransporte it must
// read exactly DadosTransporte2, or a keyed registration leaves the element contract out without
// reporting it.
const soap::RecordDef records[] = {
    {"DadosTransporte2", kNsObjetosDeValorWebServiceCarga, "DadosTransporte", fDadosTransporte2, std::size(fDadosTransporte2)},
    {"DadosTransporte", kNsObjetosDeValorWebServiceCarga, "DadosTransporte", nullptr, 0, "DadosTransporte2"},
    {"CargaRotaFrete2", kNsObjetosDeValorWebServiceCarga, "CargaRotaFrete", fCargaRotaFrete2, std::size(fCargaRotaFrete2)},
    {"CargaRotaFrete", kNsObjetosDeValorWebServiceCarga, "CargaRotaFrete", nullptr, 0, "CargaRotaFrete2"},
    {"CargaPreCalculoFrete2", kNsObjetosDeValorWebServiceCarga, "CargaPreCalculoFrete", fCargaPreCalculoFrete2, std::size(fCargaPreCalculoFrete2)},
    {"CargaPreCalculoFrete", kNsObjetosDeValorWebServiceCarga, "CargaPreCalculoFrete", nullptr, 0, "CargaPreCalculoFrete2"},
    {"CargaPreCalculoFreteDadosPedido2", kNsObjetosDeValorWebServiceCarga, "CargaPreCalculoFreteDadosPedido", fCargaPreCalculoFreteDadosPedido2, std::size(fCargaPreCalculoFreteDadosPedido2)},
    {"CargaPreCalculoFreteDadosPedido", kNsObjetosDeValorWebServiceCarga, "CargaPreCalculoFreteDadosPedido", nullptr, 0, "CargaPreCalculoFreteDadosPedido2"},
    {"ValePedagio2", kNsObjetosDeValorWebServiceCarga, "ValePedagio", fValePedagio2, std::size(fValePedagio2)},
    {"ValePedagio", kNsObjetosDeValorWebServiceCarga, "ValePedagio", nullptr, 0, "ValePedagio2"},
    {"PracaValePedagio2", kNsObjetosDeValorWebServiceCarga, "PracaValePedagio", fPracaValePedagio2, std::size(fPracaValePedagio2)},
    {"PracaValePedagio", kNsObjetosDeValorWebServiceCarga, "PracaValePedagio", nullptr, 0, "PracaValePedagio2"},
    {"CargaDocumentos2", kNsObjetosDeValorWebServiceCarga, "CargaDocumentos", fCargaDocumentos2, std::size(fCargaDocumentos2)},
    {"CargaDocumentos", kNsObjetosDeValorWebServiceCarga, "CargaDocumentos", nullptr, 0, "CargaDocumentos2"},
    {"AjusteDatasPedido2", kNsObjetosDeValorWebServiceCarga, "AjusteDatasPedido", fAjusteDatasPedido2, std::size(fAjusteDatasPedido2)},
    {"AjusteDatasPedido", kNsObjetosDeValorWebServiceCarga, "AjusteDatasPedido", nullptr, 0, "AjusteDatasPedido2"},
    {"PostagemCorreios2", kNsObjetosDeValorWebServiceCarga, "PostagemCorreios", fPostagemCorreios2, std::size(fPostagemCorreios2)},
    {"PostagemCorreios", kNsObjetosDeValorWebServiceCarga, "PostagemCorreios", nullptr, 0, "PostagemCorreios2"},
};
// One entry for each array field above: registry name of the owning contract, field, item element.
// The first column needs the name with the 2, since RegisterContract compares it with the
// contract's registry name.
const soap::ItemNameDef itemNames[] = {
    {"DadosTransporte2", "Motoristas", "Motorista"},
    {"CargaPreCalculoFrete2", "DadosPedidos", "CargaPreCalculoFreteDadosPedido"},
    {"ValePedagio2", "PracasValePedagio", "PracaValePedagio"},
    {"CargaDocumentos2", "Conhecimentos", "CTe"},
};
}  // namespace

const ContractTable kUpdates = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
