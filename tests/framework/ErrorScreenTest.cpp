// The error screen as the module's exception handler (installed by DBSync):
// the user's text from the server, the technical text on the clipboard, the
// accounting-inconsistency list, and the raw text when the server cannot help.
#include "FormTestSupport.h"
#include "ModuleFrame.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "DataModule_Library.h"
#include "U_Erro.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "core/Exception.h"
#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
class ErrorScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CriaFormulariosGlobais();
        if (!DataModule_Library) DataModule_Library = new TDataModule_Library(ModuleApplication());  // after an earlier LibExit
        conn = testdb::Connect();
        testdb::Exec(conn, "DELETE FROM vorta.erro_mensagem; INSERT INTO vorta.erro_mensagem VALUES "
                           "('ck_conta_valor', 'O valor da conta não pode ser negativo.');"
                           "DROP TABLE IF EXISTS conta; CREATE TABLE conta (id integer PRIMARY KEY, "
                           "valor numeric CONSTRAINT ck_conta_valor CHECK (valor >= 0))");
        DBSync(nullptr, conn, nullptr);
    }
    void TearDown() override
    {
        LibExit();
        PQfinish(conn);
    }
    // Runs f guarded, as every handler of the module runs, answering the error screen with OK.
    QString ShowError(const std::function<void()>& f)
    {
        shown = 0;
        WhileOpen(F_Erro, [&] {
            ++shown;
            F_Erro->SpeedButton1->click();
        });
        Guarded(f);
        return F_Erro->Memo1->toPlainText();
    }
    // The list form that the error screen creates, while it is open.
    void WhenListOpens(std::function<void(TF_ProcessarContabilizacaoInconsistencia&)> f)
    {
        auto* timer = new QTimer();
        QObject::connect(timer, &QTimer::timeout, [timer, f] {
            auto* list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeModalWidget());
            if (!list) return;
            timer->stop();
            timer->deleteLater();
            f(*list);
            list->B_Sair->click();
        });
        timer->start(5);
        listTimer = timer;
    }
    void Inconsistency(int empresa, const QString& descricao)
    {
        testdb::Exec(conn, QString("SELECT vorta_fis.pkg_inconsistencia_contabil__registra(%1, '2024-05-02', 'K1', 'NF', '123', '%2')")
                               .arg(empresa).arg(descricao));
    }
    PGconn* conn = nullptr;
    int shown = 0;
    QPointer<QTimer> listTimer;
    ScriptedMessages msgs;
};
}

TEST_F(ErrorScreenTest, LoadCreatesTheSharedDialogsAndLibExitFreesThem)
{
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_PesquisaGlobal2, nullptr);
    EXPECT_NE(F_PesquisaGlobal5, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    QPointer<QWidget> erro = F_Erro, p5 = F_PesquisaGlobal5;
    LibExit();
    EXPECT_TRUE(erro.isNull());
    EXPECT_TRUE(p5.isNull());
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    // with the screen gone, an error still reaches the user as a plain message
    Guarded([] { throw Exception("depois do LibExit"); });
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "depois do LibExit");
    DataModule_Library = new TDataModule_Library(ModuleApplication());
    DBSync(nullptr, conn, nullptr);  // a host that loaded the library early: DBSync creates what is missing
    EXPECT_NE(F_Erro, nullptr);
    EXPECT_NE(F_PesquisaGlobal5, nullptr);
}

TEST_F(ErrorScreenTest, DatabaseErrorInAHandlerShowsTheUsersTextAndCopiesTheTechnicalOne)
{
    const QString text = ShowError([] {
        Query q;
        q.SQL = {"INSERT INTO conta VALUES (1, -1)"};
        q.ExecSQL();
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text, "O valor da conta não pode ser negativo.");
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("ck_conta_valor"));
    F_Erro->Copiarinformaestcnicas1->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("****** Mensagem Exibida ******\nO valor da conta não pode ser negativo.\n\n"
                                  "****** Mensagem Técnica ******\n"));
    EXPECT_TRUE(copied.contains("ck_conta_valor"));

    // a second error: the copy holds only the second one
    EXPECT_EQ(ShowError([] { throw Exception("Segundo erro: texto próprio."); }), "Segundo erro: texto próprio.");
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "****** Mensagem Exibida ******\nSegundo erro: texto próprio.\n\n"
                                                 "****** Mensagem Técnica ******\nSegundo erro: texto próprio.\n");
    EXPECT_TRUE(msgs.shown.empty());
}

