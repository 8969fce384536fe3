-- Establishments of the layout (server function), each with its company row,
-- postal code and city. A missing city comes back empty and stops the run.
SELECT /*PRG# 8794*/
       '0140' reg,
       e.codigo_empresa cod_est,
       vorta_fis.efd_texto(e.razao_social, 100) nome,
       trim(translate(e.cgc, '.-/', '')) cnpj,
       e.uf,
       CASE WHEN :LAYOUT >= 5 AND trim(e.inscricao_estadual) = 'ISENTO' THEN NULL
            ELSE vorta_fis.efd_codigo(translate(e.inscricao_estadual, '.-/', ''), 14, 'IE do registro 0140') END ie,
       to_char(cid.codigo_municipio_ibge, 'FM0000000') cod_mun,
       vorta_fis.efd_texto(e.inscricao_municipal, 255) im,
       ' ' suframa,
       '#FIM#' delimitador_fim,
       e.codigo_empresa,
       cid.id_cidade
  FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) est(cod)
  JOIN vorta_fis.empresa e ON e.codigo_empresa = est.cod
  LEFT JOIN vorta_fin.cep ce ON ce.cep = e.cep
  LEFT JOIN vorta_fin.cidade cid ON cid.id_cidade = ce.codigo_cidade
 ORDER BY e.codigo_empresa
