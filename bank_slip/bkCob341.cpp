// Bank 341: Banco Itaú S.A..
#include "bkBancos.h"
#include "bkCnab400.h"

namespace {
constexpr QLatin1String Codigo("341");
QString Nome() { return QStringLiteral("Banco Itaú S.A."); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return Modulo10(c.Agencia(4) + c.Conta(5) + c.Carteira(3) + c.NossoNumero(8));
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Carteira(3) + c.NossoNumero(8) + Digito(t) + c.Agencia(4) + c.Conta(5)
        + Modulo10(c.Agencia(4) + c.Conta(5)) + "000";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Cedente(5) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.Carteira(3) + "/" + c.NossoNumero(8) + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob341()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco341"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca& c, QStringList& r) { return GerarRemessaCnab400(Codigo, Nome(), c, r); },
        [](TbkCobranca& c, const QStringList& r) { return LerRetornoCnab400(Codigo, Nome(), c, r); }};
    return &classe;
}
