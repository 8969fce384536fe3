#pragma once
// Real readers for the files the module writes: pdftotext / pdfinfo for PDF,
// openpyxl and xlrd under the system's Python for XLSX and XLS. Test files go
// to the folder named by VORTA_TEST_OUTPUT (kept for inspection) or to a
// temporary folder removed at the end.
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class OutputFolder {
public:
    OutputFolder()
    {
        const QString kept = qEnvironmentVariable("VORTA_TEST_OUTPUT");
        if (!kept.isEmpty()) {
            // one clean folder per test
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            path_ = QDir(kept).absoluteFilePath(test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : "saida");
            QDir(path_).removeRecursively();
            QDir().mkpath(path_);
        } else {
            path_ = tmp_.path();
        }
    }
    QString File(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    const QString& Path() const { return path_; }

private:
    QTemporaryDir tmp_;
    QString path_;
};

// Runs a program and returns its standard output; fails the test when it fails.
inline QString RunReader(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString& path, bool layout = false)
{
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    return RunReader(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
}

inline QString PdfInfo(const QString& path) { return RunReader(QStringLiteral("pdfinfo"), {path}); }

// Every cell of the first sheet, one line per row, cells joined by tabs: as
// "type:value" (types: s text, n number, d date (ISO), b true/false, e empty),
// or with `formats` the number format of each cell ("General", "#,##0.00",
// "dd/mm/yyyy"; empty for an empty cell).
inline QStringList SheetRows(const QString& path, bool formats = false)
{
    static const char* script = R"PY(
import sys, datetime
p, formats = sys.argv[1], sys.argv[2] == '1'
out = []
def cell(v):
    if v is None: return 'e:'
    if isinstance(v, bool): return 'b:' + str(v)
    if isinstance(v, datetime.datetime): return 'd:' + v.isoformat()
    if isinstance(v, (int, float)): return 'n:' + repr(float(v))
    return 's:' + str(v)
if p.lower().endswith('.xlsx'):
    import openpyxl
    ws = openpyxl.load_workbook(p, read_only=True).worksheets[0]
    for row in ws.iter_rows():
        out.append('\t'.join(('' if c.value is None else c.number_format) if formats else cell(c.value) for c in row))
else:
    import xlrd
    book = xlrd.open_workbook(p, formatting_info=formats)
    sh = book.sheet_by_index(0)
    for r in range(sh.nrows):
        cells = []
        for c in range(sh.ncols):
            x = sh.cell(r, c)
            if formats:
                cells.append('' if x.ctype == xlrd.XL_CELL_EMPTY else book.format_map[book.xf_list[x.xf_index].format_key].format_str)
            elif x.ctype == xlrd.XL_CELL_EMPTY: cells.append('e:')
            elif x.ctype == xlrd.XL_CELL_BOOLEAN: cells.append(cell(bool(x.value)))
            elif x.ctype == xlrd.XL_CELL_DATE: cells.append('d:' + xlrd.xldate_as_datetime(x.value, book.datemode).isoformat())
            elif x.ctype == xlrd.XL_CELL_NUMBER: cells.append('n:' + repr(float(x.value)))
            else: cells.append('s:' + x.value)
        out.append('\t'.join(cells))
sys.stdout.write('\n'.join(out))
)PY";
    const QString text = RunReader(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QString::fromUtf8(script), path, formats ? QStringLiteral("1") : QStringLiteral("0")});
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
