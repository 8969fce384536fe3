-- COFINS credit lines of the establishment's bills (those of register C500): the
-- rows with a credit situation (50 to 56), by situation, credit base, rate
-- and, from 003, account; in document order.
SELECT /*PRG# 8794*/
       'C505' reg,
       v.cst_cofins,
       vorta_fis.efd_valor(sum(coalesce(v.base_cofins_mi, 0) + coalesce(v.base_cofins_nt, 0) + coalesce(v.base_cofins_ex, 0))) vl_item,
       coalesce(lpad(v.codigo_base_credito::text, 2, '0'), ' ') nat_bc_cred,
       vorta_fis.efd_valor(sum(coalesce(v.base_cofins_mi, 0) + coalesce(v.base_cofins_nt, 0) + coalesce(v.base_cofins_ex, 0))) vl_bc_cofins,
       vorta_fis.efd_aliquota_curta(v.aliquota_cofins) aliq_cofins,
       vorta_fis.efd_valor(round(sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0)), 2)) vl_cofins,
       CASE WHEN vorta_fis.efd_com_conta(CAST(:LAYOUT AS integer), CAST(:DATA_INICIAL AS date))
            THEN v.cod_cta_item ELSE ' ' END cod_cta,
       '#FIM#' delimitador_fim,
       v.id_nota_fiscal chave1
  FROM pg_temp.efd_item v
 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C500' AND v.tipo_nota = 'E'
   AND v.cst_cofins IN ('50', '51', '52', '53', '54', '55', '56')
 GROUP BY v.id_nota_fiscal, v.cst_cofins, v.codigo_base_credito, v.aliquota_cofins,
          cod_cta
 ORDER BY v.id_nota_fiscal, v.cst_cofins, v.codigo_base_credito, v.aliquota_cofins, 9
