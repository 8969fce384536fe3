// The data module: its own login with the after-connect step, the company, the grid texts.
#include "TestDatabase.h"

#include "DataModule_Library.h"
#include "db/DatabaseSettings.h"
#include "db/Query.h"
#include "core/Exception.h"

#include <QRegularExpression>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString Scalar(const QString& sql)
{
    Query q;
    q.SQL = {sql};
    q.Open();
    return q.Fields(0).AsString();
}

// The error of the first query when the module's own login fails.
QString ErroDoLogin()
{
    try {
        Scalar("select 1");
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    ADD_FAILURE() << "the login did not fail";
    return {};
}

// A settings file in dir with the text, named by VORTA_SETTINGS_FILE.
QString ArquivoConfiguracao(const QTemporaryDir& dir, const QByteArray& texto)
{
    const QString path = dir.path() + "/database.conf";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    qputenv("VORTA_SETTINGS_FILE", path.toUtf8());
    return path;
}
}

TEST(DataModule, OwnLoginRunsTheAfterConnectStep)
{
    qputenv("VORTA_DB_SERVER", testdb::ConnInfo().toUtf8());
    qputenv("VORTA_DB_USER", "vorta$admin");
    qputenv("VORTA_SETTINGS_FILE", "/nonexistent");
    {
        TDataModule_Library dm(nullptr);
        EXPECT_EQ(dm.Database1->ParamValue("USER NAME"), "vorta$admin");
        EXPECT_EQ(dm.Database1->ParamValue("DEFAULT COMPANY"), "1");
        EXPECT_FALSE(dm.Database1->Params().join('\n').contains("PASSWORD", Qt::CaseInsensitive));
        // the first query logs in by itself
        EXPECT_EQ(Scalar("select current_user"), "vorta_user");
        EXPECT_EQ(Scalar("select session_user"), "vorta$admin");
        EXPECT_EQ(Scalar("select vorta.pkg_vorta__get_empresa()"), "1");
        EXPECT_EQ(Scalar("select '17/03/2015'::date::text"), "2015-03-17");
        dm.SetEmpresa(42);
        EXPECT_EQ(Scalar("select vorta.pkg_vorta__get_empresa()"), "42");
    }
    for (const char* company : {"7", "x", ""}) {
        TDataModule_Library dm(nullptr);
        dm.Database1->Params().replaceInStrings(QRegularExpression("^DEFAULT COMPANY=.*"), QString("DEFAULT COMPANY=") + company);
        EXPECT_EQ(Scalar("select vorta.pkg_vorta__get_empresa()"), QString(company) == "7" ? "7" : "1") << company;
    }
    qunsetenv("VORTA_DB_SERVER");
    qunsetenv("VORTA_DB_USER");
    qunsetenv("VORTA_SETTINGS_FILE");
}

TEST(DataModule, AFailedLoginIsAClearError)
{
    qputenv("VORTA_DB_SERVER", "host=/nonexistent-socket-dir dbname=x connect_timeout=2");
    qputenv("VORTA_SETTINGS_FILE", "/nonexistent");
    TDataModule_Library dm(nullptr);
    const QString erro = ErroDoLogin();
    EXPECT_TRUE(erro.startsWith("Não foi possível conectar ao banco de dados")) << erro.toStdString();
    qunsetenv("VORTA_DB_SERVER");
    qunsetenv("VORTA_SETTINGS_FILE");
}

TEST(DataModule, SettingsFileReadableByOthersIsIgnored)
{
    QTemporaryDir dir;
    QFile f(ArquivoConfiguracao(dir, "server=host=/s dbname=d\nuser=fulano\npassword=segredo1\n"));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString warning;
    DatabaseSettings s = DatabaseSettings::Load(&warning);
    EXPECT_EQ(s.userName, "fulano");
    EXPECT_EQ(s.loginPassword, "segredo1");
    EXPECT_TRUE(warning.isEmpty());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    s = DatabaseSettings::Load(&warning);
    EXPECT_EQ(s.userName, "vorta$admin");
    EXPECT_TRUE(s.loginPassword.isEmpty());
    EXPECT_FALSE(warning.isEmpty());
    qunsetenv("VORTA_SETTINGS_FILE");
}

// The data module's own settings file that others may read: its login fails
// without the file's server and says why the file was not used.
TEST(DataModule, ARefusedSettingsFileIsNamedWhenTheOwnLoginFails)
{
    QTemporaryDir dir;
    const QString path =
        ArquivoConfiguracao(dir, "server=host=/nonexistent-socket-dir dbname=x connect_timeout=2\nuser=fulano\nrole_password=segredo2\n");
    QFile f(path);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    qputenv("VORTA_DB_SERVER", "host=/nonexistent-socket-dir dbname=y connect_timeout=2");
    {
        TDataModule_Library dm(nullptr);
        EXPECT_EQ(dm.Database1->ParamValue("USER NAME"), "vorta$admin");
        const QString erro = ErroDoLogin();
        EXPECT_TRUE(erro.startsWith("Não foi possível conectar ao banco de dados")) << erro.toStdString();
        EXPECT_TRUE(erro.endsWith(QString("\nO arquivo de configuração %1 pode ser lido por outros usuários e foi ignorado.").arg(path)))
            << erro.toStdString();
    }
    // kept private, the file is read and no reason is given
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qunsetenv("VORTA_DB_SERVER");
    {
        TDataModule_Library dm(nullptr);
        EXPECT_EQ(dm.Database1->ParamValue("USER NAME"), "fulano");
        EXPECT_FALSE(ErroDoLogin().contains("configuração"));
    }
    qunsetenv("VORTA_SETTINGS_FILE");
}

TEST(DataModule, GridTextsFromTheSecondLanguageOfTheTranslationFile)
{
    QTemporaryDir dir;
    {
        TDataModule_Library dm(nullptr, dir.path());
        EXPECT_FALSE(dm.GridLocalizerActive());
        EXPECT_EQ(dm.GridText("NoData", "Sem dados"), "Sem dados");
    }
    QFile f(dir.path() + "/traducaodevexpress.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[English]\nNoData=No data\n[Portuguese]\nNoData=Nenhum registro\n");
    f.close();
    TDataModule_Library dm(nullptr, dir.path());
    EXPECT_TRUE(dm.GridLocalizerActive());
    EXPECT_EQ(dm.GridText("NoData", "x"), "Nenhum registro");
}
