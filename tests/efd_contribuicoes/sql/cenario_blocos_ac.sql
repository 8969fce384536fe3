-- Blocks A and C on top of the small period (cenario_pequeno.sql): quantities
-- and amounts on its items, an NFC-e with an exempt item, an import with a
-- drawback act, a cancelled output, service notes (an output with ISS and no
-- entry date, one issued in February, an input with credit, an input with
-- highlighted PIS but no credit), an energy bill with PIS credit only, a fiscal
-- printer with a reduction with sales and one without, CF-e SAT coupons.
-- Item quantities (an item without quantity: only layout 006 lists it, with 1).
UPDATE vorta_nfe.item_nota SET quantidade = 2, cst_icms = '0', cst_ipi = '3', cst_cofins = cst_pis,
       aliquota_cofins = CASE WHEN aliquota_pis > 0 THEN 7.6 ELSE 0 END, valor_desconto = 0;
UPDATE vorta_nfe.item_nota SET quantidade = 0 WHERE id_nota_fiscal = 3000123;
UPDATE vorta_nfe.nota_fiscal SET valor_total = 10, total_produtos = 10, forma_pagamento = 1, modalidade_frete = 2,
       chave_acesso = '35190312345678000195550010000000091000000090' WHERE id_nota_fiscal = 3000123;
UPDATE vorta_nfe.nota_fiscal SET valor_total = 1250.66, total_produtos = 1250.66, forma_pagamento = 0,
       modalidade_frete = 1, possui_resolucao_icms_sefaz = 1, valor_desoneracao_icms = 12.5
 WHERE id_nota_fiscal = 1000123;
UPDATE vorta_nfe.item_nota SET valor_desconto = 0.5, valor_frete = 1.25, valor_icms = 120.06, base_calculo_icms = 1000.56
 WHERE id_nota_fiscal = 1000123 AND numero_item = 1;
UPDATE vorta_nfe.item_nota SET base_pis_mi = 300, base_cofins_mi = 300, cod_cta_item = '4.1.01.001',
       codigo_base_credito = NULL WHERE id_nota_fiscal = 1000200;
-- an NFC-e with two situations, one exempt
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, base_calculo_pis, valor_pis,
    base_calculo_cofins, valor_cofins, quantidade, cod_cta_item) VALUES
  (2000123, 2, 'P-BISC', 1, 'Biscoito', 'CX', 5102, '07', 0, '07', 0, 15, 0, 0, 0, 0, 1, '3.1.01.001'),
  (2000123, 3, 'P-BISC', 1, 'Biscoito', 'CX', 5102, '01', 1.65, '01', 7.6, 5, 5, 0.08, 5, 0.38, 1, '3.1.01.002');

