#pragma once
// Small data sets of the assessment tests: a company with a branch, an
// affiliate and another company, partners, notes and periods, written
// straight into the test's database.
#include <QString>

typedef struct pg_conn PGconn;

namespace pcfix {
// Companies 10 (regime non-cumulative), 11 its branch, 12 its affiliate,
// 20 another company; partners 1 (SP), 2 (foreign, state EX), 3 (supplier,
// also an active accounting office), 4 (inactive supplier); every company
// visible to every user.
void Empresas(PGconn* conn);

// One note with one item; returns the note id. tipo 'S' output or 'E' input;
// the item's tax amounts are base x rate. Dates as "yyyy-mm-dd".
struct Item {
    char tipo = 'S';
    int empresa = 10;
    int entidade = 1;
    QString data = "2026-01-10";
    double cfop = 5102;
    QString cst = "01";
    double total = 1000;
    double aliqPis = 1.65;
    double aliqCofins = 7.6;
    int devolucao = 0;       // input notes: 1 = return of goods sold
    QString situacao = "A";
    QString formaEmissao = "Normal";
    int baseCredito = 0;     // input items: base of credit (0 = none)
};
qint64 Nota(PGconn* conn, const Item& item);
// An export sale: the foreign partner, CFOP 7102, CST 08, no PIS or COFINS.
Item Exportacao(double total);

// A period row; returns its id.
int Periodo(PGconn* conn, int empresa, const QString& inicio, const QString& fim, int regime = 1,
            bool fechado = false);
// Closes a period as the closing does (its rows are written while it is open).
void Fecha(PGconn* conn, int periodo);
// The PIS credits of company 10's January (the period given): 50 (revenue
// MI, type 101, 100 available) and 51 (NT, type 201, 40); of 50 February
// deducts 30 (use 900, dated 2026-02-28) and asked 10 back (use 901, PER).
// Written past the database's triggers.
void CreditosPis(PGconn* conn, int janeiro);
}
