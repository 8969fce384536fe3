// Cancellation, order-change, grouping and transport-document records of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
const soap::FieldDef fEnvioCancelamentoCarga2[] = {
    {"AverbacaoCTes", K::Array, ON, "ArrayOfEnvioCancelamentoAverbacaoCTe"},
    {"CTes", K::Array, ON, "ArrayOfEnvioCancelamentoCTe"},
    {"CancelarDocumentosEmitidosNoEmbarcador", K::Boolean, O},
    {"DataCancelamento", K::DateTime, ON},
    {"DuplicarCarga", K::Boolean, O},
    {"EnviouAverbacoesCTesParaCancelamento", K::Boolean, O},
    {"Justificativa", K::Record, ON, "Justificativa2"},
    {"JustificativaCancelamento", K::Record, ON, "JustificativaCancelamento2"},
    {"LiberarPedidosParaMontagemCarga", K::Boolean, O},
    {"MotivoCancelamento", K::String, ON},
    {"OperadorResponsavel", K::String, ON},
    {"ProtocoloCarga", K::Int, O},
    {"Situacao", K::Enum, O, "SituacaoCancelamentoCarga"},
    {"SituacaoCargaNoCancelamento", K::Enum, O, "SituacaoCarga"},
    {"Tipo", K::Enum, O, "TipoCancelamentoCarga"},
    {"Usuario", K::String, ON},
};
const soap::FieldDef fEnvioCancelamentoCTe2[] = {
    {"Cancelado", K::String, ON},
    {"ChaveCTe", K::String, ON},
    {"DataAnulacao", K::DateTime, ON},
    {"DataCancelamento", K::DateTime, ON},
    {"DataRetornoSefaz", K::DateTime, ON},
    {"MensagemRetornoSefaz", K::String, ON},
    {"ObservacaoCancelamento", K::String, ON},
    {"ProtocoloCancelamentoInutilizacao", K::String, ON},
    {"Status", K::String, ON},
};
const soap::FieldDef fEnvioCancelamentoAverbacaoCTe2[] = {
    {"ChaveCTe", K::String, ON},
    {"CodigoIntegracao", K::Int, O},
    {"CodigoRetorno", K::String, ON},
    {"DataRetorno", K::DateTime, ON},
    {"MensagemRetorno", K::String, ON},
    {"Protocolo", K::String, ON},
    {"Status", K::Enum, O, "StatusAverbacaoCTe"},
    {"Tipo", K::Enum, O, "TipoAverbacaoCTe"},
};
const soap::FieldDef fJustificativaCancelamento2[] = {
    {"Codigo", K::Int, O},
    {"CodigoIntegradao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fCargaCancelamento3[] = {
    {"DataCancelamento", K::DateTime, ON},
    {"MotivoCancelamento", K::String, ON},
    {"PossuiDocumentoCancelado", K::Boolean, O},
    {"ProtocoloCancelamento", K::Int, O},
    {"ProtocoloCarga", K::Int, O},
};
const soap::FieldDef fAlteracaoPedido2[] = {
    {"Companhia", K::String, ON},
    {"DataPrevisaoEntrega", K::String, ON},
    {"Destinatario", K::Record, ON, "Pessoa2"},
    {"ETA", K::String, ON},
    {"Navio", K::String, ON},
    {"Ordem", K::String, ON},
    {"PesoBrutoTotal", K::Decimal, O},
    {"PortoChegada", K::String, ON},
    {"PortoSaida", K::String, ON},
    {"ProtocoloIntegracaoPedido", K::Int, O},
    {"Recebedor", K::Record, ON, "Pessoa2"},
    {"Remetente", K::Record, ON, "Pessoa2"},
    {"Reserva", K::String, ON},
    {"Resumo", K::String, ON},
    {"Temperatura", K::String, ON},
    {"TipoEmbarque", K::String, ON},
    {"Vendedor", K::String, ON},
};
const soap::FieldDef fRetornoAlteracaoPedido2[] = {
    {"MotivoRejeicao", K::String, ON},
    {"ProtocoloIntegracaoPedido", K::Int, O},
    {"Situacao", K::Enum, O, "SituacaoAlteracaoPedido"},
};
const soap::FieldDef fAgrupador2[] = {
    {"CodigoAgrupador", K::String, ON},
    {"DataPrevisaoInicioViagem", K::String, ON},
    {"Pedidos", K::Array, ON, "ArrayOfPedidoAgrupamento"},
    {"Roteirizacao", K::Array, ON, "ArrayOfRoteirizacao"},
    {"TipoViagem", K::String, ON},
    {"Transportadora", K::Record, ON, "Empresa3"},
    {"Veiculo", K::Record, ON, "Veiculo4"},
};
const soap::FieldDef fPedidoAgrupamento2[] = {
    {"DataCarregamento", K::String, ON},
    {"DataPrevisaoEntrega", K::String, ON},
    {"Expedidor", K::Record, ON, "Pessoa2"},
    {"IDIntegracao", K::Int, O},
    {"NotasFiscal", K::Array, ON, "ArrayOfNotaFiscal2"},
    {"NumeroCarga", K::String, ON},
    {"NumeroPedido", K::String, ON},
    {"PedidoDeEncaixe", K::Boolean, O},
    {"Recebedor", K::Record, ON, "Pessoa2"},
    {"Reentrega", K::Boolean, O},
};
const soap::FieldDef fRoteirizacao2[] = {
    {"DataInicioDescarregamento", K::String, ON},
    {"DataPrevisaoChegada", K::String, ON},
    {"Destinatario", K::Record, ON, "Pessoa2"},
    {"IdEntrega", K::String, ON},
    {"JanelaDeRecebimento", K::String, ON},
    {"Sequencia", K::Int, O},
    {"TempoDescarregamentoMinutos", K::Int, O},
};
const soap::FieldDef fDocumentoTransporte2[] = {
    {"DataCriacaoCarga", K::String, ON},
    {"DataInicioCarregamento", K::String, ON},
    {"DataTerminoCarregamento", K::String, ON},
    {"DocumentoGlobalizado", K::Boolean, O},
    {"ExternalID1", K::String, ON},
    {"ExternalID2", K::String, ON},
    {"Filial", K::Record, ON, "Filial3"},
    {"InformacoesAdicionais", K::Record, ON, "InformacoesAdicionais2"},
    {"Lacres", K::Array, ON, "ArrayOfstring"},
    {"Motoristas", K::Array, ON, "ArrayOfMotorista"},
    {"NumeroCarga", K::String, ON},
    {"Pedido", K::Array, ON, "ArrayOfPedido2"},
    {"TipoCargaEmbarcador", K::Record, ON, "TipoCargaEmbarcador2"},
    {"TipoDT", K::Record, ON, "TipoDT2"},
    {"TipoOperacao", K::Record, ON, "TipoOperacao2"},
    {"TransportadoraEmitente", K::Record, ON, "Empresa3"},
    {"UnidadeNegocio", K::Record, ON, "UnidadeNegocio2"},
    {"Veiculo", K::Record, ON, "Veiculo3"},
};
const soap::FieldDef fVeiculo3[] = {
    {"Placa", K::String, ON},
    {"Reboques", K::Array, ON, "ArrayOfVeiculo"},
};
const soap::FieldDef fMotorista4[] = {
    {"CPF", K::String, ON},
    {"Nome", K::String, ON},
};

const soap::RecordDef records[] = {
    {"EnvioCancelamentoCarga2", kNsObjetosDeValorWebServiceCargaCancelamento, "EnvioCancelamentoCarga", fEnvioCancelamentoCarga2, std::size(fEnvioCancelamentoCarga2)},
    {"EnvioCancelamentoCarga", kNsObjetosDeValorWebServiceCargaCancelamento, "EnvioCancelamentoCarga", nullptr, 0, "EnvioCancelamentoCarga2"},
    {"EnvioCancelamentoCTe2", kNsObjetosDeValorWebServiceCargaCancelamento, "EnvioCancelamentoCTe", fEnvioCancelamentoCTe2, std::size(fEnvioCancelamentoCTe2)},
    {"EnvioCancelamentoCTe", kNsObjetosDeValorWebServiceCargaCancelamento, "EnvioCancelamentoCTe", nullptr, 0, "EnvioCancelamentoCTe2"},
    {"EnvioCancelamentoAverbacaoCTe2", kNsObjetosDeValorWebServiceCargaCancelamento, "EnvioCancelamentoAverbacaoCTe", fEnvioCancelamentoAverbacaoCTe2, std::size(fEnvioCancelamentoAverbacaoCTe2)},
    {"EnvioCancelamentoAverbacaoCTe", kNsObjetosDeValorWebServiceCargaCancelamento, "EnvioCancelamentoAverbacaoCTe", nullptr, 0, "EnvioCancelamentoAverbacaoCTe2"},
    {"JustificativaCancelamento2", kNsObjetosDeValorWebServiceCargaCancelamento, "JustificativaCancelamento", fJustificativaCancelamento2, std::size(fJustificativaCancelamento2)},
    {"JustificativaCancelamento", kNsObjetosDeValorWebServiceCargaCancelamento, "JustificativaCancelamento", nullptr, 0, "JustificativaCancelamento2"},
    {"CargaCancelamento3", kNsObjetosDeValorWebServiceCargaCancelamento, "CargaCancelamento", fCargaCancelamento3, std::size(fCargaCancelamento3)},
    {"CargaCancelamento", kNsObjetosDeValorWebServiceCargaCancelamento, "CargaCancelamento", nullptr, 0, "CargaCancelamento3"},
    {"AlteracaoPedido2", kNsObjetosDeValorWebServicePedido, "AlteracaoPedido", fAlteracaoPedido2, std::size(fAlteracaoPedido2)},
    {"AlteracaoPedido", kNsObjetosDeValorWebServicePedido, "AlteracaoPedido", nullptr, 0, "AlteracaoPedido2"},
    {"RetornoAlteracaoPedido2", kNsObjetosDeValorWebServicePedido, "RetornoAlteracaoPedido", fRetornoAlteracaoPedido2, std::size(fRetornoAlteracaoPedido2)},
    {"RetornoAlteracaoPedido", kNsObjetosDeValorWebServicePedido, "RetornoAlteracaoPedido", nullptr, 0, "RetornoAlteracaoPedido2"},
    {"Agrupador2", kNsObjetosDeValorWebServiceCargaAgrupamento, "Agrupador", fAgrupador2, std::size(fAgrupador2)},
    {"Agrupador", kNsObjetosDeValorWebServiceCargaAgrupamento, "Agrupador", nullptr, 0, "Agrupador2"},
    {"PedidoAgrupamento2", kNsObjetosDeValorWebServiceCargaAgrupamento, "PedidoAgrupamento", fPedidoAgrupamento2, std::size(fPedidoAgrupamento2)},
    {"PedidoAgrupamento", kNsObjetosDeValorWebServiceCargaAgrupamento, "PedidoAgrupamento", nullptr, 0, "PedidoAgrupamento2"},
    {"Roteirizacao2", kNsObjetosDeValorWebServiceCargaAgrupamento, "Roteirizacao", fRoteirizacao2, std::size(fRoteirizacao2)},
    {"Roteirizacao", kNsObjetosDeValorWebServiceCargaAgrupamento, "Roteirizacao", nullptr, 0, "Roteirizacao2"},
    {"DocumentoTransporte2", kNsObjetosDeValorWebServiceRest, "DocumentoTransporte", fDocumentoTransporte2, std::size(fDocumentoTransporte2)},
    {"DocumentoTransporte", kNsObjetosDeValorWebServiceRest, "DocumentoTransporte", nullptr, 0, "DocumentoTransporte2"},
    {"Veiculo3", kNsObjetosDeValorWebServiceRest, "Veiculo", fVeiculo3, std::size(fVeiculo3)},
    {"Veiculo", kNsObjetosDeValorWebServiceRest, "Veiculo", nullptr, 0, "Veiculo3"},
    {"Motorista4", kNsObjetosDeValorWebServiceRest, "Motorista", fMotorista4, std::size(fMotorista4)},
    {"Motorista", kNsObjetosDeValorWebServiceRest, "Motorista", nullptr, 0, "Motorista4"},
};
const soap::ItemNameDef itemNames[] = {
    {"EnvioCancelamentoCarga2", "AverbacaoCTes", "EnvioCancelamentoAverbacaoCTe"},
    {"EnvioCancelamentoCarga2", "CTes", "EnvioCancelamentoCTe"},
    {"Agrupador2", "Pedidos", "PedidoAgrupamento"},
    {"Agrupador2", "Roteirizacao", "Roteirizacao"},
    {"PedidoAgrupamento2", "NotasFiscal", "NotaFiscal"},
    {"DocumentoTransporte2", "Lacres", "string"},
    {"DocumentoTransporte2", "Motoristas", "Motorista"},
    {"DocumentoTransporte2", "Pedido", "Pedido"},
    {"Veiculo3", "Reboques", "Veiculo"},
};
}  // namespace

const ContractTable kCancellations = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
