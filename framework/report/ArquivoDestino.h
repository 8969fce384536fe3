#pragma once
// A file written where the user chose, never half-written: the writer fills a
// temporary file in the target folder, and only a complete file is renamed
// over the target. Until then an existing file stays as it was; a destination
// dropped without Conclui() removes its temporary file.
#include <QString>

class ArquivoDestino {
public:
    // Reserves the temporary file; raises a Portuguese error when the folder
    // cannot take it (missing, read-only).
    explicit ArquivoDestino(QString destino);
    ~ArquivoDestino();
    ArquivoDestino(const ArquivoDestino&) = delete;
    ArquivoDestino& operator=(const ArquivoDestino&) = delete;

    // Where the writer writes.
    const QString& Temporario() const { return temporario_; }
    const QString& Destino() const { return destino_; }
    // Renames the finished file into place; raises on failure.
    void Conclui();

private:
    QString destino_;
    QString temporario_;
    bool concluido_ = false;
};
