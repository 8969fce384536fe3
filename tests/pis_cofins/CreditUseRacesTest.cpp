// Uses of credits written while another session moves the credit, its
// period's company or the company's branches, or creates, runs and closes a
// period the use is dated in; and the reopening of a period whose credits a
// later period used. Two sessions of the application's login in either
// isolation level: what the later writer answers and what is kept.
#include "FechamentoFixture.h"
#include "SessaoAplicacao.h"

#include <span>

namespace {
const QString kPeriodoFechado = "A apuração na data atual já está fechada, os dados não serão atualizados.";
const QString kSoReadCommitted =
    "Créditos, suas utilizações e as filiais de uma empresa só podem ser gravados numa transação READ COMMITTED: nada foi gravado.";

QString Uso(int credito, const char* tipo, const char* data)
{
    return QString("INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                   "periodo_utilizacao, tipo_utilizacao) VALUES (%1, 3000, '%3', '%2')").arg(credito).arg(tipo, data);
}

QString MoveCredito(int credito, int empresa)
{
    return QString("UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = %2 WHERE id_pc_apuracao_credito = %1")
        .arg(credito).arg(empresa);
}

QString MovePeriodo(int periodo, int empresa)
{
    return QString("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_empresa = %2 WHERE id_apuracao_pis_cofins = %1")
        .arg(periodo).arg(empresa);
}

// Company 902's January 2016 created, run and closed in one go.
const QString kJaneiro902 =
    "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
    "codigo_incidencia_tributaria) VALUES (9010, 902, '2016-01-01', '2016-01-31', 1); "
    "SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(902, '2016-01-01', '2016-01-31', 9010, 0, 0, 0, 0, 100, 0, 0, 100, 0); "
    "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(9010)";
const QString kFilial903 = "INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (902, 903, 0)";

// Company 900 with January and February 2015 closed, its branch 901; 902
// and 903 outside its scope. Credits typed in without a period: 9102 and
// 9103 of 902, 9105 of 903. Company 903 has November 2014 (9005, credit 9107
// without uses) and December 2014 (9004, credit 9106 with a refund request
// in January 2015) open. January's credit 9108 has no uses.
class CorridaUsoCreditoTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        EmpresasVizinhas();
        Sql("INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, data_final, "
            "codigo_incidencia_tributaria) VALUES (9004, 903, '2014-12-01', '2014-12-31', 1), "
            "(9005, 903, '2014-11-01', '2014-11-30', 1); "
            "INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa, "
            "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, periodo_apuracao, valor_credito_apurado, "
            "valor_credito_disponivel) VALUES (9102, NULL, 902, 3, 1, 101, '2014-12-01', 5000, 5000), "
            "(9103, NULL, 902, 3, 1, 101, '2014-12-01', 5000, 5000), (9105, NULL, 903, 3, 1, 101, '2014-12-01', 5000, 5000), "
            "(9106, 9004, 903, 3, 1, 101, '2014-12-01', 5000, 5000), (9107, 9005, 903, 3, 1, 101, '2014-11-01', 5000, 5000), "
            "(9108, 9001, 900, 3, 1, 101, '2015-01-01', 5000, 5000); "
            "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao, "
            "tipo_utilizacao) VALUES (9106, 77, '2015-01-20', 'PER')");
        Sql(QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins IN (9001, 9002)").arg(kFechado));
    }
    void TearDown() override
    {
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_utilizacao_credito; DELETE FROM vorta_fis.pc_apuracao_credito; "
                                        "DELETE FROM vorta_fis.pc_contribuicao WHERE id_apuracao_pis_cofins = 9010; "
                                        "DELETE FROM vorta_fis.filial WHERE codigo_empresa IN (900, 902); "
                                        "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE codigo_empresa IN (901, 902, 903); "
                                        "DELETE FROM vorta_fis.empresa WHERE codigo_empresa IN (901, 902, 903)");
        FechamentoTest::TearDown();
    }
    // What a closed period counts and the scope it counts it in: the uses,
    // the credits' and periods' companies, the branches, the closed periods.
    QString Estado()
    {
        return Scalar("SELECT concat_ws(' | ', "
                      "(SELECT string_agg(concat_ws(':', id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao, "
                      "tipo_utilizacao), ',' ORDER BY id_pc_apuracao_credito, periodo_utilizacao) FROM vorta_fis.pc_utilizacao_credito), "
                      "(SELECT string_agg(id_pc_apuracao_credito || ':' || codigo_empresa, ',' ORDER BY id_pc_apuracao_credito) "
                      "FROM vorta_fis.pc_apuracao_credito), "
                      "(SELECT string_agg(concat_ws(':', id_apuracao_pis_cofins, codigo_empresa, data_fechamento IS NOT NULL), ',' "
                      "ORDER BY id_apuracao_pis_cofins) FROM vorta_fis.apuracao_pis_cofins), "
                      "(SELECT string_agg(codigo_empresa || ':' || codigo_empresa_filial, ',' ORDER BY 1) FROM vorta_fis.filial))");
    }
    // The uses closed January and February count (none in the fixture).
    QString UsosFechados()
    {
        return Scalar("SELECT count(*) FROM vorta_fis.pc_utilizacao_credito u "
                      "JOIN vorta_fis.pc_apuracao_credito c ON c.id_pc_apuracao_credito = u.id_pc_apuracao_credito "
                      "LEFT JOIN vorta_fis.apuracao_pis_cofins p ON p.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins "
                      "WHERE coalesce(p.codigo_empresa, c.codigo_empresa) IN (900, 901) "
                      "AND u.periodo_utilizacao BETWEEN '2015-01-01' AND '2015-02-28'");
    }
    // Puts back what a race committed, past the guards.
    void Restaura(const QString& estado)
    {
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_apuracao_credito <> 9106; "
                                        "DELETE FROM vorta_fis.pc_contribuicao WHERE id_apuracao_pis_cofins = 9010; "
                                        "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9010; "
                                        "DELETE FROM vorta_fis.filial WHERE codigo_empresa = 902; "
                                        "UPDATE vorta_fis.pc_apuracao_credito SET codigo_empresa = 902 WHERE id_pc_apuracao_credito IN (9102, 9103); "
                                        "UPDATE vorta_fis.apuracao_pis_cofins SET codigo_empresa = 903 WHERE id_apuracao_pis_cofins IN (9004, 9005)");
        ASSERT_EQ(Estado(), estado);
    }

    struct Corrida {
        const char* caso;
        const char* isolamento;  // of the first session
        QString primeiro;        // the first session's writes in its open transaction ("" none), after its snapshot
        QString segunda;         // the second session's statements, committed by themselves
        bool espera;             // the second waits for the first, which then commits
        QString depois;          // the first session's writes once the second has answered ("" none)
        Resposta respostaSegunda, respostaDepois;
    };
    // The first session takes its snapshot and writes, the second sends its
    // statements; when the second must wait, it is seen waiting for the
    // first on pg_blocking_pids before the first commits.
    void Corre(const Corrida& c)
    {
        PGconn* primeira = SessaoAplicacao("primeira");
        PGconn* segunda = SessaoAplicacao("segunda");
        EXPECT_EQ(Erro(primeira, QString("BEGIN ISOLATION LEVEL %1").arg(c.isolamento)), "");
        EXPECT_EQ(Erro(primeira, "SELECT count(*) FROM vorta_fis.apuracao_pis_cofins"), "");
        if (!c.primeiro.isEmpty()) {
            EXPECT_EQ(Responde(primeira, c.primeiro), Resposta{});
        }
        EXPECT_EQ(PQsendQuery(segunda, c.segunda.toUtf8().constData()), 1);
        if (c.espera) {
            const std::atomic<bool> nunca{false};
            EXPECT_TRUE(EsperaBloqueio(a.conn, PQbackendPID(segunda), PQbackendPID(primeira), nunca));
            EXPECT_EQ(Erro(primeira, "COMMIT"), "");
        }
        EXPECT_EQ(RespostaPendente(segunda), c.respostaSegunda);
        if (!c.depois.isEmpty()) {
            EXPECT_EQ(Responde(primeira, c.depois), c.respostaDepois);
        }
        if (!c.espera) Erro(primeira, "COMMIT");
        PQfinish(primeira);
        PQfinish(segunda);
    }
    // Each race from the state it finds, which is put back after it: none
    // leaves a use in the closed periods.
    void CorreSemUsoFechado(std::span<const Corrida> corridas)
    {
        const QString antes = Estado();
        for (const Corrida& c : corridas) {
            SCOPED_TRACE(c.caso);
            Corre(c);
            EXPECT_EQ(UsosFechados(), "0");
            Restaura(antes);
        }
    }
};
}

