#include "ParametroLivrosAbaApuracao.h"

#include "C_PesquisaGlobal5.h"
#include "ParametroLivrosAbaDIEF.h"
#include "ParametroLivrosEstornos.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kOperadorContendo = 3;

QToolButton* BotaoPesquisa(QWidget* parent, const char* nome)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    return b;
}

TDBText* Descricao(QWidget* parent, const char* nome, Query* q, const char* coluna)
{
    auto* t = new TDBText(parent, QString::fromLatin1(nome));
    t->SetDataSource(q, QString::fromLatin1(coluna));
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->setStyleSheet(QStringLiteral("color: navy"));
    return t;
}

// The editor beside its search button and description.
QWidget* Linha(QWidget* parent, QWidget* edit, QWidget* botao, QWidget* descricao)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit);
    l->addWidget(botao);
    l->addWidget(descricao, 1);
    return w;
}
}  // namespace

TAbaApuracaoICMS::TAbaApuracaoICMS(TF_ParametroLivrosDetalhe* editor)
    : QWidget(editor->PageControl1), editor_(editor), parametro_(editor->Parametro())
{
    setObjectName(QStringLiteral("tbsApuracaoICMSIPI"));
    auto* layout = new QVBoxLayout(this);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(PageControl2);
    PageControl2->addTab(CriaGeral(), QString());
    TbS_DIEF = new TAbaDIEF(editor, PageControl2);
    PageControl2->addTab(TbS_DIEF, QString());
    TbS_Estornos = new QWidget(PageControl2);
    TbS_Estornos->setObjectName(QStringLiteral("TbS_Estornos"));
    auto* estornos = new QVBoxLayout(TbS_Estornos);
    PgC_Estorno = new QTabWidget(TbS_Estornos);
    PgC_Estorno->setObjectName(QStringLiteral("PgC_Estorno"));
    estornos->addWidget(PgC_Estorno);
    TbS_EstornoConsumoProprio = new QWidget(PgC_Estorno);
    TbS_EstornoConsumoProprio->setObjectName(QStringLiteral("TbS_EstornoConsumoProprio"));
    CriaEstorno(TbS_EstornoConsumoProprio, CkB_GeraEstornoConsumoProprio, "CkB_GeraEstornoConsumoProprio",
                "GERA_ESTORNO_CONSUMO_PROPRIO", Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO, "Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO",
                "CODIGO_AJUSTE_CONSUMO_PROPRIO", Edt_ID_HISTORICO_CONSUMO_PROPRIO, "Edt_ID_HISTORICO_CONSUMO_PROPRIO",
                "ID_HISTORICO_CONSUMO_PROPRIO", B_Historico, "B_Historico", HISTORICO_ICMS, "HISTORICO_ICMS");
    PgC_Estorno->addTab(TbS_EstornoConsumoProprio, QString());
    TbS_EstornoCredito = new QWidget(PgC_Estorno);
    TbS_EstornoCredito->setObjectName(QStringLiteral("TbS_EstornoCredito"));
    CriaEstorno(TbS_EstornoCredito, CkB_GeraEstSaidasBeneficiadas, "CkB_GeraEstSaidasBeneficiadas",
                "GERA_EST_SAIDAS_BENEFICIADAS", Edt_COD_AJUSTE_SAIDAS_BENEFICIADAS, "Edt_COD_AJUSTE_SAIDAS_BENEFICIADAS",
                "COD_AJUSTE_SAIDAS_BENEFICIADAS", Edt_ID_HIST_SAIDAS_BENEFICIADAS, "Edt_ID_HIST_SAIDAS_BENEFICIADAS",
                "ID_HIST_SAIDAS_BENEFICIADAS", SpB_HistoricoSaidasBeneficiadas, "SpB_HistoricoSaidasBeneficiadas",
                HISTORICO_ICMS_SAIDAS, "HISTORICO_ICMS_SAIDAS");
    PgC_Estorno->addTab(TbS_EstornoCredito, QString());
    PageControl2->addTab(TbS_Estornos, QString());
    Estornos = new TEstornos(editor, TbS_EstornoConsumoProprio, TbS_EstornoCredito);

    ConnectGuarded(ckbCalculaFEEF, &QCheckBox::toggled, this, [this] { ckbCalculaFEEFClick(); });
    ConnectGuarded(CkB_GeraEstornoConsumoProprio, &QCheckBox::toggled, this, [this] { CkB_GeraEstornoConsumoProprioClick(); });
    ConnectGuarded(CkB_GeraEstSaidasBeneficiadas, &QCheckBox::toggled, this, [this] { CkB_GeraEstSaidasBeneficiadasClick(); });
    // the rules also follow every change of the shown value (another row, a value set by code)
    for (auto signal : {&Query::recordChanged, &Query::dataSetChanged})
        ConnectGuarded(parametro_, signal, this, [this] {
            if (!parametro_->Active()) return;
            ckbCalculaFEEFClick();
            CkB_GeraEstornoConsumoProprioClick();
            CkB_GeraEstSaidasBeneficiadasClick();
        });
    ConnectGuarded(b_HistoricoICMS, &QAbstractButton::clicked, this, [this] { b_HistoricoICMSClick(); });
    ConnectGuarded(B_Historico, &QAbstractButton::clicked, this, [this] { B_HistoricoClick(); });
    ConnectGuarded(SpB_HistoricoSaidasBeneficiadas, &QAbstractButton::clicked, this, [this] { SpB_HistoricoSaidasBeneficiadasClick(); });
    edtHistoricoICMS->Handlers.OnExit = [this](QWidget*) { edtHistoricoICMSExit(); };
    Edt_ID_HISTORICO_CONSUMO_PROPRIO->Handlers.OnExit = [this](QWidget*) { Edt_ID_HISTORICO_CONSUMO_PROPRIOExit(); };
    Edt_ID_HIST_SAIDAS_BENEFICIADAS->Handlers.OnExit = [this](QWidget*) { Edt_ID_HIST_SAIDAS_BENEFICIADASExit(); };
    // a history key that is not a number is refused with a clear message, not a conversion error
    for (TDBEdit* e : {edtHistoricoICMS, Edt_ID_HISTORICO_CONSUMO_PROPRIO, Edt_ID_HIST_SAIDAS_BENEFICIADAS})
        e->LeTexto = [](const QString& texto) {
            const auto id = RegrasParametroLivros::LeHistorico(texto);
            return id ? QVariant(*id) : QVariant();
        };
    // F3 opens the lookup of each history box, the FEEF one too: a key that
    // opens a search in two boxes and does nothing in the third reads as broken
    edtHistoricoICMS->SearchButton = b_HistoricoICMS;
    Edt_ID_HISTORICO_CONSUMO_PROPRIO->SearchButton = B_Historico;  // F3
    Edt_ID_HIST_SAIDAS_BENEFICIADAS->SearchButton = SpB_HistoricoSaidasBeneficiadas;
    RetranslateUi();
}

