-- User texts of known server errors, found by the constraint name in the raw text.
CREATE TABLE IF NOT EXISTS vorta.erro_mensagem (
  restricao varchar(128) PRIMARY KEY,
  mensagem  varchar(4000) NOT NULL
);

CREATE OR REPLACE FUNCTION vorta.pkg_erro__mensagem_erro(p_erro text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT e.mensagem FROM vorta.erro_mensagem e
      WHERE position(lower('"' || e.restricao || '"') IN lower(p_erro)) > 0
         OR position(lower('.' || e.restricao || ')') IN lower(p_erro)) > 0
      ORDER BY length(e.restricao) DESC LIMIT 1),
    p_erro)
$$;
