-- Employees; username is the database user of the employee.
CREATE TABLE IF NOT EXISTS vorta_rh.funcionario (
  codigo_funcionario  integer PRIMARY KEY,
  nome                varchar(150) NOT NULL,
  username            varchar(128)
);
