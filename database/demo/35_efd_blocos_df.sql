-- Demo of blocks D and F of the EFD-Contribuições file: February 2026 of the
-- demo company with a transport document received and one issued (two item
-- rows), a telecommunication bill, and the open February period with an other
-- credit, an other contribution, a depreciation credit with a deduction and
-- an acquisition credit, two of them with a process reference. January stays
-- free for the first steps of the README; once January is closed, run the
-- assessment of February, close it and write its file.
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, rg_inscricao,
       endereco, numero, bairro, cep, id_cidade, uf, id_pais, simples_nacional) VALUES
  (8, 203, 'Transportadora Expressa Ltda', 'Expressa', 'J', '66777888000181', '110333444555',
   'Rodovia Anhanguera', 'km 20', 'Distrito Industrial', '13010-001', 2, 'SP', 1, 0),
  (9, 204, 'Telefonia Nacional S.A.', 'TeleNac', 'J', '77888999000181', '110444555666',
   'Avenida Paulista', '900', 'Bela Vista', '01310-100', 1, 'SP', 1, 0);
INSERT INTO vorta_mat.fornecedor (id_entidade, codigo_fornecedor, razao_social, nome_fantasia, situacao) VALUES
  (8, 203, 'Transportadora Expressa Ltda', 'Expressa', 'A'),
  (9, 204, 'Telefonia Nacional S.A.', 'TeleNac', 'A');

INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
       codigo_conta_pai, possui_centro_custo, ativa, data_criacao, grupo_contas) VALUES
  (9, 1, 404, '4.2.01.003', 'FRETES SOBRE COMPRAS', 4, 0, 1, DATE '2020-01-01', '04'),
  (10, 1, 405, '4.2.01.004', 'TELEFONIA', 4, 1, 1, DATE '2020-01-01', '04'),
  (11, 1, 303, '3.1.01.003', 'RECEITA DE FRETES', 1, 0, 1, DATE '2020-01-01', '04'),
  (12, 1, 304, '3.2.01.001', 'RECEITA DE ALUGUÉIS', 1, 0, 1, DATE '2020-01-01', '04');

INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome, receita_pis_cofins) VALUES
  (1353, 'Aquisição de serviço de transporte', 1),
  (1303, 'Aquisição de serviço de comunicação', 1),
  (5353, 'Prestação de serviço de transporte', 1);

INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
       id_entidade, modelo, especie, serie, numero_documento, data_emissao, data_saida_entrada, chave_acesso,
       modalidade_frete, categoria, operacao, valor_total, total_produtos, nota_devolucao, finalidade_emissao,
       inf_complementares) VALUES
  (5101, 5101, 1, 'E', 'ES', 1, 8, '57', 'CTE', '1', 3301, '2026-02-08', '2026-02-09',
   '35260266777888000136570010000033011000033016', 1, 'Frete', 'Frete sobre compras', 450.00, 0, 0, 1, NULL),
  (1021, 1021, 1, 'S', 'NF', 0, 1, '57', 'CTE', '1', 801, '2026-02-12', '2026-02-12',
   '35260212345678000195570010000008011000008018', 0, 'Frete', 'Frete na venda', 600.00, 0, 0, 1, NULL),
  (5103, 5103, 1, 'E', 'ES', 1, 9, '22', 'NFST', 'U', 880123, '2026-02-20', '2026-02-21', NULL, NULL,
   'Telefonia', 'Serviço de telefonia', 280.00, 0, 0, 1, 'Fatura de telefonia de fevereiro');
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, descricao, quantidade, unidade_medida, valor_unitario,
       total_item, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, base_calculo_pis, aliquota_pis,
       valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, codigo_base_credito,
       codigo_tipo_credito, cod_cta_item) VALUES
  (5101, 1, 'FRETE-C', 'FRETE SOBRE COMPRAS', 1, 'UN', 450, 450.00, 1353, '000', 450.00, 12, 54.00, '50', 450.00, 1.65, 7.43,
   '50', 450.00, 7.6, 34.20, 7, 101, '4.2.01.003'),
  (1021, 1, 'FRETE-V', 'FRETE DE MERCADORIAS', 1, 'UN', 400, 400.00, 5353, '000', 400.00, 12, 48.00, '01', 400.00, 1.65, 6.60,
   '01', 400.00, 7.6, 30.40, NULL, NULL, '3.1.01.003'),
  (1021, 2, 'FRETE-V', 'FRETE DE MERCADORIAS', 1, 'UN', 200, 200.00, 5353, '000', 200.00, 12, 24.00, '01', 200.00, 1.65, 3.30,
   '01', 200.00, 7.6, 15.20, NULL, NULL, '3.1.01.003'),
  (5103, 1, 'TELEFONIA', 'SERVIÇO DE TELEFONIA', 1, 'UN', 280, 280.00, 1303, '090', 280.00, 25, 70.00, '50', 280.00, 1.65, 4.62,
   '50', 280.00, 7.6, 21.28, 3, 101, '4.2.01.004');

INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
       tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador,
       id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao,
       deduzir_devolucao_vendas, utiliza_metodo_ajus_presumido, id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES (2, 1, 'Apuração Fevereiro/2026', '2026-02-01', '2026-02-28', 0, 0, 2, 'Maria Aparecida Souza', 12345678909,
        'SP-123456/O-7', 6, 1, 2, 1, 1, 0, 1, 3);
SELECT setval('vorta_fis.sq_apuracao_pis_cofins', 2);

INSERT INTO vorta_fis.pc_outros_creditos (id_pc_outros_creditos, id_apuracao_pis_cofins, codigo_empresa,
       codigo_tipo_credito, codigo_base_credito, id_operacao_pis_cofins, id_entidade, origem_credito, data,
       valor_operacao, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins,
       aliquota_cofins, valor_cofins, descricao, processo_referenciado, origem_processo, codigo_conta_contabil,
       codigo_objeto_custo) VALUES
  (1, 2, 1, 101, 5, 3, 4, 0, '2026-02-05', 3000.00, '50', 3000.00, 1.65, 49.50, '50', 3000.00, 7.6, 228.00,
   'Aluguel do centro de distribuição', '0001234-56.2025.4.03', 1, 7, 10);
SELECT setval('vorta_fis.sq_pc_outros_creditos', 1);
INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, codigo_empresa,
       id_operacao_pis_cofins, id_entidade, data, valor_operacao, cst_pis, base_calculo_pis, aliquota_pis, valor_pis,
       cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, descricao, codigo_conta_contabil) VALUES
  (1, 2, 1, 1, 4, '2026-02-15', 1200.00, '01', 1200.00, 1.65, 19.80, '01', 1200.00, 7.6, 91.20,
   'Aluguel de sala comercial', 12);
SELECT setval('vorta_fis.sq_pc_outras_contribuicoes', 1);
INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_credito,
       codigo_base_credito, identificacao_bem, origem, indicador_utilizacao, valor_operacao, valor_encargo_deduzir,
       cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins,
       valor_cofins, descricao_bem, processo_referenciado, origem_processo, codigo_conta_contabil) VALUES
  (1, 2, 1, 101, 9, 4, '0', 1, 800.00, 80.00, '50', 720.00, 1.65, 11.88, '50', 720.00, 7.6, 54.72,
   'Câmaras frigoríficas', 'RFB-2025-77', 3, 8);
SELECT setval('vorta_fis.sq_pc_depreciacao', 1);
INSERT INTO vorta_fis.pc_aquisicao_bem (id_pc_aquisicao_bem, id_apuracao_pis_cofins, codigo_empresa,
       codigo_tipo_credito, codigo_base_credito, identificacao_bem, origem, indicador_utilizacao, data_operacao,
       valor_operacao, valor_encargo_deduzir, base_calculo_credito, numero_parcelas, cst_pis, base_calculo_pis,
       aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, descricao_bem,
       codigo_conta_contabil) VALUES
  (1, 2, 2, 101, 10, 5, '0', 1, '2026-02-10', 2400.00, 0, 2400.00, 1, '50', 2400.00, 1.65, 39.60, '50', 2400.00,
   7.6, 182.40, 'Balança eletrônica', 8);
SELECT setval('vorta_fis.sq_pc_aquisicao_bem', 1);

-- The items of the purchases and bills carry the code the file lists them by.
UPDATE vorta_nfe.item_nota
   SET codigo_produto = CASE codigo_material WHEN 1 THEN 'BIS400' WHEN 4 THEN 'ENERGIA' END
 WHERE codigo_produto IS NULL AND id_nota_fiscal IN (5001, 5002, 5011, 5012);
