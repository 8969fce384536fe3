// The spreadsheet exports read back by real readers (openpyxl for XLSX, xlrd
// for XLS): cell types from the field types, the formats' limits refused
// before writing, and failures that leave no file behind.
#include "FileReaders.h"
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_Print_Form5.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "report/ExportaPlanilha.h"
#include "report/ReportOutput.h"
#include "ui/DBGrid.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
class SpreadsheetTest : public ::testing::Test {
protected:
    void Open(Query& q, const QString& sql)
    {
        q.SQL = QStringList{sql};
        q.Open();
    }
    QStringList Files() const { return QDir(out.Path()).entryList(QDir::Files | QDir::Hidden); }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    OutputFolder out;
};

const char* kTipos =
    "SELECT '01'::varchar AS cst, '00012345000199'::varchar AS cnpj, 1234.56::numeric(15,2) AS valor, 7 AS qtd,"
    " DATE '2024-03-05' AS emissao, TIMESTAMP '2024-03-05 14:30:15' AS lancado, 'Ação çé ÑÃ' AS descricao,"
    " NULL::numeric AS vazio_num, NULL::date AS vazio_data, NULL::varchar AS vazio_texto, 'fim' AS ultimo"
    " UNION ALL SELECT '0001', '', -0.1, 0, DATE '1999-12-31', NULL, '中文', NULL, NULL, NULL, 'fim'";
}

TEST_F(SpreadsheetTest, CellTypesFollowTheFieldTypesInBothFormats)
{
    Query q;
    Open(q, kTipos);
    q.FieldByName("cst").DisplayLabel = "CST";
    for (const char* name : {"tipos.xlsx", "tipos.xls"}) {
        SCOPED_TRACE(name);
        Planilha::Formato f;
        ASSERT_TRUE(Planilha::FormatoDoCaminho(name, f));
        GravaPlanilha(q, ColunasDaQuery(q), out.File(name), f, "Relatório");
        const QStringList rows = SheetRows(out.File(name));
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0], "s:CST\ts:cnpj\ts:valor\ts:qtd\ts:emissao\ts:lancado\ts:descricao\ts:vazio_num\ts:vazio_data\ts:vazio_texto\ts:ultimo");
        EXPECT_EQ(rows[1], "s:01\ts:00012345000199\tn:1234.56\tn:7.0\td:2024-03-05T00:00:00\td:2024-03-05T14:30:15\ts:Ação çé ÑÃ\te:\te:\te:\ts:fim");
        // the empty text reads as an empty cell: the suite stores empty text as null
        EXPECT_EQ(rows[2], "s:0001\te:\tn:-0.1\tn:0.0\td:1999-12-31T00:00:00\te:\ts:中文\te:\te:\te:\ts:fim");
    }
    EXPECT_EQ(Files(), QStringList({"tipos.xls", "tipos.xlsx"})) << "no temporary file is left";
}

TEST_F(SpreadsheetTest, QueryWithoutRowsWritesTheTitleRowOnly)
{
    Query q;
    Open(q, "SELECT 1 AS a, 'x' AS b WHERE false");
    for (const char* name : {"vazio.xlsx", "vazio.xls"}) {
        Planilha::Formato f;
        Planilha::FormatoDoCaminho(name, f);
        GravaPlanilha(q, ColunasDaQuery(q), out.File(name), f, "Relatório");
        EXPECT_EQ(SheetRows(out.File(name)), QStringList({"s:a\ts:b"})) << name;
    }
}

