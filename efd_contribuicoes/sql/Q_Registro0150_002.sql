-- Participants of the establishment: input partners with credit, output
-- partners, and the partners of the period's other operations.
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
         SELECT v.id_entidade
           FROM vorta_fis.v_nota_entrada_pis_cofins v
          WHERE v.codigo_empresa = :CODIGO_EMPRESA
            AND v.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL
            AND v.bloco_efd IN ('A100', 'C100', 'C500', 'D100', 'D500')
          GROUP BY v.id_entidade
         HAVING bool_or(v.codigo_tipo_tributacao = 1)
             OR round(sum(coalesce(v.valor_pis_mi, 0) + coalesce(v.valor_pis_nt, 0) + coalesce(v.valor_pis_ex, 0)), 2)
              + round(sum(coalesce(v.valor_cofins_mi, 0) + coalesce(v.valor_cofins_nt, 0) + coalesce(v.valor_cofins_ex, 0)), 2) > 0
         UNION
         SELECT v.id_entidade
           FROM vorta_fis.v_nota_saida_pis_cofins v
          WHERE v.codigo_empresa = :CODIGO_EMPRESA
            AND v.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
            AND v.bloco_efd IN ('A100', 'C100')
         UNION
         SELECT o.id_entidade FROM vorta_fis.pc_outras_contribuicoes o
          WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND o.codigo_empresa = :CODIGO_EMPRESA
         UNION
         SELECT o.id_entidade FROM vorta_fis.pc_outros_creditos o
          WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS AND o.codigo_empresa = :CODIGO_EMPRESA)
 GROUP BY e.id_entidade, e.nome, p.codigo_bacen, e.tipo_entidade, e.cpf_cnpj, e.rg_inscricao,
          cid.codigo_municipio_ibge, cl.suframa, e.endereco, e.numero, e.complemento_endereco, e.bairro
 ORDER BY e.id_entidade
