// Documentation, summaries, yard stages, customer orders and pick-up loads of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// Describes twelve record contracts as constant tables. Each field array lists a contract's
// elements with a kind, a flag and, for records, arrays and enums, the key of the type they hold.
// The records table ties each array to a key, a namespace and a schema name, then adds an element
// row pointing back to that key. itemNames gives the names of the items inside array fields, and
// kDocumentation bundles both tables with their counts. The links between tables are plain
// strings, so the compiler does not catch a mistyped key.
const soap::FieldDef fProtocolos3[] = {
    {"Protocolo", K::Long, O},
};
// Elements run in ordinal order, by character code: the capital P in CPFOperadorCarga sorts before
// the small a in CargaIMO, so it comes first. A new field has to go in at its ordinal place to
// keep the sequence.
const soap::FieldDef fDocumentacao2[] = {
    {"CPFOperadorCarga", K::String, ON},
    {"CargaIMO", K::Boolean, O},
    {"DataGeracao", K::String, ON},
    {"EmailOperadorCarga", K::String, ON},
    {"EmailOperadorTrakingDocumentacao", K::String, ON},
    {"NomeOperadorCarga", K::String, ON},
    {"PortoDestino", K::Record, ON, "Porto2"},
    {"PortoOrigem", K::Record, ON, "Porto2"},
    {"Protocolo", K::Long, O},
    {"SituacaoTrackingDocumentacao", K::Enum, O, "SituacaoTrackingDocumentacao"},
    {"TipoIMO", K::Enum, O, "TipoIMO"},
    {"TipoTrackingDocumentacao", K::Enum, O, "TipoTrackingDocumentacao"},
    {"Viagem", K::Record, ON, "Viagem2"},
};
const soap::FieldDef fBlocoCarregamento3[] = {
    {"Bloco", K::String, ON},
    {"Codigo", K::Int, O},
};
const soap::FieldDef fCarga3[] = {
    {"NumeroCarga", K::String, ON},
    {"Pedidos", K::Array, ON, "ArrayOfPedido3"},
    {"Protocolo", K::Int, O},
    {"Situacao", K::String, ON},
};
// CTe and NFSe share the list type ArrayOfDocumento, so a change to Documento2 affects both. Each
// still has its own row in itemNames, because those rows name a record and a field, not a list
// type.
const soap::FieldDef fPedido6[] = {
    {"CTe", K::Array, ON, "ArrayOfDocumento"},
    {"NFSe", K::Array, ON, "ArrayOfDocumento"},
    {"NumeroPedidoEmbarcador", K::String, ON},
    {"Protocolo", K::Int, O},
};
const soap::FieldDef fDocumento2[] = {
    {"ChaveCTe", K::String, ON},
    {"CodigoMensagem", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Status", K::String, ON},
};
const soap::FieldDef fAtualizacaoStatusEtapa2[] = {
    {"Data", K::String, ON},
    {"Hora", K::String, ON},
    {"Status", K::String, ON},
};
const soap::FieldDef fPedido5[] = {
    {"ProtocoloPedido", K::String, ON},
    {"Stage", K::Array, ON, "ArrayOfStage"},
    {"TipoPercurso", K::Record, ON, "TipoPercurso2"},
};
// TipoPercurso is an enum here, typed by the key Vazio, while the field of the same name in
// Pedido5 is a record of type TipoPercurso2, so the two are not interchangeable.
const soap::FieldDef fStage2[] = {
    {"Agrupamento", K::String, ON},
    {"CanalEntrega", K::Record, ON, "CanalEntrega2"},
    {"CanalVenda", K::Record, ON, "CanalVenda2"},
    {"Distancia", K::Decimal, O},
    {"Expedidor", K::Record, ON, "Cliente2"},
    {"ModeloVeicular", K::Record, ON, "ModeloVeicular2"},
    {"NaoPossuiValePedagio", K::Boolean, O},
    {"NumeroStage", K::String, ON},
    {"NumeroVeiculo", K::Int, O},
    {"OrdemEntrega", K::Int, O},
    {"Recebedor", K::Record, ON, "Cliente2"},
    {"RelevanciaCusto", K::Boolean, O},
    {"TipoModal", K::Enum, O, "TipoModal"},
    {"TipoPercurso", K::Enum, O, "Vazio"},
};
const soap::FieldDef fCarregamento4[] = {
    {"DataHoraEncaixe", K::String, ON},
    {"Filial", K::Record, ON, "Filial4"},
    {"ModeloVeicular", K::Record, ON, "ModeloVeicular2"},
    {"Motorista", K::Record, ON, "Motorista6"},
    {"Pedidos", K::Array, ON, "ArrayOfPedido4"},
    {"TipoCarga", K::Record, ON, "TipoCargaEmbarcador2"},
    {"TipoOperacao", K::Record, ON, "TipoOperacao2"},
    {"Transportador", K::Record, ON, "Empresa3"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
// CodigoIntegracao is an Int here but a String in fProduto4, so a field's kind can't be inferred
// from its name.
const soap::FieldDef fPedido8[] = {
    {"CodigoIntegracao", K::Int, O},
    {"IdLote", K::Int, O},
    {"IdProposta", K::Int, O},
    {"Produtos", K::Array, ON, "ArrayOfProduto2"},
};
const soap::FieldDef fProduto4[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Peso", K::Decimal, O},
    {"Quantidade", K::Decimal, O},
};

// Keys in the first column must stay distinct because schema names repeat: Pedido6, Pedido5 and
// Pedido8 are all named Pedido and differ by key and namespace. An element row has no fields of
// its own, hence nullptr with 0, and its last column names the type: Pedido4 leads to Pedido8 and
// so to the four fields of fPedido8.
const soap::RecordDef records[] = {
    {"Protocolos3", kNsObjetosDeValorEmbarcadorDocumentos, "Protocolos", fProtocolos3, std::size(fProtocolos3)},
    {"Protocolos", kNsObjetosDeValorEmbarcadorDocumentos, "Protocolos", nullptr, 0, "Protocolos3"},
    {"Documentacao2", kNsObjetosDeValorEmbarcadorDocumentos, "Documentacao", fDocumentacao2, std::size(fDocumentacao2)},
    {"Documentacao", kNsObjetosDeValorEmbarcadorDocumentos, "Documentacao", nullptr, 0, "Documentacao2"},
    {"BlocoCarregamento3", kNsObjetosDeValorEmbarcadorCargaMontagemCarga, "BlocoCarregamento", fBlocoCarregamento3, std::size(fBlocoCarregamento3)},
    {"BlocoCarregamento", kNsObjetosDeValorEmbarcadorCargaMontagemCarga, "BlocoCarregamento", nullptr, 0, "BlocoCarregamento3"},
    {"Carga3", kNsObjetosDeValorWebServiceCargaResumo, "Carga", fCarga3, std::size(fCarga3)},
    {"Carga", kNsObjetosDeValorWebServiceCargaResumo, "Carga", nullptr, 0, "Carga3"},
    {"Pedido6", kNsObjetosDeValorWebServiceCargaResumo, "Pedido", fPedido6, std::size(fPedido6)},
    {"Pedido2", kNsObjetosDeValorWebServiceCargaResumo, "Pedido", nullptr, 0, "Pedido6"},
    {"Documento2", kNsObjetosDeValorWebServiceCargaResumo, "Documento", fDocumento2, std::size(fDocumento2)},
    {"Documento", kNsObjetosDeValorWebServiceCargaResumo, "Documento", nullptr, 0, "Documento2"},
    {"AtualizacaoStatusEtapa2", kNsObjetosDeValorWebServiceGestaoPatio, "AtualizacaoStatusEtapa", fAtualizacaoStatusEtapa2, std::size(fAtualizacaoStatusEtapa2)},
    {"AtualizacaoStatusEtapa", kNsObjetosDeValorWebServiceGestaoPatio, "AtualizacaoStatusEtapa", nullptr, 0, "AtualizacaoStatusEtapa2"},
    {"Pedido5", kNsObjetosDeValorWebServiceRestPelkaro, "Pedido", fPedido5, std::size(fPedido5)},
    {"Pedido", kNsObjetosDeValorWebServiceRestPelkaro, "Pedido", nullptr, 0, "Pedido5"},
    {"Stage2", kNsObjetosDeValorWebServiceRestPelkaro, "Stage", fStage2, std::size(fStage2)},
    {"Stage", kNsObjetosDeValorWebServiceRestPelkaro, "Stage", nullptr, 0, "Stage2"},
    {"Carregamento4", kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, "Carregamento", fCarregamento4, std::size(fCarregamento4)},
    {"Carregamento", kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, "Carregamento", nullptr, 0, "Carregamento4"},
    {"Pedido8", kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, "Pedido", fPedido8, std::size(fPedido8)},
    {"Pedido4", kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, "Pedido", nullptr, 0, "Pedido8"},
    {"Produto4", kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, "Produto", fProduto4, std::size(fProduto4)},
    {"Produto2", kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, "Produto", nullptr, 0, "Produto4"},
};
// Each of the six K::Array fields above has a row, keyed by the type contract (Carga3) and not by
// its element contract (Carga). The item name can't be derived from the field name: CTe holds
// items called Documento.
const soap::ItemNameDef itemNames[] = {
    {"Carga3", "Pedidos", "Pedido"},
    {"Pedido6", "CTe", "Documento"},
    {"Pedido6", "NFSe", "Documento"},
    {"Pedido5", "Stage", "Stage"},
    {"Carregamento4", "Pedidos", "Pedido"},
    {"Pedido8", "Produtos", "Produto"},
};
}  // namespace

// The counts are taken here because the array types are still visible; once only a pointer is
// left, the length is lost. The pointers stay valid for the whole run, as the arrays have static
// storage.
const ContractTable kDocumentation = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
