#pragma once
// The lookup dialog that picks several rows at once (materials excepted from a
// reversal, ICMS group items to reverse). It searches and sorts as the shared
// lookup dialog does; Open returns the chosen rows' key column as texts. Each
// caller creates one instance for one use.
#include "C_PesquisaGlobal5.h"

#include <QStringList>

#include <optional>

// pgSingleMultiplaSelecao: the list alone; pgWordSearchMultiplaSelecao: with the search panel.
enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao = 0, pgWordSearchMultiplaSelecao = 1 };

class TF_PesquisaMultiplaSelecao5 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget* parent = nullptr);

    // ResultField, DefaultField and DefaultOperator are 1-based. Confirmed: the
    // ResultField text of every marked row in result order (empty text for null;
    // an empty list when none is marked). Cancelled or closed: no list.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyleMultiplaSelecao Style, const QString& OrderField = QString());

    TSpeedButton* B_SelecionarTudo;
    QMenu* PopupMenu2;  // the search box's menu
    TMenuItem* Localizar1;

protected:
    void RetranslateUi() override;
    void EscolheUnico() override;
    // F3 searches also with an empty box (then every row whose column is not null).
    void Pesquisa() override;
    void B_SelecionarTudoClick();
};

// The instance a caller creates for one use.
extern TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5;
