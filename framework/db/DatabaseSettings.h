#pragma once
// Settings of a module's own login (used only when a query opens before the
// host has attached its connection). Read from the environment or from a file
// that only its owner may read; never built into the module.
#include <QString>

struct DatabaseSettings {
    QString serverName = QStringLiteral("dbname=vorta");  // libpq connection string
    QString userName = QStringLiteral("vorta$admin");
    QString loginPassword;

    // Environment: VORTA_DB_SERVER, VORTA_DB_USER, VORTA_DB_PASSWORD; file:
    // VORTA_SETTINGS_FILE, else ~/.config/vorta/database.conf ("key=value"
    // lines with the keys server, user, password). The environment wins over
    // the file. A file that others may read is refused (its secrets are
    // ignored) and warning says so. The application role needs no password
    // here: the server enables a granted role without one.
    static DatabaseSettings Load(QString* warning = nullptr);
};
