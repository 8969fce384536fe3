-- Adjustments of the credits of an M100/M500 group: the adjustments the
-- assessment put on those credits; from layout 004 one line per equal
-- type, code, document, description and date.
WITH ajustes AS (
  SELECT a.*
    FROM vorta_fis.efd_ajustes_credito(CAST(:ID_APURACAO_PIS_COFINS AS integer), CAST(:TIPO_IMPOSTO AS integer)) a
    JOIN vorta_fis.pc_apuracao_credito c ON c.id_pc_apuracao_credito = a.id_pc_apuracao_credito
   WHERE c.codigo_tipo_receita = CAST(:CODIGO_TIPO_RECEITA AS integer)
     AND c.codigo_tipo_credito = CAST(:CODIGO_TIPO_CREDITO AS integer)
     AND c.aliquota IS NOT DISTINCT FROM CAST(:ALIQUOTA AS numeric)
     AND c.origem_credito = CAST(:ORIGEM_CREDITO AS integer)
), linhas AS (
  SELECT a.tipo_ajuste, a.codigo_ajuste, a.numero_documento, a.descricao_ajuste, a.data, sum(a.valor) valor,
         min(a.id_pc_ajuste_credito) primeiro
    FROM ajustes a
   GROUP BY a.tipo_ajuste, a.codigo_ajuste, a.numero_documento, a.descricao_ajuste, a.data,
            CASE WHEN CAST(:LAYOUT AS integer) < 4 THEN a.id_pc_ajuste_credito END
)
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M110' ELSE 'M510' END reg,
       l.tipo_ajuste ind_aj,
       vorta_fis.efd_valor_cortado(l.valor) vl_aj,
       vorta_fis.efd_codigo2(l.codigo_ajuste) cod_aj,
       l.numero_documento num_doc,
       l.descricao_ajuste descr_aj,
       to_char(l.data, 'DDMMYYYY') dt_ref,
       '#FIM#' delimitador_fim,
       l.tipo_ajuste, l.codigo_ajuste, l.numero_documento, l.descricao_ajuste, l.data
  FROM linhas l
 ORDER BY l.primeiro
