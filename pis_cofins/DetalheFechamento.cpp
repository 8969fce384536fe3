// The "Fechamento" page of the period detail form: the assessment run, closing
// and reopening, and the EFD-Contribuições file. The checks and the server
// calls are FechamentoApuracao's; this page wires them to its controls.
#include "DetalheFechamento.h"

#include "DetalheApoio.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheInconsistencias.h"
#include "DetalheParametros.h"
#include "FechamentoApuracao.h"
#include "PeriodoApuracao.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "DialogoResultadoApuracao.h"
#include "db/Query.h"
#include "ui/DBRadioGroup.h"
#include "ui/DataControls.h"
#include "ui/DialogoArquivo.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace detalhe;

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
    {QT_TRANSLATE_NOOP("TPaginaFechamento", "    Total Contribuição Não-Cumulativa"), "VALOR_CONTRIBUICAO_PIS",
     "VALOR_CONTRIBUICAO_COFINS"},
    {QT_TRANSLATE_NOOP("TPaginaFechamento", "    Crédito Descontado (Apurado no Período)"), "CREDITO_ATUAL_PIS",
     "CREDITO_ATUAL_COFINS"},
    {QT_TRANSLATE_NOOP("TPaginaFechamento", "    Crédito Descontado (Período Anterior)"), "CREDITO_ANTERIOR_PIS",
     "CREDITO_ANTERIOR_COFINS"},
    {QT_TRANSLATE_NOOP("TPaginaFechamento", "    Total da Contribuição Devida"), "TOTAL_PIS_DEVIDO", "TOTAL_COFINS_DEVIDO"},
    {QT_TRANSLATE_NOOP("TPaginaFechamento", "    Total Contribuição Cumulativa"), "VALOR_CONT_PIS_CUMULATIVO",
     "VALOR_CONT_COFINS_CUMULATIVO"},
    {QT_TRANSLATE_NOOP("TPaginaFechamento", "    Crédito Descontado (PER/DECOMP) "), "CREDITO_GERAL_PIS_EXB",
     "CREDITO_GERAL_COFINS_EXB"},
};
}


TPaginaFechamento::TPaginaFechamento(TF_ApuracaoPISCOFINSDetalhe& form) : form_(form)
{
    Q_Resumo = NovaQuery(this, QStringLiteral("Q_Resumo"), QStringLiteral("Q_Resumo"));
    CriaControles();
    // the "Detalhes" labels: tax kind and period of the credits they detail
    const struct {
        QLabel* label;
        int imposto, tipoPeriodo;
    } detalhes[] = {{lblDetalhesCreditoAtualPis, 3, 1},
                    {lblDetalhesCreditoAnteriorPis, 3, 0},
                    {lblDetalhesCreditoAtualCofins, 4, 1},
                    {lblDetalhesCreditoAnteriorCofins, 4, 0}};
    for (const auto& d : detalhes)
        AoClicar(d.label, [this, imposto = d.imposto, tipo = d.tipoPeriodo] { lblDetalhesClick(imposto, tipo); });
    LigaAcoes();
}

void TPaginaFechamento::Liga(Query* periodo)
{
    radioTipoEscrituracao->SetDataSource(periodo, QStringLiteral("TIPO_ESCRITURACAO"));
    dbeNumeroRecibo->SetDataSource(periodo, QStringLiteral("NUMERO_RECIBO_ANTERIOR"));
    dbeUsuarioFechamento->SetDataSource(periodo, QStringLiteral("USUARIO_FECHAMENTO"));
    dbeDataFechamento->SetDataSource(periodo, QStringLiteral("DATA_FECHAMENTO"));
    dbeUsuarioGeracaoEfd->SetDataSource(periodo, QStringLiteral("USUARIO_GERACAO_EFD"));
    dbeDataGeracaoEfd->SetDataSource(periodo, QStringLiteral("DATA_GERACAO_EFD"));
}

