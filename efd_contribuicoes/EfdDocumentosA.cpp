// Block A's service documents (A100 with A110 and A170): each establishment's
// documents and item rows read once, in file order, by one statement
// (Q_DocumentosA) through the read-ahead cursor. A document's lines are built
// from its rows when the next document begins: A100 carries sums over the
// items, so the item lines wait in memory for one document at a time. Values
// are formatted here from the server's exact values (EfdFormatos), and what
// the lines cite (partners, items, accounts) is gathered for block 0.
#include "EfdCitados.h"
#include "EfdFormatos.h"
#include "EfdLinhaLida.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "Rotinas.h"
#include "db/Query.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {
using efdformato::Aparado;

// The statement's columns, found by name once.
struct ColunasA {
    explicit ColunasA(const Query& q)
    {
        const auto col = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).Index(); };
        id = col("id_nota_fiscal"), registro = col("registro"), tipoNota = col("tipo_nota");
        operacao = col("tipo_documento"), emitente = col("emitente"), entidade = col("id_entidade");
        codSit = col("cod_sit"), serie = col("serie"), numero = col("numero_documento"), chave = col("chave_acesso");
        emissao = col("data_emissao"), saidaEntrada = col("data_saida_entrada"), valorTotal = col("valor_total");
        pagamento = col("forma_pagamento"), material = col("codigo_material"), produto = col("codigo_produto");
        descricao = col("descricao"), unidade = col("unidade_medida"), ncm = col("ncm"), aliqIcms = col("aliquota_icms");
        totalItem = col("total_item"), frete = col("valor_frete"), seguro = col("valor_seguro");
        desconto = col("valor_desconto"), baseCredito = col("codigo_base_credito"), uf = col("uf"), cfop = col("cfop");
        cstPis = col("cst_pis"), bcPis = col("base_calculo_pis"), aliqPis = col("aliquota_pis"), pis = col("valor_pis");
        cstCofins = col("cst_cofins"), bcCofins = col("base_calculo_cofins"), aliqCofins = col("aliquota_cofins");
        cofins = col("valor_cofins"), conta = col("cod_cta_item"), iss = col("vl_iss"), codInf = col("cod_inf");
    }
    int id, registro, tipoNota, operacao, emitente, entidade, codSit, serie, numero, chave, emissao, saidaEntrada;
    int valorTotal, pagamento, material, produto, descricao, unidade, ncm, aliqIcms, totalItem, frete, seguro;
    int desconto, baseCredito, uf, cfop, cstPis, bcPis, aliqPis, pis, cstCofins, bcCofins, aliqCofins, cofins;
    int conta, iss, codInf;
};

// What a document's lines need of it, kept while its rows arrive.
struct DocumentoA {
    std::string id;
    bool entrada = false, cancelado = false;
    std::string operacao, emitente, entidade, codSit, serie, numero, emissao, saidaEntrada, pagamento;
    std::optional<std::string> chave, codInf;
    bool nuloEmissao = true, nuloSaidaEntrada = true;
    std::optional<ExactDecimal> valorTotal;
    ExactDecimal iss, desconto, bcPis, pis, bcCofins, cofins;
    std::string itens;  // the A170 lines, in item order
    int quantosItens = 0;
};

// The lines of one establishment's service documents, built document by document.
class EscritorDocumentosA {
public:
    // What the period and layout decide of the lines.
    struct Periodo {
        int layout = 6;
        bool comConta = true;  // the item lines write their account (efd_com_conta)
        std::string inicio;    // the period's first day, "YYYY-MM-DD"
        std::string fim;       // its last day as the lines write it, "DDMMYYYY"
    };
    EscritorDocumentosA(const Periodo& periodo, EfdCitados& citados) : periodo_(periodo), citados_(citados) {}

    // A row of the statement: the first of its document starts it (the lines
    // of the one before are then appended to saida).
    void Le(const LinhaLida& l, const ColunasA& c, std::string& saida)
    {
        if (doc_.id != l.Texto(c.id)) {
            Conclui(saida);
            Inicia(l, c);
        }
        Item(l, c);
    }
    // The last document's lines.
    void Conclui(std::string& saida);

    int a100 = 0, a110 = 0, a170 = 0;

private:
    void Inicia(const LinhaLida& l, const ColunasA& c);
    void Item(const LinhaLida& l, const ColunasA& c);
    void LinhaA100(std::string& saida) const;

