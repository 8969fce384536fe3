#include "U_ApuracaoPisCofins.h"

#include "PeriodoApuracao.h"
#include "DetalheFechamento.h"
#include "DetalheParametros.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

TF_ApuracaoPisCofins* F_ApuracaoPisCofins = nullptr;

namespace {
// Columns 1 to 34 of the period row, the ones the list writes.
const char* const kColunas[] = {
    "ID_APURACAO_PIS_COFINS", "CODIGO_EMPRESA", "DESCRICAO", "DATA_INICIAL", "DATA_FINAL", "USUARIO_FECHAMENTO",
    "DATA_FECHAMENTO", "TIPO_ESCRITURACAO", "INDICADOR_SITUACAO_ESPECIAL", "NUMERO_RECIBO_ANTERIOR",
    "NATUREZA_PESSOA_JURIDICA", "ATIVIDADE_PREPONDERANTE", "NOME_CONTADOR", "CPF_CONTADOR", "CRC_CONTADOR",
    "ID_ENTIDADE_ESCRITORIO", "CODIGO_INCIDENCIA_TRIBUTARIA", "METODO_APROPRIACAO_CREDITOS", "TIPO_CONTRIBUICAO",
    "DATA_GERACAO_EFD", "USUARIO_GERACAO_EFD", "DATA_APURACAO", "USUARIO_APURACAO", "EXCLUSAO_AJUSTES_OPERACOES",
    "DEDUZIR_DEVOLUCAO_VENDAS", "UTILIZA_METODO_AJUS_PRESUMIDO", "METODO_AJUS_ALIQUOTA_PIS_A",
    "METODO_AJUS_ALIQUOTA_COFINS_A", "METODO_AJUS_ALIQUOTA_PIS_B", "METODO_AJUS_ALIQUOTA_COFINS_B",
    "METODO_AJUS_ALIQUOTA_PIS_C", "METODO_AJUS_ALIQUOTA_COFINS_C", "ID_CODIGO_RECEITA_PIS", "ID_CODIGO_RECEITA_COFINS"};

QStringList ColunasPresumido()
{
    QStringList out{"PRESUMIDO_SAIDA_BRUTA", "PRESUMIDO_SAIDA_DEVOLUCAO", "PRESUMIDO_SAIDA_LIQUIDO",
                    "PRESUMIDO_ENTRADA_BRUTA", "PRESUMIDO_ENTRADA_DEVOLUCAO", "PRESUMIDO_ENTRADA_LIQUIDO"};
    for (const char* m : {"A", "B", "C"})
        for (const char* c : {"VENDA_MI", "VENDA_EX", "RATEIO_PIS_MI", "RATEIO_PIS_EX", "BASE_PIS_MI", "BASE_PIS_EX",
                              "VALOR_PIS_MI", "VALOR_PIS_EX", "RATEIO_COFINS_MI", "RATEIO_COFINS_EX", "BASE_COFINS_MI",
                              "BASE_COFINS_EX", "VALOR_COFINS_MI", "VALOR_COFINS_EX"})
            out << QStringLiteral("PRESUMIDO_%1_%2").arg(QLatin1String(c), QLatin1String(m));
    return out;
}

QStringList SqlMainTable()
{
    QStringList cols;
    for (const char* c : kColunas) cols << QStringLiteral("apc.") + QString::fromLatin1(c).toLower();
    for (const QString& c : ColunasPresumido()) cols << QStringLiteral("apc.") + c.toLower();
    return QStringList{
        QStringLiteral("select /*8790*/ t.*"),
        QStringLiteral("  from (select ") + cols.join(QStringLiteral(",\n               ")) + QLatin1Char(','),
        QStringLiteral("               apc.versao_registro, f.razao_social,"),
        QStringLiteral("               case apc.tipo_escrituracao when 1 then 'Retificadora' else 'Original' end descricao_tipo_escrituracao,"),
        QStringLiteral("               substr(vorta_fis.pkg_apuracao_pis_cofins__buscaversaoefdfiscal(apc.data_inicial), 1, 3) versao_efd"),
        QStringLiteral("          from vorta_fis.apuracao_pis_cofins apc"),
        QStringLiteral("          left join vorta_mat.fornecedor f on apc.id_entidade_escritorio = f.id_entidade"),
        QStringLiteral("         where apc.codigo_empresa = :codigo_empresa"),
        QStringLiteral("         order by apc.data_inicial desc) t"),
        QString::fromLatin1(kMarcadorWhere),
        QString::fromLatin1(kMarcadorOrderBy),
        QStringLiteral("order by t.data_inicial desc")};
}
}