// A use written while another session moves its credit into the closed
// February's scope: the credit is read locked, so under read committed the
// later of the two waits for the other and is refused, and a transaction
// that keeps its snapshot is refused; the closed period keeps its uses.
TEST_F(CorridaUsoCreditoTest, ACreditMovedIntoAClosedScopeWhileAUseIsWritten)
{
    const Corrida casos[] = {
        {"use open, then the credit moved in", "READ COMMITTED", Uso(9103, "DCOMP", "2015-02-11"), MoveCredito(9103, 900), true,
         "", RecusaServidor(kPeriodoFechado), {}},
        {"credit being moved in, then the use", "READ COMMITTED", MoveCredito(9102, 901), Uso(9102, "PER", "2015-02-10"), true,
         "", RecusaServidor(kPeriodoFechado), {}},
        {"credit moved in after the snapshot", "REPEATABLE READ", "", MoveCredito(9102, 901), false,
         Uso(9102, "PER", "2015-02-10"), {}, RecusaServidor(kSoReadCommitted)},
    };
    CorreSemUsoFechado(casos);
}

// A use, or a branch taken in, written while another session creates, runs
// and closes a period of the company: the writer holds the company's lock
// shared, so under read committed the run waits for it and then sees what
// it wrote; a transaction whose snapshot predates the period is refused.
TEST_F(CorridaUsoCreditoTest, APeriodCreatedRunAndClosedWhileAUseIsWritten)
{
    const QString antes = Estado();
    const Corrida casos[] = {
        {"branch and use open while the period is run and closed", "READ COMMITTED",
         kFilial903 + "; " + Uso(9105, "PER", "2016-01-15"), kJaneiro902, true, "", {}, {}},
        {"use of the company open while the period is run and closed", "READ COMMITTED", Uso(9103, "PER", "2016-01-15"),
         kJaneiro902, true, "", {}, {}},
        {"branch taken in after the period closed", "REPEATABLE READ", "", kJaneiro902, false, kFilial903, {},
         RecusaServidor(kSoReadCommitted)},
        {"use of the company after the period closed", "REPEATABLE READ", "", kJaneiro902, false,
         Uso(9103, "PER", "2016-01-15"), {}, RecusaServidor(kSoReadCommitted)},
    };
    for (const Corrida& c : casos) {
        SCOPED_TRACE(c.caso);
        Corre(c);
        EXPECT_EQ(Scalar("SELECT data_fechamento IS NOT NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9010"),
                  "t");
        // written before the close, or not at all
        EXPECT_EQ(Scalar("SELECT count(*) FROM vorta_fis.pc_utilizacao_credito WHERE periodo_utilizacao = '2016-01-15'"),
                  c.espera ? "1" : "0");
        EXPECT_EQ(Scalar("SELECT count(*) FROM vorta_fis.filial WHERE codigo_empresa = 902"),
                  c.primeiro.startsWith(kFilial903) ? "1" : "0");
        Restaura(antes);
    }
}

