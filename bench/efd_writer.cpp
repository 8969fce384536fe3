// EFD-Contribuições writer benchmark: a generated period of 1,000,000 note
// items over 5 establishments (10,000 partners, 100,000 products), written in
// layout 006 with every block written so far. Prints the writer's time, lines
// per second and time per block; the time of a COPY of the rows the file is
// made from (the physical limit of reading its inputs) and the ratio; the peak
// memory at a tenth of the size and at full size.
//   efd_writer [FILE] [--pequeno]   (VORTA_BENCH_CONNINFO: a database loaded by scripts/db load)
// --pequeno runs the tenth only, compared with its own COPY (a quick measure
// while working on the writer).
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

#include <cstdio>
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

// Runs the writer of a layout on a period; returns its seconds.
double Executa(const Periodo& per, int layout, const QString& caminho)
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
    const double pico = PicoMemoriaMb();  // before anything else reads the file
    const int linhas = w->total_linhas + 1;
    std::printf("leiaute %s, %d itens: %d linhas (%lld bytes) em %.2f s = %.0f linhas/s; pico de memória do processo %.1f MB\n",
                qPrintable(EfdLayout::Versao(layout).codigo), per.p.itens, linhas,
                static_cast<long long>(QFileInfo(caminho).size()), segundos, linhas / segundos, pico);
    double anterior = 0;
    std::printf("  tempo por bloco:");
    for (const auto& [bloco, fim] : w->TempoPorBloco) {
        std::printf(" %s %.2f s;", qPrintable(bloco.left(1)), fim - anterior);
        anterior = fim;
    }
    std::printf(" armazenamento %.2f s\n", segundos - anterior);
    return segundos;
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
        if (soPequeno) {
            const double escritor = Executa(pequeno, 6, caminho + ".pequeno");
            const double copia = TempoCopy(copiaConn, pequeno);
            std::printf("escritor %.2f s / COPY %.2f s = %.2fx (meta 1,5x); pico de memória %.1f MB com %d itens\n",
                        escritor, copia, escritor / copia, PicoMemoriaMb(), pequeno.p.itens);
            const EfdArquivoLido lido = VerificaArquivoEfd(caminho + ".pequeno", 6);
            std::printf("verificador: %s\n", lido.Ok() ? "ok" : qPrintable(lido.erros.join("; ")));
            return 0;
        }
        GaranteGerado(conn, grande);
        Executa(pequeno, 6, caminho + ".pequeno");
        const double picoPequeno = PicoMemoriaMb();
        const double escritor = Executa(grande, 6, caminho);
        const double picoGrande = PicoMemoriaMb();
        const double copia = TempoCopy(copiaConn, grande);
        std::printf("escritor %.2f s / COPY %.2f s = %.2fx (meta 1,5x); pico de memória %.1f MB com %d itens, %.1f MB com %d itens\n",
                    escritor, copia, escritor / copia, picoPequeno, pequeno.p.itens, picoGrande, grande.p.itens);
        // the independent checker on every file, after the memory figures
        for (const auto& arquivo : {caminho + ".pequeno", caminho}) {
            const EfdArquivoLido lido = VerificaArquivoEfd(arquivo, 6);
            std::printf("verificador %s: %s\n", qPrintable(arquivo), lido.Ok() ? "ok" : qPrintable(lido.erros.join("; ")));
        }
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
