#include "EfdCitados.h"

#include "core/Exception.h"
#include "core/SystemError.h"
#include "db/Database.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <utility>

#include <cstring>
#include <functional>
#include <initializer_list>

// ---------------------------------------------------------------- distinct rows

namespace {
// MurmurHash64A of a text with a seed: two seeds give the two halves of a fingerprint.
uint64_t Mistura(std::string_view t, uint64_t semente)
{
    constexpr uint64_t m = 0xc6a4a7935bd1e995ULL;
    constexpr int r = 47;
    uint64_t h = semente ^ (t.size() * m);
    size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        uint64_t k;
        std::memcpy(&k, t.data() + i, 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    if (i < t.size()) {
        uint64_t k = 0;
        std::memcpy(&k, t.data() + i, t.size() - i);
        h ^= k;
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}
}

void EfdFalhaTemporario()
{
    const int erro = errno;
    throw EInOutError(QCoreApplication::translate("TF_ExportacaoEFDContribuicoes",
                                                  "Não foi possível usar um arquivo temporário: %1").arg(SystemErrorText(erro)));
}

EfdLinhasDistintas::~EfdLinhasDistintas()
{
    if (arquivo_) std::fclose(arquivo_);
}

bool EfdLinhasDistintas::Inclui(std::string_view linha)
{
    if ((quantas_ + 1) * 10 > tabela_.size() * 7) Cresce();
    const Impressao nova{Mistura(linha, 0x9e3779b97f4a7c15ULL), Mistura(linha, 0x7f4a7c159e3779b9ULL) | 1};
    const size_t mascara = tabela_.size() - 1;
    for (size_t i = nova.a & mascara;; i = (i + 1) & mascara) {
        Impressao& slot = tabela_[i];
        if (slot.b == nova.b && slot.a == nova.a) return false;
        if (slot.b != 0) continue;
        slot = nova;
        ++quantas_;
        if (!arquivo_ && !(arquivo_ = std::tmpfile())) EfdFalhaTemporario();
        if (std::fwrite(linha.data(), 1, linha.size(), arquivo_) != linha.size() || std::fputc('\n', arquivo_) == EOF)
            EfdFalhaTemporario();
        return true;
    }
}

void EfdLinhasDistintas::Cresce()
{
    std::vector<Impressao> antiga(std::max<size_t>(tabela_.size() * 2, 1024));
    antiga.swap(tabela_);
    const size_t mascara = tabela_.size() - 1;
    for (const Impressao& p : antiga) {
        if (p.b == 0) continue;
        size_t i = p.a & mascara;
        while (tabela_[i].b != 0) i = (i + 1) & mascara;
        tabela_[i] = p;
    }
}

std::string EfdLinhasDistintas::Proximas(size_t tamanho)
{
    if (!arquivo_) return {};
    if (!lendo_) {
        lendo_ = true;
        if (std::fflush(arquivo_) != 0 || std::fseek(arquivo_, 0, SEEK_SET) != 0) EfdFalhaTemporario();
    }
    std::string parte = std::exchange(resto_, std::string());
    size_t fim = std::string::npos;
    // whole rows only (at least one): what follows the last line end waits for the next piece
    while (fim == std::string::npos) {
        const size_t antes = parte.size();
        parte.resize(antes + tamanho);
        const size_t lidos = std::fread(parte.data() + antes, 1, tamanho, arquivo_);
        if (lidos < tamanho && std::ferror(arquivo_)) EfdFalhaTemporario();
        parte.resize(antes + lidos);
        fim = parte.rfind('\n');
        if (lidos == 0) break;
    }
    resto_ = fim == std::string::npos ? parte : parte.substr(fim + 1);
    parte.resize(fim == std::string::npos ? 0 : fim + 1);
    return parte;
}

void EfdLinhasDistintas::Limpa()
{
    if (arquivo_) std::fclose(arquivo_);
    arquivo_ = nullptr;
    lendo_ = false;
    resto_.clear();
    tabela_.clear();
    tabela_.shrink_to_fit();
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
void Copia(Database& db, const char* comando, EfdLinhasDistintas& linhas, int estabelecimento)
{
    if (linhas.Vazia()) return;
    const std::string prefixo = std::to_string(estabelecimento) + '\t';
    db.CopyIn(comando, [&]() -> QByteArray {
        const std::string linhasLidas = linhas.Proximas(1 << 20);
        QByteArray parte;
        parte.reserve(static_cast<qsizetype>(linhasLidas.size() + linhasLidas.size() / 8));
        for (size_t pos = 0; pos < linhasLidas.size();) {
            const size_t fim = linhasLidas.find('\n', pos) + 1;
            parte.append(prefixo.data(), static_cast<qsizetype>(prefixo.size()));
            parte.append(linhasLidas.data() + pos, static_cast<qsizetype>(fim - pos));
            pos = fim;
        }
        return parte;
    });
}
}

void EfdCitados::Participante(Valor idEntidade)
{
    Linha(linha_, {Valor("P"), idEntidade, Valor(), Valor(), Valor()});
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
