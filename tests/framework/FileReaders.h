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

// Every cell of the first sheet, one line per row, cells as "type:value" joined by tabs.
// Types: s text, n number, d date (ISO), e empty.
inline QStringList SheetRows(const QString& path)
{
    static const char* script = R"PY(
import sys, datetime
p = sys.argv[1]
out = []
if p.lower().endswith('.xlsx'):
    import openpyxl
    ws = openpyxl.load_workbook(p, read_only=True).worksheets[0]
    for row in ws.iter_rows(values_only=True):
        cells = []
        for v in row:
            if v is None: cells.append('e:')
            elif isinstance(v, datetime.datetime): cells.append('d:' + v.isoformat())
            elif isinstance(v, (int, float)): cells.append('n:' + repr(float(v)))
            else: cells.append('s:' + str(v))
        out.append('\t'.join(cells))
else:
    import xlrd
    book = xlrd.open_workbook(p)
    sh = book.sheet_by_index(0)
    for r in range(sh.nrows):
        cells = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY: cells.append('e:')
            elif cell.ctype == xlrd.XL_CELL_DATE: cells.append('d:' + xlrd.xldate_as_datetime(cell.value, book.datemode).isoformat())
            elif cell.ctype == xlrd.XL_CELL_NUMBER: cells.append('n:' + repr(float(cell.value)))
            else: cells.append('s:' + cell.value)
        out.append('\t'.join(cells))
sys.stdout.write('\n'.join(out))
)PY";
    const QString text = RunReader(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
