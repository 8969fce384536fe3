// A closed period stays closed to changes: the close and a detail save on
// another connection serialise, and the database refuses every write to the
// detail rows of a closed period, whoever sends it.
#include "FechamentoFixture.h"

#include <QThread>
#include <libpq-fe.h>

#include <atomic>
#include <thread>

using namespace FechamentoApuracao;

namespace {
const char* const kPeriodoFechado = "A apuração na data atual já está fechada, os dados não serão atualizados.";

QString TextoAlterado(const char* tabela)
{
    return QString("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de %1 que foram alterados após a "
                   "apuração. \rPor favor, efetue novamente o processo de apuração!").arg(tabela);
}

class PeriodoFechadoTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        outra = testdb::Connect("outra");
        Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
        Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() - interval '1 hour' "
            "WHERE id_apuracao_pis_cofins = 9002");
    }
    void TearDown() override
    {
        PQfinish(outra);
        FechamentoTest::TearDown();
    }
    void FechaFevereiro() { Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9002").arg(kFechado)); }
    // through the database's reopening, on the other connection
    void ReabreFevereiro() { EXPECT_EQ(Erro(outra, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9002)"), ""); }
    bool FevereiroFechado() { return Scalar("SELECT data_fechamento IS NOT NULL FROM vorta_fis.apuracao_pis_cofins "
                                            "WHERE id_apuracao_pis_cofins = 9002") == "t"; }

    PGconn* outra = nullptr;
};

// A row of each detail table (key 1) of February, as the entry dialogs write it.
struct Detalhe {
    const char* tabela;
    const char* insere;
    const char* texto;  // the table's name in the closing refusal
    const char* valor;  // a column of the user's data
};
const Detalhe kDetalhes[] = {
    {"pc_outras_contribuicoes", "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins) "
                                "VALUES (1, 9002)", "Outras Operações de Contribuição", "valor_operacao"},
    {"pc_outros_creditos", "INSERT INTO vorta_fis.pc_outros_creditos (id_pc_outros_creditos, id_apuracao_pis_cofins) VALUES (1, 9002)",
     "Outras Operações de Créditos", "valor_operacao"},
    {"pc_ajuste_contribuicao", "INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, "
                               "codigo_tipo_imposto, tipo_ajuste) VALUES (1, 9002, 3, 1)", "Ajustes de Contribuição", "valor"},
    {"pc_ajuste_contribuicao_bc", "INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, "
                                  "id_apuracao_pis_cofins, codigo_tipo_imposto, tipo_ajuste, valor) VALUES (1, 9002, 3, 1, 10)",
     "Ajustes da BC de Contribuição", "valor"},
    {"pc_ajuste_credito", "INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, codigo_tipo_imposto, "
                          "codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste) VALUES (1, 9002, 3, 1, 101, 1)", "Ajustes de Crédito",
     "valor"},
    {"pc_aquisicao_bem", "INSERT INTO vorta_fis.pc_aquisicao_bem (id_pc_aquisicao_bem, id_apuracao_pis_cofins) VALUES (1, 9002)",
     "Aquisição de Ativo Imobilizado", "valor_operacao"},
    {"pc_depreciacao", "INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins) VALUES (1, 9002)", nullptr,
     "valor_operacao"},
};
}

// A detail row saved on another connection while the close starts: the close
// waits for it, then sees it and refuses; the period stays open.
TEST_F(PeriodoFechadoTest, TheCloseWaitsForADetailSaveInProgressAndRefusesIt)
{
    PGconn* observador = testdb::Connect("observador");
    for (const Detalhe& d : {kDetalhes[4], kDetalhes[1]}) {
        SCOPED_TRACE(d.tabela);
        AbrePeriodo(9002);
        Resumo("0", "0");
        testdb::Exec(outra, QString("BEGIN; ") + d.insere);
        std::atomic<bool> terminou{false};
        bool esperou = false;
        const int fechamento = PQbackendPID(a.conn), detalhe = PQbackendPID(outra);
        std::thread salva([&] {
            esperou = EsperaBloqueio(observador, fechamento, detalhe, terminou);
            PQclear(PQexec(outra, "COMMIT"));
        });
        const std::string recusa = Recusa([&] { GravaFechamento(periodo, resumo, [] {}); });
        terminou = true;
        salva.join();
        EXPECT_TRUE(esperou);
        EXPECT_EQ(recusa, TextoAlterado(d.texto).toStdString());
        EXPECT_FALSE(FevereiroFechado());
        EXPECT_EQ(Scalar(QString("SELECT count(*) FROM vorta_fis.%1").arg(d.tabela)), "1");
        Sql(QString("DELETE FROM vorta_fis.%1").arg(d.tabela));
    }
    PQfinish(observador);
}

// A detail save that waited for a close in progress finds the period closed.
TEST_F(PeriodoFechadoTest, ADetailSaveThatWaitedForTheCloseIsRefused)
{
    PGconn* fecha = testdb::Connect("fechamento");
    testdb::Exec(fecha, QString("BEGIN; SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002 FOR UPDATE; "
                                "UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9002").arg(kFechado));
    ASSERT_EQ(PQsendQuery(outra, kDetalhes[1].insere), 1);
    std::atomic<bool> nunca{false};
    EXPECT_TRUE(EsperaBloqueio(a.conn, PQbackendPID(outra), PQbackendPID(fecha), nunca));
    testdb::Exec(fecha, "COMMIT");
    QString erro;
    while (PGresult* r = PQgetResult(outra)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) erro = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
    }
    EXPECT_EQ(erro, kPeriodoFechado);
    EXPECT_EQ(Scalar("SELECT count(*) FROM vorta_fis.pc_outros_creditos"), "0");
    PQfinish(fecha);
}