void TPaginaFechamento::RetranslateUi()
{
    b_Apurar->setText(tr("&Apurar"));
    b_GerarArquivo->setText(tr("G&erar Arquivo"));
    for (QLabel* l : {lblDetalhesCreditoAtualPis, lblDetalhesCreditoAnteriorPis, lblDetalhesCreditoAtualCofins,
                      lblDetalhesCreditoAnteriorCofins})
        l->setText(tr("Detalhes"));
    for (qsizetype i = 0; i < titulosResultado_.size(); ++i) titulosResultado_[i]->setText(tr(kResultado[i].titulo));
}

void TPaginaFechamento::MostraEstado()
{
    const bool fechado = !form_.Periodo()->FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull();
    b_fechamento->setText(fechado ? tr("&Reabrir") : tr("&Fechar"));
    edtCaminhoEFD->clear();
    pnlPeriodoInconsistencia->setVisible(false);
    btnVisualizarDocInconsistencias->setVisible(false);
}

void TPaginaFechamento::CriaControles()
{
    auto* l = new QVBoxLayout(this);
    auto* arquivo = new QGroupBox(tr("Gerar Arquivo EFD"), this);
    auto* a = new QGridLayout(arquivo);
    edtCaminhoEFD = new QLineEdit(arquivo);
    edtCaminhoEFD->setObjectName(QStringLiteral("edtCaminhoEFD"));
    SpeedButton2 = Botao(QStringLiteral("SpeedButton2"), QString(), arquivo);
    SpeedButton2->setText(QStringLiteral("..."));
    b_GerarArquivo = Botao(QStringLiteral("b_GerarArquivo"), tr("Gera Arquivo EFD"), arquivo);
    a->addWidget(new QLabel(tr("Salvar em"), arquivo), 0, 0);
    a->addWidget(edtCaminhoEFD, 0, 1);
    a->addWidget(SpeedButton2, 0, 2);
    a->addWidget(b_GerarArquivo, 0, 3);
    radioTipoEscrituracao = new TDBRadioGroup(tr("Tipo Escrituração"), arquivo, QStringLiteral("radioTipoEscrituracao"), 2);
    radioTipoEscrituracao->AddItem(tr("Original"), 0);
    radioTipoEscrituracao->AddItem(tr("Retificadora"), 1);
    radioTipoEscrituracao->OnClick = [this] { radioTipoEscrituracaoClick(); };
    a->addWidget(radioTipoEscrituracao, 1, 0, 1, 2);
    lblNumeroRecibo = new QLabel(tr("Número Recibo"), arquivo);
    lblNumeroRecibo->setObjectName(QStringLiteral("lblNumeroRecibo"));
    dbeNumeroRecibo = new TDBEdit(arquivo, QStringLiteral("dbeNumeroRecibo"));
    a->addWidget(lblNumeroRecibo, 2, 0);
    a->addWidget(dbeNumeroRecibo, 2, 1);
    dbeUsuarioGeracaoEfd = new TDBEdit(arquivo, QStringLiteral("dbeUsuarioGeracaoEfd"));
    dbeDataGeracaoEfd = new TDBEdit(arquivo, QStringLiteral("dbeDataGeracaoEfd"));
    auto* geracao = new QHBoxLayout();
    geracao->addWidget(dbeUsuarioGeracaoEfd);
    geracao->addWidget(dbeDataGeracaoEfd);
    a->addWidget(new QLabel(tr("Última geração do EFD"), arquivo), 3, 0);
    a->addLayout(geracao, 3, 1);
    l->addWidget(arquivo);

    auto* fechamento = new QGroupBox(tr("Fechamento"), this);
    auto* f = new QHBoxLayout(fechamento);
    b_Apurar = Botao(QStringLiteral("b_Apurar"), tr("Processa Apuração"), fechamento);
    b_fechamento = Botao(QStringLiteral("b_fechamento"), tr("Realiza Fechamento"), fechamento);
    dbeUsuarioFechamento = new TDBEdit(fechamento, QStringLiteral("dbeUsuarioFechamento"));
    dbeDataFechamento = new TDBEdit(fechamento, QStringLiteral("dbeDataFechamento"));
    f->addWidget(new QLabel(tr("Usuário"), fechamento));
    f->addWidget(dbeUsuarioFechamento);
    f->addWidget(new QLabel(tr("Data"), fechamento));
    f->addWidget(dbeDataFechamento);
    f->addWidget(b_Apurar);
    f->addWidget(b_fechamento);
    f->addStretch();
    l->addWidget(fechamento);

    grpResultado = new QGroupBox(tr("Resultado da Apuração"), this);
    CriaResultado(grpResultado);
    l->addWidget(grpResultado);

    pnlPeriodoInconsistencia = new QWidget(this);
    pnlPeriodoInconsistencia->setObjectName(QStringLiteral("pnlPeriodoInconsistencia"));
    auto* pi = new QHBoxLayout(pnlPeriodoInconsistencia);
    auto* aviso = new QLabel(tr("Período com Inconsistências"), pnlPeriodoInconsistencia);
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    pi->addWidget(aviso);
    btnVisualizarDocInconsistencias =
        Botao(QStringLiteral("btnVisualizarDocInconsistencias"), tr("Clique para Visualizar os Documentos Inconsistentes"),
              pnlPeriodoInconsistencia);
    pi->addWidget(btnVisualizarDocInconsistencias);
    pnlPeriodoInconsistencia->setVisible(false);
    l->addWidget(pnlPeriodoInconsistencia);
    l->addStretch();
}

