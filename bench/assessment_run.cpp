// Assessment run benchmark: a generated period of note items (1,000,000 by
// default) over 5 establishments, half outputs (domestic taxed, non-taxed and
// exports) and half inputs with credit linked to one, two or three classes.
// Times the run as the closing page makes it (the gross-revenue split, the
// presumed-credit methods and the assessment proper, each committed) and one
// set-based statement computing the same revenue, contribution and credit
// sums, in this process, three rounds, and prints the ratio of the medians
// and whether the sums agree.
//   assessment_run [ITEMS]   (VORTA_BENCH_CONNINFO: a database loaded by scripts/db load)
// The period is generated once per database and size and reused by later runs;
// before each run the items' stored class parts are cleared, so the run writes
// every input item back, as a first run does.
#include "EfdFixture.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {
struct Resultado {
    PGresult* r;
    explicit Resultado(PGresult* res) : r(res) {}
    ~Resultado() { PQclear(r); }
    Resultado(Resultado&& o) noexcept : r(o.r) { o.r = nullptr; }
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;
    QString Valor(int linha, int coluna) const { return QString::fromUtf8(PQgetvalue(r, linha, coluna)); }
};

// Runs a statement; raises with the server's message on failure.
Resultado Executa(PGconn* c, const QString& sql)
{
    Resultado res(PQexec(c, sql.toUtf8().constData()));
    const ExecStatusType s = PQresultStatus(res.r);
    if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string(PQresultErrorMessage(res.r)) + sql.left(200).toStdString());
    return res;
}

double Segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

struct Periodo {
    efdfixture::Parametros p;
    QString inicio = QStringLiteral("2019-03-01"), fim = QStringLiteral("2019-03-31");
};

// Generates the period once, then gives it the mix of classes and credit
// links the run has to split (the generator's notes are all domestic, taxed
// and linked to MI only).
void GaranteGerado(PGconn* c, const Periodo& per)
{
    const QString id = QString::number(per.p.idApuracao);
    if (PQntuples(Executa(c, "SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = " + id).r) == 1) return;
    QElapsedTimer t;
    t.start();
    efdfixture::GeraPeriodo(c, per.p);
    const QString notas = QStringLiteral("(SELECT n.id_nota_fiscal FROM vorta_nfe.nota_fiscal n WHERE n.id_nota_fiscal / 10000000 = %1 "
                                         "AND n.tipo_nota = '%2')");
    Executa(c, "UPDATE vorta_nfe.item_nota i SET codigo_base_credito = 1, "
               "cst_pis = (ARRAY['50','53','54','56'])[1 + i.id_item_nota % 4], "
               "cst_cofins = (ARRAY['50','53','54','56'])[1 + i.id_item_nota % 4] "
               "WHERE i.id_nota_fiscal IN " + notas.arg(id, QStringLiteral("E")));
    Executa(c, "UPDATE vorta_nfe.item_nota i SET cfop = 7102 WHERE i.id_item_nota % 5 = 1 AND i.id_nota_fiscal IN " +
                   notas.arg(id, QStringLiteral("S")));
    Executa(c, "UPDATE vorta_nfe.item_nota i SET cst_pis = '06', cst_cofins = '06', aliquota_pis = 0, aliquota_cofins = 0, "
               "valor_pis = 0, valor_cofins = 0 WHERE i.id_item_nota % 5 = 2 AND i.id_nota_fiscal IN " +
                   notas.arg(id, QStringLiteral("S")));
    Executa(c, QStringLiteral("VACUUM ANALYZE vorta_nfe.item_nota"));
    std::printf("período %s gerado: %d itens em %.1f s\n", qPrintable(id), per.p.itens, Segundos(t));
}

