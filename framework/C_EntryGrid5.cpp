#include "C_EntryGrid5.h"

#include "C_FiltroGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "U_Listagem5.h"
#include "U_Preview.h"
#include "U_VORTA.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

#include <memory>

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    MainTable = new Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    UPD_MainTable = new UpdateSql(this);
    MainTable->CachedUpdates = true;
    MainTable->UpdateObject = UPD_MainTable;
    MainTable->AfterOpen = [this](Query&) { MainTableAfterOpen(); };
    MainTable->AfterPost = [this](Query&) { MainTableAfterPost(); };
    MainTable->AfterDelete = [this](Query&) { MainTableAfterDelete(); };

    Q_Criterio_Filtro2 = new Query(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->SQL = TF_FiltroGlobal2::SqlCriterios();
    Upd_Criterio = new UpdateSql(this);
    Upd_Criterio->ModifySQL = QStringList{QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio->InsertSQL = QStringList{QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio->DeleteSQL = QStringList{QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2->CachedUpdates = true;
    Q_Criterio_Filtro2->UpdateObject = Upd_Criterio;

    B_Novo = AddToolButton(ToolBar1, QStringLiteral("B_Novo"), true);
    B_Altera = AddToolButton(ToolBar1, QStringLiteral("B_Altera"));
    B_Exclui = AddToolButton(ToolBar1, QStringLiteral("B_Exclui"));
    B_Localiza = AddToolButton(ToolBar1, QStringLiteral("B_Localiza"), true);
    B_Pesquisa_Principal = AddToolButton(ToolBar1, QStringLiteral("B_Pesquisa_Principal"));
    B_Filtro = AddToolButton(ToolBar1, QStringLiteral("B_Filtro"));
    B_Print = AddToolButton(ToolBar1, QStringLiteral("B_Print"));
    B_Sair = AddToolButton(ToolBar1, QStringLiteral("B_Sair"), true);
    B_Pesquisa_Principal->SetVisible(false);
    ConnectGuarded(B_Altera, &QAbstractButton::clicked, this, [this] { B_AlteraClick(); });
    ConnectGuarded(B_Exclui, &QAbstractButton::clicked, this, [this] { B_ExcluiClick(); });
    ConnectGuarded(B_Localiza, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });
    ConnectGuarded(B_Filtro, &QAbstractButton::clicked, this, [this] { B_FiltroClick(); });
    ConnectGuarded(B_Print, &QAbstractButton::clicked, this, [this] { B_PrintClick(); });
    ConnectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = new TMenuItem(QStringLiteral("Novo1"), this, PopupMenu1, QKeySequence(Qt::Key_Insert));
    Altera1 = new TMenuItem(QStringLiteral("Altera1"), this, PopupMenu1, QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = new TMenuItem(QStringLiteral("Exclui1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Filtro1 = new TMenuItem(QStringLiteral("Filtro1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = new TMenuItem(QStringLiteral("Imprime1"), this, PopupMenu1, QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = new TMenuItem(QStringLiteral("Sair1"), this, PopupMenu1, QKeySequence(Qt::ALT | Qt::Key_F4));
    Novo1->ClicksButton(B_Novo);
    Altera1->ClicksButton(B_Altera);
    Exclui1->ClicksButton(B_Exclui);
    Filtro1->ClicksButton(B_Filtro);
    Imprime1->ClicksButton(B_Print);
    Sair1->ClicksButton(B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    RetranslateUi();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy
    MainTable->Close();
    MainTable->UpdateObject = nullptr;
    Q_Criterio_Filtro2->UpdateObject = nullptr;
}

void TF_EntryGrid5::RetranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(QStringLiteral("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(QStringLiteral("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(QStringLiteral("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Pesquisa_Principal->setToolTip(QStringLiteral("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(QStringLiteral("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(QStringLiteral("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    QCoreApplication::processEvents();
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

bool TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2->Close();
    return true;
}

void TF_EntryGrid5::B_FiltroClick()
{
    // one dialog per use; the criteria come back only when the filter was applied
    std::unique_ptr<TF_FiltroGlobal2> filtro(new TF_FiltroGlobal2(this));
    F_FiltroGlobal2 = filtro.get();
    struct Solta {
        QWidget*& global;
        ~Solta() { global = nullptr; }
    } solta{F_FiltroGlobal2};
    CopiaRegistros(*filtro->Q_Criterio, *Q_Criterio_Filtro2);
    filtro->Filtro(MainTable);
    if (filtro->OK) CopiaRegistros(*Q_Criterio_Filtro2, *filtro->Q_Criterio);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool current = MainTable->Active() && !MainTable->IsEmpty();
    if (B_Altera->Visible()) B_Altera->setEnabled(current);
    if (B_Exclui->Visible()) B_Exclui->setEnabled(current && !NO_Delete);
    if (B_Print->Visible()) B_Print->setEnabled(current);
    B_Localiza->setEnabled(Grid && !CampoChave.isEmpty());  // without a key it would find no row
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget* w = focusWidget()) w->clearFocus();
    LocalizaNaLista();
}

void TF_EntryGrid5::LocalizaNaLista()
{
    const Field* chave = MainTable->Active() ? MainTable->FindField(CampoChave) : nullptr;
    if (!Grid || !chave) return;
    // the shown columns under their captions, and the key as ROWID, which the
    // dialog keeps out of sight; over the list's own statement and parameters
    const QAbstractItemModel* modelo = Grid->View()->model();
    QStringList colunas;
    for (int c = 0; c < Grid->Columns().size(); ++c) {
        const TColumn& coluna = Grid->Columns()[c];
        const Field* f = MainTable->FindField(coluna.FieldName);
        if (!coluna.Visible || coluna.CheckBox || !f) continue;
        colunas << QStringLiteral("T.%1 AS %2").arg(NomeColunaSql(f->FieldName()),
                                                  NomeColunaSql(modelo->headerData(c, Qt::Horizontal).toString()));
    }
    colunas << QStringLiteral("T.%1 AS \"ROWID\"").arg(NomeColunaSql(chave->FieldName()));
    const QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM (\n") +
                        MainTable->SQL.join(QLatin1Char('\n')) + QStringLiteral("\n) T");
    TF_PesquisaGlobal5 pesquisa(this);
    pesquisa.Query1->BeforeOpen = [this](Query& q) {
        const QStringList nomes = q.ParamNames();
        for (const QString& nome : MainTable->ParamNames())
            if (nomes.contains(nome, Qt::CaseInsensitive)) q.ParamByName(nome).SetValue(MainTable->ParamByName(nome).Value());
    };
    const QVariant escolhido = pesquisa.Open(sql, static_cast<int>(colunas.size()), 1, 3, pgWordSearch);
    if (escolhido.isValid() && !escolhido.isNull()) MainTable->Locate(chave->FieldName(), escolhido);
}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::B_PrintClick()
{
    if (!Grid) return;
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(Grid);
    listagem.SetTitulo(tr("Listagem ") + windowTitle());
    TF_Preview preview(this);
    preview.Execute(listagem.QuickRep);
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent* event) { return MoveOnEnter(this, event); }

void TF_EntryGrid5::CliqueTitulo(TDBGrid* grid, const TColumn& Column)
{
    if (grid && grid->DataSet()) OrdenaPorColuna(*grid->DataSet(), Column.FieldName, MarcadorWhereQuando::AusenteNaSql);
}

void TF_EntryGrid5::CliqueTituloCxGrid(TDBGrid* grid, const TColumn& Column)
{
    if (!grid || !grid->DataSet()) return;
    const QString field = Column.FieldName;  // the grid may rebuild its columns on the reopen
    const bool ascending = !(sortedField_ == field && sortedAscending_);
    OrdenaPorColuna(*grid->DataSet(), field, MarcadorWhereQuando::AusenteNaSql, IIf(ascending, QStringLiteral("ASC"), QStringLiteral("DESC")).toString());
    sortedField_ = field;
    sortedAscending_ = ascending;
}

void CopiaRegistros(Query& Destino, Query& Origem)
{
    Destino.Close();
    Destino.Open();
    if (Origem.IsEmpty()) return;
    Origem.First();
    while (!Origem.Eof()) {
        Destino.Append();
        for (int i = 0; i < Origem.FieldCount() && i < Destino.FieldCount(); ++i) Destino.Fields(i).SetValue(Origem.Fields(i).Value());
        Origem.Next();
        Destino.Post();
    }
}
