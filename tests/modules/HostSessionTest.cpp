// The host's side of the hand-over: no secret of the connection string reaches
// the session rows, and rows that ended sessions left behind are purged.
#include "SessaoHost.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>
#include <string>

namespace {
// The options that a connection string sets, read back by libpq itself.
std::map<std::string, std::string> Opcoes(const QString& conninfo)
{
    std::map<std::string, std::string> out;
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    EXPECT_NE(opts, nullptr) << (err ? err : "") << conninfo.toStdString();
    if (!opts) {
        PQfreemem(err);
        return out;
    }
    for (PQconninfoOption* o = opts; o->keyword; ++o)
        if (o->val) out[o->keyword] = o->val;
    PQconninfoFree(opts);
    return out;
}
}

TEST(HostSession, EverySecretOfTheConnectionStringStaysWithTheHost)
{
    const struct {
        const char* conninfo;
        std::map<std::string, std::string> kept;
    } cases[] = {
        {"host=/tmp/s dbname=vorta user=ana password=segredo1", {{"host", "/tmp/s"}, {"dbname", "vorta"}, {"user", "ana"}}},
        {"host=db sslmode=require sslpassword=chave2 sslkey=/k/ana.key",
         {{"host", "db"}, {"sslmode", "require"}, {"sslkey", "/k/ana.key"}}},
        {"postgresql://ana:segredo3@db:5433/vorta?sslpassword=chave4",
         {{"host", "db"}, {"port", "5433"}, {"dbname", "vorta"}, {"user", "ana"}}},
        // quotes and backslashes of a value survive the hand-over
        {"dbname='it\\'s' application_name='a\\\\b c'", {{"dbname", "it's"}, {"application_name", "a\\b c"}}},
    };
    for (const auto& c : cases) {
        const QString handed = ConexaoSemSegredos(c.conninfo);
        SCOPED_TRACE(c.conninfo);
        for (const char* secret : {"segredo", "chave"}) EXPECT_FALSE(handed.contains(secret)) << handed.toStdString();
        std::map<std::string, std::string> read = Opcoes(handed);
        EXPECT_EQ(read.count("password") + read.count("sslpassword"), 0u);
        for (const auto& [key, value] : c.kept) EXPECT_EQ(read[key], value) << key;
    }
    EXPECT_EQ(ConexaoSemSegredos("host='unterminated"), "");
}

TEST(HostSession, LogInPurgesRowsOfEndedSessionsAndWritesItsOwn)
{
    PGconn* admin = testdb::Connect();
    PGconn* host = testdb::Connect();
    PGconn* vizinho = testdb::Connect();
    const QString chaveVizinho = testdb::Scalar(vizinho, "select vorta.sessao_atual()");
    testdb::Exec(vizinho, "INSERT INTO vorta.clausula_in (chave, numero) VALUES (61, 1)");
    // rows of ended sessions: one whose key lost its start time, one whose process id is gone
    const QString pid = QString::number(PQbackendPID(host));
    testdb::Exec(admin, QString("INSERT INTO vorta.vorta_session_dados (sessao, name, c_value, n_value) VALUES "
                                "('%1@', '*BDE*LANGUAGE', '3', 1), ('1@1500000000.5', '*BDE*LANGUAGE', '2', 1);"
                                "INSERT INTO vorta.clausula_in_dados (sessao, chave, numero) VALUES ('%1@', 61, 2);"
                                "INSERT INTO vorta_fis.efd_arquivo_parte_dados (sessao, ordem, parte) VALUES ('%1@', 1, 'x')")
                            .arg(pid));

    ASSERT_TRUE(GravaParametrosSessao(host, {{"LANGUAGE", "1"}, {"USER NAME", "ana"}, {"VAZIO", ""}}));

    EXPECT_EQ(testdb::Scalar(host, "select string_agg(name || '=' || coalesce(c_value, '<null>'), ';' order by n_value) "
                                   "from vorta.vorta_session"),
              "*BDE*LANGUAGE=1;*BDE*USER NAME=ana;*BDE*VAZIO=<null>");
    EXPECT_EQ(testdb::Scalar(admin, "select count(*) from vorta.vorta_session_dados where sessao not like '%@%.%' "
                                    "or sessao = '1@1500000000.5'"),
              "0");
    EXPECT_EQ(testdb::Scalar(admin, QString("select count(*) from vorta.clausula_in_dados where sessao = '%1@'").arg(pid)), "0");
    EXPECT_EQ(testdb::Scalar(admin, QString("select count(*) from vorta_fis.efd_arquivo_parte_dados where sessao = '%1@'").arg(pid)),
              "0");
    // a live session keeps its rows
    EXPECT_EQ(testdb::Scalar(admin, QString("select count(*) from vorta.clausula_in_dados where sessao = '%1'").arg(chaveVizinho)),
              "1");
    testdb::Exec(admin, "DELETE FROM vorta.vorta_session_dados; DELETE FROM vorta.clausula_in_dados");
    PQfinish(vizinho);
    PQfinish(host);
    PQfinish(admin);
}
