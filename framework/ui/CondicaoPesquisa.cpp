#include "CondicaoPesquisa.h"

#include "core/Exception.h"
#include "db/Query.h"
#include "ui/FormSupport.h"

namespace {
int UltimaLinhaCom(const QStringList& sql, const char* marcador)
{
    for (int i = static_cast<int>(sql.size()) - 1; i >= 0; --i)
        if (sql[i].contains(QLatin1String(marcador))) return i;
    return -1;
}

bool TemParametro(Query& query)
{
    return query.ParamNames().contains(QLatin1String(kParametroPesquisa), Qt::CaseInsensitive);
}

void Liga(Query& query, const QVariant& valor)
{
    if (TemParametro(query)) query.ParamByName(QLatin1String(kParametroPesquisa)).SetValue(valor);
}
}

PredicadoPesquisa MontaPredicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    const QString parametro = QLatin1Char(':') + QLatin1String(kParametroPesquisa);
    // no escape character: the typed "%" and "_" work as the wildcards they always were
    const QString like = QStringLiteral("LIKE ") + parametro + QStringLiteral(" ESCAPE ''");
    if (operador == QLatin1String("Contendo")) return {like, QString(QLatin1Char('%') + v + QLatin1Char('%'))};
    if (operador == QLatin1String("Iniciado")) return {like, QString(v + QLatin1Char('%'))};
    if (operador == QLatin1String("Finalizado")) return {like, QString(QLatin1Char('%') + v)};
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (!comparacoes.contains(operador)) throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return {operador + QLatin1Char(' ') + parametro, v};
}

SqlPesquisa MontaSqlPesquisa(const QStringList& sql, const QString& coluna, const QString& operador, const QString& valor,
                             CasoPesquisa caso)
{
    QStringList linhas = sql;
    const int where = UltimaLinhaCom(linhas, kMarcadorWhere);
    const int orderBy = UltimaLinhaCom(linhas, kMarcadorOrderBy);
    if (where < 0 || orderBy < where) throw Exception(QStringLiteral("A consulta da pesquisa não tem as linhas de marcação."));
    linhas.erase(linhas.begin() + where, linhas.begin() + orderBy);
    const QString texto = QStringLiteral("CAST(%1 AS text)").arg(NomeColunaSql(coluna));
    QString expressao = texto;
    QString v = valor;
    if (caso == CasoPesquisa::Maiusculas) {
        expressao = QStringLiteral("UPPER(%1)").arg(texto);
        v = v.toUpper();
    } else if (caso == CasoPesquisa::Minusculas) {
        expressao = QStringLiteral("LOWER(%1)").arg(texto);
        v = v.toLower();
    }
    const PredicadoPesquisa predicado = MontaPredicado(operador, v);
    linhas.insert(where, QLatin1String(kMarcadorWhere));
    linhas.insert(where + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado.texto);
    return {linhas, predicado.valorLigado};
}

QStringList MontaSqlOrdenada(const QStringList& sql, const QString& coluna)
{
    QStringList linhas = sql;
    const int orderBy = UltimaLinhaCom(linhas, kMarcadorOrderBy);
    if (orderBy >= 0) linhas.erase(linhas.begin() + orderBy, linhas.end());
    linhas << QLatin1String(kMarcadorOrderBy) << QStringLiteral("ORDER BY ") + NomeColunaSql(coluna);
    return linhas;
}

void ReabrePesquisa(Query& query, const QStringList& sql, const QVariant& valor)
{
    const QStringList anterior = query.SQL;
    const QVariant valorAnterior = TemParametro(query) ? query.ParamByName(QLatin1String(kParametroPesquisa)).Value() : QVariant();
    query.Close();
    query.SQL = sql;
    Liga(query, valor);
    try {
        query.Open();
    } catch (...) {
        // the dialog keeps the rows it showed before
        query.Close();
        query.SQL = anterior;
        Liga(query, valorAnterior);
        try {
            query.Open();
        } catch (const std::exception&) {
        }
        throw;
    }
}
