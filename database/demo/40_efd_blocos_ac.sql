-- Demo documents of January 2026 for the EFD-Contribuições blocks A and C:
-- services taken and given, an NFC-e, an import, a fiscal printer with its
-- reduction and coupon, a CF-e SAT equipment with its coupon (the energy bills
-- of 30_pis_cofins.sql are block C500).
INSERT INTO vorta_mat.natureza_operacao (codigo_natureza_operacao, nome, receita_pis_cofins) VALUES
  (5933, 'Prestação de serviço tributado pelo ISSQN', 1),
  (1933, 'Aquisição de serviço tributado pelo ISSQN', 1),
  (3102, 'Compra para comercialização (importação)', 1);

INSERT INTO vorta_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, codigo_empresa, tipo_nota, origem, emitente,
       id_entidade, modelo, especie, serie, numero_documento, data_emissao, data_saida_entrada, chave_acesso,
       valor_total, total_produtos, importacao, tipo_di, numero_di, numero_acdraw, forma_pagamento, modalidade_frete,
       inf_complementares) VALUES
  (7001, 7001, 1, 'S', 'NF', 0, 1, 'NS', 'NFSE', 'A', 501, '2026-01-14', NULL, NULL, 800.00, 0, 0, NULL, NULL, NULL,
   0, 9, 'Serviço de montagem de gôndolas'),
  (7002, 7002, 1, 'E', 'ES', 1, 6, 'NS', 'NFSE', 'B', 3301, '2026-01-08', '2026-01-09', NULL, 1200.00, 0, 0, NULL,
   NULL, NULL, 1, 9, NULL),
  (7003, 7003, 1, 'S', 'NF', 0, 1, '65', 'NFCE', '1', 88001, '2026-01-16', '2026-01-16',
   '35260112345678000195650010000880011000880010', 105.00, 105.00, 0, NULL, NULL, NULL, 0, 9, NULL),
  (7004, 7004, 1, 'E', 'ES', 0, 3, '55', 'NFE', '2', 4001, '2026-01-18', '2026-01-19',
   '35260112345678000195550020000040011000040019', 3000.00, 3000.00, 1, 0, '26/0012345-6', '20260000123', 1, 9,
   'DI 26/0012345-6'),
  (7005, 7005, 1, 'S', 'NF', 0, 1, '2D', 'CF', 'E01', 5501, '2026-01-12', '2026-01-12', NULL, 75.00, 75.00, 0, NULL,
   NULL, NULL, 0, 9, NULL),
  (7006, 7006, 1, 'S', 'NF', 0, 1, '59', 'CFE', '1', 6601, '2026-01-13', '2026-01-13', NULL, 50.00, 50.00, 0, NULL,
   NULL, NULL, 0, 9, NULL);

INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, codigo_material, codigo_produto, descricao, ncm,
       quantidade, unidade_medida, valor_unitario, total_item, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
       cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, aliquota_cofins, valor_cofins,
       codigo_base_credito, codigo_tipo_credito, cod_cta_item) VALUES
  (7001, 1, NULL, 'SRV-MONT', 'Montagem de gôndolas', NULL, 1, 'UN', 800, 800.00, 5933, NULL, 0, 0, 0,
   '01', 800.00, 1.65, 13.20, '01', 800.00, 7.6, 60.80, NULL, NULL, '3.1.01.001'),
  (7002, 1, NULL, 'SRV-CONS', 'Consultoria tributária', NULL, 1, 'UN', 1200, 1200.00, 1933, NULL, 0, 0, 0,
   '50', 1200.00, 1.65, 19.80, '50', 1200.00, 7.6, 91.20, 3, 101, '4.2.01.002'),
  (7003, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 3, 'CX', 25, 75.00, 5102, '000', 75.00, 18, 13.50,
   '01', 75.00, 1.65, 1.24, '01', 75.00, 7.6, 5.70, NULL, NULL, '3.1.01.001'),
  (7003, 2, 2, 'TOM001', 'TOMATE ITALIANO', '07020000', 2.4, 'KG', 12.5, 30.00, 5102, '040', 0, 0, 0,
   '06', 0, 0, 0, '06', 0, 0, 0, NULL, NULL, '3.1.01.001'),
  (7004, 1, 3, 'CAF500', 'CAFÉ TORRADO 500G', '09012100', 150, 'UN', 20, 3000.00, 3102, '100', 3000.00, 18, 540.00,
   '50', 3000.00, 2.1, 63.00, '50', 3000.00, 9.65, 289.50, 1, 101, '4.1.01.001'),
  (7005, 1, 1, 'BIS400', 'BISCOITO AMANTEIGADO 400G', '19053100', 3, 'CX', 25, 75.00, 5102, '000', 75.00, 18, 13.50,
   '01', 75.00, 1.65, 1.24, '01', 75.00, 7.6, 5.70, NULL, NULL, '3.1.01.001'),
  (7006, 1, 3, 'CAF500', 'CAFÉ TORRADO 500G', '09012100', 2, 'UN', 25, 50.00, 5102, '000', 50.00, 18, 9.00,
   '01', 50.00, 1.65, 0.83, '01', 50.00, 7.6, 3.80, NULL, NULL, '3.1.01.001');

-- ISS of the services
INSERT INTO vorta_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_debitado)
VALUES (7001, 11, 1, 40.00);
INSERT INTO vorta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao, imposto_creditado)
VALUES (7002, 11, 1, 60.00);

-- Points of sale: a fiscal printer and a CF-e SAT equipment
INSERT INTO vorta_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES
  (6, '2D', 'Cupom Fiscal emitido por ECF'), (7, '59', 'Cupom Fiscal Eletrônico - CF-e SAT');
INSERT INTO vorta_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, serie_nota, modelo, numero_serie,
                           id_modelo_documento_efd, sat_numero_serie_equipamento) VALUES
  (1, 1, '001', 'E01', 'ECF Daruma FS700', 'DR0211BR000000012345', 6, NULL),
  (2, 1, '002', 'S01', 'SAT Tanca TS-1000', 'TS1000-0042', 7, '000123456');
INSERT INTO vorta_fis.reducao_z (id_reducao_z, sequencial_pdv, codigo_empresa, data, contador_reinicio,
                                 contador_reducao_z, numero_coo, valor_grande_total, valor_venda_bruta) VALUES
  (1, 1, 1, '2026-01-12', '1', '212', '4410', 98765.43, 75.00);
INSERT INTO vorta_pdv.cupom (id_cupom, sequencial_pdv) VALUES (1, 2);
INSERT INTO vorta_mat.nota_saida (id_nota_fiscal, id_cupom) VALUES (7006, 1);
