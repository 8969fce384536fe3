-- Units of the establishment's note rows, as the note views carry them.
SELECT DISTINCT /*PRG# 8794*/
       '0190' reg,
       u.codigo_unidade_medida COLLATE "C" unid,
       vorta_fis.efd_texto(u.descricao, 255) descr,
       '#FIM#' delimitador_fim
  FROM (SELECT v.unidade_medida
          FROM vorta_fis.v_nota_entrada_pis_cofins v
         WHERE v.id_nota_fiscal IN (SELECT s.id FROM vorta_fis.efd_notas_estabelecimento(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT, '0190') s(id))
        UNION
        SELECT v.unidade_medida
          FROM vorta_fis.v_nota_saida_pis_cofins v
         WHERE v.id_nota_fiscal IN (SELECT s.id FROM vorta_fis.efd_notas_estabelecimento(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT, '0190') s(id))) x
  JOIN vorta_mat.unidade_medida u ON u.codigo_unidade_medida = x.unidade_medida
 ORDER BY 2
