#include "ParametroLivrosAbaNotas.h"

#include "U_ParametroLivrosDetalhe.h"
#include "U_ParametrosNotaTecnica.h"
#include "U_VORTA.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TAbaNotasTecnicas::TAbaNotasTecnicas(TF_ParametroLivrosDetalhe* editor) : QWidget(editor->PageControl1), editor_(editor)
{
    setObjectName(QStringLiteral("TBS_NotasTecnicas"));
    Q_NotaTecnica = new Query(this);
    Q_NotaTecnica->setObjectName(QStringLiteral("Q_NotaTecnica"));
    Q_NotaTecnica->CachedUpdates = true;
    Q_NotaTecnica->SQL = QStringList{
        QStringLiteral("SELECT P.ID_PARAMETRO, P.CODIGO, P.NOME, P.VERSAO, P.MODELO_DOC, P.DATA_HOMOLOGACAO, P.DATA_PRODUCAO,"),
        QStringLiteral("       P.ID_PARAMETRO_LIVRO, P.CODIGO_EMPRESA, M.CODIGO AS CODIGO_EFD, M.DESCRICAO AS DESC_MODELO,"),
        QStringLiteral("       P.VERSAO_REGISTRO"),
        QStringLiteral("  FROM VORTA_FIS.PARAMETRO_NOTA_TECNICA P"),
        QStringLiteral("  LEFT JOIN VORTA_FIS.MODELO_DOCUMENTO_EFD M ON P.MODELO_DOC = M.ID_MODELO_DOCUMENTO_EFD"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)")};
    UPD_NotaTecnica = new UpdateSql(this);
    UPD_NotaTecnica->ModifySQL = QStringList{
        QStringLiteral("UPDATE VORTA_FIS.PARAMETRO_NOTA_TECNICA SET CODIGO = :CODIGO, NOME = :NOME, VERSAO = :VERSAO,"),
        QStringLiteral(" MODELO_DOC = :MODELO_DOC, DATA_HOMOLOGACAO = :DATA_HOMOLOGACAO, DATA_PRODUCAO = :DATA_PRODUCAO, ") +
            VersaoRegistro::Atribuicao(),
        QStringLiteral(" WHERE ID_PARAMETRO = :OLD_ID_PARAMETRO")};
    UPD_NotaTecnica->InsertSQL = QStringList{
        QStringLiteral("INSERT INTO VORTA_FIS.PARAMETRO_NOTA_TECNICA (ID_PARAMETRO, CODIGO, NOME, VERSAO, MODELO_DOC, DATA_HOMOLOGACAO,"),
        QStringLiteral(" DATA_PRODUCAO, ID_PARAMETRO_LIVRO, CODIGO_EMPRESA) VALUES (:ID_PARAMETRO, :CODIGO, :NOME, :VERSAO, :MODELO_DOC,"),
        QStringLiteral(" :DATA_HOMOLOGACAO, :DATA_PRODUCAO, :ID_PARAMETRO_LIVRO, :CODIGO_EMPRESA)")};
    UPD_NotaTecnica->DeleteSQL = QStringList{QStringLiteral("DELETE FROM VORTA_FIS.PARAMETRO_NOTA_TECNICA WHERE ID_PARAMETRO = :OLD_ID_PARAMETRO") +
                                             VersaoRegistro::Condicao()};
    Q_NotaTecnica->UpdateObject = UPD_NotaTecnica;
    VersaoRegistro::Acompanha(*Q_NotaTecnica);
    Q_NotaTecnica->BeforeOpen = [this](Query& q) { q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(editor_->EmpresaSelecionada()); };
    Q_NotaTecnica->AfterOpen = [](Query& q) {
        q.FieldByName(QStringLiteral("VERSAO")).DisplayFormat = QStringLiteral("#,0.00");
    };
    Q_NotaTecnica->AfterInsert = [this](Query& q) {
        q.FieldByName(QStringLiteral("ID_PARAMETRO"))
            .SetValue(static_cast<qint64>(ObtemProximoSequencial(QStringLiteral("VORTA_FIS.SQ_PARAMETRO_NOTA_TECNICA"))));
        q.FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).SetValue(editor_->Parametro()->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
        q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(editor_->EmpresaSelecionada());
    };

    auto* l = new QHBoxLayout(this);
    CXG_NotasTecnicas = new TDBGrid(this, QStringLiteral("CXG_NotasTecnicasDBTV"));
    CXG_NotasTecnicas->SetReadOnly(true);
    for (const char* c : {"CODIGO", "NOME", "VERSAO", "CODIGO_EFD", "DATA_HOMOLOGACAO", "DATA_PRODUCAO"})
        CXG_NotasTecnicas->AddColumn(QString::fromLatin1(c), QString(), 110);
    CXG_NotasTecnicas->Columns()[1].Width = 260;
    CXG_NotasTecnicas->Columns()[2].DisplayFormat = QStringLiteral("#,0.00");
    CXG_NotasTecnicas->SetDataSet(Q_NotaTecnica);
    CXG_NotasTecnicas->OnDblClick = [this] { Guarded([this] { B_AlteraNotaTecnicaClick(); }); };
    l->addWidget(CXG_NotasTecnicas, 1);
    auto* botoes = new QVBoxLayout();
    auto botao = [&](QToolButton*& b, const char* nome, const char* texto) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromLatin1(texto));
        botoes->addWidget(b);
    };
    botao(B_AddNotaTecnica, "B_AddNotaTecnica", "+");
    botao(B_AlteraNotaTecnica, "B_AlteraNotaTecnica", "...");
    botao(B_RemoveNotaTecnica, "B_RemoveNotaTecnica", "-");
    botoes->addStretch();
    l->addLayout(botoes);
    ConnectGuarded(B_AddNotaTecnica, &QAbstractButton::clicked, this, [this] { B_AddNotaTecnicaClick(); });
    ConnectGuarded(B_AlteraNotaTecnica, &QAbstractButton::clicked, this, [this] { B_AlteraNotaTecnicaClick(); });
    ConnectGuarded(B_RemoveNotaTecnica, &QAbstractButton::clicked, this, [this] { B_RemoveNotaTecnicaClick(); });
    RetranslateUi();
}

