-- Operation natures of the item rows of the establishment's notes.
SELECT DISTINCT /*PRG# 8794*/
       '0400' reg,
       to_char(trunc(i.cfop), 'FM0000') cod_nat,
       vorta_fis.efd_texto(n.nome, 255) descr_nat,
       '#FIM#' delimitador_fim
  FROM vorta_nfe.item_nota i
  JOIN vorta_mat.natureza_operacao n ON n.codigo_natureza_operacao = trunc(i.cfop)
 WHERE i.id_nota_fiscal IN (SELECT s.id FROM vorta_fis.efd_notas_estabelecimento(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT, '0400') s(id))
 ORDER BY 2, 3
