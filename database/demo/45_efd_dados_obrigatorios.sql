-- What the EFD-Contribuições file requires of the demo's documents beyond
-- their amounts: the payment form and the freight modality of the goods
-- documents, the nature of the revenue without contribution (zero rate,
-- export) and the account of every item.
UPDATE vorta_nfe.nota_fiscal n
   SET forma_pagamento = x.forma, modalidade_frete = x.frete
  FROM (VALUES
    -- sales on credit, delivered by the company (CIF)
    (1001, 1, 0), (1002, 1, 0), (1011, 1, 0), (1012, 1, 0),
    -- sales paid in advance, the export shipped by the company
    (1003, 0, 0), (1013, 0, 0), (1004, 0, 9),
    -- a bonus shipment and a sales return: no payment, no freight
    (1005, 2, 9), (6001, 2, 9),
    -- purchases on credit, collected by the company (FOB)
    (5001, 1, 1), (5011, 1, 1)) x(id, forma, frete)
 WHERE n.id_nota_fiscal = x.id;

INSERT INTO vorta_fis.natureza_receita_pis_cofins VALUES
  (2, 201, 'Exportação de mercadorias para o exterior', '08');
-- the nature of an export by the product's classification (layout 002 reads it there)
INSERT INTO vorta_fis.classificacao_fiscal_pc VALUES (3, 1, 7102, 2), (4, 3, 7102, 2);
UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 1 WHERE codigo_produto = 'TOM001' AND cst_pis = '06';
UPDATE vorta_nfe.item_nota SET id_natureza_receita_pis_cofins = 2 WHERE id_nota_fiscal IN (1003, 1013);

INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
       codigo_conta_pai, possui_centro_custo, ativa, data_criacao, grupo_contas) VALUES
  (21, 1, 406, '4.2.01.005', 'BONIFICAÇÕES CONCEDIDAS', 4, 0, 1, DATE '2020-01-01', '04');
UPDATE vorta_nfe.item_nota SET cod_cta_item = '4.2.01.005' WHERE id_nota_fiscal = 1005;
