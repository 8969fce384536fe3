SELECT t.*, count(t.codigo_empresa) over() qtde FROM (
SELECT f.codigo_empresa_filial codigo_empresa, e.cgc,
       coalesce(CASE WHEN e.tipo_pessoa = 'J' THEN vorta.formata_cnpj(e.cgc) ELSE vorta.formata_cpf(e.cgc) END, '')
       || ' / ' || coalesce(vorta.formata_rg_inscricao(trim(e.inscricao_estadual), e.tipo_pessoa, e.uf), '') cnpj_ie
  FROM vorta_fis.filial f
  JOIN vorta_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
 WHERE f.codigo_empresa = :codigo_empresa
   -- an affiliate keeps its own assessment: it is not consolidated here
   AND f.coligada = 0
 GROUP BY f.codigo_empresa_filial, e.cgc, e.tipo_pessoa, e.inscricao_estadual, e.uf) t
 ORDER BY t.cgc
