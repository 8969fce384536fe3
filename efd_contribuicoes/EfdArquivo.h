#pragma once
// The error of a file of the writer that cannot be written or read.
#include <QString>

[[noreturn]] void FalhaArquivoEfd(const QString& caminho, const QString& detalhe);
