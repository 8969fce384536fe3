-- Blocks D and F on top of the small period (cenario_pequeno.sql): company 40
-- (a carrier, period 600 of March 2019) with
--   41 a branch of its own CNPJ; 42 a branch with the CNPJ of 40 and another
--   state registration (one establishment with 40 in layout 006);
--   received CT-e (model 57): one with two items on two accounts, one of 42,
--   one without credit (written nowhere);
--   issued CT-e: one with two item rows, one without entry date in the same
--   group, numbered 99 and 123, and a cancelled one (in no group);
--   received telecommunication bills (models 22 and 21, the latter cancelled);
--   an other credit with a process, an other contribution of 41 at rate zero
--   (situation 49: the other contributions hold no nature of revenue, so none
--   is revenue without contribution) and a taxed one, a depreciation with a deduction and a process, and an
--   acquisition of 41.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, tipo_pessoa) VALUES
  (40, 'Transportes Rápidos Ltda', '22.333.444/0001-81', '100', 'SP', '01001000', 'J'),
  (41, 'Transportes Rápidos - Joinville', '22.333.444/0002-62', '200', 'SC', '89201000', 'J'),
  (42, 'Transportes Rápidos - Garagem', '22.333.444/0001-81', '300', 'SP', '01001000', 'J'),
  (43, 'Coligada da Transportadora', '55.666.777/0001-81', '400', 'SP', '01001000', 'J');
INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, ativo) VALUES
  (40, 41, 0, 1), (40, 42, 0, 1), (40, 43, 1, 1);

INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      ativa, data_criacao, grupo_contas) VALUES
  (4001, 40, 4001, '4.3.01.001', 'Fretes sobre compras', 1, DATE '2018-01-01', '04'),
  (4002, 40, 4002, '4.3.01.002', 'Fretes sobre transferências', 1, DATE '2018-01-01', '04'),
  (4003, 40, 4003, '4.3.01.003', 'Telefonia', 1, DATE '2018-01-01', '04'),
  (4004, 40, 4004, '4.4.01.001', 'Aluguel de máquinas', 1, DATE '2018-01-01', '04'),
  (4005, 40, 4005, '1.2.03.001', 'Máquinas e equipamentos', 1, DATE '2018-01-01', '01'),
  (4006, 40, 4006, '3.1.02.001', 'Receita de fretes', 1, DATE '2018-01-01', '04');
INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo, data_criacao) VALUES
  (40, 'Frota', 1, DATE '2018-01-01');
INSERT INTO vorta_fis.operacao_pis_cofins (id_operacao_pis_cofins, descricao, operacao) VALUES
  (8, 'Aluguel de máquinas', 'C');

INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
    tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador,
    id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao,
    deduzir_devolucao_vendas, id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES (600, 40, 'Março 2019', DATE '2019-03-01', DATE '2019-03-31', 0, 0, 2, 'José da Silva', 52998224725,
        '1SP-123.456/O-7', 900, 1, 2, 1, 1, 1, 3);

INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, chave_acesso,
    modalidade_frete, valor_total, total_produtos, inf_complementares) VALUES
  (4000100, 40001, 40, 'E', 'ES', 1, 910, '57', '1', 501, DATE '2019-03-04', DATE '2019-03-05', '00',
   '35190333444555000120570010000005011000005010', 2, 1000, 0, NULL),
  (4000200, 40002, 42, 'E', 'ES', 1, 910, '57', '1', 502, DATE '2019-03-06', DATE '2019-03-06', '00',
   '35190333444555000120570010000005021000005020', 0, 200, 0, NULL),
  (4000300, 40003, 40, 'E', 'ES', 1, 911, '57', '1', 503, DATE '2019-03-07', DATE '2019-03-07', '00', NULL,
   9, 75, 0, 'Sem crédito'),
  (4000400, 40004, 40, 'S', 'NF', 0, 910, '57', '1', 123, DATE '2019-03-10', DATE '2019-03-10', '00',
   '35190322333444000155570010000001231000001230', 0, 300, 0, NULL),
  (4000500, 40005, 40, 'S', 'NF', 0, 911, '57', '1', 99, DATE '2019-03-10', NULL, '00',
   '35190322333444000155570010000000991000000990', 0, 50, 0, NULL),
  (4000600, 40006, 40, 'S', 'NF', 0, 910, '57', '1', 124, DATE '2019-03-11', DATE '2019-03-11', '02',
   '35190322333444000155570010000001241000001240', 0, 70, 0, NULL),
  (4000700, 40007, 40, 'E', 'ES', 1, 910, '22', 'U', 1234567, DATE '2019-03-15', DATE '2019-03-16', '00', NULL,
   NULL, 300, 0, E'Fatura de telefonia\r\nmarço'),
  (4000800, 40008, 40, 'E', 'ES', 1, 910, '21', 'U', 45, DATE '2019-03-18', DATE '2019-03-18', '02', NULL,
   NULL, 80, 0, NULL);
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, descricao, unidade_medida, cfop, quantidade,
    total_item, base_calculo_icms, valor_icms, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins,
    base_calculo_cofins, aliquota_cofins, valor_cofins, codigo_base_credito, cod_cta_item) VALUES
  (4000100, 1, 'S-FRETE', 'Frete de compras', 'UN', 1353, 1, 600, 600, 72, '50', 600, 1.65, 9.90, '50', 600, 7.6, 45.60, 7, '4.3.01.001'),
  (4000100, 2, 'S-FRETE', 'Frete de transferência', 'UN', 1353, 1, 400, 0, 0, '50', 400, 1.65, 6.60, '50', 400, 7.6, 30.40, 7, '4.3.01.002'),
  (4000200, 1, 'S-FRETE', 'Frete da garagem', 'UN', 1353, 1, 200, 200, 24, '50', 200, 1.65, 3.30, '50', 200, 7.6, 15.20, 7, '4.3.01.001'),
  (4000300, 1, 'S-FRETE', 'Frete sem crédito', 'UN', 1353, 1, 75, 0, 0, '70', 0, 0, 0, '70', 0, 0, 0, NULL, NULL),
  (4000400, 1, 'S-FRETE-V', 'Frete de venda', 'UN', 5353, 1, 200, 200, 24, '01', 200, 1.65, 3.30, '01', 200, 7.6, 15.20, NULL, '3.1.02.001'),
  (4000400, 2, 'S-FRETE-V', 'Frete de venda', 'UN', 5353, 1, 100, 100, 12, '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.60, NULL, '3.1.02.001'),
  (4000500, 1, 'S-FRETE-V', 'Frete a alíquota zero', 'UN', 5353, 1, 50, 0, 0, '06', 0, 0, 0, '06', 0, 0, 0, NULL, '3.1.02.001'),
  (4000600, 1, 'S-FRETE-V', 'Frete cancelado', 'UN', 5353, 1, 70, 70, 8.4, '01', 70, 1.65, 1.16, '01', 70, 7.6, 5.32, NULL, '3.1.02.001'),
  (4000700, 1, 'S-TELEF', 'Serviço de telefonia', 'UN', 1303, 1, 300, 300, 75, '50', 300, 1.65, 4.95, '50', 300, 7.6, 22.80, 3, '4.3.01.003'),
  (4000800, 1, 'S-TELEF', 'Serviço de comunicação', 'UN', 1303, 1, 80, 80, 14.4, '50', 80, 1.65, 1.32, '50', 80, 7.6, 6.08, 3, '4.3.01.003');
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (1353, 'Aquisição de serviço de transporte'), (5353, 'Prestação de serviço de transporte'),
  (1303, 'Aquisição de serviço de comunicação');

INSERT INTO vorta_fis.pc_outros_creditos (id_pc_outros_creditos, id_apuracao_pis_cofins, codigo_empresa,
    codigo_base_credito, id_operacao_pis_cofins, id_entidade, origem_credito, data, valor_operacao, cst_pis,
    base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins,
    descricao, processo_referenciado, origem_processo, codigo_conta_contabil, codigo_objeto_custo) VALUES
  (601, 600, 40, 4, 8, 910, 0, DATE '2019-03-20', 1000, '50', 1000, 1.65, 16.50, '50', 1000, 7.6, 76.00,
   'Aluguel de máquinas', 'PROC-2019-0001', 1, 4004, 40);
INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, codigo_empresa,
    id_operacao_pis_cofins, id_entidade, data, valor_operacao, cst_pis, base_calculo_pis, aliquota_pis, valor_pis,
    cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, descricao, codigo_conta_contabil) VALUES
  (602, 600, 41, 7, 911, DATE '2019-03-21', 500, '49', 0, 0, 0, '49', 0, 0, 0, 'Aluguel a alíquota zero', 4006),
  (603, 600, 40, 7, 910, DATE '2019-03-22', 2000, '01', 2000, 1.65, 33.00, '01', 2000, 7.6, 152.00,
   'Aluguel de galpão', 4006);
INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins, codigo_empresa, codigo_base_credito,
    identificacao_bem, origem, indicador_utilizacao, valor_operacao, valor_encargo_deduzir, cst_pis,
    base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins,
    descricao_bem, processo_referenciado, origem_processo, codigo_conta_contabil, codigo_objeto_custo) VALUES
  (604, 600, 40, 9, 1, '0', 1, 1000, 100, '50', 900, 1.65, 14.85, '50', 900, 7.6, 68.40, 'Galpão',
   'PROC-DEP-1', 3, 4005, 40);
INSERT INTO vorta_fis.pc_aquisicao_bem (id_pc_aquisicao_bem, id_apuracao_pis_cofins, codigo_empresa,
    codigo_base_credito, identificacao_bem, origem, indicador_utilizacao, data_operacao, valor_operacao,
    valor_encargo_deduzir, base_calculo_credito, numero_parcelas, cst_pis, base_calculo_pis, aliquota_pis,
    valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, descricao_bem,
    codigo_conta_contabil) VALUES
  (605, 600, 41, 10, 4, '0', 1, DATE '2019-03-15', 1200, 0, 1200, 1, '50', 1200, 1.65, 19.80, '50', 1200, 7.6,
   91.20, 'Empilhadeira', 4005);

-- The nature of the revenue at rate zero of the issued CT-e: on the item, and
-- through the service's product and classification for layout 002.
INSERT INTO vorta_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao, id_natureza_receita_pis_cofins)
VALUES (40, '00000000', 'Serviços de transporte', 51);
INSERT INTO vorta_mat.material (codigo_material, nome, codigo_unidade_medida, id_classificacao_fiscal)
VALUES (40, 'Serviço de frete', 'UN', 40);
INSERT INTO vorta_ven.produto (codigo_produto, codigo_material, principal, descricao, codigo_unidade_medida,
                               id_classificacao_fiscal)
VALUES ('S-FRETE-V', 40, 1, 'Serviço de frete', 'UN', 40);
UPDATE vorta_nfe.item_nota SET codigo_material = 40,
       id_natureza_receita_pis_cofins = CASE WHEN cst_pis = '06' THEN 51 END
 WHERE codigo_produto = 'S-FRETE-V';
