SELECT /*PRG# 8794*/
       '0000' reg,
       CAST(:COD_VER AS varchar) cod_ver,
       apc.tipo_escrituracao tipo_escrit,
       ' ' ind_sit_esp,
       apc.numero_recibo_anterior num_rec_anterior,
       to_char(apc.data_inicial, 'DDMMYYYY') dt_ini,
       to_char(apc.data_final, 'DDMMYYYY') dt_fin,
       vorta_fis.efd_texto(e.razao_social, 100) nome,
       trim(translate(e.cgc, '.-/', '')) cnpj,
       e.uf,
       to_char(cid.codigo_municipio_ibge, 'FM0000000') cod_mun,
       ' ' suframa,
       lpad(apc.natureza_pessoa_juridica::text, 2, '0') ind_nat_pj,
       apc.atividade_preponderante ind_ativ,
       '#FIM#' delimitador_fim,
       apc.codigo_incidencia_tributaria,
       e.codigo_ajuste_pis_cofins codigo_ajuste,
       coalesce(rp.codigo_receita, '0') codigo_receita_pis,
       coalesce(rc.codigo_receita, '0') codigo_receita_cofins,
       e.codigo_empresa,
       cid.id_cidade
  FROM vorta_fis.apuracao_pis_cofins apc
  JOIN vorta_fis.empresa e ON e.codigo_empresa = apc.codigo_empresa
  LEFT JOIN vorta_fin.cep ce ON ce.cep = e.cep
  LEFT JOIN vorta_fin.cidade cid ON cid.id_cidade = ce.codigo_cidade
  LEFT JOIN vorta_fis.codigo_receita_pis_cofins rp ON rp.id_codigo_receita_pis_cofins = apc.id_codigo_receita_pis
  LEFT JOIN vorta_fis.codigo_receita_pis_cofins rc ON rc.id_codigo_receita_pis_cofins = apc.id_codigo_receita_cofins
 WHERE apc.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
