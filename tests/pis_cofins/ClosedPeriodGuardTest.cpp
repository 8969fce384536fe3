// What only the database's own functions may do to a period, tried from plain
// sessions of the application's login: reopening, closing or stamping a
// period by a setting or a plain statement; close, reopen and run of one
// company's periods racing one another; changes after the run that the close
// must see; a credit that a closed period deducted; the stored file's who and
// when.
#include "FechamentoFixture.h"

#include <functional>

namespace {
const char* const kPeriodoFechado = "A apuração na data atual já está fechada, os dados não serão atualizados.";
const char* const kExcluidos = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a "
                               "apuração. \rPor favor, efetue novamente o processo de apuração!";

QString Alterados(const char* tabela)
{
    return QString("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de %1 que foram alterados após a "
                   "apuração. \rPor favor, efetue novamente o processo de apuração!").arg(tabela);
}

// A connection of the application's login, no superuser, with server options
// ("-c name=value") when given.
PGconn* Simples(const char* aplicacao, const QString& opcoes = {})
{
    const QByteArray ci = testdb::ConnInfo().toUtf8(), op = opcoes.toUtf8();
    const char* keys[] = {"dbname", "user", "application_name", "options", nullptr};
    const char* vals[] = {ci.constData(), "vorta$admin", aplicacao, op.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    return conn;
}

// The ways a session sets one of its settings: in its transaction, for the
// session, or in the connection's options.
struct FormaAjuste {
    const char* nome;
    const char* transacao;  // sent after BEGIN ("%1" the setting, "%2" its value)
    bool opcao;             // set in the connection's options instead
};
const FormaAjuste kFormas[] = {
    {"SET LOCAL", "SET LOCAL %1 = '%2'", false},
    {"set_config local", "SELECT set_config('%1', '%2', true)", false},
    {"set_config", "SELECT set_config('%1', '%2', false)", false},
    {"connection options", "", true},
};

// A plain session with the setting made the given way, inside an open
// transaction; closed by Fim.
struct SessaoAjustada {
    SessaoAjustada(const FormaAjuste& f, const char* ajuste, const char* valor)
    {
        conn = Simples("ajustada", f.opcao ? QString("-c %1=%2").arg(ajuste, valor) : QString());
        EXPECT_EQ(Erro(conn, "BEGIN"), "");
        if (!f.opcao) EXPECT_EQ(Erro(conn, QString(f.transacao).arg(ajuste, valor)), "");
        EXPECT_EQ(testdb::Scalar(conn, QString("SELECT current_setting('%1')").arg(ajuste)), valor) << f.nome;
    }
    ~SessaoAjustada() { PQfinish(conn); }
    PGconn* conn = nullptr;
};

class GuardaPeriodoTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
        simples = Simples("simples");
    }
    void TearDown() override
    {
        PQfinish(simples);
        FechamentoTest::TearDown();
    }
    // February run an hour ago, its rows written before that, no deletion since.
    void FevereiroApuradoHaUmaHora(const QString& linhas)
    {
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_outras_contribuicoes; DELETE FROM vorta_fis.pc_depreciacao; "
                                        "DELETE FROM vorta_fis.pc_ajuste_credito; DELETE FROM vorta_fis.pc_contribuicao");
        if (!linhas.isEmpty()) Sql(linhas);
        testdb::ExecSemGatilhos(
            a.conn, "UPDATE vorta_fis.pc_outras_contribuicoes SET data_criacao = vorta.agora() - interval '2 hours'; "
                    "UPDATE vorta_fis.pc_depreciacao SET data_criacao = vorta.agora() - interval '2 hours'; "
                    "UPDATE vorta_fis.pc_ajuste_credito SET data_criacao = vorta.agora() - interval '2 hours'; "
                    "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.agora() - interval '1 hour', "
                    "  exclusao_ajustes_operacoes = NULL, data_final = '2015-02-28', codigo_empresa = 900 "
                    "WHERE id_apuracao_pis_cofins = 9002");
    }
    QString Fecha(PGconn* conn) { return Erro(conn, "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(9002)"); }
    // The closing pair, run stamp and deletion record of the three months.
    QString Cabecalhos()
    {
        return Scalar("SELECT string_agg(concat_ws(':', id_apuracao_pis_cofins, usuario_fechamento, data_fechamento, data_apuracao, "
                      "exclusao_ajustes_operacoes, usuario_geracao_efd, data_geracao_efd, presumido_saida_bruta), ' | ' "
                      "ORDER BY id_apuracao_pis_cofins) FROM vorta_fis.apuracao_pis_cofins WHERE codigo_empresa = 900");
    }

    PGconn* simples = nullptr;
};
}

