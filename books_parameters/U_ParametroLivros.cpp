#include "U_ParametroLivros.h"

#include "RecusaParametroLivro.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QVBoxLayout>

TF_ParametroLivros* F_ParametroLivros = nullptr;

TF_ParametroLivros::TF_ParametroLivros(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_ParametroLivros"));
    resize(720, 480);
    F_ParametroLivros = this;

    MainTable->SQL = RegrasParametroLivros::SqlParametros();
    UPD_MainTable->ModifySQL = RegrasParametroLivros::SqlAtualizaParametro();
    UPD_MainTable->InsertSQL = RegrasParametroLivros::SqlInsereParametro();
    UPD_MainTable->DeleteSQL = RegrasParametroLivros::SqlExcluiParametro();
    MainTable->AfterInsert = [this](Query&) { MainTableAfterInsert(); };
    MainTable->BeforePost = [this](Query&) { MainTableBeforePost(); };
    VersaoRegistro::Acompanha(*MainTable);

    auto* layout = new QVBoxLayout(ClientArea());
    cxGrid1 = new TDBGrid(ClientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->SetReadOnly(true);
    cxGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QString(), 101).Alignment = Qt::AlignCenter;
    cxGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QString(), 545);
    cxGrid1->SetDataSet(MainTable);
    cxGrid1->OnDblClick = [this] { B_Altera->click(); };
    Grid = cxGrid1;
    CampoChave = QStringLiteral("ID_PARAMETRO_LIVRO");
    layout->addWidget(cxGrid1);
    ConnectGuarded(B_Novo, &QAbstractButton::clicked, this, [this] { B_NovoClick(); });

    // FormCreate: the editor lives as long as the list
    F_ParametroLivrosDetalhe = new TF_ParametroLivrosDetalhe(this);
    RetranslateUi();
}

TF_ParametroLivros::~TF_ParametroLivros()
{
    MainTable->Close();
    delete F_ParametroLivrosDetalhe;
    F_ParametroLivrosDetalhe = nullptr;
    if (F_ParametroLivros == this) F_ParametroLivros = nullptr;
}

void TF_ParametroLivros::RetranslateUi()
{
    TF_EntryGrid5::RetranslateUi();
    setWindowTitle(tr("Parâmetros Livros Fiscais"));
    QList<TColumn>& columns = cxGrid1->Columns();
    columns[0].Caption = tr("Empresa");
    columns[1].Caption = tr("Razão Social");
    cxGrid1->ColumnsChanged();
}

void TF_ParametroLivros::B_NovoClick() { F_ParametroLivrosDetalhe->NovoRegistro(MainTable); }

void TF_ParametroLivros::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // the row as the server holds it now: a copy read before another user's
    // change would have every save refused until the whole screen is closed
    const QVariant id = MainTable->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value();
    if (MainTable->State() == DataSetState::Browse && !MainTable->UpdatesPending()) {
        MainTable->Refresh();
        if (!MainTable->Locate(QStringLiteral("ID_PARAMETRO_LIVRO"), id)) {
            MessageDlg(tr("Os parâmetros foram excluídos por outro usuário."), TipoMensagem::Informacao, mbOK, this);
            return;
        }
    }
    F_ParametroLivrosDetalhe->AlteraRegistro(MainTable);
}

void TF_ParametroLivros::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    F_ParametroLivrosDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_ParametroLivros::MainTableAfterInsert()
{
    RegrasParametroLivros::PreencheNovoParametro(*MainTable);
    F_ParametroLivrosDetalhe->DBLookupComboBox1->setEnabled(true);
}

void TF_ParametroLivros::MainTableBeforePost()
{
    const QVariant empresa = F_ParametroLivrosDetalhe->EmpresaSelecionada();
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .SetValue(empresa.isValid() ? BuscaValorCampo(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                      QStringLiteral("CODIGO_EMPRESA"), QString(), empresa.toInt())
                                    : QVariant());
    const auto falha = RegrasParametroLivros::VerificaParametro(*MainTable);
    if (!falha) return;
    F_ParametroLivrosDetalhe->MostraCampo(falha->campo);
    RecusaParametroLivro(falha->mensagem, F_ParametroLivrosDetalhe);
}
