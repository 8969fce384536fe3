// Enumerations of the transport-management service's data model, members in order.
#include "CargoTables.h"

namespace cargas {

namespace {
// Holds the enumerations of the service's data model as constant string tables. Each array in the
// unnamed namespace lists one enumeration's members, and a row in kEnums attaches a key, a
// namespace, a schema name and a length to it. Record tables, such as the ones in
// CargoDocumentation.cpp, refer to an enumeration by that key, so the path runs from field to key,
// to row, to member list. The arrays are private to this source file, which makes kEnums and
// kEnumCount the way in. Adding an enumeration takes both an array and a row.
const char* const mFormaAverbacaoCTE[] = {"Definitiva", "Provisoria"};
const char* const mOpcaoSimNao[] = {"Nao", "Sim", "Todos"};
const char* const mStatusAverbacaoCTe[] = {"Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento", "Rejeicao", "Todos"};
const char* const mStatusMDFe[] = {"Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento", "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"};
const char* const mTipoAmbiente[] = {"Nenhum", "Producao", "Homologacao"};
const char* const mTipoAverbacaoCTe[] = {"Autorizacao", "Cancelamento"};
// No numeric value is stored beside a member, so its position is the one ordering the table
// records. Inserting a name in the middle shifts the rest: a new entry before Complemento would
// move it from index 2 to 3.
const char* const mTipoCTE[] = {"Todos", "Normal", "Complemento", "Anulacao", "Substituto"};
const char* const mTipoDocumentoAnulacao[] = {"NFe", "CTe", "CTouNF"};
const char* const mTipoDocumentoAverbacao[] = {"Conhecimento", "OrdemServico"};
// Differs from mTipoDocumentoAnulacao after the first entry: both start with NFe, but index 1 is
// NF here and CTe there. The two lists can't be merged.
const char* const mTipoDocumentoCTe[] = {"NFe", "NF", "Outros"};
const char* const mTipoImpressao[] = {"Retrato", "Paisagem"};
// mModalidadePagamentoFrete repeats these three members in the same order and adds NaoDefinido as
// a fourth. They remain separate because they belong to different namespaces, so a value valid
// there may have no counterpart here.
const char* const mTipoPagamento[] = {"Pago", "A_Pagar", "Outros"};
const char* const mTipoPessoa[] = {"Fisica", "Juridica"};
const char* const mTipoPropostaFeeder[] = {"Mercosul", "Alianca", "HSBR", "Outros"};
const char* const mTipoProprietarioVeiculo[] = {"TACAgregado", "TACIndependente", "Outros"};
// Peso is capitalised here but written peso in mParametroRateioFormula. The strings differ under
// an exact comparison, so a literal can't be shared between the two.
const char* const mTipoRateioProdutos[] = {"Nenhum", "Peso", "Valor"};
// Remetente is index 0 here but index 1 in mTipoTomador, which opens with NaoInformado. The shared
// party names don't make the positions agree. The underscores in Emitente_CTE and Tomador_Servico
// are part of the member names.
const char* const mTipoSeguro[] = {"Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE", "Tomador_Servico"};
// Three lists describe kinds of service with near-identical words. SubContratacao here,
// SubContratada in mTipoServicoCarga and Subcontratacao in mTipoServicoMultimodal are different
// strings, and Normal is at index 0, 0 and 1 respectively, so converting between them takes an
// explicit mapping.
const char* const mTipoServico[] = {"Normal", "SubContratacao", "Redespacho", "RedIntermediario", "ServVinculadoMultimodal", "TransporteDePessoas", "TransporteDeValores", "ExcessoDeBagagem"};
const char* const mTipoTomador[] = {"NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario", "Intermediario", "Outros"};
// The suffix 2 belongs to the key UnidadeMedida2 alone; the row in kEnums gives the schema name as
// UnidadeMedida. It is the one enumeration here whose key and schema name differ, so neither can
// stand in for the other in general.
const char* const mUnidadeMedida2[] = {"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"};
// Its row in kEnums uses kNsObjetosDeValorEnumerador, which no other enumeration here does.
// Copying a neighbouring row as a template would put it in the wrong namespace.
const char* const mOrgaoEmissorRG[] = {"Nenhum", "SSP", "CNH", "MMA", "DIC", "POF", "IFP", "POM", "IPF", "SES", "MAE", "MEX", "SJS", "SJ", "SPTC", "SECC", "SEJUSP"};
const char* const mAcondicionamentoCarga[] = {"NaoDefinido", "Paletizado", "Estivado", "Pendurado", "Granel", "Outros"};
const char* const mClassificacaoNFe[] = {"Todos", "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos", "GrandesVolumes", "MateriaPrima", "Retira", "VM"};
// The week starts on Sunday at index 0 and ends on Saturday at index 6, the same numbering as
// tm_wday in the C library. A calendar that counts Monday as the first day needs a shift before it
// indexes this list.
const char* const mDiaSemana[] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};
const char* const mDirecaoViagemMultimodal[] = {"Todos", "Norte", "Sul", "Leste", "Oeste"};
const char* const mEscolaridade[] = {"SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior", "PosGraduacao", "Mestrado", "Doutorado"};
const char* const mEstadoCivil[] = {"Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo"};
const char* const mFerroviaResponsavel[] = {"FerroviaOrigem", "FerroviaDestino"};
// mPagamentoMaritimo holds the same three names behind a leading NaoDefinido, so Collect is index
// 0 here and 1 there. Convert by name, since copying the index would turn Collect into
// NaoDefinido.
const char* const mFretePrepaid[] = {"Collect", "Prepaid", "PrepaidAbroad"};
const char* const mIndicadorIE[] = {"ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte"};
// Coleta comes before Entrega here, at indices 1 and 2, while mTipoPedido has Entrega at 0 and
// Coleta at 1. The pair is in the opposite order, so positions don't carry over.
const char* const mIndicativoColetaEntrega[] = {"NaoInformado", "Coleta", "Entrega"};
// The digits in a name are not its index. Im01 is at index 0 and Im15 at 14, then the numbering
// jumps and Im99 takes index 15. Computing a name from a position by adding one would give Im16
// for the last entry, which is not a member.
const char* const mInformacaoManuseio[] = {"Im01", "Im02", "Im03", "Im04", "Im05", "Im06", "Im07", "Im08", "Im09", "Im10", "Im11", "Im12", "Im13", "Im14", "Im15", "Im99"};
const char* const mModalidadePagamentoFrete[] = {"Pago", "A_Pagar", "Outros", "NaoDefinido"};
// After Nenhum come the four ordered pairs of Porto and Porta. The names differ by single letters
// and the order within a name matters: PortoPorta and PortaPorto are separate members, at indices
// 1 and 2.
const char* const mModalPropostaMultimodal[] = {"Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto"};
const char* const mModeloNotaFiscal[] = {"NFModelo01Avulsa", "Produtor"};
const char* const mModoCompraValePedagioTarget[] = {"CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais"};
const char* const mPagamentoMaritimo[] = {"NaoDefinido", "Collect", "Prepaid", "PrepaidAbroad"};
// Casing is mixed inside this one list: peso and distancia start in lower case, ValorMercadoria
// and Volume in upper case. No casing rule can produce the names, so they have to be kept letter
// for letter.
const char* const mParametroRateioFormula[] = {"todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria", "porCTe", "porValorCTe", "MetroCubico", "porFracionadaTonelada", "porFracionadaMetroCubico", "PesoLiquido", "Volume"};
const char* const mRegimeTributario[] = {"NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido"};
// Cancelada is index 0 and EmCancelamento index 1, whereas mSituacaoCancelamentoCarga has
// EmCancelamento at 1 and Cancelada at 2. The rejected state is also worded differently,
// CancelamentoRejeitado here and RejeicaoCancelamento there, so even a match by name does not
// cover both lists.
const char* const mRetornoSolicitacaoCancelamento[] = {"Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"};
// AguardandoAprovacao is a full member and also the beginning of AguardandoAprovacaoTransportador.
// Matching must compare whole strings, as a prefix test would take the second for the first.
const char* const mSituacaoAlteracaoPedido[] = {"AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada"};
// Four waiting states pair a document with its Averbacao step: AgCancelamentoMDFe and
// AgCancelamentoAverbacaoMDFe at 6 and 7, then the CTe pair at 8 and 9. Reprovada at 5 and
// SolicitacaoReprovada at 13 are likewise distinct members.
const char* const mSituacaoCancelamentoCarga[] = {"AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada", "Reprovada", "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe", "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe", "AgIntegracao", "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada"};
const char* const mSituacaoCanhoto[] = {"Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado", "EntregueMotorista", "EnviadoCliente", "RecebidoCliente", "Cancelado"};
// Todas is neither first nor last: it is index 15 of 17 entries, with PermiteCTeManual after it. A
// loop that wants the real states can't drop one end of the list, and has to skip Todas by name.
const char* const mSituacaoCarga[] = {"NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe", "PendeciaDocumentos", "AgImpressaoDocumentos", "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada", "Cancelada", "AgIntegracao", "EmTransbordo", "Anulada", "Todas", "PermiteCTeManual"};
// The first three members, Autorizada, Cancelada and Denegada, are the whole of mSituacaoNFeSefaz
// in the same order; the fifteen after them have no match there. Anulado at 10 is also a prefix of
// AnuladoGerencialmente at 17, so comparisons need the full name.
const char* const mSituacaoCTeSefaz[] = {"Autorizada", "Cancelada", "Denegada", "Rejeitada", "Pendente", "Enviada", "Inutilizada", "EmDigitacao", "EmCancelamento", "EmInutilizacao", "Anulado", "AguardandoAssinatura", "AguardandoAssinaturaCancelamento", "AguardandoAssinaturaInutilizacao", "AguardandoEmissaoEmail", "AguardandoNFSe", "ContingenciaFSDA", "AnuladoGerencialmente"};
const char* const mSituacaoDigitalizacaoCanhoto[] = {"Todas", "PendenteDigitalizacao", "AgAprovocao", "Digitalizado", "DigitalizacaoRejeitada", "Cancelada"};
const char* const mSituacaoFilial[] = {"SemSitaucao", "RecibidoDeMRDR", "RequisitoDeCompra", "PrecoPadraoEstimado", "ProntoTodosUsuarios", "IntencaoDescontinuar", "EmDescontinuacao", "Descontinuado", "DesativadoCriadoComErro"};
const char* const mSituacaoNFeSefaz[] = {"Autorizada", "Cancelada", "Denegada"};
const char* const mSituacaoRetornoFreteRota[] = {"Todos", "FreteValido", "TabelaNaoEncontrada", "NaoEncontrouTipoCarga", "NaoEncontrouModeloVeicularCarga", "MaisQueUmaTabelaParaRota"};
// Documentacao2 names this list, mTipoIMO and mTipoTrackingDocumentacao as the types of three of
// its fields. Changing one of those keys in kEnums means changing the matching field row too, or
// the field refers to a key that has no row.
const char* const mSituacaoTrackingDocumentacao[] = {"Todos", "SemRegistros", "TodosRegistros"};
const char* const mStatusEXP[] = {"NaoDefinido", "AguardandoDistrib", "PEGerado", "EXPCancelada", "PEParcialGerado", "EXPEXPParcialDistrib", "Distrib", "PVGerado"};
const char* const mStatusPedidoEmbarcador[] = {"Todos", "NaoDefinido", "Aberto", "BloqueadoPorRegra", "BloqueadoPorVerba", "AguardandoSalesForce", "Liberado", "Encerrado"};
const char* const mTipoArea[] = {"Raio", "Poligono", "Ponto"};
const char* const mTipoCalculoCargaFracionada[] = {"Nenhum", "Tonelada", "MetroCubito"};
const char* const mTipoCancelamentoCarga[] = {"Cancelamento", "Anulacao"};
// CTeSubcontratacao is listed before CTe, at indices 3 and 4, and begins with it. A search that
// accepts prefixes would stop at the wrong entry when asked for CTe.
const char* const mTipoCanhoto[] = {"Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe"};
const char* const mTipoCarroceria[] = {"NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer", "Utilitario", "Sider", "Todos"};
const char* const mTipoCobrancaMultimodal[] = {"Nenhum", "BLLongoCurso", "NotaFiscalServico", "CTeRodoviario", "CTeMultimodal", "CTEAquaviario"};
// Eight members are listed, but the row in kEnums is marked open, so this array is not the
// complete set. A name that is absent here is not proof of an invalid value.
const char* const mTipoComercial[] = {"NaoComercial", "Vendedor", "Gerente", "Supervisor", "GerenteNacional", "GerenteRede", "GerenteArea", "Promotor"};
const char* const mTipoComponenteFrete[] = {"TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM", "ValorKMExcedente", "CLIENTE", "PISCONFIS", "INCONSISTENTE"};
// Poupança contains a non-ASCII letter. In UTF-8 its eight letters take nine bytes, so the source
// encoding must match what the compiler expects, or the stored name changes.
const char* const mTipoContaBanco[] = {"Nenhum", "Corrente", "Poupança", "Salario"};
// Outros is in the middle, at index 38 of 56 entries, with seventeen more vessel types after it,
// so it does not mark the end of the list. LançamentoDeLinhas holds a non-ASCII letter and depends
// on the source encoding in the same way as Poupança.
const char* const mTipoEmbarcacao[] = {"Nenhum", "Alvarenga", "Barcaca", "BarcacaPropulsada", "Cargueiro", "CatamaraMisto", "CatamaraPassageiros", "ChataCargueira", "ChataGraneleira", "ChataMista", "ChataTanque", "Empurrador", "Estimulacao", "FerryBoat", "Flotel", "Flutuante", "CabreaGuindaste", "LanchaMista", "LanchaPassageiros", "LanchaPratico", "ManuseioDeEspias", "Pesquisa", "Rebocador", "Suprimento", "Transbordador", "CargaPesada", "Frigorifico", "Glp", "Graneleiro", "MineroPetroleiro", "MultiProposito", "NavioCisterna", "Passageiros", "Petroleiro", "PortaConteiner", "TanqueQuimico", "RoRo", "Draga", "Outros", "Balsa", "Dsv", "Swath", "Rov", "Ahts", "Ut4000", "Ut750", "Rsv", "TanqueGlp", "PatrolVessel", "TanqueGnl", "LançamentoDeLinhas", "BarcoAMotor", "BalsaMotorizada", "Mpsv", "Pesqueiro", "Psv"};
// EmitePorNotaFiscalAgrupada at index 2 is the opening part of
// EmitePorNotaFiscalAgrupadaEntrePedidos at index 5. The two are different grouping choices, so a
// shortened or prefix comparison would confuse them.
const char* const mTipoEmissaoCTeDocumentos[] = {"NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual", "EmitePorPedidoIndividual", "EmitePorNotaFiscalAgrupadaEntrePedidos"};
const char* const mTipoFavorecidoCIOT[] = {"Transportador", "Motorista"};
const char* const mTipoFilial[] = {"Filial", "Matriz", "Agencia"};
const char* const mTipoIMO[] = {"Todos", "ApenasIMO", "TodosDocumentos"};
const char* const mTipoInclusaoPedagioBaseCalculoICMS[] = {"UsarPadrao", "SempreIncluir", "NuncaIncluir"};
// Lists two members of a larger set; its row in kEnums is open for that reason. The length from
// std::size is therefore 2, the number of names known here and not the number of values the
// service may send.
const char* const mTipoIntegracao[] = {"NaoInformada", "NaoPossuiIntegracao"};
const char* const mTipoModal[] = {"Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario", "Dutoviario", "Multimodal"};
// Reboque and Tracao are at indices 3 and 4 here, but mTipoVeiculo has Tracao at 0 and Reboque at
// 1. The order is reversed as well as shifted, so no fixed offset converts one into the other.
const char* const mTipoModeloVeicularCarga[] = {"SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"};
// The member is Terceiro in the singular, while mTipoPropriedadeVeiculo has Terceiros. Proprio is
// spelled alike in both, which makes the difference easy to miss when a value is carried across.
const char* const mTipoMotorista[] = {"Todos", "Proprio", "Terceiro"};
const char* const mTipoOperacaoNotaFiscal[] = {"Entrada", "Saida"};
const char* const mTipoOutroDocumento[] = {"Declaracao", "Dutoviario", "Outros"};
const char* const mTipoPagamentoCIOT[] = {"SemPgto", "Cartao", "Deposito", "Transferencia"};
const char* const mTipoParentesco[] = {"Nenhum", "Outro", "Pai", "Mae", "Filhos", "Irmao", "Avo", "Neto", "Tio", "Sobrinho", "Bisavo", "Bisneto", "Primo", "Trisavo", "Trineto", "TioAvo", "SobrinhoNeto", "Esposo"};
const char* const mTipoPedido[] = {"Entrega", "Coleta", "Reentrega"};
const char* const mTipoProbe[] = {"NaoDefinido", "Probe", "Termografo"};
const char* const mTipoPropostaMultimodal[] = {"Nenhum", "CargaFechada", "CargaFracionada", "Feeder", "VAS", "TakePayFeeder", "TAkePayCabotagem", "NoShowCabotagem", "FaturamentoContabilidade"};
const char* const mTipoPropriedadeContainer[] = {"Nenhum", "Proprio", "Soc"};
const char* const mTipoPropriedadeVeiculo[] = {"Proprio", "Terceiros"};
const char* const mTipoRodado[] = {"NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros"};
const char* const mTipoServicoCarga[] = {"Normal", "SubContratada", "NormalESubContratada", "Redespacho", "RedespachoIntermediario", "SVMProprio", "SVMTerceiro", "Feeder", "NaoInformado"};
const char* const mTipoServicoMultimodal[] = {"Nenhum", "Normal", "Subcontratacao", "RedespachoIntermediario", "VinculadoMultimodalTerceiro", "VinculadoMultimodalProprio", "Redespacho"};
// The doubled Tipo is part of both the key and the schema name in kEnums. Shortening it in one
// place would break the match with whatever refers to the enumeration.
const char* const mTipoTipoSubareaCliente[] = {"Portaria", "Patio", "Estacionamento", "Balanca", "Carregamento", "Descarregamento"};
const char* const mTipoTrackingDocumentacao[] = {"Todos", "Cabotagem", "Feeder"};
const char* const mTipoTrafego[] = {"Proprio", "Mutuo", "Rodoferroviario", "Rodoviario"};
const char* const mTipoUltimoPontoRoteirizacao[] = {"Todos", "Retornando", "AteOrigem", "PontoMaisDistante"};
const char* const mTipoVeiculo[] = {"Tracao", "Reboque"};
const char* const mUnidadeDeMedidaCTeAereo[] = {"Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades"};
const char* const mUsoMaterial[] = {"Revenda", "ContinuacaoProcessamento", "Consumo", "Imobilizado"};
// Stage2 gives Vazio as the type of its TipoPercurso field, so the key has to stay as it is even
// though the field has another name. The list is not empty: it has three members, with Ida at 1
// and Volta at 2.
const char* const mVazio[] = {"Todos", "Ida", "Volta"};
}  // namespace