TEST_F(SpreadsheetTest, LimitsOfEachFormat)
{
    struct Case {
        Planilha::Formato formato;
        long long linhas;
        int colunas;
        const char* aviso;  // nullptr: accepted
    } cases[] = {
        {Planilha::Formato::Xls, 65529, 256, nullptr},
        {Planilha::Formato::Xls, 65530, 1, "A planilha XLS tem limite de 65.530 linhas, então por favor utilize XLSX para gerar esse arquivo!"},
        {Planilha::Formato::Xls, 10, 257, "A planilha XLS tem limite de 256 colunas, então por favor utilize XLSX para gerar esse arquivo!"},
        {Planilha::Formato::Xlsx, 1048575, 16384, nullptr},
        {Planilha::Formato::Xlsx, 1048576, 1, "A planilha XLSX tem limite de 1.048.576 linhas; não é possível gerar esse arquivo!"},
        {Planilha::Formato::Xlsx, 1, 16385, "A planilha XLSX tem limite de 16.384 colunas; não é possível gerar esse arquivo!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linhas);
        EXPECT_EQ(LimitePlanilhaExcedido(c.formato, c.linhas, c.colunas), c.aviso ? QString::fromUtf8(c.aviso) : QString());
    }
}

TEST_F(SpreadsheetTest, FullXlsSheetNeedsTheExtendedSectorTable)
{
    // 65.529 rows of twelve numbers: some 14 MB, past the container's 109 header sectors of its table
    Query q;
    QString cols;
    for (int i = 1; i <= 12; ++i) cols += QString(", g * %1 + 0.25 AS c%1").arg(i);
    Open(q, "SELECT 'L' || g AS linha" + cols + " FROM generate_series(1, 65529) g");
    const QString path = out.File("cheia.xls");
    GravaPlanilha(q, ColunasDaQuery(q), path, Planilha::Formato::Xls, "Relatório");
    EXPECT_GT(QFileInfo(path).size(), 7 * 1024 * 1024);
    const QStringList rows = SheetRows(path);
    ASSERT_EQ(rows.size(), 65530);
    EXPECT_TRUE(rows[1].startsWith("s:L1\tn:1.25\tn:2.25\t"));
    EXPECT_TRUE(rows.last().startsWith("s:L65529\tn:65529.25\tn:131058.25\t")) << rows.last().left(60).toStdString();
    EXPECT_TRUE(rows.last().endsWith("\tn:786348.25"));
}

TEST_F(SpreadsheetTest, XlsAboveItsRowLimitIsRefusedAndTheOldFileStays)
{
    Query q;
    Open(q, "SELECT g FROM generate_series(1, 65530) g");
    const QString path = out.File("limite.xls");
    Write(path, "antigo");
    EXPECT_THROW(GravaPlanilha(q, ColunasDaQuery(q), path, Planilha::Formato::Xls, "Relatório"), EAbort);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(Read(path), "antigo");
    EXPECT_EQ(Files(), QStringList({"limite.xls"}));
}

TEST_F(SpreadsheetTest, FailuresLeaveNoFileAndTheOldOneIntact)
{
    Query q;
    Open(q, "SELECT repeat('x', 40000) AS longo");  // longer than a cell may hold
    struct Case {
        const char* name;
        QString path;
    } cases[] = {
        {"missing folder", out.File("nao_existe/arquivo.xlsx")},
        {"folder is a file", out.File("antigo.xls/arquivo.xls")},
        {"text too long for XLS", out.File("antigo.xls")},
        {"text too long for XLSX", out.File("antigo.xlsx")},
    };
    Write(out.File("antigo.xls"), "antigo");
    Write(out.File("antigo.xlsx"), "antigo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Planilha::Formato f;
        Planilha::FormatoDoCaminho(c.path, f);
        EXPECT_THROW(GravaPlanilha(q, ColunasDaQuery(q), c.path, f, "Relatório"), Exception);
    }
    EXPECT_EQ(Read(out.File("antigo.xls")), "antigo");
    EXPECT_EQ(Read(out.File("antigo.xlsx")), "antigo");
    EXPECT_EQ(Files(), QStringList({"antigo.xls", "antigo.xlsx"}));
}

TEST_F(SpreadsheetTest, ReadingRowsKeepsTheCurrentRow)
{
    Query q;
    Open(q, "SELECT g FROM generate_series(1, 5) g");
    q.SetRecNo(3);
    GravaPlanilha(q, ColunasDaQuery(q), out.File("linha.xlsx"), Planilha::Formato::Xlsx, "Relatório");
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(SheetRows(out.File("linha.xlsx")).size(), 6);
}

TEST_F(SpreadsheetTest, GridExportByExtensionWithItsVisibleColumns)
{
    Query q;
    Open(q, "SELECT '01' AS cst, 10.5 AS valor, 'oculto' AS segredo");
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("CST", "Código", 40);
    grid.AddColumn("VALOR", "Valor", 80);
    grid.AddColumn("SEGREDO", "Segredo", 80).Visible = false;
    grid.ColumnsChanged();
    struct Case {
        const char* file;
        const char* error;  // nullptr: written
    } cases[] = {{"grade.XLSX", nullptr}, {"grade.xls", nullptr}, {"grade.csv", "Extensão de arquivo não suportada!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        msgs.shown.clear();
        if (c.error) {
            try {
                ExportaGridExcelArquivo(&grid, out.File(c.file));
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.error));
            }
            EXPECT_TRUE(msgs.shown.empty());
            EXPECT_FALSE(QFile::exists(out.File(c.file)));
            continue;
        }
        ExportaGridExcelArquivo(&grid, out.File(c.file));
        EXPECT_EQ(SheetRows(out.File(c.file)), QStringList({"s:Código\ts:Valor", "s:01\tn:10.5"}));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "Exportação do grid concluída.");
    }
}

