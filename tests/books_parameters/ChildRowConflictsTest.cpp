// The grids of the parameters editor that write a row at once, as the host
// loads module Tarvelo_2 and a user works in them, while another program on a
// connection of its own changes or deletes the same row: the write over the
// other change is refused, the user is told, the other change stays and the
// grid is read again; over no change the row is written at once, as ever.
// Both programs are the application's login (vorta$admin, SET ROLE vorta_user).
#include "ModuloCarregado.h"
#include "TestDatabase.h"

#include <QAbstractItemModel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>

namespace {
const char kAlterado[] = "O registro foi alterado por outro usuário. Feche e abra novamente.";
const char kNaoEncontrado[] = "Registro não encontrado: foi alterado ou excluído por outro usuário.";
const char kExcluir[] = "Deseja excluir o registro?";

// The boxes the module shows while a step runs: their texts, in order. A
// question in `sim` is answered "Sim", any other box closed as "Não" or its
// only button would.
class Caixas {
public:
    explicit Caixas(QString dono) : dono_(std::move(dono))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Verifica(); });
        timer_.start(10);
    }
    QStringList textos;
    QStringList sim{QString::fromUtf8(kExcluir)};

private:
    void Verifica()
    {
        // a shared window (the error screen) opens again as the same window once it was hidden
        vistas_.removeIf([](const QPointer<QWidget>& v) { return !v || !v->isVisible(); });
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() == dono_ || vistas_.contains(w)) return;
        vistas_ << w;
        QPointer<QWidget> janela(w);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            textos << box->text();
            const bool aceita = sim.contains(box->text());
            QMetaObject::invokeMethod(box, [box, aceita] {
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == (aceita ? QMessageBox::YesRole : QMessageBox::NoRole)) return b->click();
                if (box->buttons().size() == 1) return box->buttons().front()->click();
                box->reject();
            }, Qt::QueuedConnection);
            return;
        }
        // the error screen: its text in its memo
        auto* memo = w->findChild<QPlainTextEdit*>();
        textos << (memo ? memo->toPlainText().trimmed() : w->objectName());
        QMetaObject::invokeMethod(w, [janela] { if (janela) janela->close(); }, Qt::QueuedConnection);
    }
    QString dono_;
    QList<QPointer<QWidget>> vistas_;
    QTimer timer_;
};

// Runs the step inside the modal window's own loop once it is shown; past
// 20 s the window is closed, so a step that went astray fails instead of hanging.
void QuandoAbrir(const QString& nome, std::function<void(QWidget*)> passo)
{
    auto* timer = new QTimer();
    auto prazo = std::make_shared<QDeadlineTimer>(20000);
    QObject::connect(timer, &QTimer::timeout, [timer, nome, passo, prazo] {
        QWidget* w = QApplication::activeModalWidget();
        if (prazo->hasExpired()) {
            ADD_FAILURE() << "no window " << nome.toStdString();
            timer->deleteLater();
            if (w) w->hide();
            return;
        }
        if (!w || w->objectName() != nome) return;
        timer->stop();
        timer->deleteLater();
        passo(w);
    });
    timer->start(10);
}

// Shows the pages a widget sits in, as the user who clicks their tabs.
void MostraPagina(QWidget* w)
{
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(filho->parentWidget())) pilha->setCurrentWidget(filho);
}

// A grid of the editor: its table, rows found by a column's text.
struct Grade {
    QTableView* view = nullptr;
    Grade(QWidget* editor, const char* nome)
    {
        QWidget* g = editor->findChild<QWidget*>(QString::fromLatin1(nome));
        if (g) MostraPagina(g);
        view = g ? g->findChild<QTableView*>() : nullptr;
        EXPECT_NE(view, nullptr) << nome;
    }
    QAbstractItemModel* Modelo() const { return view->model(); }
    QString Texto(int linha, int coluna) const { return Modelo()->index(linha, coluna).data().toString(); }
    int Linha(int coluna, const QString& texto) const
    {
        for (int i = 0; i < Modelo()->rowCount(); ++i)
            if (Texto(i, coluna) == texto) return i;
        return -1;
    }
    // The column's texts, row by row.
    QStringList Coluna(int coluna) const
    {
        QStringList out;
        for (int i = 0; i < Modelo()->rowCount(); ++i) out << Texto(i, coluna);
        return out;
    }
    bool Escolhe(int coluna, const QString& texto)
    {
        const int linha = Linha(coluna, texto);
        if (linha < 0) return false;
        view->setCurrentIndex(Modelo()->index(linha, coluna));
        return true;
    }
};

