#include "SqlRecurso.h"

#include "Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

QStringList LeSqlRecurso(const QString& caminho)
{
    static QHash<QString, QStringList> lidos;
    const auto it = lidos.constFind(caminho);
    if (it != lidos.constEnd()) return *it;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Comando SQL %1 não encontrado.").arg(QFileInfo(caminho).completeBaseName()));
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    lidos.insert(caminho, linhas);
    return linhas;
}
