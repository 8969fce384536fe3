-- A small period (March 2019) of company 10 and its branches:
--   11 active; 12 inactive without movement; 13 inactive with an output note;
--   14 associated company (coligada), never an establishment;
--   15 active branch with the CNPJ and state registration of 10 (one 0140
--      under 10 in layout 006, whose lists then cover both);
--   16 active branch, state registration "ISENTO";
--   17 a natural person, not a branch here (a test makes it one: no
--      establishment can carry it, so the run stops);
--   18 active branch with the CNPJ of 10 but another state registration (in
--      layout 006 neither its own 0140 nor part of 10's lists).
-- Texts carry accents, a "|" and a line break.
INSERT INTO vorta_fin.cidade (id_cidade, nome, uf, codigo_municipio_ibge) VALUES
  (1, 'São Paulo', 'SP', 3550308), (2, 'Joinville', 'SC', 4209102), (3, 'Buenos Aires', 'EX', NULL);
INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1), ('89201000', 2), ('00000000', 3);
INSERT INTO vorta_fis.pais (id_pais, nome, codigo_bacen) VALUES (1, 'Brasil', 1058), (2, 'Argentina', 639);

INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, tipo_pessoa,
                               inscricao_municipal, codigo_ajuste_pis_cofins) VALUES
  (10, 'Comércio Ação & Cia | Matriz', '12.345.678/0001-95', '123.456.789', 'SP', '01001000', 'J', 'IM-10', '06'),
  (11, 'Filial Joinville', '12.345.678/0002-76', '254.000.111', 'SC', '89201000', 'J', NULL, NULL),
  (12, 'Filial Inativa', '12.345.678/0003-57', '111', 'SP', '01001000', 'J', NULL, NULL),
  (13, 'Filial Inativa com Movimento', '12.345.678/0004-38', '222', 'SP', '01001000', 'J', NULL, NULL),
  (14, 'Coligada', '98.765.432/0001-98', '333', 'SP', '01001000', 'J', NULL, NULL),
  (15, 'Depósito na Matriz', '12.345.678/0001-95', '123.456.789', 'SP', '01001000', 'J', NULL, NULL),
  (16, 'Cooperativa Rural', '12.345.678/0005-19', ' ISENTO ', 'SP', '01001000', 'J', NULL, NULL),
  (17, 'Produtor Rural', '123.456.789-09', '444', 'SP', '01001000', 'F', NULL, NULL),
  (18, 'Loja Centro', '12.345.678/0001-95', '555', 'SP', '01001000', 'J', NULL, NULL);
INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, ativo) VALUES
  (10, 11, 0, 1), (10, 12, 0, 0), (10, 13, 0, 0), (10, 14, 1, 1), (10, 15, 0, 1), (10, 16, 0, 1), (10, 18, 0, 1);

-- Partners: the accounting office, the accountant, a legal entity, a natural
-- person and a foreign one.
INSERT INTO vorta_ven.entidade (id_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, numero,
                                complemento_endereco, bairro, cep, id_cidade, uf, id_pais, fone, fax, e_mail) VALUES
  (900, 'Escritório   Contábil  Exato', 'J', '11.222.333/0001-81', '999', 'Rua das Flores', '100', 'Sala 2',
        'Centro', '01001000', 1, 'SP', 1, '(11) 3333-4444', NULL, NULL),
  (901, 'José da Silva', 'F', '529.982.247-25', NULL, 'Rua A', '1', NULL, 'Vila', '01001000', 1, 'SP', 1, NULL, NULL,
        ' contador@exato.com.br '),
  (910, 'Distribuidora Pão de Açúcar', 'J', '33.444.555/0001-81', 'ISENTO', 'Av. Brasil', '2000', 'Galpão 3',
        'Industrial', '89201000', 2, 'SC', 1, NULL, NULL, NULL),
  (911, 'Maria Souza', 'F', '111.444.777-35', '12345', 'Rua B', '22', NULL, 'Centro', '01001000', 1, 'SP', 1,
        NULL, NULL, NULL),
  (912, 'Importadora del Sur', 'E', NULL, NULL, 'Calle 9', '9', NULL, 'Palermo', '00000000', 3, 'EX', 2,
        NULL, NULL, NULL),
  -- only on a model-65 note: a participant in layout 002 only
  (913, 'Consumidor Balcão', 'F', '222.333.444-05', NULL, 'Rua C', '3', NULL, 'Centro', '01001000', 1, 'SP', 1,
        NULL, NULL, NULL),
  -- a natural person by type whose document has 14 digits: CNPJ from layout 003 on
  (914, 'Oficina do Zé', 'F', '44.555.666/0001-81', '777', 'Rua D', '4', NULL, 'Centro', '01001000', 1, 'SP', 1,
        NULL, NULL, NULL);
INSERT INTO vorta_fin.cliente (id_entidade, suframa) VALUES (910, ' 123 45 ');

INSERT INTO vorta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('KG', 'Quilograma'), ('CX', 'Caixa');
INSERT INTO vorta_fis.tipo_item_efd (id_tipo_item_efd, codigo_tipo_efd) VALUES (1, '00'), (2, '07');
INSERT INTO vorta_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES
  (1, '1905.90.90'), (2, '0901.21.00');
