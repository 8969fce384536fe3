-- The run's input notes with credit of every establishment, computed once in
-- the run's snapshot; the register statements read them from there.
SELECT vorta_fis.efd_prepara_notas_credito(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) preparado
