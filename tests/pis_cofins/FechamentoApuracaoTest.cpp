// The monthly close: the run, closing and reopening, and the hand-over to the writer.
#include "FechamentoFixture.h"

#include "U_ExportacaoEFDContribuicoes.h"
#include "core/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace FechamentoApuracao;

TEST_F(FechamentoTest, ClosingRefusalsInTheirOrder)
{
    AbrePeriodo(9002);
    Resumo("0", "0");
    auto fecha = [&] { return Recusa([&] { ConfereFechamento(periodo, resumo); }); };
    EXPECT_EQ(fecha(), "Não é possível fechar o período pois a apuração ainda não foi realizada!");

    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() - interval '1 hour' WHERE id_apuracao_pis_cofins = 9002");
    AbrePeriodo(9002);
    Resumo("-0.01", "5");
    EXPECT_EQ(fecha(), "Não é possível fechar o período pois os Totais da Contribuição Devida não podem ser negativos!");
    Resumo("5", "-0.01");
    EXPECT_EQ(fecha(), "Não é possível fechar o período pois os Totais da Contribuição Devida não podem ser negativos!");
    Resumo("0", "0");
    EXPECT_EQ(fecha(), "Não é possível fechar o período de apuração pois existem períodos anteriores abertos!");

    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    EXPECT_EQ(fecha(), "");

    // rows created after the run, one table at a time, in the order of the checks
    const struct { const char* insert; const char* texto; } detalhes[] = {
        {"INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins) VALUES (1, 9002)",
         "Outras Operações de Contribuição"},
        {"INSERT INTO vorta_fis.pc_outros_creditos (id_pc_outros_creditos, id_apuracao_pis_cofins) VALUES (1, 9002)",
         "Outras Operações de Créditos"},
        {"INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, codigo_tipo_imposto, "
         "tipo_ajuste) VALUES (1, 9002, 3, 1)", "Ajustes de Contribuição"},
        {"INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, codigo_tipo_imposto, "
         "codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste) VALUES (1, 9002, 3, 1, 101, 1)", "Ajustes de Crédito"},
        {"INSERT INTO vorta_fis.pc_aquisicao_bem (id_pc_aquisicao_bem, id_apuracao_pis_cofins) VALUES (1, 9002)",
         "Aquisição de Ativo Imobilizado"},
        {"INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins) VALUES (1, 9002)", nullptr},
    };
    for (const auto& d : detalhes) {
        Sql(d.insert);
        const QString esperadoTexto =
            d.texto ? QString("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de %1 que foram alterados após a "
                              "apuração. \rPor favor, efetue novamente o processo de apuração!").arg(d.texto)
                    : QString("ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Depreciação de Ativo "
                              "Imobilizado foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!");
        EXPECT_EQ(fecha(), esperadoTexto.toStdString()) << d.insert;
        Sql(QString("DELETE FROM %1").arg(QString(d.insert).section(' ', 2, 2)));
    }
    // the deletions after the run refuse too
    const std::string excluidos = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a "
                                  "apuração. \rPor favor, efetue novamente o processo de apuração!";
    EXPECT_EQ(fecha(), excluidos);
    // a row written before the next run passes; changed (not created) after it, it refuses
    Sql("INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste) VALUES (2, 9002, 3, 1, 101, 1)");
    testdb::ExecSemGatilhos(a.conn, "UPDATE vorta_fis.pc_ajuste_credito SET data_criacao = data_criacao - interval '2 hours'");
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.agora() - interval '1 hour', exclusao_ajustes_operacoes = NULL "
        "WHERE id_apuracao_pis_cofins = 9002");
    EXPECT_EQ(fecha(), "");
    Sql("UPDATE vorta_fis.pc_ajuste_credito SET valor = 1");
    EXPECT_EQ(fecha(), "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Ajustes de Crédito que foram "
                       "alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!");
    // the stamp is the database's: clearing it changes nothing
    Sql("UPDATE vorta_fis.pc_ajuste_credito SET data_alteracao = NULL");
    EXPECT_NE(fecha(), "");
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.agora() + interval '1 hour' WHERE id_apuracao_pis_cofins = 9002");
    EXPECT_EQ(fecha(), "");

    // a deletion after the run
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = data_apuracao + interval '3 minutes' "
        "WHERE id_apuracao_pis_cofins = 9002");
    AbrePeriodo(9002);
    EXPECT_EQ(fecha(), excluidos);
}

