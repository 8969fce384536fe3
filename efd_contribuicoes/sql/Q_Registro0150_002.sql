-- Participants of the establishment: the partners its document lines cite,
-- gathered as the lines are written (pg_temp.efd_bloco0: a cancelled, denied
-- or unused goods document cites none), and the partners of the period's
-- other operations (F100).
SELECT /*PRG# 8794*/
       '0150' reg,
       e.id_entidade cod_part,
       vorta_fis.efd_texto(e.nome, 100) nome,
       lpad(p.codigo_bacen::text, 5, '0') cod_pais,
       CASE WHEN e.tipo_entidade = 'J' OR length(trim(translate(e.cpf_cnpj, '.-/', ''))) = 14
            THEN trim(translate(e.cpf_cnpj, '.-/', '')) END cnpj,
       -- a 14-digit document is a CNPJ, never a CPF
       CASE WHEN e.tipo_entidade = 'F' AND length(trim(translate(e.cpf_cnpj, '.-/', ''))) < 14
            THEN trim(translate(e.cpf_cnpj, '.-/', '')) END cpf,
       CASE WHEN e.tipo_entidade IN ('E', 'F') OR upper(trim(e.rg_inscricao)) = 'ISENTO' THEN NULL
            ELSE vorta_fis.efd_codigo(translate(e.rg_inscricao, '.-/', ''), 14, 'IE do registro 0150') END ie,
       CASE WHEN e.tipo_entidade = 'E' THEN '9999999'
            ELSE to_char(cid.codigo_municipio_ibge, 'FM0000000') END cod_mun,
       vorta_fis.efd_codigo(vorta.retira_espacos(cl.suframa), 9, 'SUFRAMA do registro 0150') suframa,
       vorta_fis.efd_texto(e.endereco, 60) "end",
       vorta_fis.efd_texto(e.numero, 255) num,
       vorta_fis.efd_texto(e.complemento_endereco, 60) compl,
       vorta_fis.efd_texto(e.bairro, 60) bairro,
       '#FIM#' delimitador_fim
  FROM vorta_ven.entidade e
  LEFT JOIN vorta_fin.cliente cl ON cl.id_entidade = e.id_entidade
  LEFT JOIN vorta_fis.pais p ON p.id_pais = e.id_pais
  LEFT JOIN vorta_fin.cep ce ON ce.cep = e.cep
  LEFT JOIN vorta_fin.cidade cid ON cid.id_cidade = ce.codigo_cidade
 WHERE e.id_entidade IN (
         SELECT d.id_entidade FROM pg_temp.efd_bloco0 d
          WHERE d.estabelecimento = :CODIGO_EMPRESA AND d.lista = 'P'
         UNION
         SELECT o.id_entidade FROM vorta_fis.pc_outras_contribuicoes o
          WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND o.codigo_empresa = :CODIGO_EMPRESA
         UNION
         SELECT o.id_entidade FROM vorta_fis.pc_outros_creditos o
          WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND o.codigo_empresa = :CODIGO_EMPRESA)
 GROUP BY e.id_entidade, e.nome, p.codigo_bacen, e.tipo_entidade, e.cpf_cnpj, e.rg_inscricao,
          cid.codigo_municipio_ibge, cl.suframa, e.endereco, e.numero, e.complemento_endereco, e.bairro
 ORDER BY e.id_entidade
