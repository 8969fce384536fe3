-- COFINS of the establishment's consolidated transport documents issued (the
-- groups of register D200, numbered as it numbers them), by tax situation,
-- rate and, from layout 003, account; in group order.
WITH item AS (
  SELECT v.*, coalesce(v.data_saida_entrada, v.data_emissao)::date data_ref,
         coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0) - coalesce(v.valor_desconto, 0) valor_item,
         CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN v.cod_cta_item END conta
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'D200' AND v.tipo_nota = 'S'
     AND v.cod_sit IN ('00', '01', '06', '07', '08')
),
grupo AS (
  SELECT i.*, dense_rank() OVER (ORDER BY i.modelo, i.cod_sit, i.serie, i.cfop, i.data_ref) chave1
    FROM item i
)
SELECT /*PRG# 8794*/
       'D205' reg,
       g.cst_cofins,
       vorta_fis.efd_valor_cortado(coalesce(sum(g.valor_item), 0)) vl_item,
       vorta_fis.efd_valor_cortado(coalesce(sum(g.base_calculo_cofins), 0)) vl_bc_cofins,
       g.aliquota_cofins aliq_cofins,
       vorta_fis.efd_valor_cortado(coalesce(sum(g.valor_cofins), 0)) vl_cofins,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN g.conta ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       g.chave1
  FROM grupo g
 GROUP BY g.chave1, g.cst_cofins, g.aliquota_cofins, g.conta
 ORDER BY g.chave1, g.cst_cofins, g.aliquota_cofins, g.conta
