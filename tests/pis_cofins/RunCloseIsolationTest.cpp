// The database's run, close and reopening of a period, tried from plain
// sessions of the application's login: a transaction that keeps its first
// snapshot while another session commits, a run given other company or
// dates than the period row's, and a lock left held by a transaction that
// never ends. Then the screens' calls of the same operations.
#include "FechamentoFixture.h"

#include "core/Exception.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <poll.h>

#include <chrono>
#include <functional>

using namespace FechamentoApuracao;

namespace {
const QString kIsolamento = "A apuração, o fechamento e a reabertura do período só podem ser feitos numa transação "
                            "READ COMMITTED: nada foi gravado.";
const QString kOcupado = "Outro usuário está trabalhando neste período de apuração ou em outro período da empresa: "
                         "nada foi gravado. Aguarde o término e tente novamente.";
const QString kArgumentos = "A empresa e as datas informadas não são as do período de apuração: nada foi apurado. "
                            "Feche e abra novamente.";
const QString kOutrasContribuicoes = "ATENÇÃO: Não é possível realizar o fechamento, pois existem registros de Outras "
                                     "Operações de Contribuição que foram alterados após a apuração. \rPor favor, efetue "
                                     "novamente o processo de apuração!";
const QString kPosteriores = "Não é possível reabrir o período de apuração pois existem períodos posteriores fechados!";

const char* const kApuraFevereiro = "SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(900, '2015-02-01', '2015-02-28', 9002, "
                                    "0, 0, 0, 0, 100, 0, 0, 100, 0)";
const char* const kFechaFevereiro = "SELECT * FROM vorta_fis.apuracao_pis_cofins_fecha(9002)";
const char* const kReabreJaneiro = "SELECT * FROM vorta_fis.apuracao_pis_cofins_reabre(9001)";
// A detail row of February written by another user: PIS 1000 x the rate.
const char* const kOutraContribuicao = "INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, "
                                       "id_apuracao_pis_cofins, valor_operacao, aliquota_pis) VALUES (1, 9002, 1000, %1)";

struct Sessao {
    explicit Sessao(const char* nome) : conn(testdb::ConnectAplicacao(nome)) {}
    ~Sessao() { PQfinish(conn); }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
    PGconn* conn;
};

// The regimes of February: its sale's rates and what PIS 1000 makes.
struct Regime {
    int codigo;  // codigo_incidencia_tributaria
    const char* aliquotaPis;
    const char* aliquotaCofins;
    const char* pis1000;
};
const Regime kRegimes[] = {{1, "1.65", "7.60", "16.50"}, {2, "0.65", "3.00", "6.50"}};

class IsolamentoTest : public FechamentoTest {
protected:
    void SetUp() override
    {
        FechamentoTest::SetUp();
        Sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf) "
            "VALUES (9901, 9901, 'Cliente Isolamento', 'J', '11222333000181', 'SP')");
    }
    void TearDown() override
    {
        // what a test of the screens set on the fixture's own session
        Sql("RESET ROLE; RESET lock_timeout; RESET default_transaction_isolation");
        Sql("DELETE FROM vorta_nfe.nota_fiscal WHERE codigo_empresa = 900");
        Sql("DELETE FROM vorta_ven.entidade WHERE id_entidade = 9901");
        FechamentoTest::TearDown();
    }

    // January closed, February open and never run, in the regime given, with
    // a sale of 1000 and a cancelled one of 5000 at the regime's rates.
    void Reinicia(const Regime& regime)
    {
        testdb::ExecSemGatilhos(a.conn, "DELETE FROM vorta_fis.pc_outras_contribuicoes; DELETE FROM vorta_fis.pc_contribuicao; "
                                        "DELETE FROM vorta_fis.pc_apuracao_credito WHERE codigo_empresa = 900; "
                                        "DELETE FROM vorta_nfe.nota_fiscal WHERE codigo_empresa = 900");
        testdb::ExecSemGatilhos(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = NULL, "
                                                "data_fechamento = NULL, usuario_apuracao = NULL, data_apuracao = NULL, "
                                                "exclusao_ajustes_operacoes = NULL, codigo_incidencia_tributaria = %1 "
                                                "WHERE codigo_empresa = 900; "
                                                "UPDATE vorta_fis.apuracao_pis_cofins SET %2 WHERE id_apuracao_pis_cofins = 9001")
                                            .arg(regime.codigo).arg(kFechado));
        Nota(regime, "A", "1000");
        Nota(regime, "C", "5000");
    }
    void Nota(const Regime& regime, const char* situacao, const char* total)
    {
        const QString id = Scalar("SELECT nextval('vorta_nfe.sq_nota_fiscal')");
        Sql(QString("INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, id_entidade, "
                    "modelo, serie, numero_documento, data_emissao, data_saida_entrada, situacao, forma_emissao, nota_devolucao, "
                    "valor_total) VALUES (%1, %1, 900, 'S', 9901, '55', '1', %1, DATE '2015-02-10', DATE '2015-02-10', '%2', "
                    "'Normal', 0, %3)").arg(id, situacao, total));
        Sql(QString("INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, descricao, quantidade, valor_unitario, "
                    "total_item, cfop, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, "
                    "aliquota_cofins, valor_cofins) VALUES (%1, 1, 'Item', 1, %2, %2, 5102, '01', %2, %3, round(%2 * %3 / 100, 2), "
                    "'01', %2, %4, round(%2 * %4 / 100, 2))").arg(id, total, regime.aliquotaPis, regime.aliquotaCofins));
    }
    // January closed, February run, February closed, February's PIS.
    QString Estado()
    {
        return Scalar("SELECT concat_ws(' ', j.data_fechamento IS NOT NULL, f.data_apuracao IS NOT NULL, "
                      "f.data_fechamento IS NOT NULL, (SELECT coalesce(sum(valor_contribuicao)::text, '-') "
                      "FROM vorta_fis.pc_contribuicao c WHERE c.id_apuracao_pis_cofins = 9002 AND c.codigo_tipo_imposto = 3)) "
                      "FROM vorta_fis.apuracao_pis_cofins j, vorta_fis.apuracao_pis_cofins f "
                      "WHERE j.id_apuracao_pis_cofins = 9001 AND f.id_apuracao_pis_cofins = 9002");
    }
    // Everything the three functions write on the company's periods.
    QString Gravado()
    {
        return Scalar("SELECT string_agg(concat_ws(':', id_apuracao_pis_cofins, usuario_fechamento, data_fechamento, "
                      "usuario_apuracao, data_apuracao, versao_registro), ' | ' ORDER BY id_apuracao_pis_cofins) || ' / ' || "
                      "(SELECT count(*) FROM vorta_fis.pc_contribuicao) FROM vorta_fis.apuracao_pis_cofins WHERE codigo_empresa = 900");
    }
};

