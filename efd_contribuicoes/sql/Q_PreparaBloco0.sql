-- What block 0 lists of the run's documents, per establishment, gathered for
-- every establishment at once: the partners of the documents (LISTA 'P':
-- input notes with credit and output notes of blocks A and C, outside model
-- 65; register 0150) and the units and CFOPs of the goods items (LISTA 'U':
-- registers 0190 and 0400). The service and goods documents' lists were
-- gathered as their lines were written (pg_temp.efd_citado); the other
-- families' come from the run's item rows.
CREATE TEMP TABLE efd_bloco0 AS
SELECT DISTINCT p.estabelecimento, 'P'::text lista, p.id_entidade, NULL::text unidade_medida, NULL::numeric cfop
  FROM (SELECT i.estabelecimento, i.id_entidade
          FROM pg_temp.efd_item i
         WHERE i.tipo_nota = 'E' AND i.familia <> 'A100'
           AND coalesce(i.modelo::text, ' ') <> '65'
        UNION ALL
        SELECT c.estabelecimento, c.id_entidade FROM pg_temp.efd_citado c WHERE c.lista = 'P') p
UNION ALL
SELECT DISTINCT u.estabelecimento, 'U', NULL::integer, trim(u.unidade_medida), trunc(u.cfop)
  FROM (SELECT DISTINCT c.estabelecimento, c.unidade_medida, c.cfop
          FROM pg_temp.efd_citado c
         WHERE c.lista = 'U') u
