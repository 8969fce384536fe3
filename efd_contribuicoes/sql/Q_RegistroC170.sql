-- Items of the establishment's goods documents (those of register C100) that
-- are not cancelled-type, numbered within each document by item number, in
-- document order. Layouts 002 to 005 take the items with a quantity, 006 those
-- with a quantity or a value; from 003 the NFC-e items (model 65) go to C175
-- instead, and each document's items are written last first.
WITH item AS (
  SELECT v.*, 'S' lado, coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0) valor_item,
         v.base_calculo_pis base_pis, v.valor_pis pis, v.base_calculo_cofins base_cofins, v.valor_cofins cofins
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C100' AND v.tipo_nota = 'S'
  UNION ALL
  SELECT v.*, 'E', coalesce(v.total_item, 0),
         coalesce(v.base_pis_mi, 0) + coalesce(v.base_pis_nt, 0) + coalesce(v.base_pis_ex, 0),
         round(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0), 2),
         coalesce(v.base_cofins_mi, 0) + coalesce(v.base_cofins_nt, 0) + coalesce(v.base_cofins_ex, 0),
         round(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0), 2)
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C100' AND v.tipo_nota = 'E'
),
escolhido AS (
  SELECT i.*,
         row_number() OVER (PARTITION BY i.id_nota_fiscal ORDER BY i.lado DESC, i.numero_item, i.id_item_nota) num_item
    FROM item i
   WHERE i.registro = 'C170'
)
SELECT /*PRG# 8794*/
       'C170' reg,
       i.num_item,
       i.codigo_produto cod_item,
       vorta_fis.efd_texto(vorta.tira_acento(translate(i.descricao_material, E'\r\n\t', '')), 255) descr_compl,
       vorta_fis.efd_quantidade(CASE WHEN :LAYOUT >= 6 AND coalesce(i.quantidade, 0) = 0 THEN 1 ELSE i.quantidade END) qtd,
       trim(i.unidade_medida) unid,
       vorta_fis.efd_valor(i.valor_item) vl_item,
       vorta_fis.efd_valor(i.valor_desconto) vl_desc,
       1 ind_mov,
       lpad(trim(i.cst_icms), 3, '0') cst_icms,
       to_char(trunc(i.cfop), 'FM0000') cfop,
       to_char(trunc(i.cfop), 'FM0000') cod_nat,
       vorta_fis.efd_valor(i.base_calculo_icms) vl_bc_icms,
       vorta_fis.efd_valor_cortado(i.aliquota_icms) aliq_icms,
       vorta_fis.efd_valor(i.valor_icms) vl_icms,
       vorta_fis.efd_valor(i.base_calculo_icms_st) vl_bc_icms_st,
       vorta_fis.efd_valor_cortado(i.aliquota_icms_st) aliq_st,
       vorta_fis.efd_valor(i.valor_icms_st) vl_icms_st,
       0 ind_apur,
       lpad(trim(i.cst_ipi), 2, '0') cst_ipi,
       ' ' cod_enq,
       vorta_fis.efd_valor(i.base_calculo_ipi) vl_bc_ipi,
       vorta_fis.efd_valor_cortado(i.aliquota_ipi) aliq_ipi,
       vorta_fis.efd_valor(i.vlr_ipi_item) vl_ipi,
       i.cst_pis,
       CASE WHEN :LAYOUT <= 2 OR sp.codigo_tipo_tributacao = 1 OR (sp.codigo_tipo_tributacao = 3 AND trunc(i.pis, 2) > 0)
            THEN vorta_fis.efd_valor(i.base_pis) ELSE '0' END vl_bc_pis,
       vorta_fis.efd_aliquota(i.aliquota_pis) aliq_pis,
       ' ' quant_bc_pis,
       ' ' aliq_pis_quant,
       vorta_fis.efd_valor(i.pis) vl_pis,
       i.cst_cofins,
       CASE WHEN :LAYOUT <= 2 OR sc.codigo_tipo_tributacao = 1 OR (sc.codigo_tipo_tributacao = 3 AND trunc(i.cofins, 2) > 0)
            THEN vorta_fis.efd_valor(i.base_cofins) ELSE '0' END vl_bc_cofins,
       vorta_fis.efd_aliquota(i.aliquota_cofins) aliq_cofins,
       ' ' quant_bc_cofins,
       ' ' aliq_cofins_quant,
       vorta_fis.efd_valor(i.cofins) vl_cofins,
       CASE WHEN :LAYOUT <= 2 THEN ' ' ELSE i.cod_cta_item END cod_cta,
       '#FIM#' delimitador_fim,
       i.id_nota_fiscal chave1,
       i.total_item
  FROM escolhido i
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = i.cst_pis
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sc ON sc.codigo_situacao_pis_cofins = i.cst_cofins
 ORDER BY i.id_nota_fiscal, CASE WHEN :LAYOUT <= 2 THEN i.num_item ELSE -i.num_item END