// A grid's export reads as the grid: amounts as numbers shown with the grid's
// decimals (money "#,##0.00" also when whole, rates with their four), codes
// and counts in the general format, dates as dates, check boxes and Boolean
// fields as true/false cells; in both formats, read back by the real readers.
TEST_F(SpreadsheetTest, GridExportKeepsTheGridsNumberFormatsDatesAndCheckBoxes)
{
    Query q;
    Open(q, "SELECT codigo, CAST(cfop AS numeric(9,4)) cfop, CAST(valor AS numeric(15,2)) valor,"
            " CAST(valor AS numeric(15,2)) + CAST(frete AS numeric(15,2)) contabil, CAST(aliquota AS numeric(9,4)) aliquota,"
            " emissao, conferido, ativo"
            " FROM (VALUES (5102, 5102, 4000, 0, 1.65, DATE '2026-01-05', 1, true),"
            "              (1, 6102.01, 0.5, 1234, 7.6, DATE '2026-01-31', 0, false))"
            " t(codigo, cfop, valor, frete, aliquota, emissao, conferido, ativo)");
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("CODIGO", "Código");
    grid.AddColumn("CFOP", "CFOP").DisplayFormat = "0.####";
    grid.AddColumn("VALOR", "Valor");
    grid.AddColumn("CONTABIL", "Valor Contábil");
    grid.AddColumn("ALIQUOTA", "Alíquota").DisplayFormat = "#,0.0000";
    grid.AddColumn("EMISSAO", "Emissão");
    grid.AddColumn("CONFERIDO", "Conferido").CheckBox = true;
    grid.AddColumn("ATIVO", "Ativo");
    grid.ColumnsChanged();
    for (const char* name : {"formatos.xlsx", "formatos.xls"}) {
        SCOPED_TRACE(name);
        ExportaGridExcelArquivo(&grid, out.File(name));
        EXPECT_EQ(SheetRows(out.File(name)),
                  (QStringList{"s:Código\ts:CFOP\ts:Valor\ts:Valor Contábil\ts:Alíquota\ts:Emissão\ts:Conferido\ts:Ativo",
                               "n:5102.0\tn:5102.0\tn:4000.0\tn:4000.0\tn:1.65\td:2026-01-05T00:00:00\tb:True\tb:True",
                               "n:1.0\tn:6102.01\tn:0.5\tn:1234.5\tn:7.6\td:2026-01-31T00:00:00\tb:False\tb:False"}));
        const QStringList formatos = SheetRows(out.File(name), true);
        ASSERT_EQ(formatos.size(), 3);
        for (int r : {1, 2})
            EXPECT_EQ(formatos[r], "General\tGeneral\t#,##0.00\t#,##0.00\t#,##0.0000\tdd/mm/yyyy\tGeneral\tGeneral");
    }
}

