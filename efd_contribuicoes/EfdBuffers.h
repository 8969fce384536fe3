#pragma once
// Line buffers of the two-pass layouts: finished register lines kept in pass 1
// and written in pass 2. Lines keep their whole length.
#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

// Children of documents (C170, C175, C501, C505, D101, D105, D501, D505), by
// register and parent document id. They come back newest first, as the
// original buffer inserted each row in front of the one kept before it.
class EfdBufferRegistros {
public:
    void Inclui(const QString& reg, double idNotaFiscal, std::string linha);
    // The lines of one parent and register, in the order they are written.
    std::vector<const std::string*> Linhas(const QString& reg, double idNotaFiscal) const;
    void Limpa() { linhas_.clear(); }

private:
    static std::string Chave(const QString& reg, double idNotaFiscal);
    std::unordered_map<std::string, std::vector<std::string>> linhas_;
};

// Block-M lines (M100 ... M810): written whole, in the order they were kept;
// each carries the running ordinal shared by the block-M buffers.
class EfdBufferBlocoM {
public:
    void Inclui(const QString& reg, int ordem, std::string linha) { linhas_.push_back({reg, ordem, std::move(linha)}); }
    struct Linha {
        QString reg;
        int ordem;
        std::string conteudo;
    };
    const std::vector<Linha>& Linhas() const { return linhas_; }
    void Limpa() { linhas_.clear(); }

private:
    std::vector<Linha> linhas_;
};
