-- Required fields that the run's data would leave empty or outside the values
-- the official layout accepts, checked on the run's rows before anything is
-- written: one row per register, field, fault and document (or operation).
-- Fields the layout itself leaves empty are not asked for: the payment and the
-- freight of a cancelled, denied or unused document, the freight of an NFC-e.
--   PROBLEMA  1 no value, 2 a value outside the official list, 3 a number below 1,
--             4 a key without its 44 digits; 5 revenue at a specific rate in a
--             period of the basic rate only and 7 a line at a situation whose
--             contribution the program does not compute, as the run and the
--             close refuse them (vorta_fis.apuracao_fontes_recusadas)
-- The official lists by period: IND_PGTO 0, 1 and 2 (2 is written "9" before
-- July 2012); IND_FRT 0, 1, 2 and 9, and 3 and 4 from October 2017 (own
-- transport of the sender or of the addressee). CHV_NFE: the key of an NF-e or
-- NFC-e the establishment issued (but for an unused number). Accounts (COD_CTA)
-- are required from the periods of November 2017.
WITH parametro AS (
  SELECT CAST(:LAYOUT AS integer) layout, CAST(:DATA_INICIAL AS date) inicio,
         -- the freight modalities of the period's list
         ARRAY[0, 1, 2, 9] || CASE WHEN CAST(:DATA_INICIAL AS date) >= DATE '2017-10-01' THEN ARRAY[3, 4]
                                   ELSE '{}'::integer[] END fretes
),
linha AS (
  -- the run's item rows, and the goods documents with items or of a
  -- cancelled-type situation, which C100 writes without them (the lines of
  -- their items, C170 and C175, are checked as they are written)
  SELECT v.numero_documento, v.modelo, v.serie, v.codigo_empresa, v.familia, v.registro, v.forma_pagamento,
         v.modalidade_frete, v.chave_acesso, v.cod_sit, v.tipo_nota, v.emitente, v.cod_cta_item, v.cst_pis, v.cst_cofins
    FROM pg_temp.efd_item v
  UNION ALL
  SELECT n.numero_documento, n.modelo, n.serie, n.codigo_empresa, d.familia, NULL, n.forma_pagamento,
         n.modalidade_frete, n.chave_acesso, n.cod_sit, n.tipo_nota, n.emitente, NULL, NULL, NULL
    FROM pg_temp.efd_documento_escolhido d
    JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
   WHERE d.familia = 'C100'
     AND (n.cod_sit IN ('02', '03', '04', '05')
          OR EXISTS (SELECT 1 FROM vorta_nfe.item_nota i WHERE i.id_nota_fiscal = d.id_nota_fiscal))
),
item AS (
  -- one pass over the run's item rows, keeping those with a fault of their
  -- document or of their own line (a document's faults repeat on each of its
  -- items and are merged below, among the faults alone)
  SELECT x.*,
         -- the register a line of the item belongs to
         CASE WHEN x.registro = 'C481' THEN 'C481/C485' WHEN x.registro IS NOT NULL THEN x.registro
              WHEN x.familia = 'C500' THEN 'C501/C505' WHEN x.familia = 'D100' THEN 'D100/D101/D105'
              WHEN x.familia = 'D200' THEN 'D201/D205' ELSE 'D501/D505' END registro_item
    FROM (SELECT v.numero_documento, v.modelo, v.serie, v.codigo_empresa, v.familia, v.registro, v.forma_pagamento,
                 v.modalidade_frete, v.chave_acesso,
                 v.familia = 'C100' AND v.cod_sit NOT IN ('02', '03', '04', '05')
                   AND NOT coalesce(v.forma_pagamento IN (0, 1, 2), false) falta_pagamento,
                 -- the freight modality as C100 and D100 write it in the layout
                 v.cod_sit NOT IN ('02', '03', '04', '05')
                   AND ((v.familia = 'C100' AND NOT (p.layout >= 3 AND trim(v.modelo) = '65'))
                        OR (v.familia = 'D100' AND v.tipo_nota = 'E'))
                   AND NOT coalesce(CASE WHEN p.layout <= 2 AND v.familia = 'C100'
                                              THEN CASE v.modalidade_frete WHEN 0 THEN 1 WHEN 2 THEN 2 ELSE 9 END
                                         WHEN p.layout <= 2 THEN v.modalidade_frete
                                         WHEN v.modalidade_frete = 2 THEN 1
                                         ELSE v.modalidade_frete END = ANY (p.fretes)
                                    AND v.modalidade_frete IS NOT NULL, false) falta_frete,
                 -- C100 writes every model but 01, 1B and 04 as an NF-e (55) or, from 003, an NFC-e (65)
                 v.familia = 'C100' AND v.emitente = 0 AND trim(v.modelo) NOT IN ('01', '1B', '04') AND v.cod_sit <> '05'
                   AND NOT coalesce(length(btrim(v.chave_acesso)) = 44 AND btrim(v.chave_acesso) ~ '^[0-9]+$', false)
                   falta_chave,
                 v.familia IN ('C100', 'C500', 'C800', 'D100', 'D200', 'D500') AND NOT v.numero_documento >= 1 falta_numero,
                 -- the registers that cite the item's account
                 p.inicio >= DATE '2017-11-01' AND nullif(btrim(v.cod_cta_item), '') IS NULL
                   AND (v.registro IN ('A170', 'C170', 'C175', 'C481', 'C870')
                        OR (v.familia = 'C500' AND v.tipo_nota = 'E'
                            AND (v.cst_pis IN ('50', '51', '52', '53', '54', '55', '56')
                                 OR v.cst_cofins IN ('50', '51', '52', '53', '54', '55', '56')))
                        OR (v.familia IN ('D100', 'D500') AND v.tipo_nota = 'E')
                        OR (v.familia = 'D200' AND v.tipo_nota = 'S' AND v.cod_sit IN ('00', '01', '06', '07', '08')))
                   falta_conta,
                 -- the tax situations of the item registers written one line per item
                 v.registro IN ('A170', 'C170', 'C175', 'C481', 'C870') AND nullif(btrim(v.cst_pis), '') IS NULL falta_cst_pis,
                 v.registro IN ('A170', 'C170', 'C175', 'C481', 'C870') AND nullif(btrim(v.cst_cofins), '') IS NULL
                   falta_cst_cofins
            FROM linha v, parametro p) x
   WHERE x.falta_pagamento OR x.falta_frete OR x.falta_chave OR x.falta_numero OR x.falta_conta OR x.falta_cst_pis
      OR x.falta_cst_cofins
),
receita AS (
  -- revenue without contribution (M400/M410, M800/M810) of both taxes, computed for the run
  SELECT r.imposto, r.cst, r.cod_cta, r.natureza, r.valor, r.documento
    FROM pg_temp.efd_receita r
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
  SELECT DISTINCT f.registro, f.campo, f.problema, f.valor,
         vorta_fis.efd_descricao_documento(i.numero_documento, i.modelo, i.serie, i.codigo_empresa) descricao
    FROM item i
   CROSS JOIN LATERAL (VALUES
     (CASE WHEN i.falta_pagamento THEN 'C100' END, 'IND_PGTO', CASE WHEN i.forma_pagamento IS NULL THEN 1 ELSE 2 END,
      i.forma_pagamento::text),
     (CASE WHEN i.falta_frete THEN i.familia END, 'IND_FRT', CASE WHEN i.modalidade_frete IS NULL THEN 1 ELSE 2 END,
      i.modalidade_frete::text),
     (CASE WHEN i.falta_chave THEN 'C100' END, 'CHV_NFE',
      CASE WHEN nullif(btrim(i.chave_acesso), '') IS NULL THEN 1 ELSE 4 END, i.chave_acesso),
     (CASE WHEN i.falta_numero THEN CASE i.familia WHEN 'C800' THEN 'C860' ELSE i.familia END END,
      CASE i.familia WHEN 'D200' THEN 'NUM_DOC_INI' WHEN 'C800' THEN 'DOC_INI' ELSE 'NUM_DOC' END, 3,
      i.numero_documento::text),
     (CASE WHEN i.falta_conta THEN i.registro_item END, 'COD_CTA', 1, NULL),
     (CASE WHEN i.falta_cst_pis THEN i.registro_item END, 'CST_PIS', 1, NULL),
     (CASE WHEN i.falta_cst_cofins THEN i.registro_item END, 'CST_COFINS', 1, NULL)) f(registro, campo, problema, valor)
   WHERE f.registro IS NOT NULL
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
  UNION ALL
  -- what the run and the close refuse; revenue at specific rates only where
  -- the run stored a code of them, which M210/M610 then write against 0110
  SELECT r.registro, r.campo, r.problema, r.valor, r.descricao
    FROM vorta_fis.apuracao_fontes_recusadas(CAST(:ID_APURACAO_PIS_COFINS AS integer)) r
   WHERE r.problema <> 5
      OR EXISTS (SELECT 1 FROM vorta_fis.pc_contribuicao c
                  WHERE c.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND c.aliquota > 0
                    AND c.codigo_contribuicao NOT IN (1, 51))
)
SELECT f.registro, f.campo, f.problema, f.valor, f.descricao
  FROM falta f
 ORDER BY f.registro, f.campo, f.problema, CAST(substring(f.descricao FROM '^[0-9]+') AS numeric), f.descricao
