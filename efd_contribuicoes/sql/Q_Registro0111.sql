-- Apportioned gross revenue: output revenue per class less the sales returns
-- (when deducted). Layout 002 reads the branch set and counts a linked return
-- once per matching output row; 003 on read the active branch set and count it
-- once per class of its product; 005 also deducts returns without a linked
-- note; 006 deducts only while the returns do not exceed the revenue.
WITH estab AS (
  SELECT s.cod FROM vorta_fis.empresas_escopo(:CODIGO_EMPRESA) s(cod) WHERE :LAYOUT <= 2
  UNION ALL
  SELECT s.cod FROM vorta_fis.efd_filiais_ativas(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL) s(cod) WHERE :LAYOUT >= 3
),
receita AS (
  -- the period's output rows, summed for the run (Q_PreparaSaidas)
  SELECT s.rateio_credito classe, sum(s.total_rateio) valor
    FROM pg_temp.efd_saida s
   WHERE s.codigo_empresa = ANY (ARRAY(SELECT cod FROM estab))
   GROUP BY s.rateio_credito
),
devolucao_por_linha AS (
  SELECT o.rateio_credito classe, coalesce(t.total_rateio, 0) valor
    FROM vorta_fis.v_nota_entrada_pis_cofins t
    JOIN vorta_nfe.nota_fiscal_devolucao d ON d.id_nota_fiscal_devolucao = t.id_nota_fiscal
    JOIN vorta_fis.v_nota_saida_pis_cofins o
      ON o.id_nota_fiscal = d.id_nota_fiscal_referenciada AND o.codigo_produto = t.codigo_produto
   WHERE :LAYOUT <= 2
     AND t.codigo_empresa = ANY (ARRAY(SELECT cod FROM estab))
     AND t.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL
     AND t.nota_devolucao = 1
),
devolucao_por_classe AS (
  SELECT r.classe, coalesce(t.total_rateio, 0) valor
    FROM vorta_fis.v_nota_entrada_pis_cofins t
    JOIN (SELECT DISTINCT d.id_nota_fiscal_devolucao, o.codigo_produto, o.rateio_credito classe
            FROM vorta_nfe.nota_fiscal_devolucao d
            JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal_devolucao
            JOIN vorta_fis.v_nota_saida_pis_cofins o ON o.id_nota_fiscal = d.id_nota_fiscal_referenciada
           WHERE n.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL
             AND n.codigo_empresa = ANY (ARRAY(SELECT cod FROM estab))) r
      ON r.id_nota_fiscal_devolucao = t.id_nota_fiscal AND r.codigo_produto = t.codigo_produto
   WHERE :LAYOUT >= 3
     AND t.codigo_empresa = ANY (ARRAY(SELECT cod FROM estab))
     AND t.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL
     AND t.nota_devolucao = 1
),
devolucao_sem_nota AS (
  SELECT CASE WHEN t.codigo_tipo_tributacao <> 1 OR t.aliquota_pis = 0 THEN 'NT'
              WHEN t.codigo_tipo_tributacao = 1 THEN 'MI'
              ELSE 'EX' END classe,
         coalesce(t.total_rateio, 0) valor
    FROM vorta_fis.v_nota_entrada_pis_cofins t
    JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = t.id_nota_fiscal
   WHERE :LAYOUT = 5
     AND t.codigo_empresa IN (SELECT s.cod FROM vorta_fis.empresas_escopo(:CODIGO_EMPRESA) s(cod))
     AND t.data_saida_entrada BETWEEN :DATA_INICIAL AND :DATA_FINAL
     AND n.finalidade_emissao = 4 AND n.situacao = 'A' AND n.origem = 'ES'
     AND NOT EXISTS (SELECT 1 FROM vorta_nfe.nota_fiscal_devolucao d
                      WHERE d.id_nota_fiscal_devolucao = t.id_nota_fiscal)
),
devolucao AS (
  SELECT x.classe, sum(x.valor) valor
    FROM (SELECT * FROM devolucao_por_linha
          UNION ALL SELECT * FROM devolucao_por_classe
          UNION ALL SELECT * FROM devolucao_sem_nota) x
   WHERE CAST(:DEDUZIR_DEVOLUCAO_VENDAS AS integer) = 1
   GROUP BY x.classe
),
apurada AS (
  SELECT k.classe,
         CASE WHEN :LAYOUT >= 6 AND coalesce(d.valor, 0) > coalesce(r.valor, 0) THEN coalesce(r.valor, 0)
              ELSE coalesce(r.valor, 0) - coalesce(d.valor, 0) END valor
    FROM (VALUES ('MI'), ('NT'), ('EX')) k(classe)
    LEFT JOIN receita r ON r.classe = k.classe
    LEFT JOIN devolucao d ON d.classe = k.classe
),
total AS (
  SELECT max(CASE WHEN classe = 'MI' THEN valor END) mi,
         max(CASE WHEN classe = 'NT' THEN valor END) nt,
         max(CASE WHEN classe = 'EX' THEN valor END) ex
    FROM apurada
)
SELECT /*PRG# 8794*/
       '0111' reg,
       replace(to_char(trunc(t.mi, 2), 'FM9999999999999990.00'), '.', ',') rec_bru_ncum_trib_mi,
       replace(to_char(trunc(t.nt, 2), 'FM9999999999999990.00'), '.', ',') rec_bru_ncum_nt_mi,
       replace(to_char(trunc(t.ex, 2), 'FM9999999999999990.00'), '.', ',') rec_bru_ncum_exp,
       '0,00' rec_bru_cum,
       replace(to_char(trunc(t.mi + t.nt + t.ex, 2), 'FM9999999999999990.00'), '.', ',') rec_bru_total,
       '#FIM#' delimitador_fim
  FROM total t
