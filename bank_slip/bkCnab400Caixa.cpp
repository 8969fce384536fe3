// Bank 104's CNAB400 remittance and return files.
#include "bkCnab240.h"

#include "bkArquivoCnab.h"

using namespace bkCnab;

namespace {
constexpr QLatin1String Codigo("104");
QString Nome() { return QStringLiteral("Caixa Econ. Federal"); }
QString Esq(const QString& texto, int n) { return FormatarCampo(texto, n, true, u' '); }
QString Brancos(int n) { return QString(n, u' '); }

QString Detalhe(const bkCampos& c, int registro)
{
    const TbkTitulo& t = c.t;
    // This file only registers titles: any other instruction would reach the
    // bank as a new registration.
    if (t.TipoOcorrencia != toRemessaRegistrar)
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    const TbkPessoa& s = t.Sacado();
    const TbkEndereco& e = s.Endereco;
    QString instrucoes;
    for (const QString& l : t.Instrucoes) instrucoes += l + "\r\n";
    return "1" + TipoInscricao(c.ced.TipoInscricao) + c.Id(c.ced.NumeroCPFCGC, 14, "CPF/CNPJ do cedente")
        + c.Agencia(4) + c.Conta(11) + c.IdEsquerda(c.conta.DigitoConta, 1, "Dígito da conta") + Brancos(2) + "00"
        + Esq(t.SeuNumero, 25) + c.NossoNumero(10) + FormatarCampo(t.DigitoNossoNumero(), 1, false, u'0')
        + Brancos(3) + Esq(instrucoes, 30) + c.Carteira(2) + "01" + Esq(t.SeuNumero, 10) + Data(t.DataVencimento)
        + Valor(t.ValorDocumento, 13, QStringLiteral("Valor do documento")) + Codigo + "00000" + "09" + "N"
        + Data(t.DataDocumento) + Brancos(4) + QString(13, u'0') + "000000" + QString(39, u'0')
        + TipoInscricao(s.TipoInscricao) + c.Id(s.NumeroCPFCGC, 14, "CPF/CNPJ do sacado") + Esq(s.Nome, 40)
        + Esq(e.Rua + " " + e.Numero + " " + e.Complemento, 40) + Esq(e.Bairro, 12)
        + FormatarCampo(e.CEP(), 8, true, u'0') + Esq(e.Cidade, 15) + FormatarCampo(e.Estado(), 2, false, u' ')
        + QString(16, u'0') + Brancos(22) + "0000" + "1" + QString::number(registro).rightJustified(6, u'0');
}

TTipoOcorrencia OcorrenciaRetorno(qint64 codigo)
{
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 20: return toRetornoTituloEmSer;
    case 21:
    case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28:
    case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return (codigo >= 6 && codigo <= 12) || codigo == 30 ? toRetornoDadosAlterados : toRetornoOutrasOcorrencias;
    }
}

void LerDetalhe(const Linha& l, const Linha& cabecalho, TbkTitulo& t)
{
    TbkCedente& ced = t.Cedente();
    TbkContaBancaria& conta = ced.ContaBancaria;
    ced.TipoInscricao = l.Texto(2, 2) == QLatin1String("01") ? tiPessoaFisica
        : l.Texto(2, 2) == QLatin1String("02")              ? tiPessoaJuridica
                                                             : tiOutro;
    ced.NumeroCPFCGC = l.Texto(4, 14);
    conta.Banco.SetCodigo(cabecalho.Texto(77, 3));
    ced.Nome = cabecalho.Texto(47, 30).trimmed();
    t.SeuNumero = l.Texto(38, 25);
    t.ValorDocumento = l.Valor(153, 13);
    t.ValorIOF = l.Valor(215, 13);
    t.ValorAbatimento = l.Valor(228, 13);
    t.ValorDesconto = l.Valor(241, 13);
    t.ValorMoraJuros = l.Valor(267, 13);
    t.ValorOutrosCreditos = l.Valor(280, 13);
    t.NossoNumero = l.Texto(63, 10);
    conta.CodigoAgencia = l.Texto(18, 4);
    conta.NumeroConta = l.Texto(22, 11);
    conta.DigitoConta = l.Texto(33, 1);
    t.TipoOcorrencia = OcorrenciaRetorno(l.Numero(80, 3));
    t.MotivoRejeicaoComando = l.Texto(80, 3);
    t.Carteira = l.Texto(107, 2);
    t.ValorDespesaCobranca = l.Valor(176, 13);
    t.DataCredito = l.Data(294, 6);
    t.Sacado().Nome = l.Texto(325, 30);
}
}

bool GerarRemessaCnab400Caixa(TbkCobranca& ACobranca, QStringList& Remessa)
{
    Remessa.clear();
    const TbkTituloList& titulos = ACobranca.Titulos();
    const bkCampos c(titulos.Items(0), Codigo, Nome());
    Remessa << "01REMESSA01" + Esq("COBRANCA", 15) + c.Agencia(4) + c.Conta(11)
                   + c.IdEsquerda(c.conta.DigitoConta, 1, "Dígito da conta") + Brancos(4) + Esq(c.ced.Nome, 30)
                   + FormatarCampo(c.conta.Banco.Codigo(), 3, false, u'0') + Esq("C ECON FEDERAL", 15)
                   + Data(ACobranca.DataArquivo) + Brancos(289)
                   + c.Id(QString::number(ACobranca.NumeroArquivo), 5, "Número do arquivo") + "000001";
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbkTitulo& t = titulos.Items(i);
        if (FormatarCampo(t.Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0') != Codigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(Codigo, Nome()));
        Remessa << Detalhe(bkCampos(t, Codigo, Nome()), i + 2);
    }
    Remessa << "9" + Brancos(393) + QString::number(titulos.Count() + 2).rightJustified(6, u'0');
    return true;
}

bool LerRetornoCnab400Caixa(TbkCobranca& ACobranca, const QStringList& Retorno)
{
    ACobranca.Titulos().Clear();
    if (Retorno.isEmpty()) throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (Retorno[0].size() != 400) {
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(Retorno[0].size()));
    }
    ACobranca.LayoutArquivo = laCNAB400;
    const QString& arquivo = ACobranca.NomeArquivo;
    const Linha cabecalho(arquivo, Retorno[0], 1);
    if (cabecalho.Texto(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw Exception(arquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    if (cabecalho.Texto(77, 3) != Codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo, Nome()));
    ConferirTamanhos(arquivo, Retorno, 400, QStringLiteral("CNAB400"));
    const qsizetype ultima = UltimaLinha(Retorno);
    ConferirTrailer400(arquivo, Retorno, ultima);
    const QDateTime data = cabecalho.Data(95, 6);
    const int numero = int(cabecalho.Numero(390, 5));
    TitulosLidos lidos;
    LerRegistros400(arquivo, Retorno, ultima, QString(), [&](const Linha& l) {
        auto t = std::make_unique<TbkTitulo>();
        LerDetalhe(l, cabecalho, *t);
        lidos.Adicionar(std::move(t));
    });
    ACobranca.DataArquivo = data;
    ACobranca.NumeroArquivo = numero;
    lidos.Entregar(ACobranca);
    return true;
}
