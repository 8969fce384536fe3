// Bank 347: SUDAMERIS.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("347");
QString Nome() { return QStringLiteral("SUDAMERIS"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return Modulo11Base(c.Carteira(2) + c.NossoNumero(6), 9, false);
}

QString DigitoCampo(const bkCampos& c) { return Modulo10(c.NossoNumero(13) + c.Agencia(4) + c.Cedente(7)); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    return c.Agencia(4) + c.Cedente(7) + DigitoCampo(c) + c.NossoNumero(13);
}

QString Especie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return {};
    }
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Agencia(4) + "." + c.Cedente(7) + "." + DigitoCampo(c);
    nn = c.NossoNumero(13);
    cart = c.IdEsquerda(t.Carteira, 2, "Carteira");
    esp = Especie(t.EspecieDocumento);
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob347()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco347"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetornoRemessa(Codigo, Nome()); }};
    return &classe;
}
