// The review marks of the output notes page while another program, on a
// connection of the application's login, marks the same item: the mark ticked
// on the copy read before is refused, the user is told, the other mark stays
// and the notes are read again; ticked again, it is saved.
#include "PeriodFormFixture.h"

#include "ui/DBGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const char kAlterado[] = "O registro foi alterado por outro usuário. Feche e abra novamente.";

class NotasConflito : public PeriodFormFixture {};
}  // namespace

TEST_F(NotasConflito, MarkOverAnotherUsersMarkIsRefusedAndTheNotesReadAgain)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Item item;
    const qint64 primeira = pcfix::Nota(a.conn, item);
    item.total = 300;
    pcfix::Nota(a.conn, item);
    AbreContribuicao(jan);
    if (HasFatalFailure()) return;
    Query& notas = *D().TabSheet2->Q_NotasSaida;
    ASSERT_EQ(notas.RecordCount(), 2);
    const QString marca = QString("select conferido || '/' || coalesce(usuario_conferido, '-') from vorta_nfe.item_nota"
                                  " where id_nota_fiscal = %1").arg(primeira);
    // ticks the check box of the first note's item, as the user clicks it
    const auto marcaNaGrade = [&](Qt::CheckState estado) {
        errors.texts.clear();
        ASSERT_TRUE(notas.Locate("ID_NOTA_FISCAL", primeira));
        QAbstractItemModel* m = D().TabSheet2->cxGrid1->View()->model();
        ASSERT_TRUE(m->setData(m->index(notas.RecNo() - 1, 0), estado, Qt::CheckStateRole));
        QApplication::processEvents();
    };

    PGconn* outro = testdb::ConnectAplicacao("Outro programa");
    testdb::Exec(outro, QString("UPDATE vorta_nfe.item_nota SET conferido = 1, usuario_conferido = 'outro_usuario'"
                                " WHERE id_nota_fiscal = %1").arg(primeira));
    PQfinish(outro);
    marcaNaGrade(Qt::Checked);
    EXPECT_EQ(errors.texts, std::vector<std::string>{kAlterado});
    EXPECT_EQ(testdb::Scalar(a.conn, marca), "1/outro_usuario") << "the other user's mark stays";
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    EXPECT_FALSE(notas.UpdatesPending());
    ASSERT_TRUE(notas.Locate("ID_NOTA_FISCAL", primeira));
    EXPECT_EQ(notas.FieldByName("CONFERIDO").AsInteger(), 1) << "the notes read again";

    // on the copy read again the mark is saved at once, as ever
    marcaNaGrade(Qt::Unchecked);
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_EQ(testdb::Scalar(a.conn, marca), "0/-");
    P().Cancel();
}
