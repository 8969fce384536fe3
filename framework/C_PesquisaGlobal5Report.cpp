#include "C_PesquisaGlobal5Report.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/CondicaoPesquisa.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr QLatin1String kSel("SEL");  // a constant: the dialog is built while the module loads
constexpr int kColunasDados = 9;  // the grid's data columns between the mark and the active flag

int Inteiro(const QVariant& v, int padrao)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : padrao;
}
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(700, 440);
    cxGrid1 = DBGrid1;
    // the marks change in the cache only; nothing is ever applied
    UPD_Query = new UpdateSql();
    Query1->CachedUpdates = true;
    Query1->UpdateObject = UPD_Query;

    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* a = new QHBoxLayout(pnlAtivo);
    a->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    a->addWidget(chkAtivos);
    a->addWidget(chkInativos);
    PanelLayout->addWidget(pnlAtivo);
    ConnectGuarded(chkAtivos, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });
    ConnectGuarded(chkInativos, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });

    pnlMultiplasSelecao = new QFrame(ClientArea());
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* m = new QHBoxLayout(pnlMultiplasSelecao);
    m->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodos = new TSpeedButton(QStringLiteral("b_SelecionarTodos"), pnlMultiplasSelecao, 110);
    b_DesmarcarTodos = new TSpeedButton(QStringLiteral("b_DesmarcarTodos"), pnlMultiplasSelecao, 110);
    b_InverterSelecao = new TSpeedButton(QStringLiteral("b_InverterSelecao"), pnlMultiplasSelecao, 110);
    for (TSpeedButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) m->addWidget(b);
    m->addStretch();
    static_cast<QVBoxLayout*>(ClientArea()->layout())->insertWidget(1, pnlMultiplasSelecao);
    ConnectGuarded(b_SelecionarTodos, &QAbstractButton::clicked, this, [this] { MarcaTodos(QStringLiteral("marca")); });
    ConnectGuarded(b_DesmarcarTodos, &QAbstractButton::clicked, this, [this] { MarcaTodos(QStringLiteral("desmarca")); });
    ConnectGuarded(b_InverterSelecao, &QAbstractButton::clicked, this, [this] { MarcaTodos(QStringLiteral("inverte")); });
    cxGrid1->OnDblClick = [this] { cxGrid1DBTableView1DblClick(); };
    // the title sort would drop the active-flag line after the ORDER BY marker
    cxGrid1->OnTitleClick = nullptr;
    // cxGrid1DBTableView1CustomDrawCell: the highlighted row white on dark blue,
    // an inactive row red while the active filter shows
    QPalette cores = cxGrid1->View()->palette();
    cores.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));  // 6956042
    cores.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1->View()->setPalette(cores);
    cxGrid1->SetCorLinha([this](int linha) { return CorDaLinha(linha); });
    LimpaParametros();
    RetranslateUi();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    Query1->Close();
    Query1->UpdateObject = nullptr;
    delete UPD_Query;
}

