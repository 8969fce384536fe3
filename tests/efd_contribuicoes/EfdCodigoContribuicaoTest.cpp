// The contribution code of the revenue (M210/M610 COD_CONT, the Guia's table
// 4.3.5) follows its tax situation and rate in the period's regime, alike in
// the run, the closing summary, the contribution page and the file, one line
// per code and rate; a period whose type of contribution disagrees with its
// revenue stops the file naming what disagrees. And register 0150 lists the
// partners the file's lines cite, in every layout, whatever the situation of
// their documents. Periods of both regimes (cenario_codigos_contribuicao.sql).
#include "EfdChecker.h"
#include "EfdConfereBlocoM.h"
#include "EfdFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace {
using namespace efdm;
using efdlinhas::Campos;

const Periodo kNaoCumulativo = DoPeriodo(500, 10, QDate(2019, 3, 1), 1);
const Periodo kCumulativo2015 = DoPeriodo(601, 60, QDate(2015, 5, 1), 2);
const Periodo kCumulativo2019 = DoPeriodo(602, 60, QDate(2019, 3, 1), 2);
const Periodo kCumulativo2021 = DoPeriodo(603, 60, QDate(2021, 8, 1), 2);

class EfdCodigoContribuicaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        for (const char* arquivo : {"cenario_pequeno.sql", "cenario_bloco_m.sql", "cenario_cumulativo.sql",
                                    "cenario_codigos_contribuicao.sql"})
            efdfixture::ExecutaArquivo(c, QString::fromLatin1(arquivo));
        for (const Periodo& p : {kNaoCumulativo, kCumulativo2015, kCumulativo2019, kCumulativo2021}) Apura(c, p);
        PQfinish(c);
    }
    void SetUp() override
    {
        base = std::make_unique<AttachedDatabase>();
        outra = testdb::Connect("outra");
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        PQfinish(outra);
        base.reset();
    }

    static void Apura(PGconn* c, const Periodo& p)
    {
        efdfixture::Executa(c, QStringLiteral("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins("
                                              "%1, DATE '%2', DATE '%3', %4, 0, 100, 0, 0, 100, 0)")
                                   .arg(p.empresa)
                                   .arg(p.inicio.toString(Qt::ISODate), p.fim.toString(Qt::ISODate))
                                   .arg(p.id));
    }

    // The period's file in a layout, its summary handed over; the checker must accept it.
    EfdArquivoLido Gera(int layout, const Periodo& p)
    {
        return GeraComResumo(layout, p, efdm::LeResumo(p), pasta.filePath(QStringLiteral("EFD.txt")),
                             p.incidencia == 2 ? 1 : 0);
    }

    std::unique_ptr<AttachedDatabase> base;
    PGconn* outra = nullptr;
    QTemporaryDir pasta;
    ScriptedMessages mensagens;
};

// The server's rule, read against the Guia's table: CST 03 gives the code of
// a rate per unit of product, CST 02 that of differentiated rates, any other
// situation the basic code at the regime's basic rate of its tax (PIS 1,65 %
// and COFINS 7,6 %; cumulative 0,65 % and 3 %) and the differentiated code at
// any other rate; the cumulative regime's codes are 50 above.
TEST_F(EfdCodigoContribuicaoTest, CodeOfEachSituationAndRateInEachRegime)
{
    const struct {
        int regime, imposto;
        const char* cst;
        const char* aliquota;
        int codigo;
    } casos[] = {
        {1, 3, "01", "1.65", 1},  {1, 4, "01", "7.6", 1},   {1, 3, "01", "0.65", 2},  {1, 4, "01", "3", 2},
        {1, 3, "02", "2.1", 2},   {1, 3, "02", "1.65", 2},  {1, 3, "03", "1.65", 3},  {1, 4, "03", "9.65", 3},
        {2, 3, "01", "0.65", 51}, {2, 4, "01", "3", 51},    {2, 3, "01", "1.65", 52}, {2, 4, "01", "7.6", 52},
        {2, 3, "02", "1", 52},    {2, 4, "02", "3", 52},    {2, 3, "03", "0.65", 53}, {2, 4, "03", "4.6", 53},
        {2, 3, " 2", "0.65", 52}, {1, 3, "3", "1.65", 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("regime %1 imposto %2 CST \"%3\" alíquota %4")
                         .arg(c.regime).arg(c.imposto).arg(QLatin1String(c.cst), QLatin1String(c.aliquota)).toStdString());
        EXPECT_EQ(testdb::Scalar(outra, QStringLiteral("SELECT vorta_fis.codigo_contribuicao(%1, %2, '%3', %4)")
                                            .arg(c.regime).arg(c.imposto).arg(QLatin1String(c.cst), QLatin1String(c.aliquota))),
                  QString::number(c.codigo));
    }
}

