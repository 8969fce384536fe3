-- The item rows of every document the run writes, read once per run in its
-- snapshot into a temporary table that the register statements of blocks 0,
-- A, C and D read by establishment and family: the documents of each block
-- family of each establishment (input documents with credit and output
-- documents), the coupons of its fiscal printers' reductions (C400, with the
-- point of sale and reduction they are written under) and its CF-e SAT
-- documents (C800, with their equipment). REGISTRO names the item register
-- that writes the row (A170, C170, C481 and C485, C870): the one definition
-- of the items, units and natures the file cites, which block 0 lists.
CREATE TEMP TABLE efd_item AS
WITH est AS (
  SELECT e.cod FROM vorta_fis.efd_estabelecimentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) e(cod)
),
doc AS (
  SELECT est.cod estabelecimento, b.familia, d.id id_nota_fiscal
    FROM est
   CROSS JOIN (VALUES ('A100'), ('C100'), ('C500'), ('D100'), ('D200'), ('D500')) b(familia)
   CROSS JOIN LATERAL vorta_fis.efd_documentos(est.cod, :DATA_INICIAL, :DATA_FINAL, :LAYOUT, b.familia) d(id)
)
SELECT d.estabelecimento, d.familia,
       CASE WHEN d.familia = 'A100' THEN 'A170'
            -- goods items: not of a cancelled-type document; 002 to 005 with a
            -- quantity, 006 with a quantity or a value; from 003 the NFC-e
            -- items (model 65) go to C175 instead
            WHEN d.familia = 'C100' AND v.cod_sit NOT IN ('02', '04', '05')
                 AND CASE WHEN :LAYOUT >= 6 THEN coalesce(v.quantidade, 0) + coalesce(v.valor_total, 0) > 0
                          ELSE v.quantidade > 0 END
                 AND (:LAYOUT <= 2 OR trim(v.modelo) <> '65') THEN 'C170' END registro,
       NULL::integer chave_pdv, NULL::bigint chave_reducao, NULL::varchar(20) nr_sat,
       -- the description of a goods item: its principal product's, else its material's
       coalesce(p.descricao, m.nome) descricao_material,
       v.*
  FROM doc d
  JOIN vorta_fis.v_item_nota_pis_cofins v ON v.id_nota_fiscal = d.id_nota_fiscal
  LEFT JOIN vorta_mat.material m ON m.codigo_material = v.codigo_material
  -- a material has at most one principal product
  LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1
UNION ALL
-- coupons (block C400) of the reduction's company with the printer's series
-- issued on the reduction's day (from 003 not cancelled)
SELECT est.cod, 'C400', 'C481', r.sequencial_pdv, r.id_reducao_z, NULL, NULL, v.*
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
SELECT est.cod, 'C800', 'C870', NULL, NULL, p.sat_numero_serie_equipamento, NULL, v.*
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
