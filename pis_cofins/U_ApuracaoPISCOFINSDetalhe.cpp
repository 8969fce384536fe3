#include "U_ApuracaoPISCOFINSDetalhe.h"

#include "DetalheApoio.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheFechamento.h"
#include "DetalheInconsistencias.h"
#include "DetalheNotas.h"
#include "DetalheParametros.h"
#include "DialogosImobilizado.h"
#include "DialogosOperacoes.h"
#include "EdicaoDetalhe.h"
#include "C_PesquisaGlobal5.h"
#include "PeriodoApuracao.h"
#include "RelatorioApuracao.h"
#include "U_ApuracaoPisCofinsDialogos.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_ApuracaoPISCOFINSDetalhe* F_ApuracaoPISCOFINSDetalhe = nullptr;

using detalhe::Data;

TF_ApuracaoPISCOFINSDetalhe::TF_ApuracaoPISCOFINSDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ApuracaoPISCOFINSDetalhe"));
    resize(1100, 700);

    auto* l = new QVBoxLayout(ClientArea());
    auto* cabecalho = new QWidget(ClientArea());
    CriaCabecalho(cabecalho);
    l->addWidget(cabecalho);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(PageControl1, 1);
    TabSheet1 = new TPaginaParametros(*this);
    TabSheet2 = new TPaginaContribuicao(*this);
    TabSheet3 = new TPaginaCreditos(*this);
    TabSheet4 = new TPaginaFechamento(*this);
    TabSheet5 = new TPaginaInconsistencias(*this);
    const char* const nomes[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5"};
    QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5};
    for (int i = 0; i < 5; ++i) {
        pages[i]->setObjectName(QString::fromLatin1(nomes[i]));
        PageControl1->addTab(pages[i], QString());
    }
    ConnectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!mostrando_) PageControl1Change();
    });

    // FormCreate
    PageControl1->setTabVisible(4, false);
    F_ApuracaoPisCofinsDetalheContribuicao = new TF_ApuracaoPisCofinsDetalheContribuicao(this);
    F_ApuracaoPisCofinsDetalheCreditos = new TF_ApuracaoPisCofinsDetalheCreditos(this);
    F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes = new TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes(this);
    F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes = new TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes(this);
    F_ApuracaoPISCOFINSDetalheResultadoApuracao = new TF_ApuracaoPISCOFINSDetalheResultadoApuracao(this);
    F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao = new TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao(this);
    F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao = new TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao(this);
    // the base-of-calculation dialog is shared; it goes with the form that made
    // it, since the module's code must not outlive an unload inside a live widget
    if (!F_ApuracaoPisCofinsDetalheBC) {
        F_ApuracaoPisCofinsDetalheBC = new TF_ApuracaoPisCofinsDetalheBC(nullptr);
        dialogoBC_ = F_ApuracaoPisCofinsDetalheBC;
    }
    for (TDialogoDetalhe* d : std::initializer_list<TDialogoDetalhe*>{
             F_ApuracaoPisCofinsDetalheContribuicao, F_ApuracaoPisCofinsDetalheCreditos,
             F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes, F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes,
             F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao, F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao})
        d->Liga(*this);
    Edicao = new TEdicaoDetalhe(*this);
    Lbl_CNPJConsolidada->clear();
    Memo_CNPJConsolidada->clear();
    FirstTabField = DBEdit2;
    LigaImpressao();
    RetranslateUi();
}

TF_ApuracaoPISCOFINSDetalhe::~TF_ApuracaoPISCOFINSDetalhe()
{
    // FormDestroy: dialogs 1 to 7 go with this form (Qt parent); the queries
    // stop reading the list's row first
    for (Query* q : findChildren<Query*>()) q->Close();
    if (dialogoBC_) {
        if (F_ApuracaoPisCofinsDetalheBC == dialogoBC_) F_ApuracaoPisCofinsDetalheBC = nullptr;
        delete dialogoBC_;
    }
    if (F_ApuracaoPISCOFINSDetalhe == this) F_ApuracaoPISCOFINSDetalhe = nullptr;
}

