// Bank 409: UNIBANCO.
#include "bkBancos.h"

namespace {
constexpr QLatin1String Codigo("409");
QString Nome() { return QStringLiteral("UNIBANCO"); }
bkCampos Campos(const TbkTitulo& t) { return bkCampos(t, Codigo, Nome()); }

QString Digito(const TbkTitulo& t) { return Modulo11Base(Campos(t).NossoNumero(10), 9, false); }

QString SuperDigito(const bkCampos& c) { return Modulo11Base("1" + c.NossoNumero(10) + Digito(c.t), 9, false); }

QString CampoLivre(const TbkTitulo& t)
{
    const bkCampos c = Campos(t);
    if (!DataDefinida(t.DataVencimento))
        throw Exception(QStringLiteral("Informe a data de vencimento do título: o código de barras do banco %1 - %2 "
                                       "leva o vencimento")
                            .arg(Codigo, Nome()));
    return "04" + t.DataVencimento.toString(QStringLiteral("yyMMdd")) + c.Agencia(4) + c.DigitoAgencia(1)
        + c.NossoNumero(10) + Digito(t) + SuperDigito(c);
}

void Formatar(const TbkTitulo& t, QString& ag, QString& nn, QString& cart, QString& esp, QString& uso)
{
    const bkCampos c = Campos(t);
    ag = c.Id(c.conta.CodigoAgencia, 4, "Agência", u' ') + "-" + c.DigitoAgencia(1) + "/" + c.Cedente(6) + "-"
        + c.DigitoCedente(1);
    nn = "1/" + c.NossoNumero(10) + Digito(t) + "/" + SuperDigito(c);
    cart = c.IdEsquerda(t.Carteira, 3, "Carteira");
    esp = QStringLiteral("DM");
    uso = c.conta.UsoBanco.trimmed();
}
}

const TbkClasseBanco* bkCob409()
{
    static const TbkClasseBanco classe{
        QStringLiteral("TbkBanco409"), Nome, Digito, CampoLivre, Formatar,
        [](TbkCobranca&, QStringList&) -> bool { RecusaRemessa(Codigo, Nome()); },
        [](TbkCobranca&, const QStringList&) -> bool { RecusaRetorno(Codigo, Nome()); }};
    return &classe;
}
