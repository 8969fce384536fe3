-- Head of the assessment report: company, period and the stamps of the run
-- and of the closing (24-hour time).
SELECT /*8790*/
       to_char(apc.codigo_empresa, '09') || ' - ' || e.razao_social p_empresa,
       to_char(apc.data_inicial, 'DD/MM/YYYY') || ' a ' || to_char(apc.data_final, 'DD/MM/YYYY') p_periodo,
       CASE WHEN apc.usuario_apuracao IS NULL THEN 'Não Processado'
            ELSE apc.usuario_apuracao || ' - ' || to_char(apc.data_apuracao, 'DD/MM/YYYY HH24:MI') END p_usuario_apuracao,
       CASE WHEN apc.usuario_fechamento IS NULL THEN 'Não Processado'
            ELSE apc.usuario_fechamento || ' - ' || to_char(apc.data_fechamento, 'DD/MM/YYYY HH24:MI') END p_usuario_fechamento
  FROM vorta_fis.apuracao_pis_cofins apc
  JOIN vorta_fis.empresa e ON e.codigo_empresa = apc.codigo_empresa
 WHERE apc.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
