-- A company of the cumulative regime (lucro presumido), company 60, on top of
-- cenario_pequeno.sql (its cities, partners, products and revenue operation),
-- with the same documents in three periods: May 2015 (601, layouts 003 and
-- 004), March 2019 (602, layout 005) and August 2021 (603, layout 006).
-- Per period, at PIS 0,65 % and COFINS 3 % unless said:
--   a service given on credit (980,00) and a cancelled one (500,00);
--   a goods sale (10.000,00 + 2.949,05);
--   a return of that sale (500,00: PIS 3,25, COFINS 15,00) and a cancelled return;
--   a sale cancelled late (700,00), which counts nowhere;
--   other revenue of the basic rate (2.350,00) and one of specific rates
--   (1.000,00 at PIS 1 % and COFINS 4,6 %).
-- Expected: PIS 105,81 (16.279,05 x 0,65 %, rounded once) + 10,00 - 3,25 = 112,56;
-- COFINS 488,37 + 46,00 - 15,00 = 519,37.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, tipo_pessoa,
                               inscricao_municipal, codigo_ajuste_pis_cofins, incidencia_trib_pis_cofins) VALUES
  (60, 'Serviços Presumidos Ltda', '45.678.901/0001-75', '456.789.012', 'SP', '01001000', 'J', 'IM-60', '06', 2);
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (5933, 'Prestação de serviço')
ON CONFLICT DO NOTHING;
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      ativa, data_criacao, grupo_contas) VALUES
  (6001, 60, 6001, '3.1.01.001', 'Venda de mercadorias', 1, DATE '2014-01-01', '04'),
  (6002, 60, 6002, '3.1.01.003', 'Receita de serviços', 1, DATE '2014-01-01', '04'),
  (6003, 60, 6003, '3.2.05.001', 'Receita de aluguéis', 1, DATE '2014-01-01', '04'),
  (6004, 60, 6004, '4.1.01.009', 'Devoluções de vendas', 1, DATE '2014-01-01', '04');

CREATE TEMP TABLE cenario_cumulativo_periodo (id integer, inicio date, base bigint) ON COMMIT DROP;
INSERT INTO cenario_cumulativo_periodo VALUES
  (601, DATE '2015-05-01', 60000100), (602, DATE '2019-03-01', 60000200), (603, DATE '2021-08-01', 60000300);

-- the parameters a new period copies (method of apportionment 2 included,
-- which the cumulative regime has no use for); contribution at specific rates
-- (code 52) besides the basic one
INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
    tipo_escrituracao, natureza_pessoa_juridica, atividade_preponderante, nome_contador, cpf_contador, crc_contador,
    id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos, tipo_contribuicao,
    deduzir_devolucao_vendas, id_codigo_receita_pis, id_codigo_receita_cofins)
SELECT p.id, 60, 'Lucro presumido ' || to_char(p.inicio, 'MM/YYYY'), p.inicio,
       (p.inicio + INTERVAL '1 month' - INTERVAL '1 day')::date, 0, 0, 2, 'José da Silva', 52998224725,
       '1SP-123.456/O-7', 900, 2, 2, 2, 1, 2, 4
  FROM cenario_cumulativo_periodo p;

-- documents: +1 service, +2 cancelled service, +3 goods sale, +4 return, +5 cancelled return,
-- +6 a sale cancelled late (situation 03) to a partner no other document names
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
    id_entidade, modelo, serie, numero_documento, data_emissao, data_saida_entrada, cod_sit, situacao,
    finalidade_emissao, nota_devolucao, valor_total, total_produtos, forma_pagamento, modalidade_frete,
    inf_complementares)
