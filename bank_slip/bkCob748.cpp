// Bank 748: SICREDI.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("748");
QString Nome() { return QStringLiteral("SICREDI"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

// The beneficiary code, or the account when the code is zero.
QString Cedente5(const bkCampos& c)
{
    const QString cedente = c.Cedente(5);
    return cedente == QLatin1String("00000") ? c.Conta(5) : cedente;
}

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return Modulo11Base(c.Agencia(4) + c.Posto(2) + Cedente5(c) + c.NossoNumero(8), 9, false);
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const QString campo = (t.CobrancaRegistrada == 1 ? "1" : "3") + c.Carteira(1)
        + c.Id(t.NossoNumero.trimmed() + Digito(t), 9, "Nosso número") + c.Agencia(4) + c.Posto(2) + Cedente5(c)
        + "10";
    return campo + Modulo11Base(campo, 9, false);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "." + c.conta.PostoAgencia + "." + c.Cedente(5);
    nn = FormatarCampo(t.NossoNumero.left(2), 2, false, u'0') + "/" + FormatarCampo(t.NossoNumero.mid(2, 6), 6, false, u'0')
        + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    if (!c.conta.UsoBanco.trimmed().isEmpty()) uso = bkCampos::Texto(c.conta.UsoBanco, 7);
}
}

const TbkClasseBanco* bkCob748()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco748"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