// Clears the class parts the last run stored on the period's items.
void LimpaPartes(PGconn* c, const Periodo& per)
{
    Executa(c, QStringLiteral("UPDATE vorta_nfe.item_nota i SET base_pis_mi = NULL, base_pis_nt = NULL, base_pis_ex = NULL, "
                              "valor_pis_mi = NULL, valor_pis_nt = NULL, valor_pis_ex = NULL, base_cofins_mi = NULL, "
                              "base_cofins_nt = NULL, base_cofins_ex = NULL, valor_cofins_mi = NULL, valor_cofins_nt = NULL, "
                              "valor_cofins_ex = NULL WHERE i.id_nota_fiscal / 10000000 = %1 AND i.base_pis_mi IS NOT NULL")
                   .arg(per.p.idApuracao));
    Executa(c, QStringLiteral("VACUUM ANALYZE vorta_nfe.item_nota"));
}

// The run as the closing page makes it; returns its time.
double Apuracao(PGconn* c, const Periodo& per)
{
    const QString empresa = QString::number(per.p.codigoEmpresa), id = QString::number(per.p.idApuracao);
    const QString datas = "DATE '" + per.inicio + "', DATE '" + per.fim + "'";
    QElapsedTimer t;
    t.start();
    Resultado receita(Executa(c, "SELECT perc_nt, perc_mi, perc_ex, perc_nt_cp, perc_mi_cp, perc_ex_cp, presumido_saida_bruta, "
                                 "presumido_saida_devolucao, presumido_saida_liquita "
                                 "FROM vorta_fis.pkg_apuracao_pis_cofins__receita_bruta(" + empresa + ", " + datas + ", 1, 1)"));
    QStringList v;
    for (int k = 0; k < 9; ++k) v << receita.Valor(0, k);
    const QString percentuais = v.mid(0, 6).join(QStringLiteral(", "));
    Executa(c, QStringLiteral("BEGIN"));
    Executa(c, "SELECT vorta_fis.pkg_apuracao_pis_cofins__presumido_metodo_abc(" + empresa + ", " + datas + ", " + id + ", " +
                   v.mid(6, 3).join(QStringLiteral(", ")) + ", " + percentuais + ")");
    Executa(c, QStringLiteral("COMMIT"));
    Executa(c, QStringLiteral("BEGIN"));
    Executa(c, "SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins(" + empresa + ", " + datas + ", " + id + ", " +
                   percentuais + ")");
    Executa(c, "UPDATE vorta_fis.apuracao_pis_cofins SET usuario_apuracao = session_user, data_apuracao = vorta.sysdate() "
               "WHERE id_apuracao_pis_cofins = " + id);
    Executa(c, QStringLiteral("COMMIT"));
    return Segundos(t);
}

