// The preview shows every text of a page in the colour it was laid out in,
// whatever the preview window's own colours are.
#include "PreviewImage.h"

#include "report/Report.h"

#include <QApplication>
#include <gtest/gtest.h>

using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;

TEST(ReportPreview, EveryTextShowsInItsOwnColourFromTheTopOfThePage)
{
    const struct {
        const char* texto;
        BandKind banda;
        double top;
        QColor cor;
        bool negrito;
    } casos[] = {
        // the page's first texts, before any other colour was drawn
        {"Empresa:", BandKind::PageHeader, 2, Qt::black, true},
        {"Matriz Teste", BandKind::PageHeader, 8, Qt::black, false},
        {"Não Processado", BandKind::PageHeader, 14, Qt::red, false},
        // after another colour
        {"Fechamento:", BandKind::PageHeader, 20, Qt::black, true},
        {"CÁLCULO", BandKind::Detail, 2, Qt::black, true},
        {"Azul", BandKind::Detail, 8, Qt::blue, false},
    };
    report::Report r;
    Band& cabecalho = r.AddBand(BandKind::PageHeader, 26);
    Band& detalhe = r.AddBand(BandKind::Detail, 14);
    for (const auto& c : casos) {
        Element e;
        e.text = QString::fromUtf8(c.texto);
        e.left = 5;
        e.top = c.top;
        e.width = 80;
        e.height = 5;
        e.fontSize = 12;
        e.bold = c.negrito;
        e.color = c.cor;
        (c.banda == BandKind::PageHeader ? cabecalho : detalhe).Add(e);
    }
    TF_Preview p;
    p.Prepare(report::Paginate(r));
    p.show();
    QApplication::processEvents();
    ChooseZoom(p, "150%");
    const PaginaNaTela pagina = PaginaMostrada(p);
    ASSERT_FALSE(pagina.papel.isNull()) << "no paper in the preview";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const double y = r.page.margemSuperior + (c.banda == BandKind::PageHeader ? 0 : cabecalho.height) + c.top;
        const QRectF caixa(r.page.margemEsquerda + 5, y, 80, 5);
        EXPECT_GE(pagina.PixelsDaCor(caixa, c.cor), 10) << "the text does not show in its colour";
    }
    p.close();
}