QWidget* TAbaApuracaoICMS::CriaGeral()
{
    TbS_Geral = new QWidget(PageControl2);
    TbS_Geral->setObjectName(QStringLiteral("TbS_Geral"));
    auto* layout = new QVBoxLayout(TbS_Geral);
    Query* obrigacoes = editor_->Q_tabela_obrigacao_icms;
    auto obrigacao = [&](QWidget* parent, const char* nome, const char* coluna) {
        auto* cb = new TDBLookupComboBox(parent, QString::fromLatin1(nome));
        cb->SetDataSource(parametro_, QString::fromLatin1(coluna));
        cb->SetListSource(obrigacoes, QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"), QStringLiteral("Descrição"));
        return cb;
    };
    auto edit = [&](QWidget* parent, const char* nome, const char* coluna) {
        auto* e = new TDBEdit(parent, QString::fromLatin1(nome));
        e->SetDataSource(parametro_, QString::fromLatin1(coluna));
        return e;
    };
    auto rotulo = [&](QFormLayout* form, QWidget* campo) {
        auto* l = new QLabel(campo->parentWidget());
        rotulos_ << l;
        form->addRow(l, campo);
    };

    gpbCalculaFEEF = new QGroupBox(TbS_Geral);
    gpbCalculaFEEF->setObjectName(QStringLiteral("gpbCalculaFEEF"));
    auto* feef = new QFormLayout(gpbCalculaFEEF);
    ckbCalculaFEEF = new TDBCheckBox(QString(), gpbCalculaFEEF, QStringLiteral("ckbCalculaFEEF"));
    ckbCalculaFEEF->SetDataSource(parametro_, QStringLiteral("CALCULA_FEEF"));
    feef->addRow(ckbCalculaFEEF);
    dbeAliquotaFEEF = new TDBNumEdit(gpbCalculaFEEF, QStringLiteral("dbeAliquotaFEEF"), 2);
    dbeAliquotaFEEF->SetDataSource(parametro_, QStringLiteral("PERCENTUAL_FEEF"));
    auto* aliquota = new QWidget(gpbCalculaFEEF);
    auto* al = new QHBoxLayout(aliquota);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(dbeAliquotaFEEF);
    al->addWidget(new QLabel(QStringLiteral("%"), aliquota));
    al->addStretch();
    rotulo(feef, aliquota);
    dtpDataInicial = new TDBDateEdit(gpbCalculaFEEF, QStringLiteral("dtpDataInicial"));
    dtpDataInicial->SetDataSource(parametro_, QStringLiteral("COMPETENCIA_INICIO_FEEF"));
    rotulo(feef, dtpDataInicial);
    edtHistoricoICMS = edit(gpbCalculaFEEF, "edtHistoricoICMS", "ID_HISTORICO_ICMS");
    b_HistoricoICMS = BotaoPesquisa(gpbCalculaFEEF, "b_HistoricoICMS");
    DescricaoHistoricoICMS = Descricao(gpbCalculaFEEF, "DescricaoHistoricoICMS", parametro_, "DescricaoHistoricoICMS");
    rotulo(feef, Linha(gpbCalculaFEEF, edtHistoricoICMS, b_HistoricoICMS, DescricaoHistoricoICMS));
    cb_codigo_obrigacaoFEEF = obrigacao(gpbCalculaFEEF, "cb_codigo_obrigacaoFEEF", "ID_TABELA_OBRIGACAO_FEEF");
    rotulo(feef, cb_codigo_obrigacaoFEEF);
    dbeCodigoReceitaFEEF = edit(gpbCalculaFEEF, "dbeCodigoReceitaFEEF", "CODIGO_RECEITA_FEEF");
    rotulo(feef, dbeCodigoReceitaFEEF);
    layout->addWidget(gpbCalculaFEEF);

    gpbFundersul = new QGroupBox(TbS_Geral);
    gpbFundersul->setObjectName(QStringLiteral("gpbFundersul"));
    auto* fundersul = new QFormLayout(gpbFundersul);
    cb_codigo_obrigacaoFundersul = obrigacao(gpbFundersul, "cb_codigo_obrigacaoFundersul", "ID_TABELA_OBRIGACAO_FUNDERSUL");
    rotulo(fundersul, cb_codigo_obrigacaoFundersul);
    dbeCodigoReceitaFUNDERSUL = edit(gpbFundersul, "dbeCodigoReceitaFUNDERSUL", "CODIGO_RECEITA_FUNDERSUL");
    rotulo(fundersul, dbeCodigoReceitaFUNDERSUL);
    layout->addWidget(gpbFundersul);

    gpbDIFAL = new QGroupBox(TbS_Geral);
    gpbDIFAL->setObjectName(QStringLiteral("gpbDIFAL"));
    auto* difal = new QFormLayout(gpbDIFAL);
    cb_codigo_obrigacaoDIFAL = obrigacao(gpbDIFAL, "cb_codigo_obrigacaoDIFAL", "ID_TABELA_OBRIGACAO_DIFAL");
    rotulo(difal, cb_codigo_obrigacaoDIFAL);
    dbeCodigoReceitaDIFAL = edit(gpbDIFAL, "dbeCodigoReceitaDIFAL", "CODIGO_RECEITA_DIFAL");
    rotulo(difal, dbeCodigoReceitaDIFAL);
    layout->addWidget(gpbDIFAL);
    layout->addStretch();
    return TbS_Geral;
}

QWidget* TAbaApuracaoICMS::CriaEstorno(QWidget* aba, TDBCheckBox*& marca, const char* marcaNome, const char* flag,
                                       TDBEdit*& ajuste, const char* ajusteNome, const char* ajusteColuna,
                                       TDBEdit*& historico, const char* historicoNome, const char* historicoColuna,
                                       QToolButton*& botao, const char* botaoNome, TDBText*& descricao,
                                       const char* descricaoColuna)
{
    auto* layout = new QVBoxLayout(aba);
    auto* grupo = new QGroupBox(aba);
    auto* form = new QFormLayout(grupo);
    marca = new TDBCheckBox(QString(), grupo, QString::fromLatin1(marcaNome));
    marca->SetDataSource(parametro_, QString::fromLatin1(flag));
    form->addRow(marca);
    ajuste = new TDBEdit(grupo, QString::fromLatin1(ajusteNome));
    ajuste->SetDataSource(parametro_, QString::fromLatin1(ajusteColuna));
    auto* l1 = new QLabel(grupo);
    rotulos_ << l1;
    form->addRow(l1, ajuste);
    historico = new TDBEdit(grupo, QString::fromLatin1(historicoNome));
    historico->SetDataSource(parametro_, QString::fromLatin1(historicoColuna));
    botao = BotaoPesquisa(grupo, botaoNome);
    descricao = Descricao(grupo, descricaoColuna, parametro_, descricaoColuna);
    auto* l2 = new QLabel(grupo);
    rotulos_ << l2;
    form->addRow(l2, Linha(grupo, historico, botao, descricao));
    layout->addWidget(grupo);  // the reversal tables go below
    return aba;
}

void TAbaApuracaoICMS::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

void TAbaApuracaoICMS::RetranslateUi()
{
    PageControl2->setTabText(0, tr("Geral"));
    PageControl2->setTabText(1, tr("DIEF"));
    PageControl2->setTabText(2, tr("Estornos"));
    PgC_Estorno->setTabText(0, tr("Estorno Consumo Próprio"));
    PgC_Estorno->setTabText(1, tr("Estorno de Créditos Proporcional às Saídas Beneficiadas"));
    ckbCalculaFEEF->setText(tr("Calcula FEEF"));
    gpbFundersul->setTitle(tr("Fundersul "));
    gpbDIFAL->setTitle(tr("DIFAL "));
    CkB_GeraEstornoConsumoProprio->setText(tr("Gera Estorno Consumo Próprio"));
    CkB_GeraEstSaidasBeneficiadas->setText(tr("Gera Estorno de Créditos Proporcional às Saídas Beneficiadas"));
    const char* const textos[] = {QT_TR_NOOP("Alíquota"), QT_TR_NOOP("Competência Inicial"), QT_TR_NOOP("Histórico ICMS"),
                                  QT_TR_NOOP("Código Obrigação"), QT_TR_NOOP("Código Receita"), QT_TR_NOOP("Código Obrigação"),
                                  QT_TR_NOOP("Código Receita"), QT_TR_NOOP("Código Obrigação"), QT_TR_NOOP("Código Receita"),
                                  QT_TR_NOOP("Código Ajuste Apuração ICMS"), QT_TR_NOOP("Histórico"),
                                  QT_TR_NOOP("Código Ajuste Apuração ICMS"), QT_TR_NOOP("Histórico")};
    for (int i = 0; i < rotulos_.size() && i < int(std::size(textos)); ++i) rotulos_[i]->setText(tr(textos[i]));
}

// ---------------------------------------------------------------- check-box rules

void TAbaApuracaoICMS::ckbCalculaFEEFClick()
{
    const bool h = ckbCalculaFEEF->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(dbeAliquotaFEEF), static_cast<QWidget*>(dtpDataInicial),
                       static_cast<QWidget*>(edtHistoricoICMS), static_cast<QWidget*>(cb_codigo_obrigacaoFEEF),
                       static_cast<QWidget*>(dbeCodigoReceitaFEEF)})
        HabilitaEdicaoControle(w, h);
    b_HistoricoICMS->setEnabled(h);
}

