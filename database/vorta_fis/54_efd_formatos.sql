-- Value formats of the EFD-Contribuições register statements (written with a
-- decimal comma, no thousands separator). Plain expressions, so the planner
-- inlines them. A numeric cut with trunc(p, n) has exactly n decimals, so its
-- text is the value written with n decimals and at least one integer digit:
-- the same text as to_char with an "FM…0.00" mask, at a fraction of its cost
-- (these run for every item line of the file).

-- Amount: rounded to two decimals (the form every register has been written
-- with); efd_valor_cortado cuts instead.
CREATE OR REPLACE FUNCTION vorta_fis.efd_valor(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(round(p, 2)::text, '.', ',')
$$;
-- Amount cut to two decimals; also the rates the item registers write with two
-- decimals (A170, C170's ICMS and IPI rates, C175): 1.6575 is written 1,65.
CREATE OR REPLACE FUNCTION vorta_fis.efd_valor_cortado(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(trunc(p, 2)::text, '.', ',')
$$;

-- Rate with four decimals (rounded).
CREATE OR REPLACE FUNCTION vorta_fis.efd_aliquota(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(round(p, 4)::text, '.', ',')
$$;

-- Short rate: four decimals (cut), at most three integer digits.
CREATE OR REPLACE FUNCTION vorta_fis.efd_aliquota_curta(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN abs(p) < 1000 THEN replace(trunc(p, 4)::text, '.', ',')
              ELSE replace(to_char(trunc(p, 4), 'FM990.0000'), '.', ',') END
$$;

-- Quantity: cut to three decimals, written with five.
CREATE OR REPLACE FUNCTION vorta_fis.efd_quantidade(p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(round(trunc(p, 3), 5)::text, '.', ',')
$$;

-- Free text cut to the size of its register field (the layout's maximum).
CREATE OR REPLACE FUNCTION vorta_fis.efd_texto(p text, p_tamanho integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT rtrim(substr(btrim(p), 1, p_tamanho))
$$;

-- A code or number that does not fit its register field cannot be cut: the
-- registers that cite it would name another code, and the number of a document
-- would be another document's. The run stops naming the field and the value.
-- Stable (not immutable), so that a constant argument is not checked while the
-- statement is planned, only on the rows that reach it.
CREATE OR REPLACE FUNCTION vorta_fis.efd_codigo_longo(p text, p_tamanho integer, p_campo text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RAISE EXCEPTION 'O valor "%" do campo % tem % caracteres; o leiaute do arquivo admite %. Corrija o cadastro ou o lançamento e gere o arquivo novamente.',
    p, p_campo, length(p), p_tamanho
    USING ERRCODE = 'P0001';
END $$;

-- Code or number of a register field (p_campo: "NUM_DOC do registro C100"),
-- trimmed, as long as it fits the field's size in the official layout.
CREATE OR REPLACE FUNCTION vorta_fis.efd_codigo(p text, p_tamanho integer, p_campo text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p IS NULL OR length(btrim(p)) <= p_tamanho THEN btrim(p)
              ELSE vorta_fis.efd_codigo_longo(btrim(p), p_tamanho, p_campo) END
$$;

-- Whether the register lines write their account (COD_CTA): from layout 003,
-- and in any layout for the periods from November 2017, when the account
-- became a required field.
CREATE OR REPLACE FUNCTION vorta_fis.efd_com_conta(p_layout integer, p_inicio date) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_layout >= 3 OR p_inicio >= DATE '2017-11-01'
$$;

-- A document as the run's messages name it: "123 (modelo 55, série 1, empresa 10)".
CREATE OR REPLACE FUNCTION vorta_fis.efd_descricao_documento(p_numero bigint, p_modelo text, p_serie text, p_empresa integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT p_numero || ' (modelo ' || trim(p_modelo) || coalesce(', série ' || nullif(trim(p_serie), ''), '')
         || ', empresa ' || p_empresa || ')'
$$;
