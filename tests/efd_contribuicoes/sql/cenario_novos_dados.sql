-- New data on top of cenario_pequeno.sql (company 10, non-cumulative period
-- 500, March 2019, basic rate only) and cenario_cumulativo.sql (company 60,
-- cumulative period 601, May 2015, specific rates declared):
--   per period, three own NF-e without item rows: cancelled (02), denied (04)
--   and an unused number (05, no key);
--   per period, a sale of two items at the basic rate (100,00 and 50,00); the
--   tests turn its second item into the case they try and back.
CREATE TEMP TABLE cenario_novos_nota (id bigint, empresa integer, numero integer, data date, cod_sit text, cnpj text)
ON COMMIT DROP;
INSERT INTO cenario_novos_nota VALUES
  (1000951, 10, 951, DATE '2019-03-20', '02', '12345678000195'),
  (1000952, 10, 952, DATE '2019-03-21', '04', '12345678000195'),
  (1000953, 10, 953, DATE '2019-03-22', '05', '12345678000195'),
  (1000960, 10, 960, DATE '2019-03-23', '00', '12345678000195'),
  (60000151, 60, 1951, DATE '2015-05-20', '02', '45678901000175'),
  (60000152, 60, 1952, DATE '2015-05-21', '04', '45678901000175'),
  (60000153, 60, 1953, DATE '2015-05-22', '05', '45678901000175'),
  (60000160, 60, 1960, DATE '2015-05-23', '00', '45678901000175');

INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, situacao,
    finalidade_emissao, nota_devolucao, valor_total, total_produtos, forma_pagamento, modalidade_frete, chave_acesso)
SELECT n.id, n.id, n.empresa, 'S', 'NF', 0, 910, '55', '1', n.numero, n.data, n.data, n.cod_sit,
       CASE n.cod_sit WHEN '00' THEN 'A' ELSE 'C' END, 1, 0,
       CASE n.cod_sit WHEN '00' THEN 150.00 ELSE 80.00 END, CASE n.cod_sit WHEN '00' THEN 150.00 ELSE 80.00 END, 0, 0,
       CASE WHEN n.cod_sit <> '05'
            THEN '35' || to_char(n.data, 'YYMM') || n.cnpj || '55001' || lpad(n.numero::text, 9, '0') || '1'
                 || lpad((n.id % 100000000)::text, 8, '0') || '0' END
  FROM cenario_novos_nota n;

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, aliquota_icms, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, base_calculo_pis, valor_pis,
    base_calculo_cofins, valor_cofins, quantidade, cod_cta_item)
SELECT n.id, i.item, 'P-BISC', 1, 'Biscoito recheado', 'CX', 5102, 12, '01', b.pis, '01', b.cofins, i.valor, i.valor,
       round(i.valor * b.pis / 100, 2), i.valor, round(i.valor * b.cofins / 100, 2), 1,
       CASE n.empresa WHEN 10 THEN '3.1.05.001' ELSE '3.1.01.001' END
  FROM cenario_novos_nota n
 CROSS JOIN LATERAL (SELECT CASE n.empresa WHEN 10 THEN 1.65 ELSE 0.65 END pis,
                            CASE n.empresa WHEN 10 THEN 7.6 ELSE 3 END cofins) b
 CROSS JOIN (VALUES (1, 100.00), (2, 50.00)) i(item, valor)
 WHERE n.cod_sit = '00';
