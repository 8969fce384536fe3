-- Revenue that the run, the close and the EFD-Contribuições file refuse alike,
-- defined once here: the run and the close raise it before they store or
-- close anything (vorta_fis.apuracao_confere_fontes), the file writer lists
-- it among its required data (Q_DadosObrigatorios) with the same words.

-- Whether a line's tax situation asks for a contribution this program does
-- not compute: situation 03 (a rate in reais per unit of product, codes
-- 03/53) has no quantity base nor rate in reais on the items, and situation
-- 05 at a rate (substitution, codes 31/32) is not built either. Base times
-- rate would declare a wrong amount under a wrong code.
CREATE OR REPLACE FUNCTION vorta_fis.contribuicao_nao_apurada(p_cst text, p_aliquota numeric)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE lpad(btrim(p_cst), 2, '0') WHEN '03' THEN true WHEN '05' THEN coalesce(p_aliquota, 0) > 0 ELSE false END
$$;

-- What a period's revenue holds that its run, close and file refuse, read
-- from the period row (company scope, dates, regime, type of contribution):
-- one row per register, field, fault and document line or operation, as the
-- file writer's required-data rows are.
--   PROBLEMA 5  revenue at a specific rate (codes 02, 03, 52, 53) in a period
--               whose 0110 declares the basic rate only (COD_TIPO_CONT 1):
--               M210/M610 of such a code need COD_TIPO_CONT 2;
--            7  a line or operation at a situation whose contribution this
--               program does not compute (contribuicao_nao_apurada), whether
--               it is revenue or not: its item line would be written too;
--               named under this fault alone.
-- Cancelled-type documents carry no item line and no revenue.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_fontes_recusadas(p_id integer)
RETURNS TABLE (registro text, campo text, problema integer, valor text, descricao text)
LANGUAGE sql STABLE AS $$
  WITH periodo AS (
    SELECT a.id_apuracao_pis_cofins id, a.codigo_empresa, a.data_inicial, a.data_final,
           coalesce(a.codigo_incidencia_tributaria, 1) regime, coalesce(a.tipo_contribuicao, 1) tipo
      FROM vorta_fis.apuracao_pis_cofins a
     WHERE a.id_apuracao_pis_cofins = p_id
  ),
  fonte AS (
    SELECT p.regime, p.tipo, v.rateio_credito IS NOT NULL receita,
           vorta_fis.efd_descricao_documento(v.numero_documento, v.modelo, v.serie, v.codigo_empresa) documento,
           ', item ' || v.numero_item linha, v.cst_pis, v.aliquota_pis, v.cst_cofins, v.aliquota_cofins
      FROM periodo p
      JOIN vorta_fis.v_nota_saida_pis_cofins v
        ON v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p.codigo_empresa) e)
       AND v.data_emissao BETWEEN p.data_inicial AND p.data_final
     WHERE v.cod_sit NOT IN ('02', '03', '04', '05')
    UNION ALL
    SELECT p.regime, p.tipo, true, 'outra contribuição ' || o.id_pc_outras_contribuicoes, '', o.cst_pis, o.aliquota_pis,
           o.cst_cofins, o.aliquota_cofins
      FROM periodo p
      JOIN vorta_fis.pc_outras_contribuicoes o ON o.id_apuracao_pis_cofins = p.id
  ),
  codigo AS (
    SELECT f.*,
           f.aliquota_pis > 0 AND vorta_fis.codigo_contribuicao(f.regime, 3, f.cst_pis, f.aliquota_pis) NOT IN (1, 51)
             especifica_pis,
           f.aliquota_cofins > 0
             AND vorta_fis.codigo_contribuicao(f.regime, 4, f.cst_cofins, f.aliquota_cofins) NOT IN (1, 51)
             especifica_cofins,
           vorta_fis.contribuicao_nao_apurada(f.cst_pis, f.aliquota_pis) nao_apurada_pis,
           vorta_fis.contribuicao_nao_apurada(f.cst_cofins, f.aliquota_cofins) nao_apurada_cofins
      FROM fonte f
  )
  SELECT DISTINCT 'M210/M610', 'COD_CONT', 5,
         CASE WHEN c.especifica_pis
              THEN 'CST ' || c.cst_pis || ' e alíquota do PIS de ' || vorta_fis.efd_aliquota(c.aliquota_pis) || ' %'
              ELSE 'CST ' || c.cst_cofins || ' e alíquota da COFINS de ' || vorta_fis.efd_aliquota(c.aliquota_cofins) || ' %'
         END,
         c.documento
    FROM codigo c
   WHERE c.tipo = 1 AND c.receita AND (c.especifica_pis OR c.especifica_cofins)
     AND NOT (c.nao_apurada_pis OR c.nao_apurada_cofins)
  UNION
  SELECT 'M210/M610', 'COD_CONT', 7,
         CASE WHEN c.nao_apurada_pis THEN 'CST ' || c.cst_pis || ' do PIS' ELSE 'CST ' || c.cst_cofins || ' da COFINS' END,
         c.documento || c.linha
    FROM codigo c
   WHERE c.nao_apurada_pis OR c.nao_apurada_cofins
$$;

-- The run's and the close's stop on what vorta_fis.apuracao_fontes_recusadas
-- lists, before anything is stored or closed, in the file writer's words: per
-- register, field and fault, the first ten documents or operations in number
-- order and how many more.
CREATE OR REPLACE FUNCTION vorta_fis.apuracao_confere_fontes(p_id integer, p_fechamento boolean)
RETURNS void LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_grupos text;
BEGIN
  SELECT string_agg(g.texto, '; ' ORDER BY g.registro, g.campo, g.problema) INTO v_grupos
    FROM (SELECT f.registro, f.campo, f.problema,
                 'registro ' || f.registro || ', campo ' || f.campo || ' (código da contribuição '
                 || CASE f.problema
                      WHEN 5 THEN 'de alíquota diferenciada ou por unidade de produto, num período cujo tipo de '
                                  || 'contribuição é exclusivamente a alíquota básica'
                      ELSE 'de alíquota por unidade de produto ou de substituição tributária, que o programa não apura'
                    END || '): '
                 || string_agg(f.descricao || coalesce(' com ' || f.valor, ''), ', ' ORDER BY f.ordem)
                      FILTER (WHERE f.ordem <= 10)
                 || CASE WHEN count(*) > 10 THEN ' e mais ' || (count(*) - 10) ELSE '' END texto
            FROM (SELECT r.*,
                         row_number() OVER (PARTITION BY r.registro, r.campo, r.problema
                                            ORDER BY CAST(substring(r.descricao FROM '^[0-9]+') AS numeric) NULLS LAST,
                                                     r.descricao, r.valor) ordem
                    FROM vorta_fis.apuracao_fontes_recusadas(p_id) r) f
           GROUP BY f.registro, f.campo, f.problema) g;
  IF v_grupos IS NULL THEN RETURN; END IF;
  IF p_fechamento THEN
    RAISE EXCEPTION 'Não é possível fechar o período: %. Corrija os cadastros ou os lançamentos e apure novamente.',
      v_grupos USING ERRCODE = 'P0001';
  END IF;
  RAISE EXCEPTION 'Não é possível realizar a apuração: %. Corrija os cadastros ou os lançamentos e apure novamente.',
    v_grupos USING ERRCODE = 'P0001';
END $$;
