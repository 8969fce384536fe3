SELECT a.id_pc_ajuste_contribuicao, a.id_apuracao_pis_cofins, a.codigo_contribuicao, a.codigo_tipo_imposto,
       a.tipo_ajuste, a.codigo_ajuste, a.numero_documento, a.data, a.valor, a.descricao_ajuste,
       a.usuario_criacao, a.data_criacao, a.usuario_alteracao, a.data_alteracao, a.aliquota,
       ti.descricao desc_tipo_imposto, aj.descricao desc_ajuste,
       CASE WHEN a.tipo_ajuste = 0 THEN 'Redução' ELSE 'Acréscimo' END desc_tipo_ajuste,
       a.usuario_criacao || ' - ' || to_char(a.data_criacao, 'dd/mm/yyyy hh24:mi:ss') criacao,
       a.usuario_alteracao || ' - ' || to_char(a.data_alteracao, 'dd/mm/yyyy hh24:mi:ss') alteracao,
       'M' tipo, a.versao_registro
  FROM vorta_fis.pc_ajuste_contribuicao a
  JOIN vorta_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = a.codigo_tipo_imposto
  LEFT JOIN vorta_fis.ajuste_pis_cofins aj ON aj.codigo_ajuste = a.codigo_ajuste
 WHERE a.id_apuracao_pis_cofins = :id_apuracao_pis_cofins
UNION ALL
SELECT /*PRG# 8794*/ 0, CAST(:id_apuracao_pis_cofins AS integer), CAST(NULL AS smallint), d.imposto,
       CAST(0 AS smallint), CAST(:codigo_ajuste AS varchar), d.numero_documento::text, d.data_emissao, sum(d.valor),
       'Devolução Ref. NFe ' || d.referenciada || ' = NFe ' || d.numero_documento,
       CAST(session_user AS text), CAST(NULL AS timestamp), CAST(session_user AS text), CAST(NULL AS timestamp), d.aliquota,
       ti.descricao, aj.descricao, 'Redução',
       CAST(session_user AS text) || ' - ' || ' Automático', CAST(session_user AS text) || ' - ' || ' Automático', 'A', 0
  FROM (SELECT x.imposto, v.numero_documento, v.data_emissao,
               CASE x.imposto WHEN 3 THEN v.aliquota_pis ELSE v.aliquota_cofins END aliquota,
               CASE x.imposto WHEN 3 THEN v.valor_pis ELSE v.valor_cofins END valor,
               (SELECT string_agg(DISTINCT r.numero_documento::text, ', ')
                  FROM vorta_nfe.nota_fiscal_devolucao nd
                  JOIN vorta_nfe.nota_fiscal r ON r.id_nota_fiscal = nd.id_nota_fiscal_referenciada
                 WHERE nd.id_nota_fiscal_devolucao = v.id_nota_fiscal) referenciada
          FROM vorta_fis.v_nota_entrada_pis_cofins v
         CROSS JOIN (VALUES (3), (4)) x(imposto)
         WHERE CAST(:codigo_incidencia_tributaria AS integer) = 2
           AND v.nota_devolucao = 1
           AND v.cod_sit NOT IN ('02', '03', '04', '05')
           AND v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:codigo_empresa AS integer)) e)
           AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND EXISTS (SELECT 1 FROM vorta_nfe.nota_fiscal_devolucao nd WHERE nd.id_nota_fiscal_devolucao = v.id_nota_fiscal)
           AND CASE x.imposto WHEN 3 THEN v.valor_pis ELSE v.valor_cofins END > 0) d
  JOIN vorta_fis.tipo_imposto ti ON ti.codigo_tipo_imposto = d.imposto
  LEFT JOIN vorta_fis.ajuste_pis_cofins aj ON aj.codigo_ajuste = CAST(:codigo_ajuste AS varchar)
 GROUP BY d.imposto, d.numero_documento, d.data_emissao, d.aliquota, d.referenciada, ti.descricao, aj.descricao
ORDER BY 4, 8
