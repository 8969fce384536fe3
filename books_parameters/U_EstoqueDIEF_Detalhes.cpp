#include "U_EstoqueDIEF_Detalhes.h"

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

TF_EstoqueDIEF_Detalhes* F_EstoqueDIEF_Detalhes = nullptr;

namespace {
constexpr int kOperadorIniciado = 1;
}

TF_EstoqueDIEF_Detalhes::TF_EstoqueDIEF_Detalhes(QWidget* parent)
    : TContasDIEF(parent, F_ParametroLivrosDetalhe->TbS_DIEF->Q_EstoqueDIEF,
                  {"ESTOQUE_CONTAS_DIEF", "ID_ESTOQUE_CONTAS_DIEF", "VORTA_FIS.SQ_ESTOQUE_CONTAS_DIEF",
                   "ID_PARAMETROS_ESTOQUE_DIEF", "CODIGO_ESTOQUE_DIEF", "DESC_ESTOQUE"})
{
    setObjectName(QStringLiteral("F_EstoqueDIEF_Detalhes"));
    dbeEstoque = dbeCodigo;
    dbeEstoque->setObjectName(QStringLiteral("dbeEstoque"));
    b_Estoque = b_Codigo;
    b_Estoque->setObjectName(QStringLiteral("b_Estoque"));
    dbtEstoque = dbtCodigo;
    dbtEstoque->setObjectName(QStringLiteral("dbtEstoque"));
    B_AddContaEstoque = B_AdicionaConta;
    B_AddContaEstoque->setObjectName(QStringLiteral("B_AddContaEstoque"));
    B_RemoveEstoque = B_RemoveConta_;
    B_RemoveEstoque->setObjectName(QStringLiteral("B_RemoveEstoque"));
    GradeContas->AddColumn(QStringLiteral("CODIGO_CONTA_CONTABIL"), QString(), 90);
    GradeContas->AddColumn(QStringLiteral("CLASSIFICACAO"), QString(), 120);
    GradeContas->AddColumn(QStringLiteral("DESCRICAO"), QString(), 300);
    dbeEstoque->LeTexto = [](const QString& texto) -> QVariant {
        if (texto.trimmed().isEmpty()) return QVariant();
        if (const auto c = RegrasParametroLivros::LeCodigo(texto)) return *c;
        throw Exception(tr("Código do Estoque não encontrado. Por favor, verifique!"));
    };
    dbeEstoque->Handlers.OnExit = [this](QWidget*) { dbeEstoqueExit(); };
    ConnectGuarded(b_Estoque, &QAbstractButton::clicked, this, [this] { b_EstoqueClick(); });
    ConnectGuarded(B_AddContaEstoque, &QAbstractButton::clicked, this, [this] { B_AddContaEstoqueClick(); });
    ConnectGuarded(B_RemoveEstoque, &QAbstractButton::clicked, this, [this] { B_RemoveEstoqueClick(); });
    RetranslateUi();
}

void TF_EstoqueDIEF_Detalhes::RetranslateUi()
{
    TContasDIEF::RetranslateUi();
    setWindowTitle(tr("Detalhes Estoque DIEF"));
    LblCodigo->setText(tr("Estoque"));
    GrupoContas->setTitle(tr("Contas Contábeis"));
    B_AddContaEstoque->setToolTip(tr("Incluir Conta Ativa"));
    B_RemoveEstoque->setToolTip(tr("Exclui Conta Ativa"));
    QList<TColumn>& c = GradeContas->Columns();
    if (c.size() == 3) {
        c[0].Caption = tr("Código");
        c[1].Caption = tr("Classificação");
        c[2].Caption = tr("Descrição");
        GradeContas->ColumnsChanged();
    }
}

