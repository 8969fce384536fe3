#pragma once
// A row of a document statement read through the read-ahead cursor, as the
// server sent it, and the value fields built from its exact values: the
// writers of the documents read one row per item and build their lines on the
// client (EfdDocumentosA, EfdDocumentosC).
#include "EfdCitados.h"
#include "EfdFormatos.h"
#include "Rotinas.h"

#include "core/Exception.h"
#include "core/ExactDecimal.h"

#include <QCoreApplication>
#include <QString>
#include <libpq-fe.h>

#include <optional>
#include <string>
#include <string_view>

class LinhaLida {
public:
    LinhaLida(const PGresult* r, int i) : r_(r), i_(i) {}
    bool Nulo(int c) const { return PQgetisnull(r_, i_, c); }
    std::string_view Texto(int c) const { return {PQgetvalue(r_, i_, c), static_cast<size_t>(PQgetlength(r_, i_, c))}; }
    EfdCitados::Valor Opcional(int c) const { return Nulo(c) ? EfdCitados::Valor() : Texto(c); }
    // The column's text kept past the row; nullopt for null.
    std::optional<std::string> Copia(int c) const { return Nulo(c) ? std::optional<std::string>() : std::string(Texto(c)); }
    std::optional<ExactDecimal> Talvez(int c) const
    {
        if (Nulo(c)) return std::nullopt;
        const std::optional<ExactDecimal> v = ExactDecimal::Parse(Texto(c));
        if (!v) throw Exception(QStringLiteral("Valor numérico inválido: %1").arg(QString::fromUtf8(Texto(c).data(), static_cast<qsizetype>(Texto(c).size()))));
        return v;
    }
    // coalesce(value, 0)
    ExactDecimal Decimal(int c) const { return Talvez(c).value_or(ExactDecimal()); }

private:
    const PGresult* r_;
    int i_;
};

// A value field written from an exact decimal; a null one is an empty field.
template <typename Forma>
void Campo(LinhaArquivo& l, const std::optional<ExactDecimal>& v, Forma forma)
{
    if (v) forma(l.Abre(), *v);
    else l.Abre();
    l.Fecha();
}
inline void Valor(LinhaArquivo& l, const std::optional<ExactDecimal>& v) { Campo(l, v, efdformato::Valor); }

inline QString TextoQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A code or number of a register field, trimmed, as long as it fits the
// field's size in the official layout (vorta_fis.efd_codigo): one that does
// not fit cannot be cut, since the lines that cite it would name another.
// documento names the document of a field that does not identify it.
inline std::string_view CodigoNoCampo(std::string_view valor, int tamanho, const char* campo, const QString& documento = {})
{
    const std::string_view aparado = efdformato::Aparado(valor);
    if (efdformato::Inicio(aparado, tamanho).size() == aparado.size()) return aparado;
    const QString onde = documento.isEmpty()
                             ? QString::fromLatin1(campo)
                             : QCoreApplication::translate("TF_ExportacaoEFDContribuicoes", "%1 do documento %2")
                                   .arg(QString::fromLatin1(campo), documento);
    throw Exception(QCoreApplication::translate("TF_ExportacaoEFDContribuicoes",
                                                "O valor \"%1\" do campo %2 tem %3 caracteres; o leiaute do arquivo "
                                                "admite %4. Corrija o cadastro ou o lançamento e gere o arquivo novamente.")
                        .arg(TextoQ(aparado), onde)
                        .arg(TextoQ(aparado).toUcs4().size())
                        .arg(tamanho));
}