void TPaginaFechamento::CriaResultado(QGroupBox* grupo)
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
        titulosResultado_ << new QLabel(grupo);
        g->addWidget(titulosResultado_.back(), linha, 0);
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

void TPaginaFechamento::LigaAcoes()
{
    // Q_ResumoBeforeOpen: the period's regime
    Q_Resumo->BeforeOpen = [this](Query& q) {
        q.ParamByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"))
            .SetValue(form_.Periodo()->FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).Value());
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
    ConnectGuarded(f3, &QShortcut::activated, SpeedButton2, [this] { SpeedButton2->click(); });
}

void TPaginaFechamento::AbreResumo()
{
    Query& p = *form_.Periodo();
    Q_Resumo->Close();
    Q_Resumo->ParamByName(QStringLiteral("DATA_INICIAL")).SetValue(p.FieldByName(QStringLiteral("DATA_INICIAL")).Value());
    Q_Resumo->ParamByName(QStringLiteral("DATA_FINAL")).SetValue(p.FieldByName(QStringLiteral("DATA_FINAL")).Value());
    Q_Resumo->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS"))
        .SetAsInteger(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    Q_Resumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    Q_Resumo->Open();
}

void TPaginaFechamento::carregarFechamento()
{
    Query& p = *form_.Periodo();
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

bool TPaginaFechamento::possuiInconsistencias(const QString& filtro)
{
    return FechamentoApuracao::PossuiInconsistencias(*form_.Periodo(), filtro);
}

void TPaginaFechamento::mostrarAvisoInconsistencias()
{
    const bool possui = possuiInconsistencias(QStringLiteral("N"));
    pnlPeriodoInconsistencia->setVisible(possui);
    btnVisualizarDocInconsistencias->setVisible(possui);
}

void TPaginaFechamento::b_ApurarClick()
{
    Query& p = *form_.Periodo();
    FechamentoApuracao::ConfereApuracao(p);
    if (!possuiInconsistencias(QStringLiteral("N"))) {
        const QString pergunta = tr("Deseja Realmente Processar a Apuração de %1 a %2?")
                                     .arg(Texto(p.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime()),
                                          Texto(p.FieldByName(QStringLiteral("DATA_FINAL")).AsDateTime()));
        if (MessageDlg(pergunta, TipoMensagem::Confirmacao, mbYes | mbNo, &form_) != mrYes) return;
        Apura();
        mostrarAvisoInconsistencias();
        // said as the file's writing says it, once the period is free again
        MessageDlg(tr("Processamento Concluído!"), TipoMensagem::Informacao, mbOK, &form_);
        return;
    }
    mostrarAvisoInconsistencias();
}

void TPaginaFechamento::Apura()
{
    using namespace FechamentoApuracao;
    Query& p = *form_.Periodo();
    // held for the run alone, taken once the user has said yes: a question
    // left on the screen keeps no other user of the period waiting
    TravaPeriodo trava(p);
    if (form_.Editando()) form_.Grava();
    // the split is read again right before the run, so a changed
    // "Deduzir Devolução Vendas" never runs with stale percentages
    form_.TabSheet2->AbreReceitaBruta();
    const QList<double> perc = form_.TabSheet2->Percentuais();  // MI, NT, EX, MI_CP, NT_CP, EX_CP
    Percentuais percentuais;
    percentuais.mi = perc[0];
    percentuais.nt = perc[1];
    percentuais.ex = perc[2];
    percentuais.mi_cp = perc[3];
    percentuais.nt_cp = perc[4];
    percentuais.ex_cp = perc[5];
    SaidasPresumido saidas;
    const Query& receita = *form_.TabSheet2->Q_ReceitaBruta;
    if (receita.Active() && !receita.IsEmpty()) {
        saidas.bruta = receita.FieldByName(QStringLiteral("PRESUMIDO_SAIDA_BRUTA")).AsDecimal();
        saidas.devolucao = receita.FieldByName(QStringLiteral("PRESUMIDO_SAIDA_DEVOLUCAO")).AsDecimal();
        saidas.liquida = receita.FieldByName(QStringLiteral("PRESUMIDO_SAIDA_LIQUITA")).AsDecimal();
    }
    ExecutaApuracao(p, saidas, percentuais);

    form_.TabSheet5->buscaInconsistencias();
    if (p.State() == DataSetState::Browse) p.Edit();
    AbreResumo();
    const int id = p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    form_.TabSheet3->AbreCalculoPresumido(id);
    form_.TabSheet3->RecarregaAposApuracao(id);
    form_.TabSheet1->grpComposicaoReceita->setEnabled(!PeriodoApuracao::Apurado(p));
    AtualizaLabelDetalhes();
}

void TPaginaFechamento::b_fechamentoClick()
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
    } religa{b_fechamento, !form_.NO_Update};
    Query& p = *form_.Periodo();
    TravaPeriodo trava(p);
    form_.cxDBDateEdit1Exit();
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
    if (fechar) GravaFechamento(p, *Q_Resumo, [this] { form_.Grava(); });
    else GravaReabertura(p, [this] { form_.Grava(); });
    b_fechamento->setText(fechar ? tr("&Reabrir") : tr("&Fechar"));
    if (p.State() == DataSetState::Browse) p.Edit();
    form_.habilitarEdicaoPeriodo();
    // the button stays off until the user has read what was done
    religa.antes = b_fechamento->isEnabled();
    b_fechamento->setEnabled(false);
    MessageDlg(fechar ? tr("Período fechado.") : tr("Período reaberto."), TipoMensagem::Informacao, mbOK, &form_);
}