// Holds one row for each of the 91 arrays above, in the same order, which makes a forgotten row
// easy to spot. The first name is the key used by field tables and the second is the schema name.
// Each array's name occurs twice in its row, as the pointer and inside std::size; both must change
// together, because a longer array's size beside a shorter array's pointer would cause reads past
// the end. Rows without the trailing pair leave those members to their defaults.
const soap::EnumDef kEnums[] = {
    {"FormaAverbacaoCTE", kNsDominioEnumeradores, "FormaAverbacaoCTE", mFormaAverbacaoCTE, std::size(mFormaAverbacaoCTE)},
    {"OpcaoSimNao", kNsDominioEnumeradores, "OpcaoSimNao", mOpcaoSimNao, std::size(mOpcaoSimNao)},
    {"StatusAverbacaoCTe", kNsDominioEnumeradores, "StatusAverbacaoCTe", mStatusAverbacaoCTe, std::size(mStatusAverbacaoCTe)},
    {"StatusMDFe", kNsDominioEnumeradores, "StatusMDFe", mStatusMDFe, std::size(mStatusMDFe)},
    {"TipoAmbiente", kNsDominioEnumeradores, "TipoAmbiente", mTipoAmbiente, std::size(mTipoAmbiente)},
    {"TipoAverbacaoCTe", kNsDominioEnumeradores, "TipoAverbacaoCTe", mTipoAverbacaoCTe, std::size(mTipoAverbacaoCTe)},
    {"TipoCTE", kNsDominioEnumeradores, "TipoCTE", mTipoCTE, std::size(mTipoCTE)},
    {"TipoDocumentoAnulacao", kNsDominioEnumeradores, "TipoDocumentoAnulacao", mTipoDocumentoAnulacao, std::size(mTipoDocumentoAnulacao)},
    {"TipoDocumentoAverbacao", kNsDominioEnumeradores, "TipoDocumentoAverbacao", mTipoDocumentoAverbacao, std::size(mTipoDocumentoAverbacao)},
    {"TipoDocumentoCTe", kNsDominioEnumeradores, "TipoDocumentoCTe", mTipoDocumentoCTe, std::size(mTipoDocumentoCTe)},
    {"TipoImpressao", kNsDominioEnumeradores, "TipoImpressao", mTipoImpressao, std::size(mTipoImpressao)},
    {"TipoPagamento", kNsDominioEnumeradores, "TipoPagamento", mTipoPagamento, std::size(mTipoPagamento)},
    {"TipoPessoa", kNsDominioEnumeradores, "TipoPessoa", mTipoPessoa, std::size(mTipoPessoa)},
    {"TipoPropostaFeeder", kNsDominioEnumeradores, "TipoPropostaFeeder", mTipoPropostaFeeder, std::size(mTipoPropostaFeeder)},
    {"TipoProprietarioVeiculo", kNsDominioEnumeradores, "TipoProprietarioVeiculo", mTipoProprietarioVeiculo, std::size(mTipoProprietarioVeiculo)},
    {"TipoRateioProdutos", kNsDominioEnumeradores, "TipoRateioProdutos", mTipoRateioProdutos, std::size(mTipoRateioProdutos)},
    {"TipoSeguro", kNsDominioEnumeradores, "TipoSeguro", mTipoSeguro, std::size(mTipoSeguro)},
    {"TipoServico", kNsDominioEnumeradores, "TipoServico", mTipoServico, std::size(mTipoServico)},
    {"TipoTomador", kNsDominioEnumeradores, "TipoTomador", mTipoTomador, std::size(mTipoTomador)},
    {"UnidadeMedida2", kNsDominioEnumeradores, "UnidadeMedida", mUnidadeMedida2, std::size(mUnidadeMedida2)},
    {"OrgaoEmissorRG", kNsObjetosDeValorEnumerador, "OrgaoEmissorRG", mOrgaoEmissorRG, std::size(mOrgaoEmissorRG)},
    {"AcondicionamentoCarga", kNsObjetosDeValorEmbarcadorEnumeradores, "AcondicionamentoCarga", mAcondicionamentoCarga, std::size(mAcondicionamentoCarga)},
    {"ClassificacaoNFe", kNsObjetosDeValorEmbarcadorEnumeradores, "ClassificacaoNFe", mClassificacaoNFe, std::size(mClassificacaoNFe)},
    {"DiaSemana", kNsObjetosDeValorEmbarcadorEnumeradores, "DiaSemana", mDiaSemana, std::size(mDiaSemana)},
    {"DirecaoViagemMultimodal", kNsObjetosDeValorEmbarcadorEnumeradores, "DirecaoViagemMultimodal", mDirecaoViagemMultimodal, std::size(mDirecaoViagemMultimodal)},
    {"Escolaridade", kNsObjetosDeValorEmbarcadorEnumeradores, "Escolaridade", mEscolaridade, std::size(mEscolaridade)},
    {"EstadoCivil", kNsObjetosDeValorEmbarcadorEnumeradores, "EstadoCivil", mEstadoCivil, std::size(mEstadoCivil)},
    {"FerroviaResponsavel", kNsObjetosDeValorEmbarcadorEnumeradores, "FerroviaResponsavel", mFerroviaResponsavel, std::size(mFerroviaResponsavel)},
    {"FretePrepaid", kNsObjetosDeValorEmbarcadorEnumeradores, "FretePrepaid", mFretePrepaid, std::size(mFretePrepaid)},
    {"IndicadorIE", kNsObjetosDeValorEmbarcadorEnumeradores, "IndicadorIE", mIndicadorIE, std::size(mIndicadorIE)},
    {"IndicativoColetaEntrega", kNsObjetosDeValorEmbarcadorEnumeradores, "IndicativoColetaEntrega", mIndicativoColetaEntrega, std::size(mIndicativoColetaEntrega)},
    {"InformacaoManuseio", kNsObjetosDeValorEmbarcadorEnumeradores, "InformacaoManuseio", mInformacaoManuseio, std::size(mInformacaoManuseio)},
    {"ModalidadePagamentoFrete", kNsObjetosDeValorEmbarcadorEnumeradores, "ModalidadePagamentoFrete", mModalidadePagamentoFrete, std::size(mModalidadePagamentoFrete)},
    {"ModalPropostaMultimodal", kNsObjetosDeValorEmbarcadorEnumeradores, "ModalPropostaMultimodal", mModalPropostaMultimodal, std::size(mModalPropostaMultimodal)},
    {"ModeloNotaFiscal", kNsObjetosDeValorEmbarcadorEnumeradores, "ModeloNotaFiscal", mModeloNotaFiscal, std::size(mModeloNotaFiscal)},
    {"ModoCompraValePedagioTarget", kNsObjetosDeValorEmbarcadorEnumeradores, "ModoCompraValePedagioTarget", mModoCompraValePedagioTarget, std::size(mModoCompraValePedagioTarget)},
    {"PagamentoMaritimo", kNsObjetosDeValorEmbarcadorEnumeradores, "PagamentoMaritimo", mPagamentoMaritimo, std::size(mPagamentoMaritimo)},
    {"ParametroRateioFormula", kNsObjetosDeValorEmbarcadorEnumeradores, "ParametroRateioFormula", mParametroRateioFormula, std::size(mParametroRateioFormula)},
    {"RegimeTributario", kNsObjetosDeValorEmbarcadorEnumeradores, "RegimeTributario", mRegimeTributario, std::size(mRegimeTributario)},
    {"RetornoSolicitacaoCancelamento", kNsObjetosDeValorEmbarcadorEnumeradores, "RetornoSolicitacaoCancelamento", mRetornoSolicitacaoCancelamento, std::size(mRetornoSolicitacaoCancelamento)},
    {"SituacaoAlteracaoPedido", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoAlteracaoPedido", mSituacaoAlteracaoPedido, std::size(mSituacaoAlteracaoPedido)},
    {"SituacaoCancelamentoCarga", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoCancelamentoCarga", mSituacaoCancelamentoCarga, std::size(mSituacaoCancelamentoCarga)},
    {"SituacaoCanhoto", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoCanhoto", mSituacaoCanhoto, std::size(mSituacaoCanhoto)},
    {"SituacaoCarga", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoCarga", mSituacaoCarga, std::size(mSituacaoCarga)},
    {"SituacaoCTeSefaz", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoCTeSefaz", mSituacaoCTeSefaz, std::size(mSituacaoCTeSefaz)},
    {"SituacaoDigitalizacaoCanhoto", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoDigitalizacaoCanhoto", mSituacaoDigitalizacaoCanhoto, std::size(mSituacaoDigitalizacaoCanhoto)},
    {"SituacaoFilial", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoFilial", mSituacaoFilial, std::size(mSituacaoFilial)},
    {"SituacaoNFeSefaz", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoNFeSefaz", mSituacaoNFeSefaz, std::size(mSituacaoNFeSefaz)},
    {"SituacaoRetornoFreteRota", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoRetornoFreteRota", mSituacaoRetornoFreteRota, std::size(mSituacaoRetornoFreteRota)},
    {"SituacaoTrackingDocumentacao", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoTrackingDocumentacao", mSituacaoTrackingDocumentacao, std::size(mSituacaoTrackingDocumentacao)},
    {"StatusEXP", kNsObjetosDeValorEmbarcadorEnumeradores, "StatusEXP", mStatusEXP, std::size(mStatusEXP)},
    {"StatusPedidoEmbarcador", kNsObjetosDeValorEmbarcadorEnumeradores, "StatusPedidoEmbarcador", mStatusPedidoEmbarcador, std::size(mStatusPedidoEmbarcador)},
    {"TipoArea", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoArea", mTipoArea, std::size(mTipoArea)},
    {"TipoCalculoCargaFracionada", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCalculoCargaFracionada", mTipoCalculoCargaFracionada, std::size(mTipoCalculoCargaFracionada)},
    {"TipoCancelamentoCarga", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCancelamentoCarga", mTipoCancelamentoCarga, std::size(mTipoCancelamentoCarga)},
    {"TipoCanhoto", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCanhoto", mTipoCanhoto, std::size(mTipoCanhoto)},
    {"TipoCarroceria", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCarroceria", mTipoCarroceria, std::size(mTipoCarroceria)},
    {"TipoCobrancaMultimodal", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCobrancaMultimodal", mTipoCobrancaMultimodal, std::size(mTipoCobrancaMultimodal)},
    // open: the service names the members past those listed
    {"TipoComercial", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoComercial", mTipoComercial, std::size(mTipoComercial), true, 9},
    {"TipoComponenteFrete", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoComponenteFrete", mTipoComponenteFrete, std::size(mTipoComponenteFrete)},
    {"TipoContaBanco", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoContaBanco", mTipoContaBanco, std::size(mTipoContaBanco)},
    {"TipoEmbarcacao", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmbarcacao", mTipoEmbarcacao, std::size(mTipoEmbarcacao)},
    {"TipoEmissaoCTeDocumentos", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmissaoCTeDocumentos", mTipoEmissaoCTeDocumentos, std::size(mTipoEmissaoCTeDocumentos)},
    {"TipoFavorecidoCIOT", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoFavorecidoCIOT", mTipoFavorecidoCIOT, std::size(mTipoFavorecidoCIOT)},
    {"TipoFilial", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoFilial", mTipoFilial, std::size(mTipoFilial)},
    {"TipoIMO", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoIMO", mTipoIMO, std::size(mTipoIMO)},
    {"TipoInclusaoPedagioBaseCalculoICMS", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoInclusaoPedagioBaseCalculoICMS", mTipoInclusaoPedagioBaseCalculoICMS, std::size(mTipoInclusaoPedagioBaseCalculoICMS)},
    // open: the service names the members past those listed
    {"TipoIntegracao", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoIntegracao", mTipoIntegracao, std::size(mTipoIntegracao), true, 117},
    {"TipoModal", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModal", mTipoModal, std::size(mTipoModal)},
    {"TipoModeloVeicularCarga", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModeloVeicularCarga", mTipoModeloVeicularCarga, std::size(mTipoModeloVeicularCarga)},
    {"TipoMotorista", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoMotorista", mTipoMotorista, std::size(mTipoMotorista)},
    {"TipoOperacaoNotaFiscal", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoOperacaoNotaFiscal", mTipoOperacaoNotaFiscal, std::size(mTipoOperacaoNotaFiscal)},
    {"TipoOutroDocumento", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoOutroDocumento", mTipoOutroDocumento, std::size(mTipoOutroDocumento)},
    {"TipoPagamentoCIOT", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPagamentoCIOT", mTipoPagamentoCIOT, std::size(mTipoPagamentoCIOT)},
    {"TipoParentesco", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoParentesco", mTipoParentesco, std::size(mTipoParentesco)},
    {"TipoPedido", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPedido", mTipoPedido, std::size(mTipoPedido)},
    {"TipoProbe", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoProbe", mTipoProbe, std::size(mTipoProbe)},
    {"TipoPropostaMultimodal", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropostaMultimodal", mTipoPropostaMultimodal, std::size(mTipoPropostaMultimodal)},
    {"TipoPropriedadeContainer", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeContainer", mTipoPropriedadeContainer, std::size(mTipoPropriedadeContainer)},
    {"TipoPropriedadeVeiculo", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeVeiculo", mTipoPropriedadeVeiculo, std::size(mTipoPropriedadeVeiculo)},
    {"TipoRodado", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoRodado", mTipoRodado, std::size(mTipoRodado)},
    {"TipoServicoCarga", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoServicoCarga", mTipoServicoCarga, std::size(mTipoServicoCarga)},
    {"TipoServicoMultimodal", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoServicoMultimodal", mTipoServicoMultimodal, std::size(mTipoServicoMultimodal)},
    {"TipoTipoSubareaCliente", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoTipoSubareaCliente", mTipoTipoSubareaCliente, std::size(mTipoTipoSubareaCliente)},
    {"TipoTrackingDocumentacao", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoTrackingDocumentacao", mTipoTrackingDocumentacao, std::size(mTipoTrackingDocumentacao)},
    {"TipoTrafego", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoTrafego", mTipoTrafego, std::size(mTipoTrafego)},
    {"TipoUltimoPontoRoteirizacao", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoUltimoPontoRoteirizacao", mTipoUltimoPontoRoteirizacao, std::size(mTipoUltimoPontoRoteirizacao)},
    {"TipoVeiculo", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoVeiculo", mTipoVeiculo, std::size(mTipoVeiculo)},
    {"UnidadeDeMedidaCTeAereo", kNsObjetosDeValorEmbarcadorEnumeradores, "UnidadeDeMedidaCTeAereo", mUnidadeDeMedidaCTeAereo, std::size(mUnidadeDeMedidaCTeAereo)},
    {"UsoMaterial", kNsObjetosDeValorEmbarcadorEnumeradores, "UsoMaterial", mUsoMaterial, std::size(mUsoMaterial)},
    {"Vazio", kNsObjetosDeValorEmbarcadorEnumeradores, "Vazio", mVazio, std::size(mVazio)},
};
// Counts rows of kEnums, not members, and follows the table automatically when a row is added. It
// has to stay below the definition, where the array's full type is known. A const at namespace
// scope has internal linkage by default in C++, so using this count or the table from another
// source file relies on an extern declaration being seen first.
const std::size_t kEnumCount = std::size(kEnums);

}  // namespace cargas
