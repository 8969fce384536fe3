-- The complementary texts that every establishment's documents cite, with
-- their codes (vorta_fis.efd_informacoes), computed once for the run: the
-- documents' registers (A110, C110, C500, D500) and block 0's 0450 read them
-- from here, so that each establishment's texts are chosen and coded once.
CREATE TEMP TABLE efd_informacao AS
SELECT est.cod estabelecimento, i.id_nota_fiscal, i.cod_inf, i.txt
  FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) est(cod)
 CROSS JOIN LATERAL vorta_fis.efd_informacoes(est.cod, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) i