// Per period of each regime and layout in force: one M210 (M610) per code and
// rate, the notes' CST 02 revenue in one group with the other revenue at the
// same rates; the files pass the checker (the codes against 0110 and the basic
// rates among its rules) and block M is the closing summary to the cent; the
// contribution page shows each situation under the same code.
TEST_F(EfdCodigoContribuicaoTest, FilesOfBothRegimesCarryOneLinePerCodeAndRate)
{
    const struct {
        Periodo periodo;
        std::vector<int> leiautes;
        QStringList pis, cofins;  // "code rate" of the file's lines, sorted
        QStringList pagina;       // "CST code" of the page's sources
    } casos[] = {
        {kNaoCumulativo, {2, 3, 4, 5, 6}, {"01 1,6500", "02 2,1000"}, {"01 7,6000", "02 9,6500"}, {"01 1", "02 2"}},
        {kCumulativo2015, {3, 4}, {"51 0,6500", "52 1,0000"}, {"51 3,0000", "52 4,6000"}, {"01 51", "02 52"}},
        {kCumulativo2019, {5}, {"51 0,6500", "52 1,0000"}, {"51 3,0000", "52 4,6000"}, {"01 51", "02 52"}},
        {kCumulativo2021, {6}, {"51 0,6500", "52 1,0000"}, {"51 3,0000", "52 4,6000"}, {"01 51", "02 52"}},
    };
    for (const auto& c : casos) {
        const Periodo& p = c.periodo;
        SCOPED_TRACE(QStringLiteral("período %1").arg(p.id).toStdString());
        const Resumo r = efdm::LeResumo(p);
        for (const int layout : c.leiautes) {
            SCOPED_TRACE(layout);
            const EfdArquivoLido lido = Gera(layout, p);
            ConfereBlocoM(lido, layout, p, r, 2);
            const int campoAliquota = layout >= 5 ? 8 : 5;
            for (const bool pis : {true, false}) {
                QStringList linhas;
                for (const QString& l : Linhas(lido, pis ? QStringLiteral("M210") : QStringLiteral("M610")))
                    linhas << Campo(l, 2) + QLatin1Char(' ') + Campo(l, campoAliquota);
                linhas.sort();
                EXPECT_EQ(linhas, pis ? c.pis : c.cofins) << linhas.join('|').toStdString();
            }
            EXPECT_EQ(Campos(Linhas(lido, QStringLiteral("0110")).value(0)).value(3), QStringLiteral("2"));
        }
        Query q;
        AbreDaPagina(q, "Q_ResumoApuracaoContribuicao.sql", p);
        QSet<QString> pagina;
        for (; !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("seq")).AsInteger() == 0)
                pagina.insert(q.FieldByName(QStringLiteral("cst_pis")).AsString() + QLatin1Char(' ')
                              + q.FieldByName(QStringLiteral("codigo_contribuicao")).AsString());
        QStringList lista(pagina.begin(), pagina.end());
        lista.sort();
        EXPECT_EQ(lista, c.pagina);
    }
}

