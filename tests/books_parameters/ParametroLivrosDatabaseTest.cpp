// The server objects of the fiscal-books parameters: every child row names a
// stored parameters row, a parameters row with children is not deleted, a
// register 1400 category stands once per direction, and a change carrying a
// version older than the row's is refused.
#include "TestDatabase.h"

#include <QString>
#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
// The user's text of a statement's failure ("" when it succeeds), as the error
// screen shows it; a failed statement is undone alone, the transaction goes on.
QString Falha(PGconn* c, const QString& sql)
{
    testdb::Exec(c, "SAVEPOINT falha");
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const QByteArray raw = ok ? QByteArray() : QByteArray(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(r);
    testdb::Exec(c, ok ? "RELEASE SAVEPOINT falha" : "ROLLBACK TO SAVEPOINT falha");
    if (ok) return QString();
    const char* values[] = {raw.constData()};
    PGresult* m = PQexecParams(c, "select vorta.pkg_erro__mensagem_erro($1)", 1, nullptr, values, nullptr, nullptr, 0);
    const QString text = QString::fromUtf8(PQgetvalue(m, 0, 0)).trimmed();
    PQclear(m);
    return text;
}

class ParametroLivrosDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = testdb::Connect();
        testdb::Exec(c, "BEGIN");
        testdb::Exec(c, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (71, 'Empresa Setenta e Um')"
                        " ON CONFLICT DO NOTHING;"
                        "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (7101, 71);"
                        "INSERT INTO vorta_fis.despesa_dief VALUES (71, 'Energia') ON CONFLICT DO NOTHING;"
                        "INSERT INTO vorta_fis.estoque_dief VALUES (71, 'Revenda') ON CONFLICT DO NOTHING;"
                        "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao)"
                        " VALUES (7101, 71, 7101, '1.1', 'ESTOQUE') ON CONFLICT DO NOTHING");
    }
    void TearDown() override
    {
        testdb::Exec(c, "ROLLBACK");
        PQfinish(c);
    }
    PGconn* c = nullptr;
};
}

TEST_F(ParametroLivrosDatabase, ChildOfAnUnsavedParametersRowIsRefusedWithItsMessage)
{
    const struct { const char* insert; const char* message; } cases[] = {
        {"INSERT INTO vorta_fis.parametro_dipam (id_parametro_dipam, id_parametro_livro) VALUES (1, 9999)",
         "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir categorias."},
        {"INSERT INTO vorta_fis.parametros_despesas_dief VALUES (1, 9999, 71)",
         "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir despesas DIEF."},
        {"INSERT INTO vorta_fis.parametros_estoque_dief VALUES (1, 9999, 71)",
         "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estoques DIEF."},
        {"INSERT INTO vorta_fis.parametro_nota_tecnica (id_parametro, id_parametro_livro, codigo_empresa) VALUES (1, 9999, 71)",
         "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir notas técnicas."},
        {"UPDATE vorta_fis.parametro_livros SET id_historico_consumo_proprio = 987654 WHERE id_parametro_livro = 7101",
         "Histórico não cadastrado."},
        {"UPDATE vorta_fis.parametro_livros SET id_historico_icms = 987654 WHERE id_parametro_livro = 7101",
         "Histórico ICMS não cadastrado."},
    };
    for (const auto& k : cases) {
        testdb::Exec(c, "SAVEPOINT s");
        EXPECT_EQ(Falha(c, k.insert), QString::fromUtf8(k.message)) << k.insert;
        testdb::Exec(c, "ROLLBACK TO SAVEPOINT s");
    }
}

