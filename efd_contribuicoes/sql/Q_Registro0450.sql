-- Complementary texts that the establishment's documents cite, under the
-- codes the document registers use (one code per text).
SELECT DISTINCT /*PRG# 8794*/
       '0450' reg,
       vorta_fis.efd_codigo(i.cod_inf, 6, 'COD_INF do registro 0450') cod_inf,
       i.txt,
       '#FIM#' delimitador_fim
  FROM vorta_fis.efd_informacoes(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) i
 ORDER BY 2, 3
