// The results of a run kept outside its own tables (the credits a period
// builds up with their base lines, the MI/NT/EX parts kept with the note
// items) are the run's to write: on the demo's February 2026 (company 1),
// in both regimes, as the application's login in read committed and
// repeatable read, a forged write of them is refused, a change of what the
// run read from the items (the presumed-credit flag) stops the close, and
// what the screens and the document modules write still goes in. The owner
// of the run holds no write beyond what the run, close and reopening need.
#include "FechamentoFixture.h"
#include "SessaoAplicacao.h"

#include <tuple>

namespace {
const QString kSoApuracao = QStringLiteral("Os créditos de um período de apuração são gravados somente pela apuração do período: "
                                           "nada foi gravado. Apure o período novamente.");
const char* const kCreditosFevereiro = "SELECT id_pc_apuracao_credito FROM vorta_fis.pc_apuracao_credito WHERE id_apuracao_pis_cofins = 2";

class ResultadosApuracaoTest : public ::testing::TestWithParam<std::tuple<int, const char*>> {
protected:
    static void SetUpTestSuite()
    {
        testdb::LoadDemo();
    }
    void SetUp() override
    {
        su = testdb::Connect();
        const int regime = std::get<0>(GetParam());
        testdb::Exec(su, QString("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = %1, tipo_contribuicao = %1 "
                                 "WHERE id_apuracao_pis_cofins = 2").arg(regime));
        app = SessaoAplicacao(QStringLiteral("resultados"));
        ASSERT_EQ(Responde(app, kApura), Resposta{});
        if (regime == 2)  // the cumulative regime builds up no credits: one stands in for a run's
            testdb::Exec(su, "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
                             "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, valor_credito_apurado, valor_credito_disponivel) "
                             "VALUES (7001, 2, 1, 3, 1, 101, 10, 10); "
                             "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, base_calculo) VALUES (7001, 606.06)");
    }
    void TearDown() override
    {
        PQfinish(app);
        testdb::ReabrePeriodos(su, "id_apuracao_pis_cofins = 2");
        testdb::ExecSemGatilhos(su, "DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_pc_apuracao_credito >= 7000");
        PQfinish(su);
    }
    // February's credits with their base lines, and the items' parts.
    QString Estado()
    {
        return testdb::Scalar(su, "SELECT concat_ws(' | ', (SELECT string_agg(concat_ws(':', c.codigo_tipo_imposto, c.codigo_tipo_receita, "
                                  "c.valor_credito_apurado, c.valor_credito_disponivel, (SELECT sum(d.base_calculo) "
                                  "FROM vorta_fis.pc_apuracao_credito_detalhe d WHERE d.id_pc_apuracao_credito = c.id_pc_apuracao_credito)), "
                                  "',' ORDER BY c.id_pc_apuracao_credito) FROM vorta_fis.pc_apuracao_credito c "
                                  "WHERE c.id_apuracao_pis_cofins = 2), (SELECT sum(base_pis_mi) || ':' || sum(valor_cofins_ex) "
                                  "FROM vorta_nfe.item_nota))");
    }
    static constexpr const char* kApura = "SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(1, '2026-02-01', '2026-02-28', 2, "
                                          "0, 0, 0, 0, 50, 50, 0, 50, 50)";
    PGconn* su = nullptr;
    PGconn* app = nullptr;
};
}

