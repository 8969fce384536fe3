// Places and reference records of the transport-management service's data model:
// each contract with its elements in schema order, then its element contract.
#include "CargoTables.h"

namespace cargas {

namespace {
// Telefone2 is a real element name, a second phone beside Telefone; its digit is not the key
// suffix seen in Localidade2. Latitude and Longitude are Strings, so no number formatting is
// applied by kind and the decimal separator is up to the caller. Cidade holds a whole Localidade2
// record and not just a city name.
const soap::FieldDef fEndereco2[] = {
    {"Bairro", K::String, ON},
    {"CEP", K::String, ON},
    {"CEPSemFormato", K::String, ON},
    {"Cidade", K::Record, ON, "Localidade2"},
    {"CodigoIntegracao", K::String, ON},
    {"CodigoTelefonicoPais", K::String, ON},
    {"Complemento", K::String, ON},
    {"DDDTelefone", K::String, ON},
    {"DadosComplementares", K::Record, ON, "EnderecoDadosComplementares2"},
    {"EnderecoConcatenado", K::String, ON},
    {"InscricaoEstadual", K::String, ON},
    {"Latitude", K::String, ON},
    {"Logradouro", K::String, ON},
    {"Longitude", K::String, ON},
    {"Numero", K::String, ON},
    {"Telefone", K::String, ON},
    {"Telefone2", K::String, ON},
    {"UF", K::String, ON},
};
const soap::FieldDef fEnderecoDadosComplementares2[] = {
    {"Bairro", K::String, ON},
    {"Complemento", K::String, ON},
    {"Endereco", K::String, ON},
    {"NumeroLote", K::String, ON},
};
// IBGELocalidadePolo is an Int, so leading zeros cannot be kept, while the integration codes are
// Strings and keep them: 007 stays 007 there but becomes 7 here.
const soap::FieldDef fRegiao2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"CodigoIntegracaoLocalidadePolo", K::String, ON},
    {"Descricao", K::String, ON},
    {"IBGELocalidadePolo", K::Int, O},
};
const soap::FieldDef fPais2[] = {
    {"CodigoPais", K::Int, O},
    {"NomePais", K::String, ON},
    {"SiglaPais", K::String, ON},
};
// Codigo is an Int and CodigoIntegracao a String, so the two codes are not interchangeable. Pais
// and Regiao refer to records of this same table, which makes a city bring its country and region
// with it.
const soap::FieldDef fLocalidade2[] = {
    {"Atualizar", K::Boolean, O},
    {"Codigo", K::Int, O},
    {"CodigoDocumento", K::String, ON},
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"IBGE", K::Int, O},
    {"Pais", K::Record, ON, "Pais2"},
    {"Regiao", K::Record, ON, "Regiao2"},
    {"SiglaUF", K::String, ON},
};
// FronteiraOutroLado refers back to Fronteira2 itself. This works because types are named by key
// and not nested, but code that expands the tables must follow the data at hand: expanding the
// type alone would never end. Two crossings that name each other in full would loop in the same
// way.
const soap::FieldDef fFronteira2[] = {
    {"CodigoFronteiraEmbarcador", K::String, ON},
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"FronteiraOutroLado", K::Record, ON, "Fronteira2"},
    {"Localidade", K::Record, ON, "Localidade2"},
};
// CodigoCliente is a Double although it is a code. Whole numbers stay exact in a double up to
// 9007199254740992, so 14 digits fit, but printing with a default of six significant digits would
// lose the rest.
const soap::FieldDef fSubareaCliente2[] = {
    {"Area", K::String, ON},
    {"Codigo", K::Int, O},
    {"CodigoCliente", K::Double, O},
    {"Descricao", K::String, ON},
    {"TipoSubarea", K::Enum, O, "TipoTipoSubareaCliente"},
};
const soap::FieldDef fEnderecoProduto2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
    {"Filial", K::Record, ON, "Filial4"},
    {"NivelPrioridade", K::Int, O},
};
const soap::FieldDef fMesoRegiao2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
// The key field here is Codigo, an Int, where the neighbouring reference contracts use a
// CodigoIntegracao String.
const soap::FieldDef fTipoPercurso2[] = {
    {"Codigo", K::Int, O},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fTipoDT2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fUnidadeNegocio2[] = {
    {"CodigoIntegracao", K::String, ON},
    {"Descricao", K::String, ON},
};
const soap::FieldDef fInformacoesAdicionais2[] = {
    {"GlobalStatus", K::String, ON},
};

// The namespace changes from group to group and must be checked row by row. Localidade2 sits in
// kNsObjetosDeValor, not in kNsObjetosDeValorEmbarcadorLocalidade as its name suggests and as the
// address contracts around it do. Member elements take the namespace of the contract that declares
// them, so Cidade is qualified by the namespace of Endereco, while the IBGE inside it is qualified
// by that of Localidade.
const soap::RecordDef records[] = {
    {"Endereco2", kNsObjetosDeValorEmbarcadorLocalidade, "Endereco", fEndereco2, std::size(fEndereco2)},
    {"Endereco", kNsObjetosDeValorEmbarcadorLocalidade, "Endereco", nullptr, 0, "Endereco2"},
    {"EnderecoDadosComplementares2", kNsObjetosDeValorEmbarcadorLocalidade, "EnderecoDadosComplementares", fEnderecoDadosComplementares2, std::size(fEnderecoDadosComplementares2)},
    {"EnderecoDadosComplementares", kNsObjetosDeValorEmbarcadorLocalidade, "EnderecoDadosComplementares", nullptr, 0, "EnderecoDadosComplementares2"},
    {"Regiao2", kNsObjetosDeValorEmbarcadorLocalidade, "Regiao", fRegiao2, std::size(fRegiao2)},
    {"Regiao", kNsObjetosDeValorEmbarcadorLocalidade, "Regiao", nullptr, 0, "Regiao2"},
    {"Pais2", kNsObjetosDeValorEmbarcadorLocalidade, "Pais", fPais2, std::size(fPais2)},
    {"Pais", kNsObjetosDeValorEmbarcadorLocalidade, "Pais", nullptr, 0, "Pais2"},
    {"Localidade2", kNsObjetosDeValor, "Localidade", fLocalidade2, std::size(fLocalidade2)},
    {"Localidade", kNsObjetosDeValor, "Localidade", nullptr, 0, "Localidade2"},
    {"Fronteira2", kNsObjetosDeValorEmbarcadorLogistica, "Fronteira", fFronteira2, std::size(fFronteira2)},
    {"Fronteira", kNsObjetosDeValorEmbarcadorLogistica, "Fronteira", nullptr, 0, "Fronteira2"},
    {"SubareaCliente2", kNsObjetosDeValorEmbarcadorLogistica, "SubareaCliente", fSubareaCliente2, std::size(fSubareaCliente2)},
    {"SubareaCliente", kNsObjetosDeValorEmbarcadorLogistica, "SubareaCliente", nullptr, 0, "SubareaCliente2"},
    {"EnderecoProduto2", kNsObjetosDeValorEmbarcadorProdutos, "EnderecoProduto", fEnderecoProduto2, std::size(fEnderecoProduto2)},
    {"EnderecoProduto", kNsObjetosDeValorEmbarcadorProdutos, "EnderecoProduto", nullptr, 0, "EnderecoProduto2"},
    {"MesoRegiao2", kNsObjetosDeValorWebService, "MesoRegiao", fMesoRegiao2, std::size(fMesoRegiao2)},
    {"MesoRegiao", kNsObjetosDeValorWebService, "MesoRegiao", nullptr, 0, "MesoRegiao2"},
    {"TipoPercurso2", kNsObjetosDeValorWebService, "TipoPercurso", fTipoPercurso2, std::size(fTipoPercurso2)},
    {"TipoPercurso", kNsObjetosDeValorWebService, "TipoPercurso", nullptr, 0, "TipoPercurso2"},
    {"TipoDT2", kNsObjetosDeValorWebService, "TipoDT", fTipoDT2, std::size(fTipoDT2)},
    {"TipoDT", kNsObjetosDeValorWebService, "TipoDT", nullptr, 0, "TipoDT2"},
    {"UnidadeNegocio2", kNsObjetosDeValorWebService, "UnidadeNegocio", fUnidadeNegocio2, std::size(fUnidadeNegocio2)},
    {"UnidadeNegocio", kNsObjetosDeValorWebService, "UnidadeNegocio", nullptr, 0, "UnidadeNegocio2"},
    {"InformacoesAdicionais2", kNsObjetosDeValorWebService, "InformacoesAdicionais", fInformacoesAdicionais2, std::size(fInformacoesAdicionais2)},
    {"InformacoesAdicionais", kNsObjetosDeValorWebService, "InformacoesAdicionais", nullptr, 0, "InformacoesAdicionais2"},
};
}  // namespace

// No contract above has an Array field, so there are no item names and the pair is nullptr and 0.
// The zero count must go with the null pointer. If a list field is added, an itemNames array has
// to be added and passed here, as the other tables do.
const ContractTable kPlaces = {records, std::size(records), nullptr, 0};

}  // namespace cargas
