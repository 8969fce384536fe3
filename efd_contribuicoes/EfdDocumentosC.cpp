// Block C's goods documents (C100 with C110, C120, C170 and C175): each
// establishment's documents and items read once, in file order, by one
// statement (Q_DocumentosC) whose next rows the server produces while the
// client builds the lines of the rows it has. A document's lines are built
// from its rows when the next document begins: C100 carries sums over the
// items, so the item lines wait in memory for one document at a time.
// Values are formatted here from the server's exact values, as the register
// statements format them (EfdFormatos).
#include "EfdCitados.h"
#include "EfdFormatos.h"
#include "EfdLinhaLida.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "Rotinas.h"
#include "core/Exception.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using efdformato::Aparado;

// The statement's columns, found by name once.
struct Colunas {
    explicit Colunas(const Query& q)
    {
        const auto col = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).Index(); };
        id = col("id_nota_fiscal"), tipoNota = col("tipo_nota"), emitente = col("emitente"), entidade = col("id_entidade");
        modelo = col("modelo"), codSit = col("cod_sit"), serie = col("serie"), numero = col("numero_documento");
        chave = col("chave_acesso"), emissao = col("data_emissao"), saidaEntrada = col("data_saida_entrada");
        valorTotal = col("valor_total"), pagamento = col("forma_pagamento"), origem = col("origem");
        totalProdutos = col("total_produtos"), frete = col("modalidade_frete"), resolucao = col("possui_resolucao_icms_sefaz");
        desoneracao = col("valor_desoneracao_icms"), importacao = col("importacao"), tipoDi = col("tipo_di");
        numeroDi = col("numero_di"), acdraw = col("numero_acdraw"), codInf = col("cod_inf");
        material = col("codigo_material"), produto = col("codigo_produto"), descricaoItem = col("descricao"), ncm = col("ncm");
        descricao = col("descricao_material"), quantidade = col("quantidade");
        unidade = col("unidade_medida"), totalItem = col("total_item"), desconto = col("valor_desconto");
        despesas = col("despesas_acessorias"), valorFrete = col("valor_frete"), cfop = col("cfop"), cstIcms = col("cst_icms");
        bcIcms = col("base_calculo_icms"), aliqIcms = col("aliquota_icms"), icms = col("valor_icms");
        bcIcmsSt = col("base_calculo_icms_st"), aliqIcmsSt = col("aliquota_icms_st"), icmsSt = col("valor_icms_st");
        cstIpi = col("cst_ipi"), bcIpi = col("base_calculo_ipi"), aliqIpi = col("aliquota_ipi"), ipi = col("vlr_ipi_item");
        cstPis = col("cst_pis"), bcPis = col("base_calculo_pis"), aliqPis = col("aliquota_pis"), pis = col("valor_pis");
        cstCofins = col("cst_cofins"), bcCofins = col("base_calculo_cofins"), aliqCofins = col("aliquota_cofins");
        cofins = col("valor_cofins"), empresa = col("codigo_empresa");
        conta = col("cod_cta_item");
        const char* partes[12] = {"base_pis_mi", "base_pis_nt", "base_pis_ex", "valor_pis_mi", "valor_pis_nt",
                                  "valor_pis_ex", "base_cofins_mi", "base_cofins_nt", "base_cofins_ex",
                                  "valor_cofins_mi", "valor_cofins_nt", "valor_cofins_ex"};
        for (int k = 0; k < 12; ++k) classes[k] = col(partes[k]);
    }
    int id, tipoNota, emitente, entidade, modelo, codSit, serie, numero, chave, emissao, saidaEntrada, valorTotal;
    int pagamento, origem, totalProdutos, frete, resolucao, desoneracao, importacao, tipoDi, numeroDi, acdraw, codInf;
    int material, produto, descricaoItem, ncm, descricao, quantidade, unidade, totalItem, desconto, despesas, valorFrete, cfop, cstIcms, bcIcms;
    int aliqIcms, icms, bcIcmsSt, aliqIcmsSt, icmsSt, cstIpi, bcIpi, aliqIpi, ipi, cstPis, bcPis, aliqPis, pis;
    int cstCofins, bcCofins, aliqCofins, cofins, conta, empresa;
    int classes[12];  // base and value of PIS and COFINS in the MI, NT and EX classes of an input item
};

