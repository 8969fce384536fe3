// Two users saving one row of the fiscal-books parameters: the save made over
// a copy read before the other user's change is refused with the module's
// message and writes nothing; the first user's change stays. The editor on
// this program's connection, the other program on a connection of its own.
#include "FormTestSupport.h"
#include "ParametrosTeste.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosAbaDIEF.h"
#include "ParametroLivrosAbaNotas.h"
#include "ParametroLivrosEstornos.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "core/Exception.h"
#include "db/Database.h"
#include "db/Query.h"
#include "ui/FormSupport.h"
#include "db/VersaoRegistro.h"
#include "ui/DataControls.h"

#include <QApplication>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <functional>

namespace {
const char kAlterado[] = "O registro foi alterado por outro usuário. Feche e abra novamente.";
const char kNaoEncontrado[] = "Registro não encontrado: foi alterado ou excluído por outro usuário.";

// Another program on a connection of its own: the parameters list's dataset
// with the module's statements, read when it starts.
class OutroPrograma {
public:
    OutroPrograma() : conn_(testdb::Connect("Outro programa")), db_(QStringLiteral("Outro"))
    {
        db_.AttachHandle(conn_);
        lista_.SQL = RegrasParametroLivros::SqlParametros();
        atualizacao_.ModifySQL = RegrasParametroLivros::SqlAtualizaParametro();
        atualizacao_.InsertSQL = RegrasParametroLivros::SqlInsereParametro();
        atualizacao_.DeleteSQL = RegrasParametroLivros::SqlExcluiParametro();
        lista_.CachedUpdates = true;
        lista_.UpdateObject = &atualizacao_;
        VersaoRegistro::Acompanha(lista_);
        lista_.Open();
    }
    ~OutroPrograma()
    {
        lista_.Close();
        db_.Close();
        PQfinish(conn_);
    }
    // Changes a column of the row and saves it; the refusal's text, "" when saved.
    QString Grava(int id, const char* coluna, const QString& valor)
    {
        EXPECT_TRUE(lista_.Locate(QStringLiteral("ID_PARAMETRO_LIVRO"), id));
        lista_.Edit();
        lista_.FieldByName(QString::fromLatin1(coluna)).SetValue(valor);
        lista_.Post();
        try {
            lista_.ApplyUpdates();
            lista_.CommitUpdates();
            return QString();
        } catch (const EDatabaseError& e) {
            lista_.CancelUpdates();
            return e.Message();
        }
    }

private:
    PGconn* conn_;
    Database db_;
    UpdateSql atualizacao_;
    Query lista_{nullptr, QStringLiteral("Outro")};
};

class SaveConflicts : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(base.conn,
                     QString(kLimpaParametrosLivros) +
                     "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Beta SA') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.tabela_obrigacao_icms VALUES (3, '090', 'Outras') ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_ven.categoria_pedido VALUES (1, 'VENDA', 'V', 1), (3, 'DEVOLUÇÃO DE COMPRA', 'D', 1)"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_mat.categoria_nota_entrada VALUES (1, 'COMPRA PARA REVENDA', 1), (2, 'COMPRA DE INSUMOS', 1)"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.historico_icms VALUES (11, 'ESTORNO', 'D', 1, NULL, NULL) ON CONFLICT DO NOTHING;"
                     "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa, abreviacao_entrada,"
                     " exibir_ipi_observacoes, abreviacao_saida, calcula_feef, codigo_receita_fundersul,"
                     " id_tabela_obrigacao_fundersul, gera_estorno_consumo_proprio, codigo_ajuste_consumo_proprio,"
                     " id_historico_consumo_proprio, gera_est_saidas_beneficiadas, cod_ajuste_saidas_beneficiadas,"
                     " id_hist_saidas_beneficiadas)"
                     " VALUES (2, 2, 0, 0, 0, 0, '3701', 3, 1, 'SP01', 11, 1, 'SP02', 11);"
                     "SELECT vorta.pkg_vorta__set_empresa(2)");
        lista = AbreListaNoParametro(2);
        editor = F_ParametroLivrosDetalhe;
    }
    void TearDown() override { delete lista; }

    // The Fundersul and DIFAL revenue codes of the row as the server holds them.
    QString Codigos()
    {
        return testdb::Scalar(base.conn, "select concat_ws('|', coalesce(codigo_receita_fundersul, '-'),"
                                         " coalesce(codigo_receita_difal, '-'), versao_registro)"
                                         " from vorta_fis.parametro_livros where id_parametro_livro = 2");
    }

    // Opens the row in the editor, runs antes (the other user meanwhile), types
    // the text into the edit and saves; what was shown to the user.
    QStringList AbreDigitaEGrava(std::function<TDBEdit*()> controle, const QString& texto, std::function<void()> antes = {})
    {
        QStringList mostrado;
        mensagens.shown.clear();
        erros.texts.clear();
        WhileOpen(editor, [&] {
            if (antes) antes();
            editor->PageControl1->setCurrentWidget(editor->tbsApuracaoICMSIPI);
            TDBEdit* e = controle();
            Focus(e);
            e->selectAll();
            QTest::keyClicks(e, texto);
            editor->B_Grava->click();
            for (const auto& m : mensagens.shown) mostrado << m.text;
            for (const auto& t : erros.texts) mostrado << QString::fromStdString(t);
            if (editor->isVisible()) {
                mensagens.Answer(mrNo);  // "Dados alterados. Deseja gravar o registro?"
                editor->B_Sair->click();
            }
        }, false);
        lista->B_Altera->click();
        return mostrado;
    }
    TDBEdit* Fundersul() { return editor->tbsApuracaoICMSIPI->dbeCodigoReceitaFUNDERSUL; }
    TDBEdit* Difal() { return editor->tbsApuracaoICMSIPI->dbeCodigoReceitaDIFAL; }

    AttachedDatabase base;
    ScriptedMessages mensagens;
    CaughtErrors erros;
    TF_ParametroLivros* lista = nullptr;
    TF_ParametroLivrosDetalhe* editor = nullptr;
};
}  // namespace

