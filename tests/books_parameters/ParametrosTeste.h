#pragma once
// What the tests of the parameters screens start from: the tables emptied and
// the list open on a stored row.
#include "U_ParametroLivros.h"
#include "db/Query.h"

#include <QApplication>
#include <gtest/gtest.h>

// Empties the fiscal-books parameters and every child table, children first.
inline constexpr char kLimpaParametrosLivros[] =
    "DELETE FROM vorta_fis.parametro_dipam; DELETE FROM vorta_fis.despesas_contas_dief;"
    "DELETE FROM vorta_fis.parametros_despesas_dief; DELETE FROM vorta_fis.estoque_contas_dief;"
    "DELETE FROM vorta_fis.parametros_estoque_dief; DELETE FROM vorta_fis.parametro_nota_tecnica;"
    "DELETE FROM vorta_fis.estorno_categoria_escriturada; DELETE FROM vorta_fis.estorno_categoria_devolucao;"
    "DELETE FROM vorta_fis.estorno_benef_escriturada; DELETE FROM vorta_fis.estorno_benef_devolucao;"
    "DELETE FROM vorta_fis.parametro_livros;";

// The parameters list shown (with its editor), the stored row of the key current.
inline TF_ParametroLivros* AbreListaNoParametro(int id)
{
    auto* lista = new TF_ParametroLivros();
    lista->show();
    QApplication::processEvents();
    lista->MainTable->Close();
    lista->MainTable->Open();
    EXPECT_TRUE(lista->MainTable->Locate(QStringLiteral("ID_PARAMETRO_LIVRO"), id));
    return lista;
}
