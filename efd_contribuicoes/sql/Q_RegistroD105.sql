-- COFINS of the establishment's received transport documents (those of register
-- D100), by freight indicator, tax situation, credit base, rate and, in
-- layouts 003 to 005, account (006 writes the greatest account of the group);
-- in document order.
SELECT /*PRG# 8794*/
       'D105' reg,
       v.ind_frt,
       vorta_fis.efd_valor_cortado(sum(coalesce(v.total_item, 0))) vl_item,
       v.cst_cofins,
       lpad(substr(trim(v.codigo_base_credito::text), 1, 2), 2, '0') nat_bc_cred,
       vorta_fis.efd_valor_cortado(sum(coalesce(v.base_cofins_mi, 0) + coalesce(v.base_cofins_nt, 0) + coalesce(v.base_cofins_ex, 0))) vl_bc_cofins,
       v.aliquota_cofins aliq_cofins,
       vorta_fis.efd_valor_cortado(sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0))) vl_cofins,
       CASE WHEN NOT vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date)) THEN ' '
            WHEN :LAYOUT >= 6 THEN max(v.cod_cta_item) ELSE v.conta END cod_cta,
       '#FIM#' delimitador_fim,
       v.id_nota_fiscal chave1
  FROM (SELECT x.*, CASE WHEN :LAYOUT <= 5 AND vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date))
                      THEN x.cod_cta_item END conta
          FROM pg_temp.efd_item x
         WHERE x.estabelecimento = :CODIGO_EMPRESA AND x.familia = 'D100' AND x.tipo_nota = 'E') v
 GROUP BY v.id_nota_fiscal, v.ind_frt, v.cst_cofins, v.codigo_base_credito, v.aliquota_cofins, v.conta
 ORDER BY v.id_nota_fiscal, v.cst_cofins, v.codigo_base_credito, v.aliquota_cofins, v.ind_frt, v.conta