// Inserting, changing or deleting a detail row of a closed period is refused
// on any connection, with the module's text; reopened, the period takes them.
TEST_F(PeriodoFechadoTest, TheServerRefusesEveryWriteToAClosedPeriodsDetailRows)
{
    for (const Detalhe& d : kDetalhes) {
        SCOPED_TRACE(d.tabela);
        Sql(d.insere);
        FechaFevereiro();
        const QString chave = QString("id_") + d.tabela;
        const QString escritas[] = {
            QString(d.insere).replace("(1, 9002", "(2, 9002"),
            QString("UPDATE vorta_fis.%1 SET data_alteracao = vorta.sysdate() WHERE %2 = 1").arg(d.tabela, chave),
            QString("UPDATE vorta_fis.%1 SET id_apuracao_pis_cofins = 9003 WHERE %2 = 1").arg(d.tabela, chave),  // moved out
            QString("DELETE FROM vorta_fis.%1 WHERE %2 = 1").arg(d.tabela, chave),
        };
        for (const QString& sql : escritas) EXPECT_EQ(Erro(outra, sql), kPeriodoFechado) << sql.toStdString();
        // nor moved into a closed period from an open one
        Sql(QString(d.insere).replace("(1, 9002", "(3, 9003"));
        EXPECT_EQ(Erro(outra, QString("UPDATE vorta_fis.%1 SET id_apuracao_pis_cofins = 9002 WHERE %2 = 3").arg(d.tabela, chave)),
                  kPeriodoFechado);
        EXPECT_EQ(Scalar(QString("SELECT string_agg(%1 || ':' || id_apuracao_pis_cofins, ',' ORDER BY 1) FROM vorta_fis.%2")
                             .arg(chave, d.tabela)),
                  "1:9002,3:9003");
        ReabreFevereiro();
        EXPECT_EQ(Erro(outra, QString("DELETE FROM vorta_fis.%1").arg(d.tabela)), "");
    }
}

