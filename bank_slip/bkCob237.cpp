// Bank 237: BRADESCO S.A..
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("237");
QString Nome() { return QStringLiteral("BRADESCO S.A."); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Correspondente(const TbkTitulo& t) { return t.Cedente().ContaBancaria.BancoCorrespondente; }

// The nosso número through correspondent 422: the title's year, the number
// and its own digit.
QString NossoNumero422(const bkCampos& c)
{
    const QString nn = c.NossoNumero(8);
    return AnoTitulo(c.t, Codigo) + nn + Modulo11Alternativo(nn, 9, false);
}

QString Digito(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const QString corresp = Correspondente(t);
    if (corresp == QLatin1String("320")) return RegraP(c.Carteira(2) + c.AgenciaCorrespondente(2) + c.NossoNumero(9));
    if (corresp == QLatin1String("422")) return RegraP(c.Carteira(2) + NossoNumero422(c));
    return RegraP(c.Carteira(2) + c.NossoNumero(11));
}

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    const QString corresp = Correspondente(t);
    if (corresp == QLatin1String("422")) return c.Agencia(4) + c.Carteira(2) + NossoNumero422(c) + c.Conta(7) + "0";
    const bool peloCedente = corresp == QLatin1String("229") || corresp == QLatin1String("707");
    return c.Agencia(4) + c.Carteira(2) + c.NossoNumero(11) + (peloCedente ? c.Cedente(7) : c.Conta(7)) + "0";
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    const QString corresp = Correspondente(t);
    ag = c.Agencia(4) + "-" + c.conta.DigitoAgencia + "/" + c.CedenteW() + "-" + c.ced.DigitoCodigoCedente;
    esp = QStringLiteral("DM");
    if (corresp.isEmpty() && c.conta.NossoNumeroRegraPadrao == 1) {
        nn = c.Carteira(3) + "/" + FormatarCampo(t.NossoNumero.left(4), 4, false, u'0') + "/" + c.NossoNumero(7)
            + "-" + Digito(t);
        cart = c.Carteira(3);
        if (!c.conta.UsoBanco.trimmed().isEmpty()) uso = bkCampos::Texto(c.conta.UsoBanco, 7);
    } else if (corresp == QLatin1String("422")) {
        nn = c.Carteira(2) + "/" + NossoNumero422(c) + "-" + Digito(t);
        cart = c.Carteira(2);
        uso = c.conta.UsoBanco.trimmed().isEmpty() ? QStringLiteral("CIP130") : c.conta.UsoBanco.trimmed();
    } else {
        nn = c.Carteira(2) + "/" + c.NossoNumero(11) + "-" + Digito(t);
        cart = c.Carteira(2);
        uso = c.conta.UsoBanco;
    }
}
}

const TbkClasseBanco* bkCob237()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco237"), Nome, Digito, CampoLivre, Formatar,
        NadaRemessa,
        NadaRetorno};
    return &classe;
}
