-- Detail of one M400/M800 line by nature of revenue.
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M410' ELSE 'M810' END reg,
       -- three digits in every layout (the field's fixed size); the run stops
       -- first when a revenue has no nature
       coalesce(nullif(lpad(r.natureza, 3, '0'), '000'), ' ') nat_rec,
       vorta_fis.efd_valor(coalesce(sum(r.valor), 0)) vl_rec,
       coalesce(r.cod_cta, ' ') cod_cta,
       ' ' desc_compl,
       '#FIM#' delimitador_fim
  FROM pg_temp.efd_receita r
 WHERE r.imposto = CAST(:TIPO_IMPOSTO AS integer)
   AND r.cst = CAST(:CST AS varchar)
   AND r.cod_cta IS NOT DISTINCT FROM CAST(:COD_CTA AS varchar)
 GROUP BY r.natureza, r.cod_cta
 ORDER BY r.natureza
