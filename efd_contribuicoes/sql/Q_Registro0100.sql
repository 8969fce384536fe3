SELECT /*PRG# 8794*/
       '0100' reg,
       vorta.retira_espacos(apc.nome_contador) nome,
       substr(lpad(translate(apc.cpf_contador::text, '-./ ', ''), 11, '0'), 1, 11) cpf,
       substr(translate(apc.crc_contador, '-./ ', ''), 1, 15) crc,
       CASE WHEN :LAYOUT >= 3 AND ofc.tipo_entidade IS NOT NULL AND ofc.tipo_entidade <> 'J' THEN NULL
            ELSE translate(ofc.cpf_cnpj, '-./ ', '') END cnpj,
       vorta.retira_espacos(translate(ofc.cep, '.-', '')) cep,
       vorta.retira_espacos(ofc.endereco) "end",
       vorta.retira_espacos(ofc.numero) num,
       vorta.retira_espacos(ofc.complemento_endereco) compl,
       vorta.retira_espacos(ofc.bairro) bairro,
       translate(ofc.fone, '-() ', '') fone,
       translate(ofc.fax, '-() ', '') fax,
       vorta.retira_espacos(mail.e_mail) email,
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
