// The first steps the README gives, on a freshly loaded demo and through the
// forms' own buttons: a new January 2026 for company 1, its assessment and
// closing, and its EFD-Contribuições file.
#include "../framework/FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "DetalheFechamento.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DemoFirstStepsTest, NewJanuaryIsAssessedClosedAndWritten)
{
    AttachedDatabase a;
    testdb::LoadDemo(a.conn);
    // the demo's login is a user of the suite, not the cluster's superuser:
    // what the database guards holds for these steps too
    testdb::Exec(a.conn, "SET ROLE vorta_user");
    ScriptedMessages msgs;
    CaughtErrors errors;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("efd.txt"));
    TF_ApuracaoPisCofins lista;
    lista.EscolheEmpresa(1);
    TF_ApuracaoPISCOFINSDetalhe& d = *lista.Detalhe();
    auto janeiro = [&](const QString& expr) {
        return testdb::Scalar(a.conn, QString("SELECT %1 FROM vorta_fis.apuracao_pis_cofins "
                                              "WHERE codigo_empresa = 1 AND data_inicial = DATE '2026-01-01'").arg(expr));
    };

    // 1. "Novo", 01/01/2026 as "Data Inicial", save
    WhileOpen(&d, [&] {
        Focus(d.cxDBDateEdit1);
        QTest::keyClick(d.cxDBDateEdit1, Qt::Key_Home);
        QTest::keyClicks(d.cxDBDateEdit1, "01012026");
        QTest::keyClick(d.cxDBDateEdit1, Qt::Key_Tab);
        d.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    ASSERT_EQ(janeiro("data_final"), "2026-01-31") << (msgs.shown.empty() ? "" : msgs.shown.front().text.toStdString());
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();

    // 2. January again (the list's current row), page "Fechamento": "Apurar", Yes, "Fechar"
    // 3. a path in "Salvar em", "Gerar Arquivo"
    ASSERT_EQ(lista.MainTable->FieldByName("DATA_INICIAL").AsDateTime().date(), QDate(2026, 1, 1));
    WhileOpen(&d, [&] {
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        msgs.Answer(mrYes);
        d.TabSheet4->b_Apurar->click();
        d.TabSheet4->b_fechamento->click();
        d.TabSheet4->edtCaminhoEFD->clear();
        QTest::keyClicks(d.TabSheet4->edtCaminhoEFD, arquivo);
        d.TabSheet4->b_GerarArquivo->click();
        d.B_Sair->click();
    });
    lista.B_Altera->click();
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
    QStringList textos;
    for (const auto& m : msgs.shown) textos << m.text;
    EXPECT_EQ(textos.join(" | ").toStdString(),
              "Deseja Realmente Processar a Apuração de 01/01/2026 a 31/01/2026? | Processamento Concluído! | Período fechado. | "
              "Processamento Concluído!");

    // read back apart from the screens: assessed, closed, the file written and stored
    EXPECT_EQ(janeiro("data_apuracao IS NOT NULL AND data_fechamento >= data_apuracao AND usuario_fechamento = session_user"), "t");
    EXPECT_EQ(janeiro("length(arquivo_efd) > 0 AND data_geracao_efd IS NOT NULL"), "t");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("|0000|")) << conteudo.left(80).toStdString();
    EXPECT_TRUE(conteudo.contains("|01012026|31012026|")) << conteudo.left(200).toStdString();
    EXPECT_TRUE(conteudo.contains("|9999|"));
}

}  // namespace
