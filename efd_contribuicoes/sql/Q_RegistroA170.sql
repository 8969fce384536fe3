-- Items of the establishment's service documents (those of register A100),
-- numbered within each document by item number, in document order. Input
-- items only with a participant; a cancelled document has none.
WITH item AS (
  SELECT v.*, 'E' lado FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.registro = 'A170' AND v.tipo_nota = 'E'
  UNION ALL
  SELECT v.*, 'S' FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.registro = 'A170' AND v.tipo_nota = 'S'
)
SELECT /*PRG# 8794*/
       'A170' reg,
       -- three digits, and every digit past item 999 (never cut)
       lpad((row_number() OVER w)::text, greatest(3, length((row_number() OVER w)::text)), '0') num_item,
       i.codigo_produto cod_item,
       vorta_fis.efd_texto(i.descricao, 255) descr_compl,
       vorta_fis.efd_valor(coalesce(i.total_item, 0)
                           + CASE i.lado WHEN 'S' THEN coalesce(i.valor_frete, 0) + coalesce(i.valor_seguro, 0) ELSE 0 END) vl_item,
       vorta_fis.efd_valor(coalesce(i.valor_desconto, 0)) vl_desc,
       CASE i.lado WHEN 'E' THEN lpad(i.codigo_base_credito::text, 2, '0') END nat_bc_cred,
       CASE WHEN i.lado = 'S' THEN ' '
            WHEN i.uf = 'EX' OR (:LAYOUT >= 6 AND trunc(i.cfop) IN (1503, 2503)) THEN '1'
            ELSE '0' END ind_orig_cred,
       i.cst_pis,
       vorta_fis.efd_valor(coalesce(i.base_calculo_pis, 0)) vl_bc_pis,
       vorta_fis.efd_valor_cortado(coalesce(i.aliquota_pis, 0)) aliq_pis,
       vorta_fis.efd_valor(coalesce(i.valor_pis, 0)) vl_pis,
       i.cst_cofins,
       vorta_fis.efd_valor(coalesce(i.base_calculo_cofins, 0)) vl_bc_cofins,
       vorta_fis.efd_valor_cortado(coalesce(i.aliquota_cofins, 0)) aliq_cofins,
       vorta_fis.efd_valor(coalesce(i.valor_cofins, 0)) vl_cofins,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN i.cod_cta_item ELSE ' ' END cod_cta,
       ' ' cod_ccus,
       '#FIM#' delimitador_fim,
       i.id_nota_fiscal chave1,
       i.total_item
  FROM item i
WINDOW w AS (PARTITION BY i.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota)
 ORDER BY i.id_nota_fiscal, i.numero_item, i.id_item_nota
