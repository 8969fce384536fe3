// Block M: the period's assessment. Credits (M100/M500 families), the
// contribution with its adjustments (M200/M600 families) and the revenue
// without contribution (M400/M800 families); one walker per family serves
// both passes, writing straight to the file or keeping the lines.
#include "U_ExportacaoEFDContribuicoes.h"

#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"

namespace {
// Register code of a block-M family for a tax: "M100" and 4 give "M500".
QString Reg(const char* pis, int imposto)
{
    QString r = QString::fromLatin1(pis);
    if (imposto == 4) r[1] = QChar(r[1].unicode() + 4);
    return r;
}

QVariant Campo(const Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).Value(); }

// The hand-over totals go to the server as exact decimal text; it rounds them to cents.
QString Decimal(const ExactDecimal& valor) { return valor.ToServerText(); }

const QString kTipoImposto = QStringLiteral("TIPO_IMPOSTO");
}

void TF_ExportacaoEFDContribuicoes::ArvoreCreditos(int imposto, const DestinoLinha& destino, bool detalhes)
{
    const QString m100 = Reg("M100", imposto), m105 = Reg("M105", imposto), m110 = Reg("M110", imposto),
                  m115 = Reg("M115", imposto);
    Query& credito = AbreRegistro(m100, {{kTipoImposto, imposto}});
    for (; !credito.Eof(); credito.Next()) {
        destino(credito, m100);
        QVariantHash chaves{{kTipoImposto, imposto},
                            {QStringLiteral("CODIGO_TIPO_RECEITA"), Campo(credito, "codigo_tipo_receita")},
                            {QStringLiteral("CODIGO_TIPO_CREDITO"), Campo(credito, "codigo_tipo_credito")},
                            {QStringLiteral("ALIQUOTA"), Campo(credito, "aliquota")},
                            {QStringLiteral("ORIGEM_CREDITO"), Campo(credito, "origem_credito")}};
        Query& base = AbreRegistro(m105, chaves);
        for (; !base.Eof(); base.Next()) destino(base, m105);
        base.Close();
        Query& ajuste = AbreRegistro(m110, chaves);
        for (; !ajuste.Eof(); ajuste.Next()) {
            destino(ajuste, m110);
            if (!detalhes) continue;
            QVariantHash linha = chaves;
            linha.insert(QStringLiteral("TIPO_AJUSTE"), Campo(ajuste, "tipo_ajuste"));
            linha.insert(QStringLiteral("CODIGO_AJUSTE"), Campo(ajuste, "codigo_ajuste"));
            linha.insert(QStringLiteral("NUMERO_DOCUMENTO"), Campo(ajuste, "numero_documento"));
            linha.insert(QStringLiteral("DESCRICAO_AJUSTE"), Campo(ajuste, "descricao_ajuste"));
            linha.insert(QStringLiteral("DATA"), Campo(ajuste, "data"));
            Query& detalhe = AbreRegistro(m115, linha);
            for (; !detalhe.Eof(); detalhe.Next()) {
                AdicionaConta(detalhe.FieldByName(QStringLiteral("cod_cta")).AsString());
                destino(detalhe, m115);
            }
            detalhe.Close();
        }
        ajuste.Close();
    }
    credito.Close();
}

void TF_ExportacaoEFDContribuicoes::ArvoreReceitas(int imposto, const DestinoLinha& destino)
{
    const QString m400 = Reg("M400", imposto), m410 = Reg("M410", imposto);
    Query& receita = AbreRegistro(m400, {{kTipoImposto, imposto}});
    for (; !receita.Eof(); receita.Next()) {
        AdicionaConta(receita.FieldByName(QStringLiteral("cod_cta_chave")).AsString());
        destino(receita, m400);
        Query& natureza = AbreRegistro(m410, {{kTipoImposto, imposto},
                                              {QStringLiteral("CST"), Campo(receita, "cst_chave")},
                                              {QStringLiteral("COD_CTA"), Campo(receita, "cod_cta_chave")}});
        for (; !natureza.Eof(); natureza.Next()) destino(natureza, m410);
        natureza.Close();
    }
    receita.Close();
}

void TF_ExportacaoEFDContribuicoes::AdicionaConta(const QString& codigo)
{
    // only the two-pass layouts list the cited accounts in 0500
    if (layout_->duasPassagens && !codigo.trimmed().isEmpty()) AdicionaClausulaIN(2, codigo.trimmed());
}

