// The invoice interface's own data contracts and the shared types its
// operations reach, registered as the invoice unit registers them.
#include "FiscalTables.h"

namespace cargas {

namespace {
// Declares the invoice records, pages, envelopes, lists and enums as constant tables, then hands
// them to a type registry. A paged answer is a chain of text keys: an envelope names a page
// record, the page's Itens member names a list, and the list names its element record. Some links
// end in types that are not defined here, such as Canhoto2 and Pessoa2; for those, kInvoiceShared
// holds namespace and name pairs that RegisterInvoiceTypes passes to RegisterModelTypes last. A
// key that is changed in one table must be changed in the others that spell it, as the compiler
// doesn't check these strings.
const soap::FieldDef fCanhotoNotaFiscal2[] = {
    {"Arquivo", K::String, ON},
    {"Extensao", K::String, ON},
};
// DataEmissao is a string here, not a K::DateTime, so its text is carried without a date type.
// Pessoa2 and SituacaoCanhoto have no local definition and depend on the Pessoa and
// SituacaoCanhoto rows of kInvoiceShared.
const soap::FieldDef fCanhotoAvulso2[] = {
    {"DataEmissao", K::String, ON},
    {"Destinatario", K::Record, ON, "Pessoa2"},
    {"Numero", K::Int, O},
    {"PDF", K::String, ON},
    {"SituacaoCanhoto", K::Enum, O, "SituacaoCanhoto"},
};
// Both enums of this record are defined below in kInvoiceEnums, so unlike CanhotoAvulso2 it needs
// nothing from the shared list. ArrayOfNotaFiscalChave uses it as its element.
const soap::FieldDef fNotaFiscalChave2[] = {
    {"ChaveNFe", K::String, ON},
    {"NumeroFatura", K::String, ON},
    {"Status", K::Enum, O, "StatusNfe"},
    {"TipoNotaFiscalIntegrada", K::Enum, O, "TipoNotaFiscalIntegrada"},
};
// Averbacao2 comes from the cargo model: its row in kInvoiceShared has the name Averbacao, without
// the number that the key has here.
const soap::FieldDef fTokenNF2[] = {
    {"AverbacaoNF", K::Record, ON, "Averbacao2"},
    {"TipoNotaFiscalIntegrada", K::Enum, O, "TipoNotaFiscalIntegrada"},
    {"Token", K::String, ON},
};
// Numero is an integer but Serie is a string, so a series such as 001 can keep its leading zeros.
// The record belongs to kNsObjetosDeValorWebServiceNFe, while the other non-page, non-envelope
// records of this file use the Embarcador NFe namespace.
const soap::FieldDef fDadosNotaFiscal2[] = {
    {"Chave", K::String, ON},
    {"CodigoIntegracaoDestinatario", K::String, ON},
    {"CodigoIntegracaoEmitente", K::String, ON},
    {"Numero", K::Int, O},
    {"NumeroCarga", K::String, ON},
    {"Serie", K::String, ON},
};
// ArrayOfNotaFiscal2 is not in kInvoiceArrays. The shared list asks for ArrayOfNotaFiscal in two
// namespaces, so the number in the key matters: dropping it would name a different key.
const soap::FieldDef fPaginacaoOfNotaFiscal6G1AQy_Sx2[] = {{"Itens", K::Array, ON, "ArrayOfNotaFiscal2"}, {"NumeroTotalDeRegistro", K::Int, O}};
// The list is defined in kInvoiceArrays but its element Canhoto2 is not in kInvoiceRecords; the
// Canhoto row of kInvoiceShared asks for it.
const soap::FieldDef fPaginacaoOfCanhoto6G1AQy_Sx2[] = {{"Itens", K::Array, ON, "ArrayOfCanhoto"}, {"NumeroTotalDeRegistro", K::Int, O}};
// List and element are both defined in this file, so this page resolves without the shared list up
// to CanhotoAvulso2, whose recipient then needs Pessoa2.
const soap::FieldDef fPaginacaoOfCanhotoAvulso6G1AQy_Sx2[] = {{"Itens", K::Array, ON, "ArrayOfCanhotoAvulso"}, {"NumeroTotalDeRegistro", K::Int, O}};
// The middle part of this name differs from that of the other three pages. Copy such names whole,
// since the record, envelope and item-name tables must spell them alike.
const soap::FieldDef fPaginacaoOfDadosNotaFiscalgj5B5PAD2[] = {{"Itens", K::Array, ON, "ArrayOfDadosNotaFiscal"}, {"NumeroTotalDeRegistro", K::Int, O}};
// The envelope's own name is given bare, while the payload key ends in 2. Traced for receipts:
// this macro's second use names PaginacaoOfCanhoto6G1AQy_Sx2, whose Itens names ArrayOfCanhoto,
// whose element is Canhoto2. The last envelope skips the page and carries CanhotoNotaFiscal2
// directly, so it has no row in kInvoiceItemNames.
FISCAL_ENVELOPE(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, K::Record, ON, "PaginacaoOfNotaFiscal6G1AQy_Sx2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, K::Record, ON, "PaginacaoOfCanhoto6G1AQy_Sx2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, K::Record, ON, "PaginacaoOfCanhotoAvulso6G1AQy_Sx2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, K::Record, ON, "PaginacaoOfDadosNotaFiscalgj5B5PAD2")
FISCAL_ENVELOPE(RetornoOfCanhotoNotaFiscal6G1AQy_Sx, K::Record, ON, "CanhotoNotaFiscal2")

// each contract, then its element contract
const soap::RecordDef kInvoiceRecords[] = {
    FISCAL_CONTRACT(TokenNF, kNsObjetosDeValorEmbarcadorNFe),
    FISCAL_CONTRACT(NotaFiscalChave, kNsObjetosDeValorEmbarcadorNFe),
    FISCAL_CONTRACT(CanhotoNotaFiscal, kNsObjetosDeValorEmbarcadorNFe),
    FISCAL_CONTRACT(CanhotoAvulso, kNsObjetosDeValorEmbarcadorNFe),
    FISCAL_CONTRACT(DadosNotaFiscal, kNsObjetosDeValorWebServiceNFe),
    FISCAL_CONTRACT(PaginacaoOfNotaFiscal6G1AQy_Sx, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfCanhoto6G1AQy_Sx, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfCanhotoAvulso6G1AQy_Sx, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfDadosNotaFiscalgj5B5PAD, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfCanhotoNotaFiscal6G1AQy_Sx, kNsRuvWebService),
};

// There is one row for each of the four Itens members above. The first column must match the
// numbered record key, the second the member, and the third repeats the element name in the last
// column of the list's definition, where that list is defined here.
const soap::ItemNameDef kInvoiceItemNames[] = {
    {"PaginacaoOfNotaFiscal6G1AQy_Sx2", "Itens", "NotaFiscal"},
    {"PaginacaoOfCanhoto6G1AQy_Sx2", "Itens", "Canhoto"},
    {"PaginacaoOfCanhotoAvulso6G1AQy_Sx2", "Itens", "CanhotoAvulso"},
    {"PaginacaoOfDadosNotaFiscalgj5B5PAD2", "Itens", "DadosNotaFiscal"},
};

// In the first row the key ArrayOfTokenNF leads to the record key TokenNF2, while the element name
// stays TokenNF. Swapping the last two columns would still compile, because both are plain
// strings.
const soap::ArrayDef kInvoiceArrays[] = {
    {"ArrayOfTokenNF", kNsObjetosDeValorEmbarcadorNFe, "ArrayOfTokenNF", K::Record, "TokenNF2", "TokenNF"},
    {"ArrayOfNotaFiscalChave", kNsObjetosDeValorEmbarcadorNFe, "ArrayOfNotaFiscalChave", K::Record, "NotaFiscalChave2", "NotaFiscalChave"},
    {"ArrayOfCanhoto", kNsObjetosDeValorEmbarcadorNFe, "ArrayOfCanhoto", K::Record, "Canhoto2", "Canhoto"},
    {"ArrayOfCanhotoAvulso", kNsObjetosDeValorEmbarcadorNFe, "ArrayOfCanhotoAvulso", K::Record, "CanhotoAvulso2", "CanhotoAvulso"},
    {"ArrayOfDadosNotaFiscal", kNsObjetosDeValorWebServiceNFe, "ArrayOfDadosNotaFiscal", K::Record, "DadosNotaFiscal2", "DadosNotaFiscal"},
};

// StatusNfe in NotaFiscalChave2 draws its values from these two names.
const char* const mStatusNfe[] = {"Autorizado", "Cancelado"};
// This list serves two records, NotaFiscalChave2 and TokenNF2, so a change to it affects both.
const char* const mTipoNotaFiscalIntegrada[] = {"Faturamento", "RemessaPallet"};
// std::size reads each count from the array itself, 2 for both rows, so a name added to a list is
// counted without another edit. It must be given the same array as the column before it, or the
// count would belong to another list.
const soap::EnumDef kInvoiceEnums[] = {
    {"StatusNfe", kNsObjetosDeValorEmbarcadorEnumeradores, "StatusNfe", mStatusNfe, std::size(mStatusNfe)},
    {"TipoNotaFiscalIntegrada", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoNotaFiscalIntegrada", mTipoNotaFiscalIntegrada, std::size(mTipoNotaFiscalIntegrada)},
};

// The types of the cargo data model the invoice operations reach.
const TypeKey kInvoiceShared[] = {
    {kNsSerializationArrays, "ArrayOfstring"},
    {kNsDominioEnumeradores, "FormaAverbacaoCTE"},
    {kNsDominioEnumeradores, "TipoDocumentoAverbacao"},
    {kNsDominioEnumeradores, "TipoPagamento"},
    {kNsDominioEnumeradores, "TipoPessoa"},
    {kNsDominioEnumeradores, "TipoPropostaFeeder"},
    {kNsDominioEnumeradores, "TipoProprietarioVeiculo"},
    {kNsDominioEnumeradores, "TipoTomador"},
    {kNsDominioEnumeradores, "UnidadeMedida"},
    {kNsObjetosDeValorEmbarcadorCarga, "Anexo"},
    {kNsObjetosDeValorEmbarcadorCarga, "Averbacao"},
    {kNsObjetosDeValorEmbarcadorCarga, "CargaPedidoProduto"},
    {kNsObjetosDeValorEmbarcadorCarga, "CentroCusto"},
    {kNsObjetosDeValorEmbarcadorCarga, "Container"},
    {kNsObjetosDeValorEmbarcadorCarga, "DivisaoCapacidadeModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "Motorista"},
    {kNsObjetosDeValorEmbarcadorCarga, "MotoristaContato"},
    {kNsObjetosDeValorEmbarcadorCarga, "Navio"},
    {kNsObjetosDeValorEmbarcadorCarga, "Porto"},
    {kNsObjetosDeValorEmbarcadorCarga, "PropostaComercial"},
    {kNsObjetosDeValorEmbarcadorCarga, "Schedule"},
    {kNsObjetosDeValorEmbarcadorCarga, "TerminalPorto"},
    {kNsObjetosDeValorEmbarcadorCarga, "TipoCargaEmbarcador"},
    {kNsObjetosDeValorEmbarcadorCarga, "TipoContainer"},
    {kNsObjetosDeValorEmbarcadorCarga, "TipoOperacao"},
    {kNsObjetosDeValorEmbarcadorCarga, "Transbordo"},
    {kNsObjetosDeValorEmbarcadorCarga, "UnidadeDeMedida"},
    {kNsObjetosDeValorEmbarcadorCarga, "Viagem"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfAnexo"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfCargaPedidoProduto"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfContainer"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfDivisaoCapacidadeModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfMotorista"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfMotoristaContato"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfSchedule"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfTipoOperacao"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfTransbordo"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ClassificacaoNFe"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "DirecaoViagemMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "Escolaridade"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "EstadoCivil"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "IndicadorIE"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModalidadePagamentoFrete"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModalPropostaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModoCompraValePedagioTarget"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ParametroRateioFormula"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "RegimeTributario"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "RetornoSolicitacaoCancelamento"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoCanhoto"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoDigitalizacaoCanhoto"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoFilial"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoNFeSefaz"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCanhoto"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCarroceria"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCobrancaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoComponenteFrete"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoContaBanco"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmbarcacao"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmissaoCTeDocumentos"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoFavorecidoCIOT"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoFilial"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoInclusaoPedagioBaseCalculoICMS"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModeloVeicularCarga"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoMotorista"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoOperacaoNotaFiscal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPagamentoCIOT"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoParentesco"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropostaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeContainer"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeVeiculo"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoRodado"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoServicoCarga"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoServicoMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoVeiculo"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "UsoMaterial"},
    {kNsObjetosDeValorEmbarcadorFilial, "Filial"},
    {kNsObjetosDeValorEmbarcadorFinanceiro, "CentroResultado"},
    {kNsObjetosDeValorEmbarcadorFinanceiro, "PlanoDeConta"},
    {kNsObjetosDeValorEmbarcadorFrete, "Componente"},
    {kNsObjetosDeValorEmbarcadorFrete, "ComponenteAdicional"},
    {kNsObjetosDeValorEmbarcadorFrete, "FreteValor"},
    {kNsObjetosDeValorEmbarcadorFrete, "ArrayOfComponenteAdicional"},
    {kNsObjetosDeValorEmbarcadorFrota, "Equipamento"},
    {kNsObjetosDeValorEmbarcadorFrota, "Marca"},
    {kNsObjetosDeValorEmbarcadorFrota, "Modelo"},
    {kNsObjetosDeValorEmbarcadorFrota, "Proprietario"},
    {kNsObjetosDeValorEmbarcadorFrota, "SegmentoVeiculo"},
    {kNsObjetosDeValorEmbarcadorFrota, "TecnologiaRastreador"},
    {kNsObjetosDeValorEmbarcadorFrota, "TipoComunicacaoRastreador"},
    {kNsObjetosDeValorEmbarcadorFrota, "Veiculo"},
    {kNsObjetosDeValorEmbarcadorFrota, "ArrayOfEquipamento"},
    {kNsObjetosDeValorEmbarcadorFrota, "ArrayOfVeiculo"},
    {kNsObjetosDeValorEmbarcadorICMS, "ICMS"},
    {kNsObjetosDeValorEmbarcadorISS, "ISS"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Endereco"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "EnderecoDadosComplementares"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Pais"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Regiao"},
    {kNsObjetosDeValorEmbarcadorNFe, "Canhoto"},
    {kNsObjetosDeValorEmbarcadorNFe, "Lote"},
    {kNsObjetosDeValorEmbarcadorNFe, "NotaFiscal"},
    {kNsObjetosDeValorEmbarcadorNFe, "NotaFiscalContabilizacao"},
    {kNsObjetosDeValorEmbarcadorNFe, "Volume"},
    {kNsObjetosDeValorEmbarcadorNFe, "ArrayOfLote"},
    {kNsObjetosDeValorEmbarcadorNFe, "ArrayOfNotaFiscal"},
    {kNsObjetosDeValorEmbarcadorNFe, "ArrayOfVolume"},
    {kNsObjetosDeValorEmbarcadorPedido, "FinalidadeProduto"},
    {kNsObjetosDeValorEmbarcadorPedido, "LinhaSeparacao"},
    {kNsObjetosDeValorEmbarcadorPedido, "MarcaProduto"},
    {kNsObjetosDeValorEmbarcadorPedido, "Produto"},
    {kNsObjetosDeValorEmbarcadorPedido, "ProdutoDivisaoCapacidade"},
    {kNsObjetosDeValorEmbarcadorPedido, "TipoEmbalagem"},
    {kNsObjetosDeValorEmbarcadorPedido, "ArrayOfProduto"},
    {kNsObjetosDeValorEmbarcadorPedido, "ArrayOfProdutoDivisaoCapacidade"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Banco"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Certificado"},
    {kNsObjetosDeValorEmbarcadorPessoas, "DadosBancarios"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Empresa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "GrupoPessoa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Pessoa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "ArrayOfDadosBancarios"},
    {kNsObjetosDeValorEmbarcadorProdutos, "EnderecoProduto"},
    {kNsObjetosDeValorEnumerador, "OrgaoEmissorRG"},
    {kNsObjetosDeValorWebServiceCarga, "NotaFiscal"},
    {kNsObjetosDeValorWebServiceCarga, "Pedido"},
    {kNsObjetosDeValorWebServiceCarga, "Protocolos"},
    {kNsObjetosDeValorWebServiceCarga, "ArrayOfNotaFiscal"},
    {kNsObjetosDeValorWebServiceCarga, "ArrayOfProtocolos"},
    {kNsObjetosDeValorWebServicePedido, "Filiais"},
    {kNsObjetosDeValorWebServicePedido, "Organizacao"},
    {kNsObjetosDeValorWebServicePedido, "ArrayOfFiliais"},
    {kNsObjetosDeValorWebServicePedido, "ArrayOfOrganizacao"},
    {kNsObjetosDeValorWebService, "MesoRegiao"},
    {kNsObjetosDeValor, "Empresa"},
    {kNsObjetosDeValor, "Localidade"},
    {kNsRuvWebService, "PaginacaoOfProtocolosVQbIXuKl"},
    {kNsRuvWebService, "RetornoOfboolean"},
    {kNsRuvWebService, "RetornoOfint"},
    {kNsRuvWebService, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"},
    {kNsRuvWebService, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"},
    {kNsRuvWebService, "RetornoOfstring"},
};
// Stops the build when a row is added or dropped without updating the number: with one more row
// the size is 144 and the assertion fails. It checks the count alone, so a misspelled name, or one
// row replaced by a duplicate, still passes. The namespace is a needed part of each key, as
// Empresa and NotaFiscal each occur under two namespaces.
static_assert(std::size(kInvoiceShared) == 143);
}  // namespace

// Fills the caller's registry from the local tables first and from the cargo model last. Nothing
// is returned, and since the function is noexcept, an exception from a registration call would end
// the program instead of reaching the caller.
void RegisterInvoiceTypes(soap::TypeRegistry& types) noexcept
{
    // The order inside the table keeps simple records ahead of the pages and envelopes that name
    // them, but the lists these pages point to are registered only further down.
    for (const soap::RecordDef& r : kInvoiceRecords) types.Register(r);
    // The rows refer to page records by key, and the loop above has already passed those records
    // to the registry.
    for (const soap::ItemNameDef& n : kInvoiceItemNames) types.RegisterItemName(n);
    // This table is not defined here; RegisterManifestTypes passes the same one, so an edit to it
    // reaches both interfaces.
    for (const soap::RecordDef& r : kValePedagioMDFe) types.Register(r);
    // Completes the link from the page records to their elements; without these rows, keys such as
    // ArrayOfCanhoto would get no definition from this function's own tables.
    for (const soap::ArrayDef& a : kInvoiceArrays) types.Register(a);
    // A single definition rather than a table, used in the same way by the manifest and
    // transport-document registration.
    types.Register(kStreamBody);
    // Supplies the enums that NotaFiscalChave2 and TokenNF2 name by key.
    for (const soap::EnumDef& e : kInvoiceEnums) types.Register(e);
    // Kept apart from kInvoiceEnums because the manifest interface registers this same enum
    // definition too.
    types.Register(kTipoCompraValePedagio);
    // Passes bare namespace and name pairs with no field lists, so the definitions must come from
    // RegisterModelTypes. Local types such as StatusNfe are absent from the list, because the
    // loops above have already registered them.
    RegisterModelTypes(types, kInvoiceShared);
}

}  // namespace cargas
