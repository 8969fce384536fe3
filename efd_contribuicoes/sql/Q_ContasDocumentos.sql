-- Accounts (scratch key 2) that the service and goods documents' lines cite
-- (A170, C170 and C175), gathered as they were written, told apart before
-- they are trimmed.
INSERT INTO vorta.clausula_in (chave, caracter, numero)
SELECT DISTINCT 2, trim(c.conta), 0
  FROM (SELECT DISTINCT c.conta FROM pg_temp.efd_citado c WHERE c.lista = 'A') c
 WHERE trim(c.conta) <> ''
