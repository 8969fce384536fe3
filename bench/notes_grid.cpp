// Grid benchmark: the output-notes page of the period detail form on a
// generated period of 100,000 output items (131 columns). Prints the time from
// the open to the first painted screen, the time of a move of the current row,
// the time of a sum footer and the memory, with the rows read as the grid needs
// them and, for comparison, with every row read at the open.
//   notes_grid   (VORTA_BENCH_CONNINFO: a database loaded by scripts/db load)
// The period is generated once per database and reused by later runs.
#include "DetalheNotas.h"
#include "EfdFixture.h"

#include "db/Database.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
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

double MemoriaAtualMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

constexpr int kEmpresa = 300, kApuracao = 9300;

void GaranteGerado(PGconn* c)
{
    PGresult* r = PQexec(c, "SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = 9300");
    const bool existe = PQntuples(r) > 0;
    PQclear(r);
    if (existe) return;
    efdfixture::Parametros p;
    p.semente = 11;
    p.itens = 200000;  // notes alternate output and input: 100,000 output items
    p.participantes = 10000;
    p.produtos = 10000;
    p.codigoEmpresa = kEmpresa;
    p.idApuracao = kApuracao;
    QElapsedTimer t;
    t.start();
    efdfixture::GeraPeriodo(c, p);
    std::printf("período %d gerado em %.1f s\n", kApuracao, t.nsecsElapsed() / 1e9);
}

void Mede(bool sobDemanda)
{
    const double antes = MemoriaAtualMb();
    TPaginaNotas pagina(nullptr, DefinicaoNotasSaida());
    pagina.resize(1366, 700);
    Query* q = pagina.Notas();
    q->FetchOnDemand = sobDemanda;
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(kEmpresa);
    q->ParamByName(QStringLiteral("data_inicial")).SetAsDate(QDate(2019, 3, 1));
    q->ParamByName(QStringLiteral("data_final")).SetAsDate(QDate(2019, 3, 31));
    QTableView* vista = pagina.Grade()->View();

    QElapsedTimer t;
    t.start();
    q->Open();
    const double aberta = t.nsecsElapsed() / 1e6;
    pagina.show();
    vista->viewport()->repaint();  // the first screen, painted now
    const double pintada = t.nsecsElapsed() / 1e6;
    QApplication::processEvents();

    // moves of the current row, each painted (what changed)
    t.restart();
    const int movimentos = 200;
    for (int i = 0; i < movimentos; ++i) {
        q->Next();
        QApplication::processEvents();
    }
    const double porMovimento = t.nsecsElapsed() / 1e6 / movimentos;

    // a sum footer on the item value
    TDBGrid* grade = pagina.Grade();
    const int coluna = grade->ColumnIndex(QStringLiteral("TOTAL_ITEM"));
    grade->Columns()[coluna].Footer = TColumn::Rodape::Soma;
    t.restart();
    grade->SetShowFooter(true);
    const QString total = grade->FooterText(coluna);
    const double rodape = t.nsecsElapsed() / 1e6;

    std::printf("%s: %d linhas lidas; abertura %.0f ms, primeira tela pintada %.0f ms; mover a linha atual %.2f ms; "
                "rodapé de soma %.1f ms (%s); memória %.0f MB a mais (pico do processo %.0f MB)\n",
                sobDemanda ? "linhas lidas sob demanda" : "todas as linhas lidas na abertura", q->DisplayRowCount(),
                aberta, pintada, porMovimento, rodape, qPrintable(total), MemoriaAtualMb() - antes, PicoMemoriaMb());
    std::fflush(stdout);
    q->Close();
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString conninfo = qEnvironmentVariable("VORTA_BENCH_CONNINFO");
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "defina VORTA_BENCH_CONNINFO (scripts/db load grid_bench; scripts/db conninfo grid_bench)\n");
        return 2;
    }
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    Silencio silencio;
    SetMessageService(&silencio);
    {
        Database db;
        db.AttachHandle(conn);
        try {
            GaranteGerado(conn);
            Mede(true);
            Mede(false);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "falhou: %s\n", e.what());
            return 1;
        }
        db.Close();
    }
    SetMessageService(nullptr);
    PQfinish(conn);
    return 0;
}
