#pragma once
// The one loader of SQL statements kept as resource files (one statement per
// file, named after its query component) beside the unit that runs them.
#include <QString>
#include <QStringList>

// The statement at a resource path (":/pis_cofins/sql/Q_Resumo.sql") as lines,
// without the trailing blank lines; read once and kept. Raises Exception when
// the library holds no such file.
QStringList LeSqlRecurso(const QString& caminho);
