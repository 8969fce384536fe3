// Module Tarvelo as the host sees it: loaded with dlopen, called through its exports.
#include "TestDatabase.h"

#include <QApplication>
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

    PGconn* conn = testdb::Connect();
    testdb::Exec(conn, "INSERT INTO vorta.vorta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1), ('*BDE*USER NAME', 'x', 2)");
    dbsync(nullptr, conn, nullptr);
    EXPECT_EQ(testdb::Scalar(conn, "select count(*) from vorta.vorta_session"), "0");

    entry(nullptr, 0);
    QWidget* form = TopLevel("F_ApuracaoPisCofins");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    libExit();
    EXPECT_EQ(TopLevel("F_ApuracaoPisCofins"), nullptr);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << "the host's connection stays open";
    EXPECT_EQ(testdb::Scalar(conn, "select 1"), "1");
    dlclose(lib);
    PQfinish(conn);
}