TEST_F(ParametroLivrosDatabase, ParametersRowWithChildrenIsNotDeleted)
{
    const char* children[] = {
        "INSERT INTO vorta_fis.parametro_dipam (id_parametro_dipam, id_parametro_livro, codigo_ipm) VALUES (7101, 7101, 'X')",
        "INSERT INTO vorta_fis.parametros_despesas_dief VALUES (7101, 7101, 71)",
        "INSERT INTO vorta_fis.parametros_estoque_dief VALUES (7101, 7101, 71)",
        "INSERT INTO vorta_fis.parametro_nota_tecnica (id_parametro, id_parametro_livro, codigo_empresa) VALUES (7101, 7101, 71)",
    };
    for (const char* child : children) {
        testdb::Exec(c, "SAVEPOINT s");
        testdb::Exec(c, child);
        EXPECT_TRUE(Falha(c, "DELETE FROM vorta_fis.parametro_livros WHERE id_parametro_livro = 7101")
                        .startsWith("Não é possível excluir os parâmetros"))
            << child;
        testdb::Exec(c, "ROLLBACK TO SAVEPOINT s");
    }
    EXPECT_EQ(Falha(c, "DELETE FROM vorta_fis.parametro_livros WHERE id_parametro_livro = 7101"), "") << "without children it goes";
    EXPECT_EQ(testdb::Scalar(c, "select count(*) from vorta_fis.parametro_livros where id_parametro_livro = 7101"), "0");
}

TEST_F(ParametroLivrosDatabase, StockCodeGoesWithItsAccountsAndAnExpenseCodeKeepsThem)
{
    testdb::Exec(c, "INSERT INTO vorta_fis.parametros_estoque_dief VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.estoque_contas_dief VALUES (7101, 7101, 7101);"
                    "INSERT INTO vorta_fis.parametros_despesas_dief VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.despesas_contas_dief VALUES (7101, 7101, 7101)");
    EXPECT_EQ(Falha(c, "DELETE FROM vorta_fis.parametros_estoque_dief WHERE id_parametros_estoque_dief = 7101"), "");
    EXPECT_EQ(testdb::Scalar(c, "select count(*) from vorta_fis.estoque_contas_dief where id_estoque_contas_dief = 7101"), "0");
    EXPECT_EQ(Falha(c, "DELETE FROM vorta_fis.parametros_despesas_dief WHERE id_parametros_despesas_dief = 7101"),
              "Existem Contas Cadastradas! Faça a exclusão primeiro!");
}

TEST_F(ParametroLivrosDatabase, ReversalRowsNeedAStoredParametersRowAndHoldItAndTheirCategories)
{
    testdb::Exec(c, "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (71, 'COMPRA', 1) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_ven.categoria_pedido VALUES (71, 'DEVOLUÇÃO', 'D', 1) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_fis.situacao_tributaria VALUES ('000', 'Tributada') ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_ven.grupo_icms VALUES (71, 'G71', 'GRUPO') ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_ven.item_grupo_icms VALUES (71, 71, 'MS', 71, 5102, '000', 17, 0) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_mat.material (codigo_material, nome) VALUES (7101, 'PARAFUSO') ON CONFLICT DO NOTHING");
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"INSERT INTO vorta_fis.estorno_consumo_proprio VALUES (1, 9999, 71)",
         "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos."},
        {"INSERT INTO vorta_fis.estorno_categoria_devolucao VALUES (1, 9999, 71)",
         "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos."},
        {"INSERT INTO vorta_fis.estorno_benef_escriturada VALUES (1, 7101, 71), (2, 7101, 71)", "Categoria já cadastrada neste estorno."},
        {"INSERT INTO vorta_fis.estorno_saidas_sem_retorno VALUES (1, 7101, 71), (2, 7101, 71)",
         "Item do Grupo ICMS já incluído neste estorno."},
        {"INSERT INTO vorta_fis.estorno_benef_devolucao VALUES (1, 7101, 71);"
         "INSERT INTO vorta_fis.estorno_material_devolucao VALUES (1, 1, 7101);"
         "DELETE FROM vorta_fis.estorno_benef_devolucao",
         "Não é possível excluir esta categoria. Existem materiais cadastrados."},
        {"INSERT INTO vorta_fis.estorno_faturamento_efetivo VALUES (1, 7101, 71);"
         "DELETE FROM vorta_fis.parametro_livros WHERE id_parametro_livro = 7101",
         "Não é possível excluir os parâmetros: existem categorias, códigos DIEF, notas técnicas ou estornos cadastrados para eles. "
         "Exclua-os primeiro."},
    };
    for (const auto& k : cases) {
        testdb::Exec(c, "SAVEPOINT s");
        EXPECT_EQ(Falha(c, k.sql), QString::fromUtf8(k.message)) << k.sql;
        testdb::Exec(c, "ROLLBACK TO SAVEPOINT s");
    }
    EXPECT_EQ(Falha(c, "INSERT INTO vorta_fis.estorno_categoria_escriturada VALUES (1, 7101, 71)"), "")
        << "the same category in another list is accepted";
}

