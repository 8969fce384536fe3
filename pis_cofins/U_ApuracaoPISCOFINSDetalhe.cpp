#include "U_ApuracaoPISCOFINSDetalhe.h"

#include "DBRadioGroup.h"
#include "GradeAgrupada.h"
#include "PeriodoApuracao.h"
#include "U_ApuracaoPisCofinsDialogos.h"
#include "C_PesquisaGlobal5.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Database.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

TF_ApuracaoPISCOFINSDetalhe* F_ApuracaoPISCOFINSDetalhe = nullptr;

static void InitPisCofinsSql() { Q_INIT_RESOURCE(pis_cofins_sql); }

namespace {
// A statement kept as a resource beside this unit, as lines.
QStringList Sql(const QString& nome)
{
    static const bool carregado = (InitPisCofinsSql(), true);
    Q_UNUSED(carregado);
    QFile f(QStringLiteral(":/pis_cofins/sql/%1.sql").arg(nome));
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Comando SQL %1 não encontrado.").arg(nome));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

Query* NovaQuery(QObject* owner, const QString& nome, const QString& recurso = QString())
{
    auto* q = new Query(owner);
    q->setObjectName(nome);
    if (!recurso.isEmpty()) q->SQL = Sql(recurso);
    return q;
}

QDate Data(const Field& f) { return f.IsNull() ? QDate() : f.AsDateTime().date(); }

void Formata(Query& q, const QString& formato, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (Field* f = q.FindField(QString::fromLatin1(c))) f->DisplayFormat = formato;
}

QPushButton* Botao(const QString& nome, const QString& dica, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

// The grid of a detail table with its three buttons and its popup menu.
struct Tabela {
    TDBGrid* grid;
    QPushButton *add, *mod, *del;
};

Tabela CriaTabela(QWidget* page, Query* q, const QString& grade, const QStringList& nomes, QWidget* form)
{
    auto* l = new QVBoxLayout(page);
    auto* barra = new QHBoxLayout();
    Tabela t;
    t.add = Botao(nomes[0], QObject::tr("Inclui Item"), page);
    t.mod = Botao(nomes[1], QObject::tr("Altera Item"), page);
    t.del = Botao(nomes[2], QObject::tr("Exclui Item"), page);
    t.add->setText(QObject::tr("Incluir"));
    t.mod->setText(QObject::tr("Alterar"));
    t.del->setText(QObject::tr("Excluir"));
    barra->addWidget(t.add);
    barra->addWidget(t.mod);
    barra->addWidget(t.del);
    barra->addStretch();
    l->addLayout(barra);
    t.grid = new TDBGrid(page, grade);
    t.grid->SetReadOnly(true);
    t.grid->SetDataSet(q);
    t.grid->OnDblClick = [b = t.mod] { b->click(); };
    l->addWidget(t.grid);
    auto* menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("pm") + grade);
    const QString itens[3][2] = {{QObject::tr("&Adiciona"), QStringLiteral("Ins")},
                                 {QObject::tr("&Modifica"), QStringLiteral("Return")},
                                 {QObject::tr("&Exclui"), QStringLiteral("Ctrl+Del")}};
    QPushButton* botoes[3] = {t.add, t.mod, t.del};
    for (int i = 0; i < 3; ++i) {
        QAction* a = menu->addAction(itens[i][0]);
        a->setObjectName(QStringLiteral("MI") + nomes[i].mid(2));
        a->setShortcut(QKeySequence(itens[i][1]));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        t.grid->addAction(a);
        QPushButton* b = botoes[i];
        QObject::connect(a, &QAction::triggered, b, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    t.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(t.grid, &QWidget::customContextMenuRequested, menu,
                     [menu, g = t.grid](const QPoint& p) { menu->popup(g->mapToGlobal(p)); });
    return t;
}

TDBGrid* Grade(QWidget* parent, const QString& nome, Query* q)
{
    auto* g = new TDBGrid(parent, nome);
    g->SetReadOnly(true);
    g->SetDataSet(q);
    return g;
}

// Review marks of note items (output and input notes alike).

// The mark of the current row, saved at once.
void MarcaNota(Query& q, int valor)
{
    if (!q.Active() || q.IsEmpty()) return;
    if (q.State() == DataSetState::Browse) q.Edit();
    q.FieldByName(QStringLiteral("CONFERIDO")).SetValue(valor);
    q.Post();
}

// "marca", "desmarca" or "inverte" on every row in view order.
void MarcaNotas(Query& q, const QString& acao)
{
    if (!q.Active() || q.IsEmpty()) return;
    WaitCursor espera;
    for (q.First(); !q.Eof(); q.Next()) {
        const int atual = q.FieldByName(QStringLiteral("CONFERIDO")).AsInteger();
        const int novo = acao == QLatin1String("marca") ? 1 : acao == QLatin1String("desmarca") ? 0 : (atual == 0 ? 1 : 0);
        MarcaNota(q, novo);
    }
}

// After a post: each mark is saved on its own, in its own transaction; on an
// error the row goes back into edit and the error goes on.
void GravaMarca(Query& q)
{
    Database& db = q.GetDatabase();
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    try {
        q.ApplyUpdates();
        if (propria) db.Commit();
    } catch (...) {
        try {
            if (propria && db.InTransaction()) db.Rollback();
        } catch (const std::exception&) {
        }
        q.Edit();
        throw;
    }
    q.CommitUpdates();
}

// A change of the grid's check box posts the row at once (its after-post saves it).
void PostaAoMarcar(QObject* contexto, Query* q)
{
    QObject::connect(q, &Query::recordChanged, contexto, [contexto, q] {
        if (q->State() != DataSetState::Edit) return;
        const Field& f = q->FieldByName(QStringLiteral("CONFERIDO"));
        if (Formats::VariantToStr(f.Value()) == Formats::VariantToStr(f.OldValue())) return;
        QTimer::singleShot(0, contexto, [q] {
            Guarded([q] {
                if (q->State() == DataSetState::Edit) q->Post();
            });
        });
    });
}

// Only the review mark is edited in the grid; the rest is read-only.
void SoConferidoEditavel(Query& q)
{
    for (int i = 0; i < q.FieldCount(); ++i)
        if (q.Fields(i).FieldName().compare(QStringLiteral("CONFERIDO"), Qt::CaseInsensitive) != 0) q.Fields(i).ReadOnly = true;
}

// Calls a handler on a left click of a label.
class CliqueLabel : public QObject {
public:
    CliqueLabel(QLabel* label, std::function<void()> f) : QObject(label), f_(std::move(f))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            auto* l = static_cast<QLabel*>(o);
            if (l->isEnabled()) Guarded(f_);
            return true;
        }
        return false;
    }

private:
    std::function<void()> f_;
};
}

// ============================================================================ creation

TF_ApuracaoPISCOFINSDetalhe::TF_ApuracaoPISCOFINSDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ApuracaoPISCOFINSDetalhe"));
    resize(1100, 700);
    CriaQueries();