TF_ApuracaoPisCofins::TF_ApuracaoPisCofins(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_ApuracaoPisCofins"));
    resize(1000, 600);

    Q_Empresa = new Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL = QStringList{
        QStringLiteral("SELECT e.codigo_empresa,"),
        QStringLiteral("       '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,"),
        QStringLiteral("       e.uf, e.incidencia_trib_pis_cofins, e.codigo_ajuste_pis_cofins,"),
        QStringLiteral("       vorta.formata_rg_inscricao(trim(e.inscricao_estadual), e.tipo_pessoa, e.uf) ie,"),
        QStringLiteral("       coalesce(case when e.tipo_pessoa = 'J' then vorta.formata_cnpj(e.cgc) else vorta.formata_cpf(e.cgc) end, '')"),
        QStringLiteral("         ||' / '||coalesce(vorta.formata_rg_inscricao(trim(e.inscricao_estadual), e.tipo_pessoa, e.uf), '') cgc"),
        QStringLiteral("  FROM vorta_fis.empresa e"),
        QStringLiteral(" WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_fis.filial f"),
        QStringLiteral("                    WHERE f.codigo_empresa_filial = e.codigo_empresa"),
        QStringLiteral("                      AND f.codigo_empresa <> e.codigo_empresa"),
        QStringLiteral("                      AND f.coligada = 0)"),
        QStringLiteral(" ORDER BY 2")};
    Q_Empresa->AfterScroll = [this](Query&) { Q_EmpresaAfterScroll(); };

    MainTable->SQL = SqlMainTable();
    QStringList cols, params, sets;
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        // the stamps are written by their own operations only (the database
        // refuses them from a plain save, a new period's too)
        if (PeriodoApuracao::EhCarimbo(n)) continue;
        cols << n;
        params << QLatin1Char(':') + n;
        sets << n + QStringLiteral(" = :") + n;
    }
    // the version read: the server refuses the save when the row changed since
    sets << QStringLiteral("VERSAO_REGISTRO = :OLD_VERSAO_REGISTRO");
    UPD_MainTable->InsertSQL = QStringList{QStringLiteral("INSERT INTO VORTA_FIS.APURACAO_PIS_COFINS (") + cols.join(QStringLiteral(", ")) +
                                               QLatin1Char(')'),
                                           QStringLiteral("VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')')};
    UPD_MainTable->ModifySQL = QStringList{QStringLiteral("UPDATE VORTA_FIS.APURACAO_PIS_COFINS SET ") + sets.join(QStringLiteral(", ")),
                                           QStringLiteral(" WHERE ID_APURACAO_PIS_COFINS = :OLD_ID_APURACAO_PIS_COFINS")};
    UPD_MainTable->DeleteSQL = QStringList{QStringLiteral("DELETE FROM VORTA_FIS.APURACAO_PIS_COFINS"),
                                           QStringLiteral(" WHERE ID_APURACAO_PIS_COFINS = :OLD_ID_APURACAO_PIS_COFINS")};
    MainTable->BeforeOpen = [this](Query&) { MainTableBeforeOpen(); };
    MainTable->BeforeInsert = [this](Query&) { MainTableBeforeInsert(); };
    MainTable->AfterInsert = [this](Query&) { MainTableAfterInsert(); };
    MainTable->BeforePost = [this](Query&) { MainTableBeforePost(); };
    MainTable->BeforeDelete = [this](Query&) { MainTableBeforeDelete(); };

    // Screen: the company above, the periods below.
    auto* layout = new QVBoxLayout(ClientArea());
    auto* topo = new QHBoxLayout();
    Label1 = new QLabel(ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    cxLookupComboBox1 = new QComboBox(ClientArea());
    cxLookupComboBox1->setObjectName(QStringLiteral("cxLookupComboBox1"));
    cxLookupComboBox1->setMinimumWidth(420);
    topo->addWidget(Label1);
    topo->addWidget(cxLookupComboBox1);
    topo->addStretch();
    layout->addLayout(topo);
    cxGrid1 = new TDBGrid(ClientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->SetReadOnly(true);
    cxGrid1->AddColumn(QStringLiteral("ID_APURACAO_PIS_COFINS"), QString(), 70);
    cxGrid1->AddColumn(QStringLiteral("DESCRICAO"), QString(), 260);
    cxGrid1->AddColumn(QStringLiteral("VERSAO_EFD"), QString(), 80);
    cxGrid1->AddColumn(QStringLiteral("DATA_INICIAL"), QString(), 90);
    cxGrid1->AddColumn(QStringLiteral("DATA_FINAL"), QString(), 90);
    cxGrid1->AddColumn(QStringLiteral("DESCRICAO_TIPO_ESCRITURACAO"), QString(), 120);
    cxGrid1->AddColumn(QStringLiteral("DATA_FECHAMENTO"), QString(), 130);
    cxGrid1->AddColumn(QStringLiteral("USUARIO_FECHAMENTO"), QString(), 130);
    cxGrid1->SetDataSet(MainTable);
    cxGrid1->OnDblClick = [this] { B_Altera->click(); };
    cxGrid1->OnTitleClick = [this](TColumn& c) { CliqueTituloCxGrid(cxGrid1, c); };
    Grid = cxGrid1;
    CampoChave = QStringLiteral("ID_APURACAO_PIS_COFINS");
    layout->addWidget(cxGrid1);

    B_Print->SetVisible(false);
    Imprime1->setVisible(false);
    PopupMenu1->addSeparator();
    Localizar1 = new TMenuItem(QStringLiteral("Localizar1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_L));
    ConnectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    ConnectGuarded(B_Novo, &QAbstractButton::clicked, this, [this] { B_NovoClick(); });
    ConnectGuarded(cxLookupComboBox1, &QComboBox::activated, this, [this](int index) {
        if (!carregandoEmpresas_) EscolheEmpresa(cxLookupComboBox1->itemData(index).toInt());
    });

    // FormCreate
    detalhe_ = new TF_ApuracaoPISCOFINSDetalhe(nullptr);
    F_ApuracaoPISCOFINSDetalhe = detalhe_;
    detalhe_->Liga(MainTable, Q_Empresa);
    carregandoEmpresas_ = true;
    Q_Empresa->Close();
    Q_Empresa->Open();
    carregandoEmpresas_ = false;
    CarregaEmpresas();
    RetranslateUi();
}

TF_ApuracaoPisCofins::~TF_ApuracaoPisCofins()
{
    // FormDestroy: the list closes its row before the detail form goes
    MainTable->Close();
    if (F_ApuracaoPISCOFINSDetalhe == detalhe_) F_ApuracaoPISCOFINSDetalhe = nullptr;
    delete detalhe_;
    if (F_ApuracaoPisCofins == this) F_ApuracaoPisCofins = nullptr;
}

void TF_ApuracaoPisCofins::RetranslateUi()
{
    TF_EntryGrid5::RetranslateUi();
    setWindowTitle(tr("Registro de Apuração PIS/COFINS"));
    Label1->setText(tr("Empresa"));
    Localizar1->setText(tr("&Localizar"));
    const char* const captions[] = {QT_TR_NOOP("Código"), QT_TR_NOOP("Descrição"), QT_TR_NOOP("Versão EFD"),
                                    QT_TR_NOOP("Data Inicial"), QT_TR_NOOP("Data Final"), QT_TR_NOOP("Tipo Escrituração"),
                                    QT_TR_NOOP("Data Fechamento"), QT_TR_NOOP("Usuário Fechamento")};
    QList<TColumn>& columns = cxGrid1->Columns();
    for (int i = 0; i < columns.size() && i < 8; ++i) columns[i].Caption = tr(captions[i]);
    cxGrid1->ColumnsChanged();
}

void TF_ApuracaoPisCofins::CarregaEmpresas()
{
    carregandoEmpresas_ = true;
    cxLookupComboBox1->clear();
    if (Q_Empresa->Active()) {
        const int atual = Q_Empresa->IsEmpty() ? 0 : Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        for (int i = 0; i < Q_Empresa->RecordCount(); ++i) {
            Q_Empresa->SetRecNo(i + 1);
            cxLookupComboBox1->addItem(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                       Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        }
        if (!Q_Empresa->IsEmpty()) Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), atual);
        cxLookupComboBox1->setCurrentIndex(cxLookupComboBox1->findData(atual));
    }
    carregandoEmpresas_ = false;
}

void TF_ApuracaoPisCofins::EscolheEmpresa(int codigoEmpresa)
{
    if (Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa)) {
        carregandoEmpresas_ = true;
        cxLookupComboBox1->setCurrentIndex(cxLookupComboBox1->findData(codigoEmpresa));
        carregandoEmpresas_ = false;
    }
}

void TF_ApuracaoPisCofins::FormShow()
{
    TF_EntryGrid5::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!Q_Empresa->Active()) {
        carregandoEmpresas_ = true;
        Q_Empresa->Open();
        carregandoEmpresas_ = false;
        MainTable->Close();
        MainTable->Open();
    }
    CarregaEmpresas();
}

void TF_ApuracaoPisCofins::Q_EmpresaAfterScroll()
{
    if (carregandoEmpresas_) return;
    MainTable->Close();
    MainTable->Open();
}

void TF_ApuracaoPisCofins::MainTableBeforeOpen()
{
    MainTable->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()
                                                               : QVariant(0));
}

void TF_ApuracaoPisCofins::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    for (const char* c : {"METODO_AJUS_ALIQUOTA_PIS_A", "METODO_AJUS_ALIQUOTA_COFINS_A", "METODO_AJUS_ALIQUOTA_PIS_B",
                          "METODO_AJUS_ALIQUOTA_COFINS_B", "METODO_AJUS_ALIQUOTA_PIS_C", "METODO_AJUS_ALIQUOTA_COFINS_C"})
        MainTable->FieldByName(QString::fromLatin1(c)).DisplayFormat = QStringLiteral("#,0.0000");
    for (const QString& c : ColunasPresumido().mid(0, 6)) MainTable->FieldByName(c).DisplayFormat = QStringLiteral("#,0.00");
}

