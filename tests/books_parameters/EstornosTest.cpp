// The reversal tables of the parameters editor and their category dialogs on
// the real database, offscreen: items picked several at once and written at
// once in list order, items already held not offered again, the category and
// material rules, the button rules, and child rows of an unsaved parameters row.
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaMultiplaSelecao5.h"
#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosEstornos.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_ParametroLivrosEstornoICMSInsumosDevolucaoDetalhe.h"
#include "U_ParametroLivrosICMSInsumosDevolucaoDetalhe.h"
#include "U_ParametroLivrosICMSInsumosEscrituradaDetalhe.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Acts in the multi-select dialog that the next click opens; closes it with Cancel when the action leaves it open.
void NaPesquisa(std::function<void(TF_PesquisaMultiplaSelecao5&)> f)
{
    QTimer::singleShot(0, [f] {
        TF_PesquisaMultiplaSelecao5* d = F_PesquisaMultiplaSelecao5;
        if (!d) {
            ADD_FAILURE() << "no search dialog";
            return;
        }
        f(*d);
        if (d->isVisible()) d->B_Cancela->click();
    });
}

// The shown rows' column as texts.
QStringList Coluna(Query& q, const char* campo)
{
    QStringList r;
    const int c = q.FieldByName(QString::fromUtf8(campo)).Index();
    for (int i = 0; i < q.DisplayRowCount(); ++i) r << q.DisplayValue(i, c).toString();
    return r;
}

class Estornos : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(base.conn,
                     "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (91, 'Gama Ltda') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.historico_icms VALUES (11, 'ESTORNO', 'D', 1, NULL, NULL) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_ven.categoria_pedido VALUES (1, 'VENDA', 'V', 1), (3, 'DEVOLUÇÃO DE COMPRA', 'D', 1),"
                     " (5, 'DEVOLUÇÃO ANTIGA', 'D', 0), (6, 'DEVOLUÇÃO DE INSUMOS', 'D', 1) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (1, 'COMPRA PARA REVENDA', 1), (2, 'COMPRA DE INSUMOS', 1),"
                     " (4, 'INATIVA', 0) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.situacao_tributaria VALUES ('000', 'Tributada'), ('020', 'Com redução') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_ven.grupo_icms VALUES (0, '0', 'SEM GRUPO'), (1, 'G01', 'ALIMENTOS'), (2, 'G02', 'BEBIDAS')"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_ven.item_grupo_icms VALUES (1, 0, 'MS', 1, 5102, '000', 17, 0), (2, 1, 'MS', 1, 5102, '000', 17, 0),"
                     " (3, 1, 'SP', 1, 6102, '020', 12, 41.1765), (4, 2, 'MS', 3, 5202, '000', 17.5, 0) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_mat.material (codigo_material, nome, situacao) VALUES (501, 'PARAFUSO', 'D'), (502, 'PORCA', 'D'),"
                     " (503, 'ARRUELA', 'D'), (504, 'PREGO ANTIGO', 'I') ON CONFLICT DO NOTHING;"
                     "SELECT vorta.pkg_vorta__set_empresa(91)");
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        lista = new TF_ParametroLivros();
        lista->show();
        QApplication::processEvents();
        editor = F_ParametroLivrosDetalhe;
        estornos = editor->tbsApuracaoICMSIPI->Estornos;
    }
    void TearDown() override
    {
        delete lista;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    }

    // A stored parameters row of company 91 with both reversals on, current in the list.
    int Parametro(int consumo = 1, int beneficiadas = 1, int chave = 0)
    {
        const int id = chave ? chave : testdb::Scalar(base.conn, "select nextval('vorta_fis.sq_parametro_livros')").toInt();
        testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa,"
                                        " gera_estorno_consumo_proprio, codigo_ajuste_consumo_proprio, id_historico_consumo_proprio,"
                                        " gera_est_saidas_beneficiadas, cod_ajuste_saidas_beneficiadas, id_hist_saidas_beneficiadas)"
                                        " VALUES (%1, 91, %2, 'MS01', 11, %3, 'MS02', 11)")
                                    .arg(id).arg(consumo).arg(beneficiadas));
        lista->MainTable->Close();
        lista->MainTable->Open();
        lista->MainTable->Locate("ID_PARAMETRO_LIVRO", id);
        return id;
    }
    QString Linhas(const char* tabela, int id, const char* coluna = "sequencial_item_grupo_icms")
    {
        return testdb::Scalar(base.conn, QString("select coalesce(string_agg(%1::text, ',' order by %1), '') from vorta_fis.%2"
                                                 " where id_parametro_livro = %3").arg(coluna, tabela).arg(id));
    }
    // Runs f inside the editor opened on the current parameters row, then leaves it.
    void NoEditor(std::function<void()> f)
    {
        WhileOpen(editor, [&] {
            f();
            mensagens.Answer(mrNo);
            editor->B_Sair->click();
        });
        lista->B_Altera->click();
    }

    AttachedDatabase base;
    ScriptedMessages mensagens;
    CaughtErrors erros;
    TF_ParametroLivros* lista = nullptr;
    TF_ParametroLivrosDetalhe* editor = nullptr;
    TEstornos* estornos = nullptr;
};
}  // namespace

