-- Goods documents on top of the small period (cenario_pequeno.sql), as the
-- writer reads them establishment by establishment, document by document:
--   the matrix (10) and the Joinville branch (11) with documents whose dates
--   interleave, and whose ids run in neither date nor establishment order;
--   a document of 1,000 items on the branch, its item numbers running against
--   the order the items were entered, with discounts, freight, items of another
--   unit and nature, and an item without quantity that no layout writes (the
--   document carries no total), so that its 999 item lines keep the three
--   digits the item number has in the official layout;
--   a note without any item (no document line at all);
--   a document whose only item has neither quantity nor value (its line, no item line);
--   a cancelled document of the branch with items (identification only).
UPDATE vorta_nfe.item_nota SET quantidade = 1, cst_icms = '0', cst_ipi = '3', cst_cofins = cst_pis,
       aliquota_cofins = CASE WHEN aliquota_pis > 0 THEN 7.6 ELSE 0 END, valor_desconto = 0
 WHERE quantidade = 0;
INSERT INTO vorta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('LT', 'Litro');
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (6102, 'Venda para outro estado');
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      ativa, data_criacao, grupo_contas) VALUES
  (9201, 10, 9201, '3.1.01.001', 'Venda de mercadorias', 1, DATE '2018-01-01', '04'),
  (9202, 10, 9202, '4.1.01.001', 'Compra de mercadorias', 1, DATE '2018-01-01', '04');

INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, situacao,
    forma_pagamento, modalidade_frete, valor_total, total_produtos, inf_complementares) VALUES
  -- interleaved in time: 11 on the 3rd, 10 on the 1st, 11 on the 2nd, 10 on the 4th, 11 and 10 on the 9th
  (5000050, 5050, 11, 'S', 'NF', 0, 910, '55', '2', 101, DATE '2019-03-03', DATE '2019-03-03', '00', 'A', 0, 0,
   130, 130, 'Entrega em Joinville'),
  (5000010, 5010, 10, 'S', 'NF', 0, 911, '55', '2', 102, DATE '2019-03-01', DATE '2019-03-01', '00', 'A', 1, 1,
   55.5, 55.5, NULL),
  (5000040, 5040, 11, 'E', 'ES', 1, 914, '55', '7', 103, DATE '2019-02-27', DATE '2019-03-02', '00', 'A', 0, 2,
   200, 200, 'Compra com crédito'),
  (5000020, 5020, 10, 'E', 'ES', 1, 910, '55', '7', 104, DATE '2019-03-04', DATE '2019-03-04', '00', 'A', 0, 9,
   320, 320, NULL),
  (5000060, 5060, 11, 'S', 'NF', 0, 911, '55', '2', 105, DATE '2019-03-09', DATE '2019-03-09', '00', 'A', 0, 0,
   12, 12, 'Entrega em Joinville'),
  (5000030, 5030, 10, 'S', 'NF', 0, 914, '55', '2', 106, DATE '2019-03-09', DATE '2019-03-09', '00', 'A', 0, 0,
   44, 44, NULL),
  -- 1,000 items on the branch
  (5001000, 6000, 11, 'S', 'NF', 0, 910, '55', '3', 200, DATE '2019-03-18', DATE '2019-03-19', '00', 'A', 1, 0,
   0, 250000, 'Pedido grande'),
  -- no item at all
  (5000070, 5070, 10, 'S', 'NF', 0, 911, '55', '2', 107, DATE '2019-03-21', DATE '2019-03-21', '00', 'A', 0, 0,
   0, 0, 'Nota sem itens'),
  -- one item without quantity or value
  (5000080, 5080, 10, 'S', 'NF', 0, 911, '55', '2', 108, DATE '2019-03-22', DATE '2019-03-22', '00', 'A', 0, 0,
   0, 0, NULL),
  -- cancelled, with items
  (5000090, 5090, 11, 'S', 'NF', 0, 910, '55', '2', 109, DATE '2019-03-23', DATE '2019-03-23', '02', 'C', 0, 0,
   60, 60, 'Cancelada');

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    ncm, cfop, cst_icms, cst_ipi, aliquota_icms, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item,
    valor_desconto, valor_frete, base_calculo_icms, valor_icms, base_calculo_pis, valor_pis, base_calculo_cofins,
    valor_cofins, base_pis_mi, valor_pis_mi, base_cofins_mi, valor_cofins_mi, quantidade, cod_cta_item) VALUES
  -- entered last item first: the item numbers, not the entry, give their order
  (5000050, 2, 'P-CAFE', 2, 'Café torrado', 'KG', '09012100', 5102, '0', '3', 12, '01', 1.65, '01', 7.6, 100,
   0, 0, 100, 12, 100, 1.65, 100, 7.6, NULL, NULL, NULL, NULL, 2, '3.1.01.001'),
  (5000050, 1, 'P-BISC', 1, 'Biscoito Maizena 400g', 'CX', NULL, 6102, '0', '3', 12, '01', 1.65, '01', 7.6, 30,
   0, 0, 30, 3.6, 30, 0.49, 30, 2.28, NULL, NULL, NULL, NULL, 3, '3.1.01.001'),
  (5000010, 1, 'P-BISC', 1, 'Biscoito Maizena 400g', 'CX', NULL, 5102, '0', '3', 12, '01', 1.65, '01', 7.6, 55.5,
   0.5, 0, 55.5, 6.66, 55, 0.9075, 55, 4.18, NULL, NULL, NULL, NULL, 1.5, '3.1.01.001'),
  (5000040, 1, 'M-3', 3, 'Parafuso', 'UN', '7318.15.00', 1102, '0', '3', 7, '50', 1.65, '50', 7.6, 200,
   0, 0, 200, 14, 200, 3.3, 200, 15.2, 200, 3.3, 200, 15.2, 100, '4.1.01.001'),
  (5000020, 1, 'M-3', 3, 'Parafuso', 'UN', '7318.15.00', 1102, '0', '3', 7, '50', 1.65, '50', 7.6, 300,
   0, 0, 300, 21, 300, 4.95, 300, 22.8, 300, 4.95, 300, 22.8, 150, '4.1.01.001'),
  (5000020, 2, 'P-LEITE', NULL, 'Leite integral', 'LT', '04012010', 1102, '0', '3', 7, '50', 1.65, '50', 7.6, 20,
   0, 0, 20, 1.4, 20, 0.33, 20, 1.52, 20, 0.33, 20, 1.52, 10, '4.1.01.001'),
  (5000060, 1, 'P-CAFE', 2, 'Café torrado', 'KG', '09012100', 5102, '0', '3', 12, '06', 0, '06', 0, 12,
   0, 0, 12, 1.44, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0.25, '3.1.01.001'),
  (5000030, 1, 'P-LEITE', NULL, 'Leite integral', 'LT', '04012010', 5102, '0', '3', 12, '01', 1.65, '01', 7.6, 44,
   0, 0, 44, 5.28, 44, 0.73, 44, 3.34, NULL, NULL, NULL, NULL, 8, '3.1.01.001'),
  (5000080, 1, 'P-BISC', 1, 'Biscoito Maizena 400g', 'CX', NULL, 5102, '0', '3', 12, '01', 1.65, '01', 7.6, 0,
   0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, '3.1.01.001'),
  (5000090, 1, 'P-BISC', 1, 'Biscoito Maizena 400g', 'CX', NULL, 5102, '0', '3', 12, '01', 1.65, '01', 7.6, 60,
   0, 0, 60, 7.2, 60, 0.99, 60, 4.56, NULL, NULL, NULL, NULL, 2, '3.1.01.001');
