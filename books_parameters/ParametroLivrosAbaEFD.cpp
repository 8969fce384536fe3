#include "ParametroLivrosAbaEFD.h"

#include "C_PesquisaGlobal.h"
#include "RecusaParametroLivro.h"
#include "RegrasEstornos.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using RegrasParametroLivros::TipoCategoria;

bool EhSaida(TipoCategoria t) { return t == TipoCategoria::Saida; }

QStringList SqlCategorias(TipoCategoria t)
{
    return EhSaida(t) ? QStringList{QStringLiteral("SELECT c.descricao, p.id_parametro_dipam, p.id_parametro_livro, p.sequencial_categoria_pedido, p.sequencial_categoria_entrada, p.codigo_ipm, p.versao_registro FROM vorta_fis.parametro_dipam p"),
                                  QStringLiteral("  JOIN vorta_ven.categoria_pedido c ON c.sequencial_categoria_pedido = p.sequencial_categoria_pedido"),
                                  QStringLiteral(" WHERE p.id_parametro_livro = CAST(:id_parametro_livro AS integer)")}
                    : QStringList{QStringLiteral("SELECT c.descricao, p.id_parametro_dipam, p.id_parametro_livro, p.sequencial_categoria_pedido, p.sequencial_categoria_entrada, p.codigo_ipm, p.versao_registro FROM vorta_fis.parametro_dipam p"),
                                  QStringLiteral("  JOIN vorta_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = p.sequencial_categoria_entrada"),
                                  QStringLiteral(" WHERE p.id_parametro_livro = CAST(:id_parametro_livro AS integer)")};
}

// Writes the posted or deleted row at once. A stored row changed or deleted by
// another user meanwhile is refused by its version: the grid is read again, as
// the server holds it, so that the user sees the other change. A new row the
// server refuses stays for the user to mend.
void GravaLinha(Query& q, bool exclusao)
{
    const bool nova = !exclusao && q.RecordUpdateStatus() == UpdateStatus::Inserted;
    try {
        RegrasParametroLivros::GravaImediato(q);
    } catch (...) {
        if (!nova) RegrasEstornos::Recarrega(q);
        throw;
    }
}

// Keys typed into a row that is not new are dropped: only a new row is typed in.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QObject* parent, Query* q) : QObject(parent), q_(q) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Escape) return false;
        return q_->State() != DataSetState::Insert;
    }

private:
    Query* q_;
};
}  // namespace

TAbaEFD::TAbaEFD(TF_ParametroLivrosDetalhe* editor) : QWidget(editor->PageControl1), editor_(editor)
{
    setObjectName(QStringLiteral("tbEFD"));
    Saida.tipo = TipoCategoria::Saida;
    Entrada.tipo = TipoCategoria::Entrada;
    auto* layout = new QVBoxLayout(this);
    Constroi(Saida, "grdCategoriaSaida", "btn_AddCategoriaSaida", "btn_DelCategoriaSaida");
    Constroi(Entrada, "cxGrid2", "btn_AddCategoriaEntrada", "btn_DelCategoriaEntrada");
    layout->addWidget(Saida.grupo);
    layout->addWidget(Entrada.grupo);
    Q_CategoriaSaida = Saida.dados;
    Q_CategoriaEntrada = Entrada.dados;
    Q_CategoriaSaida->setObjectName(QStringLiteral("Q_CategoriaSaida"));
    Q_CategoriaEntrada->setObjectName(QStringLiteral("Q_CategoriaEntrada"));
    grdCategoriaSaida = Saida.grade;
    cxGrid2 = Entrada.grade;
    btn_AddCategoriaSaida = Saida.inclui;
    btn_DelCategoriaSaida = Saida.exclui;
    btn_AddCategoriaEntrada = Entrada.inclui;
    btn_DelCategoriaEntrada = Entrada.exclui;
    RetranslateUi();
}

