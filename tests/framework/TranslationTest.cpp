// The language switch: every open form retranslates itself; an empty
// translation keeps the Portuguese text; hints stay Portuguese.
#include "FileDialogSupport.h"
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "db/Query.h"
#include "ui/DialogoArquivo.h"
#include "ui/FormSupport.h"
#include "ui/LangDispatcher.h"
#include "ui/Mensagens.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { lang.SetActiveLanguage(1); }
    void Switch(int language)
    {
        lang.SetActiveLanguage(language);
        QApplication::processEvents();
    }
    AttachedDatabase a;
    LangDispatcher lang{":/i18n/vorta"};
};
}

TEST_F(TranslationTest, OpenFormsFollowTheLanguage)
{
    TF_DetailGrid5 detail;
    TF_EntryGrid5 entry;
    entry.MainTable->SQL = {"SELECT 1 AS id"};
    detail.show();
    entry.show();
    struct Case {
        int language;
        const char* novo;
        const char* grava;
        const char* sair;
        const char* adiciona;
        const char* localiza;
        const char* altera;
    } cases[] = {
        {3, "&New", "&Grava", "E&xit", "&Adds", "&Find", "&Edit"},
        {2, "&Nuevo", "&Grava", "&Salir", "&Añade", "En&contra", "&Edita"},
        {1, "&Novo", "&Grava", "&Sair", "&Adiciona", "&Localiza", "&Altera"},
        {7, "&Novo", "&Grava", "&Sair", "&Adiciona", "&Localiza", "&Altera"},  // outside 1 to 3: Portuguese
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Switch(c.language);
        EXPECT_EQ(lang.ActiveLanguage(), c.language);
        EXPECT_EQ(detail.B_Novo->text(), c.novo);
        EXPECT_EQ(detail.Novo1->text(), c.novo);
        EXPECT_EQ(detail.B_Grava->text(), c.grava);
        EXPECT_EQ(detail.B_Sair->text(), c.sair);
        EXPECT_EQ(detail.Adiciona1->text(), c.adiciona);
        EXPECT_EQ(entry.B_Localiza->text(), c.localiza);
        EXPECT_EQ(entry.B_Altera->text(), c.altera);
        EXPECT_EQ(entry.B_Pesquisa_Principal->text(), "&Pesquisa");
        EXPECT_EQ(detail.B_Novo->toolTip(), "Gravar e inserir um registro");
        EXPECT_EQ(entry.B_Localiza->toolTip(), "Localiza um registro");
    }
}

TEST_F(TranslationTest, QuestionsOfTheEditDialogAreTranslated)
{
    ScriptedMessages msgs;
    testdb::Exec(a.conn, "DELETE FROM vorta.direito_usuario; DROP TABLE IF EXISTS t; CREATE TABLE t (id integer PRIMARY KEY, nome text);"
                         "INSERT INTO t VALUES (1, 'um')");
    Query q;
    UpdateSql upd;
    upd.DeleteSQL = {"DELETE FROM t WHERE id = :OLD_ID"};
    q.SQL = {"SELECT id, nome FROM t"};
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    q.Open();
    TF_DetailGrid5 detail;
    Switch(2);
    msgs.Answer(mrNo);
    detail.ExcluiRegistro(&q, true, 0);
    Switch(3);
    msgs.Answer(mrNo);
    WhileOpen(&detail, [&] {
        q.FieldByName("NOME").SetValue("dois");
        detail.B_Sair->click();
    });
    detail.AlteraRegistro(&q);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text, "Desea borrar el registro?");
    EXPECT_EQ(msgs.shown[1].text, "Do you save record?");
}

// Qt's own texts (standard buttons, file dialogs) speak the module's language:
// Portuguese from the start, as the module begins in language 1.
TEST_F(TranslationTest, QtOwnDialogsFollowTheLanguage)
{
    struct Case {
        int language;
        const char* yes;
        const char* cancel;
        const char* saveAs;
    } cases[] = {
        {1, "&Sim", "Cancelar", "Salvar como"},
        {2, "&Sí", "Cancelar", "Guardar como"},
        {3, "&Yes", "Cancel", "Save As"},
        {1, "&Sim", "Cancelar", "Salvar como"},
    };
    Switch(3);
    {
        LangDispatcher fresh{":/i18n/vorta"};  // a module just loaded, before DBSync sets a language
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "&Sim");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Switch(c.language);
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QString::fromUtf8(c.yes));
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QString::fromUtf8(c.saveAs));
    }
}

