#pragma once
// A child dialog of the parameters editor lives for one action: created in its
// unit global, freed (and the global cleared) afterwards, also when the action fails.
#include <QWidget>

template <class Dialogo, class Acao>
void UsaDialogo(Dialogo*& global, QWidget* dono, Acao acao)
{
    global = new Dialogo(dono);
    struct Libera {
        Dialogo*& g;
        ~Libera()
        {
            delete g;
            g = nullptr;
        }
    } libera{global};
    acao(*global);
}
