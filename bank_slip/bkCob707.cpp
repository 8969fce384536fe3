// Bank 707: DAYCOVAL.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("707");
QString Nome() { return QStringLiteral("DAYCOVAL"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return DigitoAgenciaCarteira(Campos(t)); }
QString CampoLivre(const TbkTitulo& t) { return CampoLivreAgenciaCarteiraConvenio(Campos(t)); }

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "-" + c.conta.DigitoAgencia + "/" + c.Cedente(7) + "-" + c.ced.DigitoCodigoCedente;
    nn = c.Agencia(4) + c.conta.DigitoAgencia + "/" + c.Carteira(3) + "/" + c.NossoNumero(10) + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco;
}
}

const TbkClasseBanco* bkCob707()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco707"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