void TAbaEFD::Constroi(Grade& g, const char* nomeGrade, const char* nomeInclui, const char* nomeExclui)
{
    g.grupo = new QGroupBox(this);
    auto* l = new QHBoxLayout(g.grupo);
    g.dados = new Query(this);
    g.dados->SQL = SqlCategorias(g.tipo);
    g.dados->CachedUpdates = true;
    g.atualizacao = new UpdateSql(this);
    const QString coluna = RegrasParametroLivros::ColunaCategoria(g.tipo);
    g.atualizacao->ModifySQL = QStringList{
        QStringLiteral("UPDATE vorta_fis.parametro_dipam SET %1DESCRICAO = :DESCRICAO, ID_PARAMETRO_LIVRO = :ID_PARAMETRO_LIVRO,")
            .arg(EhSaida(g.tipo) ? QString() : QStringLiteral("ID_PARAMETRO_DIPAM = :ID_PARAMETRO_DIPAM, ")),
        QStringLiteral(" SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA,"),
        QStringLiteral(" CODIGO_IPM = :CODIGO_IPM, %1 WHERE ID_PARAMETRO_DIPAM = :OLD_ID_PARAMETRO_DIPAM").arg(VersaoRegistro::Atribuicao())};
    // the category's description is stored with a new row, as the update stores it
    g.atualizacao->InsertSQL = QStringList{
        QStringLiteral("INSERT INTO vorta_fis.parametro_dipam (ID_PARAMETRO_DIPAM, ID_PARAMETRO_LIVRO, SEQUENCIAL_CATEGORIA_PEDIDO,"),
        QStringLiteral(" SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_IPM, DESCRICAO) VALUES (:ID_PARAMETRO_DIPAM, :ID_PARAMETRO_LIVRO,"),
        QStringLiteral(" :SEQUENCIAL_CATEGORIA_PEDIDO, :SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_IPM, :DESCRICAO)")};
    g.atualizacao->DeleteSQL = QStringList{QStringLiteral("DELETE FROM vorta_fis.parametro_dipam WHERE ID_PARAMETRO_DIPAM = :OLD_ID_PARAMETRO_DIPAM")
                                           + VersaoRegistro::Condicao()};
    g.dados->UpdateObject = g.atualizacao;
    Query* parametro = editor_->Parametro();
    g.dados->BeforeOpen = [parametro](Query& q) {
        q.ParamByName(QStringLiteral("id_parametro_livro")).SetValue(parametro->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
    };
    g.dados->AfterInsert = [this, &g](Query&) { AposInserir(g); };
    g.dados->BeforePost = [this, &g](Query&) { AntesGravar(g); };
    VersaoRegistro::Acompanha(*g.dados);
    g.dados->AfterPost = [](Query& q) { GravaLinha(q, false); };
    g.dados->AfterDelete = [](Query& q) { GravaLinha(q, true); };

    g.grade = new TDBGrid(g.grupo, QString::fromLatin1(nomeGrade));
    g.grade->AddColumn(coluna, QString(), 80).ReadOnly = true;  // filled by the cell's lookup
    g.grade->AddColumn(QStringLiteral("DESCRICAO"), QString(), 300).ReadOnly = true;
    g.grade->AddColumn(QStringLiteral("CODIGO_IPM"), QString(), 120);
    g.grade->SetDataSet(g.dados);
    g.grade->View()->installEventFilter(new FiltroTeclas(g.grade, g.dados));
    g.grade->OnDblClick = [this, &g] {
        if (g.grade->SelectedIndex() == 0) Guarded([&] { PesquisaCategoria(g); });
    };
    l->addWidget(g.grade, 1);
    auto* botoes = new QVBoxLayout();
    g.inclui = new QToolButton(g.grupo);
    g.inclui->setObjectName(QString::fromLatin1(nomeInclui));
    g.inclui->setText(QStringLiteral("+"));
    g.exclui = new QToolButton(g.grupo);
    g.exclui->setObjectName(QString::fromLatin1(nomeExclui));
    g.exclui->setText(QStringLiteral("-"));
    botoes->addWidget(g.inclui);
    botoes->addWidget(g.exclui);
    botoes->addStretch();
    l->addLayout(botoes);
    ConnectGuarded(g.inclui, &QAbstractButton::clicked, this, [this, &g] { Inclui(g); });
    ConnectGuarded(g.exclui, &QAbstractButton::clicked, this, [this, &g] { Exclui(g); });
}

void TAbaEFD::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

void TAbaEFD::RetranslateUi()
{
    Saida.grupo->setTitle(tr("Registro 1400 - Categorias de Saída"));
    Entrada.grupo->setTitle(tr("Registro 1400 - Categorias de Entrada"));
    const QString dica = tr("O Código IPM (Índice de Participação dos Municípios) utilizado SPED Fiscal no Registro 1400 apenas "
                            "para as Federações que possuirem a tabela informada na SEFAZ.");
    for (Grade* g : {&Saida, &Entrada}) {
        g->grupo->setToolTip(dica);
        QList<TColumn>& c = g->grade->Columns();
        c[0].Caption = tr("Código");
        c[1].Caption = tr("Descrição");
        c[2].Caption = tr("Código IPM");
        g->grade->ColumnsChanged();
    }
}

void TAbaEFD::Reabre()
{
    for (Grade* g : {&Saida, &Entrada}) {
        g->dados->Close();
        g->dados->Open();
    }
}

void TAbaEFD::AposInserir(Grade& g)
{
    g.dados->FieldByName(QStringLiteral("ID_PARAMETRO_DIPAM"))
        .SetValue(static_cast<qint64>(ObtemProximoSequencial(QStringLiteral("VORTA_FIS.sq_parametro_dipam"))));
    g.dados->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO"))
        .SetValue(editor_->Parametro()->FieldByName(QStringLiteral("ID_PARAMETRO_LIVRO")).Value());
}

void TAbaEFD::AntesGravar(Grade& g)
{
    if (const auto falha = RegrasParametroLivros::VerificaCategoria(*g.dados, g.tipo)) RecusaParametroLivro(*falha, editor_);
    Field& ipm = g.dados->FieldByName(QStringLiteral("CODIGO_IPM"));
    ipm.SetValue(ipm.AsString().toUpper());
}

void TAbaEFD::Inclui(Grade& g)
{
    editor_->GravaParametroNovo();
    if (g.dados->State() == DataSetState::Insert) g.dados->Post();
    if (!g.dados->Active()) g.dados->Open();
    g.dados->Append();
}

void TAbaEFD::Exclui(Grade& g)
{
    if (g.dados->State() == DataSetState::Insert) {
        g.dados->Cancel();  // a new row not written yet just goes
        return;
    }
    if (g.dados->IsEmpty()) return;
    g.dados->Delete();
}

void TAbaEFD::PesquisaCategoria(Grade& g)
{
    if (g.dados->State() != DataSetState::Insert) return;
    const bool saida = EhSaida(g.tipo);
    F_PesquisaGlobal->Query1->Close();
    // only the categories in use are offered
    F_PesquisaGlobal->Query1->SQL = saida
        ? QStringList{QStringLiteral("  SELECT /*PRG# 4488*/ C.descricao \"Descrição\", C.sequencial_categoria_pedido \"Número\""),
                      QStringLiteral("FROM VORTA_VEN.Categoria_Pedido C WHERE C.ativa = 1")}
        : QStringList{QStringLiteral("SELECT /*PRG #1754*/ descricao \"Descrição\", Sequencial_Categoria_Entrada \"Código\""),
                      QStringLiteral("FROM VORTA_MAT.Categoria_Nota_Entrada WHERE ativa = 1")};
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhida = F_PesquisaGlobal->Open();
    const QString coluna = RegrasParametroLivros::ColunaCategoria(g.tipo);
    Field& categoria = g.dados->FieldByName(coluna);
    Field& descricao = g.dados->FieldByName(QStringLiteral("DESCRICAO"));
    if (!escolhida.isValid()) {
        categoria.Clear();
        descricao.Clear();
        return;
    }
    categoria.SetValue(escolhida);
    descricao.SetValue(saida ? BuscaValorCampo(QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(), escolhida.toInt())
                             : BuscaValorCampo(QStringLiteral("VORTA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(), escolhida.toInt()));
}
