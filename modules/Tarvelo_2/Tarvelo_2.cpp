// Module Tarvelo_2: the fiscal-books parameters. Exports DBSync,
// Ex_F_ParametroLivros and LibExit; everything else stays hidden.
#include "Tarvelo_2.h"

#include "U_ParametroLivros.h"

const char* const NomeModulo = "Tarvelo_2";
const bool ModuloComPesquisaRelatorio = false;

TARVELO_EXPORT void Ex_F_ParametroLivros(void* /*unused*/, unsigned char Modal)
{
    F_ParametroLivros = new TF_ParametroLivros();
    EntregaAoModulo(F_ParametroLivros);
    QWidget* form = F_ParametroLivros;
    MostraFormulario(form, Modal != 0);
}