// A period of the basic rate only (0110 COD_TIPO_CONT 1) with revenue at other
// rates stops the file naming each document and operation at them. No file is
// left and the period's stored copy stays as it was. (A period of specific
// rates without such revenue is written: EfdNovosDadosTest.)
TEST_F(EfdCodigoContribuicaoTest, PeriodsWhoseTypeDisagreesWithTheirRevenueStopTheRun)
{
    const struct {
        const char* nome;
        Periodo periodo;
        QString antes, depois;
        QStringList mensagem;  // parts of the message
    } casos[] = {
        {"só alíquota básica com receita de alíquotas específicas", kNaoCumulativo,
         QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = 1 WHERE id_apuracao_pis_cofins = 500"),
         QStringLiteral("UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = 2 WHERE id_apuracao_pis_cofins = 500"),
         {QStringLiteral("registro M210/M610, campo COD_CONT (código da contribuição de alíquota diferenciada ou por "
                         "unidade de produto, num período cujo tipo de contribuição é exclusivamente a alíquota básica): "),
          QStringLiteral("11 (modelo 55, série 1, empresa 10) com CST 02 e alíquota do PIS de 2,1000 %"),
          QStringLiteral("outra contribuição 2 com CST 02 e alíquota do PIS de 2,1000 %")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString copia = QStringLiteral("SELECT coalesce(md5(arquivo_efd), 'nenhuma') FROM vorta_fis.apuracao_pis_cofins "
                                             "WHERE id_apuracao_pis_cofins = %1").arg(c.periodo.id);
        const QString copiaAntes = testdb::Scalar(outra, copia);
        if (!c.antes.isEmpty()) testdb::Exec(outra, c.antes);
        QString erro;
        try {
            Gera(6, c.periodo);
        } catch (const Exception& e) {
            erro = e.Message();
        }
        if (!c.depois.isEmpty()) testdb::Exec(outra, c.depois);
        for (const QString& parte : c.mensagem) EXPECT_TRUE(erro.contains(parte)) << erro.toStdString();
        // the basic-rate revenue is not named
        EXPECT_FALSE(erro.contains(QStringLiteral("CST 01"))) << erro.toStdString();
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(testdb::Scalar(outra, copia), copiaAntes);
    }
}

// Register 0150, every layout: a goods document cancelled, cancelled late,
// denied or of an unused number names no partner, and its partner, whom no
// other line names, is not listed; a cancelled service document names its
// partner (the Guia lets a cancelled A100 carry COD_PART and requires it of a
// service taken), and its partner is listed; a regular document lists its own.
TEST_F(EfdCodigoContribuicaoTest, ParticipantsAreThoseTheLinesCite)
{
    const Periodo p = kCumulativo2021;
    const qint64 venda = 60000306;                  // the sale to partner 912, who no other document names
    const QString servicoCancelado = QStringLiteral("911");  // partner of the cancelled service only
    const struct {
        const char* situacao;
        bool listado;
    } casos[] = {{"02", false}, {"03", false}, {"04", false}, {"05", false}, {"00", true}};
    const QString chave = testdb::Scalar(outra, QStringLiteral("SELECT chave_acesso FROM vorta_nfe.nota_fiscal "
                                                               "WHERE id_nota_fiscal = %1").arg(venda));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        // an unused number has no key
        testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '%1', "
                                           "chave_acesso = CASE WHEN '%1' = '05' THEN NULL ELSE '%3' END "
                                           "WHERE id_nota_fiscal = %2")
                                .arg(QLatin1String(c.situacao)).arg(venda).arg(chave));
        Apura(outra, p);
        for (int layout = 2; layout <= 6; ++layout) {
            SCOPED_TRACE(layout);
            const EfdArquivoLido lido = Gera(layout, p);
            QSet<QString> participantes;
            for (const QString& l : Linhas(lido, QStringLiteral("0150"))) participantes.insert(Campo(l, 2));
            EXPECT_EQ(participantes.contains(QStringLiteral("912")), c.listado);
            EXPECT_TRUE(participantes.contains(servicoCancelado));
            bool servicoComParceiro = false;
            for (const QString& l : Linhas(lido, QStringLiteral("A100")))
                if (Campo(l, 5) == QLatin1String("02")) servicoComParceiro = Campo(l, 4) == servicoCancelado;
            EXPECT_TRUE(servicoComParceiro);
        }
    }
    testdb::Exec(outra, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '03', chave_acesso = '%2' "
                                       "WHERE id_nota_fiscal = %1").arg(venda).arg(chave));
    Apura(outra, p);
}
}