class ChildRowConflicts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* admin = testdb::Connect();
        if (testdb::Scalar(admin, "select count(*) from vorta_fis.empresa where codigo_empresa = 1") == "0") testdb::LoadDemo(admin);
        PQfinish(admin);
        conn = testdb::ConnectAplicacao("Tarvelo_2");
        testdb::Exec(conn, "SELECT vorta.pkg_vorta__set_empresa(1)");
        modulo = new ModuloDoPrograma(TARVELO_2_MODULE_PATH, "Ex_F_ParametroLivros", conn);
        ASSERT_TRUE(modulo->Pronto()) << dlerror();
    }
    static void TearDownTestSuite()
    {
        delete modulo;
        PQfinish(conn);
    }
    void SetUp() override
    {
        // the demo's register 1400 and effective-billing rows of company 1, as the demo has them
        PGconn* admin = testdb::Connect();
        testdb::ExecSemGatilhos(admin,
                                "DELETE FROM vorta_fis.parametro_dipam WHERE id_parametro_livro = 1;"
                                "INSERT INTO vorta_fis.parametro_dipam VALUES (1, 1, 1, NULL, 'SPDIPAM11', 'VENDA DE MERCADORIAS'),"
                                " (2, 1, NULL, 2, 'SPDIPAM22', 'COMPRA DE INSUMOS'), (3, 1, 2, NULL, 'SPDIPAM33', 'VENDA PARA ENTREGA FUTURA');"
                                "DELETE FROM vorta_fis.estorno_faturamento_efetivo WHERE id_parametro_livro = 1;"
                                "INSERT INTO vorta_fis.estorno_faturamento_efetivo VALUES (1, 1, 2), (2, 1, 3)");
        PQfinish(admin);
        outro = testdb::ConnectAplicacao("Outro programa");
    }
    void TearDown() override
    {
        PQfinish(outro);
    }
    // Opens the parameters of company 1 in the editor of the loaded module and
    // runs the step there; the editor is left with "Sair" when the step leaves it open.
    void NoEditor(std::function<void(QWidget*)> passo)
    {
        ASSERT_TRUE(modulo->entry);
        modulo->entry(nullptr, 0);
        // the list this entry opened (those of earlier tests were closed with "Sair")
        QList<QWidget*> listas = TopLevels("F_ParametroLivros");
        listas.removeIf([](QWidget* w) { return !w->isVisible(); });
        ASSERT_EQ(listas.size(), 1);
        auto* view = listas.front()->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        const QModelIndexList linha =
            view->model()->match(view->model()->index(0, 1), Qt::DisplayRole, "Tarvelo Comércio", 1, Qt::MatchStartsWith);
        ASSERT_EQ(linha.size(), 1);
        view->setCurrentIndex(linha.front());
        QuandoAbrir("F_ParametroLivrosDetalhe", [passo](QWidget* editor) {
            passo(editor);
            if (editor->isVisible()) Clica(editor, "B_Sair");
        });
        Clica(listas.front(), "B_Altera");
        Clica(listas.front(), "B_Sair");
    }
    // The register 1400 rows of company 1's parameters as the server holds them.
    QString Registro1400()
    {
        return testdb::Scalar(outro, "select string_agg(id_parametro_dipam || ':' || codigo_ipm, ', ' order by id_parametro_dipam)"
                                     " from vorta_fis.parametro_dipam where id_parametro_livro = 1");
    }
    QString Faturamento()
    {
        return testdb::Scalar(outro, "select string_agg(id_estorno_fat_efetivo || ':' || sequencial_item_grupo_icms, ', '"
                                     " order by id_estorno_fat_efetivo) from vorta_fis.estorno_faturamento_efetivo"
                                     " where id_parametro_livro = 1");
    }
    void Outro(const char* sql) { testdb::Exec(outro, sql); }

    // A grid row deleted with its button over another program's change of
    // it, then the row as read again, then a row the other program deleted:
    // what the user was told, the server held and the grid showed each time.
    struct PassosExclusao {
        int coluna;            // the column rows are chosen by
        const char* botao;     // the grid's delete button
        const char* alteracao; // the other program's change of the row...
        const char* alterada;  // ...shown with this text before it
        const char* relida;    // the row's text as read again
        const char* exclusao;  // the other program's delete of the row...
        const char* excluida;  // ...shown with this text
        std::function<QString()> servidor;  // the rows as the server holds them
    };
    struct ExclusaoSobreOutro {
        QStringList antes, avisoAlterada, depoisAlterada, avisoRelida, avisoExcluida, depoisExcluida;
        QString servidorAlterada, servidorExcluida;
    };
    void ExcluiSobreOutro(QWidget* editor, Caixas& caixas, Grade& grade, const PassosExclusao& p, ExclusaoSobreOutro& r)
    {
        r.antes = grade.Coluna(p.coluna);
        Outro(p.alteracao);
        ASSERT_TRUE(grade.Escolhe(p.coluna, p.alterada));
        Clica(editor, p.botao);
        r.avisoAlterada = caixas.textos;
        r.servidorAlterada = p.servidor();
        r.depoisAlterada = grade.Coluna(p.coluna);

        caixas.textos.clear();
        ASSERT_TRUE(grade.Escolhe(p.coluna, p.relida));
        Clica(editor, p.botao);
        r.avisoRelida = caixas.textos;

        Outro(p.exclusao);
        caixas.textos.clear();
        ASSERT_TRUE(grade.Escolhe(p.coluna, p.excluida));
        Clica(editor, p.botao);
        r.avisoExcluida = caixas.textos;
        r.servidorExcluida = p.servidor();
        r.depoisExcluida = grade.Coluna(p.coluna);
    }

    static inline ModuloDoPrograma* modulo = nullptr;
    static inline PGconn* conn = nullptr;
    PGconn* outro = nullptr;
};
}  // namespace

