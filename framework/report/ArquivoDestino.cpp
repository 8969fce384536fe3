#include "ArquivoDestino.h"

#include "core/Exception.h"
#include "core/SystemError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("ArquivoDestino", text); }
}

ArquivoDestino::ArquivoDestino(QString destino) : destino_(std::move(destino))
{
    const QFileInfo info(destino_);
    if (destino_.isEmpty() || info.isDir())
        throw EInOutError(Tr("Caminho de arquivo inválido: %1").arg(destino_));
    QTemporaryFile reserva(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    reserva.setAutoRemove(false);
    if (!reserva.open())
        throw EInOutError(Tr("Não foi possível gravar o arquivo %1: %2").arg(destino_, FileErrorText(reserva)));
    temporario_ = reserva.fileName();
}

ArquivoDestino::~ArquivoDestino()
{
    if (!concluido_ && !temporario_.isEmpty()) std::remove(QFile::encodeName(temporario_).constData());
}

void ArquivoDestino::Conclui()
{
    // the temporary file was private to us; the finished one gets the usual permissions
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::chmod(QFile::encodeName(temporario_).constData(), 0666 & ~mascara);
    // rename(2) replaces an existing target in one step, so a reader never sees a half file
    if (std::rename(QFile::encodeName(temporario_).constData(), QFile::encodeName(destino_).constData()) != 0) {
        const int erro = errno;
        throw EInOutError(Tr("Não foi possível gravar o arquivo %1: %2").arg(destino_, SystemErrorText(erro)));
    }
    concluido_ = true;
}
