// Uses of credits (deductions, refund and compensation requests) dated in a
// closed period, the credits they use and the scope of the company, tried
// by the application's login from plain sessions, also while a close runs
// on another session in either isolation level; and the stamps of a use.
#include "FechamentoFixture.h"
#include "SessaoAplicacao.h"

namespace {
const char* const kPeriodoFechado = "A apuração na data atual já está fechada, os dados não serão atualizados.";
const char* const kSoReadCommitted =
    "Créditos, suas utilizações e as filiais de uma empresa só podem ser gravados numa transação READ COMMITTED: nada foi gravado.";

QString FilialRecusada(int filial, int empresa = 900)
{
    return QString("Não é possível incluir ou retirar a filial %1 da empresa %2 pois a empresa possui períodos de apuração "
                   "de PIS/COFINS fechados!").arg(filial).arg(empresa);
}

QString NovoUso(int credito, const char* tipo, const char* data)
{
    return QString("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                   "periodo_utilizacao, tipo_utilizacao) VALUES (%1, 3000, '%3', '%2')").arg(credito).arg(tipo, data);
}

// Company 900 with January and February 2015 closed and March run, its
// branch 901, and 902 outside its scope (903 a company 902 could take in).
// Credits typed in for December 2014: 1 of the company, 2 of the outside
// company, 3 of the branch. Uses of credit 1 in February: 1 a deduction, 2 a
// refund request, 3 a compensation request; 4 the outside company's
// deduction in February; 5 a refund request of credit 1 in March. Credit 4
// of the company, with a base line, has one use: 6, a compensation request in
// February. Company 903 has January 2015 run and open.
class GuardaUsoCreditoTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        EmpresasVizinhas();
        Sql("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, "
            "codigo_tipo_credito, periodo_apuracao, valor_credito_apurado, valor_credito_disponivel) VALUES "
            "(1, 900, 3, 1, 101, '2014-12-01', 5000, 5000), (2, 902, 3, 1, 101, '2014-12-01', 5000, 5000), "
            "(3, 901, 3, 1, 101, '2014-12-01', 5000, 5000), (4, 900, 4, 1, 101, '2014-12-01', 700, 700); "
            "INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito_detalhe, id_pc_apuracao_credito, base_calculo) "
            "VALUES (1, 4, 9210.53); "
            "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito, id_pc_apuracao_credito, valor_credito_utilizado, "
            "periodo_utilizacao, tipo_utilizacao) VALUES (1, 1, 10, '2015-02-28', 'DESC'), (2, 1, 20, '2015-02-15', 'PER'), "
            "(3, 1, 30, '2015-02-10', 'DCOMP'), (4, 2, 40, '2015-02-28', 'DESC'), (5, 1, 50, '2015-03-20', 'PER'), (6, 4, 60, '2015-02-05', 'DCOMP')");
        Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins IN (9001, 9002)").arg(kFechado));
        Sql("INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
            "codigo_incidencia_tributaria) VALUES (9004, 903, '2015-01-01', '2015-01-31', 1)");
        testdb::ExecSemGatilhos(a.conn, "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = vorta.agora() - interval '1 hour' "
                                        "WHERE id_apuracao_pis_cofins IN (9003, 9004)");
        simples = SessaoAplicacao("simples");
    }
    void TearDown() override
    {
        PQfinish(simples);
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_utilizacao_credito; DELETE FROM vorta_fis.pc_apuracao_credito_detalhe; "
                                        "DELETE FROM vorta_fis.pc_apuracao_credito; "
                                        "DELETE FROM vorta_fis.filial WHERE codigo_empresa IN (900, 902, 903); "
                                        "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9004; "
                                        "DELETE FROM vorta_fis.empresa WHERE codigo_empresa IN (901, 902, 903)");
        FechamentoTest::TearDown();
    }
    // The uses, the credits and the scope links, as a closed period counts them.
    QString Estado()
    {
        return Scalar("SELECT concat_ws(' | ', "
                      "(SELECT string_agg(concat_ws(':', id_pc_utilizacao_credito, id_pc_apuracao_credito, valor_credito_utilizado, "
                      "periodo_utilizacao, tipo_utilizacao), ',' ORDER BY id_pc_utilizacao_credito) FROM vorta_fis.pc_utilizacao_credito), "
                      "(SELECT string_agg(concat_ws(':', id_pc_apuracao_credito, codigo_empresa, id_apuracao_pis_cofins, "
                      "valor_credito_disponivel), ',' ORDER BY id_pc_apuracao_credito) FROM vorta_fis.pc_apuracao_credito), "
                      "(SELECT string_agg(concat_ws(':', codigo_empresa, codigo_empresa_filial, coligada), ',' "
                      "ORDER BY codigo_empresa, codigo_empresa_filial) FROM vorta_fis.filial), "
                      "(SELECT string_agg(id_pc_apuracao_credito || ':' || base_calculo, ',') FROM vorta_fis.pc_apuracao_credito_detalhe))");
    }
    // `escrita` sent by a session of the given isolation whose snapshot was
    // taken before another session started to close `periodo`: it waits for
    // the close, and what it answers once the close has committed.
    Resposta EscritaDuranteFechamento(const char* isolamento, int periodo, const QString& escrita)
    {
        PGconn* escreve = SessaoAplicacao("escreve");
        PGconn* fecha = SessaoAplicacao("fecha");
        EXPECT_EQ(Erro(escreve, QString("BEGIN ISOLATION LEVEL %1").arg(isolamento)), "");
        EXPECT_EQ(Erro(escreve, "SELECT count(*) FROM vorta_fis.apuracao_pis_cofins"), "");
        EXPECT_EQ(Erro(fecha, "BEGIN"), "");
        EXPECT_EQ(Erro(fecha, QString("SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(%1)").arg(periodo)), "");
        EXPECT_EQ(PQsendQuery(escreve, escrita.toUtf8().constData()), 1);
        const std::atomic<bool> nunca{false};
        EXPECT_TRUE(EsperaBloqueio(a.conn, PQbackendPID(escreve), PQbackendPID(fecha), nunca));
        EXPECT_EQ(Erro(fecha, "COMMIT"), "");
        const Resposta r = RespostaPendente(escreve);
        EXPECT_EQ(Erro(escreve, "COMMIT"), "");
        PQfinish(escreve);
        PQfinish(fecha);
        return r;
    }

    PGconn* simples = nullptr;
};
}

