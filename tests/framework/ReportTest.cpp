// The report layer and its screens: the listing's column fitting, pages laid
// out once and read back from PDF, memos over page breaks, group sums, the
// preview's paging and zoom, printing, the report dialog's exports and click
// guard, the browse form's print button and the inconsistency list's report.
#include "FileReaders.h"
#include "FormTestSupport.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "C_EntryGrid5.h"
#include "C_Print_Form5.h"
#include "U_Listagem5.h"
#include "U_Preview.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_RelatorioExportar.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "report/ReportOutput.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using report::BandKind;
using report::Element;
using report::ElementKind;

namespace {
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "DROP TABLE IF EXISTS item; CREATE TABLE item (id integer, nome varchar(60), grupo varchar(10), "
                             "valor numeric(15,2), data date, obs text)");
        // tests print on a PDF printer and open nothing
        report::Platform p = report::GetPlatform();
        p.ChoosePrinter = [this](QWidget*, const report::Pages&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out.File(QString("impresso%1.pdf").arg(++printed)));
            return printer;
        };
        old = report::SetPlatform(p);
    }
    void TearDown() override { report::SetPlatform(old); }
    void Rows(int n, const QString& nome = "Ação ç")
    {
        testdb::Exec(a.conn, QString("INSERT INTO item SELECT g, '%1 ' || g, 'G' || (g / 10), g * 1.1, DATE '2024-01-01' + g, NULL "
                                     "FROM generate_series(1, %2) g").arg(nome).arg(n));
    }
    // The listing of the item rows' names, laid out.
    report::Pages ListingPages()
    {
        Query q;
        q.SQL = {"SELECT * FROM item ORDER BY id"};
        q.Open();
        TDBGrid grid;
        grid.SetDataSet(&q);
        grid.AddColumn("NOME", "Nome", 200);
        TF_Listagem5 l;
        l.FonteLogotipo = [] { return QImage(); };
        l.CriaRelatorio(&grid);
        return report::Paginate(l.QuickRep);
    }
    QString LastPrinted() const { return out.File(QString("impresso%1.pdf").arg(printed)); }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    OutputFolder out;
    report::Platform old;
    int printed = 0;
};

QString Normalized(QString s) { return s.replace(QRegularExpression("\\s+"), " "); }
}

TEST_F(ReportTest, ListingFitsColumnsToThePage)
{
    // widths in screen pixels (96 per inch); the band is 190 mm wide in portrait, 277 mm in landscape
    struct Case {
        const char* name;
        std::vector<int> widths;
        bool landscape;
        std::vector<int> kept;  // column positions printed
    } cases[] = {
        {"portrait fits", {100, 100, 100}, false, {0, 1, 2}},
        {"a column past portrait turns landscape", {300, 300, 200}, true, {0, 1, 2}},
        {"later wide left out, later narrow kept", {300, 300, 300, 500, 100}, true, {0, 1, 2, 4}},
        {"first column wider than landscape", {1100, 50}, true, {1}},
    };
    Query q;
    q.SQL = {"SELECT * FROM item"};
    q.Open();
    const char* fields[] = {"ID", "NOME", "GRUPO", "VALOR", "DATA"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDBGrid grid;
        grid.SetDataSet(&q);
        for (size_t i = 0; i < c.widths.size(); ++i) grid.AddColumn(fields[i], QString("Coluna %1").arg(i), c.widths[i]);
        TF_Listagem5 l;
        const double footerBefore = l.QuickRep.FindElement("QRLabel6")->left;
        l.CriaRelatorio(&grid);
        EXPECT_EQ(l.QuickRep.page.paisagem, c.landscape);
        EXPECT_NEAR(l.QuickRep.FindElement("QRLabel6")->left - footerBefore, c.landscape ? 328 * 25.4 / 96 : 0, 1e-9);
        std::vector<int> kept;
        for (const Element& e : l.DetailBand1->elements)
            for (size_t i = 0; i < c.widths.size(); ++i)
                if (e.field == fields[i]) kept.push_back(static_cast<int>(i));
        EXPECT_EQ(kept, c.kept);
        ASSERT_EQ(l.ColumnHeaderBand1->elements.size(), c.kept.size());
        // each column stands 10 units right of the one before
        for (size_t i = 1; i < l.ColumnHeaderBand1->elements.size(); ++i) {
            const Element& prev = l.ColumnHeaderBand1->elements[i - 1];
            EXPECT_NEAR(l.ColumnHeaderBand1->elements[i].left, prev.left + prev.width + 10 * 25.4 / 96, 1e-9);
        }
    }
}

