-- Composition of the period's revenue by block (layout 006); every total is
-- written, 0 when the block has no revenue.
-- The output rows are read once (the scope's companies as an array, so the
-- notes are reached through the company index) and summed per block.
WITH saidas AS (
  SELECT sum(coalesce(v.total_item, 0)) FILTER (WHERE v.bloco_efd = 'A100') a,
         sum(trunc(coalesce(v.total_item, 0) + coalesce(v.valor_frete, 0), 2))
           FILTER (WHERE v.bloco_efd IN ('C100', 'C380', 'C400', 'C600', 'C800')) c,
         sum(coalesce(v.total_item, 0)) FILTER (WHERE v.bloco_efd IN ('D100', 'D200', 'D600')) d
    FROM vorta_fis.v_nota_saida_pis_cofins v
   WHERE v.codigo_empresa = ANY (ARRAY(SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e))
     AND v.data_emissao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND coalesce(v.origem, '') <> 'DE'
), t AS (
  SELECT coalesce(s.a, 0) a,
         coalesce(s.c, 0) c,
         coalesce(s.d, 0) d,
         coalesce((SELECT sum(coalesce(o.valor_operacao, 0))
                     FROM vorta_fis.pc_outras_contribuicoes o
                    WHERE o.id_apuracao_pis_cofins = CAST(:ID_APURACAO_PIS_COFINS AS integer)
                      AND coalesce(o.codigo_empresa, CAST(:CODIGO_EMPRESA AS integer)) IN
                          (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e)
                      AND EXISTS (SELECT 1 FROM vorta_fis.operacao_pis_cofins op
                                   WHERE op.id_operacao_pis_cofins = o.id_operacao_pis_cofins)), 0) f
    FROM saidas s
)
SELECT /*PRG# 8794*/
       '0900' reg,
       vorta_fis.efd_valor(t.a) rec_total_bloco_a, '0,00' rec_nrb_bloco_a,
       vorta_fis.efd_valor(t.c) rec_total_bloco_c, '0,00' rec_nrb_bloco_c,
       vorta_fis.efd_valor(t.d) rec_total_bloco_d, '0,00' rec_nrb_bloco_d,
       vorta_fis.efd_valor(t.f) rec_total_bloco_f, '0,00' rec_nrb_bloco_f,
       '0,00' rec_total_bloco_i, '0,00' rec_nrb_bloco_i,
       '0,00' rec_total_bloco_1, '0,00' rec_nrb_bloco_1,
       vorta_fis.efd_valor(t.a + t.c + t.d + t.f) rec_total_periodo,
       '0,00' rec_total_nrb_periodo,
       '#FIM#' delimitador_fim
  FROM t
