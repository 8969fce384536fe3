#include "U_ParametroLivrosDetalhe.h"

#include "ParametroLivrosAbaApuracao.h"
#include "ParametroLivrosAbaDIEF.h"
#include "ParametroLivrosAbaEFD.h"
#include "ParametroLivrosAbaNotas.h"
#include "ParametroLivrosEstornos.h"
#include "RecusaParametroLivro.h"
#include "U_ParametroLivros.h"
#include "U_VORTA.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/DialogoArquivo.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_ParametroLivrosDetalhe* F_ParametroLivrosDetalhe = nullptr;

TF_ParametroLivrosDetalhe::TF_ParametroLivrosDetalhe(TF_ParametroLivros* lista)
    : TF_DetailGrid5(lista), lista_(lista), parametro_(lista->MainTable)
{
    setObjectName(QStringLiteral("F_ParametroLivrosDetalhe"));
    resize(900, 600);
    F_ParametroLivrosDetalhe = this;

    Q_Empresa = new Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL = QStringList{
        QStringLiteral("select /*PRG#8300*/ e.codigo_empresa, e.razao_social as nome,"),
        QStringLiteral("       '(' || to_char(e.codigo_empresa,'09') || ') '|| e.razao_social as razao_social"),
        QStringLiteral("  from vorta_fis.empresa e order by e.razao_social")};
    Q_tabela_obrigacao_icms = new Query(this);
    Q_tabela_obrigacao_icms->setObjectName(QStringLiteral("Q_tabela_obrigacao_icms"));
    Q_tabela_obrigacao_icms->SQL = QStringList{
        QStringLiteral("select t.*, '('||t.codigo_obrigacao||') - '||t.descricao as \"Descrição\""),
        QStringLiteral("  from vorta_fis.tabela_obrigacao_icms t order by t.codigo_obrigacao")};

    auto* layout = new QVBoxLayout(ClientArea());
    auto* topo = new QHBoxLayout();
    Label1 = new QLabel(ClientArea());
    DBLookupComboBox1 = new TDBLookupComboBox(ClientArea(), QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(420);
    DBLookupComboBox1->SetDataSource(parametro_, QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListSource(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    topo->addWidget(Label1);
    topo->addWidget(DBLookupComboBox1);
    topo->addStretch();
    layout->addLayout(topo);

    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    CriaAbaLivros();
    tbEFD = new TAbaEFD(this);
    PageControl1->addTab(tbEFD, QString());
    tbsApuracaoICMSIPI = new TAbaApuracaoICMS(this);
    PageControl1->addTab(tbsApuracaoICMSIPI, QString());
    TbS_DIEF = tbsApuracaoICMSIPI->TbS_DIEF;
    TBS_NotasTecnicas = new TAbaNotasTecnicas(this);
    PageControl1->addTab(TBS_NotasTecnicas, QString());

    TbImportacaoXML = new QWidget(PageControl1);
    TbImportacaoXML->setObjectName(QStringLiteral("TbImportacaoXML"));
    auto* xml = new QHBoxLayout(TbImportacaoXML);
    LblCaminhoBase = new QLabel(TbImportacaoXML);
    edtCaminhoBase = new TDBEdit(TbImportacaoXML, QStringLiteral("edtCaminhoBase"));
    edtCaminhoBase->SetDataSource(parametro_, QStringLiteral("CAMINHO_BASE"));
    edtCaminhoBase->setFocusPolicy(Qt::ClickFocus);  // typed in freely, skipped by Tab
    btnCaminhoBase = new QToolButton(TbImportacaoXML);
    btnCaminhoBase->setObjectName(QStringLiteral("btnCaminhoBase"));
    btnCaminhoBase->setText(QStringLiteral("..."));
    xml->addWidget(LblCaminhoBase);
    xml->addWidget(edtCaminhoBase, 1);
    xml->addWidget(btnCaminhoBase);
    xml->setAlignment(Qt::AlignTop);
    PageControl1->addTab(TbImportacaoXML, QString());
    ConnectGuarded(btnCaminhoBase, &QAbstractButton::clicked, this, [this] { btnCaminhoBaseClick(); });
    ConnectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    FirstTabField = DBLookupComboBox1;
    RetranslateUi();
}

TF_ParametroLivrosDetalhe::~TF_ParametroLivrosDetalhe()
{
    if (F_ParametroLivrosDetalhe == this) F_ParametroLivrosDetalhe = nullptr;
}

QWidget* TF_ParametroLivrosDetalhe::CriaAbaLivros()
{
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* entradas = new QVBoxLayout(TabSheet1);
    DBChkAbreviacaoEntrada = new TDBCheckBox(QString(), TabSheet1, QStringLiteral("DBChkAbreviacaoEntrada"));
    DBChkAbreviacaoEntrada->SetDataSource(parametro_, QStringLiteral("ABREVIACAO_ENTRADA"));
    DBChkDetalheIPIEntrada = new TDBCheckBox(QString(), TabSheet1, QStringLiteral("DBChkDetalheIPIEntrada"));
    DBChkDetalheIPIEntrada->SetDataSource(parametro_, QStringLiteral("EXIBIR_IPI_OBSERVACOES"));
    entradas->addWidget(DBChkAbreviacaoEntrada);
    entradas->addWidget(DBChkDetalheIPIEntrada);
    entradas->addStretch();
    PageControl1->addTab(TabSheet1, QString());

    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* saidas = new QVBoxLayout(TabSheet2);
    DBChkAbreviacaoSaida = new TDBCheckBox(QString(), TabSheet2, QStringLiteral("DBChkAbreviacaoSaida"));
    DBChkAbreviacaoSaida->SetDataSource(parametro_, QStringLiteral("ABREVIACAO_SAIDA"));
    saidas->addWidget(DBChkAbreviacaoSaida);
    saidas->addStretch();
    PageControl1->addTab(TabSheet2, QString());
    return TabSheet1;
}

void TF_ParametroLivrosDetalhe::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(tr("Parâmetros Livros Fiscais Detalhe"));
    Label1->setText(tr("Empresa"));
    DBChkAbreviacaoEntrada->setText(tr("Inserir Abreviação nos Livros"));
    DBChkDetalheIPIEntrada->setText(tr("Exibir Detalhes IPI nas Observações"));
    DBChkAbreviacaoSaida->setText(tr("Inserir Abreviação nos Livros "));
    LblCaminhoBase->setText(tr("Caminho Base"));
    btnCaminhoBase->setToolTip(tr("Selecionar Diretório"));
    const char* const abas[] = {QT_TR_NOOP("Livros Entradas"), QT_TR_NOOP("Livros Saídas"), QT_TR_NOOP("EFD"),
                                QT_TR_NOOP("Apuração ICMS e IPI"), QT_TR_NOOP("Notas Técnicas"), QT_TR_NOOP("Importação XML")};
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabText(i, tr(abas[i]));
}

QVariant TF_ParametroLivrosDetalhe::EmpresaSelecionada() const
{
    const QVariant chave = DBLookupComboBox1->KeyValue();
    if (chave.isValid()) return chave;
    const Field* f = parametro_->Active() ? parametro_->FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    return f && !f->IsNull() ? f->Value() : QVariant();
}

void TF_ParametroLivrosDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_Empresa->Close();
    Q_Empresa->Open();
    if (parametro_->State() == DataSetState::Insert) {
        // the connection's company when the list has it, else the list's first
        const QVariant atual = ObtemEmpresaAtual();
        if (Q_Empresa->IsEmpty() || !Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), atual)) Q_Empresa->First();
        if (!Q_Empresa->IsEmpty())
            parametro_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    } else {
        DBLookupComboBox1->setEnabled(false);
    }
    Q_tabela_obrigacao_icms->Close();
    Q_tabela_obrigacao_icms->Open();
    PageControl1->blockSignals(true);
    PageControl1->setCurrentIndex(0);
    PageControl1->blockSignals(false);
    TbS_DIEF->MostraPrimeiraAba();
    tbEFD->Reabre();
    TBS_NotasTecnicas->Reabre();
    tbsApuracaoICMSIPI->Estornos->Reabre();
    tbsApuracaoICMSIPI->ckbCalculaFEEFClick();
    tbsApuracaoICMSIPI->CkB_GeraEstornoConsumoProprioClick();
    tbsApuracaoICMSIPI->MostraGeral();
    tbsApuracaoICMSIPI->CkB_GeraEstSaidasBeneficiadasClick();
    tbsApuracaoICMSIPI->MostraEstornoConsumoProprio();
}