// One statement: revenue per class with its percentages, contribution per tax
// and rate, credit per tax, rate and class (bases summed, split once).
QString Referencia(const Periodo& per)
{
    return QStringLiteral(R"(
WITH itens AS (
  SELECT v.tipo_nota, v.rateio_credito, v.total_rateio, v.valor_contabil, v.cst_pis, v.cst_cofins, v.cod_sit,
         v.aliquota_pis, v.aliquota_cofins, v.base_calculo_pis, v.base_calculo_cofins, v.valor_pis, v.valor_cofins
    FROM vorta_fis.v_item_nota_pis_cofins v
   WHERE v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(%1) e)
     AND CASE v.tipo_nota WHEN 'S' THEN v.data_emissao ELSE v.data_saida_entrada END BETWEEN DATE '%2' AND DATE '%3'
), receita AS (
  SELECT c.classe, c.ordem, coalesce(sum(i.total_rateio), 0) AS r
    FROM (VALUES ('MI', 1), ('NT', 2), ('EX', 3)) c(classe, ordem)
    LEFT JOIN itens i ON i.tipo_nota = 'S' AND i.rateio_credito = c.classe
   GROUP BY c.classe, c.ordem
), perc0 AS (
  SELECT r.*, CASE WHEN sum(r.r) OVER () = 0 THEN 0 ELSE round(r.r / sum(r.r) OVER () * 100, 6) END AS p,
         row_number() OVER (ORDER BY r.r DESC, r.ordem) AS maior
    FROM receita r
), perc AS (
  SELECT sum(x.p) FILTER (WHERE x.classe = 'MI') AS mi, sum(x.p) FILTER (WHERE x.classe = 'NT') AS nt,
         sum(x.p) FILTER (WHERE x.classe = 'EX') AS ex
    FROM (SELECT p.classe, CASE WHEN p.maior = 1 AND sum(p.p) OVER () <> 0 THEN 100 - sum(p.p) OVER () + p.p ELSE p.p END AS p
            FROM perc0 p) x
), contribuicao AS (
  SELECT x.imposto, x.aliquota, sum(i.valor_contabil) AS receita, sum(x.base) AS base, sum(x.valor) AS valor
    FROM itens i
   CROSS JOIN LATERAL (VALUES (3, i.aliquota_pis, i.base_calculo_pis, i.valor_pis),
                              (4, i.aliquota_cofins, i.base_calculo_cofins, i.valor_cofins)) x(imposto, aliquota, base, valor)
   WHERE i.tipo_nota = 'S' AND i.rateio_credito IS NOT NULL AND x.aliquota > 0
   GROUP BY x.imposto, x.aliquota
), credito AS (
  SELECT x.imposto, x.aliquota,
         sum(x.base * st.vincular_receita_tr * p.mi / nullif(st.vincular_receita_tr * p.mi + st.vincular_receita_nt * p.nt
                                                             + st.vincular_receita_ex * p.ex, 0)) AS mi,
         sum(x.base * st.vincular_receita_nt * p.nt / nullif(st.vincular_receita_tr * p.mi + st.vincular_receita_nt * p.nt
                                                             + st.vincular_receita_ex * p.ex, 0)) AS nt,
         sum(x.base * st.vincular_receita_ex * p.ex / nullif(st.vincular_receita_tr * p.mi + st.vincular_receita_nt * p.nt
                                                             + st.vincular_receita_ex * p.ex, 0)) AS ex
    FROM itens i
   CROSS JOIN perc p
   CROSS JOIN LATERAL (VALUES (3, i.cst_pis, i.aliquota_pis, i.base_calculo_pis),
                              (4, coalesce(i.cst_cofins, i.cst_pis), i.aliquota_cofins, i.base_calculo_cofins)) x(imposto, cst, aliquota, base)
   JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = x.cst
   WHERE i.tipo_nota = 'E' AND i.cod_sit NOT IN ('02', '03', '04', '05') AND x.cst BETWEEN '50' AND '56'
   GROUP BY x.imposto, x.aliquota
), partes AS (
  -- each class rounded once; what rounding leaves goes to the largest
  SELECT k.imposto, k.aliquota, y.classe,
         round(y.base, 2) + CASE WHEN row_number() OVER (PARTITION BY k.imposto, k.aliquota ORDER BY abs(y.base) DESC, y.classe) = 1
                                 THEN round(k.mi + k.nt + k.ex, 2) - round(k.mi, 2) - round(k.nt, 2) - round(k.ex, 2) ELSE 0 END AS base
    FROM (SELECT c.imposto, c.aliquota, coalesce(c.mi, 0) AS mi, coalesce(c.nt, 0) AS nt, coalesce(c.ex, 0) AS ex FROM credito c) k
   CROSS JOIN LATERAL (VALUES (1, k.mi), (2, k.nt), (3, k.ex)) y(classe, base)
)
SELECT 'R', r.classe, r.r::text FROM receita r
UNION ALL SELECT 'C', c.imposto || '|' || c.aliquota, c.receita || '|' || c.base || '|' || round(c.valor, 2) FROM contribuicao c
UNION ALL SELECT 'K', k.imposto || '|' || k.aliquota || '|' || k.classe, k.base || '|' || round(k.base * k.aliquota / 100, 2)
  FROM partes k WHERE k.base <> 0
 ORDER BY 1, 2)")
        .arg(per.p.codigoEmpresa)
        .arg(per.inicio, per.fim);
}

