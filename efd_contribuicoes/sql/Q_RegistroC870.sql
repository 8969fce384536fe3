-- Items of the establishment's CF-e SAT consolidations: output documents of
-- block C800 with a contributing PIS situation, outside model 65, not
-- cancelled-type and with an equipment, by product, CFOP, situations, rates,
-- equipment and account; by day, company and equipment (the keys of C860).
-- Each row's values are cut before they are added up. The writer writes the
-- first fourteen columns.
SELECT 'C870' reg,
       v.codigo_produto cod_item,
       to_char(trunc(v.cfop), 'FM0000') cfop,
       vorta_fis.efd_valor(sum(trunc(coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0), 2))) vl_item,
       vorta_fis.efd_valor(sum(trunc(coalesce(v.valor_desconto, 0), 2))) vl_desc,
       v.cst_pis,
       vorta_fis.efd_valor(sum(CASE WHEN sp.codigo_tipo_tributacao = 1
                                     OR (sp.codigo_tipo_tributacao = 3 AND trunc(v.valor_pis, 2) > 0)
                                    THEN trunc(coalesce(v.base_calculo_pis, 0), 2) ELSE 0 END)) vl_bc_pis,
       vorta_fis.efd_aliquota(coalesce(v.aliquota_pis, 0)) aliq_pis,
       vorta_fis.efd_valor(sum(trunc(coalesce(v.valor_pis, 0), 2))) vl_pis,
       v.cst_cofins,
       vorta_fis.efd_valor(sum(CASE WHEN sc.codigo_tipo_tributacao = 1
                                     OR (sc.codigo_tipo_tributacao = 3 AND trunc(v.valor_cofins, 2) > 0)
                                    THEN trunc(coalesce(v.base_calculo_cofins, 0), 2) ELSE 0 END)) vl_bc_cofins,
       vorta_fis.efd_aliquota(coalesce(v.aliquota_cofins, 0)) aliq_cofins,
       vorta_fis.efd_valor(sum(trunc(coalesce(v.valor_cofins, 0), 2))) vl_cofins,
       v.cod_cta_item cod_cta,
       v.nr_sat nr_sat,
       to_char(v.data_emissao, 'YYYYMMDD')::bigint chave1,
       v.codigo_empresa chave2,
       v.nr_sat chave3
  FROM pg_temp.efd_item v
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = v.cst_pis
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sc ON sc.codigo_situacao_pis_cofins = v.cst_cofins
 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.registro = 'C870'
 GROUP BY v.data_emissao, v.codigo_empresa, v.nr_sat, v.codigo_produto, v.cfop,
          v.cst_pis, v.aliquota_pis, v.cst_cofins, v.aliquota_cofins, v.cod_cta_item
 ORDER BY v.data_emissao, v.codigo_empresa, v.nr_sat COLLATE "C",
          v.codigo_produto, v.cfop, v.cst_pis, v.aliquota_pis, v.cst_cofins, v.aliquota_cofins, v.cod_cta_item
