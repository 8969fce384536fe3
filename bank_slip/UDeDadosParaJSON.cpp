#include "UDeDadosParaJSON.h"

TListaMapeamento* ListaCamposTitulo = nullptr;
TListaMapeamento* ListaTipoImpressao = nullptr;
TListaMapeamento* ListaCamposCedente = nullptr;
TListaMapeamento* ListaCamposConta = nullptr;
TListaMapeamento* ListaCamposConvenio = nullptr;

void TListaMapeamento::Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> entrada)
{
    itens_.push_back({chave, std::move(entrada)});
}

int TListaMapeamento::IndexOf(const QString& chave) const
{
    for (int i = 0; i < Count(); ++i)
        if (itens_[i].chave == chave) return i;
    return -1;
}

namespace {
struct Coluna {
    const char* dataSet;
    const char* api;
    TJSONTipoCampo tipo;
};

// The key is the data-set column.
TListaMapeamento* PorColuna(std::initializer_list<Coluna> colunas)
{
    auto* lista = new TListaMapeamento;
    for (const Coluna& c : colunas)
        lista->Add(QString::fromLatin1(c.dataSet),
                   std::make_unique<TDeDadosParaJSON>(QString::fromLatin1(c.dataSet), QString::fromLatin1(c.api), c.tipo));
    return lista;
}

// The key is the JSON field; the entry holds only its type.
TListaMapeamento* PorCampo(std::initializer_list<std::pair<const char*, TJSONTipoCampo>> campos)
{
    auto* lista = new TListaMapeamento;
    for (const auto& [campo, tipo] : campos)
        lista->Add(QString::fromLatin1(campo), std::make_unique<TDeDadosParaJSON>(QString(), QString(), tipo));
    return lista;
}
}

void CriarListasMapeamento()
{
    ListaCamposTitulo = PorColuna({
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
        {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
        {"BAIRRO", "SacadoEnderecoBairro", tpString},
        {"CEP", "SacadoEnderecoCep", tpString},
        {"CIDADE", "SacadoEnderecoCidade", tpString},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
        {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
        {"UF", "SacadoEnderecoUf", tpString},
        {"NOME_CLIENTE", "SacadoNome", tpString},
        {"SacadoTelefone", "SacadoTelefone", tpString},
        {"SacadoCelular", "SacadoCelular", tpString},
        {"DATA_EMISSAO", "TituloDataEmissao", tpString},
        {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
        {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
        {"VALOR", "TituloValor", tpMoney},
        {"ACEITE_COBRANCA", "TituloAceite", tpString},
        {"TituloDocEspecie", "TituloDocEspecie", tpString},
        {"", "TituloCodDesconto", tpString},
        {"DATA_DESCONTO", "TituloDataDesconto", tpString},
        {"DESCONTO", "TituloValorDescontoTaxa", tpString},
        {"", "TituloCodDesconto2", tpString},
        {"", "TituloDataDesconto2", tpString},
        {"", "TituloValorDescontoTaxa2", tpString},
        {"", "TituloCodigoJuros", tpString},
        {"", "TituloDataJuros", tpString},
        {"", "TituloValorJuros", tpString},
        {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
        {"TituloDataMulta", "TituloDataMulta", tpString},
        {"MULTA", "TituloValorMultaTaxa", tpString},
        {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
        {"", "TituloCodBaixaDevolucao", tpString},
        {"", "TituloPrazoBaixa", tpString},
        {"", "TituloSacadorAvalista", tpString},
        {"", "TituloSacadorAvalistaEndereco", tpString},
        {"", "TituloSacadorAvalistaCidade", tpString},
        {"", "TituloSacadorAvalistaCEP", tpString},
        {"", "TituloSacadorAvalistaUF", tpString},
        {"", "TituloInscricaoSacadorAvalista", tpString},
        {"", "TituloEmissaoBoleto", tpString},
        {"", "TituloCategoria", tpString},
        {"", "TituloPostagemBoleto", tpString},
        {"", "TituloCodEmissaoBloqueto", tpString},
        {"", "TituloOutrosAcrescimos", tpString},
        {"", "TituloInformacoesAdicionais", tpString},
        {"", "TituloInstrucoes", tpString},
        {"", "TituloParcela", tpString},
        {"", "TituloVariacaoCarteira", tpString},
        {"", "TituloCodigoReferencia", tpString},
        {"", "TituloTipoCobranca", tpString},
        {"hibrido", "hibrido", tpBoolean},
    });
    ListaTipoImpressao = PorColuna({{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}});
    ListaCamposCedente = PorCampo({
        {"CedenteRazaoSocial", tpString}, {"CedenteNomeFantasia", tpString}, {"CedenteCPFCNPJ", tpString},
        {"CedenteEnderecoLogradouro", tpString}, {"CedenteEnderecoNumero", tpString},
        {"CedenteEnderecoComplemento", tpString}, {"CedenteEnderecoBairro", tpString},
        {"CedenteEnderecoCEP", tpString}, {"CedenteEnderecoCidadeIBGE", tpString}, {"CedenteTelefone", tpString},
        {"CedenteEmail", tpString},
    });
    ListaCamposConta = PorCampo({
        {"ContaCodigoBanco", tpString}, {"ContaAgencia", tpString}, {"ContaAgenciaDV", tpString},
        {"ContaNumero", tpString}, {"ContaNumeroDV", tpString}, {"ContaTipo", tpString},
        {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString}, {"ContaValidacaoAtiva", tpBoolean},
        {"ContaImpressaoAtualizada", tpBoolean},
    });
    ListaCamposConvenio = PorCampo({
        {"ConvenioNumero", tpString}, {"ConvenioDescricao", tpString}, {"ConvenioCarteira", tpString},
        {"ConvenioEspecie", tpString}, {"ConvenioPadraoCNAB", tpString}, {"ConvenioReiniciarDiariamente", tpBoolean},
        {"ConvenioNumeroRemessa", tpString}, {"ConvenioUtilizaVan", tpBoolean}, {"Conta", tpInteger},
        {"ConvenioDensidaDeRemessa", tpInteger}, {"ConvenioApiId", tpString}, {"ConvenioApiKey", tpString},
        {"ConvenioApiSecret", tpString}, {"ConvenioEstacao", tpString}, {"ConvenioNossoNumeroBanco", tpBoolean},
    });
}

void LiberarListaMapeamento(TListaMapeamento*& lista)
{
    delete lista;
    lista = nullptr;
}

void LiberarListasMapeamento()
{
    for (TListaMapeamento** lista :
         {&ListaCamposTitulo, &ListaTipoImpressao, &ListaCamposCedente, &ListaCamposConta, &ListaCamposConvenio})
        LiberarListaMapeamento(*lista);
}
