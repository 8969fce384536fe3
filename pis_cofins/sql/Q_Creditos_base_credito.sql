WITH fontes AS (
  SELECT 0 seq, n.codigo_tipo_credito, n.codigo_base_credito codigo_base,
         n.valor_pis_mi pis_mi, n.valor_pis_nt pis_nt, n.valor_pis_ex pis_ex,
         n.valor_cofins_mi cofins_mi, n.valor_cofins_nt cofins_nt, n.valor_cofins_ex cofins_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_nota_entrada(CAST(:codigo_empresa AS integer),
           CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:id_apuracao_pis_cofins AS integer),
           CAST(:percentual_nt AS numeric), CAST(:percentual_mi AS numeric), CAST(:percentual_ex AS numeric),
           CAST(:percentual_nt_cp AS numeric), CAST(:percentual_mi_cp AS numeric), CAST(:percentual_ex_cp AS numeric)) n
  UNION ALL
  SELECT 0, b.codigo_tipo_credito, b.codigo_base_credito,
         b.valor_pis_mi, b.valor_pis_nt, b.valor_pis_ex, b.valor_cofins_mi, b.valor_cofins_nt, b.valor_cofins_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_aquisicao_bem(CAST(:id_apuracao_pis_cofins AS integer),
           CAST(:percentual_nt AS numeric), CAST(:percentual_mi AS numeric), CAST(:percentual_ex AS numeric),
           CAST(:percentual_nt_cp AS numeric), CAST(:percentual_mi_cp AS numeric), CAST(:percentual_ex_cp AS numeric)) b
  UNION ALL
  SELECT 0, d.codigo_tipo_credito, d.codigo_base_credito,
         d.valor_pis_mi, d.valor_pis_nt, d.valor_pis_ex, d.valor_cofins_mi, d.valor_cofins_nt, d.valor_cofins_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_depreciacao(CAST(:id_apuracao_pis_cofins AS integer),
           CAST(:percentual_nt AS numeric), CAST(:percentual_mi AS numeric), CAST(:percentual_ex AS numeric),
           CAST(:percentual_nt_cp AS numeric), CAST(:percentual_mi_cp AS numeric), CAST(:percentual_ex_cp AS numeric)) d
  UNION ALL
  SELECT 0, o.codigo_tipo_credito, o.codigo_base_credito,
         o.valor_pis_mi, o.valor_pis_nt, o.valor_pis_ex, o.valor_cofins_mi, o.valor_cofins_nt, o.valor_cofins_ex
    FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_outros_creditos(CAST(:id_apuracao_pis_cofins AS integer),
           CAST(:percentual_nt AS numeric), CAST(:percentual_mi AS numeric), CAST(:percentual_ex AS numeric),
           CAST(:percentual_nt_cp AS numeric), CAST(:percentual_mi_cp AS numeric), CAST(:percentual_ex_cp AS numeric)) o
  UNION ALL
  -- credit adjustments: an increase counts positive, a reduction negative, in
  -- the class (1 MI, 2 NT, 3 EX) and the tax (3 PIS, 4 COFINS) of the row
  SELECT 1, a.codigo_tipo_credito, a.tipo_ajuste,
         CASE WHEN a.codigo_tipo_imposto = 3 AND a.codigo_tipo_receita = 1 THEN x.valor END,
         CASE WHEN a.codigo_tipo_imposto = 3 AND a.codigo_tipo_receita = 2 THEN x.valor END,
         CASE WHEN a.codigo_tipo_imposto = 3 AND a.codigo_tipo_receita = 3 THEN x.valor END,
         CASE WHEN a.codigo_tipo_imposto = 4 AND a.codigo_tipo_receita = 1 THEN x.valor END,
         CASE WHEN a.codigo_tipo_imposto = 4 AND a.codigo_tipo_receita = 2 THEN x.valor END,
         CASE WHEN a.codigo_tipo_imposto = 4 AND a.codigo_tipo_receita = 3 THEN x.valor END
    FROM vorta_fis.pc_ajuste_credito a
   CROSS JOIN LATERAL (SELECT CASE WHEN a.tipo_ajuste = 1 THEN a.valor ELSE -a.valor END valor) x
   WHERE a.id_apuracao_pis_cofins = CAST(:id_apuracao_pis_cofins AS integer)
)
SELECT /*PRG# 8794*/ t.*
  FROM (SELECT f.seq, f.codigo_tipo_credito,
               f.codigo_tipo_credito || ' - ' || tc.descricao descricao_tipo_credito,
               CASE WHEN f.seq = 0 THEN to_char(f.codigo_base, '99')
                    WHEN f.codigo_base = 0 THEN ' -'
                    WHEN f.codigo_base = 1 THEN ' +' END codigo_base_credito,
               CASE WHEN f.seq = 0 THEN bc.descricao
                    WHEN f.codigo_base = 0 THEN 'Ajustes (Redução)'
                    ELSE 'Ajustes (Acréscimo)' END descricao_base_credito,
               sum(coalesce(f.pis_mi, 0)) valor_pis_tr,
               sum(coalesce(f.pis_nt, 0)) valor_pis_nt,
               sum(coalesce(f.pis_ex, 0)) valor_pis_ex,
               sum(coalesce(f.pis_mi, 0) + coalesce(f.pis_nt, 0) + coalesce(f.pis_ex, 0)) valor_pis_total,
               sum(coalesce(f.cofins_mi, 0)) valor_cofins_tr,
               sum(coalesce(f.cofins_nt, 0)) valor_cofins_nt,
               sum(coalesce(f.cofins_ex, 0)) valor_cofins_ex,
               sum(coalesce(f.cofins_mi, 0) + coalesce(f.cofins_nt, 0) + coalesce(f.cofins_ex, 0)) valor_cofins_total
          FROM fontes f
          LEFT JOIN vorta_fis.tipo_credito_pis_cofins tc ON tc.codigo_credito = f.codigo_tipo_credito
          LEFT JOIN vorta_fis.base_credito_pis_cofins bc ON f.seq = 0 AND bc.codigo_base_credito = f.codigo_base
         GROUP BY f.codigo_tipo_credito, f.seq, f.codigo_base, tc.descricao, bc.descricao) t
 WHERE t.codigo_base_credito IS NOT NULL
 ORDER BY t.codigo_tipo_credito, t.seq, t.codigo_base_credito
