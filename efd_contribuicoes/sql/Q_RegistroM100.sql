-- Credits of the period (M100 PIS, M500 COFINS) by credit code, origin and
-- rate, each credit counted once with its deductions made in the period.
WITH usos AS (
  SELECT u.id_pc_apuracao_credito, sum(u.valor_credito_utilizado) usado
    FROM vorta_fis.pc_utilizacao_credito u
   WHERE u.tipo_utilizacao = 'DESC'
     AND u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   GROUP BY u.id_pc_apuracao_credito
), grupos AS (
  SELECT c.codigo_tipo_receita, c.codigo_tipo_credito, c.aliquota, c.origem_credito,
         sum(c.base_calculo) base, sum(c.valor_credito_apurado) apurado,
         sum(c.valor_ajuste_acrescimo) acrescimo, sum(c.valor_ajuste_reducao) reducao,
         sum(c.valor_credito_disponivel) disponivel, coalesce(sum(u.usado), 0) usado
    FROM vorta_fis.pc_apuracao_credito c
    LEFT JOIN usos u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
   WHERE c.id_apuracao_pis_cofins = CAST(:ID_APURACAO_PIS_COFINS AS integer)
     AND c.codigo_tipo_imposto = CAST(:TIPO_IMPOSTO AS integer)
   GROUP BY c.codigo_tipo_receita, c.codigo_tipo_credito, c.aliquota, c.origem_credito
)
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M100' ELSE 'M500' END reg,
       lpad(g.codigo_tipo_credito::text, 3, '0') cod_cred,
       g.origem_credito ind_cred_ori,
       vorta_fis.efd_valor(g.base) vl_bc,
       vorta_fis.efd_aliquota(g.aliquota) aliq,
       ' ' quant_bc,
       ' ' aliq_quant,
       vorta_fis.efd_valor(g.apurado) vl_cred,
       vorta_fis.efd_valor(g.acrescimo) vl_ajus_acres,
       vorta_fis.efd_valor(g.reducao) vl_ajus_reduc,
       '0' vl_cred_dif,
       vorta_fis.efd_valor(g.disponivel) vl_cred_disp,
       CASE WHEN g.usado = g.disponivel THEN '0' ELSE '1' END ind_desc_cred,
       vorta_fis.efd_valor(g.usado) vl_cred_desc,
       vorta_fis.efd_valor(g.disponivel - g.usado) sld_cred,
       '#FIM#' delimitador_fim,
       g.codigo_tipo_receita, g.codigo_tipo_credito, g.aliquota, g.origem_credito
  FROM grupos g
 ORDER BY g.codigo_tipo_credito, g.codigo_tipo_receita, g.aliquota, g.origem_credito
