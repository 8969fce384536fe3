// The row versions the server keeps for the rows the screens write, tried as
// the application's login (vorta$admin, SET ROLE vorta_user) from two plain
// sessions: an update or delete carrying the version read before another
// session's change is refused and the other change stays, in either isolation
// level and while the other change is still being made; and every table the
// application's role may update or delete carries the version and its trigger,
// unless the screens never update or delete it.
#include "TestDatabase.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const char kAlterado[] = "O registro foi alterado por outro usuário. Feche e abra novamente.";

// What a statement did: "erro: <primary message>" or the rows it touched.
QString Resultado(PGresult* r)
{
    const ExecStatusType s = PQresultStatus(r);
    const QString texto = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK
                              ? QString("linhas: %1").arg(QString::fromLatin1(PQcmdTuples(r)))
                              : QString("erro: %1").arg(QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)));
    PQclear(r);
    return texto;
}

QString Executa(PGconn* c, const QString& sql) { return Resultado(PQexec(c, sql.toUtf8().constData())); }

// The result of the statement sent before, once it has finished.
QString Espera(PGconn* c)
{
    QString texto;
    while (PGresult* r = PQgetResult(c)) texto = Resultado(r);
    return texto;
}

// Whether the session's statement waits for a lock of the other session:
// pg_blocking_pids polled until it does, for at most 30 s.
bool EsperaBloqueio(PGconn* observador, PGconn* bloqueado, PGconn* bloqueador)
{
    const QString sql = QString("select %1 = any(pg_blocking_pids(%2))").arg(PQbackendPID(bloqueador)).arg(PQbackendPID(bloqueado));
    for (int i = 0; i < 1500; ++i) {
        if (testdb::Scalar(observador, sql) == "t") return true;
        QThread::msleep(20);
    }
    return false;
}

// A table whose rows a grid writes at once, with a demo row of it.
struct Tabela {
    const char* nome;  // with its schema
    const char* chave;
    const char* coluna;  // a column another user changes
    const char* valores[2];  // two values for it, the row's and the other user's
};
const Tabela kTabelas[] = {
    {"vorta_fis.parametro_dipam", "id_parametro_dipam", "codigo_ipm", {"SPDIPAM11", "OUTRO"}},
    {"vorta_fis.estorno_consumo_proprio", "id_estorno_consumo_proprio", "sequencial_item_grupo_icms", {"7", "8"}},
    {"vorta_fis.estorno_faturamento_efetivo", "id_estorno_fat_efetivo", "sequencial_item_grupo_icms", {"2", "4"}},
    {"vorta_fis.estorno_saidas_sem_retorno", "id_estorno_saidas_sem_retorno", "sequencial_item_grupo_icms", {"6", "5"}},
    {"vorta_fis.estorno_proprio_material_esc", "id_est_proprio_material_esc", "codigo_material", {"2", "3"}},
    {"vorta_fis.estorno_proprio_material_dev", "id_est_proprio_material_dev", "codigo_material", {"2", "3"}},
    {"vorta_fis.estorno_material_escriturada", "id_est_material_escriturada", "codigo_material", {"1", "2"}},
    {"vorta_fis.estorno_material_devolucao", "id_est_material_devolucao", "codigo_material", {"2", "3"}},
    {"vorta_fis.despesas_contas_dief", "id_despesas_conta_dief", "codigo_conta_contabil", {"6", "7"}},
    {"vorta_fis.estoque_contas_dief", "id_estoque_contas_dief", "codigo_conta_contabil", {"8", "5"}},
    // the review mark of a document item, saved by the assessment's notes pages
    {"vorta_nfe.item_nota", "id_item_nota", "conferido", {"0", "1"}},
};

// The scratch copy of a table's demo row.
QString Copia(const Tabela& t) { return "copia_" + QString::fromLatin1(t.nome).section('.', 1); }

