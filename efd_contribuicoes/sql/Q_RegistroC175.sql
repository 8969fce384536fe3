-- NFC-e items (model 65) of the establishment's output goods documents, not
-- cancelled-type, with a quantity and a known PIS situation, consolidated per
-- document by CFOP, situations and rates, in document order.
SELECT 'C175' reg,
       trunc(v.cfop) cfop,
       vorta_fis.efd_valor(sum(coalesce(v.total_item, 0))) vl_opr,
       vorta_fis.efd_valor(sum(coalesce(v.valor_desconto, 0))) vl_desc,
       lpad(trim(v.cst_pis), 2, '0') cst_pis,
       vorta_fis.efd_valor(sum(coalesce(v.base_calculo_pis, 0))) vl_bc_pis,
       vorta_fis.efd_valor_cortado(v.aliquota_pis) aliq_pis,
       ' ' quant_bc_pis,
       ' ' aliq_pis_quant,
       vorta_fis.efd_valor(sum(coalesce(v.valor_pis, 0))) vl_pis,
       lpad(trim(v.cst_cofins), 2, '0') cst_cofins,
       vorta_fis.efd_valor(sum(coalesce(v.base_calculo_cofins, 0))) vl_bc_cofins,
       vorta_fis.efd_valor_cortado(v.aliquota_cofins) aliq_cofins,
       ' ' quant_bc_cofins,
       ' ' aliq_cofins_quant,
       vorta_fis.efd_valor(sum(coalesce(v.valor_cofins, 0))) vl_cofins,
       max(v.cod_cta_item) cod_cta,
       ' ' info_compl,
       '#FIM#' delimitador_fim,
       v.id_nota_fiscal chave1,
       sum(coalesce(v.total_item, 0)) total_item
  FROM pg_temp.efd_item v
  JOIN vorta_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = v.cst_pis
 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C100' AND v.registro = 'C175' AND v.tipo_nota = 'S'
   AND trim(v.modelo) = '65'
   AND v.cod_sit NOT IN ('02', '04', '05')
   AND v.quantidade > 0
 GROUP BY v.id_nota_fiscal, v.cfop, v.cst_pis, v.cst_cofins, v.aliquota_pis, v.aliquota_cofins
 ORDER BY v.id_nota_fiscal, v.cfop, v.cst_pis, v.cst_cofins, v.aliquota_pis, v.aliquota_cofins