void TAbaApuracaoICMS::RegraEstorno(TDBCheckBox* marca, TDBEdit* ajuste, TDBEdit* historico, QToolButton* botao)
{
    const bool h = marca->isChecked();
    for (TDBEdit* e : {ajuste, historico}) {
        e->setEnabled(h);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, h ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
        e->setPalette(p);
    }
    botao->setEnabled(h);
}

void TAbaApuracaoICMS::CkB_GeraEstornoConsumoProprioClick()
{
    RegraEstorno(CkB_GeraEstornoConsumoProprio, Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO, Edt_ID_HISTORICO_CONSUMO_PROPRIO, B_Historico);
    Estornos->RegraConsumoProprio(CkB_GeraEstornoConsumoProprio->isChecked());
}

void TAbaApuracaoICMS::CkB_GeraEstSaidasBeneficiadasClick()
{
    RegraEstorno(CkB_GeraEstSaidasBeneficiadas, Edt_COD_AJUSTE_SAIDAS_BENEFICIADAS, Edt_ID_HIST_SAIDAS_BENEFICIADAS,
                 SpB_HistoricoSaidasBeneficiadas);
    Estornos->RegraSaidasBeneficiadas(CkB_GeraEstSaidasBeneficiadas->isChecked());
}

// ---------------------------------------------------------------- histories

