-- Generated period of March 2019: company {EMPRESA} and its branches, partners,
-- products and notes with {ITENS} items (partners and products are shared by
-- the periods generated in one database). Every choice is a hash of the row
-- number and the seed {SEMENTE}, so the same seed gives the same rows whatever
-- plan the server picks.
-- Documents with valid check digits, as the authority's validator demands.
CREATE OR REPLACE FUNCTION pg_temp.cnpj_com_dv(b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  WITH d1 AS (SELECT CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END d
                FROM (SELECT sum(substr(b, i, 1)::int * (ARRAY[5,4,3,2,9,8,7,6,5,4,3,2])[i]) s
                        FROM generate_series(1, 12) i) x),
       d2 AS (SELECT CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END d
                FROM (SELECT sum(substr(b || d1.d, i, 1)::int * (ARRAY[6,5,4,3,2,9,8,7,6,5,4,3,2])[i]) s
                        FROM d1, generate_series(1, 13) i) x)
  SELECT b || d1.d || d2.d FROM d1, d2
$$;
CREATE OR REPLACE FUNCTION pg_temp.cpf_com_dv(b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  WITH d1 AS (SELECT s * 10 % 11 % 10 d
                FROM (SELECT sum(substr(b, i, 1)::int * (11 - i)) s FROM generate_series(1, 9) i) x),
       d2 AS (SELECT s * 10 % 11 % 10 d
                FROM (SELECT sum(substr(b || d1.d, i, 1)::int * (12 - i)) s FROM d1, generate_series(1, 10) i) x)
  SELECT b || d1.d || d2.d FROM d1, d2
$$;

INSERT INTO vorta_fin.cidade (id_cidade, nome, uf, codigo_municipio_ibge)
SELECT 90000 + g, 'Cidade ' || g, 'SP', 3500000 + g FROM generate_series(1, 50) g
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fin.cep (cep, codigo_cidade)
SELECT lpad((90000 + g)::text, 8, '0'), 90000 + g FROM generate_series(1, 50) g
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fis.pais (id_pais, nome, codigo_bacen) VALUES (1, 'Brasil', 1058) ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, tipo_pessoa)
SELECT {EMPRESA} + g, 'Estabelecimento ' || g || ' Ltda',
       pg_temp.cnpj_com_dv('11111111' || lpad((g + 1)::text, 4, '0')), (100000 + g)::text, 'SP',
       lpad((90000 + 1 + g % 50)::text, 8, '0'), 'J'
  FROM generate_series(0, {ESTABELECIMENTOS} - 1) g;
INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, ativo)
SELECT {EMPRESA}, {EMPRESA} + g, 0, 1 FROM generate_series(1, {ESTABELECIMENTOS} - 1) g;

-- the accounts the items cite, in the company's chart
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      ativa, data_criacao, grupo_contas)
SELECT {EMPRESA} * 100 + g, {EMPRESA}, g, '3.1.01.' || lpad(g::text, 3, '0'), 'Conta ' || g, 1, DATE '2018-01-01', '04'
  FROM generate_series(1, 20) g;

INSERT INTO vorta_ven.entidade (id_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, numero,
                                bairro, cep, id_cidade, uf, id_pais)
SELECT 1000000 + g, 'Parceiro ' || g || CASE WHEN g % 7 = 0 THEN ' Comércio' ELSE '' END,
       CASE WHEN g % 5 = 0 THEN 'F' ELSE 'J' END,
       CASE WHEN g % 5 = 0 THEN pg_temp.cpf_com_dv(lpad(g::text, 9, '0'))
            ELSE pg_temp.cnpj_com_dv(lpad(g::text, 8, '0') || '0001') END,
       CASE WHEN g % 3 = 0 THEN 'ISENTO' ELSE (200000 + g)::text END,
       'Rua ' || g, (g % 999)::text, 'Bairro ' || g % 40,
       lpad((90000 + 1 + g % 50)::text, 8, '0'), 90000 + 1 + g % 50, 'SP', 1
  FROM generate_series(1, {PARTICIPANTES}) g
ON CONFLICT DO NOTHING;

INSERT INTO vorta_mat.unidade_medida (codigo_unidade_medida, descricao)
VALUES ('UN', 'Unidade'), ('KG', 'Quilograma'), ('CX', 'Caixa'), ('LT', 'Litro'), ('MT', 'Metro')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome)
VALUES (5102, 'Venda de mercadoria'), (1102, 'Compra para comercialização'), (5933, 'Prestação de serviço')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_mat.material (codigo_material, nome, codigo_unidade_medida, aliquota_icms_interno)
SELECT 2000000 + g, 'Material ' || g, (ARRAY['UN','KG','CX','LT','MT'])[1 + g % 5], 18
  FROM generate_series(1, {PRODUTOS}) g
ON CONFLICT DO NOTHING;
INSERT INTO vorta_ven.produto (codigo_produto, codigo_material, principal, descricao, codigo_unidade_medida)
SELECT 'PRD' || g, 2000000 + g, 1, 'Produto ' || g, (ARRAY['UN','KG','CX','LT','MT'])[1 + g % 5]
  FROM generate_series(1, {PRODUTOS}) g