// A use of a company's credit open while the company is taken in as a branch
// and the head's period is then created, run and closed: the branch change
// waits for the use, and the run for the branch change, so the closed
// period's run saw both.
TEST_F(CorridaUsoCreditoTest, ABranchTakenInWhileAUseOfItsCreditIsWritten)
{
    PGconn* uso = SessaoAplicacao("uso");
    PGconn* filial = SessaoAplicacao("filial");
    PGconn* periodo = SessaoAplicacao("periodo");
    const std::atomic<bool> nunca{false};
    EXPECT_EQ(Erro(uso, "BEGIN"), "");
    EXPECT_EQ(Responde(uso, Uso(9105, "PER", "2016-01-15")), Resposta{});
    EXPECT_EQ(PQsendQuery(filial, kFilial903.toUtf8().constData()), 1);
    EXPECT_TRUE(EsperaBloqueio(a.conn, PQbackendPID(filial), PQbackendPID(uso), nunca));
    EXPECT_EQ(PQsendQuery(periodo, kJaneiro902.toUtf8().constData()), 1);
    EXPECT_TRUE(EsperaBloqueio(a.conn, PQbackendPID(periodo), PQbackendPID(filial), nunca));
    EXPECT_EQ(Erro(uso, "COMMIT"), "");
    EXPECT_EQ(RespostaPendente(filial), Resposta{});
    EXPECT_EQ(RespostaPendente(periodo), Resposta{});
    EXPECT_EQ(Scalar("SELECT data_fechamento IS NOT NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9010"), "t");
    PQfinish(uso);
    PQfinish(filial);
    PQfinish(periodo);
}