void TAbaApuracaoICMS::b_HistoricoICMSClick()
{
    if (!b_HistoricoICMS->isEnabled()) return;
    edtHistoricoICMS->setFocus(Qt::OtherFocusReason);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("select * from(SELECT /*PRG#2133*/ H.ID_HISTORICO_ICMS \"ID Histórico\", H.DESCRICAO \"Descrição Histórico\""
                       " FROM VORTA_FIS.HISTORICO_ICMS H WHERE H.TIPO = 'D') T"),
        1, 2, kOperadorContendo, pgWordSearch);
    if (!id.isValid()) return;
    if (parametro_->State() == DataSetState::Browse) parametro_->Edit();
    parametro_->FieldByName(QStringLiteral("ID_HISTORICO_ICMS")).SetValue(id);
    parametro_->FieldByName(QStringLiteral("DescricaoHistoricoICMS")).SetValue(RegrasParametroLivros::BuscaDescricaoHistorico(id.toInt()));
}

void TAbaApuracaoICMS::edtHistoricoICMSExit()
{
    const auto id = RegrasParametroLivros::LeHistorico(edtHistoricoICMS->text());
    if (!id) return;
    if (parametro_->State() == DataSetState::Browse) parametro_->Edit();
    parametro_->FieldByName(QStringLiteral("DescricaoHistoricoICMS")).SetValue(RegrasParametroLivros::BuscaDescricaoHistorico(*id));
}