    Periodo periodo_;
    EfdCitados& citados_;
    DocumentoA doc_;
};

void EscritorDocumentosA::Inicia(const LinhaLida& l, const ColunasA& c)
{
    doc_.id = l.Texto(c.id);
    doc_.entrada = l.Texto(c.tipoNota) == "E";
    // The run's item rows mark a cancelled document's rows (cancelled,
    // cancelled late, denied or an unused number) with its own register, A100
    // (Q_PreparaItens): its line keeps its identification only, without items.
    doc_.cancelado = l.Texto(c.registro) == "A100";
    doc_.operacao = l.Texto(c.operacao);
    doc_.emitente = l.Texto(c.emitente);
    doc_.entidade = efdformato::Inicio(l.Texto(c.entidade), 60);
    doc_.codSit = l.Texto(c.codSit);
    doc_.serie = l.Texto(c.serie);
    doc_.numero = efdformato::Inicio(l.Texto(c.numero), 60);
    doc_.chave = l.Copia(c.chave);
    doc_.nuloEmissao = l.Nulo(c.emissao);
    doc_.emissao = l.Texto(c.emissao);
    doc_.nuloSaidaEntrada = l.Nulo(c.saidaEntrada);
    doc_.saidaEntrada = l.Texto(c.saidaEntrada);
    doc_.valorTotal = l.Talvez(c.valorTotal);
    doc_.pagamento = l.Texto(c.pagamento);
    doc_.iss = l.Decimal(c.iss);
    doc_.codInf = l.Copia(c.codInf);
    for (ExactDecimal* soma : {&doc_.desconto, &doc_.bcPis, &doc_.pis, &doc_.bcCofins, &doc_.cofins}) *soma = ExactDecimal();
    doc_.itens.clear();
    doc_.quantosItens = 0;
    // block 0 lists the partner of every service document, cancelled or not
    citados_.Participante(l.Opcional(c.entidade));
}

void EscritorDocumentosA::Item(const LinhaLida& l, const ColunasA& c)
{
    // the document's sums over its item rows (A100)
    static constexpr std::pair<ExactDecimal DocumentoA::*, int ColunasA::*> kSomas[] = {
        {&DocumentoA::desconto, &ColunasA::desconto}, {&DocumentoA::bcPis, &ColunasA::bcPis},
        {&DocumentoA::pis, &ColunasA::pis}, {&DocumentoA::bcCofins, &ColunasA::bcCofins},
        {&DocumentoA::cofins, &ColunasA::cofins}};
    for (const auto& [soma, coluna] : kSomas) doc_.*soma += l.Decimal(c.*coluna);
    if (doc_.cancelado) return;

    const bool saida = !doc_.entrada;
    LinhaArquivo linha(doc_.itens);
    linha << "A170";
    // three digits, and every digit past item 999 (never cut)
    const std::string numero = std::to_string(++doc_.quantosItens);
    linha.Abre().append(numero.size() < 3 ? 3 - numero.size() : 0, '0').append(numero);
    linha.Fecha() << l.Texto(c.produto);
    linha.Abre().append(Aparado(efdformato::Inicio(Aparado(l.Texto(c.descricao)), 255)));
    linha.Fecha();
    // an output item's value carries its freight and insurance
    Valor(linha, saida ? l.Decimal(c.totalItem) + l.Decimal(c.frete) + l.Decimal(c.seguro) : l.Decimal(c.totalItem));
    Valor(linha, l.Decimal(c.desconto));
    if (saida || l.Nulo(c.baseCredito)) linha << "";
    else {
        efdformato::Preenchido(linha.Abre(), l.Texto(c.baseCredito), 2, '0');
        linha.Fecha();
    }
    // the credit's origin: imported (a foreign partner, or from 006 an import's CFOP 1503 or 2503)
    const auto cfopImportacao = [&] {
        if (periodo_.layout < 6 || l.Nulo(c.cfop)) return false;
        const ExactDecimal cfop = l.Decimal(c.cfop).Truncate(0);
        return cfop == ExactDecimal::FromInt(1503) || cfop == ExactDecimal::FromInt(2503);
    };
    linha << (saida ? "" : l.Texto(c.uf) == "EX" || cfopImportacao() ? "1" : "0");
    for (const auto& [cst, bc, aliq, valor] : {std::tuple{c.cstPis, c.bcPis, c.aliqPis, c.pis},
                                                std::tuple{c.cstCofins, c.bcCofins, c.aliqCofins, c.cofins}}) {
        linha << l.Texto(cst);
        Valor(linha, l.Decimal(bc));
        Campo(linha, l.Decimal(aliq), efdformato::ValorCortado);
        Valor(linha, l.Decimal(valor));
    }
    linha << (periodo_.comConta ? l.Texto(c.conta) : std::string_view()) << "";
    linha.Grava();
    // what the item line cites: its item, its account
    citados_.Item(l.Opcional(c.material), l.Opcional(c.produto), l.Opcional(c.descricao), l.Opcional(c.unidade),
                  l.Opcional(c.ncm), l.Opcional(c.aliqIcms));
    if (periodo_.layout >= 3) citados_.Conta(l.Opcional(c.conta));
}