// The key and sums of a C175 line: the NFC-e items of a document grouped by
// CFOP, situations and rates, in that order (a missing COFINS situation last).
struct ChaveC175 {
    ExactDecimal cfop;
    std::string cstPis;
    std::optional<std::string> cstCofins;
    ExactDecimal aliqPis, aliqCofins;
    bool operator<(const ChaveC175& o) const
    {
        if (cfop != o.cfop) return cfop < o.cfop;
        if (cstPis != o.cstPis) return cstPis < o.cstPis;
        if (cstCofins != o.cstCofins) return !cstCofins ? false : !o.cstCofins ? true : *cstCofins < *o.cstCofins;
        if (aliqPis != o.aliqPis) return aliqPis < o.aliqPis;
        return aliqCofins < o.aliqCofins;
    }
};
struct SomaC175 {
    ExactDecimal operacao, desconto, bcPis, pis, bcCofins, cofins;
    std::optional<std::string> conta;  // the greatest account of the group
};

// What a document's lines need of it, kept while its rows arrive.
struct Documento {
    std::string id;
    bool entrada = false, cancelado = false, nfce = false;
    std::string emitente, entidade, modelo, codSit, serie, numero, empresa, emissao, saidaEntrada, origem, codInf;
    std::optional<std::string> chave;
    // "123 (modelo 55, série 1, empresa 10)", as the run's messages name the
    // document (vorta_fis.efd_descricao_documento)
    QString Descricao() const
    {
        return QStringLiteral("%1 (modelo %2%3, empresa %4)")
            .arg(TextoQ(numero), TextoQ(modelo), serie.empty() ? QString() : QStringLiteral(", série ") + TextoQ(serie),
                 TextoQ(empresa));
    }
    std::optional<std::string> pagamento, frete;
    std::string tipoDi, numeroDi, acdraw;
    bool nuloNumeroDi = true, nuloAcdraw = true, importacao = false;
    int resolucao = 0;
    ExactDecimal valorTotal, totalProdutos, desoneracao;
    ExactDecimal desconto, totalItens, valorFrete, despesas, bcIcms, icms, bcIcmsSt, icmsSt, ipi, pis, cofins;
    ExactDecimal pisImportacao, cofinsImportacao;  // an import's (C120)
    std::string itens;          // the C170 lines, in item order
    std::vector<size_t> fimItem;  // where each C170 line ends in itens
    std::map<ChaveC175, SomaC175> consolidados;
};

// The taxation type (CODIGO_TIPO_TRIBUTACAO) of each PIS and COFINS situation code.
using Tributacao = std::map<std::string, std::string, std::less<>>;

// The lines of one establishment's goods documents, built document by document.
class EscritorDocumentosC {
public:
    // tributacao: the taxation type of each PIS and COFINS situation
    // What the period and layout decide of the lines.
    struct Periodo {
        int layout = 6;
        bool chaveDeTerceiros = true;  // a third party's NF-e key is written (from April 2012)
        bool semPagamento = false;     // payment form 2 is "9 - sem pagamento" (before July 2012)
        bool comConta = true;          // the item lines write their account (efd_com_conta)
        bool contaObrigatoria = true;  // the account is required (from November 2017)
    };
    // tributacao: the taxation type of each PIS and COFINS situation; faltas:
    // where the faults of the item lines' data go
    EscritorDocumentosC(const Periodo& periodo, const Tributacao& tributacao, EfdCitados& citados,
                        std::set<EfdFalta>& faltas)
        : periodo_(periodo), layout_(periodo.layout), tributacao_(tributacao), citados_(citados), faltas_(faltas) {}

    // A row of the statement: the first of its document starts it (the lines
    // of the one before are then appended to saida).
    void Le(const LinhaLida& l, const Colunas& c, std::string& saida)
    {
        if (doc_.id != l.Texto(c.id)) {
            if (!doc_.id.empty()) Conclui(saida);
            Inicia(l, c);
        }
        Item(l, c);
    }
    // The last document's lines.
    void Conclui(std::string& saida);

    int c100 = 0, c110 = 0, c120 = 0, c170 = 0, c175 = 0;

private:
    void Inicia(const LinhaLida& l, const Colunas& c);
    void Item(const LinhaLida& l, const Colunas& c);
    void LinhaC170(const LinhaLida& l, const Colunas& c, bool saida, const std::optional<ExactDecimal>& pis,
                   const std::optional<ExactDecimal>& cofins);
    void LinhaC100(std::string& saida) const;
    void LinhaC120(std::string& saida) const;
    void LinhasC175(std::string& saida) const;

