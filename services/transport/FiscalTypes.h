#pragma once
// Types that the fiscal-document interfaces of the transport-management
// service (invoice, transport document, manifest) share among themselves and
// the registration of each interface's types.
#include "TypeRegistry.h"

namespace cargas {

// The toll voucher of the manifests (data-contract namespace Dominio.ObjetosDeValor.MDFe,
// not the cargo one): its contract, then its element contract.
extern const soap::RecordDef kValePedagioMDFe[2];
extern const soap::EnumDef kTipoCompraValePedagio;
extern const soap::EnumDef kTipoDocumentoRetorno;
// The byte sequence of an upload, carried as base64 of the exact bytes.
extern const soap::SimpleDef kStreamBody;

// Every type each interface's operations reach, its own and the shared ones.
void RegisterInvoiceTypes(soap::TypeRegistry& types) noexcept;
void RegisterTransportDocumentTypes(soap::TypeRegistry& types) noexcept;
void RegisterManifestTypes(soap::TypeRegistry& types) noexcept;

}  // namespace cargas
