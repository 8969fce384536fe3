// The notes belong to the suite's document modules and stay editable after a
// period is run and closed. On the demo's January 2026 (company 1, a cancelled
// sale among its notes), in both regimes, as the application's login: the
// documents changed by another session after the run, in any isolation level,
// leave the closing summary at the run's figures, and stop the close and the
// EFD file with the source and the difference named, until the period is
// reopened and run again; documents left as the run read them stop nothing.
#include "EfdConfereBlocoM.h"
#include "FechamentoFixture.h"

#include <QTemporaryDir>

#include <thread>
#include <tuple>

namespace {
using namespace efdm;

// A connection of the application's own login, no superuser.
PGconn* Aplicacao(const char* nome)
{
    const QByteArray ci = testdb::ConnInfo().toUtf8();
    const char* keys[] = {"dbname", "user", "application_name", nullptr};
    const char* vals[] = {ci.constData(), "vorta$admin", nome, nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    return conn;
}

// Sales of January in the demo: 1001 (C100, CST 01 at 1,65 % / 7,6 %) and
// 1901, a copy of 1001 cancelled before any run.
constexpr int kVenda = 1001;
constexpr int kCancelada = 1901;
const char* const kZeraBases = "UPDATE vorta_nfe.item_nota SET base_calculo_pis = 0, valor_pis = 0, base_calculo_cofins = 0, "
                               "valor_cofins = 0 WHERE id_nota_fiscal = %1";

struct Regime {
    int codigo;
    int tipoContribuicao;  // 2 in the cumulative regime: the demo's items bear the rates 1,65 % and 7,6 %
    const char* pis;     // the summary's contribution of the demo's January
    const char* cofins;
};
// Cumulative: the sales return of 25/01 lowers the contribution by its taxes.
void PrintTo(const Regime& r, std::ostream* os) { *os << "regime " << r.codigo; }
const Regime kRegimes[] = {{1, 1, "90.75", "418.00"}, {2, 2, "86.62", "399.00"}};
const char* const kIsolamentos[] = {"READ COMMITTED", "REPEATABLE READ", "SERIALIZABLE"};

class ImpressaoApuracaoTest : public ::testing::TestWithParam<std::tuple<Regime, const char*>> {
protected:
    static void SetUpTestSuite()
    {
        PGconn* c = testdb::Connect();
        testdb::LoadDemo(c);
        testdb::Exec(c, QString(
            "CREATE TEMP TABLE n AS SELECT * FROM vorta_nfe.nota_fiscal WHERE id_nota_fiscal = %1; "
            "UPDATE n SET id_nota_fiscal = %2, sequencial_nota = %2, numero_documento = %2, "
            "  chave_acesso = '35260112345678000195550010000019011000019019', "
            "  cod_sit = '02', situacao = 'C'; "
            "INSERT INTO vorta_nfe.nota_fiscal SELECT * FROM n; "
            "CREATE TEMP TABLE i AS SELECT * FROM vorta_nfe.item_nota WHERE id_nota_fiscal = %1; "
            "UPDATE i SET id_nota_fiscal = %2, id_item_nota = nextval('vorta_nfe.sq_item_nota'); "
            "INSERT INTO vorta_nfe.item_nota SELECT * FROM i; "
            "CREATE TABLE public.copia_item AS SELECT * FROM vorta_nfe.item_nota; "
            "CREATE TABLE public.copia_nota AS SELECT * FROM vorta_nfe.nota_fiscal")
                               .arg(kVenda)
                               .arg(kCancelada));
        PQfinish(c);
    }
    void SetUp() override
    {
        testdb::Exec(a.conn, "SET ROLE vorta_user");
        p.id = testdb::Scalar(a.conn, QString(
            "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final, tipo_escrituracao, "
            "  natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador, "
            "  id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao, "
            "  deduzir_devolucao_vendas, utiliza_metodo_ajus_presumido, id_codigo_receita_pis, id_codigo_receita_cofins) "
            "SELECT nextval('vorta_fis.sq_apuracao_pis_cofins'), codigo_empresa, 'Apuração Janeiro/2026', DATE '2026-01-01', DATE '2026-01-31', tipo_escrituracao, "
            "  natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador, "
            "  id_entidade_escritorio, %1, metodo_apropriacao_creditos, %2, deduzir_devolucao_vendas, "
            "  utiliza_metodo_ajus_presumido, id_codigo_receita_pis, id_codigo_receita_cofins "
            "  FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 1 RETURNING id_apuracao_pis_cofins")
                                           .arg(regime().codigo)
                                           .arg(regime().tipoContribuicao))
                   .toInt();
        ASSERT_GT(p.id, 2);
        p.empresa = 1;
        p.inicio = QDate(2026, 1, 1);
        p.fim = QDate(2026, 1, 31);
        p.incidencia = regime().codigo;
        outra = Aplicacao("documentos");
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        PQfinish(outra);
        PGconn* c = testdb::Connect();
        testdb::ReabrePeriodos(c, QString("id_apuracao_pis_cofins = %1").arg(p.id));
        testdb::ExecSemGatilhos(c, QString(
            "DELETE FROM vorta_fis.pc_utilizacao_credito WHERE periodo_utilizacao BETWEEN '2026-01-01' AND '2026-01-31'; "
            "DELETE FROM vorta_fis.pc_apuracao_credito WHERE id_apuracao_pis_cofins = %1; "
            "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1; "
            "UPDATE vorta_nfe.item_nota i SET base_calculo_pis = c.base_calculo_pis, valor_pis = c.valor_pis, "
            "  base_calculo_cofins = c.base_calculo_cofins, valor_cofins = c.valor_cofins "
            "  FROM public.copia_item c WHERE c.id_item_nota = i.id_item_nota; "
            "UPDATE vorta_nfe.nota_fiscal n SET cod_sit = c.cod_sit, situacao = c.situacao "
            "  FROM public.copia_nota c WHERE c.id_nota_fiscal = n.id_nota_fiscal").arg(p.id));
        PQfinish(c);
    }
    const Regime& regime() const { return std::get<0>(GetParam()); }
    const char* isolamento() const { return std::get<1>(GetParam()); }

    QString Operacao(PGconn* c, const char* funcao)
    {
        return Erro(c, QString("SELECT * FROM vorta_fis.apuracao_pis_cofins_%1(%2)").arg(funcao).arg(p.id));
    }
    QString Apura(PGconn* c)
    {
        return Erro(c, QString("SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(1, DATE '2026-01-01', DATE '2026-01-31', %1, "
                               "0, 0, 0, 0, 100, 0, 0, 100, 0)").arg(p.id));
    }
    // Another user's change of the documents, committed in the test's isolation level.
    void AlteraDocumentos(const QString& sql)
    {
        EXPECT_EQ(Erro(outra, QString("BEGIN ISOLATION LEVEL %1").arg(isolamento())), "");
        EXPECT_EQ(Erro(outra, sql), "");
        EXPECT_EQ(Erro(outra, "COMMIT"), "");
    }
    // The summary's contribution (PIS, COFINS) against the regime's figures, in cents.
    void ConfereContribuicao(qint64 menosPis = 0)
    {
        const Resumo r = LeResumo(p);
        EXPECT_EQ(CentavosDoResumo(r.contribuicaoPis), CentavosDoResumo(regime().pis) - menosPis);
        if (menosPis == 0) EXPECT_EQ(CentavosDoResumo(r.contribuicaoCofins), CentavosDoResumo(regime().cofins));
    }
    // The PIS base of the contribution page (and report) rows of the output
    // documents, in cents.
    qint64 BaseDaPagina()
    {
        Query q;
        AbreDaPagina(q, "Q_ResumoApuracaoContribuicao.sql", p);
        qint64 base = 0;
        for (; !q.Eof(); q.Next()) {
            if (q.FieldByName("SEQ").AsInteger() != 0) continue;
            base += CentavosDoResumo(q.FieldByName("BASE_CALCULO_PIS").AsString().replace(QLatin1Char(','), QLatin1Char('.')));
        }
        return base;
    }
    // The refusal of the file by the closing page's checks, "" when none.
    std::string RecusaDaPagina()
    {
        Query periodo;
        periodo.SQL = {"SELECT * FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = :id"};
        periodo.ParamByName("id").SetAsInteger(p.id);
        periodo.Open();
        ScriptedMessages mensagens;
        try {
            FechamentoApuracao::ConfereGeracaoArquivo(periodo, pasta.filePath("EFD.txt"));
        } catch (const EAbort&) {
            return mensagens.shown.empty() ? std::string("(sem mensagem)") : mensagens.shown.back().text.toStdString();
        }
        return {};
    }
    // The writer's own refusal (the page's checks passed by), "" when it writes.
    std::string RecusaDoGerador(const QString& caminho)
    {
        ScriptedMessages mensagens;
        std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(QStringLiteral("006"), nullptr));
        EntregaResumo(*w, p, LeResumo(p));
        w->fCaminhoEfd = caminho;
        try {
            w->GerarArquivo();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    AttachedDatabase a;
    PGconn* outra = nullptr;
    Periodo p;
    QTemporaryDir pasta;
};

std::string Esperada(const char* fonte, const char* medida, const char* fim)
{
    return QString("Os documentos do período foram alterados após a apuração: %1: %2. Não é possível prosseguir com dados "
                   "diferentes dos apurados; %3")
        .arg(fonte, medida, fim)
        .toStdString();
}
const char* const kVendaC100 = "notas fiscais de saída (registro C100), CST 01 à alíquota de 1,65% (PIS) e CST 01 à alíquota "
                               "de 7,60% (COFINS)";
}

// January run and closed; a sale's bases set to 0 afterwards (and the
// cancelled copy's, which the run never read): the summary keeps the run's
// figures, the file is refused by the page and by the writer, no file is left;
// reopened and run again, it closes and its file is the new run's.
TEST_P(ImpressaoApuracaoTest, ClosedPeriodWithChangedNotesIsNotWrittenUntilRunAgain)
{
    ASSERT_EQ(Apura(outra), "");
    ASSERT_EQ(Operacao(outra, "fecha"), "");
    ConfereContribuicao();
    EXPECT_EQ(RecusaDaPagina(), "");

    AlteraDocumentos(QString(kZeraBases).arg(kCancelada));
    EXPECT_EQ(RecusaDaPagina(), "") << "the cancelled note was not read by the run";
    AlteraDocumentos(QString(kZeraBases).arg(kVenda));

    ConfereContribuicao();
    EXPECT_EQ(BaseDaPagina(), 550000);
    const std::string recusa = Esperada(kVendaC100, "base de cálculo do PIS 4.575,00 na apuração e 2.075,00 agora",
                                        "reabra e apure novamente.");
    EXPECT_EQ(RecusaDaPagina(), recusa);
    const QString caminho = pasta.filePath("EFD.txt");
    EXPECT_EQ(RecusaDoGerador(caminho), recusa);
    EXPECT_FALSE(QFile::exists(caminho));

    ASSERT_EQ(Operacao(outra, "reabre"), "");
    ASSERT_EQ(Apura(outra), "");
    ASSERT_EQ(Operacao(outra, "fecha"), "");
    ConfereContribuicao(4125);  // 2.500,00 less at 1,65 %
    EXPECT_EQ(BaseDaPagina(), 300000);
    EXPECT_EQ(RecusaDaPagina(), "");
    ScriptedMessages mensagens;
    const Resumo r = LeResumo(p);
    ConfereBlocoM(GeraComResumo(6, p, r, caminho, 1), 6, p, r);
    EXPECT_EQ(mensagens.Texts(), QStringList{"Processamento Concluído!"});
}

// Run, not closed: a sale cancelled afterwards stops the close, at the
// server and on the page, naming the items the run counted; run again, it
// closes. The application's login cannot write the fingerprint itself.
TEST_P(ImpressaoApuracaoTest, CloseOfARunPeriodRefusedWhenItsNotesChanged)
{
    ASSERT_EQ(Apura(outra), "");
    // the fingerprint is the run's alone: the application's login neither
    // clears nor takes it
    for (const QString& sql : {QString("DELETE FROM vorta_fis.apuracao_pis_cofins_impressao WHERE id_apuracao_pis_cofins = %1"),
                               QString("UPDATE vorta_fis.apuracao_pis_cofins_impressao_item SET quantidade = 0 "
                                       "WHERE id_apuracao_pis_cofins = %1"),
                               QString("SELECT vorta_fis.apuracao_pis_cofins_grava_impressao(%1)")})
        EXPECT_TRUE(Erro(outra, sql.arg(p.id)).startsWith("permission denied")) << sql.toStdString();
    AlteraDocumentos(QString("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '02', situacao = 'C' WHERE id_nota_fiscal = %1")
                         .arg(kVenda));
    const std::string recusa = Esperada(kVendaC100, "itens 3 na apuração e 2 agora", "apure novamente.");
    EXPECT_EQ(Operacao(outra, "fecha").toStdString(), recusa);

    Query periodo, resumo;
    periodo.SQL = {"SELECT * FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = :id"};
    periodo.ParamByName("id").SetAsInteger(p.id);
    periodo.Open();
    AbreDaPagina(resumo, "Q_Resumo.sql", p);
    ScriptedMessages mensagens;
    EXPECT_THROW(FechamentoApuracao::ConfereFechamento(periodo, resumo), EAbort);
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown.back().text.toStdString(), recusa);
    EXPECT_EQ(testdb::Scalar(a.conn, QString("SELECT data_fechamento IS NULL FROM vorta_fis.apuracao_pis_cofins "
                                             "WHERE id_apuracao_pis_cofins = %1").arg(p.id)), "t");

    ASSERT_EQ(Apura(outra), "");
    EXPECT_EQ(Operacao(outra, "fecha"), "");
}

// A change committed while the run is under way (after it read the
// documents, before it ends): the run's fingerprint is of what it read, so
// the close refuses rather than pairing the new documents with the old
// results. The run waits for the other session's lock on an input item, seen
// through pg_blocking_pids.
TEST_P(ImpressaoApuracaoTest, ChangeCommittedDuringTheRunStopsTheClose)
{
    // the run has the input item's credit parts to write (as on its first run)
    PGconn* su = testdb::Connect();
    testdb::ExecSemGatilhos(su, "UPDATE vorta_nfe.item_nota SET base_pis_mi = NULL, base_cofins_mi = NULL WHERE id_nota_fiscal = 5001");
    PQfinish(su);
    ASSERT_EQ(Erro(outra, QString("BEGIN ISOLATION LEVEL %1").arg(isolamento())), "");
    ASSERT_EQ(Erro(outra, "UPDATE vorta_nfe.item_nota SET base_calculo_pis = 0, base_calculo_cofins = 0 "
                          "WHERE id_nota_fiscal = 5001"), "");
    PGconn* executor = Aplicacao("apuracao");
    QString erroApuracao;
    std::thread apuracao([&] { erroApuracao = Apura(executor); });
    std::atomic<bool> desiste{false};
    const bool esperou = EsperaBloqueio(a.conn, PQbackendPID(executor), PQbackendPID(outra), desiste);
    EXPECT_EQ(Erro(outra, "COMMIT"), "");
    apuracao.join();
    PQfinish(executor);
    ASSERT_TRUE(esperou) << "the run did not wait for the input item";
    ASSERT_EQ(erroApuracao, "");
    const QString recusa = Operacao(outra, "fecha");
    EXPECT_TRUE(recusa.contains("notas fiscais de entrada (registro C100), CST 56")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("base de cálculo do PIS 8.000,00 na apuração e 0,00 agora")) << recusa.toStdString();
}

INSTANTIATE_TEST_SUITE_P(RegimesEIsolamentos, ImpressaoApuracaoTest,
                         ::testing::Combine(::testing::ValuesIn(kRegimes), ::testing::ValuesIn(kIsolamentos)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).codigo == 1 ? "NaoCumulativo" : "Cumulativo") +
                                    "_" + QString(std::get<1>(info.param)).remove(' ').toStdString();
                         });