// Pass 1: the buffered families and the accounts they cite (layouts 003 to 006).
void TF_ExportacaoEFDContribuicoes::PrimeiraPassagemM()
{
    const auto guarda = [this](EfdBufferBlocoM& buffer) -> DestinoLinha {
        return [this, &buffer](const Query& q, const QString& reg) { IncluirLinhaBuffer(q, buffer, reg); };
    };
    for (int imposto : {3, 4}) {
        EfdBufferBlocoM& creditos = imposto == 3 ? CDS_BlocoM100 : CDS_BlocoM500;
        EfdBufferBlocoM& receitas = imposto == 3 ? CDS_BlocoM400 : CDS_BlocoM800;
        if (layout_->numero >= 4)
            ArvoreCreditos(imposto, guarda(creditos), fDataInicial >= QDate(2014, 4, 1));
        if (layout_->numero >= 5 && fDataInicial >= QDate(2011, 5, 1)) {
            Query& contas = AbreRegistro(QStringLiteral("CONTAS_AJUSTES_BC"), {{kTipoImposto, imposto}});
            for (; !contas.Eof(); contas.Next()) AdicionaConta(contas.FieldByName(QStringLiteral("cod_cta")).AsString());
            contas.Close();
        }
        ArvoreReceitas(imposto, guarda(receitas));
    }
}

void TF_ExportacaoEFDContribuicoes::BlocoM()
{
    ConfereAjustesContribuicao();
    // M200 and M600 are always written, so the block always has data
    spool.Write(std::string("|M001|0|"));
    spool.WriteLineEnd();
    ++linhas;
    ++total_linhas;
    contadores_[QStringLiteral("M001")] += 1;
    const DestinoLinha escreve = [this](const Query& q, const QString& reg) { LinhaContada(q, reg); };
    for (int imposto : {3, 4}) {
        if (layout_->numero >= 4) EscreveBufferM(imposto == 3 ? CDS_BlocoM100 : CDS_BlocoM500);
        else ArvoreCreditos(imposto, escreve, false);
        Contribuicao(imposto);
        if (layout_->duasPassagens) EscreveBufferM(imposto == 3 ? CDS_BlocoM400 : CDS_BlocoM800);
        else ArvoreReceitas(imposto, escreve);
    }
    EncerraBloco(QStringLiteral("M990"));
}

// Every contribution adjustment and returned sale must have its M210/M610 line.
void TF_ExportacaoEFDContribuicoes::ConfereAjustesContribuicao()
{
    Query& q = AbreRegistro(QStringLiteral("AJUSTES_SEM_CONTRIBUICAO"));
    QStringList soltos;
    for (; !q.Eof(); q.Next()) {
        const QString imposto = q.Fields(0).AsInteger() == 3 ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        if (q.Fields(1).AsString() == QLatin1String("ajuste"))
            soltos << tr("ajuste %1 de %2 (código de contribuição %3)").arg(q.Fields(2).AsString(), imposto, q.Fields(3).AsString());
        else
            soltos << tr("devolução NF-e %1 (%2)").arg(q.Fields(2).AsString(), imposto);
    }
    q.Close();
    if (!soltos.isEmpty())
        throw Exception(tr("O período não tem contribuição apurada que receba: %1. "
                           "Confira os códigos de contribuição e execute a apuração novamente.")
                            .arg(soltos.join(QStringLiteral("; "))));
}