// The spreadsheet's number format of each display format the forms use.
TEST(SpreadsheetMask, EachDisplayFormatGivesTheNumberFormatThatShowsTheSame)
{
    const struct {
        const char* formato;
        const char* mascara;  // "": the general format
    } cases[] = {
        {"#,0.00", "#,##0.00"},     {"##,###,##0.00", "#,##0.00"}, {"#,#0.00", "#,##0.00"},
        {"#,0.0000", "#,##0.0000"}, {"#,0.000", "#,##0.000"},      {"0.00;-0.00", "0.00"},
        {",0.00########", "#,##0.00########"}, {"Total:,0", "#,##0"},
        {"0.####", ""},  // a code kept with decimals: as it is
        {"0", ""},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MascaraPlanilha(c.formato), QString::fromUtf8(c.mascara)) << c.formato;
}

TEST_F(SpreadsheetTest, ChoosingTheGridFileAsksBeforeReplacingOne)
{
    Write(out.File("existe.xlsx"), "antigo");
    struct Case {
        const char* name;
        QString chosen;
        int answer;
        QString result;
        size_t questions;
    } cases[] = {
        {"cancelled", "", mrNone, "", 0},
        {"new file", out.File("novo.xlsx"), mrNone, out.File("novo.xlsx"), 0},
        {"existing, yes", out.File("existe.xlsx"), mrYes, out.File("existe.xlsx"), 1},
        {"existing, no", out.File("existe.xlsx"), mrNo, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages m;
        if (c.answer != mrNone) m.Answer(c.answer);
        report::Platform p = report::GetPlatform();
        p.ChooseSaveFile = [&](QWidget*, const QString& title, const QString& filter, const QString&) {
            EXPECT_EQ(title, "Exportar dados da grade");
            EXPECT_EQ(filter, "Excel XLSX (*.xlsx);;Excel XLS (*.xls)");
            return c.chosen;
        };
        const report::Platform old = report::SetPlatform(p);
        EXPECT_EQ(SelecionaArquivoExcel(), c.result);
        report::SetPlatform(old);
        ASSERT_EQ(m.shown.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(m.shown[0].text, "Arquivo já existe. Deseja substituí-lo?");
        }
    }
}

namespace {
class Dialogo : public TF_Print_Form5 {
public:
    using TF_Print_Form5::TF_Print_Form5;
};
}

TEST_F(SpreadsheetTest, WorkbookExportAsksBeforeOverwritingAndReportsFailures)
{
    Query q;
    Open(q, "SELECT '01' AS cst");
    Dialogo d;
    int opened = 0;
    report::Platform p = report::GetPlatform();
    p.OpenFile = [&](const QString&) { ++opened; return true; };
    const report::Platform old = report::SetPlatform(p);

    Write(out.File("rel.xlsx"), "antigo");
    msgs.Answer(mrNo);
    d.exportar_excel2(q, out.File("rel.xlsx"));
    EXPECT_EQ(Read(out.File("rel.xlsx")), "antigo");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");

    msgs.shown.clear();
    msgs.Answer(mrYes);  // overwrite
    msgs.Answer(mrYes);  // open it
    d.exportar_excel2(q, out.File("rel.xlsx"));
    EXPECT_EQ(SheetRows(out.File("rel.xlsx")), QStringList({"s:cst", "s:01"}));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].text, "Exportação concluída! \nDeseja visualizar a planilha?");
    EXPECT_EQ(opened, 1);

    msgs.shown.clear();
    d.exportar_excel2(q, out.File("nao_existe/rel.xlsx"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.shown[0].text.startsWith("Erro ao Gerar Arquivo!")) << msgs.shown[0].text.toStdString();
    report::SetPlatform(old);
}
