// Response envelopes and pages of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// Holds constant tables that tell a SOAP layer how the service's replies are laid out. Each
// envelope has the same four outcome elements around an Objeto payload, and Objeto is the one
// element that differs between envelopes. For paged replies Objeto names a PaginacaoOf contract,
// which wraps an item list and a count. The records table ties the field tables to their contract
// and element names, itemNames gives the tag of list entries, and kEnvelopes gathers both.
// Contracts refer to one another by plain strings, so a misspelt reference still compiles.
const soap::FieldDef fRetornoOfAgrupamentoCargaYCIsJlsP2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "AgrupamentoCarga2"},
    {"Status", K::Boolean, O},
};
// Objeto stays fourth, between Mensagem and Status, whatever it holds. The names run in
// alphabetical order and an XML schema sequence fixes the order of elements, so a new element goes
// in at its schema position and not simply at the end.
const soap::FieldDef fRetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfCargaAgrupadaAguardandoIntegracao"},
    {"Status", K::Boolean, O},
};
// This is the list form of the cancellation reply. The single form,
// RetornoOfCargaCancelamentoVQbIXuKl2, has its own field table and names a record instead, so an
// edit to one does not reach the other. The underscore is part of the wire name.
const soap::FieldDef fRetornoOfArrayOfCargaCancelamentog6I2ue_Sm2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfCargaCancelamento"},
    {"Status", K::Boolean, O},
};
// A list payload needs two entries: the ArrayOf name here, and a row in itemNames with the tag of
// one entry, here CargaIntegracao. Without that second row these tables would not say what an
// entry is called.
const soap::FieldDef fRetornoOfArrayOfCargaIntegracaoVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfCargaIntegracao"},
    {"Status", K::Boolean, O},
};
// Names follow a fixed pattern. The key RetornoOfArrayOfCargaSituacaoVQbIXuKl2 is the wire name
// plus a final 2, and the C++ array is the key with an f in front.
const soap::FieldDef fRetornoOfArrayOfCargaSituacaoVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfCargaSituacao"},
    {"Status", K::Boolean, O},
};
// Carga is the payload of three envelopes. This one carries a list, while RetornoOfCargapqvO6z3K2
// and RetornoOfCargaVQbIXuKl2 carry one record each. Their keys are close, so compare them letter
// by letter before editing.
const soap::FieldDef fRetornoOfArrayOfCargaVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfCarga"},
    {"Status", K::Boolean, O},
};
// The key ends in 52, which is not one number: the wire name itself ends in 5 and the key adds the
// 2. Strip just the last digit to get from key to wire name.
const soap::FieldDef fRetornoOfArrayOfDocumentacaooGuvdyq52[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfDocumentacao"},
    {"Status", K::Boolean, O},
};
// The fourth value, a type name, is given for records, arrays and enums. Int, String and Boolean
// rows stop after three values because the kind already says everything.
const soap::FieldDef fRetornoOfArrayOfEDINotfisYCIsJlsP2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfEDINotfis"},
    {"Status", K::Boolean, O},
};
// The list type is ArrayOfProtocolos2, the same one that PaginacaoOfProtocolosVQbIXuKl2 uses.
// ArrayOfProtocolos without the digit is a different name, used by PaginacaoOfProtocolosoGuvdyq52,
// and swapping the two would compile without a warning.
const soap::FieldDef fRetornoOfArrayOfProtocolosVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfProtocolos2"},
    {"Status", K::Boolean, O},
};
// As with the Documentacao envelope, a digit belongs to the wire name: it ends in 84, and the key
// ends in 842.
const soap::FieldDef fRetornoOfArrayOfRateioFreteProdutoknUzgH842[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfRateioFreteProduto"},
    {"Status", K::Boolean, O},
};
// Entries here are bare strings and not records, yet Objeto is still an array with a named list
// type. The entry tag in itemNames is "string" in lower case, spelled like the XML Schema type.
const soap::FieldDef fRetornoOfArrayOfstringuHEDJ7Dj2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Array, ON, "ArrayOfstring"},
    {"Status", K::Boolean, O},
};
// Objeto is a plain Boolean, so it has no type name and takes O, as the Int rows do, where string,
// record and list payloads take ON. Status is Boolean as well, so keep the two apart: one is the
// payload, the other belongs to the envelope.
const soap::FieldDef fRetornoOfboolean2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Boolean, O},
    {"Status", K::Boolean, O},
};
// A single record needs no row in itemNames, since there is no entry tag to supply. The digit in
// CargaCancelamento4 is part of the key and has to be copied exactly.
const soap::FieldDef fRetornoOfCargaCancelamentoVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "CargaCancelamento4"},
    {"Status", K::Boolean, O},
};
// Refers to Carga3, while the next envelope refers to Carga4. Both wire names begin with
// RetornoOfCarga, so the letters after it are what leads to the right payload.
const soap::FieldDef fRetornoOfCargapqvO6z3K2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "Carga3"},
    {"Status", K::Boolean, O},
};
// Carga4 is the payload here, not the Carga3 of the envelope above. Code that handles one reply
// should not assume that the other has the same elements.
const soap::FieldDef fRetornoOfCargaVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "Carga4"},
    {"Status", K::Boolean, O},
};
// CarregamentoPreCarga2 is a contract of its own. Carregamento, without the PreCarga part, is
// delivered in pages through PaginacaoOfCarregamentoYCIsJlsP2.
const soap::FieldDef fRetornoOfCarregamentoPreCargaYCIsJlsP2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "CarregamentoPreCarga2"},
    {"Status", K::Boolean, O},
};
// Both CodigoMensagem and Objeto are Int here, so the element name is all that separates the
// message code from the returned number.
const soap::FieldDef fRetornoOfint2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Int, O},
    {"Status", K::Boolean, O},
};
// First of the nine page envelopes. The path runs from Objeto to PaginacaoOfCarregamentoYCIsJlsP2,
// then through its Itens to ArrayOfCarregamento, whose entries are tagged Carregamento. The
// envelope name has the extra characters 51p1vPsU before the final 2, and the page name does not,
// so one key cannot be made by just cutting the prefix off the other.
const soap::FieldDef fRetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfCarregamentoYCIsJlsP2"},
    {"Status", K::Boolean, O},
};
// Objeto is a record here although the entries are integers, because the page stands between them.
// RetornoOfint2, by contrast, holds the integer directly in Objeto.
const soap::FieldDef fRetornoOfPaginacaoOfint51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfint2"},
    {"Status", K::Boolean, O},
};
// The list sits one level down, in the page, so the itemNames row is keyed by the page contract
// and Itens, not by this envelope and Objeto.
const soap::FieldDef fRetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfModeloVeicularYCIsJlsP2"},
    {"Status", K::Boolean, O},
};
// Carries the page whose list type is ArrayOfProtocolos. The next envelope looks almost the same
// but leads to ArrayOfProtocolos2.
const soap::FieldDef fRetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfProtocolosoGuvdyq52"},
    {"Status", K::Boolean, O},
};
// Leads to the page built on ArrayOfProtocolos2, which is also the list type of the unpaged
// RetornoOfArrayOfProtocolosVQbIXuKl2.
const soap::FieldDef fRetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfProtocolosVQbIXuKl2"},
    {"Status", K::Boolean, O},
};
// Retorno occurs twice in this name with two roles. The outer one is the envelope, and
// RetornoAlteracaoPedido is the contract of the entries inside the page.
const soap::FieldDef fRetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2"},
    {"Status", K::Boolean, O},
};
// Renaming a page contract means changing several strings together: the Objeto reference in the
// envelope, both of the page's rows in records, and its row in itemNames.
const soap::FieldDef fRetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2"},
    {"Status", K::Boolean, O},
};
// The page is described further down, which is fine because Objeto refers to it by string. The
// records table, on the other hand, uses the arrays themselves and so has to come after them.
const soap::FieldDef fRetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfTipoOperacaoYCIsJlsP2"},
    {"Status", K::Boolean, O},
};
// Last of the page envelopes. ValePedagio is delivered in pages only in these tables; there is no
// envelope with a plain list or a single record of it.
const soap::FieldDef fRetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "PaginacaoOfValePedagioVQbIXuKl2"},
    {"Status", K::Boolean, O},
};
// One Protocolos4 record, beside the list and page forms above. The three forms use different type
// names, so a change of payload has to be checked in each.
const soap::FieldDef fRetornoOfProtocolosVQbIXuKl2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Record, ON, "Protocolos4"},
    {"Status", K::Boolean, O},
};
// The one envelope with an enum payload. The enum is named in the fourth value just as a record
// would be, but the row takes O like the numbers and Booleans.
const soap::FieldDef fRetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::Enum, O, "RetornoSolicitacaoCancelamento"},
    {"Status", K::Boolean, O},
};
// With a string payload, Objeto is declared exactly like DataRetorno and Mensagem. DataRetorno is
// a String too, not a date kind, so these tables treat its content as text.
const soap::FieldDef fRetornoOfstring2[] = {
    {"CodigoMensagem", K::Int, O},
    {"DataRetorno", K::String, ON},
    {"Mensagem", K::String, ON},
    {"Objeto", K::String, ON},
    {"Status", K::Boolean, O},
};
// Pages share one layout, with Itens before NumeroTotalDeRegistro. Nothing here links the number
// to the count of entries in Itens, so a reader should not take one for the other.
const soap::FieldDef fPaginacaoOfCarregamentoYCIsJlsP2[] = {
    {"Itens", K::Array, ON, "ArrayOfCarregamento"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// ArrayOfint keeps the lower-case spelling of the XML Schema type, as does its entry tag "int".
// Names are matched as text, so the case matters.
const soap::FieldDef fPaginacaoOfint2[] = {
    {"Itens", K::Array, ON, "ArrayOfint"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// Itens holds the list directly, so the page refers to the ArrayOf type and leaves the entry tag,
// ModeloVeicular, to itemNames.
const soap::FieldDef fPaginacaoOfModeloVeicularYCIsJlsP2[] = {
    {"Itens", K::Array, ON, "ArrayOfModeloVeicular"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// Differs from the next page in its list type alone: ArrayOfProtocolos here, ArrayOfProtocolos2
// there. The entry tag is Protocolos in both, so the tag cannot tell which contract an entry
// follows.
const soap::FieldDef fPaginacaoOfProtocolosoGuvdyq52[] = {
    {"Itens", K::Array, ON, "ArrayOfProtocolos"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// The 2 in ArrayOfProtocolos2 belongs to the type key and never appears in the entry tag, which is
// plain Protocolos.
const soap::FieldDef fPaginacaoOfProtocolosVQbIXuKl2[] = {
    {"Itens", K::Array, ON, "ArrayOfProtocolos2"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// The key ends in 9H2, where the wire name ends in 9H. The envelope for this page repeats the
// key's stem and adds more characters.
const soap::FieldDef fPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2[] = {
    {"Itens", K::Array, ON, "ArrayOfRetornoAlteracaoPedido"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// TipoCargaEmbarcador is a separate entry contract from the TipoOperacao of the next page,
// although the two tables look alike at first sight.
const soap::FieldDef fPaginacaoOfTipoCargaEmbarcadorYCIsJlsP2[] = {
    {"Itens", K::Array, ON, "ArrayOfTipoCargaEmbarcador"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// An extra page element would have to be added to this table and to each of the other pages, since
// no common base table is shared between them.
const soap::FieldDef fPaginacaoOfTipoOperacaoYCIsJlsP2[] = {
    {"Itens", K::Array, ON, "ArrayOfTipoOperacao"},
    {"NumeroTotalDeRegistro", K::Int, O},
};
// Last field table. A new contract needs its array placed above records, then two rows there, and
// a row in itemNames if it holds a list.
const soap::FieldDef fPaginacaoOfValePedagioVQbIXuKl2[] = {
    {"Itens", K::Array, ON, "ArrayOfValePedagio"},
    {"NumeroTotalDeRegistro", K::Int, O},
};

// Every contract takes two rows with the same namespace and wire name. The first describes the
// type and carries its fields; the second describes the element, has no fields (nullptr and 0),
// and names the type in its sixth value. For example, RetornoOfint2 lists five fields under the
// wire name RetornoOfint, and RetornoOfint points back to RetornoOfint2. XML Schema keeps types
// and elements apart, so the shared wire name is legal, while the key in the first column stays
// unique. Pointer and std::size must name the same array, or the count will be wrong.
const soap::RecordDef records[] = {
    {"RetornoOfAgrupamentoCargaYCIsJlsP2", kNsRuvWebService, "RetornoOfAgrupamentoCargaYCIsJlsP", fRetornoOfAgrupamentoCargaYCIsJlsP2, std::size(fRetornoOfAgrupamentoCargaYCIsJlsP2)},
    {"RetornoOfAgrupamentoCargaYCIsJlsP", kNsRuvWebService, "RetornoOfAgrupamentoCargaYCIsJlsP", nullptr, 0, "RetornoOfAgrupamentoCargaYCIsJlsP2"},
    {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2", kNsRuvWebService, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", fRetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2, std::size(fRetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2)},
    {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", kNsRuvWebService, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", nullptr, 0, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2"},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2", kNsRuvWebService, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", fRetornoOfArrayOfCargaCancelamentog6I2ue_Sm2, std::size(fRetornoOfArrayOfCargaCancelamentog6I2ue_Sm2)},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", kNsRuvWebService, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", nullptr, 0, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2"},
    {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl2", kNsRuvWebService, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl", fRetornoOfArrayOfCargaIntegracaoVQbIXuKl2, std::size(fRetornoOfArrayOfCargaIntegracaoVQbIXuKl2)},
    {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", kNsRuvWebService, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl", nullptr, 0, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl2", kNsRuvWebService, "RetornoOfArrayOfCargaSituacaoVQbIXuKl", fRetornoOfArrayOfCargaSituacaoVQbIXuKl2, std::size(fRetornoOfArrayOfCargaSituacaoVQbIXuKl2)},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl", kNsRuvWebService, "RetornoOfArrayOfCargaSituacaoVQbIXuKl", nullptr, 0, "RetornoOfArrayOfCargaSituacaoVQbIXuKl2"},
    {"RetornoOfArrayOfCargaVQbIXuKl2", kNsRuvWebService, "RetornoOfArrayOfCargaVQbIXuKl", fRetornoOfArrayOfCargaVQbIXuKl2, std::size(fRetornoOfArrayOfCargaVQbIXuKl2)},
    {"RetornoOfArrayOfCargaVQbIXuKl", kNsRuvWebService, "RetornoOfArrayOfCargaVQbIXuKl", nullptr, 0, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"RetornoOfArrayOfDocumentacaooGuvdyq52", kNsRuvWebService, "RetornoOfArrayOfDocumentacaooGuvdyq5", fRetornoOfArrayOfDocumentacaooGuvdyq52, std::size(fRetornoOfArrayOfDocumentacaooGuvdyq52)},
    {"RetornoOfArrayOfDocumentacaooGuvdyq5", kNsRuvWebService, "RetornoOfArrayOfDocumentacaooGuvdyq5", nullptr, 0, "RetornoOfArrayOfDocumentacaooGuvdyq52"},
    {"RetornoOfArrayOfEDINotfisYCIsJlsP2", kNsRuvWebService, "RetornoOfArrayOfEDINotfisYCIsJlsP", fRetornoOfArrayOfEDINotfisYCIsJlsP2, std::size(fRetornoOfArrayOfEDINotfisYCIsJlsP2)},
    {"RetornoOfArrayOfEDINotfisYCIsJlsP", kNsRuvWebService, "RetornoOfArrayOfEDINotfisYCIsJlsP", nullptr, 0, "RetornoOfArrayOfEDINotfisYCIsJlsP2"},
    {"RetornoOfArrayOfProtocolosVQbIXuKl2", kNsRuvWebService, "RetornoOfArrayOfProtocolosVQbIXuKl", fRetornoOfArrayOfProtocolosVQbIXuKl2, std::size(fRetornoOfArrayOfProtocolosVQbIXuKl2)},
    {"RetornoOfArrayOfProtocolosVQbIXuKl", kNsRuvWebService, "RetornoOfArrayOfProtocolosVQbIXuKl", nullptr, 0, "RetornoOfArrayOfProtocolosVQbIXuKl2"},
    {"RetornoOfArrayOfRateioFreteProdutoknUzgH842", kNsRuvWebService, "RetornoOfArrayOfRateioFreteProdutoknUzgH84", fRetornoOfArrayOfRateioFreteProdutoknUzgH842, std::size(fRetornoOfArrayOfRateioFreteProdutoknUzgH842)},
    {"RetornoOfArrayOfRateioFreteProdutoknUzgH84", kNsRuvWebService, "RetornoOfArrayOfRateioFreteProdutoknUzgH84", nullptr, 0, "RetornoOfArrayOfRateioFreteProdutoknUzgH842"},
    {"RetornoOfArrayOfstringuHEDJ7Dj2", kNsRuvWebService, "RetornoOfArrayOfstringuHEDJ7Dj", fRetornoOfArrayOfstringuHEDJ7Dj2, std::size(fRetornoOfArrayOfstringuHEDJ7Dj2)},
    {"RetornoOfArrayOfstringuHEDJ7Dj", kNsRuvWebService, "RetornoOfArrayOfstringuHEDJ7Dj", nullptr, 0, "RetornoOfArrayOfstringuHEDJ7Dj2"},
    {"RetornoOfboolean2", kNsRuvWebService, "RetornoOfboolean", fRetornoOfboolean2, std::size(fRetornoOfboolean2)},
    {"RetornoOfboolean", kNsRuvWebService, "RetornoOfboolean", nullptr, 0, "RetornoOfboolean2"},
    {"RetornoOfCargaCancelamentoVQbIXuKl2", kNsRuvWebService, "RetornoOfCargaCancelamentoVQbIXuKl", fRetornoOfCargaCancelamentoVQbIXuKl2, std::size(fRetornoOfCargaCancelamentoVQbIXuKl2)},
    {"RetornoOfCargaCancelamentoVQbIXuKl", kNsRuvWebService, "RetornoOfCargaCancelamentoVQbIXuKl", nullptr, 0, "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"RetornoOfCargapqvO6z3K2", kNsRuvWebService, "RetornoOfCargapqvO6z3K", fRetornoOfCargapqvO6z3K2, std::size(fRetornoOfCargapqvO6z3K2)},
    {"RetornoOfCargapqvO6z3K", kNsRuvWebService, "RetornoOfCargapqvO6z3K", nullptr, 0, "RetornoOfCargapqvO6z3K2"},
    {"RetornoOfCargaVQbIXuKl2", kNsRuvWebService, "RetornoOfCargaVQbIXuKl", fRetornoOfCargaVQbIXuKl2, std::size(fRetornoOfCargaVQbIXuKl2)},
    {"RetornoOfCargaVQbIXuKl", kNsRuvWebService, "RetornoOfCargaVQbIXuKl", nullptr, 0, "RetornoOfCargaVQbIXuKl2"},
    {"RetornoOfCarregamentoPreCargaYCIsJlsP2", kNsRuvWebService, "RetornoOfCarregamentoPreCargaYCIsJlsP", fRetornoOfCarregamentoPreCargaYCIsJlsP2, std::size(fRetornoOfCarregamentoPreCargaYCIsJlsP2)},
    {"RetornoOfCarregamentoPreCargaYCIsJlsP", kNsRuvWebService, "RetornoOfCarregamentoPreCargaYCIsJlsP", nullptr, 0, "RetornoOfCarregamentoPreCargaYCIsJlsP2"},
    {"RetornoOfint2", kNsRuvWebService, "RetornoOfint", fRetornoOfint2, std::size(fRetornoOfint2)},
    {"RetornoOfint", kNsRuvWebService, "RetornoOfint", nullptr, 0, "RetornoOfint2"},
    {"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", fRetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2, std::size(fRetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2)},
    {"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"RetornoOfPaginacaoOfint51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfint51p1vPsU", fRetornoOfPaginacaoOfint51p1vPsU2, std::size(fRetornoOfPaginacaoOfint51p1vPsU2)},
    {"RetornoOfPaginacaoOfint51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfint51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", fRetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2, std::size(fRetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2)},
    {"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2"},
    {"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", fRetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2, std::size(fRetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2)},
    {"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2"},
    {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", fRetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2, std::size(fRetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2)},
    {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", fRetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2, std::size(fRetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2)},
    {"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2"},
    {"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", fRetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2, std::size(fRetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2)},
    {"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2"},
    {"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", fRetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2, std::size(fRetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2)},
    {"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2"},
    {"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2", kNsRuvWebService, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", fRetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2, std::size(fRetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2)},
    {"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", kNsRuvWebService, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", nullptr, 0, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2"},
    {"RetornoOfProtocolosVQbIXuKl2", kNsRuvWebService, "RetornoOfProtocolosVQbIXuKl", fRetornoOfProtocolosVQbIXuKl2, std::size(fRetornoOfProtocolosVQbIXuKl2)},
    {"RetornoOfProtocolosVQbIXuKl", kNsRuvWebService, "RetornoOfProtocolosVQbIXuKl", nullptr, 0, "RetornoOfProtocolosVQbIXuKl2"},
    {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", kNsRuvWebService, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", fRetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, std::size(fRetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2)},
    {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", kNsRuvWebService, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", nullptr, 0, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"RetornoOfstring2", kNsRuvWebService, "RetornoOfstring", fRetornoOfstring2, std::size(fRetornoOfstring2)},
    {"RetornoOfstring", kNsRuvWebService, "RetornoOfstring", nullptr, 0, "RetornoOfstring2"},
    {"PaginacaoOfCarregamentoYCIsJlsP2", kNsRuvWebService, "PaginacaoOfCarregamentoYCIsJlsP", fPaginacaoOfCarregamentoYCIsJlsP2, std::size(fPaginacaoOfCarregamentoYCIsJlsP2)},
    {"PaginacaoOfCarregamentoYCIsJlsP", kNsRuvWebService, "PaginacaoOfCarregamentoYCIsJlsP", nullptr, 0, "PaginacaoOfCarregamentoYCIsJlsP2"},
    {"PaginacaoOfint2", kNsRuvWebService, "PaginacaoOfint", fPaginacaoOfint2, std::size(fPaginacaoOfint2)},
    {"PaginacaoOfint", kNsRuvWebService, "PaginacaoOfint", nullptr, 0, "PaginacaoOfint2"},
    {"PaginacaoOfModeloVeicularYCIsJlsP2", kNsRuvWebService, "PaginacaoOfModeloVeicularYCIsJlsP", fPaginacaoOfModeloVeicularYCIsJlsP2, std::size(fPaginacaoOfModeloVeicularYCIsJlsP2)},
    {"PaginacaoOfModeloVeicularYCIsJlsP", kNsRuvWebService, "PaginacaoOfModeloVeicularYCIsJlsP", nullptr, 0, "PaginacaoOfModeloVeicularYCIsJlsP2"},
    {"PaginacaoOfProtocolosoGuvdyq52", kNsRuvWebService, "PaginacaoOfProtocolosoGuvdyq5", fPaginacaoOfProtocolosoGuvdyq52, std::size(fPaginacaoOfProtocolosoGuvdyq52)},
    {"PaginacaoOfProtocolosoGuvdyq5", kNsRuvWebService, "PaginacaoOfProtocolosoGuvdyq5", nullptr, 0, "PaginacaoOfProtocolosoGuvdyq52"},
    {"PaginacaoOfProtocolosVQbIXuKl2", kNsRuvWebService, "PaginacaoOfProtocolosVQbIXuKl", fPaginacaoOfProtocolosVQbIXuKl2, std::size(fPaginacaoOfProtocolosVQbIXuKl2)},
    {"PaginacaoOfProtocolosVQbIXuKl", kNsRuvWebService, "PaginacaoOfProtocolosVQbIXuKl", nullptr, 0, "PaginacaoOfProtocolosVQbIXuKl2"},
    {"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2", kNsRuvWebService, "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", fPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2, std::size(fPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2)},
    {"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", kNsRuvWebService, "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", nullptr, 0, "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2"},
    {"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2", kNsRuvWebService, "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", fPaginacaoOfTipoCargaEmbarcadorYCIsJlsP2, std::size(fPaginacaoOfTipoCargaEmbarcadorYCIsJlsP2)},
    {"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", kNsRuvWebService, "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", nullptr, 0, "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2"},
    {"PaginacaoOfTipoOperacaoYCIsJlsP2", kNsRuvWebService, "PaginacaoOfTipoOperacaoYCIsJlsP", fPaginacaoOfTipoOperacaoYCIsJlsP2, std::size(fPaginacaoOfTipoOperacaoYCIsJlsP2)},
    {"PaginacaoOfTipoOperacaoYCIsJlsP", kNsRuvWebService, "PaginacaoOfTipoOperacaoYCIsJlsP", nullptr, 0, "PaginacaoOfTipoOperacaoYCIsJlsP2"},
    {"PaginacaoOfValePedagioVQbIXuKl2", kNsRuvWebService, "PaginacaoOfValePedagioVQbIXuKl", fPaginacaoOfValePedagioVQbIXuKl2, std::size(fPaginacaoOfValePedagioVQbIXuKl2)},
    {"PaginacaoOfValePedagioVQbIXuKl", kNsRuvWebService, "PaginacaoOfValePedagioVQbIXuKl", nullptr, 0, "PaginacaoOfValePedagioVQbIXuKl2"},
};
// Gives the tag of one entry for each array field, looked up by contract key and field name. The
// ten list envelopes use Objeto and the nine pages use Itens. The key is the type's, with its
// final 2, but the tag is the wire name without it: ArrayOfProtocolos2 still has entries called
// Protocolos. Each new K::Array row above needs a matching row here.
const soap::ItemNameDef itemNames[] = {
    {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2", "Objeto", "CargaAgrupadaAguardandoIntegracao"},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2", "Objeto", "CargaCancelamento"},
    {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl2", "Objeto", "CargaIntegracao"},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl2", "Objeto", "CargaSituacao"},
    {"RetornoOfArrayOfCargaVQbIXuKl2", "Objeto", "Carga"},
    {"RetornoOfArrayOfDocumentacaooGuvdyq52", "Objeto", "Documentacao"},
    {"RetornoOfArrayOfEDINotfisYCIsJlsP2", "Objeto", "EDINotfis"},
    {"RetornoOfArrayOfProtocolosVQbIXuKl2", "Objeto", "Protocolos"},
    {"RetornoOfArrayOfRateioFreteProdutoknUzgH842", "Objeto", "RateioFreteProduto"},
    {"RetornoOfArrayOfstringuHEDJ7Dj2", "Objeto", "string"},
    {"PaginacaoOfCarregamentoYCIsJlsP2", "Itens", "Carregamento"},
    {"PaginacaoOfint2", "Itens", "int"},
    {"PaginacaoOfModeloVeicularYCIsJlsP2", "Itens", "ModeloVeicular"},
    {"PaginacaoOfProtocolosoGuvdyq52", "Itens", "Protocolos"},
    {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
    {"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2", "Itens", "RetornoAlteracaoPedido"},
    {"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2", "Itens", "TipoCargaEmbarcador"},
    {"PaginacaoOfTipoOperacaoYCIsJlsP2", "Itens", "TipoOperacao"},
    {"PaginacaoOfValePedagioVQbIXuKl2", "Itens", "ValePedagio"},
};
}  // namespace

// Stores pointers and counts, not copies; the arrays have static storage, so the pointers stay
// valid for the whole run. A const object at namespace scope is private to its source file unless
// an extern declaration comes first, so other sources can reach this name only if the included
// header declares it that way.
const ContractTable kEnvelopes = {records, std::size(records), itemNames, std::size(itemNames)};

}  // namespace cargas
