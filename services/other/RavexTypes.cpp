// Array types of the routing and delivery-monitoring service and the order in
// which the unit registers its types.
#include "RavexTables.h"

namespace ravex {

namespace {
// Each item travels as an element named by its item type's XML name.
#define RAVEX_ARRAY(name, xml, item) {RX(name), kNsService, xml, K::Record, RX(item), item}
// Expands to the registered name WSIntegracaoRavex.ArrayOfEntrega, the XML name ArrayOfEntrega,
// items of kind Record with the type WSIntegracaoRavex.Entrega, and Entrega as the item element.
// The item type is given as a string, so the compiler does not check that such a record exists.
const soap::ArrayDef aEntrega = RAVEX_ARRAY("ArrayOfEntrega", "ArrayOfEntrega", "Entrega");
const soap::ArrayDef aTable1 = RAVEX_ARRAY("ArrayOfTable1", "ArrayOfTable1", "Table1");
const soap::ArrayDef aDestinatarioProgramacao =
    RAVEX_ARRAY("ArrayOfDestinatarioProgramacao", "ArrayOfDestinatarioProgramacao", "DestinatarioProgramacao");
const soap::ArrayDef aItemAnomalia = RAVEX_ARRAY("ArrayOfItemAnomalia", "ArrayOfItemAnomalia", "ItemAnomalia");
const soap::ArrayDef aCoordenadaRoteiro = RAVEX_ARRAY("ArrayOfCoordenadaRoteiro", "ArrayOfCoordenadaRoteiro", "CoordenadaRoteiro");
const soap::ArrayDef aEntregaPlanejada = RAVEX_ARRAY("ArrayOfEntregaPlanejada", "ArrayOfEntregaPlanejada", "EntregaPlanejada");
const soap::ArrayDef aIndicadores = RAVEX_ARRAY("ArrayOfIndicadores", "ArrayOfIndicadores", "Indicadores");
const soap::ArrayDef aNotaFiscal = RAVEX_ARRAY("ArrayOfNotaFiscal", "ArrayOfNotaFiscal", "NotaFiscal");
const soap::ArrayDef aItem = RAVEX_ARRAY("ArrayOfItem", "ArrayOfItem", "Item");
const soap::ArrayDef aItemDevolucao = RAVEX_ARRAY("ArrayOfItemDevolucao", "ArrayOfItemDevolucao", "ItemDevolucao");
// the SOAP binding's result arrays, then the HTTP bindings' under the same XML names
const soap::ArrayDef aAnomalia = RAVEX_ARRAY("ArrayOfAnomalia", "ArrayOfAnomalia", "Anomalia");
// Same XML name and item type as aAnomalia. The 2 is only in the registered name, which keeps the
// two entries distinct in the registry.
const soap::ArrayDef aAnomalia2 = RAVEX_ARRAY("ArrayOfAnomalia2", "ArrayOfAnomalia", "Anomalia");
const soap::ArrayDef aNotaEntregue = RAVEX_ARRAY("ArrayOfNotaEntregue", "ArrayOfNotaEntregue", "NotaEntregue");
const soap::ArrayDef aNotaEntregue2 = RAVEX_ARRAY("ArrayOfNotaEntregue2", "ArrayOfNotaEntregue", "NotaEntregue");
const soap::ArrayDef aRetornoDevolucao = RAVEX_ARRAY("ArrayOfRetornoDevolucao", "ArrayOfRetornoDevolucao", "RetornoDevolucao");
const soap::ArrayDef aRetornoDevolucao2 = RAVEX_ARRAY("ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao", "RetornoDevolucao");
#undef RAVEX_ARRAY

// Ties an item element name to one field of one record: registered owner, field, item name. The
// items inside Table are thus written Table1, the name the array type gives as well.
const soap::ItemNameDef iTable = {RX("sgrRetornaReservasCliente"), "Table", "Table1"};
const soap::ItemNameDef iDestinatarios = {RX("programacao"), "destinatarios", "DestinatarioProgramacao"};
// ItensDevolvidos also occurs in RetornoDevolucao with ItemDevolucao items, so the owner's name is
// needed to tell this entry from iItensDevolucao.
const soap::ItemNameDef iItensAnomalia = {RX("Anomalia"), "ItensDevolvidos", "ItemAnomalia"};
const soap::ItemNameDef iCoordenadas = {RX("RoteiroViagem"), "Coordenadas", "CoordenadaRoteiro"};
const soap::ItemNameDef iEntregasPlanejadas = {RX("ViagemPlanejada"), "Entregas", "EntregaPlanejada"};
const soap::ItemNameDef iItensDevolucao = {RX("RetornoDevolucao"), "ItensDevolvidos", "ItemDevolucao"};
}  // namespace

// Enters the unit's contracts, arrays and item names into the registry passed in. The definitions
// have static storage, so they outlive the call. Being noexcept, the function would end the
// program if an exception escaped from a registration.
void RegisterTypes(soap::TypeRegistry& t) noexcept
{
    // This contract refers to sgrRetornaReservasCliente, which is registered only further down.
    // The tables link by name, so such forward references occur throughout, and arrays may come
    // before or after their item type.
    t.Register(rsgrRetornaReservasClienteResult2);
    t.Register(rReturnDataset);
    t.Register(rReturnDataset2);
    t.Register(aEntrega);
    t.Register(aTable1);
    t.Register(rsgrRetornaReservasCliente);
    // Item names are entered straight after the record that owns the field, here
    // sgrRetornaReservasCliente. The other five follow the same pattern, so a new one should go
    // right behind its owner.
    t.RegisterItemName(iTable);
    t.Register(rsgrRetornaReservasClienteResult);
    t.Register(aDestinatarioProgramacao);
    t.Register(rsgrAdicionarProgramacaoResult);
    // The numbered contract goes in before the element contract that names it, as with the other
    // pairs in this list.
    t.Register(rRetorno2);
    t.Register(rRetorno);
    t.Register(rTable1);
    t.Register(rsgrCancelaProgramacaoResult2);
    t.Register(rsgrCancelaProgramacaoResult);
    t.Register(rsgrEditarProgramacaoResult);
    t.Register(rprogramacao);
    t.RegisterItemName(iDestinatarios);
    t.Register(rDestinatarioProgramacao);
    t.Register(rViagem);
    t.Register(aAnomalia);
    // The second array of each same-named pair follows the first directly. Their relative order is
    // worth keeping, since both carry one XML name.
    t.Register(aAnomalia2);
    t.Register(aItemAnomalia);
    t.Register(rAnomalia);
    t.RegisterItemName(iItensAnomalia);
    t.Register(rCoordenadaRoteiro);
    t.Register(rIndicadores);
    t.Register(aCoordenadaRoteiro);
    t.Register(rRoteiroViagem);
    t.RegisterItemName(iCoordenadas);
    t.Register(aEntregaPlanejada);
    t.Register(rViagemPlanejada);
    t.RegisterItemName(iEntregasPlanejadas);
    t.Register(rEntregaPlanejada);
    t.Register(rStatusVeiculo2);
    t.Register(rStatusVeiculo);
    t.Register(rItemAnomalia);
    t.Register(aNotaEntregue);
    t.Register(aNotaEntregue2);
    t.Register(rNotaEntregue);
    t.Register(aIndicadores);
    t.Register(rPessoa);
    t.Register(rMotorista);
    t.Register(rItem);
    t.Register(aNotaFiscal);
    t.Register(rEntrega);
    t.Register(aItem);
    t.Register(rNotaFiscal);
    t.Register(aItemDevolucao);
    t.Register(rRetornoDevolucao);
    t.RegisterItemName(iItensDevolucao);
    t.Register(rItemDevolucao);
    t.Register(aRetornoDevolucao);
    t.Register(aRetornoDevolucao2);
    t.Register(rCliente);
    t.Register(rTransportadora);
    // A contract added to the tables is not picked up by itself: it needs its own Register call in
    // this list, besides its definition and its extern declaration.
    t.Register(rProduto);
}

}  // namespace ravex