-- An import with credit, two declarations on the note's items and a drawback act.
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, importacao, tipo_di,
    numero_di, numero_acdraw, valor_total, total_produtos, inf_complementares) VALUES
  (1000900, 900, 10, 'E', 'ES', 0, 912, '55', '1', 11, DATE '2019-03-08', DATE '2019-03-08', '00', 1, 0, '19/1234567-8',
   '20190001234', 400, 400, 'DI 19/1234567-8'),
  -- cancelled output: identification only
  (1001000, 1000, 10, 'S', 'NF', 0, 910, '55', '1', 12, DATE '2019-03-09', DATE '2019-03-09', '02', 0, NULL,
   NULL, NULL, 50, 50, 'Cancelada'),
  -- service notes: an output with ISS, one issued in February and entered in March, an input with credit
  -- and ISS, an input with highlighted PIS but no credit
  (1001100, 1100, 10, 'S', 'NF', 0, 910, 'NS', 'A', 13, DATE '2019-03-11', NULL, '00', 0, NULL, NULL, NULL,
   2000, 0, 'Serviço de manutenção'),
  (1001200, 1200, 10, 'S', 'NF', 0, 911, 'SE', 'A', 14, DATE '2019-03-12', DATE '2019-03-12', '00', 0, NULL, NULL,
   NULL, 300, 0, NULL),
  (1001300, 1300, 10, 'E', 'ES', 1, 910, 'NS', 'B', 15, DATE '2019-02-27', DATE '2019-03-02', '00', 0, NULL, NULL,
   NULL, 1000, 0, 'Consultoria'),
  (1001400, 1400, 10, 'E', 'ES', 1, 911, 'NS', 'B', 16, DATE '2019-03-14', DATE '2019-03-14', '00', 0, NULL, NULL,
   NULL, 500, 0, 'Sem crédito de serviço'),
  -- energy bill with PIS credit and COFINS outside the credit situations
  (1001500, 1500, 10, 'E', 'ES', 1, 910, '06', '1', 777123, DATE '2019-03-20', DATE '2019-03-21', '00', 0, NULL,
   NULL, NULL, 800, 800, E'Conta de energia\r\nmarço'),
  -- coupons of the fiscal printer (series E1) on the day of a reduction
  (1001600, 1600, 10, 'S', 'NF', 0, 913, '2D', 'E1', 17, DATE '2019-03-05', DATE '2019-03-05', '00', 0, NULL,
   NULL, NULL, 30, 30, NULL),
  -- CF-e SAT coupons: one valid and one cancelled on the 7th; only a cancelled one on the 8th
  (1001700, 1700, 10, 'S', 'NF', 0, 913, '59', '1', 18, DATE '2019-03-07', DATE '2019-03-07', '00', 0, NULL,
   NULL, NULL, 20, 20, NULL),
  (1001800, 1800, 10, 'S', 'NF', 0, 913, '59', '1', 19, DATE '2019-03-07', DATE '2019-03-07', '02', 0, NULL,
   NULL, NULL, 20, 20, NULL),
  (1001900, 1900, 10, 'S', 'NF', 0, 913, '59', '1', 20, DATE '2019-03-08', DATE '2019-03-08', '02', 0, NULL,
   NULL, NULL, 20, 20, NULL);
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, cst_icms, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, valor_frete, valor_seguro,
    base_calculo_pis, valor_pis, base_calculo_cofins, valor_cofins, base_pis_mi, valor_pis_mi, base_cofins_mi,
    valor_cofins_mi, quantidade, codigo_base_credito, cod_cta_item) VALUES
  (1000900, 1, 'M-3', 3, 'Parafuso importado', 'UN', 1102, '100', '50', 1.65, '50', 7.6, 250, 0, 0, 250, 4.12, 250,
   19, 250, 4.12, 250, 19, 5, 1, '4.1.01.001'),
  (1000900, 2, 'M-3', 3, 'Parafuso importado', 'UN', 1102, '100', '50', 1.65, '50', 7.6, 150, 0, 0, 150, 2.47, 150,
   11.4, 150, 2.47, 150, 11.4, 3, 1, '4.1.01.001'),
  (1001000, 1, 'P-BISC', 1, 'Biscoito', 'CX', 5102, '0', '01', 1.65, '01', 7.6, 50, 0, 0, 50, 0.82, 50, 3.8,
   NULL, NULL, NULL, NULL, 1, NULL, NULL),
  (1001100, 1, 'S-1', NULL, 'Manutenção preventiva', 'UN', 5933, NULL, '01', 1.65, '01', 7.6, 1500, 10, 5, 1500,
   24.75, 1500, 114, NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.003'),
  (1001100, 2, 'S-2', NULL, 'Manutenção corretiva', 'UN', 5933, NULL, '01', 1.65, '01', 7.6, 500, 0, 0, 500, 8.25,
   500, 38, NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.003'),
  (1001200, 1, 'S-1', NULL, 'Manutenção', 'UN', 5933, NULL, '01', 1.6575, '01', 7.6, 300, 0, 0, 300, 4.97, 300,
   22.8, NULL, NULL, NULL, NULL, 1, NULL, NULL),
  (1001300, 1, 'S-9', NULL, 'Consultoria fiscal', 'UN', 1933, NULL, '50', 1.65, '50', 7.6, 1000, 0, 0, 1000,
   16.5, 1000, 76, 1000, 16.5, 1000, 76, 1, 3, '4.2.01.002'),
  (1001400, 1, 'S-8', NULL, 'Serviço sem crédito', 'UN', 1933, NULL, '70', 0, '70', 0, 500, 0, 0, 500, 8.25,
   500, 38, NULL, NULL, NULL, NULL, 1, NULL, NULL),
  (1001500, 1, 'E-1', NULL, 'Energia elétrica', 'UN', 1253, NULL, '50', 1.65, '70', 0, 800, 0, 0, 800, 13.2, 0,
   0, 800, 13.2, NULL, NULL, 1, 4, '4.2.01.003'),
  (1001600, 1, 'P-BISC', 1, 'Biscoito', 'CX', 5102, '0', '01', 1.65, '01', 7.6, 30, 0, 0, 30, 0.49, 30, 2.28,
   NULL, NULL, NULL, NULL, 1, NULL, NULL),
  (1001700, 1, 'P-CAFE', 2, 'Café', 'KG', 5102, '0', '01', 1.65, '01', 7.6, 20, 0, 0, 20, 0.33, 20, 1.52,
   NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.001'),
  (1001800, 1, 'P-CAFE', 2, 'Café', 'KG', 5102, '0', '01', 1.65, '01', 7.6, 20, 0, 0, 20, 0.33, 20, 1.52,
   NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.001'),
  (1001900, 1, 'P-CAFE', 2, 'Café', 'KG', 5102, '0', '01', 1.65, '01', 7.6, 20, 0, 0, 20, 0.33, 20, 1.52,
   NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.001');
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (5933, 'Prestação de serviço'), (1933, 'Aquisição de serviço'), (1253, 'Compra de energia elétrica');
INSERT INTO vorta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_creditado)
VALUES (1300, 11, 1, 50), (1300, 3, 1, 16.5);
INSERT INTO vorta_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_debitado)
VALUES (1100, 11, 1, 60), (1100, 11, 2, 7), (1200, 11, 1, 15);

INSERT INTO vorta_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES (1, '2D', 'Cupom fiscal'),
  (2, '59', 'CF-e SAT');
INSERT INTO vorta_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, serie_nota, modelo, numero_serie,
                           id_modelo_documento_efd, sat_numero_serie_equipamento) VALUES
  (1, 10, '001', 'E1', 'ECF Bematech MP-4000 TH FI', 'BE091210100011227281', 1, NULL),
  (2, 10, '002', 'S1', 'SAT Dimep', 'D0001', 2, '900001234');
INSERT INTO vorta_fis.reducao_z (id_reducao_z, sequencial_pdv, codigo_empresa, data, contador_reinicio,
                                 contador_reducao_z, numero_coo, valor_grande_total, valor_venda_bruta) VALUES
  (71, 1, 10, DATE '2019-03-05', '2', '345', '1234', 150030.55, 30),
  (72, 1, 10, DATE '2019-03-06', '2', '346', '1240', 150030.55, 0);
INSERT INTO vorta_pdv.cupom (id_cupom, sequencial_pdv) VALUES (81, 2), (82, 2), (83, 2);
INSERT INTO vorta_mat.nota_saida (id_nota_fiscal, id_cupom) VALUES (1001700, 81), (1001800, 82), (1001900, 83);

-- The accounts the items cite, in the chart of company 10.
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      ativa, data_criacao, grupo_contas) VALUES
  (9101, 10, 9101, '3.1.01.001', 'Venda de mercadorias', 1, DATE '2018-01-01', '04'),
  (9102, 10, 9102, '3.1.01.002', 'Venda de mercadorias - exportação', 1, DATE '2018-01-01', '04'),
  (9103, 10, 9103, '3.1.01.003', 'Receita de serviços', 1, DATE '2018-01-01', '04'),
  (9104, 10, 9104, '4.1.01.001', 'Compra de mercadorias', 1, DATE '2018-01-01', '04'),
  (9105, 10, 9105, '4.2.01.002', 'Serviços de terceiros', 1, DATE '2018-01-01', '04'),
  (9106, 10, 9106, '4.2.01.003', 'Energia elétrica', 1, DATE '2018-01-01', '04');

-- What the file requires beyond the amounts: the keys of the electronic
-- documents, the import's payment and freight,
-- the nature of the exempt NFC-e item, the accounts of the service given and
-- of the coupon.
UPDATE vorta_nfe.nota_fiscal
   SET chave_acesso = '35' || to_char(data_emissao, 'YYMM') || '12345678000195' || modelo || '001'
                      || lpad(numero_documento::text, 9, '0') || '1' || lpad((id_nota_fiscal % 100000000)::text, 8, '0') || '0'
 WHERE modelo IN ('55', '65') AND chave_acesso IS NULL;
UPDATE vorta_nfe.nota_fiscal SET forma_pagamento = 1, modalidade_frete = 1 WHERE id_nota_fiscal = 1000900;
UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 53 WHERE id_nota_fiscal = 2000123 AND cst_pis = '07';
UPDATE vorta_nfe.item_nota SET cod_cta_item = '3.1.01.003' WHERE id_nota_fiscal = 1001200;
UPDATE vorta_nfe.item_nota SET cod_cta_item = '3.1.01.001' WHERE id_nota_fiscal = 1001600;

-- Service notes of every payment form and credit origin: an output on credit
-- with a discount, freight, insurance and ISS in cents, one of "outros" (written
-- 9) with no entry date, a cancelled one with its text and ISS (identification
-- only), an input from a foreign partner (origin 1) with ISS and a two-digit
-- credit base, an input with an import's CFOP (origin 1 from layout 006)
-- without payment form, from a partner no other document cites (block 0
-- lists it from the service note alone); a description with blanks around it.
INSERT INTO vorta_ven.entidade (id_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, numero,
                                complemento_endereco, bairro, cep, id_cidade, uf, id_pais, fone, fax, e_mail) VALUES
  (915, 'Consultoria Alfa', 'J', '55.666.777/0001-81', 'ISENTO', 'Rua D', '4', NULL, 'Centro', '01001000', 1, 'SP',
        1, NULL, NULL, NULL);
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, importacao, valor_total,
    total_produtos, forma_pagamento, inf_complementares) VALUES
  (1002100, 2100, 10, 'S', 'NF', 0, 911, 'NS', 'A', 21, DATE '2019-03-15', DATE '2019-03-15', '00', 0, 990.50, 0, 1,
   NULL),
  (1002200, 2200, 10, 'S', 'NF', 0, 910, 'NS', 'A', 22, DATE '2019-03-16', NULL, '00', 0, 100, 0, 2, NULL),
  (1002300, 2300, 10, 'S', 'NF', 0, 910, 'NS', 'A', 23, DATE '2019-03-17', DATE '2019-03-17', '02', 0, 400, 0, 1,
   'Cancelada por erro de valor'),
  (1002400, 2400, 10, 'E', 'ES', 1, 912, 'NS', 'C', 24, DATE '2019-03-18', DATE '2019-03-19', '00', 0, 700, 0, 0,
   NULL),
  (1002500, 2500, 10, 'E', 'ES', 1, 915, 'NS', 'C', 25, DATE '2019-03-20', DATE '2019-03-20', '00', 0, 200, 0, NULL,
   NULL);
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, valor_frete, valor_seguro, valor_desconto,
    base_calculo_pis, valor_pis, base_calculo_cofins, valor_cofins, base_pis_mi, valor_pis_mi, base_cofins_mi,
    valor_cofins_mi, quantidade, codigo_base_credito, cod_cta_item) VALUES
  (1002100, 1, 'S-1', NULL, '  Manutenção mensal  ', 'UN', 5933, '01', 1.65, '01', 7.6, 1000, 2.5, 1.25, 13.25,
   990.5, 16.34, 990.5, 75.28, NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.003'),
  (1002200, 1, 'S-2', NULL, 'Manutenção corretiva', 'UN', 5933, '01', 1.65, '01', 7.6, 100, 0, 0, 0, 100, 1.65, 100,
   7.6, NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.003'),
  (1002300, 1, 'S-1', NULL, 'Manutenção preventiva', 'UN', 5933, '01', 1.65, '01', 7.6, 400, 0, 0, 0, 400, 6.6, 400,
   30.4, NULL, NULL, NULL, NULL, 1, NULL, '3.1.01.003'),
  (1002400, 1, 'S-9', NULL, 'Consultoria fiscal', 'UN', 1933, '50', 1.65, '50', 7.6, 700, 0, 0, 0, 700, 11.55, 700,
   53.2, 700, 11.55, 700, 53.2, 1, 13, '4.2.01.002'),
  (1002500, 1, 'S-9', NULL, 'Consultoria fiscal', 'UN', 1503, '50', 1.65, '50', 7.6, 200, 0, 0, 0, 200, 3.3, 200,
   15.2, 200, 3.3, 200, 15.2, 1, 3, '4.2.01.002');
INSERT INTO vorta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_creditado)
VALUES (2400, 11, 1, 7.25);
INSERT INTO vorta_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_debitado)
VALUES (2100, 11, 1, 12.50), (2300, 11, 1, 20);
