-- Package vorta_fis.pkg_inconsistencia_fiscal: documents of a period that
-- keep an assessment from being trusted. For the PIS/COFINS assessment
-- (APURACAO 'PIS/COFINS'): documents of the company and its branches dated in
-- the period that are still being typed or processed, and documents issued in
-- contingency that were never authorized.
CREATE OR REPLACE FUNCTION vorta_fis.pkg_inconsistencia_fiscal__ppl_inconsistencia_fiscal(
  p_codigo_empresa integer, p_data_inicial date, p_data_final date)
RETURNS TABLE (
  tipo text, origem text, codigo_empresa integer, bloco_efd text, pdv integer, modelo text, especie text,
  serie text, documento bigint, forma_emissao text, data_emissao date, data_saida_entrada date,
  situacao text, descricao_inconsistencia text, apuracao text, id_nota_fiscal bigint)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT ON (v.id_nota_fiscal)
         CASE v.tipo_nota WHEN 'S' THEN 'Saída' ELSE 'Entrada' END,
         'Nota Fiscal', v.codigo_empresa, v.bloco_efd, NULL::integer, v.modelo, v.especie, v.serie,
         v.numero_documento, v.forma_emissao, v.data_emissao, v.data_saida_entrada, v.situacao_nfe,
         CASE WHEN v.situacao IN ('D', 'P') THEN 'Nota "' || v.situacao_nfe || '" no período de apuração.'
              ELSE 'Nota emitida em contingência (' || v.forma_emissao || ') sem autorização.' END,
         'PIS/COFINS', v.id_nota_fiscal
    FROM vorta_fis.v_item_nota_pis_cofins v
   WHERE v.codigo_empresa IN (SELECT e.codigo_empresa FROM vorta_fis.empresas_escopo(p_codigo_empresa) e)
     AND CASE v.tipo_nota WHEN 'S' THEN v.data_emissao ELSE v.data_saida_entrada END
         BETWEEN p_data_inicial AND p_data_final
     AND (v.situacao IN ('D', 'P')
          OR (v.forma_emissao IN ('Contigencia', 'SCAN', 'DPEC', 'FS-DA') AND v.situacao <> 'A' AND v.situacao <> 'C'))
   ORDER BY v.id_nota_fiscal
$$;
