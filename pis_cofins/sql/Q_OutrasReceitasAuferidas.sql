SELECT /*PRG# 8794*/ r.cst_pis, st.descricao, sum(r.receita) receita
  -- the output documents its run read once the period is run (their fingerprint)
  FROM (SELECT v.cst_pis, coalesce(v.total_rateio, 0) receita
          FROM vorta_fis.apuracao_pis_cofins_documentos_apurados(CAST(:id_apuracao_pis_cofins AS integer),
                 CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date)) v
         WHERE v.fonte = 'S'
           AND v.aliquota_pis = 0 AND v.aliquota_cofins = 0
           AND v.classe IN ('EX', 'MI', 'NT')
        UNION ALL
        SELECT o.cst_pis, o.valor_operacao
          FROM vorta_fis.pc_outras_contribuicoes o
         WHERE o.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
           AND o.aliquota_pis = 0 AND o.aliquota_cofins = 0) r
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = r.cst_pis
 GROUP BY r.cst_pis, st.descricao
 ORDER BY r.cst_pis
