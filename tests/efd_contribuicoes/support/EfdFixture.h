#pragma once
// Data for the writer's tests and benchmark. The SQL files live in
// tests/efd_contribuicoes/sql; the generator fills a period with set-based,
// seeded SQL (the same seed gives the same rows).
#include <QString>

typedef struct pg_conn PGconn;

namespace efdfixture {
// Runs a file of tests/efd_contribuicoes/sql on a connection; raises std::runtime_error.
void ExecutaArquivo(PGconn* conn, const QString& nome);
void Executa(PGconn* conn, const QString& sql);

struct Parametros {
    int semente = 1;
    int itens = 1000;             // note items of the period
    int itensPorNota = 10;
    int participantes = 100;
    int produtos = 100;
    int estabelecimentos = 5;     // the company and its branches
    int codigoEmpresa = 100;      // the company; its branches follow it
    int idApuracao = 9000;
};
// Creates the company, its branches, partners, products, notes and items of
// March 2019 and the period row; returns the period id.
int GeraPeriodo(PGconn* conn, const Parametros& p);
}
