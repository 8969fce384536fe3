// A rate its field refuses never keeps the user in the parameters editor:
// Escape asks the usual question and No leaves, without the refusal shown
// again and without anything stored.
#include "FormTestSupport.h"
#include "ParametrosTeste.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "ParametroLivrosAbaApuracao.h"
#include "U_ParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

TEST(SaidaValorRecusado, EscapeLeavesARefusedRateAfterTheQuestion)
{
    AttachedDatabase base;
    ScriptedMessages mensagens;
    CaughtErrors erros;
    testdb::Exec(base.conn, QString(kLimpaParametrosLivros) +
                                "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (82, 'Beta SA')"
                                " ON CONFLICT DO NOTHING; SELECT vorta.pkg_vorta__set_empresa(82)");
    std::unique_ptr<TF_ParametroLivros> lista(new TF_ParametroLivros());
    lista->show();
    QApplication::processEvents();
    TF_ParametroLivrosDetalhe* editor = F_ParametroLivrosDetalhe;
    TDBEdit* aliquota = editor->tbsApuracaoICMSIPI->dbeAliquotaFEEF;
    bool fechou = false;
    WhileOpen(editor, [&] {
        lista->MainTable->FieldByName("CALCULA_FEEF").SetValue(1);  // the FEEF editors are editable only with it
        editor->PageControl1->setCurrentWidget(editor->tbsApuracaoICMSIPI);
        Focus(aliquota);
        aliquota->selectAll();
        QTest::keyClicks(aliquota, "123456");
        mensagens.Answer(mrNo);  // "Dados alterados. Deseja gravar o registro?"
        QTest::keyClick(aliquota, Qt::Key_Escape);
        fechou = !editor->isVisible();
    }, false);
    lista->B_Novo->click();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(mensagens.Texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_TRUE(erros.texts.empty());
    EXPECT_EQ(testdb::Scalar(base.conn, "select count(*) from vorta_fis.parametro_livros"), "0");
}
