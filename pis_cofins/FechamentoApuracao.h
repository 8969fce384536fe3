#pragma once
// The monthly close of an assessment period: the run of the assessment in the
// database, closing and reopening, and the hand-over of a closed period to the
// EFD-Contribuições writer. The checks and the server calls live here, apart
// from the detail form, which wires them to its buttons.
#include "core/ExactDecimal.h"

#include <QDate>
#include <QString>

#include <functional>

class Query;
class QObject;

namespace FechamentoApuracao {

// The six apportionment percentages of the period (common and presumed credits).
struct Percentuais {
    double nt = 0, mi = 0, ex = 0, nt_cp = 0, mi_cp = 0, ex_cp = 0;
};

// Net outbound values handed to the presumed-credit methods.
struct SaidasPresumido {
    ExactDecimal bruta, devolucao, liquida;
};

// A period of the company that starts before this one and is not closed.
bool ExistemPeriodosAnterioresAbertos(const Query& MainTable);
// A period of the company that ends after this one and is closed.
bool ExistemPeriodosPosterioresFechados(const Query& MainTable);
// Fiscal inconsistencies of the period; filtro "S" leaves out contingency issues.
bool PossuiInconsistencias(const Query& MainTable, const QString& filtro);
// Contingency issues that were never authorized.
bool PossuiNotasContingencia(const Query& MainTable);
// No row of the detail table was created or changed after the assessment.
bool SemAlteracaoAposApuracao(const QString& tabela, const Query& MainTable);

// Holds the period for one operation (run, close, reopen, file): a second
// user asking for any of them on the same period meanwhile is refused with a
// message. Released when the object goes.
class TravaPeriodo {
public:
    explicit TravaPeriodo(const Query& MainTable);
    ~TravaPeriodo();
    TravaPeriodo(const TravaPeriodo&) = delete;
    TravaPeriodo& operator=(const TravaPeriodo&) = delete;

private:
    int id_;
};

// The refusal of the run: an earlier period still open (message, silent abort).
void ConfereApuracao(const Query& MainTable);
// The run, through the database's run function: the presumed-credit methods
// and the assessment proper, then the user and start time of the run stamped
// on the period, all in one transaction (a refusal of either step leaves
// nothing changed). Refused when the row changed since it was read; the
// company's lock comes first, so a close or reopening of its periods waits.
void ExecutaApuracao(Query& MainTable, const SaidasPresumido& saidas, const Percentuais& p);

// The refusals of closing, in their order (message, silent abort), read from
// the period row as the server holds it. Q_Resumo is the closing summary,
// freshly opened for the period.
void ConfereFechamento(const Query& MainTable, const Query& Q_Resumo);
// The refusals of reopening: a later period already closed, or a later period
// that used this period's credits (the database's own reopening checks).
void ConfereReabertura(const Query& MainTable);
// Saves the user's pending changes through grava, then closes the period
// through the database's close function (which makes its checks again and
// stamps the closing pair) and brings the pair into the row. The refusals of
// closing are checked again inside that transaction, after the company and the
// period row are locked, with Q_Resumo read again there.
void GravaFechamento(Query& MainTable, Query& Q_Resumo, const std::function<void()>& grava);
// Saves the user's pending changes through grava, then reopens the period
// through the database's reopening function (a plain update of a closed period
// is refused), its refusals checked again with the row locked.
void GravaReabertura(Query& MainTable, const std::function<void()>& grava);

// The checks before the file. False (after its message) when the period has
// documents still being typed or processed; the other refusals abort.
bool ConfereGeracaoArquivo(const Query& MainTable, const QString& caminho);
// "EFD-PIS-COFINS-" + the start's month + ".txt"
QString NomeArquivoProposto(const QDate& inicio);

// Hands the period to the writer of its layout and runs it. The writer is
// owned by `owner` and released after a successful run; on failure it shows
// "Erro ao tentar gerar o arquivo!" and the error goes on. gravaComArquivo
// runs in the transaction that stores the file's copy.
void GerarArquivoEFD(QObject* owner, const Query& MainTable, const Query& Q_Resumo, const QString& caminho,
                     bool notasSaida, bool notasEntrada, const std::function<void()>& gravaComArquivo = {});

// The file of a checked period: a pending change of the row is saved first
// through grava (the writer reads the row from the database), the writer runs,
// and the user and time of the file, which the database stamps with the
// stored copy, are brought into the row before the writer reports success.
// Q_Resumo must hold the period's current closing summary.
void GeraArquivo(QObject* owner, Query& MainTable, const Query& Q_Resumo, const QString& caminho,
                 const std::function<void()>& grava);
}
