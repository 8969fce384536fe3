SELECT /*PRG# 8794*/
       '9001' reg,
       CASE WHEN CAST(:TEM_MOVIMENTO AS integer) = 1 THEN '0' ELSE '1' END ind_mov,
       '#FIM#' delimitador_fim
