-- Contribution of the period (M200 PIS, M600 COFINS) from the closing
-- summary's totals; the cumulative regime carries it in the cumulative fields.
WITH t AS (
  SELECT coalesce(CAST(:CODIGO_INCIDENCIA_TRIBUTARIA AS integer), 1) = 2 cumulativo,
         round(CAST(:VALOR_CONTRIBUICAO AS numeric), 2) contribuicao,
         round(CAST(:CREDITO_ATUAL AS numeric), 2) credito_atual,
         round(CAST(:CREDITO_ANTERIOR AS numeric), 2) credito_anterior,
         round(CAST(:TOTAL_DEVIDO AS numeric), 2) devido
), v AS (
  SELECT CASE WHEN cumulativo THEN 0 ELSE contribuicao END nc_per,
         CASE WHEN cumulativo THEN 0 ELSE credito_atual END cred_desc,
         CASE WHEN cumulativo THEN 0 ELSE credito_anterior END cred_desc_ant,
         CASE WHEN cumulativo THEN 0 ELSE devido END nc_dev,
         CASE WHEN cumulativo THEN contribuicao ELSE 0 END cum_per
    FROM t
)
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M200' ELSE 'M600' END reg,
       vorta_fis.efd_valor(v.nc_per) vl_tot_cont_nc_per,
       vorta_fis.efd_valor(v.cred_desc) vl_tot_cred_desc,
       vorta_fis.efd_valor(v.cred_desc_ant) vl_tot_cred_desc_ant,
       vorta_fis.efd_valor(v.nc_dev) vl_tot_cont_nc_dev,
       '0,00' vl_ret_nc,
       '0,00' vl_out_ded_nc,
       vorta_fis.efd_valor(v.nc_dev) vl_cont_nc_rec,
       vorta_fis.efd_valor(v.cum_per) vl_tot_cont_cum_per,
       '0,00' vl_ret_cum,
       '0,00' vl_out_ded_cum,
       vorta_fis.efd_valor(v.cum_per) vl_cont_cum_rec,
       vorta_fis.efd_valor(v.nc_dev + v.cum_per) vl_tot_cont_rec,
       '#FIM#' delimitador_fim,
       v.nc_dev valor_nc_rec, v.cum_per valor_cum_rec
  FROM v
