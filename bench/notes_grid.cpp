// Grid benchmark: the notes pages of the period detail form on a generated
// period of 100,000 output and 100,000 input items (131 columns on the output
// page), with a second company holding as many notes on the same dates (its
// code sorts before the measured one, so its notes come first in the index).
// Prints, for the output page, the time from the open to the first painted
// screen, the time of a move of the current row, the time of a sum footer and
// the memory, with the rows read as the grid needs them and, for comparison,
// with every row read at the open; then the input page's first paint.
//   notes_grid   (VORTA_BENCH_CONNINFO: a database loaded by scripts/db load)
// The periods are generated once per database and reused by later runs.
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

double MemoriaAtualMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

constexpr int kEmpresa = 300, kApuracao = 9300;
// the other company, with notes on the same dates
constexpr int kOutraEmpresa = 200, kOutraApuracao = 9200;

void Gera(PGconn* c, int empresa, int apuracao, int semente)
{
    const QByteArray existe = "SELECT 1 FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins = " +
                              QByteArray::number(apuracao);
    PGresult* r = PQexec(c, existe.constData());
    const bool gerado = PQntuples(r) > 0;
    PQclear(r);
    if (gerado) return;
    efdfixture::Parametros p;
    p.semente = semente;
    p.itens = 200000;  // notes alternate output and input: 100,000 output items
    p.participantes = 10000;
    p.produtos = 10000;
    p.codigoEmpresa = empresa;
    p.idApuracao = apuracao;
    QElapsedTimer t;
    t.start();
    efdfixture::GeraPeriodo(c, p);
    // the notes carry their sequence numbers, as the suite's notes do (the
    // input page finds an item's account through it)
    efdfixture::Executa(c, QStringLiteral("UPDATE vorta_nfe.nota_fiscal SET sequencial_nota = id_nota_fiscal "
                                          "WHERE id_nota_fiscal / 10000000 = %1; ANALYZE vorta_nfe.nota_fiscal")
                               .arg(apuracao));
    std::printf("período %d (empresa %d) gerado em %.1f s\n", apuracao, empresa, t.nsecsElapsed() / 1e9);
}

void GaranteGerado(PGconn* c)
{
    Gera(c, kEmpresa, kApuracao, 11);
    Gera(c, kOutraEmpresa, kOutraApuracao, 12);
}

void LigaPeriodo(Query& q)
{
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(kEmpresa);
    q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(QDate(2019, 3, 1));
    q.ParamByName(QStringLiteral("data_final")).SetAsDate(QDate(2019, 3, 31));
}

// The input-notes page: the time from the open to the first painted screen.
void MedeEntradas()
{
    TPaginaNotas pagina(nullptr, DefinicaoNotasEntrada());
    pagina.resize(1366, 700);
    Query* q = pagina.Notas();
    LigaPeriodo(*q);
    q->ParamByName(QStringLiteral("id_apuracao_pis_cofins")).SetAsInteger(kApuracao);
    const char* const nomes[] = {"percentual_mi", "percentual_nt", "percentual_ex",
                                 "percentual_mi_cp", "percentual_nt_cp", "percentual_ex_cp"};
    const double percentuais[] = {60, 30, 10, 60, 30, 10};
    for (int i = 0; i < 6; ++i) q->ParamByName(QString::fromLatin1(nomes[i])).SetAsFloat(percentuais[i]);
    q->ParamByName(QStringLiteral("codigo_incidencia_tributaria")).SetAsInteger(1);
    QElapsedTimer t;
    t.start();
    q->Open();
    const double aberta = t.nsecsElapsed() / 1e6;
    pagina.show();
    pagina.Grade()->View()->viewport()->repaint();
    const double pintada = t.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    std::printf("notas de entrada, linhas lidas sob demanda: abertura %.0f ms, primeira tela pintada %.0f ms\n", aberta,
                pintada);
    std::fflush(stdout);
    q->Close();
}

void Mede(bool sobDemanda)
{
    const double antes = MemoriaAtualMb();
    TPaginaNotas pagina(nullptr, DefinicaoNotasSaida());
    pagina.resize(1366, 700);
    Query* q = pagina.Notas();
    q->FetchOnDemand = sobDemanda;
    LigaPeriodo(*q);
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

    std::printf("notas de saída, %s: %d linhas lidas; abertura %.0f ms, primeira tela pintada %.0f ms; mover a linha atual %.2f ms; "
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
            MedeEntradas();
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