void TF_ApuracaoPISCOFINSDetalhe::CriaCabecalho(QWidget* parent)
{
    auto* l = new QHBoxLayout(parent);
    auto* dados = new QFormLayout();
    DBEdit1 = new TDBEdit(parent, QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit2 = new TDBEdit(parent, QStringLiteral("DBEdit2"));
    cxDBDateEdit1 = new TDBDateEdit(parent, QStringLiteral("cxDBDateEdit1"));
    cxDBDateEdit1->Handlers.OnExit = [this](QWidget*) { cxDBDateEdit1Exit(); };
    cxDBDateEdit2 = new TDBDateEdit(parent, QStringLiteral("cxDBDateEdit2"));
    cxDBDateEdit2->setEnabled(false);
    dados->addRow(tr("Apuração"), DBEdit1);
    dados->addRow(tr("Descrição"), DBEdit2);
    auto* datas = new QHBoxLayout();
    datas->addWidget(cxDBDateEdit1);
    datas->addWidget(new QLabel(tr("Data Final"), parent));
    datas->addWidget(cxDBDateEdit2);
    dados->addRow(tr("Data Inicial"), datas);
    l->addLayout(dados, 1);
    GroupBox_CNPJConsolidada = new QGroupBox(tr("  Apuração Consolidada por CNPJ e Inscrição Estadual"), parent);
    GroupBox_CNPJConsolidada->setObjectName(QStringLiteral("GroupBox_CNPJConsolidada"));
    auto* g = new QFormLayout(GroupBox_CNPJConsolidada);
    Lbl_CNPJConsolidada = new QLabel(GroupBox_CNPJConsolidada);
    Lbl_CNPJConsolidada->setObjectName(QStringLiteral("Lbl_CNPJConsolidada"));
    Memo_CNPJConsolidada = new QPlainTextEdit(GroupBox_CNPJConsolidada);
    Memo_CNPJConsolidada->setObjectName(QStringLiteral("Memo_CNPJConsolidada"));
    Memo_CNPJConsolidada->setReadOnly(true);
    Memo_CNPJConsolidada->setMaximumHeight(60);
    // read only: Tab goes past it to the next field; a click still reaches it to scroll
    Memo_CNPJConsolidada->setFocusPolicy(Qt::ClickFocus);
    g->addRow(tr("CNPJ/I.E. Matriz"), Lbl_CNPJConsolidada);
    g->addRow(tr("Filiais:"), Memo_CNPJConsolidada);
    GroupBox_CNPJConsolidada->setVisible(false);
    l->addWidget(GroupBox_CNPJConsolidada, 1);
}

void TF_ApuracaoPISCOFINSDetalhe::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(tr("Apuração PIS/COFINS Detalhe"));
    const char* const abas[] = {QT_TR_NOOP("Parâmetros"), QT_TR_NOOP("Contribuição"), QT_TR_NOOP("Créditos"),
                                QT_TR_NOOP("Fechamento"), QT_TR_NOOP("Prováveis Inconsistências")};
    for (int i = 0; i < 5; ++i) PageControl1->setTabText(i, tr(abas[i]));
    B_ImprimirApuracao->setText(tr("&Imprimir Apuração"));
    B_ImprimirApuracao->setToolTip(tr("Imprime Apuração"));
    TabSheet2->RetranslateUi();
    TabSheet3->RetranslateUi();
    TabSheet4->RetranslateUi();
    TabSheet5->RetranslateUi();
    if (Edicao) Edicao->RetranslateUi();
}

void TF_ApuracaoPISCOFINSDetalhe::SalvaPeriodo()
{
    ExecutaOnExit();
    Grava();
    periodo_->Edit();
}

QVariant TF_ApuracaoPISCOFINSDetalhe::Pesquisa(const QString& sql, int resultado, int campo, int operador)
{
    if (PesquisaLookup) return PesquisaLookup(sql, resultado, campo, operador);
    return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch);
}

// ============================================================================ binding

