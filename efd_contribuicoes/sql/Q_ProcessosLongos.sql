-- Process references of the period's other operations and fixed-asset
-- credits that do not fit the file's process number.
SELECT p.origem, p.id, p.processo FROM vorta_fis.efd_processos_longos(:ID_APURACAO_PIS_COFINS) p
