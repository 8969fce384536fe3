-- Process references of the establishment's other operations (those of
-- register F100, with the same keys), when the process has an origin; in key
-- order. The period's process numbers fit the field (checked before the run).
SELECT /*PRG# 8794*/
       'F111' reg,
       trim(substr(o.processo_referenciado, 1, 20)) num_proc,
       o.origem_processo ind_proc,
       '#FIM#' delimitador_fim,
       o.chave1,
       o.chave2
  FROM (SELECT 0 chave1, x.id_pc_outras_contribuicoes chave2, x.codigo_empresa, x.id_operacao_pis_cofins,
               x.processo_referenciado, x.origem_processo
          FROM vorta_fis.pc_outras_contribuicoes x
         WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS
        UNION ALL
        SELECT 1, x.id_pc_outros_creditos, x.codigo_empresa, x.id_operacao_pis_cofins,
               x.processo_referenciado, x.origem_processo
          FROM vorta_fis.pc_outros_creditos x
         WHERE x.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS) o
 WHERE o.origem_processo IS NOT NULL
   AND vorta_fis.efd_empresa_bloco_f(o.codigo_empresa, :CODIGO_EMPRESA, :LAYOUT)
 ORDER BY o.chave1, o.chave2
