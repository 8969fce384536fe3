#include "ExportaPlanilha.h"

#include "ArquivoDestino.h"
#include "Report.h"
#include "ReportOutput.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

QList<ColunaPlanilha> ColunasDaQuery(const Query& dados, int maximo)
{
    QList<ColunaPlanilha> colunas;
    for (int i = 0; i < dados.FieldCount() && (maximo <= 0 || colunas.size() < maximo); ++i) {
        const Field& f = dados.Fields(i);
        if (!f.Visible) continue;
        colunas.append({f.FieldName(), f.DisplayLabel.isEmpty() ? f.FieldName() : f.DisplayLabel, f.FormatoExibicao(), false, {}});
    }
    return colunas;
}

QList<ColunaPlanilha> ColunasDaGrade(TDBGrid& grade)
{
    if (!grade.DataSet()) return {};
    if (grade.Columns().isEmpty()) return ColunasDaQuery(*grade.DataSet());
    QList<ColunaPlanilha> colunas;
    for (const TColumn& c : grade.Columns()) {
        if (!c.Visible) continue;
        const Field* f = grade.DataSet()->FindField(c.FieldName);
        const QString titulo = !c.Caption.isEmpty() ? c.Caption : f && !f->DisplayLabel.isEmpty() ? f->DisplayLabel : c.FieldName;
        const QString formato = !c.DisplayFormat.isEmpty() ? c.DisplayFormat : f ? f->FormatoExibicao() : QString();
        colunas.append({c.FieldName, titulo, formato, c.CheckBox, c.ValueChecked});
    }
    return colunas;
}

QString MascaraPlanilha(const QString& formato)
{
    const Formats::MascaraNumerica m = Formats::LeMascaraNumerica(formato);
    if (m.inicio == m.fim || (m.decimais > 0 && m.decimaisFixos == 0) || (m.decimais == 0 && !m.agrupa)) return {};
    QString mascara = m.agrupa ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (m.decimais > 0)
        mascara += QLatin1Char('.') + QString(m.decimaisFixos, QLatin1Char('0')) + QString(m.decimais - m.decimaisFixos, QLatin1Char('#'));
    return mascara;
}

namespace {
// One cell of a row; returns the text the grid shows for it (the column's width).
QString GravaCelula(Planilha& p, int linha, int coluna, const ColunaPlanilha& c, const QString& mascara, const Field& f,
                    const QVariant& v)
{
    const bool nulo = !v.isValid() || v.isNull();
    if (c.caixa) {  // unchecked in the grid, null included
        p.Logico(linha, coluna, !nulo && Formats::VariantToStr(v) == Formats::VariantToStr(c.marcado));
        return {};
    }
    if (nulo) return {};
    switch (f.DataType()) {
    case FieldType::Integer: case FieldType::LargeInt: case FieldType::Float:
        p.Numero(linha, coluna, v.toDouble(), mascara);
        break;
    case FieldType::Boolean:
        p.Logico(linha, coluna, v.toBool());
        break;
    case FieldType::DateTime:
        p.Data(linha, coluna, v.toDateTime());
        break;
    default: {
        const QString texto = report::FormatValue(v, QString());
        if (!texto.isEmpty()) p.Texto(linha, coluna, texto);  // empty text is null to the suite
    }
    }
    return f.TextoExibido(v, c.formato);
}
}

void GravaPlanilha(const Query& dados, const QList<ColunaPlanilha>& colunas, const QString& destino,
                   Planilha::Formato formato, const QString& nomeFolha)
{
    const int linhas = dados.Active() ? dados.DisplayRowCount() : 0;
    const QString excesso = LimitePlanilhaExcedido(formato, linhas, static_cast<int>(colunas.size()));
    if (!excesso.isEmpty()) {
        MessageDlg(excesso, TipoMensagem::Aviso, mbOK);
        Abort();
    }
    std::vector<const Field*> campos;
    QStringList mascaras;
    for (const ColunaPlanilha& c : colunas) {
        campos.push_back(&dados.FieldByName(c.campo));
        mascaras << MascaraPlanilha(c.formato.isEmpty() ? campos.back()->FormatoExibicao() : c.formato);
    }

    ArquivoDestino arquivo(destino);
    std::unique_ptr<Planilha> p = Planilha::Cria(formato, arquivo.Temporario(), nomeFolha, destino);
    std::vector<double> larguras;
    for (int c = 0; c < colunas.size(); ++c) {
        p->Texto(0, c, colunas[c].titulo);
        larguras.push_back(std::max(8.43, colunas[c].titulo.size() + 3.0));
    }
    for (int r = 0; r < linhas; ++r) {
        for (int c = 0; c < static_cast<int>(campos.size()); ++c) {
            const QString texto = GravaCelula(*p, r + 1, c, colunas[c], mascaras[c], *campos[c], dados.DisplayValue(r, campos[c]->Index()));
            const double largura = texto.size();
            if (largura > larguras[c]) larguras[c] = std::min(255.0, largura + 5);
        }
    }
    for (int c = 0; c < static_cast<int>(larguras.size()); ++c) p->LarguraColuna(c, larguras[c]);
    p->Fecha();
    arquivo.Conclui();
}

// ------------------------------------------------------------ grid exports

namespace {
QString TrGrid(const char* text) { return QCoreApplication::translate("U_VORTA", text); }
}

QString SelecionaArquivoExcel(QWidget* parent)
{
    // the chosen type's extension goes on a name typed without one
    const QString arquivo = report::GetPlatform().ChooseSaveFile(
        parent, TrGrid("Exportar dados da grade"), TrGrid("Excel XLSX (*.xlsx);;Excel XLS (*.xls)"), QString());
    if (arquivo.isEmpty()) return {};
    if (QFileInfo::exists(arquivo) &&
        MessageDlg(TrGrid("Arquivo já existe. Deseja substituí-lo?"), TipoMensagem::Confirmacao, mbYes | mbNo, parent) != mrYes)
        return {};
    return arquivo;
}

void ExportaGridExcel(TDBGrid* Grid)
{
    const QString arquivo = SelecionaArquivoExcel(Grid);
    if (!arquivo.isEmpty()) ExportaGridExcelArquivo(Grid, arquivo);
}

void ExportaGridExcelArquivo(TDBGrid* Grid, const QString& Arquivo)
{
    if (Arquivo.isEmpty() || !Grid || !Grid->DataSet()) return;
    Planilha::Formato formato;
    if (!Planilha::FormatoDoCaminho(Arquivo, formato)) throw Exception(TrGrid("Extensão de arquivo não suportada!"));
    Grid->CommitEdit();
    // a grid that reads its rows as it scrolls exports every row, not those read so far
    if (Grid->DataSet()->Active()) Grid->DataSet()->FetchAll();
    GravaPlanilha(*Grid->DataSet(), ColunasDaGrade(*Grid), Arquivo, formato, QFileInfo(Arquivo).completeBaseName().left(31));
    MessageDlg(TrGrid("Exportação do grid concluída."), TipoMensagem::Informacao, mbOK, Grid);
}
