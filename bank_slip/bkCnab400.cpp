#include "bkCnab400.h"

#include "bkArquivoCnab.h"

using namespace bkCnab;

namespace {
QString Esq(const QString& texto, int n) { return FormatarCampo(texto, n, true, u' '); }
QString Brancos(int n) { return QString(n, u' '); }

QString CodigoOcorrencia(const TbkTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("47");
    default:
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    }
}

QString CodigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

QString Cabecalho(const bkCampos& c, const TbkCobranca& cobranca)
{
    const TbkBanco& banco = c.conta.Banco;
    return "01REMESSA01" + Esq("COBRANCA", 15) + c.Agencia(4) + "00" + c.Conta(5)
        + c.IdEsquerda(c.conta.DigitoConta, 1, "Dígito da conta") + Brancos(8) + Esq(c.ced.Nome, 30)
        + FormatarCampo(banco.Codigo(), 3, false, u'0') + Esq(banco.Nome(), 15) + Data(cobranca.DataArquivo)
        + Brancos(294) + "000001";
}

QString Detalhe(const bkCampos& c, int registro)
{
    const TbkTitulo& t = c.t;
    const TbkPessoa& sacado = t.Sacado();
    const TbkEndereco& end = sacado.Endereco;
    return "1" + TipoInscricao(c.ced.TipoInscricao) + c.Id(c.ced.NumeroCPFCGC, 14, "CPF/CNPJ do cedente")
        + c.Agencia(4) + "00" + c.Conta(5) + c.IdEsquerda(c.conta.DigitoConta, 1, "Dígito da conta") + Brancos(8)
        + Esq(t.SeuNumero, 25) + c.NossoNumero(8) + "0000000000000" + c.Carteira(3) + Brancos(21) + "I"
        + CodigoOcorrencia(t) + Esq(t.NumeroDocumento, 10) + Data(t.DataVencimento)
        + Valor(t.ValorDocumento, 13, QStringLiteral("Valor do documento"))
        + FormatarCampo(c.conta.Banco.Codigo(), 3, false, u'0') + "00000" + CodigoEspecie(t.EspecieDocumento)
        + (t.AceiteDocumento == adSim ? "A" : "N") + Data(t.DataDocumento) + Brancos(4)
        + Valor(t.ValorMoraJuros, 13, QStringLiteral("Valor de mora/juros")) + Data(t.DataDesconto)
        + Valor(t.ValorDesconto, 13, QStringLiteral("Valor do desconto"))
        + Valor(t.ValorIOF, 13, QStringLiteral("Valor do IOF"))
        + Valor(t.ValorAbatimento, 13, QStringLiteral("Valor do abatimento")) + TipoInscricao(sacado.TipoInscricao)
        + c.Id(sacado.NumeroCPFCGC, 14, "CPF/CNPJ do sacado") + Esq(sacado.Nome, 30) + Brancos(10)
        + Esq(end.Rua + " " + end.Numero + " " + end.Complemento, 40) + Esq(end.Bairro, 12)
        + FormatarCampo(end.CEP(), 8, true, u'0') + Esq(end.Cidade, 15) + FormatarCampo(end.Estado(), 2, false, u' ')
        + Brancos(43) + FormatarCampo(QString::number(registro), 6, false, u'0');
}

TTipoOcorrencia OcorrenciaRetorno(qint64 codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6:
    case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16:
    case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34:
    case 45: return toRetornoDespesasProtesto;
    case 35:
    case 46: return toRetornoDespesasSustacaoProtesto;
    default: break;
    }
    if ((codigo >= 26 && codigo <= 30) || codigo == 33 || (codigo >= 36 && codigo <= 44) || codigo == 48
        || (codigo >= 51 && codigo <= 56))
        return toRetornoDebitoTarifas;
    return toRetornoOutrasOcorrencias;
}

TEspecieDocumento EspecieRetorno(const Linha& l)
{
    if (l.Texto(174, 2).trimmed().isEmpty()) return edOutros;
    switch (l.Numero(174, 2)) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
    }
}