void TF_ExportacaoEFDContribuicoes::Contribuicao(int imposto)
{
    const Query& abertura = Registro(QStringLiteral("0000"));
    const bool pis = imposto == 3;
    Query& total = AbreRegistro(Reg("M200", imposto),
                                {{kTipoImposto, imposto},
                                 {QStringLiteral("VALOR_CONTRIBUICAO"), Decimal(pis ? fValorContribuicaoPis : fValorContribuicaoCofins)},
                                 {QStringLiteral("CREDITO_ATUAL"), Decimal(pis ? fCreditoAtualPis : fCreditoAtualCofins)},
                                 {QStringLiteral("CREDITO_ANTERIOR"), Decimal(pis ? fCreditoAnteriorPis : fCreditoAnteriorCofins)},
                                 {QStringLiteral("TOTAL_DEVIDO"), Decimal(pis ? fTotalPisDevido : fTotalCofinsDevido)},
                                 {QStringLiteral("CODIGO_INCIDENCIA_TRIBUTARIA"), Campo(abertura, "codigo_incidencia_tributaria")}});
    LinhaContada(total, Reg("M200", imposto));
    if (layout_->numero >= 3 && fDataInicial >= QDate(2014, 4, 1)) {
        const QString codigo = abertura.FieldByName(pis ? QStringLiteral("codigo_receita_pis") : QStringLiteral("codigo_receita_cofins"))
                                   .AsString().trimmed();
        Query& porCodigo = AbreRegistro(Reg("M205", imposto), {{kTipoImposto, imposto},
                                                                {QStringLiteral("COD_REC"), codigo},
                                                                {QStringLiteral("VALOR_NC_REC"), Campo(total, "valor_nc_rec")},
                                                                {QStringLiteral("VALOR_CUM_REC"), Campo(total, "valor_cum_rec")}});
        const QString tributo = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        if (!porCodigo.Eof() && (codigo.isEmpty() || codigo == QLatin1String("0")))
            throw Exception(tr("Informe o código de receita de %1 nos parâmetros do período de apuração.").arg(tributo));
        // the field holds the code with its variation, six characters
        if (!porCodigo.Eof() && codigo.size() != 6)
            throw Exception(tr("O código de receita de %1 (\"%2\") não tem os 6 caracteres do código com a variação "
                               "(como 691201). Corrija o código de receita nos parâmetros do período de apuração.")
                                .arg(tributo, codigo));
        for (; !porCodigo.Eof(); porCodigo.Next()) LinhaContada(porCodigo, Reg("M205", imposto));
        porCodigo.Close();
    }
    total.Close();

    Query& linha = AbreRegistro(Reg("M210", imposto), {{kTipoImposto, imposto}});
    for (; !linha.Eof(); linha.Next()) {
        LinhaContada(linha, Reg("M210", imposto));
        const QVariant id = Campo(linha, "id_pc_contribuicao");
        if (layout_->numero >= 5 && (linha.FieldByName(QStringLiteral("bc_acres")).AsFloat() > 0 ||
                                     linha.FieldByName(QStringLiteral("bc_reduc")).AsFloat() > 0)) {
            Query& base = AbreRegistro(Reg("M215", imposto), {{kTipoImposto, imposto},
                                                              {QStringLiteral("ID_PC_CONTRIBUICAO"), id},
                                                              {QStringLiteral("CNPJ"), Campo(abertura, "cnpj")}});
            for (; !base.Eof(); base.Next()) LinhaContada(base, Reg("M215", imposto));
            base.Close();
        }
        Query& ajuste = AbreRegistro(Reg("M220", imposto), {{kTipoImposto, imposto},
                                                            {QStringLiteral("ID_PC_CONTRIBUICAO"), id},
                                                            {QStringLiteral("CODIGO_AJUSTE"), Campo(abertura, "codigo_ajuste")}});
        for (; !ajuste.Eof(); ajuste.Next()) {
            if (ajuste.FieldByName(QStringLiteral("cod_aj")).AsString().isEmpty())
                throw Exception(tr("A empresa não tem o código de ajuste de PIS/COFINS, que as devoluções de venda do período "
                                   "precisam. Informe-o no cadastro da empresa."));
            LinhaContada(ajuste, Reg("M220", imposto));
        }
        ajuste.Close();
    }
    linha.Close();
}

// Block 1: base adjustments (1050, layouts 005 and 006) and the credit control
// of PIS (1100) and COFINS (1500).
void TF_ExportacaoEFDContribuicoes::Bloco1()
{
    QStringList registros;
    if (layout_->numero >= 5) registros << QStringLiteral("1050");
    registros << QStringLiteral("1100") << QStringLiteral("1500");
    bool vazio = true;
    for (const QString& reg : registros) {
        Query& q = AbreRegistro(reg, {{kTipoImposto, reg == QLatin1String("1500") ? 4 : 3},
                                      {QStringLiteral("CNPJ"), Campo(Registro(QStringLiteral("0000")), "cnpj")}});
        vazio = vazio && q.Eof();
    }
    spool.Write(vazio ? std::string("|1001|1|") : std::string("|1001|0|"));
    spool.WriteLineEnd();
    ++linhas;
    ++total_linhas;
    contadores_[QStringLiteral("1001")] += 1;
    for (const QString& reg : registros) {
        Query& q = Registro(reg);
        for (; !q.Eof(); q.Next()) LinhaContada(q, reg);
        q.Close();
    }
    EncerraBloco(QStringLiteral("1990"));
}