// No use of any type dated in a closed period is inserted, changed, moved in
// or out, or deleted, nor is a credit it uses moved in or out of the closed
// period's scope, nor the scope itself changed; the same writes outside a
// closed period pass.
TEST_F(GuardaUsoCreditoTest, AClosedPeriodsUsesCreditsAndScopeStayAsItCountedThem)
{
    const QString antes = Estado();
    ASSERT_EQ(antes, "1:1:10.00:2015-02-28:DESC,2:1:20.00:2015-02-15:PER,3:1:30.00:2015-02-10:DCOMP,4:2:40.00:2015-02-28:DESC,"
                     "5:1:50.00:2015-03-20:PER,6:4:60.00:2015-02-05:DCOMP | 1:900:5000.00,2:902:5000.00,3:901:5000.00,4:900:700.00 "
                     "| 900:901:0 | 4:9210.53");
    struct Caso {
        QString escrita;
        Resposta resposta;
    };
    std::vector<Caso> casos;
    const struct {
        const char* tipo;
        int uso;  // its use in February
    } tipos[] = {{"DESC", 1}, {"PER", 2}, {"DCOMP", 3}};
    for (const auto& t : tipos) {
        const QString uso = QString(" WHERE id_pc_utilizacao_credito = %1").arg(t.uso);
        casos.push_back({NovoUso(1, t.tipo, "2015-02-10"), RecusaServidor(kPeriodoFechado)});
        casos.push_back({NovoUso(3, t.tipo, "2015-02-10"), RecusaServidor(kPeriodoFechado)});  // the branch's credit
        casos.push_back({"UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 3000" + uso, RecusaServidor(kPeriodoFechado)});
        casos.push_back({"UPDATE vorta_fis.pc_utilizacao_credito SET periodo_utilizacao = '2015-03-31'" + uso, RecusaServidor(kPeriodoFechado)});
        casos.push_back({"DELETE FROM vorta_fis.pc_utilizacao_credito" + uso, RecusaServidor(kPeriodoFechado)});
        casos.push_back({QString("UPDATE vorta_fis.pc_utilizacao_credito SET tipo_utilizacao = '%1', periodo_utilizacao = '2015-02-27' "
                                 "WHERE id_pc_utilizacao_credito = 5").arg(t.tipo), RecusaServidor(kPeriodoFechado)});
    }
    const Caso outros[] = {
        // the outside company's deduction put on a credit of the scope
        {"UPDATE vorta_fis.pc_utilizacao_credito SET id_pc_apuracao_credito = 1 WHERE id_pc_utilizacao_credito = 4",
         RecusaServidor(kPeriodoFechado)},
        // the outside company's credit, with its February deduction, moved into the scope
        {"UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = 901 WHERE id_pc_apuracao_credito = 2", RecusaServidor(kPeriodoFechado)},
        {"UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = 900 WHERE id_pc_apuracao_credito = 2", RecusaServidor(kPeriodoFechado)},
        {"UPDATE vorta_fis.pc_apuracao_credito SET id_apuracao_pis_cofins = 9003 WHERE id_pc_apuracao_credito = 2",
         RecusaServidor(kPeriodoFechado)},
        // a credit February used only for a compensation request: its balance, base lines, the credit itself
        {"UPDATE vorta_fis.pc_apuracao_credito SET valor_credito_disponivel = 7000 WHERE id_pc_apuracao_credito = 4",
         RecusaServidor(kPeriodoFechado)},
        {"UPDATE vorta_fis.pc_apuracao_credito_detalhe SET base_calculo = 0", RecusaServidor(kPeriodoFechado)},
        {"INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, base_calculo) VALUES (4, 1)",
         RecusaServidor(kPeriodoFechado)},
        {"DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_pc_apuracao_credito = 4", RecusaServidor(kPeriodoFechado)},
        // a credit February used moved out of the scope
        {"UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = 902 WHERE id_pc_apuracao_credito = 1", RecusaServidor(kPeriodoFechado)},
        // the branch detached for one statement, or turned into an affiliate; a company brought in
        {"BEGIN; DELETE FROM vorta_fis.filial WHERE codigo_empresa_filial = 901; " + NovoUso(3, "DESC", "2015-02-10") +
         "; INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (900, 901, 0); COMMIT",
         RecusaServidor(FilialRecusada(901))},
        {"UPDATE vorta_fis.filial SET coligada = 1 WHERE codigo_empresa_filial = 901", RecusaServidor(FilialRecusada(901))},
        {"INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (900, 902, 0)", RecusaServidor(FilialRecusada(902))},
        {"UPDATE vorta_fis.filial SET codigo_empresa_filial = 902 WHERE codigo_empresa_filial = 901", RecusaServidor(FilialRecusada(901))},
    };
    casos.insert(casos.end(), std::begin(outros), std::end(outros));
    for (const Caso& c : casos) {
        EXPECT_EQ(Responde(simples, c.escrita), c.resposta) << c.escrita.toStdString();
        Erro(simples, "ROLLBACK");
    }
    EXPECT_EQ(Estado(), antes);

    // outside a closed period, or outside its scope, or no change of the scope: each passes (then is undone)
    const QString passam[] = {
        NovoUso(1, "PER", "2015-03-31"),
        NovoUso(1, "DESC", "2014-12-31"),
        NovoUso(2, "DESC", "2015-02-10"),
        "UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 55 WHERE id_pc_utilizacao_credito = 5",
        "UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = 903 WHERE id_pc_apuracao_credito = 2",
        "UPDATE vorta_fis.filial SET ativo = 0 WHERE codigo_empresa_filial = 901",
        "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (902, 903, 0)",
        "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (900, 903, 1)",
    };
    for (const QString& sql : passam) {
        EXPECT_EQ(Erro(simples, "BEGIN"), "");
        EXPECT_EQ(Responde(simples, sql), Resposta{}) << sql.toStdString();
        EXPECT_EQ(Erro(simples, "ROLLBACK"), "");
    }
    EXPECT_EQ(Estado(), antes);
}