TEST_P(ResultadosApuracaoTest, ForgedRunResultsAreRefused)
{
    testdb::Exec(su, "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, codigo_empresa, codigo_tipo_imposto, "
                     "codigo_tipo_receita, codigo_tipo_credito, periodo_apuracao, valor_credito_disponivel) "
                     "VALUES (7002, 1, 3, 1, 101, '2025-11-01', 5)");
    const QString antes = Estado();
    ASSERT_TRUE(antes.contains(':')) << antes.toStdString();
    const Resposta recusa = RecusaServidor(kSoApuracao);
    const Resposta semDireito{"42501", "permission denied for table item_nota"};
    // a credit's base lines are written only in READ COMMITTED: under another
    // level that refusal comes first
    const Resposta recusaLinha = QString(std::get<1>(GetParam())) == QLatin1String("READ COMMITTED")
        ? recusa
        : Resposta{"P0001", "Créditos, suas utilizações e as filiais de uma empresa só podem ser gravados numa "
                            "transação READ COMMITTED: nada foi gravado."};
    const std::pair<QString, Resposta> casos[] = {
        {"UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_apurado = 999999, valor_credito_disponivel = 999999 "
         "WHERE id_apuracao_pis_cofins = 2", recusa},
        {QString("UPDATE vorta_fis.pc_apuracao_credito_detalhe SET base_calculo = 1 WHERE id_pc_apuracao_credito IN (%1)")
             .arg(kCreditosFevereiro), recusaLinha},
        {QString("DELETE FROM vorta_fis.pc_apuracao_credito_detalhe WHERE id_pc_apuracao_credito IN (%1)").arg(kCreditosFevereiro), recusaLinha},
        {QString("INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, base_calculo) "
                 "SELECT min(id_pc_apuracao_credito), 5000 FROM (%1) c").arg(kCreditosFevereiro), recusaLinha},
        {"DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_apuracao_pis_cofins = 2", recusa},
        {"UPDATE vorta_fis.pc_apuracao_credito SET id_apuracao_pis_cofins = NULL WHERE id_apuracao_pis_cofins = 2", recusa},
        {"INSERT INTO vorta_fis.pc_apuracao_credito (id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, "
         "codigo_tipo_credito, valor_credito_apurado, valor_credito_disponivel) VALUES (2, 1, 4, 1, 101, 999999, 999999)", recusa},
        {"UPDATE vorta_fis.pc_apuracao_credito SET id_apuracao_pis_cofins = 2 WHERE id_pc_apuracao_credito = 7002", recusa},
        {"UPDATE vorta_nfe.item_nota SET base_pis_mi = 999999", semDireito},
        {"UPDATE vorta_nfe.item_nota SET valor_cofins_ex = 999999, conferido = 1", semDireito},
    };
    const QString isolamento = QString("BEGIN ISOLATION LEVEL %1").arg(std::get<1>(GetParam()));
    for (const auto& [sql, esperada] : casos) {
        ASSERT_EQ(Responde(app, isolamento), Resposta{});
        EXPECT_EQ(Responde(app, sql), esperada) << sql.toStdString();
        ASSERT_EQ(Responde(app, "ROLLBACK"), Resposta{});
    }
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(testdb::Scalar(su, "SELECT vorta_fis.apuracao_pis_cofins_confere_impressao(2) IS NULL"), "t");
}

// The presumed-credit flag the notes page saves is read by the run: changed
// after it, the close names it and refuses; left as it was, the close goes.
TEST_P(ResultadosApuracaoTest, APresumedCreditFlagChangedAfterTheRunStopsTheClose)
{
    const QString item = testdb::Scalar(su, "SELECT min(id_item_nota) FROM vorta_fis.v_nota_entrada_pis_cofins "
                                            "WHERE codigo_empresa = 1 AND data_saida_entrada BETWEEN '2026-02-01' AND '2026-02-28' "
                                            "AND cod_sit NOT IN ('02', '03', '04', '05')");
    ASSERT_FALSE(item.isEmpty());
    ASSERT_EQ(Responde(app, "BEGIN"), Resposta{});
    EXPECT_EQ(Responde(app, "UPDATE vorta_nfe.item_nota SET credito_presumido_pis_cofins = coalesce(credito_presumido_pis_cofins, 0) + 1 "
                            "WHERE id_item_nota = " + item), Resposta{});
    const Resposta r = Responde(app, "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(2)");
    EXPECT_EQ(r.estado, "P0001");
    EXPECT_TRUE(r.mensagem.contains("crédito presumido")) << r.mensagem.toStdString();
    ASSERT_EQ(Responde(app, "ROLLBACK"), Resposta{});
    EXPECT_EQ(Responde(app, "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(2)"), Resposta{});
}