TEST_F(Estornos, ChosenItemsAreWrittenAtOnceInListOrderAndAHeldItemIsOfferedOnlyToTheOtherTables)
{
    const int id = Parametro();
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_consumo_proprio VALUES (900, %1, 3)").arg(id));
    QStringList oferecidosConsumo, oferecidosEfetivo;
    QString preselecao;
    NoEditor([&] {
        NaPesquisa([&](TF_PesquisaMultiplaSelecao5& d) {
            oferecidosConsumo = Coluna(*d.Query1, "ID");
            preselecao = d.ComboBox1->currentText() + "/" + d.ComboBox2->currentText();
            d.DBGrid1->SelectRow(1);
            d.DBGrid1->SelectRow(0);
            d.B_OK->click();
        });
        estornos->FaturamentoConsumoProprio.inclui->click();
        NaPesquisa([&](TF_PesquisaMultiplaSelecao5& d) {
            oferecidosEfetivo = Coluna(*d.Query1, "ID");
            d.B_SelecionarTudo->click();
            d.B_OK->click();
        });
        estornos->FaturamentoEfetivo.inclui->click();
        EXPECT_EQ(Coluna(*estornos->Qr_EstornoFaturamentoEfetivo, "SEQUENCIAL_ITEM_GRUPO_ICMS"), (QStringList{"2", "3", "4"}));
        EXPECT_EQ(F_PesquisaMultiplaSelecao5, nullptr) << "the dialog lives for one action";
    });
    EXPECT_EQ(oferecidosConsumo, (QStringList{"2", "4"})) << "group 0 and the held item 3 are not offered";
    EXPECT_EQ(oferecidosEfetivo, (QStringList{"2", "3", "4"})) << "another table offers item 3";
    EXPECT_EQ(preselecao, "Grupo ICMS/Contendo");
    EXPECT_EQ(Linhas("estorno_consumo_proprio", id), "2,3,4");
    EXPECT_EQ(Linhas("estorno_faturamento_efetivo", id), "2,3,4") << "written at once, kept after leaving without saving";
    EXPECT_EQ(testdb::Scalar(base.conn, QString("select string_agg(sequencial_item_grupo_icms::text, ',' order by id_estorno_fat_efetivo)"
                                                " from vorta_fis.estorno_faturamento_efetivo where id_parametro_livro = %1").arg(id)),
              "2,3,4")
        << "one row per returned key, in list order";
    EXPECT_TRUE(erros.texts.empty());
}

// A CFOP shows its digits, and a column's rates one count of decimals, in
// the reversal grid and in the search that fills it.
TEST_F(Estornos, CfopsShowTheirDigitsAndRatesOneCountOfDecimals)
{
    const int id = Parametro();
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_faturamento_efetivo VALUES (900, %1, 3), (901, %1, 4)").arg(id));
    // the texts of the columns of those captions, row by row
    const auto celulas = [](TDBGrid* grade, const QStringList& titulos) {
        QAbstractItemModel* m = grade->View()->model();
        QStringList linhas;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList linha;
            for (const QString& t : titulos)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->headerData(c, Qt::Horizontal).toString() == t) linha << m->data(m->index(r, c)).toString();
            linhas << linha.join(' ');
        }
        return linhas;
    };
    QStringList pesquisa, grade;
    NoEditor([&] {
        NaPesquisa([&](TF_PesquisaMultiplaSelecao5& d) {
            pesquisa = celulas(d.DBGrid1, {"CFOP", QString::fromUtf8("Alíquota"), QString::fromUtf8("Redução")});
        });
        estornos->FaturamentoConsumoProprio.inclui->click();
        grade = celulas(estornos->FaturamentoEfetivo.grade, {"CFOP", QString::fromUtf8("Alíq."), QString::fromUtf8("Redução")});
    });
    EXPECT_EQ(pesquisa, (QStringList{"5102 17,00 0,0000", "6102 12,00 41,1765", "5202 17,50 0,0000"}));
    EXPECT_EQ(grade, (QStringList{"6102 12,00 41,1765", "5202 17,50 0,0000"}));
}

