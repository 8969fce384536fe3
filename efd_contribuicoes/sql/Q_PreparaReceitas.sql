-- The period's revenue without contribution of both taxes (3 PIS, 4 COFINS;
-- vorta_fis.efd_receita_sem_contribuicao), computed once for the run: the
-- required-data check and registers M400/M410 and M800/M810 read it here.
CREATE TEMP TABLE efd_receita AS
SELECT x.imposto, r.cst, r.cod_cta, r.natureza, r.valor, r.documento
  FROM (VALUES (3), (4)) x(imposto)
 CROSS JOIN LATERAL vorta_fis.efd_receita_sem_contribuicao(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date),
         CAST(:DATA_FINAL AS date), CAST(:ID_APURACAO_PIS_COFINS AS integer), x.imposto, CAST(:LAYOUT AS integer)) r