// What the screens and the document modules write still goes in: a credit
// of an earlier month typed in without a period, with its base lines; the
// items' own columns; the deletion of a run period, its credits with it; and
// the run, close and reopening themselves, again.
TEST_P(ResultadosApuracaoTest, TheScreensWritesAndTheRunStillGo)
{
    const char* const escritas[] = {
        "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, "
        "codigo_tipo_credito, periodo_apuracao, valor_credito_apurado, valor_credito_disponivel) VALUES (7003, 1, 3, 1, 101, '2025-10-01', 8, 8)",
        "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, base_calculo) VALUES (7003, 484.85)",
        "UPDATE vorta_fis.pc_apuracao_credito_detalhe SET base_calculo = 500 WHERE id_pc_apuracao_credito = 7003",
        "UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_disponivel = 7, codigo_empresa = 1 WHERE id_pc_apuracao_credito = 7003",
        "DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_pc_apuracao_credito = 7003",
        "UPDATE vorta_nfe.item_nota SET conferido = 1, usuario_conferido = session_user, data_conferido = vorta.sysdate(), "
        "credito_presumido_pis_cofins = credito_presumido_pis_cofins WHERE id_nota_fiscal IN "
        "(SELECT id_nota_fiscal FROM vorta_nfe.nota_fiscal WHERE data_emissao < '2026-01-01')",
        "UPDATE vorta_nfe.item_nota SET cst_pis = cst_pis, base_calculo_pis = base_calculo_pis, valor_cofins = valor_cofins WHERE false",
    };
    for (const char* sql : escritas) EXPECT_EQ(Responde(app, sql), Resposta{}) << sql;

    ASSERT_EQ(Responde(app, "BEGIN"), Resposta{});
    EXPECT_EQ(Responde(app, "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 2"), Resposta{});
    EXPECT_EQ(testdb::Scalar(app, "SELECT count(*) FROM vorta_fis.pc_apuracao_credito WHERE id_apuracao_pis_cofins = 2"), "0");
    ASSERT_EQ(Responde(app, "ROLLBACK"), Resposta{});

    EXPECT_EQ(Responde(app, kApura), Resposta{});
    if (std::get<0>(GetParam()) == 1) {
        EXPECT_NE(testdb::Scalar(su, "SELECT count(*) FROM vorta_fis.pc_apuracao_credito_detalhe d JOIN vorta_fis.pc_apuracao_credito c "
                                     "USING (id_pc_apuracao_credito) WHERE c.id_apuracao_pis_cofins = 2"), "0");
    }
    EXPECT_EQ(Responde(app, "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(2)"), Resposta{});
    EXPECT_EQ(Responde(app, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(2)"), Resposta{});
}

INSTANTIATE_TEST_SUITE_P(RegimesEIsolamentos, ResultadosApuracaoTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Values("READ COMMITTED", "REPEATABLE READ")));

// What the owner of the run, close and reopening may write, all of it: a
// right beyond this list (a company, a catalogue, a sequence) fails.
TEST(DonoApuracaoTest, TheRunsOwnerWritesOnlyWhatTheRunNeeds)
{
    PGconn* su = testdb::Connect();
    EXPECT_EQ(testdb::Scalar(su, R"(
SELECT string_agg(x, ' ' ORDER BY x) FROM (
  SELECT n.nspname || '.' || c.relname || ':' || string_agg(p, ',' ORDER BY p) AS x
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   CROSS JOIN unnest(CASE WHEN c.relkind = 'S' THEN ARRAY['UPDATE', 'USAGE']
                          ELSE ARRAY['DELETE', 'INSERT', 'TRUNCATE', 'UPDATE'] END) p
   WHERE n.nspname IN ('vorta', 'vorta_fis', 'vorta_fin', 'vorta_ger', 'vorta_mat', 'vorta_nfe', 'vorta_pdv', 'vorta_rh', 'vorta_ven')
     AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
     AND CASE WHEN c.relkind = 'S' THEN has_sequence_privilege('vorta_fis_guarda', c.oid, p)
              WHEN p IN ('INSERT', 'UPDATE') THEN has_any_column_privilege('vorta_fis_guarda', c.oid, p)
              ELSE has_table_privilege('vorta_fis_guarda', c.oid, p) END
   GROUP BY n.nspname, c.relname) t)"),
              "vorta_fis.apuracao_pis_cofins:UPDATE vorta_fis.apuracao_pis_cofins_impressao:DELETE,INSERT "
              "vorta_fis.apuracao_pis_cofins_impressao_item:DELETE,INSERT vorta_fis.apuracao_pis_cofins_inconsist:DELETE,INSERT "
              "vorta_fis.pc_apuracao_credito:DELETE,INSERT,UPDATE vorta_fis.pc_apuracao_credito_detalhe:INSERT "
              "vorta_fis.pc_contribuicao:DELETE,INSERT vorta_fis.pc_depreciacao:UPDATE vorta_fis.pc_utilizacao_credito:DELETE,INSERT "
              "vorta_fis.sq_apuracao_pis_cofins_incons:USAGE vorta_fis.sq_pc_apuracao_credito:USAGE "
              "vorta_fis.sq_pc_apuracao_credito_detalhe:USAGE vorta_fis.sq_pc_contribuicao:USAGE vorta_fis.sq_pc_utilizacao_credito:USAGE "
              "vorta_nfe.item_nota:UPDATE");
    // of the items and the depreciation credits, the run's parts only
    const char* const partes = "base_cofins_ex,base_cofins_mi,base_cofins_nt,base_pis_ex,base_pis_mi,base_pis_nt,"
                               "valor_cofins_ex,valor_cofins_mi,valor_cofins_nt,valor_pis_ex,valor_pis_mi,valor_pis_nt";
    for (const char* tabela : {"vorta_nfe.item_nota", "vorta_fis.pc_depreciacao"})
        EXPECT_EQ(testdb::Scalar(su, QString("SELECT string_agg(attname, ',' ORDER BY attname) FROM pg_attribute WHERE attrelid = '%1'::regclass "
                                             "AND attnum > 0 AND NOT attisdropped "
                                             "AND has_column_privilege('vorta_fis_guarda', attrelid, attnum, 'UPDATE')").arg(tabela)),
                  partes) << tabela;
    PQfinish(su);
}
