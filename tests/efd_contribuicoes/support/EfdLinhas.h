#pragma once
// Reading the lines of a written EFD file in the tests: fields, amounts in
// cents, the lines of a register, and those lines under each establishment.
#include "EfdChecker.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace efdlinhas {
// The layout's code as the writer takes it ("002" to "006").
inline QString Layout(int n) { return QStringLiteral("00%1").arg(n); }

// Fields of a line; [0] is REG, so field n of the layout is [n - 1].
inline QStringList Campos(const QString& linha) { return linha.mid(1, linha.size() - 2).split(QLatin1Char('|')); }

// "1234,56" in cents, exactly; an empty field is 0.
inline qint64 Centavos(const QString& valor)
{
    const QStringList p = valor.split(QLatin1Char(','));
    const qint64 dec = p.size() > 1 ? p[1].leftJustified(2, QLatin1Char('0')).left(2).toLongLong() : 0;
    return p.value(0).toLongLong() * 100 + (valor.startsWith(QLatin1Char('-')) ? -dec : dec);
}

// The lines of one register, in file order.
inline QStringList Linhas(const EfdArquivoLido& l, const QString& reg)
{
    QStringList out;
    for (const QString& s : l.linhas)
        if (s.startsWith(QLatin1Char('|') + reg + QLatin1Char('|'))) out << s;
    return out;
}

// Lines of a register under each establishment (the CNPJ of its X010).
inline QMap<QString, QStringList> PorEstabelecimento(const EfdArquivoLido& l, const QString& reg)
{
    QMap<QString, QStringList> out;
    QString cnpj;
    for (const QString& s : l.linhas) {
        const QStringList c = Campos(s);
        if (c[0].size() == 4 && c[0].endsWith(QLatin1String("010"))) cnpj = c.value(1);
        else if (c[0] == reg) out[cnpj] << s;
    }
    return out;
}
}