// "-" on a 1400 row: over the other program's change or delete the delete is
// refused with the message, the other change stays and the grid shows it;
// "-" again on the row as read again, and on a row no one changed, deletes at
// once without a question.
TEST_F(ChildRowConflicts, Register1400DeleteOverAnotherChangeIsRefusedAndTheGridReadAgain)
{
    constexpr int kIpm = 2;  // the IPM code's column
    ExclusaoSobreOutro r;
    QStringList avisoSemMudanca;
    NoEditor([&](QWidget* editor) {
        Caixas caixas("F_ParametroLivrosDetalhe");
        Grade saida(editor, "grdCategoriaSaida");
        ExcluiSobreOutro(editor, caixas, saida,
                         {kIpm, "btn_DelCategoriaSaida",
                          "UPDATE vorta_fis.parametro_dipam SET codigo_ipm = 'OUTRO11' WHERE id_parametro_dipam = 1",
                          "SPDIPAM11", "OUTRO11", "DELETE FROM vorta_fis.parametro_dipam WHERE id_parametro_dipam = 3",
                          "SPDIPAM33", [this] { return Registro1400(); }},
                         r);
        if (HasFatalFailure()) return;

        // a row no one changed, in the other grid
        Grade entrada(editor, "cxGrid2");
        caixas.textos.clear();
        ASSERT_TRUE(entrada.Escolhe(kIpm, "SPDIPAM22"));
        Clica(editor, "btn_DelCategoriaEntrada");
        avisoSemMudanca = caixas.textos;
    });
    EXPECT_EQ(r.antes, (QStringList{"SPDIPAM11", "SPDIPAM33"}));
    EXPECT_EQ(r.avisoAlterada, QStringList{kNaoEncontrado});
    EXPECT_EQ(r.servidorAlterada, "1:OUTRO11, 2:SPDIPAM22, 3:SPDIPAM33") << "the other change kept";
    EXPECT_EQ(r.depoisAlterada, (QStringList{"OUTRO11", "SPDIPAM33"})) << "the grid read again";
    EXPECT_EQ(r.avisoRelida, QStringList{}) << "deleted without a question";
    EXPECT_EQ(r.avisoExcluida, QStringList{kNaoEncontrado});
    EXPECT_EQ(r.servidorExcluida, "2:SPDIPAM22");
    EXPECT_EQ(r.depoisExcluida, QStringList{}) << "the row the other program deleted is gone from the grid";
    EXPECT_EQ(avisoSemMudanca, QStringList{});
    EXPECT_EQ(Registro1400(), "");
}

