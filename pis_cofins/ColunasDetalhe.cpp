#include "ColunasDetalhe.h"

#include "DetalheApoio.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include <iterator>

using RegrasDetalhe::Tabela;
using detalhe::ColunaGrade;

namespace {
constexpr const char* kContexto = "ColunasDetalhe";

// In the adjustments the free description is the widest text column from the
// start, so it (not the document number) takes the room the grid has left,
// also while the grid has no rows to measure yet.
const ColunaGrade kAjusteContribuicao[] = {
    {"DESC_TIPO_IMPOSTO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Imposto"), 75, false},
    {"ALIQUOTA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alíquota"), 0, false},
    {"DESC_TIPO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo"), 0, false},
    {"CODIGO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Ajuste"), 0, false},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Documento"), 0, false},
    {"DESCRICAO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Descrição"), 180, false},
    {"DATA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Data"), 0, false},
    {"VALOR", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor"), 0, false},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false}};
const ColunaGrade kAjusteContribuicaoBC[] = {
    {"DESC_TIPO_IMPOSTO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Imposto"), 75, false},
    {"DESC_TIPO_CONTRIBUICAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo de Contribuição"), 0, false},
    {"CST", QT_TRANSLATE_NOOP("ColunasDetalhe", "CST"), 0, false},
    {"ALIQUOTA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alíquota"), 0, false},
    {"DESC_TIPO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo"), 0, false},
    {"CODIGO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Ajuste"), 0, false},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Documento"), 0, false},
    {"DESCRICAO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Descrição"), 180, false},
    {"DATA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Data"), 0, false},
    {"VALOR_ACRESCIMO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Acréscimos"), 0, true},
    {"VALOR_REDUCAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Reduções"), 0, true},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false}};
const ColunaGrade kAjusteCredito[] = {
    {"DESC_TIPO_IMPOSTO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Imposto"), 75, false},
    {"ALIQUOTA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alíquota"), 0, false},
    {"DESC_ORIGEM_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Origem de Crédito"), 0, false},
    {"DESC_TIPO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo"), 0, false},
    {"DESC_RECEITA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Receita"), 0, false},
    {"CODIGO_TIPO_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Crédito"), 0, false},
    {"CODIGO_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Ajuste"), 0, false},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Documento"), 0, false},
    {"DESC_AJUSTE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Descrição"), 180, false},
    {"DATA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Data"), 0, false},
    {"VALOR", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor"), 0, false},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false},
    {"CONTA_CONTABIL", QT_TRANSLATE_NOOP("ColunasDetalhe", "Conta Contábil"), 0, false},
    {"DESCRICAO_CONTA_CONTABIL", QT_TRANSLATE_NOOP("ColunasDetalhe", "Descrição"), 0, false}};
const ColunaGrade kOutrasContribuicoes[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Código Empresa"), 0, false},
    {"DESCRICAO_OPERACAO_PIS_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "Operação"), 0, false},
    {"DESC_TIPO_CONTRIBUICAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo de Contribuição"), 0, false},
    {"ID_ENTIDADE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Entidade"), 0, false},
    {"RAZAO_SOCIAL", QT_TRANSLATE_NOOP("ColunasDetalhe", "Nome"), 0, false},
    {"DATA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Data"), 0, false},
    {"VALOR_OPERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor"), 0, true},
    {"CST_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP CST"), 0, false},
    {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Cálculo"), 0, true},
    {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Alíquota"), 0, false},
    {"VALOR_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Valor Contribuição"), 0, true},
    {"CST_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS CST"), 0, false},
    {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Cálculo"), 0, true},
    {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Alíquota"), 0, false},
    {"VALOR_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Valor Contribuição"), 0, true},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false}};