    void Faltas(const LinhaLida& l, const Colunas& c, const char* registro);

    Periodo periodo_;
    int layout_;
    const Tributacao& tributacao_;
    EfdCitados& citados_;
    std::set<EfdFalta>& faltas_;
    Documento doc_;
};

void EscritorDocumentosC::Inicia(const LinhaLida& l, const Colunas& c)
{
    doc_.id = l.Texto(c.id);
    doc_.entrada = l.Texto(c.tipoNota) == "E";
    doc_.emitente = l.Texto(c.emitente);
    doc_.entidade = l.Texto(c.entidade);
    doc_.modelo = Aparado(l.Texto(c.modelo));
    doc_.codSit = l.Texto(c.codSit);
    // cancelled, cancelled late, denied or an unused number: identification only
    doc_.cancelado = doc_.codSit == "02" || doc_.codSit == "03" || doc_.codSit == "04" || doc_.codSit == "05";
    doc_.nfce = layout_ >= 3 && doc_.modelo == "65";
    std::string serie;
    efdformato::SemEspacosRepetidos(serie, l.Texto(c.serie));
    doc_.serie = CodigoNoCampo(serie, 3, "SER do registro C100");
    doc_.numero = CodigoNoCampo(l.Texto(c.numero), 9, "NUM_DOC do registro C100");
    doc_.chave = l.Copia(c.chave);
    doc_.empresa = l.Texto(c.empresa);
    doc_.emissao = l.Texto(c.emissao);
    doc_.saidaEntrada = l.Texto(c.saidaEntrada);
    doc_.origem = l.Texto(c.origem);
    doc_.codInf = l.Texto(c.codInf);
    doc_.pagamento = l.Copia(c.pagamento);
    doc_.frete = l.Copia(c.frete);
    doc_.importacao = l.Texto(c.importacao) == "1";
    doc_.tipoDi = l.Nulo(c.tipoDi) ? std::string("0") : std::string(l.Texto(c.tipoDi));
    doc_.nuloNumeroDi = l.Nulo(c.numeroDi);
    doc_.numeroDi = l.Texto(c.numeroDi);
    doc_.nuloAcdraw = l.Nulo(c.acdraw);
    doc_.acdraw = l.Texto(c.acdraw);
    doc_.resolucao = l.Nulo(c.resolucao) ? 0 : std::atoi(std::string(l.Texto(c.resolucao)).c_str());
    doc_.valorTotal = l.Decimal(c.valorTotal);
    doc_.totalProdutos = l.Decimal(c.totalProdutos);
    // the document's relief counts once; only an output's, from layout 003
    doc_.desoneracao = !doc_.entrada && layout_ >= 3 ? l.Decimal(c.desoneracao) : ExactDecimal();
    for (ExactDecimal* soma : {&doc_.desconto, &doc_.totalItens, &doc_.valorFrete, &doc_.despesas, &doc_.bcIcms, &doc_.icms,
                               &doc_.bcIcmsSt, &doc_.icmsSt, &doc_.ipi, &doc_.pis, &doc_.cofins, &doc_.pisImportacao,
                               &doc_.cofinsImportacao})
        *soma = ExactDecimal();
    doc_.itens.clear();
    doc_.fimItem.clear();
    doc_.consolidados.clear();
    // block 0 lists the partner of every document whose line names it: not an
    // NFC-e (from layout 003) nor a cancelled-type document, whose COD_PART is empty
    if (!doc_.nfce && !doc_.cancelado) citados_.Participante(l.Texto(c.entidade));
}

