-- Text functions of the suite.

-- Digits of a text.
CREATE OR REPLACE FUNCTION vorta.so_numero(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '')
$$;

-- Trimmed, with every run of blanks (tabs and line breaks included) made one blank.
CREATE OR REPLACE FUNCTION vorta.retira_espacos(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(btrim(regexp_replace(p_texto, '\s+', ' ', 'g')), '')
$$;

-- Without accents and cedilla.
CREATE OR REPLACE FUNCTION vorta.tira_acento(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  -- a text of plain ASCII letters (most of them) is left as it is at once
  SELECT CASE WHEN octet_length(p_texto) = char_length(p_texto) THEN p_texto
              ELSE translate(p_texto,
                     'ÁÀÂÃÄáàâãäÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÕÖóòôõöÚÙÛÜúùûüÇçÑñºª',
                     'AAAAAaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnoa') END
$$;

-- 12345678000195 -> 12.345.678/0001-95; a text that is not 14 digits comes back as it is.
CREATE OR REPLACE FUNCTION vorta.formata_cnpj(p_cnpj text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14
              THEN substr(d,1,2) || '.' || substr(d,3,3) || '.' || substr(d,6,3) || '/' ||
                   substr(d,9,4) || '-' || substr(d,13,2)
              ELSE p_cnpj END
    FROM (SELECT vorta.so_numero(p_cnpj) d) x
$$;

-- 12345678909 -> 123.456.789-09; a text that is not 11 digits comes back as it is.
CREATE OR REPLACE FUNCTION vorta.formata_cpf(p_cpf text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 11
              THEN substr(d,1,3) || '.' || substr(d,4,3) || '.' || substr(d,7,3) || '-' || substr(d,10,2)
              ELSE p_cpf END
    FROM (SELECT vorta.so_numero(p_cpf) d) x
$$;

-- State registration (or identity card of a person) for display. "ISENTO"
-- and registrations of other lengths come back trimmed as they are; the
-- 12-digit registration of SP is grouped 000.000.000.000.
CREATE OR REPLACE FUNCTION vorta.formata_rg_inscricao(p_inscricao text, p_tipo_pessoa text, p_uf text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_tipo_pessoa = 'J' AND p_uf = 'SP' AND length(d) = 12 AND d = btrim(p_inscricao)
              THEN substr(d,1,3) || '.' || substr(d,4,3) || '.' || substr(d,7,3) || '.' || substr(d,10,3)
              ELSE btrim(p_inscricao) END
    FROM (SELECT vorta.so_numero(p_inscricao) d) x
$$;

-- Companies a database user may see. A row with the user 'PUBLIC' opens the
-- company to every user.
CREATE TABLE IF NOT EXISTS vorta.usuario_empresa (
  usuario         varchar(128) NOT NULL,
  codigo_empresa  integer NOT NULL REFERENCES vorta_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

CREATE OR REPLACE FUNCTION vorta.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vorta.usuario_empresa u
                            WHERE u.codigo_empresa = p_empresa
                              AND upper(u.usuario) IN (upper(session_user), 'PUBLIC'))
              THEN 1 ELSE 0 END
$$;
