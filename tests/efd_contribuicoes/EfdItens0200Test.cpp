// The item lines (0200) of an establishment built from the rows of their
// statement: which line a code gets when its rows disagree, the code's NCM and
// genre, the operations' lines, the faults that stop the run, and the lines
// kept aside past memory and given back whole, in order.
#include "EfdItens0200.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {
using V = std::optional<std::string>;

// A source row with the defaults of a plain item: unit UN, type 01, NCM
// 09012100, no genre of its own, rate 18.
struct Row {
    V cod = "P-1", descr = "Cafe", barra, unid = "UN", tipo = "01", ncm = "09012100", exIpi = " ", genero, lst,
      aliq = "18";
    bool operacao = false;
};

struct Saida {
    std::vector<std::string> linhas;
    std::vector<std::string> unidades;
    std::vector<std::string> ncmsNoServidor;
};

EfdItens0200::Valor Vista(const V& v) { return v ? EfdItens0200::Valor(*v) : EfdItens0200::Valor(); }

// Runs the rows (already in code order) through the builder; the server's
// NCM format is stood in for by "N" and the text's length, and its genre by
// "SG". The lines come back in the file's code page (Latin-1).
Saida Constroi(const std::vector<Row>& rows)
{
    Saida s;
    EfdItens0200 itens(
        [&s](std::string_view ncm) {
            s.ncmsNoServidor.emplace_back(ncm);
            return EfdItens0200::NcmFormatado{"N" + std::to_string(ncm.size()), std::string("SG")};
        },
        QStringLiteral("200"), QStringLiteral("Filial"));
    for (const Row& r : rows)
        itens.Le({r.operacao, Vista(r.cod), Vista(r.descr), Vista(r.barra), Vista(r.unid), Vista(r.tipo), Vista(r.ncm),
                  Vista(r.exIpi), Vista(r.genero), Vista(r.lst), Vista(r.aliq)});
    itens.Conclui();
    std::string texto;
    itens.Descarrega([&texto](std::string& parte) { texto += parte; });
    for (size_t pos = 0; pos < texto.size();) {
        const size_t fim = texto.find("\r\n", pos);
        s.linhas.push_back(texto.substr(pos, fim - pos));
        pos = fim + 2;
    }
    EXPECT_EQ(static_cast<int>(s.linhas.size()), itens.Linhas());
    s.unidades.assign(itens.Unidades().begin(), itens.Unidades().end());
    return s;
}

Row Com(std::initializer_list<std::pair<V Row::*, V>> campos)
{
    Row r;
    for (const auto& [campo, valor] : campos) r.*campo = valor;
    return r;
}
}

