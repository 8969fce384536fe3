-- Fiscal printers of the establishment (layout 006: of every company with its
-- CNPJ) that sold on the day of one of their reductions of the period: coupons
-- (block C400) of the establishment with the printer's series issued on that
-- day (from 003 not cancelled). By point of sale.
SELECT /*PRG# 8794*/
       'C400' reg,
       coalesce(md.codigo, '2D') cod_mod,
       vorta_fis.efd_texto(p.modelo, 20) ecf_mod,
       vorta_fis.efd_codigo(p.numero_serie, 21, 'ECF_FAB do registro C400') ecf_fab,
       vorta_fis.efd_codigo(p.codigo_pdv, 3, 'ECF_CX do registro C400') ecf_cx,
       '#FIM#' delimitador_fim,
       p.sequencial_pdv chave1
  FROM vorta_fin.pdv p
  LEFT JOIN vorta_fis.modelo_documento_efd md ON md.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE EXISTS (
         SELECT 1
           FROM vorta_fis.reducao_z r
           JOIN vorta_nfe.nota_fiscal n
             ON n.codigo_empresa = r.codigo_empresa AND n.tipo_nota = 'S' AND n.data_emissao = r.data
          WHERE r.sequencial_pdv = p.sequencial_pdv
            AND r.codigo_empresa = ANY (vorta_fis.efd_grupo_inscricao(:CODIGO_EMPRESA, :LAYOUT))
            AND r.data BETWEEN :DATA_INICIAL AND :DATA_FINAL
            AND n.serie = p.serie_nota
            AND vorta_fis.bloco_efd_modelo(n.modelo, n.tipo_nota) = 'C400'
            AND (:LAYOUT <= 2 OR n.situacao <> 'C'))
 ORDER BY p.sequencial_pdv
