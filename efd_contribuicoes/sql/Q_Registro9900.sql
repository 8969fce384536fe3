SELECT /*PRG# 8794*/
       '9900' reg,
       c.caracter reg_blc,
       c.numero qtd_reg_blc,
       '#FIM#' delimitador_fim
  FROM vorta.clausula_in c
 WHERE c.chave = 1
   AND c.numero > 0
 ORDER BY c.caracter COLLATE "C"
