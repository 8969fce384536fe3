-- Demo of the PIS/COFINS assessment: the demo company with two branches and
-- an affiliate, partners, products, two months of notes (January and
-- February 2026), a closed December 2025 with unused credits, an accountant
-- and an accounting office.

INSERT INTO vorta_fin.cidade VALUES
  (1, 'São Paulo', 'SP', 3550308),
  (2, 'Campinas', 'SP', 3509502),
  (3, 'Belo Horizonte', 'MG', 3106200),
  (4, 'Exterior', 'EX', 9999999);
INSERT INTO vorta_fin.cep VALUES
  ('01310-100', 1, 'Avenida Paulista', 'Bela Vista'),
  ('13010-001', 2, 'Rua Barão de Jaguara', 'Centro'),
  ('30130-010', 3, 'Avenida Afonso Pena', 'Centro'),
  ('04538-132', 1, 'Avenida Brigadeiro Faria Lima', 'Itaim Bibi');
INSERT INTO vorta_fis.pais VALUES (1, 'Brasil', 1058), (2, 'Argentina', 639);

UPDATE vorta_fis.empresa
   SET tipo_pessoa = 'J', uf = 'SP', cep = '01310-100', endereco = 'Avenida Paulista', numero = '1000',
       bairro = 'Bela Vista', inscricao_estadual = '110042490114', inscricao_municipal = '12345678',
       fone = '(11) 3000-1000', e_mail = 'fiscal@tarvelo.com.br',
       incidencia_trib_pis_cofins = 1, codigo_ajuste_pis_cofins = '06', utiliza_metodo_ajus_presumido = 0
 WHERE codigo_empresa = 1;

INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, tipo_pessoa,
       uf, cep, endereco, numero, bairro, incidencia_trib_pis_cofins, codigo_ajuste_pis_cofins, utiliza_metodo_ajus_presumido)
VALUES
  (2, 'Tarvelo Comércio de Alimentos Ltda - Filial Campinas', 'Tarvelo Campinas', '12345678000276', '244123456119', 'J',
   'SP', '13010-001', 'Rua Barão de Jaguara', '500', 'Centro', 1, '06', 0),
  (3, 'Tarvelo Comércio de Alimentos Ltda - Filial Belo Horizonte', 'Tarvelo BH', '12345678000357', '0623079400081', 'J',
   'MG', '30130-010', 'Avenida Afonso Pena', '2000', 'Centro', 1, '06', 0),
  (4, 'Vorta Logística S.A.', 'Vorta Logística', '98765432000198', '110987654321', 'J',
   'SP', '04538-132', 'Avenida Brigadeiro Faria Lima', '3000', 'Itaim Bibi', 2, '06', 0);

INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, ativo) VALUES
  (1, 2, 0, 1), (1, 3, 0, 1), (1, 4, 1, 1);

INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) VALUES
  ('PUBLIC', 1), ('PUBLIC', 2), ('PUBLIC', 3), ('PUBLIC', 4);

INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, rg_inscricao,
       endereco, numero, bairro, cep, id_cidade, uf, id_pais, fone, e_mail, simples_nacional) VALUES
  (1, 101, 'Supermercados Bom Preço Ltda', 'Bom Preço', 'J', '11222333000181', '110111222119',
   'Rua Augusta', '200', 'Consolação', '01310-100', 1, 'SP', 1, '(11) 3111-2222', 'compras@bompreco.com.br', 0),
  (2, 102, 'Distribuidora Mineira de Alimentos Ltda', 'DMA', 'J', '22333444000181', '0620011220088',
   'Rua da Bahia', '55', 'Centro', '30130-010', 3, 'MG', 1, '(31) 3222-3333', NULL, 0),
  (3, 103, 'Alimentos del Plata S.A.', 'Del Plata', 'E', NULL, NULL,
   'Avenida Corrientes', '1500', NULL, NULL, 4, 'EX', 2, NULL, NULL, 0),
  (4, 201, 'Cooperativa Agrícola Vale Verde', 'Vale Verde', 'J', '33444555000181', '244555666110',
   'Estrada Municipal', 'km 5', 'Zona Rural', '13010-001', 2, 'SP', 1, '(19) 3333-4444', NULL, 0),
  (5, 202, 'Companhia Paulista de Energia', 'CPE', 'J', '44555666000181', '110222333444',
   'Avenida Paulista', '500', 'Bela Vista', '01310-100', 1, 'SP', 1, NULL, NULL, 0),
  (6, 301, 'Contábil Paulista Ltda', 'Contábil Paulista', 'J', '55666777000181', 'ISENTO',
   'Rua Vergueiro', '1200', 'Paraíso', '01310-100', 1, 'SP', 1, '(11) 3555-6666', 'contato@contabilpaulista.com.br', 0),
  (7, 302, 'Maria Aparecida Souza', NULL, 'F', '123.456.789-09', NULL,
   'Rua Vergueiro', '1200', 'Paraíso', '01310-100', 1, 'SP', 1, '(11) 3555-6667', 'maria.souza@contabilpaulista.com.br', 0);
SELECT setval('vorta_ven.sq_entidade', 100);

INSERT INTO vorta_mat.fornecedor (id_entidade, codigo_fornecedor, razao_social, nome_fantasia, situacao) VALUES
  (4, 201, 'Cooperativa Agrícola Vale Verde', 'Vale Verde', 'A'),
  (5, 202, 'Companhia Paulista de Energia', 'CPE', 'A'),
  (6, 301, 'Contábil Paulista Ltda', 'Contábil Paulista', 'A');

INSERT INTO vorta_rh.funcionario VALUES (1, 'Administrador Fiscal', 'postgres');
INSERT INTO vorta_ger.objeto_custo VALUES (10, 'Administração', 1), (20, 'Comercial', 1), (30, 'Logística', 0);
INSERT INTO vorta_ger.objeto_custo_funcionario VALUES (10, 1), (20, 1), (30, 1);

INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
       codigo_conta_pai, possui_centro_custo, ativa) VALUES
  (1, 1, 3, '3', 'RECEITAS', NULL, 0, 1),
  (2, 1, 301, '3.1.01.001', 'VENDA DE MERCADORIAS', 1, 0, 1),
  (3, 1, 302, '3.1.01.002', 'VENDA DE MERCADORIAS - EXPORTAÇÃO', 1, 0, 1),
  (4, 1, 4, '4', 'CUSTOS E DESPESAS', NULL, 0, 1),
  (5, 1, 401, '4.1.01.001', 'COMPRA DE MERCADORIAS', 4, 0, 1),
  (6, 1, 402, '4.2.01.001', 'ENERGIA ELÉTRICA', 4, 1, 1),
  (7, 1, 403, '4.2.01.002', 'ALUGUÉIS', 4, 1, 1),
  (8, 1, 120, '1.2.03.001', 'MÁQUINAS E EQUIPAMENTOS', NULL, 0, 1);
UPDATE vorta_fis.conta_contabil
   SET data_criacao = DATE '2020-01-01',
       grupo_contas = CASE left(classificacao, 1) WHEN '1' THEN '01' WHEN '2' THEN '02' ELSE '04' END;
INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (6, 10), (7, 10), (7, 20);

INSERT INTO vorta_fis.operacao_pis_cofins VALUES
  (1, 'Receita de aluguel de imóveis', 'D'),
  (2, 'Receitas financeiras', 'D'),
  (3, 'Aluguel de prédios utilizados nas atividades', 'C'),
  (4, 'Frete na operação de venda', 'C');

INSERT INTO vorta_mat.unidade_medida VALUES ('UN', 'Unidade'), ('CX', 'Caixa'), ('KG', 'Quilograma'), ('KWH', 'Quilowatt-hora');
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome, receita_pis_cofins) VALUES
  (1102, 'Compra para comercialização', 1),
  (1202, 'Devolução de venda de mercadoria', 1),
  (1253, 'Compra de energia elétrica por estabelecimento comercial', 1),
  (2102, 'Compra para comercialização (interestadual)', 1),
  (5102, 'Venda de mercadoria adquirida de terceiros', 1),
  (5202, 'Devolução de compra para comercialização', 0),
  (5910, 'Remessa em bonificação, doação ou brinde', 0),
  (6102, 'Venda de mercadoria adquirida de terceiros (interestadual)', 1),
  (7102, 'Venda de mercadoria adquirida de terceiros (exportação)', 1);