// The other program saves first; the editor, open since before, is refused
// and the Fundersul code stays the other user's. Opened again, the editor
// reads the row again and its save goes through beside the other change.
TEST_F(SaveConflicts, EditorSavingAfterAnotherProgramIsRefusedAndOpeningAgainSavesBoth)
{
    OutroPrograma outro;
    QString outroGravou = "-";
    EXPECT_EQ(AbreDigitaEGrava([&] { return Difal(); }, "1008",
                               [&] { outroGravou = outro.Grava(2, "CODIGO_RECEITA_FUNDERSUL", "3702"); }),
              QStringList{kAlterado});
    EXPECT_EQ(outroGravou, "");
    EXPECT_EQ(Codigos(), "3702|-|1") << "nothing of the refused save written";

    EXPECT_EQ(AbreDigitaEGrava([&] { return Difal(); }, "1008"), QStringList{});
    EXPECT_EQ(Codigos(), "3702|1008|2");
    // the editor's next save, from the same copy, goes through too
    EXPECT_EQ(AbreDigitaEGrava([&] { return Fundersul(); }, "3703"), QStringList{});
    EXPECT_EQ(Codigos(), "3703|1008|3");
}

// The editor saves first; the other program, which read the row before, is
// refused and the editor's change stays.
TEST_F(SaveConflicts, AnotherProgramSavingAfterTheEditorIsRefused)
{
    OutroPrograma outro;
    EXPECT_EQ(AbreDigitaEGrava([&] { return Fundersul(); }, "3702"), QStringList{});
    EXPECT_EQ(outro.Grava(2, "CODIGO_RECEITA_DIFAL", "1008"), kAlterado);
    EXPECT_EQ(Codigos(), "3702|-|1");
}

// A plain session's change meanwhile (no version in its statement) refuses
// the editor's save as well; deleting the row from a copy read before is
// refused and the row stays.
TEST_F(SaveConflicts, PlainSessionChangeRefusesTheEditorsSaveAndDelete)
{
    const auto outraSessao = [] {
        PGconn* outro = testdb::Connect();
        testdb::Exec(outro, "UPDATE vorta_fis.parametro_livros SET codigo_receita_fundersul = '3799' WHERE id_parametro_livro = 2");
        PQfinish(outro);
    };
    EXPECT_EQ(AbreDigitaEGrava([&] { return Difal(); }, "1008", outraSessao), QStringList{kAlterado});
    EXPECT_EQ(Codigos(), "3799|-|1");

    outraSessao();  // the list's copy is older than the row now
    erros.texts.clear();
    mensagens.Answer(mrYes);  // "Deseja excluir registro?"
    lista->B_Exclui->click();
    EXPECT_EQ(erros.texts, std::vector<std::string>{kNaoEncontrado});
    EXPECT_EQ(Codigos(), "3799|-|2");
}

