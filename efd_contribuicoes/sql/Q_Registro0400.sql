-- Operation natures that the establishment's goods items (C170) cite.
SELECT DISTINCT /*PRG# 8794*/
       '0400' reg,
       to_char(trunc(i.cfop), 'FM0000') cod_nat,
       vorta_fis.efd_texto(n.nome, 255) descr_nat,
       '#FIM#' delimitador_fim
  FROM pg_temp.efd_item i
  JOIN vorta_mat.natureza_operacao n ON n.codigo_natureza_operacao = trunc(i.cfop)
 WHERE i.estabelecimento = :CODIGO_EMPRESA AND i.registro = 'C170'
 ORDER BY 2, 3
