// Module Tarvelo as the host sees it: loaded with dlopen, called through its exports.
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
QWidget* TopLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}
}

TEST(ModuleExports, HostRoundTrip)
{
    void* lib = dlopen(TARVELO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(lib, "DBSync"));
    auto entry = reinterpret_cast<void (*)(void*, unsigned char)>(dlsym(lib, "Ex_F_ApuracaoPisCofins"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(dbsync && entry && libExit);
    // nothing else leaves the library
    EXPECT_EQ(dlsym(lib, "_Z22CriaFormulariosGlobaisv"), nullptr);
    EXPECT_EQ(dlsym(lib, "_Z17ObtemDataServidorv"), nullptr);
    EXPECT_EQ(dlsym(lib, "DataModule_Library"), nullptr);
    EXPECT_EQ(dlsym(lib, "_Z12bkIniciarKitv"), nullptr);

    PGconn* conn = testdb::Connect();
    testdb::Exec(conn, "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1), ('*BDE*USER NAME', 'x', 2)");
    dbsync(nullptr, conn, nullptr);
    EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta.vorta_session"), "0");

    // The modal screen with the clock check: the module's own message box and form, closed as they show.
    const struct { const char* offset; bool opens; } clocks[] = {
        {"3 hours", true}, {"-3 hours", true}, {"3 hours 1 second", false}, {"-3 hours -1 second", false}};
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
        entry(nullptr, 1);
        EXPECT_EQ(shown, c.opens ? QString("form:F_ApuracaoPisCofins")
                                 : QString("box:Data/hora do servidor é muito diferente do computador local."))
            << c.offset;
        EXPECT_EQ(TopLevel("F_ApuracaoPisCofins"), nullptr) << "freed after the modal run";
    }
    testdb::Exec(conn, "SET vorta.test_clock_offset = '1 day'");

    entry(nullptr, 0);
    QWidget* form = TopLevel("F_ApuracaoPisCofins");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    auto* novo = form->findChild<QAbstractButton*>("B_Novo");
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->text().toStdString(), "&Novo");

    // the host's language parameter switches the open screen's texts
    const struct { const char* language; const char* caption; } languages[] = {
        {"3", "&New"}, {"2", "&Nuevo"}, {"x", "&Novo"}};
    for (const auto& l : languages) {
        testdb::Exec(conn, QString("INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '%1', 1)")
                               .arg(l.language));
        dbsync(nullptr, conn, nullptr);
        QApplication::processEvents();  // the forms retranslate on the posted language change
        EXPECT_EQ(novo->text().toStdString(), l.caption) << l.language;
    }
    libExit();
    EXPECT_EQ(TopLevel("F_ApuracaoPisCofins"), nullptr);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << "the host's connection stays open";
    EXPECT_EQ(testdb::Scalar(conn, "select 1"), "1");
    dlclose(lib);
    PQfinish(conn);
}