const ColunaGrade kOutrosCreditos[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Código Empresa"), 0, false},
    {"CODIGO_TIPO_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo Crédito"), 0, false},
    {"CODIGO_BASE_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Base Crédito"), 0, false},
    {"DESC_OPERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Operação"), 0, false},
    {"CODIGO_ENTIDADE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Entidade"), 0, false},
    {"NOME_ENTIDADE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Nome"), 0, false},
    {"DESC_ORIGEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Origem"), 0, false},
    {"DATA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Data"), 0, false},
    {"VALOR_OPERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor"), 0, true},
    {"CST_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP CST"), 0, false},
    {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Cálculo"), 0, true},
    {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Alíquota"), 0, false},
    {"BASE_PIS_MI", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP MI"), 0, true},
    {"BASE_PIS_NT", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP NT"), 0, true},
    {"BASE_PIS_EX", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP EX"), 0, true},
    {"BASE_CREDITO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Crédito"), 0, true},
    {"VALOR_CREDITO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Valor Crédito"), 0, true},
    {"CST_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS CST"), 0, false},
    {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Cálculo"), 0, true},
    {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Alíquota"), 0, false},
    {"BASE_COFINS_MI", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS MI"), 0, true},
    {"BASE_COFINS_NT", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS NT"), 0, true},
    {"BASE_COFINS_EX", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS EX"), 0, true},
    {"BASE_CREDITO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Crédito"), 0, true},
    {"VALOR_CREDITO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Valor Crédito"), 0, true},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false}};
const ColunaGrade kAquisicao[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Código Empresa "), 0, false},
    {"CODIGO_TIPO_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo Crédito"), 0, false},
    {"CODIGO_BASE_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Base Crédito"), 0, false},
    {"GRUPO_BEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Grupo Bem"), 0, false},
    {"DESC_ORIGEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Origem"), 0, false},
    {"DESCRICAO_BEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Descrição"), 0, false},
    {"INDICADOR_UTILIZACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Indicador Utilização"), 0, false},
    {"DATA_OPERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Aquisição"), 0, false},
    {"VALOR_OPERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor"), 0, true},
    {"VALOR_ENCARGO_DEDUZIR", QT_TRANSLATE_NOOP("ColunasDetalhe", "Dedução"), 0, true},
    {"BASE_CALCULO_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor Base"), 0, true},
    {"DESC_PARCELAS", QT_TRANSLATE_NOOP("ColunasDetalhe", "Número Parcelas"), 0, false},
    {"VALOR_PARCELAS", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor Parcela"), 0, true},
    {"CST_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP CST"), 0, false},
    {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Cálculo"), 0, true},
    {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Alíquota"), 0, false},
    {"BASE_PIS_MI", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP MI"), 0, true},
    {"BASE_PIS_NT", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP NT"), 0, true},
    {"BASE_PIS_EX", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP EX"), 0, true},
    {"BASE_CREDITO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Crédito"), 0, true},
    {"VALOR_CREDITO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Valor Crédito"), 0, true},
    {"CST_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS CST"), 0, false},
    {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Cálculo"), 0, true},
    {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Alíquota"), 0, false},
    {"BASE_COFINS_MI", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS MI"), 0, true},
    {"BASE_COFINS_NT", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS NT"), 0, true},
    {"BASE_COFINS_EX", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS EX"), 0, true},
    {"BASE_CREDITO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Crédito"), 0, true},
    {"VALOR_CREDITO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Valor Crédito"), 0, true},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false}};
const ColunaGrade kDepreciacao[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("ColunasDetalhe", "Código Empresa "), 0, false},
    {"CODIGO_TIPO_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Tipo Crédito"), 0, false},
    {"CODIGO_BASE_CREDITO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Base Crédito"), 0, false},
    {"GRUPO_BEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Grupo Bem"), 0, false},
    {"DESC_ORIGEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Origem"), 0, false},
    {"DESCRICAO_BEM", QT_TRANSLATE_NOOP("ColunasDetalhe", "Descrição"), 0, false},
    {"INDICADOR_UTILIZACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Indicador Utilização"), 0, false},
    {"VALOR_OPERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor"), 0, true},
    {"VALOR_ENCARGO_DEDUZIR", QT_TRANSLATE_NOOP("ColunasDetalhe", "Dedução"), 0, true},
    {"VALOR_BASE", QT_TRANSLATE_NOOP("ColunasDetalhe", "Valor Base"), 0, true},
    {"CST_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP CST"), 0, false},
    {"BASE_CALCULO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Cálculo"), 0, true},
    {"ALIQUOTA_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Alíquota"), 0, false},
    {"BASE_PIS_MI", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP MI"), 0, true},
    {"BASE_PIS_NT", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP NT"), 0, true},
    {"BASE_PIS_EX", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP EX"), 0, true},
    {"BASE_CREDITO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Base Crédito"), 0, true},
    {"VALOR_CREDITO_PIS", QT_TRANSLATE_NOOP("ColunasDetalhe", "PIS/PASEP Valor Crédito"), 0, true},
    {"CST_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS CST"), 0, false},
    {"BASE_CALCULO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Cálculo"), 0, true},
    {"ALIQUOTA_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Alíquota"), 0, false},
    {"BASE_COFINS_MI", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS MI"), 0, true},
    {"BASE_COFINS_NT", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS NT"), 0, true},
    {"BASE_COFINS_EX", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS EX"), 0, true},
    {"BASE_CREDITO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Base Crédito"), 0, true},
    {"VALOR_CREDITO_COFINS", QT_TRANSLATE_NOOP("ColunasDetalhe", "COFINS Valor Crédito"), 0, true},
    {"CRIACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Criação"), 0, false},
    {"ALTERACAO", QT_TRANSLATE_NOOP("ColunasDetalhe", "Alteração"), 0, false}};

