// The closing page of the period detail form: the assessment run, closing and
// reopening, and the EFD-Contribuições file. The checks and the server calls
// are FechamentoApuracao's; this unit wires them to the page.
#include "U_ApuracaoPISCOFINSDetalhe.h"

#include "FechamentoApuracao.h"
#include "PeriodoApuracao.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {
QString Texto(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Rows of "Resultado da Apuração": caption, PIS column, COFINS column, and
// whether the row carries the "Detalhes" labels (credit rows).
struct LinhaResultado {
    const char* titulo;
    const char* pis;
    const char* cofins;
};
const LinhaResultado kResultado[] = {
    {QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalhe", "    Total Contribuição Não-Cumulativa"), "VALOR_CONTRIBUICAO_PIS",
     "VALOR_CONTRIBUICAO_COFINS"},
    {QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalhe", "    Crédito Descontado (Apurado no Período)"), "CREDITO_ATUAL_PIS",
     "CREDITO_ATUAL_COFINS"},
    {QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalhe", "    Crédito Descontado (Período Anterior)"), "CREDITO_ANTERIOR_PIS",
     "CREDITO_ANTERIOR_COFINS"},
    {QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalhe", "    Total da Contribuição Devida"), "TOTAL_PIS_DEVIDO", "TOTAL_COFINS_DEVIDO"},
    {QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalhe", "    Total Contribuição Cumulativa"), "VALOR_CONT_PIS_CUMULATIVO",
     "VALOR_CONT_COFINS_CUMULATIVO"},
    {QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalhe", "    Crédito Descontado (PER/DECOMP) "), "CREDITO_GERAL_PIS_EXB",
     "CREDITO_GERAL_COFINS_EXB"},
};
}

void TF_ApuracaoPISCOFINSDetalhe::CriaResultado(QGroupBox* grupo)
{
    auto* g = new QGridLayout(grupo);
    g->addWidget(new QLabel(tr("PIS/Pasep"), grupo), 0, 1);
    g->addWidget(new QLabel(tr("COFINS"), grupo), 0, 3);
    lblDetalhesCreditoAtualPis = new QLabel(grupo);
    lblDetalhesCreditoAnteriorPis = new QLabel(grupo);
    lblDetalhesCreditoAtualCofins = new QLabel(grupo);
    lblDetalhesCreditoAnteriorCofins = new QLabel(grupo);
    const struct {
        QLabel* label;
        const char* nome;
        int linha, coluna;
    } detalhes[] = {{lblDetalhesCreditoAtualPis, "lblDetalhesCreditoAtualPis", 2, 2},
                    {lblDetalhesCreditoAnteriorPis, "lblDetalhesCreditoAnteriorPis", 3, 2},
                    {lblDetalhesCreditoAtualCofins, "lblDetalhesCreditoAtualCofins", 2, 4},
                    {lblDetalhesCreditoAnteriorCofins, "lblDetalhesCreditoAnteriorCofins", 3, 4}};
    for (const auto& d : detalhes) {
        d.label->setObjectName(QString::fromLatin1(d.nome));
        g->addWidget(d.label, d.linha, d.coluna);
    }
    int linha = 1;
    for (const LinhaResultado& r : kResultado) {
        g->addWidget(new QLabel(tr(r.titulo), grupo), linha, 0);
        int coluna = 1;
        for (const char* campo : {r.pis, r.cofins}) {
            auto* valor = new TDBNumEdit(grupo, QStringLiteral("dbe") + QString::fromLatin1(campo), 2);
            valor->setReadOnly(true);
            valor->setFocusPolicy(Qt::NoFocus);
            valor->setAlignment(Qt::AlignRight);
            valor->SetDataSource(Q_Resumo, QString::fromLatin1(campo));
            g->addWidget(valor, linha, coluna);
            coluna += 2;
        }
        ++linha;
    }
    g->setColumnStretch(5, 1);
}

void TF_ApuracaoPISCOFINSDetalhe::LigaFechamento()
{
    QFile f(QStringLiteral(":/pis_cofins/sql/Q_Resumo.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Comando SQL Q_Resumo não encontrado."));
    Q_Resumo->SQL = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Q_ResumoBeforeOpen: the period's regime
    Q_Resumo->BeforeOpen = [this](Query& q) {
        q.ParamByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"))
            .SetValue(periodo_->FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).Value());
    };
    Q_Resumo->AfterOpen = [](Query& q) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            Field& f = q.Fields(i);
            if (!f.FieldName().contains(QStringLiteral("CUMULATIVO"), Qt::CaseInsensitive)) f.DisplayFormat = QStringLiteral("#,0.00");
        }
    };
    for (TDBEdit* e : {dbeUsuarioFechamento, dbeDataFechamento, dbeUsuarioGeracaoEfd, dbeDataGeracaoEfd}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    ConnectGuarded(b_Apurar, &QPushButton::clicked, this, [this] { b_ApurarClick(); });
    ConnectGuarded(b_fechamento, &QPushButton::clicked, this, [this] { b_fechamentoClick(); });
    ConnectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    ConnectGuarded(b_GerarArquivo, &QPushButton::clicked, this, [this] { b_GerarArquivoClick(); });
    // F3 in the path editor opens the save dialog
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edtCaminhoEFD, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, SpeedButton2, &QPushButton::click);
}