// Base adjustments change the contribution: one changed after the run must be run again.
TEST_F(FechamentoTest, BaseAdjustmentsChangedAfterTheRunRefuseClosing)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() - interval '1 hour' WHERE id_apuracao_pis_cofins = 9002");
    Sql("INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        "tipo_ajuste, valor) VALUES (1, 9002, 3, 1, 10)");
    // written two hours ago, before the run
    testdb::ExecSemGatilhos(a.conn, "UPDATE vorta_fis.pc_ajuste_contribuicao_bc SET data_criacao = data_criacao - interval '2 hours'");
    AbrePeriodo(9002);
    Resumo("0", "0");
    // stored before the run: no refusal
    EXPECT_EQ(Recusa([&] { ConfereFechamento(periodo, resumo); }), "");
    Sql("UPDATE vorta_fis.pc_ajuste_contribuicao_bc SET valor = 11");
    EXPECT_EQ(Recusa([&] { ConfereFechamento(periodo, resumo); }),
              "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Ajustes da BC de Contribuição que foram "
              "alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!");
}

TEST_F(FechamentoTest, ReopeningIsRefusedWhileALaterPeriodIsClosed)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins IN (9001, 9002)").arg(kFechado));
    AbrePeriodo(9001);
    EXPECT_EQ(Recusa([&] { ConfereReabertura(periodo); }),
              "Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!");
    AbrePeriodo(9002);
    EXPECT_EQ(Recusa([&] { ConfereReabertura(periodo); }), "");
    GravaReabertura(periodo, [&] {
        periodo.Post();
        periodo.ApplyUpdates();
        periodo.CommitUpdates();
    });
    EXPECT_TRUE(periodo.FieldByName("DATA_FECHAMENTO").IsNull());
    EXPECT_EQ(Scalar("select count(*) from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002 and data_fechamento is null "
                     "and usuario_fechamento is null"), "1");
    AbrePeriodo(9001);
    EXPECT_EQ(Recusa([&] { ConfereReabertura(periodo); }), "");
}

TEST_F(FechamentoTest, TheRunIsRefusedWhileAnEarlierPeriodIsOpenAndStampsThePeriod)
{
    AbrePeriodo(9002);
    EXPECT_EQ(Recusa([&] { ConfereApuracao(periodo); }),
              "Não é possível realizar a apuração pois existem períodos anteriores abertos!");
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    EXPECT_EQ(Recusa([&] { ConfereApuracao(periodo); }), "");

    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    Percentuais p;
    ExecutaApuracao(periodo, SaidasPresumido{}, p);
    EXPECT_FALSE(periodo.UpdatesPending());
    EXPECT_EQ(Scalar("select usuario_apuracao = session_user from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002"), "t");
    EXPECT_GE(periodo.FieldByName("DATA_APURACAO").AsDateTime(), antes);
}

TEST_F(FechamentoTest, AFailingProcedureRollsBackAndLeavesTheRowInEdit)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    AbrePeriodo(9002);
    Percentuais p;
    p.mi = 50;  // the three common percentages must sum to 100 or all be 0
    EXPECT_THROW(ExecutaApuracao(periodo, SaidasPresumido{}, p), EDatabaseError);
    EXPECT_EQ(periodo.State(), DataSetState::Edit);
    EXPECT_FALSE(a.db->InTransaction());
    EXPECT_EQ(Scalar("select count(*) from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002 and data_apuracao is null"), "1");
}

TEST_F(FechamentoTest, ARunWhoseStampCannotBeSavedKeepsThePreviousStamps)
{
    // the run's own stamp is refused by the database after the procedure ran
    Sql("CREATE FUNCTION pg_temp.recusa_apuracao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.data_apuracao IS DISTINCT FROM OLD.data_apuracao THEN RAISE EXCEPTION 'carimbo recusado'; END IF; "
        "RETURN NEW; END $$");
    Sql("CREATE TRIGGER recusa_apuracao BEFORE UPDATE ON vorta_fis.apuracao_pis_cofins FOR EACH ROW "
        "EXECUTE FUNCTION pg_temp.recusa_apuracao()");
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    AbrePeriodo(9002);
    EXPECT_THROW(ExecutaApuracao(periodo, SaidasPresumido{}, Percentuais{}), EDatabaseError);
    Sql("DROP TRIGGER recusa_apuracao ON vorta_fis.apuracao_pis_cofins");
    EXPECT_EQ(periodo.State(), DataSetState::Edit);
    EXPECT_TRUE(periodo.FieldByName("DATA_APURACAO").IsNull());
    EXPECT_TRUE(periodo.FieldByName("USUARIO_APURACAO").IsNull());
    // a later save of the row does not record the run that was rolled back
    periodo.Post();
    periodo.ApplyUpdates();
    periodo.CommitUpdates();
    EXPECT_EQ(Scalar("select count(*) from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002 "
                     "and data_apuracao is null and usuario_apuracao is null"), "1");
}