void TPaginaFechamento::SpeedButton2Click()
{
    const QDate inicio = form_.cxDBDateEdit1->GetField() && !form_.cxDBDateEdit1->GetField()->IsNull()
                             ? form_.cxDBDateEdit1->GetField()->AsDateTime().date()
                             : QDate();
    const QString proposto = FechamentoApuracao::NomeArquivoProposto(inicio);
    QString caminho;
    if (form_.EscolheArquivoEFD) {
        caminho = form_.EscolheArquivoEFD(proposto);
    } else {
        caminho = TDialogoArquivo::ArquivoParaSalvar(&form_, tr("Salvar arquivo EFD"), QDir::home().filePath(proposto),
                                                     tr("Arquivo Texto (*.txt);;Todos (*.*)"));
        if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty()) caminho += QStringLiteral(".txt");
    }
    if (caminho.isEmpty()) return;
    if (QFileInfo::exists(caminho) &&
        MessageDlg(tr("Arquivo já existe. Deseja substituí-lo?"), TipoMensagem::Confirmacao, mbYes | mbNo, &form_) != mrYes)
        return;
    edtCaminhoEFD->setText(caminho);
}

void TPaginaFechamento::b_GerarArquivoClick()
{
    using namespace FechamentoApuracao;
    Query& p = *form_.Periodo();
    TravaPeriodo trava(p);
    const QString caminho = edtCaminhoEFD->text().trimmed();
    if (!ConfereGeracaoArquivo(p, caminho)) return;
    // the hand-over reads the summary as the database has it now
    AbreResumo();
    form_.TabSheet2->Q_NotasSaida->Close();
    form_.TabSheet3->Q_NotasEntrada->Close();
    GeraArquivo(&form_, p, *Q_Resumo, caminho, [this] { form_.Grava(); });
}

