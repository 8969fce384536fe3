#pragma once
// The list of assessment periods of a company.
#include <QDialog>

class TF_ApuracaoPisCofins : public QDialog {
    Q_OBJECT
public:
    explicit TF_ApuracaoPisCofins(QWidget* parent = nullptr);
};

extern TF_ApuracaoPisCofins* F_ApuracaoPisCofins;
