-- Goods documents of the establishment (layout 006: of every company with its
-- CNPJ) with their items, read once: one row per item in file order (document,
-- then item number), the document's own columns on each of its items, joined
-- to what the item lines cite (the principal product or the material that
-- describes the item, the tax situations, the code of the document's
-- complementary text). The writer builds each document's C100, C110, C120,
-- C170 and C175 lines from its rows as they arrive, and gathers what the lines
-- cite for block 0; values come as the server holds them and are formatted by
-- the writer.
SELECT /*PRG# 8794*/
       n.id_nota_fiscal, n.tipo_nota, n.emitente, n.id_entidade, n.modelo, n.cod_sit, n.serie, n.numero_documento,
       n.chave_acesso, n.data_emissao, n.data_saida_entrada, n.valor_total, n.forma_pagamento, n.origem,
       n.total_produtos, n.modalidade_frete, n.possui_resolucao_icms_sefaz, n.valor_desoneracao_icms, n.importacao,
       n.tipo_di, n.numero_di, n.numero_acdraw, inf.cod_inf,
       i.codigo_material, i.codigo_produto, i.descricao, i.ncm, coalesce(p.descricao, m.nome) descricao_material,
       i.quantidade, i.unidade_medida,
       i.total_item, i.valor_desconto, i.despesas_acessorias, i.valor_frete, i.cfop, i.cst_icms, i.base_calculo_icms,
       i.aliquota_icms, i.valor_icms, i.base_calculo_icms_st, i.aliquota_icms_st, i.valor_icms_st, i.cst_ipi,
       i.base_calculo_ipi, i.aliquota_ipi, i.vlr_ipi_item, i.cst_pis, i.base_calculo_pis, i.aliquota_pis, i.valor_pis,
       i.cst_cofins, i.base_calculo_cofins, i.aliquota_cofins, i.valor_cofins,
       sp.codigo_tipo_tributacao tributacao_pis, sc.codigo_tipo_tributacao tributacao_cofins, i.cod_cta_item,
       i.base_pis_mi, i.base_pis_nt, i.base_pis_ex, i.valor_pis_mi, i.valor_pis_nt, i.valor_pis_ex,
       i.base_cofins_mi, i.base_cofins_nt, i.base_cofins_ex, i.valor_cofins_mi, i.valor_cofins_nt, i.valor_cofins_ex
  FROM vorta_fis.efd_documentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) d
  JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
  JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
  LEFT JOIN vorta_mat.material m ON m.codigo_material = i.codigo_material
  -- a material has at most one principal product
  LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sp ON sp.codigo_situacao_pis_cofins = i.cst_pis
  LEFT JOIN vorta_fis.situacao_tributaria_pis_cofins sc ON sc.codigo_situacao_pis_cofins = i.cst_cofins
  LEFT JOIN vorta_fis.efd_informacoes(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) inf
    ON inf.id_nota_fiscal = n.id_nota_fiscal
 WHERE d.bloco = 'C100'
 ORDER BY n.id_nota_fiscal, i.numero_item