TEST_F(Estornos, TheKeyInTheSearchStatementDoesNotDependOnTheLocale)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));  // would write 1.234.567
    const int id = Parametro(1, 1, 1234567);
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_saidas_sem_retorno VALUES (906, %1, 2)").arg(id));
    QStringList oferecidos;
    NoEditor([&] {
        NaPesquisa([&](TF_PesquisaMultiplaSelecao5& d) { oferecidos = Coluna(*d.Query1, "ID"); });
        estornos->SaidasSemRetorno.inclui->click();
    });
    QLocale::setDefault(antes);
    EXPECT_EQ(oferecidos, (QStringList{"3", "4"}));
    EXPECT_TRUE(erros.texts.empty());
}

TEST_F(Estornos, CancelledSearchAddsNothingAndDeleteAsksFirst)
{
    const int id = Parametro();
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_saidas_sem_retorno VALUES (901, %1, 2)").arg(id));
    QString preselecao;
    NoEditor([&] {
        NaPesquisa([&](TF_PesquisaMultiplaSelecao5& d) {
            preselecao = d.ComboBox1->currentText() + "/" + d.ComboBox2->currentText();
            d.B_SelecionarTudo->click();
            d.B_Cancela->click();
        });
        estornos->SaidasSemRetorno.inclui->click();
        mensagens.Answer(mrNo);
        estornos->SaidasSemRetorno.exclui->click();
        EXPECT_EQ(estornos->Qr_EstornoCreditoSemRetorno->RecordCount(), 1);
        mensagens.Answer(mrYes);
        estornos->SaidasSemRetorno.exclui->click();
        EXPECT_EQ(estornos->Qr_EstornoCreditoSemRetorno->RecordCount(), 0);
        EXPECT_FALSE(estornos->SaidasSemRetorno.exclui->isEnabled());
    });
    EXPECT_EQ(preselecao, "Descrição/Iniciado");
    EXPECT_EQ(Linhas("estorno_saidas_sem_retorno", id), "") << "the delete is written at once";
    ASSERT_GE(mensagens.shown.size(), 2u);
    EXPECT_EQ(mensagens.shown[0].text, "Deseja excluir o registro?");
}

TEST_F(Estornos, ItemsOfAParametersRowNeverSavedAreRefusedWithAClearMessage)
{
    WhileOpen(editor, [&] {
        lista->MainTable->FieldByName("GERA_ESTORNO_CONSUMO_PROPRIO").SetValue(1);
        NaPesquisa([&](TF_PesquisaMultiplaSelecao5& d) {
            d.DBGrid1->SelectRow(0);
            d.B_OK->click();
        });
        estornos->FaturamentoConsumoProprio.inclui->click();  // this tab does not save the parameters row first
        EXPECT_EQ(estornos->Qr_EstornoConsumoProprio->RecordCount(), 0) << "no unsaved row stays in the grid";
        mensagens.Answer(mrNo);
        editor->B_Sair->click();
    });
    lista->B_Novo->click();
    ASSERT_EQ(erros.texts.size(), 1u);
    // the text the error screen shows for it
    EXPECT_EQ(testdb::Scalar(base.conn, "select vorta.pkg_erro__mensagem_erro('"
                                            + QString::fromStdString(erros.texts[0]).replace("'", "''") + "')"),
              "Os parâmetros dos livros fiscais não estão gravados. Grave os parâmetros antes de incluir estornos.");
    EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) from vorta_fis.estorno_consumo_proprio e where not exists"
                                        " (select 1 from vorta_fis.parametro_livros p where p.id_parametro_livro = e.id_parametro_livro)"),
              "0");
}

