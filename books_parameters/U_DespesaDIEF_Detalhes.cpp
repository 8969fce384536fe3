#include "U_DespesaDIEF_Detalhes.h"

#include "C_PesquisaGlobal5.h"
#include "ParametroLivrosAbaDIEF.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

TF_DespesaDIEF_Detalhes* F_DespesaDIEF_Detalhes = nullptr;

namespace {
constexpr int kOperadorIniciado = 1;
constexpr int kOperadorIgual = 4;

QVariant DescricaoDespesa(int codigo)
{
    return BuscaValorCampo(QStringLiteral("VORTA_FIS.V_DESPESAS_DIEF"), QStringLiteral("DESPESA"), QStringLiteral("ID"), QString(), codigo);
}
}  // namespace

TF_DespesaDIEF_Detalhes::TF_DespesaDIEF_Detalhes(QWidget* parent)
    : TContasDIEF(parent, F_ParametroLivrosDetalhe->TbS_DIEF->Q_DespesasDIEF,
                  {"DESPESAS_CONTAS_DIEF", "ID_DESPESAS_CONTA_DIEF", "VORTA_FIS.SQ_DESPESAS_CONTAS_DIEF",
                   "ID_PARAMETROS_DESPESAS_DIEF", "CODIGO_DESPESA_DIEF", "DESC_DESPESA"})
{
    setObjectName(QStringLiteral("F_DespesaDIEF_Detalhes"));
    dbeDespesa = dbeCodigo;
    dbeDespesa->setObjectName(QStringLiteral("dbeDespesa"));
    b_Despesa = b_Codigo;
    b_Despesa->setObjectName(QStringLiteral("b_Despesa"));
    dbtDespesa = dbtCodigo;
    dbtDespesa->setObjectName(QStringLiteral("dbtDespesa"));
    B_AddConta = B_AdicionaConta;
    B_AddConta->setObjectName(QStringLiteral("B_AddConta"));
    B_RemoveConta = B_RemoveConta_;
    B_RemoveConta->setObjectName(QStringLiteral("B_RemoveConta"));
    GradeContas->AddColumn(QStringLiteral("CONTA"), QString(), 90);
    GradeContas->AddColumn(QStringLiteral("CLASSIFICACAO"), QString(), 120);
    GradeContas->AddColumn(QStringLiteral("DESCRICAO"), QString(), 300);
    // a typed code that is not a number is a code the catalogue lacks
    dbeDespesa->LeTexto = [](const QString& texto) -> QVariant {
        if (texto.trimmed().isEmpty()) return QVariant();
        if (const auto c = RegrasParametroLivros::LeCodigo(texto)) return *c;
        throw Exception(tr("Código de Despesa não encontrado!"));
    };
    dbeDespesa->Handlers.OnExit = [this](QWidget*) { dbeDespesaExit(); };
    ConnectGuarded(b_Despesa, &QAbstractButton::clicked, this, [this] { b_DespesaClick(); });
    ConnectGuarded(B_AddConta, &QAbstractButton::clicked, this, [this] { B_AddContaClick(); });
    ConnectGuarded(B_RemoveConta, &QAbstractButton::clicked, this, [this] { B_RemoveContaClick(); });
    RetranslateUi();
}

void TF_DespesaDIEF_Detalhes::RetranslateUi()
{
    TContasDIEF::RetranslateUi();
    setWindowTitle(tr("Detalhes Despesas DIEF"));
    LblCodigo->setText(tr("Despesa"));
    GrupoContas->setTitle(tr("Contas Contábeis"));
    B_AddConta->setToolTip(tr("Inclui Conta Ativa"));
    B_RemoveConta->setToolTip(tr("Excluir Conta"));
    QList<TColumn>& c = GradeContas->Columns();
    if (c.size() == 3) {
        c[0].Caption = tr("Código Conta");
        c[1].Caption = tr("Classificação");
        c[2].Caption = tr("Descrição da Conta");
        GradeContas->ColumnsChanged();
    }
}

void TF_DespesaDIEF_Detalhes::b_DespesaClick()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT D.ID \"Código\", D.DESPESA \"Descrição\" FROM VORTA_FIS.V_DESPESAS_DIEF D"
                       " WHERE NOT EXISTS (SELECT 1 FROM VORTA_FIS.PARAMETROS_DESPESAS_DIEF PD, VORTA_FIS.PARAMETRO_LIVROS PL"
                       " WHERE PD.ID_PARAMETROS = PL.ID_PARAMETRO_LIVRO AND PL.CODIGO_EMPRESA = %1"
                       " AND PD.CODIGO_DESPESA_DIEF = D.ID)")
            .arg(F_ParametroLivrosDetalhe->Empresa()),
        1, 2, kOperadorIniciado, pgWordSearch);
    if (!codigo.isValid()) return;
    if (MainTable->State() == DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_DESPESA_DIEF")).SetValue(codigo);
    dbeDespesaExit();
}