// The server's message of the statement sent on conn, or "" when it passed.
// A wait that never ends is the fault tested for: after a minute, far past
// any bound the server keeps, the statement is cancelled and the test fails
// instead of hanging.
QString ErroEnviado(PGconn* conn)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (PQisBusy(conn)) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        pollfd fd{PQsocket(conn), POLLIN, 0};
        if (resta.count() <= 0 || poll(&fd, 1, static_cast<int>(resta.count())) == 0) {
            ADD_FAILURE() << "still waiting after a minute";
            char erro[256];
            PGcancel* c = PQgetCancel(conn);
            PQcancel(c, erro, sizeof erro);
            PQfreeCancel(c);
            break;
        }
        if (!PQconsumeInput(conn)) break;
    }
    QString recusa;
    while (PGresult* r = PQgetResult(conn)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) recusa = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        PQclear(r);
    }
    return recusa;
}

QString Somado(const char* a, const char* b)
{
    return QString::number(QString(a).toDouble() + QString(b).toDouble(), 'f', 2);
}
}

// One session opens its transaction and takes its snapshot; another session
// then commits; the first one closes, runs or reopens. In read committed the
// operation sees the commit and answers for it; a transaction that keeps its
// first snapshot would act on a state that is gone, and is refused with
// nothing written.
TEST_F(IsolamentoTest, RunCloseAndReopenSeeWhatOtherSessionsCommittedOrAreRefused)
{
    const char* const niveis[] = {"READ COMMITTED", "REPEATABLE READ", "SERIALIZABLE"};
    for (const Regime& regime : kRegimes) {
        const QString detalhe = QString(kOutraContribuicao).arg(regime.aliquotaPis);
        const struct {
            const char* caso;
            bool fevereiroApurado;   // run before the first session starts
            QStringList outra;       // committed by the other session meanwhile
            const char* operacao;    // of the first session, then COMMIT
            QString recusa;          // in read committed
            QString final;           // state in read committed
        } casos[] = {
            {"February closed over a detail change made after its run", true, {detalhe}, kFechaFevereiro, kOutrasContribuicoes,
             QString("t t f %1").arg(regime.pis1000)},
            {"February run after a detail change committed", false, {detalhe}, kApuraFevereiro, "",
             QString("t t f %1").arg(Somado(regime.pis1000, regime.pis1000))},
            {"January reopened under a February run and closed meanwhile", false, {kApuraFevereiro, kFechaFevereiro},
             kReabreJaneiro, kPosteriores, QString("t t t %1").arg(regime.pis1000)},
        };
        for (const auto& c : casos) {
            for (const char* nivel : niveis) {
                SCOPED_TRACE(QString("regime %1, %2, %3").arg(regime.codigo).arg(c.caso, nivel).toStdString());
                Reinicia(regime);
                Sessao primeira("primeira"), outra("outra");
                if (c.fevereiroApurado) {
                    ASSERT_EQ(Erro(primeira.conn, kApuraFevereiro), "");
                }
                const QString antes = Estado();
                ASSERT_EQ(Erro(primeira.conn, QString("BEGIN ISOLATION LEVEL %1").arg(nivel)), "");
                ASSERT_EQ(Erro(primeira.conn, "SELECT count(*) FROM vorta_fis.apuracao_pis_cofins"), "");  // its snapshot
                for (const QString& sql : c.outra) ASSERT_EQ(Erro(outra.conn, sql), "") << sql.toStdString();
                const QString depoisDaOutra = Estado();
                const bool lido = QString(nivel) == "READ COMMITTED";
                EXPECT_EQ(Erro(primeira.conn, c.operacao), lido ? c.recusa : kIsolamento);
                Erro(primeira.conn, "COMMIT");
                EXPECT_EQ(Estado(), lido ? c.final : depoisDaOutra) << "before: " << antes.toStdString();
            }
        }
    }
}