void EscritorDocumentosC::Item(const LinhaLida& l, const Colunas& c)
{
    const bool saida = !doc_.entrada;
    // an input item's PIS and COFINS are its class parts, rounded
    const auto classes = [&](int primeira) {
        return (l.Decimal(c.classes[primeira]) + l.Decimal(c.classes[primeira + 1]) + l.Decimal(c.classes[primeira + 2])).Round(2);
    };
    const std::optional<ExactDecimal> pis = saida ? l.Talvez(c.pis) : classes(3);
    const std::optional<ExactDecimal> cofins = saida ? l.Talvez(c.cofins) : classes(9);
    // the document's sums over its items (C100)
    static constexpr std::pair<ExactDecimal Documento::*, int Colunas::*> kSomas[] = {
        {&Documento::desconto, &Colunas::desconto}, {&Documento::totalItens, &Colunas::totalItem},
        {&Documento::valorFrete, &Colunas::valorFrete}, {&Documento::despesas, &Colunas::despesas},
        {&Documento::bcIcms, &Colunas::bcIcms}, {&Documento::icms, &Colunas::icms},
        {&Documento::bcIcmsSt, &Colunas::bcIcmsSt}, {&Documento::icmsSt, &Colunas::icmsSt},
        {&Documento::ipi, &Colunas::ipi}};
    for (const auto& [soma, coluna] : kSomas) doc_.*soma += l.Decimal(c.*coluna);
    doc_.pis += pis.value_or(ExactDecimal());
    doc_.cofins += cofins.value_or(ExactDecimal());
    if (doc_.cancelado) return;
    if (doc_.entrada && doc_.importacao) {
        doc_.pisImportacao += l.Decimal(c.pis);
        doc_.cofinsImportacao += l.Decimal(c.cofins);
    }
    const std::optional<ExactDecimal> quantidade = l.Talvez(c.quantidade);
    const ExactDecimal zero;
    // C170: 002 to 005 the items with a quantity, 006 those with a quantity or
    // a value (the document's); from 003 the NFC-e items go to C175 instead
    const bool comQuantidade = layout_ >= 6 ? quantidade.value_or(zero) + doc_.valorTotal > zero
                                            : quantidade && *quantidade > zero;
    // the data the item's line needs (its register: C170, or C175 for an NFC-e output item)
    if ((comQuantidade && !doc_.nfce) || (doc_.nfce && saida)) Faltas(l, c, doc_.nfce ? "C175" : "C170");
    if (comQuantidade && !doc_.nfce) {
        LinhaC170(l, c, saida, pis, cofins);
        // what the item line cites: its unit and nature, its item, its account
        citados_.UnidadeNatureza(l.Opcional(c.unidade), l.Opcional(c.cfop));
        citados_.Item(l.Opcional(c.material), l.Opcional(c.produto), l.Opcional(c.descricaoItem), l.Opcional(c.unidade),
                      l.Opcional(c.ncm), l.Opcional(c.aliqIcms));
        if (layout_ >= 3) citados_.Conta(l.Opcional(c.conta));
    } else if (doc_.nfce && saida && !l.Nulo(c.cstPis) && quantidade && *quantidade > zero) {
        ChaveC175 k{l.Decimal(c.cfop), std::string(l.Texto(c.cstPis)),
                    l.Nulo(c.cstCofins) ? std::optional<std::string>() : std::string(l.Texto(c.cstCofins)),
                    l.Decimal(c.aliqPis), l.Decimal(c.aliqCofins)};
        SomaC175& s = doc_.consolidados[k];
        static constexpr std::pair<ExactDecimal SomaC175::*, int Colunas::*> kSomas[] = {
            {&SomaC175::operacao, &Colunas::totalItem}, {&SomaC175::desconto, &Colunas::desconto},
            {&SomaC175::bcPis, &Colunas::bcPis}, {&SomaC175::pis, &Colunas::pis},
            {&SomaC175::bcCofins, &Colunas::bcCofins}, {&SomaC175::cofins, &Colunas::cofins}};
        for (const auto& [soma, coluna] : kSomas) s.*soma += l.Decimal(c.*coluna);
        if (!l.Nulo(c.conta) && (!s.conta || *s.conta < l.Texto(c.conta))) s.conta = std::string(l.Texto(c.conta));
    }
}

void EscritorDocumentosC::Faltas(const LinhaLida& l, const Colunas& c, const char* registro)
{
    const bool semConta = periodo_.contaObrigatoria && (l.Nulo(c.conta) || Aparado(l.Texto(c.conta)).empty());
    const bool semCstPis = l.Nulo(c.cstPis) || Aparado(l.Texto(c.cstPis)).empty();
    const bool semCstCofins = l.Nulo(c.cstCofins) || Aparado(l.Texto(c.cstCofins)).empty();
    if (!semConta && !semCstPis && !semCstCofins) return;
    const QString reg = QString::fromLatin1(registro);
    const QString descricao = doc_.Descricao();
    for (const auto& [falta, campo] : {std::pair{semConta, "COD_CTA"}, {semCstPis, "CST_PIS"}, {semCstCofins, "CST_COFINS"}})
        if (falta) faltas_.insert({reg, QString::fromLatin1(campo), 1, std::nullopt, descricao});
}

