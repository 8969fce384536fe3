-- Whether the period has other operations (of any company) whose operation is
-- registered: the movement of register 0001 in layout 002.
SELECT /*PRG# 8794*/ 1 tem_operacao
 WHERE EXISTS (SELECT 1 FROM vorta_fis.pc_outras_contribuicoes o
                JOIN vorta_fis.operacao_pis_cofins op ON op.id_operacao_pis_cofins = o.id_operacao_pis_cofins
               WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS)
    OR EXISTS (SELECT 1 FROM vorta_fis.pc_outros_creditos o
                JOIN vorta_fis.operacao_pis_cofins op ON op.id_operacao_pis_cofins = o.id_operacao_pis_cofins
               WHERE o.id_apuracao_pis_cofins = :ID_APURACAO_PIS_COFINS)
