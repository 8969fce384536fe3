-- What block 0 lists of the run's item rows, per establishment, gathered for
-- every establishment at once: the partners of the documents (LISTA 'P':
-- input notes with credit and output notes of blocks A and C, outside model
-- 65; register 0150) and the units and CFOPs of the goods items (LISTA 'U':
-- registers 0190 and 0400).
CREATE TEMP TABLE efd_bloco0 AS
SELECT DISTINCT i.estabelecimento, 'P'::text lista, i.id_entidade, NULL::text unidade_medida, NULL::numeric cfop
  FROM pg_temp.efd_item i
 WHERE (i.tipo_nota = 'E' OR (i.tipo_nota = 'S' AND i.familia IN ('A100', 'C100')))
   AND coalesce(i.modelo::text, ' ') <> '65'
UNION ALL
SELECT DISTINCT u.estabelecimento, 'U', NULL::integer, trim(u.unidade_medida), trunc(u.cfop)
  FROM (SELECT DISTINCT i.estabelecimento, i.unidade_medida, i.cfop
          FROM pg_temp.efd_item i
         WHERE i.registro = 'C170') u