// A period's credits are counted under its company: changing it moves their
// uses into the other company's periods, refused when one is closed, also
// while a use of its credit is being written.
TEST_F(CorridaUsoCreditoTest, APeriodsCompanyChangeMovesItsCreditsUses)
{
    const QString antes = Estado();
    PGconn* simples = SessaoAplicacao("simples");
    const struct {
        QString sql;
        Resposta resposta;
    } casos[] = {
        {MovePeriodo(9004, 901), RecusaServidor(kPeriodoFechado)},  // its credit's refund request into closed January
        {MovePeriodo(9004, 900), RecusaServidor(kPeriodoFechado)},
        {MovePeriodo(9004, 902), {}},
        {MovePeriodo(9005, 900), {}},  // a credit without uses
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Erro(simples, "BEGIN"), "");
        EXPECT_EQ(Responde(simples, c.sql), c.resposta) << c.sql.toStdString();
        Erro(simples, "ROLLBACK");
    }
    PQfinish(simples);
    EXPECT_EQ(Estado(), antes);

    const Corrida corridas[] = {
        {"use open, then the period moved", "READ COMMITTED", Uso(9107, "PER", "2015-01-20"), MovePeriodo(9005, 901), true, "",
         RecusaServidor(kPeriodoFechado), {}},
        {"period being moved, then the use", "READ COMMITTED", MovePeriodo(9005, 901), Uso(9107, "PER", "2015-01-20"), true, "",
         RecusaServidor(kPeriodoFechado), {}},
        {"period moved after the snapshot", "REPEATABLE READ", "", MovePeriodo(9005, 901), false,
         Uso(9107, "DCOMP", "2015-01-20"), {}, RecusaServidor(kSoReadCommitted)},
    };
    CorreSemUsoFechado(corridas);
}

// January may not be reopened while a later period used its credits, of any
// type: its re-run would then fail. Without such a use it reopens.
TEST_F(CorridaUsoCreditoTest, AReopeningIsRefusedWhileALaterPeriodUsesTheCredits)
{
    testdb::ReabrePeriodos(a.conn, "id_apuracao_pis_cofins = 9002");
    PGconn* simples = SessaoAplicacao("simples");
    const QString recusa = "Não é possível reabrir o período de apuração pois seus créditos são utilizados no período 02/2015! "
                           "Reabra esse período e exclua antes a apuração e as utilizações desses créditos.";
    for (const char* tipo : {"DESC", "PER", "DCOMP"}) {
        SCOPED_TRACE(tipo);
        Sql(Uso(9108, tipo, "2015-02-20"));
        EXPECT_EQ(Scalar("SELECT motivo || ' ' || periodo FROM vorta_fis.apuracao_pis_cofins_recusa_reabertura(9001)"), "2 02/2015");
        EXPECT_EQ(Responde(simples, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9001)"), RecusaServidor(recusa));
        EXPECT_EQ(Scalar("SELECT data_fechamento IS NOT NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9001"), "t");
        Sql("DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_apuracao_credito = 9108");
    }
    EXPECT_EQ(Responde(simples, "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9001)"), Resposta{});
    EXPECT_EQ(Scalar("SELECT data_fechamento IS NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9001"), "t");
    PQfinish(simples);
}
