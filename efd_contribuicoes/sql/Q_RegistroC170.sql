-- Items of the establishment's goods documents (those of register C100) that
-- are not cancelled-type, numbered within each document by item number, in
-- document order. Layouts 002 to 005 take the items with a quantity, 006 those
-- with a quantity or a value; from 003 the NFC-e items (model 65) go to C175
-- instead, and each document's items are written last first.
-- A document is an input or an output one, never both: its items are read in
-- one pass, put in the order they are written by one sort that also numbers
-- them, and formatted only then.
WITH escolhido AS (
  SELECT v.id_nota_fiscal, v.codigo_produto, v.descricao_material, v.quantidade, v.unidade_medida,
         v.valor_desconto, v.cst_icms, to_char(trunc(v.cfop), 'FM0000') cfop, v.base_calculo_icms,
         v.aliquota_icms, v.valor_icms, v.base_calculo_icms_st, v.aliquota_icms_st, v.valor_icms_st, v.cst_ipi,
         v.base_calculo_ipi, v.aliquota_ipi,
         v.vlr_ipi_item, v.cst_pis, v.aliquota_pis, v.cst_cofins, v.aliquota_cofins, v.cod_cta_item, v.total_item,
         CASE WHEN v.tipo_nota = 'S' THEN coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0)
              ELSE coalesce(v.total_item, 0) END valor_item,
         CASE WHEN v.tipo_nota = 'S' THEN v.base_calculo_pis
              ELSE coalesce(v.base_pis_mi, 0) + coalesce(v.base_pis_nt, 0) + coalesce(v.base_pis_ex, 0) END base_pis,
         CASE WHEN v.tipo_nota = 'S' THEN v.valor_pis
              ELSE round(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0), 2) END pis,
         CASE WHEN v.tipo_nota = 'S' THEN v.base_calculo_cofins
              ELSE coalesce(v.base_cofins_mi, 0) + coalesce(v.base_cofins_nt, 0) + coalesce(v.base_cofins_ex, 0) END base_cofins,
         CASE WHEN v.tipo_nota = 'S' THEN v.valor_cofins
              ELSE round(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0), 2) END cofins,
         sp.codigo_tipo_tributacao tributacao_pis, sc.codigo_tipo_tributacao tributacao_cofins,
         -- the order the items are written in: from 003 the last item first
         CASE WHEN :LAYOUT <= 2 THEN v.numero_item ELSE -v.numero_item END ordem,
         CASE WHEN :LAYOUT <= 2 THEN v.id_item_nota ELSE -v.id_item_nota END desempate
    FROM pg_temp.efd_item v
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = v.cst_pis
    LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sc ON sc.codigo_situacao_pis_cofins = v.cst_cofins
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C100' AND v.registro = 'C170'
     AND v.tipo_nota IN ('S', 'E')
),
item AS (
  -- numbered by item number whatever the order they are written in; the
  -- document's count and the row's place come from one window
  SELECT e.*,
         CASE WHEN :LAYOUT <= 2 THEN row_number() OVER w
              ELSE count(*) OVER w - row_number() OVER w + 1 END num_item
    FROM escolhido e
  WINDOW w AS (PARTITION BY e.id_nota_fiscal ORDER BY e.ordem, e.desempate
               ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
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
       i.cfop,
       i.cfop cod_nat,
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
       CASE WHEN :LAYOUT <= 2 OR i.tributacao_pis = 1 OR (i.tributacao_pis = 3 AND trunc(i.pis, 2) > 0)
            THEN vorta_fis.efd_valor(i.base_pis) ELSE '0' END vl_bc_pis,
       vorta_fis.efd_aliquota(i.aliquota_pis) aliq_pis,
       ' ' quant_bc_pis,
       ' ' aliq_pis_quant,
       vorta_fis.efd_valor(i.pis) vl_pis,
       i.cst_cofins,
       CASE WHEN :LAYOUT <= 2 OR i.tributacao_cofins = 1 OR (i.tributacao_cofins = 3 AND trunc(i.cofins, 2) > 0)
            THEN vorta_fis.efd_valor(i.base_cofins) ELSE '0' END vl_bc_cofins,
       vorta_fis.efd_aliquota(i.aliquota_cofins) aliq_cofins,
       ' ' quant_bc_cofins,
       ' ' aliq_cofins_quant,
       vorta_fis.efd_valor(i.cofins) vl_cofins,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN i.cod_cta_item ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       i.id_nota_fiscal chave1,
       i.total_item
  FROM item i
 ORDER BY i.id_nota_fiscal, i.ordem, i.desempate
