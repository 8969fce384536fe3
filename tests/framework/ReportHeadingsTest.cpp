// A section printed as a sub-report over several pages: its title once, its
// column heads and its open group's heading again at the top of every page it
// goes on to, read back page by page from the PDF.
#include "FileReaders.h"
#include "TestDatabase.h"

#include "db/Query.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using report::BandKind;
using report::Element;
using report::ElementKind;

namespace {
Element Texto(const QString& texto, const QString& campo = {})
{
    Element e;
    e.kind = campo.isEmpty() ? ElementKind::Label : ElementKind::DataText;
    e.text = texto;
    e.field = campo;
    e.width = 60;
    return e;
}

// The lines of one page that carry text, blanks squeezed.
QStringList Pagina(const QString& pdf, int n)
{
    QStringList linhas;
    const QString texto = RunReader("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
    for (const QString& l : texto.split('\n'))
        if (!l.simplified().isEmpty()) linhas << l.simplified();
    return linhas;
}
}  // namespace

TEST(ReportHeadings, ASectionRepeatsItsColumnHeadsAndOpenGroupOnEveryPageItGoesOnTo)
{
    AttachedDatabase a;
    OutputFolder out;
    Query linhas;
    // groups of 60 rows: each group runs past a page of 5 mm rows
    linhas.SQL = {"SELECT g id, 'G' || (g / 60) grupo, 'linha ' || g texto FROM generate_series(1, 150) g ORDER BY g"};
    linhas.Open();
    const struct {
        const char* nome;
        double antes;  // height of the root's own detail band above the section
        QString primeiraDaPagina2;
    } casos[] = {
        // the section starts on the first page and runs on
        {"no meio", 0, "Coluna A Coluna B"},
        // its title does not fit the first page: title and heads start the second, once
        {"no fim da página", 250, "Seção"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        report::Report raiz;
        raiz.AddBand(BandKind::PageHeader, 10).Add(Texto("Cabeçalho da página"));
        raiz.AddBand(BandKind::PageFooter, 10).Add(Texto("Rodapé da página"));
        report::Band& detalhe = raiz.AddBand(BandKind::Detail, c.antes);
        report::Report secao;
        secao.dataSet = &linhas;
        detalhe.subReports.push_back(&secao);
        secao.AddBand(BandKind::Title, 8).Add(Texto("Seção"));
        report::Band& colunas = secao.AddBand(BandKind::ColumnHeader, 5);
        colunas.Add(Texto("Coluna A"));
        colunas.Add(Texto("Coluna B")).left = 80;
        report::Band& grupo = secao.AddBand(BandKind::GroupHeader, 5);
        grupo.groupField = "GRUPO";
        grupo.reprintOnNewPage = true;
        grupo.Add(Texto({}, "GRUPO"));
        secao.AddBand(BandKind::Detail, 5).Add(Texto({}, "TEXTO"));
        secao.AddBand(BandKind::Summary, 5).Add(Texto("Fim da seção"));

        const report::Pages pages = report::Paginate(raiz);
        ASSERT_GE(pages.Count(), 3);
        const QString pdf = out.File(QString("secao-%1.pdf").arg(c.antes));
        report::WritePdf(pages, pdf);
        int linhasLidas = 0;
        for (int n = 1; n <= pages.Count(); ++n) {
            SCOPED_TRACE(n);
            const QStringList p = Pagina(pdf, n);
            ASSERT_GE(p.size(), 2);
            EXPECT_EQ(p.front(), "Cabeçalho da página");
            EXPECT_EQ(p.back(), "Rodapé da página");
            EXPECT_EQ(p.count("Seção"), n == (c.antes > 0 ? 2 : 1) ? 1 : 0) << p.join(" | ").toStdString();
            if (n == 1 && c.antes > 0) {
                EXPECT_EQ(p.size(), 2) << "nothing of the section on the first page: " << p.join(" | ").toStdString();
                continue;
            }
            if (n == 2) {
                EXPECT_EQ(p.value(1), c.primeiraDaPagina2);
            }
            // the heads once, then the group of the first row below them, then that row
            EXPECT_EQ(p.count("Coluna A Coluna B"), 1) << p.join(" | ").toStdString();
            const qsizetype cabecas = p.indexOf("Coluna A Coluna B");
            const QRegularExpressionMatch linha = QRegularExpression("^linha (\\d+)$").match(p.value(cabecas + 2));
            ASSERT_TRUE(linha.hasMatch()) << p.join(" | ").toStdString();
            EXPECT_EQ(p.value(cabecas + 1), QString("G%1").arg(linha.captured(1).toInt() / 60));
            for (const QString& l : p) linhasLidas += l.startsWith("linha ") ? 1 : 0;
        }
        EXPECT_EQ(linhasLidas, 150) << "every row printed once";
    }
}