void TF_ParametroLivrosDetalhe::PageControl1Change()
{
    if (PageControl1->currentWidget() == tbsApuracaoICMSIPI) TbS_DIEF->Reabre();
}

void TF_ParametroLivrosDetalhe::MostraCampo(RegrasParametroLivros::CampoParametro campo)
{
    if (campo == RegrasParametroLivros::CampoParametro::Nenhum) return;
    PageControl1->setCurrentWidget(tbsApuracaoICMSIPI);
    tbsApuracaoICMSIPI->MostraCampo(campo);
}

void TF_ParametroLivrosDetalhe::GravaParametroNovo()
{
    if (parametro_->State() != DataSetState::Insert) return;
    parametro_->Post();
    try {
        RegrasParametroLivros::GravaImediato(*parametro_);
    } catch (...) {
        parametro_->Edit();
        throw;
    }
    parametro_->Edit();
}

void TF_ParametroLivrosDetalhe::GravaParametroAlterado()
{
    const DataSetState estado = parametro_->State();
    if (estado != DataSetState::Insert && estado != DataSetState::Edit) return;
    const int posicao = parametro_->RecNo();
    parametro_->Post();
    try {
        RegrasParametroLivros::GravaImediato(*parametro_);
    } catch (...) {
        parametro_->Edit();
        throw;
    }
    if (estado == DataSetState::Edit) parametro_->SetRecNo(posicao);
    parametro_->Edit();
}

void TF_ParametroLivrosDetalhe::btnCaminhoBaseClick()
{
    const QString pasta = TDialogoArquivo::Pasta(this, tr("Selecionar Diretório"), edtCaminhoBase->text());
    if (pasta.isEmpty()) return;
    if (parametro_->State() == DataSetState::Browse) parametro_->Edit();
    parametro_->FieldByName(QStringLiteral("CAMINHO_BASE")).SetValue(QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath()));
}

void TF_ParametroLivrosDetalhe::B_GravaClick()
{
    GravaComRecusaDoServidor([this] { TF_DetailGrid5::B_GravaClick(); }, this);
}

bool TF_ParametroLivrosDetalhe::FormClose()
{
    // "Sim" to the close question saves as "Grava" does
    bool fecha = false;
    GravaComRecusaDoServidor([&] { fecha = TF_DetailGrid5::FormClose(); }, this);
    return fecha;
}
