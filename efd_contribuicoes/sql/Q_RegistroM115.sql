-- Detail of one M110/M510 line: its own adjustment rows (in layout 006 one
-- line per rate, date and description).
WITH ajustes AS (
  SELECT a.*
    FROM vorta_fis.efd_ajustes_credito(CAST(:ID_APURACAO_PIS_COFINS AS integer), CAST(:TIPO_IMPOSTO AS integer)) a
    JOIN vorta_fis.pc_apuracao_credito c ON c.id_pc_apuracao_credito = a.id_pc_apuracao_credito
   WHERE c.codigo_tipo_receita = CAST(:CODIGO_TIPO_RECEITA AS integer)
     AND c.codigo_tipo_credito = CAST(:CODIGO_TIPO_CREDITO AS integer)
     AND c.aliquota IS NOT DISTINCT FROM CAST(:ALIQUOTA AS numeric)
     AND c.origem_credito = CAST(:ORIGEM_CREDITO AS integer)
     AND a.tipo_ajuste = CAST(:TIPO_AJUSTE AS integer)
     AND a.codigo_ajuste IS NOT DISTINCT FROM CAST(:CODIGO_AJUSTE AS varchar)
     AND a.numero_documento IS NOT DISTINCT FROM CAST(:NUMERO_DOCUMENTO AS varchar)
     AND a.descricao_ajuste IS NOT DISTINCT FROM CAST(:DESCRICAO_AJUSTE AS varchar)
     AND a.data IS NOT DISTINCT FROM CAST(:DATA AS date)
), linhas AS (
  SELECT replace(to_char(trunc(a.aliquota, 4), 'FM9990.0000'), '.', ',') aliq, to_char(a.data, 'DDMMYYYY') dt,
         a.descricao_ajuste, sum(a.valor) valor, max(cc.classificacao) conta, min(a.id_pc_ajuste_credito) primeiro
    FROM ajustes a
    LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = a.codigo_conta_contabil
   GROUP BY 1, 2, a.descricao_ajuste, CASE WHEN CAST(:LAYOUT AS integer) < 6 THEN a.id_pc_ajuste_credito END
)
SELECT CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M115' ELSE 'M515' END reg,
       vorta_fis.efd_valor_cortado(l.valor) det_valor_aj,
       ' ' cst,
       ' ' det_bc_cred,
       l.aliq det_aliq,
       l.dt dt_oper_aj,
       l.descricao_ajuste desc_aj,
       btrim(l.conta) cod_cta,
       ' ' info_compl,
       '#FIM#' delimitador_fim
  FROM linhas l
 ORDER BY l.primeiro
