// Bank 275: Banco Real S.A..
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("275");
QString Nome() { return QStringLiteral("Banco Real S.A."); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return Modulo10(c.NossoNumero(15) + c.Agencia(4) + c.Conta(7));
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Agencia(4) + c.Conta(7) + c.DigitoConta(1) + c.NossoNumero(13);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Conta(7) + "-" + c.conta.DigitoConta;
    nn = c.NossoNumero(15) + "-" + Digito(t);
    cart = c.Carteira(1);
    esp.clear();
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob275()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco275"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