// A use written, or the scope changed, by a session whose snapshot predates
// a close that another session holds: it waits for the close and is then
// refused, with the closed period's message under read committed and as a
// transaction that keeps its snapshot under repeatable read; nothing of it
// is kept.
TEST_F(GuardaUsoCreditoTest, WritesWaitingForACloseAreRefusedInEitherIsolationLevel)
{
    const Resposta serializacao = RecusaServidor(kSoReadCommitted);
    // 903 takes in 902 while its only period, January, is being closed
    const QString inclui = "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (903, 902, 0)";
    const struct {
        const char* isolamento;
        int periodo;  // the one being closed
        QString escrita;
        Resposta resposta;
    } casos[] = {
        {"READ COMMITTED", 9003, NovoUso(1, "DCOMP", "2015-03-31"), RecusaServidor(kPeriodoFechado)},
        {"READ COMMITTED", 9003, "DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_utilizacao_credito = 5",
         RecusaServidor(kPeriodoFechado)},
        {"READ COMMITTED", 9004, inclui, RecusaServidor(FilialRecusada(902, 903))},
        {"REPEATABLE READ", 9003, NovoUso(3, "PER", "2015-03-31"), serializacao},
        {"REPEATABLE READ", 9003, "UPDATE vorta_fis.pc_utilizacao_credito SET periodo_utilizacao = '2015-04-01' "
                                  "WHERE id_pc_utilizacao_credito = 5", serializacao},
        {"REPEATABLE READ", 9004, inclui, serializacao},
    };
    const QString antes = Estado();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.isolamento) + ": " + c.escrita.toStdString());
        testdb::ReabrePeriodos(a.conn, "id_apuracao_pis_cofins IN (9003, 9004)");
        EXPECT_EQ(EscritaDuranteFechamento(c.isolamento, c.periodo, c.escrita), c.resposta);
        EXPECT_EQ(Scalar(QString("SELECT data_fechamento IS NOT NULL FROM vorta_fis.apuracao_pis_cofins "
                                 "WHERE id_apuracao_pis_cofins = %1").arg(c.periodo)), "t");
        EXPECT_EQ(Estado(), antes);
    }
}

