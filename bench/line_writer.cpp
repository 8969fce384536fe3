// Line writer benchmark: 1,000,000 register lines of 20 fields from a row set
// held in memory, against writing the same bytes with one buffered fwrite per line;
// elapsed and CPU time of each side, median of three alternating rounds.
//   line_writer [FILE [LINES]]   (the connection string comes from VORTA_BENCH_CONNINFO)
#include "Rotinas.h"
#include "core/TextFile.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {
// CPU time of the process: on a shared machine it shows the work done apart
// from the time spent waiting for a processor.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Reading every value of the rows alone (pointer, length and first byte): the
// part of the line writer's time that the row set's memory costs. Returns the
// CPU time; touched keeps the reads from being optimized away.
double ReadAllValues(Query& q, size_t& touched)
{
    const double read0 = CpuSeconds();
    for (q.First(); !q.Eof(); q.Next()) {
        const PGresult* res = nullptr;
        int row = -1;
        if (!q.CurrentServerRow(res, row)) continue;
        for (int c = 0; c < q.FieldCount(); ++c)
            touched += static_cast<size_t>(PQgetlength(res, row, c)) + static_cast<unsigned char>(*PQgetvalue(res, row, c));
    }
    return CpuSeconds() - read0;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString conninfo = qEnvironmentVariable("VORTA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "defina VORTA_BENCH_CONNINFO (scripts/db conninfo NOME)\n");
        return 2;
    }
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/line_writer_bench.txt";
    const int lines = argc > 2 ? std::atoi(argv[2]) : 1000000;
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    Database db;
    db.AttachHandle(conn);

    // A register-like row: text fields, amounts already formatted, a code, the sentinel and a key.
    Query q;
    q.SQL = {"SELECT 'C170' reg, g::text num_item, 'ITEM' || (g % 100000) cod_item, 'Descrição complementar ' || g descr,",
             "  '1,00000' qtd, 'UN' unid, to_char(g * 1.37, 'FM9999999999999990.00') vl_item, '0,00' vl_desc, '0' ind_mov,",
             "  '000' cst_icms, '5102' cfop, '' cod_nat, '100,00' vl_bc_icms, '18,00' aliq_icms, '18,00' vl_icms,",
             "  '' vl_bc_icms_st, '' aliq_st, '' vl_icms_st, '0' ind_apur, '01' cst_ipi,",
             "  '#FIM#' delimitador_fim, g id_nota FROM generate_series(1, :n) g"};
    q.ParamByName("n").SetAsInteger(lines);
    QElapsedTimer load;
    load.start();
    q.Open();
    const double loadSeconds = load.nsecsElapsed() / 1e9;

    // Walking the rows alone, for the share of the navigation.
    QElapsedTimer w;
    w.start();
    for (q.First(); !q.Eof(); q.Next()) {}
    const double walkSeconds = w.nsecsElapsed() / 1e9;

    // The separator as the module passes it: one constant string.
    const QString separator = QStringLiteral("|");

    // Rounds alternate the two sides, so that both meet the same machine; the
    // medians are compared. Both sides include closing their file.
    constexpr int kRounds = 3;
    std::vector<double> writerWall, writerCpu, fwriteWall, fwriteCpu, buildCpu, readCpu;
    size_t touched = 0;
    QByteArray bytes;
    const std::string copy = path.toStdString() + ".fwrite";
    for (int round = 0; round < kRounds; ++round) {
        TextFile file;
        file.Rewrite(path);
        QElapsedTimer t;
        t.start();
        const double cpu0 = CpuSeconds();
        for (q.First(); !q.Eof(); q.Next()) GravaLinhaArquivo(q, 0, separator, file, 1);
        file.Close();
        writerWall.push_back(t.nsecsElapsed() / 1e9);
        writerCpu.push_back(CpuSeconds() - cpu0);

        // The same lines read and built but thrown away by the system: the
        // line writer's time apart from storing the bytes.
        TextFile discard;
        discard.Rewrite(QStringLiteral("/dev/null"));
        const double build0 = CpuSeconds();
        for (q.First(); !q.Eof(); q.Next()) GravaLinhaArquivo(q, 0, separator, discard, 1);
        discard.Close();
        buildCpu.push_back(CpuSeconds() - build0);
        readCpu.push_back(ReadAllValues(q, touched));

        // The same bytes, one fwrite per line.
        if (bytes.isEmpty()) {
            QFile written(path);
            written.open(QIODevice::ReadOnly);
            bytes = written.readAll();
        }
        std::vector<std::pair<const char*, size_t>> rows;
        rows.reserve(lines);
        for (qsizetype start = 0; start < bytes.size();) {
            qsizetype end = bytes.indexOf('\n', start) + 1;
            rows.emplace_back(bytes.constData() + start, static_cast<size_t>(end - start));
            start = end;
        }
        FILE* f = std::fopen(copy.c_str(), "wb");
        QElapsedTimer c;
        c.start();
        const double fcpu0 = CpuSeconds();
        for (const auto& r : rows) std::fwrite(r.first, 1, r.second, f);
        std::fclose(f);
        fwriteWall.push_back(c.nsecsElapsed() / 1e9);
        fwriteCpu.push_back(CpuSeconds() - fcpu0);
        std::remove(copy.c_str());
    }
    const double writerSeconds = Median(writerWall), fwriteSeconds = Median(fwriteWall);
    const double writerCpuSeconds = Median(writerCpu), fwriteCpuSeconds = Median(fwriteCpu);

    std::printf("rows loaded in %.2f s\n", loadSeconds);
    std::printf("line writer: %d lines, %.0f lines/s (%.3f s)\n", lines, lines / writerSeconds, writerSeconds);
    std::printf("fwrite     : %.0f lines/s (%.3f s)\n", lines / fwriteSeconds, fwriteSeconds);
    std::printf("ratio      : %.2fx (elapsed time, median of %d rounds)\n", writerSeconds / fwriteSeconds, kRounds);
    std::printf("cpu time   : line writer %.3f s, fwrite %.3f s, ratio %.2fx (median of %d rounds)\n", writerCpuSeconds,
                fwriteCpuSeconds, writerCpuSeconds / fwriteCpuSeconds, kRounds);
    std::printf("walk only  : %.3f s (moving over the rows, included in the line writer's time)\n", walkSeconds);
    const double readCpuSeconds = Median(readCpu), buildCpuSeconds = Median(buildCpu);
    std::printf("read only  : %.3f s cpu (every value's pointer, length and first byte; %zu)\n", readCpuSeconds, touched);
    std::printf("split      : read %.3f s, building the lines %.3f s, storing them %.3f s (cpu, medians; the line "
                "writer to /dev/null minus the read, the line writer minus that)\n",
                readCpuSeconds, buildCpuSeconds - readCpuSeconds, writerCpuSeconds - buildCpuSeconds);
    std::printf("file       : %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    db.DetachHandle();
    PQfinish(conn);
    return 0;
}
