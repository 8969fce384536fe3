// Products and order lines of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// The kinds of the quantities are mixed. Box counts such as QuantidadeCaixa and QuantidadePorCaixa
// are Int, while Quantidade, QuantidadePallet and QuantidadeEmbalagem are Decimal: 2.5 pallets can
// be stated, 2.5 boxes cannot. CodigoEAN and CodigocEAN are two separate elements, and the second
// comes after CodigoProduto because a small c sorts after the capitals. Altura, Largura and
// Comprimento each have a twin ending in CM that is a field of its own. Imuno is the only Int here
// paired with ON.
const soap::FieldDef fProduto3[] = {
    {"Altura", K::Decimal, O},
    {"AlturaCM", K::Decimal, O},
    {"Atualizar", K::Boolean, O},
    {"CSTICMS", K::String, ON},
    {"Camada", K::Decimal, O},
    {"Canal", K::String, ON},
    {"CanalDistribuicao", K::String, ON},
    {"ClasseLogistica", K::String, ON},
    {"Codigo", K::Int, O},
    {"CodigoDocumentacao", K::String, ON},
    {"CodigoEAN", K::String, ON},
    {"CodigoGrupoProduto", K::String, ON},
    {"CodigoNCM", K::String, ON},
    {"CodigoNFCI", K::String, ON},
    {"CodigoOrganizacao", K::String, ON},
    {"CodigoProduto", K::String, ON},
    {"CodigocEAN", K::String, ON},
    {"Comprimento", K::Decimal, O},
    {"ComprimentoCM", K::Decimal, O},
    {"DescricaoGrupoProduto", K::String, ON},
    {"DescricaoProduto", K::String, ON},
    {"EnderecoProduto", K::Record, ON, "EnderecoProduto2"},
    {"Filiais", K::Array, ON, "ArrayOfFiliais"},
    {"FinalidadeProduto", K::Record, ON, "FinalidadeProduto2"},
    {"IdDemanda", K::String, ON},
    {"Imuno", K::Int, ON},
    {"InativarCadastro", K::Boolean, O},
    {"Largura", K::Decimal, O},
    {"LarguraCM", K::Decimal, O},
    {"Lastro", K::Decimal, O},
    {"LinhaSeparacao", K::Record, ON, "LinhaSeparacao2"},
    {"MarcaProduto", K::Record, ON, "MarcaProduto2"},
    {"MetroCubito", K::Decimal, O},
    {"Observacao", K::String, ON},
    {"ObservacaoCarga", K::String, ON},
    {"Organizacao", K::Array, ON, "ArrayOfOrganizacao"},
    {"OrigemMercadoria", K::String, ON},
    {"PalletFechado", K::Boolean, O},
    {"PesoLiquidoUnitario", K::Decimal, O},
    {"PesoTotalEmbalagem", K::Decimal, O},
    {"PesoUnitario", K::Decimal, O},
    {"ProdutoDivisoesCapacidade", K::Array, ON, "ArrayOfProdutoDivisaoCapacidade"},
    {"ProdutoLotes", K::Array, ON, "ArrayOfLote"},
    {"QtdPalet", K::Decimal, O},
    {"Quantidade", K::Decimal, O},
    {"QuantidadeCaixa", K::Int, O},
    {"QuantidadeCaixaPorPallet", K::Int, O},
    {"QuantidadeCaixasVazias", K::Int, O},
    {"QuantidadeCaixasVaziasPlanejadas", K::Int, O},
    {"QuantidadeEmbalagem", K::Decimal, O},
    {"QuantidadePallet", K::Decimal, O},
    {"QuantidadePlanejada", K::Decimal, O},
    {"QuantidadePorCaixa", K::Int, O},
    {"Setor", K::String, ON},
    {"SetorLogistica", K::String, ON},
    {"SiglaModalidade", K::String, ON},
    {"SiglaUnidade", K::String, ON},
    {"TemperaturaTransporte", K::String, ON},
    {"TipoEmbalagem", K::Record, ON, "TipoEmbalagem2"},
    {"UnidadeMedida", K::String, ON},
    {"ValorDesconto", K::Decimal, O},
    {"ValorTotal", K::Decimal, O},
    {"ValorUnitario", K::Decimal, O},
};
// Both account rows use the same record type, PlanoDeConta2, so only the element name tells the
// credit account from the debit one. Swapping the two names would still fit the types and go
// unnoticed.
const soap::FieldDef fFinalidadeProduto2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"PlanoContaCredito", K::Record, ON, "PlanoDeConta2"},
    {"PlanoContaDebito", K::Record, ON, "PlanoDeConta2"},
};
const soap::FieldDef fMarcaProduto2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fTipoEmbalagem2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
// The first four rows equal those of fEnderecoProduto2 in the places table, but the contracts
// belong to different namespaces, so one cannot stand in for the other.
const soap::FieldDef fLinhaSeparacao2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"Filial", K::Record, ON, "Filial4"},
    {"NivelPrioridade", K::Int, O},
    {"Roteiriza", K::Boolean, O},
};
// Coluna and Piso are Int rows paired with ON, unlike the usual pairing of Int with O in these
// tables. UnidadeDeMedida is a record here, whereas the UnidadeMedida of fProduto3 is a plain
// String with a slightly different name.
const soap::FieldDef fProdutoDivisaoCapacidade2[] = {
    {"Capacidade", K::Decimal, O},
    {"Coluna", K::Int, ON},
    {"Descricao", K::String, ON},
    {"Piso", K::Int, ON},
    {"Quantidade", K::Decimal, O},
    {"QuantidadePlanejada", K::Decimal, O},
    {"UnidadeDeMedida", K::Record, ON, "UnidadeDeMedida2"},
};
// The contract has a plural name but describes a single branch entry of a product; the list is the
// Filiais field of fProduto3.
const soap::FieldDef fFiliais2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"NCM", K::String, ON},
    {"Situacao", K::Enum, O, "SituacaoFilial"},
    {"UsoMaterial", K::Enum, O, "UsoMaterial"},
};
// Nivel is a String, so levels compare as text, where 10 sorts before 2.
const soap::FieldDef fOrganizacao2[] = {
    {"Canal", K::String, ON},
    {"CodigoIntegracao", K::String, ON},
    {"DescricaoHierarquia", K::String, ON},
    {"Hierarquia", K::String, ON},
    {"Nivel", K::String, ON},
    {"Setor", K::String, ON},
};
// The apportioned totals are separate elements and the table ties them to one another in no way,
// so nothing at this level checks that the parts add up. ListaRateioComponentes breaks the amount
// down further, one item for each component.
const soap::FieldDef fRateioFreteProduto2[] = {
    {"ChaveNFe", K::String, ON},
    {"CodigoProduto", K::String, ON},
    {"DescricaoProduto", K::String, ON},
    {"ListaRateioComponentes", K::Array, ON, "ArrayOfRateioFreteProdutoComponentes"},
    {"NumeroCarga", K::String, ON},
    {"NumeroPedido", K::String, ON},
    {"ValorRateado", K::Decimal, O},
    {"ValorRateadoFreteLiquido", K::Decimal, O},
    {"ValorRateadoICMS", K::Decimal, O},
    {"ValorRateadoValePedagio", K::Decimal, O},
};
// ValorRateadoComponete is spelled this way in the contract, and the string is the element name,
// so it must stay unlike the two Componente names above it.
const soap::FieldDef fRateioFreteProdutoComponentes2[] = {
    {"CodigoIntegracaoComponente", K::String, ON},
    {"DescricaoComponente", K::String, ON},
    {"ValorRateadoComponete", K::Decimal, O},
};
// The rows match those of fCanalVenda2 exactly. The two contracts differ only in name, so passing
// one list for the other in records would compile and show no difference until one of them
// changes.
const soap::FieldDef fCanalEntrega2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"Filial", K::Record, ON, "Filial4"},
};
const soap::FieldDef fCanalVenda2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"Filial", K::Record, ON, "Filial4"},
};
const soap::FieldDef fDeposito2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
// Ties one order, by its protocol number, to its loading blocks. The chain crosses tables:
// Carregamento3 in kLoadings lists these entries, and the blocks listed here are described by
// BlocoCarregamento4, again in kLoadings.
const soap::FieldDef fBlocosPedidosCarregamento2[] = {
    {"BlocosCarregamento", K::Array, ON, "ArrayOfBlocoCarregamento"},
    {"ProtocoloPedido", K::Int, O},
};
// Produto is a String in this contract and not a Produto3 record, so a line names its product but
// does not carry the product's data. Weights, quantities and values are all Decimal, including
// Quantidade.
const soap::FieldDef fCargaPedidoProduto2[] = {
    {"NumeroLotePedidoProdutoLote", K::String, ON},
    {"PesoTotalEmbalagem", K::Decimal, O},
    {"PesoUnitario", K::Decimal, O},
    {"Produto", K::String, ON},
    {"Quantidade", K::Decimal, O},
    {"QuantidadePlanejada", K::Decimal, O},
    {"Valor", K::Decimal, O},
    {"ValorUnitario", K::Decimal, O},
};

