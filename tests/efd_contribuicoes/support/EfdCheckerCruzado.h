#pragma once
// Rules of the Guia Prático that tie one register to others of the file:
// block M's totals against their detail by contribution code, the base
// adjustments of each contribution line against M215/M615, register 0111
// against the regime of 0110, and cancelled documents without amounts or
// children. The checker runs them on every file the tests write.
#include <QStringList>

namespace efdcruzado {
// Checks the lines of a file; faults go to erros (at most 50 in all).
void VerificaCruzamentos(const QStringList& linhas, QStringList& erros);
}
