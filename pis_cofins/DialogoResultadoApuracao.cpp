#include "DialogoResultadoApuracao.h"

#include "DetalheApoio.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "UtilizacaoCredito.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr const char* kContexto = "TF_ApuracaoPISCOFINSDetalheResultadoApuracao";
const detalhe::ColunaGrade kColunas[] = {
    {"DESC_TIPO_IMPOSTO", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Imposto")},
    {"RECEITA", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Receita")},
    {"CODIGO_TIPO_CREDITO", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Tipo Crédito")},
    {"DESC_TIPO_CREDITO", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Descrição")},
    {"APURACAO", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Apuração")},
    {"CREDITO_DISPONIVEL", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Crédito Disponível"), 0, true},
    {"UTILIZADO_ANTERIORMENTE", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Utilizado Anteriormente"), 0, true},
    {"SALDO", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Saldo"), 0, true},
    {"UTILIZAR", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Utilizar?")},
    {"CREDITO_UTILIZADO", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Crédito Utilizado"), 0, true},
    {"SALDO_FINAL", QT_TRANSLATE_NOOP("TF_ApuracaoPISCOFINSDetalheResultadoApuracao", "Saldo Final"), 0, true}};
}  // namespace

TF_ApuracaoPISCOFINSDetalheResultadoApuracao::TF_ApuracaoPISCOFINSDetalheResultadoApuracao(TF_ApuracaoPISCOFINSDetalhe* parent)
    : TF_DetailGrid5(parent), form_(parent)
{
    setObjectName(QStringLiteral("F_ApuracaoPISCOFINSDetalheResultadoApuracao"));
    resize(1000, 500);
    B_Novo->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // the grid's changes stay in the cache: the save writes them itself
    Q_Resultado = detalhe::NovaQuery(this, QStringLiteral("Q_Resultado"), QStringLiteral("Q_Resultado"));
    Q_Resultado->CachedUpdates = true;
    Q_Resultado->AfterOpen = [this](Query&) { Q_ResultadoAfterOpen(); };
    Q_Resultado->AfterScroll = [this](Query& q) {
        if (q.FindField(QStringLiteral("CREDITO_UTILIZADO")))
            q.FieldByName(QStringLiteral("CREDITO_UTILIZADO")).ReadOnly = q.FieldByName(QStringLiteral("UTILIZAR")).AsInteger() != 1;
    };
    ConnectGuarded(Q_Resultado, &Query::recordChanged, this, [this] { Observa(); });

    auto* l = new QVBoxLayout(ClientArea());
    auto* barra = new QHBoxLayout();
    b_SelecionarTodosEtqOV = detalhe::Botao(QStringLiteral("b_SelecionarTodosEtqOV"), QString(), ClientArea());
    b_DesmarcarTodosEtqOv = detalhe::Botao(QStringLiteral("b_DesmarcarTodosEtqOv"), QString(), ClientArea());
    b_InverterSelecaoEtqOV = detalhe::Botao(QStringLiteral("b_InverterSelecaoEtqOV"), QString(), ClientArea());
    for (QPushButton* b : {b_SelecionarTodosEtqOV, b_DesmarcarTodosEtqOv, b_InverterSelecaoEtqOV}) barra->addWidget(b);
    barra->addStretch();
    l->addLayout(barra);
    cxGrid1 = new TDBGrid(ClientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->SetDataSet(Q_Resultado);
    detalhe::DefineColunas(cxGrid1, kContexto, kColunas);
    for (TColumn& c : cxGrid1->Columns()) {
        c.ReadOnly = c.FieldName != QLatin1String("UTILIZAR") && c.FieldName != QLatin1String("CREDITO_UTILIZADO");
        if (c.FieldName == QLatin1String("UTILIZAR")) c.CheckBox = true;
        if (c.FieldName == QLatin1String("CREDITO_UTILIZADO")) c.DisplayFormat = QStringLiteral("0.00;-0.00");
        if (c.Footer == TColumn::Rodape::Soma) c.FooterFormat = QStringLiteral("#,#0.00");
    }
    cxGrid1->ColumnsChanged();
    l->addWidget(cxGrid1, 1);
    ConnectGuarded(b_SelecionarTodosEtqOV, &QPushButton::clicked, this, [this] { marcaDesmarcaInverte(QStringLiteral("marca")); });
    ConnectGuarded(b_DesmarcarTodosEtqOv, &QPushButton::clicked, this, [this] { marcaDesmarcaInverte(QStringLiteral("desmarca")); });
    ConnectGuarded(b_InverterSelecaoEtqOV, &QPushButton::clicked, this, [this] { marcaDesmarcaInverte(QStringLiteral("inverte")); });
    RetranslateUi();
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(tr("Detalhes Resultado Apuração"));
    b_SelecionarTodosEtqOV->setText(tr("Marcar todas"));
    b_DesmarcarTodosEtqOv->setText(tr("Desmarcar todas"));
    b_InverterSelecaoEtqOV->setText(tr("Inverter"));
    for (QPushButton* b : {b_SelecionarTodosEtqOV, b_DesmarcarTodosEtqOv, b_InverterSelecaoEtqOV}) b->setToolTip(b->text());
    detalhe::TraduzColunas(cxGrid1, kContexto, kColunas);
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::Q_ResultadoAfterOpen()
{
    detalhe::Formata(*Q_Resultado, QStringLiteral("#,#0.00"),
                     {"CREDITO_UTILIZADO", "SALDO", "SALDO_FINAL", "CREDITO_DISPONIVEL", "UTILIZADO_ANTERIORMENTE"});
    ocupado_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{ocupado_};
    for (Q_Resultado->First(); !Q_Resultado->Eof(); Q_Resultado->Next()) UtilizacaoCredito::RegraUso(*Q_Resultado);
    Q_Resultado->Last();
    Fotografa();
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::Fotografa()
{
    const bool linhas = Q_Resultado->Active() && !Q_Resultado->IsEmpty();
    linhaVista_ = linhas ? Q_Resultado->RecNo() : 0;
    usarVisto_ = linhas ? Q_Resultado->FieldByName(QStringLiteral("UTILIZAR")).Value() : QVariant();
    valorVisto_ = linhas ? Q_Resultado->FieldByName(QStringLiteral("CREDITO_UTILIZADO")).Value() : QVariant();
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::Observa()
{
    if (ocupado_ || !Q_Resultado->Active() || Q_Resultado->IsEmpty()) return;
    ocupado_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{ocupado_};
    const QVariant usar = Q_Resultado->FieldByName(QStringLiteral("UTILIZAR")).Value();
    const QVariant valor = Q_Resultado->FieldByName(QStringLiteral("CREDITO_UTILIZADO")).Value();
    if (Q_Resultado->RecNo() == linhaVista_) {
        if (usar != usarVisto_) UtilizacaoCredito::RegraUso(*Q_Resultado);
        else if (valor != valorVisto_) cxGrid1DBTableView1CreditoUtilizadoPropertiesEditValueChanged();
    }
    Fotografa();
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::cxGrid1DBTableView1UtilizarPropertiesEditValueChanged()
{
    UtilizacaoCredito::RegraUso(*Q_Resultado);
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::cxGrid1DBTableView1CreditoUtilizadoPropertiesEditValueChanged()
{
    // an amount on an unticked row is not the user's to type: it stays 0
    if (Q_Resultado->FieldByName(QStringLiteral("UTILIZAR")).AsInteger() != 1) {
        UtilizacaoCredito::RegraUso(*Q_Resultado);
        return;
    }
    UtilizacaoCredito::RegraValor(*Q_Resultado);
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::marcaDesmarcaInverte(const QString& acao)
{
    ocupado_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{ocupado_};
    UtilizacaoCredito::MarcaDesmarcaInverte(*Q_Resultado, acao);
    Fotografa();
}

void TF_ApuracaoPISCOFINSDetalheResultadoApuracao::B_GravaClick()
{
    cxGrid1->CommitEdit();
    {
        ocupado_ = true;
        struct Fim {
            bool& f;
            ~Fim() { f = false; }
        } fim{ocupado_};
        UtilizacaoCredito::Grava(*form_->Periodo(), *Q_Resultado);
    }
    B_Sair->click();
}
