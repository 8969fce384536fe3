#pragma once
// The writer's files on disk: temporary files beside the destination (the
// parts the run writes and the assembled file), and the error of a file that
// cannot be written.
#include <QString>
#include <QStringList>

// Empty files beside the destination, so that the rename that publishes the
// finished file stays inside one file system; each gets the permissions a newly
// created file would have. Every one still there is removed with the object (a
// published file has been renamed away from its temporary name).
class EfdTemporarios {
public:
    explicit EfdTemporarios(QString destino) : destino_(std::move(destino)) {}
    ~EfdTemporarios();
    EfdTemporarios(const EfdTemporarios&) = delete;
    EfdTemporarios& operator=(const EfdTemporarios&) = delete;

    QString Novo();

private:
    QString destino_;
    QStringList criados_;
};

[[noreturn]] void FalhaArquivoEfd(const QString& caminho, const QString& detalhe);