void TF_ApuracaoPISCOFINSDetalhe::Liga(Query* periodo, Query* empresa)
{
    periodo_ = periodo;
    empresa_ = empresa;
    DBEdit1->SetDataSource(periodo, QStringLiteral("ID_APURACAO_PIS_COFINS"));
    DBEdit2->SetDataSource(periodo, QStringLiteral("DESCRICAO"));
    cxDBDateEdit1->SetDataSource(periodo, QStringLiteral("DATA_INICIAL"));
    cxDBDateEdit2->SetDataSource(periodo, QStringLiteral("DATA_FINAL"));
    TabSheet1->Liga(periodo);
    TabSheet4->Liga(periodo);
}

bool TF_ApuracaoPISCOFINSDetalhe::Editando() const
{
    return periodo_ && (periodo_->State() == DataSetState::Edit || periodo_->State() == DataSetState::Insert);
}

void TF_ApuracaoPISCOFINSDetalhe::FormShow()
{
    mostrando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{mostrando_};
    TF_DetailGrid5::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    Query& p = *periodo_;
    dataInicial = p.FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime();
    if (p.State() == DataSetState::Edit) {
        cxDBDateEdit1Exit();
    } else {
        TPaginaContribuicao& c = *TabSheet2;
        for (Query* q : {c.Q_NotasSaida, c.Q_ResumoApuracaoContribuicao, c.Q_OutrasReceitasAuferidas, c.Q_ReceitaBruta}) q->Close();
    }
    if (p.State() == DataSetState::Insert) {
        // a new period shows the office it took from the latest one by its name
        descricaoProposta_.clear();
        TabSheet1->MostraNomeEscritorio();
    }
    TabSheet4->radioTipoEscrituracaoClick();
    PageControl1->setCurrentWidget(TabSheet1);
    TabSheet2->PageControl2->setCurrentWidget(TabSheet2->tsNotasSaida);
    TabSheet3->PageControl3->setCurrentWidget(TabSheet3->tsNotasEntrada);
    habilitarEdicaoPeriodo();
    TabSheet1->grpComposicaoReceita->setEnabled(!PeriodoApuracao::Apurado(p));
    TabSheet4->MostraEstado();
    rdgIncidenciaTributariaClick();
    mostrarDadosCalcPresumido(TabSheet1->cbxUtilizarMetodos->isChecked());
    TabSheet1->AbreCodigosReceita();
    TabSheet2->pnlReceitaBruta->setVisible(RateioProporcional());
    Lbl_CNPJConsolidada->setText(empresa_->FieldByName(QStringLiteral("CGC")).AsString());
    carregarCnpjConsolidado();
}

void TF_ApuracaoPISCOFINSDetalhe::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    cxDBDateEdit1Exit();
}

void TF_ApuracaoPISCOFINSDetalhe::resizeEvent(QResizeEvent* event)
{
    TF_DetailGrid5::resizeEvent(event);
    TabSheet3->pnlAquisicao->setMinimumHeight(TabSheet3->tsImobilizado->height() / 2);
}

void TF_ApuracaoPISCOFINSDetalhe::cxDBDateEdit1Exit()
{
    Query& p = *periodo_;
    Field& inicio = p.FieldByName(QStringLiteral("DATA_INICIAL"));
    Field& fim = p.FieldByName(QStringLiteral("DATA_FINAL"));
    if (inicio.IsNull()) return;
    if (inicio.AsDateTime() != dataInicial && p.State() == DataSetState::Edit && alteracaoDataBloqueada()) {
        const QDate antiga = p.FieldByName(QStringLiteral("DATA_INICIAL")).OldValue().toDateTime().date();
        inicio.SetValue(QDateTime(antiga, QTime(0, 0)));
        fim.SetValue(QDateTime(PeriodoApuracao::FimDoPeriodo(antiga), QTime(0, 0)));
        return;
    }
    if (Editando()) {
        const QDate primeiro = PeriodoApuracao::InicioDoMes(inicio.AsDateTime().date());
        inicio.SetValue(QDateTime(primeiro, QTime(0, 0)));
        fim.SetValue(QDateTime(PeriodoApuracao::FimDoPeriodo(primeiro), QTime(0, 0)));
        PreencheNovoPeriodo(primeiro);
    }
    TabSheet2->AbreReceitaBruta();
    AbreDetalhes();
    if (p.State() == DataSetState::Browse) p.Edit();
    if (inicio.AsDateTime() != dataInicial) {
        dataInicial = inicio.AsDateTime();
        QWidget* atual = PageControl1->currentWidget();
        if (atual == TabSheet3) TabSheet3->carregarCreditos();
        else if (atual == TabSheet2) TabSheet2->carregarContribuicao();
        else if (atual == TabSheet4) TabSheet4->carregarFechamento();
    }
    TabSheet5->buscaInconsistencias();
}

