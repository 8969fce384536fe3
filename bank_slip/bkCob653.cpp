// Bank 653: Banco Indusval S. A. - Voiter.
#include "bkBancos.h"
#include "bkCnab400.h"

namespace {
constexpr QLatin1String Codigo("653");
QString Nome() { return QStringLiteral("Banco Indusval S. A. - Voiter"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo10(Campos(t).NossoNumero(8)); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return "30000" + c.NossoNumero(8) + c.EmpresaBanco(8) + "0000";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Cedente(9) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.NossoNumero(8);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob653()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco653"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca& c, QStringList& r) { return GerarRemessaCnab400(Codigo, Nome(), c, r); },
        [](TbkCobranca& c, const QStringList& r) { return LerRetornoCnab400(Codigo, Nome(), c, r); }};
    return &classe;
}
