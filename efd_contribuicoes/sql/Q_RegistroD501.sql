-- PIS of the establishment's received communication documents (those of
-- register D500), by tax situation, credit base, rate and, from layout 003,
-- account; the item value is the PIS base; the PIS value is cut to cents.
-- In document order.
SELECT /*PRG# 8794*/
       'D501' reg,
       v.cst_pis,
       vorta_fis.efd_valor_cortado(coalesce(sum(coalesce(v.base_pis_mi, 0) + coalesce(v.base_pis_nt, 0) + coalesce(v.base_pis_ex, 0)), 0)) vl_item,
       lpad(substr(trim(v.codigo_base_credito::text), 1, 2), 2, '0') nat_bc_cred,
       vorta_fis.efd_valor_cortado(coalesce(sum(coalesce(v.base_pis_mi, 0) + coalesce(v.base_pis_nt, 0) + coalesce(v.base_pis_ex, 0)), 0)) vl_bc_pis,
       vorta_fis.efd_aliquota_curta(v.aliquota_pis) aliq_pis,
       vorta_fis.efd_valor_cortado(coalesce(sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)), 0)) vl_pis,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN v.conta ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       v.id_nota_fiscal chave1
  FROM (SELECT x.*, CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN x.cod_cta_item END conta
          FROM pg_temp.efd_item x
         WHERE x.estabelecimento = :CODIGO_EMPRESA AND x.familia = 'D500' AND x.tipo_nota = 'E') v
 GROUP BY v.id_nota_fiscal, v.cst_pis, v.codigo_base_credito, v.aliquota_pis, v.conta
 ORDER BY v.id_nota_fiscal, v.cst_pis, v.codigo_base_credito, v.aliquota_pis, v.conta
