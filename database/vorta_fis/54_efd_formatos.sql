-- Value formats of the EFD-Contribuições register statements (written with a
-- decimal comma, no thousands separator). Plain expressions, so the planner
-- inlines them.

-- Amount: cut to two decimals.
CREATE OR REPLACE FUNCTION vorta_fis.efd_valor(p numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT replace(to_char(trunc(p, 2), 'FM9999999999999990.00'), '.', ',')
$$;

-- Rate with four decimals (cut).
CREATE OR REPLACE FUNCTION vorta_fis.efd_aliquota(p numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT replace(to_char(trunc(p, 4), 'FM9999999999999990.0000'), '.', ',')
$$;

-- Short rate: four decimals (cut), at most three integer digits.
CREATE OR REPLACE FUNCTION vorta_fis.efd_aliquota_curta(p numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT replace(to_char(trunc(p, 4), 'FM990.0000'), '.', ',')
$$;

-- Quantity: cut to three decimals, written with five.
CREATE OR REPLACE FUNCTION vorta_fis.efd_quantidade(p numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT replace(to_char(trunc(p, 3), 'FM9999999999999990.00000'), '.', ',')
$$;

-- Free text cut to the size of its register field (the layout's maximum).
CREATE OR REPLACE FUNCTION vorta_fis.efd_texto(p text, p_tamanho integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT rtrim(substr(btrim(p), 1, p_tamanho))
$$;
