// Filling the slip forms: the texts of every box of every printed section,
// by the per-bank rules of each form.
#include "bkBoleto.h"
#include "bkClasses.h"
#include "bkCobranca.h"
#include "bkRotinas.h"

#include <QLocale>

namespace bkBoleto {

namespace {

QString Data(const QDateTime& d) { return DataDefinida(d) ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString Reais(const bkValor& v) { return QStringLiteral("R$ ") + FormatarValor(v); }
QString SeMaiorQueZero(const bkValor& v) { return v > bkValor() ? FormatarValor(v) : QString(); }
bool Um(const QString& s) { return s == QLatin1String("1"); }

// What every section of a form shares, worked out before the sections are filled.
struct Preparo {
    QString codigo;      // the beneficiary's bank code as stored, on three digits
    QString nomeBanco;
    QString AC, NN, CT, ED, UB;
    QStringList instrucoes;
    QString hoje;
    TbkCobCodBar barras;
};

// The nosso número must be given and a number other than 0.
void ConfereNossoNumero(const QString& nossoNumero)
{
    const QString nn = nossoNumero.trimmed();
    if (nn.isEmpty())
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
    bool ok = false;
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(nn, &ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(nossoNumero));
    if (valor == 0) throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
}

void ChamaFormatarBoleto(const TbkTitulo& t, const QString& codigo, Preparo& p)
{
    const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(codigo));
    if (classe && classe->FormatarBoleto) classe->FormatarBoleto(t, p.AC, p.NN, p.CT, p.ED, p.UB);
}

QStringList LinhasCorrespondente320(const TbkTitulo& t, bool tres)
{
    const TbkCedente& c = t.Cedente();
    const TbkEndereco& e = c.Endereco;
    QStringList linhas;
    if (tres) linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + c.RazaoSocial;
    linhas << c.RazaoSocial + QStringLiteral(" CNPJ: ") + c.NumeroCPFCGC;
    linhas << e.Rua + ", " + e.Numero + " - " + e.CEP() + " " + e.Bairro + " " + e.Cidade + " " + e.Estado();
    return linhas;
}

Preparo Preparar(TbkTitulo& t, Formulario f)
{
    const TbkContaBancaria& conta = t.Cedente().ContaBancaria;
    Preparo p;
    p.codigo = FormatarCampo(conta.Banco.Codigo(), 3, false, u'0');
    p.nomeBanco = conta.Banco.Nome();
    const bool geral = f == Formulario::Geral;
    p.AC = (geral || f == Formulario::SemRegistro) && p.codigo == QLatin1String("399")
        ? t.Cedente().CodigoCedente : conta.CodigoAgencia + "/" + t.Cedente().CodigoCedente;
    ConfereNossoNumero(t.NossoNumero);
    p.NN = conta.ImprimirDigitoBoleto == 1 && f != Formulario::SemRegistro
        ? t.NossoNumero + "-" + t.DigitoNossoNumero() : t.NossoNumero;
    p.CT = t.Carteira;
    // bank 021 prints the ASBACE key of its bar code, so the code comes first
    p.barras = t.CodigoBarra();
    if (f != Formulario::SemRegistro)
        ChamaFormatarBoleto(t, geral ? bkRegistro::CodigoBancoBoleto(t) : p.codigo, p);

    const bool padrao = t.GeraObsevacaoPadraoVariaveis == 1;
    const bool primeiro329 = geral && p.codigo == QLatin1String("329");
    if (primeiro329) p.instrucoes << t.Instrucoes;
    if (padrao) p.instrucoes << InstrucoesPadrao(t);
    if (!primeiro329) p.instrucoes << t.Instrucoes;
    if (conta.BancoCorrespondente == QLatin1String("320") && f != Formulario::Banco021)
        p.instrucoes << LinhasCorrespondente320(t, f != Formulario::SemRegistro);
    p.hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return p;
}

QString CodigoBancoDigito(const Preparo& p, const TbkTitulo& t)
{
    return p.codigo + "-" + t.Cedente().ContaBancaria.Banco.Digito();
}

QString Cpf(TTipoInscricao tipo, const QString& numero)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("CPF: ") + MascararInscricao(QStringLiteral("!000\\.000\\.000\\-00;0; "), numero);
    case tiPessoaJuridica:
        return QStringLiteral("CNPJ: ") + MascararInscricao(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), numero);
    default: return numero;
    }
}

