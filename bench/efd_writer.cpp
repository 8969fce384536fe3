// EFD-Contribuições writer benchmark: a generated period of 1,000,000 note
// items over 5 establishments (10,000 partners, 100,000 products), written in
// layout 006 with every block. Each size runs three rounds; per round it
// prints the writer's time, lines per second and time per block, then the
// medians of the rounds: the writer's time and its split (waiting for the
// server while the file is written, formatting on the client, assembling and
// storing the file), the time of a COPY of the rows the file is made from (the
// physical limit of reading its inputs, also three rounds) and the ratio, and
// the peak memory at a tenth of the size and at full size.
//   efd_writer [FILE] [--pequeno]   (VORTA_BENCH_CONNINFO: a database loaded by scripts/db load)
// --pequeno runs the tenth only (a quick measure while working on the writer).
// The period is generated once per database and reused by later runs.
#include "EfdChecker.h"
#include "EfdFixture.h"
#include "EfdLayout.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "db/Database.h"
#include "db/SqlParams.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <sys/resource.h>

namespace {
struct Silencio : MessageService {
    int Show(const QString& text, TipoMensagem, int, QWidget*, const QString&) override
    {
        std::fprintf(stderr, "  [mensagem] %s\n", qPrintable(text));
        return mrOk;
    }
};

double PicoMemoriaMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

QString Escalar(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

struct Periodo {
    efdfixture::Parametros p;
    QDate inicio{2019, 3, 1}, fim{2019, 3, 31};
};

void GaranteGerado(PGconn* c, const Periodo& per)
{
    const QByteArray existe = QStringLiteral("SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = %1")
                                  .arg(per.p.idApuracao).toUtf8();
    if (Escalar(c, existe.constData()) == QLatin1String("1")) return;
    QElapsedTimer t;
    t.start();
    efdfixture::GeraPeriodo(c, per.p);
    std::printf("período %d gerado: %d itens em %.1f s\n", per.p.idApuracao, per.p.itens, t.nsecsElapsed() / 1e9);
}

// The physical limit of reading the file's inputs: a COPY of the rows the
// file is made from (the period's note items joined to their notes,
// materials, principal products and participants, every column), read once.
double TempoCopy(PGconn* c, const Periodo& per)
{
    const QString sql = QStringLiteral(
        "COPY (SELECT n.*, i.*, m.*, p.*, e.*"
        "        FROM vorta_nfe.nota_fiscal n"
        "        JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal"
        "        LEFT JOIN vorta_mat.material m ON m.codigo_material = i.codigo_material"
        "        LEFT JOIN vorta_ven.produto p ON p.codigo_material = i.codigo_material AND p.principal = 1"
        "        JOIN vorta_ven.entidade e ON e.id_entidade = n.id_entidade"
        "       WHERE n.codigo_empresa IN (SELECT s.codigo_empresa FROM vorta_fis.empresas_escopo(%1) s)"
        "         AND ((n.tipo_nota = 'S' AND n.data_emissao BETWEEN DATE '%2' AND DATE '%3')"
        "           OR (n.tipo_nota = 'E' AND n.data_saida_entrada BETWEEN DATE '%2' AND DATE '%3'))) TO STDOUT")
                            .arg(per.p.codigoEmpresa)
                            .arg(per.inicio.toString(Qt::ISODate), per.fim.toString(Qt::ISODate));
    QElapsedTimer t;
    t.start();
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COPY_OUT) {
        std::fprintf(stderr, "COPY falhou: %s\n", PQresultErrorMessage(r));
        PQclear(r);
        return -1;
    }
    PQclear(r);
    char* buf = nullptr;
    qint64 bytes = 0;
    int n;
    while ((n = PQgetCopyData(c, &buf, 0)) > 0) {
        bytes += n;
        PQfreemem(buf);
    }
    PQclear(PQgetResult(c));
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  COPY das linhas de entrada (itens, notas, materiais, produtos, participantes): %lld bytes em %.2f s\n",
                static_cast<long long>(bytes), s);
    return s;
}

// One round of the writer: its seconds and where they went.
struct Rodada {
    double total = 0, espera = 0, montagem = 0;
    double Formatacao() const { return total - espera - montagem; }
};

