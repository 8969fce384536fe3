SELECT /*PRG# 8794*/
       '0001' reg,
       CAST(:IND_MOV AS integer) ind_mov,
       '#FIM#' delimitador_fim