-- The 1,000 items, entered in the reverse of their numbers: every seventh of
-- coffee by the kilo to another state, every fifth with a discount, every
-- third with freight; item 500 without quantity.
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, cst_icms, cst_ipi, aliquota_icms, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item,
    valor_desconto, valor_frete, base_calculo_icms, valor_icms, base_calculo_pis, valor_pis, base_calculo_cofins,
    valor_cofins, quantidade, cod_cta_item)
SELECT 5001000, n,
       CASE WHEN n % 7 = 0 THEN 'P-CAFE' ELSE 'P-BISC' END, CASE WHEN n % 7 = 0 THEN 2 ELSE 1 END,
       CASE WHEN n % 7 = 0 THEN 'Café torrado' ELSE 'Biscoito Maizena 400g' END,
       CASE WHEN n % 7 = 0 THEN 'KG' ELSE 'CX' END, CASE WHEN n % 7 = 0 THEN 6102 ELSE 5102 END, '0', '3', 12,
       '01', 1.65, '01', 7.6, 250 + n * 0.01, CASE WHEN n % 5 = 0 THEN 1.25 ELSE 0 END,
       CASE WHEN n % 3 = 0 THEN 0.75 ELSE 0 END, 250 + n * 0.01, round((250 + n * 0.01) * 0.12, 2),
       250 + n * 0.01, round((250 + n * 0.01) * 0.0165, 2), 250 + n * 0.01, round((250 + n * 0.01) * 0.076, 2),
       CASE WHEN n = 500 THEN 0 ELSE 1 + n % 4 + 0.1234 END, '3.1.01.001'
  FROM generate_series(1000, 1, -1) n;
-- the key of the electronic documents the establishments issued
UPDATE vorta_nfe.nota_fiscal
   SET chave_acesso = '35' || to_char(data_emissao, 'YYMM') || '12345678000195' || modelo || '001'
                      || lpad(numero_documento::text, 9, '0') || '1' || lpad((id_nota_fiscal % 100000000)::text, 8, '0') || '0'
 WHERE id_nota_fiscal BETWEEN 5000000 AND 5001000 AND emitente = 0 AND chave_acesso IS NULL;
-- the nature of the revenue of the item without contribution (situation 06)
UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 51 WHERE id_nota_fiscal = 5000060;
