-- Service documents of the establishment (layout 006: of every company with
-- its CNPJ): input documents with credit and every output document, with
-- their item rows, read once: one row per item row in file order (document,
-- then item number), the document's ISS credited or debited and the code of
-- its complementary text (register A110) on each of its rows. The writer
-- builds each document's A100, A110 and A170 lines from its rows as they
-- arrive (a cancelled document's rows, REGISTRO 'A100', give its
-- identification only), and gathers what the lines cite for block 0; values
-- come as the server holds them and are formatted by the writer.
SELECT /*PRG# 8794*/
       i.id_nota_fiscal, i.registro, i.tipo_nota, i.tipo_documento, i.emitente, i.id_entidade, i.cod_sit, i.serie,
       i.numero_documento, i.chave_acesso, i.data_emissao, i.data_saida_entrada, i.valor_total, i.forma_pagamento,
       i.codigo_material, i.codigo_produto, i.descricao, i.unidade_medida, i.ncm, i.aliquota_icms, i.total_item,
       i.valor_frete, i.valor_seguro, i.valor_desconto, i.codigo_base_credito, i.uf, i.cfop, i.cst_pis,
       i.base_calculo_pis, i.aliquota_pis, i.valor_pis, i.cst_cofins, i.base_calculo_cofins, i.aliquota_cofins,
       i.valor_cofins, i.cod_cta_item, d.vl_iss, inf.cod_inf
  FROM (SELECT d.id_nota_fiscal,
               -- the ISS of the document's tax entries (type 11, taxed)
               coalesce(CASE d.tipo_nota
                          WHEN 'E' THEN (SELECT sum(t.imposto_creditado) FROM vorta_mat.tributacao_entrada t
                                          WHERE t.sequencial_nota_entrada = d.sequencial_nota
                                            AND t.codigo_tipo_imposto = 11 AND t.codigo_tipo_tributacao = 1)
                          ELSE (SELECT sum(t.imposto_debitado) FROM vorta_fis.tributacao_saida t
                                 WHERE t.sequencial_nota_saida = d.sequencial_nota
                                   AND t.codigo_tipo_imposto = 11 AND t.codigo_tipo_tributacao = 1) END, 0) vl_iss
          FROM (SELECT DISTINCT v.id_nota_fiscal, v.tipo_nota, v.sequencial_nota
                  FROM pg_temp.efd_item v
                 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'A100' AND v.tipo_nota IN ('E', 'S')) d) d
  JOIN pg_temp.efd_item i
    ON i.id_nota_fiscal = d.id_nota_fiscal AND i.estabelecimento = :CODIGO_EMPRESA AND i.familia = 'A100'
   AND i.tipo_nota IN ('E', 'S')
  LEFT JOIN pg_temp.efd_informacao inf
    ON inf.id_nota_fiscal = d.id_nota_fiscal
   AND inf.estabelecimento = :CODIGO_EMPRESA
 ORDER BY i.id_nota_fiscal, i.numero_item, i.id_item_nota
