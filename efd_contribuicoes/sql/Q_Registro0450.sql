-- Complementary texts that the establishment's documents cite, under the
-- codes the document registers use (one code per text; computed for the run
-- by Q_PreparaInformacoes).
SELECT DISTINCT /*PRG# 8794*/
       '0450' reg,
       vorta_fis.efd_codigo(i.cod_inf, 6, 'COD_INF do registro 0450') cod_inf,
       i.txt,
       '#FIM#' delimitador_fim
  FROM pg_temp.efd_informacao i
 WHERE i.estabelecimento = :CODIGO_EMPRESA
 ORDER BY 2, 3