// Qt's file list and every date and number Qt formats follow the language too:
// the folder's type, its modification date, an open date editor's month, a number.
TEST_F(TranslationTest, QtFileListDatesAndNumbersFollowTheLanguage)
{
    QTemporaryDir pasta;
    const QDateTime quando(QDate(2026, 12, 17), QTime(9, 5));
    PastaModificadaEm(pasta.path(), "Notas", quando);
    QDateEdit aberto(quando.date());  // open before the switches
    aberto.setDisplayFormat("d MMMM yyyy");
    aberto.show();
    struct Case {
        int language;
        const char* tipo;
        const char* data;
        const char* mes;
        const char* numero;
    } cases[] = {
        {3, "Folder", "12/17/26 9:05 AM", "17 December 2026", "12,345.50"},
        {1, "Pasta", "17/12/2026 09:05", "17 dezembro 2026", "12.345,50"},
        {2, "Carpeta", "17/12/26 9:05", "17 diciembre 2026", "12.345,50"},
        {7, "Pasta", "17/12/2026 09:05", "17 dezembro 2026", "12.345,50"},  // outside 1 to 3: Portuguese
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Switch(c.language);
        TDialogoArquivo dialogo(nullptr, "Arquivo");
        dialogo.setViewMode(QFileDialog::Detail);
        const QStringList linha = LinhaNoDialogo(dialogo, pasta.path(), "Notas");
        ASSERT_EQ(linha.size(), 4) << linha.join(" | ").toStdString();
        EXPECT_EQ(linha[2], QString::fromUtf8(c.tipo));
        EXPECT_EQ(linha[3], QString::fromUtf8(c.data));
        EXPECT_EQ(aberto.text(), QString::fromUtf8(c.mes));
        EXPECT_EQ(QLocale().toString(12345.5, 'f', 2), QString::fromUtf8(c.numero));
    }
}

// Every question looks alike (the question mark, "Confirmação"), whatever
// kind its caller named; a box is wide enough for its caption beside the
// frame's buttons and tall enough for its whole text.
TEST_F(TranslationTest, QuestionsLookAlikeAndBoxesFitTheirCaptionAndText)
{
    const QString longo = QString("Não é permitido alterar a data da apuração. Existem Ajustes de Crédito informados no período, "
                                  "os dados não serão atualizados. ").repeated(3);
    const struct {
        const char* nome;
        TipoMensagem tipo;
        int botoes;
        QString texto;
        QMessageBox::Icon icone;
        const char* titulo;
    } cases[] = {
        {"a question asked as information", TipoMensagem::Informacao, mbYes | mbNo, "Deseja Realmente Processar?",
         QMessageBox::Question, "Confirmação"},
        {"a question asked as a warning", TipoMensagem::Aviso, mbYes | mbNo, "Deseja sobrescrever o arquivo existente?",
         QMessageBox::Question, "Confirmação"},
        {"a short notice", TipoMensagem::Informacao, mbOK, "Período fechado.", QMessageBox::Information, "Informação"},
        {"a long refusal", TipoMensagem::Aviso, mbOK, longo, QMessageBox::Warning, "Aviso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        QString legenda;
        int largura = 0, larguraTitulo = 0, alturaTexto = 0, alturaPedida = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icone = box->icon();
            legenda = box->windowTitle();
            largura = box->width();
            QFont negrito = QApplication::font("QMdiSubWindowTitleBar");
            negrito.setBold(true);
            larguraTitulo = QFontMetrics(negrito).horizontalAdvance(legenda);
            if (auto* rotulo = box->findChild<QLabel*>("qt_msgbox_label")) {
                alturaTexto = rotulo->height();
                alturaPedida = rotulo->heightForWidth(rotulo->width());
            }
            box->buttons().constFirst()->click();
        });
        MessageDlg(c.texto, c.tipo, c.botoes);
        EXPECT_EQ(icone, c.icone);
        EXPECT_EQ(legenda, QString::fromUtf8(c.titulo));
        // a frame's title bar: its icon, the caption, the minimize, maximize and close buttons
        EXPECT_GE(largura, larguraTitulo + 120) << "the caption shows whole";
        EXPECT_GE(alturaTexto, alturaPedida) << "the text shows whole";
        EXPECT_LE(largura, 1000);
    }
}

// The module's message boxes: the caption a caller gives, else their kind's.
TEST_F(TranslationTest, MessageBoxesCarryTheCaptionGivenOrTheirKinds)
{
    const struct {
        TipoMensagem tipo;
        const char* titulo;
        const char* esperado;
    } cases[] = {
        {TipoMensagem::Aviso, "", "Aviso"},
        {TipoMensagem::Erro, "", "Erro"},
        {TipoMensagem::Confirmacao, "", "Confirmação"},
        {TipoMensagem::Erro, "Parametro livro", "Parametro livro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.esperado);
        QString legenda;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            legenda = box->windowTitle();
            box->buttons().constFirst()->click();
        });
        MessageDlg("Texto", c.tipo, mbOK, nullptr, QString::fromUtf8(c.titulo));
        EXPECT_EQ(legenda, QString::fromUtf8(c.esperado));
    }
}
