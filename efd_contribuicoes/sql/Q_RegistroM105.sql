-- Base lines of every credit of an M100/M500 group, per base of credit and situation.
WITH detalhes AS (
  SELECT d.codigo_base_credito, d.codigo_situacao_pis_cofins cst, b.descricao,
         sum(d.base_calculo_pis_cofins) base_total, sum(d.base_calculo) base
    FROM vorta_fis.pc_apuracao_credito c
    JOIN vorta_fis.pc_apuracao_credito_detalhe d ON d.id_pc_apuracao_credito = c.id_pc_apuracao_credito
    JOIN vorta_fis.base_credito_pis_cofins b ON b.codigo_base_credito = d.codigo_base_credito
   WHERE c.id_apuracao_pis_cofins = CAST(:ID_APURACAO_PIS_COFINS AS integer)
     AND c.codigo_tipo_imposto = CAST(:TIPO_IMPOSTO AS integer)
     AND c.codigo_tipo_receita = CAST(:CODIGO_TIPO_RECEITA AS integer)
     AND c.codigo_tipo_credito = CAST(:CODIGO_TIPO_CREDITO AS integer)
     AND c.aliquota IS NOT DISTINCT FROM CAST(:ALIQUOTA AS numeric)
     AND c.origem_credito = CAST(:ORIGEM_CREDITO AS integer)
   GROUP BY d.codigo_base_credito, d.codigo_situacao_pis_cofins, b.descricao
)
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M105' ELSE 'M505' END reg,
       lpad(d.codigo_base_credito::text, 2, '0') nat_bc_cred,
       vorta_fis.efd_codigo2(d.cst) cst,
       vorta_fis.efd_valor(d.base_total) vl_bc_tot,
       '0,00' vl_bc_cum,
       vorta_fis.efd_valor(CASE WHEN coalesce(st.vincular_receita_tr, 0) + coalesce(st.vincular_receita_nt, 0)
                                     + coalesce(st.vincular_receita_ex, 0) = 1
                                THEN d.base ELSE d.base_total END) vl_bc_nc,
       vorta_fis.efd_valor(d.base) vl_bc,
       CASE WHEN CAST(:CODIGO_TIPO_RECEITA AS integer) IN (1, 2, 3)
             AND CAST(:CODIGO_TIPO_CREDITO AS integer) % 100 IN (3, 5, 8) THEN '0' ELSE ' ' END quant_bc_tot,
       '0,00' quant_bc,
       left(d.descricao, 60) desc_cred,
       '#FIM#' delimitador_fim
  FROM detalhes d
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = d.cst
 ORDER BY d.codigo_base_credito, d.cst
