-- Establishments of blocks A, C, D and F (the X010 registers), the same rows
-- as register 0140: the layout's establishment list, by company code.
SELECT /*PRG# 8794*/
       e.codigo_empresa,
       trim(translate(e.cgc, '.-/ ', '')) cnpj
  FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) est(cod)
  JOIN vorta_fis.empresa e ON e.codigo_empresa = est.cod
 ORDER BY e.codigo_empresa