INSERT INTO vorta_fis.genero_item (id_genero_item, codigo) VALUES (1, '19');
INSERT INTO vorta_mat.material (codigo_material, nome, codigo_unidade_medida, id_tipo_item_efd, id_classificacao_fiscal,
                                id_genero_item, codigo_ex_ipi, codigo_lst, aliquota_icms_interno) VALUES
  (1, 'Biscoito', 'CX', 1, 1, 1, NULL, NULL, 18),
  (2, 'Café torrado', 'KG', 2, 2, NULL, '01', NULL, NULL),
  (3, 'Material sem produto', 'UN', NULL, NULL, NULL, NULL, '1401', NULL);
INSERT INTO vorta_ven.produto (codigo_produto, codigo_material, principal, descricao, codigo_barra,
                               codigo_unidade_medida, id_classificacao_fiscal) VALUES
  ('P-BISC', 1, 1, 'Biscoito Maizena', '7891000100103', 'CX', 1),
  ('P-BISC-AUX', 1, 0, 'Biscoito avulso', NULL, 'UN', NULL),
  ('P-CAFE', 2, 1, 'Café Especial', NULL, 'KG', NULL);
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (5102, 'Venda de mercadoria'), (1102, 'Compra para comercialização'), (1202, 'Devolução de venda'),
  (7101, 'Venda para o exterior');
INSERT INTO vorta_fis.operacao_pis_cofins (id_operacao_pis_cofins, descricao, operacao) VALUES
  (7, 'Receita de aluguel', 'D');

INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, data_final,
    tipo_escrituracao, numero_recibo_anterior, natureza_pessoa_juridica, atividade_preponderante, nome_contador,
    cpf_contador, crc_contador, id_entidade_escritorio, codigo_incidencia_tributaria, metodo_apropriacao_creditos,
    tipo_contribuicao, deduzir_devolucao_vendas, id_codigo_receita_pis, id_codigo_receita_cofins)
VALUES (500, 10, 'Março 2019', DATE '2019-03-01', DATE '2019-03-31', 0, NULL, 0, 2, 'José  da Silva',
        52998224725, '1SP-123.456/O-7', 900, 1, 2, 1, 1, 1, 3);
INSERT INTO vorta_fis.pc_outras_contribuicoes (id_pc_outras_contribuicoes, id_apuracao_pis_cofins, codigo_empresa,
                                               id_operacao_pis_cofins, id_entidade, valor_operacao)
VALUES (1, 500, 10, 7, 912, 1500);

-- Notes of the period (model 55 and 65 go to block C100).
INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_nota, origem, id_entidade, modelo, serie,
    numero_documento, data_emissao, data_saida_entrada, cod_sit, situacao, finalidade_emissao, nota_devolucao,
    inf_complementares) VALUES
  (1000123, 10, 'S', 'NF', 910, '55', '1', 1, DATE '2019-03-05', DATE '2019-03-05', '00', 'A', 1, 0,
   E'Pedido 77 | entrega às 8h\r\nsem frete'),
  (2000123, 10, 'S', 'NF', 913, '65', '1', 2, DATE '2019-03-06', DATE '2019-03-06', '00', 'A', 1, 0, 'Consumidor final'),
  (1000200, 10, 'E', 'ES', 910, '55', '1', 3, DATE '2019-03-02', DATE '2019-03-03', '00', 'A', 1, 0, NULL),
  (1000300, 10, 'E', 'ES', 912, '55', '1', 4, DATE '2019-03-10', DATE '2019-03-10', '00', 'A', 1, 0, 'Sem crédito'),
  (1000400, 13, 'S', 'NF', 911, '55', '1', 5, DATE '2019-03-15', DATE '2019-03-15', '00', 'A', 1, 0, NULL),
  (1000500, 15, 'S', 'NF', 912, '55', '1', 6, DATE '2019-03-20', DATE '2019-03-20', '00', 'A', 1, 0, 'Exportação'),
  (1000600, 10, 'E', 'ES', 911, '55', '1', 7, DATE '2019-03-25', DATE '2019-03-25', '00', 'A', 4, 1, 'Devolução'),
  (1000700, 11, 'S', 'NF', 910, '55', '1', 8, DATE '2019-02-25', DATE '2019-02-25', '00', 'A', 1, 0, 'Fevereiro'),
  (3000123, 10, 'S', 'NF', 914, '55', '1', 9, DATE '2019-03-28', DATE '2019-03-28', '00', 'A', 1, 0, 'Consumidor final'),
  (1000800, 18, 'S', 'NF', 911, '55', '1', 10, DATE '2019-03-12', DATE '2019-03-12', '00', 'A', 1, 0, 'Nota da loja');
INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_produto, codigo_material, descricao,
    unidade_medida, ncm, cfop, aliquota_icms, cst_pis, aliquota_pis, total_item, valor_pis_mi, valor_cofins_mi) VALUES
  (1000123, 1, 'P-BISC', 1, 'Biscoito Maizena 400g', 'CX', NULL, 5102, 12, '01', 1.65, 1000.56, NULL, NULL),
  (1000123, 2, 'P-CAFE', 2, E'Café\ttorrado', 'KG', '09012100', 5102, 12, '06', 0, 250.10, NULL, NULL),
  (2000123, 1, 'P-CAFE', 2, 'Café moído', 'KG', NULL, 5102, 18, '01', 1.65, 80, NULL, NULL),
  (1000200, 1, 'M-3', 3, 'Material sem produto', 'UN', '7318.15.00', 1102, 7, '50', 1.65, 300, 4.95, 22.80),
  (1000300, 1, 'M-3', 3, 'Material de consumo', 'UN', '7318.15.00', 1102, 7, '70', 0, 90, 0, 0),
  (1000400, 1, 'P-BISC', 1, 'Biscoito', 'CX', NULL, 5102, 12, '01', 1.65, 40, NULL, NULL),
  (1000500, 1, 'P-CAFE', 2, 'Café exportação', 'KG', NULL, 7101, 0, '08', 0, 5000, NULL, NULL),
  (1000600, 1, 'P-BISC', 1, 'Biscoito devolvido', 'CX', NULL, 1202, 12, '50', 1.65, 100, 1.65, 7.60),
  (1000700, 1, 'P-BISC', 1, 'Biscoito', 'CX', NULL, 5102, 12, '01', 1.65, 77, NULL, NULL),
  (3000123, 1, 'P-BISC', 1, 'Biscoito Maizena 400g', 'CX', NULL, 5102, 12, '01', 1.65, 10, NULL, NULL),
  (1000800, 1, 'M-3', 3, 'Parafuso', 'UN', '7318.15.00', 5102, 18, '01', 1.65, 20, NULL, NULL);
INSERT INTO vorta_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada)
VALUES (1000600, 1000123);


-- What the file requires of the documents beyond their amounts: the key of
-- the electronic documents, the payment form and the freight modality of the
-- goods documents, the nature of the
-- revenue without contribution (by item, and by the product's classification
-- for layout 002) and an account on every item and operation, in the chart of
-- company 10.
UPDATE vorta_nfe.nota_fiscal
   SET chave_acesso = '35' || to_char(data_emissao, 'YYMM') || '12345678000195' || modelo || '001'
                      || lpad(numero_documento::text, 9, '0') || '1' || lpad((id_nota_fiscal % 100000000)::text, 8, '0') || '0'
 WHERE modelo IN ('55', '65') AND chave_acesso IS NULL;
UPDATE vorta_nfe.nota_fiscal n SET forma_pagamento = x.forma, modalidade_frete = x.frete
  FROM (VALUES (1000123, 0, 0), (2000123, 0, 9), (1000200, 1, 1), (1000300, 1, 1), (1000400, 1, 0),
               (1000500, 0, 0), (1000600, 2, 9), (1000700, 1, 0), (3000123, 0, 0), (1000800, 0, 9)) x(id, forma, frete)
 WHERE n.id_nota_fiscal = x.id;
INSERT INTO vorta_fis.natureza_receita_pis_cofins VALUES
  (51, 101, 'Produtos sujeitos à alíquota zero', '06'),
  (52, 201, 'Exportação de mercadorias para o exterior', '08'),
  (53, 301, 'Produtos isentos da contribuição', '07');
UPDATE vorta_fis.classificacao_fiscal SET id_natureza_receita_pis_cofins = CASE id_classificacao_fiscal WHEN 1 THEN 53 ELSE 51 END;
INSERT INTO vorta_fis.classificacao_fiscal_pc VALUES (51, 2, 7101, 52);
UPDATE vorta_ven.produto SET id_classificacao_fiscal = 2 WHERE codigo_produto = 'P-CAFE';
UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 51 WHERE id_nota_fiscal = 1000123 AND numero_item = 2;
UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 52 WHERE id_nota_fiscal = 1000500;
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      ativa, data_criacao, grupo_contas) VALUES
  (1001, 10, 1001, '3.1.05.001', 'Vendas de mercadorias', 1, DATE '2018-01-01', '04'),
  (1002, 10, 1002, '4.1.05.001', 'Compras de mercadorias', 1, DATE '2018-01-01', '04'),
  (1003, 10, 1003, '3.2.05.001', 'Receita de aluguéis', 1, DATE '2018-01-01', '04');
UPDATE vorta_nfe.item_nota i SET cod_cta_item = CASE n.tipo_nota WHEN 'S' THEN '3.1.05.001' ELSE '4.1.05.001' END,
       cst_cofins = i.cst_pis, aliquota_cofins = CASE WHEN i.aliquota_pis > 0 THEN 7.6 ELSE 0 END
  FROM vorta_nfe.nota_fiscal n WHERE n.id_nota_fiscal = i.id_nota_fiscal;
-- the other operation's date and situation (revenue outside the contribution)
UPDATE vorta_fis.pc_outras_contribuicoes SET codigo_conta_contabil = 1003, data = DATE '2019-03-15', cst_pis = '49',
       cst_cofins = '49' WHERE id_pc_outras_contribuicoes = 1;
