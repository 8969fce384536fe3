#pragma once
// A private database for one test program: created from the template that
// scripts/test loads (VORTA_TEST_CONNINFO) and dropped at exit.
#include <QString>
#include <QStringList>

#include "QtPrinters.h"

typedef struct pg_conn PGconn;

namespace testdb {
// Connection string of this program's own database (created on first use).
QString ConnInfo();
// A new connection to it, owned by the caller (PQfinish), with an application name.
PGconn* Connect(const char* applicationName = "Tarvelo");
// A new connection of the application's login (vorta$admin) switched to its
// role (SET ROLE vorta_user), as the modules' sessions are: no superuser;
// `options` are the server settings it starts with (libpq's "options").
PGconn* ConnectAplicacao(const char* applicationName, const QString& options = {});
// Runs statements on a connection; fails the test on error.
void Exec(PGconn* conn, const QString& sql);
// First column of the first row as text ("" for null or no row).
QString Scalar(PGconn* conn, const QString& sql);
// Runs a fixture's statements past the database's triggers (a closed
// period's refusals, the audit stamps, the foreign keys): the state a test
// starts from, or its cleanup; never what a test checks.
void ExecSemGatilhos(PGconn* conn, const QString& sql);
// Clears the closing pair of the periods a condition picks, past the
// database's reopening checks (the program reopens through
// vorta_fis.apuracao_pis_cofins_reabre).
void ReabrePeriodos(PGconn* conn, const QString& condicao);
// Loads the demo data (database/demo, in file order), as `scripts/db load NAME --demo` does.
void LoadDemo(PGconn* conn);
// The same on a connection of its own (a test suite's set-up).
void LoadDemo();
}

// The database "Data_Base" attached to a fresh connection for the test's time.
class AttachedDatabase {
public:
    AttachedDatabase();
    ~AttachedDatabase();
    PGconn* conn = nullptr;
    class Database* db = nullptr;

private:
    bool ownsDb_ = false;  // created here (no "Data_Base" existed): freed here
};
