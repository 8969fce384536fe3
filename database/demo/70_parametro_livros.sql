-- Fiscal-books parameters: catalogues and the parameters of the demo companies.
INSERT INTO vorta_ven.categoria_pedido VALUES
  (1, 'VENDA DE MERCADORIAS', 'V', 1), (2, 'VENDA PARA ENTREGA FUTURA', 'V', 1),
  (3, 'DEVOLUÇÃO DE COMPRA', 'D', 1), (4, 'REMESSA PARA CONSERTO', 'R', 1), (5, 'DEVOLUÇÃO DE INSUMOS', 'D', 0);
INSERT INTO vorta_mat.categoria_nota_entrada VALUES
  (1, 'COMPRA PARA REVENDA', 1), (2, 'COMPRA DE INSUMOS', 1), (3, 'ENERGIA ELÉTRICA', 1), (4, 'DEVOLUÇÃO DE VENDA', 1);
INSERT INTO vorta_fis.historico_icms VALUES
  (10, 'FEEF - FUNDO ESTADUAL DE EQUILÍBRIO FISCAL', 'D', 0, '002', 'Lei 7.428/2016'),
  (11, 'ESTORNO DE CRÉDITO - USO E CONSUMO PRÓPRIO', 'D', 1, '003', 'RICMS art. 37'),
  (12, 'ESTORNO DE CRÉDITO - SAÍDAS BENEFICIADAS', 'D', 1, '003', 'RICMS art. 38'),
  (13, 'CRÉDITO PRESUMIDO', 'C', 0, '007', NULL),
  (14, 'DEDUÇÃO - INCENTIVO CULTURAL', 'E', 0, '014', NULL);
INSERT INTO vorta_fis.tabela_obrigacao_icms VALUES
  (1, '000', 'ICMS a recolher'), (2, '006', 'Antecipação do diferencial de alíquotas'), (3, '090', 'Outras obrigações');
INSERT INTO vorta_fis.modelo_documento_efd VALUES
  (1, '01', 'Nota Fiscal'), (2, '55', 'Nota Fiscal Eletrônica'), (3, '57', 'Conhecimento de Transporte Eletrônico'),
  (4, '62', 'NFCom - Nota Fiscal Fatura Eletrônica de Serviços de Comunicação'), (5, '66', 'Nota Fiscal de Energia Elétrica Eletrônica');
INSERT INTO vorta_fis.despesa_dief VALUES
  (1, 'Energia elétrica'), (2, 'Comunicação'), (3, 'Aluguéis'), (4, 'Salários e encargos');
INSERT INTO vorta_fis.estoque_dief VALUES
  (1, 'Mercadorias para revenda'), (2, 'Matérias-primas'), (3, 'Produtos acabados');
UPDATE vorta_fis.conta_contabil SET grupo_contas = '04', tipo_classificacao = 'D' WHERE codigo_conta_contabil IN (5, 6, 7);
UPDATE vorta_fis.conta_contabil SET grupo_contas = '01', tipo_classificacao = 'A' WHERE codigo_conta_contabil = 8;

INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa, abreviacao_entrada, exibir_ipi_observacoes,
       abreviacao_saida, calcula_feef, percentual_feef, competencia_inicio_feef, id_historico_icms,
       codigo_receita_feef, id_tabela_obrigacao_feef, codigo_receita_fundersul, id_tabela_obrigacao_fundersul,
       codigo_receita_difal, id_tabela_obrigacao_difal, caminho_base, gera_estorno_consumo_proprio,
       gera_est_saidas_beneficiadas)
VALUES (1, 1, 1, 0, 1, 1, 10, DATE '2024-01-01', 10, '1406', 1, NULL, NULL, '1007', 2, '/srv/xml', 0, 0),
       (2, 2, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, '3701', 3, NULL, NULL, NULL, 0, 0);
SELECT setval('vorta_fis.sq_parametro_livros', 100);
INSERT INTO vorta_fis.parametro_dipam VALUES
  (1, 1, 1, NULL, 'SPDIPAM11', 'VENDA DE MERCADORIAS'),
  (2, 1, NULL, 2, 'SPDIPAM22', 'COMPRA DE INSUMOS');
SELECT setval('vorta_fis.sq_parametro_dipam', 100);
INSERT INTO vorta_fis.parametros_despesas_dief VALUES (1, 1, 1);
INSERT INTO vorta_fis.despesas_contas_dief VALUES (1, 1, 6);
INSERT INTO vorta_fis.parametros_estoque_dief VALUES (1, 1, 1);
INSERT INTO vorta_fis.estoque_contas_dief VALUES (1, 1, 8);
SELECT setval('vorta_fis.sq_parametros_despesas_dief', 100), setval('vorta_fis.sq_despesas_contas_dief', 100),
       setval('vorta_fis.sq_parametros_estoque_dief', 100), setval('vorta_fis.sq_estoque_contas_dief', 100);
INSERT INTO vorta_fis.parametro_nota_tecnica VALUES
  (1, '2023.001', 'NFCom - Leiaute inicial', 1.00, 4, DATE '2023-05-01', DATE '2023-07-01', 1, 1);
SELECT setval('vorta_fis.sq_parametro_nota_tecnica', 100);