// The run is given the period's company and dates along with its id: any
// that differ from the row's (none given among them) are refused before
// anything is read or stored; the row's own run and store its results.
TEST_F(IsolamentoTest, TheRunIsRefusedOtherCompanyOrDatesThanThePeriodRows)
{
    Reinicia(kRegimes[0]);
    Sessao s("apura");
    const struct {
        const char* caso;
        const char* argumentos;
        QString recusa;
        QString final;
    } casos[] = {
        {"no company nor dates", "NULL, NULL, NULL", kArgumentos, "t f f -"},
        {"no company", "NULL, '2015-02-01', '2015-02-28'", kArgumentos, "t f f -"},
        {"no final date", "900, '2015-02-01', NULL", kArgumentos, "t f f -"},
        {"another company", "901, '2015-02-01', '2015-02-28'", kArgumentos, "t f f -"},
        {"January's dates", "900, '2015-01-01', '2015-01-31'", kArgumentos, "t f f -"},
        {"a wider month", "900, '2015-02-01', '2015-03-31'", kArgumentos, "t f f -"},
        {"the period's own", "900, '2015-02-01', '2015-02-28'", "", "t t f 16.50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Erro(s.conn, QString("SELECT * FROM vorta_fis.apuracao_pis_cofins_apura(%1, 9002, 0, 0, 0, 0, 100, 0, 0, 100, 0)")
                                   .arg(c.argumentos)),
                  c.recusa);
        EXPECT_EQ(Estado(), c.final);
    }
    // and the close that once closed a period run with nothing goes through on the real run
    EXPECT_EQ(Erro(s.conn, kFechaFevereiro), "");
    EXPECT_EQ(Estado(), "t t t 16.50");
}

