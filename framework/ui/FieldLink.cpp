// The link between a data-aware control and a field of a query: the control's
// refresh when the row changes, and the text the user typed that is not yet in
// the row (the query writes it before anything else writes the record).
#include "DataControls.h"

#include "db/Query.h"

FieldLink::FieldLink(QWidget* control, std::function<void()> refresh, std::function<void()> grava, std::function<void()> descarta)
    : QObject(control), refresh_(std::move(refresh)), grava_(std::move(grava)), descarta_(std::move(descarta))
{
}

FieldLink::~FieldLink()
{
    if (query_) query_->RetiraEdicaoPendente(this);
}

void FieldLink::Pendente(bool pendente)
{
    if (pendente == pendente_) return;
    pendente_ = pendente;
    if (!query_) return;
    if (pendente) query_->AnotaEdicaoPendente(this);
    else query_->RetiraEdicaoPendente(this);
}

void FieldLink::GravaPendente()
{
    pendente_ = false;  // the query took it off its list
    try {
        if (grava_) grava_();
    } catch (...) {
        Pendente(true);  // refused: still the user's text, written when it is right
        throw;
    }
}

void FieldLink::DescartaPendente()
{
    pendente_ = false;
    if (descarta_) descarta_();
}

void FieldLink::Bind(Query* query, const QString& fieldName)
{
    Pendente(false);
    if (query_) disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    field_ = fieldName;
    if (query) {
        connect(query, &Query::recordChanged, this, &FieldLink::Refresh);
        connect(query, &Query::dataSetChanged, this, &FieldLink::Refresh);
        connect(query, &Query::stateChanged, this, &FieldLink::Refresh);
    }
    Refresh();
}

Field* FieldLink::GetField() const
{
    return query_ && query_->Active() && !field_.isEmpty() ? query_->FindField(field_) : nullptr;
}

bool FieldLink::BeginEdit() const
{
    Field* f = GetField();
    if (!f || f->ReadOnly) return false;
    if (query_->State() == DataSetState::Browse) query_->Edit();
    return query_->State() == DataSetState::Edit || query_->State() == DataSetState::Insert;
}

void FieldLink::Refresh()
{
    refreshing_ = true;
    refresh_();
    refreshing_ = false;
}
