#pragma once
// The rows of a query written to a spreadsheet file: one title row, then one
// row per record read without moving the query's current row. A cell's type
// follows its field's type (numbers as numbers, dates as dates, texts as texts
// even when they read as numbers: a CST "01" keeps its zero); a null is an
// empty cell. A number keeps the decimals its column shows ("#,##0.00" for
// money), a check-box column or a Boolean field gives true/false cells. The
// file is complete in place or not written at all.
#include "Planilha.h"

#include <QList>
#include <QString>
#include <QVariant>

class Query;
class TDBGrid;

struct ColunaPlanilha {
    QString campo;
    QString titulo;
    QString formato;       // the display format of the column's numbers (empty: the field's own)
    bool caixa = false;    // a check box: true where the value is `marcado`
    QVariant marcado;
};

// The spreadsheet's number format that shows what a display format shows:
// "#,0.00" gives "#,##0.00"; a format without fixed decimals or grouping
// (codes) gives the general format (empty).
QString MascaraPlanilha(const QString& formato);

// Every visible field of the query (the first `maximo` when above 0), titled by its display label.
QList<ColunaPlanilha> ColunasDaQuery(const Query& dados, int maximo = 0);
// The grid's visible columns in their order, with their titles.
QList<ColunaPlanilha> ColunasDaGrade(TDBGrid& grade);

// Writes the file. Above the format's limits it shows the warning and ends
// silently before writing; any other failure raises and leaves no file (an
// existing one stays as it was). Column widths: the title's length plus 3,
// widened to a longer value's length plus 5.
void GravaPlanilha(const Query& dados, const QList<ColunaPlanilha>& colunas, const QString& destino,
                   Planilha::Formato formato, const QString& nomeFolha);