TEST(EfdItens0200, OneLinePerCodeChosenAsTheServerOrdersTheCodesRows)
{
    const struct {
        const char* nome;
        std::vector<Row> rows;
        std::vector<std::string> linhas;
    } casos[] = {
        {"one row",
         {Row{}},
         {"|0200|P-1|Cafe|||UN|01|09012100||09||18,00|"}},
        {"accents and line breaks gone; the smallest description wins",
         {Com({{&Row::descr, "Café\ttorrado"}}), Com({{&Row::descr, " Café Especial "}})},
         {"|0200|P-1|Cafe Especial|||UN|01|09012100||09||18,00|"}},
        {"one description, the highest rate of its rows",
         {Com({{&Row::aliq, "7"}}), Com({{&Row::aliq, "18.5"}}), Com({{&Row::aliq, std::nullopt}})},
         {"|0200|P-1|Cafe|||UN|01|09012100||09||18,50|"}},
        {"the same description, unit and NCM: a line that has no rate at all comes first",
         {Com({{&Row::barra, "789"}, {&Row::aliq, std::nullopt}}), Com({{&Row::aliq, "12"}})},
         {"|0200|P-1|Cafe|789||UN|01|09012100||09||0,00|"}},
        {"the same line from two rows, one without rate: the other's rate",
         {Com({{&Row::aliq, std::nullopt}}), Com({{&Row::aliq, "5"}})},
         {"|0200|P-1|Cafe|||UN|01|09012100||09||5,00|"}},
        {"a null unit comes after every unit",
         {Com({{&Row::unid, std::nullopt}}), Com({{&Row::unid, "  KG "}})},
         {"|0200|P-1|Cafe|||KG|01|09012100||09||18,00|"}},
        {"the code's highest NCM on its line, with the genre of its first digits",
         {Com({{&Row::ncm, "04012010"}}), Com({{&Row::descr, "Biscoito"}, {&Row::ncm, "19059090"}})},
         {"|0200|P-1|Biscoito|||UN|01|19059090||19||18,00|"}},
        {"short NCM filled with zeros, a longer one marked; a material's genre stays",
         {Com({{&Row::ncm, "901"}}), Com({{&Row::cod, "P-2"}, {&Row::ncm, "123456789"}, {&Row::genero, "07"}})},
         {"|0200|P-1|Cafe|||UN|01|00000901||90||18,00|", "|0200|P-2|Cafe|||UN|01|########||07||18,00|"}},
        {"no NCM, no genre",
         {Com({{&Row::ncm, std::nullopt}, {&Row::aliq, "0"}})},
         {"|0200|P-1|Cafe|||UN|01|||||0,00|"}},
        {"an operation: its description as it is, type 99, no rate",
         {Row{.cod = "O7", .descr = "Aluguel de máquinas", .barra = {}, .unid = {}, .tipo = {}, .ncm = {},
              .exIpi = {}, .genero = {}, .lst = {}, .aliq = {}, .operacao = true}},
         {"|0200|O7|Aluguel de m\xE1quinas||||99|||||0,00|"}},
        {"a service item with its service code and IPI exception",
         {Com({{&Row::cod, " S-1 "}, {&Row::descr, "Manutenção"}, {&Row::ncm, std::nullopt}, {&Row::exIpi, "01"},
               {&Row::lst, "1401"}, {&Row::aliq, "0"}})},
         {"|0200|S-1|Manutencao|||UN|01||01||1401|0,00|"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Constroi(c.rows).linhas, c.linhas);
    }
}

TEST(EfdItens0200, UnitsForRegister0190AreTheUnitsTheLinesWrite)
{
    const Saida s = Constroi({Com({{&Row::unid, "CX"}}), Com({{&Row::unid, "UN"}}),
                              Com({{&Row::cod, "P-2"}, {&Row::unid, "KG"}}), Com({{&Row::cod, "P-3"}, {&Row::unid, std::nullopt}})});
    // P-1 writes CX (CX before UN): UN is not listed
    EXPECT_EQ(s.unidades, (std::vector<std::string>{"CX", "KG"}));
}

TEST(EfdItens0200, AnNcmThatIsNotDigitsIsFormattedByTheServer)
{
    const Saida s = Constroi({Com({{&Row::ncm, "0901-21"}}), Com({{&Row::cod, "P-2"}, {&Row::ncm, " 1905 9090 "}})});
    EXPECT_EQ(s.ncmsNoServidor, (std::vector<std::string>{"0901-21", " 1905 9090 "}));
    EXPECT_EQ(s.linhas.front(), "|0200|P-1|Cafe|||UN|01|N7||SG||18,00|");
}

TEST(EfdItens0200, WhatTheFieldsCannotCarryStopsTheRun)
{
    const struct {
        const char* nome;
        Row row;
        const char* mensagem;
    } casos[] = {
        {"no code", Com({{&Row::cod, std::nullopt}}), "O item \"Cafe\" do estabelecimento 200 - Filial não tem código"},
        {"blank code", Com({{&Row::cod, "  "}}), "O item \"Cafe\" do estabelecimento 200 - Filial não tem código"},
        {"code past 60", Com({{&Row::cod, std::string(61, 'X')}}), "COD_ITEM do registro 0200 tem 61 caracteres"},
        {"unit past 6", Com({{&Row::unid, "CAIXA12"}}), "UNID_INV do registro 0200 tem 7 caracteres"},
        {"service code past 5", Com({{&Row::lst, "14.010"}}), "COD_LST do registro 0200 tem 6 caracteres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        try {
            Constroi({c.row});
        } catch (const Exception& e) {
            erro = e.Message();
        }
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
}

TEST(EfdItens0200, ManyLinesAreKeptAsideAndGivenBackInOrder)
{
    std::vector<Row> rows;
    for (int i = 0; i < 5000; ++i) {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "P%05d", i);
        rows.push_back(Com({{&Row::cod, std::string(codigo)}, {&Row::descr, "Item de numero " + std::to_string(i)}}));
        // a second row of the same code, which loses to the first
        rows.push_back(Com({{&Row::cod, std::string(codigo)}, {&Row::descr, "Zz"}}));
    }
    const Saida s = Constroi(rows);
    ASSERT_EQ(s.linhas.size(), 5000u);
    EXPECT_EQ(s.linhas.front(), "|0200|P00000|Item de numero 0|||UN|01|09012100||09||18,00|");
    EXPECT_EQ(s.linhas[2500], "|0200|P02500|Item de numero 2500|||UN|01|09012100||09||18,00|");
    EXPECT_EQ(s.linhas.back(), "|0200|P04999|Item de numero 4999|||UN|01|09012100||09||18,00|");
}