    auto* l = new QVBoxLayout(ClientArea());
    auto* cabecalho = new QWidget(ClientArea());
    CriaCabecalho(cabecalho);
    l->addWidget(cabecalho);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(PageControl1, 1);
    TabSheet1 = new QWidget();
    TabSheet2 = new QWidget();
    TabSheet3 = new QWidget();
    TabSheet4 = new QWidget();
    TabSheet5 = new QWidget();
    const char* const nomes[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5"};
    QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5};
    for (int i = 0; i < 5; ++i) {
        pages[i]->setObjectName(QString::fromLatin1(nomes[i]));
        PageControl1->addTab(pages[i], QString());
    }
    CriaParametros(TabSheet1);
    CriaContribuicao(TabSheet2);
    CriaCreditos(TabSheet3);
    CriaFechamento(TabSheet4);
    CriaInconsistencias(TabSheet5);
    // the "Detalhes" labels: tax kind and period of the credits they detail
    const struct {
        QLabel* label;
        int imposto, tipoPeriodo;
    } detalhes[] = {{lblDetalhesCreditoAtualPis, 3, 1},
                    {lblDetalhesCreditoAnteriorPis, 3, 0},
                    {lblDetalhesCreditoAtualCofins, 4, 1},
                    {lblDetalhesCreditoAnteriorCofins, 4, 0}};
    for (const auto& d : detalhes)
        new CliqueLabel(d.label, [this, imposto = d.imposto, tipo = d.tipoPeriodo] { lblDetalhesClick(imposto, tipo); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (!mostrando_) Guarded([this] { PageControl1Change(); });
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
    Lbl_CNPJConsolidada->clear();
    Memo_CNPJConsolidada->clear();
    FirstTabField = DBEdit2;
    LigaFechamento();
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

void TF_ApuracaoPISCOFINSDetalhe::CriaQueries()
{
    Q_ReceitaBruta = NovaQuery(this, QStringLiteral("Q_ReceitaBruta"), QStringLiteral("Q_ReceitaBruta"));
    Q_ReceitaBruta->BeforeOpen = [this](Query&) { Q_ReceitaBrutaBeforeOpen(); };
    Q_ReceitaBruta->AfterOpen = [](Query& q) {
        Formata(q, QStringLiteral("#,0.00"),
                {"RECEITA", "VALOR_DEVOLUCAO", "RATEIO", "PERCENTUAL", "VALOR_ICMS_ST", "VALOR_IPI", "DESPESAS_ACESSORIAS",
                 "RECEITA_CP", "VALOR_DEVOLUCAO_CP", "RATEIO_CP", "PERCENTUAL_CP", "VALOR_ICMS_ST_CP", "VALOR_IPI_CP",
                 "DESPESAS_ACESSORIAS_CP"});
    };

    Q_NotasSaida = NovaQuery(this, QStringLiteral("Q_NotasSaida"), QStringLiteral("Q_NotasSaida"));
    Upd_NotasSaida = new UpdateSql();
    Upd_NotasSaida->ModifySQL = Sql(QStringLiteral("Upd_NotasSaida"));
    Q_NotasSaida->CachedUpdates = true;
    Q_NotasSaida->UpdateObject = Upd_NotasSaida;
    Q_NotasSaida->AfterPost = [this](Query&) { Q_NotasSaidaAfterPost(); };
    Q_NotasSaida->AfterOpen = [](Query& q) {
        SoConferidoEditavel(q);
        Formata(q, QStringLiteral("#,0.000"), {"QUANTIDADE"});
        Formata(q, QStringLiteral("##,###,##0.00"),
                {"VALOR_UNITARIO", "TOTAL_RATEIO", "VALOR_DESCONTO", "TOTAL_ITEM", "BASE_CALCULO_PIS", "VALOR_PIS"});
        Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_REDUCAO_ST"});
        Formata(q, QStringLiteral("#,0.00"),
                {"BASE_CALCULO_COFINS", "VALOR_COFINS", "BASE_CALCULO_ICMS", "VALOR_ICMS", "ALIQUOTA_ICMS",
                 "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST"});
    };

    Q_ResumoApuracaoContribuicao =
        NovaQuery(this, QStringLiteral("Q_ResumoApuracaoContribuicao"), QStringLiteral("Q_ResumoApuracaoContribuicao"));
    Q_ResumoApuracaoContribuicao->AfterOpen = [](Query& q) {
        Formata(q, QStringLiteral("#,0.00"),
                {"RECEITA", "RATEIO", "BASE_CALCULO_PIS", "BASE_AJUSTES_PIS", "BASE_AJUSTADA_PIS", "CONTRIBUICAO_PIS",
                 "BASE_CALCULO_COFINS", "BASE_AJUSTES_COFINS", "BASE_AJUSTADA_COFINS", "CONTRIBUICAO_COFINS"});
        Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"});
    };
    Q_OutrasReceitasAuferidas =
        NovaQuery(this, QStringLiteral("Q_OutrasReceitasAuferidas"), QStringLiteral("Q_OutrasReceitasAuferidas"));
    Q_OutrasReceitasAuferidas->AfterOpen = [](Query& q) { Formata(q, QStringLiteral("#,0.00"), {"RECEITA"}); };

    Q_OutrasContribuicoes = NovaQuery(this, QStringLiteral("Q_OutrasContribuicoes"), QStringLiteral("Q_OutrasContribuicoes"));
    Q_PC_Ajuste_Contribuicao =
        NovaQuery(this, QStringLiteral("Q_PC_Ajuste_Contribuicao"), QStringLiteral("Q_PC_Ajuste_Contribuicao"));
    Q_PC_Ajuste_Contribuicao->BeforeOpen = [this](Query&) { Q_PC_Ajuste_ContribuicaoBeforeOpen(); };
    Q_PC_Ajuste_Contribuicao->AfterScroll = [this](Query&) { Q_PC_Ajuste_ContribuicaoAfterScroll(); };
    Q_PC_Ajuste_Contribuicao->AfterOpen = [](Query& q) {
        Formata(q, QStringLiteral("#,0.00"), {"VALOR"});
        Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA"});
    };
    Q_PC_Ajuste_Contribuicao_BC =
        NovaQuery(this, QStringLiteral("Q_PC_Ajuste_Contribuicao_BC"), QStringLiteral("Q_PC_Ajuste_Contribuicao_BC"));
    Q_NotasEntrada = NovaQuery(this, QStringLiteral("Q_NotasEntrada"), QStringLiteral("Q_NotasEntrada"));
    Upd_NotasEntrada = new UpdateSql();
    Upd_NotasEntrada->ModifySQL = Sql(QStringLiteral("Upd_NotasEntrada"));
    Q_NotasEntrada->CachedUpdates = true;
    Q_NotasEntrada->UpdateObject = Upd_NotasEntrada;
    Q_NotasEntrada->AfterPost = [this](Query&) { Q_NotasEntradaAfterPost(); };
    Q_NotasEntrada->AfterOpen = [](Query& q) {
        SoConferidoEditavel(q);
        Formata(q, QStringLiteral("#,0.000"), {"QUANTIDADE"});
        Formata(q, QStringLiteral("#,0.0000"), {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"});
        Formata(q, QStringLiteral("#,0.00"),
                {"VALOR_UNITARIO", "VALOR_DESCONTO", "TOTAL_ITEM", "BASE_CALCULO_PIS", "VALOR_PIS", "BASE_CALCULO_COFINS",
                 "VALOR_COFINS", "BASE_CALCULO_ICMS", "VALOR_ICMS", "ALIQUOTA_ICMS", "VALOR_TOTAL", "BASE_PIS_MI",
                 "BASE_PIS_NT", "BASE_PIS_EX", "BASE_CREDITO_PIS", "VALOR_CREDITO_PIS", "BASE_COFINS_MI", "BASE_COFINS_NT",
                 "BASE_COFINS_EX", "BASE_CREDITO_COFINS", "VALOR_CREDITO_COFINS"});
    };
    Q_Creditos_base_credito =
        NovaQuery(this, QStringLiteral("Q_Creditos_base_credito"), QStringLiteral("Q_Creditos_base_credito"));
    Q_Creditos_base_credito->AfterOpen = [this](Query& q) {
        Formata(q, QStringLiteral("#,0.00"),
                {"VALOR_PIS_TR", "VALOR_PIS_NT", "VALOR_PIS_EX", "VALOR_PIS_TOTAL", "VALOR_COFINS_TR", "VALOR_COFINS_NT",
                 "VALOR_COFINS_EX", "VALOR_COFINS_TOTAL"});
        grdCreditosBaseCredito->Recarrega();  // with the formats just set
    };
    Q_OutrosCreditos = NovaQuery(this, QStringLiteral("Q_OutrosCreditos"), QStringLiteral("Q_OutrosCreditos"));
    Q_PC_Ajuste_Creditos = NovaQuery(this, QStringLiteral("Q_PC_Ajuste_Creditos"), QStringLiteral("Q_PC_Ajuste_Creditos"));
    Q_Aquisicao = NovaQuery(this, QStringLiteral("Q_Aquisicao"), QStringLiteral("Q_Aquisicao"));
    Q_Depreciacao = NovaQuery(this, QStringLiteral("Q_Depreciacao"), QStringLiteral("Q_Depreciacao"));
    qryCalculoPresumido = NovaQuery(this, QStringLiteral("qryCalculoPresumido"), QStringLiteral("qryCalculoPresumido"));
    qryCalculoPresumido->AfterOpen = [](Query& q) {
        for (int i = 0; i < q.FieldCount(); ++i)
            if (q.Fields(i).FieldName().compare(QStringLiteral("METODO"), Qt::CaseInsensitive) != 0)
                q.Fields(i).DisplayFormat = QStringLiteral("#,0.00");
    };
    Q_Resumo = NovaQuery(this, QStringLiteral("Q_Resumo"));
    qryInconsistencias = NovaQuery(this, QStringLiteral("qryInconsistencias"), QStringLiteral("qryInconsistencias"));
    Q_CodigoReceitaPis = NovaQuery(this, QStringLiteral("Q_CodigoReceitaPis"), QStringLiteral("Q_CodigoReceita"));
    Q_CodigoReceitaPis->BeforeOpen = [](Query& q) { q.ParamByName(QStringLiteral("codigo_tipo_imposto")).SetAsInteger(3); };
    Q_CodigoReceitaCofins = NovaQuery(this, QStringLiteral("Q_CodigoReceitaCofins"), QStringLiteral("Q_CodigoReceita"));
    Q_CodigoReceitaCofins->BeforeOpen = [](Query& q) { q.ParamByName(QStringLiteral("codigo_tipo_imposto")).SetAsInteger(4); };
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
    g->addRow(tr("CNPJ/I.E. Matriz"), Lbl_CNPJConsolidada);
    g->addRow(tr("Filiais:"), Memo_CNPJConsolidada);
    GroupBox_CNPJConsolidada->setVisible(false);
    l->addWidget(GroupBox_CNPJConsolidada, 1);
}

void TF_ApuracaoPISCOFINSDetalhe::CriaParametros(QWidget* page)
{
    auto* l = new QGridLayout(page);
    rdgNaturezaPessoaJuridica = new TDBRadioGroup(tr("Natureza Pessoa Jurídica"), page, QStringLiteral("rdgNaturezaPessoaJuridica"));
    rdgNaturezaPessoaJuridica->AddItem(tr("Sociedade Empresarial Geral"), 0);
    rdgNaturezaPessoaJuridica->AddItem(tr("Sociedade Cooperativa"), 1);
    rdgNaturezaPessoaJuridica->AddItem(tr("Entidade Sujeita ao PIS/PASEP exclusivamente com base na Folha de Salários"), 2);
    rdgAtividadePreponderante = new TDBRadioGroup(tr("Atividade Predominante"), page, QStringLiteral("rdgAtividadePreponderante"));
    rdgAtividadePreponderante->AddItem(tr("Industrial ou Equiparado Industrial"), 0);
    rdgAtividadePreponderante->AddItem(tr("Prestador de Serviços"), 1);
    rdgAtividadePreponderante->AddItem(tr("Atividade de Comércio"), 2);
    rdgAtividadePreponderante->AddItem(tr("Atividade Financeira"), 3);
    rdgAtividadePreponderante->AddItem(tr("Atividade Imobiliária"), 4);
    rdgIncidenciaTributaria = new TDBRadioGroup(tr("Incidência Tributária"), page, QStringLiteral("rdgIncidenciaTributaria"));
    rdgIncidenciaTributaria->AddItem(tr("Regime Não Cumulativo"), 1);
    rdgIncidenciaTributaria->AddItem(tr("Regime Cumulativo"), 2);
    cxDBRadioGroup5 = new TDBRadioGroup(tr("Método Apropriação Créditos"), page, QStringLiteral("cxDBRadioGroup5"));
    cxDBRadioGroup5->AddItem(tr("Apropriação Direta"), 1);
    cxDBRadioGroup5->AddItem(tr("Rateio Proporcional a Receita Bruta"), 2);
    rdgTipoContribuicao = new TDBRadioGroup(tr("Tipo de Contribuição"), page, QStringLiteral("rdgTipoContribuicao"));
    rdgTipoContribuicao->AddItem(tr("Contribuição Exclusivamente a Alíquota Básica"), 1);
    rdgTipoContribuicao->AddItem(tr("Contribuição a Alíquotas Específicas"), 2);
    // the regime and the methods come from the company and its latest period
    for (TDBRadioGroup* g : {rdgNaturezaPessoaJuridica, rdgAtividadePreponderante, rdgIncidenciaTributaria, cxDBRadioGroup5,
                             rdgTipoContribuicao})
        g->setEnabled(false);
    l->addWidget(rdgNaturezaPessoaJuridica, 0, 0);
    l->addWidget(rdgAtividadePreponderante, 1, 0);
    l->addWidget(rdgIncidenciaTributaria, 2, 0);
    l->addWidget(cxDBRadioGroup5, 3, 0);
    l->addWidget(rdgTipoContribuicao, 4, 0);

    auto* responsavel = new QGroupBox(tr("Responsável"), page);
    auto* r = new QFormLayout(responsavel);
    dbeNomeContador = new TDBEdit(responsavel, QStringLiteral("dbeNomeContador"));
    dbeCpfContador = new TDBEdit(responsavel, QStringLiteral("dbeCpfContador"));
    dbeCrcContador = new TDBEdit(responsavel, QStringLiteral("dbeCrcContador"));
    r->addRow(tr("Contador"), dbeNomeContador);
    r->addRow(tr("CPF"), dbeCpfContador);
    r->addRow(tr("CRC"), dbeCrcContador);
    auto* escritorio = new QHBoxLayout();
    dbeEscritorioContador = new TDBEdit(responsavel, QStringLiteral("dbeEscritorioContador"));
    dbeEscritorioContador->setMaximumWidth(90);
    b_entidade = Botao(QStringLiteral("b_entidade"), tr("Pesquisa"), responsavel);
    b_entidade->setText(QStringLiteral("..."));
    dbeEscritorioContador->SearchButton = b_entidade;
    dbeEscritorioContador->Handlers.OnExit = [this](QWidget*) { dbeEscritorioContadorExit(); };
    dbeRazaoSocialEscritorio = new TDBEdit(responsavel, QStringLiteral("dbeRazaoSocialEscritorio"));
    dbeRazaoSocialEscritorio->setReadOnly(true);
    dbeRazaoSocialEscritorio->setFocusPolicy(Qt::NoFocus);
    escritorio->addWidget(dbeEscritorioContador);
    escritorio->addWidget(b_entidade);
    escritorio->addWidget(dbeRazaoSocialEscritorio, 1);
    r->addRow(tr("Escritório Contabilidade"), escritorio);
    ConnectGuarded(b_entidade, &QAbstractButton::clicked, this, [this] { b_entidadeClick(); });
    l->addWidget(responsavel, 0, 1);

    auto* efd = new QGroupBox(tr(" EFD "), page);
    auto* e = new QFormLayout(efd);
    dbeVersaoEfd = new TDBEdit(efd, QStringLiteral("dbeVersaoEfd"));
    dbeVersaoEfd->setReadOnly(true);
    dbeVersaoEfd->setFocusPolicy(Qt::NoFocus);
    e->addRow(tr("Versão"), dbeVersaoEfd);
    l->addWidget(efd, 1, 1);

    grpComposicaoReceita = new QGroupBox(tr(" Composição Receita Bruta Para Fins de Rateio "), page);
    grpComposicaoReceita->setObjectName(QStringLiteral("grpComposicaoReceita"));
    auto* c = new QVBoxLayout(grpComposicaoReceita);
    cbxDeduzirDevolucao = new TDBCheckBox(tr("Deduzir Devolução Vendas"), grpComposicaoReceita, QStringLiteral("cbxDeduzirDevolucao"));
    c->addWidget(cbxDeduzirDevolucao);
    l->addWidget(grpComposicaoReceita, 2, 1);

    grpMetodoPresumido = new QGroupBox(tr("Método de Cálculo de Ajuste - Presumido"), page);
    grpMetodoPresumido->setObjectName(QStringLiteral("grpMetodoPresumido"));
    auto* m = new QGridLayout(grpMetodoPresumido);
    cbxUtilizarMetodos = new TDBCheckBox(tr("Utilizar Método de Ajuste para Crédito Presumido"), grpMetodoPresumido,
                                         QStringLiteral("cbxUtilizarMetodos"));
    connect(cbxUtilizarMetodos, &QCheckBox::clicked, this, [this] { Guarded([this] { cbxUtilizarMetodosClick(); }); });
    m->addWidget(cbxUtilizarMetodos, 0, 0, 1, 3);
    const char* const metodos[] = {"Método A", "Método B", "Método C"};
    for (int i = 0; i < 3; ++i) {
        auto* grupo = new QGroupBox(tr(metodos[i]), grpMetodoPresumido);
        auto* f = new QFormLayout(grupo);
        for (int j = 0; j < 2; ++j) {
            auto* ed = new TDBNumEdit(grupo, QStringLiteral("dbeAliquota%1%2").arg(j ? "Cofins" : "Pis").arg(QChar('A' + i)), 4);
            ed->setReadOnly(true);
            ed->setFocusPolicy(Qt::NoFocus);
            dbeAliquotas[i * 2 + j] = ed;
            f->addRow(j ? tr("Alíquota COFINS") : tr("Alíquota PIS"), ed);
        }
        m->addWidget(grupo, 1, i);
    }
    l->addWidget(grpMetodoPresumido, 3, 1);

    auto* receita = new QGroupBox(tr("Código de Receita PIS/COFINS"), page);
    auto* rc = new QFormLayout(receita);
    cbxCodigoReceitaPis = new TDBLookupComboBox(receita, QStringLiteral("cbxCodigoReceitaPis"));
    cbxCodigoReceitaCofins = new TDBLookupComboBox(receita, QStringLiteral("cbxCodigoReceitaCofins"));
    cbxCodigoReceitaPis->SetListSource(Q_CodigoReceitaPis, QStringLiteral("ID_CODIGO_RECEITA_PIS_COFINS"), QStringLiteral("COD_RECEITA"));
    cbxCodigoReceitaCofins->SetListSource(Q_CodigoReceitaCofins, QStringLiteral("ID_CODIGO_RECEITA_PIS_COFINS"),
                                          QStringLiteral("COD_RECEITA"));
    rc->addRow(tr("PIS"), cbxCodigoReceitaPis);
    rc->addRow(tr("COFINS"), cbxCodigoReceitaCofins);
    l->addWidget(receita, 4, 1);
    l->setRowStretch(5, 1);

    rdgIncidenciaTributaria->OnClick = [this] { rdgIncidenciaTributariaClick(); };
    cxDBRadioGroup5->OnClick = [this] { cxDBRadioGroup5Click(); };
}

void TF_ApuracaoPISCOFINSDetalhe::CriaContribuicao(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    l->addWidget(PageControl2);
    tsNotasSaida = new QWidget();
    tsOutrasContribuicoes = new QWidget();
    tsAjustesContribuicao = new QWidget();
    tsAjustesBC = new QWidget();
    tsResumoContribuicao = new QWidget();
    for (QWidget* w : {tsNotasSaida, tsOutrasContribuicoes, tsAjustesContribuicao, tsAjustesBC, tsResumoContribuicao})
        PageControl2->addTab(w, QString());

    // Output notes with their review marks.
    auto* ln = new QVBoxLayout(tsNotasSaida);
    auto* barra = new QHBoxLayout();
    b_MarcarSaida = Botao(QStringLiteral("b_MarcarSaida"), tr("Marcar todas"), tsNotasSaida);
    b_DesmarcarSaida = Botao(QStringLiteral("b_DesmarcarSaida"), tr("Desmarcar todas"), tsNotasSaida);
    b_InverterSaida = Botao(QStringLiteral("b_InverterSaida"), tr("Inverter"), tsNotasSaida);
    b_ExportarSaida = Botao(QStringLiteral("b_ExportarSaida"), tr("Exportar"), tsNotasSaida);
    b_ExportarSaida->setVisible(false);  // the grid export comes with the exports
    for (QPushButton* b : {b_MarcarSaida, b_DesmarcarSaida, b_InverterSaida, b_ExportarSaida}) barra->addWidget(b);
    barra->addStretch();
    ln->addLayout(barra);
    ConnectGuarded(b_MarcarSaida, &QAbstractButton::clicked, this, [this] { MarcaNotasSaida(QStringLiteral("marca")); });
    ConnectGuarded(b_DesmarcarSaida, &QAbstractButton::clicked, this, [this] { MarcaNotasSaida(QStringLiteral("desmarca")); });
    ConnectGuarded(b_InverterSaida, &QAbstractButton::clicked, this, [this] { MarcaNotasSaida(QStringLiteral("inverte")); });
    cxGrid1 = new TDBGrid(tsNotasSaida, QStringLiteral("cxGrid1"));
    {
        TColumn& conf = cxGrid1->AddColumn(QStringLiteral("CONFERIDO"), tr("Conf."), 45);
        conf.CheckBox = true;
        const char* const cols[][2] = {
            {"CODIGO_EMPRESA", "Código Empresa"}, {"MODELO", "Modelo"}, {"COD_SIT", "Situação"}, {"BLOCO_EFD", "Bloco SPED"},
            {"RATEIO_CREDITO", "Rateio Crédito"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"},
            {"DATA_EMISSAO", "Data Emissão"}, {"DATA_SAIDA_ENTRADA", "Data Saída/Entrada"}, {"CATEGORIA", "Categoria"},
            {"OPERACAO", "Operação"}, {"SITUACAO_NFE", "Situação NFe"}, {"FORMA_EMISSAO", "Forma Emissão"}, {"CPF_CNPJ", "CNPJ"},
            {"RG_INSCRICAO", "IE"}, {"RAZAO_SOCIAL", "Razão Social"}, {"CODIGO_MUNICIPIO", "Código Município"}, {"UF", "UF"},
            {"TIPO_PESSOA", "Tipo Pessoa"}, {"CONSUMIDOR_FINAL", "Consumidor Final"}, {"SUFRAMA", "Suframa"},
            {"DATA_VALIDADE_SUFRAMA", "Validade"}, {"SIMPLES_NACIONAL1", "Simples Nac."}, {"NCM", "NCM"},
            {"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"},
            {"UNIDADE_MEDIDA", "Unidade"}, {"VALOR_UNITARIO", "Unitário"}, {"VALOR_DESCONTO", "Desconto"},
            {"DESPESAS_ACESSORIAS", "Desp. Acessórias"}, {"TOTAL_ITEM", "Valor Total"}, {"TOTAL_RATEIO", "Valor Rateio"},
            {"VALOR_CONTABIL", "Valor Contábil"}, {"CFOP", "CFOP"}, {"NATNT", "Nat NT"}, {"CONTA_CONTABIL", "Conta Contábil"},
            {"CST_PIS", "PIS CST"}, {"BASE_CALCULO_PIS", "PIS Base Cálculo"}, {"ALIQUOTA_PIS", "PIS Alíquota"},
            {"VALOR_PIS", "PIS Valor Imposto"}, {"CST_COFINS", "COFINS CST"}, {"BASE_CALCULO_COFINS", "COFINS Base Cálculo"},
            {"ALIQUOTA_COFINS", "COFINS Alíquota"}, {"VALOR_COFINS", "COFINS Valor Imposto"}, {"CST_ICMS", "ICMS CST"},
            {"BASE_CALCULO_ICMS", "ICMS Base Cálculo"}, {"ALIQUOTA_ICMS", "ICMS Alíquota"}, {"VALOR_ICMS", "ICMS Valor Imposto"},
            {"VALOR_ICMS_DESTACADO_NFE", "ICMS Destacado Nota"}, {"BASE_CALCULO_ICMS_ST", "Base Cálc.ST"},
            {"ALIQUOTA_REDUCAO_ST", "Aliq. Red."}, {"VALOR_ICMS_ST", "Valor ST"}};
        for (const auto& c : cols) cxGrid1->AddColumn(QString::fromLatin1(c[0]), tr(c[1]));
        for (const char* m : {"A", "B", "C"}) {
            TColumn& c = cxGrid1->AddColumn(QStringLiteral("UTILIZA_METODO_PRESUMIDO_") + QLatin1String(m), QLatin1String(m), 30);
            c.CheckBox = true;
            c.ReadOnly = true;
        }
        cxGrid1->ColumnsChanged();
    }
    cxGrid1->SetDataSet(Q_NotasSaida);
    PostaAoMarcar(this, Q_NotasSaida);
    ln->addWidget(cxGrid1);

    const Tabela oc = CriaTabela(tsOutrasContribuicoes, Q_OutrasContribuicoes, QStringLiteral("grdOutrasContribuicoes"),
                                 {QStringLiteral("b_addOutrasContribuicoes"), QStringLiteral("b_modOutrasContribuicoes"),
                                  QStringLiteral("b_excluiOutrasContribuicoes")},
                                 this);
    grdOutrasContribuicoes = oc.grid;
    b_addOutrasContribuicoes = oc.add;
    b_modOutrasContribuicoes = oc.mod;
    b_excluiOutrasContribuicoes = oc.del;
    const Tabela ac = CriaTabela(tsAjustesContribuicao, Q_PC_Ajuste_Contribuicao, QStringLiteral("grdAjustesContribuicao"),
                                 {QStringLiteral("b_add_ajustes"), QStringLiteral("b_modifica_ajustes"), QStringLiteral("b_exclui_ajustes")},
                                 this);
    grdAjustesContribuicao = ac.grid;
    b_add_ajustes = ac.add;
    b_modifica_ajustes = ac.mod;
    b_exclui_ajustes = ac.del;
    const Tabela bc = CriaTabela(tsAjustesBC, Q_PC_Ajuste_Contribuicao_BC, QStringLiteral("grdAjustesBC"),
                                 {QStringLiteral("b_add_ajustes_bc"), QStringLiteral("b_modifica_ajustes_bc"),
                                  QStringLiteral("b_exclui_ajustes_bc")},
                                 this);
    grdAjustesBC = bc.grid;
    b_add_ajustes_bc = bc.add;
    b_modifica_ajustes_bc = bc.mod;
    b_exclui_ajustes_bc = bc.del;

    // Summary: contribution, revenue at zero rate, gross revenue.
    auto* lr = new QVBoxLayout(tsResumoContribuicao);
    pnlApuracaoContribuicao = new QWidget(tsResumoContribuicao);
    pnlApuracaoContribuicao->setObjectName(QStringLiteral("pnlApuracaoContribuicao"));
    auto* la = new QVBoxLayout(pnlApuracaoContribuicao);
    la->addWidget(new QLabel(tr("Apuração da Contribuição"), pnlApuracaoContribuicao));
    grdApuracaoContribuicao = Grade(pnlApuracaoContribuicao, QStringLiteral("grdApuracaoContribuicao"), Q_ResumoApuracaoContribuicao);
    {
        const char* const cols[][2] = {{"CST_PIS", "CST"}, {"DESCRICAO", "Descrição"}, {"RECEITA", "Receita"}, {"RATEIO", "Rateio"},
                                       {"BASE_CALCULO_PIS", "PIS/PASEP Base Cáculo"}, {"BASE_AJUSTES_PIS", "PIS/PASEP Ajustes"},
                                       {"BASE_AJUSTADA_PIS", "PIS/PASEP Ajustada"}, {"ALIQUOTA_PIS", "PIS/PASEP Alíquota"},
                                       {"CONTRIBUICAO_PIS", "PIS/PASEP Contribuição"}, {"BASE_CALCULO_COFINS", "COFINS Base Cálculo"},
                                       {"BASE_AJUSTES_COFINS", "COFINS Ajustes"}, {"BASE_AJUSTADA_COFINS", "COFINS Ajustada"},
                                       {"ALIQUOTA_COFINS", "COFINS Alíquota"}, {"CONTRIBUICAO_COFINS", "COFINS Contribuição"}};
        for (const auto& c : cols) grdApuracaoContribuicao->AddColumn(QString::fromLatin1(c[0]), tr(c[1]));
        grdApuracaoContribuicao->ColumnsChanged();
    }
    la->addWidget(grdApuracaoContribuicao);
    auto* baixo = new QHBoxLayout();
    pnlOutrasReceitasAuferidas = new QWidget(tsResumoContribuicao);
    pnlOutrasReceitasAuferidas->setObjectName(QStringLiteral("pnlOutrasReceitasAuferidas"));
    auto* lo = new QVBoxLayout(pnlOutrasReceitasAuferidas);
    lo->addWidget(new QLabel(tr("Outras Receitas Auferidas"), pnlOutrasReceitasAuferidas));
    grdOutrasReceitasAuferidas = Grade(pnlOutrasReceitasAuferidas, QStringLiteral("grdOutrasReceitasAuferidas"), Q_OutrasReceitasAuferidas);
    grdOutrasReceitasAuferidas->AddColumn(QStringLiteral("CST_PIS"), tr("CST"), 50);
    grdOutrasReceitasAuferidas->AddColumn(QStringLiteral("DESCRICAO"), tr("Descrição"), 250);
    grdOutrasReceitasAuferidas->AddColumn(QStringLiteral("RECEITA"), tr("Receita"), 110);
    grdOutrasReceitasAuferidas->ColumnsChanged();
    lo->addWidget(grdOutrasReceitasAuferidas);
    pnlReceitaBruta = new QWidget(tsResumoContribuicao);
    pnlReceitaBruta->setObjectName(QStringLiteral("pnlReceitaBruta"));
    auto* lb = new QVBoxLayout(pnlReceitaBruta);
    lb->addWidget(new QLabel(tr("Receita Bruta para Fins de Rateio de Créditos Comuns / Presumido"), pnlReceitaBruta));
    grdReceitaBruta = Grade(pnlReceitaBruta, QStringLiteral("grdReceitaBruta"), Q_ReceitaBruta);
    {
        const char* const cols[][2] = {{"RATEIO_CREDITO", "Código"}, {"DESCRICAO", "Descrição"}, {"RECEITA", "Receita"},
                                       {"VALOR_DEVOLUCAO", "(-) Devolução"}, {"VALOR_IPI", "IPI"},
                                       {"DESPESAS_ACESSORIAS", "Desp. Acess."}, {"VALOR_ICMS_ST", "ICMS-ST"}, {"RATEIO", "Rateio"},
                                       {"PERCENTUAL", "% "}, {"RECEITA_CP", "Receita"}, {"VALOR_DEVOLUCAO_CP", "(-) Devolução"},
                                       {"VALOR_IPI_CP", "IPI"}, {"DESPESAS_ACESSORIAS_CP", "Desp. Acess."},
                                       {"VALOR_ICMS_ST_CP", "ICMS-ST"}, {"RATEIO_CP", "Rateio"}, {"PERCENTUAL_CP", "%"}};
        for (const auto& c : cols) grdReceitaBruta->AddColumn(QString::fromLatin1(c[0]), tr(c[1]));
        grdReceitaBruta->ColumnsChanged();
    }
    lb->addWidget(grdReceitaBruta);
    baixo->addWidget(pnlOutrasReceitasAuferidas, 1);
    baixo->addWidget(pnlReceitaBruta, 2);
    lr->addWidget(pnlApuracaoContribuicao, 1);
    lr->addLayout(baixo, 1);

}

void TF_ApuracaoPISCOFINSDetalhe::CriaCreditos(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    PageControl3 = new QTabWidget(page);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    l->addWidget(PageControl3);
    tsNotasEntrada = new QWidget();
    tsImobilizado = new QWidget();
    tsOutrosCreditos = new QWidget();
    tsAjustesCredito = new QWidget();
    tsCalculoPresumido = new QWidget();
    tsResumoCredito = new QWidget();
    for (QWidget* w : {tsNotasEntrada, tsImobilizado, tsOutrosCreditos, tsAjustesCredito, tsCalculoPresumido, tsResumoCredito})
        PageControl3->addTab(w, QString());
    connect(PageControl3, &QTabWidget::currentChanged, this, [this](int) {
        if (!mostrando_) Guarded([this] { PageControl3Change(); });
    });

    // Input notes with their review marks.
    auto* le = new QVBoxLayout(tsNotasEntrada);
    auto* barra = new QHBoxLayout();
    b_MarcarEntrada = Botao(QStringLiteral("b_MarcarEntrada"), tr("Marcar todas"), tsNotasEntrada);
    b_DesmarcarEntrada = Botao(QStringLiteral("b_DesmarcarEntrada"), tr("Desmarcar todas"), tsNotasEntrada);
    b_InverterEntrada = Botao(QStringLiteral("b_InverterEntrada"), tr("Inverter"), tsNotasEntrada);
    b_ExportarEntrada = Botao(QStringLiteral("b_ExportarEntrada"), tr("Exportar"), tsNotasEntrada);
    b_ExportarEntrada->setVisible(false);  // the grid export comes with the exports
    for (QPushButton* b : {b_MarcarEntrada, b_DesmarcarEntrada, b_InverterEntrada, b_ExportarEntrada}) barra->addWidget(b);
    barra->addStretch();
    le->addLayout(barra);
    ConnectGuarded(b_MarcarEntrada, &QAbstractButton::clicked, this, [this] { MarcaNotasEntrada(QStringLiteral("marca")); });
    ConnectGuarded(b_DesmarcarEntrada, &QAbstractButton::clicked, this, [this] { MarcaNotasEntrada(QStringLiteral("desmarca")); });
    ConnectGuarded(b_InverterEntrada, &QAbstractButton::clicked, this, [this] { MarcaNotasEntrada(QStringLiteral("inverte")); });
    grdNotasEntrada = new TDBGrid(tsNotasEntrada, QStringLiteral("grdNotasEntrada"));
    {
        TColumn& conf = grdNotasEntrada->AddColumn(QStringLiteral("CONFERIDO"), tr("Conf."), 45);
        conf.CheckBox = true;
        const char* const cols[][2] = {
            {"CODIGO_EMPRESA", "Código Empresa"}, {"MODELO", "Modelo"}, {"COD_SIT", "Situação"}, {"BLOCO_EFD", "Bloco SPED"},
            {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"}, {"DATA_EMISSAO", "Data Emissão"},
            {"DATA_SAIDA_ENTRADA", "Data de Entrada"}, {"CATEGORIA", "Categoria"}, {"SITUACAO_NFE", "Situação NFe"},
            {"FORMA_EMISSAO", "Forma Emissão"}, {"CPF_CNPJ", "CNPJ"}, {"RG_INSCRICAO", "IE"}, {"RAZAO_SOCIAL", "Razão Social"},
            {"CODIGO_MUNICIPIO", "Código Municipio"}, {"UF", "UF"}, {"TIPO_PESSOA", "Tipo Pessoa"},
            {"SIMPLES_NACIONAL1", "Simples Nac."}, {"NCM", "NCM"}, {"CODIGO_PRODUTO", "Material"}, {"DESCRICAO", "Descrição"},
            {"QUANTIDADE", "Quantidade"}, {"UNIDADE_MEDIDA", "Unidade"}, {"VALOR_UNITARIO", "Unitário"},
            {"VALOR_DESCONTO", "Desconto"}, {"DESPESAS_ACESSORIAS", "Desp. Acessórias"}, {"TOTAL_ITEM", "Valor Total"},
            {"CONTA_CONTABIL", "Conta Contábil"}, {"VALOR_ICMS_DESTACADO_NFE", "ICMS Destacado Nota"}, {"CFOP", "CFOP"},
            {"CODIGO_TIPO_CREDITO", "Tipo Crédito"}, {"CODIGO_BASE_CREDITO", "Base Crédito"},
            {"CREDITO_PRESUMIDO_PIS_COFINS", "Presumido%"}, {"CST_PIS", "PIS/PASEP CST"},
            {"BASE_CALCULO_PIS", "PIS/PASEP Base Cálculo"}, {"ALIQUOTA_PIS", "PIS/PASEP Alíquota"},
            {"BASE_PIS_MI", "PIS/PASEP MI"}, {"BASE_PIS_NT", "PIS/PASEP NT"}, {"BASE_PIS_EX", "PIS/PASEP EX"},
            {"BASE_CREDITO_PIS", "PIS/PASEP Base Crédito"}, {"VALOR_CREDITO_PIS", "PIS/PASEP Valor Crédito"},
            {"CST_COFINS", "COFINS CST"}, {"BASE_CALCULO_COFINS", "COFINS Base Cálculo"},
            {"ALIQUOTA_COFINS", "COFINS Alíquota"}, {"BASE_COFINS_MI", "COFINS MI"}, {"BASE_COFINS_NT", "COFINS NT"},
            {"BASE_COFINS_EX", "COFINS EX"}, {"BASE_CREDITO_COFINS", "COFINS Base Crédito"},
            {"VALOR_CREDITO_COFINS", "COFINS Valor Crédito"}};
        for (const auto& c : cols) grdNotasEntrada->AddColumn(QString::fromLatin1(c[0]), tr(c[1])).ReadOnly = true;
        for (const char* m : {"A", "B", "C"}) {
            TColumn& c = grdNotasEntrada->AddColumn(QStringLiteral("UTILIZA_METODO_PRESUMIDO_") + QLatin1String(m), QLatin1String(m), 30);
            c.CheckBox = true;
            c.ReadOnly = true;
        }
        grdNotasEntrada->ColumnsChanged();
    }
    grdNotasEntrada->SetDataSet(Q_NotasEntrada);
    PostaAoMarcar(this, Q_NotasEntrada);
    le->addWidget(grdNotasEntrada);

    auto* li = new QVBoxLayout(tsImobilizado);
    pnlAquisicao = new QWidget(tsImobilizado);
    pnlAquisicao->setObjectName(QStringLiteral("pnlAquisicao"));
    auto* pnlDepreciacao = new QWidget(tsImobilizado);
    const Tabela aq = CriaTabela(pnlAquisicao, Q_Aquisicao, QStringLiteral("grdAquisicao"),
                                 {QStringLiteral("b_addAquisicao"), QStringLiteral("b_modAquisicao"), QStringLiteral("b_excAquisicao")},
                                 this);
    grdAquisicao = aq.grid;
    b_addAquisicao = aq.add;
    b_modAquisicao = aq.mod;
    b_excAquisicao = aq.del;
    const Tabela dp = CriaTabela(pnlDepreciacao, Q_Depreciacao, QStringLiteral("grdDepreciacao"),
                                 {QStringLiteral("b_addDepreciacao"), QStringLiteral("b_modDepreciacao"),
                                  QStringLiteral("b_excDepreciacao")},
                                 this);
    grdDepreciacao = dp.grid;
    b_addDepreciacao = dp.add;
    b_modDepreciacao = dp.mod;
    b_excDepreciacao = dp.del;
    li->addWidget(pnlAquisicao);
    li->addWidget(pnlDepreciacao);

    const Tabela oc = CriaTabela(tsOutrosCreditos, Q_OutrosCreditos, QStringLiteral("grdOutrosCreditos"),
                                 {QStringLiteral("b_AdicionaOutrasOperacoes"), QStringLiteral("b_ModOutrasOperacoes"),
                                  QStringLiteral("b_ExcOutrasOperacoes")},
                                 this);
    grdOutrosCreditos = oc.grid;
    b_AdicionaOutrasOperacoes = oc.add;
    b_ModOutrasOperacoes = oc.mod;
    b_ExcOutrasOperacoes = oc.del;
    const Tabela aj = CriaTabela(tsAjustesCredito, Q_PC_Ajuste_Creditos, QStringLiteral("grdAjustesCreditos"),
                                 {QStringLiteral("b_add_ajustes_creditos"), QStringLiteral("b_mod_ajustes_creditos"),
                                  QStringLiteral("b_exclui_ajustes_creditos")},
                                 this);
    grdAjustesCreditos = aj.grid;
    b_add_ajustes_creditos = aj.add;
    b_mod_ajustes_creditos = aj.mod;
    b_exclui_ajustes_creditos = aj.del;

    // Presumed-credit methods: the outbound and inbound totals and the three methods.
    auto* lp = new QVBoxLayout(tsCalculoPresumido);
    auto* totais = new QHBoxLayout();
    const struct {
        const char* titulo;
        TDBEdit** editores[3];
        const char* campos[3];
    } grupos[] = {{QT_TR_NOOP("Faturamento"),
                   {&dbePresumidoSaidaBruta, &dbePresumidoSaidaDevolucao, &dbePresumidoSaidaLiquido},
                   {"PRESUMIDO_SAIDA_BRUTA", "PRESUMIDO_SAIDA_DEVOLUCAO", "PRESUMIDO_SAIDA_LIQUIDO"}},
                  {QT_TR_NOOP("Entrada"),
                   {&dbePresumidoEntradaBruta, &dbePresumidoEntradaDevolucao, &dbePresumidoEntradaLiquido},
                   {"PRESUMIDO_ENTRADA_BRUTA", "PRESUMIDO_ENTRADA_DEVOLUCAO", "PRESUMIDO_ENTRADA_LIQUIDO"}}};
    const char* const rotulos[] = {QT_TR_NOOP("Bruto:"), QT_TR_NOOP("Devolução:"), QT_TR_NOOP("Líquido:")};
    for (const auto& g : grupos) {
        auto* caixa = new QGroupBox(tr(g.titulo), tsCalculoPresumido);
        auto* f = new QFormLayout(caixa);
        for (int i = 0; i < 3; ++i) {
            auto* ed = new TDBEdit(caixa, QStringLiteral("dbe") + QString::fromLatin1(g.campos[i]));
            ed->setReadOnly(true);
            ed->setFocusPolicy(Qt::NoFocus);
            ed->SetDataSource(qryCalculoPresumido, QString::fromLatin1(g.campos[i]));
            *g.editores[i] = ed;
            f->addRow(tr(rotulos[i]), ed);
        }
        totais->addWidget(caixa);
    }
    totais->addStretch();
    lp->addLayout(totais);
    grdCalculoPresumido = Grade(tsCalculoPresumido, QStringLiteral("grdCalculoPresumido"), qryCalculoPresumido);
    {
        const char* const cols[][2] = {{"METODO", "Método"}, {"PRESUMIDO_VENDA_MI", "Venda"},
                                       {"PRESUMIDO_BASE_PIS_MI", "PIS Base Cálc. MI"}, {"PRESUMIDO_VALOR_PIS_MI", "PIS Tributação MI"},
                                       {"PRESUMIDO_BASE_PIS_EX", "PIS Base Cálc. EX"}, {"PRESUMIDO_VALOR_PIS_EX", "PIS Tributação EX"},
                                       {"PRESUMIDO_BASE_COFINS_MI", "COFINS Base Cálc. MI"},
                                       {"PRESUMIDO_VALOR_COFINS_MI", "COFINS Tributação MI"},
                                       {"PRESUMIDO_BASE_COFINS_EX", "COFINS Base Cálc. EX"},
                                       {"PRESUMIDO_VALOR_COFINS_EX", "COFINS Tributação EX"}};
        for (const auto& c : cols) grdCalculoPresumido->AddColumn(QString::fromLatin1(c[0]), tr(c[1]));
        grdCalculoPresumido->ColumnsChanged();
    }
    lp->addWidget(grdCalculoPresumido, 1);

    // Summary of the credits per credit type and base.
    auto* lc = new QVBoxLayout(tsResumoCredito);
    grdCreditosBaseCredito = new TGradeAgrupada(tsResumoCredito, QStringLiteral("grdCreditosBaseCredito"));
    grdCreditosBaseCredito->Configura(Q_Creditos_base_credito, QStringLiteral("DESCRICAO_TIPO_CREDITO"), tr("Tipo Crédito"),
                                      {{QStringLiteral("CODIGO_BASE_CREDITO"), tr("Código"), false},
                                       {QStringLiteral("DESCRICAO_BASE_CREDITO"), tr("Descrição"), false},
                                       {QStringLiteral("VALOR_PIS_TR"), tr("PIS/PASEP Tributada MI"), true},
                                       {QStringLiteral("VALOR_PIS_NT"), tr("PIS/PASEP Não Tributada MI"), true},
                                       {QStringLiteral("VALOR_PIS_EX"), tr("PIS/PASEP Exportação"), true},
                                       {QStringLiteral("VALOR_PIS_TOTAL"), tr("PIS/PASEP Total"), true},
                                       {QStringLiteral("VALOR_COFINS_TR"), tr("COFINS Tributada MI"), true},
                                       {QStringLiteral("VALOR_COFINS_NT"), tr("COFINS Não Tributada MI"), true},
                                       {QStringLiteral("VALOR_COFINS_EX"), tr("COFINS Exportação"), true},
                                       {QStringLiteral("VALOR_COFINS_TOTAL"), tr("COFINS Total"), true}});
    lc->addWidget(grdCreditosBaseCredito);
}

void TF_ApuracaoPISCOFINSDetalhe::CriaFechamento(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    auto* arquivo = new QGroupBox(tr("Gerar Arquivo EFD"), page);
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

    auto* fechamento = new QGroupBox(tr("Fechamento"), page);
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

    grpResultado = new QGroupBox(tr("Resultado da Apuração"), page);
    CriaResultado(grpResultado);
    l->addWidget(grpResultado);

    pnlPeriodoInconsistencia = new QWidget(page);
    pnlPeriodoInconsistencia->setObjectName(QStringLiteral("pnlPeriodoInconsistencia"));
    auto* pi = new QHBoxLayout(pnlPeriodoInconsistencia);
    auto* aviso = new QLabel(tr("Periodo com Inconsistências"), pnlPeriodoInconsistencia);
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

void TF_ApuracaoPISCOFINSDetalhe::CriaInconsistencias(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    grdInconsistencias = Grade(page, QStringLiteral("grdInconsistencias"), qryInconsistencias);
    const char* const cols[][2] = {{"DESCRICAO_TIPO", "Tipo"}, {"ORIGEM", "Origem"}, {"CODIGO_EMPRESA", "Empresa"},
                                   {"BLOCO_EFD", "Bloco EFD"}, {"SEQUENCIAL_PDV", "PDV"}, {"DATA_EMISSAO", "Emissão"},
                                   {"NUMERO_DOCUMENTO", "Documento"}, {"DESCRICAO", "Produto"},
                                   {"DESCRICAO_INCONSISTENCIA", "Descrição Inconsistência"}};
    for (const auto& c : cols) grdInconsistencias->AddColumn(QString::fromLatin1(c[0]), tr(c[1]));
    grdInconsistencias->ColumnsChanged();
    l->addWidget(grdInconsistencias);
}

void TF_ApuracaoPISCOFINSDetalhe::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(tr("Apuração PIS/COFINS Detalhe"));
    const char* const abas[] = {QT_TR_NOOP("Parâmetros"), QT_TR_NOOP("Contribuição"), QT_TR_NOOP("Créditos"),
                                QT_TR_NOOP("Fechamento"), QT_TR_NOOP("Prováveis Inconsistências")};
    for (int i = 0; i < 5; ++i) PageControl1->setTabText(i, tr(abas[i]));
    const char* const contribuicao[] = {QT_TR_NOOP("Notas Saídas"), QT_TR_NOOP("Outras Operações"),
                                        QT_TR_NOOP("Ajustes Contribuição"), QT_TR_NOOP("Ajustes BC"), QT_TR_NOOP("Resumo")};
    for (int i = 0; i < 5; ++i) PageControl2->setTabText(i, tr(contribuicao[i]));
    const char* const creditos[] = {QT_TR_NOOP("Notas Entrada"), QT_TR_NOOP("Ativo Imobilizado"), QT_TR_NOOP("Outras Operações"),
                                    QT_TR_NOOP("Ajustes"), QT_TR_NOOP("Total Cálculo Presumido Método(A-B-C)"),
                                    QT_TR_NOOP("Resumo")};
    for (int i = 0; i < 6; ++i) PageControl3->setTabText(i, tr(creditos[i]));
    b_MarcarSaida->setText(tr("Marcar todas"));
    b_DesmarcarSaida->setText(tr("Desmarcar todas"));
    b_InverterSaida->setText(tr("Inverter"));
    b_ExportarSaida->setText(tr("Exportar"));
    b_MarcarEntrada->setText(tr("Marcar todas"));
    b_DesmarcarEntrada->setText(tr("Desmarcar todas"));
    b_InverterEntrada->setText(tr("Inverter"));
    b_ExportarEntrada->setText(tr("Exportar"));
    b_Apurar->setText(tr("&Apurar"));
    b_GerarArquivo->setText(tr("G&erar Arquivo"));
    for (QLabel* l : {lblDetalhesCreditoAtualPis, lblDetalhesCreditoAnteriorPis, lblDetalhesCreditoAtualCofins,
                      lblDetalhesCreditoAnteriorCofins})
        l->setText(tr("Detalhes"));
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
    rdgNaturezaPessoaJuridica->SetDataSource(periodo, QStringLiteral("NATUREZA_PESSOA_JURIDICA"));
    rdgAtividadePreponderante->SetDataSource(periodo, QStringLiteral("ATIVIDADE_PREPONDERANTE"));
    rdgIncidenciaTributaria->SetDataSource(periodo, QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"));
    cxDBRadioGroup5->SetDataSource(periodo, QStringLiteral("METODO_APROPRIACAO_CREDITOS"));
    rdgTipoContribuicao->SetDataSource(periodo, QStringLiteral("TIPO_CONTRIBUICAO"));
    dbeNomeContador->SetDataSource(periodo, QStringLiteral("NOME_CONTADOR"));
    dbeCpfContador->SetDataSource(periodo, QStringLiteral("CPF_CONTADOR"));
    dbeCrcContador->SetDataSource(periodo, QStringLiteral("CRC_CONTADOR"));
    dbeEscritorioContador->SetDataSource(periodo, QStringLiteral("ID_ENTIDADE_ESCRITORIO"));
    dbeRazaoSocialEscritorio->SetDataSource(periodo, QStringLiteral("RAZAO_SOCIAL"));
    dbeVersaoEfd->SetDataSource(periodo, QStringLiteral("VERSAO_EFD"));
    cbxDeduzirDevolucao->SetDataSource(periodo, QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS"));
    cbxUtilizarMetodos->SetDataSource(periodo, QStringLiteral("UTILIZA_METODO_AJUS_PRESUMIDO"));
    const char* const taxas[] = {"METODO_AJUS_ALIQUOTA_PIS_A", "METODO_AJUS_ALIQUOTA_COFINS_A", "METODO_AJUS_ALIQUOTA_PIS_B",
                                 "METODO_AJUS_ALIQUOTA_COFINS_B", "METODO_AJUS_ALIQUOTA_PIS_C", "METODO_AJUS_ALIQUOTA_COFINS_C"};
    for (int i = 0; i < 6; ++i) dbeAliquotas[i]->SetDataSource(periodo, QString::fromLatin1(taxas[i]));
    cbxCodigoReceitaPis->SetDataSource(periodo, QStringLiteral("ID_CODIGO_RECEITA_PIS"));
    cbxCodigoReceitaCofins->SetDataSource(periodo, QStringLiteral("ID_CODIGO_RECEITA_COFINS"));
    radioTipoEscrituracao->SetDataSource(periodo, QStringLiteral("TIPO_ESCRITURACAO"));
    dbeNumeroRecibo->SetDataSource(periodo, QStringLiteral("NUMERO_RECIBO_ANTERIOR"));
    dbeUsuarioFechamento->SetDataSource(periodo, QStringLiteral("USUARIO_FECHAMENTO"));
    dbeDataFechamento->SetDataSource(periodo, QStringLiteral("DATA_FECHAMENTO"));
    dbeUsuarioGeracaoEfd->SetDataSource(periodo, QStringLiteral("USUARIO_GERACAO_EFD"));
    dbeDataGeracaoEfd->SetDataSource(periodo, QStringLiteral("DATA_GERACAO_EFD"));
}

bool TF_ApuracaoPISCOFINSDetalhe::Editando() const
{
    return periodo_ && (periodo_->State() == DataSetState::Edit || periodo_->State() == DataSetState::Insert);
}

// ============================================================================ showing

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
        for (Query* q : {Q_NotasSaida, Q_ResumoApuracaoContribuicao, Q_OutrasReceitasAuferidas, Q_ReceitaBruta}) q->Close();
    }
    radioTipoEscrituracaoClick();
    PageControl1->setCurrentWidget(TabSheet1);
    PageControl2->setCurrentWidget(tsNotasSaida);
    PageControl3->setCurrentWidget(tsNotasEntrada);
    habilitarEdicaoPeriodo();
    grpComposicaoReceita->setEnabled(!PeriodoApuracao::Apurado(p));
    b_fechamento->setText(p.FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull() ? tr("&Fechar") : tr("&Reabrir"));
    edtCaminhoEFD->clear();
    rdgIncidenciaTributariaClick();
    mostrarDadosCalcPresumido(cbxUtilizarMetodos->isChecked());
    for (Query* q : {Q_CodigoReceitaPis, Q_CodigoReceitaCofins}) {
        q->Close();
        q->Open();
    }
    cbxCodigoReceitaPis->ReloadList();
    cbxCodigoReceitaCofins->ReloadList();
    pnlReceitaBruta->setVisible(RateioProporcional());
    pnlPeriodoInconsistencia->setVisible(false);
    btnVisualizarDocInconsistencias->setVisible(false);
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
    pnlAquisicao->setMinimumHeight(tsImobilizado->height() / 2);
}

// ============================================================================ date rules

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
    }
    AbreReceitaBruta();
    AbreDetalhes();
    if (p.State() == DataSetState::Browse) p.Edit();
    if (inicio.AsDateTime() != dataInicial) {
        dataInicial = inicio.AsDateTime();
        QWidget* atual = PageControl1->currentWidget();
        if (atual == TabSheet3) carregarCreditos();
        else if (atual == TabSheet2) carregarContribuicao();
        else if (atual == TabSheet4) carregarFechamento();
    }
    buscaInconsistencias();
}

bool TF_ApuracaoPISCOFINSDetalhe::alteracaoDataBloqueada()
{
    const QString motivo = PeriodoApuracao::MotivoDataBloqueada(
        *periodo_, periodo_->FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime().date(),
        Q_PC_Ajuste_Creditos->Active() && !Q_PC_Ajuste_Creditos->IsEmpty(),
        Q_OutrosCreditos->Active() && !Q_OutrosCreditos->IsEmpty(),
        Q_OutrasContribuicoes->Active() && !Q_OutrasContribuicoes->IsEmpty(),
        Q_PC_Ajuste_Contribuicao->Active() && !Q_PC_Ajuste_Contribuicao->IsEmpty());
    if (motivo.isEmpty()) return false;
    MessageDlg(motivo, TipoMensagem::Informacao, mbOK, this);
    return true;
}

void TF_ApuracaoPISCOFINSDetalhe::Q_ReceitaBrutaBeforeOpen()
{
    Query& p = *periodo_;
    Q_ReceitaBruta->ParamByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS"))
        .SetAsInteger(p.FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS")).AsInteger());
    Q_ReceitaBruta->ParamByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"))
        .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
}

void TF_ApuracaoPISCOFINSDetalhe::AbreReceitaBruta()
{
    Query& p = *periodo_;
    Q_ReceitaBruta->Close();
    Q_ReceitaBruta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    Q_ReceitaBruta->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_INICIAL"))));
    Q_ReceitaBruta->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_FINAL"))));
    Q_ReceitaBruta->Open();
}

QList<double> TF_ApuracaoPISCOFINSDetalhe::Percentuais() const
{
    QList<double> out;
    for (const char* c : {"PERC_MI", "PERC_NT", "PERC_EX", "PERC_MI_CP", "PERC_NT_CP", "PERC_EX_CP"})
        out << (Q_ReceitaBruta->Active() && !Q_ReceitaBruta->IsEmpty()
                    ? Q_ReceitaBruta->FieldByName(QString::fromLatin1(c)).AsFloat()
                    : 0.0);
    return out;
}

void TF_ApuracaoPISCOFINSDetalhe::AbreDetalhes()
{
    const int id = periodo_->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    for (Query* q : {Q_OutrasContribuicoes, Q_PC_Ajuste_Creditos, qryCalculoPresumido, Q_PC_Ajuste_Contribuicao,
                     Q_PC_Ajuste_Contribuicao_BC}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(id);
        q->Open();
    }
    for (Query* q : {Q_OutrosCreditos, Q_Depreciacao, Q_Aquisicao}) AbreComPercentuais(q, id);
}

// Reopens a credit query with the period id and the six percentages of the gross revenue.
void TF_ApuracaoPISCOFINSDetalhe::AbreComPercentuais(Query* q, int id)
{
    const QList<double> p = Percentuais();
    q->Close();
    q->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(id);
    q->ParamByName(QStringLiteral("PERCENTUAL_MI")).SetAsFloat(p[0]);
    q->ParamByName(QStringLiteral("PERCENTUAL_NT")).SetAsFloat(p[1]);
    q->ParamByName(QStringLiteral("PERCENTUAL_EX")).SetAsFloat(p[2]);
    q->ParamByName(QStringLiteral("PERCENTUAL_MI_CP")).SetAsFloat(p[3]);
    q->ParamByName(QStringLiteral("PERCENTUAL_NT_CP")).SetAsFloat(p[4]);
    q->ParamByName(QStringLiteral("PERCENTUAL_EX_CP")).SetAsFloat(p[5]);
    q->Open();
}

void TF_ApuracaoPISCOFINSDetalhe::PageControl1Change()
{
    QWidget* atual = PageControl1->currentWidget();
    if (atual == TabSheet4) {
        carregarFechamento();
        mostrarAvisoInconsistencias();
    } else if (atual == TabSheet2) {
        carregarContribuicao();
        TabSheet2Show();
    } else if (atual == TabSheet3) {
        carregarCreditos();
    }
}

// ============================================================================ parameter controls

void TF_ApuracaoPISCOFINSDetalhe::radioTipoEscrituracaoClick()
{
    const bool retificadora =
        periodo_ && periodo_->Active() && periodo_->FieldByName(QStringLiteral("TIPO_ESCRITURACAO")).AsInteger() == 1;
    lblNumeroRecibo->setVisible(retificadora);
    dbeNumeroRecibo->setVisible(retificadora);
    if (!retificadora && periodo_ && periodo_->Active()) {
        Field& recibo = periodo_->FieldByName(QStringLiteral("NUMERO_RECIBO_ANTERIOR"));
        if (!recibo.IsNull()) {
            if (periodo_->State() == DataSetState::Browse) periodo_->Edit();
            recibo.Clear();
        }
    }
}

void TF_ApuracaoPISCOFINSDetalhe::habilitarLabelDetalhes(bool habilita)
{
    for (QLabel* l : {lblDetalhesCreditoAtualPis, lblDetalhesCreditoAnteriorPis, lblDetalhesCreditoAtualCofins,
                      lblDetalhesCreditoAnteriorCofins}) {
        l->setEnabled(habilita);
        l->setStyleSheet(habilita ? QStringLiteral("color: blue; text-decoration: underline;") : QStringLiteral("color: grey;"));
    }
}

void TF_ApuracaoPISCOFINSDetalhe::rdgIncidenciaTributariaClick()
{
    const bool naoCumulativo =
        !(periodo_ && periodo_->Active() && periodo_->FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger() == 2);
    grpComposicaoReceita->setVisible(naoCumulativo);
    grpComposicaoReceita->setEnabled(naoCumulativo && periodo_ && !PeriodoApuracao::Apurado(*periodo_));
    PageControl1->setTabVisible(2, naoCumulativo);
    TabSheet3->setEnabled(naoCumulativo);
    habilitarLabelDetalhes(naoCumulativo);
    pnlReceitaBruta->setVisible(naoCumulativo && RateioProporcional());
    pnlReceitaBruta->setEnabled(naoCumulativo);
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

void TF_ApuracaoPISCOFINSDetalhe::cxDBRadioGroup5Click() { pnlReceitaBruta->setVisible(RateioProporcional()); }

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
    for (TDBGrid* g : {cxGrid1, grdNotasEntrada}) {
        QList<TColumn>& cols = g->Columns();
        for (TColumn& c : cols)
            if (c.FieldName.startsWith(QStringLiteral("UTILIZA_METODO_PRESUMIDO_"))) c.Visible = mostrar;
        g->ColumnsChanged();
    }
    PageControl3->setTabVisible(PageControl3->indexOf(tsCalculoPresumido), mostrar);
}

void TF_ApuracaoPISCOFINSDetalhe::habilitarEdicaoPeriodo()
{
    using PeriodoApuracao::PodeEscrever;
    const bool aberto = PeriodoApuracao::Aberto(*periodo_);
    // rights and lock together: a closed period stays read-only whatever the rights
    const struct {
        QPushButton *add, *mod, *del;
    } tabelas[] = {{b_addOutrasContribuicoes, b_modOutrasContribuicoes, b_excluiOutrasContribuicoes},
                   {b_add_ajustes, b_modifica_ajustes, b_exclui_ajustes},
                   {b_add_ajustes_bc, b_modifica_ajustes_bc, b_exclui_ajustes_bc},
                   {b_AdicionaOutrasOperacoes, b_ModOutrasOperacoes, b_ExcOutrasOperacoes},
                   {b_add_ajustes_creditos, b_mod_ajustes_creditos, b_exclui_ajustes_creditos},
                   {b_addAquisicao, b_modAquisicao, b_excAquisicao},
                   {b_addDepreciacao, b_modDepreciacao, b_excDepreciacao}};
    for (const auto& t : tabelas) {
        t.add->setEnabled(PodeEscrever(aberto, NO_Insert));
        t.mod->setEnabled(PodeEscrever(aberto, NO_Update));
        t.del->setEnabled(PodeEscrever(aberto, NO_Delete));
    }
    Q_PC_Ajuste_ContribuicaoAfterScroll();
    const bool altera = PodeEscrever(aberto, NO_Update);
    for (QWidget* w : {static_cast<QWidget*>(cbxUtilizarMetodos), static_cast<QWidget*>(b_Apurar),
                       static_cast<QWidget*>(b_entidade), static_cast<QWidget*>(cbxCodigoReceitaPis),
                       static_cast<QWidget*>(cbxCodigoReceitaCofins), static_cast<QWidget*>(b_MarcarSaida),
                       static_cast<QWidget*>(b_DesmarcarSaida), static_cast<QWidget*>(b_InverterSaida),
                       static_cast<QWidget*>(b_MarcarEntrada), static_cast<QWidget*>(b_DesmarcarEntrada),
                       static_cast<QWidget*>(b_InverterEntrada)})
        w->setEnabled(altera);
    cxGrid1->SetReadOnly(!altera);
    grdNotasEntrada->SetReadOnly(!altera);
    b_fechamento->setEnabled(!NO_Update);
    for (TDBEdit* e : {dbeNomeContador, dbeCpfContador, dbeCrcContador, dbeEscritorioContador}) e->setReadOnly(!altera);
    const QString cor = aberto ? QString() : QStringLiteral("background-color: palette(button);");
    for (QWidget* w : {static_cast<QWidget*>(cbxCodigoReceitaPis), static_cast<QWidget*>(cbxCodigoReceitaCofins),
                       static_cast<QWidget*>(dbeNomeContador), static_cast<QWidget*>(dbeCpfContador),
                       static_cast<QWidget*>(dbeCrcContador), static_cast<QWidget*>(dbeEscritorioContador)})
        w->setStyleSheet(cor);
    for (TDBNumEdit* e : dbeAliquotas) e->setStyleSheet(cor);
}

void TF_ApuracaoPISCOFINSDetalhe::Q_PC_Ajuste_ContribuicaoAfterScroll()
{
    if (!periodo_ || !periodo_->Active()) return;
    const bool aberto = PeriodoApuracao::Aberto(*periodo_);
    const bool manual = Q_PC_Ajuste_Contribuicao->Active() && !Q_PC_Ajuste_Contribuicao->IsEmpty() &&
                        Q_PC_Ajuste_Contribuicao->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("M");
    b_modifica_ajustes->setEnabled(PeriodoApuracao::PodeEscrever(aberto, NO_Update, manual));
    b_exclui_ajustes->setEnabled(PeriodoApuracao::PodeEscrever(aberto, NO_Delete, manual));
}

// ============================================================================ accounting office

void TF_ApuracaoPISCOFINSDetalhe::b_entidadeClick()
{
    dbeEscritorioContador->setFocus(Qt::OtherFocusReason);
    const QStringList sql{QStringLiteral("SELECT /*PRG# 8794*/ f.razao_social \"Razão Social\","),
                          QStringLiteral("       f.codigo_fornecedor \"Código\","),
                          QStringLiteral("       f.id_entidade \"Entidade\","),
                          QStringLiteral("       f.nome_fantasia \"Fantasia\""),
                          QStringLiteral("  FROM vorta_mat.fornecedor f"),
                          QStringLiteral("  JOIN vorta_ven.entidade e ON e.id_entidade = f.id_entidade"),
                          QStringLiteral(" WHERE f.situacao = 'A'"),
                          QStringLiteral("   AND e.tipo_entidade = 'J'")};
    QVariant escolhido;
    if (PesquisaEscritorio) {
        escolhido = PesquisaEscritorio(sql);
    } else {
        std::unique_ptr<TF_PesquisaGlobal5> propria;
        TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
        if (!pesquisa) {
            propria = std::make_unique<TF_PesquisaGlobal5>(this);
            pesquisa = propria.get();
        }
        escolhido = pesquisa->Open(sql.join(QLatin1Char('\n')), 3, 1, 3, pgWordSearch);
    }
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (periodo_->State() == DataSetState::Browse) periodo_->Edit();
    periodo_->FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO")).SetValue(escolhido);
    dbeEscritorioContadorExit();
}

void TF_ApuracaoPISCOFINSDetalhe::dbeEscritorioContadorExit()
{
    Query& p = *periodo_;
    if (!Editando()) return;
    const Field& escritorio = p.FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"));
    Field& nome = p.FieldByName(QStringLiteral("RAZAO_SOCIAL"));
    if (escritorio.IsNull()) {
        nome.Clear();
        return;
    }
    const QVariant achado = BuscaValorCampo(QStringLiteral("VORTA_MAT.FORNECEDOR F, VORTA_VEN.ENTIDADE E"),
                                            QStringLiteral("F.RAZAO_SOCIAL"), QStringLiteral("F.ID_ENTIDADE"),
                                            QStringLiteral(" F.SITUACAO = 'A' AND F.ID_ENTIDADE = E.ID_ENTIDADE AND E.TIPO_ENTIDADE = 'J'"),
                                            escritorio.AsInteger());
    if (achado.isValid() && !achado.isNull()) {
        nome.SetValue(achado);
        return;
    }
    MessageDlg(tr("ATENÇÃO! Escritório informado não está cadastrado ou não é Pessoa Jurídica.\r\n"
                  "Permitido apenas informar Pessoa Júridica no campo \"Escritório Contabilidade\"!"),
               TipoMensagem::Informacao, mbOK, this);
    nome.Clear();
}

// ============================================================================ consolidated branches

void TF_ApuracaoPISCOFINSDetalhe::carregarCnpjConsolidado()
{
    Memo_CNPJConsolidada->clear();
    GroupBox_CNPJConsolidada->setVisible(false);
    Query q;
    q.SQL = QStringList{
        QStringLiteral("SELECT t.*, count(t.codigo_empresa) over() qtde FROM ("),
        QStringLiteral("SELECT f.codigo_empresa_filial codigo_empresa, e.cgc,"),
        QStringLiteral("       coalesce(CASE WHEN e.tipo_pessoa = 'J' THEN vorta.formata_cnpj(e.cgc) ELSE vorta.formata_cpf(e.cgc) END, '')"),
        QStringLiteral("       || ' / ' || coalesce(vorta.formata_rg_inscricao(trim(e.inscricao_estadual), e.tipo_pessoa, e.uf), '') cnpj_ie"),
        QStringLiteral("  FROM vorta_fis.filial f"),
        QStringLiteral("  JOIN vorta_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial"),
        QStringLiteral(" WHERE f.codigo_empresa = :codigo_empresa"),
        // an affiliate keeps its own assessment: it is not consolidated here
        QStringLiteral("   AND f.coligada = 0"),
        QStringLiteral(" GROUP BY f.codigo_empresa_filial, e.cgc, e.tipo_pessoa, e.inscricao_estadual, e.uf) t"),
        QStringLiteral(" ORDER BY t.cgc")};
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(periodo_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    q.Open();
    if (q.IsEmpty()) return;
    GroupBox_CNPJConsolidada->setVisible(q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 1);
    QStringList valores;
    for (; !q.Eof(); q.Next()) valores << q.FieldByName(QStringLiteral("CNPJ_IE")).AsString();
    Memo_CNPJConsolidada->setPlainText(valores.join(QStringLiteral(", ")));
}

// ============================================================================ contribution page

void TF_ApuracaoPISCOFINSDetalhe::carregarContribuicao()
{
    Query& p = *periodo_;
    const QDate inicio = Data(p.FieldByName(QStringLiteral("DATA_INICIAL")));
    if (Q_NotasSaida->Active() && Q_NotasSaida->State() == DataSetState::Browse &&
        Q_NotasSaida->ParamByName(QStringLiteral("data_inicial")).Value().toDateTime().date() == inicio)
        return;
    const QDate fim = Data(p.FieldByName(QStringLiteral("DATA_FINAL")));
    const int empresa = empresa_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const int id = p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    Q_NotasSaida->Close();
    Q_NotasSaida->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    Q_NotasSaida->ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
    Q_NotasSaida->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
    Q_NotasSaida->Open();
    for (Query* q : {Q_ResumoApuracaoContribuicao, Q_OutrasReceitasAuferidas}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        q->ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
        q->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
        q->ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(id);
        q->Open();
    }
    Q_PC_Ajuste_Contribuicao->Close();
    Q_PC_Ajuste_Contribuicao->Open();
}

void TF_ApuracaoPISCOFINSDetalhe::atualizarResumoContribuicao()
{
    for (Query* q : {Q_ResumoApuracaoContribuicao, Q_OutrasReceitasAuferidas, Q_ReceitaBruta}) {
        q->Close();
        q->Open();
    }
}

void TF_ApuracaoPISCOFINSDetalhe::TabSheet2Show()
{
    const int deduzir = periodo_->FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS")).AsInteger();
    if (!Q_ReceitaBruta->Active() ||
        (!Q_ReceitaBruta->IsEmpty() && Q_ReceitaBruta->FieldByName(QStringLiteral("DEDUZIR_DEVOLUCAO_VENDAS")).AsInteger() != deduzir))
        AbreReceitaBruta();
    QList<TColumn>& cols = grdReceitaBruta->Columns();
    for (TColumn& c : cols)
        if (c.FieldName == QLatin1String("VALOR_DEVOLUCAO")) c.Visible = deduzir == 1;
    grdReceitaBruta->ColumnsChanged();
}

void TF_ApuracaoPISCOFINSDetalhe::Q_PC_Ajuste_ContribuicaoBeforeOpen()
{
    Query& p = *periodo_;
    Query& q = *Q_PC_Ajuste_Contribuicao;
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    q.ParamByName(QStringLiteral("codigo_incidencia_tributaria"))
        .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
    q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_INICIAL"))));
    q.ParamByName(QStringLiteral("data_final")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_FINAL"))));
    q.ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    q.ParamByName(QStringLiteral("codigo_ajuste")).SetAsString(empresa_->FieldByName(QStringLiteral("CODIGO_AJUSTE_PIS_COFINS")).AsString());
}

void TF_ApuracaoPISCOFINSDetalhe::MarcaNotaSaida(int valor) { MarcaNota(*Q_NotasSaida, valor); }

void TF_ApuracaoPISCOFINSDetalhe::MarcaNotasSaida(const QString& acao) { MarcaNotas(*Q_NotasSaida, acao); }

void TF_ApuracaoPISCOFINSDetalhe::Q_NotasSaidaAfterPost() { GravaMarca(*Q_NotasSaida); }

// ============================================================================ credit pages

void TF_ApuracaoPISCOFINSDetalhe::carregarCreditos()
{
    Query& p = *periodo_;
    if (p.FieldByName(QStringLiteral("DATA_INICIAL")).IsNull() || cxDBDateEdit1->text().trimmed().isEmpty()) {
        MessageDlg(tr("Atenção! Data Inicial não informada!"), TipoMensagem::Aviso, mbOK, this);
        return;
    }
    const QDate inicio = Data(p.FieldByName(QStringLiteral("DATA_INICIAL")));
    const int id = p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger();
    // loaded for this start date already; the period id is compared too, so that
    // another period of the same month (another company) is never shown stale
    if (Q_NotasEntrada->Active() && Q_NotasEntrada->State() == DataSetState::Browse &&
        Q_NotasEntrada->ParamByName(QStringLiteral("data_inicial")).Value().toDateTime().date() == inicio &&
        Q_NotasEntrada->ParamByName(QStringLiteral("id_apuracao_pis_cofins")).Value().toInt() == id)
        return;
    const QDate fim = Data(p.FieldByName(QStringLiteral("DATA_FINAL")));
    const int empresa = empresa_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const QList<double> perc = Percentuais();
    auto liga = [&](Query& q) {
        q.Close();
        q.ParamByName(QStringLiteral("percentual_mi")).SetAsFloat(perc[0]);
        q.ParamByName(QStringLiteral("percentual_nt")).SetAsFloat(perc[1]);
        q.ParamByName(QStringLiteral("percentual_ex")).SetAsFloat(perc[2]);
        q.ParamByName(QStringLiteral("percentual_mi_cp")).SetAsFloat(perc[3]);
        q.ParamByName(QStringLiteral("percentual_nt_cp")).SetAsFloat(perc[4]);
        q.ParamByName(QStringLiteral("percentual_ex_cp")).SetAsFloat(perc[5]);
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
        q.ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
        q.ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(id);
    };
    liga(*Q_NotasEntrada);
    Q_NotasEntrada->ParamByName(QStringLiteral("codigo_incidencia_tributaria"))
        .SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA")).AsInteger());
    Q_NotasEntrada->Open();
    liga(*Q_Creditos_base_credito);
    Q_Creditos_base_credito->Open();
}

void TF_ApuracaoPISCOFINSDetalhe::atualizarCreditosBaseCredito()
{
    Q_Creditos_base_credito->Close();
    Q_Creditos_base_credito->Open();
}

void TF_ApuracaoPISCOFINSDetalhe::PageControl3Change()
{
    if (PageControl3->currentWidget() == tsImobilizado)
        AbreComPercentuais(Q_Depreciacao, periodo_->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
}

void TF_ApuracaoPISCOFINSDetalhe::MarcaNotaEntrada(int valor) { MarcaNota(*Q_NotasEntrada, valor); }

void TF_ApuracaoPISCOFINSDetalhe::MarcaNotasEntrada(const QString& acao) { MarcaNotas(*Q_NotasEntrada, acao); }

void TF_ApuracaoPISCOFINSDetalhe::Q_NotasEntradaAfterPost() { GravaMarca(*Q_NotasEntrada); }

void TF_ApuracaoPISCOFINSDetalhe::lblDetalhesClick(int codigoTipoImposto, int tipoPeriodo)
{
    Query& p = *periodo_;
    // a closed period's credit use is frozen; an unassessed one has none yet
    if (!p.FieldByName(QStringLiteral("DATA_FECHAMENTO")).IsNull() || !PeriodoApuracao::Apurado(p)) return;
    // a new instance per click, owned by this form; the one before is not read again
    delete F_ApuracaoPISCOFINSDetalheResultadoApuracao;
    F_ApuracaoPISCOFINSDetalheResultadoApuracao = new TF_ApuracaoPISCOFINSDetalheResultadoApuracao(this);
    TF_ApuracaoPISCOFINSDetalheResultadoApuracao& dlg = *F_ApuracaoPISCOFINSDetalheResultadoApuracao;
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

// ============================================================================ inconsistencies

void TF_ApuracaoPISCOFINSDetalhe::buscaInconsistencias()
{
    qryInconsistencias->Close();
    qryInconsistencias->ParamByName(QStringLiteral("id_apuracao_pis_cofins"))
        .SetAsInteger(periodo_->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    qryInconsistencias->Open();
    PageControl1->setTabIcon(4, qryInconsistencias->IsEmpty() ? QIcon() : style()->standardIcon(QStyle::SP_MessageBoxWarning));
}
