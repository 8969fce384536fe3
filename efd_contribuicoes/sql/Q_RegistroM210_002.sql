-- Layouts 002 to 004 (no base-adjustment fields). Contribution per contribution
-- code and rate (M210 PIS, M610 COFINS) as the
-- assessment stored it: VL_CONT_APUR is the stored contribution, the base
-- times the rate, so VL_BC_CONT is the base it was found on (adjusted when the
-- row has base adjustments, which these layouts cannot show apart); VL_CONT_PER adds the
-- increases and subtracts the reductions the row carries (returned sales of a
-- cumulative period among them).
WITH linhas AS (
  SELECT c.*,
         coalesce((SELECT sum(b.valor) FROM vorta_fis.efd_ajustes_base(c.id_pc_contribuicao) b WHERE b.tipo_ajuste = 1), 0) bc_acres,
         coalesce((SELECT sum(b.valor) FROM vorta_fis.efd_ajustes_base(c.id_pc_contribuicao) b WHERE b.tipo_ajuste = 0), 0) bc_reduc,
         coalesce((SELECT sum(a.valor) FROM vorta_fis.efd_ajustes_contribuicao(c.id_apuracao_pis_cofins, c.codigo_tipo_imposto) a
                    WHERE a.id_pc_contribuicao = c.id_pc_contribuicao AND a.tipo_ajuste = 1), 0) acres,
         coalesce((SELECT sum(a.valor) FROM vorta_fis.efd_ajustes_contribuicao(c.id_apuracao_pis_cofins, c.codigo_tipo_imposto) a
                    WHERE a.id_pc_contribuicao = c.id_pc_contribuicao AND a.tipo_ajuste = 0), 0)
           + coalesce((SELECT sum(d.valor)
                         FROM vorta_fis.efd_devolucoes_contribuicao(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date),
                                CAST(:DATA_FINAL AS date), c.id_apuracao_pis_cofins, c.codigo_tipo_imposto) d
                        WHERE d.id_pc_contribuicao = c.id_pc_contribuicao), 0) reduc
    FROM vorta_fis.pc_contribuicao c
   WHERE c.id_apuracao_pis_cofins = CAST(:ID_APURACAO_PIS_COFINS AS integer)
     AND c.codigo_tipo_imposto = CAST(:TIPO_IMPOSTO AS integer)
     AND c.aliquota > 0
)
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M210' ELSE 'M610' END reg,
       lpad(l.codigo_contribuicao::text, 2, '0') cod_cont,
       vorta_fis.efd_valor(l.receita_bruta) vl_rec_brt,
       vorta_fis.efd_valor(l.base_calculo + l.bc_acres - l.bc_reduc) vl_bc_cont,
       replace(to_char(round(l.aliquota, 4), 'FM990.0000'), '.', ',') aliq,
       ' ' quant_bc,
       ' ' aliq_quant,
       vorta_fis.efd_valor(l.valor_contribuicao) vl_cont_apur,
       vorta_fis.efd_valor(l.acres) vl_ajus_acres,
       vorta_fis.efd_valor(l.reduc) vl_ajus_reduc,
       '0,00' vl_cont_difer,
       '0,00' vl_cont_difer_ant,
       vorta_fis.efd_valor(l.valor_contribuicao + l.acres - l.reduc) vl_cont_per,
       '#FIM#' delimitador_fim,
       l.id_pc_contribuicao, l.bc_acres, l.bc_reduc
  FROM linhas l
 ORDER BY l.codigo_contribuicao, l.aliquota
