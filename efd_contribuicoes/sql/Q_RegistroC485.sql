-- COFINS of the coupons of each reduction of the establishment's fiscal printers:
-- coupons (block C400) of the reduction's company with the printer's series
-- issued on the reduction's day (from 003 not cancelled), by situation, rate
-- and product (from 003 also by the items' account); by point of sale and
-- reduction.
SELECT /*PRG# 8794*/
       'C485' reg,
       v.cst_cofins,
       vorta_fis.efd_valor(sum(CASE WHEN :LAYOUT <= 2 THEN coalesce(v.total_item, 0)
                                    ELSE coalesce(v.valor_contabil, 0) END)) vl_item,
       vorta_fis.efd_valor(sum(coalesce(v.base_calculo_cofins, 0))) vl_bc_cofins,
       vorta_fis.efd_aliquota_curta(v.aliquota_cofins) aliq_cofins,
       ' ' quant_bc_cofins,
       ' ' aliq_cofins_quant,
       vorta_fis.efd_valor(sum(coalesce(v.valor_cofins, 0))) vl_cofins,
       v.codigo_produto cod_item,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date))
            THEN v.cod_cta_item ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       v.chave_pdv chave1,
       v.chave_reducao chave2
  FROM pg_temp.efd_item v
 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.registro = 'C481'
 GROUP BY v.chave_pdv, v.chave_reducao, v.cst_cofins, v.aliquota_cofins, v.codigo_produto, cod_cta
 ORDER BY v.chave_pdv, v.chave_reducao, v.cst_cofins, v.aliquota_cofins, v.codigo_produto, cod_cta
