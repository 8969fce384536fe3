#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "U_VORTA.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "report/ReportOutput.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QToolBar>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(760, 420);
    QAction* sair = ToolBar1->actions().value(0);
    ToolBar1->insertSeparator(sair);
    B_Imprime = new TSpeedButton(QStringLiteral("B_Imprime"), ToolBar1, 70);
    ToolBar1->insertWidget(sair, B_Imprime);
    ConnectGuarded(B_Imprime, &QAbstractButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SQL = QStringList{
        QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao"),
        QStringLiteral("  FROM vorta_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" ORDER BY i.data, i.especie")};
    cxGrid1 = new TDBGrid(ClientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->SetReadOnly(true);
    cxGrid1->SetDataSet(Q_Inconsistencia);
    TColumn& empresa = cxGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QString(), 70);
    empresa.Footer = TColumn::Rodape::Contagem;
    empresa.FooterFormat = QStringLiteral("Total:,0");
    cxGrid1->AddColumn(QStringLiteral("DATA"), QString(), 80);
    cxGrid1->AddColumn(QStringLiteral("CHAVE"), QString(), 80);
    cxGrid1->AddColumn(QStringLiteral("ESPECIE"), QString(), 70);
    cxGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QString(), 90);
    cxGrid1->AddColumn(QStringLiteral("DESCRICAO"), QString(), 360);
    cxGrid1->SetShowFooter(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);
    Q_Inconsistencia->Open();

    sEmpresaContabil = ObtemNomeEmpresa(ObtemEmpresaAtual().toDouble());
    const QString hoje = ObtemDataServidor().date().toString(Formats::ShortDateFormat);
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    CriaRelatorio();
    RetranslateUi();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() { report::Print(report::Paginate(Relatorio), this); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio.FindElement(QStringLiteral("pplbEmpresa"))->text = sEmpresaContabil;
    Relatorio.FindElement(QStringLiteral("pplbPeriodo"))->text = sPeriodoContabil;
}

namespace {
using report::Element;
using report::ElementKind;

Element Texto(const QString& name, const QString& text, double left, double top, double width,
              Qt::Alignment a = Qt::AlignLeft, ElementKind kind = ElementKind::Label)
{
    Element e;
    e.kind = kind;
    e.name = name;
    e.text = text;
    e.left = left;
    e.top = top;
    e.width = width;
    e.alignment = a;
    return e;
}

Element Linha(double top, double width)
{
    Element e;
    e.kind = ElementKind::Line;
    e.top = top;
    e.width = width;
    e.height = 0;
    return e;
}

// Columns of the list: field, left and width in millimetres, right-aligned.
struct ColunaRelatorio {
    const char* campo;
    double left, width;
    bool direita;
};
constexpr ColunaRelatorio kColunas[] = {{"CODIGO_EMPRESA", 0, 14, true}, {"DATA", 16, 18, false}, {"CHAVE", 36, 20, true},
                                        {"ESPECIE", 58, 14, false},      {"DOCUMENTO", 74, 22, false}, {"DESCRICAO_ERRO", 98, 92, false}};
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio()
{
    Relatorio.dataSet = Q_Inconsistencia;
    const double w = Relatorio.page.LarguraUtil();
    report::Band& cabecalho = Relatorio.AddBand(report::BandKind::PageHeader, 30, QStringLiteral("ppHeaderBand1"));
    Element& titulo = cabecalho.Add(Texto(QStringLiteral("ppTitulo"), QString(), 0, 0, w, Qt::AlignRight));
    titulo.fontSize = 14;
    titulo.bold = true;
    titulo.height = 8;
    cabecalho.Add(Texto(QStringLiteral("ppRotuloEmpresa"), QString(), 0, 10, 20)).bold = true;
    cabecalho.Add(Texto(QStringLiteral("pplbEmpresa"), QString(), 20, 10, 150));
    cabecalho.Add(Texto(QStringLiteral("ppRotuloPeriodo"), QString(), 0, 15, 20)).bold = true;
    cabecalho.Add(Texto(QStringLiteral("pplbPeriodo"), QString(), 20, 15, 150));
    cabecalho.Add(Linha(21, w));
    for (const ColunaRelatorio& c : kColunas) {
        Element& t = cabecalho.Add(Texto(QStringLiteral("ppTitulo_") + QLatin1String(c.campo), QString(), c.left, 22.5, c.width,
                                         c.direita ? Qt::AlignRight : Qt::AlignLeft));
        t.bold = true;
    }
    cabecalho.Add(Linha(28, w));
    report::Band& detalhe = Relatorio.AddBand(report::BandKind::Detail, 4.5, QStringLiteral("ppDetailBand1"));
    for (const ColunaRelatorio& c : kColunas) {
        const bool memo = QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO");
        Element e = Texto(QLatin1String(c.campo), QString(), c.left, 0, c.width, c.direita ? Qt::AlignRight : Qt::AlignLeft,
                          memo ? ElementKind::Memo : ElementKind::DataText);
        e.field = QLatin1String(c.campo);
        if (QLatin1String(c.campo) == QLatin1String("DATA")) e.format = Formats::ShortDateFormat.toString();
        detalhe.Add(e);
    }
    report::Band& rodape = Relatorio.AddBand(report::BandKind::PageFooter, 7, QStringLiteral("ppFooterBand1"));
    rodape.Add(Linha(0.5, w));
    rodape.Add(Texto(QStringLiteral("ppRodape"), QString(), 0, 1.5, 80));
    rodape.Add(Texto(QStringLiteral("ppRotuloEmissao"), QString(), 95, 1.5, 15));
    rodape.Add(Texto(QStringLiteral("ppEmissao"), QString(), 110, 1.5, 35, Qt::AlignLeft, ElementKind::SysDateTime));
    rodape.Add(Texto(QStringLiteral("ppRotuloPagina"), QString(), w - 28, 1.5, 14, Qt::AlignRight));
    rodape.Add(Texto(QStringLiteral("ppPagina"), QString(), w - 14, 1.5, 14, Qt::AlignRight, ElementKind::PageNumber));
    Relatorio.BeforePrint = [this](report::Report&) { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::RetranslateUi()
{
    TF_Single_Form5::RetranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    const char* titulos[] = {QT_TR_NOOP("Empresa"), QT_TR_NOOP("Data"), QT_TR_NOOP("Chave"),
                             QT_TR_NOOP("Espécie"), QT_TR_NOOP("Documento"), QT_TR_NOOP("Descrição")};
    for (int i = 0; i < 6 && i < cxGrid1->Columns().size(); ++i) cxGrid1->Columns()[i].Caption = tr(titulos[i]);
    cxGrid1->ColumnsChanged();
    for (int i = 0; i < 6; ++i)
        Relatorio.FindElement(QStringLiteral("ppTitulo_") + QLatin1String(kColunas[i].campo))->text = tr(titulos[i]);
    Relatorio.title = tr("Inconsistências Contábeis");
    Relatorio.FindElement(QStringLiteral("ppTitulo"))->text = tr("Relação Inconsistências Contabilização");
    Relatorio.FindElement(QStringLiteral("ppRotuloEmpresa"))->text = tr("Empresa:");
    Relatorio.FindElement(QStringLiteral("ppRotuloPeriodo"))->text = tr("Período:");
    Relatorio.FindElement(QStringLiteral("ppRodape"))->text = tr("Vorta - Sistemas Corporativos - RB");
    Relatorio.FindElement(QStringLiteral("ppRotuloEmissao"))->text = tr("Emissão:");
    Relatorio.FindElement(QStringLiteral("ppRotuloPagina"))->text = tr("Pag.:");
}
