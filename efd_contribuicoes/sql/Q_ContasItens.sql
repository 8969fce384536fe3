-- Accounts (scratch key 2) that the item registers written one line per item
-- row cite, for every establishment of the run at once: the items of the
-- fiscal-printer reductions (C481/C485) and the CF-e SAT items (C870; both
-- grouped by account among other keys); the service and goods items' accounts
-- are gathered as their lines are written (pg_temp.efd_citado). Layout 002
-- writes no account in C481 and C485. The accounts are told apart before they are trimmed, so the trim runs
-- once per distinct account, not once per item.
INSERT INTO vorta.clausula_in (chave, caracter, numero)
SELECT DISTINCT 2, trim(c.cod_cta_item), 0
  FROM (SELECT DISTINCT i.cod_cta_item
          FROM pg_temp.efd_item i
         WHERE (i.registro = 'C481' AND :LAYOUT >= 3) OR i.registro = 'C870') c
 WHERE trim(c.cod_cta_item) <> ''
