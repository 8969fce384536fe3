// The period's detail rows saved over another user's change, through the
// entry dialogs: the save is refused with the module's message and writes
// nothing, a delete from the copy read before deletes nothing; the period
// opened again reads the rows again and saves as usual.
#include "DetailTablesFixture.h"

#include "DialogosImobilizado.h"

#include <libpq-fe.h>

namespace {

const char kAlterado[] = "O registro foi alterado por outro usuário. Feche e abra novamente.";
const char kNaoEncontrado[] = "Registro não encontrado: foi alterado ou excluído por outro usuário.";

TEST_F(DetailTablesTest, RowsSavedOverAnotherUsersChangeAreRefused)
{
    struct Caso {
        const char* tabela;
        const char* chave;
        const char* coluna;  // a text both users change
        std::function<QWidget*()> pagina;
        std::function<QPushButton*()> inclui, altera, exclui;
        std::function<TF_DetailGrid5*()> dialogo;
        void (*linha)(Query&);
    };
    TF_ApuracaoPISCOFINSDetalhe& d = D();
    const auto contribuicao = [&d] { return static_cast<QWidget*>(d.TabSheet2); };
    const auto creditos = [&d] { return static_cast<QWidget*>(d.TabSheet3); };
    const Caso casos[] = {
        {"pc_ajuste_contribuicao", "id_pc_ajuste_contribuicao", "numero_documento", contribuicao,
         [&d] { return d.TabSheet2->b_add_ajustes; }, [&d] { return d.TabSheet2->b_modifica_ajustes; },
         [&d] { return d.TabSheet2->b_exclui_ajustes; }, [&d] { return d.F_ApuracaoPisCofinsDetalheContribuicao; },
         LinhaAjusteContribuicao},
        {"pc_ajuste_contribuicao_bc", "id_pc_ajuste_contribuicao_bc", "numero_documento", contribuicao,
         [&d] { return d.TabSheet2->b_add_ajustes_bc; }, [&d] { return d.TabSheet2->b_modifica_ajustes_bc; },
         [&d] { return d.TabSheet2->b_exclui_ajustes_bc; }, [] { return static_cast<TF_DetailGrid5*>(F_ApuracaoPisCofinsDetalheBC); },
         LinhaAjusteBC},
        {"pc_ajuste_credito", "id_pc_ajuste_credito", "numero_documento", creditos,
         [&d] { return d.TabSheet3->b_add_ajustes_creditos; }, [&d] { return d.TabSheet3->b_mod_ajustes_creditos; },
         [&d] { return d.TabSheet3->b_exclui_ajustes_creditos; }, [&d] { return d.F_ApuracaoPisCofinsDetalheCreditos; },
         LinhaAjusteCredito},
        {"pc_outras_contribuicoes", "id_pc_outras_contribuicoes", "descricao", contribuicao,
         [&d] { return d.TabSheet2->b_addOutrasContribuicoes; }, [&d] { return d.TabSheet2->b_modOutrasContribuicoes; },
         [&d] { return d.TabSheet2->b_excluiOutrasContribuicoes; },
         [&d] { return d.F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes; }, LinhaOutraContribuicao},
        {"pc_outros_creditos", "id_pc_outros_creditos", "descricao", creditos,
         [&d] { return d.TabSheet3->b_AdicionaOutrasOperacoes; }, [&d] { return d.TabSheet3->b_ModOutrasOperacoes; },
         [&d] { return d.TabSheet3->b_ExcOutrasOperacoes; }, [&d] { return d.F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes; },
         LinhaOutroCredito},
        {"pc_aquisicao_bem", "id_pc_aquisicao_bem", "descricao_bem", creditos, [&d] { return d.TabSheet3->b_addAquisicao; },
         [&d] { return d.TabSheet3->b_modAquisicao; }, [&d] { return d.TabSheet3->b_excAquisicao; },
         [&d] { return d.F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao; }, LinhaAquisicao},
        {"pc_depreciacao", "id_pc_depreciacao", "descricao_bem", creditos, [&d] { return d.TabSheet3->b_addDepreciacao; },
         [&d] { return d.TabSheet3->b_modDepreciacao; }, [&d] { return d.TabSheet3->b_excDepreciacao; },
         [&d] { return d.F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao; }, LinhaDepreciacao},
    };
    const auto outroUsuario = [](const Caso& c, const char* valor) {
        PGconn* outro = testdb::Connect("outro usuario");
        testdb::Exec(outro, QString("UPDATE vorta_fis.%1 SET %2 = '%3'").arg(c.tabela, c.coluna, valor));
        PQfinish(outro);
    };
    const auto noServidor = [&](const Caso& c) { return Linha(c.tabela, QString("%1 || '|' || versao_registro").arg(c.coluna)); };
    // the dialog's save of the column; a refused save is left as the user leaves it, answering "Não"
    const auto altera = [&](const Caso& c, const char* valor) {
        return Salva(c.altera(), c.dialogo(), [&](Query& q) { q.FieldByName(QString::fromLatin1(c.coluna).toUpper()).SetValue(valor); },
                     [&] {
                         if (!c.dialogo()->isVisible()) return;
                         msgs.Answer(mrNo);
                         c.dialogo()->B_Sair->click();
                     });
    };

    NoPeriodo([&] {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.tabela);
            d.PageControl1->setCurrentWidget(c.pagina());
            ASSERT_TRUE(Salva(c.inclui(), c.dialogo(), c.linha));
            outroUsuario(c, "OUTRO");

            errors.texts.clear();
            EXPECT_FALSE(altera(c, "NOSSO")) << "the dialog stays open";
            EXPECT_EQ(errors.texts, std::vector<std::string>{kAlterado});
            EXPECT_EQ(noServidor(c), "OUTRO|1");

            // (a page that reads its grid again after each action holds the row as it is now)
            outroUsuario(c, "OUTRO 2");
            errors.texts.clear();
            msgs.Answer(mrYes);  // "Deseja excluir registro?"
            c.exclui()->click();
            EXPECT_EQ(errors.texts, std::vector<std::string>{kNaoEncontrado});
            EXPECT_EQ(noServidor(c), "OUTRO 2|2") << "not deleted";
        }
    });
    // opened again: the rows as the server holds them; two saves in a row go through
    errors.texts.clear();
    NoPeriodo([&] {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.tabela);
            d.PageControl1->setCurrentWidget(c.pagina());
            EXPECT_TRUE(altera(c, "NOSSO"));
            EXPECT_TRUE(altera(c, "NOSSO 2"));
            EXPECT_EQ(noServidor(c), "NOSSO 2|4");
        }
    });
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

}  // namespace
