#include "SystemError.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace {
struct Texto {
    int code;
    const char* english;  // Qt's own wording where Qt gives one, else none (the C library's is used)
    const char* text;
};
// clang-format off
const Texto kTextos[] = {
    {EACCES, "Permission denied", QT_TRANSLATE_NOOP("SystemError", "Permissão negada")},
    {EPERM, nullptr, QT_TRANSLATE_NOOP("SystemError", "Operação não permitida")},
    {ENOENT, "No such file or directory", QT_TRANSLATE_NOOP("SystemError", "Arquivo ou pasta inexistente")},
    {ENOSPC, "No space left on device", QT_TRANSLATE_NOOP("SystemError", "Não há espaço livre no dispositivo")},
    {EDQUOT, nullptr, QT_TRANSLATE_NOOP("SystemError", "Cota de disco excedida")},
    {EROFS, nullptr, QT_TRANSLATE_NOOP("SystemError", "Sistema de arquivos somente para leitura")},
    {EISDIR, nullptr, QT_TRANSLATE_NOOP("SystemError", "É uma pasta")},
    {ENOTDIR, nullptr, QT_TRANSLATE_NOOP("SystemError", "Não é uma pasta")},
    {EEXIST, nullptr, QT_TRANSLATE_NOOP("SystemError", "O arquivo já existe")},
    {EMFILE, "Too many open files", QT_TRANSLATE_NOOP("SystemError", "Arquivos abertos demais")},
    {ENFILE, nullptr, QT_TRANSLATE_NOOP("SystemError", "Arquivos abertos demais no sistema")},
    {EIO, nullptr, QT_TRANSLATE_NOOP("SystemError", "Erro de entrada/saída")},
    {ENAMETOOLONG, nullptr, QT_TRANSLATE_NOOP("SystemError", "Nome de arquivo longo demais")},
    {EBUSY, nullptr, QT_TRANSLATE_NOOP("SystemError", "Dispositivo ou recurso ocupado")},
    {EFBIG, nullptr, QT_TRANSLATE_NOOP("SystemError", "Arquivo grande demais")},
    {ETXTBSY, nullptr, QT_TRANSLATE_NOOP("SystemError", "Arquivo em uso")},
    {EXDEV, nullptr, QT_TRANSLATE_NOOP("SystemError", "Ligação inválida entre dispositivos")},
    {ELOOP, nullptr, QT_TRANSLATE_NOOP("SystemError", "Níveis demais de ligações simbólicas")},
};
// clang-format on

QString Traduz(const Texto& t) { return QCoreApplication::translate("SystemError", t.text); }
QString Sistema(int code) { return QString::fromLocal8Bit(std::strerror(code)); }
}

QString SystemErrorText(int code)
{
    for (const Texto& t : kTextos)
        if (t.code == code) return Traduz(t);
    return QCoreApplication::translate("SystemError", "Erro %1 do sistema operacional (%2)").arg(code).arg(Sistema(code));
}

QString FileErrorText(const QFileDevice& file)
{
    QString text = file.errorString();
    for (const Texto& t : kTextos) {
        for (const QString& english : {t.english ? QString::fromLatin1(t.english) : QString(), Sistema(t.code)}) {
            if (english.isEmpty() || !text.contains(english, Qt::CaseInsensitive)) continue;
            return text.replace(english, Traduz(t), Qt::CaseInsensitive);
        }
    }
    return text;
}
