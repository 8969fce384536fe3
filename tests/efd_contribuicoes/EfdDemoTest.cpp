// The writer on the demo data (database/demo), in every layout: January 2026
// of the demo company, opened and assessed by the server's run as a user does
// after the demo's closed December, with the documents of blocks A and C; and
// the demo's own February 2026, which carries the rows of blocks D and F; and
// the closed December. The files must pass the independent checker, carry
// every register of those blocks that the layout has, and their block M must
// be the assessment's.
#include "EfdChecker.h"
#include "EfdConfereBlocoM.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
using namespace efdm;

int idJaneiro = 0;

Periodo Mes(int id, int mes)
{
    Periodo p;
    p.id = id;
    p.empresa = 1;
    p.inicio = QDate(2026, mes, 1);
    p.fim = p.inicio.addMonths(1).addDays(-1);
    return p;
}
Periodo Janeiro() { return Mes(idJaneiro, 1); }
Periodo Fevereiro() { return Mes(2, 2); }  // the demo's own period

class EfdDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        testdb::LoadDemo(c);
        // the month after the demo's closed December, as a user opens it
        idJaneiro = testdb::Scalar(c, QStringLiteral(
            "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, "
            "  data_final, tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, "
            "  crc_contador, id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, "
            "  tipo_contribuicao, deduzir_devolucao_vendas, utiliza_metodo_ajus_presumido, id_codigo_receita_pis, "
            "  id_codigo_receita_cofins) "
            "SELECT nextval('vorta_fis.sq_apuracao_pis_cofins'), codigo_empresa, 'Apuração Janeiro/2026', DATE '2026-01-01', "
            "       DATE '2026-01-31', tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, "
            "       cpf_contador, crc_contador, id_entidade_escritorio, codigo_incidencia_tributaria, "
            "       metodo_apropriacao_creditos, tipo_contribuicao, deduzir_devolucao_vendas, utiliza_metodo_ajus_presumido, "
            "       id_codigo_receita_pis, id_codigo_receita_cofins "
            "  FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 1 "
            "RETURNING id_apuracao_pis_cofins")).toInt();
        ASSERT_GT(idJaneiro, 2);
        for (const Periodo& p : {Janeiro(), Fevereiro()})
            efdfixture::Executa(c, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                                  "  1, DATE '%1', DATE '%2', %3, 0, 100, 0, 0, 100, 0)")
                                       .arg(p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate))
                                       .arg(p.id));
        PQfinish(c);
    }
    void SetUp() override
    {
        base = std::make_unique<AttachedDatabase>();
        ASSERT_TRUE(pasta.isValid());
    }

    EfdArquivoLido Gera(int layout, const Periodo& p, const Resumo& r)
    {
        return GeraComResumo(layout, p, r, pasta.filePath(QStringLiteral("EFD.txt")), 1);
    }

    std::unique_ptr<AttachedDatabase> base;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

TEST_F(EfdDemoTest, DemoFileHasEveryRegisterOfBlocksAAndCAndTheAssessmentsBlockM)
{
    const Resumo r = LeResumo(Janeiro());
    EXPECT_GT(CentavosDoResumo(r.contribuicaoPis), 0);
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, Janeiro(), r);
        QStringList registros = QStringLiteral("A001 A010 A100 A110 A170 A990 C001 C010 C100 C110 C120 C170 C400 C405 "
                                               "C481 C485 C500 C501 C505 C990").split(QLatin1Char(' '));
        if (layout >= 3) registros << QStringLiteral("C175") << QStringLiteral("C860") << QStringLiteral("C870");
        for (const QString& reg : registros) EXPECT_GT(lido.contagem.value(reg), 0) << reg.toStdString();
        ConfereBlocoM(lido, layout, Janeiro(), r);
    }
}

// Blocks D and F of the demo's February: every register with data, D001 and
// F001 saying so; January has none of those rows.
TEST_F(EfdDemoTest, DemoFileHasEveryRegisterOfBlocksDAndF)
{
    const Resumo r = LeResumo(Fevereiro());
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        const EfdArquivoLido lido = Gera(layout, Fevereiro(), r);
        for (const QString& reg : QStringLiteral("D010 D100 D101 D105 D200 D201 D205 D500 D501 D505 F010 F100 F111 "
                                                 "F120 F129 F130").split(QLatin1Char(' ')))
            EXPECT_GT(lido.contagem.value(reg), 0) << reg.toStdString();
        EXPECT_EQ(lido.linhas.count(QStringLiteral("|D001|0|")), 1);
        EXPECT_EQ(lido.linhas.count(QStringLiteral("|F001|0|")), 1);
        ConfereBlocoM(lido, layout, Fevereiro(), r);
    }
    const EfdArquivoLido janeiro = Gera(6, Janeiro(), LeResumo(Janeiro()));
    EXPECT_EQ(janeiro.linhas.count(QStringLiteral("|D001|1|")), 1);
    EXPECT_EQ(janeiro.linhas.count(QStringLiteral("|F001|1|")), 1);
}

// The demo's closed December (credits only) in every layout: each file clean,
// its block M the assessment's.
TEST_F(EfdDemoTest, DemoClosedDecemberIsWrittenInEveryLayout)
{
    Periodo dezembro;
    dezembro.id = 1;
    dezembro.empresa = 1;
    dezembro.inicio = QDate(2025, 12, 1);
    dezembro.fim = QDate(2025, 12, 31);
    const Resumo r = LeResumo(dezembro);
    for (int layout = 2; layout <= 6; ++layout) {
        SCOPED_TRACE(layout);
        ConfereBlocoM(Gera(layout, dezembro, r), layout, dezembro, r);
    }
}
}
