#include "U_Relatorio_Default5.h"

#include "U_VORTA.h"

using report::BandKind;
using report::Element;
using report::ElementKind;

namespace {
Element Texto(const char* name, const QString& text, double left, double top, double width, Qt::Alignment a = Qt::AlignLeft)
{
    Element e;
    e.name = QString::fromLatin1(name);
    e.text = text;
    e.left = left;
    e.top = top;
    e.width = width;
    e.alignment = a;
    return e;
}

Element Linha(const char* name, double top, double width)
{
    Element e;
    e.kind = ElementKind::Line;
    e.name = QString::fromLatin1(name);
    e.top = top;
    e.width = width;
    e.height = 0;
    return e;
}
}

TF_Relatorio_Default5::TF_Relatorio_Default5() : FonteLogotipo(ObtemLogotipoEmpresa)
{
    QuickRep.title = tr("Visualização");
    const double w = QuickRep.page.LarguraUtil();
    QRBand2 = &QuickRep.AddBand(BandKind::PageHeader, 20, QStringLiteral("QRBand2"));
    Element logo;
    logo.kind = ElementKind::Image;
    logo.name = QStringLiteral("QRImage1");
    logo.width = 40;
    logo.height = 15;
    logo.top = 1;
    QRBand2->Add(logo);
    Element& titulo = QRBand2->Add(Texto("QRLabel1", tr("Título do Relatório"), 45, 5, w - 45, Qt::AlignRight));
    titulo.fontSize = 14;
    titulo.height = 8;
    QRBand2->Add(Linha("QRShape2", 18, w));
    QRBand2->BeforePrint = [this](report::Band&) { CarregaLogotipo(); };

    QRBand4 = &QuickRep.AddBand(BandKind::PageFooter, 8, QStringLiteral("QRBand4"));
    QRBand4->Add(Linha("ShapeRodape", 0.5, w));
    QRBand4->Add(Texto("QRLabel4", tr(" VORTA - Sistemas Corporativos"), 0, 1.5, 70));
    QRBand4->Add(Texto("QRLabel5", tr("Emissão:"), 95, 1.5, 15));
    Element data = Texto("QRSysData1", QString(), 110, 1.5, 35);
    data.kind = ElementKind::SysDateTime;
    QRBand4->Add(data);
    QRBand4->Add(Texto("QRLabel6", tr("Página:"), w - 30, 1.5, 15, Qt::AlignRight));
    Element pagina = Texto("QRSysData2", QString(), w - 14, 1.5, 14, Qt::AlignRight);
    pagina.kind = ElementKind::PageNumber;
    QRBand4->Add(pagina);
    QuickRep.BeforePrint = [this](report::Report&) { CarregaLogotipo(); };
}

Element& TF_Relatorio_Default5::Elemento(const char* name) { return *QuickRep.FindElement(QString::fromLatin1(name)); }

void TF_Relatorio_Default5::SetTitulo(const QString& titulo) { Elemento("QRLabel1").text = titulo; }

void TF_Relatorio_Default5::CarregaLogotipo()
{
    Element& logo = Elemento("QRImage1");
    if (!logo.visible || LogotipoTag != 0) return;
    LogotipoTag = 1;
    try {
        logo.image = FonteLogotipo ? FonteLogotipo() : QImage();  // no logo: an empty picture
    } catch (const std::exception&) {
        logo.image = QImage();  // the logo never stops a report
    }
}

void TF_Relatorio_Default5::Paisagem()
{
    if (QuickRep.page.paisagem) return;
    QuickRep.page.paisagem = true;
    const double w = QuickRep.page.LarguraUtil();
    for (const char* n : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"}) Elemento(n).left += 328 * kMmPorUnidade;
    // the lines and the title stand aligned to the band's width
    for (report::Band* b : {QRBand2, QRBand4})
        for (Element& e : b->elements)
            if (e.kind == ElementKind::Line) e.width = w;
    Element& titulo = Elemento("QRLabel1");
    titulo.width = w - titulo.left;
}