void EscritorDocumentosC::LinhaC170(const LinhaLida& l, const Colunas& c, bool saida, const std::optional<ExactDecimal>& pis,
                            const std::optional<ExactDecimal>& cofins)
{
    const ExactDecimal zero;
    LinhaArquivo linha(doc_.itens);
    linha << "C170";
    std::string& numero = linha.Abre();
    numero += std::to_string(doc_.fimItem.size() + 1);
    linha.Fecha() << l.Texto(c.produto);
    if (l.Nulo(c.descricao)) linha << "";
    else {
        efdformato::Descricao(linha.Abre(), l.Texto(c.descricao), 255);
        linha.Fecha();
    }
    const std::optional<ExactDecimal> quantidade = l.Talvez(c.quantidade);
    Campo(linha, layout_ >= 6 && quantidade.value_or(zero) == zero ? ExactDecimal::FromInt(1) : quantidade,
          efdformato::Quantidade);
    linha << Aparado(l.Texto(c.unidade));
    // an output item's value carries its freight
    Valor(linha, saida ? l.Decimal(c.totalItem) + l.Decimal(c.valorFrete) : l.Decimal(c.totalItem));
    Valor(linha, l.Talvez(c.desconto));
    linha << "1";
    const auto preenchido = [&](int col, int n) {
        if (l.Nulo(col)) linha << "";
        else {
            efdformato::Preenchido(linha.Abre(), Aparado(l.Texto(col)), n, '0');
            linha.Fecha();
        }
    };
    preenchido(c.cstIcms, 3);
    for (int vez = 0; vez < 2; ++vez) Campo(linha, l.Talvez(c.cfop), efdformato::Codigo4);
    Valor(linha, l.Talvez(c.bcIcms));
    Campo(linha, l.Talvez(c.aliqIcms), efdformato::ValorCortado);
    Valor(linha, l.Talvez(c.icms));
    Valor(linha, l.Talvez(c.bcIcmsSt));
    Campo(linha, l.Talvez(c.aliqIcmsSt), efdformato::ValorCortado);
    Valor(linha, l.Talvez(c.icmsSt));
    linha << "0";
    preenchido(c.cstIpi, 2);
    linha << "";
    Valor(linha, l.Talvez(c.bcIpi));
    Campo(linha, l.Talvez(c.aliqIpi), efdformato::ValorCortado);
    Valor(linha, l.Talvez(c.ipi));
    // the base is written from 003 when the situation is taxed (type 1), or
    // of type 3 with a value; otherwise "0"
    const auto base = [&](int cst, int bcSaida, int primeira, const std::optional<ExactDecimal>& valor, int aliq) {
        linha << l.Texto(cst);
        const auto situacao = l.Nulo(cst) ? tributacao_.end() : tributacao_.find(l.Texto(cst));
        const std::string_view tributacao = situacao == tributacao_.end() ? std::string_view() : situacao->second;
        const bool escreve = layout_ <= 2 || tributacao == "1" || (tributacao == "3" && valor && valor->Truncate(2) > zero);
        if (!escreve) linha << "0";
        else if (saida) Valor(linha, l.Talvez(bcSaida));
        else Valor(linha, l.Decimal(c.classes[primeira]) + l.Decimal(c.classes[primeira + 1]) + l.Decimal(c.classes[primeira + 2]));
        Campo(linha, l.Talvez(aliq), efdformato::Aliquota);
        linha << "" << "";
        Valor(linha, valor);
    };
    base(c.cstPis, c.bcPis, 0, pis, c.aliqPis);
    base(c.cstCofins, c.bcCofins, 6, cofins, c.aliqCofins);
    linha << (periodo_.comConta ? l.Texto(c.conta) : std::string_view());
    linha.Grava();
    doc_.fimItem.push_back(doc_.itens.size());
}