void TAbaApuracaoICMS::PesquisaHistoricoEstorno(TDBEdit* edit, const char* coluna, const char* descricao)
{
    edit->setFocus(Qt::OtherFocusReason);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("select tmp.id_historico_icms \"Código Histórico\", tmp.descricao \"Descrição\","
                       " case tmp.tipo when 'E' then 'Dedução' when 'D' then 'Débito' else 'Crédito' end \"Tipo\","
                       " case when coalesce(tmp.estorno,0) = 1 then 'Sim' else 'Não' end \"Estorno\","
                       " tmp.codigo_subitem \"Código SubItem\", tmp.descricao_fundamentacao_legal \"Fundamentação Legal\""
                       " from (select * from vorta_fis.historico_icms order by descricao) tmp"),
        1, 2, kOperadorContendo, pgWordSearch);
    if (!id.isValid()) return;
    if (parametro_->State() == DataSetState::Browse) parametro_->Edit();
    parametro_->FieldByName(QString::fromLatin1(coluna)).SetValue(id);
    SaiHistoricoEstorno(edit, coluna, descricao);
}

void TAbaApuracaoICMS::B_HistoricoClick()
{
    PesquisaHistoricoEstorno(Edt_ID_HISTORICO_CONSUMO_PROPRIO, "ID_HISTORICO_CONSUMO_PROPRIO", "HISTORICO_ICMS");
}

