// The period detail form's printed assessment, its grid exports and the list
// of inconsistent documents.
#include "U_ApuracaoPISCOFINSDetalhe.h"

#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheFechamento.h"
#include "DetalheInconsistencias.h"
#include "DetalheNotas.h"
#include "RelatorioApuracao.h"
#include "U_Documentos_InconsistentesPISCOFINS.h"
#include "U_Preview.h"
#include "U_VORTA.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QFileInfo>
#include <QPushButton>
#include <QToolBar>

#include <memory>

namespace {
const char* const kParametrosResumo[] = {"DATA_INICIAL", "DATA_FINAL", "ID_APURACAO_PIS_COFINS", "CODIGO_EMPRESA"};

// The closing summary as it was before the print: open or closed, and for
// which period. The print reopens it for the printed period and gives it back
// this state afterwards.
class EstadoResumo {
public:
    explicit EstadoResumo(Query& q) : q_(q), ativo_(q.Active())
    {
        for (const char* nome : kParametrosResumo) valores_ << q.ParamByName(QLatin1String(nome)).Value();
    }
    ~EstadoResumo()
    {
        try {
            q_.Close();
            if (!ativo_) return;
            int i = 0;
            for (const char* nome : kParametrosResumo) q_.ParamByName(QLatin1String(nome)).SetValue(valores_[i++]);
            q_.Open();
        } catch (const std::exception&) {
            q_.Close();  // the page loads it again when shown
        }
    }
    EstadoResumo(const EstadoResumo&) = delete;
    EstadoResumo& operator=(const EstadoResumo&) = delete;

private:
    Query& q_;
    bool ativo_;
    QVariantList valores_;
};
}  // namespace

void TF_ApuracaoPISCOFINSDetalhe::LigaImpressao()
{
    Relatorio = std::make_unique<TRelatorioApuracao>(this);
    B_ImprimirApuracao = AddToolButton(ToolBar1, QStringLiteral("B_ImprimirApuracao"), true, 110);
    ConnectGuarded(B_ImprimirApuracao, &QAbstractButton::clicked, this, [this] { B_ImprimirApuracaoClick(); });
    ConnectGuarded(TabSheet2->b_ExportarSaida, &QAbstractButton::clicked, this, [this] { btnExportaExcelClick(); });
    ConnectGuarded(TabSheet3->b_ExportarEntrada, &QAbstractButton::clicked, this, [this] { B_ExportaNotaEntradaClick(); });
    ConnectGuarded(TabSheet5->btnExportarExcel, &QAbstractButton::clicked, this, [this] { btnExportarExcelClick(); });
    ConnectGuarded(TabSheet4->btnVisualizarDocInconsistencias, &QAbstractButton::clicked, this,
                   [this] { btnVisualizarDocInconsistenciasClick(); });
}

void TF_ApuracaoPISCOFINSDetalhe::B_ImprimirApuracaoClick()
{
    Query& p = *periodo_;
    TabSheet2->carregarContribuicao();
    TabSheet3->carregarCreditos();
    // the credits as the period row stands now (its regime, run or not)
    TabSheet3->atualizarCreditosBaseCredito();
    Relatorio->AbreCabecalho(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    // the consolidation is always the printed period's own summary; a period
    // never run has none and prints zeros
    EstadoResumo estado(*TabSheet4->Q_Resumo);
    if (p.FieldByName(QStringLiteral("DATA_APURACAO")).IsNull()) TabSheet4->Q_Resumo->Close();
    else TabSheet4->AbreResumo();
    TRelatorioApuracao::Fontes fontes;
    fontes.contribuicao = TabSheet2->Q_ResumoApuracaoContribuicao;
    fontes.outrasReceitas = TabSheet2->Q_OutrasReceitasAuferidas;
    fontes.receitaBruta = TabSheet2->Q_ReceitaBruta;
    fontes.presumido = TabSheet3->qryCalculoPresumido;
    fontes.creditos = TabSheet3->Q_Creditos_base_credito;
    fontes.resumo = TabSheet4->Q_Resumo;
    fontes.naoCumulativo = p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger() != 2;
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    F_Preview = preview.get();
    struct Solta {
        TF_Preview*& global;
        ~Solta() { global = nullptr; }
    } solta{F_Preview};
    preview->Execute(Relatorio->Monta(fontes));
}

bool TF_ApuracaoPISCOFINSDetalhe::ExcedeLimiteXls(const QString& arquivo, long long linhas)
{
    return QFileInfo(arquivo).suffix().toUpper() != QLatin1String("XLSX") && linhas >= 65530;
}

void TF_ApuracaoPISCOFINSDetalhe::btnExportaExcelClick()
{
    Query* notas = TabSheet2->Q_NotasSaida;
    if (!notas->Active() || notas->IsEmpty()) return;
    TDBGrid* grade = TabSheet2->tsNotasSaida->Grade();
    const QString arquivo = SelecionaArquivoExcel(this);
    if (arquivo.isEmpty()) return;
    if (ExcedeLimiteXls(arquivo, grade->DataSet()->RecordCount())) {  // every row, also those not read yet
        MessageDlg(tr("A planilha XLS tem limite de 65.530 linhas, então por favor utilize XLSX para gerar esse arquivo!"),
                   TipoMensagem::Aviso, mbOK, this);
        return;
    }
    ExportaGridExcelArquivo(grade, arquivo);
}

void TF_ApuracaoPISCOFINSDetalhe::B_ExportaNotaEntradaClick()
{
    Query* notas = TabSheet3->Q_NotasEntrada;
    if (notas->Active() && !notas->IsEmpty()) ExportaGridExcel(TabSheet3->tsNotasEntrada->Grade());
}

void TF_ApuracaoPISCOFINSDetalhe::btnExportarExcelClick()
{
    Query* inconsistencias = TabSheet5->qryInconsistencias;
    if (inconsistencias->Active() && !inconsistencias->IsEmpty()) ExportaGridExcel(TabSheet5->grdInconsistencias);
}

void TF_ApuracaoPISCOFINSDetalhe::btnVisualizarDocInconsistenciasClick()
{
    // one dialog per click, released also when an error ends it
    std::unique_ptr<TF_Documentos_InconsistentesPISCOFINS> dialogo(new TF_Documentos_InconsistentesPISCOFINS(this, periodo_));
    dialogo->exec();
}