// An IPM code typed over a 1400 row and saved with "Grava": over the other
// program's change it is refused with the message, the other change stays,
// the grid shows it and the editor stays open; typed again on the row as read
// again, "Grava" stores it and closes the editor.
TEST_F(ChildRowConflicts, Register1400ChangeOverAnotherChangeIsRefusedAndTheGridReadAgain)
{
    constexpr int kIpm = 2;
    QStringList avisoAlterada, depoisAlterada, avisoRelida;
    QString servidorAlterada;
    bool abertoAposRecusa = false, abertoAposGravar = true;
    NoEditor([&](QWidget* editor) {
        Caixas caixas("F_ParametroLivrosDetalhe");
        Grade entrada(editor, "cxGrid2");
        const auto digita = [&](const char* de, const char* para) {
            ASSERT_TRUE(entrada.Escolhe(kIpm, de));
            const int linha = entrada.Linha(kIpm, de);
            EXPECT_TRUE(entrada.Modelo()->setData(entrada.Modelo()->index(linha, kIpm), para, Qt::EditRole));
        };
        Outro("UPDATE vorta_fis.parametro_dipam SET codigo_ipm = 'OUTRO22' WHERE id_parametro_dipam = 2");
        digita("SPDIPAM22", "nosso22");
        Clica(editor, "B_Grava");
        avisoAlterada = caixas.textos;
        servidorAlterada = Registro1400();
        depoisAlterada = entrada.Coluna(kIpm);
        abertoAposRecusa = editor->isVisible();

        caixas.textos.clear();
        digita("OUTRO22", "nosso22");
        Clica(editor, "B_Grava");
        avisoRelida = caixas.textos;
        abertoAposGravar = editor->isVisible();
    });
    EXPECT_EQ(avisoAlterada, QStringList{kAlterado});
    EXPECT_EQ(servidorAlterada, "1:SPDIPAM11, 2:OUTRO22, 3:SPDIPAM33") << "the other change kept";
    EXPECT_EQ(depoisAlterada, QStringList{"OUTRO22"}) << "the grid read again";
    EXPECT_TRUE(abertoAposRecusa);
    EXPECT_EQ(avisoRelida, QStringList{});
    EXPECT_FALSE(abertoAposGravar);
    EXPECT_EQ(Registro1400(), "1:SPDIPAM11, 2:NOSSO22, 3:SPDIPAM33");
}

// "-" on a row of the effective-billing reversal (answered "Sim"): over the
// other program's change of its ICMS item, or its delete, the delete is
// refused with the message, the other change stays and the grid shows it;
// the row as read again, and a row no one changed, are deleted.
TEST_F(ChildRowConflicts, ReversalItemDeleteOverAnotherChangeIsRefusedAndTheGridReadAgain)
{
    constexpr int kCfop = 4;  // the ICMS item's operation nature
    ExclusaoSobreOutro r;
    NoEditor([&](QWidget* editor) {
        Caixas caixas("F_ParametroLivrosDetalhe");
        Grade itens(editor, "View_FaturamentoEfetivo");
        // item 2 (CFOP 5102) becomes item 4 (CFOP 5202) in the other program
        ExcluiSobreOutro(editor, caixas, itens,
                         {kCfop, "SpB_ExcluirFaturamentoEfetivo",
                          "UPDATE vorta_fis.estorno_faturamento_efetivo SET sequencial_item_grupo_icms = 4 WHERE id_estorno_fat_efetivo = 1",
                          "5102", "5202", "DELETE FROM vorta_fis.estorno_faturamento_efetivo WHERE id_estorno_fat_efetivo = 2",
                          "6102", [this] { return Faturamento(); }},
                         r);
    });
    EXPECT_EQ(r.antes, (QStringList{"5102", "6102"}));
    EXPECT_EQ(r.avisoAlterada, (QStringList{kExcluir, kNaoEncontrado}));
    EXPECT_EQ(r.servidorAlterada, "1:4, 2:3") << "the other change kept";
    EXPECT_EQ(r.depoisAlterada, (QStringList{"6102", "5202"})) << "the grid read again, in its order";
    EXPECT_EQ(r.avisoRelida, QStringList{kExcluir});
    EXPECT_EQ(r.avisoExcluida, (QStringList{kExcluir, kNaoEncontrado}));
    EXPECT_EQ(r.servidorExcluida, "");
    EXPECT_EQ(r.depoisExcluida, QStringList{});
}