TEST_F(FechamentoTest, AnOperationOnAPeriodHeldByAnotherUserIsRefused)
{
    PGconn* outro = testdb::Connect();
    testdb::Exec(outro, "SELECT pg_advisory_lock(hashtext('vorta_fis.apuracao_pis_cofins'), 9002)");
    AbrePeriodo(9002);
    EXPECT_EQ(Recusa([&] { TravaPeriodo trava(periodo); }),
              "Este período está sendo processado por outro usuário. Aguarde o término e tente novamente.");
    AbrePeriodo(9003);
    EXPECT_EQ(Recusa([&] { TravaPeriodo trava(periodo); }), "");
    testdb::Exec(outro, "SELECT pg_advisory_unlock_all()");
    AbrePeriodo(9002);
    {
        EXPECT_EQ(Recusa([&] { TravaPeriodo trava(periodo); }), "");
    }
    // released: the other user gets it now
    EXPECT_EQ(testdb::Scalar(outro, "SELECT pg_try_advisory_lock(hashtext('vorta_fis.apuracao_pis_cofins'), 9002)"), "t");
    PQfinish(outro);
}

TEST_F(FechamentoTest, FileChecks)
{
    AbrePeriodo(9002);
    const QString caminho = "/tmp/x.txt";
    auto confere = [&](const QString& c) { return Recusa([&] { ConfereGeracaoArquivo(periodo, c); }); };
    EXPECT_EQ(confere(caminho), "Atenção! Para gerar o Arquivo EFD é necessário que a Apuração PIS/COFINS para este período esteja "
                                "Fechada! Por favor, verifique! ");
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins IN (9001, 9002)").arg(kFechado));
    AbrePeriodo(9002);
    EXPECT_EQ(confere(""), "Por favor especifique o caminho do arquivo antes de continuar.");
    // a 2015 period needs the revenue codes
    EXPECT_EQ(confere(caminho), "O campo Código Receita PIS, nos parâmetros da Apuração é de preenchimento obrigatório a partir do "
                                "período de apuração abril de 2014.");
}

TEST_F(FechamentoTest, RevenueCodesAreRequiredFromApril2014)
{
    Sql("INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
        "usuario_fechamento, data_fechamento) VALUES (9010, 900, '2014-03-01', '2014-03-31', 'x', now()), "
        "(9011, 900, '2014-04-01', '2014-04-30', 'x', now())");
    AbrePeriodo(9010);
    EXPECT_EQ(Recusa([&] { ConfereGeracaoArquivo(periodo, "/tmp/x.txt"); }), "");
    AbrePeriodo(9011);
    EXPECT_EQ(Recusa([&] { ConfereGeracaoArquivo(periodo, "/tmp/x.txt"); }),
              "O campo Código Receita PIS, nos parâmetros da Apuração é de preenchimento obrigatório a partir do período de "
              "apuração abril de 2014.");
    const QString codigo = Scalar("select min(id_codigo_receita_pis_cofins) from vorta_fis.codigo_receita_pis_cofins");
    ASSERT_FALSE(codigo.isEmpty());
    // a closed period's header is the database's to refuse: reopened for the change, closed again
    testdb::ReabrePeriodos(a.conn, "id_apuracao_pis_cofins = 9011");
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET id_codigo_receita_pis = " + codigo + ", " + kFechado +
        " WHERE id_apuracao_pis_cofins = 9011");
    AbrePeriodo(9011);
    EXPECT_EQ(Recusa([&] { ConfereGeracaoArquivo(periodo, "/tmp/x.txt"); }),
              "O campo Código Receita COFINS, nos parâmetros da Apuração é de preenchimento obrigatório a partir do período de "
              "apuração abril de 2014.");
}

