#pragma once
// Register 0200 of one establishment, built on the client from its rows of
// the run's statement (Q_Itens0200), which come in the order of the lines:
// all the rows of an item code together. A code's line is chosen when the next code begins, so
// only one code's rows are ever held. The lines wait in a temporary file
// until they are written (after 0190, which lists the units they cite): the
// memory follows one item code, never the establishment's items.
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

class EfdItens0200 {
public:
    using Valor = std::optional<std::string_view>;  // a column's text; nullopt for null
    // One row of the statement.
    struct Fonte {
        bool operacao = false;  // an operation of the period's other operations
        Valor codItem, descricao, codigoBarra, unidade, tipoItem, ncm, exIpi, genero, codLst, aliqIcms;
    };
    // An NCM the client does not format (anything but digits): its cod_ncm,
    // to_char(retira_espacos(ncm)::numeric, 'FM00000000'), and the first two
    // characters of its retira_espacos, as the server gives them (and with
    // the server's error for a text that is not a number).
    struct NcmFormatado {
        std::optional<std::string> codNcm, inicio;
    };
    using FormataNcm = std::function<NcmFormatado(std::string_view ncm)>;

    // estabelecimento and nome name the establishment in the run's messages.
    EfdItens0200(FormataNcm formataNcm, QString estabelecimento, QString nome);
    ~EfdItens0200();
    EfdItens0200(const EfdItens0200&) = delete;
    EfdItens0200& operator=(const EfdItens0200&) = delete;

    // A row; the first of a new item code concludes the code before.
    void Le(const Fonte& f);
    // The last code's line.
    void Conclui();
    // The lines, in order, a piece at a time (a piece may end inside a line;
    // the last ends with one).
    void Descarrega(const std::function<void(std::string&)>& escreve);

    // The units the lines write (UNID_INV before it is checked), for 0190.
    const std::set<std::string>& Unidades() const { return unidades_; }
    int Linhas() const { return linhas_; }

private:
    // A row as the candidate lines of its code need it; opt: null.
    struct Linha {
        bool operacao = false;
        std::optional<std::string> descr, codBarra, unid, tipo, ncm, exIpi, genero, codLst, aliq;
    };
    struct Candidata;
    NcmFormatado NcmDoCodigo() const;
    void EscreveLinha(const std::optional<std::string>& codItem, const Candidata& c);
    void Guarda();

    FormataNcm formataNcm_;
    QString estabelecimento_, nome_;
    std::optional<std::string> codItem_;
    bool temCodigo_ = false;  // a code's rows are being read
    std::vector<Linha> linhasDoCodigo_;
    std::string saida_;
    std::FILE* adiado_ = nullptr;  // the lines past the first piece
    std::set<std::string> unidades_;
    int linhas_ = 0;
};