void EscritorDocumentosA::LinhaA100(std::string& saida) const
{
    const DocumentoA& d = doc_;
    LinhaArquivo linha(saida);
    linha << "A100" << d.operacao << d.emitente << d.entidade << d.codSit << d.serie << "" << d.numero;
    linha << (d.chave ? std::string_view(*d.chave) : std::string_view());
    // the document's date: its entry or exit, else its issue
    if (!d.nuloSaidaEntrada) efdformato::Data(linha.Abre(), d.saidaEntrada);
    else if (!d.nuloEmissao) efdformato::Data(linha.Abre(), d.emissao);
    else linha.Abre();
    linha.Fecha();
    if (d.cancelado) {
        // a cancelled document keeps its identification only: operation,
        // issuer, partner, situation, series, number, key and date (a required
        // field of the register); every value field empty
        for (int campo = 0; campo < 11; ++campo) linha << "";
        linha.Grava();
        return;
    }
    // the service's execution: the period's last day for a document issued before it
    if (periodo_.layout <= 2 || d.nuloEmissao) linha << "";
    else if (std::string_view(d.emissao).substr(0, 10) < periodo_.inicio) linha << periodo_.fim;
    else {
        efdformato::Data(linha.Abre(), d.emissao);
        linha.Fecha();
    }
    linha << (d.valorTotal ? d.valorTotal->ToString().toStdString() : std::string());
    // the document's payment: on credit (1), without payment (9 for "outros"), else in cash (0)
    linha << (d.pagamento == "1" ? "1" : d.pagamento == "2" ? "9" : "0");
    for (const ExactDecimal* v : {&d.desconto, &d.bcPis, &d.pis, &d.bcCofins, &d.cofins}) Valor(linha, *v);
    linha << "" << "" << d.iss.ToString().toStdString();
    linha.Grava();
}

void EscritorDocumentosA::Conclui(std::string& saida)
{
    if (doc_.id.empty()) return;
    LinhaA100(saida);
    ++a100;
    if (doc_.codInf) {
        LinhaArquivo linha(saida);
        linha << "A110" << *doc_.codInf << "";
        linha.Grava();
        ++a110;
    }
    saida += doc_.itens;
    a170 += doc_.quantosItens;
    doc_.id.clear();
}
}

// The service documents of one establishment, from its one statement (open at its first row).
void TF_ExportacaoEFDContribuicoes::DocumentosA(Query& q, int estabelecimento)
{
    const ColunasA colunas(q);
    EfdCitados citados;
    EscritorDocumentosA::Periodo periodo;
    periodo.layout = layout_->numero;
    periodo.comConta = layout_->numero >= 3 || fDataInicial >= QDate(2017, 11, 1);
    periodo.inicio = fDataInicial.toString(Qt::ISODate).toStdString();
    periodo.fim = fDataFinal.toString(QStringLiteral("ddMMyyyy")).toStdString();
    EscritorDocumentosA documentos(periodo, citados);
    std::string saida;
    LeDocumentos(q, saida, true, [&](const LinhaLida& l) { documentos.Le(l, colunas, saida); });
    documentos.Conclui(saida);
    saida_->WriteConverted(saida);
    citados.Envia(q.GetDatabase(), estabelecimento);
    ContaLinhas({{"A100", documentos.a100}, {"A110", documentos.a110}, {"A170", documentos.a170}});
}
