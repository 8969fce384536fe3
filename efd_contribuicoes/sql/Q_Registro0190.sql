-- Units that the establishment's lines cite: its item lines (0200, the units
-- they write, one per line of :UNIDADES_0200) and its goods items (C170); a
-- unit missing from the unit table is not listed.
SELECT DISTINCT /*PRG# 8794*/
       '0190' reg,
       vorta_fis.efd_codigo(x.unid, 6, 'UNID do registro 0190') COLLATE "C" unid,
       vorta_fis.efd_texto(u.descricao, 255) descr,
       '#FIM#' delimitador_fim
  FROM (SELECT unnest(string_to_array(CAST(:UNIDADES_0200 AS text), E'\n')) unid
        UNION
        SELECT b.unidade_medida FROM pg_temp.efd_bloco0 b
         WHERE b.estabelecimento = :CODIGO_EMPRESA AND b.lista = 'U') x
  JOIN vorta_mat.unidade_medida u ON u.codigo_unidade_medida = x.unid
 ORDER BY 2