QStringList LinhasPagador(const TbkPessoa& s)
{
    const TbkEndereco& e = s.Endereco;
    return {s.Nome.toUpper(), (e.Rua + ", " + e.Numero + "   " + e.Complemento).toUpper(),
            (AplicarMascara(QStringLiteral("00000-000;0; "), e.CEP()) + "    " + e.Bairro + "    " + e.Cidade + "    "
             + e.Estado()).toUpper()};
}

QString CaptionInstrucoes(const TbkTitulo& t)
{
    return t.Cedente().ContaBancaria.BoletoResponsabilidade == QLatin1String("S")
        ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                         "Sacador/Avalista.)")
        : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                         "beneficiário.)");
}

// The boxes every form fills alike; the form's own rules come after.
SecaoBoleto Base(Secao tipo, const TbkTitulo& t, const Preparo& p)
{
    SecaoBoleto s;
    s.tipo = tipo;
    static const int alturas[] = {187, 367, 339, 378};
    s.altura = alturas[static_cast<int>(tipo)];
    const bool entrega = tipo == Secao::ComprovanteEntrega;
    s.NomeBanco = p.nomeBanco;
    s.CodigoBanco = CodigoBancoDigito(p, t);
    s.LocalPagamento = t.LocalPagamento.toUpper();
    s.Vencimento = Data(t.DataVencimento);
    s.Beneficiario = t.Cedente().Nome.toUpper();
    s.AgenciaCodigo = p.AC;
    s.NumeroDocumento = t.NumeroDocumento;
    s.DataProcessamento = p.hoje;
    s.NossoNumero = p.NN;
    s.Especie = QStringLiteral("R$");
    s.ValorDocumento = FormatarValor(t.ValorDocumento);
    s.Pagador = entrega ? QStringList{t.Sacado().Nome.toUpper()} : LinhasPagador(t.Sacado());
    if (entrega) {
        s.FonteCodigoBanco = 16;
        s.Cabecalho = QStringLiteral("Comprovante de Entrega");
        s.FonteCabecalho = 11;
        s.CabecalhoDireita = true;
        return s;
    }
    if (!t.Cedente().EnderecoCedente.isEmpty()) s.EnderecoBeneficiario = t.Cedente().EnderecoCedente;
    s.DataDocumento = Data(t.DataDocumento);
    s.CIP = t.Cedente().ContaBancaria.CIP;
    s.EspecieDoc = p.ED;
    s.Aceite = t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
    s.UsoBanco = p.UB;
    s.Carteira = p.CT;
    s.TituloInstrucoes = CaptionInstrucoes(t);
    s.Instrucoes = p.instrucoes;
    s.Desconto = SeMaiorQueZero(t.DescontoAbatimento);
    s.OutrosAcrescimos = SeMaiorQueZero(t.ValorOutrosCreditos);
    s.ValorCobrado = SeMaiorQueZero(t.ValorCobrado);
    s.CpfPagador = Cpf(t.Sacado().TipoInscricao, t.Sacado().NumeroCPFCGC);
    s.CodigoBaixa = p.NN;
    const TbkPessoa& avalista = t.SacadoAvalista();
    if (tipo != Secao::FichaRegistro) {
        if (avalista.Nome.isEmpty()) s.TituloSacador.clear();
        else {
            s.Sacador = avalista.Nome.toUpper();
            s.SacadorCnpj = QStringLiteral("CNPJ: ")
                + MascararInscricao(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), avalista.NumeroCPFCGC);
        }
    }
    switch (tipo) {
    case Secao::ReciboPagador:
        if (Um(t.Cedente().LinhaDigitavelRecibPagador)) {
            s.Cabecalho = QStringLiteral("Recibo Pagador");
            s.FonteCabecalho = 10;
            s.Cabecalho2 = p.barras.LinhaDigitavel();
        } else {
            s.Cabecalho = QStringLiteral("Recibo do Pagador");
            s.FonteCabecalho = 11;
        }
        s.Autenticacao = QStringLiteral("Autenticação mecânica");
        s.Rodape = QStringList{QStringLiteral("Recebimento através do cheque núm.                             do banco"),
                               QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
                               QStringLiteral("banco pagador.")};
        break;
    case Secao::FichaRegistro:
        s.Cabecalho = QStringLiteral("Ficha de Registro");
        s.Autenticacao = QStringLiteral("Autenticação mecânica");
        break;
    default:
        s.Cabecalho = p.barras.LinhaDigitavel();
        s.Autenticacao = QStringLiteral("Autenticação mecânica - Ficha de Compensação");
        s.CodigoBarras = true;
        break;
    }
    return s;
}

