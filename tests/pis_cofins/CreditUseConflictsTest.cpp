// The credit-use page, as the host loads module Tarvelo and a user opens it
// from the closing page, while another program on a connection of its own
// (the application's login: vorta$admin, SET ROLE vorta_user) changes the
// same period's deductions: the page's save over that change writes nothing,
// tells the user, keeps the other program's rows and reads the page again;
// saved again over no change, the page's set is stored as ever.
#include "ModuloCarregado.h"
#include "PisCofinsFixture.h"
#include "TestDatabase.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const char kAlterado[] = "O registro foi alterado por outro usuário. Feche e abra novamente.";

// A click on a label, as the user's mouse gives it.
void ClicaLabel(QLabel* l)
{
    const QPointF p(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, l->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, l->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(l, &press);
    QApplication::sendEvent(l, &release);
}

// The page's grid: column by caption, rows as "credit ticked used" read from
// what the grid shows (amounts as the user reads them, 30,00).
struct Grade {
    QTableView* view;
    explicit Grade(QWidget* pagina) : view(pagina->findChild<QTableView*>()) {}
    QAbstractItemModel* M() const { return view->model(); }
    int Coluna(const QString& titulo) const
    {
        for (int c = 0; c < M()->columnCount(); ++c)
            if (M()->headerData(c, Qt::Horizontal).toString() == titulo) return c;
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return -1;
    }
    int Linha(const QString& tipoCredito) const
    {
        const int c = Coluna("Tipo Crédito");
        for (int i = 0; i < M()->rowCount(); ++i)
            if (M()->index(i, c).data().toString() == tipoCredito) return i;
        return -1;
    }
    QString Linhas() const
    {
        QStringList out;
        const int tipo = Coluna("Tipo Crédito"), usar = Coluna("Utilizar?"), valor = Coluna("Crédito Utilizado");
        for (int i = 0; i < M()->rowCount(); ++i)
            out << QString("%1 %2 %3")
                       .arg(M()->index(i, tipo).data().toString(),
                            M()->index(i, usar).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "sim" : "não",
                            M()->index(i, valor).data().toString());
        return out.join(", ");
    }
    // Ticks the credit's row, as the user clicks its check box: its whole balance.
    bool Marca(const QString& tipoCredito)
    {
        const int linha = Linha(tipoCredito);
        return linha >= 0 && M()->setData(M()->index(linha, Coluna("Utilizar?")), Qt::Checked, Qt::CheckStateRole);
    }
};

class CreditUseConflicts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        conn = testdb::ConnectAplicacao("Tarvelo");
        testdb::Exec(conn, "SELECT vorta.pkg_vorta__set_empresa(10)");
        modulo = new ModuloDoPrograma(TARVELO_MODULE_PATH, "Ex_F_ApuracaoPisCofins", conn);
        ASSERT_TRUE(modulo->Pronto()) << dlerror();
    }
    static void TearDownTestSuite()
    {
        delete modulo;
        PQfinish(conn);
    }
    void SetUp() override
    {
        ASSERT_TRUE(modulo->entry);
        Dados();
        outro = testdb::ConnectAplicacao("Outro programa");
    }
    void TearDown() override { PQfinish(outro); }
    // Company 10 with January closed and February open, both assessed.
    static void Dados()
    {
        PGconn* admin = testdb::Connect();
        testdb::Exec(admin, "SET client_min_messages = warning; "
                            "TRUNCATE vorta_fis.empresa, vorta_ven.entidade, vorta.direito_usuario CASCADE");
        pcfix::Empresas(admin);
        const int janeiro = pcfix::Periodo(admin, 10, "2026-01-01", "2026-01-31", 1, true);
        pcfix::Periodo(admin, 10, "2026-02-01", "2026-02-28");
        // both assessed; January's PIS credits 101 and 201
        testdb::ExecSemGatilhos(admin, "UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = TIMESTAMP '2026-03-01 10:00', "
                                       "usuario_apuracao = 'fiscal'");
        pcfix::CreditosPis(admin, janeiro);
        PQfinish(admin);
    }
    // February's detail opened from the list of the loaded module, the
    // earlier credits of PIS opened from its closing page, the step run on
    // the credit-use page; the page and the detail are left with "Sair".
    void NaPagina(std::function<void(QWidget*)> passo)
    {
        modulo->entry(nullptr, 0);
        QWidget* lista = nullptr;
        for (QWidget* w : TopLevels("F_ApuracaoPisCofins"))
            if (w->isVisible()) lista = w;
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(EscolheLinha(lista, "01/02/2026"));
        Roteiro roteiro;
        roteiro.Em("F_ApuracaoPISCOFINSDetalhe", [](QWidget* detalhe) {
            auto* paginas = detalhe->findChild<QTabWidget*>("PageControl1");
            auto* fechamento = detalhe->findChild<QWidget*>("TabSheet4");
            auto* label = detalhe->findChild<QLabel*>("lblDetalhesCreditoAnteriorPis");
            EXPECT_TRUE(paginas && fechamento && label);
            if (!paginas || !fechamento || !label) return void(Clica(detalhe, "B_Sair"));
            paginas->setCurrentWidget(fechamento);
            EXPECT_TRUE(label->isEnabled());
            ClicaLabel(label);
            Clica(detalhe, "B_Sair");
        });
        roteiro.Em("F_ApuracaoPISCOFINSDetalheResultadoApuracao", [&](QWidget* pagina) {
            mensagens = &roteiro.mensagens;
            vistas = 0;
            passo(pagina);
            mensagens = nullptr;
            if (pagina->isVisible()) Clica(pagina, "B_Sair");
        });
        Clica(lista, "B_Altera");
        ConfereCaminho(roteiro);
        lista->close();
    }
    // The credit uses as the server holds them: "credit type value date|version".
    QString Usos()
    {
        return testdb::Scalar(outro, "select string_agg(id_pc_apuracao_credito || ' ' || tipo_utilizacao || ' ' || "
                                     "valor_credito_utilizado || ' ' || periodo_utilizacao || '|' || versao_registro, ', ' "
                                     "order by id_pc_apuracao_credito, periodo_utilizacao, tipo_utilizacao, valor_credito_utilizado) "
                                     "from vorta_fis.pc_utilizacao_credito");
    }
    // The boxes shown since the last call.
    QStringList Caixas()
    {
        const QStringList novas = mensagens ? mensagens->mid(vistas) : QStringList();
        vistas += novas.size();
        return novas;
    }

    static inline ModuloDoPrograma* modulo = nullptr;
    static inline PGconn* conn = nullptr;
    PGconn* outro = nullptr;
    QStringList* mensagens = nullptr;
    int vistas = 0;
};
}  // namespace

