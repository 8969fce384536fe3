// Bank 356: Banco Real ABN AMRO.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("356");
QString Nome() { return QStringLiteral("Banco Real ABN AMRO"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return Modulo10(c.NossoNumero(15) + c.Agencia(4) + c.Conta(7));
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Agencia(4) + c.Conta(7) + Modulo10(c.NossoNumero(13) + c.Agencia(4) + c.Conta(7)) + c.NossoNumero(13);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Conta(7) + "-" + Modulo10(c.NossoNumero(7) + c.Agencia(4) + c.Conta(7));
    nn = c.NossoNumero(7);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob356()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco356"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
