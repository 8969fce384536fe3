// The sizes of the columns a query reads and writes, as the server describes
// their types, so the controls can keep a value within its column before the
// server refuses it in its own words.
#include "Database.h"
#include "Query.h"

#include <QRegularExpression>
#include <libpq-fe.h>

#include <cstdint>
#include <cstdlib>

TamanhoCampo TamanhoDoTipo(unsigned tipo, int modificador)
{
    TamanhoCampo t;
    switch (tipo) {
    case 21: t.minimo = -32768; t.maximo = 32767; break;                 // smallint
    case 23: t.minimo = -2147483648LL; t.maximo = 2147483647LL; break;   // integer
    case 20: t.minimo = INT64_MIN; t.maximo = INT64_MAX; break;          // bigint
    case 1042:                                                          // char(n)
    case 1043:                                                          // varchar(n)
        if (modificador >= 4) t.caracteres = modificador - 4;
        break;
    case 1700:  // numeric(p,s): the modifier holds p in its high half and s in its low one
        if (modificador >= 4) {
            const int m = modificador - 4;
            const int p = (m >> 16) & 0xffff, s = m & 0x7ff;
            if (p > 0 && s <= p) {
                t.digitos = p;
                t.decimais = s;
            }
        }
        break;
    default: break;
    }
    return t;
}

TamanhoCampo Field::Tamanho() const
{
    if (!tamanho_) tamanho_ = query_->TamanhoNaAtualizacao(name_).value_or(TamanhoDoTipo(tipo_, modificador_));
    return *tamanho_;
}

std::optional<TamanhoCampo> Query::TamanhoNaAtualizacao(const QString& campo) const
{
    Database* db = Database::FindByName(DatabaseName);
    if (!UpdateObject || !db) return std::nullopt;
    static const QRegularExpression comentario(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alvo(QStringLiteral("\\b(?:INSERT\\s+INTO|UPDATE)\\s+([A-Za-z_][\\w.]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString sql = (UpdateObject->InsertSQL + UpdateObject->ModifySQL).join(QLatin1Char('\n')).remove(comentario);
    const QString nome = campo.toLower();
    for (auto m = alvo.globalMatch(sql); m.hasNext();) {
        const auto& colunas = db->ColunasDaTabela(m.next().captured(1));
        const auto c = colunas.find(nome);
        if (c != colunas.end()) return TamanhoDoTipo(c->second.tipo, c->second.modificador);
    }
    return std::nullopt;
}

const std::map<QString, Database::DescricaoColuna>& Database::ColunasDaTabela(const QString& tabela)
{
    const QString chave = tabela.toLower();
    auto it = colunas_.find(chave);
    if (it != colunas_.end()) return it->second;
    static const std::map<QString, DescricaoColuna> nenhuma;
    std::map<QString, DescricaoColuna> colunas;
    try {
        const PgResultPtr res = Execute(
            "SELECT attname, atttypid, atttypmod FROM pg_catalog.pg_attribute"
            " WHERE attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped",
            {BindVariant(tabela)});
        for (int r = 0; r < PQntuples(res.get()); ++r)
            colunas[QString::fromUtf8(PQgetvalue(res.get(), r, 0))] = {
                static_cast<unsigned>(std::strtoul(PQgetvalue(res.get(), r, 1), nullptr, 10)),
                std::atoi(PQgetvalue(res.get(), r, 2))};
    } catch (const std::exception&) {
        // sizes only spare the user the server's own refusal: without them the server still checks
        return nenhuma;
    }
    if (colunas.empty()) return nenhuma;
    return colunas_.emplace(chave, std::move(colunas)).first->second;
}
