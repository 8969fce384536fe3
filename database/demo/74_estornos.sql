-- Reversal tables of the fiscal-books parameters: ICMS groups with their items,
-- and the reversal rows of company 1's parameters.
INSERT INTO vorta_fis.situacao_tributaria VALUES
  ('000', 'Tributada integralmente'), ('020', 'Com redução de base de cálculo'), ('040', 'Isenta'),
  ('060', 'ICMS cobrado anteriormente por substituição tributária'), ('090', 'Outras')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.grupo_icms VALUES
  (0, '0', 'SEM GRUPO'), (1, 'G01', 'ALIMENTOS'), (2, 'G02', 'BEBIDAS'), (3, 'G03', 'USO E CONSUMO');
INSERT INTO vorta_ven.item_grupo_icms VALUES
  (1, 0, 'MS', 1, 5102, '000', 17, 0),
  (2, 1, 'MS', 1, 5102, '000', 17, 0),
  (3, 1, 'SP', 1, 6102, '020', 12, 41.1765),
  (4, 1, 'MS', 3, 5202, '000', 17, 0),
  (5, 2, 'MS', 1, 5102, '060', 0, 0),
  (6, 2, 'PR', 2, 6117, '000', 12, 0),
  (7, 3, 'MS', 4, 5915, '040', 0, 0),
  (8, 3, 'MS', 1, 5949, '090', 17.5, 33.3333);
UPDATE vorta_mat.material SET codigo_grupo = 1, codigo_familia = 10 WHERE codigo_material IN (1, 3);
UPDATE vorta_mat.material SET codigo_grupo = 2, codigo_familia = 20 WHERE codigo_material = 2;
UPDATE vorta_mat.material SET situacao = 'I' WHERE codigo_material = 4;

UPDATE vorta_fis.parametro_livros SET gera_estorno_consumo_proprio = 1, codigo_ajuste_consumo_proprio = 'MS010001',
       id_historico_consumo_proprio = 11, gera_est_saidas_beneficiadas = 1, cod_ajuste_saidas_beneficiadas = 'MS010002',
       id_hist_saidas_beneficiadas = 12
 WHERE id_parametro_livro = 1;
INSERT INTO vorta_fis.estorno_consumo_proprio VALUES (1, 1, 7);
INSERT INTO vorta_fis.estorno_faturamento_efetivo VALUES (1, 1, 2), (2, 1, 3);
INSERT INTO vorta_fis.estorno_saidas_sem_retorno VALUES (1, 1, 6);
INSERT INTO vorta_fis.estorno_categoria_escriturada VALUES (1, 1, 2);
INSERT INTO vorta_fis.estorno_proprio_material_esc VALUES (1, 1, 2);
INSERT INTO vorta_fis.estorno_categoria_devolucao VALUES (1, 1, 3);
INSERT INTO vorta_fis.estorno_benef_escriturada VALUES (1, 1, 1), (2, 1, 3);
INSERT INTO vorta_fis.estorno_material_escriturada VALUES (1, 1, 1), (2, 1, 3);
INSERT INTO vorta_fis.estorno_benef_devolucao VALUES (1, 1, 3);
SELECT setval('vorta_fis.sq_estorno_consumo_proprio', 100), setval('vorta_fis.sq_estorno_faturamento_efetivo', 100),
       setval('vorta_fis.sq_estorno_saidas_sem_retorno', 100), setval('vorta_fis.sq_estorno_cat_escriturada', 100),
       setval('vorta_fis.sq_estorno_categoria_devolucao', 100), setval('vorta_fis.sq_estorno_benef_escriturada', 100),
       setval('vorta_fis.sq_estorno_benef_devolucao', 100), setval('vorta_fis.sq_est_proprio_material_esc', 100),
       setval('vorta_fis.sq_est_proprio_material_dev', 100), setval('vorta_fis.sq_est_material_escriturada', 100),
       setval('vorta_fis.sq_estorno_material_devolucao', 100);
