// Module Tarvelo: the PIS/COFINS assessment. Exports DBSync,
// Ex_F_ApuracaoPisCofins and LibExit; everything else stays hidden.
#include "Tarvelo.h"

#include "U_ApuracaoPisCofins.h"

#include <QWidget>

const char* const NomeModulo = "Tarvelo";
const bool ModuloComPesquisaRelatorio = true;

TARVELO_EXPORT void Ex_F_ApuracaoPisCofins(void* /*unused*/, unsigned char Modal)
{
    F_ApuracaoPisCofins = new TF_ApuracaoPisCofins();
    // owned by the application object until a modal run frees it
    EntregaAoModulo(F_ApuracaoPisCofins);
    QWidget* form = F_ApuracaoPisCofins;
    MostraFormulario(form, Modal != 0);
}
