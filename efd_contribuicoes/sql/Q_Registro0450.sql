-- Complementary information of the establishment's notes; the code is the last
-- six digits of the note id, as the note registers refer to it.
SELECT DISTINCT /*PRG# 8794*/
       '0450' reg,
       lpad(right(trunc(n.id_nota_fiscal)::text, 6), 6, '0') cod_inf,
       substr(trim(vorta.tira_acento(n.inf_complementares)), 1, 247) txt,
       '#FIM#' delimitador_fim
  FROM vorta_nfe.nota_fiscal n
 WHERE n.id_nota_fiscal IN (SELECT s.id FROM vorta_fis.efd_notas_estabelecimento(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT, '0450') s(id))
   AND trim(vorta.tira_acento(n.inf_complementares)) <> ''
 ORDER BY 2, 3
