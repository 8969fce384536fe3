#pragma once
// An independent reader of EFD-Contribuições files: it knows the published
// layouts' field counts and hierarchy on its own and checks a file's bytes
// (CR LF, Windows-1252), every line's field count, the register order and
// nesting, the block closers, the 9900 counts, 9990 and 9999.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct EfdArquivoLido {
    QStringList erros;            // empty when the file is sound
    QStringList linhas;           // decoded from Windows-1252, without line ends
    QMap<QString, int> contagem;  // lines per register
    bool Ok() const { return erros.isEmpty(); }
};

// layout: 2 to 6.
EfdArquivoLido VerificaArquivoEfd(const QByteArray& bytes, int layout);
EfdArquivoLido VerificaArquivoEfd(const QString& caminho, int layout);
