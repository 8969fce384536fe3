#pragma once
// The simple base form: a leave button, Esc closes, Enter moves to the next
// control (the next column in a data grid, a line break in a memo).
#include "C_Global_Form5.h"

class QMenu;
class TSpeedButton;
class TMenuItem;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    TSpeedButton* B_Sair;
    QMenu* PopupMenu3;
    TMenuItem* Sair1;

protected:
    virtual void B_SairClick();
    bool FormKeyPress(QKeyEvent* event) override;
    void RetranslateUi() override;
};
