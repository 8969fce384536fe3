#pragma once
// Rules of the fiscal-books parameters, apart from the screens: the new row's
// defaults, the checks before a parameters row or a child row is saved, and
// the short server reads of the editor and its dialogs. Keys travel as bound
// integers, never through the locale.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Query;

namespace RegrasParametroLivros {

// The statements of the parameters list and of its update object.
QStringList SqlParametros();
QStringList SqlAtualizaParametro();
QStringList SqlInsereParametro();
QStringList SqlExcluiParametro();

// A new parameters row: its key from the sequence and the six flags 0.
void PreencheNovoParametro(Query& parametro);

// Which editor a failed check turns to.
enum class CampoParametro { Nenhum, AjusteConsumoProprio, HistoricoConsumoProprio, AjusteSaidasBeneficiadas, HistoricoSaidasBeneficiadas };
struct FalhaParametro {
    QString mensagem;
    CampoParametro campo = CampoParametro::Nenhum;
};
// The checks before a parameters row is saved, in their order; the first failure.
std::optional<FalhaParametro> VerificaParametro(const Query& parametro);

// A typed history key: blank gives nothing; text that is not a whole number is refused with "Histórico inválido".
std::optional<int> LeHistorico(const QString& texto);
// The description of an ICMS history; empty when there is none.
QString BuscaDescricaoHistorico(int id);
// Whether the ICMS history exists.
bool HistoricoExiste(int id);

// Register 1400 category rows: the check before a row is posted (null when it passes).
enum class TipoCategoria { Saida, Entrada };
// A category stands once per direction in a parameters row's register 1400.
std::optional<QString> VerificaCategoria(const Query& categoria, TipoCategoria tipo);
bool CategoriaJaInformada(const Query& categoria, TipoCategoria tipo);
QString ColunaCategoria(TipoCategoria tipo);

// DIEF: whether the company already holds the code on any of its parameters
// rows, leaving out the row with the key ExcetoId (the row being saved).
bool DespesaDiefExiste(int codigo, int empresa, std::optional<int> excetoId = std::nullopt);
bool EstoqueDiefExiste(int codigo, int empresa, std::optional<int> excetoId = std::nullopt);
// A DIEF code typed as text: a whole number, or nothing.
std::optional<int> LeCodigo(const QString& texto);

// An EFD document model by its code.
struct ModeloDocumento {
    int id = 0;
    QString descricao;
};
std::optional<ModeloDocumento> BuscaModeloDocumento(const QString& codigo);

// Writes a child row at once, on its own: the cached change is applied and
// committed; a failure leaves the change in the dataset and raises.
void GravaImediato(Query& filho);

}  // namespace RegrasParametroLivros