void TF_DespesaDIEF_Detalhes::dbeDespesaExit()
{
    // only a code being typed is checked: the box also loses the focus when
    // the dialog closes, after the caller's row went back to browsing
    if (MainTable->State() == DataSetState::Browse) return;
    const Field& codigo = MainTable->FieldByName(QStringLiteral("CODIGO_DESPESA_DIEF"));
    if (codigo.IsNull()) return;
    const QVariant descricao = DescricaoDespesa(codigo.AsInteger());
    if (!descricao.isValid()) {
        MessageDlg(tr("Código de Despesa não encontrado!"), TipoMensagem::Erro, mbOK, this);
        MainTable->FieldByName(QStringLiteral("CODIGO_DESPESA_DIEF")).Clear();
        if (dbeDespesa->isVisible() && dbeDespesa->isEnabled()) dbeDespesa->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    MainTable->FieldByName(QStringLiteral("DESC_DESPESA")).SetValue(descricao);
}

void TF_DespesaDIEF_Detalhes::RegraCodigo()
{
    FinalizaEdicao(dbeDespesa);
    const QString texto = dbeDespesa->text().trimmed();
    if (texto.isEmpty()) {
        MessageDlg(tr("Código de Despesa não informado!"), TipoMensagem::Aviso, mbOK, this);
        Abort();
    }
    if (MainTable->FieldByName(QStringLiteral("DESC_DESPESA")).AsString().isEmpty()) dbeDespesaExit();
}

void TF_DespesaDIEF_Detalhes::TravaCodigo(bool trava)
{
    B_Novo->setEnabled(!trava);
    B_Grava->setEnabled(!trava);
    dbeDespesa->setReadOnly(trava);
    b_Despesa->setEnabled(!trava);
}

void TF_DespesaDIEF_Detalhes::GravaCodigoAntesDaConta()
{
    const QVariant chave = MainTable->FieldByName(QStringLiteral("ID_PARAMETROS_DESPESAS_DIEF")).Value();
    MainTable->Post();
    RegrasParametroLivros::GravaImediato(*MainTable);
    MainTable->Close();
    MainTable->Open();
    MainTable->Locate(QStringLiteral("ID_PARAMETROS_DESPESAS_DIEF"), chave);
    MainTable->Edit();
}

void TF_DespesaDIEF_Detalhes::B_AddContaClick()
{
    if (MainTable->State() == DataSetState::Insert) {
        RegraCodigo();
        GravaCodigoAntesDaConta();
        TravaCodigo(true);
    }
    if (MainTable->FieldByName(QStringLiteral("CODIGO_DESPESA_DIEF")).IsNull()) {
        MessageDlg(tr("Código de Despesa não encontrado. Por favor, verifique!"), TipoMensagem::Aviso, mbOK, this);
        dbeDespesa->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    const QVariant conta = F_PesquisaGlobal5->Open(SqlContasLivres("04", "'D', 'C'", "CONTA"), 1, 1, kOperadorIgual, pgWordSearch);
    if (!conta.isValid()) return;
    Query q;
    q.SQL = QStringList{QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL FROM VORTA_FIS.CONTA_CONTABIL C"),
                        QStringLiteral(" WHERE C.ATIVA = 1 AND C.CODIGO_EMPRESA = CAST(:EMPRESA AS integer) AND C.CONTA = CAST(:CONTA AS numeric)"),
                        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM VORTA_FIS.DESPESAS_CONTAS_DIEF X WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"),
                        QStringLiteral("   AND VORTA_FIS.PKG_CONTA_CONTABIL__POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                        QStringLiteral("   AND C.GRUPO_CONTAS = '04' AND C.TIPO_CLASSIFICACAO IN ('D', 'C')")};
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(F_ParametroLivrosDetalhe->Empresa());
    q.ParamByName(QStringLiteral("CONTA")).SetAsString(conta.toString());
    q.Open();
    if (q.IsEmpty()) return;
    InsereConta(q.Fields(0).Value());
}

void TF_DespesaDIEF_Detalhes::B_RemoveContaClick()
{
    if (!Q_Conta_Contabil->Active() || Q_Conta_Contabil->IsEmpty()) {
        MessageDlg(tr("Não há registro para ser excluído."), TipoMensagem::Erro, mbOK, this);
        Abort();
    }
    if (MessageDlg(tr("Deseja excluir o registro?"), TipoMensagem::Confirmacao, mbYes | mbNo, this) != mrYes) return;
    ExcluiConta();
}

void TF_DespesaDIEF_Detalhes::VerificaDespesaExistente(const QString& codigo)
{
    const auto c = RegrasParametroLivros::LeCodigo(codigo);
    if (!c) return;
    const Field& chave = MainTable->FieldByName(QStringLiteral("ID_PARAMETROS_DESPESAS_DIEF"));
    const std::optional<int> propria = chave.IsNull() ? std::nullopt : std::optional<int>(chave.AsInteger());
    if (!RegrasParametroLivros::DespesaDiefExiste(*c, F_ParametroLivrosDetalhe->Empresa(), propria)) return;
    MessageDlg(tr("Já existe uma despesa cadastrada para esse código. Por Favor, verifique!"), TipoMensagem::Erro, mbOK, this);
    dbeDespesa->setFocus(Qt::OtherFocusReason);
    Abort();
}

void TF_DespesaDIEF_Detalhes::B_GravaClick()
{
    if (MainTable->State() == DataSetState::Insert || MainTable->State() == DataSetState::Edit) RegraCodigo();
    VerificaDespesaExistente(dbeDespesa->text().trimmed());
    if (MainTable->FieldByName(QStringLiteral("CODIGO_DESPESA_DIEF")).IsNull()) {
        MessageDlg(tr("Código de Despesa não encontrado. Por favor, verifique!"), TipoMensagem::Aviso, mbOK, this);
        dbeDespesa->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    TContasDIEF::B_GravaClick();
}

void TF_DespesaDIEF_Detalhes::B_NovoClick()
{
    if (MainTable->State() == DataSetState::Insert) return;
    if (!B_Grava->isEnabled()) {
        B_Grava->setEnabled(true);
        b_Despesa->setEnabled(true);
        dbeDespesa->setReadOnly(false);
        B_AddConta->setEnabled(false);
        B_RemoveConta->setEnabled(false);
    }
    TContasDIEF::B_NovoClick();
}
