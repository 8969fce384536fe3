-- The item rows the run writes (pg_temp.efd_item_escolhido), read once per
-- run in its snapshot into a temporary table that the register statements of
-- blocks 0, A, C and D read by establishment and family, with the columns
-- they read. REGISTRO names the item register that writes the row (A170,
-- C481 and C485, C870; A100 for the items of a cancelled service document,
-- which only its document line shows, the one place that tells the service
-- documents' writer a document is cancelled): the one definition of the items
-- the file cites, which block 0 lists with what the service and goods
-- documents' lines cite (pg_temp.efd_citado_item).
-- The writer gives the table this statement's columns and fills it with its
-- rows (pg_temp.efd_item is split by establishment, see PreparaItens).
SELECT e.estabelecimento, e.familia,
       CASE e.familia
            -- a cancelled service document is written without its items
            WHEN 'A100' THEN CASE WHEN v.cod_sit IN ('02', '03', '04', '05') THEN 'A100' ELSE 'A170' END
            WHEN 'C400' THEN 'C481'
            WHEN 'C800' THEN 'C870' END registro,
       e.chave_pdv, e.chave_reducao, e.nr_sat,
       -- the description of a goods item: its principal product's, else its material's
       coalesce(p.descricao, m.nome) descricao_material,
       v.codigo_empresa, v.tipo_nota, v.id_nota_fiscal, v.sequencial_nota, v.id_item_nota, v.numero_item,
       v.tipo_documento, v.emitente, v.origem, v.id_entidade, v.cod_part, v.modelo, v.serie,
       v.numero_documento, v.data_emissao, v.data_saida_entrada, v.cod_sit, v.chave_acesso,
       v.forma_pagamento, v.modalidade_frete, v.ind_frt, v.importacao, v.tipo_di, v.numero_di,
       v.numero_acdraw, v.possui_resolucao_icms_sefaz, v.valor_total, v.total_produtos,
       v.valor_desoneracao_icms, v.numero, v.uf, v.codigo_material, v.codigo_produto, v.descricao, v.ncm,
       v.quantidade, v.unidade_medida, v.total_item, v.valor_desconto, v.despesas_acessorias, v.valor_frete,
       v.valor_seguro, v.valor_contabil, v.vl_nt, v.cfop, v.cst_icms, v.base_calculo_icms, v.aliquota_icms,
       v.valor_icms, v.base_calculo_icms_st, v.aliquota_icms_st, v.valor_icms_st, v.cst_ipi,
       v.base_calculo_ipi, v.aliquota_ipi, v.vlr_ipi_item, v.cst_pis, v.base_calculo_pis, v.aliquota_pis,
       v.valor_pis, v.cst_cofins, v.base_calculo_cofins, v.aliquota_cofins, v.valor_cofins,
       v.codigo_tipo_tributacao, v.codigo_base_credito, v.cod_cta_item, v.base_pis_mi, v.base_pis_nt,
       v.base_pis_ex, v.valor_pis_mi, v.valor_pis_nt, v.valor_pis_ex, v.base_cofins_mi, v.base_cofins_nt,
       v.base_cofins_ex, v.valor_cofins_mi, v.valor_cofins_nt, v.valor_cofins_ex
  FROM pg_temp.efd_item_escolhido e
  JOIN vorta_fis.v_item_nota_pis_cofins v ON v.id_item_nota = e.id_item_nota
  LEFT JOIN vorta_mat.material m ON m.codigo_material = v.codigo_material
  -- a material has at most one principal product
  LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1
