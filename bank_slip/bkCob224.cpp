// Bank 224: BANCO FIBRA.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("224");
QString Nome() { return QStringLiteral("BANCO FIBRA"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return DigitoAgenciaCarteira(Campos(t)); }
QString CampoLivre(const TbkTitulo& t) { return CampoLivreAgenciaCarteiraConvenio(Campos(t)); }

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "/" + c.Cedente(9) + c.ced.DigitoCodigoCedente;
    nn = c.Agencia(4) + "/" + c.Carteira(3) + "/" + c.NossoNumero(10) + "-" + Digito(t);
    cart = c.Carteira(3);
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco;
}
}

const TbkClasseBanco* bkCob224()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco224"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