// The sections a title prints, in page order.
std::vector<Secao> SecoesImpressas(const TbkTitulo& t)
{
    std::vector<Secao> secoes;
    if (t.ImprimeComprovanteEntrega == aSim) secoes.push_back(Secao::ComprovanteEntrega);
    secoes.push_back(Secao::ReciboPagador);
    if (t.ImprimeFichaRegistro == tSim) secoes.push_back(Secao::FichaRegistro);
    secoes.push_back(Secao::FichaCompensacao);
    return secoes;
}

bool Em(const QString& codigo, std::initializer_list<const char*> lista)
{
    for (const char* c : lista)
        if (codigo == QLatin1String(c)) return true;
    return false;
}

// The general form's bank box: the name, then the logo rule.
void RegraLogo(SecaoBoleto& s, const QString& codigo)
{
    const bool entrega = s.tipo == Secao::ComprovanteEntrega;
    const QString nome = s.NomeBanco;
    auto logo = [&](bool limpaNome) {
        s.Logo = nome;
        if (limpaNome) s.NomeBanco.clear();
    };
    if (codigo == QLatin1String("033")) {
        s.FonteNomeBanco = 15;
        if (!entrega) logo(true);
    } else if (Em(codigo, {"246", "212"})) {
        logo(true);
        if (!entrega) s.FonteNomeBanco = 15;
    } else if (Em(codigo, {"399", "356"})) {
        logo(false);
    } else if (Em(codigo, {"748", "341", "653", "756", "643", "329", "604", "457", "094"})) {
        logo(true);
    } else if (Em(codigo, {"707", "224"})) {
        if (entrega) s.NomeBanco.clear();
        else logo(true);
    } else {
        s.FonteNomeBanco = codigo == QLatin1String("004") ? 8 : 10;
    }
}

QString CodigoGeral(const TbkTitulo& t, const Preparo& p, Secao secao)
{
    const QString& corr = t.Cedente().ContaBancaria.BancoCorrespondente;
    if (p.codigo == QLatin1String("237") && corr == QLatin1String("229")) return QStringLiteral("237-2");
    if (p.codigo == QLatin1String("237") && corr == QLatin1String("707")) return QStringLiteral("237-4");
    if (p.codigo == QLatin1String("094"))
        return secao == Secao::ComprovanteEntrega ? QStringLiteral("094-9") : QStringLiteral("094-1");
    if (p.codigo == QLatin1String("748")) return QStringLiteral("748-X");
    if (p.codigo == QLatin1String("329")) return QStringLiteral("329-8");
    return CodigoBancoDigito(p, t);
}

QString CaptionLocalGeral(const QString& codigo, const QString& corr, const QString& nomeNaSecao)
{
    if (codigo == QLatin1String("341"))
        return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    if (codigo == QLatin1String("399")) return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    if (codigo == QLatin1String("409"))
        return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    if (Em(codigo, {"001", "329"}) || (codigo == QLatin1String("237") && Em(corr, {"229", "707"})))
        return QStringLiteral("Local de Pagamento");
    return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nomeNaSecao + ")";
}

SecaoBoleto SecaoGeral(Secao tipo, const TbkTitulo& t, const Preparo& p)
{
    SecaoBoleto s = Base(tipo, t, p);
    const TbkCedente& ced = t.Cedente();
    const QString& corr = ced.ContaBancaria.BancoCorrespondente;
    const bool entrega = tipo == Secao::ComprovanteEntrega;
    const QString& b = p.codigo;
    RegraLogo(s, b);
    s.CodigoBanco = CodigoGeral(t, p, tipo);
    s.TituloLocalPagamento = CaptionLocalGeral(b, corr, s.NomeBanco);
    if (b == QLatin1String("409")) s.LocalPagamento = t.LocalPagamento;
    if (!entrega) s.FonteLocalPagamento = b == QLatin1String("001") ? 7 : 8;
    if (corr == QLatin1String("707")) s.Beneficiario += QStringLiteral(" / BANCO DAYCOVAL S.A");
    else if (!entrega && corr == QLatin1String("637") && !ced.NumeroCPFCGC.isEmpty())
        s.Beneficiario += QStringLiteral("      CNPJ: ") + ced.NumeroCPFCGC;
    const bool b399 = b == QLatin1String("399");
    if (b399) s.Especie = QStringLiteral("REAL");
    if (entrega) return s;
    if (b399) s.EspecieDoc = QStringLiteral("PD");
    if (b == QLatin1String("033") && p.CT == QLatin1String("101")) s.Carteira = QStringLiteral("RCR");
    if (b == QLatin1String("341") && t.CobrancaRegistrada == 0) {
        s.Carteira.clear();
        s.Desconto.clear();
        s.OutrosAcrescimos.clear();
        s.ValorCobrado.clear();
        s.TituloOutrasDeducoes.clear();
        s.TituloOutrosAcrescimos.clear();
    }
    if (b399 && t.CobrancaRegistrada == 0) s.CodigoBaixa.clear();
    return s;
}

