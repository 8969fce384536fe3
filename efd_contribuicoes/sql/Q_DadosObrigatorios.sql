-- Required fields that the run's data would leave empty or outside the values
-- the official layout accepts, checked on the run's rows before anything is
-- written: one row per register, field, fault and document (or operation).
-- Fields the layout itself leaves empty are not asked for: the payment and the
-- freight of a cancelled, denied or unused document, the freight of an NFC-e.
--   PROBLEMA  1 no value, 2 a value outside the official list, 3 a number below 1,
--             4 a key without its 44 digits
-- The official lists by period: IND_PGTO 0, 1 and 2 (2 is written "9" before
-- July 2012); IND_FRT 0, 1, 2 and 9, and 3 and 4 from October 2017 (own
-- transport of the sender or of the addressee). CHV_NFE: the key of an NF-e or
-- NFC-e the establishment issued (but for an unused number). Accounts (COD_CTA)
-- are required from the periods of November 2017.
WITH parametro AS (
  SELECT CAST(:LAYOUT AS integer) layout, CAST(:DATA_INICIAL AS date) inicio
),
documento AS (
  SELECT v.familia, v.registro, v.id_nota_fiscal, v.tipo_nota, v.codigo_empresa, v.numero_documento, v.serie,
         trim(v.modelo) modelo, v.cod_sit, v.emitente, v.chave_acesso, v.forma_pagamento, v.modalidade_frete,
         v.cod_cta_item, v.cst_pis, v.cst_cofins
    FROM pg_temp.efd_item v
),
doc AS (
  SELECT DISTINCT d.familia, d.id_nota_fiscal, d.tipo_nota, d.codigo_empresa, d.numero_documento, d.serie, d.modelo,
         d.cod_sit, d.emitente, d.chave_acesso, d.forma_pagamento, d.modalidade_frete,
         d.numero_documento || ' (modelo ' || d.modelo || coalesce(', série ' || nullif(trim(d.serie), ''), '')
           || ', empresa ' || d.codigo_empresa || ')' descricao
    FROM documento d
),
frete AS (
  -- the freight modality as C100 and D100 write it in the layout
  SELECT d.*,
         CASE WHEN d.modalidade_frete IS NULL THEN NULL
              WHEN p.layout <= 2 AND d.familia = 'C100'
                   THEN CASE d.modalidade_frete WHEN 0 THEN 1 WHEN 2 THEN 2 ELSE 9 END
              WHEN p.layout <= 2 THEN d.modalidade_frete
              WHEN d.modalidade_frete = 2 THEN 1
              ELSE d.modalidade_frete END ind_frt,
         ARRAY[0, 1, 2, 9] || CASE WHEN p.inicio >= DATE '2017-10-01' THEN ARRAY[3, 4] ELSE '{}'::integer[] END lista
    FROM doc d, parametro p
   WHERE d.cod_sit NOT IN ('02', '04', '05')
     AND ((d.familia = 'C100' AND NOT (p.layout >= 3 AND d.modelo = '65')) OR (d.familia = 'D100' AND d.tipo_nota = 'E'))
),
conta AS (
  -- item rows whose register cites the item's account
  SELECT d.*
    FROM documento d, parametro p
   WHERE p.inicio >= DATE '2017-11-01'
     AND nullif(btrim(d.cod_cta_item), '') IS NULL
     AND (d.registro IN ('A170', 'C170', 'C175', 'C481', 'C870')
          OR (d.familia = 'C500' AND d.tipo_nota = 'E'
              AND (d.cst_pis IN ('50', '51', '52', '53', '54', '55', '56')
                   OR d.cst_cofins IN ('50', '51', '52', '53', '54', '55', '56')))
          OR (d.familia IN ('D100', 'D500') AND d.tipo_nota = 'E')
          OR (d.familia = 'D200' AND d.tipo_nota = 'S' AND d.cod_sit IN ('00', '01', '06', '07', '08')))
),
receita AS (
  -- revenue without contribution (M400/M410, M800/M810) of both taxes
  SELECT r.*, x.imposto
    FROM parametro p
   CROSS JOIN (VALUES (3), (4)) x(imposto)
   CROSS JOIN LATERAL vorta_fis.efd_receita_sem_contribuicao(CAST(:CODIGO_EMPRESA AS integer), p.inicio,
                CAST(:DATA_FINAL AS date), CAST(:ID_APURACAO_PIS_COFINS AS integer), x.imposto, p.layout) r
),
operacao AS (
  -- the period's rows of block F and the adjustments block M details, with their account
  SELECT o.registro, o.descricao, c.classificacao
    FROM (SELECT 'F100' registro, 'outra contribuição ' || x.id_pc_outras_contribuicoes descricao, x.codigo_conta_contabil
            FROM vorta_fis.pc_outras_contribuicoes x WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
          UNION ALL
          SELECT 'F100', 'outro crédito ' || x.id_pc_outros_creditos, x.codigo_conta_contabil
            FROM vorta_fis.pc_outros_creditos x WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
          UNION ALL
          SELECT 'F120', 'depreciação ' || x.id_pc_depreciacao, x.codigo_conta_contabil
            FROM vorta_fis.pc_depreciacao x WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
          UNION ALL
          SELECT 'F130', 'aquisição de bem ' || x.id_pc_aquisicao_bem, x.codigo_conta_contabil
            FROM vorta_fis.pc_aquisicao_bem x WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
          UNION ALL
          -- the details of the base adjustments (005 on) and of the credit adjustments (004 on, from April 2014)
          SELECT CASE x.codigo_tipo_imposto WHEN 3 THEN 'M215' ELSE 'M615' END,
                 'ajuste da base de cálculo ' || x.id_pc_ajuste_contribuicao_bc, x.codigo_conta_contabil
            FROM vorta_fis.pc_ajuste_contribuicao_bc x, parametro p
           WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND p.layout >= 5
          UNION ALL
          SELECT CASE x.codigo_tipo_imposto WHEN 3 THEN 'M115' ELSE 'M515' END,
                 'ajuste de crédito ' || x.id_pc_ajuste_credito, x.codigo_conta_contabil
            FROM vorta_fis.pc_ajuste_credito x, parametro p
           WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND p.layout >= 4
             AND p.inicio >= DATE '2014-04-01') o
    LEFT JOIN vorta_fis.conta_contabil c ON c.codigo_conta_contabil = o.codigo_conta_contabil
),
falta AS (
  SELECT 'C100' registro, 'IND_PGTO' campo, CASE WHEN d.forma_pagamento IS NULL THEN 1 ELSE 2 END problema,
         d.forma_pagamento::text valor, d.descricao
    FROM doc d
   WHERE d.familia = 'C100' AND d.cod_sit NOT IN ('02', '04', '05')
     AND d.forma_pagamento IS DISTINCT FROM 0 AND d.forma_pagamento IS DISTINCT FROM 1
     AND d.forma_pagamento IS DISTINCT FROM 2
  UNION ALL
  SELECT f.familia, 'IND_FRT', CASE WHEN f.modalidade_frete IS NULL THEN 1 ELSE 2 END, f.modalidade_frete::text,
         f.descricao
    FROM frete f
   WHERE f.ind_frt IS NULL OR NOT f.ind_frt = ANY (f.lista)
  UNION ALL
  -- C100 writes every model but 01, 1B and 04 as an NF-e (55) or, from 003, an NFC-e (65)
  SELECT 'C100', 'CHV_NFE', CASE WHEN nullif(btrim(d.chave_acesso), '') IS NULL THEN 1 ELSE 4 END,
         d.chave_acesso, d.descricao
    FROM doc d
   WHERE d.familia = 'C100' AND d.emitente = 0 AND d.modelo NOT IN ('01', '1B', '04') AND d.cod_sit <> '05'
     AND coalesce(btrim(d.chave_acesso), '') !~ '^[0-9]{44}$'
  UNION ALL
  SELECT CASE d.familia WHEN 'C800' THEN 'C860' ELSE d.familia END,
         CASE d.familia WHEN 'D200' THEN 'NUM_DOC_INI' WHEN 'C800' THEN 'DOC_INI' ELSE 'NUM_DOC' END, 3,
         d.numero_documento::text, d.descricao
    FROM doc d
   WHERE d.familia IN ('C100', 'C500', 'C800', 'D100', 'D200', 'D500') AND NOT d.numero_documento >= 1
  UNION ALL
  SELECT DISTINCT CASE WHEN c.registro = 'C481' THEN 'C481/C485' WHEN c.registro IS NOT NULL THEN c.registro
                       WHEN c.familia = 'C500' THEN 'C501/C505' WHEN c.familia = 'D100' THEN 'D100/D101/D105'
                       WHEN c.familia = 'D200' THEN 'D201/D205' ELSE 'D501/D505' END,
         'COD_CTA', 1, NULL,
         c.numero_documento || ' (modelo ' || c.modelo || coalesce(', série ' || nullif(trim(c.serie), ''), '')
           || ', empresa ' || c.codigo_empresa || ')'
    FROM conta c
  UNION ALL
  -- the tax situations of the item registers written one line per item
  SELECT DISTINCT CASE d.registro WHEN 'C481' THEN 'C481/C485' ELSE d.registro END, x.campo, 1, NULL,
         d.numero_documento || ' (modelo ' || d.modelo || coalesce(', série ' || nullif(trim(d.serie), ''), '')
           || ', empresa ' || d.codigo_empresa || ')'
    FROM documento d
   CROSS JOIN LATERAL (VALUES ('CST_PIS', d.cst_pis), ('CST_COFINS', d.cst_cofins)) x(campo, cst)
   WHERE d.registro IN ('A170', 'C170', 'C175', 'C481', 'C870') AND nullif(btrim(x.cst), '') IS NULL
  UNION ALL
  SELECT DISTINCT o.registro, 'COD_CTA', 1, NULL, o.descricao
    FROM operacao o, parametro p
   WHERE p.inicio >= DATE '2017-11-01' AND nullif(btrim(o.classificacao), '') IS NULL
  UNION ALL
  SELECT DISTINCT CASE r.imposto WHEN 3 THEN 'M410' ELSE 'M810' END, 'NAT_REC', 1, NULL, r.documento
    FROM receita r
   WHERE coalesce(r.natureza, '0') ~ '^0*$'
  UNION ALL
  SELECT DISTINCT CASE r.imposto WHEN 3 THEN 'M400' ELSE 'M800' END, 'COD_CTA', 1, NULL, r.documento
    FROM receita r, parametro p
   WHERE p.inicio >= DATE '2017-11-01' AND r.cod_cta IS NULL
)
SELECT f.registro, f.campo, f.problema, f.valor, f.descricao
  FROM falta f
 ORDER BY f.registro, f.campo, f.problema, CAST(substring(f.descricao FROM '^[0-9]+') AS numeric), f.descricao