INSERT INTO vorta_fis.natureza_receita_pis_cofins VALUES
  (1, 101, 'Produtos hortícolas e frutas (alíquota zero)', '06');
INSERT INTO vorta_fis.classificacao_fiscal VALUES
  (1, '19053100', 'Bolachas e biscoitos', 0, NULL),
  (2, '07020000', 'Tomates, frescos ou refrigerados', 0, 1),
  (3, '09012100', 'Café torrado, não descafeinado', 1, NULL);
INSERT INTO vorta_fis.classificacao_fiscal_pc VALUES (1, 2, 5102, 1), (2, 2, 6102, 1);

INSERT INTO vorta_mat.material VALUES
  (1, 'BISCOITO AMANTEIGADO 400G', 'CX', 1, '00', NULL, NULL, 18),
  (2, 'TOMATE ITALIANO', 'KG', 2, '00', NULL, NULL, 0),
  (3, 'CAFÉ TORRADO 500G', 'UN', 3, '00', NULL, NULL, 18),
  (4, 'ENERGIA ELÉTRICA', 'KWH', NULL, '07', NULL, NULL, 0);
INSERT INTO vorta_ven.produto VALUES
  ('BIS400', 1, 'BISCOITO AMANTEIGADO 400G', '7891000100103', 'CX', 1, 1),
  ('TOM001', 2, 'TOMATE ITALIANO', NULL, 'KG', 1, 2),
  ('CAF500', 3, 'CAFÉ TORRADO 500G', '7891000200209', 'UN', 1, 3);

-- Notes --------------------------------------------------------------------
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
       id_entidade, modelo, especie, serie, numero_documento, data_emissao, data_saida_entrada, chave_acesso,
       categoria, operacao, valor_total, total_produtos, nota_devolucao, finalidade_emissao, inf_complementares) VALUES
  -- January 2026
  (1001, 1001, 1, 'S', 'NF', 0, 1, '55', 'NFE', '1', 1001, '2026-01-10', '2026-01-10', '35260112345678000195550010000010011000010012', 'Venda', 'Venda de mercadoria', 2500.00, 2500.00, 0, 1, NULL),
  (1002, 1002, 1, 'S', 'NF', 0, 2, '55', 'NFE', '1', 1002, '2026-01-15', '2026-01-15', '35260112345678000195550010000010021000010028', 'Venda', 'Venda interestadual', 2500.00, 2500.00, 0, 1, NULL),
  (1003, 1003, 1, 'S', 'NF', 0, 3, '55', 'NFE', '1', 1003, '2026-01-20', '2026-01-21', '35260112345678000195550010000010031000010033', 'Exportação', 'Venda para o exterior', 6000.00, 6000.00, 0, 1, NULL),
  (1004, 1004, 2, 'S', 'NF', 0, 1, '55', 'NFE', '1', 201, '2026-01-22', '2026-01-22', '35260112345678000276550010000002011000020017', 'Venda', 'Venda de mercadoria', 2000.00, 2000.00, 0, 1, NULL),
  (1005, 1005, 1, 'S', 'NF', 0, 1, '55', 'NFE', '1', 1005, '2026-01-23', '2026-01-23', '35260112345678000195550010000010051000010054', 'Bonificação', 'Remessa em bonificação', 250.00, 250.00, 0, 1, NULL),
  (5001, 5001, 1, 'E', 'XM', 1, 4, '55', 'NFE', '1', 9001, '2026-01-04', '2026-01-05', '35260133444555000181550010000090011000090011', 'Compra', 'Compra para revenda', 8000.00, 8000.00, 0, 1, NULL),
  (5002, 5002, 1, 'E', 'ES', 1, 5, '06', 'NFEE', '1', 777001, '2026-01-31', '2026-01-31', NULL, 'Energia', 'Energia elétrica', 1500.00, 1500.00, 0, 1, NULL),
  (6001, 6001, 1, 'E', 'NF', 0, 1, '55', 'NFE', '1', 1006, '2026-01-25', '2026-01-25', '35260112345678000195550010000010061000010060', 'Devolução', 'Devolução de venda', 250.00, 250.00, 1, 4, 'Devolução parcial da NF-e 1001'),
  -- February 2026
  (1011, 1011, 1, 'S', 'NF', 0, 1, '55', 'NFE', '1', 1011, '2026-02-05', '2026-02-05', '35260212345678000195550010000010111000010110', 'Venda', 'Venda de mercadoria', 4000.00, 4000.00, 0, 1, NULL),
  (1012, 1012, 3, 'S', 'NF', 0, 2, '55', 'NFE', '2', 301, '2026-02-12', '2026-02-12', '31260212345678000357550020000003011000030011', 'Venda', 'Venda de mercadoria', 1200.00, 1200.00, 0, 1, NULL),
  (1013, 1013, 1, 'S', 'NF', 0, 3, '55', 'NFE', '1', 1013, '2026-02-18', '2026-02-19', '35260212345678000195550010000010131000010130', 'Exportação', 'Venda para o exterior', 3000.00, 3000.00, 0, 1, NULL),
  (5011, 5011, 1, 'E', 'XM', 1, 4, '55', 'NFE', '1', 9050, '2026-02-02', '2026-02-03', '35260233444555000181550010000090501000090508', 'Compra', 'Compra para revenda', 5000.00, 5000.00, 0, 1, NULL),
  (5012, 5012, 1, 'E', 'ES', 1, 5, '06', 'NFEE', '1', 777002, '2026-02-28', '2026-02-28', NULL, 'Energia', 'Energia elétrica', 1400.00, 1400.00, 0, 1, NULL);