class ChildRowVersions : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* admin = testdb::Connect();
        if (testdb::Scalar(admin, "select count(*) from vorta_fis.empresa where codigo_empresa = 1") == "0") testdb::LoadDemo(admin);
        // the demo has no material excepted from these two categories
        testdb::Exec(admin, "INSERT INTO vorta_fis.estorno_proprio_material_dev VALUES (1, 1, 2) ON CONFLICT DO NOTHING;"
                            "INSERT INTO vorta_fis.estorno_material_devolucao VALUES (1, 1, 2) ON CONFLICT DO NOTHING");
        PQfinish(admin);
    }
    void SetUp() override
    {
        admin = testdb::Connect();
        for (const Tabela& t : kTabelas)
            testdb::Exec(admin, QString("CREATE TEMP TABLE %1 AS SELECT * FROM %2 WHERE %3 = 1").arg(Copia(t), t.nome, t.chave));
        nosso = testdb::ConnectAplicacao("nosso");
        outro = testdb::ConnectAplicacao("outro");
    }
    void TearDown() override
    {
        for (const Tabela& t : kTabelas) Restaura(t);
        PQfinish(nosso);
        PQfinish(outro);
        PQfinish(admin);
    }
    // Puts row 1 back as the demo has it (version 0).
    void Restaura(const Tabela& t)
    {
        testdb::ExecSemGatilhos(admin, QString("DELETE FROM %1 WHERE %2 = 1; INSERT INTO %1 SELECT * FROM %3")
                                           .arg(t.nome, t.chave, Copia(t)));
    }
    // Row 1 as the server holds it: the column and the version.
    QString NoServidor(const Tabela& t)
    {
        return testdb::Scalar(admin, QString("select coalesce((select %1::text || '|' || versao_registro from %2 where %3 = 1),"
                                             " 'excluída')")
                                         .arg(t.coluna, t.nome, t.chave));
    }
    QString SqlAltera(const Tabela& t, int valor, const QString& versao = QString())
    {
        return QString("UPDATE %1 SET %2 = '%3'%4 WHERE %5 = 1")
            .arg(t.nome, t.coluna, t.valores[valor], versao.isEmpty() ? QString() : ", versao_registro = " + versao, t.chave);
    }
    QString SqlExclui(const Tabela& t, int versao)
    {
        return QString("DELETE FROM %1 WHERE %2 = 1 AND versao_registro = %3").arg(t.nome, t.chave).arg(versao);
    }
    PGconn* admin = nullptr;
    PGconn* nosso = nullptr;
    PGconn* outro = nullptr;
};
}  // namespace

// Read committed: the copy read before the other session's change is refused
// (update) or finds nothing (delete), the other change stays; with the
// version read again, both go through.
TEST_F(ChildRowVersions, StaleUpdateAndDeleteAreRefusedAndTheOtherChangeStays)
{
    for (const Tabela& t : kTabelas) {
        SCOPED_TRACE(t.nome);
        Restaura(t);
        ASSERT_EQ(NoServidor(t), QString("%1|0").arg(t.valores[0]));
        // the other user's save (a plain statement raises the version too)
        EXPECT_EQ(Executa(outro, SqlAltera(t, 1)), "linhas: 1");
        const QString outroGravou = QString("%1|1").arg(t.valores[1]);
        EXPECT_EQ(Executa(nosso, SqlAltera(t, 0, "0")), QString("erro: ") + kAlterado);
        EXPECT_EQ(Executa(nosso, SqlExclui(t, 0)), "linhas: 0");
        EXPECT_EQ(NoServidor(t), outroGravou) << "the other change kept";

        EXPECT_EQ(Executa(nosso, SqlAltera(t, 0, "1")), "linhas: 1");
        EXPECT_EQ(NoServidor(t), QString("%1|2").arg(t.valores[0]));
        EXPECT_EQ(Executa(nosso, SqlExclui(t, 2)), "linhas: 1");
        EXPECT_EQ(NoServidor(t), "excluída");
    }
}