void EscritorDocumentosC::LinhaC100(std::string& saida) const
{
    const Documento& d = doc_;
    const bool cancelado = d.cancelado;
    const ExactDecimal zero;
    LinhaArquivo linha(saida);
    linha << "C100" << (d.entrada ? "0" : "1") << d.emitente << (cancelado || d.nfce ? std::string_view() : d.entidade);
    const bool modeloProprio = d.modelo == "01" || d.modelo == "1B" || d.modelo == "04" || d.modelo == "55" || d.nfce;
    const std::string_view codMod = modeloProprio ? std::string_view(d.modelo) : std::string_view("55");
    linha << codMod << d.codSit << d.serie << d.numero;
    const bool chave = (codMod == "55" || (d.nfce && codMod == "65")) && (periodo_.chaveDeTerceiros || d.emitente == "0");
    linha << (chave && d.chave ? CodigoNoCampo(*d.chave, 44, "CHV_NFE do registro C100") : std::string_view());
    if (cancelado) {
        // a cancelled-type document keeps only its identification
        for (int campo = 0; campo < 20; ++campo) linha << "";
        linha.Grava();
        return;
    }
    efdformato::Data(linha.Abre(), d.emissao);
    linha.Fecha();
    // the later of the entry and the issue (the entry when they are equal or one is missing)
    const std::string& es = !d.saidaEntrada.empty() && d.emissao > d.saidaEntrada ? d.emissao
                            : d.saidaEntrada.empty() ? d.emissao : d.saidaEntrada;
    efdformato::Data(linha.Abre(), es);
    linha.Fecha();
    Valor(linha, d.valorTotal);
    // the official list of the period: "9 - sem pagamento" gave way to "2 - outros" in July 2012
    linha << (!d.pagamento ? "" : *d.pagamento == "0" ? "0" : *d.pagamento == "1" ? "1"
                                : *d.pagamento == "2" ? (periodo_.semPagamento ? "9" : "2") : "");
    Valor(linha, d.desconto);
    linha << "0";
    ExactDecimal merc;
    if (layout_ <= 2 && !d.entrada) merc = d.desconto > zero ? d.totalItens : d.valorTotal;
    else if (d.entrada)
        merc = (d.origem == "FE" || d.origem == "ES" || d.origem == "DS") && d.totalItens != d.valorTotal ? d.totalProdutos
                                                                                                       : d.valorTotal;
    else merc = d.desconto + (layout_ >= 6 && d.resolucao == 1 ? zero : d.desoneracao) > zero ? d.totalItens : d.valorTotal;
    Valor(linha, merc);
    if (layout_ <= 2) linha << (!d.frete ? "9" : *d.frete == "0" ? "1" : *d.frete == "2" ? "2" : "9");
    else if (d.nfce) linha << "9";
    else linha << (d.frete && *d.frete == "2" ? std::string("1") : d.frete.value_or(std::string()));
    Valor(linha, d.valorFrete);
    linha << "0";
    for (const ExactDecimal* v : {&d.despesas, &d.bcIcms, &d.icms}) Valor(linha, *v);
    for (const ExactDecimal* v : {&d.bcIcmsSt, &d.icmsSt, &d.ipi}) {
        if (d.nfce) linha << "";
        else Valor(linha, *v);
    }
    // an NFC-e's PIS and COFINS only when there are any
    for (const ExactDecimal* v : {&d.pis, &d.cofins}) {
        if (d.nfce && !(*v > zero)) linha << "";
        else Valor(linha, *v);
    }
    linha << (d.nfce ? "" : "0") << (d.nfce ? "" : "0");
    linha.Grava();
}

void EscritorDocumentosC::LinhaC120(std::string& saida) const
{
    LinhaArquivo linha(saida);
    linha << "C120" << doc_.tipoDi;
    // the declaration's number with its digits alone
    std::string numero;
    for (const char ch : doc_.numeroDi)
        if (ch != '/' && ch != '-') numero += ch;
    linha << (doc_.nuloNumeroDi ? std::string_view() : CodigoNoCampo(numero, 10, "NUM_DOC_IMP do registro C120", doc_.Descricao()));
    Valor(linha, doc_.pisImportacao);
    Valor(linha, doc_.cofinsImportacao);
    linha << (doc_.nuloAcdraw ? std::string_view() : CodigoNoCampo(doc_.acdraw, 20, "NUM_ACDRAW do registro C120", doc_.Descricao()));
    linha.Grava();
}

