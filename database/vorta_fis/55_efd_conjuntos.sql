-- Company and note sets shared by the EFD-Contribuições register statements.

-- The branch set of a company (the company and its branches that are not
-- associated companies) is the assessment's own scope, vorta_fis.empresas_escopo.

-- Whether a branch moved in the period of its head company: a note, an other
-- operation, a fixed-asset acquisition or a depreciation row of the period.
CREATE OR REPLACE FUNCTION vorta_fis.efd_filial_com_movimento(
  p_empresa numeric, p_filial numeric, p_inicio timestamp, p_fim timestamp)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM vorta_fis.v_nota_saida_pis_cofins v
                  WHERE v.codigo_empresa = p_filial AND v.data_emissao BETWEEN p_inicio AND p_fim)
      OR EXISTS (SELECT 1 FROM vorta_fis.v_nota_entrada_pis_cofins v
                  WHERE v.codigo_empresa = p_filial AND v.data_saida_entrada BETWEEN p_inicio AND p_fim)
      OR EXISTS (SELECT 1
                   FROM vorta_fis.apuracao_pis_cofins a
                  WHERE a.codigo_empresa = p_empresa
                    AND a.data_inicial <= p_fim AND a.data_final >= p_inicio
                    AND (EXISTS (SELECT 1 FROM vorta_fis.pc_outras_contribuicoes o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)
                      OR EXISTS (SELECT 1 FROM vorta_fis.pc_outros_creditos o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)
                      OR EXISTS (SELECT 1 FROM vorta_fis.pc_aquisicao_bem o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)
                      OR EXISTS (SELECT 1 FROM vorta_fis.pc_depreciacao o
                                  WHERE o.id_apuracao_pis_cofins = a.id_apuracao_pis_cofins AND o.codigo_empresa = p_filial)))
$$;

-- Active branch set: a branch other than the company counts when active, or
-- inactive with movement in the period.
CREATE OR REPLACE FUNCTION vorta_fis.efd_filiais_ativas(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS SETOF integer LANGUAGE sql STABLE AS $$
  SELECT c.cod
    FROM vorta_fis.empresas_escopo(p_empresa::integer) c(cod)
   WHERE c.cod = p_empresa
      OR EXISTS (SELECT 1 FROM vorta_fis.filial f
                  WHERE f.codigo_empresa = p_empresa AND f.codigo_empresa_filial = c.cod AND f.coligada = 0
                    AND (f.ativo = 1
                         OR (f.ativo = 0 AND vorta_fis.efd_filial_com_movimento(p_empresa, c.cod, p_inicio, p_fim))))
$$;

-- Companies whose documents an establishment's block-0 lists cover: in layout 006
-- the registration group (same trimmed CNPJ and state registration), in the
-- earlier layouts the company alone. An array, so that the note queries reach
-- the notes through the company index.
CREATE OR REPLACE FUNCTION vorta_fis.efd_grupo_inscricao(p_empresa numeric, p_layout integer)
RETURNS integer[] LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_layout < 6 THEN ARRAY[p_empresa::integer]
              ELSE ARRAY(SELECT p_empresa::integer
                         UNION
                         SELECT g.codigo_empresa::integer
                           FROM vorta_fis.empresa e
                           JOIN vorta_fis.empresa g
                             ON trim(g.cgc) = trim(e.cgc)
                            AND trim(g.inscricao_estadual) = trim(e.inscricao_estadual)
                          WHERE e.codigo_empresa = p_empresa)
         END
$$;

-- Establishment rows (X010, 0140) of a company per layout: 002 the branch set;
-- 003 and 004 the active branch set; 005 its legal entities; 006 its legal
-- entities, one per CNPJ under the lowest company code.
CREATE OR REPLACE FUNCTION vorta_fis.efd_estabelecimentos(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS SETOF integer LANGUAGE sql STABLE AS $$
  SELECT b.cod FROM vorta_fis.empresas_escopo(p_empresa::integer) b(cod)
   WHERE p_layout <= 2
  UNION ALL
  SELECT a.cod FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) a(cod)
   WHERE p_layout IN (3, 4)
  UNION ALL
  SELECT a.cod
    FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) a(cod)
    JOIN vorta_fis.empresa e ON e.codigo_empresa = a.cod
   WHERE p_layout = 5 AND e.tipo_pessoa = 'J'
  UNION ALL
  SELECT min(a.cod)
    FROM vorta_fis.efd_filiais_ativas(p_empresa, p_inicio, p_fim) a(cod)
    JOIN vorta_fis.empresa e ON e.codigo_empresa = a.cod
   WHERE p_layout >= 6 AND e.tipo_pessoa = 'J'
   GROUP BY e.cgc
$$;

-- Input notes with credit of a set of companies in the period: a row taxed with
-- credit (tax type 1), or PIS plus COFINS above zero over the note's rows.
CREATE OR REPLACE FUNCTION vorta_fis.efd_notas_entrada_credito(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer)
RETURNS SETOF bigint LANGUAGE sql STABLE AS $$
  SELECT v.id_nota_fiscal
    FROM vorta_fis.v_nota_entrada_pis_cofins v
   WHERE v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
     AND v.data_saida_entrada BETWEEN p_inicio AND p_fim
     AND v.bloco_efd IN ('A100', 'C100', 'C500', 'D100', 'D500')
   GROUP BY v.id_nota_fiscal
  HAVING bool_or(v.codigo_tipo_tributacao = 1)
      OR round(sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)), 2)
       + round(sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0)), 2) > 0
$$;

-- Notes whose items, units, natures and texts an establishment's block 0 lists.
-- p_registro '0190', '0200', '0400' or '0450' chooses the sources:
--   input notes: all of them for 0190/0200 in 002 to 004, those with credit otherwise;
--   output notes of blocks A100, C100, C400, D200: always;
--   block C800 output notes (003 on): for 0450 all of them, otherwise only the
--   contributing tax situations outside model 65 and the cancelled/denied codes.
CREATE OR REPLACE FUNCTION vorta_fis.efd_notas_estabelecimento(
  p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_layout integer, p_registro text)
RETURNS SETOF bigint LANGUAGE sql STABLE AS $$
  SELECT v.id_nota_fiscal
    FROM vorta_fis.v_nota_entrada_pis_cofins v
   WHERE p_registro IN ('0190', '0200') AND p_layout <= 4
     AND v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
     AND v.data_saida_entrada BETWEEN p_inicio AND p_fim
     AND v.bloco_efd IN ('A100', 'C100', 'C500', 'D100', 'D500')
  UNION
  SELECT c.id
    FROM vorta_fis.efd_notas_entrada_credito(p_empresa, p_inicio, p_fim, p_layout) c(id)
   WHERE NOT (p_registro IN ('0190', '0200') AND p_layout <= 4)
  UNION
  SELECT v.id_nota_fiscal
    FROM vorta_fis.v_nota_saida_pis_cofins v
   WHERE v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(p_empresa, p_layout))
     AND v.data_emissao BETWEEN p_inicio AND p_fim
     AND (v.bloco_efd IN ('A100', 'C100', 'C400', 'D200')
          OR (p_layout >= 3 AND v.bloco_efd = 'C800'
              AND (p_registro = '0450'
                   OR (lpad(v.cst_pis::text, 2, '0') IN ('01', '02', '04', '05', '06', '07', '08', '09', '49', '99')
                       AND coalesce(v.modelo::text, ' ') <> '65'
                       AND coalesce(v.cod_sit::text, ' ') NOT IN ('02', '04', '05')))))
$$;
