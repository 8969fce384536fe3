// The filter dialog on a browse form's list: criteria turned into condition
// lines with bound values, the refusals, and the list kept as it was whenever
// the filter cannot run.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_EntryGrid5.h"
#include "C_FiltroGlobal2.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
const char* kLongo = "identificador_do_cliente_no_cadastro_geral_de_clientes_empresas";  // 63 characters

class Lista : public TF_EntryGrid5 {
public:
    Lista()
    {
        auto* l = new QVBoxLayout(ClientArea());
        Grid = new TDBGrid(ClientArea(), "DBGrid1");
        l->addWidget(Grid);
        Grid->SetDataSet(MainTable);
        MainTable->SQL = QStringList{"SELECT * FROM (SELECT c.id, c.nome, c.valor, c.nascimento, c.id AS " + QString(kLongo),
                                     "  FROM cliente c WHERE c.id > :minimo) T",
                                     kMarcadorWhere,
                                     kMarcadorOrderBy,
                                     "ORDER BY id"};
        MainTable->ParamByName("minimo").SetAsInteger(0);
    }
};

struct Criterio {
    const char* conector;
    const char* campo;
    const char* operador;
    const char* valor1;
    const char* valor2;
};

class FilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS cliente; CREATE TABLE cliente (id integer PRIMARY KEY, nome varchar(40), "
                             "valor numeric(15,2), nascimento timestamp); DELETE FROM vorta.direito_usuario; "
                             "INSERT INTO cliente VALUES "
                             "(1, 'Ana Silva', 1234.56, '1990-03-10'), (2, 'Bruno Costa', 99.90, '1985-07-01'), "
                             "(3, 'O''Brien', 1234.57, '1990-12-31 18:00'), (4, 'Desconto 50%', NULL, NULL), "
                             "(5, 'Carla Silva', 12000, '1991-01-01')");
        lista.show();
        ASSERT_TRUE(lista.MainTable->Active());
    }

    // Runs the list's filter button with these criteria, then OK (or Cancel).
    void Filtra(const std::vector<Criterio>& criterios, bool ok = true)
    {
        QTimer::singleShot(0, &lista, [&] {
            auto* f = lista.findChild<TF_FiltroGlobal2*>();
            ASSERT_NE(f, nullptr);
            Query& q = *f->Q_Criterio;
            while (!q.IsEmpty()) {
                q.First();
                q.Delete();
            }
            for (const Criterio& c : criterios) {
                q.Append();
                q.FieldByName("CONECTOR").SetValue(c.conector);
                q.FieldByName("CAMPO").SetValue(c.campo);
                q.FieldByName("OPERADOR").SetValue(c.operador);
                q.FieldByName("VALOR1").SetValue(c.valor1);
                q.FieldByName("VALOR2").SetValue(c.valor2);
                q.Post();
            }
            (ok ? f->B_OK : f->B_Cancela)->click();
        });
        lista.B_Filtro->click();
    }
    QList<int> Ids()
    {
        QList<int> ids;
        Query& q = *lista.MainTable;
        if (!q.Active()) return ids;
        for (q.First(); !q.Eof(); q.Next()) ids << q.FieldByName("id").AsInteger();
        return ids;
    }
    int Salvos() { return lista.Q_Criterio_Filtro2->RecordCount(); }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    Lista lista;
};
}  // namespace

