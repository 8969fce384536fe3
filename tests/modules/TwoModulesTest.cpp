// Module Tarvelo_2 as the host sees it, and both modules in one host process:
// each with its own globals, LibExit of one freeing nothing of the other.
#include "ModuloCarregado.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTableView>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
int Linhas(QWidget* form)
{
    auto* view = form->findChild<QTableView*>();
    return view && view->model() ? view->model()->rowCount() : -1;
}
}  // namespace

TEST(TwoModules, Tarvelo2ExportsItsEntryAndOpensTheListWithTheClockCheck)
{
    ModuloCarregado m(TARVELO_2_MODULE_PATH, "Ex_F_ParametroLivros");
    ASSERT_NE(m.lib, nullptr) << dlerror();
    ASSERT_TRUE(m.dbsync && m.entry && m.libExit);
    for (const char* hidden : {"Ex_F_ApuracaoPisCofins", "_Z22CriaFormulariosGlobaisv", "_Z17ObtemDataServidorv", "F_ParametroLivros"})
        EXPECT_EQ(dlsym(m.lib, hidden), nullptr) << hidden;

    PGconn* conn = testdb::Connect("Tarvelo_2");
    m.dbsync(nullptr, conn, nullptr);
    const struct { const char* offset; bool opens; } clocks[] = {{"2 hours", true}, {"-3 hours -1 second", false}};
    for (const auto& c : clocks) {
        testdb::Exec(conn, QString("SET vorta.test_clock_offset = '%1'").arg(c.offset));
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (auto* box = qobject_cast<QMessageBox*>(w)) shown = "box:" + box->text();
            else shown = "form:" + w->objectName();
            w->close();
        });
        closer.start(10);
        while (QTime::currentTime().msec() > 300) QThread::msleep(20);
        m.entry(nullptr, 1);
        EXPECT_EQ(shown, c.opens ? QString("form:F_ParametroLivros")
                                 : QString("box:Data/hora do servidor é muito diferente do computador local."))
            << c.offset;
        EXPECT_TRUE(TopLevels("F_ParametroLivros").isEmpty()) << "freed after the modal run";
    }
    m.libExit();
    dlclose(m.lib);
    PQfinish(conn);
}

TEST(TwoModules, BothModulesInOneProcessKeepTheirOwnGlobals)
{
    PGconn* conn = testdb::Connect("Tarvelo_2");
    testdb::Exec(conn, "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (91, 'Gama Ltda') ON CONFLICT DO NOTHING;"
                       "DELETE FROM vorta_fis.parametro_livros WHERE codigo_empresa = 91;"
                       "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa) VALUES (9301, 91), (9302, 91)");
    const int linhas = testdb::Scalar(conn, "select count(*) from vorta_fis.parametro_livros").toInt();
    ModuloCarregado t1(TARVELO_MODULE_PATH, "Ex_F_ApuracaoPisCofins");
    ModuloCarregado t2(TARVELO_2_MODULE_PATH, "Ex_F_ParametroLivros");
    ASSERT_TRUE(t1.lib && t2.lib) << dlerror();
    EXPECT_NE(reinterpret_cast<void*>(t1.dbsync), reinterpret_cast<void*>(t2.dbsync)) << "each module its own frame";
    t1.dbsync(nullptr, conn, nullptr);
    t2.dbsync(nullptr, conn, nullptr);
    t2.entry(nullptr, 0);
    t1.entry(nullptr, 0);
    ASSERT_EQ(TopLevels("F_ParametroLivros").size(), 1);
    ASSERT_EQ(TopLevels("F_ApuracaoPisCofins").size(), 1);
    EXPECT_EQ(Linhas(TopLevels("F_ParametroLivros").front()), linhas) << "the list shows every company's rows";

    t1.libExit();
    EXPECT_TRUE(TopLevels("F_ApuracaoPisCofins").isEmpty());
    ASSERT_EQ(TopLevels("F_ParametroLivros").size(), 1) << "Tarvelo's LibExit frees nothing of Tarvelo_2";
    // Tarvelo_2 still reaches the database through its own data module
    t2.entry(nullptr, 0);
    const auto listas = TopLevels("F_ParametroLivros");
    ASSERT_EQ(listas.size(), 2);
    for (QWidget* w : listas) EXPECT_EQ(Linhas(w), linhas);
    t2.libExit();
    EXPECT_TRUE(TopLevels("F_ParametroLivros").isEmpty()) << "LibExit closes every open list";
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    dlclose(t2.lib);
    dlclose(t1.lib);
    PQfinish(conn);
}
