// The collection's 80-column text report: the file's attributes and every slip.
#include "bkCobranca.h"
#include "bkRotinas.h"

namespace {
QString Data(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }

QString Valor(const bkValor& v) { return FormatarValor(v); }

QString TextoOcorrencia(TTipoOcorrencia o)
{
    static const std::pair<TTipoOcorrencia, const char*> textos[] = {
        {toRemessaRegistrar, "Registrar o título no banco"}, {toRemessaBaixar, "Baixar o título no banco"},
        {toRemessaDebitarEmConta, "Debitar em conta"}, {toRemessaConcederAbatimento, "Conceder abatimento"},
        {toRemessaCancelarAbatimento, "Cancelar abatimento"}, {toRemessaConcederDesconto, "Conceder desconto"},
        {toRemessaCancelarDesconto, "Cancelar desconto"}, {toRemessaAlterarVencimento, "Alterar vencimento"},
        {toRemessaProtestar, "Protestar o título"},
        {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
        {toRemessaDispensarJuros, "Dispensar juros"},
        {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
        {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
        {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
        {toRetornoRegistroRecusado, "Registro do título foi recusado"}, {toRetornoComandoRecusado, "Comando recusado"},
        {toRetornoLiquidado, "O título foi liquidado"}, {toRetornoBaixado, "O título foi baixado"},
        {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
        {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
        {toRetornoTituloEmSer, "Título em ser"},
        {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
        {toRetornoAbatimentoConcedido, "Abatimento concedido"},
        {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
        {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
        {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
        {toRetornoDescontoConcedido, "Desconto concedido"},
        {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
        {toRetornoDescontoCancelado, "Desconto cancelado"},
        {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
        {toRetornoDadosAlterados, "Dados alterados"},
        {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
        {toRetornoVencimentoAlterado, "Vencimento alterado"},
        {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
        {toRetornoProtestado, "Título protestado"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
        {toRetornoProtestoSustado, "Protesto sustado"}, {toRetornoDebitoEmConta, "Debitado em conta"},
        {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
        {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
        {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
        {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoJurosDispensados, "Juros dispensados"},
        {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
        {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
        {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
        {toRetornoDespesasProtesto, "Despesas com protesto"},
        {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
        {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
        {toRetornoDebitoTarifas, "Débito de tarifas"}, {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
    };
    for (const auto& [valor, texto] : textos)
        if (valor == o) return QString::fromUtf8(texto);
    return QStringLiteral("Outra ocorrência não identificada");
}

void Pessoa(QStringList& r, const TbkPessoa& p, const TbkCedente* cedente)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << " Nome / CPF      : " + p.Nome + " / " + MascararInscricao("!000\\.000\\.000\\-00;0; ", p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        r << " Nome / CNPJ     : " + p.Nome + " / " + MascararInscricao("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC);
        break;
    default: r << " Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC;
    }
    const TbkEndereco& e = p.Endereco;
    if (!(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()).trimmed().isEmpty())
        r << " Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " + e.Cidade
                + " - " + e.Estado() + " - " + AplicarMascara("#####\\-##;0; ", e.CEP());
    const TbkContaBancaria& c = p.ContaBancaria;
    if (!c.Banco.Codigo().trimmed().isEmpty())
        r << " Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() + " / "
                + c.CodigoAgencia.trimmed() + " / " + c.NumeroConta.trimmed() + "-" + c.DigitoConta.trimmed();
    if (cedente && !(cedente->CodigoCedente + cedente->DigitoCodigoCedente).trimmed().isEmpty())
        r << " Código cedente  : " + cedente->CodigoCedente.trimmed() + "-" + cedente->DigitoCodigoCedente.trimmed();
}

void Titulo(QStringList& r, const TbkTitulo& t)
{
    const auto texto = [&](const char* rotulo, const QString& valor) {
        if (!valor.trimmed().isEmpty()) r << QString::fromUtf8(rotulo) + valor;
    };
    const auto data = [&](const char* rotulo, const QDateTime& d) {
        if (DataDefinida(d)) r << QString::fromUtf8(rotulo) + Data(d);
    };
    const auto valor = [&](const char* rotulo, const bkValor& v) {
        if (v > bkValor()) r << QString::fromUtf8(rotulo) + Valor(v);
    };
    r << QString() << "Tipo ocorrência  : " + TextoOcorrencia(t.TipoOcorrencia);
    texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto("Seu número       : ", t.SeuNumero);
    if (!t.NossoNumero.trimmed().isEmpty())
        r << "Nosso número     : " + t.NossoNumero
                + (t.Cedente().ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.DigitoNossoNumero() : QString());
    texto("Carteira         : ", t.Carteira);
    texto("Número documento : ", t.NumeroDocumento);
    data("Data documento   : ", t.DataDocumento);
    data("Data vencimento  : ", t.DataVencimento);
    data("Data ocorrência  : ", t.DataOcorrencia);
    data("Data crédito     : ", t.DataCredito);
    r << "Valor documento  : " + Valor(t.ValorDocumento);
    valor("Despesa cobrança : ", t.ValorDespesaCobranca);
    data("Abatimento até   : ", t.DataAbatimento);
    valor("Valor abatimento : ", t.ValorAbatimento);
    if (t.ValorDesconto > bkValor()) {
        if (DataDefinida(t.DataDesconto))
            r << "Desconto até     : " + Data(t.DataDesconto) << "Vr. desconto/dia : " + Valor(t.ValorDesconto);
        else
            r << "Valor desconto   : " + Valor(t.ValorDesconto);
    }
    if (t.ValorMoraJuros > bkValor()) {
        if (DataDefinida(t.DataMoraJuros))
            r << "Juros a partir de: " + Data(t.DataMoraJuros) << "Valor juros/dia  : " + Valor(t.ValorMoraJuros);
        else
            r << "Valor mora/juros : " + Valor(t.ValorMoraJuros);
    }
    valor("Outros acréscimos: ", t.ValorOutrosCreditos);
    valor("Valor IOF        : ", t.ValorIOF);
    if (DataDefinida(t.DataCredito))
        r << "Valor do crédito : "
                + Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros
                        + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    data("Protestar em     : ", t.DataProtesto);
    data("Baixar em        : ", t.DataBaixa);
    r << "CEDENTE";
    Pessoa(r, t.Cedente(), &t.Cedente());
    r << "SACADO";
    Pessoa(r, t.Sacado(), nullptr);
    QString instrucoes;
    for (const QString& l : t.Instrucoes) instrucoes += l + "\r\n";
    if (!instrucoes.trimmed().isEmpty()) r << "<INSTRUÇÕES>     :" << instrucoes;
    r << QString() << QString(80, u'-');
}
}

QStringList TbkCobranca::Relatorio() const
{
    static const char* const layouts[] = {"CNAB240", "CNAB400", "Outro"};
    static const char* const movimentos[] = {"Remessa", "Retorno", "Remessa - Teste", "Retorno - Teste", "Outro"};
    const QDateTime data = DataDefinida(DataArquivo) ? DataArquivo : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QString dataTexto = Data(data);
    if (data.time() != QTime(0, 0)) dataTexto += " " + data.time().toString(QStringLiteral("HH:mm:ss"));
    QStringList r;
    r << QString(80, u'=') << QString() << "Nome do arquivo  : " + NomeArquivo
      << "Número do arquivo: " + QString::number(NumeroArquivo) << "Data do arquivo  : " + dataTexto
      << QStringLiteral("Layout do arquivo: ") + layouts[LayoutArquivo]
      << QStringLiteral("Tipo de movimento: ") + movimentos[TipoMovimento] << QString() << QString(80, u'=');
    for (int i = 0; i < titulos_.Count(); ++i) Titulo(r, titulos_.Items(i));
    return r;
}