// Each change of February's deductions by the other program, committed after
// the page read them (an amount changed, a deduction added, one deleted):
// the page's save is refused with the message, the other program's rows stay,
// the page shows them and stays open; saved again as read again, it goes
// through and closes.
TEST_F(CreditUseConflicts, ASaveOverAnotherProgramsSaveIsRefusedAndThePageReadAgain)
{
    const struct {
        const char* nome;
        const char* sql;
        const char* servidor;  // the uses once the other program saved
        const char* pagina;    // the page read again
    } casos[] = {
        {"amount changed", "UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 25 WHERE id_pc_utilizacao_credito = 900",
         "50 PER 10.00 2026-02-10|0, 50 DESC 25.00 2026-02-28|1", "101 sim 25,00, 201 não 0,00"},
        {"deduction added",
         "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao) "
         "VALUES (51, 15, '2026-02-28')",
         "50 PER 10.00 2026-02-10|0, 50 DESC 30.00 2026-02-28|0, 51 DESC 15.00 2026-02-28|0", "101 sim 30,00, 201 sim 15,00"},
        {"deduction deleted", "DELETE FROM vorta_fis.pc_utilizacao_credito WHERE id_pc_utilizacao_credito = 900",
         "50 PER 10.00 2026-02-10|0", "101 não 0,00, 201 não 0,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Dados();
        QString lida, servidor, relida;
        QStringList avisos;
        bool aberta = false;
        NaPagina([&](QWidget* pagina) {
            Grade g(pagina);
            lida = g.Linhas();
            testdb::Exec(outro, c.sql);
            servidor = Usos();
            ASSERT_TRUE(g.Marca("201"));  // the whole 40 of credit 201
            Clica(pagina, "B_Grava");
            avisos = Caixas();
            relida = g.Linhas();
            aberta = pagina->isVisible();
        });
        EXPECT_EQ(lida, "101 sim 30,00, 201 não 0,00");
        EXPECT_EQ(servidor, c.servidor);
        EXPECT_EQ(avisos, QStringList{kAlterado});
        EXPECT_EQ(Usos(), c.servidor) << "the other program's rows kept, nothing of the page's";
        EXPECT_EQ(relida, c.pagina) << "the page read again";
        EXPECT_TRUE(aberta);
    }
}

// Over no change the page's set is stored, as ever; and after a refusal, the
// page as read again saves over the other program's change knowingly.
TEST_F(CreditUseConflicts, ASaveOverNoChangeIsStoredAndSoIsOneAfterTheRefusal)
{
    QStringList avisos, avisosDepois;
    bool aberta = true;
    NaPagina([&](QWidget* pagina) {
        Grade g(pagina);
        ASSERT_TRUE(g.Marca("201"));
        Clica(pagina, "B_Grava");
        avisos = Caixas();
        aberta = pagina->isVisible();
    });
    EXPECT_EQ(avisos, QStringList{});
    EXPECT_FALSE(aberta) << "saved, the page closes";
    EXPECT_EQ(Usos(), "50 PER 10.00 2026-02-10|0, 50 DESC 30.00 2026-02-28|0, 51 DESC 40.00 2026-02-28|0");

    QString relida;
    NaPagina([&](QWidget* pagina) {
        Grade g(pagina);
        testdb::Exec(outro, "UPDATE vorta_fis.pc_utilizacao_credito SET valor_credito_utilizado = 20 "
                            "WHERE id_pc_apuracao_credito = 51 AND tipo_utilizacao = 'DESC'");
        const int linha = g.Linha("101"), usar = g.Coluna("Utilizar?");
        ASSERT_TRUE(g.M()->setData(g.M()->index(linha, usar), Qt::Unchecked, Qt::CheckStateRole));
        Clica(pagina, "B_Grava");
        avisos = Caixas();
        relida = g.Linhas();
        // the user unticks 101 again on the page as read again
        ASSERT_TRUE(g.M()->setData(g.M()->index(g.Linha("101"), usar), Qt::Unchecked, Qt::CheckStateRole));
        Clica(pagina, "B_Grava");
        avisosDepois = Caixas();
        aberta = pagina->isVisible();
    });
    EXPECT_EQ(avisos, QStringList{kAlterado});
    EXPECT_EQ(relida, "101 sim 30,00, 201 sim 20,00");
    EXPECT_EQ(avisosDepois, QStringList{});
    EXPECT_FALSE(aberta);
    EXPECT_EQ(Usos(), "50 PER 10.00 2026-02-10|0, 51 DESC 20.00 2026-02-28|0");
}