// A use of a credit belongs to the period it is dated in: a deduction or a
// refund request of a closed period is refused, those of an open period are not.
TEST_F(PeriodoFechadoTest, DeductionsOfAClosedPeriodAreRefused)
{
    // a credit typed in for January, a closed month
    Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, codigo_empresa, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito, periodo_apuracao, valor_credito_disponivel) VALUES (1, 900, 3, 1, 101, '2015-01-01', 50)");
    Sql("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito, id_pc_apuracao_credito, valor_credito_utilizado, "
        "periodo_utilizacao) VALUES (1, 1, 5, '2015-02-28')");
    FechaFevereiro();
    const struct {
        const char* sql;
        const char* erro;
    } casos[] = {
        {"INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
         "VALUES (1, 5, '2015-02-28')", kPeriodoFechado},
        {"UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 6 WHERE id_pc_utilizacao_credito = 1", kPeriodoFechado},
        {"DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_utilizacao_credito = 1", kPeriodoFechado},
        {"INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao, "
         "tipo_utilizacao) VALUES (1, 5, '2015-02-28', 'PER')", kPeriodoFechado},
        {"INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao, "
         "tipo_utilizacao) VALUES (1, 5, '2015-03-31', 'PER')", ""},
        {"INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
         "VALUES (1, 5, '2015-03-31')", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Erro(outra, c.sql), c.erro) << c.sql;
    EXPECT_EQ(Scalar("SELECT string_agg(tipo_utilizacao || ' ' || periodo_utilizacao || ' ' || valor_credito_utilizado, ', ' "
                     "ORDER BY periodo_utilizacao, tipo_utilizacao) FROM vorta_fis.pc_utilizacao_credito"),
              "DESC 2015-02-28 5.00, DESC 2015-03-31 5.00, PER 2015-03-31 5.00");
}

// The refusal reaches the user as the module's text through the error screen's path.
TEST_F(PeriodoFechadoTest, TheRefusalReachesTheUserAsTheModulesText)
{
    Sql(kDetalhes[2].insere);
    FechaFevereiro();
    Query q;
    q.SQL = {"UPDATE vorta_fis.pc_ajuste_contribuicao SET valor = 1 WHERE id_apuracao_pis_cofins = :id"};
    q.ParamByName("id").SetAsInteger(9002);
    try {
        q.ExecSQL();
        ADD_FAILURE() << "sem erro";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), kPeriodoFechado);
        EXPECT_EQ(Scalar("select vorta.pkg_erro__mensagem_erro($$" + e.Message() + "$$)"), kPeriodoFechado);
    }
    EXPECT_EQ(Scalar("SELECT valor FROM vorta_fis.pc_ajuste_contribuicao"), "0.00");
}

