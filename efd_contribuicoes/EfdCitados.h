#pragma once
// What an establishment's document lines cite, gathered while the lines are
// written (the participants, the units and natures, the items, the accounts)
// and sent at the establishment's end to the run's scratch tables, where block
// 0's statements read them beside what the other register families cite.
// Each distinct row is kept once: the memory follows the establishment's
// distinct codes, never its documents or items.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Database;

// Stops the run naming the system's error with a temporary file (errno).
[[noreturn]] void EfdFalhaTemporario();

// Distinct rows of COPY text, each kept once in a temporary file until they
// are sent. A row is known in memory by a 128-bit fingerprint of its text
// (16 bytes, whatever its length): two distinct rows share one with a chance
// of about n^2 / 2^129, some 10^-29 for a hundred thousand rows, far below
// that of a disk or memory error.
class EfdLinhasDistintas {
public:
    EfdLinhasDistintas() = default;
    ~EfdLinhasDistintas();
    EfdLinhasDistintas(const EfdLinhasDistintas&) = delete;
    EfdLinhasDistintas& operator=(const EfdLinhasDistintas&) = delete;

    // A row without its line end; false when it was there already.
    bool Inclui(std::string_view linha);
    bool Vazia() const { return quantas_ == 0; }
    // The rows in pieces of whole rows, each ending in a line end (empty at the end).
    std::string Proximas(size_t tamanho);
    void Limpa();

private:
    struct Impressao {
        uint64_t a = 0, b = 0;  // b is never 0 in a used slot
    };
    void Cresce();

    std::vector<Impressao> tabela_;  // open addressing
    size_t quantas_ = 0;
    std::FILE* arquivo_ = nullptr;
    bool lendo_ = false;
    std::string resto_;  // the start of a row read past a piece's end
};

class EfdCitados {
public:
    using Valor = std::optional<std::string_view>;  // a column's text; nullopt for null

    void Participante(Valor idEntidade);
    // A unit and the CFOP (nature) of an item line.
    void UnidadeNatureza(Valor unidade, Valor cfop);
    // An item line's item, as register 0200 describes it.
    void Item(Valor material, Valor produto, Valor descricao, Valor unidade, Valor ncm, Valor aliquotaIcms);
    void Conta(Valor conta);
    // Sends what the establishment's lines cite to the run's tables and forgets it.
    void Envia(Database& db, int estabelecimento);

private:
    EfdLinhasDistintas citados_;  // lists of pg_temp.efd_citado (participants, units, accounts)
    EfdLinhasDistintas itens_;    // rows of pg_temp.efd_citado_item
    std::string linha_;
};