// Runs the writer of a layout on a period.
Rodada Executa(const Periodo& per, int layout, const QString& caminho)
{
    std::unique_ptr<TF_ExportacaoEFDContribuicoes> w(CriaExportacaoEFDContribuicoes(EfdLayout::Versao(layout).codigo, nullptr));
    w->fCodigoEmpresa = per.p.codigoEmpresa;
    w->fIdApuracao = per.p.idApuracao;
    w->fDataInicial = per.inicio;
    w->fDataFinal = per.fim;
    w->fDeduzirDevolucaoVendas = 1;
    w->fCaminhoEfd = caminho;
    QElapsedTimer t;
    t.start();
    w->GerarArquivo();
    const double segundos = t.nsecsElapsed() / 1e9;
    const int linhas = w->total_linhas + 1;
    std::printf("leiaute %s, %d itens: %d linhas (%lld bytes) em %.2f s = %.0f linhas/s\n",
                qPrintable(EfdLayout::Versao(layout).codigo), per.p.itens, linhas,
                static_cast<long long>(QFileInfo(caminho).size()), segundos, linhas / segundos);
    double anterior = 0;
    std::printf("  tempo por bloco:");
    for (const auto& [bloco, fim] : w->TempoPorBloco) {
        std::printf(" %s %.2f s;", qPrintable(bloco.left(1)), fim - anterior);
        anterior = fim;
    }
    std::printf(" montagem e armazenamento %.2f s\n", segundos - anterior);
    return {segundos, w->TempoEsperaServidor, w->TempoMontagem};
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Three rounds of the writer and of the COPY on one period; the medians.
struct Medida {
    Rodada escritor;
    double copia = 0;
    double pico = 0;  // the process's peak memory after the rounds, in MB
};

Medida Mede(const Periodo& per, const QString& caminho, PGconn* copiaConn)
{
    constexpr int kRodadas = 3;
    std::vector<double> total, espera, montagem, formatacao, copia;
    for (int r = 0; r < kRodadas; ++r) {
        const Rodada rodada = Executa(per, 6, caminho);
        total.push_back(rodada.total);
        espera.push_back(rodada.espera);
        montagem.push_back(rodada.montagem);
        formatacao.push_back(rodada.Formatacao());
    }
    Medida m;
    m.pico = PicoMemoriaMb();  // before the COPY or the checker read anything
    for (int r = 0; r < kRodadas; ++r) copia.push_back(TempoCopy(copiaConn, per));
    m.escritor = {Mediana(total), Mediana(espera), Mediana(montagem)};
    const double formatacaoMediana = Mediana(formatacao);
    m.copia = Mediana(copia);
    std::printf("%d itens, medianas de %d rodadas: escritor %.2f s (espera pelo servidor %.2f s, formatação no cliente "
                "%.2f s, montagem e armazenamento %.2f s) / COPY %.2f s = %.2fx (meta 1,5x); pico de memória %.1f MB\n",
                per.p.itens, kRodadas, m.escritor.total, m.escritor.espera, formatacaoMediana, m.escritor.montagem, m.copia,
                m.escritor.total / m.copia, m.pico);
    return m;
}

bool Verifica(const QString& arquivo)
{
    const EfdArquivoLido lido = VerificaArquivoEfd(arquivo, 6);
    std::printf("verificador %s: %s\n", qPrintable(arquivo), lido.Ok() ? "ok" : qPrintable(lido.erros.join("; ")));
    return lido.Ok();
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString conninfo = qEnvironmentVariable("VORTA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "defina VORTA_BENCH_CONNINFO (scripts/db load efd_bench; scripts/db conninfo efd_bench)\n");
        return 2;
    }
    QStringList argumentos = app.arguments().mid(1);
    const bool soPequeno = argumentos.removeAll(QStringLiteral("--pequeno")) > 0;
    const QString caminho = !argumentos.isEmpty() ? argumentos.first() : QDir::tempPath() + "/efd_writer_bench.txt";
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    PGconn* copiaConn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK || PQstatus(copiaConn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    Silencio silencio;
    SetMessageService(&silencio);
    Database db;
    db.AttachHandle(conn);

    Periodo pequeno, grande;
    pequeno.p = {7, 100000, 10, 10000, 100000, 5, 200, 9200};
    grande.p = {7, 1000000, 10, 10000, 100000, 5, 100, 9100};
    try {
        GaranteGerado(conn, pequeno);
        if (!soPequeno) GaranteGerado(conn, grande);
        const Medida p = Mede(pequeno, caminho + ".pequeno", copiaConn);
        if (!soPequeno) {
            const Medida g = Mede(grande, caminho, copiaConn);
            std::printf("resumo: escritor %.2f s / COPY %.2f s = %.2fx com %d itens; %.2f s / %.2f s = %.2fx com %d itens; "
                        "pico de memória %.1f MB e %.1f MB\n",
                        p.escritor.total, p.copia, p.escritor.total / p.copia, pequeno.p.itens, g.escritor.total, g.copia,
                        g.escritor.total / g.copia, grande.p.itens, p.pico, g.pico);
        }
        // the independent checker on every file, after the memory figures; a
        // refused file fails the run, so that CI's run of the benchmark checks it
        bool ok = Verifica(caminho + ".pequeno");
        if (!soPequeno) ok = Verifica(caminho) && ok;
        if (!ok) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    SetMessageService(nullptr);
    db.Close();
    PQfinish(copiaConn);
    PQfinish(conn);
    return 0;
}
