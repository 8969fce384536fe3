#include "VersaoRegistro.h"

#include "Query.h"

namespace VersaoRegistro {

namespace {
const QString& Coluna()
{
    static const QString c = QStringLiteral("VERSAO_REGISTRO");
    return c;
}

void Avanca(Query& q)
{
    Field* versao = q.FindField(Coluna());
    if (!versao) return;
    // a row not stored yet gets the column's default when inserted
    if (q.State() == DataSetState::Insert || q.RecordUpdateStatus() == UpdateStatus::Inserted) versao->SetValue(0);
    else if (q.State() == DataSetState::Edit) versao->SetValue(versao->OldValue().toInt() + 1);
}
}  // namespace

QString Atribuicao() { return Coluna() + QStringLiteral(" = :OLD_") + Coluna(); }

QString Condicao() { return QStringLiteral(" AND ") + Atribuicao(); }

void Acompanha(Query& q)
{
    auto antes = std::move(q.BeforePost);
    q.BeforePost = [antes = std::move(antes)](Query& dados) {
        if (antes) antes(dados);
        Avanca(dados);
    };
}

}  // namespace VersaoRegistro