TEST(Fechamento, ProposedFileName)
{
    EXPECT_EQ(NomeArquivoProposto(QDate(2015, 3, 17)), "EFD-PIS-COFINS-03.txt");
    EXPECT_EQ(NomeArquivoProposto(QDate(2016, 12, 1)), "EFD-PIS-COFINS-12.txt");
}

TEST(Fechamento, WriterClassByLayoutCode)
{
    const struct { const char* code; const char* cls; } cases[] = {
        {"002", "TF_ExportacaoEFDContribuicoes002"}, {"003", "TF_ExportacaoEFDContribuicoes003"},
        {"004", "TF_ExportacaoEFDContribuicoes004"}, {"005", "TF_ExportacaoEFDContribuicoes005"},
        {"006", "TF_ExportacaoEFDContribuicoes006"}, {"", "TF_ExportacaoEFDContribuicoes006"},
        {"007", "TF_ExportacaoEFDContribuicoes006"}, {"2", "TF_ExportacaoEFDContribuicoes006"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(c.code, nullptr));
        EXPECT_STREQ(w->metaObject()->className(), c.cls) << c.code;
    }
}

TEST_F(FechamentoTest, AFailingWriterLeavesThePeriodUnstamped)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins IN (9001, 9002)").arg(kFechado));
    AbrePeriodo(9002);
    Resumo("0", "0");
    resumo.Close();
    resumo.SQL = {"SELECT 0::numeric valor_contribuicao_pis, 0::numeric valor_cont_pis_cumulativo, 0::numeric credito_atual_pis,",
                  " 0::numeric credito_anterior_pis, 0::numeric total_pis_devido, 0::numeric valor_contribuicao_cofins,",
                  " 0::numeric valor_cont_cofins_cumulativo, 0::numeric credito_atual_cofins, 0::numeric credito_anterior_cofins,",
                  " 0::numeric total_cofins_devido"};
    resumo.Open();
    ScriptedMessages messages;
    QObject owner;
    bool gravou = false;
    EXPECT_ANY_THROW(GeraArquivo(&owner, periodo, resumo, "/nonexistent-folder/EFD-PIS-COFINS-02.txt", [&] { gravou = true; }));
    EXPECT_FALSE(gravou);
    EXPECT_EQ(Scalar("select count(*) from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002 "
                     "and usuario_geracao_efd is null and data_geracao_efd is null and arquivo_efd is null"), "1");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Erro ao tentar gerar o arquivo!\n"
                                          "Não foi possível gravar o arquivo /nonexistent-folder/EFD-PIS-COFINS-02.txt: "
                                          "a pasta não existe.");
}

TEST_F(FechamentoTest, ClosingSummaryRoundsTheContributionBeforeTheCredits)
{
    // base times rate is 10.0056: the contribution is rounded once, to 10.01
    Sql("INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, valor_operacao, "
        "base_calculo_pis, aliquota_pis, valor_pis, base_calculo_cofins, aliquota_cofins, valor_cofins) "
        "VALUES (1, 9002, 606.40, 606.40, 1.65, 10.01, 0, 7.6, 0)");
    Query q;
    q.SQL = detalhe::Sql("Q_Resumo");
    q.ParamByName("CODIGO_INCIDENCIA_TRIBUTARIA").SetAsInteger(1);
    q.ParamByName("ID_APURACAO_PIS_COFINS").SetAsInteger(9002);
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(900);
    q.ParamByName("DATA_INICIAL").SetAsDate(QDate(2015, 2, 1));
    q.ParamByName("DATA_FINAL").SetAsDate(QDate(2015, 2, 28));
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_PIS_DEVIDO").AsFloat(), 10.01);
    // the contribution handed on is the one rounded to the cent
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_CONTRIBUICAO_PIS").AsFloat(), 10.01);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_CONT_PIS_CUMULATIVO").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_COFINS_DEVIDO").AsFloat(), 0);

    // the cumulative regime shows the contribution in the cumulative columns
    q.Close();
    q.ParamByName("CODIGO_INCIDENCIA_TRIBUTARIA").SetAsInteger(2);
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_CONTRIBUICAO_PIS").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_CONT_PIS_CUMULATIVO").AsFloat(), 10.01);

    // credits of this period used in it, and credits of an earlier period
    Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) VALUES (1, 9002, 900, 3, 1, 101, 4), "
        "(2, 9001, 900, 3, 1, 101, 3)");
    Sql("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao, tipo_utilizacao) "
        "VALUES (1, 4, '2015-02-28', 'DESC'), (2, 3, '2015-02-28', 'DESC'), (2, 1, '2015-02-10', 'PER')");
    q.Close();
    q.ParamByName("CODIGO_INCIDENCIA_TRIBUTARIA").SetAsInteger(1);
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("CREDITO_ATUAL_PIS").AsFloat(), 4);
    EXPECT_DOUBLE_EQ(q.FieldByName("CREDITO_ANTERIOR_PIS").AsFloat(), 3);
    EXPECT_DOUBLE_EQ(q.FieldByName("CREDITO_GERAL_PIS_EXB").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_PIS_DEVIDO").AsFloat(), 10.01 - 7);
}

