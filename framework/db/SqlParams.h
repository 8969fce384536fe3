#pragma once
// Turns SQL written with named parameters (":NAME") into the server's
// positional form ("$1"). One name is one parameter however often it appears;
// names are compared without regard to case. String literals, quoted names,
// comments, dollar-quoted bodies, "::" casts and ":=" are left alone.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct ParsedSql {
    QByteArray text;        // UTF-8, with $1..$n in place of the names
    QStringList names;      // the distinct names, in order of first appearance ($1 is names[0])
};

ParsedSql ParseSqlParams(const QString& sql);
