#pragma once
// What an establishment's document lines cite, gathered while the lines are
// written (the participants, the units and natures, the items, the accounts)
// and sent at the establishment's end to the run's scratch tables, where block
// 0's statements read them beside what the other register families cite.
// Each distinct row is kept once: the memory follows the establishment's
// distinct codes, never its documents or items.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Database;

// Distinct rows of COPY text, each kept once in one buffer.
class EfdLinhasDistintas {
public:
    // A row without its line end; false when it was there already.
    bool Inclui(std::string_view linha);
    // The rows, each ending in a line end.
    const std::string& Texto() const { return texto_; }
    bool Vazia() const { return quantas_ == 0; }
    void Limpa();

private:
    std::string_view Linha(uint32_t inicio) const;
    void Cresce();

    std::string texto_;
    std::vector<uint32_t> posicoes_;  // open addressing: where a row starts in texto_, plus 1; 0 is free
    size_t quantas_ = 0;
};

class EfdCitados {
public:
    using Valor = std::optional<std::string_view>;  // a column's text; nullopt for null

    void Participante(std::string_view idEntidade);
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
