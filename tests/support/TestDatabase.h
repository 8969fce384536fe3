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
// Runs statements on a connection; fails the test on error.
void Exec(PGconn* conn, const QString& sql);
// First column of the first row as text ("" for null or no row).
QString Scalar(PGconn* conn, const QString& sql);
// Loads the demo data (database/demo, in file order), as `scripts/db load NAME --demo` does.
void LoadDemo(PGconn* conn);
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
