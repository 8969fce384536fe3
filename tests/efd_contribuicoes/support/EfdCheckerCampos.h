#pragma once
// The official field rules of the Guia Prático da EFD-Contribuições, as data:
// for each register the file may carry, its fields in order with the Guia's
// own columns (type, size, decimal places, required), then the rules that
// depend on another field or on the period (value lists, fields a situation
// leaves out, fields required from a given month). The checker reads these
// tables; nothing here comes from the writer.
#include <QDate>
#include <QStringList>

namespace efdcampos {

// Fields 02 onwards of a register, in the Guia's order: "NAME T SIZE DEC REQ"
// separated by ';'. T is C (text), N (number) or D (a date ddmmaaaa, N 008*
// in the Guia); SIZE is "-" or digits, "*" marking an exact size; DEC is "-"
// or the most decimal places; REQ is S or N. Layouts leiauteDe..leiauteAte.
struct Registro {
    const char* reg;
    int leiauteDe;
    int leiauteAte;
    const char* campos;
};

// A field required (exigido) or let empty (!exigido) from month mesDe
// (yyyymm, 0 = always) when field campoSe holds one of valoresSe (0 = no
// condition) and field campoSe2 one of valoresSe2.
struct Condicional {
    const char* reg;
    int campo;
    bool exigido;
    int mesDe;
    int campoSe = 0;
    const char* valoresSe = nullptr;
    int campoSe2 = 0;
    const char* valoresSe2 = nullptr;
};

// The values a field may hold in the periods mesDe..mesAte (yyyymm, 0 =
// open): a space-separated list, or ">0" for a number above zero.
struct Valores {
    const char* reg;
    int campo;
    const char* valores;
    int mesDe = 0;
    int mesAte = 0;
};

// A document whose situation (field campoSituacao in situacoes) carries only
// the fields listed in mantidos: the others may be empty.
struct Situacao {
    const char* reg;
    int campoSituacao;
    const char* situacoes;
    const char* mantidos;
};

struct Tabelas {
    const Registro* registros;
    int nRegistros;
    const Condicional* condicionais;
    int nCondicionais;
    const Valores* valores;
    int nValores;
    const Situacao* situacoes;
    int nSituacoes;
};
const Tabelas& Guia();

// Checks every line's fields against the tables, for the layout and the
// period that starts on inicio; faults go to erros (at most 50 in all).
void VerificaCampos(const QStringList& linhas, int layout, const QDate& inicio, QStringList& erros);
}
