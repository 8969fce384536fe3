#include "TestDatabase.h"

#include "db/Database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdlib>
#include <unistd.h>

namespace {
QString TemplateConnInfo()
{
    const QString ci = qEnvironmentVariable("VORTA_TEST_CONNINFO");
    if (ci.isEmpty()) {
        std::fprintf(stderr, "VORTA_TEST_CONNINFO não definido: rode os testes por scripts/test\n");
        std::exit(2);
    }
    return ci;
}

QString Replace(const QString& conninfo, const QString& db)
{
    QStringList parts = conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : parts)
        if (p.startsWith(QLatin1String("dbname="))) p = QStringLiteral("dbname=") + db;
    return parts.join(QLatin1Char(' '));
}

QString TemplateName()
{
    for (const QString& p : TemplateConnInfo().split(QLatin1Char(' ')))
        if (p.startsWith(QLatin1String("dbname="))) return p.mid(7);
    return QStringLiteral("vorta_test");
}

QString dbName;

void DropDatabase()
{
    if (dbName.isEmpty()) return;
    PGconn* admin = PQconnectdb(Replace(TemplateConnInfo(), QStringLiteral("postgres")).toUtf8().constData());
    PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + dbName + " WITH (FORCE)").toUtf8().constData()));
    PQfinish(admin);
}
}

namespace testdb {
QString ConnInfo()
{
    if (dbName.isEmpty()) {
        dbName = QStringLiteral("t_%1_%2").arg(getpid()).arg(QRandomGenerator::global()->bounded(1000000));
        PGconn* admin = PQconnectdb(Replace(TemplateConnInfo(), QStringLiteral("postgres")).toUtf8().constData());
        // several test programs copy the template at once: retry while it is busy
        for (int attempt = 0;; ++attempt) {
            PGresult* r = PQexec(admin, ("CREATE DATABASE " + dbName + " TEMPLATE " + TemplateName()).toUtf8().constData());
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            const QString err = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            if (ok) break;
            if (attempt > 100) {
                std::fprintf(stderr, "não foi possível criar o banco de teste: %s\n", qPrintable(err));
                std::exit(2);
            }
            usleep(100000);
        }
        PQfinish(admin);
        std::atexit(DropDatabase);
    }
    return Replace(TemplateConnInfo(), dbName);
}

PGconn* Connect(const char* applicationName)
{
    const QByteArray ci = ConnInfo().toUtf8();
    const char* keys[] = {"dbname", "application_name", nullptr};
    const char* vals[] = {ci.constData(), applicationName, nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    return conn;
}

PGconn* ConnectAplicacao(const char* applicationName, const QString& options)
{
    const QByteArray ci = ConnInfo().toUtf8(), op = options.toUtf8();
    const char* keys[] = {"dbname", "user", "application_name", "options", nullptr};
    const char* vals[] = {ci.constData(), "vorta$admin", applicationName, op.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    Exec(conn, QStringLiteral("SET ROLE vorta_user"));
    return conn;
}

namespace {
// A grid's held result may still be committing on this connection: it ends first.
void Settle(PGconn* conn)
{
    if (Database* db = Database::FindByName(QStringLiteral("Data_Base")); db && db->Handle() == conn)
        db->WaitForBackgroundCommit();
}
}

void Exec(PGconn* conn, const QString& sql)
{
    Settle(conn);
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << PQresultErrorMessage(r) << "\n" << sql.toStdString();
    PQclear(r);
}

QString Scalar(PGconn* conn, const QString& sql)
{
    Settle(conn);
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r) << "\n" << sql.toStdString();
    QString v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

void ExecSemGatilhos(PGconn* conn, const QString& sql)
{
    // for this transaction only
    Exec(conn, QStringLiteral("BEGIN; SET LOCAL session_replication_role = replica; ") + sql + QStringLiteral("; COMMIT"));
}

void ReabrePeriodos(PGconn* conn, const QString& condicao)
{
    ExecSemGatilhos(conn, QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = NULL, data_fechamento = NULL "
                                         "WHERE ") + condicao);
}

void LoadDemo(PGconn* conn)
{
    const QDir demo(QStringLiteral(DEMO_SQL_DIR));
    const QStringList arquivos = demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty()) << DEMO_SQL_DIR;
    for (const QString& arquivo : arquivos) {
        QFile f(demo.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        Exec(conn, QString::fromUtf8(f.readAll()));
    }
}

void LoadDemo()
{
    PGconn* conn = Connect();
    LoadDemo(conn);
    PQfinish(conn);
}
}

AttachedDatabase::AttachedDatabase()
{
    conn = testdb::Connect();
    db = Database::FindByName(QStringLiteral("Data_Base"));
    if (!db) {
        db = new Database(QStringLiteral("Data_Base"));
        ownsDb_ = true;
    }
    db->Close();
    db->AttachHandle(conn);
}

AttachedDatabase::~AttachedDatabase()
{
    db->Close();
    if (ownsDb_) delete db;
    PQfinish(conn);
}