// Bank 104's form: its own captions, bank 104's logo, its customer-service notice.
SecaoBoleto Secao104(Secao tipo, const TbkTitulo& t, const Preparo& p)
{
    SecaoBoleto s = Base(tipo, t, p);
    const bool entrega = tipo == Secao::ComprovanteEntrega;
    s.Logo = s.NomeBanco;
    s.NomeBanco.clear();
    if (!entrega) s.FonteNomeBanco = 15;
    s.TituloLocalPagamento = QStringLiteral("Local de Pagamento");
    s.TituloEspecie = QStringLiteral("Espécie Moeda");
    s.TituloQuantidade = QStringLiteral("Quantidade Moeda ");
    s.TituloValor = QStringLiteral("xValor");
    s.TituloDesconto = QStringLiteral("(-) Desconto");
    s.TituloMora = QStringLiteral("(+) Mora/Multa/Juros");
    s.TituloOutrasDeducoes = QStringLiteral("(-) Outras Deduções/Abatimentos");
    s.TemCIP = false;
    s.CIP.clear();
    if (entrega) return s;
    const bool sacador = t.Cedente().ContaBancaria.BoletoResponsabilidade == QLatin1String("S");
    s.TituloInstrucoes = !sacador ? QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")
        : tipo == Secao::FichaRegistro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                       : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    if (tipo == Secao::ReciboPagador) {
        s.altura = 390;
        s.Cabecalho = QStringLiteral("Recibo do Pagador");
        s.FonteCabecalho = 9;
        s.CabecalhoDireita = true;
        s.Cabecalho2 = p.barras.LinhaDigitavel();
        s.Rodape << QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)")
                 << QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492")
                 << QStringLiteral("Ouvidoria: 0800 725 7474 - caixa.gov.br");
    }
    if (tipo == Secao::FichaCompensacao) s.altura = 380;
    return s;
}

// Bank 021's form: its logo in every bank box and the ASBACE key of its bar code.
SecaoBoleto Secao021(Secao tipo, const TbkTitulo& t, const Preparo& p)
{
    SecaoBoleto s = Base(tipo, t, p);
    s.Logo = s.NomeBanco;
    s.NomeBanco.clear();
    s.TituloLocalPagamento = tipo == Secao::ComprovanteEntrega
        ? QStringLiteral("Local de Pagamento")
        : QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    if (tipo == Secao::ComprovanteEntrega) return s;
    if (tipo == Secao::FichaRegistro) {
        const TbkCedente& ced = t.Cedente();
        const QString& corr = ced.ContaBancaria.BancoCorrespondente;
        if (corr == QLatin1String("707")) s.Beneficiario += QStringLiteral(" / BANCO DAYCOVAL S.A");
        else if (corr == QLatin1String("637") && !ced.NumeroCPFCGC.isEmpty())
            s.Beneficiario += QStringLiteral("      CNPJ: ") + ced.NumeroCPFCGC;
    }
    if (tipo == Secao::FichaCompensacao) s.MostraEnderecoBeneficiario = false;
    s.ChaveASBACE = QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE;
    return s;
}

// The unregistered collection of bank 399: the older words and the parcel box.
SecaoBoleto SecaoSemRegistro(Secao tipo, const TbkTitulo& t, const Preparo& p)
{
    SecaoBoleto s = Base(tipo, t, p);
    const TbkCedente& ced = t.Cedente();
    s.Logo = s.NomeBanco;
    s.TituloLocalPagamento = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    s.Especie = QStringLiteral("REAL");
    s.TituloBeneficiario = QStringLiteral("Cedente");
    s.TituloAgenciaCodigo = QStringLiteral("Agência/Código Cedente");
    s.TituloPagador = QStringLiteral("Sacado");
    s.TituloCpfPagador = QStringLiteral("CPF/CNPJ do Sacado");
    s.TituloDataDocumento = QStringLiteral("Data de Emissão");
    if (ced.ContaBancaria.BancoCorrespondente == QLatin1String("707"))
        s.Beneficiario += QStringLiteral(" / BANCO DAYCOVAL S.A");
    else if (!ced.NumeroCPFCGC.isEmpty())
        s.Beneficiario += QStringLiteral("      CNPJ: ") + ced.NumeroCPFCGC;
    if (tipo == Secao::ComprovanteEntrega) return s;
    s.Aceite.clear();
    s.EspecieDoc.clear();
    s.DataProcessamento.clear();
    s.CodigoBaixa.clear();
    s.TemParcela = true;
    s.Parcela = t.Parcela;
    if (tipo == Secao::ReciboPagador) {
        s.Cabecalho = QStringLiteral("Recibo do Sacado");
        s.FonteCabecalho = 11;
        s.Cabecalho2 = QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA");
        s.CaixasSemRegistro = true;
        s.EnderecoRua = ced.Endereco.Rua;
        s.EnderecoCidade = ced.Endereco.Complemento;
    }
    return s;
}

}

