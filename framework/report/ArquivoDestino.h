#pragma once
// A file written where the user chose, never half-written: the writer fills a
// temporary file in the target folder, and only a complete file is renamed
// over the target. Until then an existing file stays as it was; a destination
// dropped without Conclui() removes its temporary file.
//
// A file that goes together with something else (a copy stored in the
// database) is published with Publica() and kept with Confirma() once the
// other part is done: a destination dropped in between puts the earlier file
// back as it was (or removes the new one when there was none).
//
// The temporary file stays locked while its run lives, so the next run of the
// same path can tell the leftovers of a killed client and removes them.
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
    // Renames the finished file into place for good; raises on failure.
    void Conclui();
    // Renames the finished file into place and holds on to the earlier one
    // until Confirma(); raises on failure (nothing changed then).
    void Publica();
    void Confirma();

private:
    void Renomeia();
    void RepoeAnterior() noexcept;

    QString destino_;
    QString temporario_;
    int trava_ = -1;     // the temporary file, locked while this run lives
    int anterior_ = -1;  // the file Publica() replaced, open until Confirma()
    bool publicado_ = false;
    bool concluido_ = false;
};