// Who created a use and when, and who changed it last, are the server's,
// whatever the statement sends and whatever clock the session sets; a
// statement that changes only those columns changes nothing.
TEST_F(GuardaUsoCreditoTest, AUsesStampsAreTheServers)
{
    PGconn* atrasada = SessaoAplicacao("atrasada", "-c vorta.test_clock_offset=-24:00:00");
    const QString inicio = Scalar("SELECT vorta.agora()");
    const QString carimbos =
        QString("SELECT concat_ws(' ', usuario_criacao, data_criacao BETWEEN '%1' AND vorta.agora(), coalesce(usuario_alteracao, '-'), "
                "CASE WHEN data_alteracao IS NULL THEN '-' WHEN data_alteracao BETWEEN '%1' AND vorta.agora() THEN 't' ELSE 'f' END) FROM vorta_fis.pc_utilizacao_credito "
                "WHERE id_pc_utilizacao_credito = 7").arg(inicio);
    const struct {
        const char* escrita;
        const char* carimbos;  // after it: creation user, its date the server's, change user, its date the server's
    } passos[] = {
        // as the credit-use dialog writes it, on the session's clock
        {"INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito, valor_credito_utilizado, id_pc_apuracao_credito, "
         "periodo_utilizacao, tipo_utilizacao, usuario_criacao, data_criacao) "
         "VALUES (7, 100, 1, '2015-03-31', 'DESC', session_user, vorta.sysdate())", "vorta$admin t - -"},
        {"UPDATE vorta_fis.pc_utilizacao_credito SET usuario_criacao = 'auditor_x', data_criacao = '2001-01-01', "
         "usuario_alteracao = 'auditor_x', data_alteracao = '2001-01-01' WHERE id_pc_utilizacao_credito = 7", "vorta$admin t - -"},
        {"UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 90, usuario_criacao = 'auditor_x', "
         "data_criacao = '2001-01-01', data_alteracao = '2001-01-01' WHERE id_pc_utilizacao_credito = 7", "vorta$admin t vorta$admin t"},
        {"DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_utilizacao_credito = 7; "
         "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_utilizacao_credito, valor_credito_utilizado, id_pc_apuracao_credito, "
         "periodo_utilizacao, tipo_utilizacao, usuario_criacao, data_criacao, usuario_alteracao, data_alteracao) "
         "VALUES (7, 100, 1, '2015-03-31', 'PER', 'auditor_x', '2001-01-01', 'auditor_x', '2001-01-01')", "vorta$admin t - -"},
    };
    for (const auto& p : passos) {
        EXPECT_EQ(Responde(atrasada, p.escrita), Resposta{}) << p.escrita;
        EXPECT_EQ(Scalar(carimbos), p.carimbos) << p.escrita;
    }
    PQfinish(atrasada);
}
