-- The period's output revenue of the scope's companies summed once for the
-- run, by company, apportionment class (rateio_credito), block, whether the
-- document is cancelled or denied, and whether it is a return (origin 'DE'):
-- registers 0111 and 0900 each read the output rows from here instead of
-- from the notes' view. Sums of the rows' values as the registers sum them
-- (0900 cuts each item with its freight to two decimals before summing).
CREATE TEMP TABLE efd_saida AS
SELECT v.codigo_empresa, v.rateio_credito, v.bloco_efd,
       coalesce(v.cod_sit, '00') IN ('02', '03', '04', '05') cancelada,
       coalesce(v.origem, '') = 'DE' devolucao,
       sum(v.total_rateio) total_rateio,
       sum(coalesce(v.total_item, 0)) total_item,
       sum(trunc(coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0), 2)) total_item_frete
  FROM vorta_fis.v_nota_saida_pis_cofins v
 WHERE v.codigo_empresa = ANY (ARRAY(SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e))
   AND v.data_emissao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
 GROUP BY 1, 2, 3, 4, 5
