#pragma once
// Empties the fiscal-books parameters and every child table, children first:
// the state a test of the parameters screens starts from.
inline constexpr char kLimpaParametrosLivros[] =
    "DELETE FROM vorta_fis.parametro_dipam; DELETE FROM vorta_fis.despesas_contas_dief;"
    "DELETE FROM vorta_fis.parametros_despesas_dief; DELETE FROM vorta_fis.estoque_contas_dief;"
    "DELETE FROM vorta_fis.parametros_estoque_dief; DELETE FROM vorta_fis.parametro_nota_tecnica;"
    "DELETE FROM vorta_fis.estorno_categoria_escriturada; DELETE FROM vorta_fis.estorno_categoria_devolucao;"
    "DELETE FROM vorta_fis.estorno_benef_escriturada; DELETE FROM vorta_fis.estorno_benef_devolucao;"
    "DELETE FROM vorta_fis.parametro_livros;";
