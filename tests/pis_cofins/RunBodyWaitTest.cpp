// A run, close or reopening waits for every lock it needs (not only the
// company's and the period row's) a bounded time: a transaction left open
// elsewhere that holds a note item the run writes makes the run give up with
// the busy message, nothing written, instead of freezing the window.
#include "PisCofinsFixture.h"
#include "SessaoAplicacao.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const QString kOcupado = "Outro usuário está trabalhando neste período de apuração ou em outro período da empresa: "
                         "nada foi gravado. Aguarde o término e tente novamente.";

class EsperaNoCorpoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pcfix::Empresas(a.conn);
        periodo = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
        pcfix::Item compra;
        compra.tipo = 'E';
        compra.entidade = 3;
        compra.cfop = 1102;
        compra.cst = "50";
        compra.baseCredito = 1;
        nota = pcfix::Nota(a.conn, compra);
    }
    QString Apura() const
    {
        return QString("SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(10, '2026-01-01', '2026-01-31', %1, "
                       "0, 0, 0, 0, 100, 0, 0, 100, 0)").arg(periodo);
    }
    // What the run writes: its stamp, its contribution and credits, the item's parts.
    QString Gravado()
    {
        return testdb::Scalar(a.conn, QString("SELECT concat_ws(' ', p.data_apuracao IS NOT NULL, "
                                              "(SELECT count(*) FROM vorta_fis.pc_contribuicao c WHERE c.id_apuracao_pis_cofins = p.id_apuracao_pis_cofins), "
                                              "(SELECT count(*) FROM vorta_fis.pc_apuracao_credito c WHERE c.id_apuracao_pis_cofins = p.id_apuracao_pis_cofins), "
                                              "(SELECT coalesce(sum(i.base_pis_mi), 0) FROM vorta_nfe.item_nota i WHERE i.id_nota_fiscal = %2)) "
                                              "FROM vorta_fis.apuracao_pis_cofins p WHERE p.id_apuracao_pis_cofins = %1")
                                          .arg(periodo).arg(nota));
    }
    AttachedDatabase a;
    int periodo = 0;
    qint64 nota = 0;
};
}

TEST_F(EsperaNoCorpoTest, ARunMeetingAnItemHeldElsewhereIsRefusedAfterABoundedWait)
{
    PGconn* dono = SessaoAplicacao("dono");
    PGconn* espera = SessaoAplicacao("espera");
    // the session's own wait when shorter, else the bound; a safety net
    // against a wait without end that would otherwise hold the test
    ASSERT_EQ(Responde(espera, "SET statement_timeout = '60s'"), Resposta{});
    const QString antes = Gravado();
    for (const char* propria : {"200ms", "0"}) {
        SCOPED_TRACE(propria);
        ASSERT_EQ(Responde(espera, QString("SET lock_timeout = '%1'").arg(propria)), Resposta{});
        ASSERT_EQ(Responde(dono, "BEGIN"), Resposta{});
        ASSERT_EQ(Responde(dono, QString("UPDATE vorta_nfe.item_nota SET conferido = 1 WHERE id_nota_fiscal = %1").arg(nota)),
                  Resposta{});
        EXPECT_EQ(Responde(espera, Apura()), RecusaServidor(kOcupado));
        EXPECT_EQ(Gravado(), antes);
        EXPECT_EQ(testdb::Scalar(espera, "SHOW lock_timeout"), propria);
        EXPECT_EQ(Responde(dono, "ROLLBACK"), Resposta{});
    }
    // the holder gone, the same run goes through and writes the item's parts
    EXPECT_EQ(Responde(espera, Apura()), Resposta{});
    EXPECT_NE(Gravado(), antes);
    EXPECT_EQ(testdb::Scalar(espera, "SHOW lock_timeout"), "0");
    PQfinish(dono);
    PQfinish(espera);
}
