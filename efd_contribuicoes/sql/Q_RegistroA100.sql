-- Service documents of the establishment (layout 006: of every company with
-- its CNPJ): input documents with credit and every output document, one line
-- each, in document order, the order their items are read in. After "#FIM#":
-- the document and the code of its complementary text (register A110; none
-- for a cancelled document).
WITH item AS (
  SELECT v.*, 'E' lado FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'A100' AND v.tipo_nota = 'E'
  UNION ALL
  SELECT v.*, 'S' FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'A100' AND v.tipo_nota = 'S'
),
doc AS (
  SELECT i.lado, i.id_nota_fiscal, i.sequencial_nota, i.tipo_documento, i.emitente, i.id_entidade, i.cod_sit,
         i.serie, i.numero_documento, i.chave_acesso, i.data_emissao, i.data_saida_entrada, i.valor_total,
         i.forma_pagamento, sum(coalesce(i.valor_desconto, 0)) vl_desc,
         sum(coalesce(i.base_calculo_pis, 0)) vl_bc_pis, sum(coalesce(i.valor_pis, 0)) vl_pis,
         sum(coalesce(i.base_calculo_cofins, 0)) vl_bc_cofins, sum(coalesce(i.valor_cofins, 0)) vl_cofins,
         i.cod_sit IN ('02', '03', '04', '05') cancelado
    FROM item i
   GROUP BY i.lado, i.id_nota_fiscal, i.sequencial_nota, i.tipo_documento, i.emitente, i.id_entidade, i.cod_sit,
            i.serie, i.numero_documento, i.chave_acesso, i.data_emissao, i.data_saida_entrada, i.valor_total,
            i.forma_pagamento
)
SELECT /*PRG# 8794*/
       'A100' reg,
       d.tipo_documento ind_oper,
       d.emitente ind_emit,
       substr(d.id_entidade::text, 1, 60) cod_part,
       d.cod_sit,
       d.serie ser,
       ' ' sub,
       substr(d.numero_documento::text, 1, 60) num_doc,
       -- a cancelled document keeps its identification only: operation, issuer,
       -- participant, situation, series, number, key and date (the date is a
       -- required field of the register); every value field empty
       d.chave_acesso chv_nfse,
       to_char(coalesce(d.data_saida_entrada, d.data_emissao), 'DDMMYYYY') dt_doc,
       CASE WHEN :LAYOUT <= 2 OR d.cancelado THEN ' '
            WHEN d.data_emissao < :DATA_INICIAL THEN to_char(CAST(:DATA_FINAL AS date), 'DDMMYYYY')
            ELSE to_char(d.data_emissao, 'DDMMYYYY') END dt_exe_serv,
       CASE WHEN NOT d.cancelado THEN d.valor_total END vl_doc,
       -- the document's payment: on credit (1), without payment (9 for "outros"), else in cash (0)
       CASE WHEN d.cancelado THEN NULL WHEN d.forma_pagamento = 1 THEN '1' WHEN d.forma_pagamento = 2 THEN '9'
            ELSE '0' END ind_pgto,
       CASE WHEN NOT d.cancelado THEN vorta_fis.efd_valor(d.vl_desc) END vl_desc,
       CASE WHEN NOT d.cancelado THEN vorta_fis.efd_valor(d.vl_bc_pis) END vl_bc_pis,
       CASE WHEN NOT d.cancelado THEN vorta_fis.efd_valor(d.vl_pis) END vl_pis,
       CASE WHEN NOT d.cancelado THEN vorta_fis.efd_valor(d.vl_bc_cofins) END vl_bc_cofins,
       CASE WHEN NOT d.cancelado THEN vorta_fis.efd_valor(d.vl_cofins) END vl_cofins,
       ' ' vl_pis_ret,
       ' ' vl_cofins_ret,
       CASE WHEN NOT d.cancelado THEN
       coalesce(CASE d.lado
                  WHEN 'E' THEN (SELECT sum(t.imposto_creditado) FROM vorta_mat.tributacao_entrada t
                                  WHERE t.sequencial_nota_entrada = d.sequencial_nota
                                    AND t.codigo_tipo_imposto = 11 AND t.codigo_tipo_tributacao = 1)
                  ELSE (SELECT sum(t.imposto_debitado) FROM vorta_fis.tributacao_saida t
                         WHERE t.sequencial_nota_saida = d.sequencial_nota
                           AND t.codigo_tipo_imposto = 11 AND t.codigo_tipo_tributacao = 1) END, 0) END vl_iss,
       '#FIM#' delimitador_fim,
       d.id_nota_fiscal chave1,
       inf.cod_inf
  FROM doc d
  LEFT JOIN vorta_fis.efd_informacoes(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) inf
    ON inf.id_nota_fiscal = d.id_nota_fiscal
 ORDER BY d.id_nota_fiscal
