#include "U_Listagem5.h"

#include "db/Query.h"
#include "ui/DBGrid.h"

using report::BandKind;
using report::Element;
using report::ElementKind;

TF_Listagem5::TF_Listagem5()
{
    // a taller header with the title lower and a logo 61 units high; no header
    // line, and a line along the top of the footer instead of its own
    QRBand2->height = 22;
    Elemento("QRImage1").height = 61 * kMmPorUnidade;
    Elemento("QRLabel1").top = 10;
    Elemento("QRShape2").visible = false;
    Elemento("ShapeRodape").visible = false;
    Element topo;
    topo.kind = ElementKind::Line;
    topo.name = QStringLiteral("LinhaRodape");
    topo.width = QuickRep.page.LarguraUtil();
    topo.height = 0;
    QRBand4->Add(topo);
    ColumnHeaderBand1 = &QuickRep.AddBand(BandKind::ColumnHeader, 20 * kMmPorUnidade, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->color = QColor(0xC0, 0xC0, 0xC0);
    DetailBand1 = &QuickRep.AddBand(BandKind::Detail, 17 * kMmPorUnidade, QStringLiteral("DetailBand1"));
    DetailBand1->color = Qt::white;
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid, TipoGrade tipo)
{
    QuickRep.dataSet = Grid ? Grid->DataSet() : nullptr;
    if (!QuickRep.dataSet) return;
    if (!Grid->Columns().isEmpty()) {
        for (const TColumn& c : Grid->Columns())
            if (c.Visible || tipo != TipoGrade::BandasCx) AdicionaColuna(c, tipo);
        return;
    }
    // a grid without columns of its own shows every visible field
    for (int i = 0; i < QuickRep.dataSet->FieldCount(); ++i) {
        const Field& f = QuickRep.dataSet->Fields(i);
        if (!f.Visible) continue;
        TColumn c;
        c.FieldName = f.FieldName();
        c.Caption = f.DisplayLabel.isEmpty() ? f.FieldName() : f.DisplayLabel;
        c.Width = f.DisplayWidth > 0 ? f.DisplayWidth * 7 : 0;
        AdicionaColuna(c, tipo);
    }
}

void TF_Listagem5::AdicionaColuna(const TColumn& coluna, TipoGrade tipo)
{
    const Field* f = QuickRep.dataSet->FindField(coluna.FieldName);
    const FieldType t = f ? f->DataType() : FieldType::String;
    bool direita = t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float;
    if (tipo != TipoGrade::Grade) direita = direita || t == FieldType::String || t == FieldType::DateTime;
    const Qt::Alignment a = direita ? Qt::AlignRight : Qt::AlignLeft;
    const double largura = (coluna.Width > 0 ? coluna.Width : 64) * kMmPorUnidade;
    const double esquerda = ColumnHeaderBand1->elements.empty() ? 1 * kMmPorUnidade
                                                                : ColumnHeaderBand1->RightEdge() + 10 * kMmPorUnidade;
    Element titulo;
    titulo.name = QStringLiteral("Titulo_") + coluna.FieldName;
    titulo.text = coluna.Caption.isEmpty() ? coluna.FieldName : coluna.Caption;
    titulo.left = esquerda;
    titulo.width = largura;
    titulo.height = ColumnHeaderBand1->height;
    titulo.bold = true;
    titulo.alignment = a;
    Element dado;
    dado.kind = ElementKind::DataText;
    dado.name = QStringLiteral("Campo_") + coluna.FieldName;
    dado.field = coluna.FieldName;
    dado.format = !coluna.DisplayFormat.isEmpty() ? coluna.DisplayFormat : f ? f->FormatoExibicao() : QString();
    dado.left = esquerda;
    dado.width = largura;
    dado.height = DetailBand1->height;
    dado.alignment = a;
    const double direitaDado = esquerda + largura;
    if (direitaDado > QuickRep.page.LarguraUtil() && !QuickRep.page.paisagem) Paisagem();
    if (direitaDado > QuickRep.page.LarguraUtil()) return;  // left out of the listing
    ColumnHeaderBand1->Add(titulo);
    DetailBand1->Add(dado);
}
