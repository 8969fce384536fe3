// The column-to-JSON lists of the bank-slip web interface.
#include "UDeDadosParaJSON.h"
#include "bkClasses.h"

#include <gtest/gtest.h>

TEST(BoletoMapeamento, ListsBuiltAtLoad)
{
    bkIniciarKit();
    ASSERT_TRUE(ListaCamposTitulo && ListaTipoImpressao && ListaCamposCedente && ListaCamposConta && ListaCamposConvenio);
    EXPECT_EQ(ListaCamposTitulo->Count(), 59);
    EXPECT_EQ(ListaTipoImpressao->Count(), 1);
    EXPECT_EQ(ListaCamposCedente->Count(), 11);
    EXPECT_EQ(ListaCamposConta->Count(), 10);
    EXPECT_EQ(ListaCamposConvenio->Count(), 15);

    const struct { TListaMapeamento* lista; const char* chave; int indice; const char* dataSet; const char* api; TJSONTipoCampo tipo; } casos[] = {
        {ListaCamposTitulo, "LOCAL_PAGAMENTO", 0, "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {ListaCamposTitulo, "VALOR", 22, "VALOR", "TituloValor", tpMoney},
        {ListaCamposTitulo, "hibrido", 58, "hibrido", "hibrido", tpBoolean},
        {ListaCamposTitulo, "CODIGO_PROTESTO", 37, "CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {ListaCamposTitulo, "", 25, "", "TituloCodDesconto", tpString},
        {ListaCamposTitulo, "MULTA", 36, "MULTA", "TituloValorMultaTaxa", tpString},
        {ListaTipoImpressao, "TIPO_IMPRESSAO_PLUGBOLETO", 0, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
        {ListaCamposCedente, "CedenteEmail", 10, "", "", tpString},
        {ListaCamposConta, "ContaValidacaoAtiva", 8, "", "", tpBoolean},
        {ListaCamposConvenio, "Conta", 8, "", "", tpInteger},
        {ListaCamposConvenio, "ConvenioNossoNumeroBanco", 14, "", "", tpBoolean},
    };
    for (const auto& c : casos) {
        const int i = c.lista->IndexOf(c.chave);
        ASSERT_EQ(i, c.indice) << c.chave;
        EXPECT_EQ(c.lista->Entrada(i).NomeColunaDataSet, c.dataSet) << c.chave;
        EXPECT_EQ(c.lista->Entrada(i).NomeColunaAPI, c.api) << c.chave;
        EXPECT_EQ(c.lista->Entrada(i).TipoDoCampoJSON, c.tipo) << c.chave;
    }
    int vazias = 0;
    for (int i = 0; i < ListaCamposTitulo->Count(); ++i) {
        vazias += ListaCamposTitulo->Chave(i).isEmpty();
        EXPECT_EQ(ListaCamposTitulo->Chave(i), ListaCamposTitulo->Entrada(i).NomeColunaDataSet);
    }
    EXPECT_EQ(vazias, 26);  // items 26, 29 to 34 and 40 to 58
    EXPECT_EQ(ListaCamposTitulo->Entrada(57).NomeColunaAPI, "TituloTipoCobranca");
}

TEST(BoletoMapeamento, UnloadFreesEveryList)
{
    bkIniciarKit();
    bkFinalizarKit();
    EXPECT_EQ(ListaCamposTitulo, nullptr);
    EXPECT_EQ(ListaTipoImpressao, nullptr);
    EXPECT_EQ(ListaCamposCedente, nullptr);
    EXPECT_EQ(ListaCamposConta, nullptr);
    EXPECT_EQ(ListaCamposConvenio, nullptr);
    TListaMapeamento* nula = nullptr;
    LiberarListaMapeamento(nula);
    EXPECT_EQ(nula, nullptr);
    bkIniciarKit();
    EXPECT_EQ(ListaCamposTitulo->Count(), 59);
}
