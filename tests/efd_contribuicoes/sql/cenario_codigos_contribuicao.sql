-- Revenue of every kind of rate in both regimes, on top of cenario_pequeno.sql,
-- cenario_bloco_m.sql and cenario_cumulativo.sql: one more goods sale in the
-- non-cumulative period 500 (company 10) and in each cumulative period of
-- company 60, with an item at a differentiated rate (CST 02, at the rates of
-- the period's other revenue of specific rates, so that both make one group):
--   period 500: CST 02 at PIS 2,1 % and COFINS 9,65 % (1.000,00);
--   periods 601 to 603: CST 02 at 1 % and 4,6 % (400,00).
-- (A rate per unit of product, CST 03, is not computed: it stops the run and
-- the file, EfdNovosDadosTest.)
-- Period 604 (company 60, September 2021) declares specific rates and has no revenue.
CREATE TEMP TABLE cenario_codigos_nota (id bigint, empresa integer, numero integer, data date, cst_especifica text,
                                        pis numeric, cofins numeric, basica_pis numeric, basica_cofins numeric,
                                        valor_especifica numeric, valor_unidade numeric, conta text) ON COMMIT DROP;
INSERT INTO cenario_codigos_nota VALUES
  (1000900, 10, 11, DATE '2019-03-08', '02', 2.1, 9.65, 1.65, 7.6, 1000.00, 500.00, '3.1.05.001'),
  (60000107, 60, 1107, DATE '2015-05-09', '02', 1.00, 4.60, 0.65, 3.00, 400.00, 300.00, '3.1.01.001'),
  (60000207, 60, 2107, DATE '2019-03-09', '02', 1.00, 4.60, 0.65, 3.00, 400.00, 300.00, '3.1.01.001'),
  (60000307, 60, 3107, DATE '2021-08-09', '02', 1.00, 4.60, 0.65, 3.00, 400.00, 300.00, '3.1.01.001');

INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, situacao,
    finalidade_emissao, nota_devolucao, valor_total, total_produtos, forma_pagamento, modalidade_frete, chave_acesso)
SELECT n.id, n.id, n.empresa, 'S', 'NF', 0, 910, '55', '1', n.numero, n.data, n.data, '00', 'A', 1, 0,
       n.valor_especifica, n.valor_especifica, 0, 0,
       '35' || to_char(n.data, 'YYMM') || CASE n.empresa WHEN 10 THEN '12345678000195' ELSE '45678901000175' END
       || '55001' || lpad(n.numero::text, 9, '0') || '1' || lpad((n.id % 100000000)::text, 8, '0') || '0'
  FROM cenario_codigos_nota n;

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, aliquota_icms, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, base_calculo_pis, valor_pis,
    base_calculo_cofins, valor_cofins, quantidade, cod_cta_item)
SELECT n.id, i.item, i.produto, i.material, i.descricao, i.unidade, 5102, 12, i.cst, i.pis, i.cst, i.cofins,
       i.valor, i.valor, round(i.valor * i.pis / 100, 2), i.valor, round(i.valor * i.cofins / 100, 2), 1, n.conta
  FROM cenario_codigos_nota n
 CROSS JOIN LATERAL (VALUES
   (1, 'P-BISC', 1, 'Biscoito recheado', 'CX', n.cst_especifica, n.pis, n.cofins, n.valor_especifica))
   i(item, produto, material, descricao, unidade, cst, pis, cofins, valor);

INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
    tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador,
    id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao,
    deduzir_devolucao_vendas, id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES (604, 60, 'Lucro presumido 09/2021', DATE '2021-09-01', DATE '2021-09-30', 0, 0, 2, 'José da Silva',
        52998224725, '1SP-123.456/O-7', 900, 2, 2, 2, 1, 2, 4);
