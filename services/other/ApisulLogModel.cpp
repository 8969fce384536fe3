// The SMP model of the risk-management service (monitored trips with their
// route points, cargo, documents, drivers, vehicles and trackers) and the
// pre-SMP model, element by element in schema order.
#include "ApisulLogTables.h"

namespace apisul {

namespace {
constexpr char kBase[] = "BaseModeloIntegracao2";

const soap::FieldDef fSMPModeloIntegracao[] = {
    {"AnoSMP", K::Short, O},
    {"CNPJEmbarcador", K::String, ON},
    {"CNPJTransportadora", K::String, ON},
    {"DataInicioViagem", K::DateTime, O},
    {"DocumentoControle", K::String, ON},
    {"IdEmitenteEmbarcador", K::Int, O},
    {"IdEmitenteTransportadora", K::Int, O},
    {"IdRota", K::Int, ON},
    {"IdSMP", K::Long, O},
    {"IdTipoOperacao", K::Short, O},
    {"Manifesto", K::String, ON},
    {"Motoristas", K::Array, ON, "ArrayOfMotoristaModeloIntegracao"},
    {"NomeRota", K::String, ON},
    {"NomeSolicitante", K::String, ON},
    {"NumeroSMP", K::Int, O},
    {"Observacao", K::String, ON},
    {"Pontos", K::Array, ON, "ArrayOfSMPPontoModeloIntegracao"},
    {"Rastreadores", K::Array, ON, "ArrayOfRastreadorModeloIntegracao"},
    {"Status", K::String, ON},
    {"Veiculos", K::Array, ON, "ArrayOfVeiculoModeloIntegracao"},
};

const soap::FieldDef fSMPPontoModeloIntegracao[] = {
    {"Apelido", K::String, ON},
    {"ApelidoRota", K::String, ON},
    {"CEP", K::String, ON},
    {"CNPJ", K::String, ON},
    {"Cargas", K::Array, ON, "ArrayOfSMPPontoCargaModeloIntegracao"},
    {"Cidade", K::String, ON},
    {"CodigoIBGECidade", K::Int, ON},
    {"Coordenadas", K::Array, ON, "ArrayOfCoordenada"},
    {"Documentos", K::Array, ON, "ArrayOfSMPPontoDocumentoSMPModeloIntegracao"},
    {"Endereco", K::String, ON},
    {"Estado", K::String, ON},
    {"IdPontoGeografico", K::Int, ON},
    {"IdSMPPonto", K::Long, O},
    {"IdTipoPontoSMP", K::UnsignedByte, O},
    {"Identificador", K::String, ON},
    {"JanelaFinal", K::DateTime, ON},
    {"JanelaInicial", K::DateTime, ON},
    {"NomeRota", K::String, ON},
    {"Pais", K::String, ON},
    {"PrevisaoChegada", K::DateTime, ON},
    {"Raio", K::Int, ON},
    {"Telefone", K::String, ON},
    {"TempoPermanencia", K::Int, ON},
};

const soap::FieldDef fSMPPontoReprogramacaoModeloIntegracao[] = {
    {"StatusPonto", K::Int, O},
};

const soap::FieldDef fSMPPontoCargaModeloIntegracao[] = {
    {"CNPJRemetente", K::String, ON},
    {"IdEmitente", K::Int, O},
    {"IdProjeto", K::Int, O},
    {"IdSMPPonto", K::Long, O},
    {"IdTipoCarga", K::Int, O},
    {"Projeto", K::String, ON},
    {"TipoCarga", K::String, ON},
    {"ValorCarga", K::Decimal, O},
};

const soap::FieldDef fSMPPontoDocumentoSMPModeloIntegracao[] = {
    {"Documento", K::String, ON},
    {"IdTipoDocumentoSMP", K::UnsignedByte, O},
    {"ListDocumentoSMP", K::Array, ON, "ArrayOfSMPPontoDocumentoSMPModeloIntegracao"},
    {"Valor", K::Decimal, O},
};

const soap::FieldDef fCoordenada[] = {
    {"Latitude", K::Double, O},
    {"Longitude", K::Double, O},
};

const soap::FieldDef fMotoristaModeloIntegracao[] = {
    {"Ativo", K::Boolean, O},
    {"DataInclusao", K::DateTime, ON},
    {"IdMotorista", K::Int, O},
    {"IdPais", K::Int, ON},
    {"IdTipoDocumento", K::Short, O},
    {"IdTipoMotorista", K::Short, O},
    {"Nome", K::String, ON},
    {"NumeroDocumento", K::String, ON},
    {"Sobrenome", K::String, ON},
};

const soap::FieldDef fVeiculoModeloIntegracao[] = {
    {"ANTT", K::String, ON},
    {"Altura", K::Int, ON},
    {"AnoFabricacao", K::Short, ON},
    {"AnoModelo", K::Short, ON},
    {"Autonomo", K::Boolean, O},
    {"Capacidade", K::Int, ON},
    {"Chassi", K::String, ON},
    {"Emblemado", K::Boolean, O},
    {"EmitenteCNPJ", K::String, ON},
    {"Frota", K::String, ON},
    {"IdCor", K::Short, ON},
    {"IdPerfil", K::Short, ON},
    {"IdTipoClassificacao", K::Short, O},
    {"IdTipoCombustivel", K::Short, ON},
    {"IdTipoFaturamento", K::UnsignedByte, ON},
    {"IdVeiculo", K::Int, O},
    {"Largura", K::Int, ON},
    {"Marca", K::String, ON},
    {"Modelo", K::String, ON},
    {"Observacao", K::String, ON},
    {"Placa", K::String, ON},
    {"Profundidade", K::Int, ON},
    {"Rastreadores", K::Array, ON, "ArrayOfRastreadorModeloIntegracao"},
    {"Renavam", K::String, ON},
    {"TipoVeiculo", K::String, ON},
    {"VelocidadeMedia", K::Short, ON},
};

const soap::FieldDef fRastreadorModeloIntegracao[] = {
    {"EmitenteCNPJ", K::String, ON},
    {"EquipamentoMovel", K::Boolean, O},
    {"IdFabricante", K::Int, O},
    {"IdRastreador", K::Int, O},
    {"IdTipoComunicacao", K::UnsignedByte, O},
    {"Numero", K::String, ON},
};

const soap::FieldDef fReprogramaSMPModeloIntegracao[] = {
    {"AnoSMP", K::Short, O},
    {"NomeRota", K::String, ON},
    {"NumeroSMP", K::Int, O},
    {"Pontos", K::Array, ON, "ArrayOfSMPPontoReprogramacaoModeloIntegracao"},
};

const soap::FieldDef fPreSMPCarregamentoModeloIntegracao[] = {
    {"AnoSMP", K::Short, O},
    {"CNPJEmbarcador", K::String, ON},
    {"CNPJTransportadora", K::String, ON},
    {"DataInicioCarregamento", K::DateTime, O},
    {"DocumentoControle", K::String, ON},
    {"IdTipoOperacao", K::Short, O},
    {"NumeroSMP", K::Int, O},
    {"Pontos", K::Array, ON, "ArrayOfSMPPontoModeloIntegracao"},
    {"Veiculos", K::Array, ON, "ArrayOfVeiculoModeloIntegracao"},
};

const soap::FieldDef fSMPResumidaModeloIntegracao[] = {
    {"CNPJTransportadora", K::String, ON},
    {"DataInicioViagem", K::DateTime, O},
    {"DocumentoControle", K::String, ON},
    {"Frota", K::String, ON},
    {"NumeroSMP", K::Int, O},
    {"Placa", K::String, ON},
    {"Status", K::String, ON},
};

const soap::FieldDef fTipoCargaModeloIntegracao[] = {
    {"IdTipoCarga", K::Int, O},
    {"TipoCarga", K::String, ON},
};

const soap::FieldDef fSMPPlanoViagemModeloIntegracao[] = {
    {"AnoSMP", K::Short, O},
    {"DescricaoRota", K::String, ON},
    {"DocumentoControle", K::String, ON},
    {"Embarcador", K::String, ON},
    {"LocalizacaoDestino", K::String, ON},
    {"LocalizacaoOrigem", K::String, ON},
    {"Motoristas", K::Array, ON, "ArrayOfMotoristaModeloIntegracao"},
    {"NumeroSMP", K::Int, O},
    {"ObservacaoSMP", K::String, ON},
    {"OrientacoesGerais", K::String, ON},
    {"Pontos", K::Array, ON, "ArrayOfSMPPontoModeloIntegracao"},
    {"PontosInteresse", K::Array, ON, "ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao"},
    {"PrevisaoChegada", K::DateTime, O},
    {"PrevisaoInicio", K::DateTime, O},
    {"TipoOperacao", K::String, ON},
    {"Transportador", K::String, ON},
    {"Veiculos", K::Array, ON, "ArrayOfVeiculoModeloIntegracao"},
};

const soap::FieldDef fSMPPlanoViagemPontoInteresseModeloIntegracao[] = {
    {"Cidade", K::String, ON},
    {"Endereco", K::String, ON},
    {"Identificador", K::String, ON},
    {"Tipo", K::String, ON},
    {"UF", K::String, ON},
};

// ---- pre-SMP ----

const soap::FieldDef fPreSMPModeloIntegracao[] = {
    {"CNPJEmbarcador", K::String, ON},
    {"CNPJTransportadora", K::String, ON},
    {"DataInicioViagem", K::DateTime, O},
    {"DocumentoControle", K::String, ON},
    {"IdTipoOperacao", K::Short, O},
    {"Motoristas", K::Array, ON, "ArrayOfPreSMPMotoristaModeloIntegracao"},
    {"NomeRota", K::String, ON},
    {"Observacao", K::String, ON},
    {"Pontos", K::Array, ON, "ArrayOfPreSMPPontoModeloIntegracao"},
    {"Rastreadores", K::Array, ON, "ArrayOfPreSMPRastreadorModeloIntegracao"},
    {"Veiculos", K::Array, ON, "ArrayOfPreSMPVeiculoModeloIntegracao"},
};

const soap::FieldDef fPreSMPPontoModeloIntegracao[] = {
    {"Apelido", K::String, ON},
    {"ApelidoRota", K::String, ON},
    {"CEP", K::String, ON},
    {"CNPJ", K::String, ON},
    {"Cargas", K::Array, ON, "ArrayOfPreSMPPontoCargaModeloIntegracao"},
    {"Cidade", K::String, ON},
    {"CodigoIBGECidade", K::Int, ON},
    {"Coordenadas", K::Array, ON, "ArrayOfCoordenada"},
    {"Endereco", K::String, ON},
    {"Estado", K::String, ON},
    {"IdTipoPontoSMP", K::UnsignedByte, O},
    {"Identificador", K::String, ON},
    {"JanelaFinal", K::DateTime, ON},
    {"JanelaInicial", K::DateTime, ON},
    {"NomeRota", K::String, ON},
    {"Pais", K::String, ON},
    {"PrevisaoChegada", K::DateTime, ON},
    {"Raio", K::Int, ON},
    {"Telefone", K::String, ON},
    {"TempoPermanencia", K::Int, ON},
};

const soap::FieldDef fPreSMPPontoCargaModeloIntegracao[] = {
    {"CNPJRemetente", K::String, ON},
    {"Projeto", K::String, ON},
    {"TipoCarga", K::String, ON},
    {"ValorCarga", K::Decimal, O},
};

const soap::FieldDef fPreSMPMotoristaModeloIntegracao[] = {
    {"IdTipoDocumento", K::Short, O},
    {"IdTipoMotorista", K::Short, O},
    {"Nome", K::String, ON},
    {"NumeroDocumento", K::String, ON},
    {"Sobrenome", K::String, ON},
};

const soap::FieldDef fPreSMPVeiculoModeloIntegracao[] = {
    {"ANTT", K::String, ON},
    {"Altura", K::Int, ON},
    {"AnoFabricacao", K::Short, ON},
    {"AnoModelo", K::Short, ON},
    {"Autonomo", K::Boolean, ON},
    {"Capacidade", K::Int, ON},
    {"Chassi", K::String, ON},
    {"Emblemado", K::Boolean, ON},
    {"EmitenteCNPJ", K::String, ON},
    {"Frota", K::String, ON},
    {"IdCor", K::Short, ON},
    {"IdPerfil", K::Short, ON},
    {"IdTipoClassificacao", K::Short, ON},
    {"IdTipoCombustivel", K::Short, ON},
    {"IdTipoFaturamento", K::UnsignedByte, ON},
    {"Largura", K::Int, ON},
    {"Marca", K::String, ON},
    {"Modelo", K::String, ON},
    {"Observacao", K::String, ON},
    {"Placa", K::String, ON},
    {"Profundidade", K::Int, ON},
    {"Renavam", K::String, ON},
    {"TipoVeiculo", K::String, ON},
};

const soap::FieldDef fPreSMPRastreadorModeloIntegracao[] = {
    {"EmitenteCNPJ", K::String, ON},
    {"EquipamentoMovel", K::Boolean, O},
    {"IdFabricante", K::Int, O},
    {"IdTipoComunicacao", K::UnsignedByte, O},
    {"Numero", K::String, ON},
};

const soap::RecordDef kRecords[] = {
    APISUL_EMPTY_CONTRACT(BaseModeloIntegracao, kNsModelo, nullptr),
    APISUL_CONTRACT(SMPModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(SMPPontoModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(SMPPontoReprogramacaoModeloIntegracao, kNsModelo, "SMPPontoModeloIntegracao2"),
    APISUL_CONTRACT(SMPPontoCargaModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(SMPPontoDocumentoSMPModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(Coordenada, kNsModelo, nullptr),
    APISUL_CONTRACT(MotoristaModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(VeiculoModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(RastreadorModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(ReprogramaSMPModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(PreSMPCarregamentoModeloIntegracao, kNsModelo, kBase),
    APISUL_CONTRACT(SMPResumidaModeloIntegracao, kNsModelo, nullptr),
    APISUL_CONTRACT(TipoCargaModeloIntegracao, kNsModelo, nullptr),
    APISUL_CONTRACT(SMPPlanoViagemModeloIntegracao, kNsModelo, nullptr),
    APISUL_CONTRACT(SMPPlanoViagemPontoInteresseModeloIntegracao, kNsModelo, nullptr),
    APISUL_CONTRACT(PreSMPModeloIntegracao, kNsPreSMP, kBase),
    APISUL_CONTRACT(PreSMPPontoModeloIntegracao, kNsPreSMP, kBase),
    APISUL_CONTRACT(PreSMPPontoCargaModeloIntegracao, kNsPreSMP, kBase),
    APISUL_CONTRACT(PreSMPMotoristaModeloIntegracao, kNsPreSMP, kBase),
    APISUL_CONTRACT(PreSMPVeiculoModeloIntegracao, kNsPreSMP, kBase),
    APISUL_CONTRACT(PreSMPRastreadorModeloIntegracao, kNsPreSMP, kBase),
};

// An array element's items are named after the item type, per contract and element.
const soap::ItemNameDef kItemNames[] = {
    {"SMPModeloIntegracao2", "Motoristas", "MotoristaModeloIntegracao"},
    {"SMPModeloIntegracao2", "Pontos", "SMPPontoModeloIntegracao"},
    {"SMPModeloIntegracao2", "Rastreadores", "RastreadorModeloIntegracao"},
    {"SMPModeloIntegracao2", "Veiculos", "VeiculoModeloIntegracao"},
    {"SMPPontoModeloIntegracao2", "Cargas", "SMPPontoCargaModeloIntegracao"},
    {"SMPPontoModeloIntegracao2", "Coordenadas", "Coordenada"},
    {"SMPPontoModeloIntegracao2", "Documentos", "SMPPontoDocumentoSMPModeloIntegracao"},
    {"SMPPontoDocumentoSMPModeloIntegracao2", "ListDocumentoSMP", "SMPPontoDocumentoSMPModeloIntegracao"},
    {"VeiculoModeloIntegracao2", "Rastreadores", "RastreadorModeloIntegracao"},
    {"ReprogramaSMPModeloIntegracao2", "Pontos", "SMPPontoReprogramacaoModeloIntegracao"},
    {"PreSMPCarregamentoModeloIntegracao2", "Pontos", "SMPPontoModeloIntegracao"},
    {"PreSMPCarregamentoModeloIntegracao2", "Veiculos", "VeiculoModeloIntegracao"},
    {"SMPPlanoViagemModeloIntegracao2", "Motoristas", "MotoristaModeloIntegracao"},
    {"SMPPlanoViagemModeloIntegracao2", "Pontos", "SMPPontoModeloIntegracao"},
    {"SMPPlanoViagemModeloIntegracao2", "PontosInteresse", "SMPPlanoViagemPontoInteresseModeloIntegracao"},
    {"SMPPlanoViagemModeloIntegracao2", "Veiculos", "VeiculoModeloIntegracao"},
    {"PreSMPModeloIntegracao2", "Motoristas", "PreSMPMotoristaModeloIntegracao"},
    {"PreSMPModeloIntegracao2", "Pontos", "PreSMPPontoModeloIntegracao"},
    {"PreSMPModeloIntegracao2", "Rastreadores", "PreSMPRastreadorModeloIntegracao"},
    {"PreSMPModeloIntegracao2", "Veiculos", "PreSMPVeiculoModeloIntegracao"},
    {"PreSMPPontoModeloIntegracao2", "Cargas", "PreSMPPontoCargaModeloIntegracao"},
    {"PreSMPPontoModeloIntegracao2", "Coordenadas", "Coordenada"},
};
}  // namespace

const ContractGroup kModel = {kRecords, std::size(kRecords), kItemNames, std::size(kItemNames)};

}  // namespace apisul