TEST_F(FechamentoTest, EarlierCreditUsesAreSummedPerCreditAndCappedAtItsBalance)
{
    // credits of January (9001) used in February (9002): available value and uses of each credit
    const struct {
        const char* name;
        const char* creditos;  // id:available
        const char* usos;      // id:value, all PIS 'DESC' in February
        double anterior;
    } cases[] = {
        {"two credits with equal balances", "1:350,2:350", "1:350,2:124.25", 474.25},
        {"a use that exceeds its credit", "1:100", "1:60,1:90", 100},
        {"uses within their credits", "1:100,2:80", "1:30,2:80", 110},
    };
    for (const auto& c : cases) {
        Sql("DELETE FROM vorta_fis.pc_apuracao_credito WHERE codigo_empresa = 900");
        for (const QString& cr : QString(c.creditos).split(','))
            Sql(QString("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
                        "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) "
                        "VALUES (%1, 9001, 900, 3, 1, 101, %2)").arg(cr.section(':', 0, 0), cr.section(':', 1, 1)));
        for (const QString& u : QString(c.usos).split(','))
            Sql(QString("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                        "periodo_utilizacao) VALUES (%1, %2, '2015-02-28')").arg(u.section(':', 0, 0), u.section(':', 1, 1)));
        Query q;
        AbreResumo(q);
        EXPECT_DOUBLE_EQ(q.FieldByName("CREDITO_ANTERIOR_PIS").AsFloat(), c.anterior) << c.name;
    }
}

TEST_F(FechamentoTest, TheSummaryContributionIsTheOneTheRunStores)
{
    // two situations at one rate and a base adjustment for every rate: the run
    // has one group, and so has the summary
    Sql("INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, cst_pis, aliquota_pis, "
        "base_calculo_pis, valor_pis, aliquota_cofins, base_calculo_cofins, valor_cofins) VALUES "
        "(1, 9002, '01', 1.65, 1000, 16.5, 7.6, 1000, 76), (2, 9002, '02', 1.65, 1000.33, 16.505445, 7.6, 1000.33, 76.02508)");
    Sql("INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        "tipo_ajuste, valor) VALUES (1, 9002, 3, 1, 100)");
    // situation 02 needs a period of specific rates (0110 COD_TIPO_CONT 2)
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = 2 WHERE id_apuracao_pis_cofins = 9002");
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    AbrePeriodo(9002);
    ExecutaApuracao(periodo, SaidasPresumido{}, Percentuais{});
    Query q;
    AbreResumo(q);
    for (const auto& [imposto, coluna] : {std::pair{3, "VALOR_CONTRIBUICAO_PIS"}, std::pair{4, "VALOR_CONTRIBUICAO_COFINS"}})
        EXPECT_DOUBLE_EQ(q.FieldByName(coluna).AsFloat(),
                         Scalar(QString("select sum(valor_contribuicao) from vorta_fis.pc_contribuicao "
                                        "where id_apuracao_pis_cofins = 9002 and codigo_tipo_imposto = %1").arg(imposto)).toDouble())
            << coluna;
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_CONTRIBUICAO_PIS").AsFloat(), 34.66);  // (2000.33 + 100) x 1.65 %
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_CONTRIBUICAO_COFINS").AsFloat(), 152.03);  // 76 + 76.02508, rounded once
}

TEST_F(FechamentoTest, ReopeningIsRefusedWhileALaterPeriodUsesTheCredits)
{
    Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) VALUES (1, 9001, 900, 3, 1, 101, 50)");
    Sql("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
        "VALUES (1, 5, '2015-01-31')");
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    AbrePeriodo(9001);
    EXPECT_EQ(Recusa([&] { ConfereReabertura(periodo); }), "");  // a use inside January itself
    Sql("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
        "VALUES (1, 20, '2015-02-28')");
    EXPECT_EQ(Recusa([&] { ConfereReabertura(periodo); }),
              "Não é possível reabrir o período de apuração pois seus créditos são utilizados no período 02/2015! "
              "Reabra esse período e exclua antes a apuração e as utilizações desses créditos.");
}