SELECT setval('vorta_nfe.sq_nota_fiscal', 10000);

INSERT INTO vorta_nfe.nota_fiscal_devolucao VALUES (6001, 1001);

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_material, codigo_produto, descricao, ncm,
       quantidade, unidade_medida, valor_unitario, total_item, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
       valor_icms_destacado_nfe, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins,
       aliquota_cofins, valor_cofins, codigo_base_credito, codigo_tipo_credito, cod_cta_item) VALUES
  (1001, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 100, 'CX', 25, 2500.00, 5102, '000', 2500.00, 18, 450.00, 450.00, '01', 2500.00, 1.65, 41.25, '01', 2500.00, 7.6, 190.00, NULL, NULL, '3.1.01.001'),
  (1002, 1, 2, 'TOM001', 'TOMATE ITALIANO', '07020000', 200, 'KG', 12.5, 2500.00, 6102, '040', 0, 0, 0, 0, '06', 0, 0, 0, '06', 0, 0, 0, NULL, NULL, '3.1.01.001'),
  (1003, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 300, 'CX', 20, 6000.00, 7102, '041', 0, 0, 0, 0, '08', 0, 0, 0, '08', 0, 0, 0, NULL, NULL, '3.1.01.002'),
  (1004, 1, 3, 'CAF500', 'CAFÉ TORRADO 500G', '09012100', 50, 'UN', 40, 2000.00, 5102, '000', 2000.00, 18, 360.00, 360.00, '01', 2000.00, 1.65, 33.00, '01', 2000.00, 7.6, 152.00, NULL, NULL, '3.1.01.001'),
  (1005, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 10, 'CX', 25, 250.00, 5910, '000', 250.00, 18, 45.00, 45.00, '49', 0, 0, 0, '49', 0, 0, 0, NULL, NULL, NULL),
  (5001, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 1000, 'CX', 8, 8000.00, 1102, '000', 8000.00, 18, 1440.00, 1440.00, '56', 8000.00, 1.65, 132.00, '56', 8000.00, 7.6, 608.00, 1, 101, '4.1.01.001'),
  (5002, 1, 4, 'ENE001', 'ENERGIA ELÉTRICA', NULL, 1875, 'KWH', 0.8, 1500.00, 1253, '090', 1500.00, 18, 270.00, 270.00, '53', 1500.00, 1.65, 24.75, '53', 1500.00, 7.6, 114.00, 4, 101, '4.2.01.001'),
  (6001, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 10, 'CX', 25, 250.00, 1202, '000', 250.00, 18, 45.00, 45.00, '50', 250.00, 1.65, 4.13, '50', 250.00, 7.6, 19.00, 12, 101, '3.1.01.001'),
  (1011, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 160, 'CX', 25, 4000.00, 5102, '000', 4000.00, 18, 720.00, 720.00, '01', 4000.00, 1.65, 66.00, '01', 4000.00, 7.6, 304.00, NULL, NULL, '3.1.01.001'),
  (1012, 1, 2, 'TOM001', 'TOMATE ITALIANO', '07020000', 96, 'KG', 12.5, 1200.00, 6102, '040', 0, 0, 0, 0, '06', 0, 0, 0, '06', 0, 0, 0, NULL, NULL, '3.1.01.001'),
  (1013, 1, 3, 'CAF500', 'CAFÉ TORRADO 500G', '09012100', 100, 'UN', 30, 3000.00, 7102, '041', 0, 0, 0, 0, '08', 0, 0, 0, '08', 0, 0, 0, NULL, NULL, '3.1.01.002'),
  (5011, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 625, 'CX', 8, 5000.00, 1102, '000', 5000.00, 18, 900.00, 900.00, '56', 5000.00, 1.65, 82.50, '56', 5000.00, 7.6, 380.00, 1, 101, '4.1.01.001'),
  (5012, 1, 4, 'ENE001', 'ENERGIA ELÉTRICA', NULL, 1750, 'KWH', 0.8, 1400.00, 1253, '090', 1400.00, 18, 252.00, 252.00, '53', 1400.00, 1.65, 23.10, '53', 1400.00, 7.6, 106.40, 4, 101, '4.2.01.001');
