#pragma once
// Rules of the period's detail tables, apart from the screens: the statements
// that store each table, the defaults of a new row, the checks before a row is
// stored (with the control each refusal puts the focus on), the audit and
// deletion stamps, the split of a credit into MI, NT and EX parts and the
// installments of a fixed-asset acquisition. Every refusal shows its message
// and ends the post silently (EAbort); the row stays in edit or insert.
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ExactDecimal;
class Query;
class UpdateSql;

namespace RegrasDetalhe {

// The control a refusal puts the focus on.
enum class Foco {
    Data, Aliquota, Conta, ObjetoCusto, Processo, Origem, Imposto, TipoReceita, CodigoAjuste, Documento, Valor,
    Quantidade, Cst, Entidade, TipoAjuste, TipoCredito, AliquotaCofins, Deducao, TipoContribuicao
};
using Focar = std::function<void(Foco)>;

// The seven detail tables.
enum class Tabela {
    AjusteContribuicao, AjusteContribuicaoBC, AjusteCredito, OutrasContribuicoes, OutrosCreditos, Aquisicao, Depreciacao
};

// The statements that store a table's rows (keyed by the old key).
std::unique_ptr<UpdateSql> Atualizacao(Tabela t);
// Defaults of a new row (its AfterInsert) for the period.
void Padroes(Tabela t, Query& q, const Query& periodo);

// What a before-post check needs besides the row: the period row, the six
// apportionment percentages of the gross revenue (MI, NT, EX, MI_CP, NT_CP,
// EX_CP) and where to put the focus.
struct Contexto {
    const Query& periodo;
    QList<double> percentuais;
    Focar foco;
};
void ConfereAjusteContribuicao(Query& q, const Contexto& c);
void ConfereAjusteContribuicaoBC(Query& q, const Contexto& c);
void ConfereAjusteCredito(Query& q, const Contexto& c);
void ConfereOutrasContribuicoes(Query& q, const Contexto& c);
void ConfereOutrosCreditos(Query& q, const Contexto& c);
void ConfereAquisicao(Query& q, const Contexto& c);
void ConfereDepreciacao(Query& q, const Contexto& c);

// The deletion stamp the database wrote on the period row with a deletion, read
// inside the deletion's own transaction: the stamp and the new row version to
// bring into the cached period row once the transaction is committed.
std::unique_ptr<Query> CarimboExclusao(int idPeriodo);

// --- pieces the dialogs share with the checks

// The key of the account a number names for the period's company (or a
// company of which it is a branch); 0 when none. Active accounts without
// children only, when apenasAnaliticas.
struct Conta {
    int codigo = 0;
    QString descricao;
    int possuiCentroCusto = 0;
    int objetosCusto = 0;         // links to cost objects
    QVariant objetoCusto;         // the linked object when there is exactly one
    QString descricaoObjeto;
};
Conta BuscaConta(const QString& numero, int empresa, bool apenasAnaliticas = false);

// The tax situation of a CST code.
struct Situacao {
    bool existe = false;
    QString descricao;
    QString operacao;
    int tributacao = 0;
    int vinculaMi = 0, vinculaNt = 0, vinculaEx = 0;
};
Situacao BuscaSituacao(const QString& cst);

// `calcularBaseValorMiNtEx`: the server's split, once for PIS and once for
// COFINS, written into the row's parts and their sums.
struct Split {
    int pisMi, pisNt, pisEx, cofinsMi, cofinsNt, cofinsEx;  // link flags
    double percMi, percNt, percEx;
    QVariant aliquotaPis, basePis, aliquotaCofins, baseCofins, valorPis, valorCofins;
};
void calcularBaseValorMiNtEx(Query& q, const Split& s, int metodoApropriacao);

// `calcularBaseCredito` of an acquisition: false (after its message) when the
// deduction exceeds the value; otherwise the base and the installment value.
bool calcularBaseCredito(Query& q);
void calcularValorParcelas(Query& q);
// The installment scheme chosen from the list (quantity taken from the list row).
void EscolheParcelamento(Query& q, int numeroParcelas, int quantidade);
// The quantity typed for scheme 9.
void QuantidadeDigitada(Query& q);

// The display text of a stamp: user + " - " + "dd/mm/yyyy hh:mm".
QString TextoCarimbo(const QString& usuario, const QDateTime& quando);

}  // namespace RegrasDetalhe
