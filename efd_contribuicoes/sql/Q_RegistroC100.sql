-- Goods documents of the establishment (layout 006: of every company with its
-- CNPJ): input documents with credit and every output document, one line
-- each, in document order, the order their children are read in. A
-- cancelled-type document (02, 04, 05) keeps only its identification.
-- After "#FIM#": the document and the code of its complementary text (C110).
WITH doc AS (
  -- one pass over the items, grouped by document alone: the document's own
  -- columns are the same on each of its items, read once per document
  SELECT v.id_nota_fiscal, min(v.tipo_documento) tipo_documento, min(v.emitente) emitente,
         min(v.cod_part) cod_part, min(v.modelo) modelo, min(v.cod_sit) cod_sit, min(v.serie) serie,
         min(v.numero_documento) numero_documento, min(v.chave_acesso) chave_acesso,
         min(v.data_emissao) data_emissao, min(v.data_saida_entrada) data_saida_entrada,
         min(v.valor_total) valor_total, min(v.forma_pagamento) forma_pagamento, min(v.origem) origem,
         min(v.total_produtos) total_produtos, min(v.modalidade_frete) modalidade_frete,
         coalesce(min(v.possui_resolucao_icms_sefaz), 0) possui_resolucao,
         -- the document's relief counts once, it stands on every item row
         max(CASE WHEN v.tipo_nota = 'S' AND :LAYOUT >= 3 THEN coalesce(v.valor_desoneracao_icms, 0) ELSE 0 END) desoneracao,
         sum(coalesce(v.valor_desconto, 0)) desconto, sum(coalesce(v.total_item, 0)) total_itens,
         sum(coalesce(v.valor_frete, 0)) frete, sum(coalesce(v.despesas_acessorias, 0)) despesas,
         sum(coalesce(v.base_calculo_icms, 0)) bc_icms, sum(coalesce(v.valor_icms, 0)) icms,
         sum(coalesce(v.base_calculo_icms_st, 0)) bc_icms_st, sum(coalesce(v.valor_icms_st, 0)) icms_st,
         sum(coalesce(v.vlr_ipi_item, 0)) ipi,
         sum(CASE WHEN v.tipo_nota = 'S' THEN coalesce(v.valor_pis, 0)
                  ELSE round(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0), 2) END) pis,
         sum(CASE WHEN v.tipo_nota = 'S' THEN coalesce(v.valor_cofins, 0)
                  ELSE round(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0), 2) END) cofins
    FROM pg_temp.efd_item v
   WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C100' AND v.tipo_nota IN ('E', 'S')
   GROUP BY v.id_nota_fiscal
),
documento AS (
  SELECT d.id_nota_fiscal, d.tipo_documento, d.emitente, d.cod_part, trim(d.modelo) modelo, d.cod_sit,
         vorta_fis.efd_codigo(vorta.retira_espacos(d.serie), 3, 'SER do registro C100') serie,
         vorta_fis.efd_codigo(d.numero_documento::text, 9, 'NUM_DOC do registro C100') numero,
         d.chave_acesso, d.data_emissao, d.data_saida_entrada, d.valor_total, d.forma_pagamento, d.origem,
         d.total_produtos, d.modalidade_frete, d.possui_resolucao, d.cod_sit IN ('02', '04', '05') cancelado,
         d.desoneracao, d.desconto, d.total_itens, d.frete, d.despesas, d.bc_icms, d.icms, d.bc_icms_st,
         d.icms_st, d.ipi, d.pis, d.cofins
    FROM doc d
),
campo AS (
  SELECT d.*,
         CASE WHEN d.modelo IN ('01', '1B', '04', '55') OR (:LAYOUT >= 3 AND d.modelo = '65') THEN d.modelo
              ELSE '55' END cod_mod,
         (:LAYOUT >= 3 AND d.modelo = '65') nfce,
         CASE WHEN d.tipo_documento = 0
                   THEN CASE WHEN d.origem IN ('FE', 'ES', 'DS') AND d.total_itens <> d.valor_total
                             THEN d.total_produtos ELSE d.valor_total END
              WHEN d.desconto
                   + CASE WHEN :LAYOUT >= 6 AND d.possui_resolucao = 1 THEN 0 ELSE d.desoneracao END > 0
                   THEN d.total_itens
              ELSE d.valor_total END vl_merc
    FROM documento d
)
SELECT /*PRG# 8794*/
       'C100' reg,
       c.tipo_documento ind_oper,
       c.emitente ind_emit,
       CASE WHEN c.cancelado OR c.nfce THEN ' ' ELSE c.cod_part END cod_part,
       c.cod_mod,
       c.cod_sit,
       c.serie ser,
       c.numero num_doc,
       CASE WHEN c.cod_mod = '55' OR (c.nfce AND c.cod_mod = '65')
            THEN CASE WHEN CAST(:DATA_INICIAL AS date) >= DATE '2012-04-01' OR c.emitente = 0
                      THEN vorta_fis.efd_codigo(c.chave_acesso, 44, 'CHV_NFE do registro C100') ELSE ' ' END
            ELSE ' ' END chv_nfe,
       CASE WHEN NOT c.cancelado THEN to_char(c.data_emissao, 'DDMMYYYY') END dt_doc,
       CASE WHEN NOT c.cancelado THEN
            to_char(CASE WHEN c.data_emissao > c.data_saida_entrada THEN c.data_emissao
                         ELSE coalesce(c.data_saida_entrada, c.data_emissao) END, 'DDMMYYYY') END dt_e_s,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(c.valor_total) END vl_doc,
       -- the official list of the period: "9 - sem pagamento" gave way to
       -- "2 - outros" in July 2012 (a form outside the list stops the run first)
       CASE WHEN NOT c.cancelado THEN
            CASE c.forma_pagamento WHEN 0 THEN '0' WHEN 1 THEN '1'
                 WHEN 2 THEN CASE WHEN CAST(:DATA_INICIAL AS date) < DATE '2012-07-01' THEN '9' ELSE '2' END END END ind_pgto,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(c.desconto) END vl_desc,
       CASE WHEN NOT c.cancelado THEN '0' END vl_abat_nt,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(
            CASE WHEN :LAYOUT <= 2 AND c.tipo_documento <> 0
                 THEN CASE WHEN c.desconto > 0 THEN c.total_itens ELSE c.valor_total END
                 ELSE c.vl_merc END) END vl_merc,
       CASE WHEN c.cancelado THEN NULL
            WHEN :LAYOUT <= 2 THEN CASE c.modalidade_frete WHEN 0 THEN '1' WHEN 2 THEN '2' ELSE '9' END
            WHEN c.nfce THEN '9'
            WHEN c.modalidade_frete = 2 THEN '1'
            ELSE c.modalidade_frete::text END ind_frt,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(c.frete) END vl_frt,
       CASE WHEN NOT c.cancelado THEN '0' END vl_seg,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(c.despesas) END vl_out_da,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(c.bc_icms) END vl_bc_icms,
       CASE WHEN NOT c.cancelado THEN vorta_fis.efd_valor(c.icms) END vl_icms,
       CASE WHEN NOT (c.cancelado OR c.nfce) THEN vorta_fis.efd_valor(c.bc_icms_st) END vl_bc_icms_st,
       CASE WHEN NOT (c.cancelado OR c.nfce) THEN vorta_fis.efd_valor(c.icms_st) END vl_icms_st,
       CASE WHEN NOT (c.cancelado OR c.nfce) THEN vorta_fis.efd_valor(c.ipi) END vl_ipi,
       CASE WHEN NOT c.cancelado AND (NOT c.nfce OR c.pis > 0) THEN vorta_fis.efd_valor(c.pis) END vl_pis,
       CASE WHEN NOT c.cancelado AND (NOT c.nfce OR c.cofins > 0) THEN vorta_fis.efd_valor(c.cofins) END vl_cofins,
       CASE WHEN NOT (c.cancelado OR c.nfce) THEN '0' END vl_pis_st,
       CASE WHEN NOT (c.cancelado OR c.nfce) THEN '0' END vl_cofins_st,
       '#FIM#' delimitador_fim,
       c.id_nota_fiscal chave1,
       CASE WHEN NOT c.cancelado THEN inf.cod_inf END cod_inf
  FROM campo c
  LEFT JOIN vorta_fis.efd_informacoes(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) inf
    ON inf.id_nota_fiscal = c.id_nota_fiscal
 ORDER BY c.id_nota_fiscal
