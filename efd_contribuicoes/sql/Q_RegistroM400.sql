-- Revenue without contribution (M400 PIS, M800 COFINS) per situation and, from
-- layout 003, account; M410/M810 detail the same selection.
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M400' ELSE 'M800' END reg,
       r.cst,
       vorta_fis.efd_valor(coalesce(sum(r.valor), 0)) vl_tot_rec,
       coalesce(r.cod_cta, ' ') cod_cta,
       ' ' desc_compl,
       '#FIM#' delimitador_fim,
       r.cst cst_chave, r.cod_cta cod_cta_chave
  FROM pg_temp.efd_receita r
 WHERE r.imposto = CAST(:TIPO_IMPOSTO AS integer)
 GROUP BY r.cst, r.cod_cta
 ORDER BY r.cst, r.cod_cta
