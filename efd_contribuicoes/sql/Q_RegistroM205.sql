-- Amounts to pay by revenue code: field 08 (non-cumulative) and 12 (cumulative)
-- of M200/M600 when above zero.
SELECT CASE WHEN CAST(:TIPO_IMPOSTO AS integer) = 3 THEN 'M205' ELSE 'M605' END reg,
       x.num_campo, CAST(:COD_REC AS varchar) cod_rec, vorta_fis.efd_valor(x.valor) vl_debito,
       '#FIM#' delimitador_fim
  FROM (VALUES ('08', CAST(:VALOR_NC_REC AS numeric)), ('12', CAST(:VALOR_CUM_REC AS numeric))) x(num_campo, valor)
 WHERE x.valor > 0
 ORDER BY x.num_campo
