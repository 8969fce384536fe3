SELECT /*PRG# 8794*/ r.*
  FROM vorta_fis.pkg_apuracao_pis_cofins__receita_bruta(CAST(:CODIGO_EMPRESA AS integer),
         CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date),
         CAST(:DEDUZIR_DEVOLUCAO_VENDAS AS integer), CAST(:CODIGO_INCIDENCIA_TRIBUTARIA AS integer)) r
