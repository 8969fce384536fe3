SELECT i.*, CASE WHEN i.tipo = 'S' THEN 'Saída' ELSE 'Entrada' END descricao_tipo
  FROM vorta_fis.apuracao_pis_cofins_inconsist i
 WHERE i.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
 ORDER BY i.tipo, i.data_emissao, i.numero_documento