TEST_F(ReportTest, ListingAlignmentAndHiddenColumnsByGridKind)
{
    Query q;
    q.SQL = {"SELECT * FROM item"};
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("ID", "Id", 40);
    grid.AddColumn("NOME", "Nome", 80);
    grid.AddColumn("GRUPO", "Grupo", 40).Visible = false;
    struct Case {
        TF_Listagem5::TipoGrade tipo;
        bool nomeDireita;
        size_t colunas;
    } cases[] = {{TF_Listagem5::TipoGrade::Grade, false, 3},
                 {TF_Listagem5::TipoGrade::TabelaCx, true, 3},
                 {TF_Listagem5::TipoGrade::BandasCx, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        TF_Listagem5 l;
        l.CriaRelatorio(&grid, c.tipo);
        ASSERT_EQ(l.DetailBand1->elements.size(), c.colunas);
        EXPECT_TRUE(l.DetailBand1->elements[0].alignment & Qt::AlignRight) << "integer";
        EXPECT_EQ(bool(l.DetailBand1->elements[1].alignment & Qt::AlignRight), c.nomeDireita);
        EXPECT_EQ(bool(l.ColumnHeaderBand1->elements[1].alignment & Qt::AlignRight), c.nomeDireita);
    }
    TF_Listagem5 semDados;
    TDBGrid vazia;
    semDados.CriaRelatorio(&vazia);
    EXPECT_TRUE(semDados.DetailBand1->elements.empty());
}

TEST_F(ReportTest, EmptyListingPrintsOnePageWithHeaderAndFooter)
{
    Query q;
    q.SQL = {"SELECT * FROM item"};
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("NOME", "Nome do Item", 100);
    TF_Listagem5 l;
    l.FonteLogotipo = [] { return QImage(); };
    l.CriaRelatorio(&grid);
    l.SetTitulo("Listagem Itens");
    const report::Pages pages = report::Paginate(l.QuickRep, QDateTime(QDate(2024, 5, 2), QTime(13, 45, 10)));
    ASSERT_EQ(pages.Count(), 1);
    report::WritePdf(pages, out.File("vazia.pdf"));
    const QString text = Normalized(PdfText(out.File("vazia.pdf")));
    for (const char* s : {"Listagem Itens", "Nome do Item", "VORTA - Sistemas Corporativos", "Emissão:", "02/05/2024 13:45:10", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
}

TEST_F(ReportTest, LongListingReadBackFromPdfWithTheLogoFetchedOnce)
{
    Rows(150);
    Query q;
    q.SQL = {"SELECT * FROM item ORDER BY id"};
    q.Open();
    q.SetRecNo(7);
    TDBGrid grid;
    grid.SetDataSet(&q);
    grid.AddColumn("ID", "Código", 60);
    grid.AddColumn("NOME", "Descrição", 300);
    grid.AddColumn("VALOR", "Valor", 300).DisplayFormat = "#,0.00";
    grid.AddColumn("DATA", "Data", 100);
    TF_Listagem5 l;
    int fetched = 0;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    l.FonteLogotipo = [&] { ++fetched; return logo; };
    l.CriaRelatorio(&grid);
    l.SetTitulo("Listagem Itens");
    const report::Pages pages = report::Paginate(l.QuickRep);
    ASSERT_GE(pages.Count(), 3);
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(q.RecNo(), 7) << "reading the rows keeps the current row";
    report::WritePdf(pages, out.File("listagem.pdf"));
    const QString info = PdfInfo(out.File("listagem.pdf"));
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages.Count()))));
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts \\(A4\\)"))) << info.toStdString();
    const QString text = PdfText(out.File("listagem.pdf"), true);
    EXPECT_TRUE(text.contains(QRegularExpression("Página:\\s+2"))) << "page number of the second page";
    EXPECT_TRUE(text.contains("Ação ç 150"));
    EXPECT_TRUE(text.contains("165,00")) << "150 × 1,1 in the display format";
    EXPECT_TRUE(text.contains("30/05/2024"));
    EXPECT_EQ(text.count("Descrição"), pages.Count()) << "the column header repeats on every page";
}

