-- Operation natures that the establishment's goods items (C170) cite: the
-- items' distinct CFOPs first, then each one's nature once.
SELECT DISTINCT /*PRG# 8794*/
       '0400' reg,
       to_char(c.cfop, 'FM0000') cod_nat,
       vorta_fis.efd_texto(n.nome, 255) descr_nat,
       '#FIM#' delimitador_fim
  FROM (SELECT DISTINCT trunc(i.cfop) cfop
          FROM pg_temp.efd_item i
         WHERE i.estabelecimento = :CODIGO_EMPRESA AND i.registro = 'C170') c
  JOIN vorta_mat.natureza_operacao n ON n.codigo_natureza_operacao = c.cfop
 ORDER BY 2, 3
