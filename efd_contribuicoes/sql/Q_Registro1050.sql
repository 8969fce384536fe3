-- Adjustments of the contribution base (layouts 005 and 006), PIS and COFINS,
-- by date, code and tax, with the amount per situation code. Every row counts,
-- two equal adjustments included.
WITH ajustes AS (
  SELECT b.data, vorta_fis.efd_codigo2(b.codigo_ajuste) codigo, b.codigo_tipo_imposto, coalesce(b.valor, 0) valor,
         btrim(b.cst) cst
    FROM vorta_fis.pc_ajuste_contribuicao_bc b
   WHERE b.id_apuracao_pis_cofins = CAST(:ID_APURACAO_PIS_COFINS AS integer)
     AND b.codigo_tipo_imposto IN (3, 4)
)
SELECT /*PRG# 8794*/
       '1050' reg,
       to_char(a.data, 'DDMMYYYY') dt_ref,
       a.codigo ind_aj_bc,
       CAST(:CNPJ AS varchar) cnpj,
       vorta_fis.efd_valor(sum(a.valor)) vl_aj_tot,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('1', '01')), 0)) vl_aj_cst01,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('2', '02')), 0)) vl_aj_cst02,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('3', '03')), 0)) vl_aj_cst03,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('4', '04')), 0)) vl_aj_cst04,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('5', '05')), 0)) vl_aj_cst05,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('6', '06')), 0)) vl_aj_cst06,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('7', '07')), 0)) vl_aj_cst07,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('8', '08')), 0)) vl_aj_cst08,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst IN ('9', '09')), 0)) vl_aj_cst09,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst = '49'), 0)) vl_aj_cst49,
       vorta_fis.efd_valor(coalesce(sum(a.valor) FILTER (WHERE a.cst = '99'), 0)) vl_aj_cst99,
       CASE a.codigo_tipo_imposto WHEN 3 THEN '02' WHEN 4 THEN '03' ELSE '01' END ind_aprop,
       ' ' num_rec,
       ' ' info_compl,
       '#FIM#' delimitador_fim
  FROM ajustes a
 GROUP BY a.data, a.codigo, a.codigo_tipo_imposto
 ORDER BY a.data, a.codigo, a.codigo_tipo_imposto