struct Colunas {
    const ColunaGrade* c;
    size_t n;
};

Colunas De(Tabela t)
{
    switch (t) {
    case Tabela::AjusteContribuicao: return {kAjusteContribuicao, std::size(kAjusteContribuicao)};
    case Tabela::AjusteContribuicaoBC: return {kAjusteContribuicaoBC, std::size(kAjusteContribuicaoBC)};
    case Tabela::AjusteCredito: return {kAjusteCredito, std::size(kAjusteCredito)};
    case Tabela::OutrasContribuicoes: return {kOutrasContribuicoes, std::size(kOutrasContribuicoes)};
    case Tabela::OutrosCreditos: return {kOutrosCreditos, std::size(kOutrosCreditos)};
    case Tabela::Aquisicao: return {kAquisicao, std::size(kAquisicao)};
    case Tabela::Depreciacao: return {kDepreciacao, std::size(kDepreciacao)};
    }
    return {nullptr, 0};
}
}  // namespace

namespace ColunasDetalhe {
void Define(TDBGrid* grade, Tabela t)
{
    const Colunas c = De(t);
    detalhe::DefineColunas(grade, kContexto, c.c, c.n);
}

void Traduz(TDBGrid* grade, Tabela t)
{
    const Colunas c = De(t);
    detalhe::TraduzColunas(grade, kContexto, c.c, c.n);
}

void Formata(Query& q, Tabela t)
{
    using detalhe::Formata;
    const QString valor = QStringLiteral("#,0.00"), taxa = QStringLiteral("#,0.0000");
    switch (t) {
    case Tabela::AjusteContribuicao:
    case Tabela::AjusteCredito:
        Formata(q, valor, {"VALOR"});
        Formata(q, taxa, {"ALIQUOTA"});
        return;
    case Tabela::AjusteContribuicaoBC:
        Formata(q, valor, {"VALOR", "VALOR_ACRESCIMO", "VALOR_REDUCAO"});
        Formata(q, taxa, {"ALIQUOTA"});
        return;
    case Tabela::OutrasContribuicoes:
        Formata(q, valor, {"VALOR_OPERACAO", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_PIS", "VALOR_COFINS"});
        Formata(q, taxa, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"});
        return;
    case Tabela::OutrosCreditos:
    case Tabela::Aquisicao:
    case Tabela::Depreciacao:
        Formata(q, valor,
                {"VALOR_OPERACAO", "VALOR_ENCARGO_DEDUZIR", "VALOR_PARCELAS", "BASE_CALCULO_CREDITO", "VALOR_BASE",
                 "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "BASE_PIS_MI", "BASE_PIS_NT", "BASE_PIS_EX", "BASE_COFINS_MI",
                 "BASE_COFINS_NT", "BASE_COFINS_EX", "BASE_CREDITO_PIS", "BASE_CREDITO_COFINS", "VALOR_CREDITO_PIS",
                 "VALOR_CREDITO_COFINS", "VALOR_PIS", "VALOR_COFINS"});
        Formata(q, taxa, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"});
        return;
    }
}
}  // namespace ColunasDetalhe