Formulario EscolherFormulario(const TbkTitulo& titulo)
{
    const QString codigo = FormatarCampo(titulo.Cedente().ContaBancaria.Banco.Codigo(), 3, false, u'0');
    if (codigo == QLatin1String("399") && titulo.CobrancaRegistrada == 0) return Formulario::SemRegistro;
    if (codigo == QLatin1String("104")) return Formulario::Banco104;
    if (codigo == QLatin1String("021")) return Formulario::Banco021;
    return Formulario::Geral;
}

QStringList InstrucoesPadrao(const TbkTitulo& t)
{
    QStringList linhas;
    if (DataDefinida(t.DataProtesto)) linhas << QStringLiteral("Protestar em ") + Data(t.DataProtesto);
    if (t.ValorAbatimento != bkValor())
        linhas << QStringLiteral("Conceder abatimento de ") + Reais(t.ValorAbatimento)
                + QStringLiteral(" para pagamento até ")
                + Data(DataDefinida(t.DataAbatimento) ? t.DataAbatimento : t.DataVencimento);
    if (t.ValorDesconto != bkValor()) {
        QString linha = QStringLiteral("Conceder desconto de ") + Reais(t.ValorDesconto);
        if (DataDefinida(t.DataDesconto)) linha += QStringLiteral(" para pagamento até ") + Data(t.DataDesconto);
        linhas << linha;
    }
    if (t.ValorMoraJuros != bkValor()) {
        QString linha = QStringLiteral("Cobrar juros de ") + Reais(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
        if (DataDefinida(t.DataMoraJuros))
            linha += QStringLiteral(" para pagamento a partir de ") + Data(t.DataMoraJuros);
        linhas << linha;
    }
    return linhas;
}

FormularioBoleto Preencher(TbkTitulo& titulo, Formulario formulario)
{
    const Preparo p = Preparar(titulo, formulario);
    FormularioBoleto f;
    f.tipo = formulario;
    f.CodigoBarras = p.barras.Codigo;
    f.LinhaDigitavel = p.barras.LinhaDigitavel();
    f.Titulo = formulario == Formulario::SemRegistro
        ? QStringLiteral("Cobrança - ") + titulo.NumeroDocumento + " - " + p.nomeBanco + " - Sacado: " + titulo.Sacado().Nome
        : QStringLiteral(" Cobrança - ") + titulo.NumeroDocumento + "  " + p.nomeBanco + " - Sacado: " + titulo.Sacado().Nome;
    for (Secao secao : SecoesImpressas(titulo)) {
        switch (formulario) {
        case Formulario::Geral: f.Secoes.push_back(SecaoGeral(secao, titulo, p)); break;
        case Formulario::Banco104: f.Secoes.push_back(Secao104(secao, titulo, p)); break;
        case Formulario::Banco021: f.Secoes.push_back(Secao021(secao, titulo, p)); break;
        case Formulario::SemRegistro: f.Secoes.push_back(SecaoSemRegistro(secao, titulo, p)); break;
        }
    }
    // stacked from the top margin; a section past the page's foot starts a new page
    int pagina = 0, topo = kMargemSuperior;
    for (SecaoBoleto& s : f.Secoes) {
        if (topo > kMargemSuperior && topo + s.altura > kAlturaPagina) {
            ++pagina;
            topo = kMargemSuperior;
        }
        s.pagina = pagina;
        s.topo = topo;
        topo += s.altura;
    }
    f.Secoes.back().linhaCorte = false;
    return f;
}

const SecaoBoleto* SecaoImpressa(const FormularioBoleto& formulario, Secao secao)
{
    for (const SecaoBoleto& s : formulario.Secoes)
        if (s.tipo == secao) return &s;
    return nullptr;
}

}
