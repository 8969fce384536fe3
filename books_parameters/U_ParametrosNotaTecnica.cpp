#include "U_ParametrosNotaTecnica.h"

#include "C_PesquisaGlobal5.h"
#include "ParametroLivrosAbaNotas.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TF_ParametrosNotaTecnica* F_ParametrosNotaTecnica = nullptr;

namespace {
constexpr int kOperadorIniciado = 1;
}

TF_ParametrosNotaTecnica::TF_ParametrosNotaTecnica(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ParametrosNotaTecnica"));
    resize(560, 300);
    Query* nota = F_ParametroLivrosDetalhe->TBS_NotasTecnicas->Q_NotaTecnica;
    auto* form = new QFormLayout(ClientArea());
    auto linha = [&](QWidget* campo) {
        auto* l = new QLabel(ClientArea());
        rotulos_ << l;
        form->addRow(l, campo);
    };
    DBECodigo = new TDBEdit(ClientArea(), QStringLiteral("DBECodigo"));
    DBECodigo->SetDataSource(nota, QStringLiteral("CODIGO"));
    DBECodigo->setInputMask(QStringLiteral("9999.999"));
    DBECodigo->setMaximumWidth(100);
    // the mask's separator alone is an empty code
    DBECodigo->LeTexto = [](const QString& texto) -> QVariant {
        const QString t = QString(texto).remove(QLatin1Char(' '));
        return t.isEmpty() || t == QLatin1String(".") ? QVariant() : QVariant(t);
    };
    linha(DBECodigo);
    DBENome = new TDBEdit(ClientArea(), QStringLiteral("DBENome"));
    DBENome->SetDataSource(nota, QStringLiteral("NOME"));
    linha(DBENome);
    DBEVersao = new TDBNumEdit(ClientArea(), QStringLiteral("DBEVersao"), 2);
    DBEVersao->SetDataSource(nota, QStringLiteral("VERSAO"));
    DBEVersao->setMaximumWidth(100);
    linha(DBEVersao);
    auto* modelo = new QWidget(ClientArea());
    auto* ml = new QHBoxLayout(modelo);
    ml->setContentsMargins(0, 0, 0, 0);
    DBEModelo = new TDBEdit(modelo, QStringLiteral("DBEModelo"));
    DBEModelo->SetDataSource(nota, QStringLiteral("CODIGO_EFD"));
    DBEModelo->setMaximumWidth(60);
    B_ModeloDocumento = new QToolButton(modelo);
    B_ModeloDocumento->setObjectName(QStringLiteral("B_ModeloDocumento"));
    B_ModeloDocumento->setText(QStringLiteral("..."));
    DBTModelo = new TDBText(modelo, QStringLiteral("DBTModelo"));
    DBTModelo->SetDataSource(nota, QStringLiteral("DESC_MODELO"));
    ml->addWidget(DBEModelo);
    ml->addWidget(B_ModeloDocumento);
    ml->addWidget(DBTModelo, 1);
    linha(modelo);
    CXDT_VigenciaHomolog = new TDBDateEdit(ClientArea(), QStringLiteral("CXDT_VigenciaHomolog"));
    CXDT_VigenciaHomolog->SetDataSource(nota, QStringLiteral("DATA_HOMOLOGACAO"));
    CXDT_VigenciaHomolog->setMaximumWidth(110);
    linha(CXDT_VigenciaHomolog);
    CXDT_VigenciaProd = new TDBDateEdit(ClientArea(), QStringLiteral("CXDT_VigenciaProd"));
    CXDT_VigenciaProd->SetDataSource(nota, QStringLiteral("DATA_PRODUCAO"));
    CXDT_VigenciaProd->setMaximumWidth(110);
    linha(CXDT_VigenciaProd);
    DBEModelo->SearchButton = B_ModeloDocumento;
    DBEModelo->Handlers.OnExit = [this](QWidget*) { DBEModeloExit(); };
    ConnectGuarded(B_ModeloDocumento, &QAbstractButton::clicked, this, [this] { B_ModeloDocumentoClick(); });
    FirstTabField = DBECodigo;
    RetranslateUi();
}

void TF_ParametrosNotaTecnica::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(tr("Detalhes Parâmetros Notas Técnicas"));
    const char* const textos[] = {QT_TR_NOOP("Código"), QT_TR_NOOP("Nome"), QT_TR_NOOP("Versão"), QT_TR_NOOP("Modelo Documento"),
                                  QT_TR_NOOP("Vigência Homologação"), QT_TR_NOOP("Vigência Produção")};
    for (int i = 0; i < rotulos_.size(); ++i) rotulos_[i]->setText(tr(textos[i]));
}

void TF_ParametrosNotaTecnica::B_ModeloDocumentoClick()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT M.CODIGO \"Código\", M.DESCRICAO \"Descrição\" FROM VORTA_FIS.MODELO_DOCUMENTO_EFD M ORDER BY M.CODIGO"),
        1, 2, kOperadorIniciado, pgWordSearch);
    if (!codigo.isValid()) return;
    if (MainTable->State() == DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_EFD")).SetValue(codigo);
    DBEModeloExit();
}

void TF_ParametrosNotaTecnica::DBEModeloExit()
{
    if (MainTable->State() == DataSetState::Browse) MainTable->Edit();
    const QString codigo = MainTable->FieldByName(QStringLiteral("CODIGO_EFD")).AsString().trimmed();
    auto limpa = [this] {
        for (const char* c : {"MODELO_DOC", "CODIGO_EFD", "DESC_MODELO"}) MainTable->FieldByName(QString::fromLatin1(c)).Clear();
    };
    // an emptied box clears the model: a kept model would still count for the EFD file
    if (codigo.isEmpty()) {
        limpa();
        return;
    }
    const auto modelo = RegrasParametroLivros::BuscaModeloDocumento(codigo);
    if (!modelo) {
        MessageDlg(tr("Modelo de Documento não encontrado. Por favor, verifique!"), TipoMensagem::Erro, mbOK, this);
        limpa();
        if (DBEModelo->isVisible() && DBEModelo->isEnabled()) DBEModelo->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    MainTable->FieldByName(QStringLiteral("DESC_MODELO")).SetValue(modelo->descricao);
    MainTable->FieldByName(QStringLiteral("MODELO_DOC")).SetValue(modelo->id);
}
