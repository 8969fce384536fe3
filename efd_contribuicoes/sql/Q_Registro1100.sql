-- Credit control (1100 PIS, 1500 COFINS): the credits of the period and of
-- earlier periods with a balance, by period, origin, successor CNPJ and code.
-- Each credit counts once, with its uses up to the period's end only, so a
-- file written again after later periods keeps its figures.
WITH empresas AS (
  SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(CAST(:CODIGO_EMPRESA AS integer)) e
   WHERE CAST(:LAYOUT AS integer) = 2
  UNION ALL
  SELECT f FROM vorta_fis.efd_filiais_ativas(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date),
                                             CAST(:DATA_FINAL AS date)) f
   WHERE CAST(:LAYOUT AS integer) > 2
), creditos AS (
  SELECT c.*, coalesce(c.periodo_apuracao, a.data_inicial) < CAST(:DATA_INICIAL AS date) anterior,
         coalesce(c.periodo_apuracao, a.data_final) apuracao
    FROM vorta_fis.pc_apuracao_credito c
    LEFT JOIN vorta_fis.apuracao_pis_cofins a ON a.id_apuracao_pis_cofins = c.id_apuracao_pis_cofins
   WHERE c.codigo_tipo_imposto = CAST(:TIPO_IMPOSTO AS integer)
     AND coalesce(c.periodo_apuracao, a.data_inicial) <= CAST(:DATA_FINAL AS date)
     AND coalesce(a.codigo_empresa, c.codigo_empresa) IN (SELECT codigo_empresa FROM empresas)
), usos AS (
  SELECT c.id_pc_apuracao_credito,
         count(u.id_pc_utilizacao_credito) usos,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao < CAST(:DATA_INICIAL AS date)
                                                           AND u.tipo_utilizacao = 'DESC'), 0) ant_desc,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao < CAST(:DATA_INICIAL AS date)
                                                           AND u.tipo_utilizacao = 'PER'), 0) ant_per,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao < CAST(:DATA_INICIAL AS date)
                                                           AND u.tipo_utilizacao = 'DCOMP'), 0) ant_dcomp,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date)
                                                           AND CAST(:DATA_FINAL AS date) AND u.tipo_utilizacao = 'DESC'), 0) desc_per,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date)
                                                           AND CAST(:DATA_FINAL AS date) AND u.tipo_utilizacao = 'PER'), 0) per_per,
         coalesce(sum(u.valor_credito_utilizado) FILTER (WHERE u.periodo_utilizacao BETWEEN CAST(:DATA_INICIAL AS date)
                                                           AND CAST(:DATA_FINAL AS date) AND u.tipo_utilizacao = 'DCOMP'), 0) dcomp_per,
         count(u.id_pc_utilizacao_credito) FILTER (WHERE u.tipo_utilizacao = 'DESC'
                                                     AND u.periodo_utilizacao <= CAST(:DATA_FINAL AS date)) usos_desc
    FROM creditos c
    LEFT JOIN vorta_fis.pc_utilizacao_credito u
      ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito AND u.periodo_utilizacao <= CAST(:DATA_FINAL AS date)
   GROUP BY c.id_pc_apuracao_credito
), t AS (
  SELECT c.*, u.*, coalesce(c.valor_credito_disponivel, 0) disponivel,
         -- credits of the period: the uses of the period only, refunds and compensations off the balance
         CASE WHEN c.anterior THEN coalesce(c.valor_credito_disponivel, 0)
              ELSE coalesce(c.valor_credito_disponivel, 0) - u.per_per - u.dcomp_per END saldo_base
    FROM creditos c JOIN usos u ON u.id_pc_apuracao_credito = c.id_pc_apuracao_credito
   WHERE c.anterior
      -- a credit of the period left partly unused keeps its balance for the next
      -- period in every layout
      OR CASE WHEN CAST(:LAYOUT AS integer) = 2 THEN u.desc_per = 0 OR coalesce(c.valor_credito_disponivel, 0) - u.desc_per > 0
              WHEN CAST(:LAYOUT AS integer) IN (3, 4) THEN u.usos_desc > 0 AND c.valor_credito_disponivel - u.desc_per > 0
              ELSE (u.usos_desc > 0 OR u.usos = 0) AND coalesce(c.valor_credito_disponivel, 0) - u.desc_per > 0 END
), tmp AS (
  SELECT CASE WHEN t.origem_credito = 1 THEN '02' ELSE '01' END orig_cred, t.cnpj_sucedida, t.codigo_tipo_receita,
         t.codigo_tipo_credito, to_char(t.apuracao, 'MMYYYY') per_apu_cred,
         sum(t.disponivel) apurado,
         sum(CASE WHEN t.anterior THEN t.ant_desc ELSE 0 END) ant_desc,
         sum(CASE WHEN t.anterior THEN t.ant_per ELSE 0 END) ant_per,
         sum(CASE WHEN t.anterior THEN t.ant_dcomp ELSE 0 END) ant_dcomp,
         sum(t.desc_per) desc_per, sum(t.per_per) per_per, sum(t.dcomp_per) dcomp_per,
         sum(t.saldo_base - CASE WHEN t.anterior THEN t.ant_desc + t.ant_per + t.ant_dcomp ELSE 0 END) saldo
    FROM t
   GROUP BY 1, t.cnpj_sucedida, t.codigo_tipo_receita, t.codigo_tipo_credito, 5
)
SELECT /*PRG# 8794*/
       CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN '1100' ELSE '1500' END reg,
       x.per_apu_cred,
       x.orig_cred,
       x.cnpj_sucedida cnpj_suc,
       lpad(x.codigo_tipo_credito::text, 3, '0') cod_cred,
       vorta_fis.efd_valor(x.apurado) vl_cred_apu,
       '0,00' vl_cred_ext_apu,
       vorta_fis.efd_valor(x.apurado) vl_tot_cred_apu,
       vorta_fis.efd_valor(x.ant_desc) vl_cred_desc_pa_ant,
       CASE WHEN x.ant_per > 0 OR lpad(x.codigo_tipo_credito::text, 3, '0') IN
                 ('201', '202', '203', '204', '208', '301', '302', '303', '304', '307', '308')
            THEN vorta_fis.efd_valor(x.ant_per) END vl_cred_per_pa_ant,
       CASE WHEN x.ant_dcomp > 0 OR x.codigo_tipo_receita = 3 THEN vorta_fis.efd_valor(x.ant_dcomp) END vl_cred_dcomp_pa_ant,
       vorta_fis.efd_valor(x.apurado - x.ant_desc - x.ant_per - x.ant_dcomp) sd_cred_disp_efd,
       vorta_fis.efd_valor(x.desc_per) vl_cred_desc_efd,
       vorta_fis.efd_valor(x.per_per) vl_cred_per_efd,
       vorta_fis.efd_valor(x.dcomp_per) vl_cred_dcomp_efd,
       '0' vl_cred_trans,
       '0' vl_cred_out,
       vorta_fis.efd_valor(x.apurado - x.ant_desc - x.ant_per - x.ant_dcomp - x.desc_per - x.per_per - x.dcomp_per) sld_cred_fim,
       '#FIM#' delimitador_fim
  FROM tmp x
 WHERE x.saldo > 0
 ORDER BY right(x.per_apu_cred, 4), left(x.per_apu_cred, 2), x.orig_cred, x.cnpj_sucedida, x.codigo_tipo_credito
