#include "bkBancos.h"

namespace {
[[noreturn]] void RecusaCorte(const char* campo, const QString& valor, int n, const QString& codigo,
                              const QString& nome)
{
    throw Exception(QStringLiteral("%1 \"%2\" não cabe em %3 posições no banco %4 - %5")
                        .arg(QString::fromUtf8(campo), valor.trimmed()).arg(n).arg(codigo, nome));
}
}

QString bkCampos::Id(const QString& valor, int n, const char* campo, QChar Preenchimento) const
{
    const QString limpo = LimparCampo(valor);
    if (limpo.size() > n) {
        for (QChar c : QStringView(limpo).left(limpo.size() - n))
            if (c != u'0') RecusaCorte(campo, valor, n, codigo_, nome_);
    }
    return FormatarCampo(valor, n, false, Preenchimento);
}

QString bkCampos::IdEsquerda(const QString& valor, int n, const char* campo, QChar Preenchimento) const
{
    const QString limpo = LimparCampo(valor);
    if (limpo.size() > n && !limpo.mid(n).trimmed().isEmpty()) RecusaCorte(campo, valor, n, codigo_, nome_);
    return FormatarCampo(valor, n, true, Preenchimento);
}

QString RegraP(const QString& s)
{
    const int r = Modulo11Base(s, 7, true).toInt();
    if (r == 1) return QStringLiteral("P");
    return QString::number(r == 0 ? 0 : 11 - r);
}

QString AnoTitulo(const TbkTitulo& t, const QString& codigoBanco)
{
    const QDateTime& data = DataDefinida(t.DataDocumento) ? t.DataDocumento : t.DataProcessamento;
    if (!DataDefinida(data))
        throw Exception(QStringLiteral("Informe a data do documento do título: o nosso número do banco %1 "
                                       "com o correspondente 422 leva o ano do título")
                            .arg(codigoBanco));
    return data.toString(QStringLiteral("yy"));
}

void RecusaRemessa(const QString& codigo, const QString& nome)
{
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome));
}

void RecusaRetorno(const QString& codigo, const QString& nome)
{
    throw Exception(
        QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2").arg(codigo, nome));
}

void RecusaRetornoRemessa(const QString& codigo, const QString& nome)
{
    throw Exception(
        QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome));
}

bool NadaRemessa(TbkCobranca&, QStringList&) { return false; }
bool NadaRetorno(TbkCobranca&, const QStringList&) { return false; }

QString DigitoAgenciaCarteira(const bkCampos& c)
{
    return Modulo10(c.Agencia(4) + c.Carteira(3) + c.NossoNumero(10));
}

QString CampoLivreAgenciaCarteiraConvenio(const bkCampos& c)
{
    return c.Agencia(4) + c.Carteira(3) + c.Convenio(7) + c.NossoNumero(10) + DigitoAgenciaCarteira(c);
}
