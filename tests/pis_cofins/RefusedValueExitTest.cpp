// A value its field refuses never keeps the user in an entry dialog: Escape
// and "Sair" leave it with the usual question about what was typed (No drops
// it, Cancel stays, Yes tries the save, which refuses once), and leaving the
// field for another one warns once, not again at every later click.
#include "DetailTablesFixture.h"

#include "CamposOperacao.h"
#include "ui/DBRadioGroup.h"

#include <QRadioButton>
#include <QTest>

namespace {

const char kPergunta[] = "Dados alterados. Deseja gravar o registro?";
const char kRecusa[] = "'120' passa dos limites do campo Alíquota PIS: de 0 a 100.";

class RefusedValueExitTest : public DetailTablesTest {
protected:
    TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes* Dialogo() { return D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes; }
    TDBEdit* Aliquota() { return Dialogo()->Campos_->edAliquotaPis; }
    // What the message boxes and the error screen showed, in order, and clears them.
    QStringList Visto()
    {
        QStringList r = msgs.Texts();
        for (const auto& e : errors.texts) r << QString::fromStdString(e);
        msgs.shown.clear();
        errors.texts.clear();
        return r;
    }
    // Opens the dialog of a new other credit, types 120 as its PIS rate and
    // runs `passos` on the open dialog; true when the dialog was left by them.
    bool ComTaxaRecusada(const std::function<void()>& passos)
    {
        bool fechou = false;
        WhileOpen(Dialogo(), [&] {
            LinhaOutroCredito(*Dialogo()->MainTable);
            Focus(Aliquota());
            Aliquota()->selectAll();
            QTest::keyClicks(Aliquota(), "120");
            passos();
            fechou = !Dialogo()->isVisible();
        }, false);
        D().TabSheet3->b_AdicionaOutrasOperacoes->click();
        return fechou;
    }
};

// Each way out, with the answer given to the question: what was shown and
// whether the dialog went; nothing is ever stored.
TEST_F(RefusedValueExitTest, EscapeAndSairLeaveAfterTheQuestion)
{
    const QString pergunta = QString::fromUtf8(kPergunta), recusa = QString::fromUtf8(kRecusa);
    const struct {
        const char* nome;
        bool escape;  // Escape in the field, else a click on "Sair"
        std::vector<int> respostas;
        QStringList visto;
        bool fecha;
    } casos[] = {
        {"Escape, No", true, {mrNo}, {pergunta}, true},
        {"Sair, No", false, {mrNo}, {pergunta}, true},
        {"Sair, Cancel", false, {mrCancel}, {pergunta}, false},
        // Yes tries the save: the refusal once, and the dialog stays
        {"Escape, Yes", true, {mrYes}, {pergunta, recusa}, false},
    };
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            Visto();
            QStringList visto;
            bool saiuDepois = false;
            const bool fechou = ComTaxaRecusada([&] {
                for (int r : caso.respostas) msgs.Answer(r);
                if (caso.escape) QTest::keyClick(Aliquota(), Qt::Key_Escape);
                else Dialogo()->B_Sair->click();
                visto = Visto();
                if (!Dialogo()->isVisible()) return;
                // still open: a second way out, answered No, always leaves
                msgs.Answer(mrNo);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                saiuDepois = !Dialogo()->isVisible();
                EXPECT_EQ(Visto(), QStringList{pergunta});
            });
            EXPECT_EQ(visto, caso.visto);
            EXPECT_EQ(fechou, true);
            EXPECT_EQ(saiuDepois, !caso.fecha);
            EXPECT_EQ(Contagem("pc_outros_creditos"), 0);
        }
    });
}

// Leaving the field warns once; the clicks after it, on other fields and on
// the grid's side of the dialog, warn no more, and the text stays the user's
// until corrected: a valid rate then saves.
TEST_F(RefusedValueExitTest, LeavingTheFieldWarnsOnceAndLaterClicksDoNot)
{
    NoPeriodo([&] {
        Visto();
        const bool fechou = ComTaxaRecusada([&] {
            TDBEdit* cofins = Dialogo()->Campos_->edAliquotaCofins;
            QTest::keyClick(Aliquota(), Qt::Key_Tab);
            EXPECT_EQ(Visto(), QStringList{QString::fromUtf8(kRecusa)});
            for (int i = 0; i < 3; ++i) {
                QTest::mouseClick(cofins, Qt::LeftButton);
                Focus(cofins);
                QApplication::processEvents();
            }
            EXPECT_EQ(Visto(), QStringList{}) << "a click elsewhere warns again";
            // a choice that writes another field is written, and warns no more either
            Dialogo()->rgOrigem->Item(1)->click();
            EXPECT_EQ(Visto(), QStringList{}) << "a choice elsewhere warns again";
            EXPECT_EQ(Dialogo()->MainTable->FieldByName("ORIGEM_CREDITO").AsInteger(), 1);
            EXPECT_EQ(Aliquota()->text(), "120");
            Focus(Aliquota());
            Aliquota()->selectAll();
            QTest::keyClicks(Aliquota(), "1,65");
            Dialogo()->B_Grava->click();
            EXPECT_EQ(Visto(), QStringList{});
        });
        EXPECT_TRUE(fechou);
        EXPECT_EQ(Linha("pc_outros_creditos", "count(*) || ' ' || (max(aliquota_pis) = 1.65) || ' ' || max(origem_credito)"),
                  "1 true 1");
    });
}

}  // namespace
