-- The end of the run: its sets are not kept for later statements of the session.
SELECT vorta_fis.efd_libera_notas_credito() liberado
