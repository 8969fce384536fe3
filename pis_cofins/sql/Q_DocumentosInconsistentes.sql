-- Inconsistent documents of a period: the fiscal inconsistencies of the
-- company and dates, then the probable inconsistencies the last run stored.
SELECT i.tipo, i.origem, i.codigo_empresa, i.bloco_efd, i.pdv, i.modelo, i.especie, i.serie,
       i.documento, i.forma_emissao, i.data_emissao, i.data_saida_entrada, i.situacao,
       CAST(NULL AS varchar(200)) produto, i.descricao_inconsistencia, i.apuracao
  FROM vorta_fis.pkg_inconsistencia_fiscal__ppl_inconsistencia_fiscal(
         CAST(:P_CODIGO_EMPRESA AS integer), CAST(:P_DATA_INICIAL AS date), CAST(:P_DATA_FINAL AS date)) i
 WHERE i.apuracao = 'PIS/COFINS'
UNION ALL
SELECT CASE WHEN a.tipo = 'S' THEN 'Saída' ELSE 'Entrada' END, a.origem, a.codigo_empresa, a.bloco_efd,
       a.sequencial_pdv, NULL, NULL, NULL,
       a.numero_documento, NULL, a.data_emissao, NULL, NULL,
       a.descricao, a.descricao_inconsistencia, 'PIS/COFINS'
  FROM vorta_fis.apuracao_pis_cofins_inconsist a
 WHERE a.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
