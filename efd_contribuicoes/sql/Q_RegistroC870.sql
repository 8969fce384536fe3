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
       p.sat_numero_serie_equipamento nr_sat,
       to_char(v.data_emissao, 'YYYYMMDD')::bigint chave1,
       v.codigo_empresa chave2,
       p.sat_numero_serie_equipamento chave3
  FROM vorta_fis.v_nota_saida_pis_cofins v
  JOIN vorta_mat.nota_saida ns ON ns.id_nota_fiscal = v.id_nota_fiscal
  JOIN vorta_pdv.cupom cp ON cp.id_cupom = ns.id_cupom
  JOIN vorta_fin.pdv p ON p.sequencial_pdv = cp.sequencial_pdv
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = v.cst_pis
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sc ON sc.codigo_situacao_pis_cofins = v.cst_cofins
 WHERE v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
   AND v.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND v.bloco_efd = 'C800'
   AND lpad(trim(v.cst_pis), 2, '0') IN ('01', '02', '04', '05', '06', '07', '08', '09', '49', '99')
   AND trim(v.modelo) <> '65'
   AND v.cod_sit NOT IN ('02', '04', '05')
   AND p.sat_numero_serie_equipamento IS NOT NULL
 GROUP BY v.data_emissao, v.codigo_empresa, p.sat_numero_serie_equipamento, v.codigo_produto, v.cfop,
          v.cst_pis, v.aliquota_pis, v.cst_cofins, v.aliquota_cofins, v.cod_cta_item
 ORDER BY v.data_emissao, v.codigo_empresa, p.sat_numero_serie_equipamento COLLATE "C",
          v.codigo_produto, v.cfop, v.cst_pis, v.aliquota_pis, v.cst_cofins, v.aliquota_cofins, v.cod_cta_item
