#include "ParametroLivrosAbaDIEF.h"

#include "RegrasParametroLivros.h"
#include "U_DespesaDIEF_Detalhes.h"
#include "U_EstoqueDIEF_Detalhes.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_VORTA.h"
#include "UsaDialogo.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TAbaDIEF::TAbaDIEF(TF_ParametroLivrosDetalhe* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("TbS_DIEF"));
    auto* layout = new QVBoxLayout(this);
    PGC_DIEF = new QTabWidget(this);
    PGC_DIEF->setObjectName(QStringLiteral("PGC_DIEF"));
    layout->addWidget(PGC_DIEF);
    PGC_DIEF->addTab(CriaAba(Q_DespesasDIEF, UPD_DespesasDIEF, CXG_DespesasDIEF, "CXG_DespesasDIEF", "PARAMETROS_DESPESAS_DIEF",
                             "ID_PARAMETROS_DESPESAS_DIEF", "CODIGO_DESPESA_DIEF", "VORTA_FIS.SQ_PARAMETROS_DESPESAS_DIEF",
                             B_AddDespesasDIEF, "B_AddDespesasDIEF", B_AlteraDespesasDIEF, "B_AlteraDespesasDIEF",
                             B_RemoveDespesasDIEF, "B_RemoveDespesasDIEF"),
                     QString());
    PGC_DIEF->addTab(CriaAba(Q_EstoqueDIEF, UPD_EstoqueDIEF, cxGridDBTableView2, "cxGridDBTableView2", "PARAMETROS_ESTOQUE_DIEF",
                             "ID_PARAMETROS_ESTOQUE_DIEF", "CODIGO_ESTOQUE_DIEF", "VORTA_FIS.SQ_PARAMETROS_ESTOQUE_DIEF",
                             B_AddEstoqueDIEF, "B_AddEstoqueDIEF", B_AlteraEstoqueDIEF, "B_AlteraEstoqueDIEF",
                             B_RemoveEstoqueDIEF, "B_RemoveEstoqueDIEF"),
                     QString());
    Q_DespesasDIEF->setObjectName(QStringLiteral("Q_DespesasDIEF"));
    Q_EstoqueDIEF->setObjectName(QStringLiteral("Q_EstoqueDIEF"));
    Q_DespesasDIEF->SQL = QStringList{
        QStringLiteral("SELECT PD.*, (SELECT D.Despesa FROM VORTA_FIS.V_DESPESAS_DIEF D WHERE D.ID = PD.CODIGO_DESPESA_DIEF) AS Desc_Despesa"),
        QStringLiteral("  FROM VORTA_FIS.PARAMETROS_DESPESAS_DIEF PD, VORTA_FIS.PARAMETRO_LIVROS P"),
        QStringLiteral(" WHERE P.ID_PARAMETRO_LIVRO = PD.ID_PARAMETROS AND P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral(" ORDER BY PD.CODIGO_DESPESA_DIEF")};
    Q_EstoqueDIEF->SQL = QStringList{
        QStringLiteral("SELECT PD.*, (SELECT E.Estoque FROM VORTA_FIS.V_ESTOQUE_DIEF E WHERE E.ID = PD.CODIGO_ESTOQUE_DIEF) AS Desc_Estoque"),
        QStringLiteral("  FROM VORTA_FIS.PARAMETROS_ESTOQUE_DIEF PD, VORTA_FIS.PARAMETRO_LIVROS P"),
        QStringLiteral(" WHERE P.ID_PARAMETRO_LIVRO = PD.ID_PARAMETROS AND P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
        QStringLiteral(" ORDER BY PD.CODIGO_ESTOQUE_DIEF ASC")};
    Q_DespesasDIEF->BeforePost = [this](Query&) { Q_DespesasDIEFBeforePost(); };
    for (Query* q : {Q_DespesasDIEF, Q_EstoqueDIEF}) VersaoRegistro::Acompanha(*q);
    CXG_DespesasDIEF->AddColumn(QStringLiteral("CODIGO_DESPESA_DIEF"), QString(), 80);
    CXG_DespesasDIEF->AddColumn(QStringLiteral("DESC_DESPESA"), QString(), 400);
    cxGridDBTableView2->AddColumn(QStringLiteral("CODIGO_ESTOQUE_DIEF"), QString(), 80);
    cxGridDBTableView2->AddColumn(QStringLiteral("DESC_ESTOQUE"), QString(), 400);
    CXG_DespesasDIEF->OnDblClick = [this] { Guarded([this] { B_AlteraDespesasDIEFClick(); }); };
    cxGridDBTableView2->OnDblClick = [this] { Guarded([this] { B_AlteraEstoqueDIEFClick(); }); };
    ConnectGuarded(B_AddDespesasDIEF, &QAbstractButton::clicked, this, [this] { B_AddDespesasDIEFClick(); });
    ConnectGuarded(B_AlteraDespesasDIEF, &QAbstractButton::clicked, this, [this] { B_AlteraDespesasDIEFClick(); });
    ConnectGuarded(B_RemoveDespesasDIEF, &QAbstractButton::clicked, this, [this] { B_RemoveDespesasDIEFClick(); });
    ConnectGuarded(B_AddEstoqueDIEF, &QAbstractButton::clicked, this, [this] { B_AddEstoqueDIEFClick(); });
    ConnectGuarded(B_AlteraEstoqueDIEF, &QAbstractButton::clicked, this, [this] { B_AlteraEstoqueDIEFClick(); });
    ConnectGuarded(B_RemoveEstoqueDIEF, &QAbstractButton::clicked, this, [this] { B_RemoveEstoqueDIEFClick(); });
    RetranslateUi();
}

QWidget* TAbaDIEF::CriaAba(Query*& dados, UpdateSql*& atualizacao, TDBGrid*& grade, const char* nomeGrade, const char* tabela,
                           const char* chave, const char* coluna, const char* sequencia, QToolButton*& inclui,
                           const char* nomeInclui, QToolButton*& altera, const char* nomeAltera, QToolButton*& exclui,
                           const char* nomeExclui)
{
    auto* aba = new QWidget(PGC_DIEF);
    auto* l = new QHBoxLayout(aba);
    dados = new Query(this);
    dados->CachedUpdates = true;
    atualizacao = new UpdateSql(this);
    const QString t = QString::fromLatin1(tabela), k = QString::fromLatin1(chave), c = QString::fromLatin1(coluna);
    atualizacao->ModifySQL =
        QStringList{QStringLiteral("UPDATE VORTA_FIS.%1 SET %3 = :%3, %4 WHERE %2 = :OLD_%2").arg(t, k, c, VersaoRegistro::Atribuicao())};
    atualizacao->InsertSQL = QStringList{QStringLiteral("INSERT INTO VORTA_FIS.%1 (%2, ID_PARAMETROS, %3) VALUES (:%2, :ID_PARAMETROS, :%3)").arg(t, k, c)};
    atualizacao->DeleteSQL = QStringList{QStringLiteral("DELETE FROM VORTA_FIS.%1 WHERE %2 = :OLD_%2").arg(t, k) + VersaoRegistro::Condicao()};
    dados->UpdateObject = atualizacao;
    dados->BeforeOpen = [this](Query& q) { q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(editor_->EmpresaSelecionada()); };
    const QString seq = QString::fromLatin1(sequencia);
    dados->AfterInsert = [this, k, seq](Query& q) {
        q.FieldByName(k).SetValue(static_cast<qint64>(ObtemProximoSequencial(seq)));
        q.FieldByName(QStringLiteral("ID_PARAMETROS")).SetValue(editor_->Parametro()->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
    };
    grade = new TDBGrid(aba, QString::fromLatin1(nomeGrade));
    grade->SetReadOnly(true);
    grade->SetDataSet(dados);
    l->addWidget(grade, 1);
    auto* botoes = new QVBoxLayout();
    auto botao = [&](QToolButton*& b, const char* nome, const char* texto) {
        b = new QToolButton(aba);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        botoes->addWidget(b);
    };
    botao(inclui, nomeInclui, "+");
    botao(altera, nomeAltera, "...");
    botao(exclui, nomeExclui, "-");
    botoes->addStretch();
    l->addLayout(botoes);
    return aba;
}

void TAbaDIEF::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

void TAbaDIEF::RetranslateUi()
{
    PGC_DIEF->setTabText(0, tr("Despesas"));
    PGC_DIEF->setTabText(1, tr("Estoque"));
    B_AddDespesasDIEF->setToolTip(tr("Inclui Item em Despesas"));
    B_RemoveDespesasDIEF->setToolTip(tr("Exclui Item de Despesas"));
    B_AddEstoqueDIEF->setToolTip(tr("Incluir Item em Estoque"));
    B_RemoveEstoqueDIEF->setToolTip(tr("Excluir Item do Estoque"));
    CXG_DespesasDIEF->Columns()[0].Caption = tr("ID");
    CXG_DespesasDIEF->Columns()[1].Caption = tr("Despesa");
    CXG_DespesasDIEF->ColumnsChanged();
    cxGridDBTableView2->Columns()[0].Caption = tr("ID");
    cxGridDBTableView2->Columns()[1].Caption = tr("Estoque");
    cxGridDBTableView2->ColumnsChanged();
}

void TAbaDIEF::Reabre()
{
    for (Query* q : {Q_DespesasDIEF, Q_EstoqueDIEF}) {
        q->Close();
        q->Open();
    }
}

void TAbaDIEF::MostraPrimeiraAba() { PGC_DIEF->setCurrentIndex(0); }

void TAbaDIEF::Q_DespesasDIEFBeforePost()
{
    if (Q_DespesasDIEF->State() != DataSetState::Insert) return;
    const Field& codigo = Q_DespesasDIEF->FieldByName(QStringLiteral("CODIGO_DESPESA_DIEF"));
    if (codigo.IsNull()) {
        MessageDlg(tr("Código de Despesa não informado!"), TipoMensagem::Erro, mbOK, editor_);
        Abort();
    }
    if (RegrasParametroLivros::DespesaDiefExiste(codigo.AsInteger(), editor_->Empresa())) {
        MessageDlg(tr("Já existe uma despesa cadastrada para esse código. Por Favor, verifique!"), TipoMensagem::Erro, mbOK, editor_);
        Q_DespesasDIEF->CancelUpdates();
        Abort();
    }
}

void TAbaDIEF::B_AddDespesasDIEFClick()
{
    UsaDialogo(F_DespesaDIEF_Detalhes, editor_, [this](TF_DespesaDIEF_Detalhes& d) {
        d.b_Despesa->setEnabled(true);
        d.dbeDespesa->setEnabled(true);
        d.dbeDespesa->setReadOnly(false);
        d.B_Grava->setEnabled(true);
        d.B_Novo->setEnabled(false);
        d.NovoRegistro(Q_DespesasDIEF);
    });
    Q_DespesasDIEF->Close();
    Q_DespesasDIEF->Open();
}

void TAbaDIEF::B_AlteraDespesasDIEFClick()
{
    if (!Q_DespesasDIEF->Active() || Q_DespesasDIEF->IsEmpty()) return;
    UsaDialogo(F_DespesaDIEF_Detalhes, editor_, [this](TF_DespesaDIEF_Detalhes& d) {
        d.B_AddConta->setEnabled(true);
        d.B_RemoveConta->setEnabled(true);
        d.b_Despesa->setEnabled(false);
        d.dbeDespesa->setReadOnly(true);
        d.B_Grava->setEnabled(false);
        d.B_Novo->setEnabled(false);
        d.AlteraRegistro(Q_DespesasDIEF);
    });
}

void TAbaDIEF::B_RemoveDespesasDIEFClick()
{
    if (!Q_DespesasDIEF->Active() || Q_DespesasDIEF->IsEmpty()) return;
    UsaDialogo(F_DespesaDIEF_Detalhes, editor_, [this](TF_DespesaDIEF_Detalhes& d) {
        d.AbreContas(Q_DespesasDIEF);
        if (!d.Q_Conta_Contabil->IsEmpty()) {
            MessageDlg(tr("Existem Contas Cadastradas! Faça a exclusão primeiro! "), TipoMensagem::Erro, mbOK, editor_);
            return;
        }
        d.ExcluiRegistro(Q_DespesasDIEF, true, 0);
    });
}

void TAbaDIEF::B_AddEstoqueDIEFClick()
{
    UsaDialogo(F_EstoqueDIEF_Detalhes, editor_, [this](TF_EstoqueDIEF_Detalhes& d) { d.NovoRegistro(Q_EstoqueDIEF); });
    Q_EstoqueDIEF->Close();
    Q_EstoqueDIEF->Open();
}

void TAbaDIEF::B_AlteraEstoqueDIEFClick()
{
    if (!Q_EstoqueDIEF->Active() || Q_EstoqueDIEF->IsEmpty()) return;
    UsaDialogo(F_EstoqueDIEF_Detalhes, editor_, [this](TF_EstoqueDIEF_Detalhes& d) { d.AlteraRegistro(Q_EstoqueDIEF); });
}

void TAbaDIEF::B_RemoveEstoqueDIEFClick()
{
    if (!Q_EstoqueDIEF->Active() || Q_EstoqueDIEF->IsEmpty()) return;
    UsaDialogo(F_EstoqueDIEF_Detalhes, editor_, [this](TF_EstoqueDIEF_Detalhes& d) { d.ExcluiRegistro(Q_EstoqueDIEF, true, 0); });
}
