// Types shared by the invoice, transport-document and manifest interfaces.
#include "CargoTables.h"
#include "FiscalTypes.h"

namespace cargas {

namespace {
// QuantidadeEixos and ValorValePedagio may be missing but not nil; the other elements may be
// either.
const soap::FieldDef fValePedagio4[] = {
    {"CNPJFornecedor", K::String, ON},
    {"CNPJResponsavel", K::String, ON},
    {"CodigoAgendamentoPorto", K::String, ON},
    {"NumeroComprovante", K::String, ON},
    {"QuantidadeEixos", K::Int, O},
    {"TipoCompra", K::Enum, ON, "TipoCompraValePedagio"},
    {"ValorValePedagio", K::Decimal, O},
};
const char* const mTipoCompraValePedagio[] = {"Nenhum", "Cartao", "Tag", "Cupom"};
const char* const mTipoDocumentoRetorno[] = {"Nenhum", "PDF", "XML", "Todos"};
}  // namespace

// Numbered 4 and 3 because ValePedagio2 and ValePedagio already name the cargo voucher in
// CargoUpdates.cpp. The XML name is the same for both, so the namespace tells them apart on the
// wire. The contract stays at index 0, ahead of the element contract that names it as base.
const soap::RecordDef kValePedagioMDFe[2] = {
    {"ValePedagio4", kNsObjetosDeValorMDFe, "ValePedagio", fValePedagio4, std::size(fValePedagio4)},
    {"ValePedagio3", kNsObjetosDeValorMDFe, "ValePedagio", nullptr, 0, "ValePedagio4"},
};
const soap::EnumDef kTipoCompraValePedagio = {"TipoCompraValePedagio", kNsDominioEnumeradores, "TipoCompraValePedagio", mTipoCompraValePedagio, std::size(mTipoCompraValePedagio)};
const soap::EnumDef kTipoDocumentoRetorno = {"TipoDocumentoRetorno", kNsObjetosDeValorEmbarcadorEnumeradores, "TipoDocumentoRetorno", mTipoDocumentoRetorno, std::size(mTipoDocumentoRetorno)};
// Upload() refers to this type by the text StreamBody, so both must change together.
const soap::SimpleDef kStreamBody = {"StreamBody", kNsMessage, "StreamBody", K::Base64};

}  // namespace cargas
