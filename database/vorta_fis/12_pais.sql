-- Countries with the Central Bank code (1058 = Brazil).
CREATE TABLE IF NOT EXISTS vorta_fis.pais (
  id_pais       integer PRIMARY KEY,
  nome          varchar(60) NOT NULL,
  codigo_bacen  integer
);
