-- Companies whose other operations or fixed-asset credits of the period no
-- establishment of the file carries.
SELECT s.codigo_empresa, s.razao_social, s.lancamentos
  FROM vorta_fis.efd_operacoes_sem_estabelecimento(:CODIGO_EMPRESA, :ID_APURACAO_PIS_COFINS, :DATA_INICIAL,
                                                   :DATA_FINAL, :LAYOUT) s
