// EFD-Contribuições writer benchmark: a generated period of 1,000,000 note
// items over 5 establishments (10,000 partners, 100,000 products), written in
// layouts 003 and 006. Prints lines per second, the time per block, the peak
// memory (against a period of a tenth of the size, to show that it does not
// grow with the lines), and the ratio to COPY ... TO of the rows the writer's
// statements return.
//   efd_writer [FILE]   (VORTA_BENCH_CONNINFO: a database loaded by scripts/db load)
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
    int Show(const QString& text, TipoMensagem, int, QWidget*) override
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

// The writer's statements of a layout, with the run's values as literals
// (COPY takes no parameters): block 0's registers, the establishment's five
// lists once per establishment, and block 9's count list.
double TempoCopy(PGconn* c, const Periodo& per, int layout)
{
    const EfdLayout& l = EfdLayout::Versao(layout);
    auto literal = [&](const QString& nome, int empresa) -> QString {
        const QString n = nome.toUpper();
        if (n == "ID_APURACAO_PIS_COFINS") return QString::number(per.p.idApuracao);
        if (n == "CODIGO_EMPRESA") return QString::number(empresa);
        if (n == "DATA_INICIAL") return "timestamp '" + per.inicio.toString(Qt::ISODate) + "'";
        if (n == "DATA_FINAL") return "timestamp '" + per.fim.toString(Qt::ISODate) + "'";
        if (n == "LAYOUT") return QString::number(layout);
        if (n == "COD_VER") return "'" + l.codigo + "'";
        if (n == "DEDUZIR_DEVOLUCAO_VENDAS" || n == "IND_MOV" || n == "TEM_MOVIMENTO") return "1";
        return "NULL";
    };
    auto texto = [&](const QString& reg, int empresa) {
        const ParsedSql parsed = ParseSqlParams(l.Sql(reg).join('\n'));
        QString sql = QString::fromUtf8(parsed.text);
        for (qsizetype i = parsed.names.size(); i >= 1; --i)
            sql.replace(QRegularExpression(QStringLiteral("\\$%1(?![0-9])").arg(i)), literal(parsed.names[i - 1], empresa));
        return sql;
    };
    auto copia = [&](const QString& sql) {
        PGresult* r = PQexec(c, ("COPY (" + sql + ") TO STDOUT").toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COPY_OUT) {
            std::fprintf(stderr, "COPY falhou: %s\n", PQresultErrorMessage(r));
            PQclear(r);
            return;
        }
        PQclear(r);
        char* buf = nullptr;
        while (PQgetCopyData(c, &buf, 0) > 0) PQfreemem(buf);
        PQclear(PQgetResult(c));
    };
    QElapsedTimer t;
    t.start();
    PQclear(PQexec(c, "BEGIN ISOLATION LEVEL REPEATABLE READ"));
    for (const char* reg : {"0000", "0001", "0100", "0110", "0111", "0140"})
        copia(texto(QString::fromLatin1(reg), per.p.codigoEmpresa));
    PGresult* est = PQexec(c, texto(QStringLiteral("0140"), per.p.codigoEmpresa).toUtf8().constData());
    for (int i = 0; i < PQntuples(est); ++i) {
        const int empresa = QByteArray(PQgetvalue(est, i, PQfnumber(est, "codigo_empresa"))).toInt();
        for (const char* reg : {"0150", "0190", "0200", "0400", "0450"}) copia(texto(QString::fromLatin1(reg), empresa));
    }
    PQclear(est);
    copia(texto(QStringLiteral("9900"), per.p.codigoEmpresa));
    PQclear(PQexec(c, "COMMIT"));
    return t.nsecsElapsed() / 1e9;
}

void Executa(const Periodo& per, int layout, const QString& caminho, PGconn* copiaConn, bool detalhe)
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
    // the peak before anything else reads the file
    const double pico = PicoMemoriaMb();
    const int linhas = static_cast<int>(QFileInfo(caminho).size() > 0 ? w->total_linhas + 1 : 0);
    std::printf("leiaute %s, %d itens: %d linhas (%lld bytes) em %.2f s = %.0f linhas/s; pico de memória do processo %.1f MB\n",
                qPrintable(EfdLayout::Versao(layout).codigo), per.p.itens, linhas,
                static_cast<long long>(QFileInfo(caminho).size()), segundos, linhas / segundos, pico);
    if (!detalhe) return;
    double anterior = 0;
    std::printf("  tempo por bloco:");
    for (const auto& [bloco, fim] : w->TempoPorBloco) {
        std::printf(" %s %.2f s;", qPrintable(bloco.left(1)), fim - anterior);
        anterior = fim;
    }
    std::printf(" armazenamento %.2f s\n", segundos - anterior);
    const double copia = TempoCopy(copiaConn, per, layout);
    std::printf("  COPY (mesmas linhas) TO: %.2f s; escritor / COPY = %.2f\n", copia, segundos / copia);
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
    const QString caminho = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/efd_writer_bench.txt";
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
        GaranteGerado(conn, grande);
        Executa(pequeno, 3, caminho + ".pequeno", copiaConn, false);
        Executa(grande, 3, caminho + ".003", copiaConn, true);
        Executa(grande, 6, caminho, copiaConn, true);
        // the independent checker on every file, after the memory figures
        for (const auto& [arquivo, layout] : {std::pair{caminho + ".pequeno", 3}, {caminho + ".003", 3}, {caminho, 6}}) {
            const EfdArquivoLido lido = VerificaArquivoEfd(arquivo, layout);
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
