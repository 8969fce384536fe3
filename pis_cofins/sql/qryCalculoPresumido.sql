SELECT m.metodo,
       a.presumido_saida_bruta, a.presumido_saida_devolucao, a.presumido_saida_liquido,
       a.presumido_entrada_bruta, a.presumido_entrada_devolucao, a.presumido_entrada_liquido,
       CASE m.metodo WHEN 'A' THEN a.presumido_venda_mi_a WHEN 'B' THEN a.presumido_venda_mi_b ELSE a.presumido_venda_mi_c END presumido_venda_mi,
       CASE m.metodo WHEN 'A' THEN a.presumido_base_pis_mi_a WHEN 'B' THEN a.presumido_base_pis_mi_b ELSE a.presumido_base_pis_mi_c END presumido_base_pis_mi,
       CASE m.metodo WHEN 'A' THEN a.presumido_valor_pis_mi_a WHEN 'B' THEN a.presumido_valor_pis_mi_b ELSE a.presumido_valor_pis_mi_c END presumido_valor_pis_mi,
       CASE m.metodo WHEN 'A' THEN a.presumido_base_pis_ex_a WHEN 'B' THEN a.presumido_base_pis_ex_b ELSE a.presumido_base_pis_ex_c END presumido_base_pis_ex,
       CASE m.metodo WHEN 'A' THEN a.presumido_valor_pis_ex_a WHEN 'B' THEN a.presumido_valor_pis_ex_b ELSE a.presumido_valor_pis_ex_c END presumido_valor_pis_ex,
       CASE m.metodo WHEN 'A' THEN a.presumido_base_cofins_mi_a WHEN 'B' THEN a.presumido_base_cofins_mi_b ELSE a.presumido_base_cofins_mi_c END presumido_base_cofins_mi,
       CASE m.metodo WHEN 'A' THEN a.presumido_valor_cofins_mi_a WHEN 'B' THEN a.presumido_valor_cofins_mi_b ELSE a.presumido_valor_cofins_mi_c END presumido_valor_cofins_mi,
       CASE m.metodo WHEN 'A' THEN a.presumido_base_cofins_ex_a WHEN 'B' THEN a.presumido_base_cofins_ex_b ELSE a.presumido_base_cofins_ex_c END presumido_base_cofins_ex,
       CASE m.metodo WHEN 'A' THEN a.presumido_valor_cofins_ex_a WHEN 'B' THEN a.presumido_valor_cofins_ex_b ELSE a.presumido_valor_cofins_ex_c END presumido_valor_cofins_ex
  FROM vorta_fis.apuracao_pis_cofins a
 CROSS JOIN (VALUES ('A'), ('B'), ('C')) m(metodo)
 WHERE a.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
 ORDER BY m.metodo
