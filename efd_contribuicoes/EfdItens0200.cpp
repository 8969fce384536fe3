#include "EfdItens0200.h"

#include "EfdCitados.h"
#include "EfdFormatos.h"
#include "EfdLinhaLida.h"

#include "Rotinas.h"
#include "core/Exception.h"
#include "core/ExactDecimal.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
using Opcional = std::optional<std::string>;

Opcional Copia(EfdItens0200::Valor v) { return v ? Opcional(std::string(*v)) : Opcional(); }

// vorta.retira_espacos: null for a text of blanks only.
Opcional SemEspacos(EfdItens0200::Valor v)
{
    if (!v) return {};
    std::string s;
    efdformato::SemEspacosRepetidos(s, *v);
    return s.empty() ? Opcional() : Opcional(std::move(s));
}

bool SoAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool SoDigitos(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Texts compared as the statements order them: the database's collation is
// C.UTF-8 (byte order), and a null comes after every text.
int Compara(const Opcional& a, const Opcional& b)
{
    if (!a || !b) return a ? -1 : b ? 1 : 0;
    return a->compare(*b) < 0 ? -1 : a->compare(*b) > 0 ? 1 : 0;
}

}

// A line the code may have: the columns it writes, with the highest ICMS
// rate of the rows that give it (null only when they all have none).
struct EfdItens0200::Candidata {
    Opcional descr, codBarra, unid, tipo, codNcm, exIpi, codGen, codLst;
    std::optional<ExactDecimal> aliq;

    auto Colunas() const { return std::tie(descr, codBarra, unid, tipo, codNcm, exIpi, codGen, codLst); }
    // Whether this line comes before o: by description, unit and NCM, then
    // the highest rate (a line without rate first, as a descending order has it).
    bool Antes(const Candidata& o) const
    {
        if (const int c = Compara(descr, o.descr)) return c < 0;
        if (const int c = Compara(unid, o.unid)) return c < 0;
        if (const int c = Compara(codNcm, o.codNcm)) return c < 0;
        if (!aliq || !o.aliq) return !aliq && o.aliq;
        return *aliq > *o.aliq;
    }
};

EfdItens0200::EfdItens0200(FormataNcm formataNcm, QString estabelecimento, QString nome)
    : formataNcm_(std::move(formataNcm)), estabelecimento_(std::move(estabelecimento)), nome_(std::move(nome))
{
}

EfdItens0200::~EfdItens0200()
{
    if (adiado_) std::fclose(adiado_);
}

void EfdItens0200::Le(const Fonte& f)
{
    const Opcional codigo = Copia(f.codItem);
    if (temCodigo_ && codigo != codItem_) Conclui();
    temCodigo_ = true;
    codItem_ = codigo;
    Linha l;
    l.operacao = f.operacao;
    if (f.operacao) {
        // an operation's line: its description as it is, the other columns blank
        l.descr = Copia(f.descricao);
        l.codBarra = l.unid = l.exIpi = std::string(" ");
        l.tipo = std::string("99");
        l.aliq = std::string("0");
    } else {
        if (f.descricao) efdformato::TextoSemAcento(l.descr.emplace(), *f.descricao);
        l.codBarra = SemEspacos(f.codigoBarra);
        l.unid = SemEspacos(f.unidade);
        l.tipo = Copia(f.tipoItem);
        l.ncm = Copia(f.ncm);
        l.exIpi = Copia(f.exIpi);
        l.genero = Copia(f.genero);
        l.codLst = Copia(f.codLst);
        l.aliq = Copia(f.aliqIcms);
    }
    linhasDoCodigo_.push_back(std::move(l));
}

// The code's NCM: the highest of its item rows', formatted here when it is
// digits, else by the server.
EfdItens0200::NcmFormatado EfdItens0200::NcmDoCodigo() const
{
    const Opcional* ncm = nullptr;
    for (const Linha& l : linhasDoCodigo_)
        if (!l.operacao && l.ncm && (!ncm || *l.ncm > **ncm)) ncm = &l.ncm;
    if (!ncm) return {};
    if (!SoAscii(**ncm)) return formataNcm_(**ncm);
    std::string s;
    efdformato::SemEspacosRepetidos(s, **ncm);
    if (s.empty()) return {};
    if (!SoDigitos(s)) return formataNcm_(**ncm);
    const std::string_view digitos = std::string_view(s).substr(std::min(s.find_first_not_of('0'), s.size()));
    NcmFormatado formatado;
    // to_char marks a number wider than its mask with "#"
    formatado.codNcm = digitos.size() > 8 ? std::string(8, '#') : std::string(8 - digitos.size(), '0') + std::string(digitos);
    formatado.inicio = std::string(efdformato::Inicio(s, 2));
    return formatado;
}

