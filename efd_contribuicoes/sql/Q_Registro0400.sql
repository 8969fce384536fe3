-- Operation natures that the establishment's goods items (C170) cite: each
-- distinct CFOP of the items (gathered with the run's block-0 lists) once.
SELECT DISTINCT /*PRG# 8794*/
       '0400' reg,
       vorta_fis.efd_codigo(to_char(c.cfop, 'FM0000'), 10, 'COD_NAT do registro 0400') cod_nat,
       vorta_fis.efd_texto(n.nome, 255) descr_nat,
       '#FIM#' delimitador_fim
  FROM (SELECT DISTINCT b.cfop
          FROM pg_temp.efd_bloco0 b
         WHERE b.estabelecimento = :CODIGO_EMPRESA AND b.lista = 'U') c
  JOIN vorta_mat.natureza_operacao n ON n.codigo_natureza_operacao = c.cfop
 ORDER BY 2, 3