// The same sums as the run stored them.
QString SomasDaApuracao(const Periodo& per)
{
    return QStringLiteral(R"(
SELECT 'R', r.rateio_credito, r.rateio::text
  FROM vorta_fis.pkg_apuracao_pis_cofins__receita_bruta(%1, DATE '%2', DATE '%3', 1, 1) r
UNION ALL SELECT 'C', c.codigo_tipo_imposto || '|' || c.aliquota, c.receita_bruta || '|' || c.base_calculo || '|' || c.valor_contribuicao
  FROM vorta_fis.pc_contribuicao c WHERE c.id_apuracao_pis_cofins = %4
UNION ALL SELECT 'K', k.codigo_tipo_imposto || '|' || k.aliquota || '|' || k.codigo_tipo_receita, k.base_calculo || '|' || k.valor_credito_apurado
  FROM vorta_fis.pc_apuracao_credito k WHERE k.id_apuracao_pis_cofins = %4
 ORDER BY 1, 2)")
        .arg(per.p.codigoEmpresa)
        .arg(per.inicio, per.fim)
        .arg(per.p.idApuracao);
}

constexpr int kRodadas = 3;

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QStringList Linhas(const Resultado& r)
{
    QStringList out;
    for (int i = 0; i < PQntuples(r.r); ++i) out << r.Valor(i, 0) + " " + r.Valor(i, 1) + " = " + r.Valor(i, 2);
    return out;
}
}

int main(int argc, char** argv)
{
    const QByteArray conninfo = qgetenv("VORTA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "defina VORTA_BENCH_CONNINFO (scripts/db load assessment_bench; scripts/db conninfo assessment_bench)\n");
        return 2;
    }
    const int itens = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (itens < 1000) {
        std::fprintf(stderr, "tamanho inválido: %s (mínimo 1000 itens)\n", argv[1]);
        return 2;
    }
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    Periodo per;
    // one period per size, each with its own company and establishments
    const int tamanho = itens / 1000;
    per.p = {11, itens, 10, 10000, 100000, 5, 50000 + 10 * tamanho, 20000 + tamanho};
    try {
        Executa(conn, QStringLiteral("SET client_min_messages = warning"));
        GaranteGerado(conn, per);
        // the machine may be shared: three rounds, each the run then the
        // statement, and the ratio of the medians
        std::vector<double> apuracoes, conjuntos;
        bool iguais = true;
        for (int rodada = 1; rodada <= kRodadas; ++rodada) {
            LimpaPartes(conn, per);
            apuracoes.push_back(Apuracao(conn, per));
            const QStringList daApuracao = Linhas(Executa(conn, SomasDaApuracao(per)));
            QElapsedTimer t;
            t.start();
            const Resultado referencia = Executa(conn, Referencia(per));
            conjuntos.push_back(Segundos(t));
            const QStringList doConjunto = Linhas(referencia);
            std::printf("rodada %d: apuração %.2f s; instrução única %.2f s; razão %.2f\n", rodada, apuracoes.back(),
                        conjuntos.back(), apuracoes.back() / conjuntos.back());
            if (daApuracao != doConjunto) {
                iguais = false;
                std::printf("  apuração:\n    %s\n  instrução:\n    %s\n", qPrintable(daApuracao.join("\n    ")),
                            qPrintable(doConjunto.join("\n    ")));
            }
        }
        const double apuracao = Mediana(apuracoes), conjunto = Mediana(conjuntos);
        std::printf("%d itens: apuração %.2f s; instrução única das mesmas somas %.2f s; apuração / instrução = %.2f (medianas)\n",
                    itens, apuracao, conjunto, apuracao / conjunto);
        std::printf("somas iguais: %s\n", iguais ? "sim" : "não");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        PQfinish(conn);
        return 1;
    }
    PQfinish(conn);
    return 0;
}