TEST_F(FilterDialogTest, EachOperatorFiltersWithBoundValues)
{
    const struct {
        const char* nome;
        std::vector<Criterio> criterios;
        QList<int> ids;
    } casos[] = {
        {"IGUAL with a quote", {{"E", "nome", "IGUAL", "O'Brien", ""}}, {3}},
        {"CONTENDO a percent sign", {{"E", "NOME", "CONTENDO", "50%", ""}}, {4}},
        {"INICIADO", {{"E", "nome", "INICIADO", "Ana", ""}}, {1}},
        {"FINALIZADO", {{"E", "nome", "FINALIZADO", "Silva", ""}}, {1, 5}},
        {"DIFERENTE", {{"E", "id", "DIFERENTE", "1", ""}}, {2, 3, 4, 5}},
        {"ENTRE dates", {{"E", "nascimento", "ENTRE", "01/01/1990", "31/12/1990"}}, {1}},
        {"MAIOR typed amount", {{"E", "valor", "MAIOR", "1.234,56", ""}}, {3, 5}},
        {"MAIOR IGUAL amount with comma", {{"E", "valor", "MAIOR IGUAL", "1234,56", ""}}, {1, 3, 5}},
        {"MENOR amount with point", {{"E", "valor", "MENOR", "1234.57", ""}}, {1, 2}},
        {"MENOR IGUAL", {{"E", "id", "MENOR IGUAL", "2", ""}}, {1, 2}},
        {"DENTRO a cleaned list", {{"E", "id", "DENTRO", " 1, '3' ,,\"4\"", ""}}, {1, 3, 4}},
        {"NULO", {{"E", "valor", "NULO", "", ""}}, {4}},
        {"a pattern on a number compares its text", {{"E", "valor", "CONTENDO", "234", ""}}, {1, 3}},
        {"OU joins with OR", {{"E", "id", "IGUAL", "1", ""}, {"OU", "id", "IGUAL", "2", ""}}, {1, 2}},
        {"E joins with AND", {{"E", "nome", "FINALIZADO", "Silva", ""}, {"E", "valor", "MAIOR", "5000", ""}}, {5}},
        {"a column of the server's longest name", {{"E", kLongo, "IGUAL", "2", ""}}, {2}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        msgs.shown.clear();
        Filtra(c.criterios);
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
        EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_EQ(Salvos(), static_cast<int>(c.criterios.size()));
        // the values are parameters: none of them is in the SQL text
        const QString sql = lista.MainTable->SQL.join('\n');
        for (const Criterio& k : c.criterios) EXPECT_FALSE(QString(k.valor1).size() > 1 && sql.contains(k.valor1)) << sql.toStdString();
        EXPECT_EQ(sql.count(kMarcadorWhere), 1);
        EXPECT_TRUE(sql.endsWith(QString(kMarcadorOrderBy) + "\nORDER BY id")) << sql.toStdString();
    }
}

TEST_F(FilterDialogTest, TheConditionLinesAndTheRemovalOfTheFilter)
{
    Filtra({{"E", "nome", "INICIADO", "AB", ""}});
    const QStringList sql = lista.MainTable->SQL;
    ASSERT_GE(sql.size(), 5);
    EXPECT_EQ(sql.mid(sql.size() - 6), (QStringList{"  FROM cliente c WHERE c.id > :minimo) T", kMarcadorWhere, "WHERE ",
                                                     "  \"nome\" LIKE :FILTRO_1 ESCAPE ''", kMarcadorOrderBy, "ORDER BY id"}));
    EXPECT_EQ(lista.MainTable->ParamByName("FILTRO_1").Value().toString(), "AB%");
    EXPECT_EQ(lista.MainTable->ParamByName("minimo").Value().toInt(), 0);

    // a second filter replaces the first; with no rows the filter goes
    Filtra({{"E", "id", "IGUAL", "2", ""}, {"OU", "id", "ENTRE", "4", "5"}});
    EXPECT_EQ(Ids(), (QList<int>{2, 4, 5}));
    EXPECT_TRUE(lista.MainTable->SQL.contains("OR  \"id\" BETWEEN :FILTRO_2 AND :FILTRO_3"))
        << lista.MainTable->SQL.join('\n').toStdString();
    Filtra({});
    EXPECT_EQ(Ids(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(lista.MainTable->SQL.join('\n').contains(kMarcadorWhere));
    EXPECT_EQ(lista.MainTable->SQL.mid(lista.MainTable->SQL.size() - 2), (QStringList{kMarcadorOrderBy, "ORDER BY id"}));
    EXPECT_TRUE(errors.texts.empty());
}

TEST_F(FilterDialogTest, RefusedCriteriaLeaveTheListAndTheSavedCriteriaAsTheyWere)
{
    Filtra({{"E", "id", "MENOR", "4", ""}});
    ASSERT_EQ(Ids(), (QList<int>{1, 2, 3}));
    const QStringList antes = lista.MainTable->SQL;
    const std::string erroCriterio = "Erro no Critério de Seleção!";
    const struct {
        const char* nome;
        Criterio criterio;
        std::string mensagem;
    } casos[] = {
        {"unknown column", {"E", "nao_existe", "IGUAL", "1", ""}, erroCriterio},
        {"hostile column", {"E", "nome\" = \"nome\" OR \"1", "IGUAL", "1", ""}, erroCriterio},
        {"hostile column with a comment", {"E", "id) T; DROP TABLE cliente; --", "IGUAL", "1", ""}, erroCriterio},
        {"unknown operator", {"E", "id", "PARECIDO", "1", ""}, erroCriterio},
        {"a value the server cannot convert", {"E", "valor", "MAIOR", "abc", ""}, erroCriterio},
        {"an invalid date", {"E", "nascimento", "IGUAL", "31/02/1990", ""}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"a pattern on a date", {"E", "nascimento", "INICIADO", "10/03/1990", ""}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"an empty list", {"E", "id", "DENTRO", " , ", ""}, erroCriterio},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        msgs.shown.clear();
        Filtra({c.criterio});
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text.toStdString(), c.mensagem);
        EXPECT_EQ(msgs.shown[0].tipo, TipoMensagem::Erro);
        EXPECT_EQ(lista.MainTable->SQL, antes);
        EXPECT_EQ(Ids(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(Salvos(), 1);
        EXPECT_EQ(lista.Q_Criterio_Filtro2->FieldByName("CAMPO").AsString().trimmed(), "id");
    }
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from cliente"), "5");
    EXPECT_TRUE(errors.texts.empty());
}

TEST_F(FilterDialogTest, APassingTestWhoseReopenFailsPutsTheListBackThenShowsTheError)
{
    Filtra({{"E", "id", "MENOR", "4", ""}});
    const QStringList antes = lista.MainTable->SQL;
    // the list's own reopening fails (the test query is another query)
    lista.MainTable->BeforeOpen = [](Query& q) {
        if (q.SQL.join('\n').contains("FILTRO_1") && q.SQL.join('\n').contains("\"nome\""))
            throw std::runtime_error("conexão perdida");
    };
    Filtra({{"E", "nome", "CONTENDO", "a", ""}});
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "conexão perdida");
    EXPECT_TRUE(lista.MainTable->Active());
    EXPECT_EQ(lista.MainTable->SQL, antes);
    EXPECT_EQ(Ids(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(lista.Q_Criterio_Filtro2->FieldByName("CAMPO").AsString().trimmed(), "id");
}

TEST_F(FilterDialogTest, CancelKeepsEverythingAndTheCriteriaComeBackOnTheNextUse)
{
    Filtra({{"E", "nome", "FINALIZADO", "Silva", ""}});
    const QStringList antes = lista.MainTable->SQL;
    Filtra({{"E", "id", "IGUAL", "2", ""}}, false);
    EXPECT_EQ(lista.MainTable->SQL, antes);
    EXPECT_EQ(Ids(), (QList<int>{1, 5}));
    QStringList vistos;
    QTimer::singleShot(0, &lista, [&] {
        auto* f = lista.findChild<TF_FiltroGlobal2*>();
        Query& q = *f->Q_Criterio;
        for (q.First(); !q.Eof(); q.Next())
            vistos << q.FieldByName("CAMPO").AsString().trimmed() + " " + q.FieldByName("OPERADOR").AsString().trimmed() + " " +
                          q.FieldByName("VALOR1").AsString().trimmed();
        f->B_Cancela->click();
    });
    lista.B_Filtro->click();
    EXPECT_EQ(vistos, QStringList{"nome FINALIZADO Silva"});
    EXPECT_EQ(lista.F_FiltroGlobal2, nullptr);
}

TEST_F(FilterDialogTest, NewRowsTakeTheirDefaultsAndTheOperatorRulesTheValues)
{
    QString conector, campo, operador, valor1, valor2;
    bool v1Nulo = true, v2Nulo = true, v2Entre = false;
    QTimer::singleShot(0, &lista, [&] {
        auto* f = lista.findChild<TF_FiltroGlobal2*>();
        Query& q = *f->Q_Criterio;
        f->B_Insere->click();
        conector = q.FieldByName("CONECTOR").AsString().trimmed();
        campo = q.FieldByName("CAMPO").AsString().trimmed();
        operador = q.FieldByName("OPERADOR").AsString().trimmed();
        q.FieldByName("VALOR1").SetValue("1");
        q.FieldByName("VALOR2").SetValue("2");
        q.FieldByName("OPERADOR").SetValue("NULO");
        f->DBComboBox2Change();
        q.Post();
        valor1 = q.FieldByName("VALOR1").AsString();
        valor2 = q.FieldByName("VALOR2").AsString();
        v1Nulo = f->ValorEditavel(0, 1);
        v2Nulo = f->ValorEditavel(0, 2);
        q.Edit();
        q.FieldByName("OPERADOR").SetValue("ENTRE");
        q.Post();
        v2Entre = f->ValorEditavel(0, 2);
        f->B_Cancela->click();
    });
    lista.B_Filtro->click();
    EXPECT_EQ(conector, "E");
    EXPECT_EQ(campo, "id");
    EXPECT_EQ(operador, "IGUAL");
    EXPECT_TRUE(valor1.isEmpty());
    EXPECT_TRUE(valor2.isEmpty());
    EXPECT_FALSE(v1Nulo);
    EXPECT_FALSE(v2Nulo);
    EXPECT_TRUE(v2Entre);
    EXPECT_EQ(TF_FiltroGlobal2::Operadores().size(), 12);
}
