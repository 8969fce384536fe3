#include "U_ApuracaoPisCofins.h"

TF_ApuracaoPisCofins* F_ApuracaoPisCofins = nullptr;

TF_ApuracaoPisCofins::TF_ApuracaoPisCofins(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ApuracaoPisCofins"));
    setWindowTitle(tr("Registro de Apuração PIS/COFINS"));
    resize(900, 600);
}
