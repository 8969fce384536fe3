#include "bkCnab240.h"

#include "bkArquivoCnab.h"

using namespace bkCnab;

namespace {
constexpr QLatin1String Codigo("104");
QString Nome() { return QStringLiteral("Caixa Econ. Federal"); }
QString Esq(const QString& texto, int n) { return FormatarCampo(texto, n, true, u' '); }
QString Brancos(int n) { return QString(n, u' '); }
QString Num(qint64 n, int tamanho) { return QString::number(n).rightJustified(tamanho, u'0'); }

QString TipoCedente(TTipoInscricao t) { return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : "3"; }
QString TipoSacado(TTipoInscricao t) { return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : "9"; }

QString Movimento(const TbkTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default:
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    }
}

QString Especie(TEspecieDocumento e)
{
    static const struct { TEspecieDocumento especie; const char* codigo; } tabela[] = {
        {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
        {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
        {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
        {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
        {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
        {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"}, {edApoliceSeguro, "20"},
        {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"},
    };
    for (const auto& t : tabela)
        if (t.especie == e) return QString::fromLatin1(t.codigo);
    return QStringLiteral("99");
}

QString EmissaoBoleto(TEmissaoBoleto e)
{
    switch (e) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    default: return QStringLiteral("52");
    }
}

// Agency, digit, account, digit and the account check digit: 20 positions.
QString Conta(const bkCampos& c)
{
    return c.Agencia(5) + c.DigitoAgencia(1) + c.Conta(12) + c.DigitoConta(1)
        + Modulo11Base(c.Agencia(5) + c.Conta(12), 9, false);
}

// Whole days from the due date to a later date on n digits; more days than
// the field holds are refused instead of cut.
QString Prazo(const TbkTitulo& t, const QDateTime& data, int n, const QString& campo)
{
    if (!DataDefinida(t.DataVencimento))
        throw Exception(QStringLiteral("%1 sem data de vencimento - Nosso número: %2").arg(campo, t.NossoNumero));
    const qint64 dias = std::abs(t.DataVencimento.date().daysTo(data.date()));
    const QString texto = QString::number(dias);
    if (texto.size() > n)
        throw Exception(QStringLiteral("%1 de %2 dias não cabe no arquivo remessa (no máximo %3 dias) - Nosso número: %4")
                            .arg(campo).arg(dias).arg(QString(n, u'9'), t.NossoNumero));
    return texto.rightJustified(n, u'0');
}

// A set date later than the due date (an unset due date counts as the earliest).
bool Depois(const QDateTime& data, const QDateTime& vencimento)
{
    return DataDefinida(data) && (!DataDefinida(vencimento) || data > vencimento);
}

QString SegmentoP(const bkCampos& c, int registro)
{
    const TbkTitulo& t = c.t;
    const bool juros = t.ValorMoraJuros > bkValor(), desconto = t.ValorDesconto > bkValor();
    const bool protesto = Depois(t.DataProtesto, t.DataVencimento);
    const bool baixa = Depois(t.DataBaixa, t.DataVencimento);
    return "10400013" + Num(registro, 5) + "P " + Movimento(t) + Conta(c) + Brancos(9) + c.NossoNumero(11) + "111"
        + EmissaoBoleto(t.EmissaoBoleto) + FormatarCampo(t.SeuNumero, 11, false, u'0') + Brancos(4)
        + Data(t.DataVencimento, true) + Valor(t.ValorDocumento, 15, QStringLiteral("Valor do documento")) + "00000 "
        + Especie(t.EspecieDocumento) + (t.AceiteDocumento == adSim ? "A" : "N") + Data(t.DataDocumento, true)
        + (juros ? "1" + Data(t.DataMoraJuros, true) + Valor(t.ValorMoraJuros, 15, QStringLiteral("Valor de mora/juros"))
                 : "4" + QString(23, u'0'))
        + (desconto ? "1" + Data(t.DataDesconto, true) + Valor(t.ValorDesconto, 15, QStringLiteral("Valor do desconto"))
                    : "0" + QString(23, u'0'))
        + Valor(t.ValorIOF, 15, QStringLiteral("Valor do IOF"))
        + Valor(t.ValorAbatimento, 15, QStringLiteral("Valor do abatimento")) + Esq(t.SeuNumero, 25)
        + (protesto ? "1" + Prazo(t, t.DataProtesto, 2, QStringLiteral("Prazo de protesto")) : QStringLiteral("300"))
        + (baixa ? "1" + Prazo(t, t.DataBaixa, 3, QStringLiteral("Prazo de baixa")) : QStringLiteral("2000")) + "09"
        + Brancos(11);
}

QString SegmentoQ(const bkCampos& c, int registro)
{
    const TbkPessoa& s = c.t.Sacado();
    const TbkEndereco& e = s.Endereco;
    return "10400013" + Num(registro, 5) + "Q " + Movimento(c.t) + TipoSacado(s.TipoInscricao)
        + c.Id(s.NumeroCPFCGC, 15, "CPF/CNPJ do sacado") + Esq(s.Nome, 40)
        + Esq(e.Rua + " " + e.Numero + " " + e.Complemento, 40) + Esq(e.Bairro, 15)
        + FormatarCampo(e.CEP(), 8, true, u'0') + Esq(e.Cidade, 15) + FormatarCampo(e.Estado(), 2, false, u' ') + "0"
        + QString(15, u'0') + Brancos(71);
}

void ConfereBanco(const TbkTitulo& t)
{
    if (FormatarCampo(t.Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0') != Codigo)
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, Codigo, Nome()));
}

TTipoOcorrencia OcorrenciaRetorno(qint64 codigo)
{
    static const std::pair<int, TTipoOcorrencia> tabela[] = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
        {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
        {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
        {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
        {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
        {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
        {45, toRetornoDadosAlterados},
    };
    for (const auto& [c, o] : tabela)
        if (c == codigo) return o;
    return toRetornoOutrasOcorrencias;
}

TTipoInscricao Inscricao(const QString& codigo)
{
    return codigo == QLatin1String("1") ? tiPessoaFisica : codigo == QLatin1String("2") ? tiPessoaJuridica : tiOutro;
}

void LerSegmentoT(const Linha& l, const Linha& cabecalho, TbkTitulo& t)
{
    TbkCedente& ced = t.Cedente();
    TbkContaBancaria& conta = ced.ContaBancaria;
    ced.TipoInscricao = Inscricao(cabecalho.Texto(18, 1));
    ced.NumeroCPFCGC = cabecalho.Texto(19, 14);
    ced.CodigoCedente = cabecalho.Texto(33, 16);
    conta.Banco.SetCodigo(Codigo);
    conta.CodigoAgencia = cabecalho.Texto(53, 5);
    conta.DigitoAgencia = cabecalho.Texto(58, 1);
    conta.NumeroConta = cabecalho.Texto(59, 12);
    conta.DigitoConta = cabecalho.Texto(71, 1);
    ced.Nome = cabecalho.Texto(73, 30).trimmed();
    t.TipoOcorrencia = OcorrenciaRetorno(l.Numero(16, 2));
    t.NossoNumero = l.Texto(47, 10);
    t.SeuNumero = l.Texto(59, 11);
    t.DataVencimento = l.Data(74, 8);
    t.ValorDocumento = l.Valor(82, 15);
    t.Sacado().TipoInscricao = Inscricao(l.Texto(133, 1));
    t.Sacado().NumeroCPFCGC = l.Texto(134, 15);
    t.Sacado().Nome = l.Texto(149, 40).trimmed();
    t.ValorDespesaCobranca = l.Valor(199, 15);
    t.MotivoRejeicaoComando = l.Texto(214, 10);
}

void LerSegmentoU(const Linha& l, TbkTitulo& t)
{
    t.ValorMoraJuros = l.Valor(18, 15);
    t.ValorDesconto = l.Valor(33, 15);
    t.ValorAbatimento = l.Valor(48, 15);
    t.ValorIOF = l.Valor(63, 15);
    t.ValorOutrasDespesas = l.Valor(108, 15);
    t.ValorOutrosCreditos = l.Valor(123, 15);
    t.DataCredito = l.Data(146, 8);
}

// The return ends with the lot trailer (record type "5") and the file trailer
// ("9") at ultima, its last line that holds anything: without them the last
// title would be lost, or read without its U.
void ConferirTrailers(const QString& arquivo, const QStringList& linhas, qsizetype ultima)
{
    const qsizetype lote = UltimaLinha(linhas, ultima);
    if (lote < 2 || Linha(arquivo, linhas[lote], int(lote + 1)).Texto(8, 1) != QLatin1String("5")
        || Linha(arquivo, linhas[ultima], int(ultima + 1)).Texto(8, 1) != QLatin1String("9"))
        throw Exception(QStringLiteral("O arquivo %1 é um arquivo de retorno incompleto: as duas últimas linhas não "
                                       "são os registros trailer do lote e do arquivo")
                            .arg(arquivo));
}
}

bool GerarRemessaCnab240Caixa(TbkCobranca& ACobranca, QStringList& Remessa)
{
    Remessa.clear();
    const TbkTituloList& titulos = ACobranca.Titulos();
    if (titulos.Count() == 0) throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    const TbkTitulo& primeiro = titulos.Items(0);
    ConfereBanco(primeiro);
    const bkCampos c(primeiro, Codigo, Nome());
    const TbkCedente& ced = c.ced;
    const QDateTime& data = ACobranca.DataArquivo;
    Remessa << "10400000" + Brancos(9) + TipoCedente(ced.TipoInscricao)
                   + c.Id(ced.NumeroCPFCGC, 14, "CPF/CNPJ do cedente") + c.Cedente(16) + Brancos(4) + Conta(c)
                   + Esq(ced.Nome, 30) + Esq("CAIXA ECONOMICA FEDERAL", 30) + Brancos(10) + "1" + Data(data, true)
                   + (DataDefinida(data) ? data.time().toString(QStringLiteral("HHmmss")) : QString(6, u'0'))
                   + c.Id(QString::number(ACobranca.NumeroArquivo), 6, "Número do arquivo") + "030" + "00000"
                   + Brancos(20) + Esq(ACobranca.TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : "", 20)
                   + Brancos(29);
    Remessa << "10400011R0100020 " + TipoCedente(ced.TipoInscricao)
                   + c.Id(ced.NumeroCPFCGC, 15, "CPF/CNPJ do cedente") + c.Cedente(16) + Brancos(4) + Conta(c)
                   + Esq(ced.Nome, 30) + Brancos(80) + c.Id(QString::number(ACobranca.NumeroArquivo), 8, "Número do arquivo")
                   + Data(data, true) + Brancos(41);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbkTitulo& t = titulos.Items(i);
        ConfereBanco(t);
        Movimento(t);
        const bkCampos ct(t, Codigo, Nome());
        Remessa << SegmentoP(ct, 2 * i + 1) << SegmentoQ(ct, 2 * i + 2);
    }
    const int noLote = int(Remessa.size());  // lot header and segments, plus the lot trailer, less the file header
    Remessa << "10400015" + Brancos(9) + Num(noLote, 6) + "000000" + QString(17, u'0') + Brancos(23) + "000000"
                   + QString(17, u'0') + Brancos(148);
    Remessa << "10499999" + Brancos(9) + "000001" + Num(noLote + 2, 6) + Brancos(211);
    return true;
}

bool LerRetornoCnab240Caixa(TbkCobranca& ACobranca, const QStringList& Retorno)
{
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty()) throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& arquivo = ACobranca.NomeArquivo;
    if (Retorno[0].size() != 240) {
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(Retorno[0].size()));
    }
    ACobranca.LayoutArquivo = laCNAB240;
    const Linha cabecalho(arquivo, Retorno[0], 1);
    if (cabecalho.Texto(143, 1) != QLatin1String("2"))
        throw Exception(arquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (cabecalho.Texto(1, 3) != Codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo, Nome()));
    if (cabecalho.Texto(8, 1) != QLatin1String("0"))
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // the first lot's header is the first record after the file header (doubled line ends read as blank lines)
    qsizetype primeiroLote = 1;
    while (primeiroLote < Retorno.size() && Retorno[primeiroLote].trimmed().isEmpty()) ++primeiroLote;
    const Linha lote(arquivo, Retorno.value(primeiroLote), int(primeiroLote + 1));
    if (lote.Texto(9, 3) != QLatin1String("T01")) throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    ConferirTamanhos(arquivo, Retorno, 240, QStringLiteral("CNAB240"));
    const qsizetype ultima = UltimaLinha(Retorno);
    ConferirTrailers(arquivo, Retorno, ultima);
    const QDateTime data = lote.Data(192, 8);
    const int numero = int(lote.Numero(184, 8));
    // Each title starts afresh at its segment T and is complete with its U,
    // which the walk guarantees follows it; other segments are skipped.
    TitulosLidos lidos;
    std::unique_ptr<TbkTitulo> t;
    LerRegistros240(arquivo, Retorno, ultima, [&](const Linha& l) {
        const QString segmento = l.Texto(14, 1);
        if (segmento == QLatin1String("T")) {
            t = std::make_unique<TbkTitulo>();
            LerSegmentoT(l, cabecalho, *t);
        } else if (segmento == QLatin1String("U") && t) {
            LerSegmentoU(l, *t);
            lidos.Adicionar(std::move(t));
        }
    });
    ACobranca.DataArquivo = data;
    ACobranca.NumeroArquivo = numero;
    lidos.Entregar(ACobranca);
    return true;
}
