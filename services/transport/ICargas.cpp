// The cargo interface of the transport-management service: binding and
// operations in method order, each with its registered parameters and result.
#include "ICargas.h"

#include "CargoNamespaces.h"

#include <iterator>

namespace cargas {

namespace {
using soap::Direction;
using K = soap::Kind;
// R spells out "neither optional nor nillable" where a full initializer needs a flags value; the
// forma parameter of AverbarCarga uses it.
constexpr std::uint8_t N = soap::Nillable, R = 0;
// the response element of every operation: optional and nillable
constexpr std::uint8_t kResponse = soap::Optional | soap::Nillable;

// The members are positional: name, kind, registered type, flags, namespace, item name, direction,
// and a final true that the plain two-member parameters further down leave at its default.
// Carregamento4 belongs to the EncaixeRetira namespace and is a different type from the
// Carregamento3 that GerarCarregamento takes.
const soap::ParamDef pGerarEncaixeRetira[] = {{"carregamentoIntegracao", K::Record, "Carregamento4", N, kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira, nullptr, Direction::In, true}};
// For an array the sixth member names the item element, here PostagemCorreios; for records it
// stays null. The array's identifier has to repeat the operation name letter by letter, since
// CARGAS_OP pastes p in front of it.
const soap::ParamDef pAtualizarPLPeObejtoPostalCorreios[] = {{"postagensCorreios", K::Array, "ArrayOfPostagemCorreios", N, kNsObjetosDeValorWebServiceCarga, "PostagemCorreios", Direction::In, true}};
const soap::ParamDef pRecebimentoBooking[] = {{"booking", K::Record, "Booking2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// The type is given by its registry name, with the 2. CargoUpdates.cpp defines it, and its XML
// name is CargaPreCalculoFrete without the number.
const soap::ParamDef pSolicitarPreCalculoCarga[] = {{"cargaIntegracaoPreCalculo", K::Record, "CargaPreCalculoFrete2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// No separate protocol parameter is needed, because the contract carries ProtocoloCarga itself.
// That field is optional in its table, so a message without it still fits the declared type.
const soap::ParamDef pInformarRotaCarga[] = {{"rotaFrete", K::Record, "CargaRotaFrete2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// This is the cargo voucher. The manifests' voucher has the same XML name, ValePedagio, but is
// registered as ValePedagio4 in another namespace, so type and namespace must be changed as a
// pair.
const soap::ParamDef pIntegrarValePedagioCarga[] = {{"integracaoValePedagio", K::Record, "ValePedagio2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Driver list, trailers, carrier and vehicle all travel inside the one contract, together with the
// ProtocoloCarga they apply to.
const soap::ParamDef pInformarDadosTransporteCarga[] = {{"dadosTransporte", K::Record, "DadosTransporte2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pInformarEmbarqueContainer[] = {{"embarqueContainer", K::Record, "EmbarqueContainer2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Returns an int envelope, whereas GerarEncaixeRetira, which also takes a Carregamento type,
// returns an array of protocols.
const soap::ParamDef pGerarCarregamento[] = {{"carregamento", K::Record, "Carregamento3", N, kNsObjetosDeValorEmbarcadorCarga, nullptr, Direction::In, true}};
// The order is identified by ProtocoloPedido inside the contract, and the two dates in it are
// text.
const soap::ParamDef pAjustarDatasPedido[] = {{"ajusteDatasPedido", K::Record, "AjusteDatasPedido2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pCallbackIntegracaoBooking[] = {{"retornoBooking", K::Record, "RetornoBooking2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// The contract lives in the Rest namespace, unlike the neighbouring parameters from the cargo
// namespace; copying a nearby line would give it the wrong one.
const soap::ParamDef pSalvarDocumentoTransporte[] = {{"documentoTransporte", K::Record, "DocumentoTransporte2", N, kNsObjetosDeValorWebServiceRest, nullptr, Direction::In, true}};
const soap::ParamDef pAdicionarCargaCompleta[] = {{"cargaIntegracaoCompleta", K::Record, "CargaIntegracaoCompleta2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pEnviarCancelamentoCarga[] = {{"envioCancelamentoCarga", K::Record, "EnvioCancelamentoCarga2", N, kNsObjetosDeValorWebServiceCargaCancelamento, nullptr, Direction::In, true}};
// CargaDocumentos2 includes a whole array of CTe items besides its totals, so this request can
// grow with the number of documents.
const soap::ParamDef pEnviarCargaDocumentos[] = {{"cargaDocumentos", K::Record, "CargaDocumentos2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Here protocolo is a Protocolos4 record. Other operations, such as
// ConfirmarIntegracaoCargaTransportador, use the same element name for a plain Int, so check the
// kind before copying a line.
const soap::ParamDef pConfirmarFrete[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Two-member initializers leave the type, flags and namespace at their defaults, which makes these
// plain elements. The Boolean must therefore be sent even when the separation is not confirmed.
const soap::ParamDef pInformarSeparacaoMercadoria[] = {{"protocolo", K::Int}, {"percentualSeparacao", K::Int}, {"separacaoMercadoriaConfirmada", K::Boolean}};
const soap::ParamDef pSalvarNavioViagemDirecao[] = {{"viagem", K::Record, "Viagem2", N, kNsObjetosDeValorEmbarcadorCarga, nullptr, Direction::In, true}};
// The string needs the long form just to carry the nillable flag; its type and namespace stay null
// because it is a built-in kind. The quantity stays plain and cannot be nil.
const soap::ParamDef pAlterarQuantidadeContainerBooking[] = {{"novaQuantidade", K::Int}, {"numeroBooking", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// A nillable Boolean has three states: true, false and nil. This one parameter is what sets the
// operation's signature apart from BuscarCargasPorTransportador, which takes none; both return the
// same envelope.
const soap::ParamDef pBuscarCargasPorTransportadorV2[] = {{"naoRetornarCargasComplementares", K::Boolean, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pConfirmarIntegracaoCargaTransportador[] = {{"protocolo", K::Int}};
// The remark begins with a capital letter while the protocol does not. XML names are
// case-sensitive, so the spelling has to stay as it is.
const soap::ParamDef pEncerrarCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"ObservacaoEncerramento", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// Paging pair used by many searches in this interface. Both values are plain, so neither may be
// left out, and the result is a Paginacao envelope.
const soap::ParamDef pBuscaTiposDeOperacao[] = {{"inicio", K::Int}, {"limite", K::Int}};
const soap::ParamDef pBuscarModelosVeiculares[] = {{"inicio", K::Int}, {"limite", K::Int}};
const soap::ParamDef pBuscarTiposDeCargaEmbarcador[] = {{"inicio", K::Int}, {"limite", K::Int}};
// Looks a load up by its number as text and returns its protocols, which is the form many of the
// other operations ask for.
const soap::ParamDef pConsultarCargaAtivaPorNumero[] = {{"numeroCarga", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// Both protocols are separate Int elements after the contract. AtualizarCarga sends the same
// CargaIntegracao2 but packs its identifiers into one Protocolos4 record.
const soap::ParamDef pAtualizarPedido[] = {{"dadosIntegracao", K::Record, "CargaIntegracao2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"protocoloCarga", K::Int}, {"protocoloPedido", K::Int}};
// Takes the same contract as AtualizarCarga, but no protocol: the protocols come back in the
// result, while an update returns a Boolean envelope.
const soap::ParamDef pAdicionarCarga[] = {{"cargaIntegracao", K::Record, "CargaIntegracao2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Groups loads through a contract of its own namespace; AgruparCargas does it from a bare list of
// protocols. Both return an int envelope.
const soap::ParamDef pAdicionarAgrupamentoDeCargas[] = {{"Agrupador", K::Record, "Agrupador2", N, kNsObjetosDeValorWebServiceCargaAgrupamento, nullptr, Direction::In, true}};
// Each protocol is an int element in the serialization-arrays namespace, not in a cargo one.
// Protocols 7 and 9 thus travel as two int items inside ProtocoloCargas.
const soap::ParamDef pAgruparCargas[] = {{"ProtocoloCargas", K::Array, "ArrayOfint", N, kNsSerializationArrays, "int", Direction::In, true}};
// The contract comes first and the protocol second; AdicionarPedido lists the same two types the
// other way round.
const soap::ParamDef pAtualizarCarga[] = {{"cargaIntegracao", K::Record, "CargaIntegracao2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// The two records come from different namespaces, cargo for the protocol and freight for the
// value, so each parameter states its own.
const soap::ParamDef pAtualizarValorFrete[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"valorFrete", K::Record, "FreteValor2", N, kNsObjetosDeValorEmbarcadorFrete, nullptr, Direction::In, true}};
// A record and an array in one request: the protocol picks the load and each
// AtualizacaoStatusEtapa item reports one stage.
const soap::ParamDef pAtualizarStatusPreCarga[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"etapas", K::Array, "ArrayOfAtualizacaoStatusEtapa", N, kNsObjetosDeValorWebServiceGestaoPatio, "AtualizacaoStatusEtapa", Direction::In, true}};
const soap::ParamDef pAtualizarRolagemCarga[] = {{"cargaAtualizacaoRolagem", K::Record, "CargaAtualizacaoRolagem2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarCarga[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Same type as in AgruparCargas under another element name. The name belongs to the parameter,
// while int remains the name of each item.
const soap::ParamDef pConfirmarIntegracaoCargasAgrupadas[] = {{"ListaProtocoloCarga", K::Array, "ArrayOfint", N, kNsSerializationArrays, "int", Direction::In, true}};
const soap::ParamDef pBuscarSituacaoCarga[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Protocolos3 from the documents namespace, not the Protocolos4 used by the load operations. The
// pending-documentation search returns protocols of a differently named type as well, so the two
// families should not be mixed.
const soap::ParamDef pBuscarDocumentacao[] = {{"protocolo", K::Record, "Protocolos3", N, kNsObjetosDeValorEmbarcadorDocumentos, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarDocumentacoesPendentesIntegracao[] = {{"inicio", K::Int}, {"limite", K::Int}};
// The two filters follow the paging values and may be nil, so a caller can page through without
// giving an operation type or a branch.
const soap::ParamDef pBuscarCargasPendentesIntegracao[] = {{"inicio", K::Int}, {"limite", K::Int}, {"codigoIntegracaoTipoOperacao", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"codigoIntegracaoFilial", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarCargasRedespachoPendenteIntegracao[] = {{"inicio", K::Int}, {"limite", K::Int}};
// The protocol names the load first, then the order's data follows. The result holds protocols,
// not just a Boolean.
const soap::ParamDef pAdicionarPedido[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"cargaIntegracao", K::Record, "CargaIntegracao2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Both parameters have the same type, so nothing in the kinds would reveal a swap: the element
// names alone tell the source load from the destination.
const soap::ParamDef pTransferirPedidoEntreCargas[] = {{"protocoloOriginal", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}, {"protocoloFinal", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pRemoverPedido[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pConfirmarIntegracaoCarga[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// From here on many operations take this single Int in place of the Protocolos4 record.
const soap::ParamDef pFecharCarga[] = {{"protocoloIntegracaoCarga", K::Int}};
// The load may be described by protocol, booking or service order. The Int codes are plain and
// must be present even when unused, whereas the matching numbers are strings and may be nil. forma
// is flagged R, so one of the enumeration's values has to be sent, and novoValorMercadoria is
// likewise not nillable.
const soap::ParamDef pAverbarCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"codigoBooking", K::Int}, {"numeroBooking", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"codigoOrdemServico", K::Int}, {"numeroOrgemServico", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"forma", K::Enum, "FormaAverbacaoCTE", R, kNsDominioEnumeradores, nullptr, Direction::In, true}, {"novoValorMercadoria", K::Decimal}};
// The first five parameters of AverbarCarga, in the same order and spelling; a change to one of
// these lists usually concerns the others too.
const soap::ParamDef pBloquearCancelamentoCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"codigoBooking", K::Int}, {"numeroBooking", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"codigoOrdemServico", K::Int}, {"numeroOrgemServico", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// The same five identifying parameters, followed by a nillable CTe key.
const soap::ParamDef pInformarSinitroAvariaCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"codigoBooking", K::Int}, {"numeroBooking", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"codigoOrdemServico", K::Int}, {"numeroOrgemServico", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"chaveCTe", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarCargasAguardandoConfirmacaoCancelamento[] = {{"inicio", K::Int}, {"limite", K::Int}};
const soap::ParamDef pConfirmarRecebimentoCancelamentoCarga[] = {{"protocoloIntegracaoCarga", K::Int}};
// The reason and the requesting user may be nil; the protocol may not.
// SolicitarCancelamentoDosDocumentosDaCarga has an identical list and the same result type, so the
// operation name alone tells cancelling the load from cancelling its documents.
const soap::ParamDef pSolicitarCancelamentoDaCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"motivoDoCancelamento", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"usuarioERPSolicitouCancelamento", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pSolicitarCancelamentoDosDocumentosDaCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"motivoDoCancelamento", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"usuarioERPSolicitouCancelamento", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// Takes the order's protocol instead of the load's and has no user parameter, yet returns the same
// cancellation envelope as the two requests above.
const soap::ParamDef pSolicitarCancelamentoDoPedido[] = {{"protocoloIntegracaoPedido", K::Int}, {"motivoDoCancelamento", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pConsultarDetalhesCancelamentoDaCarga[] = {{"protocoloIntegracaoCarga", K::Int}};
const soap::ParamDef pConsultarDetalhesCancelamentoDocumentosDaCarga[] = {{"protocoloIntegracaoCarga", K::Int}};
const soap::ParamDef pConsultarRateioFreteProdutos[] = {{"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Same parameter as the summary search below. The results differ: this one returns an array of
// CargaIntegracao, the summary a single Carga.
const soap::ParamDef pBuscarCargaPorCodigosIntegracao[] = {{"codigosIntegracao", K::Record, "CodigosIntegracao2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarResumoCargaPorCodigosIntegracao[] = {{"codigosIntegracao", K::Record, "CodigosIntegracao2", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarCarregamentoEmMontagemPendenteIntegracao[] = {{"inicio", K::Int}, {"limite", K::Int}};
const soap::ParamDef pBuscarCarregamentosPendentesIntegracao[] = {{"inicio", K::Int}, {"limite", K::Int}};
// The pre-load has its own element name, protocoloPreCarga, and the result is a
// CarregamentoPreCarga envelope with no paging.
const soap::ParamDef pBuscarPreCarga[] = {{"protocoloPreCarga", K::Int}};
const soap::ParamDef pConfirmarIntegracaoCarregamento[] = {{"protocolo", K::Int}};
const soap::ParamDef pConfirmarIntegracaoCarregamentoEmMontagem[] = {{"protocolo", K::Int}};
// The array type ends in 2 but its items are plain Protocolos elements; the number belongs to the
// registry name and must not slip into the item name.
const soap::ParamDef pVincularCargas[] = {{"protocolos", K::Array, "ArrayOfProtocolos2", N, kNsObjetosDeValorWebServiceCarga, "Protocolos", Direction::In, true}};
const soap::ParamDef pBloquearCargaFilaCarregamento[] = {{"protocolo", K::Int}};
const soap::ParamDef pLiberarCargaFilaCarregamento[] = {{"protocolo", K::Int}};
const soap::ParamDef pLiberarEmissaoSemNFe[] = {{"protocoloIntegracaoCarga", K::Int}};
// emails is one string, not an array, so several addresses would have to share a single text.
const soap::ParamDef pSolicitarEnvioEmailDocumentosDaCarga[] = {{"protocoloIntegracaoCarga", K::Int}, {"emails", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pConfirmarImpressaoCarga[] = {{"protocolo", K::Int}};
const soap::ParamDef pConfirmarIntegracaoCargaComCanhotosDigitalizados[] = {{"protocolo", K::Int}};
// RemoverOutrosNumerosCarga takes exactly the same two parameters, so exchanging the operations
// would go unnoticed by the types.
const soap::ParamDef pAlterarNumeroCarga[] = {{"protocoloCarga", K::Int}, {"numeroCarga", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pRemoverOutrosNumerosCarga[] = {{"protocoloCarga", K::Int}, {"numeroCarga", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// Asks by the order's protocol, not the load's, and gets a Boolean envelope back.
const soap::ParamDef pConsultarCargaPedido[] = {{"protocoloPedido", K::Int}};
// The start time is nillable text; its format is not set here.
const soap::ParamDef pInformarInicioViagemCarga[] = {{"protocoloCarga", K::Int}, {"dataHora", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pConfirmarIntegracaoCancelamentoTransportador[] = {{"protocolo", K::Int}};
const soap::ParamDef pBuscarDiarioBordo[] = {{"protocoloCarga", K::Int}};
// The contract belongs to the Pedido namespace, although the operation sits in the cargo
// interface.
const soap::ParamDef pAlterarPedido[] = {{"alteracaoPedido", K::Record, "AlteracaoPedido2", N, kNsObjetosDeValorWebServicePedido, nullptr, Direction::In, true}};
// The new model comes first and the load it applies to second. The two records come from different
// namespaces.
const soap::ParamDef pAtualizarModeloVeicularCarga[] = {{"modeloVeicular", K::Record, "ModeloVeicular2", N, kNsObjetosDeValorEmbarcadorCarga, nullptr, Direction::In, true}, {"protocolo", K::Record, "Protocolos4", N, kNsObjetosDeValorWebServiceCarga, nullptr, Direction::In, true}};
// Returns one string, while BuscarListaReciboValePedagio with the same parameter returns an array
// of strings.
const soap::ParamDef pBuscarReciboValePedagio[] = {{"protocoloCarga", K::Int}};
const soap::ParamDef pBuscarListaReciboValePedagio[] = {{"protocoloCarga", K::Int}};
const soap::ParamDef pBuscarDocumentoCIOT[] = {{"protocoloCarga", K::Int}};
const soap::ParamDef pConsultarAlteracoesPedidosFinalizadas[] = {{"inicio", K::Int}, {"limite", K::Int}};
const soap::ParamDef pBuscarCargasComCanhotosDigitalizados[] = {{"inicio", K::Int}, {"limite", K::Int}};
// Both limits are plain decimals, so creating a range requires the pair. A range from 2 to 8 sends
// faixaInicial 2 and faixaFinal 8.
const soap::ParamDef pCriarFaixaTemperatura[] = {{"codigoIntegracao", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"descricao", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"faixaInicial", K::Decimal}, {"faixaFinal", K::Decimal}};
// Unlike at creation, the limits are nillable here, which needs the long form with a null type. An
// update can send nil for a limit, which differs from sending 0.
const soap::ParamDef pAtualizarFaixaTemperatura[] = {{"codigoIntegracao", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"descricao", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"faixaInicial", K::Decimal, nullptr, N, nullptr, nullptr, Direction::In, true}, {"faixaFinal", K::Decimal, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarEDINotfisCargas[] = {{"dataHoraInicio", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pBuscarAgrupamentoCarga[] = {{"protocoloCarga", K::Int}};
// Confirms several orders in one call; each protocol is an int item, as in AgruparCargas.
const soap::ParamDef pConfirmarConsultaAlteracoesPedidosFinalizadas[] = {{"protocolosIntegracaoPedido", K::Array, "ArrayOfint", N, kNsSerializationArrays, "int", Direction::In, true}};
// The result is a Paginacao envelope even though the request has no inicio or limite, so paging in
// the result does not imply paging parameters.
const soap::ParamDef pBuscarDetalhesValePedagio[] = {{"protocoloCarga", K::Int}};
const soap::ParamDef pConfirmarIntegracaoCargaPedidoDestinado[] = {{"protocolo", K::Int}};
// The items are full Pedido records, not protocols as in the int arrays above.
const soap::ParamDef pDisponibilizarCargaPedidosDestinadoParaSeparacao[] = {{"pedidos", K::Array, "ArrayOfPedido", N, kNsObjetosDeValorWebServiceCarga, "Pedido", Direction::In, true}};
const soap::ParamDef pBuscarCargaPorTransportador[] = {{"protocoloCarga", K::Int}};
const soap::ParamDef pSalvarProduto[] = {{"produto", K::Record, "Produto3", N, kNsObjetosDeValorEmbarcadorPedido, nullptr, Direction::In, true}};
// The voyage operations identify their target by CTe key instead of a load protocol. All three
// values are nillable text, so the declared types alone do not force a key to be present.
const soap::ParamDef pIniciarViagem[] = {{"chaveCTe", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"dataInicioViagem", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"nomeEmpurrador", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
const soap::ParamDef pFinalizarViagem[] = {{"chaveCTe", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"dataFinalViagem", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};
// Follows the pattern of FinalizarViagem with another date element; both dates are text.
const soap::ParamDef pAtualizarPrevisaoEntrega[] = {{"chaveCTe", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}, {"dataPrevisaoEntrega", K::String, nullptr, N, nullptr, nullptr, Direction::In, true}};

// The literals are joined at compile time: "RetornoOfboolean" and "2" become RetornoOfboolean2,
// the registry name. Entries below must therefore leave the 2 off, unlike those passed to
// FISCAL_OP. The same joining gives the result element, such as FecharCargaResult.
#define CARGAS_OP(op, result) \
    {#op, p##op, std::size(p##op), {#op "Result", K::Record, result "2", N, kNsRuvWebService, nullptr, Direction::Out, true}, \
     nullptr, #op "Result", kResponse}
// For operations without parameters. C++ has no zero-length arrays, so there is no p array for
// std::size to measure, and a null pointer with a count of 0 stands in its place.
#define CARGAS_OP0(op, result) \
    {#op, nullptr, 0, {#op "Result", K::Record, result "2", N, kNsRuvWebService, nullptr, Direction::Out, true}, \
     nullptr, #op "Result", kResponse}

// Each entry ties a parameter array to its result envelope. A forgotten or misspelt array stops
// the build, but the result name is just text, so the compiler cannot catch a mistake there. To
// add an operation, define its p array above, then add a line here at its place in method order,
// using CARGAS_OP0 if it takes nothing.
const soap::OperationDef kOperations[] = {
    CARGAS_OP(GerarEncaixeRetira, "RetornoOfArrayOfProtocolosVQbIXuKl"),
    CARGAS_OP(AtualizarPLPeObejtoPostalCorreios, "RetornoOfboolean"),
    CARGAS_OP(RecebimentoBooking, "RetornoOfboolean"),
    CARGAS_OP(SolicitarPreCalculoCarga, "RetornoOfboolean"),
    CARGAS_OP(InformarRotaCarga, "RetornoOfboolean"),
    CARGAS_OP(IntegrarValePedagioCarga, "RetornoOfboolean"),
    CARGAS_OP(InformarDadosTransporteCarga, "RetornoOfboolean"),
    CARGAS_OP(InformarEmbarqueContainer, "RetornoOfboolean"),
    CARGAS_OP(GerarCarregamento, "RetornoOfint"),
    CARGAS_OP(AjustarDatasPedido, "RetornoOfboolean"),
    CARGAS_OP(CallbackIntegracaoBooking, "RetornoOfboolean"),
    CARGAS_OP(SalvarDocumentoTransporte, "RetornoOfint"),
    CARGAS_OP(AdicionarCargaCompleta, "RetornoOfint"),
    CARGAS_OP(EnviarCancelamentoCarga, "RetornoOfboolean"),
    CARGAS_OP(EnviarCargaDocumentos, "RetornoOfboolean"),
    CARGAS_OP(ConfirmarFrete, "RetornoOfboolean"),
    CARGAS_OP(InformarSeparacaoMercadoria, "RetornoOfboolean"),
    CARGAS_OP(SalvarNavioViagemDirecao, "RetornoOfboolean"),
    CARGAS_OP(AlterarQuantidadeContainerBooking, "RetornoOfboolean"),
    CARGAS_OP0(BuscarCargasPorTransportador, "RetornoOfArrayOfCargaVQbIXuKl"),
    CARGAS_OP(BuscarCargasPorTransportadorV2, "RetornoOfArrayOfCargaVQbIXuKl"),
    CARGAS_OP(ConfirmarIntegracaoCargaTransportador, "RetornoOfstring"),
    CARGAS_OP(EncerrarCarga, "RetornoOfboolean"),
    CARGAS_OP(BuscaTiposDeOperacao, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"),
    CARGAS_OP(BuscarModelosVeiculares, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"),
    CARGAS_OP(BuscarTiposDeCargaEmbarcador, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU"),
    CARGAS_OP(ConsultarCargaAtivaPorNumero, "RetornoOfProtocolosVQbIXuKl"),
    CARGAS_OP(AtualizarPedido, "RetornoOfboolean"),
    CARGAS_OP(AdicionarCarga, "RetornoOfProtocolosVQbIXuKl"),
    CARGAS_OP(AdicionarAgrupamentoDeCargas, "RetornoOfint"),
    CARGAS_OP(AgruparCargas, "RetornoOfint"),
    CARGAS_OP(AtualizarCarga, "RetornoOfboolean"),
    CARGAS_OP(AtualizarValorFrete, "RetornoOfboolean"),
    CARGAS_OP(AtualizarStatusPreCarga, "RetornoOfboolean"),
    CARGAS_OP(AtualizarRolagemCarga, "RetornoOfboolean"),
    CARGAS_OP(BuscarCarga, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    CARGAS_OP0(BuscarCargasAgrupadasAguardandoIntegracao, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl"),
    CARGAS_OP(ConfirmarIntegracaoCargasAgrupadas, "RetornoOfboolean"),
    CARGAS_OP(BuscarSituacaoCarga, "RetornoOfArrayOfCargaSituacaoVQbIXuKl"),
    CARGAS_OP(BuscarDocumentacao, "RetornoOfArrayOfDocumentacaooGuvdyq5"),
    CARGAS_OP(BuscarDocumentacoesPendentesIntegracao, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU"),
    CARGAS_OP(BuscarCargasPendentesIntegracao, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    CARGAS_OP(BuscarCargasRedespachoPendenteIntegracao, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    CARGAS_OP(AdicionarPedido, "RetornoOfProtocolosVQbIXuKl"),
    CARGAS_OP(TransferirPedidoEntreCargas, "RetornoOfboolean"),
    CARGAS_OP(RemoverPedido, "RetornoOfboolean"),
    CARGAS_OP(ConfirmarIntegracaoCarga, "RetornoOfboolean"),
    CARGAS_OP(FecharCarga, "RetornoOfboolean"),
    CARGAS_OP(AverbarCarga, "RetornoOfboolean"),
    CARGAS_OP(BloquearCancelamentoCarga, "RetornoOfboolean"),
    CARGAS_OP(InformarSinitroAvariaCarga, "RetornoOfboolean"),
    CARGAS_OP(BuscarCargasAguardandoConfirmacaoCancelamento, "RetornoOfPaginacaoOfint51p1vPsU"),
    CARGAS_OP(ConfirmarRecebimentoCancelamentoCarga, "RetornoOfboolean"),
    CARGAS_OP(SolicitarCancelamentoDaCarga, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    CARGAS_OP(SolicitarCancelamentoDosDocumentosDaCarga, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    CARGAS_OP(SolicitarCancelamentoDoPedido, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    CARGAS_OP(ConsultarDetalhesCancelamentoDaCarga, "RetornoOfCargaCancelamentoVQbIXuKl"),
    CARGAS_OP(ConsultarDetalhesCancelamentoDocumentosDaCarga, "RetornoOfCargaCancelamentoVQbIXuKl"),
    CARGAS_OP(ConsultarRateioFreteProdutos, "RetornoOfArrayOfRateioFreteProdutoknUzgH84"),
    CARGAS_OP(BuscarCargaPorCodigosIntegracao, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    CARGAS_OP(BuscarResumoCargaPorCodigosIntegracao, "RetornoOfCargapqvO6z3K"),
    CARGAS_OP(BuscarCarregamentoEmMontagemPendenteIntegracao, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    CARGAS_OP(BuscarCarregamentosPendentesIntegracao, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    CARGAS_OP(BuscarPreCarga, "RetornoOfCarregamentoPreCargaYCIsJlsP"),
    CARGAS_OP(ConfirmarIntegracaoCarregamento, "RetornoOfboolean"),
    CARGAS_OP(ConfirmarIntegracaoCarregamentoEmMontagem, "RetornoOfboolean"),
    CARGAS_OP(VincularCargas, "RetornoOfboolean"),
    CARGAS_OP(BloquearCargaFilaCarregamento, "RetornoOfboolean"),
    CARGAS_OP(LiberarCargaFilaCarregamento, "RetornoOfboolean"),
    CARGAS_OP(LiberarEmissaoSemNFe, "RetornoOfboolean"),
    CARGAS_OP(SolicitarEnvioEmailDocumentosDaCarga, "RetornoOfboolean"),
    CARGAS_OP(ConfirmarImpressaoCarga, "RetornoOfboolean"),
    CARGAS_OP(ConfirmarIntegracaoCargaComCanhotosDigitalizados, "RetornoOfboolean"),
    CARGAS_OP(AlterarNumeroCarga, "RetornoOfboolean"),
    CARGAS_OP(RemoverOutrosNumerosCarga, "RetornoOfboolean"),
    CARGAS_OP(ConsultarCargaPedido, "RetornoOfboolean"),
    CARGAS_OP(InformarInicioViagemCarga, "RetornoOfboolean"),
    CARGAS_OP0(BuscarCargasCanceladasPorTransportador, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"),
    CARGAS_OP(ConfirmarIntegracaoCancelamentoTransportador, "RetornoOfstring"),
    CARGAS_OP(BuscarDiarioBordo, "RetornoOfstring"),
    CARGAS_OP(AlterarPedido, "RetornoOfboolean"),
    CARGAS_OP(AtualizarModeloVeicularCarga, "RetornoOfboolean"),
    CARGAS_OP(BuscarReciboValePedagio, "RetornoOfstring"),
    CARGAS_OP(BuscarListaReciboValePedagio, "RetornoOfArrayOfstringuHEDJ7Dj"),
    CARGAS_OP(BuscarDocumentoCIOT, "RetornoOfstring"),
    CARGAS_OP(ConsultarAlteracoesPedidosFinalizadas, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"),
    CARGAS_OP(BuscarCargasComCanhotosDigitalizados, "RetornoOfPaginacaoOfint51p1vPsU"),
    CARGAS_OP(CriarFaixaTemperatura, "RetornoOfboolean"),
    CARGAS_OP(AtualizarFaixaTemperatura, "RetornoOfboolean"),
    CARGAS_OP(BuscarEDINotfisCargas, "RetornoOfArrayOfEDINotfisYCIsJlsP"),
    CARGAS_OP(BuscarAgrupamentoCarga, "RetornoOfAgrupamentoCargaYCIsJlsP"),
    CARGAS_OP(ConfirmarConsultaAlteracoesPedidosFinalizadas, "RetornoOfboolean"),
    CARGAS_OP0(BuscarCargaPedidoDestinado, "RetornoOfArrayOfCargaVQbIXuKl"),
    CARGAS_OP(BuscarDetalhesValePedagio, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU"),
    CARGAS_OP(ConfirmarIntegracaoCargaPedidoDestinado, "RetornoOfboolean"),
    CARGAS_OP(DisponibilizarCargaPedidosDestinadoParaSeparacao, "RetornoOfboolean"),
    CARGAS_OP(BuscarCargaPorTransportador, "RetornoOfCargaVQbIXuKl"),
    CARGAS_OP(SalvarProduto, "RetornoOfboolean"),
    CARGAS_OP(IniciarViagem, "RetornoOfboolean"),
    CARGAS_OP(FinalizarViagem, "RetornoOfboolean"),
    CARGAS_OP(AtualizarPrevisaoEntrega, "RetornoOfboolean"),
};
#undef CARGAS_OP
#undef CARGAS_OP0
}  // namespace

const soap::InterfaceDef kICargas = {
    "ICargas", kNsService, "utf-8", "http://tempuri.org/ICargas/%operationName%", soap::Style::DocumentLiteral,
    kOperations, std::size(kOperations),
};

}  // namespace cargas