void TF_EstoqueDIEF_Detalhes::b_EstoqueClick()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT E.ID \"Código\", E.ESTOQUE \"Descrição\" FROM VORTA_FIS.V_ESTOQUE_DIEF E"
                       " WHERE NOT EXISTS (SELECT 1 FROM VORTA_FIS.PARAMETROS_ESTOQUE_DIEF PD, VORTA_FIS.PARAMETRO_LIVROS PL"
                       " WHERE PD.ID_PARAMETROS = PL.ID_PARAMETRO_LIVRO AND PL.CODIGO_EMPRESA = %1"
                       " AND PD.CODIGO_ESTOQUE_DIEF = E.ID)")
            .arg(F_ParametroLivrosDetalhe->Empresa()),
        1, 2, kOperadorIniciado, pgWordSearch);
    if (!codigo.isValid()) return;
    if (MainTable->State() == DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_ESTOQUE_DIEF")).SetValue(codigo);
    dbeEstoqueExit();
}

void TF_EstoqueDIEF_Detalhes::dbeEstoqueExit()
{
    // only a code being typed or picked is read: the box also loses the focus
    // when the dialog closes, after the caller's row went back to browsing
    if (MainTable->State() == DataSetState::Browse) return;
    const Field& codigo = MainTable->FieldByName(QStringLiteral("CODIGO_ESTOQUE_DIEF"));
    if (codigo.IsNull()) return;
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VORTA_FIS.V_ESTOQUE_DIEF"), QStringLiteral("ESTOQUE"),
                                               QStringLiteral("ID"), QString(), codigo.AsInteger());
    MainTable->FieldByName(QStringLiteral("DESC_ESTOQUE")).SetValue(descricao);
}

void TF_EstoqueDIEF_Detalhes::GravaCodigoAntesDaConta()
{
    const bool novo = MainTable->State() == DataSetState::Insert;
    const int posicao = MainTable->RecNo();
    MainTable->Post();
    RegrasParametroLivros::GravaImediato(*MainTable);
    if (!novo) MainTable->SetRecNo(posicao);
    MainTable->Edit();
}

void TF_EstoqueDIEF_Detalhes::B_AddContaEstoqueClick()
{
    FinalizaEdicao(dbeEstoque);
    if (MainTable->FieldByName(QStringLiteral("CODIGO_ESTOQUE_DIEF")).IsNull()) {
        MessageDlg(tr("Código do Estoque não encontrado. Por favor, verifique!"), TipoMensagem::Aviso, mbOK, this);
        dbeEstoque->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    const QVariant conta = F_PesquisaGlobal5->Open(SqlContasLivres("01", "'A'", "CODIGO_CONTA_CONTABIL"), 1, 2, kOperadorIniciado, pgWordSearch);
    if (!conta.isValid()) return;
    InsereConta(conta);
}

void TF_EstoqueDIEF_Detalhes::B_RemoveEstoqueClick()
{
    if (MessageDlg(tr("Deseja excluir o registro?"), TipoMensagem::Confirmacao, mbYes | mbNo, this) != mrYes) return;
    ExcluiConta();
}

void TF_EstoqueDIEF_Detalhes::VerificaEstoqueExistente(const QString& codigo)
{
    const auto c = RegrasParametroLivros::LeCodigo(codigo);
    if (!c) return;
    const Field& chave = MainTable->FieldByName(QStringLiteral("ID_PARAMETROS_ESTOQUE_DIEF"));
    const std::optional<int> propria = chave.IsNull() ? std::nullopt : std::optional<int>(chave.AsInteger());
    if (!RegrasParametroLivros::EstoqueDiefExiste(*c, F_ParametroLivrosDetalhe->Empresa(), propria)) return;
    MessageDlg(tr("Já existe uma estoque cadastrada para esse código. Por Favor, verifique!"), TipoMensagem::Erro, mbOK, this);
    Abort();
}

void TF_EstoqueDIEF_Detalhes::B_GravaClick()
{
    FinalizaEdicao(dbeEstoque);
    VerificaEstoqueExistente(dbeEstoque->text().trimmed());
    if (MainTable->FieldByName(QStringLiteral("CODIGO_ESTOQUE_DIEF")).IsNull()) {
        MessageDlg(tr("Código do Estoque não encontrado. Por favor, verifique!"), TipoMensagem::Aviso, mbOK, this);
        Abort();
    }
    TContasDIEF::B_GravaClick();
}
