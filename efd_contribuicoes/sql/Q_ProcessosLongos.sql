-- Process references of the period's other operations and fixed-asset
-- credits that do not fit the file's process number, with the register
-- that would carry it (F111, F129 or F139 under F100, F120 or F130).
SELECT p.origem, p.id, p.processo,
       CASE p.origem WHEN 'Depreciação' THEN 'F120' WHEN 'Aquisição de bens' THEN 'F130' ELSE 'F100' END registro
  FROM vorta_fis.efd_processos_longos(:ID_APURACAO_PIS_COFINS) p
