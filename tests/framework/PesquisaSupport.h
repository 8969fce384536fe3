#pragma once
// Drives the shared search dialog as the user does.
#include "C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

// Picks the column, "Contendo" and "Maiúsculas", types the value and searches.
inline void PesquisaContendo(TF_PesquisaGlobal5& d, const QString& coluna, const QString& valor)
{
    d.ComboBox1->setCurrentText(coluna);
    d.ComboBox2->setCurrentIndex(d.ComboBox2->findData("Contendo"));
    d.RadioMaiuscula->setChecked(true);
    d.Word_Search->setText(valor);
    d.BotaoPesquisa->click();
}
