-- Generated April 2019 (period 690) of the carrier of cenario_blocos_df.sql:
-- received CT-e with one to three items (credit or not), issued CT-e (taxed,
-- zero rate, some cancelled, some without entry date), telecommunication
-- bills, and the period's other credits, other contributions (taxed, or at
-- rate zero outside the revenue without contribution: situation 49) and
-- depreciations, spread over companies 40, 41 and 42. Every choice is
-- arithmetic on the row number, so every run gives the same rows.
INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
    tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador,
    id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao,
    deduzir_devolucao_vendas, id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES (690, 40, 'Abril 2019', DATE '2019-04-01', DATE '2019-04-30', 0, 0, 2, 'José da Silva', 52998224725,
        '1SP-123.456/O-7', 900, 1, 2, 1, 1, 1, 3);

-- documents: n 1-120 received CT-e, 121-200 issued CT-e, 201-240 bills
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, chave_acesso,
    modalidade_frete, valor_total, total_produtos, inf_complementares)
SELECT 6100000 + n, 61000 + n, 40 + n % 3,
       CASE WHEN n BETWEEN 121 AND 200 THEN 'S' ELSE 'E' END,
       CASE WHEN n BETWEEN 121 AND 200 THEN 'NF' ELSE 'ES' END,
       CASE WHEN n BETWEEN 121 AND 200 THEN 0 ELSE 1 END,
       910 + n % 2,
       CASE WHEN n <= 200 THEN '57' WHEN n % 4 = 0 THEN '21' ELSE '22' END,
       CASE WHEN n <= 200 THEN '1' ELSE 'U' END,
       2000 + n,
       DATE '2019-04-01' + n % 30,
       CASE WHEN n BETWEEN 121 AND 200 AND n % 9 = 0 THEN NULL ELSE DATE '2019-04-01' + n % 30 END,
       CASE WHEN n BETWEEN 121 AND 200 AND n % 13 = 0 THEN '02' WHEN n > 200 AND n % 10 = 0 THEN '02' ELSE '00' END,
       CASE WHEN n <= 200 THEN '351904' || CASE WHEN n > 120 THEN '22333444000155' ELSE '33444555000120' END
                               || '57001' || lpad((2000 + n)::text, 9, '0') || '1' || lpad(n::text, 8, '0') || '0' END,
       CASE WHEN n <= 200 THEN n % 3 END,
       0, 0, NULL
  FROM generate_series(1, 240) n;

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, descricao, unidade_medida, cfop, quantidade,
    total_item, base_calculo_icms, valor_icms, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins,
    base_calculo_cofins, aliquota_cofins, valor_cofins, codigo_base_credito, cod_cta_item, codigo_material,
    id_natureza_receita_pis_cofins)
SELECT 6100000 + d.n, k, x.produto, x.produto || ' ' || d.n, 'UN', x.cfop, 1, v.total, v.total, round(v.total * 0.12, 2),
       x.cst, v.base, v.aliq_pis, round(v.base * v.aliq_pis / 100, 2), x.cst, v.base, v.aliq_cofins,
       round(v.base * v.aliq_cofins / 100, 2), x.base_credito, x.conta,
       -- the freight sold is the carrier's service (cenario_blocos_df.sql), at rate zero with its nature
       CASE WHEN x.produto = 'S-FRETE-V' THEN 40 END, CASE WHEN x.cst = '06' THEN 51 END
  FROM generate_series(1, 240) d(n)
 CROSS JOIN LATERAL generate_series(1, CASE WHEN d.n <= 120 THEN 1 + d.n % 3 WHEN d.n <= 200 THEN 1 + d.n % 2 ELSE 1 END) k
 CROSS JOIN LATERAL (SELECT CASE WHEN d.n <= 120 THEN 'S-FRETE' WHEN d.n <= 200 THEN 'S-FRETE-V' ELSE 'S-TELEF' END AS produto,
                            CASE WHEN d.n <= 120 THEN 1353 WHEN d.n <= 200 THEN 5353 ELSE 1303 END AS cfop,
                            CASE WHEN d.n <= 120 THEN CASE WHEN (d.n + k) % 7 = 0 THEN '70' ELSE '50' END
                                 WHEN d.n <= 200 THEN CASE WHEN d.n % 5 = 0 THEN '06' ELSE '01' END
                                 ELSE '50' END AS cst,
                            CASE WHEN d.n <= 120 THEN 7 WHEN d.n > 200 THEN 3 END AS base_credito,
                            CASE WHEN d.n <= 120 THEN CASE WHEN k % 2 = 0 THEN '4.3.01.002' ELSE '4.3.01.001' END
                                 WHEN d.n <= 200 THEN '3.1.02.001' ELSE '4.3.01.003' END AS conta) x
 CROSS JOIN LATERAL (SELECT round(10 + ((d.n * 37 + k * 101) % 9000) / 7.0, 2) AS total) t
 CROSS JOIN LATERAL (SELECT t.total,
                            CASE WHEN x.cst IN ('70', '06') THEN 0 ELSE t.total END AS base,
                            CASE WHEN x.cst IN ('70', '06') THEN 0 ELSE 1.65 END AS aliq_pis,
                            CASE WHEN x.cst IN ('70', '06') THEN 0 ELSE 7.6 END AS aliq_cofins) v;

