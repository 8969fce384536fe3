#include "EstornoCategoriaDetalhe.h"

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaMultiplaSelecao5.h"
#include "RecusaParametroLivro.h"
#include "RegrasParametroLivros.h"
#include "U_VORTA.h"
#include "UsaDialogo.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kOperadorIniciado = 1;
constexpr int kOperadorContendo = 3;
}  // namespace

TEstornoCategoriaDetalhe::TEstornoCategoriaDetalhe(QWidget* parent, Query* categorias, const RegrasEstornos::TabelaCategoria& tabela,
                                                   const char* nomeMateriais)
    : TF_DetailGrid5(parent), categorias_(categorias), tabela_(tabela)
{
    resize(560, 400);
    const QString pai = QString::fromLatin1(tabela.chave);
    Materiais = new Query(this);
    Materiais->setObjectName(QString::fromLatin1(nomeMateriais));
    Materiais->CachedUpdates = true;
    Materiais->SQL = RegrasEstornos::SqlMateriais(tabela);
    UPD_Materiais = new UpdateSql(this);
    RegrasEstornos::PreencheAtualizacaoMateriais(*UPD_Materiais, tabela);
    Materiais->UpdateObject = UPD_Materiais;
    Materiais->BeforeOpen = [this, pai](Query& q) { q.ParamByName(pai).SetValue(categorias_->FieldByName(pai).Value()); };
    Materiais->AfterOpen = [this](Query&) { TravaCategoria(); };
    Materiais->AfterInsert = [this, pai](Query& q) {
        q.FieldByName(QString::fromLatin1(tabela_.chaveMaterial))
            .SetValue(static_cast<qint64>(ObtemProximoSequencial(QString::fromLatin1(tabela_.sequenciaMaterial))));
        q.FieldByName(pai).SetValue(categorias_->FieldByName(pai).Value());
    };
    Materiais->BeforePost = [this](Query& q) {
        if (const auto falha = RegrasEstornos::VerificaMaterial(q, tabela_)) RecusaParametroLivro(*falha, this);
    };
    VersaoRegistro::Acompanha(*Materiais);
    Materiais->AfterPost = [](Query& q) { RegrasParametroLivros::GravaImediato(q); };
    Materiais->AfterDelete = [](Query& q) { RegrasParametroLivros::GravaImediato(q); };

    auto* layout = new QVBoxLayout(ClientArea());
    auto* topo = new QHBoxLayout();
    Label1 = new QLabel(ClientArea());
    const QString coluna = RegrasEstornos::ColunaCategoria(tabela);
    Edt_Categoria = new TDBEdit(ClientArea(), QStringLiteral("Edt_") + coluna);
    Edt_Categoria->setMaximumWidth(90);
    Edt_Categoria->SetDataSource(categorias, coluna);
    Edt_Categoria->LeTexto = [this](const QString& texto) -> QVariant {
        if (texto.trimmed().isEmpty()) return QVariant();
        bool ok = false;
        const int codigo = texto.trimmed().toInt(&ok);
        if (!ok) RecusaCategoria(tr("Categoria não cadastrado."));
        return codigo;
    };
    Edt_Categoria->Handlers.OnExit = [this](QWidget*) { Edt_CategoriaExit(); };
    SpB_Categoria = new QToolButton(ClientArea());
    SpB_Categoria->setObjectName(QStringLiteral("SpB_Categoria"));
    SpB_Categoria->setText(QStringLiteral("..."));
    Edt_Categoria->SearchButton = SpB_Categoria;  // F3
    DBText2 = new TDBText(ClientArea(), QStringLiteral("DBText2"));
    DBText2->SetDataSource(categorias, QStringLiteral("DESCRICAO"));
    QFont f = DBText2->font();
    f.setBold(true);
    DBText2->setFont(f);
    topo->addWidget(Label1);
    topo->addWidget(Edt_Categoria);
    topo->addWidget(SpB_Categoria);
    topo->addWidget(DBText2, 1);
    layout->addLayout(topo);

    GrB_ExcecoesPorMaterial = new QGroupBox(ClientArea());
    GrB_ExcecoesPorMaterial->setObjectName(QStringLiteral("GrB_ExcecoesPorMaterial"));
    auto* g = new QHBoxLayout(GrB_ExcecoesPorMaterial);
    View_Materiais = new TDBGrid(GrB_ExcecoesPorMaterial, QStringLiteral("View_Materiais"));
    View_Materiais->SetReadOnly(true);
    View_Materiais->SetDataSet(Materiais);
    View_Materiais->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QString());
    View_Materiais->AddColumn(QStringLiteral("DESCICAO_MATERIAL"), QString());
    g->addWidget(View_Materiais, 1);
    auto* botoes = new QVBoxLayout();
    SpB_IncluirExcecoesPorMaterial = new QToolButton(GrB_ExcecoesPorMaterial);
    SpB_IncluirExcecoesPorMaterial->setObjectName(QStringLiteral("SpB_IncluirExcecoesPorMaterial"));
    SpB_IncluirExcecoesPorMaterial->setText(QStringLiteral("+"));
    SpB_ExcluirExcecoesPorMaterial = new QToolButton(GrB_ExcecoesPorMaterial);
    SpB_ExcluirExcecoesPorMaterial->setObjectName(QStringLiteral("SpB_ExcluirExcecoesPorMaterial"));
    SpB_ExcluirExcecoesPorMaterial->setText(QStringLiteral("-"));
    botoes->addWidget(SpB_IncluirExcecoesPorMaterial);
    botoes->addWidget(SpB_ExcluirExcecoesPorMaterial);
    botoes->addStretch();
    g->addLayout(botoes);
    layout->addWidget(GrB_ExcecoesPorMaterial, 1);

    ConnectGuarded(SpB_Categoria, &QAbstractButton::clicked, this, [this] { SpB_CategoriaClick(); });
    ConnectGuarded(SpB_IncluirExcecoesPorMaterial, &QAbstractButton::clicked, this, [this] { SpB_IncluirExcecoesPorMaterialClick(); });
    ConnectGuarded(SpB_ExcluirExcecoesPorMaterial, &QAbstractButton::clicked, this, [this] { SpB_ExcluirExcecoesPorMaterialClick(); });
    FirstTabField = Edt_Categoria;
    RetranslateUi();
}

