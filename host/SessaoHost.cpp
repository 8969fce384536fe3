#include "SessaoHost.h"

#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace {
struct LiberaResultado {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Resultado = std::unique_ptr<PGresult, LiberaResultado>;

bool Executou(const Resultado& r)
{
    const ExecStatusType status = PQresultStatus(r.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
    std::fprintf(stderr, "%s", PQresultErrorMessage(r.get()));
    return false;
}
}

QString ConexaoSemSegredos(const QString& conninfo)
{
    char* err = nullptr;
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> opts(PQconninfoParse(conninfo.toUtf8().constData(), &err),
                                                                       PQconninfoFree);
    if (!opts) {
        PQfreemem(err);
        return {};
    }
    QStringList parts;
    for (PQconninfoOption* o = opts.get(); o->keyword; ++o) {
        // libpq marks every secret option with the display character '*'
        if (!o->val || (o->dispchar && o->dispchar[0] == '*')) continue;
        QString v = QString::fromUtf8(o->val);
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        parts << QString::fromUtf8(o->keyword) + QStringLiteral("='") + v + QLatin1Char('\'');
    }
    return parts.join(QLatin1Char(' '));
}

bool GravaParametrosSessao(PGconn* conn, const std::vector<std::pair<QString, QString>>& params)
{
    if (!Executou(Resultado(PQexec(conn, "SELECT vorta.limpa_sessoes_encerradas()")))) return false;
    for (size_t i = 0; i < params.size(); ++i) {
        const QByteArray name = (QStringLiteral("*BDE*") + params[i].first).toUtf8();
        const QByteArray value = params[i].second.toUtf8();
        const QByteArray order = QByteArray::number(static_cast<int>(i + 1));
        const char* values[] = {name.constData(), value.isEmpty() ? nullptr : value.constData(), order.constData()};
        const Resultado r(PQexecParams(conn, "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES ($1, $2, $3)", 3,
                                       nullptr, values, nullptr, nullptr, 0));
        if (!Executou(r)) return false;
    }
    return true;
}