// Reopening, closing, inserting a closed period or writing a period's stamps
// by a plain statement is refused, whatever the session sets and however it
// sets it (the setting that once opened a closed period among them); the
// database's own functions make their checks.
TEST_F(GuardaPeriodoTest, NoSettingOrPlainStatementReopensClosesOrStampsAPeriod)
{
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.agora() - interval '1 hour' WHERE id_apuracao_pis_cofins = 9002");
    const QString antes = Cabecalhos();
    const char* const escritas[] = {
        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = NULL, data_fechamento = NULL WHERE id_apuracao_pis_cofins = 9001",
        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'x', data_fechamento = now() WHERE id_apuracao_pis_cofins = 9002",
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
        "usuario_fechamento, data_fechamento) VALUES (9004, 900, '2015-04-01', '2015-04-30', 'x', now())",
        "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
        "data_apuracao) VALUES (9004, 900, '2015-04-01', '2015-04-30', now() + interval '1 day')",
        "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = now() + interval '1 day' WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = NULL WHERE id_apuracao_pis_cofins = 9002",
        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_geracao_efd = 'y', data_geracao_efd = '2000-01-01' "
        "WHERE id_apuracao_pis_cofins = 9001",
        "UPDATE vorta_fis.apuracao_pis_cofins SET presumido_saida_bruta = 1 WHERE id_apuracao_pis_cofins = 9002",
    };
    for (const FormaAjuste& f : kFormas) {
        for (const char* sql : escritas) {
            SessaoAjustada s(f, "vorta_fis.reabertura", "9001");
            EXPECT_TRUE(Erro(s.conn, sql).startsWith("permission denied for table apuracao_pis_cofins")) << f.nome << ": " << sql;
        }
        // the same session reopens through the database's function (its
        // transaction is then dropped)
        SessaoAjustada s(f, "vorta_fis.reabertura", "9001");
        EXPECT_EQ(Erro(s.conn, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9001)"), "") << f.nome;
    }
    EXPECT_EQ(Cabecalhos(), antes);

    // the close made by the function: the session's user and the server's time
    const QString inicio = Scalar("SELECT vorta.agora()");
    EXPECT_EQ(Fecha(simples), "");
    EXPECT_EQ(Scalar(QString("SELECT usuario_fechamento || ' ' || (data_fechamento BETWEEN '%1' AND vorta.agora()) "
                             "FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002").arg(inicio)),
              "vorta$admin true");
    EXPECT_EQ(Erro(simples, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9001)"),
              "Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!");
    EXPECT_EQ(Erro(simples, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9002)"), "");
    EXPECT_EQ(Scalar("SELECT count(*) FROM vorta_fis.apuracao_pis_cofins WHERE data_fechamento IS NULL AND codigo_empresa = 900"), "2");
}

// Stamps of detail rows written after the run, and deletions, are on the
// server's clock whatever clock offset the session sets: each refuses the
// close. The other way round, a run started with the offset set stamps the
// server's time, so what is written after it still refuses the close.
TEST_F(GuardaPeriodoTest, TheStampsTheCloseComparesAreOnTheServersClockWhateverTheSessionSets)
{
    const char* const linha = "INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, codigo_tipo_imposto, "
                              "codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste) VALUES (1, 9002, 3, 1, 101, 1)";
    const struct {
        const char* escrita;
        QString recusa;
    } escritas[] = {
        {"INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, codigo_tipo_imposto, "
         "codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste) VALUES (2, 9002, 4, 1, 101, 1)", Alterados("Ajustes de Crédito")},
        {"UPDATE vorta_fis.pc_ajuste_credito SET valor = 99999.99", Alterados("Ajustes de Crédito")},
        {"DELETE FROM vorta_fis.pc_ajuste_credito", kExcluidos},
    };
    for (const FormaAjuste& f : kFormas) {
        for (const auto& e : escritas) {
            FevereiroApuradoHaUmaHora(linha);
            {
                SessaoAjustada s(f, "vorta.test_clock_offset", "-24:00:00");
                EXPECT_EQ(Erro(s.conn, e.escrita), "") << f.nome;
                EXPECT_EQ(Erro(s.conn, "COMMIT"), "");
                EXPECT_EQ(Fecha(s.conn), e.recusa) << f.nome << ": " << e.escrita;
            }
            EXPECT_EQ(Scalar("SELECT data_fechamento IS NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002"),
                      "t");
        }
        // the run with the clock moved forward
        FevereiroApuradoHaUmaHora(linha);
        SessaoAjustada s(f, "vorta.test_clock_offset", "24:00:00");
        EXPECT_EQ(Erro(s.conn, "SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(900, '2015-02-01', '2015-02-28', 9002, "
                               "0, 0, 0, 0, 100, 0, 0, 100, 0)"), "") << f.nome;
        EXPECT_EQ(Erro(s.conn, "COMMIT"), "");
        EXPECT_EQ(Scalar("SELECT data_apuracao BETWEEN vorta.agora() - interval '1 minute' AND vorta.agora() "
                         "FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002"), "t") << f.nome;
        EXPECT_EQ(Erro(s.conn, "UPDATE vorta_fis.pc_ajuste_credito SET valor = 1"), "");
        EXPECT_EQ(Fecha(s.conn), Alterados("Ajustes de Crédito")) << f.nome;
    }
}

// Close, reopen and run of one company's periods, one held open in its
// transaction while the other is sent: the other waits for it, then sees
// what it did and is refused; never both go through.
TEST_F(GuardaPeriodoTest, CloseReopenAndRunOfOneCompanyFollowOneAnother)
{
    const char* const fecha = "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(9002)";
    const char* const reabre = "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9001)";
    const char* const apura = "SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(900, '2015-02-01', '2015-02-28', 9002, "
                              "0, 0, 0, 0, 100, 0, 0, 100, 0)";
    const struct {
        const char* caso;
        bool apurado;  // February run before (closing cases), or about to deduct January's credit (run cases)
        const char* primeira;
        const char* segunda;
        const char* recusa;
        const char* final;  // January closed, February closed, February run, deductions of January's credit
    } casos[] = {
        {"close, then reopen the month before", true, fecha, reabre,
         "Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!", "t t t 0"},
        {"reopen, then close the month after", true, reabre, fecha,
         "Não é possível fechar o período de apuração pois existem períodos anteriores abertos!", "f f t 0"},
        {"run deducting the month before's credit, then reopen it", false, apura, reabre,
         "Não é possível reabrir o período de apuração pois seus créditos são utilizados no período 02/2015! "
         "Reabra esse período e exclua antes a apuração e as utilizações desses créditos.", "t f t 1"},
        {"reopen, then run the month after", false, reabre, apura,
         "Não é possível realizar a apuração pois existem períodos anteriores abertos!", "f f f 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_utilizacao_credito; DELETE FROM vorta_fis.pc_apuracao_credito; "
                                        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'x', data_fechamento = now() "
                                        "WHERE id_apuracao_pis_cofins = 9001; "
                                        "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = NULL, data_fechamento = NULL, "
                                        "  data_apuracao = NULL WHERE id_apuracao_pis_cofins = 9002");
        // February's contribution (PIS 16,50) and January's PIS credit of 50,00
        FevereiroApuradoHaUmaHora("INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, "
                                  "valor_operacao, aliquota_pis) VALUES (1, 9002, 1000, 1.65)");
        if (c.apurado) {
            Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = NULL WHERE id_apuracao_pis_cofins = 9002");
            EXPECT_EQ(Erro(a.conn, apura), "");
        } else {
            testdb::ExecSemGatilhos(a.conn, "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = NULL WHERE id_apuracao_pis_cofins = 9002; "
                                            "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, "
                                            "codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, "
                                            "valor_credito_apurado, valor_credito_disponivel) VALUES (1, 9001, 900, 3, 1, 101, 50, 50)");
        }
        PGconn* primeira = Simples("primeira");
        PGconn* segunda = Simples("segunda");
        EXPECT_EQ(Erro(primeira, "BEGIN"), "");
        EXPECT_EQ(Erro(primeira, c.primeira), "");
        ASSERT_EQ(PQsendQuery(segunda, c.segunda), 1);
        const std::atomic<bool> nunca{false};
        EXPECT_TRUE(EsperaBloqueio(a.conn, PQbackendPID(segunda), PQbackendPID(primeira), nunca));
        EXPECT_EQ(Erro(primeira, "COMMIT"), "");
        QString recusa;
        while (PGresult* r = PQgetResult(segunda)) {
            if (PQresultStatus(r) == PGRES_FATAL_ERROR) recusa = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
            PQclear(r);
        }
        EXPECT_EQ(recusa, c.recusa);
        EXPECT_EQ(Scalar("SELECT concat_ws(' ', (SELECT data_fechamento IS NOT NULL FROM vorta_fis.apuracao_pis_cofins "
                         "WHERE id_apuracao_pis_cofins = 9001), f.data_fechamento IS NOT NULL, f.data_apuracao IS NOT NULL, "
                         "(SELECT count(*) FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_apuracao_credito = 1)) "
                         "FROM vorta_fis.apuracao_pis_cofins f WHERE f.id_apuracao_pis_cofins = 9002"),
                  c.final);
        PQfinish(primeira);
        PQfinish(segunda);
    }
}

// After the run, a plain session moves a row out of the period, changes the
// depreciation credits, the header's dates or company, or the period's own
// results: refused, or the close is refused with the screen's text.
TEST_F(GuardaPeriodoTest, ChangesAfterTheRunAreRefusedOrStopTheClose)
{
    const QString linhas =
        "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins) VALUES (1, 9002); "
        "INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins) VALUES (1, 9002); "
        "INSERT INTO vorta_fis.pc_contribuicao (id_pc_contribuicao, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        "codigo_contribuicao, aliquota, valor_contribuicao) VALUES (1, 9002, 3, 1, 1.65, 16.50)";
    const QString depreciacao = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Depreciação de Ativo "
                                "Imobilizado foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!";
    const struct {
        const char* escrita;
        QString recusa;       // of the write
        QString fechamento;   // of the close after it
    } casos[] = {
        {"UPDATE vorta_fis.pc_outras_contribuicoes SET id_apuracao_pis_cofins = 9003", "", kExcluidos},
        {"UPDATE vorta_fis.pc_depreciacao SET base_pis_mi = 1000, valor_pis_mi = 16.50",
         "permission denied for table pc_depreciacao", ""},
        {"UPDATE vorta_fis.pc_depreciacao SET valor_operacao = 1000", "", depreciacao},
        {"UPDATE vorta_fis.apuracao_pis_cofins SET data_final = '2015-02-27' WHERE id_apuracao_pis_cofins = 9002",
         "Período já apurado: reabra/limpe a apuração antes de alterar a data.", ""},
        {"UPDATE vorta_fis.apuracao_pis_cofins SET codigo_empresa = 901 WHERE id_apuracao_pis_cofins = 9002",
         "Período já apurado: a empresa do período não pode ser alterada.", ""},
        {"UPDATE vorta_fis.pc_contribuicao SET valor_contribuicao = 0", "permission denied for table pc_contribuicao", ""},
        {"DELETE FROM vorta_fis.pc_contribuicao", "permission denied for table pc_contribuicao", ""},
        {"INSERT INTO vorta_fis.pc_contribuicao (id_apuracao_pis_cofins, codigo_tipo_imposto, codigo_contribuicao, aliquota) "
         "VALUES (9002, 4, 1, 7.6)", "permission denied for table pc_contribuicao", ""},
    };
    for (const auto& c : casos) {
        FevereiroApuradoHaUmaHora(linhas);
        EXPECT_EQ(Erro(simples, c.escrita), c.recusa) << c.escrita;
        EXPECT_EQ(Fecha(simples), c.fechamento) << c.escrita;
        testdb::ReabrePeriodos(a.conn, "id_apuracao_pis_cofins = 9002");
    }
    EXPECT_EQ(Scalar("SELECT valor_contribuicao FROM vorta_fis.pc_contribuicao"), "16.50");
}

// A credit typed in for an earlier month, with no period, that a closed
// period deducted: neither deleted (its deduction row would go with it) nor
// its balance, company or base lines changed; once that period is reopened,
// it can be.
TEST_F(GuardaPeriodoTest, ACreditAClosedPeriodDeductedStaysAsItWasUsed)
{
    Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, "
        "codigo_tipo_credito, periodo_apuracao, valor_credito_apurado, valor_credito_disponivel) "
        "VALUES (1, 900, 3, 1, 101, '2014-12-01', 50, 50); "
        "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito_detalhe, id_pc_apuracao_credito, base_calculo) "
        "VALUES (1, 1, 3030.30); "
        "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito, id_pc_apuracao_credito, valor_credito_utilizado, "
        "periodo_utilizacao) VALUES (1, 1, 16.50, '2015-02-28')");
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9002").arg(kFechado));
    const QString estado =
        "SELECT concat_ws(' | ', (SELECT string_agg(concat_ws(':', id_pc_apuracao_credito, codigo_empresa, valor_credito_disponivel), ',') "
        "FROM vorta_fis.pc_apuracao_credito), (SELECT string_agg(id_pc_apuracao_credito_detalhe || ':' || base_calculo, ',') "
        "FROM vorta_fis.pc_apuracao_credito_detalhe), (SELECT string_agg(id_pc_utilizacao_credito || ':' || valor_credito_utilizado, ',') "
        "FROM vorta_fis.pc_utilizacao_credito))";
    const char* const usado = "1:900:50.00 | 1:3030.30 | 1:16.50";
    ASSERT_EQ(Scalar(estado), usado);
    const char* const recusadas[] = {
        "DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_pc_apuracao_credito = 1",
        "UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_disponivel = 99999.99",
        "UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = 901",
        "UPDATE vorta_fis.pc_apuracao_credito_detalhe SET base_calculo = 0",
        "DELETE FROM vorta_fis.pc_apuracao_credito_detalhe",
        "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, base_calculo) VALUES (1, 5)",
    };
    for (const char* sql : recusadas) EXPECT_EQ(Erro(simples, sql), kPeriodoFechado) << sql;
    EXPECT_EQ(Scalar(estado), usado);

    EXPECT_EQ(Erro(simples, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9002)"), "");
    EXPECT_EQ(Erro(simples, "UPDATE vorta_fis.pc_apuracao_credito_detalhe SET base_calculo = 1000"), "");
    EXPECT_EQ(Erro(simples, "DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_pc_apuracao_credito = 1"), "");
    EXPECT_EQ(Scalar(estado), "");
}

// The stored copy of a closed period's file carries who stored it and when as
// the server writes them, whatever the statement or the session's clock says.
TEST_F(GuardaPeriodoTest, TheStoredCopysUserAndDateAreTheServers)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9002").arg(kFechado));
    PGconn* adiantada = Simples("adiantada", "-c vorta.test_clock_offset=-24:00:00");
    const struct {
        PGconn* conn;
        const char* escrita;
        const char* recusa;
        const char* usuario;  // of the copy afterwards
    } casos[] = {
        {adiantada, "UPDATE vorta_fis.apuracao_pis_cofins SET arquivo_efd = 'EFD 1' WHERE id_apuracao_pis_cofins = 9002", "",
         "vorta$admin"},
        {simples, "UPDATE vorta_fis.apuracao_pis_cofins SET arquivo_efd = 'EFD 2', usuario_geracao_efd = 'y', "
                  "data_geracao_efd = '2000-01-01' WHERE id_apuracao_pis_cofins = 9002",
         "permission denied for table apuracao_pis_cofins", "vorta$admin"},
        {simples, "UPDATE vorta_fis.apuracao_pis_cofins SET data_geracao_efd = NULL WHERE id_apuracao_pis_cofins = 9002",
         "permission denied for table apuracao_pis_cofins", "vorta$admin"},
        // a superuser's statement names them: the server's values go in all the same
        {a.conn, "UPDATE vorta_fis.apuracao_pis_cofins SET arquivo_efd = 'EFD 3', usuario_geracao_efd = 'y', "
                 "data_geracao_efd = NULL WHERE id_apuracao_pis_cofins = 9002", "", "postgres"},
    };
    for (const auto& c : casos) {
        const QString inicio = Scalar("SELECT vorta.agora()");
        EXPECT_EQ(Erro(c.conn, c.escrita), c.recusa) << c.escrita;
        EXPECT_EQ(Scalar(QString("SELECT concat_ws(' ', usuario_geracao_efd, data_geracao_efd BETWEEN '%1'::timestamp - interval '1 minute' "
                                 "AND vorta.agora()) FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002").arg(inicio)),
                  QString(c.usuario) + " t") << c.escrita;
    }
    EXPECT_EQ(Scalar("SELECT convert_from(arquivo_efd, 'UTF8') FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002"),
              "EFD 3");
    PQfinish(adiantada);
}