TEST_F(ReportTest, MemoGrowsAndCarriesOverPageBreaks)
{
    QStringList words;
    for (int i = 1; i <= 1500; ++i) words << QString("palavra%1").arg(i);
    testdb::Exec(a.conn, "INSERT INTO item (id, nome, obs) VALUES (1, 'curto', 'linha única'), (2, 'longo', '" + words.join(' ') + "'),"
                         " (3, 'depois', 'fim')");
    Query q;
    q.SQL = {"SELECT * FROM item ORDER BY id"};
    q.Open();
    report::Report r;
    r.dataSet = &q;
    Element nome;
    nome.kind = ElementKind::DataText;
    nome.field = "NOME";
    nome.width = 30;
    Element obs = nome;
    obs.kind = ElementKind::Memo;
    obs.field = "OBS";
    obs.left = 35;
    obs.width = 150;
    report::Band& d = r.AddBand(BandKind::Detail, 5);
    d.Add(nome);
    d.Add(obs);
    Element pagina;
    pagina.kind = ElementKind::PageNumber;
    pagina.width = 20;
    r.AddBand(BandKind::PageFooter, 6).Add(pagina);
    const report::Pages pages = report::Paginate(r);
    ASSERT_GE(pages.Count(), 2);
    report::WritePdf(pages, out.File("memo.pdf"));
    const QString text = Normalized(PdfText(out.File("memo.pdf"), true));
    for (const char* s : {"linha única", "palavra1 ", "palavra750 ", "palavra1500", "depois fim"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    EXPECT_LT(text.indexOf("palavra1500"), text.indexOf("depois")) << "the next row follows the whole memo";
}

TEST_F(ReportTest, GroupBandsAndExactSums)
{
    testdb::Exec(a.conn, "INSERT INTO item (id, grupo, valor) VALUES (1, 'A', 0.1), (2, 'A', 0.2), (3, 'B', -5), (4, 'B', 1.25)");
    Query q;
    q.SQL = {"SELECT id, grupo, valor::numeric(15,3) valor FROM item ORDER BY id"};
    q.Open();
    report::Report r;
    r.dataSet = &q;
    auto text = [](ElementKind k, const QString& field, const QString& label = {}) {
        Element e;
        e.kind = k;
        e.field = field;
        e.text = label;
        e.width = 40;
        e.format = "#,0.00;-#,0.00";
        return e;
    };
    report::Band& gh = r.AddBand(BandKind::GroupHeader, 5);
    gh.groupField = "GRUPO";
    gh.Add(text(ElementKind::DataText, "GRUPO")).format.clear();
    report::Band& d = r.AddBand(BandKind::Detail, 5);
    d.Add(text(ElementKind::DataText, "VALOR"));
    report::Band& gf = r.AddBand(BandKind::GroupFooter, 5);
    gf.groupField = "GRUPO";
    gf.Add(text(ElementKind::Label, {}, "Total do grupo"));
    Element soma = text(ElementKind::DataText, "VALOR");
    soma.sum = true;
    soma.left = 50;
    gf.Add(soma);
    report::Band& s = r.AddBand(BandKind::Summary, 5);
    s.Add(text(ElementKind::Label, {}, "Total geral"));
    s.Add(soma);
    report::WritePdf(report::Paginate(r), out.File("grupos.pdf"));
    const QStringList lines = PdfText(out.File("grupos.pdf"), true).split('\n', Qt::SkipEmptyParts);
    QStringList got;
    for (const QString& l : lines) {
        if (!l.simplified().isEmpty()) got << l.simplified();
    }
    EXPECT_EQ(got, QStringList({"A", "0,10", "0,20", "Total do grupo 0,30", "B", "-5,00", "1,25",
                                           "Total do grupo -3,75", "Total geral -3,45"}));
}

// Without an installed printer the preview's "Imprime" still opens the print
// dialog, set to its PDF file output: the file chosen there is written whole
// (the pages of the range asked for), and a cancelled dialog writes nothing.
TEST_F(ReportTest, WithoutAPrinterThePreviewPrintsToThePrintDialogsPdfFile)
{
    report::SetPlatform(old);  // the platform's own print dialog
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    Rows(400);
    const report::Pages pages = ListingPages();
    ASSERT_GE(pages.Count(), 3);
    const struct {
        const char* name;
        bool accept;
        int from, to;  // the range typed in the dialog (0: all pages)
    } cases[] = {{"all pages", true, 0, 0}, {"pages 2 to 3", true, 2, 3}, {"cancelled", false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out.File(QString("%1.pdf").arg(c.name));
        TF_Preview preview;
        preview.Prepare(pages);
        bool offered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no print dialog";
                return;
            }
            offered = dialog->printer()->outputFormat() == QPrinter::PdfFormat && !dialog->printer()->outputFileName().isEmpty();
            auto* name = dialog->findChild<QLineEdit*>("filename");
            if (name) name->setText(file);
            if (c.from > 0) {
                dialog->findChild<QRadioButton*>("printRange")->setChecked(true);
                dialog->findChild<QSpinBox*>("from")->setValue(c.from);
                dialog->findChild<QSpinBox*>("to")->setValue(c.to);
            }
            if (c.accept && name) dialog->accept();
            else dialog->reject();
        });
        preview.B_Imprime->click();
        EXPECT_TRUE(offered) << "the dialog offers its PDF file";
        EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
        if (!c.accept) {
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        ASSERT_TRUE(QFile::exists(file));
        const int expected = c.from > 0 ? c.to - c.from + 1 : pages.Count();
        EXPECT_TRUE(PdfInfo(file).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(expected)))) << PdfInfo(file).toStdString();
        // the first row is on the first page only
        EXPECT_EQ(PdfText(file).contains(QRegularExpression("Ação ç 1\\b")), c.from == 0);
    }
}