QString TF_ApuracaoPISCOFINSDetalhe::DescricaoDoPeriodo(const QDate& inicio)
{
    static const char* const meses[] = {QT_TR_NOOP("Janeiro"), QT_TR_NOOP("Fevereiro"), QT_TR_NOOP("Março"),
                                        QT_TR_NOOP("Abril"),   QT_TR_NOOP("Maio"),      QT_TR_NOOP("Junho"),
                                        QT_TR_NOOP("Julho"),   QT_TR_NOOP("Agosto"),    QT_TR_NOOP("Setembro"),
                                        QT_TR_NOOP("Outubro"), QT_TR_NOOP("Novembro"),  QT_TR_NOOP("Dezembro")};
    if (!inicio.isValid()) return {};
    return tr("Apuração %1/%2").arg(tr(meses[inicio.month() - 1])).arg(inicio.year());
}

void TF_ApuracaoPISCOFINSDetalhe::PreencheNovoPeriodo(const QDate& inicio)
{
    Query& p = *periodo_;
    // the layout follows the start, as the list and the save compute it
    if (Field* versao = p.FindField(QStringLiteral("VERSAO_EFD"))) versao->SetValue(PeriodoApuracao::VersaoEfd(inicio));
    if (p.State() != DataSetState::Insert) return;
    Field& descricao = p.FieldByName(QStringLiteral("DESCRICAO"));
    const QString atual = descricao.AsString().trimmed();
    if (!atual.isEmpty() && atual != descricaoProposta_) return;  // the user's own words stay
    descricaoProposta_ = DescricaoDoPeriodo(inicio);
    descricao.SetValue(descricaoProposta_);
}

bool TF_ApuracaoPISCOFINSDetalhe::alteracaoDataBloqueada()
{
    auto temLinhas = [](const Query* q) { return q->Active() && !q->IsEmpty(); };
    const QString motivo = PeriodoApuracao::MotivoDataBloqueada(
        *periodo_, periodo_->FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime().date(),
        temLinhas(TabSheet3->Q_PC_Ajuste_Creditos), temLinhas(TabSheet3->Q_OutrosCreditos),
        temLinhas(TabSheet2->Q_OutrasContribuicoes), temLinhas(TabSheet2->Q_PC_Ajuste_Contribuicao));
    if (motivo.isEmpty()) return false;
    MessageDlg(motivo, TipoMensagem::Informacao, mbOK, this);
    return true;
}

void TF_ApuracaoPISCOFINSDetalhe::AbreDetalhes()
{
    const int id = periodo_->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    TabSheet2->AbreDetalhes(id);
    TabSheet3->AbreDetalhes(id);
}

void TF_ApuracaoPISCOFINSDetalhe::PageControl1Change()
{
    QWidget* atual = PageControl1->currentWidget();
    if (atual == TabSheet4) {
        TabSheet4->carregarFechamento();
        TabSheet4->mostrarAvisoInconsistencias();
    } else if (atual == TabSheet2) {
        TabSheet2->carregarContribuicao();
        TabSheet2->TabSheet2Show();
    } else if (atual == TabSheet3) {
        TabSheet3->carregarCreditos();
    }
}