// A value its field refuses (typed as no number, past its limits) is told
// as the screens' refusals are: a warning box with its caption, never the
// borderless error screen; what the server refuses still comes on the screen.
TEST_F(ErrorScreenTest, AValueItsFieldRefusesIsToldAsARefusalNotOnTheErrorScreen)
{
    VigiaModais vigia;
    Guarded([] { Formats::LeNumeroDigitado("12x", "Alíquota COFINS"); });
    QApplication::processEvents();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "'12x' não é um valor numérico válido para o campo Alíquota COFINS.");
    EXPECT_EQ(msgs.shown[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(msgs.shown[0].botoes, int(mbOK));
    EXPECT_TRUE(vigia.abertos.empty()) << vigia.abertos.front();
    EXPECT_FALSE(F_Erro->isVisible());

    msgs.shown.clear();
    ShowError([] {
        Query q;
        q.SQL = {"INSERT INTO conta VALUES (2, -1)"};
        q.ExecSQL();
    });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(msgs.shown.empty());
}

// The error screen is as large as its text: a short one in a small screen,
// a long one whole, without scrolling.
TEST_F(ErrorScreenTest, TheErrorScreenFitsItsText)
{
    const struct {
        const char* nome;
        QString texto;
    } casos[] = {
        {"one short line", "Erro curto."},
        {"a paragraph", QString("O servidor recusou a operação porque outro usuário alterou o mesmo registro. ").repeated(5)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QSize tamanho;
        int rolagem = -1;
        WhileOpen(F_Erro, [&] {
            QApplication::processEvents();
            tamanho = F_Erro->size();
            rolagem = F_Erro->Memo1->verticalScrollBar()->maximum();
            F_Erro->SpeedButton1->click();
        });
        Guarded([&] { throw Exception(c.texto); });
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), c.texto);
        EXPECT_EQ(rolagem, 0) << "the whole text shows";
        EXPECT_LE(tamanho.width(), 640);
        if (c.texto.size() < 20) EXPECT_LT(tamanho.width() * tamanho.height(), 460 * 220 / 2) << "no large empty screen";
    }
}

TEST_F(ErrorScreenTest, SilentAbortShowsNothing)
{
    VigiaModais vigia;
    Guarded([] { Abort(); });
    QApplication::processEvents();
    EXPECT_TRUE(vigia.abertos.empty()) << vigia.abertos.front();
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ErrorScreenTest, WithoutTheServerTheRawTextShowsAndTheScreenDoesNotCallItself)
{
    Database& db = *DataModule_Library->Database1;
    db.Close();
    db.DetachHandle();
    // a server that surely does not answer, whatever the machine's defaults
    db.Params() = QStringList{"SERVER NAME=host=/nonexistent/vorta connect_timeout=2"};
    EXPECT_EQ(ShowError([] { throw Exception("Falha bruta."); }), "Falha bruta.");
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(msgs.shown.empty());
    DBSync(nullptr, conn, nullptr);
}

TEST_F(ErrorScreenTest, AccountingErrorShowsTheInconsistencyListAndClearsIt)
{
    Inconsistency(1, QString(300, 'x'));
    Inconsistency(2, "curta");
    int rows = 0;
    QString footer, descricao;
    WhenListOpens([&](TF_ProcessarContabilizacaoInconsistencia& list) {
        rows = list.Q_Inconsistencia->RecordCount();
        footer = list.cxGrid1->FooterText(0);
        descricao = list.Q_Inconsistencia->FieldByName("DESCRICAO").AsString();
    });
    Guarded([] { throw EDatabaseError("ORA-20000: erro na contabilização CTB_ONLINE: conta sem vínculo"); });
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, "Total:2");
    EXPECT_EQ(descricao.size(), 250);
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().isEmpty());  // no message screen for such an error
    EXPECT_EQ(testdb::Scalar(conn, "SELECT count(*) FROM vorta_fis.inconsistencia_contabil_dados"), "0");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ErrorScreenTest, AccountingErrorWithoutInconsistenciesShowsNothing)
{
    bool opened = false;
    WhenListOpens([&](TF_ProcessarContabilizacaoInconsistencia&) { opened = true; });
    VigiaModais vigia;
    Guarded([] { throw Exception("CTB_ONLINE"); });
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(vigia.abertos.empty()) << vigia.abertos.front();
    delete listTimer.data();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(testdb::Scalar(conn, "SELECT count(*) FROM vorta_fis.inconsistencia_contabil_dados"), "0");
}

TEST_F(ErrorScreenTest, AnErrorWhileTheScreenIsOpenIsShownPlainly)
{
    WhileOpen(F_Erro, [&] {
        Guarded([] { throw Exception("Erro durante a exibição."); });
        F_Erro->SpeedButton1->click();
    });
    Guarded([] { throw Exception("Primeiro erro."); });
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Erro durante a exibição.");
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "Primeiro erro.");
}
