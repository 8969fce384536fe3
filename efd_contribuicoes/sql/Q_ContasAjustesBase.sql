-- Accounts of the period's base adjustments of one tax, for register 0500.
SELECT btrim(cc.classificacao) cod_cta
  FROM vorta_fis.pc_ajuste_contribuicao_bc b
  JOIN vorta_fis.conta_contabil cc ON cc.codigo_conta_contabil = b.codigo_conta_contabil
 WHERE b.id_apuracao_pis_cofins = CAST(:ID_APURACAO_PIS_COFINS AS integer)
   AND b.codigo_tipo_imposto = CAST(:TIPO_IMPOSTO AS integer)