void TAbaApuracaoICMS::SpB_HistoricoSaidasBeneficiadasClick()
{
    PesquisaHistoricoEstorno(Edt_ID_HIST_SAIDAS_BENEFICIADAS, "ID_HIST_SAIDAS_BENEFICIADAS", "HISTORICO_ICMS_SAIDAS");
}

void TAbaApuracaoICMS::SaiHistoricoEstorno(TDBEdit* edit, const char* coluna, const char* descricao)
{
    if (parametro_->State() != DataSetState::Edit && parametro_->State() != DataSetState::Insert) return;
    Field& chave = parametro_->FieldByName(QString::fromLatin1(coluna));
    Field& texto = parametro_->FieldByName(QString::fromLatin1(descricao));
    const auto id = RegrasParametroLivros::LeHistorico(chave.AsString());
    if (!id) {
        chave.Clear();
        texto.Clear();
        return;
    }
    if (RegrasParametroLivros::HistoricoExiste(*id)) {
        texto.SetValue(RegrasParametroLivros::BuscaDescricaoHistorico(*id));
        return;
    }
    MessageDlg(tr("Histórico não cadastrado."), TipoMensagem::Aviso, mbOK, editor_);
    texto.Clear();
    // the focus comes back once the leave has finished
    QTimer::singleShot(0, edit, [edit] {
        if (edit->isVisible() && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
    });
    Abort();
}

void TAbaApuracaoICMS::Edt_ID_HISTORICO_CONSUMO_PROPRIOExit()
{
    SaiHistoricoEstorno(Edt_ID_HISTORICO_CONSUMO_PROPRIO, "ID_HISTORICO_CONSUMO_PROPRIO", "HISTORICO_ICMS");
}

void TAbaApuracaoICMS::Edt_ID_HIST_SAIDAS_BENEFICIADASExit()
{
    SaiHistoricoEstorno(Edt_ID_HIST_SAIDAS_BENEFICIADAS, "ID_HIST_SAIDAS_BENEFICIADAS", "HISTORICO_ICMS_SAIDAS");
}

// ---------------------------------------------------------------- tabs

void TAbaApuracaoICMS::MostraGeral() { PageControl2->setCurrentWidget(TbS_Geral); }

void TAbaApuracaoICMS::MostraEstornoConsumoProprio() { PgC_Estorno->setCurrentWidget(TbS_EstornoConsumoProprio); }

void TAbaApuracaoICMS::MostraCampo(RegrasParametroLivros::CampoParametro campo)
{
    using C = RegrasParametroLivros::CampoParametro;
    PageControl2->setCurrentWidget(TbS_Estornos);
    const bool consumo = campo == C::AjusteConsumoProprio || campo == C::HistoricoConsumoProprio;
    PgC_Estorno->setCurrentWidget(consumo ? TbS_EstornoConsumoProprio : TbS_EstornoCredito);
    TDBEdit* edit = campo == C::AjusteConsumoProprio       ? Edt_CODIGO_AJUSTE_CONSUMO_PROPRIO
                    : campo == C::HistoricoConsumoProprio  ? Edt_ID_HISTORICO_CONSUMO_PROPRIO
                    : campo == C::AjusteSaidasBeneficiadas ? Edt_COD_AJUSTE_SAIDAS_BENEFICIADAS
                                                           : Edt_ID_HIST_SAIDAS_BENEFICIADAS;
    if (edit->isVisible() && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
}