TTipoInscricao InscricaoRetorno(const QString& codigo)
{
    if (codigo == QLatin1String("01")) return tiPessoaFisica;
    if (codigo == QLatin1String("02")) return tiPessoaJuridica;
    return tiOutro;
}

void LerDetalhe(const Linha& l, const QString& codigoBanco, const QString& nomeCedente, TbkTitulo& t)
{
    TbkCedente& ced = t.Cedente();
    TbkContaBancaria& conta = ced.ContaBancaria;
    ced.TipoInscricao = InscricaoRetorno(l.Texto(2, 2));
    ced.NumeroCPFCGC = l.Texto(4, 14);
    conta.Banco.SetCodigo(codigoBanco);
    conta.CodigoAgencia = l.Texto(18, 4);
    conta.NumeroConta = ced.CodigoCedente = l.Texto(24, 5);
    conta.DigitoConta = ced.DigitoCodigoCedente = l.Texto(29, 1);
    ced.Nome = nomeCedente;
    t.SeuNumero = l.Texto(38, 25);
    t.NossoNumero = l.Texto(63, 8);
    t.Carteira = l.Texto(83, 3);
    t.TipoOcorrencia = OcorrenciaRetorno(l.Numero(109, 2));
    t.ValorDocumento = l.Valor(153, 13);
    t.EspecieDocumento = EspecieRetorno(l);
    t.ValorDespesaCobranca = l.Valor(176, 13);
    t.ValorIOF = l.Valor(215, 13);
    t.ValorAbatimento = l.Valor(228, 13);
    t.ValorDesconto = l.Valor(241, 13);
    t.ValorMoraJuros = l.Valor(267, 13);
    t.ValorOutrosCreditos = l.Valor(280, 13);
    t.DataCredito = l.Data(296, 6);
    t.Sacado().Nome = l.Texto(325, 30);
    t.Sacado().TipoInscricao = tiOutro;
}
}

bool GerarRemessaCnab400(const QString& codigo, const QString& nome, TbkCobranca& ACobranca, QStringList& Remessa)
{
    Remessa.clear();
    const TbkTituloList& titulos = ACobranca.Titulos();
    Remessa << Cabecalho(bkCampos(titulos.Items(0), codigo, nome), ACobranca);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbkTitulo& t = titulos.Items(i);
        if (FormatarCampo(t.Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0') != codigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
        Remessa << Detalhe(bkCampos(t, codigo, nome), i + 2);
    }
    Remessa << "9" + Brancos(393) + FormatarCampo(QString::number(titulos.Count() + 2), 6, false, u'0');
    return true;
}

bool LerRetornoCnab400(const QString& codigo, const QString& nome, TbkCobranca& ACobranca, const QStringList& Retorno)
{
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty()) throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& arquivo = ACobranca.NomeArquivo;
    const Linha cabecalho(arquivo, Retorno[0], 1);
    if (cabecalho.Texto(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw Exception(arquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    if (cabecalho.Texto(77, 3) != codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
    ConferirTamanhos(arquivo, Retorno, 400, QStringLiteral("CNAB400"));
    const qsizetype ultima = UltimaLinha(Retorno);
    ConferirTrailer400(arquivo, Retorno, ultima);
    const QString nomeCedente = cabecalho.Texto(47, 30).trimmed();
    const QDateTime data = cabecalho.Data(95, 6);
    const int numero = int(cabecalho.Numero(109, 5));
    TitulosLidos lidos;
    // Type "4" is the layout's optional credit-split record of the title before it.
    LerRegistros400(arquivo, Retorno, ultima, QStringLiteral("4"), [&](const Linha& l) {
        auto t = std::make_unique<TbkTitulo>();
        LerDetalhe(l, cabecalho.Texto(77, 3), nomeCedente, *t);
        lidos.Adicionar(std::move(t));
    });
    ACobranca.DataArquivo = data;
    ACobranca.NumeroArquivo = numero;
    lidos.Entregar(ACobranca);
    return true;
}
