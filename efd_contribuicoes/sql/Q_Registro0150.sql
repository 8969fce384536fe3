-- Participants of the establishment (layout 006: of its registration group):
-- partners of its documents (gathered from the run's item rows: input notes
-- with credit and output notes of blocks A and C, outside model 65),
-- described as the note views describe a note's partner (its entity, with the
-- entity's city and country), once per entity, and partners of the period's
-- other operations, described from the entity. One line per participant code.
WITH nota AS (
  SELECT e.id_entidade::text cod_part, e.nome razao_social, p.codigo_bacen codigo_pais_dest, e.cpf_cnpj,
         e.rg_inscricao, c.codigo_municipio_ibge codigo_municipio, e.endereco, e.numero, e.complemento_endereco, e.bairro,
         e.id_entidade, e.tipo_entidade tipo
    FROM pg_temp.efd_bloco0 d
    JOIN vorta_ven.entidade e ON e.id_entidade = d.id_entidade
    LEFT JOIN vorta_fin.cidade c ON c.id_cidade = e.id_cidade
    LEFT JOIN vorta_fis.pais p ON p.id_pais = e.id_pais
   WHERE d.estabelecimento = :CODIGO_EMPRESA AND d.lista = 'P'
),
linha AS (
  SELECT n.cod_part::varchar(61) cod_part,
         substr(trim(n.razao_social), 1, 100) nome,
         lpad(coalesce(nullif(trim(n.codigo_pais_dest::text), ''), '1058'), 5, '0') cod_pais,
         CASE WHEN n.tipo = 'J' OR length(trim(translate(n.cpf_cnpj, '.-/', ''))) = 14
              THEN trim(translate(n.cpf_cnpj, '.-/', '')) END cnpj,
         CASE WHEN n.tipo = 'F' AND length(trim(translate(n.cpf_cnpj, '.-/', ''))) < 14
              THEN trim(translate(n.cpf_cnpj, '.-/', '')) END cpf,
         CASE WHEN upper(trim(n.rg_inscricao)) = 'ISENTO' THEN NULL
              WHEN n.tipo = 'J' THEN trim(translate(n.rg_inscricao, '.-/', '')) END ie,
         CASE WHEN n.tipo = 'E' THEN NULL ELSE lpad(n.codigo_municipio::text, 7, '0') END cod_mun,
         vorta.retira_espacos(cl.suframa) suframa,
         trim(n.endereco) "end",
         substr(trim(n.numero), 1, 10) num,
         n.complemento_endereco compl,
         trim(n.bairro) bairro
    FROM nota n
    LEFT JOIN vorta_fin.cliente cl ON cl.id_entidade = n.id_entidade
  UNION
  SELECT e.id_entidade::text::varchar(61),
         e.nome,
         lpad(p.codigo_bacen::text, 5, '0')::varchar(5),
         CASE WHEN e.tipo_entidade = 'J' OR length(trim(translate(e.cpf_cnpj, '.-/', ''))) = 14
              THEN trim(translate(e.cpf_cnpj, '.-/', '')) END,
         CASE WHEN e.tipo_entidade = 'F' AND length(trim(translate(e.cpf_cnpj, '.-/', ''))) < 14
              THEN trim(translate(e.cpf_cnpj, '.-/', '')) END,
         CASE WHEN e.tipo_entidade IN ('E', 'F') OR upper(trim(e.rg_inscricao)) = 'ISENTO' THEN NULL
              ELSE trim(translate(e.rg_inscricao, '.-/', '')) END,
         CASE WHEN e.tipo_entidade = 'E' THEN '9999999'
              ELSE to_char(cid.codigo_municipio_ibge, 'FM0000000') END,
         vorta.retira_espacos(cl.suframa),
         e.endereco,
         e.numero,
         e.complemento_endereco,
         e.bairro
    FROM vorta_ven.entidade e
    LEFT JOIN vorta_fin.cliente cl ON cl.id_entidade = e.id_entidade
    LEFT JOIN vorta_fis.pais p ON p.id_pais = e.id_pais
    LEFT JOIN vorta_fin.cep ce ON ce.cep = e.cep
    LEFT JOIN vorta_fin.cidade cid ON cid.id_cidade = ce.codigo_cidade
   WHERE e.id_entidade IN (
           SELECT o.id_entidade FROM vorta_fis.pc_outras_contribuicoes o
            WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
              AND o.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
           UNION
           SELECT o.id_entidade FROM vorta_fis.pc_outros_creditos o
            WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
              AND o.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT)))
)
SELECT DISTINCT ON (l.cod_part COLLATE "C") /*PRG# 8794*/
       '0150' reg, vorta_fis.efd_codigo(l.cod_part, 60, 'COD_PART do registro 0150') cod_part,
       vorta_fis.efd_texto(l.nome, 100) nome, l.cod_pais, l.cnpj, l.cpf,
       vorta_fis.efd_codigo(l.ie, 14, 'IE do registro 0150') ie, l.cod_mun,
       vorta_fis.efd_codigo(l.suframa, 9, 'SUFRAMA do registro 0150') suframa, vorta_fis.efd_texto(l."end", 60) "end", vorta_fis.efd_texto(l.num, 255) num,
       vorta_fis.efd_texto(l.compl, 60) compl, vorta_fis.efd_texto(l.bairro, 60) bairro,
       '#FIM#' delimitador_fim
  FROM linha l
 ORDER BY l.cod_part COLLATE "C", l.nome, l.cnpj, l.cpf, l.ie, l.cod_mun, l."end", l.num, l.compl, l.bairro
