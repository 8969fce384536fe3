SELECT CAST(NULL AS integer) id_codigo_receita_pis_cofins, CAST(NULL AS varchar) cod_receita, CAST(NULL AS varchar) codigo_receita
UNION ALL
SELECT a.id_codigo_receita_pis_cofins, substr(a.codigo_receita || ' - ' || a.descricao, 1, 255), a.codigo_receita
  FROM vorta_fis.codigo_receita_pis_cofins a
 WHERE a.codigo_tipo_imposto = :codigo_tipo_imposto
ORDER BY 3 NULLS FIRST