// The run's results, the header and the closing pair of a closed period are
// refused on any connection, a reopening by a plain update among them; what
// the period still receives, its file's stored copy with who wrote it and
// when, goes in, and so does a credit typed in for an earlier month.
TEST_F(PeriodoFechadoTest, TheServerRefusesChangesToAClosedPeriodsResultsAndHeader)
{
    Sql("INSERT INTO vorta_fis.pc_contribuicao (id_pc_contribuicao, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        "codigo_contribuicao, aliquota, valor_contribuicao) VALUES (1, 9002, 3, 1, 1.65, 16.50); "
        "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
        "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) VALUES (1, 9002, 900, 3, 1, 101, 50); "
        "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito_detalhe, id_pc_apuracao_credito, base_calculo) "
        "VALUES (1, 1, 100); "
        "INSERT INTO vorta_fis.apuracao_pis_cofins_inconsist (id_apuracao_pis_cofins_incons, id_apuracao_pis_cofins, tipo, "
        "descricao_inconsistencia) VALUES (1, 9002, 'S', 'nota sem item')");
    FechaFevereiro();
    const QString estado =
        "SELECT concat_ws(' | ', "
        " (SELECT string_agg(id_pc_contribuicao || ':' || valor_contribuicao, ',') FROM vorta_fis.pc_contribuicao), "
        " (SELECT string_agg(id_pc_apuracao_credito || ':' || coalesce(id_apuracao_pis_cofins::text, '-') || ':' "
        "                    || valor_credito_disponivel, ',') FROM vorta_fis.pc_apuracao_credito), "
        " (SELECT string_agg(id_pc_apuracao_credito_detalhe || ':' || base_calculo, ',') FROM vorta_fis.pc_apuracao_credito_detalhe), "
        " (SELECT string_agg(id_apuracao_pis_cofins_incons || ':' || descricao_inconsistencia, ',') "
        "    FROM vorta_fis.apuracao_pis_cofins_inconsist), "
        " (SELECT concat_ws(':', data_final, data_apuracao IS NOT NULL, exclusao_ajustes_operacoes IS NULL, "
        "                   codigo_incidencia_tributaria, usuario_fechamento, data_fechamento IS NOT NULL, arquivo_efd IS NULL) "
        "    FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002))";
    const char* const fechado = "1:16.50 | 1:9002:50.00 | 1:100.00 | 1:nota sem item | 2015-02-28:t:t:1:x:t:t";
    ASSERT_EQ(Scalar(estado), fechado);
    const char* const recusadas[] = {
        "UPDATE vorta_fis.pc_contribuicao SET valor_contribuicao = 1",
        "INSERT INTO vorta_fis.pc_contribuicao (id_apuracao_pis_cofins, codigo_tipo_imposto, codigo_contribuicao, aliquota) "
        "VALUES (9002, 4, 1, 7.6)",
        "DELETE FROM vorta_fis.pc_contribuicao",
        "UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_disponivel = 0",
        "UPDATE vorta_fis.pc_apuracao_credito SET id_apuracao_pis_cofins = NULL",  // taken out of the period
        "INSERT INTO vorta_fis.pc_apuracao_credito (id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito) VALUES (9002, 900, 4, 1, 101)",
        "DELETE FROM vorta_fis.pc_apuracao_credito",
        "UPDATE vorta_fis.pc_apuracao_credito_detalhe SET base_calculo = 0",
        "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, base_calculo) VALUES (1, 5)",
        "DELETE FROM vorta_fis.pc_apuracao_credito_detalhe",
        "UPDATE vorta_fis.apuracao_pis_cofins_inconsist SET descricao_inconsistencia = 'outra'",
        "INSERT INTO vorta_fis.apuracao_pis_cofins_inconsist (id_apuracao_pis_cofins, tipo, descricao_inconsistencia) "
        "VALUES (9002, 'E', 'outra')",
        "DELETE FROM vorta_fis.apuracao_pis_cofins_inconsist",
        "UPDATE vorta_fis.apuracao_pis_cofins SET data_final = '2015-02-27' WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = NULL WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = vorta.sysdate() WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = 2 WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = NULL, data_fechamento = NULL WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'y' WHERE id_apuracao_pis_cofins = 9002",
    };
    for (const char* sql : recusadas) {
        EXPECT_EQ(Erro(outra, sql), kPeriodoFechado) << sql;
        PQclear(PQexec(outra, "ROLLBACK"));
    }
    EXPECT_EQ(Scalar(estado), fechado);

    EXPECT_EQ(Erro(outra, "UPDATE vorta_fis.apuracao_pis_cofins SET arquivo_efd = 'EFD', usuario_geracao_efd = 'y', "
                          "data_geracao_efd = vorta.sysdate() WHERE id_apuracao_pis_cofins = 9002"), "");
    EXPECT_EQ(Erro(outra, "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, codigo_empresa, codigo_tipo_imposto, "
                          "codigo_tipo_receita, codigo_tipo_credito, periodo_apuracao) VALUES (2, 900, 3, 1, 101, '2014-12-01')"), "");
    EXPECT_EQ(Scalar(estado), "1:16.50 | 1:9002:50.00,2:-:0.00 | 1:100.00 | 1:nota sem item | 2015-02-28:t:t:1:x:t:f");
}