// A transaction that read the row before the other session's change, in each
// isolation level: its update and delete are refused and the change stays.
TEST_F(ChildRowVersions, StaleWritesAreRefusedInEveryIsolationLevel)
{
    for (const char* isolamento : {"READ COMMITTED", "REPEATABLE READ", "SERIALIZABLE"}) {
        for (const Tabela& t : kTabelas) {
            SCOPED_TRACE(std::string(isolamento) + " " + t.nome);
            for (bool exclusao : {false, true}) {
                Restaura(t);
                EXPECT_EQ(Executa(nosso, QString("BEGIN ISOLATION LEVEL %1").arg(isolamento)), "linhas: ");
                EXPECT_EQ(testdb::Scalar(nosso, QString("select versao_registro from %1 where %2 = 1").arg(t.nome, t.chave)), "0");
                EXPECT_EQ(Executa(outro, SqlAltera(t, 1)), "linhas: 1");
                const QString feito = Executa(nosso, exclusao ? SqlExclui(t, 0) : SqlAltera(t, 0, "0"));
                Executa(nosso, "ROLLBACK");
                // refused, with the module's message where the level lets the statement see the change
                EXPECT_NE(feito, "linhas: 1");
                if (QString(isolamento) == "READ COMMITTED")
                    EXPECT_EQ(feito, exclusao ? QString("linhas: 0") : QString("erro: ") + kAlterado);
                EXPECT_EQ(NoServidor(t), QString("%1|1").arg(t.valores[1]));
            }
        }
    }
}

// The other session's change still being made when the stale statement
// comes: it waits for it, then is refused (update) or finds nothing (delete).
TEST_F(ChildRowVersions, StaleWriteWaitingForTheOtherChangeIsRefusedOnceItCommits)
{
    PGconn* observador = testdb::Connect();
    for (const Tabela& t : kTabelas) {
        SCOPED_TRACE(t.nome);
        for (bool exclusao : {false, true}) {
            Restaura(t);
            EXPECT_EQ(Executa(outro, "BEGIN"), "linhas: ");
            EXPECT_EQ(Executa(outro, SqlAltera(t, 1)), "linhas: 1");
            const QString sql = exclusao ? SqlExclui(t, 0) : SqlAltera(t, 0, "0");
            ASSERT_EQ(PQsendQuery(nosso, sql.toUtf8().constData()), 1);
            EXPECT_TRUE(EsperaBloqueio(observador, nosso, outro));
            EXPECT_EQ(Executa(outro, "COMMIT"), "linhas: ");
            EXPECT_EQ(Espera(nosso), exclusao ? QString("linhas: 0") : QString("erro: ") + kAlterado);
            EXPECT_EQ(NoServidor(t), QString("%1|1").arg(t.valores[1]));
        }
    }
    PQfinish(observador);
}

