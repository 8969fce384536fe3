// Query: what the controls typed and the code prepared in the row being
// edited, and the stored view the grids show while an edit dialog holds it.
#include "Query.h"

#include "core/Formats.h"

#include <algorithm>

void Query::AnotaEdicaoPendente(EdicaoPendente* controle)
{
    if (std::find(pendentes_.begin(), pendentes_.end(), controle) == pendentes_.end()) pendentes_.push_back(controle);
}

void Query::RetiraEdicaoPendente(EdicaoPendente* controle)
{
    pendentes_.erase(std::remove(pendentes_.begin(), pendentes_.end(), controle), pendentes_.end());
}

void Query::UpdateRecord()
{
    // a control writing its text writes a field too: it must not start this again
    if (gravandoPendentes_ || pendentes_.empty()) return;
    gravandoPendentes_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{gravandoPendentes_};
    while (!pendentes_.empty()) {
        EdicaoPendente* controle = pendentes_.front();
        pendentes_.erase(pendentes_.begin());
        controle->GravaPendente();  // a refused text stays the control's, noted again
    }
}

void Query::GravaPendentesAceitos()
{
    if (gravandoPendentes_ || pendentes_.empty()) return;
    gravandoPendentes_ = true;
    std::vector<EdicaoPendente*> avisados;  // they wait for the post
    struct Fim {
        bool& f;
        std::vector<EdicaoPendente*>& avisados;
        std::vector<EdicaoPendente*>& pendentes;
        ~Fim()
        {
            f = false;
            pendentes.insert(pendentes.end(), avisados.begin(), avisados.end());
        }
    } fim{gravandoPendentes_, avisados, pendentes_};
    while (!pendentes_.empty()) {
        EdicaoPendente* controle = pendentes_.front();
        pendentes_.erase(pendentes_.begin());
        if (controle->RecusaMostrada()) avisados.push_back(controle);
        else controle->GravaPendente();  // a refusal not told yet stops the write, with its message
    }
}

void Query::DescartaPendentes()
{
    if (pendentes_.empty()) return;
    const std::vector<EdicaoPendente*> lista = std::move(pendentes_);
    pendentes_.clear();
    for (EdicaoPendente* controle : lista) controle->DescartaPendente();
}

void Query::MarcaPreparado()
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) preparado_ = editBuffer_;
    else preparado_.clear();
}

namespace {
bool MesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray) return a.toByteArray() == b.toByteArray();
    return Formats::VariantToStr(a) == Formats::VariantToStr(b);
}
}  // namespace

bool Query::AlteradoDesdePreparo() const
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return false;
    for (int i = 0; i < FieldCount(); ++i) {
        const QVariant& valor = editBuffer_[i];
        const QVariant preparado = i < static_cast<int>(preparado_.size()) ? preparado_[i] : QVariant();
        if (!MesmoValor(valor, preparado) && !MesmoValor(valor, CurrentOldValue(i))) return true;
    }
    return false;
}

void Query::MostraSoGravado(bool ligado)
{
    const bool antes = SoGravado();
    soGravado_ = std::max(0, soGravado_ + (ligado ? 1 : -1));
    if (SoGravado() != antes && Active()) emit dataSetChanged();
}

int Query::LinhaGravada(int displayRow) const
{
    if (displayRow < 0) return -1;
    int n = -1;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[i].status != UpdateStatus::Inserted && ++n == displayRow) return i;
    return -1;
}

int Query::PosicaoGravada(int rowIndex) const
{
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows_.size()) || rows_[rowIndex].status == UpdateStatus::Inserted) return -1;
    return static_cast<int>(std::count_if(rows_.begin(), rows_.begin() + rowIndex,
                                          [](const Row& r) { return r.status != UpdateStatus::Inserted; }));
}