void TF_ApuracaoPISCOFINSDetalhe::AbreResumo()
{
    Query& p = *periodo_;
    Q_Resumo->Close();
    Q_Resumo->ParamByName(QStringLiteral("DATA_INICIAL")).SetValue(p.FieldByName(QStringLiteral("DATA_INICIAL")).Value());
    Q_Resumo->ParamByName(QStringLiteral("DATA_FINAL")).SetValue(p.FieldByName(QStringLiteral("DATA_FINAL")).Value());
    Q_Resumo->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS"))
        .SetAsInteger(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    Q_Resumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    Q_Resumo->Open();
}

void TF_ApuracaoPISCOFINSDetalhe::carregarFechamento()
{
    Query& p = *periodo_;
    // loaded already for this period (the id as well: another company's period
    // of the same month must not show this summary)
    if (Q_Resumo->Active() && Q_Resumo->State() == DataSetState::Browse &&
        Q_Resumo->ParamByName(QStringLiteral("DATA_INICIAL")).Value().toDateTime() ==
            p.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime() &&
        Q_Resumo->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).Value().toInt() ==
            p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger())
        return;
    if (p.FieldByName(QStringLiteral("DATA_APURACAO")).IsNull()) {
        Q_Resumo->Close();
        return;
    }
    AbreResumo();
}

bool TF_ApuracaoPISCOFINSDetalhe::possuiInconsistencias(const QString& filtro)
{
    return FechamentoApuracao::PossuiInconsistencias(*periodo_, filtro);
}

bool TF_ApuracaoPISCOFINSDetalhe::possuiNotasContingencia() { return FechamentoApuracao::PossuiNotasContingencia(*periodo_); }

void TF_ApuracaoPISCOFINSDetalhe::mostrarAvisoInconsistencias()
{
    const bool possui = possuiInconsistencias(QStringLiteral("N"));
    pnlPeriodoInconsistencia->setVisible(possui);
    btnVisualizarDocInconsistencias->setVisible(possui);
}

