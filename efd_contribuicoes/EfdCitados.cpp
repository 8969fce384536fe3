#include "EfdCitados.h"

#include "db/Database.h"

#include <QByteArray>

#include <cstring>
#include <functional>
#include <initializer_list>

// ---------------------------------------------------------------- distinct rows

std::string_view EfdLinhasDistintas::Linha(uint32_t inicio) const
{
    const char* p = texto_.data() + inicio;
    const void* fim = std::memchr(p, '\n', texto_.size() - inicio);
    return {p, static_cast<size_t>(static_cast<const char*>(fim) - p)};
}

bool EfdLinhasDistintas::Inclui(std::string_view linha)
{
    if ((quantas_ + 1) * 2 > posicoes_.size()) Cresce();
    const size_t mascara = posicoes_.size() - 1;
    for (size_t i = std::hash<std::string_view>()(linha) & mascara;; i = (i + 1) & mascara) {
        if (posicoes_[i] == 0) {
            posicoes_[i] = static_cast<uint32_t>(texto_.size()) + 1;
            texto_.append(linha);
            texto_ += '\n';
            ++quantas_;
            return true;
        }
        if (Linha(posicoes_[i] - 1) == linha) return false;
    }
}

void EfdLinhasDistintas::Cresce()
{
    std::vector<uint32_t> antigas(std::max<size_t>(posicoes_.size() * 2, 1024), 0);
    antigas.swap(posicoes_);
    const size_t mascara = posicoes_.size() - 1;
    for (const uint32_t p : antigas) {
        if (p == 0) continue;
        size_t i = std::hash<std::string_view>()(Linha(p - 1)) & mascara;
        while (posicoes_[i] != 0) i = (i + 1) & mascara;
        posicoes_[i] = p;
    }
}

void EfdLinhasDistintas::Limpa()
{
    texto_.clear();
    texto_.shrink_to_fit();
    posicoes_.clear();
    posicoes_.shrink_to_fit();
    quantas_ = 0;
}

// ---------------------------------------------------------------- cited codes

namespace {
void Coluna(std::string& linha, EfdCitados::Valor v)
{
    if (!v) {
        linha += "\\N";
        return;
    }
    for (const char c : *v) {
        switch (c) {
        case '\\': linha += "\\\\"; break;
        case '\t': linha += "\\t"; break;
        case '\n': linha += "\\n"; break;
        case '\r': linha += "\\r"; break;
        default: linha += c;
        }
    }
}

// A row of COPY text: each value escaped, or \N for null, between tabs.
void Linha(std::string& linha, std::initializer_list<EfdCitados::Valor> valores)
{
    linha.clear();
    for (const EfdCitados::Valor& v : valores) {
        if (&v != valores.begin()) linha += '\t';
        Coluna(linha, v);
    }
}

// Sends the rows, each after the establishment's code, into a table.
void Copia(Database& db, const char* comando, const EfdLinhasDistintas& linhas, int estabelecimento)
{
    if (linhas.Vazia()) return;
    const QByteArray prefixo = QByteArray::number(estabelecimento) + '\t';
    const std::string& texto = linhas.Texto();
    size_t pos = 0;
    db.CopyIn(comando, [&]() -> QByteArray {
        QByteArray parte;
        while (pos < texto.size() && parte.size() < (1 << 20)) {
            const size_t fim = texto.find('\n', pos) + 1;
            parte += prefixo;
            parte.append(texto.data() + pos, static_cast<qsizetype>(fim - pos));
            pos = fim;
        }
        return parte;
    });
}
}

void EfdCitados::Participante(std::string_view idEntidade)
{
    Linha(linha_, {Valor("P"), Valor(idEntidade), Valor(), Valor(), Valor()});
    citados_.Inclui(linha_);
}

void EfdCitados::UnidadeNatureza(Valor unidade, Valor cfop)
{
    Linha(linha_, {Valor("U"), Valor(), unidade, cfop, Valor()});
    citados_.Inclui(linha_);
}

void EfdCitados::Item(Valor material, Valor produto, Valor descricao, Valor unidade, Valor ncm, Valor aliquotaIcms)
{
    Linha(linha_, {material, produto, descricao, unidade, ncm, aliquotaIcms});
    itens_.Inclui(linha_);
}

void EfdCitados::Conta(Valor conta)
{
    Linha(linha_, {Valor("A"), Valor(), Valor(), Valor(), conta});
    citados_.Inclui(linha_);
}

void EfdCitados::Envia(Database& db, int estabelecimento)
{
    Copia(db, "COPY pg_temp.efd_citado (estabelecimento, lista, id_entidade, unidade_medida, cfop, conta) FROM STDIN",
          citados_, estabelecimento);
    Copia(db, "COPY pg_temp.efd_citado_item (estabelecimento, codigo_material, codigo_produto, descricao, "
              "unidade_medida, ncm, aliquota_icms) FROM STDIN",
          itens_, estabelecimento);
    citados_.Limpa();
    itens_.Limpa();
}
