-- Whether the establishment (layout 006: any company with its CNPJ) has a
-- goods document with items or of a cancelled-type situation, that is a C100
-- line: the movement of block C.
SELECT 1 existe
  FROM vorta_fis.efd_documentos(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :LAYOUT) d
 WHERE d.bloco = 'C100'
   AND (EXISTS (SELECT 1 FROM vorta_nfe.nota_fiscal n
                 WHERE n.id_nota_fiscal = d.id_nota_fiscal AND n.cod_sit IN ('02', '03', '04', '05'))
        OR EXISTS (SELECT 1 FROM vorta_nfe.item_nota i WHERE i.id_nota_fiscal = d.id_nota_fiscal))
 LIMIT 1
