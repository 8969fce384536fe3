-- Selections that block M and block 1 of the EFD-Contribuições file share, so
-- that a parent line and its children (M100/M110/M115, M210/M215/M220,
-- M400/M410) read one selection and follow the assessment's own rules.

-- The value formats (efd_valor, efd_valor_cortado, efd_aliquota) are those
-- of every register, in 54_efd_formatos.sql.
-- A code of the reference tables as two digits ("6" and " 06 " give "06").
CREATE OR REPLACE FUNCTION vorta_fis.efd_codigo2(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT lpad(btrim(p), 2, '0') $$;

-- Credit adjustments of a period with the credit the assessment run put each
-- one on: the first credit (lowest id) of the same tax, revenue class and
-- credit type, of the adjustment's rate when it names one.
CREATE OR REPLACE FUNCTION vorta_fis.efd_ajustes_credito(p_id_apuracao integer, p_imposto integer)
RETURNS TABLE (id_pc_ajuste_credito integer, id_pc_apuracao_credito integer, tipo_ajuste smallint,
               codigo_ajuste varchar, numero_documento varchar, descricao_ajuste varchar, data date,
               valor numeric, aliquota numeric, codigo_conta_contabil integer)
LANGUAGE sql STABLE AS $$
  SELECT a.id_pc_ajuste_credito,
         (SELECT min(c.id_pc_apuracao_credito)
            FROM vorta_fis.pc_apuracao_credito c
           WHERE c.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins
             AND c.codigo_tipo_imposto = a.codigo_tipo_imposto
             AND c.codigo_tipo_receita = a.codigo_tipo_receita
             AND c.codigo_tipo_credito = a.codigo_tipo_credito
             AND (coalesce(a.aliquota, 0) = 0 OR c.aliquota = a.aliquota)),
         a.tipo_ajuste, a.codigo_ajuste, a.numero_documento, a.descricao_ajuste, a.data, a.valor, a.aliquota,
         a.codigo_conta_contabil
    FROM vorta_fis.pc_ajuste_credito a
   WHERE a.id_apuracao_pis_cofins = p_id_apuracao
     AND a.codigo_tipo_imposto = p_imposto
$$;

-- Contribution adjustments of a period with the contribution row (M210/M610)
-- that carries each: the row of its contribution code and rate, or, for an
-- adjustment without rate or of a rate the code does not have, the code's
-- first row. No row when the period has no contribution of that code.
CREATE OR REPLACE FUNCTION vorta_fis.efd_ajustes_contribuicao(p_id_apuracao integer, p_imposto integer)
RETURNS TABLE (id_pc_ajuste_contribuicao integer, id_pc_contribuicao integer, codigo_contribuicao smallint,
               tipo_ajuste smallint, codigo_ajuste varchar, numero_documento varchar, descricao_ajuste varchar,
               data date, valor numeric)
LANGUAGE sql STABLE AS $$
  SELECT a.id_pc_ajuste_contribuicao,
         coalesce((SELECT min(c.id_pc_contribuicao) FROM vorta_fis.pc_contribuicao c
                    WHERE c.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins
                      AND c.codigo_tipo_imposto = a.codigo_tipo_imposto AND c.aliquota > 0
                      AND c.codigo_contribuicao = a.codigo_contribuicao AND c.aliquota = a.aliquota),
                  (SELECT min(c.id_pc_contribuicao) FROM vorta_fis.pc_contribuicao c
                    WHERE c.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins
                      AND c.codigo_tipo_imposto = a.codigo_tipo_imposto AND c.aliquota > 0
                      AND c.codigo_contribuicao = a.codigo_contribuicao)),
         a.codigo_contribuicao, a.tipo_ajuste, a.codigo_ajuste, a.numero_documento, a.descricao_ajuste, a.data,
         coalesce(a.valor, 0)
    FROM vorta_fis.pc_ajuste_contribuicao a
   WHERE a.id_apuracao_pis_cofins = p_id_apuracao
     AND a.codigo_tipo_imposto = p_imposto
$$;

-- Sales returns that reduce the contribution of a cumulative period (the
-- closing summary's rule), one row per return note, with the contribution row
-- that carries them: the first row of the cumulative code, else the first row.
CREATE OR REPLACE FUNCTION vorta_fis.efd_devolucoes_contribuicao(
  p_empresa integer, p_inicio date, p_fim date, p_id_apuracao integer, p_imposto integer)
RETURNS TABLE (id_nota_fiscal bigint, id_pc_contribuicao integer, documento text, data date, valor numeric,
               referenciadas text)
LANGUAGE sql STABLE AS $$
  WITH regime AS (
    SELECT coalesce(a.codigo_incidencia_tributaria, 1) regime
      FROM vorta_fis.apuracao_pis_cofins a WHERE a.id_apuracao_pis_cofins = p_id_apuracao
  ), notas AS (
    SELECT v.id_nota_fiscal, min(v.documento) documento, min(v.data_saida_entrada) data,
           sum(CASE WHEN p_imposto = 3 THEN v.valor_pis ELSE v.valor_cofins END)
             FILTER (WHERE (CASE WHEN p_imposto = 3 THEN v.valor_pis ELSE v.valor_cofins END) > 0) valor
      FROM vorta_fis.v_nota_entrada_pis_cofins v, regime r
     WHERE r.regime = 2
       AND v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_empresa) e)
       AND v.nota_devolucao = 1
       AND v.data_saida_entrada BETWEEN p_inicio AND p_fim
       -- a cancelled, denied or unused return reduces nothing (the closing summary's rule)
       AND v.cod_sit NOT IN ('02', '03', '04', '05')
     GROUP BY v.id_nota_fiscal
  )
  SELECT n.id_nota_fiscal,
         (SELECT c.id_pc_contribuicao FROM vorta_fis.pc_contribuicao c
           WHERE c.id_apuracao_pis_cofins = p_id_apuracao AND c.codigo_tipo_imposto = p_imposto AND c.aliquota > 0
           ORDER BY (c.codigo_contribuicao = 51) DESC, c.id_pc_contribuicao LIMIT 1),
         n.documento::text, n.data, n.valor,
         (SELECT string_agg(r.numero_documento::text, ', ' ORDER BY r.numero_documento)
            FROM vorta_nfe.nota_fiscal_devolucao d
            JOIN vorta_nfe.nota_fiscal r ON r.id_nota_fiscal = d.id_nota_fiscal_referenciada
           WHERE d.id_nota_fiscal_devolucao = n.id_nota_fiscal)
    FROM notas n
   WHERE n.valor > 0
$$;

-- Base adjustments summed into a contribution row: the row's tax and code, and
-- its rate unless the adjustment has none (the assessment run's rule).
CREATE OR REPLACE FUNCTION vorta_fis.efd_ajustes_base(p_id_pc_contribuicao integer)
RETURNS SETOF vorta_fis.pc_ajuste_contribuicao_bc
LANGUAGE sql STABLE AS $$
  SELECT b.*
    FROM vorta_fis.pc_contribuicao c
    JOIN vorta_fis.pc_ajuste_contribuicao_bc b
      ON b.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins AND b.codigo_tipo_imposto = c.codigo_tipo_imposto
     AND b.codigo_contribuicao = c.codigo_contribuicao
     AND (coalesce(b.aliquota, 0) = 0 OR b.aliquota = c.aliquota)
   WHERE c.id_pc_contribuicao = p_id_pc_contribuicao
$$;

-- Revenue without contribution of one tax (M400/M410, M800/M810): outgoing
-- items at rate zero whose situation is an output one other than 49, and the
-- period's other contribution operations at rate zero; one row per item or
-- operation with its situation, account and nature of revenue, and the document
-- or operation it comes from as the user knows it.
CREATE OR REPLACE FUNCTION vorta_fis.efd_receita_sem_contribuicao(
  p_empresa integer, p_inicio date, p_fim date, p_id_apuracao integer, p_imposto integer, p_layout integer)
RETURNS TABLE (cst text, cod_cta text, natureza text, valor numeric, documento text)
LANGUAGE sql STABLE AS $$
  WITH itens AS (
    SELECT v.*, CASE WHEN p_imposto = 3 THEN v.cst_pis ELSE v.cst_cofins END cst_imposto,
           max(upper(v.bloco_efd)) OVER (PARTITION BY v.id_nota_fiscal) bloco_nota
      FROM vorta_fis.v_nota_saida_pis_cofins v
     WHERE v.codigo_empresa IN (SELECT CASE WHEN p_layout = 2 THEN e.codigo_empresa END
                                  FROM vorta_fis.empresas_escopo(p_empresa) e
                                UNION ALL
                                SELECT f FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) f
                                 WHERE p_layout > 2)
       AND v.data_emissao BETWEEN p_inicio AND p_fim
       AND CASE WHEN p_imposto = 3 THEN v.aliquota_pis ELSE v.aliquota_cofins END = 0
       -- a cancelled or denied document is no revenue (nor is it in the assessment or the documents' blocks)
       AND v.cod_sit NOT IN ('02', '03', '04', '05')
  )
  SELECT i.cst_imposto::text,
         CASE WHEN vorta_fis.efd_com_conta(p_layout, p_inicio) THEN nullif(btrim(i.cod_cta_item), '') END,
         CASE WHEN p_layout > 2 THEN nr.codigo_natureza_receita::text
              ELSE (SELECT n2.codigo_natureza_receita::text
                      FROM vorta_ven.produto pr
                      JOIN vorta_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = pr.id_classificacao_fiscal
                      JOIN vorta_fis.natureza_receita_pis_cofins n2
                        ON n2.id_natureza_receita_pis_cofins =
                           coalesce((SELECT max(pc.id_natureza_receita_pis_cofins) FROM vorta_fis.classificacao_fiscal_pc pc
                                      WHERE pc.id_classificacao_fiscal = cf.id_classificacao_fiscal
                                        AND trunc(pc.codigo_natureza_operacao, 2) = i.cfop),
                                    cf.id_natureza_receita_pis_cofins)
                     WHERE pr.codigo_material = i.codigo_material AND pr.principal = 1
                     LIMIT 1) END,
         CASE WHEN p_layout = 2 THEN i.total_item + coalesce(i.valor_frete, 0)
              WHEN i.bloco_nota = 'C400' THEN i.valor_contabil
              ELSE coalesce(i.total_item, 0) + coalesce(i.valor_frete, 0) + coalesce(i.valor_seguro, 0) END,
         vorta_fis.efd_descricao_documento(i.numero_documento, i.modelo, i.serie, i.codigo_empresa)
    FROM itens i
    JOIN vorta_fis.situacao_tributaria_pis_cofins st ON st.codigo_situacao_pis_cofins = i.cst_imposto
    LEFT JOIN vorta_fis.natureza_receita_pis_cofins nr ON nr.id_natureza_receita_pis_cofins = i.id_natureza_receita_pis_cofins
   WHERE st.operacao = 'S' AND i.cst_imposto <> '49'
  UNION ALL
  SELECT CASE WHEN p_imposto = 3 THEN o.cst_pis ELSE o.cst_cofins END::text,
         CASE WHEN vorta_fis.efd_com_conta(p_layout, p_inicio) THEN nullif(btrim(cc.classificacao), '') END,
         NULL, o.valor_operacao, 'outra contribuição ' || o.id_pc_outras_contribuicoes
    FROM vorta_fis.pc_outras_contribuicoes o
    JOIN vorta_fis.situacao_tributaria_pis_cofins st
      ON st.codigo_situacao_pis_cofins = CASE WHEN p_imposto = 3 THEN o.cst_pis ELSE o.cst_cofins END
    LEFT JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = o.codigo_conta_contabil
   WHERE o.id_apuracao_pis_cofins = p_id_apuracao
     AND st.codigo_situacao_pis_cofins <> '49'
     AND CASE WHEN p_imposto = 3 THEN o.aliquota_pis ELSE o.aliquota_cofins END = 0
$$;