void EfdItens0200::Conclui()
{
    if (!temCodigo_) return;
    temCodigo_ = false;
    const NcmFormatado formatado = NcmDoCodigo();

    // the code's distinct lines, each with its highest rate (sorted, so that
    // a code of many rows costs n log n); the first of them in order is written
    std::vector<Candidata> candidatas;
    candidatas.reserve(linhasDoCodigo_.size());
    for (Linha& l : linhasDoCodigo_) {
        Candidata c{std::move(l.descr), std::move(l.codBarra), std::move(l.unid), std::move(l.tipo),
                    std::string(" "), std::move(l.exIpi), std::string(" "), std::move(l.codLst), {}};
        if (!l.operacao) {
            c.codNcm = formatado.codNcm;
            c.codGen = l.genero ? std::move(l.genero) : formatado.inicio;
        }
        if (l.aliq) {
            c.aliq = ExactDecimal::Parse(std::string_view(*l.aliq));
            if (!c.aliq) throw Exception(QStringLiteral("Valor numérico inválido: %1").arg(TextoQ(*l.aliq)));
        }
        candidatas.push_back(std::move(c));
    }
    linhasDoCodigo_.clear();
    std::sort(candidatas.begin(), candidatas.end(),
              [](const Candidata& a, const Candidata& b) { return a.Colunas() < b.Colunas(); });
    const Candidata* escolhida = nullptr;
    for (auto grupo = candidatas.begin(); grupo != candidatas.end();) {
        auto fim = grupo + 1;
        for (; fim != candidatas.end() && fim->Colunas() == grupo->Colunas(); ++fim)
            if (fim->aliq && (!grupo->aliq || *fim->aliq > *grupo->aliq)) grupo->aliq = fim->aliq;
        if (!escolhida || grupo->Antes(*escolhida)) escolhida = &*grupo;
        grupo = fim;
    }
    EscreveLinha(codItem_, *escolhida);
}

void EfdItens0200::EscreveLinha(const Opcional& codItem, const Candidata& c)
{
    // a code that does not fit its field stops the run (vorta_fis.efd_codigo), in the order of the fields
    const auto codigo = [](const Opcional& v, int tamanho, const char* campo) {
        return v ? CodigoNoCampo(*v, tamanho, campo) : std::string_view();
    };
    const std::string_view cod = codigo(codItem, 60, "COD_ITEM do registro 0200");
    const std::string_view unid = codigo(c.unid, 6, "UNID_INV do registro 0200");
    const std::string_view ncm = codigo(c.codNcm, 8, "COD_NCM do registro 0200");
    const std::string_view exIpi = codigo(c.exIpi, 3, "EX_IPI do registro 0200");
    const std::string_view lst = codigo(c.codLst, 5, "COD_LST do registro 0200");
    // vorta_fis.efd_texto(…, 255)
    const auto texto = [](const Opcional& v) {
        return v ? efdformato::Aparado(efdformato::Inicio(efdformato::Aparado(*v), 255)) : std::string_view();
    };
    if (cod.empty())
        throw Exception(QCoreApplication::translate("TF_ExportacaoEFDContribuicoes",
                                                    "O item \"%1\" do estabelecimento %2 - %3 não tem código. Informe o "
                                                    "produto ou o material do item e gere o arquivo novamente.")
                            .arg(TextoQ(texto(c.descr)), estabelecimento_, nome_));
    LinhaArquivo linha(saida_);
    linha << "0200" << cod << texto(c.descr) << texto(c.codBarra) << " " << unid
          << (c.tipo ? std::string_view(*c.tipo) : std::string_view()) << ncm << exIpi
          << (c.codGen ? std::string_view(*c.codGen) : std::string_view()) << lst;
    efdformato::ValorCortado(linha.Abre(), c.aliq.value_or(ExactDecimal()));
    linha.Fecha();
    linha.Grava();
    ++linhas_;
    if (c.unid) unidades_.insert(*c.unid);
    Guarda();
}

void EfdItens0200::Guarda()
{
    if (saida_.size() < (1u << 16)) return;
    if (!adiado_ && !(adiado_ = std::tmpfile())) EfdFalhaTemporario();
    if (std::fwrite(saida_.data(), 1, saida_.size(), adiado_) != saida_.size()) EfdFalhaTemporario();
    saida_.clear();
}

void EfdItens0200::Descarrega(const std::function<void(std::string&)>& escreve)
{
    if (adiado_) {
        if (std::fflush(adiado_) != 0 || std::fseek(adiado_, 0, SEEK_SET) != 0) EfdFalhaTemporario();
        std::string parte;
        for (;;) {
            parte.resize(1 << 20);
            const size_t lidos = std::fread(parte.data(), 1, parte.size(), adiado_);
            if (lidos < parte.size() && std::ferror(adiado_)) EfdFalhaTemporario();
            if (lidos == 0) break;
            parte.resize(lidos);
            escreve(parte);
        }
        std::fclose(adiado_);
        adiado_ = nullptr;
    }
    if (!saida_.empty()) escreve(saida_);
    saida_.clear();
}
