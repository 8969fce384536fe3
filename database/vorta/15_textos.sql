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

-- Digits written into a mask, one for each '9' of it: ('0623079400081', '999.999.999/9999') -> 062.307.940/0081.
CREATE OR REPLACE FUNCTION vorta.aplica_mascara(p_digitos text, p_mascara text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text := '';
  i integer := 1;
  c text;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(p_mascara, '') LOOP
    IF c = '9' THEN
      r := r || substr(p_digitos, i, 1);
      i := i + 1;
    ELSE
      r := r || c;
    END IF;
  END LOOP;
  RETURN r;
END
$$;

-- State registration (or identity card of a person) for display. A company's
-- registration typed as digits alone is grouped as its state writes it (SP
-- 000.000.000.000, MG 000.000.000/0000, ...); "ISENTO", a person's number and
-- a registration of a length its state does not use come back trimmed as they are.
CREATE OR REPLACE FUNCTION vorta.formata_rg_inscricao(p_inscricao text, p_tipo_pessoa text, p_uf text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_tipo_pessoa = 'J' AND x.d = btrim(p_inscricao) AND m.mascara IS NOT NULL
              THEN vorta.aplica_mascara(x.d, m.mascara)
              ELSE btrim(p_inscricao) END
    FROM (SELECT vorta.so_numero(p_inscricao) d) x
    LEFT JOIN (VALUES ('AC', 13, '99.999.999/999-99'), ('AM', 9, '99.999.999-9'), ('BA', 8, '999999-99'),
                      ('BA', 9, '9999999-99'), ('CE', 9, '99999999-9'), ('DF', 13, '99999999999-99'),
                      ('ES', 9, '999.999.99-9'), ('GO', 9, '99.999.999-9'), ('MT', 11, '9999999999-9'),
                      ('MG', 13, '999.999.999/9999'), ('PA', 9, '99-999999-9'), ('PB', 9, '99999999-9'),
                      ('PR', 10, '99999999-99'), ('PE', 9, '9999999-99'), ('PE', 14, '99.9.999.9999999-9'),
                      ('RJ', 8, '99.999.99-9'), ('RN', 9, '99.999.999-9'), ('RN', 10, '99.9.999.999-9'),
                      ('RS', 10, '999/9999999'), ('RO', 14, '9999999999999-9'), ('RR', 9, '99999999-9'),
                      ('SC', 9, '999.999.999'), ('SP', 12, '999.999.999.999'), ('SE', 9, '99999999-9'),
                      ('TO', 11, '99.99.999999-9')) m(uf, digitos, mascara)
      ON m.uf = p_uf AND m.digitos = length(x.d)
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