void TF_PesquisaGlobal5Report::RetranslateUi()
{
    TF_PesquisaGlobal5::RetranslateUi();
    setWindowTitle(tr("Pesquisa"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

QStringList TF_PesquisaGlobal5Report::ConsultaBase() const
{
    return QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                       QLatin1String(kMarcadorWhere), QLatin1String(kMarcadorOrderBy)};
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    Query1->Close();
    Query1->SQL = ConsultaBase();
    Query1->Open();
}

QString TF_PesquisaGlobal5Report::CampoAtivo() const
{
    // the name as the server returned it, when the query has it
    if (const Field* f = Query1->FindField(parametrosPesquisa.nomeCampoAtivo)) return f->FieldName();
    return parametrosPesquisa.nomeCampoAtivo;
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multipla = p.utilizaMultiplasSelecao;
    try {
        pnlMultiplasSelecao->setVisible(multipla);
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        filtroAtivo_ = !p.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(filtroAtivo_);
        MontaConsulta();
        Panel1->setVisible(true);
        B_Localiza->SetVisible(true);
        Pesquisar1->setEnabled(true);
        LigaColunas();
        ComboBox2->setCurrentIndex(Inteiro(p.DefaultOperator, 3) - 1);
        Word_Search->clear();
    } catch (...) {
        LimpaParametros();
        Query1->Close();
        throw;
    }
    const int resultado = exec();
    std::unique_ptr<QStringList> lista;
    if (resultado == QDialog::Accepted && Query1->Active()) {
        if (Query1->State() != DataSetState::Browse) Query1->Post();
        lista = std::make_unique<QStringList>();
        const int campo = Inteiro(p.ResultField, 1);
        if (multipla) {
            // the mark is the first field; a single row is chosen marked or not
            const int n = Query1->RecordCount();
            for (Query1->First(); !Query1->Eof(); Query1->Next())
                if (n == 1 || Query1->FieldByName(kSel).AsInteger() == 1) *lista << Query1->Fields(campo).AsString();
        } else if (!Query1->IsEmpty()) {
            *lista << Query1->Fields(campo - 1).AsString();
        }
        LimpaParametros();
    }
    Query1->Close();
    return lista;
}

void TF_PesquisaGlobal5Report::LigaColunas()
{
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    QStringList nomes = Query1->FieldNames();
    const QString ativo = filtroAtivo_ ? CampoAtivo() : QString();
    QStringList dados = nomes.mid(multipla ? 1 : 0);
    dados.removeIf([&](const QString& n) { return !ativo.isEmpty() && n.compare(ativo, Qt::CaseInsensitive) == 0; });
    if (dados.size() > kColunasDados)
        throw Exception(tr("A consulta da pesquisa tem mais colunas do que a grade comporta (%1).").arg(kColunasDados));
    QList<TColumn>& cols = cxGrid1->Columns();
    cols.clear();
    if (multipla) {
        TColumn& sel = cxGrid1->AddColumn(nomes.value(0), QString(), 30);  // grdColunSelecionado
        sel.CheckBox = true;
        sel.ValueChecked = 1;
        sel.ValueUnchecked = 0;
    }
    for (const QString& n : dados) cxGrid1->AddColumn(n, n).ReadOnly = true;
    if (!ativo.isEmpty()) {
        TColumn& flag = cxGrid1->AddColumn(ativo, ativo);  // grdAtivo
        flag.Visible = false;
        flag.ReadOnly = true;
    }
    cxGrid1->SetReadOnly(!multipla);
    cxGrid1->ColumnsChanged();
    for (int i = 0; i < Query1->FieldCount(); ++i) Query1->Fields(i).ReadOnly = !(multipla && i == 0);
    QHeaderView* h = cxGrid1->View()->horizontalHeader();
    if (dados.size() > 3) {
        h->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->FitColumns();
    } else {
        h->setSectionResizeMode(QHeaderView::Stretch);
    }
    ComboBox1->clear();
    ComboBox1->addItems(dados);
    // a default past the searchable columns would search a column without a name
    const int padrao = Inteiro(parametrosPesquisa.DefaultField, 2) - 1;
    ComboBox1->setCurrentIndex(padrao >= 0 && padrao < ComboBox1->count() ? padrao : 0);
}

QColor TF_PesquisaGlobal5Report::CorDaLinha(int linha) const
{
    if (!filtroAtivo_) return QColor(Qt::black);
    const Field* f = Query1->FindField(CampoAtivo());
    const bool ativo = f && Formats::VariantToStr(Query1->DisplayValue(linha, f->Index())).trimmed() == QLatin1String("1");
    return ativo ? QColor(Qt::black) : QColor(Qt::red);
}

void TF_PesquisaGlobal5Report::FormShow()
{
    mostrando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{mostrando_};
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    Word_Search->setFocus(Qt::OtherFocusReason);
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    if (filtroAtivo_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        MessageDlg(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), TipoMensagem::Informacao, mbOK, this);
        return;
    }
    WaitCursor wait;
    const Field* campo = Query1->FindField(ComboBox1->currentText());
    SqlPesquisa pesquisa = MontaSqlPesquisa(ConsultaBase(), ComboBox1->currentText(), campo ? campo->DataType() : FieldType::String,
                                            ComboBox2->currentData().toString(), Word_Search->text(), Caso());
    if (filtroAtivo_) {
        const QString coluna = NomeColunaSql(CampoAtivo());
        if (chkAtivos->isChecked() && !chkInativos->isChecked()) pesquisa.sql << QStringLiteral(" AND %1 = 1 ").arg(coluna);
        else if (chkInativos->isChecked() && !chkAtivos->isChecked()) pesquisa.sql << QStringLiteral(" AND %1 = 0 ").arg(coluna);
        else pesquisa.sql << QString();
    }
    ReabrePesquisa(*Query1, pesquisa.sql, pesquisa.valorLigado);
    for (int i = 0; i < Query1->FieldCount(); ++i)
        Query1->Fields(i).ReadOnly = !(parametrosPesquisa.utilizaMultiplasSelecao && i == 0);
    const int linhas = Query1->RecordCount();
    if (linhas == 1) EscolheUnico();
    else if (linhas >= 2) Query1->First();
}

void TF_PesquisaGlobal5Report::EscolheUnico()
{
    // while the dialog is still being shown its loop has not started: choose once it has
    if (mostrando_) QTimer::singleShot(0, this, [this] { if (isVisible()) B_OK->click(); });
    else B_OK->click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (!Query1->Active() || Query1->IsEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        if (Query1->State() == DataSetState::Browse) Query1->Edit();
        Query1->FieldByName(kSel).SetValue(1);
        Query1->Post();
    }
    B_OK->click();
}

void TF_PesquisaGlobal5Report::MarcaTodos(const QString& acao)
{
    if (!Query1->Active() || Query1->IsEmpty()) return;
    if (Query1->State() != DataSetState::Browse) Query1->Post();
    const int atual = Query1->RecNo();
    for (Query1->First(); !Query1->Eof(); Query1->Next()) {
        const int marca = Query1->FieldByName(kSel).AsInteger();
        const int nova = acao == QLatin1String("marca") ? 1 : acao == QLatin1String("desmarca") ? 0 : (marca == 1 ? 0 : 1);
        Query1->Edit();
        Query1->FieldByName(kSel).SetValue(nova);
        Query1->Post();
    }
    Query1->SetRecNo(atual);
}

void TF_PesquisaGlobal5Report::done(int result)
{
    // closing without OK resets the parameters (FormCloseQuery)
    if (result != QDialog::Accepted) LimpaParametros();
    TF_PesquisaGlobal5::done(result);
}