void TAbaNotasTecnicas::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

void TAbaNotasTecnicas::RetranslateUi()
{
    const char* const titulos[] = {QT_TR_NOOP("Código"), QT_TR_NOOP("Nome"), QT_TR_NOOP("Versão"),
                                   QT_TR_NOOP("Modelo Doc"), QT_TR_NOOP("Homologação"), QT_TR_NOOP("Produção")};
    QList<TColumn>& c = CXG_NotasTecnicas->Columns();
    for (int i = 0; i < c.size(); ++i) c[i].Caption = tr(titulos[i]);
    CXG_NotasTecnicas->ColumnsChanged();
}

void TAbaNotasTecnicas::Reabre()
{
    Q_NotaTecnica->Close();
    Q_NotaTecnica->Open();
}

template <class Acao>
void TAbaNotasTecnicas::UsaDialogo(Acao acao)
{
    // one dialog per action, freed also when the action fails; the list is read again afterwards
    F_ParametrosNotaTecnica = new TF_ParametrosNotaTecnica(editor_);
    struct Libera {
        ~Libera()
        {
            delete F_ParametrosNotaTecnica;
            F_ParametrosNotaTecnica = nullptr;
        }
    } libera;
    acao(*F_ParametrosNotaTecnica);
    Reabre();
}

void TAbaNotasTecnicas::B_AddNotaTecnicaClick()
{
    UsaDialogo([this](TF_ParametrosNotaTecnica& d) { d.NovoRegistro(Q_NotaTecnica); });
}

void TAbaNotasTecnicas::B_AlteraNotaTecnicaClick()
{
    if (!Q_NotaTecnica->Active() || Q_NotaTecnica->IsEmpty()) return;
    UsaDialogo([this](TF_ParametrosNotaTecnica& d) { d.AlteraRegistro(Q_NotaTecnica); });
}

void TAbaNotasTecnicas::B_RemoveNotaTecnicaClick()
{
    if (!Q_NotaTecnica->Active() || Q_NotaTecnica->IsEmpty()) return;
    UsaDialogo([this](TF_ParametrosNotaTecnica& d) { d.ExcluiRegistro(Q_NotaTecnica, true, 0); });
}
