SELECT /*PRG# 8794*/
       '0100' reg,
       vorta_fis.efd_texto(vorta.retira_espacos(apc.nome_contador), 100) nome,
       substr(lpad(translate(apc.cpf_contador::text, '-./ ', ''), 11, '0'), 1, 11) cpf,
       substr(translate(apc.crc_contador, '-./ ', ''), 1, 15) crc,
       CASE WHEN :LAYOUT >= 3 AND ofc.tipo_entidade IS NOT NULL AND ofc.tipo_entidade <> 'J' THEN NULL
            WHEN length(translate(ofc.cpf_cnpj, '-./ ', '')) <> 14 THEN NULL  -- a CPF is never a CNPJ
            ELSE translate(ofc.cpf_cnpj, '-./ ', '') END cnpj,
       vorta.retira_espacos(translate(ofc.cep, '.-', '')) cep,
       vorta_fis.efd_texto(vorta.retira_espacos(ofc.endereco), 60) "end",
       vorta_fis.efd_texto(vorta.retira_espacos(ofc.numero), 255) num,
       vorta_fis.efd_texto(vorta.retira_espacos(ofc.complemento_endereco), 60) compl,
       vorta_fis.efd_texto(vorta.retira_espacos(ofc.bairro), 60) bairro,
       vorta_fis.efd_texto(translate(ofc.fone, '-() ', ''), 11) fone,
       vorta_fis.efd_texto(translate(ofc.fax, '-() ', ''), 11) fax,
       vorta_fis.efd_texto(vorta.retira_espacos(mail.e_mail), 255) email,
       to_char(cid.codigo_municipio_ibge, 'FM0000000') cod_mun,
       '#FIM#' delimitador_fim,
       apc.codigo_empresa
  FROM vorta_fis.apuracao_pis_cofins apc
  LEFT JOIN vorta_ven.entidade ofc ON ofc.id_entidade = apc.id_entidade_escritorio
  LEFT JOIN vorta_fin.cep ce ON ce.cep = ofc.cep
  LEFT JOIN vorta_fin.cidade cid ON cid.id_cidade = ce.codigo_cidade
  LEFT JOIN LATERAL (SELECT x.e_mail
                       FROM vorta_ven.entidade x
                      WHERE lpad(vorta.so_numero(x.cpf_cnpj), 11, '0') = lpad(apc.cpf_contador::text, 11, '0')
                      ORDER BY x.id_entidade
                      LIMIT 1) mail ON true
 WHERE apc.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
 LIMIT 1