TEST_F(Estornos, ButtonRulesFollowTheCheckBoxesAndTheRows)
{
    const int id = Parametro(1, 1);
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_benef_escriturada VALUES (902, %1, 1)").arg(id));
    NoEditor([&] {
        EXPECT_TRUE(estornos->Escriturada.inclui->isEnabled());
        EXPECT_FALSE(estornos->Escriturada.exclui->isEnabled()) << "no rows";
        EXPECT_TRUE(estornos->Escriturada.altera->isEnabled()) << "own consumption: alter follows the box even on an empty grid";
        EXPECT_TRUE(estornos->CreditoEscriturada.altera->isEnabled());
        EXPECT_TRUE(estornos->CreditoEscriturada.exclui->isEnabled());
        EXPECT_FALSE(estornos->CreditoDevolucao.altera->isEnabled()) << "beneficiated outputs: alter only with rows";
        Query* p = lista->MainTable;
        p->Edit();
        p->FieldByName("GERA_EST_SAIDAS_BENEFICIADAS").SetValue(0);
        for (QToolButton* b : {estornos->SaidasSemRetorno.inclui, estornos->CreditoEscriturada.inclui, estornos->CreditoEscriturada.altera,
                               estornos->CreditoEscriturada.exclui})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        p->FieldByName("GERA_EST_SAIDAS_BENEFICIADAS").SetValue(1);
        EXPECT_TRUE(estornos->CreditoEscriturada.exclui->isEnabled());
    });
    EXPECT_EQ(Linhas("estorno_benef_escriturada", id, "sequencial_categoria_entrada"), "1") << "unticking keeps the rows";
}

TEST_F(Estornos, CategoryWithMaterialsIsNotDeleted)
{
    const int id = Parametro();
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_benef_escriturada VALUES (903, %1, 1), (904, %1, 2);"
                                    "INSERT INTO vorta_fis.estorno_material_escriturada VALUES (903, 903, 501)").arg(id));
    NoEditor([&] {
        Query* q = estornos->Qr_EstornoCreditoEscriturada;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_CATEGORIA_ENTRADA", 1));
        mensagens.Answer(mrYes);
        estornos->CreditoEscriturada.exclui->click();
        ASSERT_TRUE(q->Locate("SEQUENCIAL_CATEGORIA_ENTRADA", 2));
        mensagens.Answer(mrYes);
        estornos->CreditoEscriturada.exclui->click();
    });
    EXPECT_EQ(Linhas("estorno_benef_escriturada", id, "sequencial_categoria_entrada"), "1");
    ASSERT_GE(mensagens.shown.size(), 2u);
    EXPECT_EQ(mensagens.shown[0].text, "Deseja excluir o registro?");
    EXPECT_EQ(mensagens.shown[0].titulo, "") << "the question keeps its kind's caption";
    EXPECT_EQ(mensagens.shown[1].text, "Não é possível excluir esta categoria. Existem materiais cadastrados.");
    EXPECT_EQ(mensagens.shown[1].titulo, "Parâmetro livro");
    EXPECT_EQ(mensagens.shown[1].tipo, TipoMensagem::Erro);
}

