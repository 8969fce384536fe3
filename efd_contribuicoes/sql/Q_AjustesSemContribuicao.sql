-- Contribution adjustments and sales returns of the period that no contribution
-- row (M210/M610) of their code can carry.
SELECT a.codigo_tipo_imposto, 'ajuste' tipo, a.id_pc_ajuste_contribuicao::text chave,
       coalesce(a.codigo_contribuicao::text, '') codigo
  FROM (SELECT x.*, 3 codigo_tipo_imposto
          FROM vorta_fis.efd_ajustes_contribuicao(CAST(:ID_APURACAO_PIS_COFINS AS integer), 3) x
        UNION ALL
        SELECT x.*, 4 FROM vorta_fis.efd_ajustes_contribuicao(CAST(:ID_APURACAO_PIS_COFINS AS integer), 4) x) a
 WHERE a.id_pc_contribuicao IS NULL
UNION ALL
SELECT d.imposto, 'devolucao', d.documento, ''
  FROM (SELECT x.*, 3 imposto
          FROM vorta_fis.efd_devolucoes_contribuicao(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date),
                 CAST(:DATA_FINAL AS date), CAST(:ID_APURACAO_PIS_COFINS AS integer), 3) x
        UNION ALL
        SELECT x.*, 4
          FROM vorta_fis.efd_devolucoes_contribuicao(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date),
                 CAST(:DATA_FINAL AS date), CAST(:ID_APURACAO_PIS_COFINS AS integer), 4) x) d
 WHERE d.id_pc_contribuicao IS NULL
 ORDER BY 1, 2, 3