bool TPaginaFechamento::possuiNotasContingencia() { return FechamentoApuracao::PossuiNotasContingencia(*form_.Periodo()); }

void TPaginaFechamento::radioTipoEscrituracaoClick()
{
    const bool retificadora =
        form_.Periodo() && form_.Periodo()->Active() && form_.Periodo()->FieldByName(QStringLiteral("TIPO_ESCRITURACAO")).AsInteger() == 1;
    lblNumeroRecibo->setVisible(retificadora);
    dbeNumeroRecibo->setVisible(retificadora);
    if (!retificadora && form_.Periodo() && form_.Periodo()->Active()) {
        Field& recibo = form_.Periodo()->FieldByName(QStringLiteral("NUMERO_RECIBO_ANTERIOR"));
        if (!recibo.IsNull()) {
            if (form_.Periodo()->State() == DataSetState::Browse) form_.Periodo()->Edit();
            recibo.Clear();
        }
    }
}

void TPaginaFechamento::habilitarLabelDetalhes(bool habilita)
{
    naoCumulativo_ = habilita;
    AtualizaLabelDetalhes();
}

void TPaginaFechamento::AtualizaLabelDetalhes()
{
    // the credit use of a closed period is frozen and an unassessed one has
    // none yet: there the labels show greyed instead of ignoring the click
    const Query* p = form_.Periodo();
    const bool habilita = naoCumulativo_ && p && p->Active() && PeriodoApuracao::Aberto(*p) && PeriodoApuracao::Apurado(*p);
    for (QLabel* l : {lblDetalhesCreditoAtualPis, lblDetalhesCreditoAnteriorPis, lblDetalhesCreditoAtualCofins,
                      lblDetalhesCreditoAnteriorCofins}) {
        l->setEnabled(habilita);
        l->setStyleSheet(habilita ? QStringLiteral("color: blue; text-decoration: underline;") : QStringLiteral("color: grey;"));
    }
}

void TPaginaFechamento::lblDetalhesClick(int codigoTipoImposto, int tipoPeriodo)
{
    Query& p = *form_.Periodo();
    // a closed period's credit use is frozen; an unassessed one has none yet
    if (!p.FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull() || !PeriodoApuracao::Apurado(p)) return;
    // a new instance per click, owned by this form; the one before is not read again
    delete form_.F_ApuracaoPISCOFINSDetalheResultadoApuracao;
    form_.F_ApuracaoPISCOFINSDetalheResultadoApuracao = new TF_ApuracaoPISCOFINSDetalheResultadoApuracao(&form_);
    TF_ApuracaoPISCOFINSDetalheResultadoApuracao& dlg = *form_.F_ApuracaoPISCOFINSDetalheResultadoApuracao;
    if (Query* resultado = dlg.findChild<Query*>(QStringLiteral("Q_Resultado"))) {
        resultado->Close();
        resultado->ParamByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).SetAsInteger(codigoTipoImposto);
        resultado->ParamByName(QStringLiteral("TIPO_PERIODO")).SetAsInteger(tipoPeriodo);
        resultado->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_INICIAL"))));
        resultado->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_FINAL"))));
        resultado->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        resultado->Open();
    }
    dlg.exec();
    // the panel shows the credits used as the dialog left them (the closing
    // summary keeps the parameters its loader bound)
    if (Q_Resumo->Active()) {
        Q_Resumo->Close();
        Q_Resumo->Open();
    }
}