TEST_F(Estornos, RowChecksOfTheReversalGridsAndOfAReturnsMaterialsShowTheModulesCaption)
{
    const int id = Parametro();
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_benef_devolucao VALUES (906, %1, 6)").arg(id));
    NoEditor([&] {
        ASSERT_TRUE(estornos->Qr_EstornoCreditoDevolucao->Locate("SEQUENCIAL_CATEGORIA_PEDIDO", 6));
        F_ParametroLivrosICMSInsumosDevolucaoDetalhe = new TF_ParametroLivrosICMSInsumosDevolucaoDetalhe(editor);
        std::unique_ptr<TF_ParametroLivrosICMSInsumosDevolucaoDetalhe> devolucao(F_ParametroLivrosICMSInsumosDevolucaoDetalhe);
        devolucao->Materiais->Open();
        const struct {
            const char* nome;
            Query* linhas;
            const char* mensagem;
        } casos[] = {
            {"items of a reversal", estornos->SaidasSemRetorno.dados, "É necessário informar o Grupo ICMS"},
            {"booked categories", estornos->CreditoEscriturada.dados, "É necessário informar a Categoria Entrada"},
            {"return categories", estornos->CreditoDevolucao.dados, "É necessário informar a Categoria do Pedido"},
            {"materials of a return category", devolucao->Materiais, "É necessário informar Material por Exceções"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            mensagens.shown.clear();
            c.linhas->Append();
            EXPECT_THROW(c.linhas->Post(), EAbort);
            ASSERT_EQ(mensagens.shown.size(), 1u);
            EXPECT_EQ(mensagens.shown[0].text.toStdString(), c.mensagem);
            EXPECT_EQ(mensagens.shown[0].tipo, TipoMensagem::Erro);
            EXPECT_EQ(mensagens.shown[0].titulo, "Parametro livro");
            c.linhas->Cancel();
        }
        F_ParametroLivrosICMSInsumosDevolucaoDetalhe = nullptr;
    });
    EXPECT_TRUE(erros.texts.empty()) << erros.texts.front();
}

TEST_F(Estornos, ReturnDialogsRefuseCategoriesTheyMayNotHold)
{
    const int id = Parametro();
    testdb::Exec(base.conn, QString("INSERT INTO vorta_fis.estorno_benef_devolucao VALUES (905, %1, 3)").arg(id));
    struct Caso {
        int categoria;
        const char* mensagem;  // "" when accepted
    } casos[] = {
        {1, "Categoria 1 - VENDA não é do tipo DEVOLUÇÃO."},
        {5, "Categoria 5 - DEVOLUÇÃO ANTIGA não está ativa."},
        {3, "Categoria 3 - DEVOLUÇÃO DE COMPRA Já cadastrada."},
        {77, "Categoria não cadastrado."},
        {6, ""},
    };
    NoEditor([&] {
        Query* q = estornos->Qr_EstornoCreditoDevolucao;
        F_ParametroLivrosICMSInsumosDevolucaoDetalhe = new TF_ParametroLivrosICMSInsumosDevolucaoDetalhe(editor);
        auto& d = *F_ParametroLivrosICMSInsumosDevolucaoDetalhe;
        d.V_IdParametroLivro = id;
        q->Append();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.categoria);
            mensagens.shown.clear();
            q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(c.categoria);
            if (*c.mensagem) {
                EXPECT_THROW(d.Edt_CategoriaExit(), EAbort);
                ASSERT_EQ(mensagens.shown.size(), 1u);
                EXPECT_EQ(mensagens.shown[0].text.toStdString(), c.mensagem);
                EXPECT_TRUE(q->FieldByName("DESCRICAO").IsNull());
            } else {
                d.Edt_CategoriaExit();
                EXPECT_TRUE(mensagens.shown.empty());
                EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "DEVOLUÇÃO DE INSUMOS");
            }
        }
        q->Cancel();
        // a stored row checked again is not counted against itself
        ASSERT_TRUE(q->Locate("SEQUENCIAL_CATEGORIA_PEDIDO", 3));
        q->Edit();
        mensagens.shown.clear();
        d.Edt_CategoriaExit();
        EXPECT_TRUE(mensagens.shown.empty());
        q->Cancel();
        delete F_ParametroLivrosICMSInsumosDevolucaoDetalhe;
        F_ParametroLivrosICMSInsumosDevolucaoDetalhe = nullptr;
    });
}

TEST_F(Estornos, MaterialsOfANewCategoryStoreTheCategoryFirstAndLockIt)
{
    const int id = Parametro();
    QStringList oferecidos;
    bool travada = false;
    QString mensagemExclusao;
    NoEditor([&] {
        QTimer::singleShot(0, [&] {
            auto* d = F_ParametroLivrosICMSInsumosEscrituradaDetalhe;
            ASSERT_NE(d, nullptr);
            try {
            Query* q = estornos->Qr_EstornoCreditoEscriturada;
            q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(2);
            d->Edt_CategoriaExit();
            NaPesquisa([&](TF_PesquisaMultiplaSelecao5& p) {
                oferecidos = Coluna(*p.Query1, "Código");
                p.DBGrid1->SelectRow(2);
                p.DBGrid1->SelectRow(0);
                p.B_OK->click();
            });
            d->SpB_IncluirExcecoesPorMaterial->click();
            travada = !d->Edt_Categoria->isEnabled() && !d->SpB_Categoria->isEnabled();
            EXPECT_EQ(Coluna(*d->Materiais, "CODIGO_MATERIAL"), (QStringList{"501", "503"}));
            d->B_Grava->click();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                d->hide();
            }
        });
        estornos->CreditoEscriturada.inclui->click();
        EXPECT_EQ(Coluna(*estornos->Qr_EstornoCreditoEscriturada, "QTDE"), QStringList{"2"});
    });
    EXPECT_EQ(oferecidos, (QStringList{"501", "502", "503"})) << "only materials in use";
    EXPECT_TRUE(travada);
    EXPECT_EQ(Linhas("estorno_benef_escriturada", id, "sequencial_categoria_entrada"), "2");
    EXPECT_EQ(testdb::Scalar(base.conn, "select string_agg(m.codigo_material::text, ',' order by m.codigo_material) from vorta_fis.estorno_material_escriturada m"
                                        " join vorta_fis.estorno_benef_escriturada e using (id_estorno_benef_escriturada)"
                                        " where e.id_parametro_livro = " + QString::number(id)),
              "501,503");
    EXPECT_TRUE(erros.texts.empty());
}
