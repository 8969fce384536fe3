-- Daily consolidations of the establishment's CF-e SAT equipment (layout 006:
-- of every company with its CNPJ): output documents of block C800 of the
-- period with a contributing PIS situation, by model, equipment, day and
-- company, when at least one document of the group is not cancelled-type.
-- The writer writes the first six columns; the rest are keys.
SELECT 'C860' reg,
       g.modelo cod_mod,
       vorta_fis.efd_codigo(g.nr_sat, 9, 'NR_SAT do registro C860') nr_sat,
       to_char(g.data_emissao, 'DDMMYYYY') dt_doc,
       vorta_fis.efd_codigo(g.doc_ini::text, 9, 'DOC_INI do registro C860') doc_ini,
       vorta_fis.efd_codigo(g.doc_fim::text, 9, 'DOC_FIM do registro C860') doc_fim,
       to_char(g.data_emissao, 'YYYYMMDD')::bigint chave1,
       g.codigo_empresa chave2,
       g.nr_sat chave3,
       g.validos
  FROM (SELECT trim(v.modelo) modelo, p.sat_numero_serie_equipamento nr_sat, v.data_emissao, v.codigo_empresa,
               min(v.documento) doc_ini, max(v.documento) doc_fim,
               count(DISTINCT v.id_nota_fiscal) FILTER (WHERE v.cod_sit NOT IN ('02', '04', '05')) validos
          FROM vorta_fis.v_nota_saida_pis_cofins v
          LEFT JOIN vorta_mat.nota_saida ns ON ns.id_nota_fiscal = v.id_nota_fiscal
          LEFT JOIN vorta_pdv.cupom cp ON cp.id_cupom = ns.id_cupom
          LEFT JOIN vorta_fin.pdv p ON p.sequencial_pdv = cp.sequencial_pdv
         WHERE v.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
           AND v.data_emissao BETWEEN :DATA_INICIAL AND :DATA_FINAL
           AND v.bloco_efd = 'C800'
           AND lpad(trim(v.cst_pis), 2, '0') IN ('01', '02', '04', '05', '06', '07', '08', '09', '49', '99')
         GROUP BY trim(v.modelo), p.sat_numero_serie_equipamento, v.data_emissao, v.codigo_empresa) g
 WHERE g.validos > 0
 ORDER BY g.data_emissao, g.codigo_empresa, g.nr_sat COLLATE "C", g.modelo
