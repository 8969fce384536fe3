#include "GradeAgrupada.h"

#include "core/ExactDecimal.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include <QEvent>
#include <QHeaderView>

TGradeAgrupada::TGradeAgrupada(QWidget* parent, const QString& nome) : QTreeWidget(parent)
{
    setObjectName(nome);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);  // the room left goes to the widest text column
}

void TGradeAgrupada::Configura(Query* query, const QString& campoGrupo, const QString& tituloGrupo, const QList<Coluna>& colunas)
{
    if (query_) disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    campoGrupo_ = campoGrupo;
    tituloGrupo_ = tituloGrupo;
    colunas_ = colunas;
    QStringList titulos;
    for (const Coluna& c : colunas_) titulos << c.titulo;
    setHeaderLabels(titulos);
    if (query_) connect(query_, &Query::dataSetChanged, this, &TGradeAgrupada::Recarrega);
    Recarrega();
}

void TGradeAgrupada::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Recarrega();  // the footers' labels
}

void TGradeAgrupada::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    Distribui();
}

void TGradeAgrupada::AjustaColunas()
{
    medidas_.clear();
    for (int i = 0; i < colunas_.size(); ++i) medidas_ << LarguraColunas::Mede(*this, *header(), i, !colunas_[i].soma);
    Distribui();
}

void TGradeAgrupada::Distribui()
{
    const QList<int> larguras = LarguraColunas::Distribui(medidas_, viewport()->width());
    for (int i = 0; i < larguras.size(); ++i) setColumnWidth(i, larguras[i]);
}

void TGradeAgrupada::Recarrega()
{
    clear();
    if (!query_ || !query_->Active() || query_->IsEmpty()) {
        AjustaColunas();
        return;
    }
    const int n = static_cast<int>(colunas_.size());
    QFont negrito = font();
    negrito.setBold(true);
    // the footers say what they total, in the last column before the sums
    int colunaRotulo = 0;
    for (int i = 0; i < n && !colunas_[i].soma; ++i) colunaRotulo = i;
    auto rodape = [&](QTreeWidgetItem* pai, const QList<ExactDecimal>& somas, const QString& formato, const QString& rotulo) {
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(this);
        item->setData(0, Qt::UserRole, QStringLiteral("rodape"));
        item->setText(colunaRotulo, rotulo);
        item->setFont(colunaRotulo, negrito);
        for (int i = 0; i < n; ++i) {
            if (!colunas_[i].soma) continue;
            item->setText(i, FormatDecimal(formato, somas[i]));
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            item->setFont(i, negrito);
        }
    };
    // amounts are summed exactly, as the server holds them
    QList<ExactDecimal> total(n), doGrupo(n);
    const QString totalDoGrupo = tr("Total %1").arg(tituloGrupo_);
    QTreeWidgetItem* grupo = nullptr;
    QString grupoAtual;
    const int atual = query_->RecNo();
    for (query_->First(); !query_->Eof(); query_->Next()) {
        const QString g = query_->FieldByName(campoGrupo_).AsString();
        if (!grupo || g != grupoAtual) {
            if (grupo) rodape(grupo, doGrupo, FormatoRodapeGrupo, totalDoGrupo);
            doGrupo.fill(ExactDecimal());
            grupoAtual = g;
            grupo = new QTreeWidgetItem(this);
            grupo->setFirstColumnSpanned(true);
            grupo->setText(0, tituloGrupo_ + QStringLiteral(": ") + g);
            grupo->setFont(0, negrito);
            grupo->setData(0, Qt::UserRole, QStringLiteral("grupo"));
        }
        auto* linha = new QTreeWidgetItem(grupo);
        for (int i = 0; i < n; ++i) {
            const Field& f = query_->FieldByName(colunas_[i].campo);
            linha->setText(i, f.DisplayText());
            if (colunas_[i].soma) {
                linha->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
                if (f.IsNull()) continue;
                doGrupo[i] += f.AsDecimal();
                total[i] += f.AsDecimal();
            }
        }
    }
    if (grupo) rodape(grupo, doGrupo, FormatoRodapeGrupo, totalDoGrupo);
    rodape(nullptr, total, FormatoRodape, tr("Total Geral"));
    expandAll();
    AjustaColunas();
    query_->SetRecNo(atual > 0 ? atual : 1);
}
