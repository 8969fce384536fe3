-- The item lines of the establishment, kept in a temporary table for the
-- establishment's registers 0190 (the units they cite) and 0200: the items
-- that the item registers write (A170, C170, C481 and C485, C870) and the
-- operations of the period's other operations, one line per item code.
-- Layout 002 reduces the item rows to one per material and product code and
-- describes them from the product; 003 on take each item row as it is, with
-- the material's genre: reduced first to one row per distinct description,
-- unit and NCM of a code (with its highest ICMS rate), since every column of a
-- line but the rate is a function of these and the lines keep the highest
-- rate, so the joins and text functions run once per distinct row, not once
-- per item.
CREATE TEMP TABLE efd_0200 AS
WITH fonte AS (
  -- the item rows of the other families, and the distinct items the service
  -- and goods documents' lines cite (gathered as they were written)
  SELECT i.codigo_material, i.codigo_produto, i.descricao, i.unidade_medida, i.ncm, i.aliquota_icms
    FROM pg_temp.efd_item i
   WHERE i.estabelecimento = :CODIGO_EMPRESA AND i.registro IN ('C481', 'C870')
  UNION ALL
  SELECT c.codigo_material, c.codigo_produto, c.descricao, c.unidade_medida, c.ncm, c.aliquota_icms
    FROM pg_temp.efd_citado_item c
   WHERE c.estabelecimento = :CODIGO_EMPRESA
),
item_002 AS (
  SELECT i.codigo_material, i.codigo_produto,
         max(i.descricao) descricao, max(i.unidade_medida) unidade_medida,
         max(trim(i.ncm)) ncm, max(i.aliquota_icms) aliquota_icms
    FROM fonte i
   WHERE :LAYOUT <= 2
   GROUP BY i.codigo_material, i.codigo_produto
),
linha_002 AS (
  SELECT i.codigo_produto cod_item,
         trim(vorta.tira_acento(translate(coalesce(p.descricao, m.nome, i.descricao), E'\r\n\t', ''))) descr_item,
         vorta.retira_espacos(p.codigo_barra) cod_barra,
         ' ' cod_ant_item,
         vorta.retira_espacos(coalesce(p.codigo_unidade_medida, m.codigo_unidade_medida, i.unidade_medida)) unid_inv,
         coalesce(t.codigo_tipo_efd, '01') tipo_item,
         max(replace(coalesce(nullif(i.ncm, ''), cp.codigo_ncm, cm.codigo_ncm), '.', '')) OVER (PARTITION BY i.codigo_produto) ncm,
         coalesce(m.codigo_ex_ipi, ' ') ex_ipi,
         NULL::varchar genero,
         m.codigo_lst cod_lst,
         coalesce(m.aliquota_icms_interno, i.aliquota_icms) aliq_icms
    FROM item_002 i
    LEFT JOIN vorta_mat.material m ON m.codigo_material = i.codigo_material
    LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material
    LEFT JOIN vorta_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
    LEFT JOIN vorta_fis.classificacao_fiscal cp ON cp.id_classificacao_fiscal = p.id_classificacao_fiscal
    LEFT JOIN vorta_fis.classificacao_fiscal cm ON cm.id_classificacao_fiscal = m.id_classificacao_fiscal
   WHERE p.codigo_material IS NULL OR p.principal = 1
),
item_003 AS (
  SELECT i.codigo_material, i.codigo_produto, i.descricao, i.unidade_medida, trim(i.ncm) ncm,
         max(i.aliquota_icms) aliquota_icms
    FROM fonte i
   WHERE :LAYOUT >= 3
   GROUP BY i.codigo_material, i.codigo_produto, i.descricao, i.unidade_medida, trim(i.ncm)
),
linha_003 AS (
  SELECT i.codigo_produto cod_item,
         trim(vorta.tira_acento(translate(i.descricao, E'\r\n\t', ''))) descr_item,
         vorta.retira_espacos(p.codigo_barra) cod_barra,
         ' ' cod_ant_item,
         vorta.retira_espacos(i.unidade_medida) unid_inv,
         coalesce(t.codigo_tipo_efd, '01') tipo_item,
         max(replace(coalesce(nullif(i.ncm, ''), cp.codigo_ncm, cm.codigo_ncm), '.', '')) OVER (PARTITION BY i.codigo_produto) ncm,
         coalesce(m.codigo_ex_ipi, ' ') ex_ipi,
         g.codigo genero,
         m.codigo_lst cod_lst,
         coalesce(m.aliquota_icms_interno, i.aliquota_icms) aliq_icms
    FROM item_003 i
    LEFT JOIN vorta_mat.material m ON m.codigo_material = i.codigo_material
    LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material
    LEFT JOIN vorta_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
    LEFT JOIN vorta_fis.classificacao_fiscal cp ON cp.id_classificacao_fiscal = p.id_classificacao_fiscal
    LEFT JOIN vorta_fis.classificacao_fiscal cm ON cm.id_classificacao_fiscal = m.id_classificacao_fiscal
    LEFT JOIN vorta_fis.genero_item g ON g.id_genero_item = m.id_genero_item
   WHERE p.codigo_material IS NULL OR p.principal = 1
),
formatada AS (
  SELECT l.cod_item, l.descr_item, l.cod_barra, l.cod_ant_item, l.unid_inv, l.tipo_item,
         to_char(vorta.retira_espacos(l.ncm)::numeric, 'FM00000000') cod_ncm,
         l.ex_ipi, coalesce(l.genero, substr(vorta.retira_espacos(l.ncm), 1, 2)) cod_gen, l.cod_lst, l.aliq_icms
    FROM (SELECT * FROM linha_002 UNION ALL SELECT * FROM linha_003) l
  UNION ALL
  SELECT 'O' || o.id_operacao_pis_cofins, o.descricao, ' ', ' ', ' ', '99', ' ', ' ', ' ', NULL, 0
    FROM vorta_fis.operacao_pis_cofins o
   WHERE o.id_operacao_pis_cofins IN (
           SELECT x.id_operacao_pis_cofins FROM vorta_fis.pc_outras_contribuicoes x
            WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
              AND x.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
           UNION
           SELECT x.id_operacao_pis_cofins FROM vorta_fis.pc_outros_creditos x
            WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
              AND x.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT)))
),
agrupada AS (
  SELECT f.cod_item, f.descr_item, f.cod_barra, f.cod_ant_item, f.unid_inv, f.tipo_item, f.cod_ncm,
         f.ex_ipi, f.cod_gen, f.cod_lst, max(f.aliq_icms) aliq_icms
    FROM formatada f
   GROUP BY f.cod_item, f.descr_item, f.cod_barra, f.cod_ant_item, f.unid_inv, f.tipo_item, f.cod_ncm,
            f.ex_ipi, f.cod_gen, f.cod_lst
)
SELECT DISTINCT ON (a.cod_item COLLATE "C")
       '0200' reg, a.cod_item, vorta_fis.efd_texto(a.descr_item, 255) descr_item, vorta_fis.efd_texto(a.cod_barra, 255) cod_barra, a.cod_ant_item, a.unid_inv, a.tipo_item, a.cod_ncm,
       a.ex_ipi, a.cod_gen, a.cod_lst,
       replace(to_char(trunc(coalesce(a.aliq_icms, 0), 2), 'FM9999999999999990.00'), '.', ',') aliq_icms,
       '#FIM#' delimitador_fim
  FROM agrupada a
 ORDER BY a.cod_item COLLATE "C", a.descr_item, a.unid_inv, a.cod_ncm, a.aliq_icms DESC
