-- Import data of the establishment's goods documents (those of register C100)
-- that are input imports, not cancelled-type, one group per document and
-- import declaration, in document order; the writer takes each document's
-- first row. The declaration's number is written with its digits alone (the
-- field holds the ten digits, not the punctuation the number is shown with);
-- the drawback act is the group's act number, written as it is.
SELECT /*PRG# 8794*/
       'C120' reg,
       coalesce(v.tipo_di, 0) cod_doc_imp,
       vorta_fis.efd_codigo(translate(v.numero_di, '/-', ''), 10, 'NUM_DOC_IMP do registro C120') num_doc_imp,
       vorta_fis.efd_valor(sum(coalesce(v.valor_pis, 0))) pis_imp,
       vorta_fis.efd_valor(sum(coalesce(v.valor_cofins, 0))) cofins_imp,
       vorta_fis.efd_codigo(max(v.numero_acdraw), 20, 'NUM_ACDRAW do registro C120') num_acdraw,
       '#FIM#' delimitador_fim,
       v.id_nota_fiscal chave1
  FROM pg_temp.efd_item v
 WHERE v.estabelecimento = :CODIGO_EMPRESA AND v.familia = 'C100' AND v.tipo_nota = 'E'
   AND v.cod_sit NOT IN ('02', '04', '05')
   AND v.importacao = 1
   AND v.tipo_documento = 0
 GROUP BY v.id_nota_fiscal, v.tipo_di, v.numero_di
 ORDER BY v.id_nota_fiscal, v.tipo_di, v.numero_di
