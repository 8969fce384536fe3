#pragma once
// Company 900 with January to March 2015 open, the closing summary and the
// period row as the detail form holds them, for the tests of the monthly close.
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "DetalheApoio.h"
#include "FechamentoApuracao.h"
#include "core/Exception.h"
#include "db/Query.h"

#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>

class FechamentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (900, 'Fechamento Ltda', '11222333000181')");
        testdb::Exec(a.conn, "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
                             "codigo_incidencia_tributaria) VALUES (9001, 900, '2015-01-01', '2015-01-31', 1), "
                             "(9002, 900, '2015-02-01', '2015-02-28', 1), (9003, 900, '2015-03-01', '2015-03-31', 1)");
    }
    void TearDown() override
    {
        testdb::ReabrePeriodos(a.conn, "codigo_empresa = 900");
        testdb::Exec(a.conn, "DELETE FROM vorta_fis.pc_apuracao_credito WHERE codigo_empresa = 900");
        testdb::Exec(a.conn, "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE codigo_empresa = 900");
        testdb::Exec(a.conn, "DELETE FROM vorta_fis.empresa WHERE codigo_empresa = 900");
    }
    // The closing summary of February 2015 as the page opens it.
    void AbreResumo(Query& q, int regime = 1)
    {
        q.Close();
        q.SQL = detalhe::Sql("Q_Resumo");
        q.ParamByName("CODIGO_INCIDENCIA_TRIBUTARIA").SetAsInteger(regime);
        q.ParamByName("ID_APURACAO_PIS_COFINS").SetAsInteger(9002);
        q.ParamByName("CODIGO_EMPRESA").SetAsInteger(900);
        q.ParamByName("DATA_INICIAL").SetAsDate(QDate(2015, 2, 1));
        q.ParamByName("DATA_FINAL").SetAsDate(QDate(2015, 2, 28));
        q.Open();
    }
    // The period row as the screens hold it: cached updates through an update object.
    void AbrePeriodo(int id)
    {
        periodo.Close();
        periodo.SQL = {"SELECT a.*, vorta_fis.pkg_apuracao_pis_cofins__buscaversaoefdfiscal(a.data_inicial) versao_efd",
                       "  FROM vorta_fis.apuracao_pis_cofins a WHERE a.id_apuracao_pis_cofins = :id"};
        periodo.ParamByName("id").SetAsInteger(id);
        periodo.CachedUpdates = true;
        upd.ModifySQL = {"UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = :USUARIO_FECHAMENTO,",
                         " data_fechamento = :DATA_FECHAMENTO, usuario_apuracao = :USUARIO_APURACAO, data_apuracao = :DATA_APURACAO,",
                         " usuario_geracao_efd = :USUARIO_GERACAO_EFD, data_geracao_efd = :DATA_GERACAO_EFD",
                         " WHERE id_apuracao_pis_cofins = :OLD_ID_APURACAO_PIS_COFINS"};
        periodo.UpdateObject = &upd;
        periodo.Open();
    }
    void Resumo(const QString& pis, const QString& cofins)
    {
        resumo.Close();
        resumo.SQL = {QString("SELECT %1::numeric total_pis_devido, %2::numeric total_cofins_devido").arg(pis, cofins)};
        resumo.Open();
    }
    void Sql(const QString& sql) { testdb::Exec(a.conn, sql); }
    // Companies beside 900: its branch 901, and 902 and 903 outside its scope.
    void EmpresasVizinhas()
    {
        Sql("INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (901, 'Filial Ltda', '11222333000262'), "
            "(902, 'Fora Ltda', '22333444000181'), (903, 'Outra Ltda', '33444555000181'); "
            "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (900, 901, 0)");
    }
    QString Scalar(const QString& sql) { return testdb::Scalar(a.conn, sql); }

    // The refusal text of an operation, or "" when it passes.
    template <class F>
    std::string Recusa(F operacao)
    {
        ScriptedMessages messages;
        try {
            operacao();
        } catch (const EAbort&) {
            EXPECT_EQ(messages.shown.size(), 1u);
            return messages.shown.empty() ? std::string("(abort without a message)") : messages.shown.back().text.toStdString();
        }
        EXPECT_TRUE(messages.shown.empty());
        return {};
    }

    AttachedDatabase a;
    Query periodo, resumo;
    UpdateSql upd;
};

inline const char* kFechado = "usuario_fechamento = 'x', data_fechamento = vorta.sysdate()";

// The server's message of a statement, or "" when it passes.
inline QString Erro(PGconn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const QString erro = PQresultStatus(r) == PGRES_FATAL_ERROR ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    PQclear(r);
    return erro;
}

// Whether backend `pid` waits for a lock that backend `dono` holds; polls
// pg_blocking_pids until then, until `desiste` or for at most 30 s.
inline bool EsperaBloqueio(PGconn* observador, int pid, int dono, const std::atomic<bool>& desiste)
{
    const QByteArray sql = QString("SELECT %1 = ANY(pg_blocking_pids(%2))").arg(dono).arg(pid).toUtf8();
    for (int i = 0; i < 1500 && !desiste; ++i) {
        PGresult* r = PQexec(observador, sql.constData());
        const bool espera = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "t";
        PQclear(r);
        if (espera) return true;
        QThread::msleep(20);
    }
    return false;
}