// Reopening goes through the database's function, which makes the screen's
// checks (no later period closed, no later period deducting this period's
// credits) on any connection, and clears only the closing pair.
TEST_F(PeriodoFechadoTest, TheReopeningFunctionMakesTheReopeningChecks)
{
    Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) VALUES (1, 9002, 900, 3, 1, 101, 50); "
        "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
        "VALUES (1, 5, '2015-03-15')");
    FechaFevereiro();
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9003").arg(kFechado));
    const char* const reabre = "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9002)";
    EXPECT_EQ(Erro(outra, reabre), "Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!");
    EXPECT_EQ(Erro(outra, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9003)"), "");
    EXPECT_EQ(Erro(outra, reabre), "Não é possível reabrir o período de apuração pois seus créditos são utilizados no período 03/2015! "
                                   "Reabra esse período e exclua antes a apuração e as utilizações desses créditos.");
    EXPECT_TRUE(FevereiroFechado());
    Sql("DELETE FROM vorta_fis.pc_utilizacao_credito");
    EXPECT_EQ(Scalar("SELECT concat_ws(':', usuario_fechamento IS NULL, data_fechamento IS NULL) "
                     "FROM vorta_fis.apuracao_pis_cofins_reabre(9002)"),
              "t:t");
    EXPECT_FALSE(FevereiroFechado());
    EXPECT_EQ(Scalar("SELECT data_apuracao IS NOT NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002"), "t");
}

// Rows written before the run, then changed or deleted after it by a plain
// connection that leaves (or forges) the audit columns: the database stamps
// the change and records the deletion, and the close refuses with the
// screen's texts. A row that is not changed, or whose parts the run keeps
// are, stays out of the check.
TEST_F(PeriodoFechadoTest, ChangesAndDeletionsOfAnyConnectionAfterTheRunStopTheClose)
{
    const std::string excluidos = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após "
                                  "a apuração. \rPor favor, efetue novamente o processo de apuração!";
    const QString depreciacao = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Depreciação de Ativo "
                                "Imobilizado foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!";
    for (const Detalhe& d : kDetalhes) {
        SCOPED_TRACE(d.tabela);
        const QString chave = QString("id_") + d.tabela;
        // written two hours ago, before the run of an hour ago; no deletion since
        const auto escreveAntes = [&] {
            Sql(d.insere);
            testdb::ExecSemGatilhos(a.conn, QString("UPDATE vorta_fis.%1 SET data_criacao = data_criacao - interval '2 hours'; "
                                                    "UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = NULL "
                                                    "WHERE id_apuracao_pis_cofins = 9002").arg(d.tabela));
            AbrePeriodo(9002);
            Resumo("0", "0");
        };
        escreveAntes();
        EXPECT_EQ(Erro(outra, QString("UPDATE vorta_fis.%1 SET %2 = %2, data_alteracao = vorta.sysdate()").arg(d.tabela, d.valor)), "");
        if (QString(d.tabela) == "pc_depreciacao")
            EXPECT_EQ(Erro(outra, "UPDATE vorta_fis.pc_depreciacao SET base_pis_mi = 1, valor_pis_mi = 0.02"), "");
        EXPECT_EQ(Recusa([&] { ConfereFechamento(periodo, resumo); }), "");

        EXPECT_EQ(Erro(outra, QString("UPDATE vorta_fis.%1 SET %2 = 5, usuario_alteracao = NULL, data_alteracao = NULL, "
                                      "data_criacao = '2000-01-01' WHERE %3 = 1").arg(d.tabela, d.valor, chave)), "");
        EXPECT_EQ(Recusa([&] { GravaFechamento(periodo, resumo, [] {}); }),
                  (d.texto ? TextoAlterado(d.texto) : depreciacao).toStdString());
        EXPECT_FALSE(FevereiroFechado());

        Sql(QString("DELETE FROM vorta_fis.%1").arg(d.tabela));
        escreveAntes();
        EXPECT_EQ(Erro(outra, QString("DELETE FROM vorta_fis.%1").arg(d.tabela)), "");
        AbrePeriodo(9002);
        EXPECT_EQ(Recusa([&] { GravaFechamento(periodo, resumo, [] {}); }), excluidos);
        EXPECT_FALSE(FevereiroFechado());
    }
}
