// The transport-document interface's own data contracts (correction letters,
// bills and titles, key status, complementary documents and their occurrences,
// requests, pages and envelopes) and the registration of every type its
// operations reach.
#include "FiscalTables.h"

namespace cargas {

namespace {
// Builds the type tables for transport documents and registers them along with the insurance
// contracts and the cargo model types they need. Records point by text key to lists, lists to
// their element records, and envelopes to a page, a single record or a list. Numbers at the end of
// keys separate types of the same name in different namespaces, so CTe3 and CTe4 are two records.
// RegisterTransportDocumentTypes passes one registry through the local tables,
// RegisterInsuranceTypes and RegisterModelTypes; the insurance tables rely on that last call for
// enums such as FormaAverbacaoCTE.
const soap::FieldDef fCCe2[] = {
    {"CampoCCe", K::Array, ON, "ArrayOfCampoCCe"},
    {"ChaveCTe", K::String, ON},
    {"CodigoErroSefaz", K::Int, O},
    {"CodigoIntegrador", K::Int, O},
    {"DataEmissao", K::DateTime, ON},
    {"DataRetornoSefaz", K::DateTime, ON},
    {"Log", K::String, ON},
    {"MensagemRetornoSefaz", K::String, ON},
    {"NumeroSequencialEvento", K::Int, O},
    {"Protocolo", K::String, ON},
    {"Status", K::Enum, O, "StatusCCe"},
};
// Has the same list member as CCe2 and nothing else. The member and the element in it are both
// called CampoCCe, so that name appears at two levels, first for the list and then for each entry.
const soap::FieldDef fCamposCCe2[] = {
    {"CampoCCe", K::Array, ON, "ArrayOfCampoCCe"},
};
// ValorAlterado stays a string whatever TipoCampo says, so a decimal or a date is also carried as
// text. Code that needs a number must read TipoCampo first and then convert.
const soap::FieldDef fCampoCCe2[] = {
    {"Descricao", K::String, ON},
    {"GrupoCampo", K::String, ON},
    {"IndicadorRepeticao", K::Boolean, O},
    {"NomeCampo", K::String, ON},
    {"NumeroItemAlterado", K::Int, O},
    {"QuantidadeCaracteres", K::Int, O},
    {"QuantidadeDecimais", K::Int, O},
    {"QuantidadeInteiros", K::Int, O},
    {"TipoCampo", K::Enum, O, "TipoCampoCCe"},
    {"ValorAlterado", K::String, ON},
};
// Keeps the bill data in a nested list: each entry of Faturas is a Faturas2 record, while the
// members here describe the document and the title. CTeFatura2 holds the same data without the
// nesting.
const soap::FieldDef fFaturasCTe2[] = {
    {"Banco", K::String, ON},
    {"Chave", K::String, ON},
    {"DataEmissao", K::String, ON},
    {"DataEmissaoFormatado", K::String, ON},
    {"DataVencimento", K::String, ON},
    {"DataVencimentoFormatado", K::String, ON},
    {"Desconto", K::Decimal, O},
    {"Empresa", K::Record, ON, "Empresa3"},
    {"Faturas", K::Array, ON, "ArrayOfFaturas"},
    {"Favorecido", K::Record, ON, "Pessoa2"},
    {"Numero", K::Int, O},
    {"NumeroBoleto", K::String, ON},
    {"NumeroControle", K::String, ON},
    {"NumeroFaturaIndividual", K::Int, O},
    {"PDFBoleto", K::String, ON},
    {"PDFCTe", K::String, ON},
    {"Protocolo", K::Int, O},
    {"ValorIndividual", K::Decimal, O},
    {"ValorTotal", K::Decimal, O},
    {"Viagem", K::Record, ON, "Viagem2"},
};
// This is the element of ArrayOfFaturas. Its six members appear again, with the same kinds and
// flags, directly in CTeFatura2, so a change to one table usually concerns the other.
const soap::FieldDef fFaturas2[] = {
    {"DataEmissaoFatura", K::DateTime, ON},
    {"DataEmissaoFaturaFormatado", K::String, ON},
    {"NumeroFaturaAgrupado", K::Int, O},
    {"PDFFatura", K::String, ON},
    {"SituacaoFatura", K::Enum, ON, "SituacaoFatura"},
    {"ValorAgrupado", K::Decimal, O},
};
// The flat form of FaturasCTe2 with a single bill: the 20 members of that record less its Faturas
// list make 19, and the 6 members of Faturas2 bring the total to 25. Two entries in a nested list
// would therefore take two of these records.
const soap::FieldDef fCTeFatura2[] = {
    {"Banco", K::String, ON},
    {"Chave", K::String, ON},
    {"DataEmissao", K::String, ON},
    {"DataEmissaoFatura", K::DateTime, ON},
    {"DataEmissaoFaturaFormatado", K::String, ON},
    {"DataEmissaoFormatado", K::String, ON},
    {"DataVencimento", K::String, ON},
    {"DataVencimentoFormatado", K::String, ON},
    {"Desconto", K::Decimal, O},
    {"Empresa", K::Record, ON, "Empresa3"},
    {"Favorecido", K::Record, ON, "Pessoa2"},
    {"Numero", K::Int, O},
    {"NumeroBoleto", K::String, ON},
    {"NumeroControle", K::String, ON},
    {"NumeroFaturaAgrupado", K::Int, O},
    {"NumeroFaturaIndividual", K::Int, O},
    {"PDFBoleto", K::String, ON},
    {"PDFCTe", K::String, ON},
    {"PDFFatura", K::String, ON},
    {"Protocolo", K::Int, O},
    {"SituacaoFatura", K::Enum, ON, "SituacaoFatura"},
    {"ValorAgrupado", K::Decimal, O},
    {"ValorIndividual", K::Decimal, O},
    {"ValorTotal", K::Decimal, O},
    {"Viagem", K::Record, ON, "Viagem2"},
};
// Nests a full CTe4 instead of a key or protocol number. Both dates are strings here, so a reader
// has to parse them, unlike the K::DateTime dates of CCe2.
const soap::FieldDef fTitulo2[] = {
    {"CTe", K::Record, ON, "CTe4"},
    {"DataPagamento", K::String, ON},
    {"DataVencimento", K::String, ON},
    {"StatusPagamento", K::Enum, O, "StatusTitulo"},
    {"ValorTitulo", K::Decimal, O},
};
// Identifies the document by key and by protocol number and adds its status. It is the element of
// ArrayOfSituacaoCTe, which an envelope returns directly without a page around it.
const soap::FieldDef fSituacaoCTe2[] = {
    {"ChaveCTe", K::String, ON},
    {"ProtocoloCTe", K::Int, O},
    {"SituacaoDocumento", K::Enum, O, "SituacaoDocumento"},
};
// The number is 4 because kDocumentShared also asks for a CTeComplementar in the Embarcador CTe
// namespace. ProtocoloCTeComplementado refers to the other document by number, while CTe nests
// this one in full.
const soap::FieldDef fCTeComplementar4[] = {
    {"CTe", K::Record, ON, "CTe4"},
    {"Ocorrencia", K::Record, ON, "Ocorrencia2"},
    {"ProtocoloCTeComplementado", K::Int, O},
};
// Rows follow case-sensitive order, capitals before small letters, which puts CPFResponsavel ahead
// of CodigoIntegracao. The other field tables keep this order too, so insert a new member at its
// sorted place.
const soap::FieldDef fOcorrencia2[] = {
    {"CPFResponsavel", K::String, ON},
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"NomeResponsavel", K::String, ON},
    {"NumeroCargaEmbarcador", K::String, ON},
    {"NumeroOcorrencia", K::Int, O},
    {"Pedidos", K::Array, ON, "ArrayOfPedido5"},
    {"Protocolo", K::Int, O},
    {"ProtocoloCarga", K::Int, O},
};
// A reduced Pedido with two members, from the Ocorrencia namespace. The number keeps its key apart
// from other records of that name, so Ocorrencia2 must reach it through ArrayOfPedido5 and not
// through another Pedido list.
const soap::FieldDef fPedido10[] = {
    {"NumeroEmbarcador", K::String, ON},
    {"Protocolo", K::Int, O},
};
// The numbers are all strings, so leading zeros and letters survive. ChaveCte is spelled with a
// small t and e here, unlike ChaveCTe in CCe2 and SituacaoCTe2, and XML names are case-sensitive.
const soap::FieldDef fDadosDoMercante2[] = {
    {"ChaveCte", K::String, ON},
    {"NumeroCe", K::String, ON},
    {"NumeroManifesto", K::String, ON},
    {"NumeroManifestoTransbordo", K::String, ON},
};
// Names the document by its key but the cargo by an integer protocol, so the two values are not
// interchangeable.
const soap::FieldDef fRequestAnulacaoGerencial2[] = {
    {"ChaveCte", K::String, ON},
    {"Motivo", K::String, ON},
    {"ProtocoloCarga", K::Int, O},
};
// Although its name begins with Retorno, this is an ordinary record with its own success flag and
// message, not one made by FISCAL_ENVELOPE. Its namespace, the Embarcador Escrituracao one, is
// used by no other record in this table set.
const soap::FieldDef fRetornoIntegracaoPagamento2[] = {
    {"MensagemRetorno", K::String, ON},
    {"ProcessadoSucesso", K::Boolean, O},
    {"ProtolocoIntegracao", K::Int, O},
};
// ListaCte points to ArrayOfCTe without a number, while the document page points to ArrayOfCTe2.
// The shared list asks for ArrayOfCTe in two namespaces, and mixing the two keys would swap the
// element type.
const soap::FieldDef fDadosCTes2[] = {
    {"ListaCte", K::Array, ON, "ArrayOfCTe"},
    {"ProtocoloDaCarga", K::Int, O},
};
// The provisional and the final insurance XML are two separate string members, so one can be
// present without the other taking its place. The document itself is given by key, number and
// protocol, not nested.
const soap::FieldDef fCTeAverbacao2[] = {
    {"Chave", K::String, ON},
    {"Numero", K::Int, O},
    {"NumeroControle", K::String, ON},
    {"Protocolo", K::Int, O},
    {"XMLAverbacaoDefinitiva", K::String, ON},
    {"XMLAverbacaoProvisoria", K::String, ON},
};
// ArrayOfCTe2 is not defined in kDocumentArrays; it has to come from the shared model types, so
// this page depends on the last step of the registration.
const soap::FieldDef fPaginacaoOfCTepIzbOyUQ2[] = {{"Itens", K::Array, ON, "ArrayOfCTe2"}, {"NumeroTotalDeRegistro", K::Int, O}};
// Leads through ArrayOfCTeComplementar to CTeComplementar4, the numbered record of the web-service
// namespace, and from there to CTe4 and Ocorrencia2.
const soap::FieldDef fPaginacaoOfCTeComplementarpIzbOyUQ2[] = {{"Itens", K::Array, ON, "ArrayOfCTeComplementar"}, {"NumeroTotalDeRegistro", K::Int, O}};
// The list and its element CTeAverbacao2 are both defined in this file, and that element has no
// links to other types.
const soap::FieldDef fPaginacaoOfCTeAverbacaopIzbOyUQ2[] = {{"Itens", K::Array, ON, "ArrayOfCTeAverbacao"}, {"NumeroTotalDeRegistro", K::Int, O}};
// Uses the flat CTeFatura2 as its element, so page entries hold one bill each. The nested form,
// FaturasCTe2, is returned alone by its own envelope.
const soap::FieldDef fPaginacaoOfCTeFaturapIzbOyUQ2[] = {{"Itens", K::Array, ON, "ArrayOfCTeFatura"}, {"NumeroTotalDeRegistro", K::Int, O}};
// Titulo2 entries nest a whole CTe4, so each row of this page brings along the full document
// record.
const soap::FieldDef fPaginacaoOfTitulopIzbOyUQ2[] = {{"Itens", K::Array, ON, "ArrayOfTitulo"}, {"NumeroTotalDeRegistro", K::Int, O}};
// The first five envelopes wrap pages, the next four a single record, and the last one a list.
// CTe4 and CTe3 are returned by two different envelopes whose names differ only after
// RetornoOfCTe, so check that part when choosing one. DocumentosCTe2 is requested from the cargo
// model, while FaturasCTe2 is defined above.
FISCAL_ENVELOPE(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, K::Record, ON, "PaginacaoOfCTepIzbOyUQ2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, K::Record, ON, "PaginacaoOfCTeComplementarpIzbOyUQ2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, K::Record, ON, "PaginacaoOfCTeAverbacaopIzbOyUQ2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, K::Record, ON, "PaginacaoOfCTeFaturapIzbOyUQ2")
FISCAL_ENVELOPE(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, K::Record, ON, "PaginacaoOfTitulopIzbOyUQ2")
FISCAL_ENVELOPE(RetornoOfCTepIzbOyUQ, K::Record, ON, "CTe4")
FISCAL_ENVELOPE(RetornoOfCTe_S2VakUsz, K::Record, ON, "CTe3")
FISCAL_ENVELOPE(RetornoOfDocumentosCTepIzbOyUQ, K::Record, ON, "DocumentosCTe2")
FISCAL_ENVELOPE(RetornoOfFaturasCTepIzbOyUQ, K::Record, ON, "FaturasCTe2")
FISCAL_ENVELOPE(RetornoOfArrayOfSituacaoCTepIzbOyUQ, K::Array, ON, "ArrayOfSituacaoCTe")

// each contract, then its element contract; the namesakes of other namespaces carry another number
const soap::RecordDef kDocumentRecords[] = {
    FISCAL_CONTRACT(CCe, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(CamposCCe, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(CampoCCe, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(FaturasCTe, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(Faturas, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(CTeFatura, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(Titulo, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(SituacaoCTe, kNsObjetosDeValorWebServiceCTe),
    {"CTeComplementar4", kNsObjetosDeValorWebServiceCTe, "CTeComplementar", fCTeComplementar4, std::size(fCTeComplementar4)},
    {"CTeComplementar3", kNsObjetosDeValorWebServiceCTe, "CTeComplementar", nullptr, 0, "CTeComplementar4"},
    FISCAL_CONTRACT(Ocorrencia, kNsObjetosDeValorWebServiceOcorrencia),
    {"Pedido10", kNsObjetosDeValorWebServiceOcorrencia, "Pedido", fPedido10, std::size(fPedido10)},
    {"Pedido9", kNsObjetosDeValorWebServiceOcorrencia, "Pedido", nullptr, 0, "Pedido10"},
    FISCAL_CONTRACT(DadosDoMercante, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(RequestAnulacaoGerencial, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(RetornoIntegracaoPagamento, kNsObjetosDeValorEmbarcadorEscrituracao),
    FISCAL_CONTRACT(DadosCTes, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(CTeAverbacao, kNsObjetosDeValorWebServiceCTe),
    FISCAL_CONTRACT(PaginacaoOfCTepIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfCTeComplementarpIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfCTeAverbacaopIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfCTeFaturapIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(PaginacaoOfTitulopIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfCTepIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfCTe_S2VakUsz, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfDocumentosCTepIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfFaturasCTepIzbOyUQ, kNsRuvWebService),
    FISCAL_CONTRACT(RetornoOfArrayOfSituacaoCTepIzbOyUQ, kNsRuvWebService),
};

// Covers the eleven array members of this file, ten in field tables and one, Objeto, in the last
// envelope. The element names carry no number even where the record key does: Pedidos holds
// elements called Pedido, though their record is Pedido10. The record column does need the number,
// as in Ocorrencia2.
const soap::ItemNameDef kDocumentItemNames[] = {
    {"CamposCCe2", "CampoCCe", "CampoCCe"},
    {"CCe2", "CampoCCe", "CampoCCe"},
    {"FaturasCTe2", "Faturas", "Faturas"},
    {"DadosCTes2", "ListaCte", "CTe"},
    {"Ocorrencia2", "Pedidos", "Pedido"},
    {"PaginacaoOfCTepIzbOyUQ2", "Itens", "CTe"},
    {"PaginacaoOfCTeComplementarpIzbOyUQ2", "Itens", "CTeComplementar"},
    {"PaginacaoOfCTeAverbacaopIzbOyUQ2", "Itens", "CTeAverbacao"},
    {"PaginacaoOfCTeFaturapIzbOyUQ2", "Itens", "CTeFatura"},
    {"PaginacaoOfTitulopIzbOyUQ2", "Itens", "Titulo"},
    {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "Objeto", "SituacaoCTe"},
};

// In the last row three names differ: the key is ArrayOfPedido5, the contract name ArrayOfPedido
// and the element key Pedido10. The first must match the field table of Ocorrencia2, and the fifth
// the record table. ArrayOfCTeComplementar follows the same rule with CTeComplementar4 as its
// element.
const soap::ArrayDef kDocumentArrays[] = {
    {"ArrayOfCampoCCe", kNsObjetosDeValorWebServiceCTe, "ArrayOfCampoCCe", K::Record, "CampoCCe2", "CampoCCe"},
    {"ArrayOfFaturas", kNsObjetosDeValorWebServiceCTe, "ArrayOfFaturas", K::Record, "Faturas2", "Faturas"},
    {"ArrayOfCTeFatura", kNsObjetosDeValorWebServiceCTe, "ArrayOfCTeFatura", K::Record, "CTeFatura2", "CTeFatura"},
    {"ArrayOfTitulo", kNsObjetosDeValorWebServiceCTe, "ArrayOfTitulo", K::Record, "Titulo2", "Titulo"},
    {"ArrayOfSituacaoCTe", kNsObjetosDeValorWebServiceCTe, "ArrayOfSituacaoCTe", K::Record, "SituacaoCTe2", "SituacaoCTe"},
    {"ArrayOfCTeComplementar", kNsObjetosDeValorWebServiceCTe, "ArrayOfCTeComplementar", K::Record, "CTeComplementar4", "CTeComplementar"},
    {"ArrayOfCTeAverbacao", kNsObjetosDeValorWebServiceCTe, "ArrayOfCTeAverbacao", K::Record, "CTeAverbacao2", "CTeAverbacao"},
    {"ArrayOfPedido5", kNsObjetosDeValorWebServiceOcorrencia, "ArrayOfPedido", K::Record, "Pedido10", "Pedido"},
};

// CCe2 takes its Status from these names, which have nothing to do with the Status of
// DadosAverbacao2; that one uses StatusAverbacaoCTe.
const char* const mStatusCCe[] = {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"};
// These names tell how ValorAlterado in CampoCCe2 is to be read; the value itself is text in all
// five cases.
const char* const mTipoCampoCCe[] = {"Texto", "Inteiro", "Decimal", "Selecao", "Data"};
// One of these four names fills SituacaoDocumento in SituacaoCTe2. NaoLocalizado has its own name,
// so a key that was not found can be told from a rejected one.
const char* const mSituacaoDocumento[] = {"NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"};
// Faturas2 and CTeFatura2 share this list of nine names. Both mark the member ON, whereas the
// other enum members of this file's field tables are marked O.
const char* const mSituacaoFatura[] = {"EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento", "SemRegraAprovacao", "AguardandoAprovacao", "AprovacaoRejeitada"};
// StatusPagamento in Titulo2 uses this list; the member and the enum have different names, so
// search for StatusTitulo to find its uses.
const char* const mStatusTitulo[] = {"Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"};
// The first two enums belong to the Dominio namespace and the other three to the Embarcador one.
// The namespace is part of a type's identity, so a wrong constant here would describe another
// type. Counts come from std::size, for example 9 for SituacaoFatura.
const soap::EnumDef kDocumentEnums[] = {
    {"StatusCCe", kNsDominioEnumeradores, "StatusCCe", mStatusCCe, std::size(mStatusCCe)},
    {"TipoCampoCCe", kNsDominioEnumeradores, "TipoCampoCCe", mTipoCampoCCe, std::size(mTipoCampoCCe)},
    {"SituacaoDocumento", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoDocumento", mSituacaoDocumento, std::size(mSituacaoDocumento)},
    {"SituacaoFatura", kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoFatura", mSituacaoFatura, std::size(mSituacaoFatura)},
    {"StatusTitulo", kNsObjetosDeValorEmbarcadorEnumeradores, "StatusTitulo", mStatusTitulo, std::size(mStatusTitulo)},
};

// The types of the cargo data model the transport-document operations reach.
const TypeKey kDocumentShared[] = {
    {kNsObjetosDeValorWebServiceCarga, "Protocolos"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Banco"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Certificado"},
    {kNsObjetosDeValorEmbarcadorPessoas, "DadosBancarios"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Empresa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "GrupoPessoa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "Pessoa"},
    {kNsObjetosDeValorEmbarcadorPessoas, "ArrayOfDadosBancarios"},
    {kNsObjetosDeValorEmbarcadorCarga, "Anexo"},
    {kNsObjetosDeValorEmbarcadorCarga, "Container"},
    {kNsObjetosDeValorEmbarcadorCarga, "DivisaoCapacidadeModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "Motorista"},
    {kNsObjetosDeValorEmbarcadorCarga, "MotoristaContato"},
    {kNsObjetosDeValorEmbarcadorCarga, "Navio"},
    {kNsObjetosDeValorEmbarcadorCarga, "Porto"},
    {kNsObjetosDeValorEmbarcadorCarga, "Schedule"},
    {kNsObjetosDeValorEmbarcadorCarga, "TerminalPorto"},
    {kNsObjetosDeValorEmbarcadorCarga, "TipoContainer"},
    {kNsObjetosDeValorEmbarcadorCarga, "TipoOperacao"},
    {kNsObjetosDeValorEmbarcadorCarga, "UnidadeDeMedida"},
    {kNsObjetosDeValorEmbarcadorCarga, "Viagem"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfAnexo"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfContainer"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfDivisaoCapacidadeModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfModeloVeicular"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfMotorista"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfMotoristaContato"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfSchedule"},
    {kNsObjetosDeValorEmbarcadorCarga, "ArrayOfTipoOperacao"},
    {kNsObjetosDeValorEnumerador, "OrgaoEmissorRG"},
    {kNsDominioEnumeradores, "FormaAverbacaoCTE"},
    {kNsDominioEnumeradores, "OpcaoSimNao"},
    {kNsDominioEnumeradores, "StatusAverbacaoCTe"},
    {kNsDominioEnumeradores, "StatusMDFe"},
    {kNsDominioEnumeradores, "TipoAmbiente"},
    {kNsDominioEnumeradores, "TipoAverbacaoCTe"},
    {kNsDominioEnumeradores, "TipoCTE"},
    {kNsDominioEnumeradores, "TipoDocumentoAnulacao"},
    {kNsDominioEnumeradores, "TipoDocumentoCTe"},
    {kNsDominioEnumeradores, "TipoImpressao"},
    {kNsDominioEnumeradores, "TipoPagamento"},
    {kNsDominioEnumeradores, "TipoPessoa"},
    {kNsDominioEnumeradores, "TipoPropostaFeeder"},
    {kNsDominioEnumeradores, "TipoProprietarioVeiculo"},
    {kNsDominioEnumeradores, "TipoSeguro"},
    {kNsDominioEnumeradores, "TipoServico"},
    {kNsDominioEnumeradores, "TipoTomador"},
    {kNsDominioEnumeradores, "UnidadeMedida"},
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
    {kNsObjetosDeValorEmbarcadorEnumeradores, "DirecaoViagemMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "Escolaridade"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "EstadoCivil"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "FerroviaResponsavel"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "IndicadorIE"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "InformacaoManuseio"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModalPropostaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModeloNotaFiscal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ModoCompraValePedagioTarget"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "ParametroRateioFormula"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "RegimeTributario"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "SituacaoCTeSefaz"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCarroceria"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoCobrancaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoComponenteFrete"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoContaBanco"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmbarcacao"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoEmissaoCTeDocumentos"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoFavorecidoCIOT"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoModeloVeicularCarga"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoMotorista"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoOutroDocumento"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPagamentoCIOT"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoParentesco"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropostaMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeContainer"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoPropriedadeVeiculo"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoRodado"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoServicoMultimodal"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoTrafego"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "TipoVeiculo"},
    {kNsObjetosDeValorEmbarcadorEnumeradores, "UnidadeDeMedidaCTeAereo"},
    {kNsObjetosDeValorWebService, "MesoRegiao"},
    {kNsSerializationArrays, "ArrayOfint"},
    {kNsSerializationArrays, "ArrayOfstring"},
    {kNsObjetosDeValorEmbarcadorFinanceiro, "CentroResultado"},
    {kNsRuvWebService, "PaginacaoOfint"},
    {kNsRuvWebService, "RetornoOfPaginacaoOfint51p1vPsU"},
    {kNsRuvWebService, "RetornoOfboolean"},
    {kNsRuvWebService, "RetornoOfstring"},
    {kNsObjetosDeValor, "Localidade"},
    {kNsObjetosDeValor, "Motorista"},
    {kNsObjetosDeValor, "ArrayOfMotorista"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Endereco"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "EnderecoDadosComplementares"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Pais"},
    {kNsObjetosDeValorEmbarcadorLocalidade, "Regiao"},
    {kNsObjetosDeValorEmbarcadorCTe, "CTe"},
    {kNsObjetosDeValorEmbarcadorCTe, "CTeAnulacao"},
    {kNsObjetosDeValorEmbarcadorCTe, "CTeComplementar"},
    {kNsObjetosDeValorEmbarcadorCTe, "CTeSubstituicao"},
    {kNsObjetosDeValorEmbarcadorCTe, "DocumentoAnterior"},
    {kNsObjetosDeValorEmbarcadorCTe, "DocumentoAnteriorPapel"},
    {kNsObjetosDeValorEmbarcadorCTe, "Duplicata"},
    {kNsObjetosDeValorEmbarcadorCTe, "InformacaoCarga"},
    {kNsObjetosDeValorEmbarcadorCTe, "InformacaoModal"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalAereo"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalAereoManuseio"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviario"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioBalsa"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioContainer"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalAquaviarioContainerDocumento"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalDutoviario"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalFerroviario"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalFerroviarioFerrovia"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodal"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodalContainer"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalMultimodalContainerDocumento"},
    {kNsObjetosDeValorEmbarcadorCTe, "ModalRodoviario"},
    {kNsObjetosDeValorEmbarcadorCTe, "NFe"},
    {kNsObjetosDeValorEmbarcadorCTe, "NotaFiscal"},
    {kNsObjetosDeValorEmbarcadorCTe, "Observacao"},
    {kNsObjetosDeValorEmbarcadorCTe, "OutroDocumento"},
    {kNsObjetosDeValorEmbarcadorCTe, "ProdutoPerigoso"},
    {kNsObjetosDeValorEmbarcadorCTe, "QuantidadeCarga"},
    {kNsObjetosDeValorEmbarcadorCTe, "Seguro"},
    {kNsObjetosDeValorEmbarcadorCTe, "UnidadeMedida"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfCTe"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfDocumentoAnterior"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfDocumentoAnteriorPapel"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalAereoManuseio"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalAquaviarioBalsa"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalAquaviarioContainer"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalAquaviarioContainerDocumento"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalFerroviarioFerrovia"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalMultimodalContainer"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfModalMultimodalContainerDocumento"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfNFe"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfNotaFiscal"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfObservacao"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfOutroDocumento"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfProdutoPerigoso"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfQuantidadeCarga"},
    {kNsObjetosDeValorEmbarcadorCTe, "ArrayOfSeguro"},
    {kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "CentroResultado"},
    {kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "ContaContabil"},
    {kNsObjetosDeValorEmbarcadorConfiguracaoContabil, "ArrayOfContaContabil"},
    {kNsObjetosDeValorCTe, "Observacao"},
    {kNsObjetosDeValorCTe, "ArrayOfObservacao"},
    {kNsObjetosDeValorEmbarcadorFrete, "Componente"},
    {kNsObjetosDeValorEmbarcadorFrete, "ComponenteAdicional"},
    {kNsObjetosDeValorEmbarcadorFrete, "FreteValor"},
    {kNsObjetosDeValorEmbarcadorFrete, "ArrayOfComponenteAdicional"},
    {kNsObjetosDeValorWebServiceCTe, "CTe"},
    {kNsObjetosDeValorWebServiceCTe, "CTeAnterior"},
    {kNsObjetosDeValorWebServiceCTe, "CTeAnteriorNota"},
    {kNsObjetosDeValorWebServiceCTe, "DocumentosCTe"},
    {kNsObjetosDeValorWebServiceCTe, "ArrayOfCTe"},
    {kNsObjetosDeValorWebServiceCTe, "ArrayOfCTeAnterior"},
    {kNsObjetosDeValorWebServiceCTe, "ArrayOfCTeAnteriorNota"},
    {kNsObjetosDeValorWebServiceCTe, "ArrayOfDocumentosCTe"},
    {kNsObjetosDeValorEmbarcadorICMS, "ICMS"},
    {kNsObjetosDeValorEmbarcadorISS, "ISS"},
};
// Fails the build if the list grows or shrinks and this number doesn't follow, for example 174
// after one added row. It can't tell a wrong pair from a right one. Several names need their
// namespace to be unique: CTe, NotaFiscal, Observacao and CentroResultado are not complete keys,
// and Motorista and CTeComplementar likewise exist under more than one namespace.
static_assert(std::size(kDocumentShared) == 173);
}  // namespace

// Sets up everything in one registry that belongs to the caller, including the insurance part, so
// a caller that uses this function has no need to call RegisterInsuranceTypes separately. It is
// noexcept: an exception from one of the steps would end the program.
void RegisterTransportDocumentTypes(soap::TypeRegistry& types) noexcept
{
    // The table includes hand-written pairs for CTeComplementar and Pedido. In each pair the row
    // with the higher number holds the fields, and the other has a null table with count 0 and
    // names the first one as its last column. For Pedido, Pedido9 points to Pedido10.
    for (const soap::RecordDef& r : kDocumentRecords) types.Register(r);
    // The rows name records by numbered key, such as CCe2 and Ocorrencia2, so they follow the
    // record loop.
    for (const soap::ItemNameDef& n : kDocumentItemNames) types.RegisterItemName(n);
    // Gives definitions to the list keys that the records above already mention, such as
    // ArrayOfCampoCCe in CCe2. ArrayOfCTe and ArrayOfCTe2 are still left to the shared model
    // types.
    for (const soap::ArrayDef& a : kDocumentArrays) types.Register(a);
    // Registers just the enums this interface defines itself. StatusAverbacaoCTe, used by the
    // insurance records, is left to the shared list.
    for (const soap::EnumDef& e : kDocumentEnums) types.Register(e);
    // Not part of kDocumentEnums, as the manifest interface registers the same definition on its
    // own.
    types.Register(kTipoDocumentoRetorno);
    // Adds the insurance records, lists and enums to the same registry. Their links to Pessoa2,
    // GrupoPessoa2 and the insurance enums not defined there need the shared list, so leaving out
    // the RegisterModelTypes call below would affect them too.
    RegisterInsuranceTypes(types);
    // The same single definition also goes in through the invoice and manifest functions.
    types.Register(kStreamBody);
    // Comes last and supplies what the local and insurance tables name but don't define. The list
    // holds only namespace and name pairs, so a new link to a cargo type needs a row in
    // kDocumentShared and a new count in the assertion, besides its field row.
    RegisterModelTypes(types, kDocumentShared);
}

}  // namespace cargas
