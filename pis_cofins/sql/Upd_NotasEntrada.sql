UPDATE /*PRG# 8794*/ vorta_nfe.item_nota
   SET conferido = :CONFERIDO,
       usuario_conferido = CASE WHEN CAST(:CONFERIDO AS integer) = 1 THEN session_user END,
       data_conferido = CASE WHEN CAST(:CONFERIDO AS integer) = 1 THEN vorta.sysdate() END,
       credito_presumido_pis_cofins = :CREDITO_PRESUMIDO_PIS_COFINS,
       versao_registro = :OLD_VERSAO_REGISTRO
 WHERE id_item_nota = :OLD_ID_ITEM_NOTA
