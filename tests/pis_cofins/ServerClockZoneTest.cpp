// The stamps the close compares with the run (a detail row's creation and
// change, the deletion record, the run itself) are the server's whatever
// TimeZone a session of the application's login sets; and the deletion
// record is written only for a row actually deleted or moved.
#include "FechamentoFixture.h"
#include "SessaoAplicacao.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {
const QString kAlterados = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Outras Operações de "
                           "Contribuição que foram alterados após a apuração. \rPor favor, efetue novamente o processo de apuração!";
const QString kExcluidos = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros que foram excluídos após a "
                           "apuração. \rPor favor, efetue novamente o processo de apuração!";
const char* const kApuraFevereiro = "SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(900, '2015-02-01', '2015-02-28', 9002, "
                                    "0, 0, 0, 0, 100, 0, 0, 100, 0)";
const char* const kFechaFevereiro = "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(9002)";
// 12 hours behind and 14 hours ahead of UTC
const char* const kAtras = "-c TimeZone=Etc/GMT+12";
const char* const kAdiante = "-c TimeZone=Etc/GMT-14";

class FusoHorarioTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        Reinicia();
    }
    void TearDown() override
    {
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_outras_contribuicoes; DELETE FROM vorta_fis.pc_contribuicao");
        FechamentoTest::TearDown();
    }
    // January closed, February open and not run, with one detail row written
    // long before (row 1).
    void Reinicia()
    {
        testdb::ExecSemGatilhos(a.conn, QString("DELETE FROM vorta_fis.pc_outras_contribuicoes; DELETE FROM vorta_fis.pc_contribuicao; "
                                                "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = NULL, data_fechamento = NULL, "
                                                "usuario_apuracao = NULL, data_apuracao = NULL, exclusao_ajustes_operacoes = NULL "
                                                "WHERE codigo_empresa = 900; "
                                                "UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = 9001; "
                                                "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, "
                                                "id_apuracao_pis_cofins, valor_operacao, aliquota_pis, usuario_criacao, data_criacao) "
                                                "VALUES (1, 9002, 1000, 1.65, 'x', TIMESTAMP '2015-03-01 10:00')")
                                            .arg(kFechado));
    }
    QString Exclusao()
    {
        return Scalar("SELECT coalesce(exclusao_ajustes_operacoes::text, '-') FROM vorta_fis.apuracao_pis_cofins "
                      "WHERE id_apuracao_pis_cofins = 9002");
    }
};
}

// The run, then a detail change from a session in another zone: the close
// refuses it as it refuses the same change made with the server's zone.
TEST_F(FusoHorarioTest, AChangeAfterTheRunIsLaterWhateverZoneEitherSessionSets)
{
    const struct {
        const char* caso;
        const char* fusoApuracao;  // connection options of the session that runs
        const char* fusoEscrita;   // and of the one that writes after the run
        const char* escrita;
        Resposta fechamento;
    } casos[] = {
        {"insert, server's zone", "", "", "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, "
         "id_apuracao_pis_cofins, valor_operacao, aliquota_pis) VALUES (2, 9002, 500, 1.65)", RecusaServidor(kAlterados)},
        {"insert, writer behind", "", kAtras, "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, "
         "id_apuracao_pis_cofins, valor_operacao, aliquota_pis) VALUES (2, 9002, 500, 1.65)", RecusaServidor(kAlterados)},
        {"insert, run ahead", kAdiante, "", "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, "
         "id_apuracao_pis_cofins, valor_operacao, aliquota_pis) VALUES (2, 9002, 500, 1.65)", RecusaServidor(kAlterados)},
        {"update, writer behind", "", kAtras, "UPDATE vorta_fis.pc_outras_contribuicoes SET valor_operacao = 2000 "
         "WHERE id_pc_outras_contribuicoes = 1", RecusaServidor(kAlterados)},
        {"update, run ahead", kAdiante, kAtras, "UPDATE vorta_fis.pc_outras_contribuicoes SET valor_operacao = 2000 "
         "WHERE id_pc_outras_contribuicoes = 1", RecusaServidor(kAlterados)},
        {"delete, server's zone", "", "", "DELETE FROM vorta_fis.pc_outras_contribuicoes WHERE id_pc_outras_contribuicoes = 1",
         RecusaServidor(kExcluidos)},
        {"delete, writer behind", "", kAtras, "DELETE FROM vorta_fis.pc_outras_contribuicoes WHERE id_pc_outras_contribuicoes = 1",
         RecusaServidor(kExcluidos)},
        {"delete, run ahead", kAdiante, "", "DELETE FROM vorta_fis.pc_outras_contribuicoes WHERE id_pc_outras_contribuicoes = 1",
         RecusaServidor(kExcluidos)},
        {"nothing after the run, run ahead", kAdiante, kAtras, nullptr, Resposta{}},
        {"nothing after the run, run behind", kAtras, kAdiante, nullptr, Resposta{}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Reinicia();
        PGconn* apura = SessaoAplicacao("apura", c.fusoApuracao);
        PGconn* escreve = SessaoAplicacao("escreve", c.fusoEscrita);
        PGconn* fecha = SessaoAplicacao("fecha");
        EXPECT_EQ(Responde(apura, kApuraFevereiro), Resposta{});
        if (c.escrita) {
            EXPECT_EQ(Responde(escreve, c.escrita), Resposta{});
        }
        EXPECT_EQ(Responde(fecha, kFechaFevereiro), c.fechamento);
        EXPECT_EQ(Scalar("SELECT data_fechamento IS NULL FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9002"),
                  c.fechamento == Resposta{} ? "f" : "t");
        PQfinish(apura);
        PQfinish(escreve);
        PQfinish(fecha);
    }
}

// A session may not stamp a period's deletion record by itself: not by
// calling the function that writes it, nor by attaching it to a table of its
// own. The close of the run period then goes through.
TEST_F(FusoHorarioTest, TheDeletionRecordIsWrittenOnlyForARowDeleted)
{
    PGconn* s = SessaoAplicacao("sessao");
    EXPECT_EQ(Responde(s, kApuraFevereiro), Resposta{});
    const char* const tentativas[] = {
        "SELECT vorta_fis.apuracao_pis_cofins_registra_exclusao(9002)",
        "SELECT vorta_fis.apuracao_pis_cofins_registra_exclusao()",
        "CREATE TEMP TABLE exclui_outro (id_apuracao_pis_cofins integer); "
        "CREATE TRIGGER exclui_outro BEFORE DELETE ON exclui_outro FOR EACH ROW "
        "EXECUTE FUNCTION vorta_fis.apuracao_pis_cofins_registra_exclusao()",
    };
    for (const char* t : tentativas) {
        EXPECT_NE(Responde(s, t).estado, "") << t;
        EXPECT_EQ(Responde(s, "INSERT INTO exclui_outro VALUES (9002); DELETE FROM exclui_outro").estado, "42P01") << t;
        EXPECT_EQ(Exclusao(), "-") << t;
    }
    EXPECT_EQ(Responde(s, kFechaFevereiro), Resposta{});
    PQfinish(s);
}