TEST_F(ReportTest, PreviewPagesAndZooms)
{
    Rows(400);
    TF_Preview p;
    p.Prepare(ListingPages());
    ASSERT_GE(p.PageCount(), 5);
    p.show();
    QApplication::processEvents();
    EXPECT_TRUE(p.Executed);
    EXPECT_EQ(p.AdrockComboBox1->currentText(), "Largura da Página");
    Focus(p.NumEdit1);
    auto type = [&](const QString& digits) {
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, digits);
        QTest::keyClick(p.NumEdit1, Qt::Key_Return);
    };
    type("3");
    EXPECT_EQ(p.CurrentPage(), 2);
    EXPECT_TRUE(p.L_Status->text().startsWith("Página 3 de "));
    type("999");
    EXPECT_EQ(p.CurrentPage(), p.PageCount() - 1) << "a page past the end is the last";
    QTest::keyClick(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p.CurrentPage(), 0);
    QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p.CurrentPage(), p.PageCount() - 1);
    QScrollBar* v = p.ppViewer1->verticalScrollBar();
    v->setValue(v->maximum());
    QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
    EXPECT_EQ(p.CurrentPage(), p.PageCount() - 1) << "Page Down at the bottom of the last page stays";
    QTest::keyClick(p.NumEdit1, Qt::Key_Home);
    EXPECT_EQ(v->value(), v->minimum());
    EXPECT_EQ(p.CurrentPage(), p.PageCount() - 1) << "Home alone scrolls within the page";
    QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
    EXPECT_EQ(p.CurrentPage(), p.PageCount() - 2) << "Page Up at the top goes to the previous page";

    const double pxPorMm = p.logicalDpiX() / 25.4;
    struct Zoom {
        const char* choice;
        double factor;  // of 100 percent; 0: fit
    } zooms[] = {{"Página Inteira", 0}, {"Tamanho Normal", 1}, {"50%", 0.5}, {"150%", 1.5}};
    double whole = 0;
    for (const Zoom& z : zooms) {
        SCOPED_TRACE(z.choice);
        p.AdrockComboBox1->setFocus();
        const int i = p.AdrockComboBox1->findText(QString::fromUtf8(z.choice));
        p.AdrockComboBox1->setCurrentIndex(i);
        emit p.AdrockComboBox1->activated(i);
        QApplication::processEvents();
        if (z.factor > 0) EXPECT_NEAR(p.Zoom(), pxPorMm * z.factor, 1e-9);
        else whole = p.Zoom();
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1) << "the page box has the focus";
    }
    EXPECT_LE(whole * 297, p.ppViewer1->viewport()->height()) << "the whole page fits";
    p.close();
}

