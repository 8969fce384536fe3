#pragma once
// A read-only grid of a query grouped by one of its fields: a header row per
// group (always expanded), the group's rows, a footer row with the group's
// sums, and a footer row with the sums of all groups, each labelled. Refilled whenever the
// query opens, closes or changes; its columns sized as the data grids'.
#include "ui/LarguraColunas.h"

#include <QPointer>
#include <QString>
#include <QTreeWidget>

class Query;

class TGradeAgrupada : public QTreeWidget {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        bool soma = false;  // summed in the footers
    };

    TGradeAgrupada(QWidget* parent, const QString& nome);
    void Configura(Query* query, const QString& campoGrupo, const QString& tituloGrupo, const QList<Coluna>& colunas);
    QString FormatoRodapeGrupo = QStringLiteral("#,0.00");
    QString FormatoRodape = QStringLiteral("#,#0.00");

    // Refills the rows from the query (the query's current row is kept).
    void Recarrega();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Columns sized as the data grids' (LarguraColunas).
    void AjustaColunas();
    void Distribui();
    QList<LarguraColunas::Coluna> medidas_;
    QPointer<Query> query_;
    QString campoGrupo_;
    QString tituloGrupo_;
    QList<Coluna> colunas_;
};
