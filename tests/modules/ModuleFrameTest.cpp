// The frame of module Tarvelo: DBSync, the screen entry with its clock check, LibExit.
#include "Tarvelo.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "DataModule_Library.h"
#include "U_ApuracaoPisCofins.h"

#include <QApplication>
#include <QPointer>
#include <QTime>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
class ModuleFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CriaFormulariosGlobais();
        if (!DataModule_Library) DataModule_Library = new TDataModule_Library(ModuleApplication());
        conn = testdb::Connect();
    }
    void TearDown() override
    {
        LibExit();
        PQfinish(conn);
    }
    void Rows(const QString& values) { testdb::Exec(conn, "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES " + values); }
    PGconn* conn = nullptr;
};

// Closes the modal form as soon as it runs, noting that it did.
struct CloseModal {
    bool opened = false;
    QTimer timer;
    CloseModal()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->objectName() == "F_ApuracaoPisCofins";
                w->close();
            }
        });
        timer.start(10);
    }
};

// Keeps the two clock reads inside one second.
void WaitForStartOfSecond()
{
    while (QTime::currentTime().msec() > 300) QThread::msleep(20);
}
}

TEST_F(ModuleFrameTest, DBSyncTakesTheHostParametersAndLanguage)
{
    Rows("('*BDE*USER NAME', 'fulano', 2), ('*BDE*LANGUAGE', '3', 1), ('*BDE*SERVER NAME', 'host=x', 3)");
    DBSync(nullptr, conn, nullptr);
    Database& db = *DataModule_Library->Database1;
    EXPECT_EQ(db.Params(), (QStringList{"LANGUAGE=3", "USER NAME=fulano", "SERVER NAME=host=x"}));
    EXPECT_EQ(db.Handle(), conn);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta.vorta_session"), "0");

    // a second DBSync finds no rows: no parameters and Portuguese again
    DBSync(nullptr, conn, nullptr);
    EXPECT_TRUE(db.Params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);

    for (const char* value : {"'x'", "NULL", "'2,5'"}) {
        Rows(QString("('*BDE*LANGUAGE', %1, 1)").arg(value));
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(2);
        DBSync(nullptr, conn, nullptr);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1) << value;
    }
    Rows("('*BDE*LANGUAGE', '7', 1)");
    DBSync(nullptr, conn, nullptr);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 7);
}

TEST_F(ModuleFrameTest, ClockCheckOfTheModalScreen)
{
    DBSync(nullptr, conn, nullptr);
    const struct { const char* offset; bool opens; } cases[] = {
        {"0", true}, {"3 hours", true}, {"-3 hours", true}, {"3 hours 1 second", false}, {"-3 hours -1 second", false},
        {"1 day", false},
    };
    for (const auto& c : cases) {
        testdb::Exec(conn, QString("SET vorta.test_clock_offset = '%1'").arg(c.offset));
        ScriptedMessages messages;
        CloseModal closer;
        WaitForStartOfSecond();
        Ex_F_ApuracaoPisCofins(nullptr, 1);
        EXPECT_EQ(closer.opened, c.opens) << c.offset;
        if (c.opens) {
            EXPECT_TRUE(messages.shown.empty()) << c.offset;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.offset;
            EXPECT_EQ(messages.shown[0].text, "Data/hora do servidor é muito diferente do computador local.");
            EXPECT_EQ(messages.shown[0].tipo, TipoMensagem::Aviso);
        }
        EXPECT_EQ(F_ApuracaoPisCofins, nullptr) << "the form is freed and its reference cleared";
    }
}

TEST_F(ModuleFrameTest, TheMultiSelectSearchDialogIsCreatedAtLoadAndOutlivesLibExit)
{
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    QPointer<QWidget> dialogo = F_PesquisaGlobal5Report;
    DBSync(nullptr, conn, nullptr);
    LibExit();
    EXPECT_FALSE(dialogo.isNull());
    EXPECT_EQ(F_PesquisaGlobal5Report, dialogo.data());
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
}

TEST_F(ModuleFrameTest, NonModalScreenSkipsTheCheckAndStaysOpenUntilLibExit)
{
    DBSync(nullptr, conn, nullptr);
    testdb::Exec(conn, "SET vorta.test_clock_offset = '1 day'");
    ScriptedMessages messages;
    Ex_F_ApuracaoPisCofins(nullptr, 0);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_NE(F_ApuracaoPisCofins, nullptr);
    QPointer<QWidget> form = F_ApuracaoPisCofins;
    EXPECT_TRUE(form->isVisible());
    LibExit();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(F_ApuracaoPisCofins, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
}

// Two screens opened non-modally: LibExit frees both before the data module
// under them, so none stays on screen over a freed data module.
TEST_F(ModuleFrameTest, LibExitClosesEveryScreenLeftOpen)
{
    DBSync(nullptr, conn, nullptr);
    Ex_F_ApuracaoPisCofins(nullptr, 0);
    QPointer<QWidget> primeira = F_ApuracaoPisCofins;
    Ex_F_ApuracaoPisCofins(nullptr, 0);
    QPointer<QWidget> segunda = F_ApuracaoPisCofins;
    ASSERT_FALSE(primeira.isNull());
    ASSERT_NE(primeira.data(), segunda.data());
    EXPECT_TRUE(primeira->isVisible() && segunda->isVisible());
    QPointer<QObject> dados = DataModule_Library;
    bool telaViva = false;
    QObject::connect(dados.data(), &QObject::destroyed, [&] { telaViva = !primeira.isNull() || !segunda.isNull(); });
    LibExit();
    EXPECT_TRUE(primeira.isNull()) << "the first screen would stay over a freed data module";
    EXPECT_TRUE(segunda.isNull());
    EXPECT_TRUE(dados.isNull());
    EXPECT_FALSE(telaViva) << "every screen goes before the data module";
}

TEST_F(ModuleFrameTest, ServerTimeErrorReachesTheCallerBeforeAnyForm)
{
    DBSync(nullptr, conn, nullptr);
    testdb::Exec(conn, "SET vorta.test_clock_offset = 'not an interval'");
    EXPECT_THROW(Ex_F_ApuracaoPisCofins(nullptr, 1), std::exception);
    ASSERT_NE(F_ApuracaoPisCofins, nullptr);  // stays with the application object
    EXPECT_FALSE(F_ApuracaoPisCofins->isVisible());
}
