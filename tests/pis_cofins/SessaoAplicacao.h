#pragma once
// A session of the application's login (vorta$admin) switched to the
// application role, as the module's own connection runs, and what the
// server answered a statement: its SQLSTATE and primary message.
#include "TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <libpq-fe.h>

inline PGconn* SessaoAplicacao(const QString& nome, const QString& opcoes = {})
{
    PGconn* conn = testdb::ConnectAplicacao(nome.toUtf8().constData(), opcoes);
    EXPECT_EQ(testdb::Scalar(conn, "SELECT current_user"), "vorta_user");
    return conn;
}

struct Resposta {
    QString estado;    // SQLSTATE of the error, "" when the statement passed
    QString mensagem;
    bool operator==(const Resposta& o) const { return estado == o.estado && mensagem == o.mensagem; }
};
inline std::ostream& operator<<(std::ostream& os, const Resposta& r)
{
    return os << (r.estado.isEmpty() ? "ok" : (r.estado + " " + r.mensagem).toStdString());
}

// The answer of what was sent on the connection (every result read).
inline Resposta RespostaPendente(PGconn* conn)
{
    Resposta r;
    while (PGresult* res = PQgetResult(conn)) {
        if (PQresultStatus(res) == PGRES_FATAL_ERROR && r.estado.isEmpty()) {
            r.estado = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_SQLSTATE));
            r.mensagem = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        }
        PQclear(res);
    }
    return r;
}

inline Resposta Responde(PGconn* conn, const QString& sql)
{
    EXPECT_EQ(PQsendQuery(conn, sql.toUtf8().constData()), 1) << PQerrorMessage(conn);
    return RespostaPendente(conn);
}

inline Resposta RecusaServidor(const QString& mensagem) { return {QStringLiteral("P0001"), mensagem}; }