// A transaction left open that holds the company's lock or the period row
// (shared, as a detail save takes it, or for update, as an operation in
// progress takes it): run, close and reopen give up after a bounded wait with
// the message, nothing written, and the session's own lock_timeout is what it
// was. Once the holder ends, the same operations go through.
TEST_F(IsolamentoTest, ALockLeftHeldElsewhereIsWaitedForABoundedTimeThenRefused)
{
    Reinicia(kRegimes[0]);
    Sessao dono("dono"), espera("espera"), observador("observador");
    ASSERT_EQ(Erro(espera.conn, kApuraFevereiro), "");
    const struct {
        const char* caso;
        const char* sql;  // "%1" the period
    } travas[] = {
        {"the company's lock", "SELECT vorta_fis.apuracao_pis_cofins_trava_empresa(%1)"},
        {"the period row shared", "SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1 FOR SHARE"},
        {"the period row for update", "SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1 FOR UPDATE"},
    };
    const struct {
        const char* operacao;
        int periodo;
    } operacoes[] = {{kApuraFevereiro, 9002}, {kFechaFevereiro, 9002}, {kReabreJaneiro, 9001}};
    // the session's own wait, shorter than the functions' bound, is kept
    ASSERT_EQ(Erro(espera.conn, "SET lock_timeout = '200ms'"), "");
    for (const auto& t : travas) {
        for (const auto& o : operacoes) {
            SCOPED_TRACE(QString("%1: %2").arg(t.caso, o.operacao).toStdString());
            const QString antes = Gravado();
            ASSERT_EQ(Erro(dono.conn, "BEGIN"), "");
            ASSERT_EQ(Erro(dono.conn, QString(t.sql).arg(o.periodo)), "");
            EXPECT_EQ(Erro(espera.conn, o.operacao), kOcupado);
            EXPECT_EQ(Gravado(), antes);
            EXPECT_EQ(Erro(dono.conn, "ROLLBACK"), "");
        }
    }
    EXPECT_EQ(testdb::Scalar(espera.conn, "SHOW lock_timeout"), "200ms");

    // with no wait of its own the session waits, then gives up by itself
    // while the holder still holds
    ASSERT_EQ(Erro(espera.conn, "RESET lock_timeout"), "");
    const QString antes = Gravado();
    ASSERT_EQ(Erro(dono.conn, "BEGIN"), "");
    ASSERT_EQ(Erro(dono.conn, QString(travas[0].sql).arg(9002)), "");
    ASSERT_EQ(PQsendQuery(espera.conn, kFechaFevereiro), 1);
    const std::atomic<bool> nunca{false};
    EXPECT_TRUE(EsperaBloqueio(observador.conn, PQbackendPID(espera.conn), PQbackendPID(dono.conn), nunca));
    EXPECT_EQ(ErroEnviado(espera.conn), kOcupado);
    EXPECT_EQ(Gravado(), antes);
    EXPECT_EQ(Erro(dono.conn, "ROLLBACK"), "");

    // free again: each goes through, and a transaction that goes on after
    // it keeps the session's own wait
    ASSERT_EQ(Erro(espera.conn, "BEGIN"), "");
    EXPECT_EQ(Erro(espera.conn, kApuraFevereiro), "");
    EXPECT_EQ(Erro(espera.conn, kFechaFevereiro), "");
    EXPECT_EQ(testdb::Scalar(espera.conn, "SHOW lock_timeout"), "0");
    EXPECT_EQ(Erro(espera.conn, "COMMIT"), "");
    EXPECT_EQ(Estado(), "t t t 16.50");
}

// The screens' run, close and reopening ask for read committed themselves,
// so a login or server whose default is another level still works; a lock
// left held elsewhere comes back to the screen as the server's message, the
// transaction gone and nothing written.
TEST_F(IsolamentoTest, TheScreensOperationsRunInReadCommittedAndShowTheBusyRefusal)
{
    Reinicia(kRegimes[0]);
    Sql("SET ROLE vorta_user");
    Sql("SET default_transaction_isolation = 'repeatable read'");
    AbrePeriodo(9002);
    ExecutaApuracao(periodo, SaidasPresumido{}, Percentuais{0, 100, 0, 0, 100, 0});
    EXPECT_FALSE(a.db->InTransaction());
    Resumo("0", "0");
    EXPECT_EQ(Recusa([&] { GravaFechamento(periodo, resumo, [] {}); }), "");
    EXPECT_EQ(Estado(), "t t t 16.50");
    AbrePeriodo(9002);
    EXPECT_EQ(Recusa([&] { GravaReabertura(periodo, [] {}); }), "");
    EXPECT_EQ(Estado(), "t t f 16.50");

    Sessao dono("dono");
    Sql("SET lock_timeout = '200ms'");
    AbrePeriodo(9002);
    const QString antes = Gravado();
    ASSERT_EQ(Erro(dono.conn, "BEGIN"), "");
    ASSERT_EQ(Erro(dono.conn, "SELECT vorta_fis.apuracao_pis_cofins_trava_empresa(9002)"), "");
    const std::function<void()> operacoes[] = {
        [&] { ExecutaApuracao(periodo, SaidasPresumido{}, Percentuais{0, 100, 0, 0, 100, 0}); },
        [&] { GravaFechamento(periodo, resumo, [] {}); },
    };
    for (const auto& operacao : operacoes) {
        try {
            operacao();
            ADD_FAILURE() << "went through while another session held the company's lock";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), kOcupado);
        }
        EXPECT_FALSE(a.db->InTransaction());
        EXPECT_EQ(Gravado(), antes);
    }
    EXPECT_EQ(Erro(dono.conn, "ROLLBACK"), "");
}