// The page box holds a typed page when the window is destroyed: losing the
// focus, it still reports its editing finished, after the window has started
// to go. Nothing of the window may run by then (it would go to page 3).
TEST_F(ReportTest, PreviewDestroyedWhileItsPageBoxHoldsATypedPageRunsNothingOfIt)
{
    Rows(200);
    auto* p = new TF_Preview;
    p->Prepare(ListingPages());
    ASSERT_GE(p->PageCount(), 3);
    p->show();
    Focus(p->NumEdit1);
    p->NumEdit1->selectAll();
    QTest::keyClicks(p->NumEdit1, "3");
    const QLabel* status = p->L_Status;
    const QString antes = status->text();
    QString durante;
    QObject sonda;  // runs after the window's own handler
    QObject::connect(p->NumEdit1, &QSpinBox::editingFinished, &sonda, [&] { durante = status->text(); });
    delete p;
    ASSERT_FALSE(durante.isEmpty()) << "the page box reported nothing while the window went";
    EXPECT_EQ(durante, antes);
}

TEST_F(ReportTest, PrintButtonsPrintTheSamePages)
{
    Rows(60);
    TF_Preview p;
    p.Prepare(ListingPages());
    p.B_Imprime->click();
    ASSERT_EQ(printed, 1);
    EXPECT_TRUE(PdfInfo(LastPrinted()).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(p.PageCount()))));
    EXPECT_TRUE(PdfText(LastPrinted()).contains("Ação ç 60"));
    EXPECT_TRUE(errors.texts.empty());
}

namespace {
class Lista : public TF_EntryGrid5 {
public:
    Lista()
    {
        setWindowTitle("Itens");
        auto* l = new QVBoxLayout(ClientArea());
        Grid = new TDBGrid(ClientArea(), "DBGrid1");
        l->addWidget(Grid);
        Grid->SetDataSet(MainTable);
        Grid->AddColumn("ID", "Código", 60);
        Grid->AddColumn("NOME", "Nome", 200);
    }
};
}

TEST_F(ReportTest, BrowseFormPrintButtonPreviewsItsList)
{
    Rows(5);
    Lista f;
    f.MainTable->SQL = {"SELECT * FROM item", "/* Clausula WHERE */", "/* Clausula ORDER BY */ ORDER BY id"};
    f.show();
    f.MainTable->SetRecNo(4);
    int pages = 0;
    QString title, status;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        if (!p) return;
        pages = p->PageCount();
        title = p->windowTitle();
        p->B_Imprime->click();
        p->B_Sair->click();
    });
    f.B_Print->click();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(title, "Visualização");
    EXPECT_EQ(f.MainTable->RecNo(), 4);
    ASSERT_EQ(printed, 1);
    const QString text = Normalized(PdfText(LastPrinted()));
    EXPECT_TRUE(text.contains("Listagem Itens")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ação ç 5"));
    EXPECT_TRUE(errors.texts.empty());
}

namespace {
class DialogoRelatorio : public TF_Print_Form5 {
public:
    int views = 0;
    bool fail = false;

protected:
    void B_VisualizaClick() override
    {
        ++views;
        B_Visualiza->click();  // a second click while the first runs
        if (fail) throw Exception("falhou");
    }
};
}

TEST_F(ReportTest, ReportDialogClickGuard)
{
    DialogoRelatorio d;
    d.B_Visualiza->click();
    EXPECT_EQ(d.views, 1);
    d.fail = true;
    d.B_Visualiza->click();
    EXPECT_EQ(d.views, 2);
    EXPECT_FALSE(d.BotaoClicado);
    ASSERT_EQ(errors.texts.size(), 1u);
    d.fail = false;
    d.B_Visualiza->click();
    EXPECT_EQ(d.views, 3) << "the buttons work again after an error";
}

