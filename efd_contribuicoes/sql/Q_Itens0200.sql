-- What the item lines (register 0200) of every establishment of the run are
-- built from, in the order of the lines (establishment, then item code in
-- byte order): the items that the item registers cite (A170 and C170,
-- gathered as their lines were written; C481 and C870, from the run's item
-- rows), each with its material's columns and its principal product's (a
-- material with products but no principal one has no line), and the
-- operations of the period's other operations of the establishment's
-- companies. The materials and products are read once for the run. The lines
-- are built on the client, one item code at a time (EfdItens0200): the texts
-- formatted, the code's NCM (the highest of its rows), and one line per code.
-- Layout 002 reduces the item rows to one per material and product code and
-- describes them from the product; 003 on take each item row as it is, with
-- the material's genre.
-- (fonte is read where it is used: only the layout's branch reads it)
WITH fonte AS NOT MATERIALIZED (
  SELECT i.estabelecimento, i.codigo_material, i.codigo_produto, i.descricao, i.unidade_medida, i.ncm, i.aliquota_icms
    FROM pg_temp.efd_item i
   WHERE i.registro IN ('C481', 'C870')
  UNION ALL
  SELECT c.estabelecimento, c.codigo_material, c.codigo_produto, c.descricao, c.unidade_medida, c.ncm, c.aliquota_icms
    FROM pg_temp.efd_citado_item c
),
item AS (
  SELECT i.estabelecimento, i.codigo_material, i.codigo_produto, max(i.descricao) descricao,
         max(i.unidade_medida) unidade_medida, max(trim(i.ncm)) ncm, max(i.aliquota_icms) aliquota_icms
    FROM fonte i
   WHERE :LAYOUT <= 2
   GROUP BY i.estabelecimento, i.codigo_material, i.codigo_produto
  UNION ALL
  SELECT i.estabelecimento, i.codigo_material, i.codigo_produto, i.descricao, i.unidade_medida, trim(i.ncm),
         i.aliquota_icms
    FROM fonte i
   WHERE :LAYOUT >= 3
),
operacao AS (
  -- the other operations of each establishment's companies
  SELECT DISTINCT e.cod estabelecimento, x.id_operacao_pis_cofins
    FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) e(cod)
    JOIN (SELECT o.id_operacao_pis_cofins, o.codigo_empresa FROM vorta_fis.pc_outras_contribuicoes o
           WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
          UNION
          SELECT o.id_operacao_pis_cofins, o.codigo_empresa FROM vorta_fis.pc_outros_creditos o
           WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS) x
      ON x.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(e.cod, :LAYOUT))
)
SELECT /*PRG# 8794*/ * FROM (
SELECT i.estabelecimento,
       0 operacao,
       i.codigo_produto cod_item,
       CASE WHEN :LAYOUT <= 2 THEN coalesce(p.descricao, m.nome, i.descricao) ELSE i.descricao END descricao,
       p.codigo_barra,
       CASE WHEN :LAYOUT <= 2 THEN coalesce(p.codigo_unidade_medida, m.codigo_unidade_medida, i.unidade_medida)
            ELSE i.unidade_medida END unidade,
       coalesce(t.codigo_tipo_efd, '01') tipo_item,
       replace(coalesce(nullif(i.ncm, ''), cp.codigo_ncm, cm.codigo_ncm), '.', '') ncm,
       coalesce(m.codigo_ex_ipi, ' ') ex_ipi,
       CASE WHEN :LAYOUT >= 3 THEN g.codigo END genero,
       m.codigo_lst cod_lst,
       coalesce(m.aliquota_icms_interno, i.aliquota_icms) aliq_icms
  FROM item i
  LEFT JOIN vorta_mat.material m ON m.codigo_material = i.codigo_material
  LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material
  LEFT JOIN vorta_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
  LEFT JOIN vorta_fis.classificacao_fiscal cp ON cp.id_classificacao_fiscal = p.id_classificacao_fiscal
  LEFT JOIN vorta_fis.classificacao_fiscal cm ON cm.id_classificacao_fiscal = m.id_classificacao_fiscal
  LEFT JOIN vorta_fis.genero_item g ON g.id_genero_item = m.id_genero_item
 WHERE p.codigo_material IS NULL OR p.principal = 1
UNION ALL
SELECT op.estabelecimento, 1, 'O' || o.id_operacao_pis_cofins, o.descricao, NULL, NULL, '99', NULL, NULL, NULL, NULL, 0
  FROM operacao op
  JOIN vorta_fis.operacao_pis_cofins o ON o.id_operacao_pis_cofins = op.id_operacao_pis_cofins
) l
 ORDER BY l.estabelecimento, l.cod_item COLLATE "C"
