// Bank 094: Banco FINAXIS.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("094");
QString Nome() { return QStringLiteral("Banco FINAXIS"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return RegraP(c.Carteira(2) + c.NossoNumero(10));
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Cedente(12) + c.NossoNumero(10) + c.Carteira(2) + "3";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "-" + c.conta.DigitoAgencia + "/" + c.CedenteW() + "-" + c.ced.DigitoCodigoCedente;
    nn = FormatarCampo(t.NossoNumero.left(10), 10, false, u'0') + "-" + Digito(t);
    cart = c.Carteira(2);
    esp = QStringLiteral("DM");
    if (!c.conta.UsoBanco.trimmed().isEmpty()) uso = bkCampos::Texto(c.conta.UsoBanco, 7);
}
}

const TbkClasseBanco* bkCob094()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco094"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
