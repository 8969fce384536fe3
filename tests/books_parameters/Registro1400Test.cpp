// The register 1400 categories of the parameters editor's tab "EFD", on the
// real database, offscreen: a category stands once per direction, a new row
// is stored with its category's description, and the lookup offers only the
// categories in use.
#include "FormTestSupport.h"
#include "ParametrosTeste.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal.h"
#include "ParametroLivrosAbaEFD.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
const char kRepetida[] = "Esta categoria já está informada no Registro 1400. Por favor, verifique!";

class Registro1400 : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(base.conn,
                     QString(kLimpaParametrosLivros) +
                     "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Alfa Ltda') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_ven.categoria_pedido VALUES (1, 'VENDA DE MERCADORIAS', 'V', 1),"
                     " (2, 'VENDA PARA ENTREGA FUTURA', 'V', 1), (3, 'DEVOLUÇÃO DE COMPRA', 'D', 1), (5, 'DEVOLUÇÃO DE INSUMOS', 'D', 0)"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (1, 'COMPRA PARA REVENDA', 1), (2, 'COMPRA DE INSUMOS', 1),"
                     " (3, 'ENERGIA ELÉTRICA', 1), (6, 'COMPRA ANTIGA', 0) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (1, 1);"
                     "INSERT INTO vorta_fis.parametro_dipam VALUES (1, 1, 1, NULL, 'SPDIPAM11', 'VENDA DE MERCADORIAS'),"
                     " (2, 1, NULL, 2, 'SPDIPAM22', 'COMPRA DE INSUMOS');"
                     "SELECT setval('vorta_fis.sq_parametro_dipam', 100)");
        if (!F_PesquisaGlobal) {
            F_PesquisaGlobal = new TF_PesquisaGlobal();
            pesquisaPropria = true;
        }
        lista = AbreListaNoParametro(1);
        editor = F_ParametroLivrosDetalhe;
        editor->tbEFD->Reabre();
    }
    void TearDown() override
    {
        delete lista;
        if (!pesquisaPropria) return;
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
    }
    TAbaEFD::Grade& Grade(bool saida) { return saida ? editor->tbEFD->Saida : editor->tbEFD->Entrada; }
    // The rows of the register as the server holds them: category, IPM code and description.
    QString NoServidor(bool saida)
    {
        return testdb::Scalar(base.conn, QString("select string_agg(concat_ws('/', %1, codigo_ipm, coalesce(descricao, '-')), ', ' order by %1)"
                                                 " from vorta_fis.parametro_dipam where id_parametro_livro = 1 and %1 is not null")
                                             .arg(saida ? "sequencial_categoria_pedido" : "sequencial_categoria_entrada"));
    }

    AttachedDatabase base;
    ScriptedMessages mensagens;
    TF_ParametroLivros* lista = nullptr;
    TF_ParametroLivrosDetalhe* editor = nullptr;
    bool pesquisaPropria = false;
};
}  // namespace

// A category already mapped in its direction is refused with the message and
// nothing is written; the same number in the other direction is accepted.
TEST_F(Registro1400, CategoryStandsOncePerDirection)
{
    const struct {
        bool saida;
        int categoria;
        const char* mensagem;  // "" when written
    } casos[] = {
        {true, 1, kRepetida},
        {false, 2, kRepetida},
        {false, 1, ""},
        {true, 2, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.categoria);
        TAbaEFD::Grade& g = Grade(c.saida);
        g.inclui->click();
        ASSERT_EQ(g.dados->State(), DataSetState::Insert);
        g.dados->FieldByName(RegrasParametroLivros::ColunaCategoria(g.tipo)).SetValue(c.categoria);
        g.dados->FieldByName("CODIGO_IPM").SetValue("spdipam99");
        mensagens.shown.clear();
        if (*c.mensagem) {
            EXPECT_THROW(g.dados->Post(), EAbort);
            ASSERT_EQ(mensagens.shown.size(), 1u);
            EXPECT_EQ(mensagens.shown[0].text.toStdString(), c.mensagem);
            EXPECT_EQ(mensagens.shown[0].titulo, "Parametro livro");
            EXPECT_EQ(g.dados->State(), DataSetState::Insert) << "the row stays for the user to mend";
            g.dados->Cancel();
        } else {
            g.dados->Post();
            EXPECT_TRUE(mensagens.shown.empty());
        }
    }
    EXPECT_EQ(NoServidor(true), "1/SPDIPAM11/VENDA DE MERCADORIAS, 2/SPDIPAM99/-");
    EXPECT_EQ(NoServidor(false), "1/SPDIPAM99/-, 2/SPDIPAM22/COMPRA DE INSUMOS");
}

// The "Código" cell's lookup offers the categories in use only; the chosen
// one's description is stored with the new row, as the other rows hold it.
TEST_F(Registro1400, LookupOffersActiveCategoriesAndTheRowKeepsTheirDescription)
{
    const struct {
        bool saida;
        int escolhida;
        const char* oferecidas;
        const char* gravadas;
    } casos[] = {
        {true, 2, "1,2,3", "1/SPDIPAM11/VENDA DE MERCADORIAS, 2/SPDIPAM33/VENDA PARA ENTREGA FUTURA"},
        {false, 3, "1,2,3", "2/SPDIPAM22/COMPRA DE INSUMOS, 3/SPDIPAM33/ENERGIA ELÉTRICA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.saida ? "saída" : "entrada");
        TAbaEFD::Grade& g = Grade(c.saida);
        g.inclui->click();
        QStringList oferecidas;
        WhileOpen(F_PesquisaGlobal, [&] {
            Query* q = F_PesquisaGlobal->Query1;
            for (q->First(); !q->Eof(); q->Next()) oferecidas << q->Fields(1).AsString();
            ASSERT_TRUE(q->Locate(q->Fields(1).FieldName(), c.escolhida));
            F_PesquisaGlobal->B_OK->click();
        });
        editor->tbEFD->PesquisaCategoria(g);
        oferecidas.sort();
        EXPECT_EQ(oferecidas.join(","), c.oferecidas);
        g.dados->FieldByName("CODIGO_IPM").SetValue("spdipam33");
        g.dados->Post();
        EXPECT_EQ(NoServidor(c.saida), c.gravadas);
    }
}
