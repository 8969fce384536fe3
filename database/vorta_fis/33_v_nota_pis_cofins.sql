-- One row per item of a fiscal document with its PIS/COFINS data, the
-- participant, the EFD block of the document and, for outgoing items, the
-- apportionment class of the revenue.
--
-- Amount columns without prefix are the item's (TOTAL_ITEM, VALOR_DESCONTO,
-- DESPESAS_ACESSORIAS, VALOR_FRETE, VALOR_SEGURO, the ICMS, ICMS-ST, IPI,
-- PIS and COFINS amounts); VALOR_TOTAL, TOTAL_PRODUTOS and
-- VALOR_DESONERACAO_ICMS are the document's. No column sums over the
-- document's other items: a row is read without its siblings, so a note of
-- many items costs in proportion to its items whatever the planner estimates.
--
-- TOTAL_RATEIO, the item's share of gross revenue: item value less discount.
-- VALOR_CONTABIL, the accounting value: TOTAL_RATEIO plus accessory expenses,
-- freight, insurance, IPI and ICMS-ST.
-- RATEIO_CREDITO (apportionment class of revenue):
--   null  no revenue: cancelled, denied or voided document, or a nature of
--         operation that is not revenue (vorta_mat.natureza_operacao);
--   'EX'  export: foreign participant (state 'EX') or CFOP 7000 and above;
--   'NT'  domestic, not taxed: tax situation not taxed or PIS rate 0;
--   'MI'  domestic, taxed.
-- EFD block of a fiscal document by its model (and, for transport documents,
-- its direction): the register family that carries it in the EFD-Contribuições
-- file. Model 59 (CF-e SAT) goes to the coupon-equipment consolidations.
CREATE OR REPLACE FUNCTION vorta_fis.bloco_efd_modelo(p_modelo text, p_tipo_nota text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_modelo IN ('01', '1B', '04', '55', '65') THEN 'C100'
              WHEN p_modelo IN ('02', '2D') THEN 'C400'
              WHEN p_modelo IN ('06', '28', '29', '66') THEN 'C500'
              WHEN p_modelo = '59' THEN 'C800'
              WHEN p_modelo IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57', '63', '67')
                   THEN CASE p_tipo_nota WHEN 'E' THEN 'D100' ELSE 'D200' END
              WHEN p_modelo IN ('21', '22') THEN 'D500'
              WHEN p_modelo IN ('NS', 'SE') THEN 'A100'
         END
$$;

CREATE OR REPLACE VIEW vorta_fis.v_item_nota_pis_cofins AS
SELECT n.codigo_empresa,
       n.tipo_nota,
       n.id_nota_fiscal,
       n.sequencial_nota,
       i.id_item_nota,
       i.numero_item,
       CASE n.tipo_nota WHEN 'E' THEN 0 ELSE 1 END                     AS tipo_documento,
       n.emitente,
       n.origem,
       n.id_entidade,
       n.id_entidade::text                                               AS cod_part,
       n.modelo,
       n.especie,
       n.serie,
       n.numero_documento,
       n.numero_documento                                                AS documento,
       n.data_emissao,
       n.data_saida_entrada,
       n.cod_sit,
       n.situacao,
       CASE n.situacao WHEN 'A' THEN 'Autorizada' WHEN 'D' THEN 'Em Digitação'
                       WHEN 'P' THEN 'Em Processamento' WHEN 'E' THEN 'Em Contingência' WHEN 'C' THEN 'Cancelada' END AS situacao_nfe,
       n.forma_emissao,
       n.chave_acesso,
       n.finalidade_emissao,
       n.categoria,
       n.operacao,
       n.forma_pagamento,
       n.modalidade_frete,
       n.modalidade_frete                                                AS ind_frt,
       n.nota_devolucao,
       n.importacao,
       n.tipo_di,
       n.numero_di,
       n.numero_acdraw,
       n.possui_resolucao_icms_sefaz,
       n.valor_total,
       n.total_produtos,
       n.valor_desoneracao_icms,
       n.inf_complementares,
       vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota)                 AS bloco_efd,
       -- participant
       e.cpf_cnpj,
       e.rg_inscricao,
       e.nome                                                            AS razao_social,
       e.tipo_entidade                                                   AS tipo_pessoa,
       e.endereco,
       e.numero,
       e.complemento_endereco,
       e.bairro,
       coalesce(e.uf, c.uf)                                              AS uf,
       c.codigo_municipio_ibge                                           AS codigo_municipio,
       p.codigo_bacen                                                    AS codigo_pais_dest,
       e.consumidor_final,
       e.suframa,
       e.data_validade_suframa,
       e.simples_nacional,
       -- item
       i.codigo_material,
       i.codigo_produto,
       i.descricao,
       i.ncm,
       i.quantidade,
       i.unidade_medida,
       i.valor_unitario,
       i.total_item,
       i.valor_desconto,
       i.despesas_acessorias,
       i.valor_frete,
       i.valor_seguro,
       greatest(i.total_item - i.valor_desconto, 0)                      AS total_rateio,
       i.total_item - i.valor_desconto + i.despesas_acessorias + i.valor_frete
         + i.valor_seguro + i.vlr_ipi_item + i.valor_icms_st             AS valor_contabil,
       CASE WHEN i.base_calculo_icms = 0 THEN i.total_item ELSE 0 END    AS vl_nt,
       i.cfop,
       i.cst_icms,
       i.base_calculo_icms,
       i.aliquota_icms,
       i.valor_icms,
       i.valor_icms_destacado_nfe,
       i.base_calculo_icms_st,
       i.aliquota_icms_st,
       i.aliquota_reducao_st,
       i.valor_icms_st,
       i.cst_ipi,
       i.base_calculo_ipi,
       i.aliquota_ipi,
       i.vlr_ipi_item,
       i.cst_pis,
       i.base_calculo_pis,
       i.aliquota_pis,
       i.valor_pis,
       i.cst_cofins,
       i.base_calculo_cofins,
       i.aliquota_cofins,
       i.valor_cofins,
       st.codigo_tipo_tributacao,
       i.codigo_base_credito,
       i.codigo_tipo_credito,
       i.credito_presumido_pis_cofins,
       i.id_natureza_receita_pis_cofins,
       i.cod_cta_item,
       i.utiliza_metodo_presumido_a,
       i.utiliza_metodo_presumido_b,
       i.utiliza_metodo_presumido_c,
       i.conferido,
       i.usuario_conferido,
       i.data_conferido,
       i.base_pis_mi, i.base_pis_nt, i.base_pis_ex,
       i.valor_pis_mi, i.valor_pis_nt, i.valor_pis_ex,
       i.base_cofins_mi, i.base_cofins_nt, i.base_cofins_ex,
       i.valor_cofins_mi, i.valor_cofins_nt, i.valor_cofins_ex,
       CASE WHEN n.cod_sit IN ('02', '03', '04', '05') OR n.situacao = 'C'
                 OR coalesce(nat.receita_pis_cofins, 1) = 0 THEN NULL
            WHEN coalesce(e.uf, c.uf) = 'EX' OR trunc(i.cfop) >= 7000 THEN 'EX'
            WHEN coalesce(st.codigo_tipo_tributacao, 0) <> 1 OR i.aliquota_pis = 0 THEN 'NT'
            ELSE 'MI'
       END                                                               AS rateio_credito
  FROM vorta_nfe.nota_fiscal n
  JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
  JOIN vorta_ven.entidade e ON e.id_entidade = n.id_entidade
  LEFT JOIN vorta_fin.cidade c ON c.id_cidade = e.id_cidade
  LEFT JOIN vorta_fis.pais p ON p.id_pais = e.id_pais
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = i.cst_pis
  LEFT JOIN vorta_mat.natureza_operacao nat ON nat.codigo_natureza_operacao = i.cfop;

CREATE OR REPLACE VIEW vorta_fis.v_nota_saida_pis_cofins AS
  SELECT * FROM vorta_fis.v_item_nota_pis_cofins WHERE tipo_nota = 'S';

CREATE OR REPLACE VIEW vorta_fis.v_nota_entrada_pis_cofins AS
  SELECT * FROM vorta_fis.v_item_nota_pis_cofins WHERE tipo_nota = 'E';
