-- Composition of the period's revenue by block (layout 006); every total is
-- written, 0 when the block has no revenue.
-- The output rows come summed for the run (Q_PreparaSaidas), per block.
WITH saidas AS (
  SELECT sum(s.total_item) FILTER (WHERE s.bloco_efd = 'A100') a,
         sum(s.total_item_frete) FILTER (WHERE s.bloco_efd IN ('C100', 'C380', 'C400', 'C600', 'C800')) c,
         sum(s.total_item) FILTER (WHERE s.bloco_efd IN ('D100', 'D200', 'D600')) d
    FROM pg_temp.efd_saida s
   WHERE NOT s.cancelada AND NOT s.devolucao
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