ON CONFLICT DO NOTHING;

INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
    tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador,
    codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao, deduzir_devolucao_vendas,
    id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES ({APURACAO}, {EMPRESA}, 'Período gerado', DATE '2019-03-01', DATE '2019-03-31', 0, 0, 2, 'Contador',
        12345678909, 'CRC1', 1, 2, 1, 1, 1, 3);

-- Notes: output and input alternately, numbered from 1, spread over the
-- establishments, partners and days of the month; one in ten with
-- complementary information; one output in fifty a service note, one in
-- twenty-five an NFC-e.
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_nota, origem, id_entidade, modelo, serie,
    numero_documento, data_emissao, data_saida_entrada, inf_complementares, forma_pagamento, modalidade_frete,
    chave_acesso)
SELECT {APURACAO}::bigint * 10000000 + n,
       {EMPRESA} + abs(hashtextextended('e' || n, {SEMENTE})) % {ESTABELECIMENTOS},
       CASE WHEN n % 2 = 0 THEN 'S' ELSE 'E' END,
       CASE WHEN n % 2 = 0 THEN 'NF' ELSE 'ES' END,
       1000000 + 1 + abs(hashtextextended('p' || n, {SEMENTE})) % {PARTICIPANTES},
       CASE WHEN n % 100 = 50 THEN 'NS' WHEN n % 50 = 24 THEN '65' ELSE '55' END, '1', n + 1,
       DATE '2019-03-01' + (abs(hashtextextended('d' || n, {SEMENTE})) % 31)::int,
       DATE '2019-03-01' + (abs(hashtextextended('d' || n, {SEMENTE})) % 31)::int,
       CASE WHEN n % 10 = 0 THEN 'Informação complementar da nota ' || n END,
       -- paid in cash, on credit or otherwise; freight by the sender, the
       -- addressee, a third party or none (an NFC-e: paid at the counter, no freight)
       CASE WHEN n % 50 = 24 THEN 0 ELSE abs(hashtextextended('f' || n, {SEMENTE})) % 3 END,
       CASE WHEN n % 50 = 24 THEN 9 ELSE (ARRAY[0, 1, 2, 9])[1 + abs(hashtextextended('t' || n, {SEMENTE})) % 4] END,
       -- the electronic documents' key: state, year and month, issuer, model, series, number, code
       CASE WHEN n % 100 <> 50 THEN '35190311111111000191' || CASE WHEN n % 50 = 24 THEN '65' ELSE '55' END || '001'
                                     || lpad((n + 1)::text, 9, '0') || '1' || lpad((n % 100000000)::text, 8, '0') || '0' END
  FROM generate_series(0, ({ITENS} - 1) / {ITENS_POR_NOTA}) n;

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    ncm, cfop, aliquota_icms, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, quantidade,
    base_calculo_pis, valor_pis, base_calculo_cofins, valor_cofins, base_pis_mi, valor_pis_mi, base_cofins_mi,
    valor_cofins_mi, cod_cta_item)
SELECT {APURACAO}::bigint * 10000000 + k / {ITENS_POR_NOTA}, 1 + k % {ITENS_POR_NOTA},
       'PRD' || (1 + h.prod), 2000000 + 1 + h.prod, 'Produto ' || (1 + h.prod),
       (ARRAY['UN','KG','CX','LT','MT'])[1 + (1 + h.prod) % 5],
       lpad((10000000 + h.prod % 9000)::text, 8, '0'),
       CASE WHEN (k / {ITENS_POR_NOTA}) % 100 = 50 THEN 5933 WHEN (k / {ITENS_POR_NOTA}) % 2 = 0 THEN 5102 ELSE 1102 END,
       18, h.cst, 1.65, h.cst, 7.6, h.total, 1 + k % 5,
       h.total, round(h.total * 0.0165, 2), h.total, round(h.total * 0.076, 2),
       CASE WHEN h.cst = '50' THEN h.total END, CASE WHEN h.cst = '50' THEN round(h.total * 0.0165, 2) END,
       CASE WHEN h.cst = '50' THEN h.total END, CASE WHEN h.cst = '50' THEN round(h.total * 0.076, 2) END,
       '3.1.01.' || lpad((1 + h.prod % 20)::text, 3, '0')
  FROM generate_series(0, {ITENS} - 1) k
  CROSS JOIN LATERAL (SELECT abs(hashtextextended('i' || k, {SEMENTE})) % {PRODUTOS} prod,
                             round((1 + abs(hashtextextended('v' || k, {SEMENTE})) % 100000) / 100.0, 2) total,
                             CASE WHEN (k / {ITENS_POR_NOTA}) % 2 = 0 THEN '01' ELSE '50' END cst) h;
ANALYZE vorta_nfe.nota_fiscal;
ANALYZE vorta_nfe.item_nota;
ANALYZE vorta_ven.entidade;
