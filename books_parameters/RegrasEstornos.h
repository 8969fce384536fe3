#pragma once
// Rules of the reversal tables of the parameters editor, apart from the
// screens: the tables and their statements, the search statements of the
// include buttons and of the category dialogs, and the checks of a category.
// Keys are written into the search statements from integers, never through the locale.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Query;
class UpdateSql;

namespace RegrasEstornos {

// A table of ICMS group items of one reversal.
struct TabelaItens {
    const char* tabela;      // VORTA_FIS.<tabela>
    const char* chave;       // its key
    const char* sequencia;   // the key's sequence
    const char* ordem;       // the order of its grid
    int colunaPesquisa;      // preselected search column (1-based)
    int operadorPesquisa;    // preselected search operator (1-based)
};
extern const TabelaItens kConsumoProprio, kFaturamentoEfetivo, kSaidasSemRetorno;

// A table of categories of one reversal, with its material exceptions.
struct TabelaCategoria {
    const char* tabela;
    const char* chave;
    const char* sequencia;
    bool devolucao;            // order categories of the return type, else entry-note categories
    const char* materiais;     // the material table
    const char* chaveMaterial;
    const char* sequenciaMaterial;
};
extern const TabelaCategoria kCategoriaEscriturada, kCategoriaDevolucao, kBenefEscriturada, kBenefDevolucao;

// SEQUENCIAL_CATEGORIA_PEDIDO or SEQUENCIAL_CATEGORIA_ENTRADA.
QString ColunaCategoria(const TabelaCategoria& t);

QStringList SqlItens(const TabelaItens& t);
void PreencheAtualizacaoItens(UpdateSql& u, const TabelaItens& t);
// The items of groups above 0 that the table does not hold for the parameters row yet; "ID" is column 11.
QString SqlPesquisaItens(const TabelaItens& t, int idParametroLivro);

QStringList SqlCategorias(const TabelaCategoria& t);
void PreencheAtualizacaoCategorias(UpdateSql& u, const TabelaCategoria& t);

QStringList SqlMateriais(const TabelaCategoria& t);
void PreencheAtualizacaoMateriais(UpdateSql& u, const TabelaCategoria& t);
// Materials in use (SITUACAO "D") not yet excepted for the category row; "Código" is column 1.
QString SqlPesquisaMateriais(const TabelaCategoria& t, int chaveCategoria);
// Active categories (return orders only for the return tables) the table does not hold for the parameters row.
QString SqlPesquisaCategorias(const TabelaCategoria& t, int idParametroLivro);

// The row's check before it is posted: the message when the item or category is missing.
std::optional<QString> VerificaItem(const Query& item);
std::optional<QString> VerificaCategoria(const Query& categoria, const TabelaCategoria& t);
// A material row of the return dialogs without material.
std::optional<QString> VerificaMaterial(const Query& material, const TabelaCategoria& t);

// The check of a category typed or picked for a row: the warning, or nothing
// when it may be used. The row's own key is left out of the count of rows that
// hold the category for the parameters row.
std::optional<QString> VerificaCategoriaEscolhida(const TabelaCategoria& t, int categoria, int idParametroLivro,
                                                  const QVariant& chaveAtual, QString* descricao);

// Reads a list again, dropping a change that a failed write left in it.
void Recarrega(Query& dados);
// Deletes the current row (written at once by the dataset) and reads the list again, also when the delete is refused.
void ExcluiERecarrega(Query& dados);

}  // namespace RegrasEstornos