void TEstornoCategoriaDetalhe::RetranslateUi()
{
    TF_DetailGrid5::RetranslateUi();
    setWindowTitle(tabela_.devolucao ? tr("Detalhes Insumos - Devolução") : tr("Detalhes Insumos - Escriturado"));
    Label1->setText(tr("Categoria"));
    GrB_ExcecoesPorMaterial->setTitle(tr("  Exceções por Material  "));
    QList<TColumn>& c = View_Materiais->Columns();
    c[0].Caption = tr("Material");
    c[1].Caption = tr("Descrição");
    View_Materiais->ColumnsChanged();
}

void TEstornoCategoriaDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    ReabreMateriais();
}

bool TEstornoCategoriaDetalhe::FormClose()
{
    if (!TF_DetailGrid5::FormClose()) return false;
    V_IdParametroLivro = 0;
    return true;
}

void TEstornoCategoriaDetalhe::ReabreMateriais()
{
    Materiais->Close();
    Materiais->Open();
}

void TEstornoCategoriaDetalhe::TravaCategoria()
{
    const bool livre = Materiais->IsEmpty();
    HabilitaEdicaoControle(Edt_Categoria, livre);
    Edt_Categoria->setEnabled(livre);
    SpB_Categoria->setEnabled(livre);
}

void TEstornoCategoriaDetalhe::RecusaCategoria(const QString& mensagem)
{
    MessageDlg(mensagem, TipoMensagem::Aviso, mbOK, this);
    categorias_->FieldByName(QStringLiteral("DESCRICAO")).Clear();
    if (Edt_Categoria->isVisible() && Edt_Categoria->isEnabled()) Edt_Categoria->setFocus(Qt::OtherFocusReason);
    Abort();
}

void TEstornoCategoriaDetalhe::Edt_CategoriaExit()
{
    const DataSetState estado = categorias_->State();
    if (estado != DataSetState::Insert && estado != DataSetState::Edit) return;
    Field& categoria = categorias_->FieldByName(RegrasEstornos::ColunaCategoria(tabela_));
    Field& descricao = categorias_->FieldByName(QStringLiteral("DESCRICAO"));
    if (categoria.AsString().trimmed().isEmpty()) {
        categoria.Clear();
        descricao.Clear();
        return;
    }
    QString nome;
    if (const auto falha = RegrasEstornos::VerificaCategoriaEscolhida(tabela_, categoria.AsInteger(), static_cast<int>(V_IdParametroLivro),
                                                                      categorias_->FieldByName(QString::fromLatin1(tabela_.chave)).Value(),
                                                                      &nome))
        RecusaCategoria(*falha);
    descricao.SetValue(nome);
}

void TEstornoCategoriaDetalhe::SpB_CategoriaClick()
{
    if (!SpB_Categoria->isEnabled()) return;
    Edt_Categoria->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = F_PesquisaGlobal5->Open(
        RegrasEstornos::SqlPesquisaCategorias(tabela_, static_cast<int>(V_IdParametroLivro)), 2, 1, kOperadorContendo, pgWordSearch);
    if (!codigo.isValid()) return;
    if (categorias_->State() == DataSetState::Browse) categorias_->Edit();
    categorias_->FieldByName(RegrasEstornos::ColunaCategoria(tabela_)).SetValue(codigo);
    Edt_CategoriaExit();
}

void TEstornoCategoriaDetalhe::SpB_IncluirExcecoesPorMaterialClick()
{
    if (categorias_->State() == DataSetState::Insert) {
        // the materials need the category row's stored key
        try {
            categorias_->Post();
        } catch (...) {
            if (categorias_->State() == DataSetState::Browse) categorias_->Edit();  // written it was not: still the user's row
            throw;
        }
        categorias_->Edit();
    }
    const int chave = categorias_->FieldByName(QString::fromLatin1(tabela_.chave)).AsInteger();
    UsaDialogo(F_PesquisaMultiplaSelecao5, nullptr, [&](TF_PesquisaMultiplaSelecao5& d) {
        const std::optional<QStringList> codigos =
            d.Open(RegrasEstornos::SqlPesquisaMateriais(tabela_, chave), 1, 2, kOperadorIniciado, pgWordSearchMultiplaSelecao);
        if (!codigos) return;
        try {
            for (const QString& codigo : *codigos) {
                Materiais->Insert();
                Materiais->FieldByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(codigo.toInt());
                Materiais->Post();
            }
        } catch (...) {
            RegrasEstornos::Recarrega(*Materiais);
            throw;
        }
        RegrasEstornos::Recarrega(*Materiais);
    });
}

void TEstornoCategoriaDetalhe::SpB_ExcluirExcecoesPorMaterialClick()
{
    if (MessageDlg(tr("Deseja excluir o registro?"), TipoMensagem::Confirmacao, mbYes | mbNo, this) != mrYes) return;
    RegrasEstornos::ExcluiERecarrega(*Materiais);
}