TEST_F(ParametroLivrosDatabase, RegisterCategoryStandsOncePerDirection)
{
    testdb::Exec(c, "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (71, 'COMPRA', 1) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_ven.categoria_pedido VALUES (71, 'VENDA', 'V', 1) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (7102, 71);"
                    "INSERT INTO vorta_fis.parametro_dipam VALUES (7101, 7101, 71, NULL, 'SP1', 'VENDA'),"
                    " (7102, 7101, NULL, 71, 'SP2', 'COMPRA')");
    const char kRepetida[] = "Esta categoria já está informada no Registro 1400. Por favor, verifique!";
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"INSERT INTO vorta_fis.parametro_dipam VALUES (1, 7101, 71, NULL, 'SP9', 'VENDA')", kRepetida},
        {"INSERT INTO vorta_fis.parametro_dipam VALUES (1, 7101, NULL, 71, 'SP9', 'COMPRA')", kRepetida},
        {"UPDATE vorta_fis.parametro_dipam SET sequencial_categoria_pedido = 71, sequencial_categoria_entrada = NULL"
         " WHERE id_parametro_dipam = 7102", kRepetida},
        {"INSERT INTO vorta_fis.parametro_dipam VALUES (1, 7101, 71, 71, 'SP9', 'VENDA')", kRepetida},
        // the same number as the other direction's category, or on another parameters row
        {"INSERT INTO vorta_fis.parametro_dipam VALUES (1, 7102, 71, NULL, 'SP9', 'VENDA')", ""},
        {"INSERT INTO vorta_fis.parametro_dipam VALUES (1, 7102, NULL, 71, 'SP9', 'COMPRA')", ""},
    };
    for (const auto& k : cases) {
        testdb::Exec(c, "SAVEPOINT s");
        EXPECT_EQ(Falha(c, k.sql), QString::fromUtf8(k.message)) << k.sql;
        testdb::Exec(c, "ROLLBACK TO SAVEPOINT s");
    }
}

// Two sessions adding the same category at once: the second waits for the
// first and is refused when it commits.
TEST_F(ParametroLivrosDatabase, RegisterCategoryAddedByTwoSessionsAtOnceIsKeptOnce)
{
    PGconn* dono = testdb::Connect("primeira");
    PGconn* segunda = testdb::Connect("segunda");
    testdb::Exec(dono, "INSERT INTO vorta_ven.categoria_pedido VALUES (71, 'VENDA', 'V', 1) ON CONFLICT DO NOTHING;"
                       "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (72, 'Empresa Setenta e Dois')"
                       " ON CONFLICT DO NOTHING;"
                       "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (7201, 72)");
    testdb::Exec(dono, "BEGIN; INSERT INTO vorta_fis.parametro_dipam VALUES (7201, 7201, 71, NULL, 'SP1', 'VENDA')");
    ASSERT_EQ(PQsendQuery(segunda, "INSERT INTO vorta_fis.parametro_dipam VALUES (7202, 7201, 71, NULL, 'SP2', 'VENDA')"), 1);
    const QString espera = QString("SELECT %1 = ANY(pg_blocking_pids(%2))").arg(PQbackendPID(dono)).arg(PQbackendPID(segunda));
    bool esperou = false;
    for (int i = 0; i < 1500 && !esperou; ++i) {
        esperou = testdb::Scalar(c, espera) == "t";
        if (!esperou) QThread::msleep(20);
    }
    EXPECT_TRUE(esperou) << "the second insert waits for the first";
    testdb::Exec(dono, "COMMIT");
    QString erro;
    while (PGresult* r = PQgetResult(segunda)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) erro = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
    }
    EXPECT_EQ(testdb::Scalar(c, QString("select vorta.pkg_erro__mensagem_erro('%1')").arg(QString(erro).replace("'", "''"))),
              "Esta categoria já está informada no Registro 1400. Por favor, verifique!");
    EXPECT_EQ(testdb::Scalar(dono, "select string_agg(codigo_ipm, ',') from vorta_fis.parametro_dipam where id_parametro_livro = 7201"),
              "SP1");
    testdb::Exec(dono, "DELETE FROM vorta_fis.parametro_dipam WHERE id_parametro_livro = 7201;"
                       "DELETE FROM vorta_fis.parametro_livros WHERE id_parametro_livro = 7201");
    PQfinish(segunda);
    PQfinish(dono);
}

