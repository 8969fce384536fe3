-- Assessment data of the small period (March 2019, period 500, company 10) for
-- block M and block 1, on top of cenario_pequeno.sql:
--   output items with their PIS and COFINS; an other contribution of code 02;
--   contribution adjustments of codes 01 and 02 (both taxes) and base
--   adjustments (one without rate, so it reaches every rate of its code);
--   a credit adjustment; credits of earlier periods: one deducted in two
--   periods, one with only a refund request, one of a merged company.
UPDATE vorta_nfe.item_nota
   SET base_calculo_pis = total_item, valor_pis = round(total_item * aliquota_pis / 100, 2),
       cst_cofins = cst_pis, aliquota_cofins = CASE WHEN aliquota_pis > 0 THEN 7.6 ELSE 0 END,
       base_calculo_cofins = total_item,
       valor_cofins = round(total_item * CASE WHEN aliquota_pis > 0 THEN 7.6 ELSE 0 END / 100, 2),
       codigo_base_credito = CASE WHEN id_nota_fiscal IN (1000200, 1000600) THEN 1 END,
       codigo_tipo_credito = CASE WHEN id_nota_fiscal IN (1000200, 1000600) THEN 101 END,
       cod_cta_item = CASE WHEN cst_pis = '06' THEN '3.1.01.001' ELSE cod_cta_item END;

-- accounts: one inactive and one created after the period, both cited
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
       codigo_conta_pai, ativa, data_criacao, grupo_contas, codigo_referencial) VALUES
  (501, 10, 3, '3', 'RECEITAS', NULL, 1, DATE '2018-01-01', '04', NULL),
  (502, 10, 301, '3.1.01.001', 'VENDAS', 501, 1, DATE '2018-01-01', '04', '3.01.01.01.01.01'),
  (503, 10, 401, '4.1.01.001', 'AJUSTES DE BASE', NULL, 0, DATE '2018-06-01', '04', NULL),
  (504, 10, 402, '4.1.01.002', 'AJUSTES DE CRÉDITO', NULL, 1, DATE '2019-05-01', '4', NULL);

INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, codigo_empresa,
       id_operacao_pis_cofins, id_entidade, valor_operacao, base_calculo_pis, base_calculo_cofins, cst_pis, cst_cofins,
       aliquota_pis, aliquota_cofins, valor_pis, valor_cofins, tipo_contribuicao, codigo_conta_contabil, data) VALUES
  (2, 500, 10, 7, 912, 2000, 2000, 2000, '02', '02', 2.1, 9.65, 42, 193, 2, 1003, DATE '2019-03-18');
-- the period declares contribution at specific rates (0110 COD_TIPO_CONT 2), as its code 02 needs
UPDATE vorta_fis.apuracao_pis_cofins SET tipo_contribuicao = 2 WHERE id_apuracao_pis_cofins = 500;

INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, codigo_contribuicao,
       codigo_tipo_imposto, tipo_ajuste, codigo_ajuste, numero_documento, data, valor, descricao_ajuste) VALUES
  (1, 500, 1, 3, 1, '01', 'PROC-1', DATE '2019-03-10', 10.00, 'Ação judicial'),
  (2, 500, 1, 3, 0, '06', NULL, DATE '2019-03-11', 3.00, 'Estorno'),
  (3, 500, 2, 3, 1, '03', 'LEI-2', DATE '2019-03-12', 1.50, 'Legislação'),
  (4, 500, 1, 4, 1, '01', 'PROC-1', DATE '2019-03-10', 46.00, 'Ação judicial'),
  (5, 500, 2, 4, 0, '05', NULL, DATE '2019-03-13', 7.25, 'Outras situações');

INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, id_apuracao_pis_cofins,
       codigo_contribuicao, codigo_tipo_imposto, tipo_ajuste, codigo_ajuste, data, valor, descricao_ajuste, cst,
       aliquota, codigo_conta_contabil) VALUES
  (1, 500, 1, 3, 0, '01', DATE '2019-03-05', 40.00, 'Venda cancelada', '01', 1.65, 503),
  (2, 500, 1, 3, 0, '01', DATE '2019-03-05', 40.00, 'Venda cancelada', '01', 1.65, 503),
  (3, 500, 1, 4, 1, '99', DATE '2019-03-06', 100.00, 'Outros', '01', 0, 503);

INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, codigo_tipo_imposto,
       codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste, codigo_ajuste, numero_documento, data, valor,
       descricao_ajuste, aliquota, origem_credito, codigo_conta_contabil) VALUES
  (1, 500, 3, 1, 101, 1, '01', 'DOC-9', DATE '2019-03-20', 0.50, 'Crédito extemporâneo', NULL, 0, 504),
  (2, 500, 3, 1, 101, 1, '01', 'DOC-9', DATE '2019-03-20', 0.25, 'Crédito extemporâneo', NULL, 0, 504);

-- earlier credits (no period row of their own)
INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, codigo_empresa,
       codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, origem_credito, cnpj_sucedida, periodo_apuracao,
       base_calculo, aliquota, valor_credito_apurado, valor_credito_disponivel) VALUES
  (9001, NULL, 10, 3, 1, 101, 0, NULL, DATE '2019-01-01', 1000, 1.65, 16.50, 16.50),
  (9002, NULL, 10, 4, 1, 101, 0, NULL, DATE '2019-01-01', 1000, 7.6, 76.00, 76.00),
  (9003, NULL, 10, 3, 3, 301, 0, NULL, DATE '2019-02-01', 500, 1.65, 8.25, 8.25),
  (9004, NULL, 10, 3, 1, 101, 1, '98765432000198', DATE '2019-02-01', 300, 1.65, 4.95, 4.95);
INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, periodo_utilizacao,
       tipo_utilizacao) VALUES
  (9001, 6.50, DATE '2019-02-28', 'DESC'),
  (9002, 26.00, DATE '2019-02-28', 'DESC'),
  (9003, 3.00, DATE '2019-03-15', 'PER');
