-- Base adjustments of one M210/M610 line: exactly the rows summed in its
-- VL_AJUS_ACRES_BC and VL_AJUS_REDUC_BC.
SELECT CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M215' ELSE 'M615' END reg,
       b.tipo_ajuste ind_aj_bc,
       vorta_fis.efd_valor(b.valor) vl_aj_bc,
       vorta_fis.efd_codigo2(b.codigo_ajuste) cod_aj_bc,
       b.numero_documento num_doc,
       b.descricao_ajuste descr_aj_bc,
       to_char(b.data, 'DDMMYYYY') dt_ref,
       btrim(cc.classificacao) cod_cta,
       CAST(:CNPJ AS varchar) cnpj,
       ' ' info_compl,
       '#FIM#' delimitador_fim
  FROM vorta_fis.efd_ajustes_base(CAST(:ID_PC_CONTRIBUICAO AS integer)) b
  LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = b.codigo_conta_contabil
 ORDER BY b.id_pc_ajuste_contribuicao_bc