// Every row a screen edits in a form of its own carries a version: a change
// sent with an older version than the row's is refused, nothing written; a
// change that leaves the column alone passes and raises it; a delete naming
// an older version finds nothing.
TEST_F(ParametroLivrosDatabase, ChangeCarryingAnOlderVersionIsRefused)
{
    testdb::Exec(c, "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (71, 'COMPRA', 1) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_ven.categoria_pedido VALUES (71, 'DEVOLUÇÃO', 'D', 1) ON CONFLICT DO NOTHING;"
                    "INSERT INTO vorta_fis.parametro_nota_tecnica (id_parametro, id_parametro_livro, codigo_empresa) VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.parametros_despesas_dief VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.parametros_estoque_dief VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.estorno_categoria_escriturada VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.estorno_categoria_devolucao VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.estorno_benef_escriturada VALUES (7101, 7101, 71);"
                    "INSERT INTO vorta_fis.estorno_benef_devolucao VALUES (7101, 7101, 71)");
    const struct {
        const char* tabela;
        const char* chave;
        const char* coluna;  // a column the screen writes
    } tabelas[] = {
        {"parametro_livros", "id_parametro_livro", "codigo_receita_difal"},
        {"parametro_nota_tecnica", "id_parametro", "nome"},
        {"parametros_despesas_dief", "id_parametros_despesas_dief", "codigo_despesa_dief"},
        {"parametros_estoque_dief", "id_parametros_estoque_dief", "codigo_estoque_dief"},
        {"estorno_categoria_escriturada", "id_estorno_cat_escriturada", "sequencial_categoria_entrada"},
        {"estorno_categoria_devolucao", "id_estorno_cat_devolucao", "sequencial_categoria_pedido"},
        {"estorno_benef_escriturada", "id_estorno_benef_escriturada", "sequencial_categoria_entrada"},
        {"estorno_benef_devolucao", "id_estorno_benef_devolucao", "sequencial_categoria_pedido"},
    };
    for (const auto& t : tabelas) {
        SCOPED_TRACE(t.tabela);
        const QString onde = QString(" WHERE %1 = 7101").arg(t.chave);
        const auto altera = [&](const QString& versao) {
            return Falha(c, QString("UPDATE vorta_fis.%1 SET %2 = %2%3").arg(t.tabela, t.coluna, versao) + onde);
        };
        const auto versao = [&] { return testdb::Scalar(c, QString("select versao_registro from vorta_fis.%1").arg(t.tabela) + onde); };
        EXPECT_EQ(versao(), "0");
        EXPECT_EQ(altera(", versao_registro = 0"), "") << "the version read: saved";
        EXPECT_EQ(versao(), "1");
        EXPECT_EQ(altera(", versao_registro = 0"), "O registro foi alterado por outro usuário. Feche e abra novamente.");
        EXPECT_EQ(versao(), "1");
        EXPECT_EQ(altera(""), "") << "a statement without the version passes";
        EXPECT_EQ(versao(), "2");
        EXPECT_EQ(Falha(c, QString("DELETE FROM vorta_fis.%1").arg(t.tabela) + onde + " AND versao_registro = 1"), "");
        EXPECT_EQ(versao(), "2") << "a delete naming an older version finds nothing";
    }
}
