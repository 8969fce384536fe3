// The closing page while another user's transaction, left open, holds the
// period's company: the run gives up by itself and the page says why (a run
// that waited without end would hang here until the test program's time limit).
#include "../framework/FormTestSupport.h"
#include "PisCofinsFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "DetalheFechamento.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "db/Query.h"
#include "ui/FormSupport.h"

#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
const char* const kOcupado = "Outro usuário está trabalhando neste período de apuração ou em outro período da empresa: "
                             "nada foi gravado. Aguarde o término e tente novamente.";

class BusyPeriodPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(a.conn, "SET client_min_messages = warning; "
                             "TRUNCATE vorta_fis.empresa, vorta_ven.entidade, vorta.direito_usuario CASCADE");
        pcfix::Empresas(a.conn);
        pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31", 1, true);
        fevereiro = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
        pcfix::Item venda;
        venda.data = "2026-02-10";
        pcfix::Nota(a.conn, venda);
        pcfix::Item cancelada = venda;
        cancelada.situacao = "C";
        cancelada.total = 5000;
        pcfix::Nota(a.conn, cancelada);
        // as the module's own login works: the application role
        testdb::Exec(a.conn, "SET ROLE vorta_user");
        lista = std::make_unique<TF_ApuracaoPisCofins>();
        lista->EscolheEmpresa(10);
        ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    }
    void TearDown() override
    {
        lista.reset();
        testdb::Exec(a.conn, "RESET ROLE");
    }
    TF_ApuracaoPISCOFINSDetalhe& D() { return *lista->Detalhe(); }
    // February's run stamp and PIS, as the server holds them.
    QString Fevereiro()
    {
        return testdb::Scalar(a.conn, QString("SELECT concat_ws(' ', data_apuracao IS NOT NULL, (SELECT coalesce(sum(valor_contribuicao)::text, '-') "
                                              "FROM vorta_fis.pc_contribuicao c WHERE c.id_apuracao_pis_cofins = p.id_apuracao_pis_cofins "
                                              "AND c.codigo_tipo_imposto = 3)) FROM vorta_fis.apuracao_pis_cofins p "
                                              "WHERE p.id_apuracao_pis_cofins = %1").arg(fevereiro));
    }
    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    std::unique_ptr<TF_ApuracaoPisCofins> lista;
    int fevereiro = 0;
};
}

TEST_F(BusyPeriodPageTest, ARunWhileAnotherUserHoldsTheCompanySaysSoAndTheNextOneGoesThrough)
{
    PGconn* outro = testdb::ConnectAplicacao("outro usuário");
    ASSERT_EQ(PQstatus(outro), CONNECTION_OK) << PQerrorMessage(outro);
    testdb::Exec(outro, QString("BEGIN; SELECT vorta_fis.apuracao_pis_cofins_trava_empresa(%1)").arg(fevereiro));

    WhileOpen(&D(), [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        EXPECT_EQ(msgs.Texts(), QStringList{"Deseja Realmente Processar a Apuração de 01/02/2026 a 28/02/2026?"});
        EXPECT_EQ(errors.texts, std::vector<std::string>{kOcupado});
        EXPECT_EQ(Fevereiro(), "f -") << "nothing of the run is written";

        // the other user's transaction ends: the same button runs
        testdb::Exec(outro, "ROLLBACK");
        msgs.shown.clear();
        errors.texts.clear();
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        EXPECT_EQ(msgs.Texts().value(1), "Processamento Concluído!");
        EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
        // the sale of 1000 at 1,65%; the cancelled one counts for nothing
        EXPECT_EQ(Fevereiro(), "t 16.50");
        D().B_Sair->click();
    });
    lista->B_AlteraClick();
    PQfinish(outro);
}
