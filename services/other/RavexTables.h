#pragma once
// Constant tables of the routing and delivery-monitoring service (internal
// to this folder): its contracts, arrays and the order they register in.
#include "WSIntegracaoRavex.h"

#include "SoapTypes.h"

#include <iterator>

// Registered names carry the unit's name: other services use the same class names.
#define RX(name) "WSIntegracaoRavex." name

namespace ravex {

using K = soap::Kind;
// occurrence: optional, nillable, required; the schema of a dataset by reference
inline constexpr std::uint8_t O = soap::Optional, N = soap::Nillable, R = 0, Ref = soap::Reference;

#define RAVEX_RECORD(name, fields) {RX(name), kNsService, name, fields, std::size(fields)}

// The contracts, in the files that declare them.
extern const soap::RecordDef rsgrRetornaReservasClienteResult2, rReturnDataset, rReturnDataset2, rsgrRetornaReservasCliente,
    rsgrRetornaReservasClienteResult, rsgrAdicionarProgramacaoResult, rRetorno2, rRetorno, rTable1,
    rsgrCancelaProgramacaoResult2, rsgrCancelaProgramacaoResult, rsgrEditarProgramacaoResult, rAnomalia, rIndicadores,
    rStatusVeiculo2, rStatusVeiculo, rItemAnomalia, rNotaEntregue, rRetornoDevolucao, rItemDevolucao;
extern const soap::RecordDef rprogramacao, rDestinatarioProgramacao, rViagem, rCoordenadaRoteiro, rRoteiroViagem,
    rViagemPlanejada, rEntregaPlanejada, rPessoa, rMotorista, rItem, rEntrega, rNotaFiscal, rCliente, rTransportadora,
    rProduto;

}  // namespace ravex