void TF_ApuracaoPISCOFINSDetalhe::b_ApurarClick()
{
    using namespace FechamentoApuracao;
    Query& p = *periodo_;
    TravaPeriodo trava(p);
    ConfereApuracao(p);
    if (!possuiInconsistencias(QStringLiteral("N"))) {
        const QString pergunta = tr("Deseja Realmente Processar a Apuração de %1 a %2?")
                                     .arg(Texto(p.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime()),
                                          Texto(p.FieldByName(QStringLiteral("DATA_FINAL")).AsDateTime()));
        if (MessageDlg(pergunta, TipoMensagem::Informacao, mbYes | mbNo, this) != mrYes) return;
        if (Editando()) Grava();
        // the split is read again right before the run, so a changed
        // "Deduzir Devolução Vendas" never runs with stale percentages
        AbreReceitaBruta();
        const QList<double> perc = Percentuais();  // MI, NT, EX, MI_CP, NT_CP, EX_CP
        FechamentoApuracao::Percentuais percentuais;
        percentuais.mi = perc[0];
        percentuais.nt = perc[1];
        percentuais.ex = perc[2];
        percentuais.mi_cp = perc[3];
        percentuais.nt_cp = perc[4];
        percentuais.ex_cp = perc[5];
        SaidasPresumido saidas;
        if (Q_ReceitaBruta->Active() && !Q_ReceitaBruta->IsEmpty()) {
            saidas.bruta = Q_ReceitaBruta->FieldByName(QStringLiteral("PRESUMIDO_SAIDA_BRUTA")).AsFloat();
            saidas.devolucao = Q_ReceitaBruta->FieldByName(QStringLiteral("PRESUMIDO_SAIDA_DEVOLUCAO")).AsFloat();
            saidas.liquida = Q_ReceitaBruta->FieldByName(QStringLiteral("PRESUMIDO_SAIDA_LIQUITA")).AsFloat();
        }
        ExecutaApuracao(p, saidas, percentuais);

        buscaInconsistencias();
        if (p.State() == DataSetState::Browse) p.Edit();
        AbreResumo();
        qryCalculoPresumido->Close();
        qryCalculoPresumido->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS"))
            .SetAsInteger(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
        qryCalculoPresumido->Open();
        if (Q_Creditos_base_credito->Active()) Q_Creditos_base_credito->Refresh();
        grpComposicaoReceita->setEnabled(!PeriodoApuracao::Apurado(p));
    }
    mostrarAvisoInconsistencias();
}

void TF_ApuracaoPISCOFINSDetalhe::b_fechamentoClick()
{
    using namespace FechamentoApuracao;
    // One operation per press: a second click while it runs (a double-click)
    // must not reopen what the first one closed.
    if (!b_fechamento->isEnabled()) return;
    b_fechamento->setEnabled(false);
    struct Religa {
        QPushButton* b;
        bool antes;
        ~Religa() { b->setEnabled(antes); }
    } religa{b_fechamento, !NO_Update};
    Query& p = *periodo_;
    TravaPeriodo trava(p);
    cxDBDateEdit1Exit();
    const bool fechar = p.FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull();
    if (fechar) {
        // the check reads the summary as the database has it now; a period
        // never run keeps an empty result panel
        AbreResumo();
        try {
            ConfereFechamento(p, *Q_Resumo);
        } catch (...) {
            if (!PeriodoApuracao::Apurado(p)) Q_Resumo->Close();
            throw;
        }
    } else {
        ConfereReabertura(p);
    }
    GravaFechamento(p, fechar, [this] { Grava(); });
    b_fechamento->setText(fechar ? tr("&Reabrir") : tr("&Fechar"));
    if (p.State() == DataSetState::Browse) p.Edit();
    habilitarEdicaoPeriodo();
    // the button stays off until the user has read what was done
    religa.antes = b_fechamento->isEnabled();
    b_fechamento->setEnabled(false);
    MessageDlg(fechar ? tr("Período fechado.") : tr("Período reaberto."), TipoMensagem::Informacao, mbOK, this);
}

void TF_ApuracaoPISCOFINSDetalhe::SpeedButton2Click()
{
    const QDate inicio = cxDBDateEdit1->GetField() && !cxDBDateEdit1->GetField()->IsNull()
                             ? cxDBDateEdit1->GetField()->AsDateTime().date()
                             : QDate();
    const QString proposto = FechamentoApuracao::NomeArquivoProposto(inicio);
    QString caminho;
    if (EscolheArquivoEFD) {
        caminho = EscolheArquivoEFD(proposto);
    } else {
        caminho = QFileDialog::getSaveFileName(this, tr("Salvar arquivo EFD"), QDir::home().filePath(proposto),
                                               tr("Arquivo Texto (*.txt);;Todos (*.*)"), nullptr,
                                               QFileDialog::DontConfirmOverwrite);
        if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".txt");
    }
    if (caminho.isEmpty()) return;
    if (QFileInfo::exists(caminho) &&
        MessageDlg(tr("Arquivo já existe. Deseja substituí-lo?"), TipoMensagem::Confirmacao, mbYes | mbNo, this) != mrYes)
        return;
    edtCaminhoEFD->setText(caminho);
}

void TF_ApuracaoPISCOFINSDetalhe::b_GerarArquivoClick()
{
    using namespace FechamentoApuracao;
    Query& p = *periodo_;
    TravaPeriodo trava(p);
    const QString caminho = edtCaminhoEFD->text().trimmed();
    if (!ConfereGeracaoArquivo(p, caminho)) return;
    // the hand-over reads the summary as the database has it now
    AbreResumo();
    Q_NotasSaida->Close();
    Q_NotasEntrada->Close();
    GeraArquivo(this, p, *Q_Resumo, caminho, [this] { Grava(); });
}
