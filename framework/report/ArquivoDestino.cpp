#include "ArquivoDestino.h"

#include "core/Exception.h"
#include "core/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("ArquivoDestino", text); }

[[noreturn]] void Falha(const QString& destino, const QString& detalhe)
{
    throw EInOutError(Tr("Não foi possível gravar o arquivo %1: %2").arg(destino, detalhe));
}

constexpr int kSufixo = 6;  // the random part of a temporary file's name

// ".name." beside the destination, followed by the random part.
QString Prefixo(const QFileInfo& destino)
{
    return destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".");
}

bool MesmoArquivo(int fd, const QByteArray& caminho)
{
    struct stat aberto, nome;
    return ::fstat(fd, &aberto) == 0 && ::stat(caminho.constData(), &nome) == 0 && aberto.st_dev == nome.st_dev &&
           aberto.st_ino == nome.st_ino;
}

// A new temporary file beside the destination, locked; -1 with errno set when
// the folder cannot take it.
int Reserva(const QFileInfo& destino, QByteArray& caminho)
{
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        caminho = QFile::encodeName(Prefixo(destino)) + QByteArray(kSufixo, 'X');
        const int fd = ::mkostemp(caminho.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // a run removing leftovers may have taken it before the lock: then it
        // is gone; a file system without locks keeps every file (none is removed)
        if (::flock(fd, LOCK_EX) != 0 || MesmoArquivo(fd, caminho)) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Temporary files of the destination that no run holds: left by a client
// killed before it could remove them. A living run keeps its file locked.
void RemoveAbandonados(const QFileInfo& destino)
{
    const QString prefixo = QStringLiteral(".") + destino.fileName() + QStringLiteral(".");
    const QDir pasta = destino.absoluteDir();
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (nome.size() != prefixo.size() + kSufixo || !nome.startsWith(prefixo)) continue;
        const QByteArray caminho = QFile::encodeName(pasta.filePath(nome));
        const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && MesmoArquivo(fd, caminho)) ::unlink(caminho.constData());
        ::close(fd);
    }
}

bool Copia(int origem, int destino)
{
    char bloco[1 << 16];
    for (off_t posicao = 0;;) {
        const ssize_t lidos = ::pread(origem, bloco, sizeof bloco, posicao);
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos < 0) return false;
        if (lidos == 0) return true;
        for (ssize_t escritos = 0; escritos < lidos;) {
            const ssize_t n = ::write(destino, bloco + escritos, static_cast<size_t>(lidos - escritos));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            escritos += n;
        }
        posicao += lidos;
    }
}
}

ArquivoDestino::ArquivoDestino(QString destino) : destino_(std::move(destino))
{
    const QFileInfo info(destino_);
    if (destino_.isEmpty() || info.fileName().isEmpty() || info.isDir())
        throw EInOutError(Tr("Caminho de arquivo inválido: %1").arg(destino_));
    if (!QFileInfo::exists(info.absolutePath())) Falha(destino_, Tr("a pasta não existe."));
    RemoveAbandonados(info);
    QByteArray caminho;
    trava_ = Reserva(info, caminho);
    if (trava_ < 0) {
        const int erro = errno;
        Falha(destino_, SystemErrorText(erro));
    }
    temporario_ = QFile::decodeName(caminho);
}

ArquivoDestino::~ArquivoDestino()
{
    if (publicado_ && !concluido_) RepoeAnterior();
    else if (!concluido_) ::unlink(QFile::encodeName(temporario_).constData());
    if (anterior_ >= 0) ::close(anterior_);
    ::close(trava_);
}

void ArquivoDestino::Conclui()
{
    Renomeia();
    concluido_ = true;
}

void ArquivoDestino::Publica()
{
    anterior_ = ::open(QFile::encodeName(destino_).constData(), O_RDONLY | O_CLOEXEC);
    if (anterior_ < 0 && errno != ENOENT) {
        const int erro = errno;
        Falha(destino_, SystemErrorText(erro));
    }
    Renomeia();
    publicado_ = true;
}

void ArquivoDestino::Confirma()
{
    if (anterior_ >= 0) ::close(std::exchange(anterior_, -1));
    concluido_ = true;
}

void ArquivoDestino::Renomeia()
{
    const QByteArray temporario = QFile::encodeName(temporario_);
    // the temporary file was private to us; the finished one gets the usual permissions
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::chmod(temporario.constData(), 0666 & ~mascara);
    // rename(2) replaces an existing target in one step, so a reader never sees a half file
    if (std::rename(temporario.constData(), QFile::encodeName(destino_).constData()) != 0) {
        const int erro = errno;
        Falha(destino_, SystemErrorText(erro));
    }
}

// A copy of the earlier file (bytes, permissions, times) renamed over the new
// one. Should that fail, the new file stays rather than none.
void ArquivoDestino::RepoeAnterior() noexcept
{
    const QByteArray destino = QFile::encodeName(destino_);
    if (anterior_ < 0) {
        ::unlink(destino.constData());
        return;
    }
    QByteArray copia;
    const int fd = Reserva(QFileInfo(destino_), copia);
    if (fd < 0) return;
    struct stat anterior {};
    bool ok = ::fstat(anterior_, &anterior) == 0 && Copia(anterior_, fd) && ::fchmod(fd, anterior.st_mode & 07777) == 0;
    const struct timespec tempos[2] = {anterior.st_atim, anterior.st_mtim};
    ok = ok && ::futimens(fd, tempos) == 0 && ::fsync(fd) == 0 && std::rename(copia.constData(), destino.constData()) == 0;
    if (!ok) ::unlink(copia.constData());
    ::close(fd);
}
