-- Cost centres cited by the file (scratch key 3), one line each, dated with
-- their creation, or the period start when they have none or were created
-- after the period.
WITH citados AS (
  SELECT DISTINCT btrim(c.caracter) codigo FROM vorta.clausula_in c WHERE c.chave = 3 AND btrim(c.caracter) <> ''
)
SELECT /*PRG# 8794*/
       '0600' reg,
       to_char(CASE WHEN o.data_criacao IS NULL OR o.data_criacao > CAST(:DATA_FINAL AS date)
                    THEN CAST(:DATA_INICIAL AS date) ELSE o.data_criacao END, 'DDMMYYYY') dt_alt,
       vorta_fis.efd_codigo(o.codigo_objeto_custo::text, 255, 'COD_CCUS do registro 0600') cod_ccus,
       vorta_fis.efd_texto(o.descricao, 60) ccus,
       '#FIM#' delimitador_fim
  FROM citados ci
  JOIN vorta_ger.objeto_custo o ON o.codigo_objeto_custo::text = ci.codigo
 ORDER BY o.codigo_objeto_custo