namespace {
// Tables the application's role may update or delete that the screens of
// neither module update nor delete, by why.
const char* const kSemVersao[] = {
    // the suite's own list of the messages of refused writes
    "vorta.erro_mensagem",
    // catalogues and documents of the suite's other modules, read here only
    "vorta_fin.cep", "vorta_fin.cidade", "vorta_fin.cliente", "vorta_fin.pdv", "vorta_ger.objeto_custo",
    "vorta_ger.objeto_custo_funcionario", "vorta_mat.categoria_nota_entrada", "vorta_mat.fornecedor", "vorta_mat.material",
    "vorta_mat.natureza_operacao", "vorta_mat.nota_saida", "vorta_mat.tributacao_entrada", "vorta_mat.unidade_medida",
    "vorta_nfe.nota_fiscal", "vorta_nfe.nota_fiscal_devolucao", "vorta_pdv.cupom", "vorta_rh.funcionario",
    "vorta_ven.categoria_pedido", "vorta_ven.entidade", "vorta_ven.grupo_icms", "vorta_ven.item_grupo_icms", "vorta_ven.produto",
    "vorta_fis.efd_nota_credito_dados", "vorta_fis.reducao_z",
    // fiscal catalogues and company data kept by other screens of the suite
    "vorta_fis.ajuste_pis_cofins", "vorta_fis.ajuste_pis_cofins_bc", "vorta_fis.base_credito_pis_cofins",
    "vorta_fis.classificacao_fiscal", "vorta_fis.classificacao_fiscal_pc", "vorta_fis.codigo_receita_pis_cofins",
    "vorta_fis.conta_contabil", "vorta_fis.conta_contabil_objeto_custo", "vorta_fis.despesa_dief", "vorta_fis.empresa",
    "vorta_fis.estoque_dief", "vorta_fis.filial", "vorta_fis.genero_item", "vorta_fis.historico_icms",
    "vorta_fis.modelo_documento_efd", "vorta_fis.natureza_receita_pis_cofins", "vorta_fis.operacao_pis_cofins", "vorta_fis.pais",
    "vorta_fis.situacao_tributaria", "vorta_fis.situacao_tributaria_pis_cofins", "vorta_fis.tabela_obrigacao_icms",
    "vorta_fis.tipo_credito_pis_cofins", "vorta_fis.tipo_imposto", "vorta_fis.tipo_item_efd", "vorta_fis.tributacao_saida",
    "vorta_fis.versao_leiaute_efd",
    // written by the assessment run alone (the credits of a period and their details)
    "vorta_fis.pc_apuracao_credito", "vorta_fis.pc_apuracao_credito_detalhe",
};
}  // namespace

// Every table the application's role may update or delete carries the
// version (integer, not null) and a before-update row trigger that raises it
// and refuses an older one, unless it is listed above; the tables the grids
// write at once are among the checked ones.
TEST_F(ChildRowVersions, EveryTableTheScreensWriteCarriesTheVersion)
{
    PGresult* r = PQexec(admin, R"(
        SELECT n.nspname || '.' || c.relname,
               EXISTS (SELECT 1 FROM pg_attribute a
                        WHERE a.attrelid = c.oid AND a.attname = 'versao_registro' AND NOT a.attisdropped
                          AND a.attnotnull AND a.atttypid = 'integer'::regtype),
               EXISTS (SELECT 1 FROM pg_trigger g JOIN pg_proc p ON p.oid = g.tgfoid
                        WHERE g.tgrelid = c.oid AND NOT g.tgisinternal AND g.tgenabled <> 'D'
                          AND g.tgtype & 1 = 1 AND g.tgtype & 2 = 2 AND g.tgtype & 16 = 16
                          AND p.oid IN ('vorta.versao_registro()'::regprocedure,
                                        'vorta_fis.apuracao_pis_cofins_versao()'::regprocedure))
          FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE c.relkind IN ('r', 'p') AND n.nspname LIKE 'vorta%'
           AND (has_any_column_privilege('vorta_user', c.oid, 'UPDATE') OR has_table_privilege('vorta_user', c.oid, 'DELETE'))
         ORDER BY 1)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    QSet<QString> excluidas, vistas;
    for (const char* t : kSemVersao) excluidas << QString::fromLatin1(t);
    QStringList semVersao;
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString tabela = QString::fromUtf8(PQgetvalue(r, i, 0));
        vistas << tabela;
        const bool coluna = *PQgetvalue(r, i, 1) == 't', gatilho = *PQgetvalue(r, i, 2) == 't';
        if (excluidas.contains(tabela)) {
            EXPECT_FALSE(coluna && gatilho) << tabela.toStdString() << " carries the version: no longer an exception";
            continue;
        }
        if (!coluna || !gatilho) semVersao << tabela + (coluna ? " (sem gatilho)" : " (sem coluna)");
    }
    PQclear(r);
    EXPECT_EQ(semVersao.join(", ").toStdString(), "");
    for (const QString& t : excluidas) EXPECT_TRUE(vistas.contains(t)) << t.toStdString() << " is not a table the role writes";
    for (const Tabela& t : kTabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        EXPECT_TRUE(vistas.contains(nome) && !excluidas.contains(nome)) << t.nome;
    }
}
