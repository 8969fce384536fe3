#include "CondicaoPesquisa.h"

#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/FormSupport.h"

#include <utility>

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

bool EhLike(const QString& operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") || operador == QLatin1String("Finalizado");
}

// The column and the predicate of a search on a date or number column: its
// text as the module writes it for the LIKE operators, else the column and the
// typed value compared as dates (the day, whatever the time) or exact numbers.
std::pair<QString, PredicadoPesquisa> CondicaoTipada(const QString& coluna, bool data, const QString& operador,
                                                     const QString& valor)
{
    if (EhLike(operador)) {
        const QString texto =
            data ? QStringLiteral("to_char(CAST(%1 AS timestamp), CASE WHEN CAST(CAST(%1 AS timestamp) AS time) = time '00:00' "
                                  "THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END)")
                       .arg(coluna)
                 : QStringLiteral("replace(CAST(%1 AS text), '.', ',')").arg(coluna);
        return {texto, MontaPredicado(operador, valor)};
    }
    PredicadoPesquisa predicado = MontaPredicado(operador, valor);  // refuses an operator it does not know
    const QString tipoSql = data ? QStringLiteral("date") : QStringLiteral("numeric");
    predicado.texto = QStringLiteral("%1 CAST(:%2 AS %3)").arg(operador, QLatin1String(kParametroPesquisa), tipoSql);
    predicado.valorLigado = data ? Formats::LeDataDigitada(valor).toString(Qt::ISODate)
                                 : Formats::LeNumeroDigitado(valor).ToServerText();
    return {QStringLiteral("CAST(%1 AS %2)").arg(coluna, tipoSql), predicado};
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

SqlPesquisa MontaSqlPesquisa(const QStringList& sql, const QString& coluna, FieldType tipo, const QString& operador,
                             const QString& valor, CasoPesquisa caso)
{
    QStringList linhas = sql;
    const int where = UltimaLinhaCom(linhas, kMarcadorWhere);
    const int orderBy = UltimaLinhaCom(linhas, kMarcadorOrderBy);
    if (where < 0 || orderBy < where) throw Exception(QStringLiteral("A consulta da pesquisa não tem as linhas de marcação."));
    linhas.erase(linhas.begin() + where, linhas.begin() + orderBy);
    const bool data = tipo == FieldType::DateTime;
    if (data || tipo == FieldType::Integer || tipo == FieldType::LargeInt || tipo == FieldType::Float) {
        const auto [expressao, predicado] = CondicaoTipada(NomeColunaSql(coluna), data, operador, valor);
        linhas.insert(where, QLatin1String(kMarcadorWhere));
        linhas.insert(where + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado.texto);
        return {linhas, predicado.valorLigado};
    }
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