void TF_ApuracaoPisCofins::MainTableBeforeInsert()
{
    detalhe_->FechaPaginas();
}

void TF_ApuracaoPisCofins::MainTableAfterInsert()
{
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty())
        throw Exception(QStringLiteral("Nenhuma empresa selecionada para a apuração."));
    PeriodoApuracao::PadroesNovoPeriodo(*MainTable, *Q_Empresa);
    detalhe_->TabSheet4->radioTipoEscrituracaoClick();
    detalhe_->configurarMetodoCalcPresumido();
}

void TF_ApuracaoPisCofins::MainTableBeforePost()
{
    PeriodoApuracao::ConfereGravacao(*MainTable, [this](PeriodoApuracao::Campo c) {
        QWidget* w = c == PeriodoApuracao::Campo::DataFinal ? static_cast<QWidget*>(detalhe_->cxDBDateEdit2)
                                                           : static_cast<QWidget*>(detalhe_->TabSheet1->dbeEscritorioContador);
        if (w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
    });
}

void TF_ApuracaoPisCofins::MainTableBeforeDelete() { PeriodoApuracao::ConfereExclusao(*MainTable); }

void TF_ApuracaoPisCofins::B_NovoClick() { detalhe_->NovoRegistro(MainTable); }

void TF_ApuracaoPisCofins::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // the period as the server holds it now: a copy read before another user's
    // change would have every save refused until the whole screen is closed
    const QVariant id = MainTable->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).Value();
    if (MainTable->State() == DataSetState::Browse && !MainTable->UpdatesPending()) {
        MainTable->Refresh();
        if (!MainTable->Locate(QStringLiteral("ID_APURACAO_PIS_COFINS"), id)) {
            MessageDlg(tr("O período foi excluído por outro usuário."), TipoMensagem::Informacao, mbOK, this);
            return;
        }
    }
    detalhe_->AlteraRegistro(MainTable);
}

void TF_ApuracaoPisCofins::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    if (MainTable->Active() && !MainTable->IsEmpty()) detalhe_->ExcluiRegistro(MainTable, true, 0);
}

void TF_ApuracaoPisCofins::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // the list read again, staying on the period found (or on the one it was on)
    const QVariant atual = MainTable->Active() && !MainTable->IsEmpty() ? MainTable->FieldByName(CampoChave).Value() : QVariant();
    MainTable->Close();
    MainTable->Open();
    if (atual.isValid()) MainTable->Locate(CampoChave, atual);
}

void TF_ApuracaoPisCofins::Localizar1Click() { B_Localiza->click(); }