TEST_F(ReportTest, PdfExportAsksTakesTheTemporaryRouteAndReports)
{
    report::Report r;
    Element e;
    e.text = "Relatório de teste ÁÉÍ";
    e.width = 100;
    r.AddBand(BandKind::Detail, 5).Add(e);
    DialogoRelatorio d;
    const QString path = out.File("rel.pdf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    msgs.Answer(mrNo);
    d.exportar_pdf(r, path);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
    f.close();

    msgs.shown.clear();
    msgs.Answer(mrYes);
    d.exportar_pdf(r, path);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].text, "Relatório exportado com sucesso");
    EXPECT_TRUE(PdfText(path).contains("Relatório de teste ÁÉÍ"));
    EXPECT_TRUE(PdfInfo(path).contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)"))) << PdfInfo(path).toStdString();

    msgs.shown.clear();
    EXPECT_THROW(d.exportar_pdf(r, out.File("nao_existe/rel.pdf")), EInOutError);
    EXPECT_TRUE(msgs.shown.empty()) << "no success text after a failure";
    EXPECT_EQ(QDir(out.Path()).entryList(QDir::Files | QDir::Hidden).filter("rel.pdf").size(), 1);
}

TEST_F(ReportTest, ExportDialogPathAndFormat)
{
    Rows(2);
    Query q;
    q.SQL = {"SELECT id, nome FROM item ORDER BY id"};
    q.Open();
    report::Report r;
    Element e;
    e.text = "Exportado";
    e.width = 50;
    r.AddBand(BandKind::Detail, 5).Add(e);
    struct Case {
        const char* format;
        QString typed;
        QString written;  // empty: nothing
        const char* message;
    } cases[] = {
        {"Excel", "", "", "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"},
        {"PDF", out.File("saida.pdf"), out.File("saida.pdf.pdf"), "Relatório exportado com sucesso"},
        {"Excel", out.File("saida.xlsx"), out.File("saida.xlsx"), "Exportação concluída! \nDeseja visualizar a planilha?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ScriptedMessages m;
        m.Answer(mrOk);
        m.Answer(mrNo);
        TF_RelatorioExportar d;
        d.Q_Registro = &q;
        d.ppRelatorio = &r;
        d.show();
        EXPECT_EQ(d.cxComboFormaExportar->currentText(), "Excel");
        d.cxComboFormaExportar->setCurrentText(c.format);
        d.caminho->setText(c.typed);
        d.B_Localiza->click();
        ASSERT_FALSE(m.shown.empty());
        EXPECT_EQ(m.shown.back().text, QString::fromUtf8(c.message));
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.written));
        }
        d.close();
    }
    EXPECT_EQ(SheetRows(out.File("saida.xlsx")), QStringList({"s:id\ts:nome", "n:1.0\ts:Ação ç 1", "n:2.0\ts:Ação ç 2"}));
}

TEST_F(ReportTest, InconsistencyListPrintsEveryDescriptionWhole)
{
    const QString longa = QString("inicio ") + QString(280, 'y') + " final";
    testdb::Exec(a.conn, "SELECT vorta_fis.pkg_inconsistencia_contabil__registra(1, '2024-05-02', 'K1', 'NF', '123', '" + longa + "');"
                         "SELECT vorta_fis.pkg_inconsistencia_contabil__registra(2, '2024-05-03', 'K2', 'CT', '0045', 'curta');"
                         "SELECT vorta_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    TF_ProcessarContabilizacaoInconsistencia list;
    list.sEmpresaContabil = "EMPRESA TESTE";
    list.show();
    ASSERT_TRUE(list.B_Imprime->isVisible());
    list.B_Imprime->click();
    ASSERT_EQ(printed, 1);
    EXPECT_TRUE(errors.texts.empty());
    const QString text = PdfText(LastPrinted());
    const QString flat = Normalized(text);
    for (const char* s : {"Relação Inconsistências Contabilização", "EMPRESA TESTE", "Espécie", "Descrição",
                          "02/05/2024", "0045", "curta", "Vorta - Sistemas Corporativos - RB", "Pag.:"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(flat.contains(list.sPeriodoContabil));
    QString letters = text;
    letters.remove(QRegularExpression("[^y]"));
    EXPECT_EQ(letters.size(), 280) << "the whole description, past 250 characters";
    EXPECT_TRUE(flat.contains("final"));
    list.close();
}
