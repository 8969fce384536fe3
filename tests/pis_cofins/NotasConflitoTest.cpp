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

PGconn* Aplicacao(const char* nome)
{
    const QByteArray ci = testdb::ConnInfo().toUtf8();
    const char* keys[] = {"dbname", "user", "application_name", nullptr};
    const char* vals[] = {ci.constData(), "vorta$admin", nome, nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    testdb::Exec(conn, "SET ROLE vorta_user");
    return conn;
}

class NotasConflito : public PeriodFormFixture {};
}  // namespace

TEST_F(NotasConflito, MarkOverAnotherUsersMarkIsRefusedAndTheNotesReadAgain)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Item item;
    const qint64 primeira = pcfix::Nota(a.conn, item);
    item.total = 300;
    pcfix::Nota(a.conn, item);
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    P().Edit();
    D().dataInicial = QDateTime();
    D().cxDBDateEdit1Exit();
    D().PageControl1->setCurrentWidget(D().TabSheet2);
    D().TabSheet2->carregarContribuicao();
    D().TabSheet2->TabSheet2Show();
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

    PGconn* outro = Aplicacao("Outro programa");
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