SELECT p.base + d.k, p.base + d.k, 60, d.tipo, d.origem, d.emitente, d.entidade, d.modelo, '1',
       (p.id - 600) * 1000 + d.numero,
       p.inicio + d.dia, p.inicio + d.dia, d.cod_sit, d.situacao, d.finalidade, d.devolucao, d.valor, d.valor,
       d.pagamento, d.frete, d.texto
  FROM cenario_cumulativo_periodo p
 CROSS JOIN (VALUES
   (1, 'S', 'NF', 0, 910, 'NS', 101, 4, '00', 'A', 1, 0, 980.00, 1, NULL::integer, 'Manutenção mensal'),
   (2, 'S', 'NF', 0, 911, 'NS', 102, 5, '02', 'C', 1, 0, 500.00, NULL, NULL, 'Serviço cancelado'),
   (3, 'S', 'NF', 0, 910, '55', 103, 6, '00', 'A', 1, 0, 12949.05, 1, 0, NULL),
   (4, 'E', 'ES', 0, 910, '55', 104, 20, '00', 'A', 4, 1, 500.00, 2, 9, 'Devolução'),
   (5, 'E', 'ES', 0, 910, '55', 105, 21, '02', 'C', 4, 1, 500.00, 2, 9, 'Devolução cancelada'),
   (6, 'S', 'NF', 0, 912, '55', 106, 22, '03', 'C', 1, 0, 700.00, 0, 9, 'Cancelada fora do prazo'))
   d(k, tipo, origem, emitente, entidade, modelo, numero, dia, cod_sit, situacao, finalidade, devolucao, valor,
     pagamento, frete, texto);
UPDATE vorta_nfe.nota_fiscal
   SET chave_acesso = '35' || to_char(data_emissao, 'YYMM') || '45678901000175' || modelo || '001'
                      || lpad(numero_documento::text, 9, '0') || '1' || lpad((id_nota_fiscal % 100000000)::text, 8, '0') || '0'
 WHERE codigo_empresa = 60 AND modelo = '55';
INSERT INTO vorta_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada)
SELECT p.base + k, p.base + 3 FROM cenario_cumulativo_periodo p CROSS JOIN (VALUES (4), (5)) r(k);

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao, unidade_medida,
    cfop, cst_pis, aliquota_pis, cst_cofins, aliquota_cofins, total_item, base_calculo_pis, valor_pis,
    base_calculo_cofins, valor_cofins, quantidade, cod_cta_item)
SELECT p.base + i.k, i.item, i.produto, i.material, i.descricao, i.unidade, i.cfop, i.cst, 0.65, i.cst, 3,
       i.valor, i.valor, round(i.valor * 0.0065, 2), i.valor, round(i.valor * 0.03, 2), 1, i.conta
  FROM cenario_cumulativo_periodo p
 CROSS JOIN (VALUES
   (1, 1, 'S-1', NULL::integer, 'Manutenção preventiva', 'UN', 5933, '01', 980.00, '3.1.01.003'),
   (2, 1, 'S-1', NULL, 'Manutenção preventiva', 'UN', 5933, '01', 500.00, '3.1.01.003'),
   (3, 1, 'P-BISC', 1, 'Biscoito Maizena', 'CX', 5102, '01', 10000.00, '3.1.01.001'),
   (3, 2, 'P-CAFE', 2, 'Café Especial', 'KG', 5102, '01', 2949.05, '3.1.01.001'),
   (4, 1, 'P-BISC', 1, 'Biscoito devolvido', 'CX', 1202, '98', 500.00, '4.1.01.009'),
   (5, 1, 'P-BISC', 1, 'Biscoito devolvido', 'CX', 1202, '98', 500.00, '4.1.01.009'),
   (6, 1, 'P-CAFE', 2, 'Café Especial', 'KG', 5102, '01', 700.00, '3.1.01.001'))
   i(k, item, produto, material, descricao, unidade, cfop, cst, valor, conta);
-- the ISS of the service given
INSERT INTO vorta_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_debitado)
SELECT p.base + 1, 11, 1, 49.00 FROM cenario_cumulativo_periodo p;

-- other revenue (block F100): the basic rate and the specific rates
INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, codigo_empresa,
       id_operacao_pis_cofins, id_entidade, valor_operacao, base_calculo_pis, base_calculo_cofins, cst_pis, cst_cofins,
       aliquota_pis, aliquota_cofins, valor_pis, valor_cofins, tipo_contribuicao, codigo_conta_contabil, data)
SELECT p.id * 10 + o.k, p.id, 60, 7, 910, o.valor, o.valor, o.valor, o.cst, o.cst, o.pis, o.cofins,
       round(o.valor * o.pis / 100, 2), round(o.valor * o.cofins / 100, 2), o.tipo, 6003, p.inicio + 14
  FROM cenario_cumulativo_periodo p
 CROSS JOIN (VALUES (1, 2350.00, '01', 0.65, 3.00, 1), (2, 1000.00, '02', 1.00, 4.60, 2)) o(k, valor, cst, pis, cofins, tipo);
