SELECT t.*,
       coalesce(t.base_pis_mi, 0) + coalesce(t.base_pis_nt, 0) + coalesce(t.base_pis_ex, 0) base_credito_pis,
       coalesce(t.valor_pis_mi, 0) + coalesce(t.valor_pis_nt, 0) + coalesce(t.valor_pis_ex, 0) valor_credito_pis,
       coalesce(t.base_cofins_mi, 0) + coalesce(t.base_cofins_nt, 0) + coalesce(t.base_cofins_ex, 0) base_credito_cofins,
       coalesce(t.valor_cofins_mi, 0) + coalesce(t.valor_cofins_nt, 0) + coalesce(t.valor_cofins_ex, 0) valor_credito_cofins,
       -- every item of a note is in the set: the note's items answer without reading other notes;
       -- the company, date and number go with the note, so partitioning by them first gives
       -- the same groups in the order of the page, which then only sorts within each number;
       -- the notes come in this order from their index, so only the rows fetched are worked out
       max(CASE WHEN t.codigo_tipo_tributacao = 1 THEN 1 ELSE 0 END)
         OVER (PARTITION BY t.codigo_empresa, t.data_saida_entrada, t.numero_documento, t.id_nota_fiscal) tributada,
       -- the account of the item's classification in the note's company, else in the
       -- company the note's company is a branch of (the note found by its sequence number)
       substr((SELECT cc.classificacao || ' - ' || cc.descricao
                 FROM vorta_nfe.nota_fiscal n
                 JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
                 JOIN vorta_fis.conta_contabil cc ON cc.classificacao = i.cod_cta_item
                WHERE n.sequencial_nota = t.sequencial_nota
                  AND i.codigo_material IS NOT DISTINCT FROM t.codigo_material
                  AND (cc.codigo_empresa = n.codigo_empresa
                       OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM vorta_fis.filial f
                                                 WHERE f.codigo_empresa_filial = n.codigo_empresa))
                ORDER BY (cc.codigo_empresa = n.codigo_empresa) DESC
                LIMIT 1), 1, 100) conta_contabil,
       CASE WHEN t.simples_nacional = 1 THEN 'Sim' ELSE 'Não' END simples_nacional1,
       iv.versao_registro
  FROM vorta_fis.pkg_apuracao_pis_cofins__ppl_nota_entrada(CAST(:codigo_empresa AS integer),
         CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:id_apuracao_pis_cofins AS integer),
         :percentual_nt, :percentual_mi, :percentual_ex, :percentual_nt_cp, :percentual_mi_cp, :percentual_ex_cp,
         CAST(:codigo_incidencia_tributaria AS integer)) t
  LEFT JOIN vorta_nfe.item_nota iv ON iv.id_item_nota = t.id_item_nota
 ORDER BY t.codigo_empresa, t.data_saida_entrada, t.numero_documento, t.id_item_nota