SELECT setval('vorta_nfe.sq_item_nota', 10000);

-- December 2025, assessed and closed, with credits still unused --------------
INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
       usuario_fechamento, data_fechamento, tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante,
       nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, codigo_incidencia_tributaria,
       metodo_apropriacao_creditos, tipo_contribuicao, data_apuracao, usuario_apuracao, deduzir_devolucao_vendas,
       utiliza_metodo_ajus_presumido, id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES (1, 1, 'Apuração Dezembro/2025', '2025-12-01', '2025-12-31', NULL, NULL, 0, 0, 2,
        'Maria Aparecida Souza', 12345678909, 'SP-123456/O-7', 6, 1, 2, 1, '2026-01-12 10:00:00', 'postgres', 1,
        0, 1, 3);
SELECT setval('vorta_fis.sq_apuracao_pis_cofins', 1);

INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa,
       codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, origem_credito, base_calculo, aliquota,
       valor_credito_apurado, valor_credito_disponivel) VALUES
  (1, 1, 1, 3, 1, 101, 0, 21212.12, 1.65, 350.00, 350.00),
  (2, 1, 1, 4, 1, 101, 0, 21212.12, 7.6, 1612.12, 1612.12);
SELECT setval('vorta_fis.sq_pc_apuracao_credito', 2);
INSERT INTO vorta_fis.pc_apuracao_credito_detalhe (id_pc_apuracao_credito, codigo_base_credito,
       codigo_situacao_pis_cofins, base_calculo_pis_cofins, base_calculo) VALUES
  (1, 1, '56', 21212.12, 21212.12), (2, 1, '56', 21212.12, 21212.12);
-- closed once its run's results are in (a closed period takes none)
UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'postgres', data_fechamento = '2026-01-12 10:30:00'
 WHERE id_apuracao_pis_cofins = 1;