UPDATE vorta_nfe.nota_fiscal n SET valor_total = s.total
  FROM (SELECT id_nota_fiscal, sum(total_item) AS total FROM vorta_nfe.item_nota GROUP BY id_nota_fiscal) s
 WHERE n.id_nota_fiscal = s.id_nota_fiscal AND n.id_nota_fiscal BETWEEN 6100001 AND 6100240;

INSERT INTO vorta_fis.pc_outros_creditos (id_pc_outros_creditos, id_apuracao_pis_cofins, codigo_empresa,
    codigo_base_credito, id_operacao_pis_cofins, id_entidade, origem_credito, data, valor_operacao, cst_pis,
    base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins,
    descricao, codigo_conta_contabil, codigo_objeto_custo)
SELECT 6110 + g, 690, 40 + g % 2, 4, 8, 910 + g % 2, 0, DATE '2019-04-01' + g, 100 * g, '50',
       100 * g, 1.65, round(100 * g * 0.0165, 2), '50', 100 * g, 7.6, round(100 * g * 0.076, 2),
       'Aluguel de máquinas ' || g, 4004, 40
  FROM generate_series(1, 8) g;
INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, codigo_empresa,
    id_operacao_pis_cofins, id_entidade, data, valor_operacao, cst_pis, base_calculo_pis, aliquota_pis, valor_pis,
    cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins, descricao, codigo_conta_contabil)
SELECT 6120 + g, 690, 40 + g % 2, 7, 910 + g % 2, DATE '2019-04-01' + g, 250 * g,
       CASE WHEN g % 3 = 0 THEN '49' ELSE '01' END, CASE WHEN g % 3 = 0 THEN 0 ELSE 250 * g END,
       CASE WHEN g % 3 = 0 THEN 0 ELSE 1.65 END, CASE WHEN g % 3 = 0 THEN 0 ELSE round(250 * g * 0.0165, 2) END,
       CASE WHEN g % 3 = 0 THEN '49' ELSE '01' END, CASE WHEN g % 3 = 0 THEN 0 ELSE 250 * g END,
       CASE WHEN g % 3 = 0 THEN 0 ELSE 7.6 END, CASE WHEN g % 3 = 0 THEN 0 ELSE round(250 * g * 0.076, 2) END,
       'Aluguel de galpão ' || g, 4006
  FROM generate_series(1, 6) g;
INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins, codigo_empresa, codigo_base_credito,
    identificacao_bem, origem, indicador_utilizacao, valor_operacao, valor_encargo_deduzir, cst_pis,
    base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins,
    descricao_bem, codigo_conta_contabil, codigo_objeto_custo)
SELECT 6130 + g, 690, 40, 9, 1, '0', 1, 1000 * g, 10 * g, '50', 990 * g, 1.65, round(990 * g * 0.0165, 2),
       '50', 990 * g, 7.6, round(990 * g * 0.076, 2), 'Bem ' || g, 4005, 40
  FROM generate_series(1, 4) g;
