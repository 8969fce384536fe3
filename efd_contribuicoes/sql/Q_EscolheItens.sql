-- Which item rows the run writes, by establishment and family: the items of
-- the documents chosen for each block family of each establishment
-- (Q_EscolheDocumentos, analysed), the coupons of its fiscal printers' reductions
-- (C400, with the point of sale and reduction they are written under) and
-- its CF-e SAT documents (C800, with their equipment). The writer analyses it
-- before it reads the rows' columns (Q_PreparaItens).
CREATE TEMP TABLE efd_item_escolhido AS
WITH est AS (
  SELECT e.cod FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) e(cod)
)
SELECT d.estabelecimento, d.familia, NULL::integer chave_pdv, NULL::bigint chave_reducao, NULL::varchar(20) nr_sat,
       i.id_nota_fiscal, i.id_item_nota
  FROM pg_temp.efd_documento_escolhido d
  JOIN vorta_nfe.item_nota i ON i.id_nota_fiscal = d.id_nota_fiscal
 -- the goods documents' items are read by their own statement (Q_DocumentosC)
 WHERE d.familia <> 'C100'
UNION ALL
-- coupons (block C400) of the reduction's company with the printer's series
-- issued on the reduction's day (from 003 not cancelled)
SELECT est.cod, 'C400', r.sequencial_pdv, r.id_reducao_z, NULL, v.id_nota_fiscal, v.id_item_nota
  FROM est
  JOIN vorta_fis.reducao_z r ON r.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(est.cod, :LAYOUT))
  JOIN vorta_fin.pdv p ON p.sequencial_pdv = r.sequencial_pdv
  JOIN vorta_fis.v_nota_saida_pis_cofins v
    ON v.codigo_empresa = r.codigo_empresa AND v.data_emissao = r.data AND v.serie = p.serie_nota
 WHERE r.data BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND v.bloco_efd = 'C400'
   AND (:LAYOUT <= 2 OR v.situacao <> 'C')
UNION ALL
-- CF-e SAT documents (003 on) with a contributing PIS situation, outside
-- model 65, not cancelled-type and with an equipment
SELECT est.cod, 'C800', NULL, NULL, p.sat_numero_serie_equipamento, v.id_nota_fiscal, v.id_item_nota
  FROM est
  JOIN vorta_fis.v_nota_saida_pis_cofins v ON v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(est.cod, :LAYOUT))
  JOIN vorta_mat.nota_saida ns ON ns.id_nota_fiscal = v.id_nota_fiscal
  JOIN vorta_pdv.cupom cp ON cp.id_cupom = ns.id_cupom
  JOIN vorta_fin.pdv p ON p.sequencial_pdv = cp.sequencial_pdv
 WHERE :LAYOUT >= 3
   AND v.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND v.bloco_efd = 'C800'
   AND lpad(trim(v.cst_pis), 2, '0') IN ('01', '02', '04', '05', '06', '07', '08', '09', '49', '99')
   AND trim(v.modelo) <> '65'
   AND v.cod_sit NOT IN ('02', '04', '05')
   AND p.sat_numero_serie_equipamento IS NOT NULL