void EscritorDocumentosC::LinhasC175(std::string& saida) const
{
    for (const auto& [k, s] : doc_.consolidados) {
        LinhaArquivo linha(saida);
        linha << "C175";
        k.cfop.Truncate(0).AppendTo(linha.Abre(), ',');
        linha.Fecha();
        Valor(linha, s.operacao);
        Valor(linha, s.desconto);
        const auto situacao = [&linha](std::string_view cst) {
            efdformato::Preenchido(linha.Abre(), Aparado(cst), 2, '0');
            linha.Fecha();
        };
        situacao(k.cstPis);
        Valor(linha, s.bcPis);
        Campo(linha, k.aliqPis, efdformato::ValorCortado);
        linha << "" << "";
        Valor(linha, s.pis);
        if (k.cstCofins) situacao(*k.cstCofins);
        else linha << "";
        Valor(linha, s.bcCofins);
        Campo(linha, k.aliqCofins, efdformato::ValorCortado);
        linha << "" << "";
        Valor(linha, s.cofins);
        linha << (s.conta ? std::string_view(*s.conta) : std::string_view()) << "";
        linha.Grava();
    }
}

void EscritorDocumentosC::Conclui(std::string& saida)
{
    if (doc_.id.empty()) return;
    LinhaC100(saida);
    ++c100;
    if (!doc_.cancelado && !doc_.codInf.empty()) {
        LinhaArquivo linha(saida);
        linha << "C110" << doc_.codInf << "";
        linha.Grava();
        ++c110;
    }
    if (doc_.entrada && !doc_.cancelado && doc_.importacao) {
        LinhaC120(saida);
        ++c120;
    }
    // layout 002 writes the items in their order, later layouts the last one first
    const size_t n = doc_.fimItem.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t item = layout_ <= 2 ? k : n - 1 - k;
        const size_t inicio = item == 0 ? 0 : doc_.fimItem[item - 1];
        saida.append(doc_.itens, inicio, doc_.fimItem[item] - inicio);
    }
    c170 += static_cast<int>(n);
    LinhasC175(saida);
    c175 += static_cast<int>(doc_.consolidados.size());
    for (const auto& [k, soma] : doc_.consolidados)
        if (soma.conta) citados_.Conta(std::string_view(*soma.conta));
    doc_.id.clear();
}
}

// The goods documents of one establishment, from its one statement.
void TF_ExportacaoEFDContribuicoes::DocumentosC(const QVariantHash& empresa, bool somenteFaltas)
{
    Tributacao tributacao;
    {
        // a handful of rows, read before the documents
        Query situacoes;
        situacoes.SQL = QStringList{QStringLiteral("SELECT codigo_situacao_pis_cofins, codigo_tipo_tributacao "
                                                   "FROM vorta_fis.situacao_tributaria_pis_cofins")};
        situacoes.Open();
        for (; !situacoes.Eof(); situacoes.Next())
            tributacao.emplace(situacoes.Fields(0).AsString().toStdString(), situacoes.Fields(1).AsString().toStdString());
    }
    // smaller batches than the other registers': rows of some sixty columns,
    // two batches in memory (the one read and the one on its way)
    Registro(QStringLiteral("DOCUMENTOS_C")).FetchSize = 2000;
    Query& q = AbreRegistro(QStringLiteral("DOCUMENTOS_C"), empresa);
    if (q.Eof()) {
        q.Close();
        return;
    }
    const Colunas colunas(q);
    EfdCitados citados;
    EscritorDocumentosC::Periodo periodo;
    periodo.layout = layout_->numero;
    periodo.chaveDeTerceiros = fDataInicial >= QDate(2012, 4, 1);
    periodo.semPagamento = fDataInicial < QDate(2012, 7, 1);
    periodo.comConta = layout_->numero >= 3 || fDataInicial >= QDate(2017, 11, 1);
    periodo.contaObrigatoria = fDataInicial >= QDate(2017, 11, 1);
    EscritorDocumentosC documentos(periodo, tributacao, citados, faltas_);
    std::string saida;
    LeDocumentos(q, saida, !somenteFaltas, [&](const LinhaLida& l) { documentos.Le(l, colunas, saida); });
    documentos.Conclui(saida);
    if (somenteFaltas) return;
    saida_->WriteConverted(saida);
    citados.Envia(q.GetDatabase(), empresa.value(QStringLiteral("CODIGO_EMPRESA")).toInt());
    ContaLinhas({{"C100", documentos.c100}, {"C110", documentos.c110}, {"C120", documentos.c120},
                 {"C170", documentos.c170}, {"C175", documentos.c175}});
}
