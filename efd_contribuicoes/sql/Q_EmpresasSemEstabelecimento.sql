-- Companies of the period's scope whose documents no establishment carries.
SELECT s.codigo_empresa, s.razao_social, s.documentos
  FROM vorta_fis.efd_empresas_sem_estabelecimento(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) s