// Fifteen contracts in pairs, each field row followed by the row that refers to its key. The
// namespaces are not uniform: Filiais and Organizacao are under WebService.Pedido,
// CargaPedidoProduto is under Embarcador.Carga, and the others are under Embarcador.Pedido.
// Produto3 is referred to by Produto, with no key Produto2 between them, so a lookup that assumes
// consecutive digits would fail.
const soap::RecordDef records[] = {
    {"Produto3", kNsObjetosDeValorEmbarcadorPedido, "Produto", fProduto3, std::size(fProduto3)},
    {"Produto", kNsObjetosDeValorEmbarcadorPedido, "Produto", nullptr, 0, "Produto3"},
    {"FinalidadeProduto2", kNsObjetosDeValorEmbarcadorPedido, "FinalidadeProduto", fFinalidadeProduto2, std::size(fFinalidadeProduto2)},
    {"FinalidadeProduto", kNsObjetosDeValorEmbarcadorPedido, "FinalidadeProduto", nullptr, 0, "FinalidadeProduto2"},
    {"MarcaProduto2", kNsObjetosDeValorEmbarcadorPedido, "MarcaProduto", fMarcaProduto2, std::size(fMarcaProduto2)},
    {"MarcaProduto", kNsObjetosDeValorEmbarcadorPedido, "MarcaProduto", nullptr, 0, "MarcaProduto2"},
    {"TipoEmbalagem2", kNsObjetosDeValorEmbarcadorPedido, "TipoEmbalagem", fTipoEmbalagem2, std::size(fTipoEmbalagem2)},
    {"TipoEmbalagem", kNsObjetosDeValorEmbarcadorPedido, "TipoEmbalagem", nullptr, 0, "TipoEmbalagem2"},
    {"LinhaSeparacao2", kNsObjetosDeValorEmbarcadorPedido, "LinhaSeparacao", fLinhaSeparacao2, std::size(fLinhaSeparacao2)},
    {"LinhaSeparacao", kNsObjetosDeValorEmbarcadorPedido, "LinhaSeparacao", nullptr, 0, "LinhaSeparacao2"},
    {"ProdutoDivisaoCapacidade2", kNsObjetosDeValorEmbarcadorPedido, "ProdutoDivisaoCapacidade", fProdutoDivisaoCapacidade2, std::size(fProdutoDivisaoCapacidade2)},
    {"ProdutoDivisaoCapacidade", kNsObjetosDeValorEmbarcadorPedido, "ProdutoDivisaoCapacidade", nullptr, 0, "ProdutoDivisaoCapacidade2"},
    {"Filiais2", kNsObjetosDeValorWebServicePedido, "Filiais", fFiliais2, std::size(fFiliais2)},
    {"Filiais", kNsObjetosDeValorWebServicePedido, "Filiais", nullptr, 0, "Filiais2"},
    {"Organizacao2", kNsObjetosDeValorWebServicePedido, "Organizacao", fOrganizacao2, std::size(fOrganizacao2)},
    {"Organizacao", kNsObjetosDeValorWebServicePedido, "Organizacao", nullptr, 0, "Organizacao2"},
    {"RateioFreteProduto2", kNsObjetosDeValorEmbarcadorPedido, "RateioFreteProduto", fRateioFreteProduto2, std::size(fRateioFreteProduto2)},
    {"RateioFreteProduto", kNsObjetosDeValorEmbarcadorPedido, "RateioFreteProduto", nullptr, 0, "RateioFreteProduto2"},
    {"RateioFreteProdutoComponentes2", kNsObjetosDeValorEmbarcadorPedido, "RateioFreteProdutoComponentes", fRateioFreteProdutoComponentes2, std::size(fRateioFreteProdutoComponentes2)},
    {"RateioFreteProdutoComponentes", kNsObjetosDeValorEmbarcadorPedido, "RateioFreteProdutoComponentes", nullptr, 0, "RateioFreteProdutoComponentes2"},
    {"CanalEntrega2", kNsObjetosDeValorEmbarcadorPedido, "CanalEntrega", fCanalEntrega2, std::size(fCanalEntrega2)},
    {"CanalEntrega", kNsObjetosDeValorEmbarcadorPedido, "CanalEntrega", nullptr, 0, "CanalEntrega2"},
    {"CanalVenda2", kNsObjetosDeValorEmbarcadorPedido, "CanalVenda", fCanalVenda2, std::size(fCanalVenda2)},
    {"CanalVenda", kNsObjetosDeValorEmbarcadorPedido, "CanalVenda", nullptr, 0, "CanalVenda2"},
    {"Deposito2", kNsObjetosDeValorEmbarcadorPedido, "Deposito", fDeposito2, std::size(fDeposito2)},
    {"Deposito", kNsObjetosDeValorEmbarcadorPedido, "Deposito", nullptr, 0, "Deposito2"},
    {"BlocosPedidosCarregamento2", kNsObjetosDeValorEmbarcadorPedido, "BlocosPedidosCarregamento", fBlocosPedidosCarregamento2, std::size(fBlocosPedidosCarregamento2)},
    {"BlocosPedidosCarregamento", kNsObjetosDeValorEmbarcadorPedido, "BlocosPedidosCarregamento", nullptr, 0, "BlocosPedidosCarregamento2"},
    {"CargaPedidoProduto2", kNsObjetosDeValorEmbarcadorCarga, "CargaPedidoProduto", fCargaPedidoProduto2, std::size(fCargaPedidoProduto2)},
    {"CargaPedidoProduto", kNsObjetosDeValorEmbarcadorCarga, "CargaPedidoProduto", nullptr, 0, "CargaPedidoProduto2"},
};
// The item name cannot be worked out from the field name. ProdutoDivisoesCapacidade holds
// ProdutoDivisaoCapacidade items and ProdutoLotes holds Lote, while Filiais and Organizacao hold
// items named like the list itself. A product with two branches therefore has one outer Filiais
// with two inner Filiais elements. The six rows cover the six Array fields of this table.
const soap::ItemNameDef itemNames[] = {
    {"Produto3", "Filiais", "Filiais"},
    {"Produto3", "Organizacao", "Organizacao"},
    {"Produto3", "ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"},
    {"Produto3", "ProdutoLotes", "Lote"},
    {"RateioFreteProduto2", "ListaRateioComponentes", "RateioFreteProdutoComponentes"},
    {"BlocosPedidosCarregamento2", "BlocosCarregamento", "BlocoCarregamento"},
};
}  // namespace

// Passes on 30 record rows and 6 item names. Both counts come from std::size, which takes only a
// true array and does not compile for a bare pointer, so the arrays must be defined above this
// line in the same source file.
const ContractTable kProducts = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