// The child rows the editor's dialogs change: a save over a copy read before
// another user's change is refused, nothing written; a delete from that copy
// deletes nothing; read again, two saves in a row go through.
TEST_F(SaveConflicts, ChildRowsSavedOverAnotherUsersChangeAreRefused)
{
    TAbaApuracaoICMS* apuracao = editor->tbsApuracaoICMSIPI;
    TEstornos* estornos = apuracao->Estornos;
    testdb::Exec(base.conn,
                 "INSERT INTO vorta_fis.parametro_nota_tecnica (id_parametro, nome, id_parametro_livro, codigo_empresa)"
                 " VALUES (701, 'Inicial', 2, 2);"
                 "INSERT INTO vorta_fis.parametros_despesas_dief VALUES (702, 2, 1);"
                 "INSERT INTO vorta_fis.parametros_estoque_dief VALUES (703, 2, 1);"
                 "INSERT INTO vorta_fis.estorno_categoria_escriturada VALUES (704, 2, 1);"
                 "INSERT INTO vorta_fis.estorno_categoria_devolucao VALUES (705, 2, 1);"
                 "INSERT INTO vorta_fis.estorno_benef_escriturada VALUES (706, 2, 1);"
                 "INSERT INTO vorta_fis.estorno_benef_devolucao VALUES (707, 2, 1)");
    const struct {
        const char* tabela;
        const char* chave;
        int id;
        Query* dados;
        std::function<void()> reabre;
        const char* coluna;
        const char* outro;    // the other user's value
        const char* nosso;    // this screen's values, saved one after the other
        const char* nosso2;
    } casos[] = {
        {"parametro_nota_tecnica", "id_parametro", 701, editor->TBS_NotasTecnicas->Q_NotaTecnica,
         [&] { editor->TBS_NotasTecnicas->Reabre(); }, "nome", "Outro", "Nosso", "Nosso 2"},
        {"parametros_despesas_dief", "id_parametros_despesas_dief", 702, apuracao->TbS_DIEF->Q_DespesasDIEF,
         [&] { apuracao->TbS_DIEF->Reabre(); }, "codigo_despesa_dief", "3", "2", "4"},
        {"parametros_estoque_dief", "id_parametros_estoque_dief", 703, apuracao->TbS_DIEF->Q_EstoqueDIEF,
         [&] { apuracao->TbS_DIEF->Reabre(); }, "codigo_estoque_dief", "3", "2", "4"},
        {"estorno_categoria_escriturada", "id_estorno_cat_escriturada", 704, estornos->Qr_EstornoCategoriaEscriturada,
         [&] { estornos->Reabre(); }, "sequencial_categoria_entrada", "2", "2", "1"},
        {"estorno_categoria_devolucao", "id_estorno_cat_devolucao", 705, estornos->Qr_EstornoCategoriaDevolucao,
         [&] { estornos->Reabre(); }, "sequencial_categoria_pedido", "3", "3", "1"},
        {"estorno_benef_escriturada", "id_estorno_benef_escriturada", 706, estornos->Qr_EstornoCreditoEscriturada,
         [&] { estornos->Reabre(); }, "sequencial_categoria_entrada", "2", "2", "1"},
        {"estorno_benef_devolucao", "id_estorno_benef_devolucao", 707, estornos->Qr_EstornoCreditoDevolucao,
         [&] { estornos->Reabre(); }, "sequencial_categoria_pedido", "3", "3", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString noServidor = QString("select %1 || '|' || versao_registro from vorta_fis.%2 where %3 = %4")
                                       .arg(c.coluna, c.tabela, c.chave).arg(c.id);
        // the screen's copy and the changes it saves, written as its dialog or grid writes them
        const auto grava = [&](const char* valor) -> QString {
            EXPECT_TRUE(c.dados->Locate(QString::fromLatin1(c.chave), c.id));
            try {
                c.dados->Edit();
                c.dados->FieldByName(QString::fromLatin1(c.coluna)).SetValue(QString::fromLatin1(valor));
                c.dados->Post();
                if (c.dados->UpdatesPending()) RegrasParametroLivros::GravaImediato(*c.dados);
                return QString();
            } catch (const EDatabaseError& e) {
                c.dados->CancelUpdates();
                return e.Message();
            }
        };
        c.reabre();
        PGconn* outro = testdb::Connect();
        testdb::Exec(outro, QString("UPDATE vorta_fis.%1 SET %2 = '%3' WHERE %4 = %5").arg(c.tabela, c.coluna, c.outro, c.chave).arg(c.id));
        PQfinish(outro);

        EXPECT_EQ(grava(c.nosso), kAlterado);
        EXPECT_EQ(testdb::Scalar(base.conn, noServidor), QString("%1|1").arg(c.outro));
        ASSERT_TRUE(c.dados->Locate(QString::fromLatin1(c.chave), c.id));
        QString exclusao;
        try {
            c.dados->Delete();
            if (c.dados->UpdatesPending()) RegrasParametroLivros::GravaImediato(*c.dados);
        } catch (const EDatabaseError& e) {
            exclusao = e.Message();
        }
        c.dados->CancelUpdates();
        EXPECT_EQ(exclusao, kNaoEncontrado);
        EXPECT_EQ(testdb::Scalar(base.conn, noServidor), QString("%1|1").arg(c.outro)) << "not deleted";

        c.reabre();
        EXPECT_EQ(grava(c.nosso), "");
        EXPECT_EQ(grava(c.nosso2), "");
        EXPECT_EQ(testdb::Scalar(base.conn, noServidor), QString("%1|3").arg(c.nosso2));
    }
}

// The refusal of a save over another user's change is told as the editor's
// other refusals are, in the box captioned "Parametro livro", never on the
// error screen: from "Grava" and from "Sim" to the question on leaving.
TEST_F(SaveConflicts, TheStaleSaveRefusalIsCaptionedAsTheEditorsOtherRefusals)
{
    for (const bool pelaPergunta : {false, true}) {
        SCOPED_TRACE(pelaPergunta ? "Sair, Sim" : "Grava");
        OutroPrograma outro;
        mensagens.shown.clear();
        erros.texts.clear();
        WhileOpen(editor, [&] {
            EXPECT_EQ(outro.Grava(2, "CODIGO_RECEITA_FUNDERSUL", pelaPergunta ? "3705" : "3704"), "");
            editor->PageControl1->setCurrentWidget(editor->tbsApuracaoICMSIPI);
            Focus(Difal());
            Difal()->selectAll();
            QTest::keyClicks(Difal(), "1008");
            if (pelaPergunta) {
                mensagens.Answer(mrYes);  // "Dados alterados. Deseja gravar o registro?"
                editor->B_Sair->click();
            } else {
                editor->B_Grava->click();
            }
            EXPECT_TRUE(editor->isVisible());
            mensagens.Answer(mrNo);
            editor->B_Sair->click();
        }, false);
        lista->B_Altera->click();
        EXPECT_TRUE(erros.texts.empty()) << erros.texts.front();
        const auto recusa = std::find_if(mensagens.shown.begin(), mensagens.shown.end(),
                                         [](const ScriptedMessages::Shown& m) { return m.text == QString::fromUtf8(kAlterado); });
        ASSERT_NE(recusa, mensagens.shown.end()) << mensagens.Texts().join(" | ").toStdString();
        EXPECT_EQ(recusa->titulo, "Parametro livro");
        EXPECT_EQ(recusa->tipo, TipoMensagem::Erro);
        EXPECT_EQ(Codigos().section('|', 1, 1), "-") << "nothing of the refused save written";
        lista->MainTable->Close();  // the next round reads the row again
        lista->MainTable->Open();
        ASSERT_TRUE(lista->MainTable->Locate("ID_PARAMETRO_LIVRO", 2));
    }
}
