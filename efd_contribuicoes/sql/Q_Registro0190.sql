-- Units of the item rows of the establishment's notes (items of a material with
-- products only through its principal product).
SELECT DISTINCT /*PRG# 8794*/
       '0190' reg,
       vorta.retira_espacos(i.unidade_medida) COLLATE "C" unid,
       vorta_fis.efd_texto(u.descricao, 255) descr,
       '#FIM#' delimitador_fim
  FROM vorta_nfe.item_nota i
  LEFT JOIN vorta_mat.material m ON m.codigo_material = i.codigo_material
  LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material
  JOIN vorta_mat.unidade_medida u ON u.codigo_unidade_medida = i.unidade_medida
 WHERE i.id_nota_fiscal IN (SELECT s.id FROM vorta_fis.efd_notas_estabelecimento(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT, '0190') s(id))
   AND (p.codigo_material IS NULL OR p.principal = 1)
 ORDER BY 2
