/*
 * Holds the XML namespace names that the contract tables attach to their records, such as
 * kNsObjetosDeValorEmbarcadorCarga in kLoadings. Most are built at compile time by joining one
 * shared base to a CLR namespace path, so nothing runs at startup and no order of initialization
 * matters. The constants are inline, so every source file that includes the header shares one
 * object for each. Namespace names are identifiers compared character by character: a change of
 * case, scheme or final slash makes a different namespace, and elements under it no longer match.
 */
#pragma once
// Namespaces of the transport-management service's data contracts: the
// data-contract namespace base followed by the CLR namespace path; the arrays
// of plain values in the serialization-arrays namespace.

namespace cargas {

// This has to be a macro because the compiler joins only neighbouring string literals; a constexpr
// array cannot be joined to a literal in this way. The final slash belongs to the base, since the
// paths below start without one. Macros ignore C++ namespaces, so the name is visible in every
// file that includes this header, hence its prefix.
#define CARGAS_DATA_CONTRACT_BASE "http://schemas.datacontract.org/2004/07/"
// The same text as a typed object, for code that needs the base by itself. It has 40 characters,
// and sizeof gives 41 because the terminating zero is counted, which matters when a prefix is
// compared by length.
inline constexpr char kDataContractBase[] = CARGAS_DATA_CONTRACT_BASE;
// Data contracts put lists of plain values here, such as the ArrayOfstring and ArrayOfint fields
// of the tables, whereas a list of contracts belongs to the namespace of its item contract. It has
// a different host and no final slash, so it cannot be built from the base above.
inline constexpr char kNsSerializationArrays[] = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// the service namespace of the interfaces (WCF's default) and of streamed message bodies
inline constexpr char kNsService[] = "http://tempuri.org/";
// A fixed name of the WCF message layer, not related to any contract of the service, so it also
// stands apart from the base.
inline constexpr char kNsMessage[] = "http://schemas.microsoft.com/Message";

// The base of 40 characters and this path of 20 join into a name of 60. Three namespaces for
// enumerations look alike: this one, the one under Embarcador, and
// Dominio.ObjetosDeValor.Enumerador in the singular.
inline constexpr char kNsDominioEnumeradores[] = CARGAS_DATA_CONTRACT_BASE "Dominio.Enumeradores";
inline constexpr char kNsObjetosDeValor[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor";
// CTe occurs under three parents: directly here, under Embarcador and under WebService. Contracts
// of the same local name in two of them are different types.
inline constexpr char kNsObjetosDeValorCTe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.CTe";
inline constexpr char kNsObjetosDeValorEmbarcadorCTe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.CTe";
inline constexpr char kNsObjetosDeValorEmbarcadorCarga[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Carga";
inline constexpr char kNsObjetosDeValorEmbarcadorCargaMontagemCarga[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga";
inline constexpr char kNsObjetosDeValorEmbarcadorConfiguracaoContabil[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil";
inline constexpr char kNsObjetosDeValorEmbarcadorDocumentos[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Documentos";
inline constexpr char kNsObjetosDeValorEmbarcadorEnumeradores[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
inline constexpr char kNsObjetosDeValorEmbarcadorEscrituracao[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Escrituracao";
inline constexpr char kNsObjetosDeValorEmbarcadorFilial[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Filial";
inline constexpr char kNsObjetosDeValorEmbarcadorFinanceiro[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Financeiro";
inline constexpr char kNsObjetosDeValorEmbarcadorFrete[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Frete";
inline constexpr char kNsObjetosDeValorEmbarcadorFrota[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Frota";
inline constexpr char kNsObjetosDeValorEmbarcadorICMS[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.ICMS";
inline constexpr char kNsObjetosDeValorEmbarcadorISS[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.ISS";
inline constexpr char kNsObjetosDeValorEmbarcadorLocalidade[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Localidade";
inline constexpr char kNsObjetosDeValorEmbarcadorLogistica[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Logistica";
inline constexpr char kNsObjetosDeValorEmbarcadorNFe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.NFe";
inline constexpr char kNsObjetosDeValorEmbarcadorPedido[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Pedido";
inline constexpr char kNsObjetosDeValorEmbarcadorPessoas[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Pessoas";
inline constexpr char kNsObjetosDeValorEmbarcadorProdutos[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Produtos";
inline constexpr char kNsObjetosDeValorEmbarcadorUsuarios[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Embarcador.Usuarios";
inline constexpr char kNsObjetosDeValorMDFe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.MDFe";
inline constexpr char kNsObjetosDeValorEnumerador[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.Enumerador";
inline constexpr char kNsObjetosDeValorWebService[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService";
inline constexpr char kNsObjetosDeValorWebServiceCTe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.CTe";
inline constexpr char kNsObjetosDeValorWebServiceCarga[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Carga";
inline constexpr char kNsObjetosDeValorWebServiceCargaAgrupamento[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento";
inline constexpr char kNsObjetosDeValorWebServiceCargaResumo[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Carga.Resumo";
// The constant names drop the dots, so they do not show where a path divides. This one ends in
// CargaCancelamento as a single part, while the two above it end in Carga.Agrupamento and
// Carga.Resumo. Take the path from the string and not from the name.
inline constexpr char kNsObjetosDeValorWebServiceCargaCancelamento[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.CargaCancelamento";
inline constexpr char kNsObjetosDeValorWebServiceCarregamentoEncaixeRetira[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira";
inline constexpr char kNsObjetosDeValorWebServiceGestaoPatio[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.GestaoPatio";
inline constexpr char kNsObjetosDeValorWebServiceMDFe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.MDFe";
inline constexpr char kNsObjetosDeValorWebServiceNFe[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.NFe";
inline constexpr char kNsObjetosDeValorWebServiceOcorrencia[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Ocorrencia";
inline constexpr char kNsObjetosDeValorWebServicePedido[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Pedido";
inline constexpr char kNsObjetosDeValorWebServiceRest[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Rest";
inline constexpr char kNsObjetosDeValorWebServiceRestPelkaro[] = CARGAS_DATA_CONTRACT_BASE "Dominio.ObjetosDeValor.WebService.Rest.Pelkaro";
// The one path here that does not begin with Dominio.
inline constexpr char kNsRuvWebService[] = CARGAS_DATA_CONTRACT_BASE "RUV.WebService";

}  // namespace cargas
