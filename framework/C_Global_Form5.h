#pragma once
// The field-only base form: the white tool-bar panel with its bottom line and
// top strip, and nothing else.
#include "ui/FormBase.h"

class QFrame;

class TF_Global_Form5 : public TFormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;

protected:
    void RetranslateUi() override;
};
