-- Goods documents of the establishment (layout 006: of every company with its
-- CNPJ) with their items, read once: one row per item in file order (document,
-- then item number), the document's own columns on each of its items, with the
-- description that the item lines write (pg_temp.efd_material) and the code of
-- the document's complementary text. The writer builds each document's C100,
-- C110, C120, C170 and C175 lines from its rows as they arrive, and gathers
-- what the lines cite for block 0; values come as the server holds them and
-- are formatted by the writer.
-- A document of a cancelled-type situation (02, 03, 04, 05) comes whether it
-- has items or not (one row with empty item columns when it has none): C100
-- declares it with its identification only. The others come through their items.
-- The documents are put in order first and their items read one document
-- after the other, so the rows leave in file order as they are read (each
-- document's few items sorted on the way), not after the establishment is
-- read whole.
SELECT /*PRG# 8794*/
       n.*, x.*
  FROM (SELECT n.id_nota_fiscal, n.codigo_empresa, n.tipo_nota, n.emitente, n.id_entidade, n.modelo, n.cod_sit, n.serie,
               n.numero_documento, n.chave_acesso, n.data_emissao, n.data_saida_entrada, n.valor_total,
               n.forma_pagamento, n.origem, n.total_produtos, n.modalidade_frete, n.possui_resolucao_icms_sefaz,
               n.valor_desoneracao_icms, n.importacao, n.tipo_di, n.numero_di, n.numero_acdraw, inf.cod_inf
          FROM vorta_fis.efd_documentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) d
          JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
          LEFT JOIN pg_temp.efd_informacao inf
            ON inf.id_nota_fiscal = n.id_nota_fiscal
           AND inf.estabelecimento = :CODIGO_EMPRESA
         WHERE d.bloco = 'C100'
         ORDER BY n.id_nota_fiscal
        OFFSET 0) n
  LEFT JOIN LATERAL (
        SELECT i.numero_item, i.codigo_material, i.codigo_produto, i.descricao, i.ncm, m.descricao descricao_material,
               i.quantidade, i.unidade_medida, i.total_item, i.valor_desconto, i.despesas_acessorias, i.valor_frete,
               i.cfop, i.cst_icms, i.base_calculo_icms, i.aliquota_icms, i.valor_icms, i.base_calculo_icms_st,
               i.aliquota_icms_st, i.valor_icms_st, i.cst_ipi, i.base_calculo_ipi, i.aliquota_ipi, i.vlr_ipi_item,
               i.cst_pis, i.base_calculo_pis, i.aliquota_pis, i.valor_pis, i.cst_cofins, i.base_calculo_cofins,
               i.aliquota_cofins, i.valor_cofins, i.cod_cta_item, i.base_pis_mi, i.base_pis_nt, i.base_pis_ex,
               i.valor_pis_mi, i.valor_pis_nt, i.valor_pis_ex, i.base_cofins_mi, i.base_cofins_nt, i.base_cofins_ex,
               i.valor_cofins_mi, i.valor_cofins_nt, i.valor_cofins_ex
          FROM vorta_nfe.item_nota i
          LEFT JOIN pg_temp.efd_material m ON m.codigo_material = i.codigo_material
         WHERE i.id_nota_fiscal = n.id_nota_fiscal) x ON true
 WHERE x.numero_item IS NOT NULL OR n.cod_sit IN ('02', '03', '04', '05')
 ORDER BY n.id_nota_fiscal, x.numero_item
