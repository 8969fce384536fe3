-- Adjustments of one M210/M610 line: the contribution adjustments it carries,
-- then (cumulative regime) one reduction per returned-sale note, from the same
-- selections that make its VL_AJUS_ACRES and VL_AJUS_REDUC.
SELECT /*PRG# 8794*/
       x.reg, x.ind_aj, vorta_fis.efd_valor(x.valor) vl_aj, x.cod_aj, x.num_doc, x.descr_aj, to_char(x.data, 'DDMMYYYY') dt_ref,
       '#FIM#' delimitador_fim
  FROM (
    SELECT 1 ordem, a.id_pc_ajuste_contribuicao chave,
           CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M220' ELSE 'M620' END reg,
           a.tipo_ajuste::text ind_aj, a.valor, vorta_fis.efd_codigo2(a.codigo_ajuste) cod_aj,
           a.numero_documento::text num_doc, a.descricao_ajuste::text descr_aj, a.data
      FROM vorta_fis.efd_ajustes_contribuicao(CAST(:ID_APURACAO_PIS_COFINS AS integer), CAST(:TIPO_IMPOSTO AS integer)) a
     WHERE a.id_pc_contribuicao = CAST(:ID_PC_CONTRIBUICAO AS integer)
    UNION ALL
    SELECT 2, d.id_nota_fiscal,
           CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M220' ELSE 'M620' END,
           '0', d.valor, vorta_fis.efd_codigo2(CAST(:CODIGO_AJUSTE AS varchar)),
           d.documento, 'Devolução Ref. NFe ' || coalesce(d.referenciadas, '') || ' = NFe ' || d.documento, d.data
      FROM vorta_fis.efd_devolucoes_contribuicao(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date),
             CAST(:DATA_FINAL AS date), CAST(:ID_APURACAO_PIS_COFINS AS integer), CAST(:TIPO_IMPOSTO AS integer)) d
     WHERE d.id_pc_contribuicao = CAST(:ID_PC_CONTRIBUICAO AS integer)
  ) x
 ORDER BY x.ordem, x.chave