void TF_ApuracaoPISCOFINSDetalhe::rdgIncidenciaTributariaClick()
{
    const bool naoCumulativo =
        !(periodo_ && periodo_->Active() && periodo_->FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger() == 2);
    QGroupBox* composicao = TabSheet1->grpComposicaoReceita;
    composicao->setVisible(naoCumulativo);
    composicao->setEnabled(naoCumulativo && periodo_ && !PeriodoApuracao::Apurado(*periodo_));
    PageControl1->setTabVisible(2, naoCumulativo);
    TabSheet3->setEnabled(naoCumulativo);
    TabSheet4->habilitarLabelDetalhes(naoCumulativo);
    TabSheet2->pnlReceitaBruta->setVisible(naoCumulativo && RateioProporcional());
    TabSheet2->pnlReceitaBruta->setEnabled(naoCumulativo);
    if (!naoCumulativo && periodo_ && periodo_->Active()) {
        Field& deduzir = periodo_->FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS"));
        if (deduzir.AsInteger() != 0) {
            if (periodo_->State() == DataSetState::Browse) periodo_->Edit();
            deduzir.SetValue(0);
        }
    }
}

bool TF_ApuracaoPISCOFINSDetalhe::RateioProporcional() const
{
    return periodo_ && periodo_->Active() && periodo_->FieldByName(QStringLiteral("METODO_APROPRIACAO_CREDITOS")).AsInteger() == 2;
}

void TF_ApuracaoPISCOFINSDetalhe::cbxUtilizarMetodosClick()
{
    if (isVisible()) configurarMetodoCalcPresumido();
}

void TF_ApuracaoPISCOFINSDetalhe::configurarMetodoCalcPresumido()
{
    const bool usar = periodo_->FieldByName(QStringLiteral("UTILIZA_METODO_AJUS_PRESUMIDO")).AsInteger() == 1;
    if (periodo_->State() == DataSetState::Browse) periodo_->Edit();
    PeriodoApuracao::AplicaMetodosPresumido(*periodo_, usar);
    mostrarDadosCalcPresumido(usar);
}

void TF_ApuracaoPISCOFINSDetalhe::mostrarDadosCalcPresumido(bool mostrar)
{
    TabSheet2->tsNotasSaida->MostraMetodosPresumido(mostrar);
    TabSheet3->MostraMetodosPresumido(mostrar);
}

void TF_ApuracaoPISCOFINSDetalhe::habilitarEdicaoPeriodo()
{
    using PeriodoApuracao::PodeEscrever;
    // rights and lock together: a closed period stays read-only whatever the rights
    const bool aberto = PeriodoApuracao::Aberto(*periodo_);
    const bool altera = PodeEscrever(aberto, NO_Update);
    TabSheet2->HabilitaEdicao(aberto);
    TabSheet3->HabilitaEdicao(aberto);
    if (Edicao) Edicao->HabilitaBotoes();
    TabSheet1->HabilitaEdicao(altera, aberto);
    TabSheet4->b_Apurar->setEnabled(altera);
    TabSheet4->b_fechamento->setEnabled(!NO_Update);
    TabSheet4->AtualizaLabelDetalhes();
}

void TF_ApuracaoPISCOFINSDetalhe::carregarCnpjConsolidado()
{
    Memo_CNPJConsolidada->clear();
    GroupBox_CNPJConsolidada->setVisible(false);
    Query q;
    q.SQL = detalhe::Sql(QStringLiteral("qryCnpjConsolidado"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(periodo_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    q.Open();
    if (q.IsEmpty()) return;
    GroupBox_CNPJConsolidada->setVisible(q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 1);
    QStringList valores;
    for (; !q.Eof(); q.Next()) valores << q.FieldByName(QStringLiteral("CNPJ_IE")).AsString();
    Memo_CNPJConsolidada->setPlainText(valores.join(QStringLiteral(", ")));
}

void TF_ApuracaoPISCOFINSDetalhe::cxDBRadioGroup5Click() { TabSheet2->pnlReceitaBruta->setVisible(RateioProporcional()); }

void TF_ApuracaoPISCOFINSDetalhe::FechaPaginas()
{
    const TPaginaContribuicao& c = *TabSheet2;
    const TPaginaCreditos& r = *TabSheet3;
    for (Query* q : {c.Q_NotasSaida, c.Q_OutrasReceitasAuferidas, c.Q_ReceitaBruta, r.Q_NotasEntrada, r.Q_Creditos_base_credito,
                     TabSheet4->Q_Resumo, r.Q_OutrosCreditos, c.Q_OutrasContribuicoes, c.Q_PC_Ajuste_Contribuicao,
                     r.Q_PC_Ajuste_Creditos})
        q->Close();
}
