-- Cited accounts (key 2) and cost centres (key 3) that 0500 and 0600 cannot list.
SELECT c.chave, string_agg(DISTINCT btrim(c.caracter), ', ' ORDER BY btrim(c.caracter)) codigos
  FROM vorta.clausula_in c
 WHERE c.chave IN (2, 3) AND btrim(c.caracter) <> ''
   AND NOT (c.chave = 2 AND EXISTS (
              SELECT 1 FROM vorta_fis.conta_contabil cc
               WHERE btrim(cc.classificacao) = btrim(c.caracter)
                 AND cc.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e)))
   AND NOT (c.chave = 3 AND EXISTS (
              SELECT 1 FROM vorta_ger.objeto_custo o WHERE o.codigo_objeto_custo::text = btrim(c.caracter)))
 GROUP BY c.chave
 ORDER BY c.chave
