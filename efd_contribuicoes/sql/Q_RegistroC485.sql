-- COFINS of the coupons of each reduction of the establishment's fiscal printers:
-- coupons (block C400) of the reduction's company with the printer's series
-- issued on the reduction's day (from 003 not cancelled), by situation, rate
-- and product; by point of sale and reduction.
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
       ' ' cod_cta,
       '#FIM#' delimitador_fim,
       r.sequencial_pdv chave1,
       r.id_reducao_z chave2
  FROM vorta_fis.reducao_z r
  JOIN vorta_fin.pdv p ON p.sequencial_pdv = r.sequencial_pdv
  JOIN vorta_fis.v_nota_saida_pis_cofins v
    ON v.codigo_empresa = r.codigo_empresa AND v.data_emissao = r.data AND v.serie = p.serie_nota
 WHERE r.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
   AND r.data BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND v.bloco_efd = 'C400'
   AND (:LAYOUT <= 2 OR v.situacao <> 'C')
 GROUP BY r.sequencial_pdv, r.id_reducao_z, v.cst_cofins, v.aliquota_cofins, v.codigo_produto
 ORDER BY r.sequencial_pdv, r.id_reducao_z, v.cst_cofins, v.aliquota_cofins, v.codigo_produto
