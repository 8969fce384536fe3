-- PIS credit lines of the establishment's bills (those of register C500): the
-- rows with a credit situation (50 to 56), by situation, credit base, rate
-- and, from 003, account; in document order.
SELECT /*PRG# 8794*/
       'C501' reg,
       v.cst_pis,
       vorta_fis.efd_valor(sum(coalesce(v.base_pis_mi, 0) + coalesce(v.base_pis_nt, 0) + coalesce(v.base_pis_ex, 0))) vl_item,
       coalesce(lpad(v.codigo_base_credito::text, 2, '0'), ' ') nat_bc_cred,
       vorta_fis.efd_valor(sum(coalesce(v.base_pis_mi, 0) + coalesce(v.base_pis_nt, 0) + coalesce(v.base_pis_ex, 0))) vl_bc_pis,
       vorta_fis.efd_aliquota_curta(v.aliquota_pis) aliq_pis,
       vorta_fis.efd_valor(trunc(sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)), 2)) vl_pis,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date))
            THEN v.cod_cta_item ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       v.id_nota_fiscal chave1
  FROM pg_temp.efd_item v
 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C500' AND v.tipo_nota = 'E'
   AND v.cst_pis IN ('50', '51', '52', '53', '54', '55', '56')
 GROUP BY v.id_nota_fiscal, v.cst_pis, v.codigo_base_credito, v.aliquota_pis,
          cod_cta
 ORDER BY v.id_nota_fiscal, v.cst_pis, v.codigo_base_credito, v.aliquota_pis, 9
