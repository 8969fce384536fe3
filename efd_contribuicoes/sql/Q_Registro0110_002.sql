SELECT /*PRG# 8794*/
       '0110' reg,
       apc.codigo_incidencia_tributaria cod_inc_trib,
       -- the method of apportioning common credits belongs to the non-cumulative
       -- regime (1, or 3 with both): none in a cumulative period
       CASE WHEN apc.codigo_incidencia_tributaria <> 2 THEN apc.metodo_apropriacao_creditos END ind_apro_cred,
       apc.tipo_contribuicao cod_tipo_cont,
       '#FIM#' delimitador_fim
  FROM vorta_fis.apuracao_pis_cofins apc
 WHERE apc.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