TEST_F(FechamentoTest, ARefusedRunChangesNothing)
{
    // February's credits are used by March: a new run of February is refused
    // by the assessment, and the presumed-credit step before it must not stay
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET presumido_saida_bruta = 123.45, data_apuracao = '2015-03-01 08:00' "
        "WHERE id_apuracao_pis_cofins = 9002");
    Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, "
        "codigo_tipo_receita, codigo_tipo_credito, valor_credito_disponivel) VALUES (1, 9002, 900, 3, 1, 101, 50)");
    Sql("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
        "VALUES (1, 20, '2015-03-31')");
    AbrePeriodo(9002);
    SaidasPresumido saidas;
    saidas.bruta = ExactDecimal::FromInt(999);
    EXPECT_THROW(ExecutaApuracao(periodo, saidas, Percentuais{}), EDatabaseError);
    EXPECT_FALSE(a.db->InTransaction());
    EXPECT_EQ(Scalar("select concat_ws('|', presumido_saida_bruta, data_apuracao) from vorta_fis.apuracao_pis_cofins "
                     "where id_apuracao_pis_cofins = 9002"),
              "123.45|2015-03-01 08:00:00");
}

TEST_F(FechamentoTest, AChangeInTheSecondTheRunStartedRefusesTheClosing)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = '2015-03-01 08:00:00' WHERE id_apuracao_pis_cofins = 9002");
    Sql("INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, codigo_tipo_imposto, "
        "tipo_ajuste, data_criacao) VALUES (1, 9002, 3, 1, '2015-03-01 08:00:00')");
    AbrePeriodo(9002);
    Resumo("0", "0");
    EXPECT_EQ(Recusa([&] { ConfereFechamento(periodo, resumo); }),
              "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Ajustes de Contribuição que foram "
              "alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!");
    Sql("DELETE FROM vorta_fis.pc_ajuste_contribuicao");
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET exclusao_ajustes_operacoes = '2015-03-01 08:00:00' WHERE id_apuracao_pis_cofins = 9002");
    EXPECT_EQ(Recusa([&] { ConfereFechamento(periodo, resumo); }),
              "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a apuração. "
              "\rPor favor, efetue novamente o processo de apuração!");
}

TEST_F(FechamentoTest, ChecksReadTheRowAsTheServerHasItNotTheScreensCopy)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    AbrePeriodo(9002);  // the screen read February before its run
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() - interval '1 hour' WHERE id_apuracao_pis_cofins = 9002");
    Resumo("0", "0");
    EXPECT_EQ(Recusa([&] { ConfereFechamento(periodo, resumo); }), "");
    // another user closed it meanwhile: the file check sees it closed
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9002").arg(kFechado));
    EXPECT_EQ(Recusa([&] { ConfereGeracaoArquivo(periodo, ""); }), "Por favor especifique o caminho do arquivo antes de continuar.");
}

TEST_F(FechamentoTest, ClosingFromAStaleCopyIsRefusedAndLeavesTheRow)
{
    Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001").arg(kFechado));
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.sysdate() - interval '1 hour' WHERE id_apuracao_pis_cofins = 9002");
    AbrePeriodo(9002);
    Resumo("0", "0");
    Sql("UPDATE vorta_fis.apuracao_pis_cofins SET descricao = 'outro usuário' WHERE id_apuracao_pis_cofins = 9002");
    EXPECT_EQ(Recusa([&] { GravaFechamento(periodo, resumo, [] {}); }),
              "O período foi alterado por outro usuário. Feche e abra novamente.");
    EXPECT_EQ(Scalar("select count(*) from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002 and data_fechamento is null"),
              "1");
    // read again, it closes and the screen holds the server's stamps and version
    AbrePeriodo(9002);
    EXPECT_EQ(Recusa([&] { GravaFechamento(periodo, resumo, [] {}); }), "");
    EXPECT_FALSE(periodo.FieldByName("DATA_FECHAMENTO").IsNull());
    EXPECT_EQ(periodo.FieldByName("VERSAO_REGISTRO").AsString(),
              Scalar("select versao_registro from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = 9002"));
    EXPECT_FALSE(periodo.UpdatesPending());
}
