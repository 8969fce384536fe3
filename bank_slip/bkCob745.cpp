// Bank 745: CITIBANK.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("745");
QString Nome() { return QStringLiteral("CITIBANK"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo11(Campos(t).NossoNumero(11)); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return "3" + c.Carteira(3) + c.Convenio(9) + c.NossoNumero(11) + Modulo11(c.NossoNumero(11));
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Convenio(9);
    nn = c.NossoNumero(10) + "-" + Digito(t);
    if (t.EspecieDocumento == edDuplicataMercantil) esp = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao) esp = QStringLiteral("DMI");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob745()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco745"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
