-- Accounts cited by the file (scratch key 2), one line each: the account of
-- the head company, else of a branch, active or not (a cited account must
-- have its line); dated with its creation, or the period start when it has
-- none or was created after the period.
WITH citadas AS (
  SELECT DISTINCT btrim(c.caracter) codigo FROM vorta.clausula_in c WHERE c.chave = 2 AND btrim(c.caracter) <> ''
), contas AS (
  SELECT DISTINCT ON (ci.codigo) ci.codigo, cc.*
    FROM citadas ci
    JOIN vorta_fis.conta_contabil cc ON btrim(cc.classificacao) = ci.codigo
   WHERE cc.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e)
   ORDER BY ci.codigo, (cc.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)) DESC, cc.ativa DESC, cc.codigo_conta_contabil
)
SELECT /*PRG# 8794*/
       '0500' reg,
       to_char(CASE WHEN c.data_criacao IS NULL OR c.data_criacao > CAST(:DATA_FINAL AS date)
                    THEN CAST(:DATA_INICIAL AS date) ELSE c.data_criacao END, 'DDMMYYYY') dt_alt,
       vorta_fis.efd_codigo2(c.grupo_contas) cod_nat_cc,
       CASE WHEN vorta_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END ind_cta,
       vorta_fis.pkg_conta_contabil__nivel(c.classificacao) nivel,
       vorta_fis.efd_codigo(c.codigo, 255, 'COD_CTA do registro 0500') cod_cta,
       vorta_fis.efd_texto(c.descricao, 60) nome_cta,
       vorta_fis.efd_codigo(vorta_fis.pkg_conta_contabil__plano_contabil_referencial(c.codigo_conta_contabil,
                              CAST(:DATA_INICIAL AS date)), 60, 'COD_CTA_REF do registro 0500') cod_cta_ref,
       vorta.so_numero(e.cgc) cnpj_est,
       '#FIM#' delimitador_fim
  FROM contas c
  JOIN vorta_fis.empresa e ON e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
 ORDER BY c.codigo
