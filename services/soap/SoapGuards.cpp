// What keeps credentials out of error texts and out of service addresses.
#include "SoapCodec.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace soap {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("soap", text); }
}

bool IsCredentialName(QStringView name)
{
    // "hashaut" and "seacaut": the authentication values of the suite's address lookup and of the route planning
    static const char* const kWords[] = {"senha", "password", "passwd", "token", "secret", "hashaut", "seacaut"};
    for (const char* word : kWords)
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

QUrl ServiceEndpoint(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.userInfo().isEmpty())
        throw SoapError(Tr("O endereço do serviço não pode conter usuário nem senha: eles vão nas mensagens."));
    for (const auto& [key, value] : QUrlQuery(url).queryItems())
        if (IsCredentialName(key))
            throw SoapError(Tr("O endereço do serviço não pode conter senha nem token: eles vão nas mensagens."));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw SoapError(Tr("Endereço de serviço inválido: informe um endereço http ou https com o nome do servidor."));
    return url;
}

}  // namespace soap
