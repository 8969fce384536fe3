#pragma once
// The host's side of the session hand-over: the parameters it writes for a
// module before DBSync, and the connection string it lets the module see.
#include <QString>

#include <utility>
#include <vector>

typedef struct pg_conn PGconn;

// The connection string without any secret of libpq (password, sslpassword,
// ...): parameters handed to a module never carry one. Empty when it does not parse.
QString ConexaoSemSegredos(const QString& conninfo);

// Removes the rows that ended sessions left in the session lists, then writes
// one "*BDE*" row per parameter, in order. False (with the server's message
// on stderr) when a statement fails.
bool GravaParametrosSessao(PGconn* conn, const std::vector<std::pair<QString, QString>>& params);
